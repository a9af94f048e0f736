// The saved package: its parts, relationships and properties, and what a save leaves behind.
#include "../veri/destek_rapor.h"
#include "destek_belge.h"

#include "evrak/belge.h"
#include "evrak/docx_yazici.h"
#include "evrak/zip_paketi.h"

#include "cekirdek/hatalar.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;
using namespace evrak;

namespace {

// The parts by name, for lookup with at(), which throws when a part is absent. The order in the
// package is lost here; tests that care about it read the entries directly.
std::map<QString, QByteArray> parcalar(const QString& yol)
{
    std::map<QString, QByteArray> sonuc;
    for (const zip::Girdi& g : zip::girdileri_oku(test::dosya_baytlari(yol)))
        sonuc[g.ad] = g.icerik;
    return sonuc;
}

/// Every element of the XML as (qualified name, attributes), in document order, with its text.
struct Oge {
    QString ad;
    QXmlStreamAttributes nitelikler;
    // Only the text directly inside the element, not that of its children.
    QString metin;
};

// Flattens the XML into a list in the order of the start tags. The nesting is not kept; callers
// pick elements by name and rely on their order.
QList<Oge> ogeler(const QByteArray& xml)
{
    QList<Oge> sonuc;
    QXmlStreamReader okuyucu(xml);
    // The open elements, innermost last. Indices are stored instead of pointers because the list
    // may move its items as it grows.
    QList<qsizetype> acik;
    while (!okuyucu.atEnd()) {
        okuyucu.readNext();
        if (okuyucu.isStartElement()) {
            acik << sonuc.size();
            sonuc.append({okuyucu.qualifiedName().toString(), okuyucu.attributes(), {}});
        } else if (okuyucu.isCharacters() && !acik.isEmpty()) {
            // Added to what is there, since the reader may deliver one text in several pieces.
            // Characters outside the root element have no owner and are passed over by the
            // condition.
            sonuc[acik.last()].metin += okuyucu.text();
        } else if (okuyucu.isEndElement()) {
            acik.removeLast();
        }
    }
    // Reading also ends on malformed XML, so without this check a broken part would look like a
    // short one.
    EXPECT_FALSE(okuyucu.hasError()) << okuyucu.errorString().toStdString();
    return sonuc;
}

// Compares the qualified name, prefix included, so callers ask for "w:p" and not "p".
QList<Oge> adli(const QList<Oge>& hepsi, const QString& ad)
{
    QList<Oge> sonuc;
    for (const Oge& o : hepsi)
        if (o.ad == ad)
            sonuc << o;
    return sonuc;
}

// An absent attribute reads as an empty string, so comparing with a non-empty value also proves
// that it is there.
QString nitelik(const Oge& o, const QString& ad)
{
    return o.nitelikler.value(ad).toString();
}

/// The part a relationships part points to, resolved against the folder of its source part.
QString hedef_parca(const QString& iliski_parcasi, const QString& hedef)
{
    // For word/_rels/document.xml.rels the path is word/_rels; cutting the five characters of
    // _rels leaves word/, and the target footer1.xml becomes word/footer1.xml.
    const QString kaynak_klasoru = QFileInfo(iliski_parcasi).path().chopped(QStringLiteral("_rels").size());
    return QDir::cleanPath(kaynak_klasoru + hedef);
}

} // namespace

