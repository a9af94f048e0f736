#pragma once

#include <QString>

namespace veri {

// The data folder holds students' personal data, and a school computer is often shared by
// several accounts. On Linux the folder is therefore made readable by its owner only, and
// so is every file with personal data; on Windows the per-user folder's rights already do
// that, so these functions leave the rights alone there.

/// Creates `klasor` with missing parents; a folder created here is its owner's only (0700).
/// False when the folder could not be created.
bool ozel_klasor_olustur(const QString& klasor);

/// Makes the file `yol` its owner's only (0600), creating it empty when it does not exist.
/// False when it could not be created.
bool ozel_dosya_hazirla(const QString& yol);

/// Makes an existing file its owner's only (0600); nothing happens when it does not exist.
void ozel_dosya_yap(const QString& yol);

} // namespace veri
