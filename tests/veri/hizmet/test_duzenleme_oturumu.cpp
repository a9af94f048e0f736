// The editing session of a plan: undo and redo, the question before unsaved work is dropped,
// saving and finalising, approved changes of a final plan, and the stored data it judges
// every edit against, read again only once the database changed.
#include "destek_hizmet.h"
#include "destek_okul.h"
#include "veri/hizmet/hizmet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;
using namespace hizmet;
using namespace hizmet::test;

namespace {

const PlanAnahtari P1{u"P1"_s, cekirdek::PlanTuru::OLAGAN};

// Each test owns a database, a small school and a session, and SetUp hands the session a freshly
// prepared plan. Tests therefore begin with a plan that is not saved yet, and one that needs a
// stored plan has to call kaydet itself.
class DuzenlemeOturumuTesti : public ::testing::Test {
protected:
    void SetUp() override { oturum.uretileni_al(plan_hazirla(db.vt, p1_parametreleri())); }

    // A move the session keeps: some session onto a slot of another weekday of the next two weeks.
    std::pair<QString, std::pair<QDate, QTime>> tasinabilir() const
    {
        for (const cekirdek::Oturum& o : oturum.plan().oturumlar) {
            // Tries the days 1 to 13 after the session's present date and takes the first move
            // accepted, so the result depends on the order of sessions, days and slot times.
            for (int ileri = 1; ileri < 14; ++ileri) {
                const QDate gun = o.tarih.addDays(ileri);
                if (cekirdek::hafta_sonu_mu(gun))
                    continue;
                for (const QTime& saat : oturum.plan().parametreler.slot_saatleri) {
                    // Every attempt works on its own copy, so neither a refused nor an accepted
                    // trial touches the session's plan or its undo history.
                    cekirdek::Plan kopya = oturum.plan();
                    // The trial gets the raised limits of the session's current result, so it is
                    // judged under the same limits the plan was produced with.
                    if (oturum_tasi(db.vt, kopya, o.anahtar, gun, saat, oturum.sonuc().yukseltilen_sinirlar).uygulandi)
                        return {o.anahtar, {gun, saat}};
                }
            }
        }
        // ADD_FAILURE marks the test as failed without returning, which a function with a return
        // value needs; the empty pair only satisfies the signature.
        ADD_FAILURE() << "no session can move";
        return {};
    }

    // The order of these three members matters: okul and oturum are both built from db.vt, so db
    // must be constructed first and destroyed last.
    SemaliVeritabani db;
    KucukOkul okul{db.vt};
    DuzenlemeOturumu oturum{db.vt};
};

} // namespace

TEST_F(DuzenlemeOturumuTesti, YeniDuzenlemeIleriYiginiBosaltirGeriAlOncekiHaliGetirir)
{
    const auto [anahtar, hedef] = tasinabilir();
    // Taken before the move, so that the undo below can be compared with the whole plan and not
    // just with the moved date.
    const PlanAnlikGoruntusu once = plan_anlik_goruntusu(oturum.plan());
    const QDate eski_gun = oturum.plan().oturum_bul(anahtar)->tarih;
    ASSERT_TRUE(oturum.tasi(anahtar, hedef.first, hedef.second).uygulandi);
    EXPECT_TRUE(oturum.degisen_oturumlar().contains(anahtar));
    // The findings are those of the plan as it now stands.
    EXPECT_EQ(bulgu_metinleri(oturum.sonuc().ihlaller), bulgu_metinleri(plani_dogrula(db.vt, oturum.plan())));

    ASSERT_TRUE(oturum.geri_al());
    EXPECT_EQ(plan_anlik_goruntusu(oturum.plan()), once);
    EXPECT_TRUE(oturum.ileri_alinabilir_mi());
    // Redo followed by another undo leaves one step on the redo side. Without it the later check
    // that a new edit empties that side would prove nothing.
    ASSERT_TRUE(oturum.ileri_al());
    EXPECT_EQ(oturum.plan().oturum_bul(anahtar)->tarih, hedef.first);
    ASSERT_TRUE(oturum.geri_al());
    EXPECT_EQ(oturum.plan().oturum_bul(anahtar)->tarih, eski_gun);

    const cekirdek::Gorevlendirme eski = oturum.plan().oturum_gorevleri(anahtar).first();
    const QList<GorevliAdayi> adaylar = oturum.gorevli_adaylari(anahtar, eski.rol, eski.personel_kimligi);
    ASSERT_TRUE(adaylar.first().uygun_mu);
    // A different kind of edit than the move is used here: replacing an assignee must also discard
    // the redoable move while adding an undo step of its own.
    ASSERT_TRUE(oturum.gorevli_degistir(anahtar, eski.personel_kimligi, adaylar.first().kimlik, {}).uygulandi);
    EXPECT_FALSE(oturum.ileri_alinabilir_mi());
    EXPECT_TRUE(oturum.geri_alinabilir_mi());
    EXPECT_TRUE(oturum.kaydedilmemis_mi());
}