// Word processors refuse or repair a package whose parts do not agree, so the content types and
// relationships are checked in both directions before the page, the runs and the styles are looked
// at.
TEST(BelgePaketi, ParcalarVeIliskiler)
{
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(u"belge.docx"_s);
    test::ornek_belge(true).kaydet(yol);
    const auto p = parcalar(yol);

    // Every part but the content types is declared, and every relationship leads to a part.
    QStringList bildirilen;
    // Part names are declared with a leading slash that the zip entries do not have; mid(1)
    // removes it.
    for (const Oge& o : adli(ogeler(p.at(u"[Content_Types].xml"_s)), u"Override"_s))
        bildirilen << nitelik(o, u"PartName"_s).mid(1);
    for (const auto& [ad, icerik] : p) {
        if (ad.endsWith(u".xml"_s) && ad != u"[Content_Types].xml"_s) {
            EXPECT_TRUE(bildirilen.contains(ad)) << ad.toStdString();
        }
        if (!ad.endsWith(u".rels"_s))
            continue;
        for (const Oge& o : adli(ogeler(icerik), u"Relationship"_s)) {
            // Targets in the package's own relationships part count from the root and are used as
            // they are; the others count from the folder of the part they belong to.
            const QString hedef =
                ad == u"_rels/.rels"_s ? nitelik(o, u"Target"_s) : hedef_parca(ad, nitelik(o, u"Target"_s));
            EXPECT_TRUE(p.count(hedef)) << hedef.toStdString();
        }
    }
    // The other direction: nothing may be declared that is not in the package.
    for (const QString& ad : bildirilen)
        EXPECT_TRUE(p.count(ad)) << ad.toStdString();

    // The section: A4 landscape, 15 mm margins, header and footer 8 mm away, a footer reference.
    const QList<Oge> belge = ogeler(p.at(u"word/document.xml"_s));
    const Oge boyut = adli(belge, u"w:pgSz"_s).at(0);
    EXPECT_EQ(nitelik(boyut, u"w:w"_s), u"16838"_s);
    EXPECT_EQ(nitelik(boyut, u"w:h"_s), u"11906"_s);
    EXPECT_EQ(nitelik(boyut, u"w:orient"_s), u"landscape"_s);
    const Oge kenar = adli(belge, u"w:pgMar"_s).at(0);
    for (const QString& n : {u"w:top"_s, u"w:bottom"_s, u"w:left"_s, u"w:right"_s})
        EXPECT_EQ(nitelik(kenar, n), u"850"_s);
    EXPECT_EQ(nitelik(kenar, u"w:footer"_s), u"454"_s);
    ASSERT_EQ(adli(belge, u"w:footerReference"_s).size(), 1);

    // Every run, and every paragraph mark set like its first run, names Times New Roman in all
    // four slots.
    const QList<Oge> yazi_tipleri = adli(belge, u"w:rFonts"_s);
    // Each set of run properties must name the font, the sets of paragraph marks included. That is
    // why there are more font entries than runs. A mark without one would fall back to the style.
    EXPECT_EQ(yazi_tipleri.size(), adli(belge, u"w:rPr"_s).size());
    EXPECT_GT(yazi_tipleri.size(), adli(belge, u"w:r"_s).size());
    for (const Oge& o : yazi_tipleri)
        for (const QString& n : {u"w:ascii"_s, u"w:hAnsi"_s, u"w:cs"_s, u"w:eastAsia"_s})
            EXPECT_EQ(nitelik(o, n), u"Times New Roman"_s);
    // Rows never split, the header row repeats, the table is fixed and centred.
    EXPECT_EQ(adli(belge, u"w:cantSplit"_s).size(), adli(belge, u"w:tr"_s).size());
    // One for each of the sample's two tables.
    EXPECT_EQ(adli(belge, u"w:tblHeader"_s).size(), 2);
    EXPECT_EQ(nitelik(adli(belge, u"w:tblLayout"_s).at(0), u"w:type"_s), u"fixed"_s);
    // The landscape text width of 267 mm, the same number the builder's own test expects.
    EXPECT_EQ(nitelik(adli(belge, u"w:tblW"_s).at(0), u"w:w"_s), u"15137"_s);
    EXPECT_EQ(adli(belge, u"w:br"_s).size(), 3); // a page break and two header line breaks

    const QList<Oge> alt = ogeler(p.at(u"word/footer1.xml"_s));
    ASSERT_EQ(adli(alt, u"w:fldSimple"_s).size(), 1);
    EXPECT_EQ(nitelik(adli(alt, u"w:fldSimple"_s).at(0), u"w:instr"_s), u"PAGE"_s);
    EXPECT_EQ(nitelik(adli(alt, u"w:jc"_s).at(0), u"w:val"_s), u"right"_s);

    const QList<Oge> stiller = ogeler(p.at(u"word/styles.xml"_s));
    const auto normal = std::find_if(stiller.begin(), stiller.end(), [](const Oge& o) {
        return o.ad == u"w:style"_s && nitelik(o, u"w:styleId"_s) == u"Normal"_s;
    });
    ASSERT_NE(normal, stiller.end());
    // The list is flat, so it is cut to begin at the Normal style; at(0) then finds the first
    // spacing and size from there on.
    const QList<Oge> normal_ici = stiller.mid(normal - stiller.begin());
    // Spacing is written in twentieths of a point and the size in half points: 6 points after give
    // 120, and a 12 point font gives 24.
    EXPECT_EQ(nitelik(adli(normal_ici, u"w:spacing"_s).at(0), u"w:after"_s), u"120"_s);
    EXPECT_EQ(nitelik(adli(normal_ici, u"w:sz"_s).at(0), u"w:val"_s), u"24"_s);
}

