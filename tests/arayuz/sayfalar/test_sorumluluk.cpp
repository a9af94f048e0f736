/*
 * Drives the responsibility-exam page through its real buttons: pick a report, preview it, then
 * approve or close it, checking the table, chips, banner and message boxes against the records the
 * service reads from the database. The fixture builds a fresh window for each test and replaces
 * the file dialog with a callback; previews run as background jobs, so results are read only after
 * the wait for the job ends. Reports come from sample files or from a CSV generator whose sizes
 * make the expected counts computable. The last two tests need no page and check the folder and
 * side bar of the report dialog.
 */
#include "../../veri/destek_rapor.h"
#include "../../veri/hizmet/destek_okul.h"
#include "../destek_pencere.h"
#include "../destek_sayfa_araclari.h"
#include "arayuz/arka_plan.h"
#include "arayuz/bilesenler.h"
#include "arayuz/sayfalar/sayfa_ortak.h"
#include "arayuz/sayfalar/sorumluluk.h"
#include "arayuz/tablo.h"
#include "veri/hizmet/hizmet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace arayuz;
using arayuz::sayfalar::SorumlulukSayfasi;
using arayuz::test::bekle;
using arayuz::test::bildirim_metni;
using arayuz::test::dugme_bul;
using arayuz::test::KutuYanitlayici;
using arayuz::test::sutun_metinleri;

namespace {

// Zero-based positions in the page's table; they must follow its column order, or the tests
// compare the wrong cells.
constexpr int DERS_SUTUNU = 4;
constexpr int DURUM_SUTUNU = 5;

/// A responsibility report as Excel's "CSV UTF-8" writes it: one heading per section, each
/// student with a course on its first row and one more course on the next.
QString csv_raporu(const QString& klasor, const QString& ad, int ogrenci_sayisi, int ilk_no = 1000)
{
    // A new heading starts every 30 students. Grades cycle 10, 11, 12 before the letter advances:
    // student 60 opens section 2, 12/A, and student 90 opens section 3, 10/B. The letter wraps
    // after Z, so from section 78 on (student 2340) headings repeat, while student numbers stay
    // unique.
    constexpr int SUBE_MEVCUDU = 30;
    QStringList satirlar = {u"Sorumluluk Sınavına Girecek Öğrenciler Listesi"_s, QString()};
    for (int i = 0; i < ogrenci_sayisi; ++i) {
        if (i % SUBE_MEVCUDU == 0) {
            const int sube = i / SUBE_MEVCUDU;
            satirlar.append(u"Kelvora Anadolu Lisesi - %1. Sınıf / %2 Şubesi"_s.arg(10 + sube % 3)
                                .arg(QChar(u'A' + sube / 3 % 26)));
            satirlar.append(u"Sıra,Öğrenci No,Adı Soyadı,,Cinsiyeti,,Alan,,Sınıfı,Dersi"_s);
        }
        satirlar.append(u"%1,%2,Öğrenci %3,,K,,,,9,Matematik"_s.arg(i % SUBE_MEVCUDU + 1).arg(ilk_no + i).arg(i));
        // The number and name stay blank here: the course belongs to the student on the row above.
        // Each student therefore yields two records, so 40 students give 80.
        satirlar.append(u",,,,,,,,9,Fizik"_s);
    }
    const QString yol = klasor + u'/' + ad;
    veri::test::bayt_yaz(yol, "\xEF\xBB\xBF" + satirlar.join(u"\r\n"_s).toUtf8() + "\r\n");
    return yol;
}

// Returns the chips in child order, so tests can compare whole lists. A chip left over from an
// earlier state would also be found and break the comparison.
QStringList cip_metinleri(const QWidget* sayfa)
{
    QStringList metinler;
    for (const QLabel* e : sayfa->findChildren<QLabel*>(u"Cip"_s))
        metinler.append(e->text());
    return metinler;
}

class SorumlulukSayfasiTesti : public ::testing::Test {
protected:
    SorumlulukSayfasiTesti()
    {
        // Set before the window is created, so that the setting is already in place while the
        // application starts.
        qputenv("KELVORA_GUNCELLEME_DENETIMI", "0");
        ortam = std::make_unique<test::PencereOrtami>();
        uyg().sayfa_goster(ADIM_SORUMLULUK);
        sayfa = dynamic_cast<SorumlulukSayfasi*>(&uyg().sayfa(ADIM_SORUMLULUK));
    }

