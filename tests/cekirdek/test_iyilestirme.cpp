#include "cekirdek/iyilestirme.h"
#include "cekirdek/kalite.h"
#include "cekirdek/planlayici.h"
#include "cekirdek/sinirlar.h"

#include "destek_planlayici_kurucu.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace cekirdek;
using namespace test_planlayici;

namespace {

/// One Monday of three slots: Fizik and Kimya share a student, and the first plan puts them
/// at 08:00 and 09:00 (the emptiest slot, lowest first).
PlanlamaGirdisi bitisik_sinavli_okul()
{
    PlanlamaGirdisi g;
    g.parametreler.slot_saatleri = {QTime(8, 0), QTime(9, 0), QTime(10, 0)};
    g.gunler = {PAZARTESI};
    g.salonlar = {{1, u"A"_s, 30}};
    g.pencere = {PAZARTESI, PAZARTESI.addDays(13)};
    g.ogretim_yili = u"2025-2026"_s;
    g.birimler = {birim(u"Fizik"_s, u"Fizik"_s, {u"1|10/A"_s, u"2|10/A"_s}),
                  birim(u"Kimya"_s, u"Kimya"_s, {u"1|10/A"_s, u"3|10/A"_s})};
    g.personel = {kisi(1, u"Fizik"_s), kisi(2, u"Fizik"_s), kisi(3, u"Kimya"_s),
                  kisi(4, u"Kimya"_s), kisi(5, u"Tarih"_s), kisi(6, u"Tarih"_s)};
    return g;
}

PlanlamaGirdisi ilk_plan_girdisi(PlanlamaGirdisi g)
{
    g.iyilestirme_butcesi = 0;
    return g;
}

PlanKalitesi kalite(const PlanlamaSonucu& sonuc, const PlanlamaGirdisi& g)
{
    return plan_kalitesi(sonuc.plan, g.personel, g.onceki_gorevler);
}

std::set<std::tuple<QString, QString, Ciddiyet>> ihlal_anahtarlari(const PlanlamaSonucu& sonuc)
{
    std::set<std::tuple<QString, QString, Ciddiyet>> anahtarlar;
    for (const Ihlal& ihlal : sonuc.ihlaller)
        anahtarlar.insert({ihlal.kural_kimligi, ihlal.etkilenen_kayit, ihlal.ciddiyet});
    return anahtarlar;
}

TEST(Iyilestirme, ArtArdaSinaviBosSlotlaAyirir)
{
    const PlanlamaGirdisi g = bitisik_sinavli_okul();
    const PlanlamaSonucu ilk = plan_uret(ilk_plan_girdisi(g));
    ASSERT_EQ(ilk.plan.oturumlar.size(), 2);
    EXPECT_EQ(ilk.plan.oturumlar[0].saat, QTime(8, 0));
    EXPECT_EQ(ilk.plan.oturumlar[1].saat, QTime(9, 0));
    EXPECT_EQ(kalite(ilk, g).iki_sinavli_gun, 1);
    EXPECT_EQ(kalite(ilk, g).art_arda_ogrenci, 1);

    const PlanlamaSonucu sonuc = plan_uret(g);
    ASSERT_EQ(sonuc.plan.oturumlar.size(), 2);
    EXPECT_EQ(sonuc.plan.oturumlar[0].saat, QTime(8, 0));
    EXPECT_EQ(sonuc.plan.oturumlar[1].saat, QTime(10, 0));
    EXPECT_EQ(kalite(sonuc, g).art_arda_ogrenci, 0);
    EXPECT_EQ(kalite(sonuc, g).iki_sinavli_gun, 1);
    EXPECT_TRUE(sonuc.ihlaller.isEmpty()) << sonuc.ihlaller.value(0).aciklama.toStdString();
    EXPECT_GT(sonuc.iyilestirme.kabul, 0);
}

TEST(Iyilestirme, KapaliykenIlkPlanAynenKalir)
{
    // Switched off, the planner gives the first plan: nothing tested, nothing moved.
    const PlanlamaSonucu sonuc = plan_uret(ilk_plan_girdisi(bitisik_sinavli_okul()));
    EXPECT_EQ(sonuc.iyilestirme.yineleme, 0);
    EXPECT_EQ(sonuc.iyilestirme.denetim, 0);
}

TEST(Iyilestirme, TekBirimleAyrilmayanArtArdaSinavlariYerTakasiAyirir)
{
    // One day of three slots and two halls, every place full: A and B take both halls, C and D
    // one each. Student 1 sits A and B back to back. No unit has a free place and no two units
    // can swap (a two-hall unit does not fit beside a one-hall one), but B changing places with
    // C and D together parts them.
    const QList<SinavBirimi> birimler{birim(u"A"_s, u"Fizik"_s, {u"1"_s, u"2"_s}, false, {}, 2),
                                      birim(u"B"_s, u"Kimya"_s, {u"1"_s, u"3"_s}, false, {}, 2),
                                      birim(u"C"_s, u"Tarih"_s, {u"4"_s}), birim(u"D"_s, u"Biyoloji"_s, {u"5"_s})};
    const QList<std::optional<QList<int>>> her_slot{QList<int>{0}, QList<int>{1}, QList<int>{2}};
    ic::Izgara izgara(1, 3, std::vector<int>(2, SALON_OGRENCI_UST_SINIRI), std::vector<int>(3, 20),
                      std::vector<int>(12, 5));
    izgara.hazirla(
        birimler, [](const SinavBirimi&) { return 1; }, [](const QString&) { return 3; },
        QList<QList<std::optional<QList<int>>>>(birimler.size(), her_slot), {0, 1, 2, 3});
    const QList<BirimYeri> ilk{{0, 0}, {0, 1}, {0, 2}, {0, 2}};
    for (qsizetype b = 0; b < ilk.size(); ++b)
        izgara.yerlestir(static_cast<int>(b), ilk[b].gun, ilk[b].ilk_slot);

    IyilestirmeSayaci sayac;
    const auto hep_gecer = [](const QList<BirimYeri>&) { return std::optional(PlanKalitesi{}); };
    const QList<BirimYeri> yerler =
        ic::yerlesimi_iyilestir(birimler, izgara, ilk, {0, 1, 0}, IYILESTIRME_YINELEME_BUTCESI, hep_gecer, sayac);
    ASSERT_EQ(yerler.size(), 4);
    EXPECT_EQ(yerler[2], (BirimYeri{0, 1}));
    EXPECT_EQ(yerler[3], (BirimYeri{0, 1}));
    EXPECT_EQ(std::abs(yerler[0].ilk_slot - yerler[1].ilk_slot), 2);
    EXPECT_GT(sayac.kabul, 0);
}

TEST(Iyilestirme, GunluSinirdakiOgrenciyeRagmenIkiSinavGunDegistirir)
{
    // Two days of four slots, each student at most two exams a day. Exams 0 and 5 should trade
    // days (fewer students with two exams on one day), but 0 cannot sit in slot 0 and 5 sits
    // only there, so they cannot swap places, and student 16 takes both of them and already
    // has two exams on each day: either of them moving first puts him above his limit. Only a
    // search that passes the limit for a step gets there; exams 3 and 4 make room in slot 0.
    const QList<QStringList> ogrenciler{{u"11"_s, u"12"_s, u"13"_s, u"15"_s, u"16"_s},
                                        {u"1"_s, u"2"_s, u"3"_s, u"5"_s, u"7"_s, u"13"_s, u"16"_s},
                                        {u"2"_s, u"4"_s, u"7"_s},
                                        {u"1"_s, u"4"_s, u"7"_s},
                                        {u"3"_s, u"5"_s, u"8"_s, u"9"_s, u"11"_s, u"16"_s},
                                        {u"3"_s, u"6"_s, u"10"_s, u"14"_s, u"15"_s, u"16"_s},
                                        {u"0"_s, u"4"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"12"_s, u"14"_s}};
    const QList<QList<int>> slotlar{{1, 2, 3}, {1}, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 3}, {0}, {1, 2, 3}};
    QList<SinavBirimi> birimler;
    QList<QList<std::optional<QList<int>>>> kapsamlar;
    QList<int> imzalar;
    for (qsizetype b = 0; b < ogrenciler.size(); ++b) {
        birimler.append(birim(u"Ders %1"_s.arg(b), u"Alan %1"_s.arg(b), ogrenciler[b]));
        QList<std::optional<QList<int>>> kapsam;
        for (int s = 0; s < 4; ++s)
            kapsam.append(slotlar[b].contains(s) ? std::optional(QList<int>{s}) : std::nullopt);
        kapsamlar.append(kapsam);
        imzalar.append(static_cast<int>(b));
    }
    ic::Izgara izgara(2, 4, std::vector<int>(2, SALON_OGRENCI_UST_SINIRI), std::vector<int>(8, 20),
                      std::vector<int>(7 * 8, 5));
    izgara.hazirla(
        birimler, [](const SinavBirimi&) { return 1; }, [](const QString&) { return 2; }, kapsamlar, imzalar);
    const QList<BirimYeri> ilk{{0, 2}, {1, 1}, {0, 2}, {0, 3}, {0, 0}, {1, 0}, {1, 2}};
    for (qsizetype b = 0; b < ilk.size(); ++b)
        izgara.yerlestir(static_cast<int>(b), ilk[b].gun, ilk[b].ilk_slot);
    const auto iki_sinavli_gunler = [&](const QList<BirimYeri>& yerler) {
        std::map<std::pair<QString, int>, int> gunluk;
        for (qsizetype b = 0; b < yerler.size(); ++b)
            for (const QString& ogrenci : ogrenciler[b])
                ++gunluk[{ogrenci, yerler[b].gun}];
        int iki = 0;
        for (const auto& [anahtar, sayi] : gunluk) {
            EXPECT_LE(sayi, 2) << anahtar.first.toStdString() << " günü " << anahtar.second;
            iki += static_cast<int>(sayi >= 2);
        }
        return iki;
    };
    ASSERT_EQ(iki_sinavli_gunler(ilk), 9);