TEST(BelgePaketi, Ozellikler)
{
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(u"belge.docx"_s);
    // The stored time has whole seconds only. A save at 08:30:00.700 is recorded as 08:30:00,
    // which would seem to lie before the start; going back one second allows for that.
    const QDateTime once = QDateTime::currentDateTimeUtc().addSecs(-1);
    test::ornek_belge().kaydet(yol);
    const auto p = parcalar(yol);

    std::map<QString, QString> temel;
    for (const Oge& o : ogeler(p.at(u"docProps/core.xml"_s)))
        temel[o.ad] = o.metin;
    EXPECT_EQ(temel[u"dc:title"_s], u"Sınav Görevlendirme Çizelgesi"_s);
    EXPECT_EQ(temel[u"dc:subject"_s], u"Sorumluluk sınavı"_s);
    EXPECT_EQ(temel[u"dc:creator"_s], u"Kelvora 0.8.5"_s);
    EXPECT_EQ(temel[u"cp:lastModifiedBy"_s], u"Kelvora 0.8.5"_s);
    EXPECT_EQ(temel[u"cp:revision"_s], u"1"_s);
    EXPECT_EQ(temel[u"dc:language"_s], u"tr-TR"_s);
    for (const QString& bos : {u"cp:keywords"_s, u"dc:description"_s, u"cp:category"_s}) {
        // This has to come before the next line: operator[] creates a missing entry with an empty
        // text, so an absent element would otherwise pass as an empty one.
        EXPECT_TRUE(temel.count(bos)) << bos.toStdString();
        EXPECT_EQ(temel[bos], QString());
    }
    const QString olusturma = temel[u"dcterms:created"_s];
    // Twenty characters leave room for neither milliseconds nor a numeric offset.
    EXPECT_EQ(olusturma.size(), 20) << olusturma.toStdString(); // 2026-09-14T08:30:00Z
    const QDateTime zaman = QDateTime::fromString(olusturma, Qt::ISODate);
    EXPECT_GE(zaman, once);
    EXPECT_LE(zaman, QDateTime::currentDateTimeUtc());
    EXPECT_EQ(temel[u"dcterms:modified"_s], olusturma);

    const QList<Oge> uygulama = adli(ogeler(p.at(u"docProps/app.xml"_s)), u"Application"_s);
    ASSERT_EQ(uygulama.size(), 1);
    EXPECT_EQ(uygulama[0].metin, u"Kelvora 0.8.5"_s);
}

// The digest depends on the content alone: not on the path, nor on the time of saving, nor on
// which of two equally built documents is saved. Both target folders are missing at first, so
// kaydet() has to create them, a/b in two levels.
TEST(BelgePaketi, AyniIcerikIkiKezAyniOzet_EksikKlasorlerOlusur)
{
    QTemporaryDir klasor;
    const QString ilk = klasor.filePath(u"a/b/01_sinav_programi.docx"_s);
    const QString ikinci = klasor.filePath(u"c/01_sinav_programi.docx"_s);
    const Belge b = test::ornek_belge();
    const QString ozet = b.kaydet(ilk);
    EXPECT_EQ(ozet, b.icerik_ozeti());
    EXPECT_EQ(test::ornek_belge().kaydet(ikinci), ozet);
    EXPECT_TRUE(QFileInfo::exists(ilk));
    EXPECT_FALSE(QFileInfo::exists(ilk + u".yaziliyor"_s));
}

