// The document builder's layout and its content digest, read from the document it builds.
#include "destek_belge.h"

#include "evrak/belge.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace evrak;
using docx::Hizalama;
using docx::Paragraf;

namespace {

// Collects only the paragraphs that stand directly in the body; tables are skipped, and so is the
// text in their cells. The result holds copies, so it stays as it was when the document grows
// later. Several tests take its size before a call and use mid() afterwards to see just the
// paragraphs that call added.
QList<Paragraf> paragraflar(const Belge& b)
{
    QList<Paragraf> sonuc;
    for (const docx::Blok& blok : b.icerik().govde)
        if (const auto* p = std::get_if<Paragraf>(&blok))
            sonuc << *p;
    return sonuc;
}

// Lower-case hex digest of the UTF-8 bytes. It lets the digest test spell out the hashed text
// itself instead of asking the builder for it.
QString sha256(const QString& metin)
{
    return QString::fromLatin1(QCryptographicHash::hash(metin.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

TEST(Belge, SayfaKenarlarVeNormalStil)
{
    const Belge dikey(u"T.C."_s, u"Başlık"_s);
    const Belge yatay(u"T.C."_s, u"Başlık"_s, {}, true);
    EXPECT_EQ(dikey.icerik().sayfa.genislik, 11906);
    EXPECT_EQ(dikey.icerik().sayfa.yukseklik, 16838);
    EXPECT_FALSE(dikey.icerik().sayfa.yatay);
    EXPECT_EQ(yatay.icerik().sayfa.genislik, 16838);
    EXPECT_EQ(yatay.icerik().sayfa.yukseklik, 11906);
    EXPECT_TRUE(yatay.icerik().sayfa.yatay);
    EXPECT_EQ(dikey.icerik().sayfa.kenar_boslugu, 850);          // 15 mm
    EXPECT_EQ(dikey.icerik().sayfa.ust_alt_bilgi_uzakligi, 454); // 8 mm
    const docx::NormalStil& n = dikey.icerik().normal;
    EXPECT_EQ(n.yazi_tipi, u"Times New Roman"_s);
    EXPECT_EQ(n.punto, 12);
    EXPECT_EQ(n.renk, u"000000"_s);
    EXPECT_EQ(n.once, 0);
    EXPECT_EQ(n.sonra, 6);
}

// The second letterhead line holds only blanks and must leave no paragraph behind, so three
// strings give two lines. The gap that follows is a paragraph without runs.
TEST(Belge, AntetBaslikVeAltbilgi)
{
    const Belge b({u"T.C."_s, u"  "_s, u"İzmir Lisesi Müdürlüğü"_s}, u"sınav ıslak imza listesi"_s,
                  u"2025-2026 Öğretim Yılı"_s);
    const QList<Paragraf> p = paragraflar(b);
    // Stops the test here on a wrong count, because the checks below index into the list.
    ASSERT_EQ(p.size(), 5); // two letterhead lines, the gap, title, subtitle
    EXPECT_EQ(p[0].metin(), u"T.C."_s);
    EXPECT_EQ(p[1].metin(), u"İzmir Lisesi Müdürlüğü"_s);
    for (int i : {0, 1}) {
        EXPECT_EQ(p[i].hizalama, Hizalama::orta);
        EXPECT_EQ(p[i].sonra, 0);
        EXPECT_TRUE(p[i].yazilar[0].kalin);
    }
    EXPECT_TRUE(p[2].yazilar.isEmpty());
    EXPECT_EQ(p[2].sonra, 2);
    // The printed title is put in capitals by Turkish rules: the dotted i becomes İ and the
    // dotless ı becomes I. A plain upper-casing would turn both into I. baslik() must still return
    // the title as it was given.
    EXPECT_EQ(p[3].metin(), u"SINAV ISLAK İMZA LİSTESİ"_s);
    EXPECT_EQ(p[4].metin(), u"2025-2026 Öğretim Yılı"_s);
    EXPECT_EQ(p[4].yazilar[0].punto, 10.5);
    EXPECT_FALSE(p[4].yazilar[0].kalin);
    EXPECT_EQ(b.baslik(), u"sınav ıslak imza listesi"_s);

    const QList<Paragraf>& alt = b.icerik().alt_bilgi;
    ASSERT_EQ(alt.size(), 1);
    EXPECT_EQ(alt[0].hizalama, Hizalama::sag);
    // The text ends in a blank and holds no number. The number comes from the PAGE field, which is
    // kept apart from the runs and so is not part of metin().
    EXPECT_EQ(alt[0].metin(), u"Sayfa "_s);
    EXPECT_EQ(alt[0].alan, u"PAGE"_s);
    EXPECT_EQ(alt[0].yazilar[0].renk, u"404040"_s);
    EXPECT_EQ(alt[0].yazilar[0].punto, 8);
}

// The table fills the width between the margins: 297 - 30 = 267 mm is 15137 units in landscape,
// 210 - 30 = 180 mm is 10204.7, cut to 10204, in portrait.
TEST(Belge, TabloGenislikleri)
{
    struct Durum {
        bool yatay;
        QList<double> oranlar;
        QList<int> beklenen;
    };
    // With matching proportions each column is cut down to a whole number by itself: 15137 * 26 /
    // 100 = 3935.6 gives 3935. The seven landscape columns therefore add up to 15134, three less
    // than the table. Equal columns work differently: 10204 / 3 gives 3401 twice, and the last
    // column gets 10204 - 6802 = 3402.
    const Durum durumlar[] = {
        {true, {26, 7, 9, 7, 13, 19, 19}, {3935, 1059, 1362, 1059, 1967, 2876, 2876}},
        {false, {}, {3401, 3401, 3402}},     // equal columns, the last takes the rest
        {false, {1, 2}, {3401, 3401, 3402}}, // a count that does not match is ignored
        {false, {1, 1, 2}, {2551, 2551, 5102}},
    };
    for (const Durum& d : durumlar) {
        Belge b(u"T.C."_s, u"Başlık"_s, {}, d.yatay);
        // The number of headers decides the number of columns, so it is taken from the expected
        // widths. That is how the case with two proportions comes to have three columns.
        QStringList basliklar;
        for (qsizetype i = 0; i < d.beklenen.size(); ++i)
            basliklar << u"S%1"_s.arg(i);
        // The single data row has one value only; its other cells are filled up, and they must
        // carry their column's width too, as the header cells do.
        const docx::Tablo& t = b.tablo(basliklar, {{1}}, d.oranlar);
        EXPECT_EQ(t.genislik, d.yatay ? 15137 : 10204);
        EXPECT_EQ(t.sutunlar, d.beklenen);
        for (const docx::Satir& s : t.satirlar)
            for (qsizetype i = 0; i < s.hucreler.size(); ++i)
                EXPECT_EQ(s.hucreler[i].genislik, d.beklenen[i]);
    }
}

// The text size depends on the number of columns. Six and seven are the two sides of the limit: up
// to six the table is set in 10 points, with the seventh it drops to 9.
TEST(Belge, TabloBicimi)
{
    struct Durum {
        int sutun;
        double punto;
    };
    for (const Durum d : {Durum{6, 10}, Durum{7, 9}}) {
        Belge b(u"T.C."_s, u"Başlık"_s);
        QStringList basliklar;
        for (int i = 0; i < d.sutun; ++i)
            basliklar << u"B%1"_s.arg(i);
        // Two values for six or seven columns, so the same row also shows how a short row is
        // filled up.
        const docx::Tablo& t = b.tablo(basliklar, {{u"a"_s, u"b"_s}});
        ASSERT_EQ(t.satirlar.size(), 2);
        EXPECT_TRUE(t.satirlar[0].baslik);
        EXPECT_FALSE(t.satirlar[1].baslik);
        for (const docx::Satir& s : t.satirlar) {
            ASSERT_EQ(s.hucreler.size(), d.sutun);
            for (qsizetype i = 0; i < s.hucreler.size(); ++i) {
                const docx::Hucre& h = s.hucreler[i];
                EXPECT_EQ(h.zemin, s.baslik ? u"D9D9D9"_s : QString());
                const Paragraf& p = h.paragraflar.at(0);
                // The condition reads as (header or first column): header cells and the first
                // column are centred, the other cells keep the default alignment.
                EXPECT_EQ(p.hizalama, s.baslik || i == 0 ? Hizalama::orta : Hizalama::varsayilan);
                EXPECT_EQ(p.once, 1);
                EXPECT_EQ(p.sonra, 1);
                EXPECT_TRUE(p.tek_satir);
                // Read with at(0) for every cell, the filled-up ones included, so a cell without
                // text must still hold one run that carries the size and colour.
                EXPECT_EQ(p.yazilar.at(0).punto, d.punto);
                EXPECT_EQ(p.yazilar.at(0).kalin, s.baslik);
                EXPECT_EQ(p.yazilar.at(0).renk, u"000000"_s);
            }
        }
        // The extra cells of a short row are empty.
        EXPECT_EQ(t.satirlar[1].hucreler[2].metin(), QString());
    }
}

// A table without rows still gets one data row: the message stands in its first cell and the
// others stay empty. The message is "Kayıt yok" unless the caller passes another.
TEST(Belge, TabloHucreleri)
{
    Belge b(u"T.C."_s, u"Başlık"_s);
    const docx::Tablo& bos = b.tablo({u"Okul no"_s, u"Adı Soyadı"_s}, {});
    ASSERT_EQ(bos.satirlar.size(), 2);
    EXPECT_EQ(bos.satirlar[1].hucreler[0].metin(), u"Kayıt yok"_s);
    EXPECT_EQ(bos.satirlar[1].hucreler[1].metin(), QString());
    const docx::Tablo& ozel = b.tablo({u"A"_s}, {}, {}, u"Bu dönemde kayıt bulunmamaktadır."_s);
    EXPECT_EQ(ozel.satirlar[1].hucreler[0].metin(), u"Bu dönemde kayıt bulunmamaktadır."_s);

    // A line break is treated differently by place. In a header cell it stays inside the one
    // paragraph, in a data cell it starts a new paragraph. The rows also hold a null value, which
    // prints as nothing, one value too many, and a number, which prints as its digits.
    const docx::Tablo& t = b.tablo({u"Öğrenci\nSayısı"_s, u"Görevliler"_s},
                                   {{QVariant(), u"Ayşe Yılmaz\nİsmail Şen"_s, u"fazla"_s}, {27}});
    const docx::Hucre& baslik = t.satirlar[0].hucreler[0];
    ASSERT_EQ(baslik.paragraflar.size(), 1); // a line break inside the header cell
    EXPECT_EQ(baslik.metin(), u"Öğrenci\nSayısı"_s);
    const docx::Satir& ilk = t.satirlar[1];
    ASSERT_EQ(ilk.hucreler.size(), 2); // values beyond the columns are dropped
    EXPECT_EQ(ilk.hucreler[0].metin(), QString());
    ASSERT_EQ(ilk.hucreler[1].paragraflar.size(), 2);
    EXPECT_EQ(ilk.hucreler[1].paragraflar[0].metin(), u"Ayşe Yılmaz"_s);
    EXPECT_EQ(ilk.hucreler[1].paragraflar[1].metin(), u"İsmail Şen"_s);
    EXPECT_EQ(t.satirlar[2].hucreler[0].metin(), u"27"_s);
}

// The block is laid out with centred tab stops instead of a table. Each paragraph is one line
// across all signers, with one tab before each signer's text, so a signer without text still needs
// the tab to keep the later ones in their columns.
TEST(Belge, ImzaBlogu)
{
    struct Durum {
        bool yatay;
        QList<Imzaci> imzacilar;
        QStringList satirlar;
        // The stops are the centres of equal shares of the text width. Portrait has 180 mm: two
        // signers get 90 mm each, centred at 45 and 135, and three get 60 mm each, centred at 30,
        // 90 and 150. Landscape has 267 mm, where 66.75 and 200.25 are cut to 66 and 200.
        QList<int> sekmeler_mm;
    };
    const QString noktali = QString(10, u'…');
    // The date line appears only where a signer has the fourth value set, and then under that
    // signer alone. A missing name becomes a dotted line to write on, while a missing title leaves
    // just its tab. In the last case nobody has a title, yet the title line is still there as two
    // bare tabs.
    const Durum durumlar[] = {
        {false,
         {{u"Düzenleyen"_s, u"Ömer Çelik"_s, u"Müdür Yardımcısı"_s},
          {u"OLUR"_s, u"Gülşen Irmak"_s, u"Okul Müdürü"_s, true}},
         {u"\tDüzenleyen\tOLUR"_s, u"\t\t…/…/20…"_s, u"\tÖmer Çelik\tGülşen Irmak"_s,
          u"\tMüdür Yardımcısı\tOkul Müdürü"_s},
         {45, 135}},
        {false,
         {{u"Düzenleyen"_s, {}, {}}, {u"Düzenleyen"_s, {}, {}}, {u"OLUR"_s, u"Gülşen Irmak"_s, u"Okul Müdürü"_s}},
         {u"\tDüzenleyen\tDüzenleyen\tOLUR"_s, u"\t"_s + noktali + u"\t"_s + noktali + u"\tGülşen Irmak"_s,
          u"\t\t\tOkul Müdürü"_s},
         {30, 90, 150}},
        {true,
         {{u"Düzenleyen"_s, {}, {}}, {u"Düzenleyen"_s, {}, {}}},
         {u"\tDüzenleyen\tDüzenleyen"_s, u"\t"_s + noktali + u"\t"_s + noktali, u"\t\t"_s},
         {66, 200}},
    };
    for (const Durum& d : durumlar) {
        Belge b(u"T.C."_s, u"Başlık"_s, {}, d.yatay);
        const auto onceki = paragraflar(b).size();
        b.imza_blogu(d.imzacilar);
        const QList<Paragraf> blok = paragraflar(b).mid(onceki);
        ASSERT_EQ(blok.size(), d.satirlar.size());
        QList<int> sekmeler;
        // The whole millimetres are converted with rounding: 45 * 1440 / 25.4 = 2551.2 gives 2551.
        for (const int mm : d.sekmeler_mm)
            sekmeler << qRound(mm * 1440 / 25.4);
        for (qsizetype i = 0; i < blok.size(); ++i) {
            EXPECT_EQ(blok[i].metin(), d.satirlar[i]);
            EXPECT_EQ(blok[i].orta_sekmeler, sekmeler);
            // The last line is included, so the whole block also holds on to whatever comes after
            // it.
            EXPECT_TRUE(blok[i].sonrakiyle_birlikte);
            EXPECT_EQ(blok[i].sonra, 0);
            EXPECT_EQ(blok[i].yazilar.at(0).punto, 11);
            EXPECT_EQ(blok[i].yazilar.at(0).kalin, i == 0);
        }
        EXPECT_EQ(blok.first().once, 18);
        EXPECT_EQ(blok.last().once, 0);
        // Counted from the end because the optional date line shifts the index. The name line is
        // the last but one in every case: index 2 of four lines, index 1 of three.
        EXPECT_EQ(blok[blok.size() - 2].once, 28); // the room for the signature
    }
    // Without signers nothing at all may be added, so this counts all blocks of the body and not
    // just the paragraphs.
    Belge b(u"T.C."_s, u"Başlık"_s);
    const auto onceki = b.icerik().govde.size();
    b.imza_blogu({});
    EXPECT_EQ(b.icerik().govde.size(), onceki);
}

// A group's key is printed on its first row and again on the first row of each further part of
// a group taller than half a page; every row but the last of a part keeps with the next, so no
// part breaks. Rows of four lines make shorter parts than rows of one.
TEST(Belge, GrupluTablo)
{
    struct Grup {
        qsizetype boyut;
        QString ders;
        // The rows of the group, counted from 0, that print the key; each of them starts a new
        // part.
        QList<qsizetype> anahtarli;
    };
    const QString dort_satir = u"Derslik 101\nDerslik 102\nDerslik 103\nDerslik 104"_s;
    // The group of 45 one-line rows is cut after 25 rows, the group of ten four-line rows already
    // after 6, which is 24 lines. The groups of one and three rows stay whole.
    const QList<Grup> gruplar = {
        {1, u"Fizik"_s, {0}}, {3, u"Fizik"_s, {0}}, {45, u"Fizik"_s, {0, 25}}, {10, dort_satir, {0, 6}}};
    QList<QList<QVariantList>> satirlar;
    for (const Grup& g : gruplar) {
        // The size is read after the new group was added, so the first group's keys are G1 and Ş1.
        // Each row is given its key; leaving out the repeats is the builder's work.
        QList<QVariantList>& grup = satirlar.emplace_back();
        for (qsizetype i = 0; i < g.boyut; ++i)
            grup.append({u"G%1"_s.arg(satirlar.size()), u"Ş%1"_s.arg(satirlar.size()), g.ders});
    }
    Belge b(u"T.C."_s, u"Başlık"_s);
    // The 2 is the number of leading key columns. Those are blanked on repeated rows, while the
    // third column is printed on each row.
    const docx::Tablo& t = b.gruplu_tablo({u"Öğrenci"_s, u"Şube"_s, u"Ders"_s}, satirlar, 2);
    ASSERT_EQ(t.satirlar.size(), 1 + 1 + 3 + 45 + 10);
    // Runs on through all groups and starts at 1 to pass over the header row.
    qsizetype satir = 1;
    for (qsizetype g = 0; g < gruplar.size(); ++g) {
        for (qsizetype i = 0; i < gruplar[g].boyut; ++i, ++satir) {
            SCOPED_TRACE(satir);
            const docx::Satir& s = t.satirlar[satir];
            const bool anahtarli = gruplar[g].anahtarli.contains(i);
            EXPECT_EQ(s.hucreler[0].metin(), anahtarli ? u"G%1"_s.arg(g + 1) : QString());
            EXPECT_EQ(s.hucreler[1].metin(), anahtarli ? u"Ş%1"_s.arg(g + 1) : QString());
            EXPECT_EQ(s.hucreler[2].metin(), gruplar[g].ders);
            // A row is tied to the next one only inside its part. In the group of 45, row 24 is
            // free because row 25 starts a new part, and row 44 is free because it is the last.
            // These are the places where a page may end.
            const bool bagli = i + 1 < gruplar[g].boyut && !gruplar[g].anahtarli.contains(i + 1);
            for (const docx::Hucre& h : s.hucreler)
                EXPECT_EQ(h.paragraflar.at(0).sonrakiyle_birlikte, bagli);
        }
    }
    EXPECT_FALSE(t.satirlar[0].hucreler[0].paragraflar[0].sonrakiyle_birlikte);
}

// A closing keeps with the text before it, back to the last row of the table above; a page
// break ends the text it belongs to.
TEST(Belge, KapanisOncekiMetinleBirlikte)
{
    struct Durum {
        bool imza;
        bool sayfa_sonu;
    };
    for (const Durum d : {Durum{true, false}, Durum{false, false}, Durum{true, true}}) {
        SCOPED_TRACE(d.imza * 2 + d.sayfa_sonu);
        Belge b(u"T.C."_s, u"Başlık"_s);
        // The reference is read again after more blocks were added, so it has to stay valid while
        // the body grows.
        const docx::Tablo& t = b.tablo({u"A"_s, u"B"_s}, {{u"1"_s, u"x"_s}, {u"2"_s, u"y"_s}});
        if (d.sayfa_sonu)
            b.sayfa_sonu();
        b.paragraf(u"Bilgi"_s);
        b.dayanak_notu(u"Not"_s);
        // The index of the closing's first block; the checks below count backwards from it.
        const auto kapanis = b.icerik().govde.size();
        if (d.imza)
            b.imza_blogu({{u"Düzenleyen"_s, {}, {}}});
        else
            b.makam_satiri(u"Okul Müdürlüğü"_s);
        const auto& govde = b.icerik().govde;
        // The empty paragraph after the table, the information and the note.
        for (std::size_t i = kapanis - (d.sayfa_sonu ? 2 : 3); i < kapanis; ++i)
            EXPECT_TRUE(std::get<Paragraf>(govde[i]).sonrakiyle_birlikte) << i;
        // Row 2 is the last one. It is tied to the text below it unless a page break stands
        // between, since a break already separates the two.
        for (const docx::Hucre& h : t.satirlar[2].hucreler)
            EXPECT_EQ(h.paragraflar[0].sonrakiyle_birlikte, !d.sayfa_sonu);
        // Only the last row is pulled along. If the earlier rows were tied as well, the whole
        // table would have to move with the closing.
        for (const docx::Hucre& h : t.satirlar[1].hucreler)
            EXPECT_FALSE(h.paragraflar[0].sonrakiyle_birlikte);
        if (d.sayfa_sonu) {
            // With a page break the order before the closing is: empty paragraph after the table,
            // break, information, note. So -3 is the break and -4 the empty paragraph, and neither
            // may be tied.
            EXPECT_FALSE(std::get<Paragraf>(govde[kapanis - 3]).sonrakiyle_birlikte);
            EXPECT_FALSE(std::get<Paragraf>(govde[kapanis - 4]).sonrakiyle_birlikte);
        }
    }
}

TEST(Belge, NotMakamUyariSayfaSonu)
{
    Belge b(u"T.C."_s, u"Başlık"_s);
    const auto onceki = paragraflar(b).size();
    b.dayanak_notu(u"Not"_s);
    b.makam_satiri(u"Okul Müdürlüğü"_s);
    b.uyari(u"TASLAK"_s);
    b.sayfa_sonu();
    const QList<Paragraf> p = paragraflar(b).mid(onceki);
    // Each of the four calls must add exactly one paragraph, in the order of the calls.
    ASSERT_EQ(p.size(), 4);
    EXPECT_EQ(p[0].hizalama, Hizalama::iki_yana);
    EXPECT_EQ(p[0].once, 4);
    EXPECT_TRUE(p[0].yazilar[0].italik);
    EXPECT_EQ(p[0].yazilar[0].punto, 9);
    EXPECT_EQ(p[0].yazilar[0].renk, u"404040"_s);
    EXPECT_EQ(p[1].hizalama, Hizalama::sag);
    EXPECT_EQ(p[1].once, 22);
    EXPECT_TRUE(p[1].satirlar_birlikte);
    EXPECT_TRUE(p[1].yazilar[0].kalin);
    EXPECT_EQ(p[2].hizalama, Hizalama::orta);
    EXPECT_EQ(p[2].zemin, u"EDEDED"_s);
    ASSERT_TRUE(p[2].kutu);
    EXPECT_EQ(p[2].kutu->boyut, 8);
    EXPECT_EQ(p[2].kutu->bosluk, 4);
    EXPECT_EQ(p[2].sonra, 8);
    ASSERT_EQ(p[3].yazilar.size(), 1);
    EXPECT_TRUE(p[3].yazilar[0].sayfa_sonu);
    // The break is a run without text, so it counts as an empty item in the content digest.
    EXPECT_EQ(p[3].metin(), QString());
}

TEST(IcerikOzeti, GorunurMetnin_Sirasiyla)
{
    // The table is added before the paragraph on purpose: in the digest its cells must still come
    // after all body paragraphs. The title counts in its printed capitals, and the footer without
    // its page number.
    Belge b({u"T.C."_s, u"ANKARA VALİLİĞİ"_s}, u"Deneme"_s);
    b.tablo({u"A"_s, u"B"_s}, {{u"x\ny"_s, 3}});
    b.paragraf(u"  iki   boşluk\tve sekme "_s);
    b.sayfa_sonu();
    // Header, footer, body paragraphs (the gap after the letterhead and after the table are
    // empty), then the table cells; each item with its white space folded.
    const QString beklenen = QStringList{u""_s, u"Sayfa"_s,  u"T.C."_s, u"ANKARA VALİLİĞİ"_s,
                                         u""_s, u"DENEME"_s, u""_s,     u"iki boşluk ve sekme"_s,
                                         u""_s, u"A"_s,      u"B"_s,    u"x y"_s,
                                         u"3"_s}
                                 .join(u'\n');
    EXPECT_EQ(b.icerik_ozeti(), sha256(beklenen));
}

TEST(IcerikOzeti, AyniIcerikAyniOzet_HucreDegisinceFarkli)
{
    EXPECT_EQ(test::ornek_belge().icerik_ozeti(), test::ornek_belge().icerik_ozeti());
    // Builds two documents that differ in one cell at most, so a changed digest can come from that
    // cell alone.
    const auto ozet = [](const QString& hucre) {
        Belge b(u"T.C."_s, u"Başlık"_s);
        b.tablo({u"Ad"_s}, {{u"Ayşe"_s}, {hucre}});
        return b.icerik_ozeti();
    };
    EXPECT_EQ(ozet(u"Mehmet"_s), ozet(u"Mehmet"_s));
    EXPECT_NE(ozet(u"Mehmet"_s), ozet(u"Mehmet Ali"_s));
    // The landscape page changes the layout, not the text.
    EXPECT_EQ(test::ornek_belge(false).icerik_ozeti(), test::ornek_belge(true).icerik_ozeti());
}

// Dates and ISO texts, with or without a time, print as day.month.year. An absent date or empty
// text gives an empty string. Text that is no date comes back unchanged, and so does 2026-02-30,
// which has the right form but names no real day.
TEST(TrTarih, Durumlar)
{
    EXPECT_EQ(tr_tarih(QDate(2026, 9, 14)), u"14.09.2026"_s);
    EXPECT_EQ(tr_tarih(std::optional<QDate>()), QString());
    EXPECT_EQ(tr_tarih(u"2026-09-14"_s), u"14.09.2026"_s);
    EXPECT_EQ(tr_tarih(u"2026-09-14T10:30:00+03:00"_s), u"14.09.2026"_s);
    EXPECT_EQ(tr_tarih(QString()), QString());
    EXPECT_EQ(tr_tarih(u"Okul müdürlüğünce belirlenir"_s), u"Okul müdürlüğünce belirlenir"_s);
    EXPECT_EQ(tr_tarih(u"2026-02-30"_s), u"2026-02-30"_s);
}