    IyilestirmeSayaci sayac;
    const auto hep_gecer = [](const QList<BirimYeri>&) { return std::optional(PlanKalitesi{}); };
    const QList<BirimYeri> yerler =
        ic::yerlesimi_iyilestir(birimler, izgara, ilk, {9, 0, 0}, IYILESTIRME_YINELEME_BUTCESI, hep_gecer, sayac);
    ASSERT_EQ(yerler.size(), ilk.size());
    EXPECT_EQ(iki_sinavli_gunler(yerler), 8);
    EXPECT_NE(yerler[0].gun, ilk[0].gun);
    EXPECT_NE(yerler[5].gun, ilk[5].gun);
}

TEST(Iyilestirme, GununSaatSirasiniBastanKurar)
{
    // One day of four slots with one hall: every place is full, so only exchanges move
    // anything. A, B, C and D in that order, each sharing a student with the next: three
    // students sit exams back to back. The order B, D, A, C parts all of them; with almost no
    // budget left for the random search, the last round over every order of the day finds it.
    const QList<SinavBirimi> birimler{
        birim(u"A"_s, u"Fizik"_s, {u"1"_s, u"5"_s}), birim(u"B"_s, u"Kimya"_s, {u"1"_s, u"2"_s, u"6"_s}),
        birim(u"C"_s, u"Tarih"_s, {u"2"_s, u"3"_s, u"7"_s}), birim(u"D"_s, u"Biyoloji"_s, {u"3"_s, u"8"_s})};
    const QList<std::optional<QList<int>>> her_slot{QList<int>{0}, QList<int>{1}, QList<int>{2}, QList<int>{3}};
    ic::Izgara izgara(1, 4, std::vector<int>(1, SALON_OGRENCI_UST_SINIRI), std::vector<int>(4, 20),
                      std::vector<int>(16, 5));
    izgara.hazirla(
        birimler, [](const SinavBirimi&) { return 1; }, [](const QString&) { return 3; },
        QList<QList<std::optional<QList<int>>>>(birimler.size(), her_slot), {0, 1, 2, 3});
    const QList<BirimYeri> ilk{{0, 0}, {0, 1}, {0, 2}, {0, 3}};
    for (qsizetype b = 0; b < ilk.size(); ++b)
        izgara.yerlestir(static_cast<int>(b), ilk[b].gun, ilk[b].ilk_slot);

    IyilestirmeSayaci sayac;
    const auto hep_gecer = [](const QList<BirimYeri>&) { return std::optional(PlanKalitesi{}); };
    const QList<BirimYeri> yerler = ic::yerlesimi_iyilestir(birimler, izgara, ilk, {3, 3, 0}, 50, hep_gecer, sayac);
    ASSERT_EQ(yerler.size(), 4);
    for (int b = 0; b + 1 < 4; ++b)
        EXPECT_GT(std::abs(yerler[b].ilk_slot - yerler[b + 1].ilk_slot), 1) << b;
    EXPECT_LE(sayac.yineleme, 50);
}

