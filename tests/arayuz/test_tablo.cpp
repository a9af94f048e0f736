/*
 * Exercises the table widget with its sorting, filtering, selection and column widths, then the
 * search box, the time parser and the date field. Most table tests pack small student records into
 * rows, hand them to yukle and read them back through the filter model, so they see the order and
 * the rows that the user sees. The input tests drive real widgets with key and mouse events and
 * run the event loop where the answer comes later. Widths, colours and popup positions are
 * measured on shown widgets, which is why those tests show the widget first.
 */
#include "arayuz/girdiler.h"
#include "arayuz/tablo.h"
#include "arayuz/tema.h"
#include "destek_pencere.h"
#include "destek_sayfa_araclari.h"
#include "veri/hizmet/ortak.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace arayuz;
using arayuz::test::KutuYanitlayici;

namespace {

// The record behind each row. kimlik serves as the row's identity when the table has a key
// function; okul_no is text, so number-like texts can be tested for their sort order.
struct Ogrenci {
    int kimlik = 0;
    QString ad;
    QString okul_no;
    QString sube;
    bool secili = false;
};

Satir ogrenci(int kimlik, const QString& ad, const QString& okul_no = {}, const QString& sube = {}, bool secili = false)
{
    // The row carries the record by value inside a QVariant, and kayit<Ogrenci> has to name this
    // same type to read it back.
    return QVariant::fromValue(Ogrenci{kimlik, ad, okul_no, sube, secili});
}

QList<Sutun> sutunlar()
{
    // The tests address columns by position: 0 name, 1 number, 2 branch, 3 check box. The widths
    // 200, 80 and 80 are also the starting point of the width tests, so changing them here changes
    // the numbers expected there.
    return {
        {u"Ad"_s, [](const Satir& s) { return QVariant(kayit<Ogrenci>(s).ad); }, 200},
        {u"No"_s, [](const Satir& s) { return QVariant(kayit<Ogrenci>(s).okul_no); }, 80, u"sag"_s},
        {u"Şube"_s, [](const Satir& s) { return QVariant(kayit<Ogrenci>(s).sube); }, 80},
        {.baslik = u"Seç"_s,
         .deger = [](const Satir&) { return QVariant(); },
         .genislik = 60,
         .onay = [](const Satir& s) { return kayit<Ogrenci>(s).secili; }},
    };
}

TabloSecenekleri anahtarli(bool coklu = false)
{
    TabloSecenekleri s;
    // The key is what lets the table recognise a record after a reload or an update, even when its
    // other fields have changed.
    s.islevler.anahtar = [](const Satir& satir) { return QVariant(kayit<Ogrenci>(satir).kimlik); };
    s.coklu_secim = coklu;
    return s;
}

QStringList sutun_metinleri(const Tablo& tablo, int sutun)
{
    QStringList metinler;
    // Goes through the filter model, so hidden rows are missing and the order is the displayed
    // one.
    for (int r = 0; r < tablo.suzgec()->rowCount(); ++r)
        metinler.append(tablo.suzgec()->index(r, sutun).data().toString());
    return metinler;
}

QList<int> kimlikler(const QList<Satir>& satirlar)
{
    QList<int> sonuc;
    for (const Satir& s : satirlar)
        sonuc.append(kayit<Ogrenci>(s).kimlik);
    return sonuc;
}

} // namespace

TEST(Tablo, AdlarTurkceAlfabeyeGoreSiralanirBoslarSonda)
{
    Tablo tablo(sutunlar(), anahtarli());
    const QStringList adlar = {u"Demir"_s, u"Çelik"_s, u""_s,     u"Cengiz"_s, u"İnce"_s,
                               u"Işık"_s,  u"Öz"_s,    u"Oral"_s, u"Dağ"_s};
    QList<Satir> satirlar;
    for (int i = 0; i < adlar.size(); ++i)
        satirlar.append(ogrenci(i, adlar[i]));
    tablo.yukle(satirlar);
    // Without a starting sort the load order stays.
    EXPECT_EQ(sutun_metinleri(tablo, 0), adlar);

    tablo.gorunum()->sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(sutun_metinleri(tablo, 0), (QStringList{u"Cengiz"_s, u"Çelik"_s, u"Dağ"_s, u"Demir"_s, u"Işık"_s,
                                                      u"İnce"_s, u"Oral"_s, u"Öz"_s, u""_s}));
    tablo.gorunum()->sortByColumn(0, Qt::DescendingOrder);
    // Descending order turns the blanks round as well, so the empty name now comes first.
    EXPECT_EQ(sutun_metinleri(tablo, 0).first(), u""_s);
    EXPECT_EQ(sutun_metinleri(tablo, 0).last(), u"Cengiz"_s);
}

