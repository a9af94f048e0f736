#pragma once

#include <QPainterPath>
#include <QStringView>

namespace arayuz {

/// The outline of an icon body as a path in the icon's own units: the elements `path` (commands
/// M L H V C S Q A Z, absolute and relative), `circle` and `rect` (with `rx`/`ry`). This is the
/// part of SVG the line icons are written in; the icons are drawn by stroking this path, so they
/// need no SVG renderer. Throws std::invalid_argument for anything outside that subset, naming it.
QPainterPath cizim_yolu(QStringView govde);

/// The path of one `d` attribute. Throws std::invalid_argument on malformed data.
QPainterPath yol_verisi(QStringView d);

} // namespace arayuz
