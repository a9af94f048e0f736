/*
 * Builds a sample document and looks at saved ones through other programs, so a check rests on
 * what a reader shows. A path goes to a Python reader, or through LibreOffice to a PDF whose words
 * come back as boxes, one list per page. The page checks work on those boxes alone, with y growing
 * downwards, and find table rows by their start times. A program that fails marks the test as
 * failed without stopping it, so later steps may see empty or partial output.
 */
#include "destek_belge.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace evrak::test {

Belge ornek_belge(bool yatay)
{
    Belge b({u"T.C."_s, u"ÇANKAYA KAYMAKAMLIĞI"_s, u"Işıklı Anadolu Lisesi Müdürlüğü"_s},
            u"Sınav Görevlendirme Çizelgesi"_s, u"2025-2026 Öğretim Yılı • Sorumluluk Sınavları • Eylül dönemi"_s,
            yatay);
    b.uyari(u"TASLAK — plan henüz müdür onayıyla kesinleştirilmemiştir."_s);
    b.paragraf(u"2025-2026 öğretim yılı sorumluluk sınavlarında aşağıdaki komisyonların kurulması "
               u"hususunu olurlarınıza arz ederim."_s,
               {.sonra = 12});
    b.bilgi_satirlari({{u"Başvuru son günü"_s, u"12.09.2025"_s}, {u"Yayım yeri"_s, u"Okul panosu"_s}});
    // Four widths for four columns, adding up to 100. The rows mix text, numbers, a cell of two
    // lines and a null value, so each kind of cell gets written.
    b.tablo({u"Sınav Yapılacak Ders"_s, u"Öğrenci\nSayısı"_s, u"Sınav\nTarihi"_s, u"Komisyon Üyeleri"_s},
            {{u"10. sınıf — Matematik"_s, 12, u"15.09.2025"_s, u"Ayşe Yılmaz\nİsmail Şen"_s},
             {u"Fizik (10. ve 11. sınıflar birleştirilmiştir)"_s, 27, u"16.09.2025"_s, QVariant()}},
            {40, 10, 15, 35});
    b.dayanak_notu(u"Komisyon iki sınav öğretmeninden oluşur (OKY md.58/2-a)."_s);
    b.imza_blogu({{u"Düzenleyen"_s, u"Ömer Çelik"_s, u"Müdür Yardımcısı"_s},
                  {u"OLUR"_s, u"Gülşen Irmak"_s, u"Okul Müdürü"_s, true}});
    b.sayfa_sonu();
    b.yeni_bolum_basligi(u"Tebliğ - Tebellüğ Belgesi"_s);
    // Headers without a single row, and no widths given.
    b.tablo({u"S. No"_s, u"Adı Soyadı"_s, u"İmza"_s}, {});
    b.makam_satiri(u"Okul Müdürlüğü"_s);
    return b;
}

QByteArray dosya_baytlari(const QString& yol)
{
    // A missing file and an empty one give the same result.
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void bayt_yaz(const QString& yol, const QByteArray& baytlar)
{
    QFile f(yol);
    // Truncate drops older, longer content, which would otherwise remain behind the new bytes.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(baytlar) != baytlar.size())
        throw std::runtime_error("test file not written");
}

// The digest depends on the order of the items: each section's header and footer, then body
// paragraphs, then cells row by row. Runs of whitespace become one space before hashing, so line
// breaks within an item do not count.
const QString DOCX_OKUYUCU = uR"(
import docx, hashlib, json, sys
d = docx.Document(sys.argv[1])
ogeler = []
for s in d.sections:
    ogeler += [p.text for p in s.header.paragraphs] + [p.text for p in s.footer.paragraphs]
ogeler += [p.text for p in d.paragraphs]
tablolar = [[[h.text for h in r.cells] for r in t.rows] for t in d.tables]
ogeler += [h for t in tablolar for r in t for h in r]
ozet = hashlib.sha256("\n".join(" ".join(o.split()) for o in ogeler).encode("utf-8")).hexdigest()
s = d.sections[0]
json.dump({"paragraflar": [p.text for p in d.paragraphs], "tablolar": tablolar, "ozet": ozet,
           "yatay": s.orientation == 1, "genislik": s.page_width.twips,
           "baslik": d.core_properties.title, "yazar": d.core_properties.author,
           "yazi_tipi": d.styles["Normal"].font.name}, sys.stdout)
)"_s;