TEST(Tablo, RakamMetinleriDegereGoreOnHaneliMetinOlarakSiralanir)
{
    TabloSecenekleri secenek = anahtarli();
    // The starting sort names column 1 and takes effect on loading, without a click on the header.
    secenek.siralama = std::pair{1, Qt::AscendingOrder};
    Tablo tablo(sutunlar(), secenek);
    tablo.yukle({ogrenci(1, u"a"_s, u"100"_s), ogrenci(2, u"b"_s, u"1234567890"_s), ogrenci(3, u"c"_s, u"9"_s),
                 ogrenci(4, u"d"_s, u"10"_s), ogrenci(5, u"e"_s, u"12a"_s)});
    // 9, 10 and 100 stand by value, where text order would put 9 after 100. The ten-digit text is
    // not ordered by value: otherwise it would follow 100 directly, ahead of 12a.
    EXPECT_EQ(sutun_metinleri(tablo, 1), (QStringList{u"9"_s, u"10"_s, u"100"_s, u"12a"_s, u"1234567890"_s}));
}

TEST(Tablo, EsitAnahtarlarYuklemeSirasiniKorur)
{
    TabloSecenekleri secenek = anahtarli();
    secenek.siralama = std::pair{2, Qt::AscendingOrder};
    Tablo tablo(sutunlar(), secenek);
    tablo.yukle({ogrenci(1, u"x"_s, {}, u"10-B"_s), ogrenci(2, u"y"_s, {}, u"10-A"_s),
                 ogrenci(3, u"z"_s, {}, u"10-B"_s), ogrenci(4, u"w"_s, {}, u"10-A"_s)});
    // Records 2 and 4 share 10-A, records 1 and 3 share 10-B; inside each pair the load order
    // stays.
    EXPECT_EQ(kimlikler(tablo.gorunen_satirlar()), (QList<int>{2, 4, 1, 3}));
    tablo.gorunum()->sortByColumn(2, Qt::DescendingOrder);
    // Descending is more than the ascending list read backwards, which would give 3, 1, 4, 2. The
    // groups change places, but equal rows keep their load order.
    EXPECT_EQ(kimlikler(tablo.gorunen_satirlar()), (QList<int>{1, 3, 2, 4}));
}

TEST(Tablo, BilesikSiralamaDegeriUyeUyeKarsilastirilir)
{
    // The first member decides, so 1 with Zeki precedes 2 with Ali. Only when the first members
    // are equal does the second count, and then by the Turkish alphabet.
    EXPECT_LT(siralama_degeri(QVariantList{1, u"Zeki"_s}), siralama_degeri(QVariantList{2, u"Ali"_s}));
    EXPECT_LT(siralama_degeri(QVariantList{1, u"Cengiz"_s}), siralama_degeri(QVariantList{1, u"Çelik"_s}));
    // Dates compare as dates; as day-first text, 01.10 would come before 02.09.
    EXPECT_LT(siralama_degeri(QDate(2026, 9, 2)), siralama_degeri(QDate(2026, 10, 1)));
    EXPECT_LT(siralama_degeri(false), siralama_degeri(true));
    // An invalid value sorts after any text here, in line with blanks standing last in ascending
    // order.
    EXPECT_LT(siralama_degeri(u"Zeki"_s), siralama_degeri(QVariant()));
}

TEST(Tablo, AramadaHerKelimeGecmeliTurkceHarflerKatlanir)
{
    Tablo tablo(sutunlar(), anahtarli());
    tablo.yukle({ogrenci(1, u"ÇİĞDEM YILMAZ"_s, u"12"_s, u"9-A"_s), ogrenci(2, u"Ali Işık"_s, u"9"_s, u"10-B"_s),
                 ogrenci(3, u"Ali İnce"_s, u"15"_s, u"9-A"_s), ogrenci(4, u"Öğretmen"_s, u"0"_s, u"11-C"_s)});
    // Each word may match in a different column and in any order. "ali 9" finds record 2 through
    // its number 9 and record 3 through its branch 9-A; record 1 also has 9-A but lacks "ali".
    // Extra blanks do not count, and "isik" matches Işık because Turkish letters are folded on
    // both sides.
    const struct {
        QString sorgu;
        QList<int> gorunen;
    } durumlar[] = {
        {u""_s, {1, 2, 3, 4}},    {u"cigdem"_s, {1}}, {u"çiğdem yılmaz"_s, {1}}, {u"ali 9"_s, {2, 3}},
        {u"  ali   10  "_s, {2}}, {u"10 ali"_s, {2}}, {u"isik"_s, {2}},          {u"IŞIK"_s, {2}},
        {u"ince"_s, {3}},         {u"İNCE"_s, {3}},   {u"ogretmen"_s, {4}},      {u"ali zzz"_s, {}},
    };
    for (const auto& d : durumlar) {
        // The text goes straight to the filter, so there is no typing pause to wait for.
        tablo.suzgec()->aramayi_ayarla(d.sorgu);
        EXPECT_EQ(kimlikler(tablo.gorunen_satirlar()), d.gorunen) << d.sorgu.toStdString();
    }
}

