#include "../destek_pencere.h"

#include "arayuz/arka_plan.h"
#include "arayuz/mesgul_ortusu.h"
#include "arayuz/sayfalar/plan_kalitesi.h"
#include "arayuz/sayfalar/plan_sayfasi.h"
#include "arayuz/uygulama.h"
#include "bench/okul_kaydi.h"
#include "bench/okul_uretici.h"
#include "veri/hizmet/hizmet.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;
using namespace arayuz;
using arayuz::sayfalar::PlanSayfasi;

namespace {

QString ortu_metni(const MesgulOrtusu& ortu)
{
    return ortu.findChild<QLabel*>(u"MesgulMetin"_s)->text();
}

/// The overlay's button of this text while it is shown, else none.
QPushButton* gorunen_dugme(const MesgulOrtusu& ortu, const QString& metin)
{
    for (QPushButton* d : ortu.findChildren<QPushButton*>())
        if (d->text() == metin && !ortu.isHidden() && d->isVisibleTo(&ortu))
            return d;
    return nullptr;
}

TEST(IyilestirmeIlerlemesi, YuzdeyiGosterirYeterliDurdurur)
{
    test::PencereOrtami ortam;
    ortam.uyg().show();
    auto* ortu = ortam.uyg().findChild<MesgulOrtusu*>();
    ortam.uyg().mesgul_ac(u"Plan üretiliyor…"_s);
    const auto dur = std::make_shared<std::atomic<bool>>(false);

    sayfalar::iyilestirme_ilerlemesi(ortam.uyg(), 74'000, 200'000, dur);
    EXPECT_EQ(ortu_metni(*ortu), u"Plan iyileştiriliyor… %37"_s);
    QPushButton* yeterli = gorunen_dugme(*ortu, u"Yeterli"_s);
    ASSERT_NE(yeterli, nullptr);

    QTest::mouseClick(yeterli, Qt::LeftButton);
    EXPECT_TRUE(*dur);
    EXPECT_EQ(gorunen_dugme(*ortu, u"Yeterli"_s), nullptr);
    EXPECT_EQ(ortu_metni(*ortu), u"İyileştirme durduruldu; bulunan en iyi plan hazırlanıyor…"_s);
    // A report already on its way when the user clicked brings neither the button nor the figure back.
    sayfalar::iyilestirme_ilerlemesi(ortam.uyg(), 76'000, 200'000, dur);
    EXPECT_EQ(gorunen_dugme(*ortu, u"Yeterli"_s), nullptr);
    EXPECT_EQ(ortu_metni(*ortu), u"İyileştirme durduruldu; bulunan en iyi plan hazırlanıyor…"_s);
    // The next work on the overlay starts without the button.
    sayfalar::iyilestirme_ilerlemesi(ortam.uyg(), 0, 200'000, std::make_shared<std::atomic<bool>>(false));
    ortam.uyg().mesgul_ac(u"Belgeler üretiliyor…"_s);
    EXPECT_EQ(gorunen_dugme(*ortu, u"Yeterli"_s), nullptr);
}

// A generated school of some hundred students, whose improvement runs long enough to be
// stopped: "Yeterli" ends it, and the page shows the best plan checked by then.
TEST(IyilestirmeIlerlemesi, YeterliUretimiBitirirSayfaPlaniGosterir)
{
    test::PencereOrtami ortam;
    const veri::Veritabani& vt = ortam.uyg().vt();
    olcum::okulu_kaydet(vt, olcum::okul_uret({u"orta"_s, 400, 40, 8}, 2026));
    ortam.uyg().sayfa_goster(ADIM_PLAN);
    auto& sayfa = dynamic_cast<PlanSayfasi&>(ortam.uyg().sayfa(ADIM_PLAN));
    sayfa.donem_kutusu()->setCurrentIndex(0);
    auto* ortu = ortam.uyg().findChild<MesgulOrtusu*>();

    test::KutuYanitlayici yanitlayici({u"Devam et"_s, u"Devam et"_s});
    sayfa.plan_uret();
    QPushButton* yeterli = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            yeterli = gorunen_dugme(*ortu, u"Yeterli"_s);
            return yeterli != nullptr || !suren_is_var_mi();
        },
        300'000));
    ASSERT_NE(yeterli, nullptr) << "the generation ended before the improvement reported";
    EXPECT_TRUE(ortu_metni(*ortu).startsWith(u"Plan iyileştiriliyor… %"_s)) << ortu_metni(*ortu).toStdString();
    QTest::mouseClick(yeterli, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return !suren_is_var_mi(); }, 300'000));

    EXPECT_TRUE(ortu->isHidden());
    ASSERT_TRUE(sayfa.plan_var_mi());
    EXPECT_NE(sayfa.takvim(), nullptr);
    // Run to its end, the improvement of this school tests its whole budget.
    EXPECT_LT(sayfa.oturum().sonuc().iyilestirme.yineleme, cekirdek::IYILESTIRME_YINELEME_BUTCESI / 10);
}

} // namespace
