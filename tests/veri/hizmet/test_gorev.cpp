// Duties of the school year: earlier duties and counts, the duty summary and the draft windows.
#include "destek_hizmet.h"
#include "destek_kayitlar.h"
#include "veri/hizmet/hizmet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace hizmet;
using namespace hizmet::test;
using cekirdek::GorevRolu;
using cekirdek::OncekiGorev;
using cekirdek::PlanTuru;

namespace {

// Tests how the duties of one school year are collected from stored plans. A shared fixture fills
// a fresh database with competing plans, deleted rows and a plan of another year, then returns the
// staff ids so that the expected values can name people. The same data is read as a dated duty
// list, as counters per person, as a summary per person and as a list of draft windows, so a
// change to the fixture moves several expectations at once. The pay limits use their own small
// data sets, and the last test covers a database without plans.
const QString K = u"komisyon_uyesi"_s;
const QString G = u"gozcu"_s;

// Staff of the year's plans.
struct Kadro {
    int cem = 0;
    int cetin = 0; // deputy principal
    int zehra = 0;
    int eski = 0; // deleted although a duty still names him
};

// Valid and invalid plans of the year 2026-2027 with their duties. The ids of the assignments
// do not follow the dates, so the order by date is visible.
Kadro yil_planlari_yaz(const veri::Veritabani& vt)
{
    // The settings must be saved first: they set the school year, and the plans are counted
    // against that year.
    ayarlari_kaydet(vt, gecerli_ayarlar());
    return vt.baglan([](veri::Baglanti& b) {
        Kadro k;
        k.zehra = int(personel_yaz(b, u"Zehra Ak"_s));
        k.cetin = int(personel_yaz(b, u"Çetin Bal"_s, u"Müdür Yardımcısı"_s));
        k.cem = int(personel_yaz(b, u"Cem Er"_s));
        k.eski = int(personel_yaz(b, u"Eski Kişi"_s, u"Öğretmen"_s, true));
        const qint64 ders = ders_yaz(b, u"Matematik"_s);
        const auto oturum = [&](qint64 plan, const QDate& gun) { return oturum_yaz(b, plan, ders, gun); };

        // P3: the regular final plan and the single-course draft both count for P3.
        gorev_yaz(b, oturum(plan_yaz(b, u"P3"_s, u"kesin"_s), QDate(2027, 6, 14)), k.zehra, K);
        // P3 is written before P2 and P1, so its duties get the lowest assignment ids although
        // their dates come last. Sorting by id instead of date would put June first.
        gorev_yaz(b, oturum(plan_yaz(b, u"P3"_s, u"taslak"_s, u"tek_ders"_s), QDate(2027, 6, 21)), k.zehra, G);
        // P2: a replaced draft and the newest draft, which is valid.
        const qint64 p2_eski = plan_yaz(b, u"P2"_s);
        gorev_yaz(b, oturum(p2_eski, QDate(2027, 2, 1)), k.cem, K);
        // Deleting the plan must be enough to drop Cem's duty of 1 February; the duty itself is
        // not touched.
        plan_sil(b, p2_eski);
        const qint64 p2_oturum = oturum(plan_yaz(b, u"P2"_s), QDate(2027, 2, 2));
        gorev_yaz(b, p2_oturum, k.cem, K);
        gorev_yaz(b, p2_oturum, k.eski, G);
        // P1: the final plan is valid even with a newer draft; its deleted session does not count.
        const qint64 p1 = plan_yaz(b, u"P1"_s, u"kesin"_s);
        // The 16th is written before the 15th, so even inside one plan the ids run against the
        // dates.
        const qint64 p1_gun2 = oturum(p1, QDate(2026, 9, 16));
        gorev_yaz(b, p1_gun2, k.cem, G);
        const qint64 p1_gun1 = oturum(p1, QDate(2026, 9, 15));
        gorev_yaz(b, p1_gun1, k.cem, K);
        gorev_yaz(b, p1_gun1, k.zehra, K);
        gorev_yaz(b, p1_gun1, k.cetin, G);
        const qint64 silinen = oturum(p1, QDate(2026, 9, 17));
        gorev_yaz(b, silinen, k.cem, K);
        // Only the session is marked as deleted. Its duty row stays, so a query that looked at the
        // duty and the plan alone would count 17 September for Cem.
        b.calistir(u"UPDATE oturum SET silindi_mi = 1 WHERE id = ?"_s, {silinen});
        gorev_yaz(b, oturum(plan_yaz(b, u"P1"_s), QDate(2026, 9, 18)), k.cem, K);
        // Last year's final plan.
        gorev_yaz(b, oturum(plan_yaz(b, u"P1"_s, u"kesin"_s, u"olagan"_s, u"2025-2026"_s), QDate(2025, 9, 15)), k.cem,
                  K);
        return k;
    });
}

} // namespace