TEST(Iyilestirme, IkiAsamaliDersinSaatlerineAyniAlandanSinavTasinmaz)
{
    // One day of eight slots; the Almanca two-stage course has its written in slot 0 and its
    // practical in slot 1, and the school has two Almanca teachers free, one commission.
    // Student 2 sits the single Almanca exam in slot 4 right after Fizik in slot 3, which
    // cannot move. Slots 1, 5 and 6 part them, and the search keeps moving the exam among
    // them; in slot 1 the practical would lose its written commission to the other Almanca
    // exam. The planner's check refuses that, and so does the stand-in here: once refused, the
    // search must not come back to it.
    const QList<SinavBirimi> birimler{birim(u"Seçmeli Almanca"_s, u"Almanca"_s, {u"1"_s}, true),
                                      birim(u"İkinci Yabancı Dil (Almanca)"_s, u"Almanca"_s, {u"2"_s, u"3"_s}),
                                      birim(u"Fizik"_s, u"Fizik"_s, {u"2"_s})};
    QList<std::optional<QList<int>>> iki_slot, tek_slot, yalniz_3;
    for (int s = 0; s < 8; ++s) {
        iki_slot.append(s < 7 ? std::optional(QList<int>{s, s + 1}) : std::nullopt);
        tek_slot.append(s == 1 || s == 4 || s == 5 || s == 6 ? std::optional(QList<int>{s}) : std::nullopt);
        yalniz_3.append(s == 3 ? std::optional(QList<int>{s}) : std::nullopt);
    }
    std::vector<int> brans_arzi(8, 2);
    brans_arzi.resize(16, 5);
    ic::Izgara izgara(1, 8, std::vector<int>(3, SALON_OGRENCI_UST_SINIRI), std::vector<int>(8, 20), brans_arzi);
    izgara.hazirla(
        birimler, [](const SinavBirimi&) { return 1; }, [](const QString&) { return 3; },
        {iki_slot, tek_slot, yalniz_3}, {0, 0, 1});
    const QList<BirimYeri> ilk{{0, 0}, {0, 4}, {0, 3}};
    for (qsizetype b = 0; b < ilk.size(); ++b)
        izgara.yerlestir(static_cast<int>(b), ilk[b].gun, ilk[b].ilk_slot);

    int denetim = 0;
    int ayni_saatte = 0;
    const auto denetle = [&](const QList<BirimYeri>& yerler) -> std::optional<PlanKalitesi> {
        ++denetim;
        if (yerler[1].ilk_slot == yerler[0].ilk_slot + 1) {
            ++ayni_saatte;
            return std::nullopt;
        }
        return PlanKalitesi{};
    };
    IyilestirmeSayaci sayac;
    const QList<BirimYeri> yerler =
        ic::yerlesimi_iyilestir(birimler, izgara, ilk, {0, 1, 0}, IYILESTIRME_YINELEME_BUTCESI, denetle, sayac);
    EXPECT_LE(ayni_saatte, 1) << denetim << " denetim";
    ASSERT_EQ(yerler.size(), 3);
    EXPECT_TRUE(yerler[1].ilk_slot == 5 || yerler[1].ilk_slot == 6) << yerler[1].ilk_slot;
}