TEST(Tablo, AramaKutusuYazmaDurunacaSuzer)
{
    Tablo tablo(sutunlar(), anahtarli());
    tablo.yukle({ogrenci(1, u"Ayşe"_s), ogrenci(2, u"Fatma"_s)});
    AramaKutusu kutu;
    tablo.aramaya_bagla(&kutu);
    QSignalSpy degisti(&kutu, &AramaKutusu::degisti);
    QTest::keyClicks(&kutu, u"ays"_s);
    // Typing alone filters nothing; the pause does, once, with the whole text.
    EXPECT_EQ(tablo.gorunen_satirlar().size(), 2);
    // wait() runs the event loop, where the pause after the last key can run out.
    ASSERT_TRUE(degisti.wait(1000));
    EXPECT_EQ(degisti.size(), 1);
    EXPECT_EQ(degisti.first().first().toString(), u"ays"_s);
    EXPECT_EQ(kimlikler(tablo.gorunen_satirlar()), QList<int>{1});
}

TEST(Tablo, BosDurumMetniYalnizGorunenSatirYokkenGorunur)
{
    TabloSecenekleri secenek = anahtarli();
    secenek.bos_metin = u"Hiç öğrenci yok."_s;
    Tablo tablo(sutunlar(), secenek);
    tablo.resize(600, 300);
    // A child widget counts as visible only while its parents are shown, so the label checks need
    // the table on screen.
    tablo.show();
    EXPECT_TRUE(tablo.bos_etiketi()->isVisible());
    EXPECT_EQ(tablo.bos_etiketi()->text(), u"Hiç öğrenci yok."_s);
    tablo.yukle({ogrenci(1, u"Ayşe"_s)});
    EXPECT_FALSE(tablo.bos_etiketi()->isVisible());
    tablo.suzgec()->aramayi_ayarla(u"zzz"_s);
    EXPECT_TRUE(tablo.bos_etiketi()->isVisible());
    tablo.suzgec()->aramayi_ayarla({});
    EXPECT_FALSE(tablo.bos_etiketi()->isVisible());
    // This condition hides the one record without any search text. The label thus appears for
    // three reasons: no data, no search match and no row passing the condition. An empty function
    // lifts the condition again.
    tablo.kosulu_ayarla([](const Satir& s) { return kayit<Ogrenci>(s).kimlik != 1; });
    EXPECT_TRUE(tablo.bos_etiketi()->isVisible());
    tablo.kosulu_ayarla({});
    EXPECT_FALSE(tablo.bos_etiketi()->isVisible());
}

