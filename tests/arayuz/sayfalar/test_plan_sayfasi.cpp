/*
 * Drives the plan page inside a real window over a small stored school and checks what a user
 * would meet: cards, summary chips, notices, question boxes and button states. A typical test
 * generates a plan with uret(), which waits for the background work, changes it through the
 * calendar's drop handler or the editing session, and then compares page, plan and database.
 * Answers to question boxes are queued in a KutuYanitlayici, which has to exist before the call
 * that opens the box and also records the title and text of each box. Edits made directly on the
 * editing session must be followed by goster() or gorevli_degisti(), or the page would still show
 * the earlier state. The last test checks the text of a calendar card without any window.
 */
#include "../destek_pencere.h"
#include "../destek_sayfa_araclari.h"

#include "../../veri/hizmet/destek_okul.h"
#include "arayuz/bildirim.h"
#include "arayuz/bilesenler.h"
#include "arayuz/mesgul_ortusu.h"
#include "arayuz/sayfalar/plan_sayfasi.h"
#include "arayuz/tablo.h"
#include "arayuz/takvim.h"
#include "arayuz/takvim_aramasi.h"
#include "arayuz/uygulama.h"
#include "cekirdek/kalite.h"
#include "cekirdek/takvim.h"
#include "veri/hizmet/hizmet.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;
using namespace arayuz;
using arayuz::sayfalar::PlanSayfasi;
using arayuz::test::dugme_bul;
using arayuz::test::KutuYanitlayici;