    Uygulama& uyg() const { return ortam->uyg(); }
    const veri::Veritabani& vt() const { return uyg().vt(); }

    /// Previews `yol` through the page's button and waits for the job to be delivered.
    void onizle(const QString& yol)
    {
        // Captured by value because the page keeps the callback after this helper has returned and
        // its parameter is gone.
        sayfa->dosya_sor = [yol] { return yol; };
        dugme_bul(sayfa, u"Rapor seç ve önizle"_s)->click();
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with its
        // own checks.
        ASSERT_TRUE(bekle([] { return !suren_is_var_mi(); }));
    }

    std::unique_ptr<test::PencereOrtami> ortam;
    SorumlulukSayfasi* sayfa = nullptr;
    QTemporaryDir klasor;
};

} // namespace

TEST_F(SorumlulukSayfasiTesti, OrnekRaporOnizlenirOnaylanirVeDerslerListelenir)
{
    EXPECT_EQ(sayfa->tablo()->bos_etiketi()->text(), u"Sorumluluk kaydı yok. Yukarıdan e-Okul raporunu içe aktarın."_s);
    QPushButton* onay = dugme_bul(sayfa, u"Önizlemeyi onayla"_s);
    EXPECT_FALSE(onay->isEnabled());
    EXPECT_TRUE(dugme_bul(sayfa, u"Önizlemeyi kapat"_s)->isHidden());

    onizle(veri::test::ornek(u"sorumluluk_bolumlu.xlsx"_s));
    ASSERT_TRUE(sayfa->onizlemede_mi());
    EXPECT_TRUE(onay->isEnabled());
    EXPECT_FALSE(dugme_bul(sayfa, u"Önizlemeyi kapat"_s)->isHidden());
    EXPECT_EQ(cip_metinleri(sayfa),
              (QStringList{u"7 kayıt"_s, u"4 öğrenci"_s, u"+7 yeni"_s, u"~0 değişen"_s, u"−0 düşecek"_s}));
    EXPECT_EQ(sutun_metinleri(sayfa->tablo(), DURUM_SUTUNU), QStringList(7, u"yeni"_s));
    // The reader skipped a row it could not place; the service's sentence shows in the banner.
    const auto* uyari = sayfa->findChildren<Serit*>().last();
    EXPECT_FALSE(uyari->isHidden());
    EXPECT_FALSE(uyari->metin().isEmpty());
    EXPECT_TRUE(hizmet::sorumluluk_kayitlari(vt()).isEmpty()) << "a preview writes no record";

    // Has to exist before the click, since the confirmation box opens during it. It answers with
    // the named button and records each box as a pair of title and text.
    KutuYanitlayici yanit({u"Onayla"_s});
    onay->click();
    ASSERT_EQ(yanit.kutular.size(), 1);
    EXPECT_EQ(yanit.kutular[0],
              (QPair{u"Sorumluluk kayıtlarını güncelle"_s, u"7 kayıt işlenecek.\n\nDevam edilsin mi?"_s}));
    EXPECT_FALSE(sayfa->onizlemede_mi());
    EXPECT_TRUE(uyari->isHidden());
    EXPECT_EQ(bildirim_metni(uyg()), u"Sorumluluk kayıtları güncellendi."_s);
    EXPECT_EQ(cip_metinleri(sayfa), (QStringList{u"Kayıtlı 7 sorumluluk kaydı"_s, u"4 öğrenci"_s}));
    EXPECT_EQ(sutun_metinleri(sayfa->tablo(), DURUM_SUTUNU), QStringList(7, u"kayıtlı"_s));
    EXPECT_EQ(hizmet::sorumluluk_kayitlari(vt()).size(), 7);

    // Sections by grade level, then text.
    auto* sube = sayfa->findChildren<QComboBox*>().first();
    QStringList subeler;
    for (int i = 0; i < sube->count(); ++i)
        subeler.append(sube->itemText(i));
    EXPECT_EQ(subeler.first(), u"Bütün şubeler"_s);
    // Taking a slice instead of indexing makes a list that is too short fail the comparison rather
    // than read past its end.
    EXPECT_EQ(subeler.mid(1, 1), QStringList{u"10/A"_s});
    EXPECT_EQ(subeler.last(), u"12/B"_s);
    sube->setCurrentText(u"12/B"_s);
    EXPECT_EQ(sayfa->sayac()->text(), u"1 / 7 satır"_s);

    uyg().sayfa_goster(ADIM_DERS);
    auto* dersler = uyg().sayfa(ADIM_DERS).findChild<Tablo*>();
    EXPECT_EQ(sutun_metinleri(dersler, 0).size(), 7);
}