PlanlamaGirdisi orta_okul_girdisi(unsigned tohum)
{
    PlanlamaGirdisi g = planlama_girdisi(orta_okul(tohum));
    // Fewer moves than by default keep the sanitised test quick.
    g.iyilestirme_butcesi = 20000;
    return g;
}

class OrtaOkulIyilestirmesi : public testing::TestWithParam<unsigned> {};

TEST_P(OrtaOkulIyilestirmesi, DahaIyiYeniBulgusuzVeTekrarlanabilir)
{
    const PlanlamaGirdisi g = orta_okul_girdisi(GetParam());
    const PlanlamaSonucu ilk = plan_uret(ilk_plan_girdisi(g));
    const PlanlamaSonucu sonuc = plan_uret(g);

    const PlanKalitesi once = kalite(ilk, g);
    const PlanKalitesi sonra = kalite(sonuc, g);
    EXPECT_LT(std::tie(sonra.iki_sinavli_gun, sonra.art_arda_ogrenci),
              std::tie(once.iki_sinavli_gun, once.art_arda_ogrenci));
    EXPECT_EQ(sonuc.plan.gun_sayisi(), ilk.plan.gun_sayisi());
    EXPECT_EQ(sonuc.plan.oturumlar.size(), ilk.plan.oturumlar.size());

    const auto bilinen = ihlal_anahtarlari(ilk);
    for (const auto& anahtar : ihlal_anahtarlari(sonuc))
        EXPECT_TRUE(bilinen.contains(anahtar))
            << std::get<0>(anahtar).toStdString() << " " << std::get<1>(anahtar).toStdString();

    const PlanlamaSonucu tekrar = plan_uret(g);
    EXPECT_EQ(tekrar.plan.oturumlar, sonuc.plan.oturumlar);
    EXPECT_EQ(tekrar.plan.gorevlendirmeler, sonuc.plan.gorevlendirmeler);
}

