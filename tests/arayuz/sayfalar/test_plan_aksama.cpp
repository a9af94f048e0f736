// The plan page after a loss: a teacher's absence and a lost hall repaired through their
// dialogs, on a plan generated for the small school stored in the real database.
#include "../destek_pencere.h"
#include "../destek_sayfa_araclari.h"

#include "../../veri/hizmet/destek_okul.h"
#include "arayuz/aksama_pencereleri.h"
#include "arayuz/girdiler.h"
#include "arayuz/sayfalar/plan_sayfasi.h"
#include "arayuz/tablo.h"
#include "arayuz/uygulama.h"
#include "veri/hizmet/hizmet.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;
using namespace arayuz;
using arayuz::sayfalar::PlanSayfasi;
using arayuz::test::acilinca;
using arayuz::test::dugme_bul;
using cekirdek::Gorevlendirme;

namespace {

// Fixture in which each test starts on the plan page with a generated plan that has not been
// saved. The page's own background generation is bypassed: the planner's result goes straight into
// the page's editing session, so no waiting is needed and the tests can begin with the dialogs.
class PlanAksamasi : public ::testing::Test {
protected:
    void SetUp() override
    {
        uyg().sayfa_goster(ADIM_PLAN);
        // Handing over the result changes just the editing session. The goster() call after it
        // makes the page draw the plan, so the two must stay in this order.
        sayfa().oturum().uretileni_al(hizmet::plan_hazirla(vt(), hizmet::test::p1_parametreleri()));
        sayfa().goster();
    }

    Uygulama& uyg() const { return ortam.uyg(); }
    const veri::Veritabani& vt() const { return uyg().vt(); }
    // A cast to a reference throws std::bad_cast if the page under ADIM_PLAN is of another type,
    // so a wrong page cannot go on as a null pointer.
    PlanSayfasi& sayfa() const { return dynamic_cast<PlanSayfasi&>(uyg().sayfa(ADIM_PLAN)); }
    const cekirdek::Plan& plan() const { return sayfa().oturum().plan(); }

    /// The person with duties on the most days and the first of those days.
    std::pair<int, QDate> en_cok_gunlu() const
    {
        // Days are kept as a set, so two duties on one day count once: duties on the 14th, 14th
        // and 16th give two days.
        std::map<int, QSet<QDate>> gunler;
        for (const Gorevlendirme& g : plan().gorevlendirmeler)
            gunler[g.personel_kimligi].insert(plan().oturum_bul(g.oturum_anahtari)->tarih);
        // The map is ordered by id and max_element keeps the first of equals, so on a tie the
        // smallest id wins and the choice is repeatable. The plan must hold at least one duty,
        // since the result is dereferenced.
        const auto en = std::max_element(gunler.begin(), gunler.end(), [](const auto& a, const auto& b) {
            return a.second.size() < b.second.size();
        });
        // A QSet has no order, so the earliest day has to be searched for.
        return {en->first, *std::min_element(en->second.begin(), en->second.end())};
    }

    /// The duties of the person on the day, as "session|role".
    QStringList gorevleri(int kimlik, const QDate& gun) const
    {
        // The entries keep the order of the plan's duty list. The test compares them with the
        // dialog's rows as whole lists, so order counts as well as content.
        QStringList gorevler;
        for (const Gorevlendirme& g : plan().gorevlendirmeler) {
            if (g.personel_kimligi == kimlik && plan().oturum_bul(g.oturum_anahtari)->tarih == gun)
                gorevler.append(g.oturum_anahtari + u'|' + cekirdek::metne(g.rol));
        }
        return gorevler;
    }

