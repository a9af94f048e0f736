#pragma once

#include "arayuz/sabit_tablo.h"

#include <QColor>
#include <QStringView>

namespace arayuz {

/// The colour palette: colour key → colour text ("#RRGGBB", or "rgba(r, g, b, a)" with
/// alpha 0..1 for the two translucent colours). Light only; every screen colour comes from here.
/// Usage: `RENK[u"yazi"]`. An unknown key throws std::out_of_range.
extern const SabitTablo RENK;

/// The colour of a palette key as a QColor, for painting code that cannot use the style sheet.
QColor renk(QStringView anahtar);

/// Parses a colour text of the palette's two forms; an invalid QColor for anything else.
QColor renk_coz(QStringView renk_metni);

} // namespace arayuz