TEST_F(SorumlulukSayfasiTesti, KayitlarDersAdinaGoreTurkceSiradaGosterilir)
{
    hizmet::test::KucukOkul okul(vt());
    // The fixture opened the page before these records existed, so it is shown again to load them.
    sayfa->goster();
    QStringList dersler;
    for (const QString& ders : sutun_metinleri(sayfa->tablo(), DERS_SUTUNU))
        if (dersler.isEmpty() || dersler.last() != ders)
            dersler.append(ders);
    // Byte order would put İngilizce after Tarih.
    EXPECT_EQ(dersler, (QStringList{u"Fizik"_s, u"İngilizce"_s, u"Matematik"_s, u"Tarih"_s}));
}

TEST_F(SorumlulukSayfasiTesti, BozukDosyaTurkceHataVerirVeHicbirSeyDegismez)
{
    const QString bozuk = klasor.filePath(u"bozuk.xlsx"_s);
    veri::test::bayt_yaz(bozuk, "bu bir Excel dosyası değil");
    KutuYanitlayici yanit;
    onizle(bozuk);
    ASSERT_EQ(yanit.kutular.size(), 1);
    EXPECT_EQ(yanit.kutular[0].first, u"Sorumluluk raporu okunamadı"_s);
    EXPECT_FALSE(yanit.kutular[0].second.isEmpty());
    EXPECT_FALSE(sayfa->onizlemede_mi());
    EXPECT_FALSE(dugme_bul(sayfa, u"Önizlemeyi onayla"_s)->isEnabled());
    EXPECT_TRUE(hizmet::sorumluluk_kayitlari(vt()).isEmpty());
    EXPECT_TRUE(uyg().findChild<MesgulOrtusu*>()->isHidden());
}

TEST_F(SorumlulukSayfasiTesti, OnaylanmisDosyaIkinciKezOnizlenemez)
{
    const QString yol = veri::test::ornek(u"sorumluluk_bolumlu.xls"_s);
    // Approves through the service, bypassing the page, so the only box recorded below comes from
    // the page's own attempt to preview the same file.
    hizmet::sorumluluk_onayla(vt(), hizmet::sorumluluk_onizle(vt(), yol).aktarim_id);
    KutuYanitlayici yanit;
    onizle(yol);
    ASSERT_EQ(yanit.kutular.size(), 1);
    EXPECT_EQ(yanit.kutular[0].first, u"Sorumluluk raporu okunamadı"_s);
    EXPECT_FALSE(sayfa->onizlemede_mi());
}

