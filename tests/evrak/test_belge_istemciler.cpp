// Saved documents opened by real clients: python-docx reads the text back, LibreOffice lays the
// pages out. Each test is skipped where its client is not installed.
#include "destek_belge.h"

#include "evrak/belge.h"

#include "cekirdek/metin.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace evrak;

namespace {

// Both sides of the paragraph comparison pass through this one function, so a difference it evens
// out cannot fail the test. Cell texts are compared without it.
QString sade(const QString& metin)
{
    return cekirdek::sadelestir(metin);
}

} // namespace

// Saves the sample document, lets a Python script read it and print JSON, and compares that with
// the model in memory. Text lost or reordered on the way into the file shows up as a difference
// here.
TEST(BelgeIstemcileri, PythonDocxMetniGeriOkur)
{
    const QString python = test::docx_okuyabilen_python();
    if (python.isEmpty())
        GTEST_SKIP() << "python3-docx is not installed";
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(u"03_gorevlendirme_cizelgesi.docx"_s);
    const Belge b = test::ornek_belge(true);
    const QString ozet = b.kaydet(yol);

    const QJsonObject okunan =
        QJsonDocument::fromJson(test::calistir(python, {u"-c"_s, test::DOCX_OKUYUCU, yol})).object();
    // Output that is not JSON parses to an empty object, so a script that fails stops the test
    // here and not in the many comparisons below.
    ASSERT_FALSE(okunan.isEmpty());
    // The digest reported for the file must equal the one kaydet() returned.
    EXPECT_EQ(okunan[u"ozet"_s].toString(), ozet);
    EXPECT_TRUE(okunan[u"yatay"_s].toBool());
    EXPECT_EQ(okunan[u"genislik"_s].toInt(), 16838);
    EXPECT_EQ(okunan[u"baslik"_s].toString(), u"Sınav Görevlendirme Çizelgesi"_s);
    EXPECT_EQ(okunan[u"yazar"_s].toString(), u"Kelvora 0.8.5"_s);
    EXPECT_EQ(okunan[u"yazi_tipi"_s].toString(), u"Times New Roman"_s);

    QStringList beklenen_paragraflar;
    // The script reports paragraphs and tables as two separate lists, so the body is split the
    // same way, each kind in document order. The pointers lead into b, which is not changed after
    // this.
    QList<const docx::Tablo*> tablolar;
    for (const docx::Blok& blok : b.icerik().govde) {
        if (const auto* p = std::get_if<docx::Paragraf>(&blok))
            beklenen_paragraflar << sade(p->metin());
        else
            tablolar << &std::get<docx::Tablo>(blok);
    }
    QStringList paragraflar;
    for (const QJsonValue& p : okunan[u"paragraflar"_s].toArray())
        paragraflar << sade(p.toString());
    EXPECT_EQ(paragraflar, beklenen_paragraflar);
    // A fixed text from the document, so that two lists that are equal but both wrong do not pass.
    EXPECT_TRUE(paragraflar.contains(u"SINAV GÖREVLENDİRME ÇİZELGESİ"_s));

    const QJsonArray okunan_tablolar = okunan[u"tablolar"_s].toArray();
    // The counts of tables and rows are asserted first because the loops index both sides with the
    // same number.
    ASSERT_EQ(okunan_tablolar.size(), tablolar.size());
    for (qsizetype t = 0; t < tablolar.size(); ++t) {
        const QJsonArray satirlar = okunan_tablolar[t].toArray();
        ASSERT_EQ(satirlar.size(), tablolar[t]->satirlar.size());
        for (qsizetype s = 0; s < satirlar.size(); ++s) {
            QStringList hucreler;
            for (const QJsonValue& h : satirlar[s].toArray())
                hucreler << h.toString();
            QStringList beklenen;
            for (const docx::Hucre& h : tablolar[t]->satirlar[s].hucreler)
                beklenen << h.metin();
            EXPECT_EQ(hucreler, beklenen);
        }
    }
    // The indices are table, row and column, with row 0 the header. The line break between the two
    // names must survive the file. The second table has no records and so shows its message row.
    EXPECT_EQ(okunan_tablolar[0].toArray()[1].toArray()[3].toString(), u"Ayşe Yılmaz\nİsmail Şen"_s);
    EXPECT_EQ(okunan_tablolar[1].toArray()[1].toArray()[0].toString(), u"Kayıt yok"_s);
}

// Goes as far as the installed programs allow: the conversion needs only LibreOffice, the check of
// the pages also needs pdftotext. Without the latter the test ends early and passes on the PDF
// alone.
TEST(BelgeIstemcileri, LibreOfficePdfeCevirir)
{
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(u"belge.docx"_s);
    test::ornek_belge().kaydet(yol);
    test::pdfe_cevir(soffice, {yol}, klasor.path());
    const QByteArray pdf = test::dosya_baytlari(klasor.filePath(u"belge.pdf"_s));
    ASSERT_TRUE(pdf.startsWith("%PDF")) << "no PDF written";

    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        return; // the layout cannot be read back without poppler-utils
    const QString metin =
        QString::fromUtf8(test::calistir(pdftotext, {u"-layout"_s, klasor.filePath(u"belge.pdf"_s), u"-"_s}));
    // pdftotext closes each page with a form feed, so the split leaves an empty piece after the
    // last page; skipping empty parts keeps it out of the count.
    const QStringList sayfalar = metin.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(sayfalar.size(), 2) << metin.toStdString(); // the page break starts the second page
    EXPECT_TRUE(sayfalar[0].contains(u"SINAV GÖREVLENDİRME ÇİZELGESİ"_s));
    // The number is not in the document's text; it appears only if LibreOffice has worked out the
    // PAGE field for each page.
    EXPECT_TRUE(sayfalar[0].contains(u"Sayfa 1"_s));
    EXPECT_TRUE(sayfalar[1].contains(u"TEBLİĞ - TEBELLÜĞ BELGESİ"_s));
    EXPECT_TRUE(sayfalar[1].contains(u"Sayfa 2"_s));
}