TEST(BelgePaketi, UygulamaAdiYenidenYazilir_GirdilerKorunur)
{
    // Entries as another producer writes them: stored and deflated, each with its own time.
    const qint64 zaman = QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)).toSecsSinceEpoch();
    // The times go up in steps of two seconds because a zip entry's classic time field counts in
    // twos; an odd second could not be read back the same. The differing times show that each
    // entry keeps its own.
    const QList<zip::Girdi> girdiler = {
        {u"mimetype"_s, "application/vnd.oasis", zaman, 0},
        {u"[Content_Types].xml"_s, "<Types/>", zaman + 2, 8},
        {u"docProps/app.xml"_s,
         "<?xml version=\"1.0\"?>\n<Properties><Template>Normal</Template>"
         "<Application>LibreOffice/7.4.7.2$Linux_X86_64</Application>\n<Application/></Properties>",
         zaman + 4, 8},
        {u"word/media/ç.png"_s, QByteArray(300, 'x'), zaman + 6, 0},
        {u"word/document.xml"_s, QByteArray(5000, 'y'), zaman + 8, 8},
    };
    const QList<zip::Girdi> yeni =
        zip::girdileri_oku(docx::uygulama_adini_yaz(zip::paketle(girdiler), u"Kelvora 0.8.5"_s));
    ASSERT_EQ(yeni.size(), girdiler.size());
    // Compared by position, so the order of the entries must be kept as well.
    for (qsizetype i = 0; i < yeni.size(); ++i) {
        EXPECT_EQ(yeni[i].ad, girdiler[i].ad);
        EXPECT_EQ(yeni[i].zaman, girdiler[i].zaman) << yeni[i].ad.toStdString();
        EXPECT_EQ(yeni[i].yontem, girdiler[i].yontem) << yeni[i].ad.toStdString();
        if (yeni[i].ad != u"docProps/app.xml"_s) {
            EXPECT_EQ(yeni[i].icerik, girdiler[i].icerik) << yeni[i].ad.toStdString();
        }
    }
    // Both forms of the element get the name: the filled one has its text replaced, the empty one
    // is opened up to hold it. The declaration, the line breaks and the Template element must come
    // through byte for byte.
    EXPECT_EQ(yeni[2].icerik, QByteArray("<?xml version=\"1.0\"?>\n<Properties><Template>Normal</Template>"
                                         "<Application>Kelvora 0.8.5</Application>\n"
                                         "<Application>Kelvora 0.8.5</Application></Properties>"));
}

TEST(BelgePaketi, LibreOfficePaketiYenidenYazilir)
{
    // The sample is found beside this source file, so the source tree must be there when the test
    // runs.
    const QString ornek = QFileInfo(QStringLiteral(__FILE__)).dir().filePath(u"ornekler/libreoffice_kaydetti.docx"_s);
    const QList<zip::Girdi> girdiler = zip::girdileri_oku(test::dosya_baytlari(ornek));
    // Stops on a sample that could not be read, which would leave the loop below with little or
    // nothing to compare.
    ASSERT_GE(girdiler.size(), 8);
    const QList<zip::Girdi> yeni =
        zip::girdileri_oku(docx::uygulama_adini_yaz(zip::paketle(girdiler), u"Kelvora 0.8.5"_s));
    ASSERT_EQ(yeni.size(), girdiler.size());
    for (qsizetype i = 0; i < yeni.size(); ++i) {
        EXPECT_EQ(yeni[i].ad, girdiler[i].ad);
        EXPECT_EQ(yeni[i].zaman, girdiler[i].zaman);
        EXPECT_EQ(yeni[i].yontem, girdiler[i].yontem);
        // The expected text is made from the sample itself by a plain replacement; any other
        // change to any part is a failure.
        const QString beklenen =
            yeni[i].ad == u"docProps/app.xml"_s
                ? QString::fromUtf8(girdiler[i].icerik)
                      .replace(QRegularExpression(u"<Application>LibreOffice[^<]*</Application>"_s),
                               u"<Application>Kelvora 0.8.5</Application>"_s)
                : QString::fromUtf8(girdiler[i].icerik);
        EXPECT_EQ(QString::fromUtf8(yeni[i].icerik), beklenen) << yeni[i].ad.toStdString();
    }
    // Needed besides the loop: if the pattern matched nothing, an unchanged part would equal its
    // expected text and the loop would pass.
    const auto app =
        std::find_if(yeni.begin(), yeni.end(), [](const zip::Girdi& g) { return g.ad == u"docProps/app.xml"_s; });
    ASSERT_NE(app, yeni.end());
    EXPECT_TRUE(app->icerik.contains("<Application>Kelvora 0.8.5</Application>"));
    EXPECT_FALSE(app->icerik.contains("LibreOffice"));
}