TEST(Tablo, YenidenYuklemeSecimiAnahtarlaKorur)
{
    Tablo tablo(sutunlar(), anahtarli(true));
    tablo.yukle({ogrenci(1, u"a"_s), ogrenci(2, u"b"_s), ogrenci(3, u"c"_s), ogrenci(4, u"d"_s)});
    // Select without Clear adds to the selection, so the two calls leave both rows selected.
    tablo.gorunum()->selectionModel()->select(tablo.suzgec()->index(1, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    tablo.gorunum()->selectionModel()->select(tablo.suzgec()->index(3, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(kimlikler(tablo.secili_satirlar()), (QList<int>{2, 4}));

    // New order, record 4 gone: record 2 is selected again wherever it stands now.
    tablo.yukle({ogrenci(3, u"c"_s), ogrenci(2, u"b2"_s), ogrenci(1, u"a"_s)});
    EXPECT_EQ(kimlikler(tablo.secili_satirlar()), QList<int>{2});
    // The current cell follows the record too: record 2 now stands in row 1.
    EXPECT_EQ(tablo.gorunum()->currentIndex().row(), 1);

    // With false the selection is dropped although record 2 is still among the rows.
    tablo.yukle({ogrenci(3, u"c"_s), ogrenci(2, u"b2"_s)}, false);
    EXPECT_TRUE(tablo.secili_satirlar().isEmpty());
}

TEST(Tablo, AnahtarsizTabloYeniKayitlariAyriSayar)
{
    // Without a key function the two identical records still get different keys, so choosing the
    // second row's key lands on row 1 and not on row 0.
    Tablo tablo(sutunlar());
    tablo.yukle({ogrenci(1, u"a"_s), ogrenci(1, u"a"_s)});
    ASSERT_TRUE(tablo.sec(tablo.suzgec()->index(1, 0).data(ANAHTAR_ROLU)));
    EXPECT_EQ(tablo.gorunum()->currentIndex().row(), 1);
    tablo.yukle({ogrenci(1, u"a"_s), ogrenci(1, u"a"_s)});
    // Loading makes new keys, so the earlier selection matches no row, even though the contents
    // are the same.
    EXPECT_TRUE(tablo.secili_satirlar().isEmpty());
}

TEST(Tablo, SecVeGuncelle)
{
    Tablo tablo(sutunlar(), anahtarli());
    tablo.yukle({ogrenci(1, u"a"_s), ogrenci(2, u"b"_s)});
    // An unknown key is reported by the return value and selects nothing.
    EXPECT_FALSE(tablo.sec(7));
    EXPECT_TRUE(tablo.secili_satirlar().isEmpty());
    ASSERT_TRUE(tablo.sec(2));
    // The key 2 finds the row, whose record is replaced while the selection stays on it.
    tablo.guncelle(ogrenci(2, u"yeni ad"_s));
    // No row has the key 9, so this call neither adds a row nor changes one.
    tablo.guncelle(ogrenci(9, u"yok"_s));
    EXPECT_EQ(sutun_metinleri(tablo, 0), (QStringList{u"a"_s, u"yeni ad"_s}));
    EXPECT_EQ(kayit<Ogrenci>(*tablo.secili_satir()).ad, u"yeni ad"_s);
    // The search has to see the new name as well, not the text the row was loaded with.
    tablo.suzgec()->aramayi_ayarla(u"yeni"_s);
    EXPECT_EQ(kimlikler(tablo.gorunen_satirlar()), QList<int>{2});
}

TEST(Tablo, OnayKutusuTiklamayiBildirirVeriyiDegistirmez)
{
    Tablo tablo(sutunlar(), anahtarli());
    tablo.resize(700, 300);
    tablo.show();
    tablo.yukle({ogrenci(1, u"a"_s, {}, {}, false), ogrenci(2, u"b"_s, {}, {}, true)});
    QSignalSpy onay(&tablo, &Tablo::onay_degisti);

    QTableView* gorunum = tablo.gorunum();
    const QRect hucre = gorunum->visualRect(tablo.suzgec()->index(0, 3));
    // The box is drawn at the cell's left edge, vertically centred.
    const QPoint kutu(hucre.left() + 10, hucre.center().y());
    QTest::mouseClick(gorunum->viewport(), Qt::LeftButton, {}, kutu);
    ASSERT_EQ(onay.size(), 1);
    // The signal carries the row's record, the column and the state being asked for.
    EXPECT_EQ(kayit<Ogrenci>(onay[0][0].value<Satir>()).kimlik, 1);
    EXPECT_EQ(onay[0][1].toInt(), 3);
    EXPECT_TRUE(onay[0][2].toBool());
    // The displayed state is read from the record's secili, so it stays unchecked until a changed
    // record is handed to the table.
    EXPECT_EQ(tablo.suzgec()->index(0, 3).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // Space on a check-box cell asks for the opposite state; elsewhere it is not taken.
    gorunum->setCurrentIndex(tablo.suzgec()->index(1, 3));
    QTest::keyClick(gorunum, Qt::Key_Space);
    ASSERT_EQ(onay.size(), 2);
    EXPECT_FALSE(onay[1][2].toBool());
    gorunum->setCurrentIndex(tablo.suzgec()->index(1, 0));
    QTest::keyClick(gorunum, Qt::Key_Space);
    EXPECT_EQ(onay.size(), 2);
    EXPECT_EQ(tablo.suzgec()->index(1, 3).data(Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST(Tablo, DarPenceredeSabitSutunlarOrantiliDaralirElleBoyutlanincaDurur)
{
    Tablo tablo(sutunlar(), anahtarli());
    tablo.show();
    QHeaderView* baslik = tablo.gorunum()->horizontalHeader();
    tablo.resize(1000, 300);
    QApplication::processEvents();
    EXPECT_EQ(baslik->sectionSize(0), 200);
    EXPECT_EQ(baslik->sectionSize(1), 80);

    // Fixed columns 200 + 80 + 80 = 360; the last column stretches and keeps 110.
    tablo.resize(250, 300);
    QApplication::processEvents();
    const int alan = tablo.gorunum()->viewport()->width();
    // The stretching column's 110 comes off first and the rest is shared in proportion. With a
    // viewport of 250, the scale is 140 / 360 = 0.389: 200 becomes 77, while 80 would become 31
    // and is held at 48. The viewport is measured because frame and scroll bar take part of the
    // outer width.
    const double olcek = (alan - 110.0) / 360.0;
    EXPECT_EQ(baslik->sectionSize(0), std::max(48, static_cast<int>(200 * olcek)));
    EXPECT_EQ(baslik->sectionSize(1), 48);

    // A resize by hand ends the automatic fitting. The later widening therefore leaves this column
    // at 150 and its neighbour at 48, not back at 80.
    baslik->resizeSection(0, 150);
    tablo.resize(1000, 300);
    QApplication::processEvents();
    EXPECT_EQ(baslik->sectionSize(0), 150);
    EXPECT_EQ(baslik->sectionSize(1), 48);
}

TEST(Tablo, SabitSutunIcerigineGoreGenislerBosluguOlanSutunDaralir)
{
    // "Şube" starts narrower than its texts and "No" wider than its own; the window has room
    // for every text but not for every starting width.
    Tablo tablo(sutunlar(), anahtarli());
    tablo.show();
    tablo.yukle({ogrenci(1, u"Ali"_s, u"12"_s, u"Mesleki Teknik Anadolu"_s), ogrenci(2, u"Ece"_s, u"7"_s, u"9-A"_s)});
    QTableView* g = tablo.gorunum();
    // The width a column needs is the widest of its header and its two cells.
    const auto gereken = [&](int sutun) {
        int en_genis = g->horizontalHeader()->sectionSizeHint(sutun);
        for (int r = 0; r < 2; ++r)
            en_genis = std::max(en_genis, g->sizeHintForIndex(tablo.suzgec()->index(r, sutun)).width());
        return en_genis;
    };
    const int sube = gereken(2);
    // If the text fitted into 80, the column would have no reason to grow and the test would prove
    // nothing.
    ASSERT_GT(sube, 80);
    struct Durum {
        int fazla;
        bool hepsi_tercihinde;
    };
    // Spare pixels on top of the texts and the stretching column's minimum.
    for (const Durum d : {Durum{0, false}, Durum{10, false}, Durum{1000, true}}) {
        const int icerik = gereken(0) + gereken(1) + sube + std::max(60, gereken(3));
        // resize() sets the outer width but the columns share the viewport, so the difference
        // between the two is added.
        tablo.resize(icerik + UZAYAN_EN_AZ + d.fazla + (tablo.width() - g->viewport()->width()), 300);
        QApplication::processEvents();
        for (int i = 0; i < 3; ++i)
            EXPECT_GE(g->columnWidth(i), gereken(i)) << d.fazla << " " << i;
        // With 0 or 10 spare pixels at least one of the first two columns has to stay below its
        // starting width; with 1000 both reach it.
        EXPECT_EQ(g->columnWidth(0) == 200 && g->columnWidth(1) == 80, d.hepsi_tercihinde) << d.fazla;
    }
}

TEST(Tablo, KesilenHucreIpucundaTamMetniGosterir)
{
    QList<Sutun> s = sutunlar();
    s[2].ipucu = [](const Satir&) { return u"Öğrencinin şubesi"_s; };
    Tablo tablo(s, anahtarli());
    tablo.resize(1000, 300);
    tablo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tablo));
    const QString ad = u"Ayşe Gül Yıldırım"_s;
    const QString sube = u"12 Fen Bilimleri"_s;
    tablo.yukle({ogrenci(1, ad, u"5"_s, sube)});
    QTableView* g = tablo.gorunum();
    // 50 pixels are too few for either text, so both cells are cut off.
    g->horizontalHeader()->resizeSection(0, 50);
    g->horizontalHeader()->resizeSection(2, 50);
    const auto ipucu = [&](int sutun) {
        const QRect hucre = g->visualRect(tablo.suzgec()->index(0, sutun));
        // Sends the event that a resting mouse would cause, aimed at the middle of the cell, so
        // the answer does not depend on the real pointer.
        QHelpEvent olay(QEvent::ToolTip, hucre.center(), g->viewport()->mapToGlobal(hucre.center()));
        QApplication::sendEvent(g->viewport(), &olay);
        return QToolTip::text();
    };
    EXPECT_EQ(ipucu(0), ad);
    // A cut cell in a column with its own tip shows both: the full text first, then a blank line
    // and the column's tip.
    EXPECT_EQ(ipucu(2), sube + u"\n\nÖğrencinin şubesi"_s);
    // The tip is application-wide and would otherwise still be showing when the next test starts.
    QToolTip::hideText();
}

TEST(Tablo, UzunDegerIpucundaTamGorunur)
{
    Tablo tablo(sutunlar(), anahtarli());
    const QString uzun = u"Abdurrahman Şerafettin Gümüşdere"_s;
    tablo.yukle({ogrenci(1, uzun), ogrenci(2, u"Kısa Ad"_s)});
    // The tip is read from the model without showing the table, so it follows from the value and
    // not from the drawn width; the short name gets none.
    EXPECT_EQ(tablo.suzgec()->index(0, 0).data(Qt::ToolTipRole).toString(), uzun);
    EXPECT_FALSE(tablo.suzgec()->index(1, 0).data(Qt::ToolTipRole).isValid());
}

TEST(Tablo, IpucuHucreMetniniIsaretlemeyeCevirmeden_Gosterir)
{
    // Qt shows a tooltip that looks like rich text as HTML, which would swallow these tags and
    // make the x bold. The user has to see the name exactly as stored.
    const QString kotu = u"<b>x</b><img src=y> Abdurrahman Şerafettin"_s;
    QList<Sutun> s = sutunlar();
    // A column's own tip can contain record text too, so it needs the same treatment.
    s[1].ipucu = [](const Satir& satir) { return u"Not: "_s + kayit<Ogrenci>(satir).ad; };
    Tablo tablo(s, anahtarli());
    tablo.yukle({ogrenci(1, kotu), ogrenci(2, u"Abdurrahman Şerafettin Gümüşdere"_s)});
    const auto ipucu = [&](int satir, int sutun) {
        return tablo.suzgec()->index(satir, sutun).data(Qt::ToolTipRole).toString();
    };
    EXPECT_EQ(test::gorunen_ipucu(ipucu(0, 0)), kotu) << ipucu(0, 0).toStdString();
    EXPECT_EQ(test::gorunen_ipucu(ipucu(0, 1)), u"Not: "_s + kotu) << ipucu(0, 1).toStdString();
    // A tip without markup stays as it is.
    EXPECT_EQ(ipucu(1, 0), u"Abdurrahman Şerafettin Gümüşdere"_s);
}

TEST(SaatCoz, GecerliSaatlerVeHatalar)
{
    EXPECT_EQ(saat_coz(u"8:30"_s), QTime(8, 30));
    EXPECT_EQ(saat_coz(u" 23:59 "_s), QTime(23, 59));
    EXPECT_EQ(saat_coz(u"0:0"_s), QTime(0, 0));
    // Blank input means no time and is not an error, the same as a missing value.
    EXPECT_EQ(saat_coz(u"   "_s), std::nullopt);
    EXPECT_EQ(saat_coz(std::nullopt), std::nullopt);
    // The faults in turn: hour above 23, a dot as separator, three minute digits, minute above 59,
    // a trailing letter, and Arabic-Indic digits, which Unicode also counts as digits.
    for (const QString& hatali : {u"24:00"_s, u"8.30"_s, u"12:345"_s, u"12:60"_s, u"8:30x"_s, u"٨:٣٠"_s}) {
        try {
            // The added blanks show that the message quotes the trimmed text.
            saat_coz(u" "_s + hatali + u" "_s);
            ADD_FAILURE() << hatali.toStdString();
        } catch (const hizmet::HizmetHatasi& h) {
            EXPECT_EQ(h.ileti(), u"'"_s + hatali + u"' geçerli bir saat değil; SS:DD yazın (ör. 08:30)."_s);
        }
    }
}

TEST(TarihAlani, BosOlabilenAlanDeleteIleBosalir)
{
    TarihAlani bos_olabilir(QDate(2026, 9, 14), true);
    EXPECT_EQ(bos_olabilir.tarih(), QDate(2026, 9, 14));
    EXPECT_EQ(bos_olabilir.text(), u"14.09.2026"_s);
    QTest::keyClick(&bos_olabilir, Qt::Key_Delete);
    EXPECT_EQ(bos_olabilir.tarih(), std::nullopt);
    // Emptiness is shown as a single space because Qt ignores an empty special value text and
    // would print the minimum date.
    EXPECT_EQ(bos_olabilir.text(), u" "_s);
    EXPECT_EQ(TarihAlani(std::nullopt, true).tarih(), std::nullopt);

    TarihAlani dolu(QDate(2026, 9, 14));
    QTest::keyClick(&dolu, Qt::Key_Delete);
    // A field that must have a date ignores Delete, and being set to nothing it falls back to
    // today.
    EXPECT_TRUE(dolu.tarih().has_value());
    dolu.ayarla(std::nullopt);
    EXPECT_EQ(dolu.tarih(), QDate::currentDate());
    EXPECT_EQ(dolu.calendarWidget()->firstDayOfWeek(), Qt::Monday);
}

TEST(TarihAlani, OkDisindakiTiklamaTarihiDegistirmez)
{
    for (const std::optional<QDate>& baslangic : {std::optional<QDate>(QDate(2026, 9, 14)), std::optional<QDate>()}) {
        TarihAlani alan(baslangic, true);
        alan.setStyleSheet(tema::stil_sayfasi(tema::yazi_tipi_ailesi(), {}, {}));
        alan.resize(244, 34);
        alan.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&alan));
        // Describes the field to the style as an editable combo box, to learn where the arrow lies
        // under the theme's style sheet.
        QStyleOptionComboBox secenek;
        secenek.initFrom(&alan);
        secenek.editable = true;
        secenek.subControls = QStyle::SC_All;
        const QRect ok = alan.style()->subControlRect(QStyle::CC_ComboBox, &secenek, QStyle::SC_ComboBoxArrow, &alan);
        // Every point of the middle line and of the frame's edges, the arrow left out.
        for (int y : {1, alan.height() / 2, alan.height() - 2})
            for (int x = 0; x < alan.width(); ++x) {
                if (ok.contains(x, y))
                    continue;
                QTest::mouseClick(&alan, Qt::LeftButton, {}, QPoint(x, y));
                // ASSERT stops at the first bad point, since a changed date would make the points
                // after it fail too.
                ASSERT_EQ(alan.tarih(), baslangic) << x << "," << y;
            }
        // None of the clicks so far may have opened the calendar; the arrow opens it, and that
        // alone leaves the date as it was.
        EXPECT_FALSE(alan.calendarWidget()->isVisible());
        QTest::mouseClick(&alan, Qt::LeftButton, {}, ok.center());
        EXPECT_TRUE(alan.calendarWidget()->isVisible());
        EXPECT_EQ(alan.tarih(), baslangic);
    }
}

namespace {

/// A date field beside another widget, so that it can lose the focus as in a form.
struct TarihFormu {
    explicit TarihFormu(bool bos_olabilir)
        : alan(new TarihAlani(QDate(2026, 12, 15), bos_olabilir)), diger(new QLineEdit)
    {
        auto* duzen = new QVBoxLayout(&pencere);
        // The layout hands both widgets to pencere, which deletes them when the form goes.
        duzen->addWidget(alan);
        duzen->addWidget(diger);
        pencere.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&pencere));
        // Focus changes reach widgets only in the active window, and the date field depends on
        // them to notice that typing has ended.
        QApplication::setActiveWindow(&pencere);
    }

    /// Types the text into the field as a user would and moves on to the other widget.
    void yaz(const QString& metin)
    {
        alan->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(alan, metin);
        diger->setFocus(Qt::TabFocusReason);
    }

    QWidget pencere;
    TarihAlani* alan;
    QLineEdit* diger;
};

} // namespace

TEST(TarihAlani, YazilanTarihSecilmisGibiAlinir)
{
    struct Durum {
        const char16_t* yazilan;
        QDate beklenen;
    };
    for (const bool bos_olabilir : {false, true}) {
        // Covers leading zeros, none, slashes and year-first order. All expected dates differ from
        // the form's starting 15.12.2026, so a change signal is due each time.
        for (const auto& [yazilan, beklenen] :
             {Durum{u"07.09.2026", QDate(2026, 9, 7)}, Durum{u"7.9.2026", QDate(2026, 9, 7)},
              Durum{u"14/09/2026", QDate(2026, 9, 14)}, Durum{u"2027-06-25", QDate(2027, 6, 25)}}) {
            SCOPED_TRACE(QString::fromUtf16(yazilan).toStdString());
            TarihFormu form(bos_olabilir);
            QSignalSpy degisti(form.alan, &QDateEdit::dateChanged);
            KutuYanitlayici yanit;
            form.yaz(QString::fromUtf16(yazilan));
            // Gives a late message box or a second signal the chance to show up before they are
            // counted.
            QTest::qWait(30);
            EXPECT_EQ(form.alan->tarih(), beklenen);
            EXPECT_EQ(form.alan->text(), beklenen.toString(u"dd.MM.yyyy"_s));
            // One signal for the whole entry: half-typed dates must not be announced.
            ASSERT_EQ(degisti.size(), 1);
            EXPECT_EQ(degisti.first().first().toDate(), beklenen);
            EXPECT_TRUE(yanit.kutular.isEmpty());
        }
    }
}

TEST(TarihAlani, OkunamayanTarihBildirilirVeEskiTarihKalir)
{
    struct Durum {
        bool bos_olabilir;
        const char16_t* yazilan;
        QString ileti;
    };
    // 31.02 is not in the calendar and 7.9 lacks a year, so both get the message about the format.
    // The third is a real date outside the range, which starts at 02.01.2000 because the day
    // before stands for empty.
    const Durum durumlar[] = {
        {false, u"31.02.2026", u"'31.02.2026' geçerli bir tarih değil; gg.aa.yyyy biçiminde yazın (ör. 14.09.2026)."_s},
        {true, u"7.9", u"'7.9' geçerli bir tarih değil; gg.aa.yyyy biçiminde yazın (ör. 14.09.2026)."_s},
        // The minimum of a field that may be empty reads as empty; it must not swallow a real date.
        {true, u"01.01.1999",
         u"'01.01.1999' bu alana yazılamaz; 02.01.2000 ile 31.12.9999 arasında bir tarih yazın."_s},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(QString::fromUtf16(d.yazilan).toStdString());
        TarihFormu form(d.bos_olabilir);
        QSignalSpy degisti(form.alan, &QDateEdit::dateChanged);
        // Has to be in place before the typing, because the refusal opens a box; kutular then
        // holds its title and text.
        KutuYanitlayici yanit;
        form.yaz(QString::fromUtf16(d.yazilan));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !yanit.kutular.isEmpty(); }, 2000));
        EXPECT_EQ(yanit.kutular, (QList<QPair<QString, QString>>{{u"Tarih okunamadı"_s, d.ileti}}));
        // After a refusal both the value and the shown text are back at the starting date, and no
        // change was signalled.
        EXPECT_EQ(form.alan->tarih(), QDate(2026, 12, 15));
        EXPECT_EQ(form.alan->text(), u"15.12.2026"_s);
        EXPECT_TRUE(degisti.isEmpty());
    }
}