TEST(Gorev, OncekiGorevler_GecerliPlanlardanTarihSirasiyla_HaricPlanSayilmaz)
{
    SemaliVeritabani gv;
    const Kadro k = yil_planlari_yaz(gv.vt);
    const OncekiGorev cem_k1{k.cem, GorevRolu::KOMISYON_UYESI, QDate(2026, 9, 15)};
    const OncekiGorev zehra_k1{k.zehra, GorevRolu::KOMISYON_UYESI, QDate(2026, 9, 15)};
    const OncekiGorev cetin_g1{k.cetin, GorevRolu::GOZCU, QDate(2026, 9, 15)};
    const OncekiGorev cem_g2{k.cem, GorevRolu::GOZCU, QDate(2026, 9, 16)};
    const OncekiGorev cem_k_subat{k.cem, GorevRolu::KOMISYON_UYESI, QDate(2027, 2, 2)};
    const OncekiGorev eski_g_subat{k.eski, GorevRolu::GOZCU, QDate(2027, 2, 2)};
    const OncekiGorev zehra_k_haziran{k.zehra, GorevRolu::KOMISYON_UYESI, QDate(2027, 6, 14)};
    const OncekiGorev zehra_g_tek{k.zehra, GorevRolu::GOZCU, QDate(2027, 6, 21)};

    // Duties on one day keep the order in which they were written: on 15 September Cem, Zehra,
    // Çetin. The deleted person's duty is still listed, because the duty took place in a valid
    // plan.
    EXPECT_EQ(onceki_gorev_kayitlari(gv.vt), (QList<OncekiGorev>{cem_k1, zehra_k1, cetin_g1, cem_g2, cem_k_subat,
                                                                 eski_g_subat, zehra_k_haziran, zehra_g_tek}));
    // The plan named by window and type is left out completely, which removes both duties of 2
    // February.
    EXPECT_EQ(onceki_gorev_kayitlari(gv.vt, PlanAnahtari{u"P2"_s, PlanTuru::OLAGAN}),
              (QList<OncekiGorev>{cem_k1, zehra_k1, cetin_g1, cem_g2, zehra_k_haziran, zehra_g_tek}));
    // The key needs the type as well as the window: leaving out the single-course plan of P3 drops
    // 21 June but keeps the regular duty of 14 June.
    EXPECT_EQ(onceki_gorev_kayitlari(gv.vt, PlanAnahtari{u"P3"_s, PlanTuru::TEK_DERS}),
              (QList<OncekiGorev>{cem_k1, zehra_k1, cetin_g1, cem_g2, cem_k_subat, eski_g_subat, zehra_k_haziran}));

    using Sayac = cekirdek::GorevSayaci::Baslangic;
    // Each pair is commission duties, then invigilator duties. Without P2, Cem keeps 15 September
    // (commission) and 16 September (invigilator), so {1, 1}. The deleted person had a duty in P2
    // only and gets no entry at all, not a zero entry.
    EXPECT_EQ(onceki_gorev_sayaclari(gv.vt, PlanAnahtari{u"P2"_s, PlanTuru::OLAGAN}),
              (Sayac{{k.cem, {1, 1}}, {k.zehra, {2, 1}}, {k.cetin, {0, 1}}}));
    EXPECT_EQ(onceki_gorev_sayaclari(gv.vt),
              (Sayac{{k.cem, {2, 1}}, {k.zehra, {2, 1}}, {k.cetin, {0, 1}}, {k.eski, {0, 1}}}));
}

TEST(Gorev, Ozet_PencereSutunlariTekDersDahil_TurkceSira_KayitDisiKisiNumarayla)
{
    SemaliVeritabani gv;
    const Kadro k = yil_planlari_yaz(gv.vt);
    const QString ogretmen = u"Öğretmen"_s;
    const QString matematik = u"Matematik"_s;
    // Ç sorts between C and Z as in Turkish; by code point Çetin would come after Zehra. The
    // deleted person comes last, shown as # and the id, with branch and title empty although the
    // row still has them. Zehra's P3 column joins the regular and the single-course plan: {1, 1}.
    EXPECT_EQ(gorev_havuzu_ozeti(gv.vt),
              (QList<GorevOzeti>{
                  {k.cem, u"Cem Er"_s, matematik, ogretmen, {{u"P1"_s, {1, 1}}, {u"P2"_s, {1, 0}}}, 2, 1, 3},
                  {k.cetin,
                   u"Çetin Bal"_s,
                   matematik,
                   u"Müdür Yardımcısı"_s,
                   {{u"P1"_s, {0, 1}}},
                   0,
                   1,
                   1,
                   0,
                   0,
                   false,
                   false},
                  {k.zehra, u"Zehra Ak"_s, matematik, ogretmen, {{u"P1"_s, {1, 0}}, {u"P3"_s, {1, 1}}}, 2, 1, 3},
                  {k.eski, u"#%1"_s.arg(k.eski), {}, {}, {{u"P2"_s, {0, 1}}}, 0, 1, 1},
              }));
    // P1 is missing because its final plan outranks the newer draft, and P2 appears once although
    // two drafts were written. The order follows the school year, not the order of writing.
    EXPECT_EQ(taslak_pencereler(gv.vt), (QStringList{u"Şubat"_s, u"Haziran (tek ders)"_s}));
}

