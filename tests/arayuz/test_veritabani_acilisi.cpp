// Start-up on a database file in trouble: a damaged file with and without backups, a file
// without write right, and a file that breaks while the program runs.
#include "../veri/destek_veritabani.h"
#include "destek_pencere.h"

#include "arayuz/baslangic.h"
#include "arayuz/bilesenler.h"
#include "arayuz/gunluk.h"
#include "arayuz/uygulama.h"
#include "veri/hizmet/hizmet.h"
#include "veri/veritabani.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace arayuz;
using arayuz::test::KutuYanitlayici;
using veri::test::dosya_baytlari;
using veri::test::Hasar;

namespace {

// Each test gets its own temporary folder, and the environment points the program's data folder
// and HOME into it. Tests start the program with baslat() when the exit code matters, and with
// pencere_ac() when they go on working with the window.
class AcilisTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gecici.isValid());
        veri = gecici.filePath(u"veri"_s);
        yedek_klasoru = gecici.filePath(u"usb"_s);
        qputenv("KELVORA_VERI_KLASORU", veri.toUtf8());
        qputenv("KELVORA_GUNCELLEME_DENETIMI", "0");
        // The home folder is where user backups are looked for when no folder is remembered.
        eski_ev = qgetenv("HOME");
        qputenv("HOME", gecici.filePath(u"ev"_s).toUtf8());
        // Otherwise closing a test's last window would ask the QApplication, which the tests in
        // this process share, to quit.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override
    {
        // Comes while the temporary folder still exists: gecici deletes it only when the fixture
        // is destroyed, after TearDown.
        gunluk_kapat();
        qunsetenv("KELVORA_VERI_KLASORU");
        qunsetenv("KELVORA_GUNCELLEME_DENETIMI");
        qputenv("HOME", eski_ev);
    }

    QString db() const { return veri + u"/kelvora.db"_s; }

    // Builds the window directly, without calistir and so without an exit code. Boxes may already
    // open inside this call, so a test that expects them must create its KutuYanitlayici first.
    std::unique_ptr<Uygulama> pencere_ac() const
    {
        UygulamaSecenekleri secenekler;
        secenekler.gocler_klasoru = QStringLiteral(KELVORA_GOCLER_KAYNAK);
        return std::make_unique<Uygulama>(std::move(secenekler));
    }

    /// Starts the program as the entry point does; returns the exit code and records the
    /// start-up boxes. The event loop is not run.
    int baslat()
    {
        return calistir(
            *qApp,
            [&](const QString& b, const QString& i, const QString&) {
                // Keeps title and text, which the tests compare as first and second; the third
                // string is dropped.
                kutular.append({b, i});
            },
            [&] {
                // Stands in for the event loop. The flag tells a start that got this far from one
                // that was refused earlier, and the 0 differs from the 1 expected on refusal.
                dongu_calisti = true;
                return 0;
            });
    }

    /// A school's file with a backup taken by the user (in the folder the settings remember)
    /// and an older one taken before a migration, then damaged in the middle.
    void yedekli_bozuk_dosya()
    {
        const veri::Veritabani vt(db());
        veri::test::bitmis_veritabani(vt);
        kullanici_yedegi = vt.yedek_al(yedek_klasoru);
        // The stamp 20260901_080000 in the name is what the question later shows as 01.09.2026
        // 08:00. The content is a plain copy of the user's backup, so only name and place tell the
        // two apart.
        const QString goc_yedegi = db() + u".goc-007-oncesi-20260901_080000.yedek"_s;
        ASSERT_TRUE(QFile::copy(kullanici_yedegi, goc_yedegi));
        // The temporary QSettings is destroyed at the end of this statement, which writes the file
        // to disk before the program starts and reads it.
        QSettings(veri + u"/arayuz.ini"_s, QSettings::IniFormat).setValue(u"yedek/son_klasor"_s, yedek_klasoru);
        // Work after the backup, lost with the damage.
        hizmet::salon_ekle(vt, u"Sonradan Eklenen"_s, 25);
        veri::test::hasar_ver(db(), Hasar::OrtaSayfalar);
        // Taken after the damage, so tests can prove that the broken file was left alone or set
        // aside byte for byte.
        bozuk = dosya_baytlari(db());
    }

    QTemporaryDir gecici;
    // Hides the namespace of the same name inside the fixture. veri::Veritabani still compiles
    // because a name before :: is looked up only among namespaces and types.
    QString veri;
    QString yedek_klasoru;
    QByteArray eski_ev;
    QString kullanici_yedegi;
    QByteArray bozuk;
    // Boxes reported through the callback in baslat(). Those answered by a KutuYanitlayici are
    // recorded in its own list instead.
    QList<QPair<QString, QString>> kutular;
    bool dongu_calisti = false;
};

