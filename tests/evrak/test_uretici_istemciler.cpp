// Every document of a school opened by real clients: LibreOffice lays all of them out in one
// run, python-docx reads their text back; and the public notices carry no person's name.
#include "destek_belge.h"
#include "destek_uretici.h"

#include "evrak/uretici.h"

#include "cekirdek/metin.h"
#include "veri/hizmet/hizmet.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace evrak;
using evrak::test::OkunanBelge;

namespace {

/// The school with its plan made final, its announcement saved and one student left out, so
/// that every document has rows.
class TumEvrak : public ::testing::Test {
protected:
    test::PlanliOkul o;
    QList<UretilenEvrak> evraklar;

    void SetUp() override
    {
        hizmet::duyuru_kaydet(o.db.vt, u"P1"_s, {QDate(2026, 8, 24), QDate(2026, 9, 4), u"2026/15"_s, u"Pano"_s});
        const QList<hizmet::BasvuruSatiri> tablo = hizmet::basvuru_tablosu(o.db.vt, u"P1"_s);
        hizmet::ogrenci_bayrak_guncelle(o.db.vt, tablo.last().ogrenci_id, {.mezun_olamayan_mi = true});
        // The student left out must be left out of the plan as well.
        o.plan_id = hizmet::plan_kaydet(o.db.vt, hizmet::plan_hazirla(o.db.vt, hizmet::test::p1_parametreleri()));
        hizmet::plan_kesinlestir(o.db.vt, o.plan_id, u"2026/41"_s);
        evraklar =
            evrak_uret(o.db.vt, o.plan_id, o.klasor.path()) + pencere_evraki_uret(o.db.vt, u"P1"_s, o.klasor.path());
    }

    OkunanBelge oku(const QString& anahtar) const
    {
        for (const UretilenEvrak& e : evraklar)
            if (QFileInfo(e.yol).completeBaseName() == anahtar)
                return test::belge_oku(e.yol);
        ADD_FAILURE() << "not produced: " << anahtar.toStdString();
        return {};
    }
};

bool yatay_mi(const QString& anahtar)
{
    static const QStringList yataylar = {u"02_sinav_programi_gorevli"_s, u"03_gorevlendirme_cizelgesi"_s,
                                         u"04_gorev_sayac_raporu"_s, u"09_kisi_bazli_gorev_cizelgesi"_s};
    return yataylar.contains(anahtar);
}

} // namespace

TEST_F(TumEvrak, LibreOfficeAcarPythonDocxOkur)
{
    ASSERT_EQ(evraklar.size(), 9);
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    const QString pdfinfo = QStandardPaths::findExecutable(u"pdfinfo"_s);
    const QString python = test::docx_okuyabilen_python();
    if (soffice.isEmpty() || pdfinfo.isEmpty() || python.isEmpty())
        GTEST_SKIP() << "LibreOffice, poppler-utils or python3-docx is not installed";

    QStringList yollar;
    for (const UretilenEvrak& e : evraklar)
        yollar << e.yol;
    test::pdfe_cevir(soffice, yollar, o.klasor.path());

    const QRegularExpression boyut(u"Page size:\\s+([\\d.]+) x ([\\d.]+) pts"_s);
    for (const UretilenEvrak& e : evraklar) {
        const QString anahtar = QFileInfo(e.yol).completeBaseName();
        SCOPED_TRACE(anahtar.toStdString());
        const QString pdf = o.klasor.filePath(anahtar + u".pdf"_s);
        ASSERT_TRUE(QFileInfo::exists(pdf));
        const QString bilgi = QString::fromUtf8(test::calistir(pdfinfo, {pdf}));
        const QRegularExpressionMatch m = boyut.match(bilgi);
        ASSERT_TRUE(m.hasMatch()) << bilgi.toStdString();
        // A4 is 595 x 842 points.
        const int genislik = qRound(m.captured(1).toDouble()), yukseklik = qRound(m.captured(2).toDouble());
        EXPECT_EQ(std::pair(genislik, yukseklik), yatay_mi(anahtar) ? std::pair(842, 595) : std::pair(595, 842));

        const QJsonObject okunan =
            QJsonDocument::fromJson(test::calistir(python, {u"-c"_s, test::DOCX_OKUYUCU, e.yol})).object();
        ASSERT_FALSE(okunan.isEmpty());
        EXPECT_EQ(okunan[u"ozet"_s].toString(), e.ozet);
        EXPECT_EQ(okunan[u"yatay"_s].toBool(), yatay_mi(anahtar));
        const OkunanBelge b = test::belge_oku(e.yol);
        // python-docx reads a page break as a line feed: paragraphs are compared with their
        // whitespace made single.
        QStringList paragraflar;
        for (const QJsonValue& p : okunan[u"paragraflar"_s].toArray())
            paragraflar << cekirdek::sadelestir(p.toString());
        QStringList beklenen;
        for (const test::OkunanParagraf& p : b.paragraflar())
            beklenen << cekirdek::sadelestir(p.metin);
        EXPECT_EQ(paragraflar, beklenen);
        const QJsonArray tablolar = okunan[u"tablolar"_s].toArray();
        ASSERT_EQ(tablolar.size(), b.tablolar().size());
        for (qsizetype t = 0; t < tablolar.size(); ++t) {
            QList<QStringList> satirlar;
            for (const QJsonValue& satir : tablolar[t].toArray()) {
                QStringList hucreler;
                for (const QJsonValue& h : satir.toArray())
                    hucreler << h.toString();
                satirlar << hucreler;
            }
            EXPECT_EQ(satirlar, b.tablolar()[t].satirlar);
        }
    }
}

// The public notices name no teacher and no student by the plain name; the internal documents
// do name the teachers, which shows that the search finds them.
TEST_F(TumEvrak, IlanlardaKisiAdiYok)
{
    QStringList adlar = {test::DUZENLEYEN, u"Ayşe Yılmaz"_s};
    for (const auto& [ad, _] : o.okul.personel)
        adlar << ad;
    for (const hizmet::BasvuruSatiri& s : hizmet::basvuru_tablosu(o.db.vt, u"P1"_s))
        adlar << s.ad_soyad;
    ASSERT_GT(adlar.size(), 25);
    for (const QString& anahtar : ILAN_EVRAKLARI) {
        const QString metin = oku(anahtar).tum_metin();
        ASSERT_FALSE(metin.isEmpty());
        for (const QString& ad : adlar)
            EXPECT_FALSE(metin.contains(ad)) << anahtar.toStdString() << ": " << ad.toStdString();
    }
    const QString ic = oku(u"03_gorevlendirme_cizelgesi"_s).tum_metin();
    EXPECT_TRUE(ic.contains(u"Matematik Öğretmeni 1"_s));
    EXPECT_TRUE(ic.contains(test::DUZENLEYEN));
}
