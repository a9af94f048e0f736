/*
 * Looks up line-drawing bodies by name and turns them into a complete SVG document or a square
 * pixmap stroked in a chosen colour. A pixmap request resolves the colour, builds a text key and
 * asks the cache; on a miss simge_ciz draws the body and the result is stored. The cache is a
 * single object behind etkin_onbellek, created on first use, deleted with the application and used
 * without any locking.
 */
#include "arayuz/simgeler.h"

#include "arayuz/cizim_yolu.h"
#include "arayuz/palet.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cmath>
#include <list>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace arayuz {

namespace {

// The bodies carry shapes only; svg supplies stroke, width and round ends on the root element,
// simge_ciz with its pen. A dot is written as a line of almost no length, such as "h.01", which
// the round ends of a 2-unit stroke turn into a dot about 2 units across.
constexpr std::array CIZIM_KAYITLARI{
    SabitKayit{u"kurum", uR"(<path d="M4 21V8l8-5 8 5v13"/><path d="M9 21v-6h6v6"/><path d="M3 21h18"/>)"},
    SabitKayit{
        u"ogretmen",
        uR"(<circle cx="9" cy="8" r="3.5"/><path d="M2.5 20c0-3.6 2.9-6 6.5-6s6.5 2.4 6.5 6"/><circle cx="17" cy="9" r="2.5"/><path d="M16.5 14.2c2.7.3 5 2.3 5 5.8"/>)"},
    SabitKayit{u"salon", uR"(<rect x="4" y="3" width="16" height="18" rx="2"/><path d="M4 12h16M12 3v18"/>)"},
    SabitKayit{
        u"rapor",
        uR"(<path d="M14 3H7a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2V8z"/><path d="M14 3v5h5"/><path d="M8 13h8M8 17h8M12 11v8"/>)"},
    SabitKayit{u"basvuru",
               uR"(<rect x="6" y="4" width="12" height="17" rx="2"/><path d="M9 4V3h6v1"/><path d="M9 13l2 2 4-4"/>)"},
    SabitKayit{u"ders",
               uR"(<path d="M4 5a2 2 0 0 1 2-2h13v16H6a2 2 0 0 0-2 2z"/><path d="M4 19V5"/><path d="M8 7h7"/>)"},
    SabitKayit{
        u"plan",
        uR"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4"/><path d="M8 14h3M13 14h3M8 17h3"/>)"},
    SabitKayit{
        u"evrak",
        uR"(<path d="M14 3H7a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2V8z"/><path d="M14 3v5h5"/><path d="M9 13h6M9 17h6M9 9h2"/>)"},
    SabitKayit{
        u"yardim",
        uR"(<circle cx="12" cy="12" r="9"/><path d="M9.5 9.5a2.5 2.5 0 1 1 3.5 2.3c-.6.3-1 .9-1 1.5V14"/><path d="M12 17.5h.01"/>)"},
    SabitKayit{u"bilgi", uR"(<circle cx="12" cy="12" r="9"/><path d="M12 11v6"/><path d="M12 7.5h.01"/>)"},
    SabitKayit{u"ara", uR"(<circle cx="11" cy="11" r="7"/><path d="M20 20l-4-4"/>)"},
    SabitKayit{u"ekle", uR"(<path d="M12 5v14M5 12h14"/>)"},
    SabitKayit{
        u"sil",
        uR"(<path d="M4 7h16"/><path d="M10 11v6M14 11v6"/><path d="M6 7l1 13a1 1 0 0 0 1 1h8a1 1 0 0 0 1-1l1-13"/><path d="M9 7V4h6v3"/>)"},
    SabitKayit{u"onay", uR"(<path d="M5 12.5l4.5 4.5L19 7.5"/>)"},
    SabitKayit{
        u"kaydet",
        uR"(<path d="M5 3h11l3 3v13a2 2 0 0 1-2 2H7a2 2 0 0 1-2-2z"/><path d="M8 3v5h7V3"/><rect x="8" y="13" width="8" height="6" rx="1"/>)"},
    SabitKayit{u"geri", uR"(<path d="M9 14L4 9l5-5"/><path d="M4 9h10.5a5.5 5.5 0 0 1 0 11H11"/>)"},
    SabitKayit{u"ileri", uR"(<path d="M15 14l5-5-5-5"/><path d="M20 9H9.5a5.5 5.5 0 0 0 0 11H13"/>)"},
    SabitKayit{
        u"yenile",
        uR"(<path d="M20 11a8 8 0 0 0-14.3-4.9L4 8"/><path d="M4 3v5h5"/><path d="M4 13a8 8 0 0 0 14.3 4.9L20 16"/><path d="M20 21v-5h-5"/>)"},
    SabitKayit{u"indir", uR"(<path d="M12 4v11"/><path d="M7 10l5 5 5-5"/><path d="M5 20h14"/>)"},
    SabitKayit{u"yukle", uR"(<path d="M12 20V9"/><path d="M7 14l5-5 5 5"/><path d="M5 4h14"/>)"},
    SabitKayit{u"klasor", uR"(<path d="M3 7a2 2 0 0 1 2-2h4l2 2h8a2 2 0 0 1 2 2v8a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z"/>)"},
    SabitKayit{u"uyari", uR"(<path d="M12 3L2 20h20z"/><path d="M12 10v4"/><path d="M12 17.2h.01"/>)"},
    SabitKayit{u"basari", uR"(<circle cx="12" cy="12" r="9"/><path d="M8 12.5l2.7 2.7L16 10"/>)"},
    SabitKayit{u"hata", uR"(<circle cx="12" cy="12" r="9"/><path d="M9 9l6 6M15 9l-6 6"/>)"},
    SabitKayit{u"kapat", uR"(<path d="M6 6l12 12M18 6L6 18"/>)"},
    SabitKayit{u"kilit", uR"(<rect x="5" y="11" width="14" height="10" rx="2"/><path d="M8 11V8a4 4 0 0 1 8 0v3"/>)"},
    SabitKayit{u"saat", uR"(<circle cx="12" cy="12" r="9"/><path d="M12 7v5l3 2"/>)"},
    SabitKayit{u"suzgec", uR"(<path d="M4 5h16l-6 7v6l-4 2v-8z"/>)"},
    SabitKayit{
        u"dis",
        uR"(<path d="M14 4h6v6"/><path d="M20 4l-9 9"/><path d="M18 14v5a1 1 0 0 1-1 1H5a1 1 0 0 1-1-1V7a1 1 0 0 1 1-1h5"/>)"},
    SabitKayit{u"kisi", uR"(<circle cx="12" cy="8" r="4"/><path d="M4 21c0-4 3.6-7 8-7s8 3 8 7"/>)"},
    SabitKayit{u"liste", uR"(<path d="M9 6h11M9 12h11M9 18h11"/><path d="M4 6h.01M4 12h.01M4 18h.01"/>)"},
    SabitKayit{u"guncelle",
               uR"(<circle cx="12" cy="12" r="9"/><path d="M12 16V8"/><path d="M8.5 11.5L12 8l3.5 3.5"/>)"},
    SabitKayit{u"degistir",
               uR"(<path d="M7 4L3 8l4 4"/><path d="M3 8h14"/><path d="M17 20l4-4-4-4"/><path d="M21 16H7"/>)"},
    SabitKayit{u"cozumle", uR"(<path d="M5 20V11M12 20V5M19 20v-6"/><path d="M3 20h18"/>)"},
    SabitKayit{u"uret", uR"(<path d="M7 4l13 8-13 8z"/>)"},
    SabitKayit{u"asagi", uR"(<path d="M6 9l6 6 6-6"/>)"},
    SabitKayit{u"yukari", uR"(<path d="M6 15l6-6 6 6"/>)"},
    SabitKayit{u"kalem", uR"(<path d="M4 20h4L19 9l-4-4L4 16z"/><path d="M13.5 6.5l4 4"/>)"},
};

/// A colour text stays as it is; anything else must be a palette key.
QString renk_metni(QStringView renk)
{
    if (renk.isEmpty())
        return RENK[u"yazi"];
    if (renk_coz(renk).isValid())
        return renk.toString();
    return RENK[renk];
}

/// Least-recently-used store of drawn icons; the front of the list is the most recent.
class SimgeOnbellegi {
public:
    std::optional<QPixmap> al(const QString& anahtar)
    {
        const auto bulunan = yer_.constFind(anahtar);
        if (bulunan == yer_.constEnd())
            return std::nullopt;
        // splice relinks the node at the front without copying the pixmap, and list iterators
        // survive it, so the one stored in yer_ needs no update.
        sira_.splice(sira_.begin(), sira_, *bulunan);
        return sira_.front().second;
    }

