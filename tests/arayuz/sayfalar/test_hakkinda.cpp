/*
 * Drives the update page inside a test window and checks the strip, chip, buttons and value labels
 * it shows for different update states. The fixture sets the environment variable before it builds
 * the window, points the update server at a closed local port and undoes the overrides after the
 * test. A state reaches the page directly through durumu_goster, through the window's
 * guncelleme_durumu_geldi, or as the outcome of a check started by a button; checks and downloads
 * run in the background and are awaited with qWaitFor. The closing tests cover the progress text
 * in the busy overlay and the text helpers.
 */
#include "../destek_pencere.h"

#include "arayuz/bilesenler.h"
#include "arayuz/sayfalar/hakkinda.h"
#include "arayuz/uygulama.h"
#include "cekirdek/surum.h"
#include "veri/guncelleme.h"
#include "veri/guncelleme_ic.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace arayuz;
using arayuz::test::dugme_bul;
using arayuz::test::PencereOrtami;
using sayfalar::HakkindaSayfasi;

namespace {

// These captions are also the keys dugme_bul looks the buttons up by, so they have to match the
// page's wording exactly.
const QString INDIR = u"Doğrula ve indir"_s;
const QString KUR = u"Kurulumu başlat"_s;
const QString SAYFA = u"İndirme sayfasını aç"_s;
const QString GUVENCE = u"Verileriniz kurulum klasörünün dışında tutulduğu için korunur."_s;

// With `var` false the latest version equals the running one, so both value labels show the same
// text. A `boyut` of 0 stands for an unknown size and leaves the size out of the strip text.
veri::GuncellemeDurumu durum(bool var, const QString& platform, bool indirilebilir = false, qint64 boyut = 0)
{
    veri::GuncellemeDurumu d;
    d.calisan_surum = cekirdek::SURUM;
    d.son_surum = var ? u"9.1.0"_s : cekirdek::SURUM;
    d.guncelleme_var = var;
    d.platform = platform;
    d.indirilebilir = indirilebilir;
    d.kurulum_boyutu = boyut;
    return d;
}

/// A local address that refuses connections: nothing listens on port 1.
const QUrl KAPALI_ADRES(u"http://127.0.0.1:1"_s);

class HakkindaSayfasiTesti : public ::testing::Test {
protected:
    explicit HakkindaSayfasiTesti(const char* denetim = "0")
    {
        // The variable has to be in the environment before PencereOrtami builds the window. It
        // outlives the test in the process, but the next fixture object sets it again.
        qputenv("KELVORA_GUNCELLEME_DENETIMI", denetim);
        ortam = std::make_unique<PencereOrtami>();
    }
    void SetUp() override
    {
        // A refused connection or the 2 second limit makes requests fail quickly. The release
        // cache is emptied as well, so that a result from an earlier test cannot stand in for a
        // request.
        veri::ic::guncelleme_sunucusunu_ayarla(KAPALI_ADRES, 2s);
        veri::ic::yayim_onbellegini_bosalt();
    }
    void TearDown() override
    {
        // Background jobs are drained first, so that none is still running while the server
        // address, the platform and the cache are put back. The window is still alive here,
        // because `ortam` goes with the fixture after TearDown.
        ASSERT_TRUE(QTest::qWaitFor([] { return !suren_is_var_mi(); }, 30'000));
        veri::ic::guncelleme_sunucusunu_sifirla();
        veri::ic::platformu_ayarla(std::nullopt);
        veri::ic::yayim_onbellegini_bosalt();
    }
    HakkindaSayfasi* ac()
    {
        // The page is shown before it is fetched. The cast gives null if the page at this step has
        // another type.
        ortam->uyg().sayfa_goster(ADIM_HAKKINDA);
        return qobject_cast<HakkindaSayfasi*>(&ortam->uyg().sayfa(ADIM_HAKKINDA));
    }
    Serit* serit(HakkindaSayfasi* sayfa) const { return sayfa->findChild<Serit*>(); }
    QStringList gorunen_dugmeler(HakkindaSayfasi* sayfa) const
    {
        QStringList adlar;
        // isVisibleTo asks whether a button would show if the strip did, so the window need not be
        // on screen. Names come out in the order of this list, and the expected lists must follow
        // it. The three buttons must exist even while hidden, since the result of dugme_bul is
        // dereferenced.
        for (const QString& ad : {INDIR, KUR, SAYFA})
            if (dugme_bul(sayfa, ad)->isVisibleTo(serit(sayfa)))
                adlar.append(ad);
        return adlar;
    }
    QString cip_metni(HakkindaSayfasi* sayfa) const { return sayfa->findChild<QLabel*>(u"Cip"_s)->text(); }

    std::unique_ptr<PencereOrtami> ortam;
};

TEST_F(HakkindaSayfasiTesti, DurumaGoreSeritVeDugmeler)
{
    struct Durum {
        veri::GuncellemeDurumu durum;
        QString metin;
        SeritTuru tur;
        QStringList dugmeler;
    };
    // 25165824 bytes are 24 × 1048576, hence "24,0 MB" in the third row. The fourth row has no
    // installer: the size drops out, a closing sentence says so, and INDIR is not offered. KUR is
    // in no row, as nothing has been downloaded.
    const QList<Durum> durumlar = {
        {durum(false, u"windows"_s), u"Program güncel."_s, SeritTuru::Basari, {}},
        {durum(true, u"linux"_s),
         u"Yeni sürüm hazır: 9.1.0. Pardus'ta güncelleme paketle yapılır: yeni sürümün .deb dosyasını indirme "
         u"sayfasından alıp eski sürümün üzerine kurun. "_s +
             GUVENCE,
         SeritTuru::Bilgi,
         {SAYFA}},
        {durum(true, u"windows"_s, true, 25165824),
         u"Yeni sürüm hazır: 9.1.0 (kurulum dosyası 24,0 MB). \"Doğrula ve indir\" dosyayı indirip yayımlanan "
         u"özetiyle karşılaştırır; kurulumu siz başlatırsınız. "_s +
             GUVENCE,
         SeritTuru::Bilgi,
         {INDIR, SAYFA}},
        {durum(true, u"windows"_s, false, 0),
         u"Yeni sürüm hazır: 9.1.0. \"Doğrula ve indir\" dosyayı indirip yayımlanan özetiyle karşılaştırır; "
         u"kurulumu siz başlatırsınız. "_s +
             GUVENCE + u" Bu sürümde Windows kurulum dosyası bulunmuyor."_s,
         SeritTuru::Bilgi,
         {SAYFA}},
    };
    HakkindaSayfasi* sayfa = ac();
    ASSERT_NE(sayfa, nullptr);
    EXPECT_EQ(cip_metni(sayfa), u"Henüz denetlenmedi."_s);
    EXPECT_FALSE(serit(sayfa)->isVisibleTo(sayfa));
    // One page goes through the rows in turn, so each state must also undo the previous one; the
    // fourth row, for example, has to hide the INDIR button that the third one showed.
    for (const Durum& d : durumlar) {
        sayfa->durumu_goster(d.durum);
        EXPECT_TRUE(serit(sayfa)->isVisibleTo(sayfa));
        EXPECT_EQ(serit(sayfa)->metin(), d.metin);
        EXPECT_EQ(serit(sayfa)->tur(), d.tur) << d.metin.toStdString();
        EXPECT_EQ(gorunen_dugmeler(sayfa), d.dugmeler) << d.metin.toStdString();
        EXPECT_EQ(cip_metni(sayfa), u"Denetlendi."_s);
        // Showing a state on the page also hands it to the window, which keeps it as its own
        // update state.
        EXPECT_EQ(ortam->uyg().guncelleme_durumu()->son_surum, d.durum.son_surum);
        QStringList degerler;
        // findChildren returns the labels in child order, so the running version is expected first
        // and the latest one second.
        for (const QLabel* e : sayfa->findChildren<QLabel*>(u"Deger"_s))
            degerler.append(e->text());
        EXPECT_EQ(degerler, (QStringList{cekirdek::SURUM, d.durum.son_surum}));
    }
}

TEST_F(HakkindaSayfasiTesti, AcilistaGelenDurumIlkGosterimdeVeSonraGosterilir)
{
    // The state arrives before the page has been opened, so the page must pick it up from the
    // window when ac() shows it.
    ortam->uyg().guncelleme_durumu_geldi(durum(true, u"linux"_s));
    HakkindaSayfasi* sayfa = ac();
    ASSERT_TRUE(sayfa->durum().has_value());
    EXPECT_EQ(sayfa->durum()->son_surum, u"9.1.0"_s);
    EXPECT_TRUE(serit(sayfa)->metin().startsWith(u"Yeni sürüm hazır: 9.1.0. Pardus'ta"_s));
    // A state the window receives later reaches the built page too.
    ortam->uyg().guncelleme_durumu_geldi(durum(false, u"linux"_s));
    EXPECT_EQ(serit(sayfa)->metin(), u"Program güncel."_s);
}

TEST_F(HakkindaSayfasiTesti, DenetimUlasamazsaOkulAgiIpucuylaEngelGosterir)
{
    HakkindaSayfasi* sayfa = ac();
    QPushButton* denetle = dugme_bul(sayfa, u"Şimdi denetle"_s);
    denetle->click();
    // These two checks run before the event loop gets a turn, so they see the page while the check
    // is still under way. The button being enabled again is then the sign that it has ended.
    EXPECT_FALSE(denetle->isEnabled());
    EXPECT_EQ(cip_metni(sayfa), u"Denetleniyor…"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return denetle->isEnabled(); }, 20'000));
    EXPECT_EQ(cip_metni(sayfa), u"Denetlenemedi."_s);
    EXPECT_EQ(serit(sayfa)->tur(), SeritTuru::Engel);
    EXPECT_EQ(serit(sayfa)->metin(),
              u"Güncelleme sunucusuna ulaşılamadı. İnternet bağlantısını kontrol edin. "_s + sayfalar::meb_ipucu());
    // A failed check still leaves the way to the download page open, and no state is stored from
    // it.
    EXPECT_EQ(gorunen_dugmeler(sayfa), QStringList{SAYFA});
    EXPECT_FALSE(sayfa->durum().has_value());
}

TEST_F(HakkindaSayfasiTesti, IndirmeBasarisizsaIkiDugmeyleEngelGosterir)
{
    // Forcing the platform makes the outcome independent of the machine that runs the test;
    // TearDown lifts it with nullopt.
    veri::ic::platformu_ayarla(true);
    HakkindaSayfasi* sayfa = ac();
    sayfa->durumu_goster(durum(true, u"windows"_s, true, 1000));
    QPushButton* indir = dugme_bul(sayfa, INDIR);
    indir->click();
    EXPECT_FALSE(indir->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return indir->isEnabled(); }, 20'000));
    EXPECT_EQ(serit(sayfa)->tur(), SeritTuru::Engel);
    // Comparing just the end of the message leaves the wording of the failure itself open.
    EXPECT_TRUE(serit(sayfa)->metin().endsWith(u' ' + sayfalar::meb_ipucu()));
    // The download button stays beside the page button, so the user can try again.
    EXPECT_EQ(gorunen_dugmeler(sayfa), (QStringList{INDIR, SAYFA}));
    EXPECT_FALSE(sayfa->indirilen().has_value());
}

TEST_F(HakkindaSayfasiTesti, KurumKapattiysaKutuKapaliVeDegismez)
{
    HakkindaSayfasi* sayfa = ac();
    // The fixture's default "0" locks the box in the unchecked state and the tooltip names the
    // variable. A manual check stays possible.
    const QCheckBox* kutu = sayfa->findChild<QCheckBox*>();
    EXPECT_FALSE(kutu->isChecked());
    EXPECT_FALSE(kutu->isEnabled());
    EXPECT_EQ(kutu->toolTip(),
              u"Bu bilgisayarda açılış denetimi kurum ayarıyla kapatılmış (KELVORA_GUNCELLEME_DENETIMI=0)."_s);
    EXPECT_TRUE(dugme_bul(sayfa, u"Şimdi denetle"_s)->isEnabled());
}

class HakkindaSayfasiDenetimAcik : public HakkindaSayfasiTesti {
protected:
    // The value goes through the base constructor because the window is built there; setting the
    // variable in this body would come too late.
    HakkindaSayfasiDenetimAcik() : HakkindaSayfasiTesti("1") {}
};

TEST_F(HakkindaSayfasiDenetimAcik, KutuAyariGosterirVeYazar)
{
    HakkindaSayfasi* sayfa = ac();
    QCheckBox* kutu = sayfa->findChild<QCheckBox*>();
    EXPECT_TRUE(kutu->isEnabled());
    EXPECT_TRUE(kutu->isChecked());
    kutu->click();
    EXPECT_FALSE(ortam->uyg().ayarlar().value(u"guncelleme/acilista_denetle"_s).toBool());
    EXPECT_FALSE(acilis_denetimi_acik_mi(ortam->uyg().ayarlar()));
}

TEST_F(HakkindaSayfasiTesti, IndirmeIlerlemesiOrtuMetninde)
{
    HakkindaSayfasi* sayfa = ac();
    // With a total of 0 the second figure is left out: 2097152 bytes give just "2,0 MB". Once both
    // counts are equal the text changes from downloading to verifying.
    const QList<std::tuple<qint64, qint64, QString>> durumlar = {
        {1048576, 25165824, u"Kurulum dosyası indiriliyor: 1,0 MB / 24,0 MB"_s},
        {2097152, 0, u"Kurulum dosyası indiriliyor: 2,0 MB"_s},
        {25165824, 25165824, u"Kurulum dosyası doğrulanıyor…"_s},
    };
    // No download runs here, so the overlay is opened by hand and the progress signal is emitted
    // directly.
    ortam->uyg().mesgul_ac(u"Kurulum dosyası indiriliyor ve doğrulanıyor…"_s);
    auto* ortu = ortam->uyg().findChild<MesgulOrtusu*>();
    ASSERT_NE(ortu, nullptr);
    for (const auto& [inen, toplam, metin] : durumlar) {
        Q_EMIT sayfa->indirme_ilerledi(inen, toplam);
        // Pending events run first, so that a text update still in the queue reaches the labels
        // before they are read.
        QCoreApplication::processEvents();
        QStringList metinler;
        for (const QLabel* e : ortu->findChildren<QLabel*>())
            metinler.append(e->text());
        EXPECT_TRUE(metinler.contains(metin)) << metinler.join(u" | "_s).toStdString();
    }
    ortam->uyg().mesgul_kapat();
}

TEST(HakkindaMetinleri, BoyutVeIpucu)
{
    EXPECT_EQ(sayfalar::boyut_metni(25165824), u"24,0 MB"_s);
    // 1572864 / 1048576 is 1.5, written with a decimal comma. Zero and negative sizes give an
    // empty text.
    EXPECT_EQ(sayfalar::boyut_metni(1572864), u"1,5 MB"_s);
    EXPECT_EQ(sayfalar::boyut_metni(0), QString());
    EXPECT_EQ(sayfalar::boyut_metni(-3), QString());
    // Removing the scheme leaves "//" in front of the host, and mid(2) cuts those two characters
    // off. The hint therefore shows the address without "https".
    const QString adres = QUrl(veri::INDIRME_SAYFASI).toString(QUrl::RemoveScheme).mid(2);
    EXPECT_EQ(sayfalar::meb_ipucu(), u"Okul ağı güncelleme sunucusuna erişimi engelliyor olabilir. Yeni sürümü "_s +
                                         adres + u" adresinden de indirebilirsiniz."_s);
    EXPECT_FALSE(sayfalar::meb_ipucu().contains(u"https"_s));
}

} // namespace
