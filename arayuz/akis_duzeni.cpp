/*
 * Computes a wrapping flow layout in one routine that serves two callers. Height queries run it as
 * a dry measurement, and setGeometry runs it again to move the items, so measured and placed rows
 * agree as long as both use the same width. The item list is the only state kept between calls.
 */
#include "arayuz/akis_duzeni.h"

#include <QWidget>

#include <algorithm>

namespace arayuz {

AkisDuzeni::AkisDuzeni(QWidget* parent, int bosluk) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(bosluk);
}

AkisDuzeni::~AkisDuzeni()
{
    // The layout owns its items until takeAt hands one to the caller, who must then delete it.
    qDeleteAll(ogeler_);
}

void AkisDuzeni::addItem(QLayoutItem* oge)
{
    ogeler_.append(oge);
}

int AkisDuzeni::count() const
{
    return static_cast<int>(ogeler_.size());
}

QLayoutItem* AkisDuzeni::itemAt(int sira) const
{
    return sira >= 0 && sira < ogeler_.size() ? ogeler_.at(sira) : nullptr;
}

QLayoutItem* AkisDuzeni::takeAt(int sira)
{
    return sira >= 0 && sira < ogeler_.size() ? ogeler_.takeAt(sira) : nullptr;
}

Qt::Orientations AkisDuzeni::expandingDirections() const
{
    return {};
}

bool AkisDuzeni::hasHeightForWidth() const
{
    return true;
}

int AkisDuzeni::heightForWidth(int genislik) const
{
    return dagit(QRect(0, 0, genislik, 0), false);
}

void AkisDuzeni::setGeometry(const QRect& alan)
{
    // The base class records the rectangle, so geometry() reports it later.
    QLayout::setGeometry(alan);
    dagit(alan, true);
}

QSize AkisDuzeni::sizeHint() const
{
    return minimumSize();
}

QSize AkisDuzeni::minimumSize() const
{
    QSize en_buyuk;
    for (const QLayoutItem* oge : ogeler_)
        en_buyuk = en_buyuk.expandedTo(oge->minimumSize());
    const QMargins kenar = contentsMargins();
    return en_buyuk + QSize(kenar.left() + kenar.right(), kenar.top() + kenar.bottom());
}

int AkisDuzeni::dagit(const QRect& alan, bool yerlestir) const
{
    const QMargins kenar = contentsMargins();
    const QRect ic = alan.marginsRemoved(kenar);
    // A negative spacing would make neighbours overlap, so it counts as zero.
    const int bosluk = std::max(0, spacing());
    int x = ic.left();
    int y = ic.top();
    int satir_yuksekligi = 0;
    for (QLayoutItem* oge : ogeler_) {
        if (oge->widget() && oge->widget()->isHidden())
            continue;
        const QSize boyut = oge->sizeHint();
        // The first item of a row never wraps, so an item wider than the whole width sits alone.
        if (x + boyut.width() > ic.right() && satir_yuksekligi > 0) {
            x = ic.left();
            y += satir_yuksekligi + bosluk;
            satir_yuksekligi = 0;
        }
        if (yerlestir)
            oge->setGeometry(QRect(QPoint(x, y), boyut));
        x += boyut.width() + bosluk;
        satir_yuksekligi = std::max(satir_yuksekligi, boyut.height());
    }
    // With no margins, width 200, spacing 10 and three 90x30 items, the third would end at 290 and
    // wraps to y = 40, giving a height of 70.
    return y + satir_yuksekligi - ic.top() + kenar.top() + kenar.bottom();
}

} // namespace arayuz