    // Members are built in declaration order and okul takes the database from ortam, so ortam must
    // come first.
    test::PencereOrtami ortam;
    hizmet::test::KucukOkul okul{ortam.uyg().vt()};
};

// The expected duties and a snapshot are taken before the dialog opens. The handler given to
// acilinca works the dialog, and the click after it opens that dialog. Results are then read from
// the page, the database and the undo history.
TEST_F(PlanAksamasi, IzinliGorevlininGunundekiGorevleriBirAdimdaDegisirGeriAlinir)
{
    const auto [izinli, gun] = en_cok_gunlu();
    const QStringList beklenen = gorevleri(izinli, gun);
    ASSERT_FALSE(beklenen.isEmpty());
    const hizmet::PlanAnlikGoruntusu once = hizmet::plan_anlik_goruntusu(plan());

    // What the list showed, and the person chosen by hand for its first duty.
    QStringList listelenen;
    // These outlive the dialog: the handler fills them and the checks after the click read them.
    QString elle_degisen;
    int elle_secilen = 0;
    acilinca<GorevliYokluguPenceresi>([&](GorevliYokluguPenceresi& p) {
        p.kisi_kutusu()->setCurrentIndex(p.kisi_kutusu()->findData(izinli));
        p.findChildren<TarihAlani*>().first()->ayarla(gun);
        test::alan_bul(&p, u"Gerekçe (ör. izinli, raporlu)"_s)->setText(u"raporlu"_s);
        dugme_bul(&p, u"Listele"_s)->click();
        for (const Satir& s : p.liste()->gorunen_satirlar()) {
            const auto& o = kayit<hizmet::YedekOnerisi>(s);
            listelenen.append(o.oturum_anahtari + u'|' + cekirdek::metne(o.rol));
            EXPECT_EQ(o.eski_kimlik, izinli);
        }
        // A duty with a second candidate gets that one instead of the proposal.
        const QList<Satir> satirlar = p.liste()->gorunen_satirlar();
        // The index runs over the visible rows, so it is also the row number to select in the
        // view. The loop stops after the first duty that suits.
        for (int i = 0; i < satirlar.size(); ++i) {
            const auto& o = kayit<hizmet::YedekOnerisi>(satirlar[i]);
            // A duty without a proposal is skipped too, because the search below compares each
            // candidate with the proposed id.
            if (o.adaylar.size() < 2 || !o.yeni_kimlik)
                continue;
            p.liste()->gorunum()->selectRow(i);
            ASSERT_EQ(p.adaylar()->gorunen_satirlar().size(), o.adaylar.size());
            // With at least two different candidates, one differs from the proposal. If the
            // proposal is 5 and the candidates are 5 and 8, this finds 8.
            const auto ikinci = std::find_if(o.adaylar.begin(), o.adaylar.end(),
                                             [&](const auto& a) { return a.kimlik != *o.yeni_kimlik; });
            elle_secilen = ikinci->kimlik;
            elle_degisen = o.oturum_anahtari;
            p.adaylar()->sec(elle_secilen);
            dugme_bul(&p, u"Öneriyi değiştir"_s)->click();
            // The selected row itself must carry the new choice, since Uygula is pressed next
            // without any further selection.
            EXPECT_EQ(kayit<hizmet::YedekOnerisi>(*p.liste()->secili_satir()).yeni_kimlik, elle_secilen);
            break;
        }
        dugme_bul(&p, u"Uygula"_s)->click();
        // A dialog still open after Uygula has refused the input. Closing it lets the test reach
        // its checks, which then report the failure.
        if (p.isVisible())
            p.reject();
    });
    dugme_bul(&sayfa(), u"Görevli izinli / raporlu…"_s)->click();

    EXPECT_EQ(listelenen, beklenen);
    // An empty key means the handler never changed a proposal, and the checks on the hand-picked
    // person would have nothing to look at.
    ASSERT_FALSE(elle_degisen.isEmpty()) << "no duty had a second candidate";
    EXPECT_TRUE(gorevleri(izinli, gun).isEmpty());
    const QList<Gorevlendirme> gorevler = plan().oturum_gorevleri(elle_degisen);
    EXPECT_TRUE(std::any_of(gorevler.begin(), gorevler.end(),
                            [&](const Gorevlendirme& g) { return g.personel_kimligi == elle_secilen; }));
    EXPECT_TRUE(sayfa().kaydedilmemis_mi());
    EXPECT_TRUE(test::bildirim_metni(uyg()).endsWith(u"Kaydetmeyi unutmayın."_s))
        << test::bildirim_metni(uyg()).toStdString();
    // The selected session shows its new people.
    sayfa().kart_secildi(elle_degisen);
    const std::map<int, QString> adlar = hizmet::personel_gorunen_adlari(hizmet::personelleri_getir(vt(), false));
    EXPECT_TRUE(sayfa().secim_etiketi()->text().contains(adlar.at(elle_secilen)));
    // The absence is stored in the database as a single entry for the person, however many duties
    // were reassigned.
    EXPECT_EQ(hizmet::musaitlik_listesi(vt(), izinli).size(), 1);

    // One undo takes the whole set back, one redo brings it again.
    const hizmet::PlanAnlikGoruntusu sonra = hizmet::plan_anlik_goruntusu(plan());
    sayfa().geri_al();
    EXPECT_EQ(hizmet::plan_anlik_goruntusu(plan()), once);
    // Nothing is left to undo after one step, so the reassignments were not recorded one by one
    // and taking over the generated plan is not a step either.
    EXPECT_FALSE(sayfa().oturum().geri_alinabilir_mi());
    sayfa().ileri_al();
    EXPECT_EQ(hizmet::plan_anlik_goruntusu(plan()), sonra);
}

// On a finalised plan the same dialog saves at once, and each replaced duty leaves a change record
// with the approval number and the reason.
TEST_F(PlanAksamasi, KesinPlandaYedeklerOnayNumarasiylaKaydedilir)
{
    // The plan is saved and then finalised on the editing session, without the page's questions.
    // The page learns of the new state through goster().
    ASSERT_TRUE(sayfa().oturum().kaydet([] { return false; }));
    sayfa().oturum().kesinlestir(u"2026/41"_s);
    sayfa().goster();
    ASSERT_TRUE(sayfa().kesin_mi());
    const auto [izinli, gun] = en_cok_gunlu();

    qsizetype listelenen = 0;
    qsizetype onerilen = 0;
    acilinca<GorevliYokluguPenceresi>([&](GorevliYokluguPenceresi& p) {
        p.kisi_kutusu()->setCurrentIndex(p.kisi_kutusu()->findData(izinli));
        p.findChildren<TarihAlani*>().first()->ayarla(gun);
        dugme_bul(&p, u"Listele"_s)->click();
        listelenen = p.liste()->gorunen_satirlar().size();
        // A bool adds 0 or 1, so this counts the rows with a substitute. With three rows and two
        // substitutes, two change records are expected and 3 - 2 = 1 duty stays with the person.
        for (const Satir& s : p.liste()->gorunen_satirlar())
            onerilen += kayit<hizmet::YedekOnerisi>(s).yeni_kimlik.has_value();
        {
            // Without an approval number the principal's approval is asked for and nothing changes.
            test::KutuYanitlayici yanit;
            // The reason is filled in before the first attempt, which leaves the approval number
            // as the missing entry the message has to name.
            test::alan_bul(&p, u"Gerekçe (ör. izinli, raporlu)"_s)->setText(u"izinli"_s);
            dugme_bul(&p, u"Uygula"_s)->click();
            ASSERT_EQ(yanit.kutular.size(), 1);
            EXPECT_EQ(yanit.kutular[0].second, u"Kesin planda görevli değişikliği müdür onay numarası ister."_s);
        }
        // The refusal left the dialog open with its list, so the second attempt needs just the
        // number.
        test::alan_bul(&p, u"Müdür onay no"_s)->setText(u"2026/44"_s);
        dugme_bul(&p, u"Uygula"_s)->click();
        if (p.isVisible())
            p.reject();
    });
    dugme_bul(&sayfa(), u"Görevli izinli / raporlu…"_s)->click();

    // With no substitute at all, the comparisons below would hold for an empty list and prove
    // nothing.
    ASSERT_GT(onerilen, 0);
    const QList<hizmet::GorevliDegisikligiSatiri> degisiklikler =
        hizmet::gorevli_degisiklikleri(vt(), *sayfa().oturum().plan_id());
    EXPECT_EQ(degisiklikler.size(), onerilen);
    for (const hizmet::GorevliDegisikligiSatiri& d : degisiklikler)
        EXPECT_EQ(std::pair(d.onay_no, d.gerekce), std::pair(u"2026/44"_s, u"izinli"_s));
    EXPECT_TRUE(sayfa().kesin_mi());
    // The reloaded plan keeps the person only where nobody could take over.
    EXPECT_EQ(gorevleri(izinli, gun).size(), listelenen - onerilen);
    EXPECT_TRUE(test::bildirim_metni(uyg()).endsWith(u"müdür onayıyla kaydedildi."_s))
        << test::bildirim_metni(uyg()).toStdString();
}

TEST_F(PlanAksamasi, KullanilamayanSalonunOturumlariListelenipBirAdimdaDuzeltilir)
{
    // Day and hall are taken from an existing session, so the expected list holds at least that
    // session.
    const cekirdek::Oturum ilk = plan().oturumlar.first();
    const int kayip = ilk.salon_kimlikleri.first();
    QStringList beklenen;
    // A session that uses several halls is affected as soon as one of them is the lost hall.
    for (const cekirdek::Oturum& o : plan().oturumlar) {
        if (o.tarih == ilk.tarih && o.salon_kimlikleri.contains(kayip))
            beklenen.append(o.anahtar);
    }
    const hizmet::PlanAnlikGoruntusu once = hizmet::plan_anlik_goruntusu(plan());

    QStringList listelenen;
    acilinca<SalonKaybiPenceresi>([&](SalonKaybiPenceresi& p) {
        p.salon_kutusu()->setCurrentIndex(p.salon_kutusu()->findData(kayip));
        p.findChildren<TarihAlani*>().first()->ayarla(ilk.tarih);
        dugme_bul(&p, u"Listele"_s)->click();
        for (const Satir& s : p.liste()->gorunen_satirlar())
            listelenen.append(kayit<hizmet::SalonDuzeltmesi>(s).oturum_anahtari);
        dugme_bul(&p, u"Uygula"_s)->click();
        if (p.isVisible())
            p.reject();
    });
    dugme_bul(&sayfa(), u"Salon kullanılamıyor…"_s)->click();

    EXPECT_EQ(listelenen, beklenen);
    // A repaired session may have changed its day or its halls. Either is accepted, as long as it
    // no longer uses the lost hall on that day.
    for (const QString& anahtar : beklenen) {
        const cekirdek::Oturum& o = *plan().oturum_bul(anahtar);
        EXPECT_FALSE(o.tarih == ilk.tarih && o.salon_kimlikleri.contains(kayip)) << anahtar.toStdString();
    }
    sayfa().geri_al();
    EXPECT_EQ(hizmet::plan_anlik_goruntusu(plan()), once);
}

} // namespace
