// Saved documents opened by real clients: python-docx reads the text back, LibreOffice lays the
// pages out. Each test is skipped where its client is not installed.
#include "destek_belge.h"

#include "evrak/belge.h"

#include "cekirdek/metin.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace evrak;

namespace {

// Reads the document with python-docx and prints what a reader sees, including the content
// digest computed by the builder's rule from the reader's own text.
const QString OKUYUCU = uR"(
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

/// A Python interpreter that has python-docx, or empty text.
QString docx_okuyabilen_python()
{
    for (const QString& aday : {u"/usr/bin/python3"_s, QStandardPaths::findExecutable(u"python3"_s)}) {
        if (aday.isEmpty())
            continue;
        QProcess p;
        p.start(aday, {u"-c"_s, u"import docx"_s});
        if (p.waitForFinished(30'000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return aday;
    }
    return {};
}

/// Runs a program to its end; its standard output, or a failure with its error output.
QByteArray calistir(const QString& program, const QStringList& argumanlar, int sure_ms = 60'000)
{
    QProcess p;
    p.start(program, argumanlar);
    const bool bitti = p.waitForFinished(sure_ms);
    EXPECT_TRUE(bitti && p.exitCode() == 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

QString sade(const QString& metin)
{
    return cekirdek::sadelestir(metin);
}

} // namespace

TEST(BelgeIstemcileri, PythonDocxMetniGeriOkur)
{
    const QString python = docx_okuyabilen_python();
    if (python.isEmpty())
        GTEST_SKIP() << "python3-docx is not installed";
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(u"03_gorevlendirme_cizelgesi.docx"_s);
    const Belge b = test::ornek_belge(true);
    const QString ozet = b.kaydet(yol);

    const QJsonObject okunan = QJsonDocument::fromJson(calistir(python, {u"-c"_s, OKUYUCU, yol})).object();
    ASSERT_FALSE(okunan.isEmpty());
    EXPECT_EQ(okunan[u"ozet"_s].toString(), ozet);
    EXPECT_TRUE(okunan[u"yatay"_s].toBool());
    EXPECT_EQ(okunan[u"genislik"_s].toInt(), 16838);
    EXPECT_EQ(okunan[u"baslik"_s].toString(), u"Sınav Görevlendirme Çizelgesi"_s);
    EXPECT_EQ(okunan[u"yazar"_s].toString(), u"Kelvora 0.8.5"_s);
    EXPECT_EQ(okunan[u"yazi_tipi"_s].toString(), u"Times New Roman"_s);

    QStringList beklenen_paragraflar;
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
    EXPECT_TRUE(paragraflar.contains(u"SINAV GÖREVLENDİRME ÇİZELGESİ"_s));

    const QJsonArray okunan_tablolar = okunan[u"tablolar"_s].toArray();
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
    EXPECT_EQ(okunan_tablolar[0].toArray()[1].toArray()[3].toString(), u"Ayşe Yılmaz\nİsmail Şen"_s);
    EXPECT_EQ(okunan_tablolar[1].toArray()[1].toArray()[0].toString(), u"Kayıt yok"_s);
}

TEST(BelgeIstemcileri, LibreOfficePdfeCevirir)
{
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(u"belge.docx"_s);
    test::ornek_belge().kaydet(yol);
    // A profile of its own, so that a LibreOffice already running elsewhere is not disturbed.
    const QString profil = QUrl::fromLocalFile(klasor.filePath(u"profil"_s)).toString();
    calistir(soffice,
             {u"-env:UserInstallation="_s + profil, u"--headless"_s, u"--convert-to"_s, u"pdf"_s, u"--outdir"_s,
              klasor.path(), yol},
             180'000);
    const QByteArray pdf = test::dosya_baytlari(klasor.filePath(u"belge.pdf"_s));
    ASSERT_TRUE(pdf.startsWith("%PDF")) << "no PDF written";

    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        return; // the layout cannot be read back without poppler-utils
    const QString metin =
        QString::fromUtf8(calistir(pdftotext, {u"-layout"_s, klasor.filePath(u"belge.pdf"_s), u"-"_s}));
    const QStringList sayfalar = metin.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(sayfalar.size(), 2) << metin.toStdString(); // the page break starts the second page
    EXPECT_TRUE(sayfalar[0].contains(u"SINAV GÖREVLENDİRME ÇİZELGESİ"_s));
    EXPECT_TRUE(sayfalar[0].contains(u"Sayfa 1"_s));
    EXPECT_TRUE(sayfalar[1].contains(u"TEBLİĞ - TEBELLÜĞ BELGESİ"_s));
    EXPECT_TRUE(sayfalar[1].contains(u"Sayfa 2"_s));
}
