/*
 * Checks the halls page through its own form, table and buttons, and compares the result with the
 * records the hall service returns. A test opens the page with sayfa(), fills the form through
 * kaydet() or selects rows, and then reads the notification, the table and the recorded message
 * boxes. Records that a test needs beforehand are written through the services before the page is
 * opened, so that the table shows them.
 */
#include "../../veri/hizmet/destek_okul.h"
#include "../destek_pencere.h"
#include "arayuz/sayfalar/salon.h"
#include "arayuz/tablo.h"
#include "destek_gosterim.h"
#include "veri/hizmet/hizmet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace arayuz;
using arayuz::test::dugme_bul;
using arayuz::test::KutuYanitlayici;
using arayuz::test::son_bildirim;

namespace {

using Kutular = QList<QPair<QString, QString>>;

class SalonSayfasiTest : public ::testing::Test {
protected:
    const veri::Veritabani& vt() const { return ortam.uyg().vt(); }
    // Opens the page in the window and returns it. The tests call it once and keep the reference.
    sayfalar::SalonSayfasi& sayfa() { return test::sayfa_ac<sayfalar::SalonSayfasi>(ortam.uyg(), ADIM_SALON); }
    // Saves in the way a user does, by filling both fields and pressing the button, so the form's
    // own checks are part of the test.
    void kaydet(sayfalar::SalonSayfasi& s, const QString& ad, int kapasite)
    {
        s.ad_alani()->setText(ad);
        s.kapasite_alani()->setValue(kapasite);
        dugme_bul(&s, u"Ekle / güncelle"_s)->click();
    }

    test::PencereOrtami ortam;
};

} // namespace

TEST_F(SalonSayfasiTest, BosSayfa_BosMetinVeSifirToplam)
{
    sayfalar::SalonSayfasi& s = sayfa();
    EXPECT_EQ(s.tablo()->bos_etiketi()->text(),
              u"Henüz salon tanımlanmadı. Plan üretmeden önce en az bir salon gerekir."_s);
    EXPECT_EQ(s.toplam_etiketi()->text(), u"Toplam 0 salon, 0 kişilik kapasite."_s);
    EXPECT_EQ(s.kapasite_alani()->value(), 30);
    EXPECT_EQ(s.kapasite_alani()->suffix(), u" kişi"_s);
    EXPECT_EQ(s.ad_alani()->placeholderText(), u"Salon adı (ör. A-101)"_s);
}

TEST_F(SalonSayfasiTest, EklemeGuncellemeVeRet)
{
    sayfalar::SalonSayfasi& s = sayfa();
    kaydet(s, u"A-101"_s, 45);
    EXPECT_EQ(son_bildirim(ortam.uyg()), u"A-101 kaydedildi."_s);
    // The table shows capacity and usable seats: 45 becomes min(45, 30) = 30, while 24 stays 24.
    // The total below adds the full capacities, 45 + 24 = 69, and not the seats.
    kaydet(s, u"B-2"_s, 24);
    // Largest first; the plan seats at most 30 whatever the capacity.
    EXPECT_EQ(test::hucreler(s.tablo(), {0, 1, 2}), (QStringList{u"A-101|45|30"_s, u"B-2|24|24"_s}));
    EXPECT_EQ(s.toplam_etiketi()->text(), u"Toplam 2 salon, 69 kişilik kapasite."_s);

    // The same name in another case updates the hall; the form shows it as stored.
    kaydet(s, u"a-101"_s, 20);
    EXPECT_EQ(hizmet::salonlari_getir(vt()).size(), 2);
    ASSERT_EQ(s.tablo()->secili_satirlar().size(), 1);
    const auto secili = kayit<cekirdek::Salon>(*s.tablo()->secili_satir());
    EXPECT_EQ(secili.kapasite, 20);
    // Compared with the stored name and not with a fixed text, so the test does not decide which
    // of the two spellings is kept.
    EXPECT_EQ(s.ad_alani()->text(), secili.ad);
    EXPECT_EQ(son_bildirim(ortam.uyg()), secili.ad + u" kaydedildi."_s);

    // Enter in the name field saves as well.
    s.ad_alani()->setText(u"C-3"_s);
    // Sent directly as a signal, so the test needs neither keyboard focus nor a visible window.
    Q_EMIT s.ad_alani()->returnPressed();
    EXPECT_EQ(hizmet::salonlari_getir(vt()).size(), 3);

    KutuYanitlayici yanit;
    // A name made only of spaces counts as empty. The number of halls is read again to show that
    // the refusal wrote nothing.
    kaydet(s, u"   "_s, 10);
    EXPECT_EQ(yanit.kutular, (Kutular{{u"Salon kaydedilemedi"_s, u"Salon adı zorunludur."_s}}));
    EXPECT_EQ(hizmet::salonlari_getir(vt()).size(), 3);
}

TEST_F(SalonSayfasiTest, SecimFormaGelir)
{
    hizmet::salon_ekle(vt(), u"Konferans"_s, 80);
    sayfalar::SalonSayfasi& s = sayfa();
    s.tablo()->gorunum()->selectRow(0);
    EXPECT_EQ(s.ad_alani()->text(), u"Konferans"_s);
    EXPECT_EQ(s.kapasite_alani()->value(), 80);
}

TEST_F(SalonSayfasiTest, Silme_SecimsizUyari_KullanilanSalonKalir)
{
    hizmet::test::KucukOkul okul(vt());
    // The plan is stored before the spare hall is added, so that hall cannot appear in it and
    // stays deletable.
    hizmet::plan_kaydet(vt(), hizmet::plan_hazirla(vt(), hizmet::test::p1_parametreleri()));
    const qint64 bos = hizmet::salon_ekle(vt(), u"Yedek Salon"_s, 5);
    sayfalar::SalonSayfasi& s = sayfa();
    {
        KutuYanitlayici yanit;
        dugme_bul(&s, u"Seçilenleri sil"_s)->click();
        EXPECT_EQ(yanit.kutular, (Kutular{{u"Seçim yok"_s, u"Silinecek salonu seçin."_s}}));
    }
    // The largest hall is used by the plan; the new one is not.
    const cekirdek::Salon kullanilan = hizmet::salonlari_getir(vt()).first();
    // Used and unused halls are selected together. Deletion is not all or nothing: the spare hall
    // must go, while the halls held by the plan stay and are reported.
    s.tablo()->gorunum()->selectAll();
    KutuYanitlayici yanit;
    dugme_bul(&s, u"Seçilenleri sil"_s)->click();
    ASSERT_FALSE(yanit.kutular.isEmpty());
    for (const auto& [baslik, metin] : yanit.kutular)
        EXPECT_EQ(baslik, u"Salon silinemedi"_s);
    EXPECT_TRUE(yanit.kutular.first().second.startsWith(kullanilan.ad + u": "_s));
    QList<qint64> kalan;
    for (const cekirdek::Salon& salon : hizmet::salonlari_getir(vt()))
        kalan.append(salon.kimlik);
    EXPECT_TRUE(kalan.contains(kullanilan.kimlik));
    EXPECT_FALSE(kalan.contains(bos));
    // The table must have been filled again after the partial deletion, so its rows equal the
    // halls left in the database.
    EXPECT_EQ(s.tablo()->model()->rowCount(), kalan.size());
}
