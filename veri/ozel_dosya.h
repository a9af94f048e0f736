#pragma once

#include <QString>

namespace veri {

// The data folder holds students' personal data, and a school computer is often shared by
// several accounts. On Linux the folder is therefore made readable by its owner only, and
// so is every file with personal data; on Windows the per-user folder's rights already do
// that, so these functions leave the rights alone there. Rights are only ever narrowed: a
// file or folder that its owner made read-only stays read-only.

/// Creates `klasor` with missing parents; every folder created here is its owner's only
/// (0700). An existing folder is left as it is. False when the folder could not be created.
bool ozel_klasor_olustur(const QString& klasor);

/// Takes from an existing folder the rights of group and others (0755 becomes 0700).
void ozel_klasor_yap(const QString& klasor);

/// Makes a new file `yol` its owner's only (0600), creating it empty; an existing file loses
/// the rights of group and others only. False when it could not be created or opened.
bool ozel_dosya_hazirla(const QString& yol);

/// Takes from an existing file the rights of group and others (0644 becomes 0600, 0444 becomes
/// 0400); nothing happens when it does not exist.
void ozel_dosya_yap(const QString& yol);

/// True when the file exists and its owner's write right is off. Read from the rights, not by
/// trying to write: the superuser could write it anyway, and must not.
bool yazma_izni_kapali_mi(const QString& yol);

} // namespace veri