class HasarliAcilis : public AcilisTesti, public ::testing::WithParamInterface<Hasar> {};

} // namespace

TEST_P(HasarliAcilis, YedekYoksa_BozukOlduguSoylenir_DosyaDegismez)
{
    ASSERT_TRUE(QDir().mkpath(veri));
    // The temporary database object ends with this statement, so its connection is gone before the
    // file is damaged.
    veri::test::bitmis_veritabani(veri::Veritabani(db()));
    veri::test::hasar_ver(db(), GetParam());
    const QByteArray once = dosya_baytlari(db());

    EXPECT_EQ(baslat(), 1);
    EXPECT_FALSE(dongu_calisti);
    ASSERT_EQ(kutular.size(), 1);
    EXPECT_EQ(kutular[0].first, u"Veritabanı açılamadı"_s);
    const QString& ileti = kutular[0].second;
    EXPECT_TRUE(ileti.startsWith(QDir::toNativeSeparators(db()) + u" dosyası bozuk"_s)) << ileti.toStdString();
    EXPECT_TRUE(ileti.contains(u"Dosya olduğu gibi bırakıldı"_s));
    EXPECT_TRUE(ileti.contains(u"Bu dosyanın yedeği bulunamadı."_s));
    // Even a broken header must be reported as damage, not as a file that does not belong.
    EXPECT_FALSE(ileti.contains(u"ait değil"_s));
    EXPECT_EQ(dosya_baytlari(db()), once);
}

// The suffix is the enum's number, since gtest allows only letters, digits and underscores in
// these names. Reordering the enum renames the tests.
INSTANTIATE_TEST_SUITE_P(Hasarlar, HasarliAcilis,
                         ::testing::Values(Hasar::OrtaSayfalar, Hasar::IlkSayfa, Hasar::Baslik, Hasar::YariyaKesik,
                                           Hasar::RastgeleBaytlar),
                         [](const auto& bilgi) { return "hasar_" + std::to_string(static_cast<int>(bilgi.param)); });

TEST_F(AcilisTesti, BozukDosya_YedeklerEnYenisiBastaSunulur_KapatDosyayaDokunmaz)
{
    yedekli_bozuk_dosya();
    KutuYanitlayici yanitlayici({u"Kapat"_s});
    EXPECT_EQ(baslat(), 1);
    EXPECT_FALSE(dongu_calisti);
    // The question is the only box: declining needs no second one.
    EXPECT_TRUE(kutular.isEmpty());
    ASSERT_EQ(yanitlayici.kutular.size(), 1);
    EXPECT_EQ(yanitlayici.kutular[0].first, u"Veritabanı bozuk"_s);
    const QString& ileti = yanitlayici.kutular[0].second;
    EXPECT_TRUE(ileti.startsWith(QDir::toNativeSeparators(db()) + u" dosyası bozuk"_s)) << ileti.toStdString();
    // indexOf gives -1 for a missing text. The two checks below therefore prove that both backups
    // are listed and that the user's one comes first.
    const qsizetype kullanici = ileti.indexOf(QDir::toNativeSeparators(kullanici_yedegi) + u" (elle alınan yedek)"_s);
    const qsizetype goc = ileti.indexOf(u"• 01.09.2026 08:00  "_s);
    EXPECT_GE(kullanici, 0);
    EXPECT_GT(goc, kullanici);
    EXPECT_TRUE(ileti.contains(u"(güncelleme öncesi yedek)"_s));
    EXPECT_TRUE(ileti.contains(u"açılsın mı?"_s));

    EXPECT_EQ(dosya_baytlari(db()), bozuk);
    // Declining must leave no set-aside copy in the data folder and add nothing to the backup
    // folder.
    EXPECT_EQ(QDir(veri).entryList({u"kelvora.db.bozuk-*"_s}, QDir::Files), QStringList());
    EXPECT_EQ(QDir(yedek_klasoru).entryList(QDir::Files), QStringList{QFileInfo(kullanici_yedegi).fileName()});
}

