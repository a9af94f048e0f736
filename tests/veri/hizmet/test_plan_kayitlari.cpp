// Which saved plan of a window is the valid one.
#include "destek_hizmet.h"
#include "veri/hizmet/hizmet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace hizmet;
using cekirdek::PlanTuru;
using hizmet::test::SemaliVeritabani;

namespace {

// Checks which of several stored plans counts for a window, kind and school year. Rows are
// inserted directly by SQL, so that status, year, deletion mark and order can be combined freely,
// including mixtures that normal saving would replace or refuse. The tests describe rows by their
// differences from a regular draft of 2026-2027, and the ids returned in insertion order serve as
// the expected answers of etkin_planlar, son_plani_getir and kesin_plan.
struct PlanSatiri {
    QString pencere;
    QString tur = u"olagan"_s;
    QString yil = u"2026-2027"_s;
    QString durum = u"taslak"_s;
    // Left empty, it is stored as NULL, which is how a final plan without an approval number is
    // set up.
    std::optional<QString> onay_no{};
    int silindi = 0;
};

// Stores plans in the given order and returns their ids.
QList<qint64> planlar_yaz(const veri::Veritabani& vt, const QList<PlanSatiri>& planlar)
{
    return vt.baglan([&](veri::Baglanti& b) {
        QList<qint64> kimlikler;
        for (const PlanSatiri& p : planlar) {
            // Every row gets the same uretildi_at text, so the creation time cannot decide which
            // plan is newest; only the order of insertion can.
            b.calistir(u"INSERT INTO plan (pencere_kodu, tur, ogretim_yili, durum, mudur_onay_no, silindi_mi, "
                       u"uretildi_at) VALUES (?, ?, ?, ?, ?, ?, 'z')"_s,
                       {p.pencere, p.tur, p.yil, p.durum, p.onay_no, p.silindi});
            // Read straight after its own insert, before the next one changes the value. Position
            // i of the list therefore belongs to planlar[i].
            kimlikler.append(b.son_eklenen_id());
        }
        return kimlikler;
    });
}

} // namespace

TEST(PlanKayitlari, KesinPlanVeYeniTaslak_GecerliOlanKesin_YeniKesinOnce)
{
    SemaliVeritabani gv;
    ayarlari_kaydet(gv.vt, hizmet::test::gecerli_ayarlar());
    const QList<qint64> id = planlar_yaz(gv.vt, {
                                                    {u"P1"_s, u"olagan"_s, u"2026-2027"_s, u"kesin"_s, u"E-1"_s},
                                                    {u"P1"_s, u"olagan"_s, u"2026-2027"_s, u"kesin"_s, u"E-2"_s},
                                                    {u"P1"_s},
                                                });
    // Two rules meet here: a final plan outranks a draft stored after it, so id[2] loses, and
    // among final plans the later one wins, so id[1] beats id[0]. All three queries have to agree
    // on this.
    EXPECT_EQ(etkin_planlar(gv.vt), (EtkinPlanlar{{{u"P1"_s, PlanTuru::OLAGAN}, id[1]}}));
    EXPECT_EQ(son_plani_getir(gv.vt, u"P1"_s), id[1]);
    EXPECT_EQ(kesin_plan(gv.vt, u"P1"_s), (KesinPlan{id[1], u"E-2"_s}));
}

TEST(PlanKayitlari, TaslaklardanEnYenisi_SilinenVeBaskaYilSayilmaz_TurlerAyri)
{
    SemaliVeritabani gv;
    ayarlari_kaydet(gv.vt, hizmet::test::gecerli_ayarlar());
    // Every P2 row but one is a reason to be passed over: id[0] is older, id[2] is deleted, id[3]
    // belongs to another year and id[4] is of another kind. That leaves id[1] as the regular plan.
    const QList<qint64> id = planlar_yaz(gv.vt, {
                                                    {u"P2"_s},
                                                    {u"P2"_s},
                                                    {u"P2"_s, u"olagan"_s, u"2026-2027"_s, u"taslak"_s, {}, 1},
                                                    {u"P2"_s, u"olagan"_s, u"2025-2026"_s, u"kesin"_s, u"E-9"_s},
                                                    {u"P2"_s, u"tek_ders"_s},
                                                    {u"P3"_s, u"olagan"_s, u"2026-2027"_s, u"kesin"_s},
                                                });
    EXPECT_EQ(etkin_planlar(gv.vt), (EtkinPlanlar{{{u"P2"_s, PlanTuru::OLAGAN}, id[1]},
                                                  {{u"P2"_s, PlanTuru::TEK_DERS}, id[4]},
                                                  {{u"P3"_s, PlanTuru::OLAGAN}, id[5]}}));
    EXPECT_EQ(son_plani_getir(gv.vt, u"P2"_s, PlanTuru::TEK_DERS), id[4]);
    // A window without any plan gives an empty result, not an error.
    EXPECT_EQ(son_plani_getir(gv.vt, u"P1"_s), std::nullopt);
    // The final plan of another year is not this year's, and a draft is never final.
    EXPECT_EQ(kesin_plan(gv.vt, u"P2"_s), std::nullopt);
    // The plan is final although its number is NULL; the number comes back as a null QString.
    EXPECT_EQ(kesin_plan(gv.vt, u"P3"_s), (KesinPlan{id[5], QString()}));
    // Naming the year replaces the one from the settings, so the final plan ignored above is now
    // the only answer.
    EXPECT_EQ(etkin_planlar(gv.vt, u"2025-2026"_s), (EtkinPlanlar{{{u"P2"_s, PlanTuru::OLAGAN}, id[3]}}));
}
