#include "cekirdek/kalite.h"
#include "cekirdek/planlayici.h"

#include "destek_planlayici_kurucu.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cekirdek;
using namespace test_planlayici;

namespace {

/// One Monday, one hall: three Fizik exams that only the two physics teachers can hold, then
/// three Tarih exams. The assignment hands the Tarih proctor seats to the physics teachers
/// while the music teacher has fewer duties in all, which leaves him three behind them.
PlanlamaGirdisi alan_yuku_agir_okul()
{
    PlanlamaGirdisi g;
    g.gunler = {PAZARTESI};
    g.salonlar = {{1, u"A"_s, 30}};
    g.pencere = {PAZARTESI, PAZARTESI.addDays(13)};
    g.ogretim_yili = u"2025-2026"_s;
    for (int i = 0; i < 3; ++i) {
        g.birimler.append(birim(u"Fizik %1"_s.arg(i + 1), u"Fizik"_s, ogrenciler(3, 1001 + 10 * i)));
        g.birimler.append(birim(u"Tarih %1"_s.arg(i + 1), u"Tarih"_s, ogrenciler(3, 2001 + 10 * i)));
    }
    g.personel = {kisi(1, u"Fizik"_s), kisi(2, u"Fizik"_s), kisi(3, u"Tarih"_s),
                  kisi(4, u"Tarih"_s), kisi(5, u"Tarih"_s), kisi(6, u"Müzik"_s)};
    g.iyilestirme_butcesi = 0;
    return g;
}

TEST(GorevDengesi, EnYukludenEnAzYukluyeGorevAktarir)
{
    const PlanlamaGirdisi g = alan_yuku_agir_okul();
    const PlanlamaSonucu sonuc = plan_uret(g);
    ASSERT_EQ(sonuc.plan.oturumlar.size(), 6);
    EXPECT_LE(plan_kalitesi(sonuc.plan, g.personel).gorev_farki, 2);
    EXPECT_TRUE(sonuc.ihlaller.isEmpty()) << sonuc.ihlaller.value(0).aciklama.toStdString();
    // The physics exams keep both physics teachers as their commission.
    for (const Oturum& oturum : sonuc.plan.oturumlar)
        if (oturum.alan_bransi == u"Fizik"_s)
            EXPECT_EQ(kimlikler(sonuc.plan.oturum_gorevleri(oturum.anahtar), GorevRolu::KOMISYON_UYESI),
                      (QList<int>{1, 2}));
}

} // namespace
