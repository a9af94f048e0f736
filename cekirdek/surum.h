#pragma once

#include <QString>

namespace cekirdek {

/// The program's version, generated from project(VERSION) in the top CMakeLists.txt. The
/// rail, the About page, document properties and the update check all read it here.
extern const QString SURUM;

} // namespace cekirdek