TEST_F(DuzenlemeOturumuTesti, PencereDegisinceKaydedilmemisPlanYalnizOnaylaBirakilir)
{
    // Each row says whether the plan is saved first, what the question is answered with, how often
    // it may be asked and whether the switch goes through.
    const struct {
        const char* ad;
        bool kaydet;
        bool yanit;
        int beklenen_soru;
        bool gecer;
    } durumlar[] = {
        {"kaydedilmemiş, vazgeçildi", false, false, 1, false},
        {"kaydedilmemiş, onaylandı", false, true, 1, true},
        {"kayıtlı: sorulmaz", true, false, 0, true},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A row that passes leaves the session in a window without a plan, so each round starts
        // again from a new unsaved one.
        oturum.uretileni_al(plan_hazirla(db.vt, p1_parametreleri()));
        const cekirdek::Plan once = oturum.plan();
        if (d.kaydet)
            ASSERT_TRUE(oturum.kaydet([] { return false; }));
        int soru = 0;
        // The target has the same window code P1 and differs only in the plan type, which is
        // enough to count as another window.
        const bool gecti = oturum.pencereye_gec(PlanAnahtari{u"P1"_s, cekirdek::PlanTuru::TEK_DERS}, [&] {
            ++soru;
            return d.yanit;
        });
        EXPECT_EQ(gecti, d.gecer);
        EXPECT_EQ(soru, d.beklenen_soru);
        // The single-course window has no plan; a declined switch keeps the unsaved one.
        EXPECT_EQ(oturum.plan_var_mi(), !d.gecer);
        if (!d.gecer) {
            EXPECT_EQ(oturum.plan(), once);
            EXPECT_TRUE(oturum.kaydedilmemis_mi());
        }
    }
    // The last row saved its plan and left for the other window. Going back loads that stored
    // plan, and because the callback answers no, success also shows that an empty window raises no
    // question.
    ASSERT_TRUE(oturum.pencereye_gec(P1, [] { return false; }));
    ASSERT_TRUE(oturum.plan_var_mi());
    EXPECT_EQ(oturum.plan_id(), son_plani_getir(db.vt, u"P1"_s));
    EXPECT_FALSE(oturum.kaydedilmemis_mi());
}

TEST_F(DuzenlemeOturumuTesti, KesinPlandaGorevliDegisikligiYazilirPlanYenidenYuklenir)
{
    // The callback would decline, so getting an id back means saving a new plan needed no
    // confirmation. Saving also ends the undo history, as the next check shows.
    const std::optional<qint64> kimlik = oturum.kaydet([] { return false; });
    ASSERT_TRUE(kimlik);
    EXPECT_FALSE(oturum.geri_alinabilir_mi());
    EXPECT_TRUE(oturum.kesinlesebilir_mi());
    oturum.kesinlestir(u"2026/9"_s);
    ASSERT_TRUE(oturum.kesin_mi());
    EXPECT_FALSE(oturum.kesinlesebilir_mi());
    // A final plan refuses a move by throwing, whereas the trials in tasinabilir report refusal
    // through uygulandi.
    EXPECT_THROW(oturum.tasi(oturum.plan().oturumlar.first().anahtar, QDate(2026, 9, 15), QTime(8, 0)), HizmetHatasi);

    const QString anahtar = oturum.plan().oturumlar.first().anahtar;
    const cekirdek::Gorevlendirme eski = oturum.plan().oturum_gorevleri(anahtar).first();
    const QList<GorevliAdayi> adaylar = oturum.gorevli_adaylari(anahtar, eski.rol, eski.personel_kimligi);
    ASSERT_TRUE(adaylar.first().uygun_mu);
    // On a final plan the replacement carries a reason and an approval number. The number 2026/10
    // differs from the 2026/9 used for finalising, so the check at the end can tell the two apart.
    ASSERT_TRUE(
        oturum.gorevli_degistir(anahtar, eski.personel_kimligi, adaylar.first().kimlik, u"izinli"_s, u"2026/10"_s)
            .uygulandi);
    EXPECT_EQ(oturum.plan_id(), kimlik);
    // The change goes straight to the stored plan under the same id: what the session holds equals
    // what a fresh load returns, and no undo step remains.
    EXPECT_EQ(oturum.plan(), plan_yukle(db.vt, *kimlik).first);
    EXPECT_TRUE(oturum.kesin_mi());
    EXPECT_FALSE(oturum.geri_alinabilir_mi());
    const QList<GorevliDegisikligiSatiri> degisiklikler = gorevli_degisiklikleri(db.vt, *kimlik);
    ASSERT_FALSE(degisiklikler.isEmpty());
    EXPECT_EQ(degisiklikler.first().onay_no, u"2026/10"_s);
}