TEST_F(SorumlulukSayfasiTesti, TamListeKutusuDusecekKayitlariBelirler)
{
    struct Durum {
        bool tam_liste;
        QString soru;
        qsizetype kalan;
        // Both cases share one database. Separate number ranges, 1000 to 1039 and 5000 to 5039,
        // keep the second case's reports from being identical to those already approved in the
        // first.
        int ilk_no;
    };
    // The first report has 40 students (80 records); the second only the first 30 of them.
    const QList<Durum> durumlar = {
        {true, u"60 kayıt işlenecek.\n\nDosyada bulunmayan 20 aktif kayıt pasife alınacak.\n\nDevam edilsin mi?"_s, 60,
         1000},
        {false, u"60 kayıt işlenecek.\n\nDevam edilsin mi?"_s, 80, 5000},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.tam_liste);
        const QString tam = csv_raporu(klasor.path(), u"tam_%1.csv"_s.arg(d.tam_liste), 40, d.ilk_no);
        // The second case expects 80 records at the end, not 140, so this approval must also
        // retire the 60 left over from the first case.
        hizmet::sorumluluk_onayla(vt(), hizmet::sorumluluk_onizle(vt(), tam).aktarim_id);
        onizle(csv_raporu(klasor.path(), u"kismi_%1.csv"_s.arg(d.tam_liste), 30, d.ilk_no));
        // The 10 students missing from the shorter report account for 20 records. The chip
        // announces them before the box is set; the box decides whether approval really retires
        // them, leaving 60, or keeps all 80.
        EXPECT_TRUE(cip_metinleri(sayfa).contains(u"−20 düşecek"_s));
        sayfa->findChild<QCheckBox*>()->setChecked(d.tam_liste);
        KutuYanitlayici yanit({u"Onayla"_s});
        dugme_bul(sayfa, u"Önizlemeyi onayla"_s)->click();
        ASSERT_EQ(yanit.kutular.size(), 1);
        EXPECT_EQ(yanit.kutular[0].second, d.soru);
        EXPECT_EQ(hizmet::sorumluluk_kayitlari(vt()).size(), d.kalan);
    }
}

TEST_F(SorumlulukSayfasiTesti, OnizlemeKapatilincaEylemSuzgeciSifirlanir)
{
    onizle(veri::test::ornek(u"sorumluluk_bom_crlf.csv"_s));
    auto* eylem = sayfa->findChildren<QComboBox*>().at(1);
    EXPECT_FALSE(eylem->isHidden());
    // With no stored records every previewed row is new, so this filter empties the table. If it
    // survived closing the preview, it would go on hiding rows from a combo box that is no longer
    // visible.
    eylem->setCurrentText(u"Yalnız değişen"_s);
    EXPECT_TRUE(sayfa->tablo()->gorunen_satirlar().isEmpty());
    dugme_bul(sayfa, u"Önizlemeyi kapat"_s)->click();
    EXPECT_TRUE(eylem->isHidden());
    EXPECT_EQ(eylem->currentText(), u"Bütün satırlar"_s);
    EXPECT_TRUE(hizmet::sorumluluk_kayitlari(vt()).isEmpty());
}

