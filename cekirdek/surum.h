#pragma once

#include <QString>

namespace cekirdek {

/// The program's version. The rail, the About page, document properties and the
/// update check all read it here, so a release changes exactly this one value.
extern const QString SURUM;

} // namespace cekirdek