TEST_F(DuzenlemeOturumuTesti, BaskaYerdeDegisenKaynakSorulurVazgecilinceKaydedilmez)
{
    const qint64 kaynak = *oturum.kaydet([] { return false; });
    const auto [anahtar, hedef] = tasinabilir();
    ASSERT_TRUE(oturum.tasi(anahtar, hedef.first, hedef.second).uygulandi);
    const veri::Veritabani oteki(db.vt.yol());
    // A second connection to the same database saves a copy of the source plan, which makes its
    // plan the latest while the session still holds an edit based on the earlier one.
    const qint64 otekinin = plan_kaydet(oteki, cekirdek::PlanlamaSonucu{plan_yukle(oteki, kaynak).first, {}, {}});

    int soru = 0;
    // The comma expression counts the question and then answers no. The declined save returns no
    // id, keeps the edit unsaved and leaves the other connection's plan as the latest.
    EXPECT_EQ(oturum.kaydet([&] { return ++soru, false; }), std::nullopt);
    EXPECT_EQ(soru, 1);
    EXPECT_TRUE(oturum.kaydedilmemis_mi());
    EXPECT_EQ(son_plani_getir(db.vt, u"P1"_s), otekinin);
    // The same save goes through once confirmed; the new plan becomes the latest and contains the
    // move made before the conflict.
    const std::optional<qint64> yeni = oturum.kaydet([] { return true; });
    ASSERT_TRUE(yeni);
    EXPECT_EQ(son_plani_getir(db.vt, u"P1"_s), yeni);
    EXPECT_EQ(plan_yukle(db.vt, *yeni).first.oturum_bul(anahtar)->tarih, hedef.first);
}

// The context is kept while nothing is written; a write, here a holiday on a day of the plan,
// makes the session judge the plan again against the new data.
TEST_F(DuzenlemeOturumuTesti, VeriDegisinceBaglamYenidenOkunur)
{
    const veri::DegisiklikDamgasi damga = db.vt.degisiklik_damgasi();
    personelleri_getir(db.vt);
    plani_dogrula(db.vt, oturum.plan());
    // Reading the staff and checking the plan leave the stamp as it was; if reads changed it, the
    // context would be read again each time.
    EXPECT_EQ(db.vt.degisiklik_damgasi(), damga);

    const QStringList once = bulgu_metinleri(oturum.sonuc().ihlaller);
    oturum.tazele();
    EXPECT_EQ(bulgu_metinleri(oturum.sonuc().ihlaller), once);
    // The holiday falls on the day of the plan's first session, so the findings are bound to
    // change. A holiday outside the plan could leave them equal and hide a stale context.
    tatil_ekle(db.vt, oturum.plan().oturumlar.first().tarih, u"Yerel tatil"_s);
    EXPECT_NE(db.vt.degisiklik_damgasi(), damga);
    oturum.tazele();
    EXPECT_NE(bulgu_metinleri(oturum.sonuc().ihlaller), once);
    EXPECT_EQ(bulgu_metinleri(oturum.sonuc().ihlaller), bulgu_metinleri(plani_dogrula(db.vt, oturum.plan())));
}

// The duty spread counts the school year's other plans too, read with the context the plan is
// judged against: again once the database changed.
TEST_F(DuzenlemeOturumuTesti, KaliteYilinDigerPlanlarininGorevleriniSayar)
{
    const QList<cekirdek::Personel> personel = personelleri_getir(db.vt, false);
    // Computed without earlier duties, this is the value expected while P1 is the only stored or
    // open plan of the year.
    const cekirdek::PlanKalitesi yalniz = cekirdek::plan_kalitesi(oturum.plan(), personel);
    EXPECT_EQ(oturum.kalite(), yalniz);

    cekirdek::PlanParametreleri p2 = p1_parametreleri();
    // Only the window code differs from P1, so the second plan is made from otherwise equal
    // parameters and adds duties for the same school.
    p2.pencere_kodu = u"P2"_s;
    plan_kaydet(db.vt, plan_hazirla(db.vt, p2));
    oturum.tazele();
    const QList<cekirdek::OncekiGorev> onceki = onceki_gorev_kayitlari(db.vt, P1);
    ASSERT_FALSE(onceki.isEmpty());
    const cekirdek::PlanKalitesi yillik = cekirdek::plan_kalitesi(oturum.plan(), personel, onceki);
    // Guards the last check: if the P2 duties did not alter the spread, the session's quality
    // would match even without counting them.
    EXPECT_NE(yillik.gorev_farki, yalniz.gorev_farki);
    EXPECT_EQ(oturum.kalite(), yillik);
}
