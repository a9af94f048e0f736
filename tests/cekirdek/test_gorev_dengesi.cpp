#include "cekirdek/gorev_dengesi.h"
#include "cekirdek/kalite.h"
#include "cekirdek/planlayici.h"

#include "destek_planlayici_kurucu.h"

#include <gtest/gtest.h>

#include <algorithm>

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

/// A finished plan of one Monday as the pass sees it: sessions at the default slots, everyone
/// free at every slot, the year's other duties given per person.
struct DengeDurumu {
    Plan plan;
    YerlesimSonucu yerlesim;
    QList<Personel> personel;
    QList<OncekiGorev> onceki;

    explicit DengeDurumu(QList<Personel> kisiler) : personel(std::move(kisiler))
    {
        yerlesim.sirali_gunler = {PAZARTESI};
        yerlesim.slot_sayisi = static_cast<int>(plan.parametreler.slot_saatleri.size());
        QList<int> herkes;
        for (const Personel& p : personel)
            herkes.append(p.kimlik);
        std::sort(herkes.begin(), herkes.end());
        for (int s = 0; s < yerlesim.slot_sayisi; ++s)
            yerlesim.musait_kumeleri.append(herkes);
    }

    /// A session of the course at the slot with its commission and one proctor; the two
    /// sessions of a two-stage course share `birim`.
    void oturum(const QString& ders, const QString& brans, int slot, const QList<int>& komisyon, int gozcu,
                const QString& birim = {})
    {
        Oturum o;
        o.anahtar = u"%1-%2"_s.arg(ders).arg(slot);
        o.ders_adi = ders;
        o.alan_bransi = brans;
        o.tarih = PAZARTESI;
        o.saat = plan.parametreler.slot_saatleri.at(slot);
        o.sure_dakika = 40;
        o.salon_kimlikleri = {1};
        o.birim_anahtari = birim;
        plan.oturumlar.append(o);
        for (const int uye : komisyon)
            plan.gorevlendirmeler.append({o.anahtar, uye, GorevRolu::KOMISYON_UYESI});
        plan.gorevlendirmeler.append({o.anahtar, gozcu, GorevRolu::GOZCU, {}, false, 1});
    }

    void onceden(int kimlik, int adet)
    {
        for (int i = 0; i < adet; ++i)
            onceki.append({kimlik, GorevRolu::GOZCU, PAZARTESI.addDays(-30)});
    }

    int gorev_farki() const { return plan_kalitesi(plan, personel, onceki).gorev_farki; }
    int dengele() { return ic::gorevleri_dengele(plan, yerlesim, personel, onceki); }
};

TEST(GorevDengesi, TekGorevleriEnAzYukluOgretmeneAktarir)
{
    // Three physics exams: both physics teachers on every commission, the history teacher on
    // every proctor seat; duties of earlier plans per person.
    struct Durum {
        const char* ad;
        QList<Personel> ek_personel;
        QHash<int, int> onceki;
        int once, tasinan, sonra;
    };
    const QList<Durum> durumlar = {
        // An assistant principal without duties does not count as the least loaded.
        {"yönetici en az yüklü sayılmaz",
         {kisi(5, u"Tarih"_s, u"Müdür Yardımcısı"_s)},
         {{1, 1}, {2, 1}, {4, 1}},
         3,
         1,
         2},
        // A spread of 2 still falls to 1 when a duty can move.
        {"iki fark da azalır", {}, {{4, 1}}, 2, 1, 1},
    };
    for (const Durum& durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        DengeDurumu d(
            QList<Personel>{kisi(1, u"Fizik"_s), kisi(2, u"Fizik"_s), kisi(3, u"Tarih"_s), kisi(4, u"Müzik"_s)} +
            durum.ek_personel);
        for (int slot = 0; slot < 3; ++slot)
            d.oturum(u"Fizik"_s, u"Fizik"_s, slot, {1, 2}, 3);
        for (auto it = durum.onceki.cbegin(); it != durum.onceki.cend(); ++it)
            d.onceden(it.key(), it.value());
        ASSERT_EQ(d.gorev_farki(), durum.once);
        EXPECT_EQ(d.dengele(), durum.tasinan);
        EXPECT_EQ(d.gorev_farki(), durum.sonra);
    }
}

TEST(GorevDengesi, DogrudanAktarilamayanGoreviAradakiOgretmenUzerindenAktarir)
{
    // The history teacher (3) has the most duties and the second music teacher (5) the fewest,
    // but 5 is not free at the first slot, where 3 proctors. The first music teacher (4) takes
    // that seat and hands his own, at the second slot, to 5, so he keeps his count.
    DengeDurumu d(
        {kisi(1, u"Fizik"_s), kisi(2, u"Fizik"_s), kisi(3, u"Tarih"_s), kisi(4, u"Müzik"_s), kisi(5, u"Müzik"_s)});
    d.yerlesim.musait_kumeleri[0] = {1, 2, 3, 4};
    d.oturum(u"Fizik"_s, u"Fizik"_s, 0, {1, 2}, 3);
    d.oturum(u"Fizik"_s, u"Fizik"_s, 1, {1, 2}, 4);
    d.onceden(3, 2);
    d.onceden(4, 1);
    d.onceden(5, 1);
    ASSERT_EQ(d.gorev_farki(), 2);
    EXPECT_EQ(d.dengele(), 2);
    EXPECT_EQ(d.gorev_farki(), 0);
    const QList<QList<int>> gozculer = {{4}, {5}};
    for (qsizetype i = 0; i < d.plan.oturumlar.size(); ++i)
        EXPECT_EQ(kimlikler(d.plan.oturum_gorevleri(d.plan.oturumlar[i].anahtar), GorevRolu::GOZCU), gozculer[i]);
}

TEST(GorevDengesi, IkiAsamaliDersinGorevleriniBirlikteAktarir)
{
    // The history teacher proctors both stages of a two-stage course and has 4 duties of
    // earlier plans (6); the music teacher has 3. The pair ends 4 and 5, which evens the staff
    // out although the two are no longer two apart.
    DengeDurumu d({kisi(1, u"Fizik"_s), kisi(2, u"Fizik"_s), kisi(3, u"Tarih"_s), kisi(4, u"Müzik"_s)});
    d.oturum(u"Fizik"_s, u"Fizik"_s, 0, {1, 2}, 3, u"fizik-birimi"_s);
    d.oturum(u"Fizik"_s, u"Fizik"_s, 1, {1, 2}, 3, u"fizik-birimi"_s);
    d.onceden(1, 2);
    d.onceden(2, 2);
    d.onceden(3, 4);
    d.onceden(4, 3);
    ASSERT_EQ(d.gorev_farki(), 3);
    EXPECT_EQ(d.dengele(), 2);
    EXPECT_EQ(d.gorev_farki(), 1);
    for (const Oturum& oturum : d.plan.oturumlar)
        EXPECT_EQ(kimlikler(d.plan.oturum_gorevleri(oturum.anahtar), GorevRolu::GOZCU), (QList<int>{4}));
}

} // namespace