INSTANTIATE_TEST_SUITE_P(Tohumlar, OrtaOkulIyilestirmesi, testing::Values(20260202u, 7u));

/// The planning run stopped by its own progress report once `k` candidate moves were tested,
/// as the user's button does it from another thread.
PlanlamaSonucu durdurularak(PlanlamaGirdisi g, std::int64_t k)
{
    auto dur = std::make_shared<std::atomic<bool>>(false);
    g.iyilestirme_denetimi.dur = dur;
    g.iyilestirme_denetimi.ilerleme = [dur, k](std::int64_t yineleme, std::int64_t) {
        if (yineleme >= k)
            *dur = true;
    };
    return plan_uret(g);
}

TEST(Iyilestirme, DurdurulanKontrolEdilmisEnIyiPlaniVerirVeTekrarlanir)
{
    const PlanlamaGirdisi g = orta_okul_girdisi(20260202u);
    const PlanlamaSonucu ilk = plan_uret(ilk_plan_girdisi(g));
    const PlanlamaSonucu tam = plan_uret(g);
    const std::int64_t k = tam.iyilestirme.yineleme / 2;
    const PlanlamaSonucu sonuc = durdurularak(g, k);

    EXPECT_GE(sonuc.iyilestirme.yineleme, k);
    EXPECT_LT(sonuc.iyilestirme.yineleme, tam.iyilestirme.yineleme);
    EXPECT_NE(sonuc.plan.oturumlar, ilk.plan.oturumlar);
    EXPECT_NE(sonuc.plan.oturumlar, tam.plan.oturumlar);
    EXPECT_LE(kalite(sonuc, g), kalite(ilk, g));
    EXPECT_GE(kalite(sonuc, g), kalite(tam, g));
    const auto bilinen = ihlal_anahtarlari(ilk);
    for (const auto& anahtar : ihlal_anahtarlari(sonuc))
        EXPECT_TRUE(bilinen.contains(anahtar))
            << std::get<0>(anahtar).toStdString() << " " << std::get<1>(anahtar).toStdString();

    const PlanlamaSonucu tekrar = durdurularak(g, k);
    EXPECT_EQ(tekrar.plan.oturumlar, sonuc.plan.oturumlar);
    EXPECT_EQ(tekrar.plan.gorevlendirmeler, sonuc.plan.gorevlendirmeler);
    EXPECT_EQ(tekrar.iyilestirme.yineleme, sonuc.iyilestirme.yineleme);
}

TEST(Iyilestirme, IlerlemeBastanButceyeKadarArtarakBildirilir)
{
    PlanlamaGirdisi g = orta_okul_girdisi(7u);
    QList<std::pair<std::int64_t, std::int64_t>> bildirimler;
    g.iyilestirme_denetimi.ilerleme = [&](std::int64_t yineleme, std::int64_t butce) {
        bildirimler.append({yineleme, butce});
    };
    const PlanlamaSonucu sonuc = plan_uret(g);
    ASSERT_FALSE(bildirimler.isEmpty());
    EXPECT_EQ(bildirimler.first().first, 0);
    // About one report per hundredth of the budget: the queue to the screen stays short.
    EXPECT_LE(bildirimler.size(), sonuc.iyilestirme.yineleme * 100 / g.iyilestirme_butcesi + 1);
    for (qsizetype i = 0; i < bildirimler.size(); ++i) {
        EXPECT_EQ(bildirimler[i].second, g.iyilestirme_butcesi);
        EXPECT_LE(bildirimler[i].first, sonuc.iyilestirme.yineleme);
        if (i > 0) {
            EXPECT_GE(bildirimler[i].first - bildirimler[i - 1].first, g.iyilestirme_butcesi / 100);
        }
    }
}

} // namespace