    // The key must not be in the store yet, which pixmap ensures by calling this only after al
    // found nothing. A second node with the same key would count toward the limit while yer_
    // points at just one of them.
    void koy(const QString& anahtar, const QPixmap& cizim)
    {
        sira_.emplace_front(anahtar, cizim);
        yer_.insert(anahtar, sira_.begin());
        // The newest entry is already in front, so 257 entries become 256 by dropping the one at
        // the back. The hash entry goes first, because its key text is read from the node that
        // pop_back destroys.
        if (sira_.size() > SIMGE_ONBELLEK_SINIRI) {
            yer_.remove(sira_.back().first);
            sira_.pop_back();
        }
    }

    std::size_t boyut() const { return sira_.size(); }

private:
    using Sira = std::list<std::pair<QString, QPixmap>>;
    Sira sira_;
    // Points into sira_ for look-up without a scan; each iterator stays valid until its own node
    // is erased, so both containers must change together.
    QHash<QString, Sira::iterator> yer_;
};

// A pixmap must not outlive the application (on Windows one freed after it crashes the exit),
// so the cache belongs to the running application and is emptied as it is destroyed; a later
// application starts a new one.
SimgeOnbellegi* etkin_onbellek = nullptr;

// Clearing the pointer lets onbellek start a new cache and makes simge_onbellegi_boyutu report 0
// instead of reading a deleted object.
void onbellegi_bosalt()
{
    delete etkin_onbellek;
    etkin_onbellek = nullptr;
}

SimgeOnbellegi& onbellek()
{
    if (etkin_onbellek == nullptr) {
        etkin_onbellek = new SimgeOnbellegi;
        // Qt drops a post routine once it has run, so it is registered anew with each cache that
        // is created.
        qAddPostRoutine(onbellegi_bosalt);
    }
    return *etkin_onbellek;
}

} // namespace