// The preview of a whole school's report runs on a worker thread: the overlay covers the page,
// the rail still changes pages, and a second click starts no second job.
TEST_F(SorumlulukSayfasiTesti, BuyukRaporOnizlenirkenPencereYanitVerir)
{
    const QString yol = csv_raporu(klasor.path(), u"okul.csv"_s, 3'000);
    int soru_sayisi = 0;
    sayfa->dosya_sor = [&] {
        ++soru_sayisi;
        return yol;
    };
    QPushButton* onizle_dugmesi = dugme_bul(sayfa, u"Rapor seç ve önizle"_s);
    onizle_dugmesi->click();
    ASSERT_TRUE(suren_is_var_mi());
    EXPECT_FALSE(uyg().findChild<MesgulOrtusu*>()->isHidden());
    onizle_dugmesi->click();
    // The callback runs once per accepted click, so a count of 1 shows that the second click was
    // dropped before a file was even asked for.
    EXPECT_EQ(soru_sayisi, 1);
    uyg().sayfa_goster(ADIM_DERS);
    EXPECT_EQ(uyg().etkin_sira(), ADIM_DERS);

    ASSERT_TRUE(bekle([] { return !suren_is_var_mi(); }, 240'000));
    EXPECT_TRUE(uyg().findChild<MesgulOrtusu*>()->isHidden());
    // The result reached this page although another one was in front when the job ended.
    ASSERT_TRUE(sayfa->onizlemede_mi());
    // Two courses for each of the 3,000 students.
    EXPECT_EQ(sayfa->tablo()->model()->rowCount(), 6'000);
    EXPECT_EQ(cip_metinleri(sayfa).mid(0, 2), (QStringList{u"6000 kayıt"_s, u"3000 öğrenci"_s}));
}

// The report dialogs open where a browser saved the report: the downloads folder, also under
// its Turkish name on Pardus, or the home folder when there is no downloads folder.
// The folders of a Linux desktop, named by HOME and the XDG settings.
#ifdef Q_OS_LINUX
TEST(RaporKlasoru, IndirilenlerVarsaOrada_YoksaEvKlasorunde)
{
    // The other tests of this program run with the real home folder again, whatever happens here.
    struct OrtamiGeriKoy {
        QByteArray ev = qgetenv("HOME");
        QByteArray ayar = qgetenv("XDG_CONFIG_HOME");
        ~OrtamiGeriKoy()
        {
            qputenv("HOME", ev);
            qputenv("XDG_CONFIG_HOME", ayar);
        }
    } const geri_koy;
    QTemporaryDir ev;
    ASSERT_TRUE(ev.isValid());
    qputenv("HOME", ev.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (ev.path() + u"/.config"_s).toUtf8());
    // The temporary path may contain symbolic links, so both sides are compared in canonical form.
    // That form is empty for a missing folder, so a match also shows that the folder exists.
    const QString ev_yolu = QDir(ev.path()).canonicalPath();

    // Checked before the settings file is written, while no downloads folder is configured: the
    // home folder is the answer.
    EXPECT_EQ(QDir(sayfalar::rapor_klasoru()).canonicalPath(), ev_yolu);

    ASSERT_TRUE(QDir().mkpath(ev.path() + u"/.config"_s));
    QFile ayar(ev.path() + u"/.config/user-dirs.dirs"_s);
    ASSERT_TRUE(ayar.open(QIODevice::WriteOnly));
    ayar.write(u"XDG_DOWNLOAD_DIR=\"$HOME/İndirilenler\"\n"_s.toUtf8());
    // Closing flushes the buffered line to disk; the lookup below reads the file by itself.
    ayar.close();
    ASSERT_TRUE(QDir(ev.path()).mkdir(u"İndirilenler"_s));
    EXPECT_EQ(QDir(sayfalar::rapor_klasoru()).canonicalPath(), ev_yolu + u"/İndirilenler"_s);
}
#endif

// The sample reports of the first try are one click away in the report dialog's side bar; the
// usual places stay, and without a sample folder the side bar is Qt's own.
TEST(RaporPenceresi, OrnekKlasoruYanCubuktaSunulur)
{
    QTemporaryDir ornekler;
    ASSERT_TRUE(ornekler.isValid());
    const auto yalin = sayfalar::rapor_penceresi(nullptr, u"Rapor"_s, u"e-Okul dosyası (*.xlsx)"_s, std::nullopt);
    const auto ornekli = sayfalar::rapor_penceresi(nullptr, u"Rapor"_s, u"e-Okul dosyası (*.xlsx)"_s, ornekler.path());

    EXPECT_EQ(ornekli->windowTitle(), u"Rapor"_s);
    EXPECT_EQ(QDir(ornekli->directory()).canonicalPath(), QDir(sayfalar::rapor_klasoru()).canonicalPath());
    EXPECT_FALSE(yalin->sidebarUrls().contains(QUrl::fromLocalFile(ornekler.path())));
    // Exact equality requires the usual places to keep their order, with the sample folder added
    // once, at the end.
    EXPECT_EQ(ornekli->sidebarUrls(), yalin->sidebarUrls() + QList<QUrl>{QUrl::fromLocalFile(ornekler.path())});
    // Without this, two empty side bars would let the comparison above pass without showing that
    // the usual places stay.
    EXPECT_FALSE(yalin->sidebarUrls().isEmpty());
}
