#pragma once

#include "arayuz/sabit_tablo.h"

#include <QByteArray>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringView>

#include <cstddef>

namespace arayuz {

/// The line-icon catalogue: icon name → body of an SVG drawing on a 24 × 24 grid.
/// An unknown name throws std::out_of_range.
extern const SabitTablo CIZIMLER;

/// Icons are rasterised once per (name, colour, size); this many rasters are kept.
inline constexpr std::size_t SIMGE_ONBELLEK_SINIRI = 256;

/// The complete SVG document (UTF-8) of icon `ad` stroked in `renk`.
/// `renk` is a colour text ("#RRGGBB" or "rgba(...)") or a palette key such as u"engel".
/// Throws std::out_of_range for an unknown icon name or palette key.
QByteArray svg(QStringView ad, QStringView renk);

/// Square transparent raster of icon `ad` at logical size `boyut`, drawn at the primary
/// screen's device-pixel ratio and served from a least-recently-used cache.
/// `renk` as for `svg`; empty means the `yazi` colour. GUI thread only.
QPixmap pixmap(QStringView ad, QStringView renk = {}, int boyut = 18);

/// An icon made from `pixmap(ad, renk, boyut)`.
QIcon simge(QStringView ad, QStringView renk = {}, int boyut = 18);

/// Uncached drawing step of `pixmap` at an explicit device-pixel ratio.
QPixmap simge_ciz(QStringView ad, QStringView renk, int boyut, qreal oran);

/// Side in device pixels of a logical size at a ratio: at least 1, rounded half to even
/// (18 × 1.25 gives 22).
int piksel_kenari(int boyut, qreal oran);

/// How many rasters the icon cache holds now (never more than SIMGE_ONBELLEK_SINIRI).
std::size_t simge_onbellegi_boyutu();

} // namespace arayuz