QString docx_okuyabilen_python()
{
    for (const QString& aday : {u"/usr/bin/python3"_s, QStandardPaths::findExecutable(u"python3"_s)}) {
        if (aday.isEmpty())
            continue;
        // The import is tried for real, since an interpreter may be there without the module. One
        // that cannot start fails the wait below and the next candidate gets its turn.
        QProcess p;
        p.start(aday, {u"-c"_s, u"import docx"_s});
        if (p.waitForFinished(30'000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return aday;
    }
    return {};
}

QByteArray calistir(const QString& program, const QStringList& argumanlar, int sure_ms)
{
    QProcess p;
    p.start(program, argumanlar);
    // False after a timeout and also when the program could not start. A program still running is
    // killed when `p` is destroyed.
    const bool bitti = p.waitForFinished(sure_ms);
    EXPECT_TRUE(bitti && p.exitCode() == 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

void pdfe_cevir(const QString& soffice, const QStringList& yollar, const QString& klasor)
{
    // LibreOffice takes the profile folder as a file URL, not as a plain path.
    const QString profil = QUrl::fromLocalFile(klasor + u"/profil"_s).toString();
    calistir(soffice,
             QStringList{u"-env:UserInstallation="_s + profil, u"--headless"_s, u"--convert-to"_s, u"pdf"_s,
                         u"--outdir"_s, klasor} +
                 yollar,
             300'000);
}

QList<PdfSayfasi> pdf_sozcukleri(const QString& pdftotext, const QString& pdf)
{
    QXmlStreamReader x(calistir(pdftotext, {u"-bbox"_s, pdf, u"-"_s}));
    QList<PdfSayfasi> sayfalar;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"page"_s) {
            // A page without words gets its list too, so index i stays page i + 1.
            sayfalar.emplace_back();
        } else if (x.name() == u"word"_s && !sayfalar.isEmpty()) {
            const auto n = [&](const QString& ad) { return x.attributes().value(ad).toDouble(); };
            PdfSozcugu s{n(u"xMin"_s), n(u"yMin"_s), n(u"xMax"_s), n(u"yMax"_s), {}};
            // This moves the reader on to the end of the word element, so the box has to be read
            // from the attributes first.
            s.metin = x.readElementText();
            sayfalar.last().append(s);
        }
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return sayfalar;
}

QSet<QString> kapanis_sozcukleri(const QStringList& metinler)
{
    QSet<QString> sozcukler;
    // Split at whitespace because the PDF is compared word by word: a name of two words gives two
    // entries.
    for (const QString& m : metinler)
        for (const QString& s : m.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts))
            sozcukler.insert(s);
    return sozcukler;
}

QList<int> yalniz_kapanis_sayfalari(const QList<PdfSayfasi>& sayfalar, const QSet<QString>& kapanis)
{
    static const QRegularExpression sayfa_no(u"^(Sayfa|\\d+)$"_s);
    QList<int> yalnizlar;
    for (qsizetype i = 0; i < sayfalar.size(); ++i) {
        // True for a page without words as well, so a blank page is reported.
        const bool yalniz = std::all_of(sayfalar[i].begin(), sayfalar[i].end(), [&](const PdfSozcugu& s) {
            return sayfa_no.match(s.metin).hasMatch() || kapanis.contains(s.metin);
        });
        if (yalniz)
            yalnizlar << static_cast<int>(i + 1);
    }
    return yalnizlar;
}

QList<double> satir_ortalari(const PdfSayfasi& sayfa)
{
    static const QRegularExpression saat(u"^\\d\\d:\\d\\d$"_s);
    QList<double> ortalar;
    for (const PdfSozcugu& s : sayfa)
        if (saat.match(s.metin).hasMatch())
            ortalar << s.orta();
    // The order of words in the PDF need not be top down, and callers take the first entry as the
    // top row.
    std::sort(ortalar.begin(), ortalar.end());
    return ortalar;
}

QList<int> anahtarsiz_sayfalar(const QList<PdfSayfasi>& sayfalar, const QString& ikinci_sutun)
{
    QList<int> anahtarsizlar;
    for (qsizetype i = 0; i < sayfalar.size(); ++i) {
        const PdfSayfasi& sayfa = sayfalar[i];
        const QList<double> satirlar = satir_ortalari(sayfa);
        // The same word further down, in a row, is not taken for the header: its bottom must lie
        // above the first time.
        const auto baslik = std::find_if(sayfa.begin(), sayfa.end(), [&](const PdfSozcugu& s) {
            return s.metin == ikinci_sutun && (satirlar.isEmpty() || s.alt < satirlar.first());
        });
        if (satirlar.isEmpty() || baslik == sayfa.end())
            continue;
        // Half a row either way: a key of two lines stands centred on its row.
        const bool anahtarli = std::any_of(sayfa.begin(), sayfa.end(), [&](const PdfSozcugu& s) {
            return s.sag < baslik->sol && std::abs(s.orta() - satirlar.first()) < 8;
        });
        if (!anahtarli)
            anahtarsizlar << static_cast<int>(i + 1);
    }
    return anahtarsizlar;
}

QList<double> esit_olmayan_araliklar(const QList<PdfSayfasi>& sayfalar)
{
    QList<double> araliklar;
    for (const PdfSayfasi& sayfa : sayfalar) {
        const QList<double> satirlar = satir_ortalari(sayfa);
        // Distances are taken within a page, so a page with fewer than two rows adds none.
        for (qsizetype i = 1; i < satirlar.size(); ++i)
            araliklar << satirlar[i] - satirlar[i - 1];
    }
    if (araliklar.isEmpty())
        return {};
    const double en_kisa = *std::min_element(araliklar.begin(), araliklar.end());
    QList<double> esit_olmayanlar;
    // With rows at 100, 112, 124.5 and 148.5 the distances are 12, 12.5 and 24. The smallest is
    // 12, so 12.5 is reported, lying between 12.3 and 16, while 24 passes as a row of more lines.
    for (const double a : araliklar)
        if (a > en_kisa + 0.3 && a < en_kisa + 4)
            esit_olmayanlar << a;
    return esit_olmayanlar;
}

} // namespace evrak::test
