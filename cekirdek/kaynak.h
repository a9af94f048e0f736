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

} // namespace cekirdek