namespace {

using Kutu = QPair<QString, QString>;

/// The plan page of a window over the small school, on the ordinary September window.
class PlanSayfasiTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        uyg().sayfa_goster(ADIM_PLAN);
        // The two spaces matter: the ordinary entry reads "Eylül  14.09.2026…" and the
        // single-course one "Eylül — tek ders…", so a prefix of just "Eylül" would fit both.
        donem_sec(u"Eylül  "_s);
    }

    Uygulama& uyg() const { return ortam.uyg(); }
    const veri::Veritabani& vt() const { return uyg().vt(); }
    PlanSayfasi& sayfa() const { return dynamic_cast<PlanSayfasi&>(uyg().sayfa(ADIM_PLAN)); }
    // A reference into the page's editing session, so later edits show through it. A test that
    // needs the earlier state has to copy the plan first.
    const cekirdek::Plan& plan() const { return sayfa().oturum().plan(); }

    /// Chooses the first entry of the window box that starts with `bas`.
    void donem_sec(const QString& bas) const
    {
        QComboBox* kutu = sayfa().donem_kutusu();
        // Setting the index runs the page's own window change, which may ask about an unsaved plan
        // and put the old index back. Callers that hold an unsaved plan therefore need an answer
        // queued.
        for (int i = 0; i < kutu->count(); ++i) {
            if (kutu->itemText(i).startsWith(bas)) {
                kutu->setCurrentIndex(i);
                return;
            }
        }
        ADD_FAILURE() << "no window " << bas.toStdString();
    }

    /// Starts generation and waits for its delivery.
    void uret() const
    {
        // A freshness question would be declined here and stop the generation.
        KutuYanitlayici yanitlayici;
        // This call starts the work in the background and returns before the plan exists.
        sayfa().plan_uret();
        // The wait keeps the event loop running, which the delivery of the result to the page
        // depends on. It gives up after two minutes.
        ASSERT_TRUE(QTest::qWaitFor([] { return !suren_is_var_mi(); }, 120'000));
        ASSERT_TRUE(sayfa().plan_var_mi());
        // A box opened during generation fails here instead of being answered unnoticed. An ASSERT
        // in a helper ends just the helper, so the calling test goes on after the failure is
        // recorded.
        ASSERT_TRUE(yanitlayici.kutular.isEmpty());
    }

    QString bildirim() const
    {
        // The notice is read through its first label that has text, and an empty string stands for
        // no text at all.
        for (const QLabel* e : uyg().findChild<Bildirim*>()->findChildren<QLabel*>()) {
            if (!e->text().isEmpty())
                return e->text();
        }
        return {};
    }

    /// The window shown and active at the size it takes on a 1366 × 768 screen, where the notice
    /// lies over the page's bottom bar.
    void pencereyi_ac() const
    {
        // A maximised window would not take the size set next, so that state is dropped first.
        uyg().setWindowState(Qt::WindowNoState);
        uyg().resize(1326, 688);
        uyg().show();
        // Keyboard focus needs an active window, and the tests that type or use a shortcut depend
        // on it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&uyg()));
    }

    const Bildirim& bildirim_kutusu() const { return *uyg().findChild<Bildirim*>(); }

    /// Clicks `w` where the notice lies over it.
    void bildirim_altinda_tikla(const QWidget* w) const
    {
        test::pencerede_tikla(w, test::bildirim_altinda(bildirim_kutusu(), w));
    }

    // The key must be in the plan, because the lookup is dereferenced at once. Tests call this
    // again after each edit instead of keeping the reference, since an edit or an undo may replace
    // what it points to.
    const cekirdek::Oturum& oturum(const QString& anahtar) const { return *plan().oturum_bul(anahtar); }

    /// A written session and a weekday of the window on which no session lies.
    std::pair<QString, QDate> bos_gune_tasinacak() const
    {
        // A set of the days in use, so that a free day is a single lookup below.
        QSet<QDate> dolu;
        for (const cekirdek::Oturum& o : plan().oturumlar)
            dolu.insert(o.tarih);
        // Sessions that carry a birim_anahtari are passed over, as they are when ortak_ogrencili()
        // picks the session to move.
        const auto yazili = std::find_if(plan().oturumlar.begin(), plan().oturumlar.end(), [](const auto& o) {
            return o.oturum_turu == cekirdek::OturumTuru::YAZILI && o.birim_anahtari.isEmpty();
        });
        EXPECT_NE(yazili, plan().oturumlar.end());
        // The range is the September window shown in the box, 14.09 to 27.09. Without weekends
        // that leaves ten days, 14–18 and 21–25, and the earliest free one is returned.
        for (const QDate& gun : cekirdek::gunleri_listele(QDate(2026, 9, 14), QDate(2026, 9, 27), false)) {
            if (!dolu.contains(gun))
                return {yazili->anahtar, gun};
        }
        ADD_FAILURE() << "every day of the window holds a session";
        return {};
    }

    /// Two sessions at different times that share a student.
    std::pair<QString, QString> ortak_ogrencili() const
    {
        // The first key returned is the session to move and the second the one whose time it
        // should take. All ordered pairs are tried, because the condition on birim_anahtari
        // applies to the moved one alone.
        for (const cekirdek::Oturum& a : plan().oturumlar) {
            for (const cekirdek::Oturum& b : plan().oturumlar) {
                // Sessions at the same time are useless here, since moving one onto the other
                // would change nothing. This also rules out pairing a session with itself.
                if (a.tarih == b.tarih && a.saat == b.saat)
                    continue;
                for (const QString& ogrenci : a.ogrenci_anahtarlari) {
                    if (b.ogrenci_anahtarlari.contains(ogrenci) && a.birim_anahtari.isEmpty())
                        return {a.anahtar, b.anahtar};
                }
            }
        }
        ADD_FAILURE() << "no two sessions share a student";
        return {};
    }

    /// Moves through the calendar's drop handler, as a drop on the cell does.
    void birak(const QString& anahtar, const QDate& tarih, const QTime& saat) const
    {
        // The page has no calendar until it shows a plan, so a drop before generation stops here
        // with a clear failure.
        ASSERT_NE(sayfa().takvim(), nullptr);
        sayfa().takvim()->birakildi(anahtar, tarih, saat);
    }

    // ortam must be declared before okul, whose initialiser takes the database from the window.
    test::PencereOrtami ortam;
    hizmet::test::KucukOkul okul{ortam.uyg().vt()};
};

TEST_F(PlanSayfasiTesti, DonemSecenekleri_AltiSecenekTarihAraligiyla)
{
    const QList<sayfalar::DonemSecenegi> secenekler = sayfalar::donem_secenekleri(vt());
    ASSERT_EQ(secenekler.size(), 6);
    // The label joins the window's name, two spaces and the date range; donem_sec() relies on this
    // form.
    EXPECT_EQ(secenekler[0].metin, u"Eylül  14.09.2026–27.09.2026"_s);
    EXPECT_EQ(secenekler[0].pencere_kodu, u"P1"_s);
    EXPECT_EQ(secenekler[0].tur, cekirdek::PlanTuru::OLAGAN);
    // Without an ordinary plan the single-course week follows the window's last day.
    EXPECT_EQ(secenekler[1].metin, u"Eylül — tek ders (58/6)  28.09.2026–04.10.2026"_s);
    // The ordinary window ends on 27.09, so the single-course week starts on 28.09 and its seven
    // days run to 04.10.
    EXPECT_EQ(secenekler[1].tur, cekirdek::PlanTuru::TEK_DERS);
    EXPECT_EQ(secenekler[5].pencere_kodu, u"P3"_s);
    EXPECT_EQ(sayfa().donem_kutusu()->count(), 6);
}

// The fixture starts on the ordinary window. The test switches to the single-course one and back,
// so the button must follow the choice in both directions.
TEST_F(PlanSayfasiTesti, TekDersSecilinceTekDersDugmesiAcilir)
{
    QPushButton* tek_ders = dugme_bul(&sayfa(), u"Tek ders öğrencileri…"_s);
    EXPECT_FALSE(tek_ders->isEnabled());
    donem_sec(u"Eylül — tek ders"_s);
    EXPECT_TRUE(tek_ders->isEnabled());
    donem_sec(u"Eylül  "_s);
    EXPECT_FALSE(tek_ders->isEnabled());
}

TEST_F(PlanSayfasiTesti, BosDonem_YerTutucuVeKapaliDugmeler)
{
    EXPECT_FALSE(sayfa().plan_var_mi());
    // Before a plan exists there is no calendar object at all, rather than an empty calendar.
    EXPECT_EQ(sayfa().takvim(), nullptr);
    EXPECT_TRUE(sayfa().cip_metinleri().isEmpty());
    const auto etiketler = sayfa().findChildren<QLabel*>();
    // isHidden() reads the label's own flag and so works whether or not the window is on screen;
    // isVisible() would also depend on the parents being shown.
    EXPECT_TRUE(std::any_of(etiketler.begin(), etiketler.end(), [](const QLabel* e) {
        return !e->isHidden() && e->text() == u"Bu dönemde kayıtlı plan yok. Parametreleri seçip planı üretin."_s;
    }));
    for (const QString& metin : {u"Kaydet"_s, u"Geri al"_s, u"İleri al"_s, u"Müdür onayıyla kesinleştir"_s})
        EXPECT_FALSE(dugme_bul(&sayfa(), metin)->isEnabled()) << metin.toStdString();
}

// Spells out the steps of uret() because it has to look at the overlay between the start of the
// work and its end.
TEST_F(PlanSayfasiTesti, Uret_MesgulOrtusuArkasindaUretirTakvimiVeOzetiCizer)
{
    KutuYanitlayici yanitlayici;
    sayfa().plan_uret();
    auto* ortu = uyg().findChild<MesgulOrtusu*>();
    // The overlay must be up as soon as plan_uret() returns, before the event loop has run again.
    EXPECT_FALSE(ortu->isHidden());
    ASSERT_TRUE(QTest::qWaitFor([] { return !suren_is_var_mi(); }, 120'000));
    EXPECT_TRUE(ortu->isHidden());
    ASSERT_TRUE(sayfa().plan_var_mi());

    EXPECT_TRUE(sayfa().kaydedilmemis_mi());
    // A plan gets its id when it is saved, so a fresh one has none. Finalising, which works on a
    // saved plan, stays disabled for the same reason.
    EXPECT_FALSE(sayfa().oturum().plan_id());
    ASSERT_NE(sayfa().takvim(), nullptr);
    // Each session of the plan must have a card; a missing one would be a session the user cannot
    // see or move.
    for (const cekirdek::Oturum& o : plan().oturumlar)
        EXPECT_NE(sayfa().takvim()->kart(o.anahtar), nullptr);
    const QStringList cipler = sayfa().cip_metinleri();
    // The positions are fixed and other tests rely on them: 0 to 2 are sessions, days and duties,
    // 3 the blockers, 5 to 7 the quality figures and 8 the saved state.
    ASSERT_EQ(cipler.size(), 9);
    EXPECT_EQ(cipler[0], u"%1 oturum"_s.arg(plan().oturumlar.size()));
    EXPECT_TRUE(cipler[1].startsWith(u"%1 gün ("_s.arg(plan().gun_sayisi()))) << cipler[1].toStdString();
    EXPECT_EQ(cipler[2], u"%1 görev"_s.arg(plan().gorevlendirmeler.size()));
    EXPECT_EQ(cipler[8], u"kaydedilmedi"_s);
    EXPECT_EQ(bildirim(), u"Plan üretildi: %1 oturum, %2 gün. Kaydetmeyi unutmayın."_s.arg(plan().oturumlar.size())
                              .arg(plan().gun_sayisi()));
    EXPECT_TRUE(dugme_bul(&sayfa(), u"Kaydet"_s)->isEnabled());
    EXPECT_FALSE(dugme_bul(&sayfa(), u"Müdür onayıyla kesinleştir"_s)->isEnabled());
}

/// The quality chips of the plan on screen as the core counts it with the school's staff.
QStringList kalite_cipleri(const cekirdek::Plan& plan, const veri::Veritabani& vt)
{
    // The three texts are built in the order of chips 5 to 7, so the result can be compared
    // directly with mid(5, 3) of the page's chips.
    const cekirdek::PlanKalitesi k = cekirdek::plan_kalitesi(plan, hizmet::personelleri_getir(vt, false));
    return {u"%1 öğrenci aynı gün iki sınavda"_s.arg(k.iki_sinavli_gun),
            u"%1 öğrenci art arda sınavda"_s.arg(k.art_arda_ogrenci), u"görev farkı %1"_s.arg(k.gorev_farki)};
}

// A move by hand that puts two exams of a student in adjacent slots is the user's choice: it is
// kept, and the chips follow it, undo and redo as well.
TEST_F(PlanSayfasiTesti, KaliteCipleri_ArtArdaSinavYaratanTasimayiGosterir)
{
    uret();
    const QStringList once = kalite_cipleri(plan(), vt());
    // The generated plan must start without back-to-back exams, so that a later figure above 0 can
    // come from the move alone.
    EXPECT_EQ(once[1], u"0 öğrenci art arda sınavda"_s);
    EXPECT_EQ(sayfa().cip_metinleri().mid(5, 3), once);
    EXPECT_EQ(sayfa().cip_metinleri().last(), u"kaydedilmedi"_s);

    // A written session moved right before or after another course's session with a student of both.
    const QList<QTime>& saatler = plan().parametreler.slot_saatleri;
    // Sessions of the same course do not count as a pair here, even when they share a student.
    const auto ortak_mi = [](const cekirdek::Oturum& a, const cekirdek::Oturum& b) {
        return a.ders_adi != b.ders_adi &&
               std::any_of(a.ogrenci_anahtarlari.begin(), a.ogrenci_anahtarlari.end(),
                           [&b](const QString& o) { return b.ogrenci_anahtarlari.contains(o); });
    };
    bool tasindi = false;
    KutuYanitlayici yanitlayici;
    // The loops run over a copy, because a successful drop changes the plan's own list while they
    // are still going.
    const QList<cekirdek::Oturum> oturumlar = plan().oturumlar;
    for (const cekirdek::Oturum& a : oturumlar) {
        for (const cekirdek::Oturum& b : oturumlar) {
            const qsizetype slot = saatler.indexOf(b.saat);
            // The slots right before and after are tried. For slot 0 these are -1 and 1, and for
            // the last of six slots 4 and 6; the bounds check below drops -1 and 6.
            for (const qsizetype komsu : {slot - 1, slot + 1}) {
                // Once a move has been kept, this condition skips all remaining combinations,
                // which saves leaving three nested loops.
                if (tasindi || !a.birim_anahtari.isEmpty() || !ortak_mi(a, b) || komsu < 0 || komsu >= saatler.size())
                    continue;
                // The drop may be refused for another reason, and yanitlayici then takes the box
                // so that the search can go on.
                birak(a.anahtar, b.tarih, saatler[komsu]);
                // Whether the move was kept is read back from the plan, as the drop handler
                // reports nothing to the test.
                tasindi = oturum(a.anahtar).tarih == b.tarih && oturum(a.anahtar).saat == saatler[komsu];
            }
        }
    }
    ASSERT_TRUE(tasindi) << "no kept move next to a session of a shared student";
    const QStringList sonra = kalite_cipleri(plan(), vt());
    EXPECT_NE(sonra[1], once[1]);
    EXPECT_EQ(sayfa().cip_metinleri().mid(5, 3), sonra);

    // The chips must be counted again on undo and redo too, not just after the drop itself.
    sayfa().geri_al();
    EXPECT_EQ(sayfa().cip_metinleri().mid(5, 3), once);
    sayfa().ileri_al();
    EXPECT_EQ(sayfa().cip_metinleri().mid(5, 3), sonra);

    // An assignee change moves a duty from one person to another.
    hizmet::DuzenlemeOturumu& duzenleme = sayfa().oturum();
    // Copied, since the change below edits the list this duty is read from.
    const cekirdek::Gorevlendirme eski = plan().gorevlendirmeler.first();
    const auto adaylar = duzenleme.gorevli_adaylari(eski.oturum_anahtari, eski.rol, eski.personel_kimligi);
    ASSERT_FALSE(adaylar.isEmpty());
    ASSERT_TRUE(
        duzenleme.gorevli_degistir(eski.oturum_anahtari, eski.personel_kimligi, adaylar.first().kimlik, {}).uygulandi);
    // The page does not see an edit made directly on the session. This call is the report that the
    // dialog would send.
    sayfa().gorevli_degisti(false);
    EXPECT_EQ(sayfa().cip_metinleri().mid(5, 3), kalite_cipleri(plan(), vt()));
}

TEST_F(PlanSayfasiTesti, OzetCipleri_DarPenceredeAltSatiraGecerKesilmez)
{
    // A large school's figures are longer than the small school's: a narrower window stands in.
    pencereyi_ac();
    uyg().resize(1100, 688);
    uret();
    // Layout changes are carried out by the event loop, so widths read before this could be stale.
    QApplication::processEvents();
    const QList<QLabel*> cipler = sayfa().findChildren<QLabel*>(u"Cip"_s);
    // Comparing the counts first makes sure the loop below looks at the chips on display and not
    // at an empty list.
    ASSERT_EQ(cipler.size(), sayfa().cip_metinleri().size());
    for (const QLabel* c : cipler) {
        // A chip narrower than its size hint would cut its text. If the chips do not fit on one
        // row, they have to wrap to keep this width.
        EXPECT_GE(c->width(), c->sizeHint().width()) << c->text().toStdString();
    }
}

TEST_F(PlanSayfasiTesti, Uret_HataBaslikliKutudaGosterilir)
{
    // The field for the slot times is recognised by its content, which begins with the first slot,
    // 08:00.
    QLineEdit* slotlar = nullptr;
    for (QLineEdit* a : sayfa().findChildren<QLineEdit*>())
        if (a->text().startsWith(u"08:00"_s))
            slotlar = a;
    ASSERT_NE(slotlar, nullptr);
    // This word cannot be read as a time, so the parameters are refused.
    slotlar->setText(u"sabah"_s);
    KutuYanitlayici yanitlayici;
    sayfa().plan_uret();
    // No wait is needed: the box opens inside plan_uret(), before any background work starts,
    // which the last check of this test confirms.
    ASSERT_EQ(yanitlayici.kutular.size(), 1);
    EXPECT_EQ(yanitlayici.kutular[0].first, u"Plan üretilemedi"_s);
    EXPECT_FALSE(sayfa().plan_var_mi());
    EXPECT_FALSE(suren_is_var_mi());
}

TEST_F(PlanSayfasiTesti, Tasima_KabulEdilenTasimaGeriVeIleriAlinir)
{
    uret();
    const auto [anahtar, gun] = bos_gune_tasinacak();
    // Day and time are kept as values, because after the move the session no longer tells where it
    // came from.
    const QDate eski_gun = oturum(anahtar).tarih;
    const QTime eski_saat = oturum(anahtar).saat;
    const QTime saat(8, 0);

    birak(anahtar, eski_gun, eski_saat); // its own cell: nothing happens
    // Dropping a card on its own cell must not create an undo step, or the user would later undo
    // something with no visible effect.
    EXPECT_FALSE(dugme_bul(&sayfa(), u"Geri al"_s)->isEnabled());

    birak(anahtar, gun, saat);
    EXPECT_EQ(oturum(anahtar).tarih, gun);
    EXPECT_EQ(oturum(anahtar).saat, saat);
    EXPECT_EQ(sayfa().secili_oturum(), anahtar);
    // The card has to be a descendant of the target cell, which shows that the calendar was
    // updated along with the plan.
    EXPECT_TRUE(sayfa().takvim()->hucre(gun, saat)->isAncestorOf(sayfa().takvim()->kart(anahtar)));
    EXPECT_EQ(bildirim(), u"%1 %2 08:00 saatine taşındı."_s.arg(oturum(anahtar).ders_adi, cekirdek::tarih_yaz(gun)));
    EXPECT_TRUE(dugme_bul(&sayfa(), u"Geri al"_s)->isEnabled());

    sayfa().kisayol_geri();
    EXPECT_EQ(oturum(anahtar).tarih, eski_gun);
    EXPECT_EQ(oturum(anahtar).saat, eski_saat);
    EXPECT_TRUE(dugme_bul(&sayfa(), u"İleri al"_s)->isEnabled());
    // The move was the only step, so one undo leaves nothing further to take back.
    EXPECT_FALSE(dugme_bul(&sayfa(), u"Geri al"_s)->isEnabled());

    sayfa().kisayol_ileri();
    EXPECT_EQ(oturum(anahtar).tarih, gun);
    EXPECT_FALSE(dugme_bul(&sayfa(), u"İleri al"_s)->isEnabled());

    // A new move after an undo empties the redo stack.
    sayfa().kisayol_geri();
    // The hour differs from the undone move's 08:00, so the result shows that this new move took
    // effect and not a redo of the old one.
    birak(anahtar, gun, QTime(9, 0));
    EXPECT_EQ(oturum(anahtar).saat, QTime(9, 0));
    EXPECT_FALSE(dugme_bul(&sayfa(), u"İleri al"_s)->isEnabled());
    EXPECT_TRUE(sayfa().kaydedilmemis_mi());
}

TEST_F(PlanSayfasiTesti, Tasima_YalnizDegisenKartlarYenidenCizilir)
{
    uret();
    const auto [anahtar, gun] = bos_gune_tasinacak();
    const QDate eski_gun = oturum(anahtar).tarih;
    const QTime eski_saat = oturum(anahtar).saat;
    // The pointer is kept to show later that the calendar object itself survives a move; a full
    // rebuild would give another one.
    SurukleBirakTakvim* takvim = sayfa().takvim();
    const auto kartlar = [&] {
        // Cards are compared by address. An unchanged pointer means that the card was neither
        // removed nor created again.
        std::map<QString, const OturumKarti*> kartlar;
        for (const cekirdek::Oturum& o : plan().oturumlar)
            kartlar[o.anahtar] = takvim->kart(o.anahtar);
        return kartlar;
    };
    const auto once = kartlar();
    // Each step must leave every card but the moved one's untouched and put the moved one into
    // the cell of its new day and slot.
    const auto yalniz_tasinan_degisti = [&](const QDate& tarih, const QTime& saat) {
        ASSERT_EQ(sayfa().takvim(), takvim);
        const auto sonra = kartlar();
        for (const auto& [k, kart] : sonra) {
            if (k != anahtar) {
                // The moved card is left out of this comparison, since it may be replaced by a new
                // one in its new cell.
                EXPECT_EQ(kart, once.at(k)) << k.toStdString();
            }
        }
        ASSERT_NE(sonra.at(anahtar), nullptr);
        EXPECT_TRUE(takvim->hucre(tarih, saat)->isAncestorOf(sonra.at(anahtar)));
        // An old copy of the moved card left in the calendar would make this count larger than the
        // number of sessions.
        EXPECT_EQ(takvim->findChildren<OturumKarti*>().size(), plan().oturumlar.size());
    };

    birak(anahtar, gun, QTime(8, 0));
    yalniz_tasinan_degisti(gun, QTime(8, 0));

    // Undo has to be as sparing as the move, so the same check runs with the original day and
    // time.
    sayfa().kisayol_geri();
    yalniz_tasinan_degisti(eski_gun, eski_saat);
}

TEST_F(PlanSayfasiTesti, Sigdir_BuyukOkulunHaftasi1366x768deKaydirmadanGorunurSecimKalir)
{
    pencereyi_ac();
    uret();
    // The sessions of each slot on the five days, as a large school's plan of 96 sessions lays
    // them out.
    const QList<QList<int>> sayilar = {{4, 5, 4, 3, 1}, {4, 3, 3, 2, 3}, {5, 3, 0, 3, 3},
                                       {1, 3, 4, 3, 1}, {3, 8, 3, 3, 1}, {3, 4, 3, 5, 5}};
    // The generated result is reused for its parameters, above all the slot times; its sessions
    // are replaced below.
    cekirdek::PlanlamaSonucu sonuc = sayfa().oturum().sonuc();
    // A copy that serves as the pattern for all sessions. It must not be a reference, because the
    // page's plan is replaced further down.
    const cekirdek::Oturum ornek = plan().oturumlar.first();
    sonuc.plan.oturumlar.clear();
    // The duties name sessions that no longer exist after the line above, so they have to go as
    // well.
    sonuc.plan.gorevlendirmeler.clear();
    const QList<QDate> gunler = cekirdek::gunleri_listele(QDate(2026, 9, 14), QDate(2026, 9, 18), false);
    // The rows of the table are slots and the columns days. The value 8 in row 4, column 1 becomes
    // eight sessions on Tuesday 15.09 in the fifth slot.
    for (int s = 0; s < sayilar.size(); ++s) {
        for (int g = 0; g < gunler.size(); ++g) {
            for (int i = 0; i < sayilar[s][g]; ++i) {
                cekirdek::Oturum o = ornek;
                // The key joins slot, day and running number, so the eight sessions of that cell
                // are o4_1_0 to o4_1_7 and no key occurs twice.
                o.anahtar = u"o%1_%2_%3"_s.arg(s).arg(g).arg(i);
                o.tarih = gunler[g];
                o.saat = sonuc.plan.parametreler.slot_saatleri[s];
                sonuc.plan.oturumlar.append(o);
            }
        }
    }
    ASSERT_EQ(sonuc.plan.parametreler.slot_saatleri.size(), 6);
    // The rows add up to 17 + 15 + 14 + 12 + 18 + 20 = 96, so a mistyped table entry is noticed
    // here.
    ASSERT_EQ(sonuc.plan.oturumlar.size(), 96);
    sayfa().oturum().uretileni_al(sonuc);
    sayfa().goster();
    dugme_bul(&sayfa(), u"Tek satır"_s)->click();
    dugme_bul(&sayfa(), u"Planı sığdır"_s)->click();
    // The two buttons change the layout, and the positions measured below are right only after the
    // events have been handled.
    QApplication::processEvents();

    const SurukleBirakTakvim* takvim = sayfa().takvim();
    ASSERT_NE(takvim, nullptr);
    // The visible area is the viewport, without scroll bars and frame.
    const QRect gorunen = takvim->viewport()->rect();
    for (const cekirdek::Oturum& o : plan().oturumlar) {
        const OturumKarti* kart = takvim->kart(o.anahtar);
        ASSERT_NE(kart, nullptr);
        // Mapping into the viewport takes any scroll offset into account, so a card that needs
        // scrolling falls outside the visible rectangle.
        const QRect yer(kart->mapTo(takvim->viewport(), QPoint(0, 0)), kart->size());
        EXPECT_TRUE(kart->isVisible() && gorunen.contains(yer))
            << o.anahtar.toStdString() << " at " << yer.x() << "," << yer.y() << " " << yer.width() << "x"
            << yer.height() << " outside " << gorunen.width() << "x" << gorunen.height();
        // Still a title to read, not only its count.
        EXPECT_GE(kart->width(), SIGAN_KART_EN_AZ);
    }

    // The page built again, as on the next start, takes the choice from the settings.
    const sayfalar::PlanSayfasi yeni(uyg());
    // The second page object has nothing from the first, so a checked button here must come from
    // what was stored.
    EXPECT_TRUE(dugme_bul(&yeni, u"Tek satır"_s)->isChecked());
    EXPECT_TRUE(dugme_bul(&yeni, u"Planı sığdır"_s)->isChecked());
}

TEST_F(PlanSayfasiTesti, Tasima_YeniEngelOlusturanTasimaReddedilirPlanDegismez)
{
    uret();
    // The first session is dropped on the time of the second. They share a student, who would then
    // have two exams at once.
    const auto [tasinan, hedef] = ortak_ogrencili();
    const QDate tarih = oturum(hedef).tarih;
    const QTime saat = oturum(hedef).saat;
    // What the editing service says of the same move, on a copy of the plan.
    cekirdek::Plan kopya = plan();
    // The service's own answer supplies the expected message. It gets the raised limits of the
    // current result, so that both judge the move by the same limits.
    const hizmet::TasimaSonucu beklenen =
        hizmet::oturum_tasi(vt(), kopya, tasinan, tarih, saat, sayfa().oturum().sonuc().yukseltilen_sinirlar);
    ASSERT_FALSE(beklenen.uygulandi);
    // The whole plan is copied, so that the later comparison also catches a side effect on duties
    // or on other sessions.
    const cekirdek::Plan once = plan();

    KutuYanitlayici yanitlayici;
    birak(tasinan, tarih, saat);
    ASSERT_EQ(yanitlayici.kutular.size(), 1);
    EXPECT_EQ(yanitlayici.kutular[0].first, u"Taşıma yapılamadı"_s);
    // The text names course, date and time, then gives the service's reasons after an empty line.
    EXPECT_EQ(yanitlayici.kutular[0].second,
              u"%1 sınavı %2 %3 saatine taşınamadı.\n\n%4"_s.arg(oturum(tasinan).ders_adi, cekirdek::tarih_yaz(tarih),
                                                                 saat.toString(u"HH:mm"_s), beklenen.mesaj()));
    EXPECT_TRUE(beklenen.mesaj().contains(u"Öğrenci"_s)) << beklenen.mesaj().toStdString();
    EXPECT_EQ(plan(), once);
    // A refused move must leave no undo step behind.
    EXPECT_FALSE(dugme_bul(&sayfa(), u"Geri al"_s)->isEnabled());
}

// Two edits of different kinds go through one history, so undo has to take back the assignee first
// and the move second.
TEST_F(PlanSayfasiTesti, GeriAl_TasimaVeGorevliDegisikliginiTersSirayla)
{
    uret();
    const auto [anahtar, gun] = bos_gune_tasinacak();
    const QDate eski_gun = oturum(anahtar).tarih;
    birak(anahtar, gun, QTime(8, 0));
    ASSERT_EQ(oturum(anahtar).tarih, gun);

    // What the change-assignee dialog does on a draft, then its report to the page.
    const cekirdek::Gorevlendirme eski = plan().oturum_gorevleri(anahtar).first();
    const auto adaylar = hizmet::gorevli_adaylari(vt(), plan(), anahtar, eski.rol, eski.personel_kimligi);
    // The test takes the first candidate, so that one has to be suitable for the change below to
    // be accepted.
    ASSERT_TRUE(adaylar.first().uygun_mu);
    ASSERT_TRUE(
        sayfa().oturum().gorevli_degistir(anahtar, eski.personel_kimligi, adaylar.first().kimlik, {}).uygulandi);
    sayfa().gorevli_degisti(false);
    EXPECT_EQ(bildirim(), u"Görevli değiştirildi. Kaydetmeyi unutmayın."_s);
    // The selected session's text must already name the new person, without the card being clicked
    // again.
    EXPECT_TRUE(sayfa().secim_etiketi()->text().contains(adaylar.first().ad));
    // Reads the plan anew on each call, so the same check works before and after undo and redo.
    const auto kisiler = [this, anahtar] {
        QList<int> k;
        for (const auto& g : plan().oturum_gorevleri(anahtar))
            k.append(g.personel_kimligi);
        return k;
    };
    EXPECT_TRUE(kisiler().contains(adaylar.first().kimlik));

    sayfa().geri_al();
    EXPECT_FALSE(kisiler().contains(adaylar.first().kimlik));
    // The first undo concerns the assignee alone; the moved session must still be on its new day.
    EXPECT_EQ(oturum(anahtar).tarih, gun);
    sayfa().geri_al();
    EXPECT_EQ(oturum(anahtar).tarih, eski_gun);
    // Two redos bring the steps back in their original order, the move and then the assignee.
    sayfa().ileri_al();
    sayfa().ileri_al();
    EXPECT_EQ(oturum(anahtar).tarih, gun);
    EXPECT_TRUE(kisiler().contains(adaylar.first().kimlik));
}

TEST_F(PlanSayfasiTesti, Secim_AyniAdliKisilerBranslariylaYazilir)
{
    uret();
    const cekirdek::Oturum& o = plan().oturumlar.first();
    QList<int> komisyon;
    QList<int> gozculer;
    // The conditional picks one of the two lists, so commission members and all other roles are
    // separated in one pass.
    for (const cekirdek::Gorevlendirme& g : plan().oturum_gorevleri(o.anahtar))
        (g.rol == cekirdek::GorevRolu::KOMISYON_UYESI ? komisyon : gozculer).append(g.personel_kimligi);
    ASSERT_EQ(komisyon.size(), 2);
    ASSERT_FALSE(gozculer.isEmpty());
    // People are read before the renaming, and these copies keep the names and branches that the
    // expected lines are built from.
    std::map<int, cekirdek::Personel> kisiler;
    for (const cekirdek::Personel& p : hizmet::personelleri_getir(vt(), false))
        kisiler[p.kimlik] = p;
    // A member of the commission and a proctor each get a namesake outside the session.
    const int rehber = okul.personel.at(u"Rehber"_s);
    const int yardimci = okul.personel.at(u"Müdür Yardımcısı"_s);
    // Both namesakes must be outside the session, so that the same name occurs once in it and the
    // branch is needed because of somebody else on the staff.
    ASSERT_FALSE(komisyon.contains(rehber) || gozculer.contains(rehber) || komisyon.contains(yardimci) ||
                 gozculer.contains(yardimci));
    const cekirdek::Personel& uye = kisiler.at(komisyon.first());
    const cekirdek::Personel& gozcu = kisiler.at(gozculer.first());
    // From here on two people share the member's name, and after the next line two share the
    // proctor's.
    hizmet::test::adas_yap(vt(), rehber, uye.ad);
    hizmet::test::adas_yap(vt(), yardimci, gozcu.ad);

    // The card is selected after the renaming, so the text is built while the duplicate names are
    // in the database.
    sayfa().kart_secildi(o.anahtar);
    const QStringList satirlar = sayfa().secim_etiketi()->text().split(u'\n');
    // Just the first member has a namesake, so the branch follows that name and the second member
    // is written without one.
    EXPECT_TRUE(satirlar.contains(u"Komisyon: %1 (%2), %3"_s.arg(uye.ad, uye.brans, kisiler.at(komisyon[1]).ad)))
        << satirlar.join(u'|').toStdString();
    // The line is searched by name alone first. A missing line and a line without the branch then
    // fail at different checks.
    const auto gozcu_satiri = std::find_if(satirlar.begin(), satirlar.end(),
                                           [&](const QString& s) { return s.startsWith(u"  • %1"_s.arg(gozcu.ad)); });
    ASSERT_NE(gozcu_satiri, satirlar.end());
    EXPECT_TRUE(gozcu_satiri->startsWith(u"  • %1 (%2)"_s.arg(gozcu.ad, gozcu.brans))) << gozcu_satiri->toStdString();
}

TEST_F(PlanSayfasiTesti, TatilGunu_AciklamasiylaIsaretliSutunOlur)
{
    // A Wednesday of administrative leave and a Saturday holiday of a plan without weekends.
    const QDate izin(2026, 9, 16);
    // Holidays are stored before generation, so that both the planner and the calendar drawn
    // afterwards can take them into account.
    hizmet::tatil_ekle(vt(), izin, u"İlçe idari izni"_s);
    hizmet::tatil_ekle(vt(), QDate(2026, 9, 19), u"Cumartesi tatili"_s);
    uret();
    SurukleBirakTakvim* takvim = sayfa().takvim();
    ASSERT_NE(takvim, nullptr);
    // The first slot stands for the whole column, since this test needs one cell per day.
    const QTime ilk = plan().parametreler.slot_saatleri.first();
    ASSERT_NE(takvim->hucre(izin, ilk), nullptr);
    EXPECT_TRUE(takvim->hucre(izin, ilk)->property("tatil").toBool());
    EXPECT_FALSE(takvim->hucre(izin.addDays(1), ilk)->property("tatil").toBool());
    // Without weekends the Saturday has no column, so its holiday must not add one and the lookup
    // gives null.
    EXPECT_EQ(takvim->hucre(QDate(2026, 9, 19), ilk), nullptr);
    QStringList tatil_basliklari;
    for (const QLabel* e : takvim->findChildren<QLabel*>(u"TakvimGun"_s)) {
        if (e->property("tatil").toBool()) {
            tatil_basliklari.append(e->text());
            EXPECT_TRUE(e->toolTip().contains(u"İlçe idari izni"_s)) << e->toolTip().toStdString();
        }
    }
    // Comparing the complete list also proves that no other day is marked: one header is expected,
    // for Wednesday the 16th.
    EXPECT_EQ(tatil_basliklari, QStringList{u"Çar  16.09 • tatil"_s});
}

TEST_F(PlanSayfasiTesti, Secim_OnIkiSalonluOturumdaGorevliDugmesiGorunur)
{
    pencereyi_ac();
    uret();
    cekirdek::PlanlamaSonucu sonuc = sayfa().oturum().sonuc();
    // A reference into the local copy, so the edits below reach the page when the copy is handed
    // over.
    cekirdek::Oturum& o = sonuc.plan.oturumlar.first();
    // One person already on duty is used for all twelve halls. The test is about the length of the
    // panel's text and not about a plan that could be carried out.
    const int gozcu = sonuc.plan.oturum_gorevleri(o.anahtar).first().personel_kimligi;
    o.salon_kimlikleri.clear();
    for (int i = 1; i <= 12; ++i) {
        // Real halls are stored so that the panel finds a long name for each id. Each hall also
        // gets a proctor duty, which lengthens the text further.
        const int salon = static_cast<int>(hizmet::salon_ekle(vt(), u"Fen Bilimleri Laboratuvarı %1"_s.arg(i), 30));
        o.salon_kimlikleri.append(salon);
        sonuc.plan.gorevlendirmeler.append({.oturum_anahtari = o.anahtar,
                                            .personel_kimligi = gozcu,
                                            .rol = cekirdek::GorevRolu::GOZCU,
                                            .salon_kimligi = salon});
    }
    sayfa().oturum().uretileni_al(sonuc);
    sayfa().goster();
    sayfa().kart_secildi(o.anahtar);
    // The nested layouts of the panel settle over a few rounds of the event loop.
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();

    QPushButton* dugme_ = dugme_bul(&sayfa(), u"Görevliyi değiştir…"_s);
    ASSERT_TRUE(dugme_->isEnabled());
    // The scroll area has no accessor, so it is found by walking up from the button. A null at the
    // end means that the button is not inside one.
    QWidget* ata = dugme_->parentWidget();
    while (ata != nullptr && qobject_cast<QScrollArea*>(ata) == nullptr)
        ata = ata->parentWidget();
    ASSERT_NE(ata, nullptr);
    // The loop ended on an object for which qobject_cast succeeded, so the static cast is valid.
    auto* kaydirma = static_cast<QScrollArea*>(ata);
    const QRect gorunen = kaydirma->viewport()->rect();
    // The position is relative to the viewport before any scrolling, so the button must be
    // reachable at once.
    const QRect yeri(dugme_->mapTo(kaydirma->viewport(), QPoint(0, 0)), dugme_->size());
    EXPECT_TRUE(gorunen.contains(yeri)) << yeri.y() << " / " << gorunen.height();
    // The findings below stay within reach: the panel scrolls to them.
    kaydirma->ensureWidgetVisible(sayfa().kural_tablosu());
    // Measured after the scrolling, since the table's position in the viewport has changed with
    // it.
    const QRect tablo(sayfa().kural_tablosu()->mapTo(kaydirma->viewport(), QPoint(0, 0)),
                      sayfa().kural_tablosu()->size());
    // Part of the table in view is enough, while the button above has to be visible as a whole.
    EXPECT_TRUE(gorunen.intersects(tablo));
}

TEST_F(PlanSayfasiTesti, Arama_CtrlFAlaniSecerEslesenDersIsaretliTasimadanSonraKalir)
{
    pencereyi_ac();
    uret();
    // The key goes to the window and not to the field, so the shortcut has to do the focusing.
    QTest::keyClick(&uyg(), Qt::Key_F, Qt::ControlModifier);
    auto* kutu = qobject_cast<TakvimAramasi*>(sayfa().arama_kutusu.data());
    ASSERT_NE(kutu, nullptr);
    EXPECT_TRUE(kutu->hasFocus());

    // Typed without Turkish letters, the word still finds "İngilizce" and nothing else.
    QSignalSpy sinyal(kutu, &AramaKutusu::degisti);
    kutu->setText(u"ingiliz"_s);
    // QSignalSpy::wait() reports a signal that arrives during the wait. The search therefore has
    // to announce its change from the event loop, after setText() has returned.
    ASSERT_TRUE(sinyal.wait(5000));
    // The marks are stored by session key and not by card, so they can be compared even if a card
    // is created again.
    const auto isaretler = [this] {
        std::map<QString, OturumKarti::Arama> sonuc;
        for (const cekirdek::Oturum& o : plan().oturumlar)
            sonuc[o.anahtar] = sayfa().takvim()->kart(o.anahtar)->arama();
        return sonuc;
    };
    const std::map<QString, OturumKarti::Arama> once = isaretler();
    int eslesen = 0;
    for (const cekirdek::Oturum& o : plan().oturumlar) {
        const bool ingilizce = o.ders_adi == u"İngilizce"_s;
        eslesen += ingilizce;
        // This checks both directions: a matching card must not be faded, and each card of another
        // course must be.
        EXPECT_EQ(once.at(o.anahtar) != OturumKarti::Arama::Soluk, ingilizce) << o.ders_adi.toStdString();
    }
    EXPECT_GE(eslesen, 2) << "both stages of the course";
    ASSERT_FALSE(sayfa().takvim()->eslesmeler().isEmpty());
    // The first match is the current one, which is marked differently from the other matches.
    EXPECT_EQ(once.at(sayfa().takvim()->eslesmeler().first()), OturumKarti::Arama::Gecerli);

    // A move rebuilds the calendar; the search stays on it.
    const auto [anahtar, gun] = bos_gune_tasinacak();
    // The day changes and the hour stays the same.
    birak(anahtar, gun, oturum(anahtar).saat);
    ASSERT_EQ(oturum(anahtar).tarih, gun);
    // The comparison covers the moved card as well, and the current match has to remain the same
    // session.
    EXPECT_EQ(isaretler(), once);
}

TEST_F(PlanSayfasiTesti, Kaydet_TaslakOlarakYazarKesinlestirmeyiAcar)
{
    uret();
    sayfa().kisayol_kaydet();
    ASSERT_TRUE(sayfa().oturum().plan_id());
    EXPECT_FALSE(sayfa().kaydedilmemis_mi());
    // The database names the stored plan as the latest one of this window, so the id on the page
    // is not just a value kept in memory.
    EXPECT_EQ(hizmet::son_plani_getir(vt(), u"P1"_s), sayfa().oturum().plan_id());
    EXPECT_EQ(sayfa().cip_metinleri().last(), u"kayıtlı (#%1)"_s.arg(*sayfa().oturum().plan_id()));
    EXPECT_EQ(bildirim(), u"Plan #%1 olarak kaydedildi."_s.arg(*sayfa().oturum().plan_id()));
    // With nothing left to save the button closes, while finalising and its approval field open.
    EXPECT_FALSE(dugme_bul(&sayfa(), u"Kaydet"_s)->isEnabled());
    EXPECT_TRUE(dugme_bul(&sayfa(), u"Müdür onayıyla kesinleştir"_s)->isEnabled());
    EXPECT_TRUE(sayfa().onay_alani()->isEnabled());
}

// The notice that reports the save lies over the bottom bar, where the user types next. A click
// there has to reach the field below it.
TEST_F(PlanSayfasiTesti, Kaydet_BildirimAltindakiOnayAlaninaYazilanlarUlasir)
{
    pencereyi_ac();
    uret();
    sayfa().plan_kaydet();
    ASSERT_EQ(bildirim(), u"Plan #%1 olarak kaydedildi."_s.arg(*sayfa().oturum().plan_id()));
    QLineEdit* alan = sayfa().onay_alani();
    bildirim_altinda_tikla(alan);
    // The text goes in as typing after the click. It arrives in the field only if that click gave
    // it the focus.
    test::yaz(u"2026/41"_s);
    EXPECT_EQ(alan->text(), u"2026/41"_s);
    // The notice, still on display, keeps clear of the field being typed in.
    EXPECT_TRUE(bildirim_kutusu().isVisible());
    // Both rectangles are in window coordinates, so they can be compared although the widgets have
    // different parents.
    EXPECT_FALSE(test::penceredeki_yeri(&bildirim_kutusu()).intersects(test::penceredeki_yeri(alan)));
}

TEST_F(PlanSayfasiTesti, Tasima_BildirimdekiGeriAlVeAltindakiKaydetTiklanir)
{
    pencereyi_ac();
    uret();
    const auto [anahtar, gun] = bos_gune_tasinacak();
    const QDate eski_gun = oturum(anahtar).tarih;
    birak(anahtar, gun, QTime(8, 0));
    ASSERT_EQ(oturum(anahtar).tarih, gun);
    // The click goes to the centre of the notice's own button, so the notice must take this one
    // itself, unlike the click on Kaydet further down.
    test::pencerede_tikla(&uyg(), test::penceredeki_yeri(test::bildirim_dugmesi(bildirim_kutusu())).center());
    EXPECT_EQ(oturum(anahtar).tarih, eski_gun);

    // The move is repeated because the undo took it back, and it brings the notice over the bar
    // again.
    birak(anahtar, gun, QTime(8, 0));
    bildirim_altinda_tikla(dugme_bul(&sayfa(), u"Kaydet"_s));
    EXPECT_TRUE(sayfa().oturum().plan_id());
    EXPECT_FALSE(sayfa().kaydedilmemis_mi());
}

TEST_F(PlanSayfasiTesti, Kesinlestir_OnayNumarasiylaKilitlerTasimayiReddeder)
{
    uret();
    sayfa().plan_kaydet();
    // Kept in order to show later that finalising changes the stored plan in place and does not
    // save another one.
    const qint64 kimlik = *sayfa().oturum().plan_id();
    // Without the approval number finalising is refused before anything is asked.
    for (const QString& bos : {QString(), u"   "_s}) {
        sayfa().onay_alani()->setText(bos);
        // The confirming answer is queued although it must not be needed. If the confirmation were
        // asked after all, it would appear in the list of boxes.
        KutuYanitlayici yanitlayici({u"Kesinleştir"_s});
        sayfa().plan_kesinlestir();
        // The complete list is compared, so the refusal must be the single box. Spaces alone count
        // as an empty number.
        EXPECT_EQ(yanitlayici.kutular,
                  (QList<Kutu>{{u"Plan kesinleştirilemedi"_s,
                                u"Planı kesinleştirmek için müdür onay numarası zorunludur (SP-05)."_s}}));
        EXPECT_FALSE(sayfa().kesin_mi());
    }
    sayfa().onay_alani()->setText(u"2026/41"_s);
    {
        KutuYanitlayici yanitlayici({u"Kesinleştir"_s});
        sayfa().plan_kesinlestir();
        ASSERT_EQ(yanitlayici.kutular.size(), 1);
        EXPECT_EQ(yanitlayici.kutular[0].first, u"Planı kesinleştir"_s);
    }
    EXPECT_TRUE(sayfa().kesin_mi());
    EXPECT_EQ(sayfa().oturum().plan_id(), kimlik);
    // Read back from the database, so the finalised state is stored and not merely displayed.
    EXPECT_TRUE(hizmet::plan_yukle(vt(), kimlik).second.kesin_mi);
    EXPECT_EQ(sayfa().cip_metinleri().last(), u"kesin (müdür onaylı)"_s);
    EXPECT_EQ(bildirim(), u"Plan müdür onayıyla kesinleşti ve oturumlar kilitlendi."_s);
    EXPECT_FALSE(dugme_bul(&sayfa(), u"Müdür onayıyla kesinleştir"_s)->isEnabled());
    EXPECT_FALSE(sayfa().onay_alani()->isEnabled());

    const auto [anahtar, gun] = bos_gune_tasinacak();
    KutuYanitlayici yanitlayici;
    birak(anahtar, gun, QTime(8, 0));
    ASSERT_EQ(yanitlayici.kutular.size(), 1);
    EXPECT_EQ(yanitlayici.kutular[0], Kutu(u"Oturum taşınamadı"_s, u"Kesinleşmiş veya kilitli oturum taşınamaz."_s));
    // The lock has to hold in the plan itself; a message alone would not be enough.
    EXPECT_NE(oturum(anahtar).tarih, gun);
}

// Another copy of the program on the same database (a second computer on a shared folder)
// replaced or deleted the saved draft on screen: finalising tells so and shows what is stored.
TEST_F(PlanSayfasiTesti, Kesinlestir_BaskaYerdeDegisenPlan_SoylenirVeSayfaYenidenYuklenir)
{
    // Each case acts as the other copy and returns the id stored afterwards. The first saves the
    // same result again under a new id; the second deletes the plan and returns no id.
    const std::pair<const char*, std::function<std::optional<qint64>(const veri::Veritabani&, qint64)>> durumlar[] = {
        {"yerine kaydedildi",
         [this](const veri::Veritabani& vt_, qint64) { return hizmet::plan_kaydet(vt_, sayfa().oturum().sonuc()); }},
        {"silindi",
         [](const veri::Veritabani& vt_, qint64 kimlik) {
             hizmet::plan_sil(vt_, kimlik);
             return std::optional<qint64>();
         }},
    };
    for (const auto& [ad, baskasi] : durumlar) {
        SCOPED_TRACE(ad);
        // Each round generates and saves its own plan, because the round before leaves the page
        // with a reloaded plan or none.
        uret();
        sayfa().plan_kaydet();
        ASSERT_TRUE(sayfa().oturum().plan_id());
        // A second connection to the same file, so the page gets no word of the change through its
        // own connection.
        const veri::Veritabani oteki(vt().yol());
        const std::optional<qint64> saklanan = baskasi(oteki, *sayfa().oturum().plan_id());

        sayfa().onay_alani()->setText(u"2026/41"_s);
        KutuYanitlayici yanitlayici({u"Kesinleştir"_s});
        sayfa().plan_kesinlestir();
        // The confirmation comes first and the failure second: the change is noticed after the
        // user has agreed.
        ASSERT_EQ(yanitlayici.kutular.size(), 2);
        EXPECT_EQ(yanitlayici.kutular[1],
                  Kutu(u"Plan kesinleştirilemedi"_s,
                       u"Bu plan bu arada başka bir yerde değiştirildi veya silindi; sayfa yeniden yüklendi."_s));
        // Both sides are optional, so this covers both cases: the new id after a replacement and
        // no id after a deletion.
        EXPECT_EQ(sayfa().oturum().plan_id(), saklanan);
        EXPECT_EQ(sayfa().plan_var_mi(), saklanan.has_value());
        EXPECT_FALSE(sayfa().kesin_mi());
        if (saklanan) {
            EXPECT_EQ(sayfa().cip_metinleri().last(), u"kayıtlı (#%1)"_s.arg(*saklanan));
            EXPECT_FALSE(hizmet::plan_yukle(vt(), *saklanan).second.kesin_mi);
        }
    }
}

// The plan on screen was loaded from a draft and edited; meanwhile another copy saved its own
// draft. Saving asks instead of silently replacing the other one; declining changes nothing.
TEST_F(PlanSayfasiTesti, Kaydet_KaynagiBaskaYerdeDegisenPlan_SorarVazgecilinceDokunmaz)
{
    uret();
    sayfa().plan_kaydet();
    // The draft that the plan on screen comes from. The question shown later has to name this
    // number.
    const qint64 kaynak = *sayfa().oturum().plan_id();
    const auto [anahtar, gun] = bos_gune_tasinacak();
    birak(anahtar, gun, QTime(8, 0));
    ASSERT_TRUE(sayfa().kaydedilmemis_mi());
    const veri::Veritabani oteki(vt().yol());
    // The other copy loads the same draft and saves it again without the edit made here, which
    // makes its plan the latest one.
    const qint64 otekinin =
        hizmet::plan_kaydet(oteki, cekirdek::PlanlamaSonucu{hizmet::plan_yukle(oteki, kaynak).first, {}, {}});
    {
        KutuYanitlayici yanitlayici({u"Vazgeç"_s});
        sayfa().plan_kaydet();
        ASSERT_EQ(yanitlayici.kutular.size(), 1);
        EXPECT_EQ(yanitlayici.kutular[0].first, u"Plan başka bir yerde değişti"_s);
        EXPECT_TRUE(yanitlayici.kutular[0].second.startsWith(
            u"Ekrandaki planın açıldığı kayıtlı plan (#%1) bu arada başka bir yerde değiştirildi veya silindi."_s.arg(
                kaynak)));
    }
    // Declining must leave the other copy's plan as the latest in the database, and the edit on
    // screen must stay unsaved but intact.
    EXPECT_EQ(hizmet::son_plani_getir(vt(), u"P1"_s), otekinin);
    EXPECT_TRUE(sayfa().kaydedilmemis_mi());
    EXPECT_EQ(oturum(anahtar).tarih, gun);

    // The second attempt asks again, so declining once does not settle the question for later
    // saves.
    KutuYanitlayici yanitlayici({u"Yine de kaydet"_s});
    sayfa().plan_kaydet();
    ASSERT_EQ(yanitlayici.kutular.size(), 1);
    EXPECT_FALSE(sayfa().kaydedilmemis_mi());
    EXPECT_EQ(hizmet::son_plani_getir(vt(), u"P1"_s), sayfa().oturum().plan_id());
    // The stored plan has to contain the day moved to here, which the other copy's version does
    // not.
    EXPECT_EQ(hizmet::plan_yukle(vt(), *sayfa().oturum().plan_id()).first.oturum_bul(anahtar)->tarih, gun);
}

TEST_F(PlanSayfasiTesti, Kesinlestir_KaydedilmemisPlanUyarilir)
{
    uret();
    KutuYanitlayici yanitlayici;
    sayfa().plan_kesinlestir();
    ASSERT_EQ(yanitlayici.kutular.size(), 1);
    // The reminder to save comes instead of the confirmation, so nothing has been agreed to when
    // it appears.
    EXPECT_EQ(yanitlayici.kutular[0], Kutu(u"Kaydedilmemiş plan"_s, u"Kesinleştirmeden önce planı kaydedin."_s));
}

TEST_F(PlanSayfasiTesti, EngelliPlan_SorularakTaslakKaydedilirKesinlesemez)
{
    uret();
    // A weekend session without a reason is a blocker (SP-05) the planner never makes; the page
    // hears of the edit as it hears of any kept draft change.
    cekirdek::PlanlamaSonucu sonuc = sayfa().oturum().sonuc();
    // A reference into the local copy, which is handed to the page after the change.
    cekirdek::Oturum& o = sonuc.plan.oturumlar.first();
    o.tarih = QDate(2026, 9, 19);
    sayfa().oturum().uretileni_al(sonuc);
    sayfa().goster();
    ASSERT_NE(sayfa().cip_metinleri()[3], u"0 engel"_s);
    // The rule table: the description's tool tip names the legal basis; the filter splits.
    Tablo* kurallar = sayfa().kural_tablosu();
    // Row 0 is expected to be a blocker, here the one caused by the weekend session.
    const auto& sp05 = kayit<cekirdek::Ihlal>(kurallar->model()->satir(0));
    EXPECT_TRUE(sp05.engel_mi());
    EXPECT_EQ(kurallar->model()->index(0, 1).data(Qt::ToolTipRole).toString(),
              sp05.aciklama + u"\n\nDayanak: "_s + sp05.dayanak_metni);
    // Counts blockers among the rows the filter lets through, so the same function serves for each
    // setting.
    const auto engel_sayisi = [kurallar] {
        const QList<Satir> gorunen = kurallar->gorunen_satirlar();
        return std::count_if(gorunen.begin(), gorunen.end(),
                             [](const Satir& s) { return kayit<cekirdek::Ihlal>(s).engel_mi(); });
    };
    const qsizetype hepsi = kurallar->gorunen_satirlar().size();
    QComboBox* suzgec = nullptr;
    // The page has several boxes, and the filter is the one whose first entry offers all findings.
    for (QComboBox* k : sayfa().findChildren<QComboBox*>())
        if (k->itemText(0) == u"Bütün bulgular"_s)
            suzgec = k;
    ASSERT_NE(suzgec, nullptr);
    // Entry 1 keeps the blockers and entry 2 the rest. With seven findings, two of them blockers,
    // they show 2 and 5 rows, which add up to the full list.
    suzgec->setCurrentIndex(1);
    EXPECT_EQ(engel_sayisi(), kurallar->gorunen_satirlar().size());
    const qsizetype engeller = kurallar->gorunen_satirlar().size();
    suzgec->setCurrentIndex(2);
    EXPECT_EQ(engel_sayisi(), 0);
    EXPECT_EQ(kurallar->gorunen_satirlar().size(), hepsi - engeller);
    suzgec->setCurrentIndex(0);
    {
        KutuYanitlayici yanitlayici({u"Vazgeç"_s});
        sayfa().plan_kaydet();
        ASSERT_EQ(yanitlayici.kutular.size(), 1);
        EXPECT_EQ(yanitlayici.kutular[0].first, u"Engelli plan"_s);
        EXPECT_TRUE(yanitlayici.kutular[0].second.endsWith(u"\n\n(Kesinleştirmek için engeller giderilmelidir.)"_s));
        // Declining must not write anything, so the plan still has no id.
        EXPECT_FALSE(sayfa().oturum().plan_id());
    }
    {
        KutuYanitlayici yanitlayici({u"Taslak kaydet"_s});
        sayfa().plan_kaydet();
        // A plan with blockers may be stored as a draft once the user agrees. The ban applies to
        // finalising.
        EXPECT_TRUE(sayfa().oturum().plan_id());
    }
    sayfa().onay_alani()->setText(u"2026/41"_s);
    KutuYanitlayici yanitlayici({u"Kesinleştir"_s});
    sayfa().plan_kesinlestir();
    // The user confirms first, and the blockers are reported in a second box.
    ASSERT_EQ(yanitlayici.kutular.size(), 2);
    EXPECT_EQ(yanitlayici.kutular[1].first, u"Plan kesinleştirilemedi"_s);
    EXPECT_FALSE(sayfa().kesin_mi());
}

TEST_F(PlanSayfasiTesti, Kapanis_KaydedilmemisPlandaSorar)
{
    // Without a plan there is nothing to lose, so the page may close without a question.
    EXPECT_TRUE(sayfa().kapanabilir_mi());
    uret();
    {
        KutuYanitlayici yanitlayici({u"Vazgeç"_s});
        EXPECT_FALSE(sayfa().kapanabilir_mi());
        ASSERT_EQ(yanitlayici.kutular.size(), 1);
        EXPECT_EQ(yanitlayici.kutular[0],
                  Kutu(u"Kaydedilmemiş plan"_s, u"Kaydedilmemiş plan değişiklikleri var. Yine de çıkılsın mı?"_s));
    }
    KutuYanitlayici yanitlayici({u"Çık"_s});
    // Agreeing to leave gives permission but saves nothing, so the plan is still there for the
    // save that follows.
    EXPECT_TRUE(sayfa().kapanabilir_mi());
    sayfa().plan_kaydet();
    EXPECT_TRUE(sayfa().kapanabilir_mi());
}

// Changing the window replaces the plan on screen, so an unsaved one must be given up knowingly,
// while merely visiting another page keeps it.
TEST_F(PlanSayfasiTesti, DonemDegisimi_KaydedilmemisPlaniKorur)
{
    uret();
    const int eylul = sayfa().donem_kutusu()->currentIndex();
    {
        KutuYanitlayici yanitlayici({u"Vazgeç"_s});
        donem_sec(u"Şubat  "_s);
        ASSERT_EQ(yanitlayici.kutular.size(), 1);
        EXPECT_EQ(yanitlayici.kutular[0].first, u"Kaydedilmemiş plan"_s);
    }
    // The box had already moved to February when the question came, so declining has to put it
    // back to September.
    EXPECT_EQ(sayfa().donem_kutusu()->currentIndex(), eylul);
    EXPECT_TRUE(sayfa().plan_var_mi());

    // Leaving the page and coming back keeps the plan and its window.
    uyg().sayfa_goster(ADIM_KURUM);
    uyg().sayfa_goster(ADIM_PLAN);
    EXPECT_TRUE(sayfa().plan_var_mi());
    EXPECT_TRUE(sayfa().kaydedilmemis_mi());
    EXPECT_EQ(sayfa().donem_kutusu()->currentIndex(), eylul);

    KutuYanitlayici yanitlayici({u"Devam et"_s});
    donem_sec(u"Şubat  "_s);
    EXPECT_FALSE(sayfa().plan_var_mi());
    // The new window has no plan, so the unsaved mark must go together with the discarded one.
    EXPECT_FALSE(sayfa().kaydedilmemis_mi());
}

TEST(PlanSayfasiOnKosul, DonemTarihleriYokkenYalnizSeritGosterilir)
{
    // No school is stored here, unlike in the fixture, so the database has no term dates.
    test::PencereOrtami ortam;
    ortam.uyg().sayfa_goster(ADIM_PLAN);
    auto& sayfa = dynamic_cast<PlanSayfasi&>(ortam.uyg().sayfa(ADIM_PLAN));
    const auto* serit = sayfa.findChild<Serit*>();
    ASSERT_NE(serit, nullptr);
    EXPECT_FALSE(serit->isHidden());
    EXPECT_FALSE(serit->metin().isEmpty());
    // isEnabledTo() looks at the box and its parents up to the page. A disabled window above the
    // page therefore cannot make this check pass.
    EXPECT_FALSE(sayfa.donem_kutusu()->isEnabledTo(&sayfa));
}

// One case of the card test: a session's kind and length, and the texts and slots expected from
// them.
struct KartDurumu {
    const char* ad;
    cekirdek::OturumTuru tur;
    int sure;
    QString baslik;
    // Later slots that the session still occupies after its own starting slot.
    QList<QTime> suren;
    QString ipucu_ikinci;
};

TEST(KartBilgisi, BaslikSurenSaatlerVeIpucu)
{
    // The slots are an hour apart, so a session from 09:00 reaches into the next one when it lasts
    // more than 60 minutes. One of 60 minutes ends exactly at 10:00 and occupies none; one of 100
    // minutes ends at 10:40 and occupies the 10:00 slot but not 11:00.
    const QList<QTime> saatler = {QTime(9, 0), QTime(10, 0), QTime(11, 0)};
    const QList<KartDurumu> durumlar = {
        {"yazili", cekirdek::OturumTuru::YAZILI, 40, u"10/11 Fizik"_s, {}, u"15.09.2026 09:00–09:40"_s},
        {"kisa uygulama", cekirdek::OturumTuru::UYGULAMA, 60, u"10/11 Fizik (uyg.)"_s, {}, u"15.09.2026 09:00–10:00"_s},
        {"uzun uygulama",
         cekirdek::OturumTuru::UYGULAMA,
         100,
         u"10/11 Fizik (uyg. –10:40)"_s,
         {QTime(10, 0)},
         u"15.09.2026 09:00–10:40"_s},
    };
    for (const KartDurumu& d : durumlar) {
        cekirdek::Oturum o;
        o.anahtar = u"abc"_s;
        o.ders_adi = u"Fizik"_s;
        o.duzeyler = {10, 11};
        o.ogrenci_anahtarlari = {u"1|10/A"_s, u"2|10/A"_s, u"3|11/B"_s};
        o.oturum_turu = d.tur;
        o.tarih = QDate(2026, 9, 15);
        o.saat = QTime(9, 0);
        o.sure_dakika = d.sure;
        // Hall 7 is missing from the names passed below, so the tool tip must show "?" for it
        // while the count still says two halls.
        o.salon_kimlikleri = {1, 7};
        const KartKaydi k = sayfalar::kart_bilgisi(o, {{1, u"Salon 1"_s}}, saatler);
        // The end time appears in the title just for the case that runs into a later slot; the
        // 60-minute practical has the plain mark.
        EXPECT_EQ(k.baslik, d.baslik) << d.ad;
        EXPECT_EQ(k.suren_saatler, d.suren) << d.ad;
        // The practical mark is the end of the title that a cut keeps.
        EXPECT_EQ(k.isaret,
                  d.tur == cekirdek::OturumTuru::UYGULAMA ? d.baslik.mid(d.baslik.indexOf(u" (uyg"_s)) : QString())
            << d.ad;
        // The counts come from the session's own lists: three student keys and two hall ids.
        EXPECT_EQ(k.alt, u"3 öğrenci • 2 salon"_s) << d.ad;
        // A one-line card: the count, and a practical's mark without its end time.
        EXPECT_EQ(k.kisa_alt, u"3"_s) << d.ad;
        EXPECT_EQ(k.kisa_isaret, d.tur == cekirdek::OturumTuru::UYGULAMA ? u" (uyg.)"_s : QString()) << d.ad;
        // The tool tip has three lines: the title, the date with start and end, and the counts
        // with the hall names.
        EXPECT_EQ(k.ipucu, d.baslik + u'\n' + d.ipucu_ikinci + u"\n3 öğrenci • Salon 1, ?"_s) << d.ad;
        EXPECT_EQ(k.tur, cekirdek::metne(d.tur)) << d.ad;
        EXPECT_EQ(k.tarih, o.tarih);
        EXPECT_EQ(k.saat, o.saat);
    }
}

} // namespace