TEST_F(AcilisTesti, BozukDosya_OnaylanincaEnYeniYedekAcilir_BozukDosyaSaklanir)
{
    yedekli_bozuk_dosya();
    const QByteArray yedek = dosya_baytlari(kullanici_yedegi);
    // One answer for each box, in order: the first accepts the backup, the second closes the
    // notice that it was opened.
    KutuYanitlayici yanitlayici({u"Yedeği aç"_s, u"Tamam"_s});
    const auto pencere = pencere_ac();

    ASSERT_EQ(yanitlayici.kutular.size(), 2);
    EXPECT_EQ(yanitlayici.kutular[1].first, u"Yedek açıldı"_s);
    // Its write-ahead files, if any, lie beside it under the same name.
    const QStringList kenarda =
        QDir(veri).entryList({u"kelvora.db.bozuk-*"_s}, QDir::Files).filter(QRegularExpression(u"_[0-9]{6}$"_s));
    // The filter keeps names that end in an underscore and six digits: one ending in _101500
    // counts, one ending in _101500-wal does not. Exactly one damaged file must have been set
    // aside.
    ASSERT_EQ(kenarda.size(), 1);
    EXPECT_EQ(dosya_baytlari(veri + u'/' + kenarda[0]), bozuk);
    EXPECT_TRUE(yanitlayici.kutular[1].second.contains(kenarda[0]));
    EXPECT_EQ(dosya_baytlari(kullanici_yedegi), yedek);
    // The backup's content is in use: the hall added after it is not.
    const QList<cekirdek::Salon> salonlar = hizmet::salonlari_getir(pencere->vt());
    // The prepared database has one hall. A second would mean that the work added after the backup
    // had somehow come back.
    EXPECT_EQ(salonlar.size(), 1);
    EXPECT_TRUE(veri::Veritabani::saglam_mi(db()));
}

TEST_F(AcilisTesti, YazmaIzniKapaliDosya_SeritleSoylenir_YazmaTurkceReddedilir_DosyaDegismez)
{
    ASSERT_TRUE(QDir().mkpath(veri));
    veri::test::bitmis_veritabani(veri::Veritabani(db()));
    // Read permission for the owner only, set once the preparing connection is closed.
    ASSERT_EQ(::chmod(QFile::encodeName(db()).constData(), 0400), 0);
    const QByteArray once = dosya_baytlari(db());

    const auto pencere = pencere_ac();
    bool serit_var = false;
    // isHidden() looks at the strip's own state, so the check also works when the window itself is
    // not on screen.
    for (const Serit* serit : pencere->findChildren<Serit*>())
        serit_var = serit_var || (!serit->isHidden() && serit->metin().startsWith(u"Veritabanı dosyası salt okunur"_s));
    EXPECT_TRUE(serit_var);

    KutuYanitlayici yanitlayici;
    try {
        hizmet::tatil_ekle(pencere->vt(), QDate(2026, 10, 29), u"Cumhuriyet Bayramı"_s);
        // Reached only if the write went through. The failure is not fatal, so the checks below
        // still run and show what else differs.
        ADD_FAILURE() << "salt okunur dosyaya yazıldı";
    } catch (...) {
        // Passes the error to the window's own handler, which must both show the box and write the
        // log line checked below. std::current_exception() yields the error only while it is being
        // handled, hence the call inside the catch block.
        pencere->beklenmeyen_hata(std::current_exception());
    }
    ASSERT_EQ(yanitlayici.kutular.size(), 1);
    EXPECT_EQ(yanitlayici.kutular[0].first, u"İşlem tamamlanamadı"_s);
    EXPECT_TRUE(yanitlayici.kutular[0].second.startsWith(u"Veritabanı dosyası salt okunur"_s))
        << yanitlayici.kutular[0].second.toStdString();
    QFile gunluk(veri + u"/uygulama.log"_s);
    ASSERT_TRUE(gunluk.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(gunluk.readAll()).contains(u"WARNING İşlem tamamlanamadı: VeritabaniHatasi 8"_s));

    EXPECT_EQ(dosya_baytlari(db()), once);
    // The program must not get round the protection by giving itself write permission.
    EXPECT_FALSE(QFileInfo(db()).permission(QFileDevice::WriteOwner));
}

TEST_F(AcilisTesti, CalisirkenBozulanDosya_SayfaTurkceHataGosterir)
{
    const auto pencere = pencere_ac();
    hizmet::salon_ekle(pencere->vt(), u"A Salonu"_s, 30);
    // The window is already open, so the start-up check cannot catch this damage; the page shown
    // next is the first to meet it.
    veri::test::hasar_ver(db(), Hasar::IlkSayfa);

    KutuYanitlayici yanitlayici;
    pencere->sayfa_goster(ADIM_SALON);
    ASSERT_EQ(yanitlayici.kutular.size(), 1);
    EXPECT_EQ(yanitlayici.kutular[0].first, u"Salonlar açılamadı"_s);
    EXPECT_TRUE(yanitlayici.kutular[0].second.startsWith(u"Veritabanı dosyası bozuk"_s))
        << yanitlayici.kutular[0].second.toStdString();
}