TEST(TarihAlani, OkunanYaziOdakAlandayken_TarihOlur)
{
    // Ctrl+S saves while the focus is still in the field.
    TarihFormu form(true);
    form.alan->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(form.alan, u"1.10.2026"_s);
    // tarih() takes the typed text into account although the field has not lost the focus.
    EXPECT_EQ(form.alan->tarih(), QDate(2026, 10, 1));
    // Emptied by typing, a field that may be empty is empty.
    form.alan->findChild<QLineEdit*>()->selectAll();
    QTest::keyClick(form.alan, Qt::Key_Backspace);
    form.diger->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(form.alan->tarih(), std::nullopt);
}

TEST(TarihAlani, TakvimGunAdlariniVeAltiHaftayiSigdirir)
{
    // The style sheet belongs to the application, so the destructor clears it even when an ASSERT
    // leaves the test early. Declared before the field, it also outlives it.
    struct StilGeri {
        ~StilGeri() { qApp->setStyleSheet({}); }
    } geri;
    // The theme pads every table cell; the calendar is a table too.
    qApp->setStyleSheet(
        u"QTableView { border: 1px solid #cccccc; } QTableView::item { padding: 2px 6px; border: none; }"_s);
    TarihAlani alan(QDate(2026, 9, 7));
    alan.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&alan));
    QTest::mouseClick(&alan, Qt::LeftButton, {}, QPoint(alan.width() - 6, alan.height() / 2));
    QCalendarWidget* takvim = alan.calendarWidget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return takvim->isVisible(); }, 2000));
    QAbstractItemView* gorunum = takvim->findChild<QAbstractItemView*>();
    auto* tablo = qobject_cast<QTableView*>(gorunum);
    ASSERT_NE(tablo, nullptr);
    for (int sutun = 0; sutun < 7; ++sutun)
        EXPECT_GE(tablo->columnWidth(sutun), gorunum->sizeHintForColumn(sutun)) << sutun;
    // Row 0 holds the day names and rows 1 to 6 the weeks, so the lower edge of row 6 has to lie
    // inside the viewport.
    EXPECT_LE(tablo->rowViewportPosition(6) + gorunum->sizeHintForRow(6), gorunum->viewport()->height());
    takvim->window()->hide();
}

