#pragma once

// Stores a generated school through the services, as the import pages would: settings for
// 2026-2027, the branch pool, staff, halls, the responsibility report and the course settings.

#include "okul_uretici.h"

#include "veri/veritabani.h"

namespace olcum {

/// Writes the school into a migrated, empty database.
void okulu_kaydet(const veri::Veritabani& vt, const Okul& okul);

} // namespace olcum
