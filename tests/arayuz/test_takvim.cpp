/*
 * Checks the drag-and-drop calendar widget by driving it with synthetic Qt events and reading back
 * widget state. A test builds card records, hands them to a `Kurulum`, which shows a real calendar
 * and records what its two callbacks report, then looks up cells and cards by date, time or key.
 * Drops and drags are sent straight to a cell or card, so no platform drag source is needed for a
 * drop. Layout tests shrink the calendar and let events run before they read geometry. The last
 * part covers scrolling headers, scrolling at the edges during a drag, and the title search.
 */
#include "arayuz/palet.h"
#include "arayuz/takvim.h"
#include "destek_sayfa_araclari.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace arayuz;

namespace {

// 14 September 2026 is a Monday. The weekend tests depend on it: five and six days later are
// Saturday 19.09 and Sunday 20.09, and the expected header texts spell those dates out.
const QDate PAZARTESI(2026, 9, 14);
const QTime DOKUZ(9, 0), ON(10, 0), ON_BIR(11, 0);

using Birakma = std::tuple<QString, QDate, QTime>;

/// A calendar of one week and three slots with what its callbacks received.
struct Kurulum {
    // The columns are Monday, Tuesday, Saturday and Sunday, so the days in between have no cell.
    // Both callbacks capture `this`, so the object has to stay where it was built: a copy would
    // still report into the original's lists.
    explicit Kurulum(const QList<KartKaydi>& kartlar)
        : takvim(
              {PAZARTESI, PAZARTESI.addDays(1), PAZARTESI.addDays(5), PAZARTESI.addDays(6)}, {DOKUZ, ON, ON_BIR},
              kartlar,
              [this](const QString& a, const QDate& t, const QTime& s) {
                  birakilan.append({a, t, s});
              },
              [this](const QString& a) { secilen.append(a); })
    {
        // Cell and card geometry is meaningful only after the widget has been shown and its
        // pending layout events have run, so this is done before a test body sees the calendar.
        takvim.resize(900, 500);
        takvim.show();
        QApplication::processEvents();
    }
    // The two lists are declared before `takvim`, so they exist before the callbacks can be called
    // and are destroyed after the calendar that holds those callbacks.
    QList<Birakma> birakilan;
    QStringList secilen;
    SurukleBirakTakvim takvim;
};

// The title is derived from the key: "kilitli" gives "9. sınıf kilitli". Expected texts in the
// tests rely on that. Fields not set here keep their defaults, and tests fill them in on the
// returned record.
KartKaydi kart(const QString& anahtar, const QDate& tarih, const QTime& saat, bool kilitli = false)
{
    return {.anahtar = anahtar, .baslik = u"9. sınıf "_s + anahtar, .tarih = tarih, .saat = saat, .kilitli = kilitli};
}

/// Sends a drop of `veri` to the cell as the platform's drag would: enter, then drop.
bool birak(Hucre* hucre, QMimeData* veri)
{
    const QPointF orta = QRectF(hucre->rect()).center();
    QDragEnterEvent giris(orta.toPoint(), Qt::MoveAction, veri, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(hucre, &giris);
    // Qt delivers a drop only to a widget that accepted the enter, so a refusal ends the sequence
    // here and the cell never sees the drop event.
    if (!giris.isAccepted())
        return false;
    // The `hedef` property marks the cell as the current target. It has to be on between enter and
    // drop and off again afterwards, or the highlight would stay behind.
    EXPECT_TRUE(hucre->property("hedef").toBool());
    QDropEvent birakma(orta, Qt::MoveAction, veri, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(hucre, &birakma);
    EXPECT_FALSE(hucre->property("hedef").toBool());
    return birakma.isAccepted();
}

/// Presses on the card and moves past the start-drag distance; reports whether a drag began
/// (it is cancelled at once, as the user pressing Escape would).
bool surukleme_basladi_mi(OturumKarti* k, QByteArray* tasinan = nullptr)
{
    bool basladi = false;
    // Queued before the mouse events because starting a drag normally blocks in a nested event
    // loop, where this timer is what gets to run and end it. The drag is found as a child of the
    // card. If no drag starts, `processEvents()` below fires the timer while the captured locals
    // are still alive.
    QTimer::singleShot(0, k, [&] {
        if (auto* surukleme = k->findChild<QDrag*>()) {
            basladi = true;
            // The payload is read before cancelling, since the drag and its data may be gone once
            // the drag has ended.
            if (tasinan)
                *tasinan = surukleme->mimeData()->data(QString::fromLatin1(MIME_TURU));
            QDrag::cancel();
        }
    });
    const QPoint bas(10, 10);
    QTest::mousePress(k, Qt::LeftButton, {}, bas);
    // A move names no button as its cause but lists the left one as held. With a start distance of
    // 10 the pointer goes from (10, 10) to (22, 10), 2 pixels beyond the threshold.
    QMouseEvent hareket(QEvent::MouseMove, QPointF(bas + QPoint(QApplication::startDragDistance() + 2, 0)),
                        k->mapToGlobal(QPointF(bas)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(k, &hareket);
    QApplication::processEvents();
    QTest::mouseRelease(k, Qt::LeftButton, {}, bas + QPoint(QApplication::startDragDistance() + 2, 0));
    return basladi;
}

} // namespace

TEST(Takvim, BirHucredenOburuneBirakmaAnahtarGunVeSaatiBildirir)
{
    Kurulum k({kart(u"a1"_s, PAZARTESI, DOKUZ)});
    // The events only borrow this pointer, so the same data serves both drops and is deleted by
    // the test at the end.
    auto* veri = new QMimeData;
    veri->setData(QString::fromLatin1(MIME_TURU), u"a1"_s.toUtf8());
    EXPECT_TRUE(birak(k.takvim.hucre(PAZARTESI.addDays(1), ON_BIR), veri));
    // Back on its own cell: reported like any other drop.
    EXPECT_TRUE(birak(k.takvim.hucre(PAZARTESI, DOKUZ), veri));
    // The list comparison also fixes the order and the number of reports: one per drop, none for
    // the enter events.
    EXPECT_EQ(k.birakilan, (QList<Birakma>{{u"a1"_s, PAZARTESI.addDays(1), ON_BIR}, {u"a1"_s, PAZARTESI, DOKUZ}}));
    EXPECT_TRUE(k.secilen.isEmpty());
    // The calendar changes nothing itself: the card stays where the plan put it.
    EXPECT_EQ(k.takvim.kart(u"a1"_s)->parentWidget(), k.takvim.hucre(PAZARTESI, DOKUZ));
    delete veri;
}

TEST(Takvim, BaskaVeriTuruReddedilir)
{
    // No cards are needed: the cell decides by the format of the data. The text equals a plausible
    // key, so only the missing `MIME_TURU` entry can cause the refusal.
    Kurulum k({});
    QMimeData metin;
    metin.setText(u"a1"_s);
    EXPECT_FALSE(birak(k.takvim.hucre(PAZARTESI, DOKUZ), &metin));
    EXPECT_TRUE(k.birakilan.isEmpty());
}

TEST(Takvim, KilitliKartDaSuruklenir)
{
    Kurulum k({kart(u"acik"_s, PAZARTESI, DOKUZ), kart(u"kilitli"_s, PAZARTESI, ON, true)});
    QByteArray tasinan;
    EXPECT_TRUE(surukleme_basladi_mi(k.takvim.kart(u"acik"_s), &tasinan));
    EXPECT_EQ(tasinan, QByteArray("acik"));
    // A locked card is dragged too: the page refuses the drop and says why.
    EXPECT_TRUE(surukleme_basladi_mi(k.takvim.kart(u"kilitli"_s), &tasinan));
    EXPECT_EQ(tasinan, QByteArray("kilitli"));
    // Neither drag counts as a click.
    EXPECT_TRUE(k.secilen.isEmpty());

    OturumKarti* kilitli = k.takvim.kart(u"kilitli"_s);
    EXPECT_EQ(kilitli->cursor().shape(), Qt::ForbiddenCursor);
    // The record's title has no mark; the card appends " ✓" itself when the record is locked.
    EXPECT_EQ(kilitli->baslik(), u"9. sınıf kilitli ✓"_s);
    EXPECT_TRUE(kilitli->property("kilitli").toBool());
}

TEST(Takvim, DarKartta_KilitIsaretiBaslikKisalsaDaKalir)
{
    // Both cards get the same long title, so any difference in the shortened texts comes from the
    // lock alone.
    const QString uzun = u"9/10 Birinci Yabancı Dil (İngilizce) (uygulama)"_s;
    KartKaydi acik_kayit = kart(u"acik"_s, PAZARTESI, DOKUZ);
    acik_kayit.baslik = uzun;
    KartKaydi kilitli_kayit = kart(u"kilitli"_s, PAZARTESI, ON, true);
    kilitli_kayit.baslik = uzun;
    Kurulum k({acik_kayit, kilitli_kayit});
    const OturumKarti* acik = k.takvim.kart(u"acik"_s);
    const OturumKarti* kilitli = k.takvim.kart(u"kilitli"_s);
    for (int genislik : {60, 120, 160}) {
        // The ellipsis must stand before the mark. Cutting title and mark as one string would drop
        // the mark first, and a narrow locked card would look like an open one.
        const QString kisa = kilitli->gorunen_baslik(genislik);
        EXPECT_TRUE(kisa.endsWith(u"… ✓"_s)) << kisa.toStdString();
        EXPECT_TRUE(acik->gorunen_baslik(genislik).endsWith(u"…"_s));
    }
    // Room enough: the whole title, mark included.
    EXPECT_EQ(kilitli->gorunen_baslik(2000), uzun + u" ✓"_s);
    EXPECT_EQ(acik->gorunen_baslik(2000), uzun);
}

TEST(Takvim, TekSatirliKart_SayisiVeIsaretiKalirIkinciSatirVeSurenIsaretiGizlenir)
{
    KartKaydi uygulama = kart(u"u"_s, PAZARTESI, DOKUZ);
    // The title ends with exactly the text in `isaret`, leading space included. That is what lets
    // the card swap it for `kisa_isaret` in single-line mode.
    uygulama.baslik = u"9/10 Birinci Yabancı Dil (İngilizce) (uyg. –10:40)"_s;
    uygulama.isaret = u" (uyg. –10:40)"_s;
    uygulama.kisa_isaret = u" (uyg.)"_s;
    uygulama.alt = u"34 öğrenci • 2 salon"_s;
    uygulama.kisa_alt = u"34"_s;
    uygulama.suren_saatler = {ON};
    Kurulum k({uygulama});
    const OturumKarti* kart_ = k.takvim.kart(u"u"_s);
    // Taken before the mode changes, as the reference both for the smaller height and for the
    // return to the full one.
    const int iki_satir = kart_->sizeHint().height();

    k.takvim.kisa_yap(true);
    EXPECT_LT(kart_->sizeHint().height(), iki_satir);
    // Single-line form: " (uyg. –10:40)" becomes " (uyg.)", and `kisa_alt` follows after " · " in
    // place of the second line.
    EXPECT_EQ(kart_->gorunen_baslik(2000), u"9/10 Birinci Yabancı Dil (İngilizce) (uyg.) · 34"_s);
    for (int genislik : {90, 140}) {
        const QString kisa = kart_->gorunen_baslik(genislik);
        // When space is short only the course name gives way; the short marker and the count
        // survive together.
        EXPECT_TRUE(kisa.endsWith(u"… (uyg.) · 34"_s)) << kisa.toStdString();
    }
    // `isVisibleTo` asks for the label's own hidden state relative to the calendar, not whether it
    // is on screen. The label must still exist while hidden, as the pointer is used directly and
    // it has to come back below.
    EXPECT_FALSE(k.takvim.hucre(PAZARTESI, ON)->findChild<QLabel*>(u"Suren"_s)->isVisibleTo(&k.takvim));

    k.takvim.kisa_yap(false);
    EXPECT_EQ(kart_->sizeHint().height(), iki_satir);
    EXPECT_EQ(kart_->gorunen_baslik(2000), uygulama.baslik);
    EXPECT_TRUE(k.takvim.hucre(PAZARTESI, ON)->findChild<QLabel*>(u"Suren"_s)->isVisibleTo(&k.takvim));
}

TEST(Takvim, DarUygulamaKartiIsaretiniVeYesiliniKorur)
{
    // Two sessions of one long-named course, told apart by the practical's marker and colour
    // also when their titles are cut and the plan is final.
    struct Durum {
        const char* ad;
        QString tur;
        bool kilitli;
        // The ending a shortened title must keep.
        QString son;
        // Palette name passed to `renk()` for the expected frame colour.
        QString kenar;
    };
    // The second and third rows are both locked but expect different frames: being a practical
    // takes precedence over the lock colour, while the tick is shown either way.
    const QList<Durum> durumlar = {
        {"uygulama", u"uygulama"_s, false, u"… (uyg.)"_s, u"takvim_uygulama_kenar"_s},
        {"kilitli uygulama", u"uygulama"_s, true, u"… (uyg.) ✓"_s, u"takvim_uygulama_kenar"_s},
        {"kilitli yazili", u"yazili"_s, true, u"… ✓"_s, u"takvim_kilit_kenar"_s},
    };
    for (const Durum& d : durumlar) {
        KartKaydi kayit = kart(u"k"_s, PAZARTESI, DOKUZ, d.kilitli);
        kayit.tur = d.tur;
        kayit.isaret = d.tur == u"uygulama"_s ? u" (uyg.)"_s : QString();
        kayit.baslik = u"9 Türk Dili ve Edebiyatı"_s + kayit.isaret;
        Kurulum k({kayit});
        OturumKarti* kart_ = k.takvim.kart(u"k"_s);
        // The start is checked as well as the end, so the cut has to fall inside the name: "9 T",
        // some more letters, the ellipsis, then the marks.
        for (int genislik : {100, 150}) {
            const QString kisa = kart_->gorunen_baslik(genislik);
            EXPECT_TRUE(kisa.startsWith(u"9 T"_s) && kisa.endsWith(d.son)) << d.ad << ": " << kisa.toStdString();
        }
        // Compared with the card's `baslik()` rather than the record's title, because for a locked
        // card the former includes the tick.
        EXPECT_EQ(kart_->gorunen_baslik(2000), kart_->baslik()) << d.ad;
        const QImage resim = kart_->grab().toImage();
        // The frame, at the middle of the bottom edge.
        EXPECT_EQ(resim.pixelColor(resim.width() / 2, resim.height() - 1), renk(d.kenar)) << d.ad;
    }
}

TEST(Takvim, TiklamaSecerOncekiIsaretKalkar)
{
    Kurulum k({kart(u"a"_s, PAZARTESI, DOKUZ), kart(u"b"_s, PAZARTESI.addDays(6), ON_BIR, true)});
    QTest::mouseClick(k.takvim.kart(u"a"_s), Qt::LeftButton);
    EXPECT_EQ(k.secilen, QStringList{u"a"_s});
    EXPECT_TRUE(k.takvim.kart(u"a"_s)->property("secili").toBool());
    // A locked card is still selectable.
    QTest::mouseClick(k.takvim.kart(u"b"_s), Qt::LeftButton);
    EXPECT_EQ(k.secilen, (QStringList{u"a"_s, u"b"_s}));
    EXPECT_FALSE(k.takvim.kart(u"a"_s)->property("secili").toBool());
    EXPECT_TRUE(k.takvim.kart(u"b"_s)->property("secili").toBool());
    // A key without a card clears the previous mark and is still remembered as the selected key.
    k.takvim.secimi_goster(u"yok"_s);
    EXPECT_FALSE(k.takvim.kart(u"b"_s)->property("secili").toBool());
    EXPECT_EQ(k.takvim.secili_anahtar(), u"yok"_s);
}

TEST(Takvim, AyniHucredekiKartlarSiraylaDiziliSurenOturumIsaretBirakir)
{
    KartKaydi uygulama = kart(u"u"_s, PAZARTESI, DOKUZ);
    uygulama.tur = u"uygulama"_s;
    uygulama.ipucu = u"Bilişim uygulaması 100 dk"_s;
    // The session continues at 10:00 and 13:00, but the grid has no 13:00 row, so only the 10:00
    // cell can carry a label.
    uygulama.suren_saatler = {ON, QTime(13, 0)};
    // The third card falls on Wednesday, which has no column in this grid.
    Kurulum k({uygulama, kart(u"y"_s, PAZARTESI, DOKUZ), kart(u"disarida"_s, PAZARTESI.addDays(2), DOKUZ)});

    Hucre* dokuz = k.takvim.hucre(PAZARTESI, DOKUZ);
    const QList<OturumKarti*> kartlar = dokuz->findChildren<OturumKarti*>();
    ASSERT_EQ(kartlar.size(), 2);
    // Both positions are relative to the same cell. `y + height` is the first row below the first
    // card, so the strict comparison demands a gap: a card at 4 with height 40 needs the next one
    // at 45 or lower.
    EXPECT_LT(k.takvim.kart(u"u"_s)->y() + k.takvim.kart(u"u"_s)->height(), k.takvim.kart(u"y"_s)->y());
    EXPECT_GE(dokuz->height(), k.takvim.kart(u"y"_s)->geometry().bottom());
    EXPECT_EQ(k.takvim.kart(u"u"_s)->property("tur").toString(), u"uygulama"_s);
    // A session outside the grid is simply not shown.
    EXPECT_EQ(k.takvim.kart(u"disarida"_s), nullptr);

    const QList<QLabel*> suren = k.takvim.hucre(PAZARTESI, ON)->findChildren<QLabel*>(u"Suren"_s);
    // Stops the test here on a mismatch, since `suren[0]` is read next.
    ASSERT_EQ(suren.size(), 1);
    EXPECT_EQ(suren[0]->text(), u"↳ 9. sınıf u sürüyor"_s);
    EXPECT_EQ(suren[0]->toolTip(), u"Bilişim uygulaması 100 dk"_s);
    EXPECT_TRUE(k.takvim.hucre(PAZARTESI, ON_BIR)->findChildren<QLabel*>(u"Suren"_s).isEmpty());
}

TEST(Takvim, KartDegisinceYalnizOKartVeSurdugunuGosterenIsaretiYenilenir)
{
    KartKaydi uygulama = kart(u"u"_s, PAZARTESI, DOKUZ);
    uygulama.suren_saatler = {ON};
    Kurulum k({uygulama, kart(u"y"_s, PAZARTESI, DOKUZ)});
    // Selected before the replacement, to show that the mark is carried over to the card in its
    // new cell.
    k.takvim.secimi_goster(u"u"_s);
    // Kept to compare addresses later: the untouched card must remain the same widget, not be
    // rebuilt with equal content.
    const OturumKarti* diger = k.takvim.kart(u"y"_s);

    uygulama.tarih = PAZARTESI.addDays(1);
    uygulama.saat = ON;
    uygulama.suren_saatler = {ON_BIR};
    // The list holds changes, not the whole plan: "y" is absent from it and stays, while a key the
    // calendar does not already show is ignored even though its cell exists.
    k.takvim.kartlari_degistir({uygulama, kart(u"takvimde_yok"_s, PAZARTESI, ON)});

    EXPECT_EQ(k.takvim.kart(u"y"_s), diger);
    ASSERT_NE(k.takvim.kart(u"u"_s), nullptr);
    EXPECT_TRUE(k.takvim.hucre(uygulama.tarih, ON)->isAncestorOf(k.takvim.kart(u"u"_s)));
    EXPECT_TRUE(k.takvim.kart(u"u"_s)->property("secili").toBool());
    // No events are processed after the replacement, so the old widgets must already be out of the
    // cell. One merely waiting for `deleteLater()` under its parent would still be counted here
    // and in the checks below.
    EXPECT_EQ(k.takvim.hucre(PAZARTESI, DOKUZ)->findChildren<OturumKarti*>().size(), 1);
    EXPECT_TRUE(k.takvim.hucre(PAZARTESI, ON)->findChildren<QLabel*>(u"Suren"_s).isEmpty());
    EXPECT_EQ(k.takvim.hucre(uygulama.tarih, ON_BIR)->findChildren<QLabel*>(u"Suren"_s).size(), 1);
    EXPECT_EQ(k.takvim.kart(u"takvimde_yok"_s), nullptr);
    EXPECT_EQ(k.takvim.findChildren<OturumKarti*>().size(), 2);
}

TEST(Takvim, KartIpucuIsaretlemeyeCevrilmez)
{
    // Qt renders tooltips that look like rich text as markup, so an unescaped title like this
    // would show as a bold x and an image instead of its characters.
    const QString kotu = u"<b>x</b><img src=y>"_s;
    KartKaydi uzun = kart(u"u"_s, PAZARTESI, DOKUZ);
    uzun.ipucu = kotu + u"\n14.09.2026 09:00–10:40\n3 öğrenci • <i>A</i>"_s;
    uzun.suren_saatler = {ON};
    KartKaydi ipucusuz = kart(u"b"_s, PAZARTESI, ON_BIR);
    ipucusuz.baslik = kotu;
    Kurulum k({uzun, ipucusuz});

    EXPECT_EQ(test::gorunen_ipucu(k.takvim.kart(u"u"_s)->toolTip()), uzun.ipucu);
    const QList<QLabel*> suren = k.takvim.hucre(PAZARTESI, ON)->findChildren<QLabel*>(u"Suren"_s);
    ASSERT_EQ(suren.size(), 1);
    EXPECT_EQ(test::gorunen_ipucu(suren[0]->toolTip()), uzun.ipucu);
    // A card without its own tooltip uses its title, which needs the same protection.
    EXPECT_EQ(test::gorunen_ipucu(k.takvim.kart(u"b"_s)->toolTip()), kotu);
}

TEST(Takvim, KalabalikHucreKartlariUstUsteBindirmedenBuyur)
{
    QList<KartKaydi> kartlar;
    for (const QString& anahtar : {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s})
        kartlar.append(kart(anahtar, PAZARTESI, DOKUZ));
    Kurulum k(kartlar);
    // Lower than the crowded cell needs: the calendar scrolls instead of squeezing the cell.
    k.takvim.resize(900, 150);
    // Lets the layout settle at the new size before any geometry is read.
    QApplication::processEvents();
    Hucre* dokuz = k.takvim.hucre(PAZARTESI, DOKUZ);
    EXPECT_GT(dokuz->height(), HUCRE_EN_AZ);
    // Compares each card with the one before it, so five cards give four pairs; their order in the
    // cell is the order of the input.
    for (qsizetype i = 1; i < kartlar.size(); ++i)
        EXPECT_LT(k.takvim.kart(kartlar[i - 1].anahtar)->geometry().bottom(), k.takvim.kart(kartlar[i].anahtar)->y());
    EXPECT_GE(dokuz->height(), k.takvim.kart(u"e"_s)->geometry().bottom());
    // An empty cell keeps the least height.
    EXPECT_GE(k.takvim.hucre(PAZARTESI, ON)->height(), HUCRE_EN_AZ);
}

TEST(Takvim, HaftaSonuBasliklariVeHucreleriIsaretlenir)
{
    Kurulum k({});
    EXPECT_FALSE(k.takvim.hucre(PAZARTESI, DOKUZ)->property("hafta_sonu").toBool());
    EXPECT_TRUE(k.takvim.hucre(PAZARTESI.addDays(5), DOKUZ)->property("hafta_sonu").toBool());
    QStringList basliklar;
    for (QLabel* e : k.takvim.findChildren<QLabel*>(u"TakvimGun"_s)) {
        if (e->property("hafta_sonu").toBool())
            basliklar.append(e->text());
    }
    // Only the two weekend headers may carry the property, in column order. The text has two
    // spaces between day and date.
    EXPECT_EQ(basliklar, (QStringList{u"Cmt  19.09"_s, u"Paz  20.09"_s}));
}

TEST(Takvim, SecilenKartGorunumeKaydirilir)
{
    QList<KartKaydi> kartlar;
    // Twelve cards in the last column and last row put "k11" well below the visible part of a 300
    // by 200 calendar.
    for (int i = 0; i < 12; ++i)
        kartlar.append(kart(u"k%1"_s.arg(i), PAZARTESI.addDays(6), ON_BIR));
    Kurulum k(kartlar);
    k.takvim.resize(300, 200);
    QApplication::processEvents();
    // The starting position must be the top, otherwise the later check for a value above 0 would
    // not show that selecting caused the scroll.
    ASSERT_EQ(k.takvim.verticalScrollBar()->value(), 0);
    k.takvim.secimi_goster(u"k11"_s);
    OturumKarti* son = k.takvim.kart(u"k11"_s);
    // Viewport coordinates already include the scroll offset, so the card is fully visible
    // vertically when its top is at least 0 and its bottom is within the viewport height.
    const QPoint ust = son->mapTo(k.takvim.viewport(), QPoint(0, 0));
    EXPECT_GT(k.takvim.verticalScrollBar()->value(), 0);
    EXPECT_GE(ust.y(), 0);
    EXPECT_LE(ust.y() + son->height(), k.takvim.viewport()->height());
}

TEST(Takvim, KalabalikHucreBuyurKartlarBoyunuKorur)
{
    // A crowded cell grows and the calendar scrolls; no card is squeezed below its own height.
    QList<KartKaydi> kartlar;
    for (int i = 0; i < 12; ++i) {
        KartKaydi k = kart(u"k%1"_s.arg(i), PAZARTESI, DOKUZ);
        k.alt = u"%1 öğrenci • Salon 1"_s.arg(10 + i);
        kartlar.append(k);
    }
    Kurulum k(kartlar);
    Hucre* dolu = k.takvim.hucre(PAZARTESI, DOKUZ);
    // Bottom edge of the previous card; -1 lets the first card start at row 0. After the loop it
    // holds the lowest edge, which the cell must enclose.
    int onceki_alt = -1;
    for (int i = 0; i < 12; ++i) {
        const OturumKarti* kart_ = k.takvim.kart(u"k%1"_s.arg(i));
        // Equality rules out stretching as well as squeezing.
        EXPECT_EQ(kart_->height(), kart_->sizeHint().height());
        EXPECT_GT(kart_->y(), onceki_alt);
        onceki_alt = kart_->geometry().bottom();
    }
    EXPECT_GE(dolu->height(), onceki_alt);
    EXPECT_GT(k.takvim.verticalScrollBar()->maximum(), 0);
}

namespace {

/// The header label of that text, or null.
QLabel* baslik_etiketi(const SurukleBirakTakvim& takvim, const QString& ad, const QString& metin)
{
    // `ad` is the Qt object name shared by a group of headers; the text must match exactly,
    // including double spaces. Callers check for null before using the result.
    for (QLabel* e : takvim.findChildren<QLabel*>(ad)) {
        if (e->text() == metin)
            return e;
    }
    return nullptr;
}

/// A widget's rectangle in the calendar's own coordinates.
QRect takvimde(const SurukleBirakTakvim& takvim, const QWidget* w)
{
    // `mapTo` needs the calendar to be an ancestor of the widget. Headers and cells live under
    // different parents, and this gives them a common origin so that their edges can be compared.
    return QRect(w->mapTo(&takvim, QPoint(0, 0)), w->size());
}

/// Sends a drag of a session over the cell, at `konum` of the calendar's viewport.
void ustunden_surukle(SurukleBirakTakvim& takvim, Hucre* hucre, const QPoint& konum)
{
    QMimeData veri;
    veri.setData(QString::fromLatin1(MIME_TURU), "k");
    // The position may lie outside the cell, giving coordinates beyond its rectangle. That works
    // because the events are sent to the cell directly instead of being routed by position.
    const QPoint yerel = hucre->mapFrom(takvim.viewport(), konum);
    QDragEnterEvent giris(yerel, Qt::MoveAction, &veri, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(hucre, &giris);
    QDragMoveEvent hareket(yerel, Qt::MoveAction, &veri, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(hucre, &hareket);
    // Ends the drag without a drop, so no callback is triggered and the cell is not left in the
    // middle of a drag.
    QDragLeaveEvent ayrilma;
    QApplication::sendEvent(hucre, &ayrilma);
}

} // namespace

TEST(Takvim, SonGunVeSaateKaydirilincaKartinGunuVeSaatiGorunur)
{
    Kurulum k({kart(u"son"_s, PAZARTESI.addDays(6), ON_BIR)});
    k.takvim.resize(260, 150);
    QApplication::processEvents();
    // Scrolls fully both ways, so the last day and hour come into view only if the headers follow
    // the content.
    k.takvim.horizontalScrollBar()->setValue(k.takvim.horizontalScrollBar()->maximum());
    k.takvim.verticalScrollBar()->setValue(k.takvim.verticalScrollBar()->maximum());
    QApplication::processEvents();
    // Without real overflow in both directions the alignment checks below would pass even for
    // headers that never move.
    ASSERT_GT(k.takvim.horizontalScrollBar()->value(), 0);
    ASSERT_GT(k.takvim.verticalScrollBar()->value(), 0);

    const QRect gorunen = k.takvim.rect();
    const QRect hucre = takvimde(k.takvim, k.takvim.hucre(PAZARTESI.addDays(6), ON_BIR));
    QLabel* gun = baslik_etiketi(k.takvim, u"TakvimGun"_s, u"Paz  20.09"_s);
    QLabel* saat = baslik_etiketi(k.takvim, u"TakvimSaat"_s, u"11:00"_s);
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(saat, nullptr);
    const QRect gun_yeri = takvimde(k.takvim, gun);
    const QRect saat_yeri = takvimde(k.takvim, saat);
    EXPECT_TRUE(gun->isVisible() && saat->isVisible());
    EXPECT_TRUE(gorunen.contains(gun_yeri)) << gun_yeri.y();
    EXPECT_TRUE(gorunen.contains(saat_yeri)) << saat_yeri.x();
    // Each stands over its own column and beside its own row, clear of the scrolled cards.
    EXPECT_EQ(gun_yeri.left(), hucre.left());
    EXPECT_EQ(gun_yeri.width(), hucre.width());
    EXPECT_EQ(saat_yeri.top(), hucre.top());
    // `QRect::bottom()` is top + height - 1: a header at 0 with height 30 ends at 29 and clears a
    // viewport starting at 30. `right()` works the same way for the hour.
    EXPECT_LE(gun_yeri.bottom(), takvimde(k.takvim, k.takvim.viewport()).top());
    EXPECT_LE(saat_yeri.right(), takvimde(k.takvim, k.takvim.viewport()).left());
}

TEST(Takvim, KenaraYaklasanSuruklemeTakvimiKaydirir)
{
    Kurulum k({});
    k.takvim.resize(300, 180);
    QApplication::processEvents();
    QScrollBar* yatay = k.takvim.horizontalScrollBar();
    QScrollBar* dikey = k.takvim.verticalScrollBar();
    ASSERT_GT(yatay->maximum(), 0);
    ASSERT_GT(dikey->maximum(), 0);
    const QRect alan = k.takvim.viewport()->rect();

    // Near the bottom right corner: both ways, in the middle: neither.
    ustunden_surukle(k.takvim, k.takvim.hucre(PAZARTESI, DOKUZ), alan.bottomRight() - QPoint(5, 5));
    // Read straight after the events with no event loop in between, so the scrolling has to happen
    // inside the drag handlers.
    EXPECT_GT(yatay->value(), 0);
    EXPECT_GT(dikey->value(), 0);
    const int sag = yatay->value(), alt = dikey->value();
    Hucre* orta = k.takvim.hucre(PAZARTESI.addDays(1), ON);
    ustunden_surukle(k.takvim, orta, alan.center());
    EXPECT_EQ(yatay->value(), sag);
    EXPECT_EQ(dikey->value(), alt);
    // Back towards the top left corner.
    ustunden_surukle(k.takvim, orta, alan.topLeft() + QPoint(5, 5));
    // Only a decrease is required; a single step need not reach 0 again.
    EXPECT_LT(yatay->value(), sag);
    EXPECT_LT(dikey->value(), alt);
}

struct AramaDurumu {
    // UTF-8 search text, decoded with `fromUtf8` before use.
    const char* metin;
    // Keys of the expected matches in calendar order, not in the order the cards are given.
    QStringList eslesenler;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `AramaDurumu`. The quotes make a search of two spaces visible in the output.
void PrintTo(const AramaDurumu& d, std::ostream* os)
{
    *os << '"' << d.metin << '"';
}

class TakvimAramaTablosu : public ::testing::TestWithParam<AramaDurumu> {};

TEST_P(TakvimAramaTablosu, HerKelimesiBaslikta_OlanlarSiraylaIsaretlenirObururleriSoluklasir)
{
    // Given out of calendar order; "e" and "a" share Monday 9:00, "e" first.
    const auto ders = [](const QString& anahtar, const QString& baslik, const QDate& gun, const QTime& saat) {
        return KartKaydi{.anahtar = anahtar, .baslik = baslik, .tarih = gun, .saat = saat};
    };
    // By day, then hour, then input order, the calendar sequence is e, a, c, b, d.
    Kurulum k({ders(u"d"_s, u"12 Dil ve Anlatım"_s, PAZARTESI.addDays(5), ON_BIR),
               ders(u"b"_s, u"10 İngilizce"_s, PAZARTESI.addDays(1), ON), ders(u"e"_s, u"9 Kimya"_s, PAZARTESI, DOKUZ),
               ders(u"a"_s, u"9 Türk Dili ve Edebiyatı"_s, PAZARTESI, DOKUZ),
               ders(u"c"_s, u"11 Türk Tarihi (uyg.)"_s, PAZARTESI, ON_BIR)});
    const AramaDurumu& d = GetParam();
    k.takvim.aramayi_ayarla(QString::fromUtf8(d.metin));
    EXPECT_EQ(k.takvim.eslesmeler(), d.eslesenler);
    // A new search marks matches but makes none of them current; -1 stands for that.
    EXPECT_EQ(k.takvim.gecerli_eslesme(), -1);
    // Blank text means no search, so the cards stay neutral. "fizik" also has no matches, but
    // there every card is dimmed.
    const bool bos = QString::fromUtf8(d.metin).trimmed().isEmpty();
    for (const QString& anahtar : {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}) {
        const auto beklenen = bos                              ? OturumKarti::Arama::Yok
                              : d.eslesenler.contains(anahtar) ? OturumKarti::Arama::Eslesen
                                                               : OturumKarti::Arama::Soluk;
        EXPECT_EQ(k.takvim.kart(anahtar)->arama(), beklenen) << anahtar.toStdString();
    }
}

// Every word must occur somewhere in the title, in any order: "türk dil" finds "a" but not "c",
// which lacks "dil", and "anlatim 12" finds "d". Case and Turkish letters are folded, so "TURK
// DILI" matches "Türk Dili". For "9" the result is e, a, as they share a cell in that order.
INSTANTIATE_TEST_SUITE_P(Takvim, TakvimAramaTablosu,
                         ::testing::Values(AramaDurumu{"türk dil", {u"a"_s}}, AramaDurumu{"TURK DILI", {u"a"_s}},
                                           AramaDurumu{"ingiliz", {u"b"_s}}, AramaDurumu{"İNGİLİZCE", {u"b"_s}},
                                           AramaDurumu{"turk", {u"a"_s, u"c"_s}}, AramaDurumu{"dil", {u"a"_s, u"d"_s}},
                                           AramaDurumu{"anlatim 12", {u"d"_s}}, AramaDurumu{"9", {u"e"_s, u"a"_s}},
                                           AramaDurumu{"uyg", {u"c"_s}}, AramaDurumu{"fizik", {}},
                                           AramaDurumu{"  ", {}}));

TEST(Takvim, AramaTemizleninceKartlarEskiHalineDoner)
{
    Kurulum k({kart(u"a"_s, PAZARTESI, DOKUZ), kart(u"b"_s, PAZARTESI, ON)});
    // The titles are "9. sınıf a" and "9. sınıf b", so the letter "a" occurs in the first one
    // only.
    k.takvim.aramayi_ayarla(u"a"_s);
    // The argument is an index into `eslesmeler()`; showing match 0 turns card "a" from a plain
    // match into the current one.
    k.takvim.eslesmeyi_goster(0);
    ASSERT_EQ(k.takvim.kart(u"a"_s)->arama(), OturumKarti::Arama::Gecerli);
    ASSERT_EQ(k.takvim.kart(u"b"_s)->arama(), OturumKarti::Arama::Soluk);
    // Clearing must undo every search state at once: the marks, the dimming, the match list and
    // the current index.
    k.takvim.aramayi_ayarla({});
    EXPECT_EQ(k.takvim.kart(u"a"_s)->arama(), OturumKarti::Arama::Yok);
    EXPECT_EQ(k.takvim.kart(u"b"_s)->arama(), OturumKarti::Arama::Yok);
    EXPECT_TRUE(k.takvim.eslesmeler().isEmpty());
    EXPECT_EQ(k.takvim.gecerli_eslesme(), -1);
}