TEST(Tablo, SatirZeminiTemaninHucreKutusunaRagmenBoyanir)
{
    TabloSecenekleri secenek = anahtarli();
    // An empty string means that the row has no background of its own.
    secenek.islevler.zemin = [](const Satir& s) { return kayit<Ogrenci>(s).secili ? u"#1F7A55"_s : QString(); };
    Tablo tablo(sutunlar(), secenek);
    // The theme's item rule, which draws a box of its own for every cell.
    tablo.setStyleSheet(u"QTableView::item { padding: 2px 6px; border: none; }"_s);
    tablo.resize(600, 300);
    tablo.show();
    tablo.yukle({ogrenci(1, u"a"_s, {}, {}, true), ogrenci(2, u"b"_s)});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tablo));
    const QImage resim = tablo.gorunum()->viewport()->grab().toImage();
    const auto renk = [&](int satir) {
        const QRect hucre = tablo.gorunum()->visualRect(tablo.suzgec()->index(satir, 2));
        // Samples near the top right corner of the branch column, which is empty in both rows, so
        // no letter can cover the background.
        return resim.pixelColor(hucre.right() - 2, hucre.top() + 2);
    };
    EXPECT_EQ(renk(0), QColor(u"#1F7A55"_s));
    EXPECT_NE(renk(1), QColor(u"#1F7A55"_s));
}