// Laid out by LibreOffice, a closing never stands alone on a page, every page of a grouped table
// begins with a row that shows its key, and rows with an empty key cell are as tall as the
// others. The documents grow row by row, so that the page breaks fall at every place of the
// closing; a day of 45 sessions is longer than a page.
TEST(BelgeIstemcileri, LibreOfficeKapanisiYalnizBirakmaz_GrupAnahtariniSayfadaTekrarlar)
{
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (soffice.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "LibreOffice or poppler-utils is not installed";
    QTemporaryDir klasor;
    const QList<Imzaci> imzacilar = {{u"Düzenleyen"_s, u"Ömer Çelik"_s, u"Müdür Yardımcısı"_s},
                                     {u"OLUR"_s, u"Gülşen Irmak"_s, u"Okul Müdürü"_s, true}};
    QStringList yollar;
    // Sixteen documents, with 0, 3, 6 up to 45 one-session days in front. Each start moves the
    // rest of the table down by three more rows.
    for (int tek_satirli = 0; tek_satirli < 48; tek_satirli += 3) {
        QList<QList<QVariantList>> gunler;
        // The day number is the group's position, read after the group was added, and gives each
        // day a key of its own. It runs up to 50, so it serves as a text and not as a calendar
        // date.
        const auto gun = [&](int oturum) {
            QList<QVariantList>& g = gunler.emplace_back();
            for (int i = 0; i < oturum; ++i)
                g.append({u"%1.09.2026 Pazartesi"_s.arg(gunler.size(), 2, 10, QChar(u'0')), u"09:00"_s,
                          u"10 Matematik"_s, u"40 dk"_s, u"Salon %1"_s.arg(i)});
        };
        for (int i = 0; i < tek_satirli; ++i)
            gun(1);
        // The same mix of short days and one very long day ends each table, so a page can break
        // inside a group as well as between groups.
        for (const int oturum : {3, 5, 2, 45, 4})
            gun(oturum);
        // The step of three makes the count even and odd in turn, so the two kinds of closing get
        // eight documents each.
        const bool imzali = tek_satirli % 2 == 0;
        Belge b(u"T.C."_s, u"Sorumluluk Sınavı Takvimi"_s);
        // One key column, the date; the proportions add up to 100.
        b.gruplu_tablo({u"Tarih"_s, u"Saat"_s, u"Ders"_s, u"Süre"_s, u"Salon"_s}, gunler, 1, {22, 10, 38, 8, 22});
        b.dayanak_notu(u"Sınav tarihleri Ortaöğretim Kurumları Yönetmeliği'nin 58 inci maddesi uyarınca "
                       u"belirlenmiştir. Bu çizelge okul web sayfasında ilan edilmek üzere hazırlanmıştır."_s);
        if (imzali)
            b.imza_blogu(imzacilar);
        else
            b.makam_satiri(u"Okul Müdürlüğü"_s);
        yollar << klasor.filePath(u"belge_%1.docx"_s.arg(tek_satirli));
        b.kaydet(yollar.last());
    }
    // All documents are handed over in one call, after the loop has written them.
    test::pdfe_cevir(soffice, yollar, klasor.path());

    // The texts of both kinds of closing go into one set, so the same check serves each document
    // whichever closing it has.
    QStringList kapanis = {u"Okul Müdürlüğü"_s, u"…/…/20…"_s};
    for (const Imzaci& i : imzacilar)
        kapanis << i.rol << i.ad << i.unvan;
    const QSet<QString> kapanis_sozcukleri = test::kapanis_sozcukleri(kapanis);
    int sayfa_basi = 0;
    for (const QString& yol : yollar) {
        SCOPED_TRACE(yol.toStdString());
        const QList<test::PdfSayfasi> sayfalar =
            test::pdf_sozcukleri(pdftotext, yol.chopped(5) + u".pdf"_s); // ".docx" -> ".pdf"
        // With a single page there would be no page break to judge.
        ASSERT_GE(sayfalar.size(), 2);
        // This helper and the next two return what breaks the rule, so the expected result is an
        // empty list and a failure prints the offending pages or distances.
        EXPECT_EQ(test::yalniz_kapanis_sayfalari(sayfalar, kapanis_sozcukleri), QList<int>());
        EXPECT_EQ(test::anahtarsiz_sayfalar(sayfalar, u"Saat"_s), QList<int>());
        EXPECT_EQ(test::esit_olmayan_araliklar(sayfalar), QList<double>());
        for (const test::PdfSayfasi& s : sayfalar)
            sayfa_basi += !test::satir_ortalari(s).isEmpty();
    }
    // Guards against the checks above passing because no table rows were recognised: sixteen
    // documents must give at least 32 pages on which rows were found.
    EXPECT_GE(sayfa_basi, 2 * yollar.size()); // every document's table runs over pages
}