TEST(Gorev, YillikSinirOtesi_AskiDisindaUcretsiz_YoneticiUcretlendirilemez)
{
    struct Durum {
        QString yil;
        QDate ilk_gun;
        QString unvan;
        int komisyon, gozcu;
        int ucretsiz_komisyon, ucretsiz_gozcu;
        bool ucretlendirilebilir;
    };
    // The rows sit on both sides of the limits: 12 commission duties leave none unpaid and 13
    // leave one, while 16 invigilator duties leave one. The deputy with a single duty shows that
    // payability depends on the title, not on passing a limit.
    const QList<Durum> durumlar = {
        {u"2028-2029"_s, QDate(2028, 9, 11), u"Öğretmen"_s, 13, 0, 1, 0, true},
        {u"2028-2029"_s, QDate(2028, 9, 11), u"Öğretmen"_s, 12, 16, 0, 1, true},
        {u"2028-2029"_s, QDate(2028, 9, 11), u"Müdür Yardımcısı"_s, 13, 0, 1, 0, false},
        {u"2028-2029"_s, QDate(2028, 9, 11), u"Müdür Yardımcısı"_s, 1, 0, 0, 0, false},
        // The whole school year lies in a period in which the yearly limits are suspended.
        {u"2026-2027"_s, QDate(2026, 9, 14), u"Öğretmen"_s, 13, 16, 0, 0, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE((d.yil + u' ' + d.unvan + u' ' + QString::number(d.komisyon)).toStdString());
        SemaliVeritabani gv;
        Ayarlar ayarlar = gecerli_ayarlar();
        // The setting and the plan below must carry the same year, otherwise the plan would not
        // count for the summary.
        ayarlar[u"ogretim_yili"_s] = d.yil;
        ayarlari_kaydet(gv.vt, ayarlar);
        const qint64 kisi = gv.vt.baglan([&](veri::Baglanti& b) {
            const qint64 id = personel_yaz(b, u"Ali Kaya"_s, d.unvan);
            const qint64 plan = plan_yaz(b, u"P1"_s, u"kesin"_s, u"olagan"_s, d.yil);
            const qint64 ders = ders_yaz(b, u"Fizik"_s);
            // Each duty gets its own day and session. The first d.komisyon of them are commission
            // duties and the rest invigilator duties: 12 and 16 give 28 consecutive days.
            for (int i = 0; i < d.komisyon + d.gozcu; ++i)
                gorev_yaz(b, oturum_yaz(b, plan, ders, d.ilk_gun.addDays(i)), id, i < d.komisyon ? K : G);
            return id;
        });
        const QList<GorevOzeti> ozet = gorev_havuzu_ozeti(gv.vt);
        // An assertion that ends the test is needed here, since the lines below index the first
        // element.
        ASSERT_EQ(ozet.size(), 1);
        EXPECT_EQ(ozet[0].kimlik, kisi);
        EXPECT_EQ(ozet[0].toplam, d.komisyon + d.gozcu);
        EXPECT_EQ(ozet[0].ucretsiz_komisyon, d.ucretsiz_komisyon);
        EXPECT_EQ(ozet[0].ucretsiz_gozcu, d.ucretsiz_gozcu);
        EXPECT_EQ(ozet[0].asildi_mi, d.ucretsiz_komisyon + d.ucretsiz_gozcu > 0);
        EXPECT_EQ(ozet[0].ucretlendirilebilir, d.ucretlendirilebilir);
    }
}

TEST(Gorev, PlanYokken_HepsiBos)
{
    // No settings are saved either, so the four queries must also cope with a missing school year.
    SemaliVeritabani gv;
    EXPECT_TRUE(onceki_gorev_kayitlari(gv.vt).isEmpty());
    EXPECT_TRUE(onceki_gorev_sayaclari(gv.vt).isEmpty());
    EXPECT_TRUE(gorev_havuzu_ozeti(gv.vt).isEmpty());
    EXPECT_TRUE(taslak_pencereler(gv.vt).isEmpty());
}
