#pragma once

#include <QString>

#include <optional>

namespace cekirdek {

/// The folder that holds the program's own files: the executable's folder in an
/// installation, the project root when running from a build tree inside the sources.
QString taban_klasor();

/// Path of the optional asset `ad` in the `varliklar` folder under `taban_klasor()`,
/// or absent when the file is not there. Callers must cope with absence.
std::optional<QString> varlik_yolu(const QString& ad);

/// The folder of the sample reports, looked for from `baslangic` up a few folders: `ornekler`
/// beside the program (Windows, source tree) or `share/kelvora/ornekler` (a Linux installation,
/// program in lib/kelvora). Absent when there is none.
std::optional<QString> ornek_klasoru_bul(const QString& baslangic);

/// `ornek_klasoru_bul` from the program's folder.
std::optional<QString> ornek_klasoru();

} // namespace cekirdek
