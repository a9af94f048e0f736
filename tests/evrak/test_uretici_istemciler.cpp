// Every document of a school opened by real clients: LibreOffice lays all of them out in one
// run, python-docx reads their text back; and the public notices carry no person's name.
#include "destek_belge.h"
#include "destek_uretici.h"

#include "evrak/uretici.h"
#include "evrak/uretici_ortak.h"

#include "bench/okul_kaydi.h"
#include "bench/okul_uretici.h"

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

/// Responsibility records of the generated school: some hundred students, a few pages of notices.
constexpr int URETILEN_KAYIT = 400;

bool yatay_mi(const QString& anahtar)
{
    static const QStringList yataylar = {u"02_sinav_programi_gorevli"_s, u"03_gorevlendirme_cizelgesi"_s,
                                         u"04_gorev_sayac_raporu"_s, u"09_kisi_bazli_gorev_cizelgesi"_s};
    return yataylar.contains(anahtar);
}

/// The second column of each public table whose rows are grouped under a key.
const std::map<QString, QString> GRUPLU_TABLOLAR = {{u"05_ilan_sinav_takvimi"_s, u"Saat"_s},
                                                    {u"06_ilan_ogrenci_cizelgesi"_s, u"Şube"_s}};

/// What a reader of the printed pages meets: no page holds only the signature block or the
/// office line, every page of a grouped table starts with a row that shows its key, and rows
/// are equally tall.
void sayfalari_denetle(const veri::Veritabani& vt, const QString& pdftotext, const QString& pdf)
{
    QStringList kapanis = {u"Okul Müdürlüğü"_s, u"…/…/20…"_s, QString(10, u'…')};
    for (const Imzaci& i : ic::imzacilar(ic::kurum_getir(vt), true))
        kapanis << i.rol << i.ad << i.unvan;
    const QList<test::PdfSayfasi> sayfalar = test::pdf_sozcukleri(pdftotext, pdf);
    ASSERT_FALSE(sayfalar.isEmpty());
    EXPECT_EQ(test::yalniz_kapanis_sayfalari(sayfalar, test::kapanis_sozcukleri(kapanis)), QList<int>());
    const auto gruplu = GRUPLU_TABLOLAR.find(QFileInfo(pdf).completeBaseName());
    if (gruplu == GRUPLU_TABLOLAR.end())
        return;
    EXPECT_EQ(test::anahtarsiz_sayfalar(sayfalar, gruplu->second), QList<int>());
    EXPECT_EQ(test::esit_olmayan_araliklar(sayfalar), QList<double>());
}

} // namespace

TEST_F(TumEvrak, LibreOfficeAcarPythonDocxOkur)
{
    ASSERT_EQ(evraklar.size(), 9);
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    const QString pdfinfo = QStandardPaths::findExecutable(u"pdfinfo"_s);
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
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
        if (!pdftotext.isEmpty())
            sayfalari_denetle(o.db.vt, pdftotext, pdf);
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

// A generated school of some hundred students over several pages: the page breaks of its
// public notices fall inside days and students.
TEST(UretilenOkulEvraki, LibreOfficeSayfalari)
{
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (soffice.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "LibreOffice or poppler-utils is not installed";
    hizmet::test::SemaliVeritabani db;
    olcum::okulu_kaydet(db.vt, olcum::okul_uret({u"orta"_s, URETILEN_KAYIT, 40, 8}, 2026));
    cekirdek::PlanParametreleri parametreler;
    parametreler.pencere_kodu = u"P1"_s;
    const qint64 plan_id = hizmet::plan_kaydet(db.vt, hizmet::plan_hazirla(db.vt, parametreler));
    QTemporaryDir klasor;
    QStringList yollar;
    for (const UretilenEvrak& e : evrak_uret(db.vt, plan_id, klasor.path()))
        yollar << e.yol;
    test::pdfe_cevir(soffice, yollar, klasor.path());
    for (const QString& yol : yollar) {
        SCOPED_TRACE(QFileInfo(yol).fileName().toStdString());
        sayfalari_denetle(db.vt, pdftotext, yol.chopped(5) + u".pdf"_s); // ".docx" -> ".pdf"
    }
}