// constinit makes the table ready before dynamic initialisation begins, so start-up code elsewhere
// can read it whatever the order.
constinit const SabitTablo CIZIMLER{u"CIZIMLER", CIZIM_KAYITLARI};

QByteArray svg(QStringView ad, QStringView renk)
{
    const QString govde = CIZIMLER[ad];
    const QString belge =
        uR"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none" stroke=")"_s + renk_metni(renk) +
        uR"(" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">)"_s + govde + u"</svg>"_s;
    return belge.toUtf8();
}

// 18 × 1.75 is 31.5 and gives 32, while a size of zero or less gives 1, so a pixmap made with the
// result does not end up null.
int piksel_kenari(int boyut, qreal oran)
{
    // std::nearbyint follows the default rounding mode, which sends halves to the even neighbour.
    return std::max(1, static_cast<int>(std::nearbyint(boyut * oran)));
}

QPixmap simge_ciz(QStringView ad, QStringView renk, int boyut, qreal oran)
{
    const int kenar = piksel_kenari(boyut, oran);
    QPixmap cizim(kenar, kenar);
    cizim.fill(Qt::transparent);
    // The icon's own stroke: width 2 with round ends and corners on the 24 × 24 grid.
    QPen kalem(renk_coz(renk_metni(renk)), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    {
        // The inner block ends the painter before the pixmap is changed and returned.
        QPainter boya(&cizim);
        boya.setRenderHint(QPainter::Antialiasing);
        // With a side of 36 the scale is 1.5, so the 2-unit stroke becomes 3 device pixels.
        boya.scale(kenar / 24.0, kenar / 24.0);
        boya.strokePath(cizim_yolu(CIZIMLER[ad]), kalem);
    }
    // Set only after drawing, because a painter on a pixmap with a ratio scales by it as well. A
    // 36-pixel raster at ratio 2 then shows at 18 logical pixels.
    cizim.setDevicePixelRatio(oran);
    return cizim;
}

QPixmap pixmap(QStringView ad, QStringView renk, int boyut)
{
    const QString renk_yazisi = renk_metni(renk);
    // The key holds the resolved colour, so a palette key and the same colour written out share
    // one raster. The control character between the parts keeps their borders distinct.
    const QString anahtar = ad.toString() + u'\x1f' + renk_yazisi + u'\x1f' + QString::number(boyut);
    if (std::optional<QPixmap> kayitli = onbellek().al(anahtar))
        return *kayitli;
    const QScreen* ekran = QGuiApplication::primaryScreen();
    const qreal oran = ekran ? ekran->devicePixelRatio() : 1.0;
    QPixmap cizim = simge_ciz(ad, renk_yazisi, boyut, oran);
    onbellek().koy(anahtar, cizim);
    return cizim;
}

QIcon simge(QStringView ad, QStringView renk, int boyut)
{
    return QIcon(pixmap(ad, renk, boyut));
}

std::size_t simge_onbellegi_boyutu()
{
    // Reads the pointer directly, since calling onbellek would create a cache just to count it.
    return etkin_onbellek ? etkin_onbellek->boyut() : 0;
}

} // namespace arayuz
