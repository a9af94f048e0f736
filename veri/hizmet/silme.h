#pragma once

// Soft delete shared by the service modules; not part of the facade.

#include "veri/baglanti.h"

#include <QString>

namespace hizmet {

/// Sets `silindi_mi` of row `kimlik` in `tablo` and writes the audit record (tablo, kimlik,
/// "silindi") in the same transaction. `tablo` is always a table name written in the code.
void silindi_isaretle(veri::Baglanti& b, const QString& tablo, qint64 kimlik);

} // namespace hizmet