TEST(BelgePaketi, BozukPaketYenidenYazilmaz)
{
    // Returns the message of the file error, or a marker text when nothing was thrown, so that a
    // missing error fails the comparison. Any other exception leaves the lambda and fails the
    // test.
    const auto ileti = [](const QByteArray& paket) {
        try {
            docx::uygulama_adini_yaz(paket, u"Kelvora"_s);
        } catch (const cekirdek::DosyaHatasi& h) {
            return h.ileti();
        }
        return u"(hata yok)"_s;
    };
    EXPECT_EQ(ileti("bir zip değil"),
              u"Belge paketi oluşturulamadı: paket açılamadı; bozuk ya da bir zip paketi değil."_s);
    // The library's reasons (a checksum error, a zlib data error) stay out of the message.
    const QByteArray saglam = zip::paketle({{u"docProps/app.xml"_s, QByteArray("<Properties/>").repeated(50), 0, 8}});
    // Both kinds of damage must lead to the same message, which names the part and says only that
    // it is damaged.
    for (const auto bozulma : {veri::test::Bozulma::Saglama, veri::test::Bozulma::Sikistirma})
        EXPECT_EQ(ileti(veri::test::parcayi_boz(saglam, u"docProps/app.xml"_s, bozulma)),
                  u"Belge paketi oluşturulamadı: paketteki docProps/app.xml parçası bozuk."_s);
}

// An empty cell's paragraph mark is set in the table's size, as its text would be; rows given a
// least height carry it, the header row does not.
TEST(BelgePaketi, BosHucreTablonunPuntosunda_EnAzSatirYuksekligi)
{
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(u"belge.docx"_s);
    Belge b(u"T.C."_s, u"Başlık"_s);
    // The last argument is the least row height in millimetres: 10 * 1440 / 25.4 = 566.9 is
    // written as 567. The rows cover a null value, an empty string and a cell that was not given
    // at all.
    b.tablo({u"Tebliğ Tarihi"_s, u"İmza"_s}, {{QVariant(), QString()}, {u"1"_s}}, {}, u"Kayıt yok"_s, 10);
    b.kaydet(yol);

    QXmlStreamReader x(parcalar(yol).at(u"word/document.xml"_s));
    QList<QStringList> hucre_paragraflari; // the sizes named in each paragraph of a cell
    QStringList yukseklikler;
    // True between the start and end of a cell, so sizes in the letterhead and title paragraphs
    // are not collected.
    bool hucrede = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isEndElement() && x.qualifiedName() == u"w:tc"_s)
            hucrede = false;
        if (!x.isStartElement())
            continue;
        const auto n = [&](const QString& ad) { return x.attributes().value(ad).toString(); };
        if (x.qualifiedName() == u"w:tc"_s)
            hucrede = true;
        else if (hucrede && x.qualifiedName() == u"w:p"_s)
            hucre_paragraflari.emplace_back();
        else if (hucrede && x.qualifiedName() == u"w:sz"_s)
            hucre_paragraflari.last() << n(u"w:val"_s);
        else if (x.qualifiedName() == u"w:trHeight"_s)
            yukseklikler << n(u"w:val"_s) + u' ' + n(u"w:hRule"_s);
    }
    // Two columns in a header and two data rows, with one paragraph in each cell, the empty ones
    // included.
    ASSERT_EQ(hucre_paragraflari.size(), 6);
    for (const QStringList& boyutlar : hucre_paragraflari)
        EXPECT_EQ(boyutlar, (QStringList{u"20"_s, u"20"_s})); // the mark, then the run
    // Two heights for three rows: the header row has none. The atLeast rule lets a row grow when
    // its text needs more room.
    EXPECT_EQ(yukseklikler, (QStringList{u"567 atLeast"_s, u"567 atLeast"_s}));
}
