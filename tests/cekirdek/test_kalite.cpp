/*
 * Checks the figures plan_kalitesi reports for a plan, using small hand-built plans and never
 * running the planner itself. One table describes sessions, which plan_kur turns into a plan to
 * test the counts on the students' side. The other lists staff ids, one entry per duty, which
 * gorev turns into assignments to test the spread of duties. The two halves are independent: the
 * student cases pass no staff, and the duty cases have no sessions.
 */
#include "cekirdek/kalite.h"

#include "destek_planlayici_kurucu.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cekirdek;
using namespace test_planlayici;

namespace {

/// One session of a student list: course, day offset from Monday, start, length; a two-stage
/// session names its unit.
struct OturumTanimi {
    QString ders;
    QStringList ogrenciler;
    // Days are counted from PAZARTESI, so 1 is Tuesday. The table rows fill these fields by
    // position, so their order matters.
    int gun = 0;
    QTime saat;
    int sure = 40;
    // Both stages of a two-stage course carry the same value here; empty means a single-stage
    // exam.
    QString birim{};
};

// Builds a plan with sessions only, in the order given; its parameters stay at their defaults and
// it has no duties.
Plan plan_kur(const QList<OturumTanimi>& tanimlar)
{
    Plan plan;
    for (qsizetype i = 0; i < tanimlar.size(); ++i) {
        const OturumTanimi& t = tanimlar[i];
        Oturum o;
        // The index keeps the keys distinct even if two rows name the same course.
        o.anahtar = u"oturum%1"_s.arg(i);
        o.ders_adi = t.ders;
        o.ogrenci_anahtarlari = t.ogrenciler;
        o.tarih = PAZARTESI.addDays(t.gun);
        o.saat = t.saat;
        o.sure_dakika = t.sure;
        o.birim_anahtari = t.birim;
        // A session is a practical only when it has a unit and its course name does not end in
        // "yazılı". So "Resim uygulama" with b1 becomes UYGULAMA, while "Fizik" without a unit
        // stays YAZILI.
        o.oturum_turu = t.birim.isEmpty() || t.ders.endsWith(u"yazılı"_s) ? OturumTuru::YAZILI : OturumTuru::UYGULAMA;
        plan.oturumlar.append(o);
    }
    return plan;
}

// iki_sinavli_gun adds up days per student, but art_arda_ogrenci counts each student once. In
// iki_ogrenci_iki_gun, student 1 has two exams on both days and student 2 on Monday only: 3 days,
// yet 2 students.
struct OgrenciDurumu {
    const char* ad;
    QList<OturumTanimi> oturumlar;
    int iki_sinavli_gun;
    int art_arda_ogrenci;
};

const QStringList A{u"1|10/A"_s};
// Student 1 is in both lists, so a session of A and one of AB have a student in common.
const QStringList AB{u"1|10/A"_s, u"2|10/A"_s};

class OgrenciKalitesi : public testing::TestWithParam<OgrenciDurumu> {};

TEST_P(OgrenciKalitesi, GunlerVeArtArdaSlotlarSayilir)
{
    const OgrenciDurumu& d = GetParam();
    const PlanKalitesi kalite = plan_kalitesi(plan_kur(d.oturumlar), {});
    EXPECT_EQ(kalite.iki_sinavli_gun, d.iki_sinavli_gun);
    EXPECT_EQ(kalite.art_arda_ogrenci, d.art_arda_ogrenci);
}

// Adjacency goes by slot and not by minutes: 11:00 and 13:30 count as back to back, 08:00 and
// 10:00 do not. The two stages of one unit count as a single exam, so Resim alone gives 0 and 0,
// and Fizik at 10:00 raises both to 1. The case names become test names, so they must be unique
// and use only ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Durumlar, OgrenciKalitesi,
    testing::Values(OgrenciDurumu{"bitisik_iki_ders", {{u"Fizik"_s, A, 0, {8, 0}}, {u"Kimya"_s, A, 0, {9, 0}}}, 1, 1},
                    OgrenciDurumu{"arada_bos_slot", {{u"Fizik"_s, A, 0, {8, 0}}, {u"Kimya"_s, A, 0, {10, 0}}}, 1, 0},
                    OgrenciDurumu{
                        "ogle_arasi_da_bitisik", {{u"Fizik"_s, A, 0, {11, 0}}, {u"Kimya"_s, A, 0, {13, 30}}}, 1, 1},
                    OgrenciDurumu{"ayri_gunler", {{u"Fizik"_s, A, 0, {8, 0}}, {u"Kimya"_s, A, 1, {9, 0}}}, 0, 0},
                    OgrenciDurumu{"iki_asamali_tek_sinav",
                                  {{u"Resim yazılı"_s, A, 0, {8, 0}, 40, u"b1"_s},
                                   {u"Resim uygulama"_s, A, 0, {9, 0}, 40, u"b1"_s}},
                                  0,
                                  0},
                    OgrenciDurumu{"iki_asamaliya_bitisik_ders",
                                  {{u"Resim yazılı"_s, A, 0, {8, 0}, 40, u"b1"_s},
                                   {u"Resim uygulama"_s, A, 0, {9, 0}, 40, u"b1"_s},
                                   {u"Fizik"_s, A, 0, {10, 0}}},
                                  1,
                                  1},
                    // A 90-minute practical from 09:00 still runs at 10:00, so 11:00 comes right after it.
                    OgrenciDurumu{"uzun_uygulamadan_sonra",
                                  {{u"Resim yazılı"_s, A, 0, {8, 0}, 40, u"b1"_s},
                                   {u"Resim uygulama"_s, A, 0, {9, 0}, 90, u"b1"_s},
                                   {u"Fizik"_s, A, 0, {11, 0}}},
                                  1,
                                  1},
                    OgrenciDurumu{"iki_ogrenci_iki_gun",
                                  {{u"Fizik"_s, AB, 0, {8, 0}},
                                   {u"Kimya"_s, AB, 0, {9, 0}},
                                   {u"Tarih"_s, A, 1, {8, 0}},
                                   {u"Coğrafya"_s, A, 1, {9, 0}}},
                                  3,
                                  2},
                    OgrenciDurumu{"ayni_saatte_baska_ogrenciler",
                                  {{u"Fizik"_s, A, 0, {8, 0}}, {u"Kimya"_s, {u"2|10/A"_s}, 0, {9, 0}}},
                                  0,
                                  0}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// The duty cases add no session with this key, so their expected spreads rest on staff ids alone.
Gorevlendirme gorev(int kimlik, GorevRolu rol = GorevRolu::GOZCU)
{
    Gorevlendirme g;
    g.oturum_anahtari = u"oturum0"_s;
    g.personel_kimligi = kimlik;
    g.rol = rol;
    return g;
}

// An id repeated in either list stands for that many duties; fark is the expected gap between the
// most and the least loaded who count.
struct GorevDurumu {
    const char* ad;
    QList<int> bu_plan;
    QList<int> onceki;
    int fark;
};

class GorevFarki : public testing::TestWithParam<GorevDurumu> {};

TEST_P(GorevFarki, GorevAlabilenlerArasindaEnCokEksiEnAz)
{
    const GorevDurumu& d = GetParam();
    // 1 to 3 share the duties; the principal (4), the counsellor (5) and the deputy principal
    // (6), who is given a duty only when no teacher is left, never count.
    const QList<Personel> personel{kisi(1, u"Fizik"_s),
                                   kisi(2, u"Kimya"_s),
                                   kisi(3, u"Tarih"_s),
                                   kisi(4, u"Fizik"_s, u"Müdür"_s),
                                   kisi(5, u"Rehber Öğretmen"_s, u"Öğretmen"_s),
                                   kisi(6, u"Tarih"_s, u"Müdür Yardımcısı"_s)};
    Plan plan;
    // Teacher 1 gets commission seats and the others proctor seats, so the expected numbers hold
    // only if both roles weigh the same.
    for (const int kimlik : d.bu_plan)
        plan.gorevlendirmeler.append(gorev(kimlik, kimlik == 1 ? GorevRolu::KOMISYON_UYESI : GorevRolu::GOZCU));
    QList<OncekiGorev> onceki;
    for (const int kimlik : d.onceki)
        onceki.append({kimlik, GorevRolu::GOZCU, PAZARTESI.addDays(-30)});
    EXPECT_EQ(plan_kalitesi(plan, personel, onceki).gorev_farki, d.fark);
}

// With {1, 1, 2}, teachers 1 to 3 have 2, 1 and 0 duties, a spread of 2. Earlier duties {2, 3, 3}
// bring them to 2, 2 and 2, so the spread is 0. In the last case the deputy's three duties are
// ignored; counted, they would give 3 against 1.
INSTANTIATE_TEST_SUITE_P(Durumlar, GorevFarki,
                         testing::Values(GorevDurumu{"gorevsiz", {}, {}, 0},
                                         GorevDurumu{"biri_bos_kalan", {1, 1, 2}, {}, 2},
                                         GorevDurumu{"onceki_planlarla_dengeli", {1, 1, 2}, {2, 3, 3}, 0},
                                         GorevDurumu{"yalniz_onceki_planlar", {}, {3, 3, 3}, 3},
                                         GorevDurumu{"mudur_ve_rehber_sayilmaz", {1, 2, 3}, {4, 4, 4, 5, 5}, 0},
                                         GorevDurumu{"gorevsiz_mudur_yardimcisi_sayilmaz", {1, 2, 3}, {}, 0},
                                         GorevDurumu{"mudur_yardimcisinin_gorevi_sayilmaz", {1, 2, 3, 6, 6}, {6}, 0}),
                         [](const auto& bilgi) { return std::string(bilgi.param.ad); });

} // namespace
