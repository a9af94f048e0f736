// The road of one exam period through the real main window, page by page as a school
// administrator walks it, checked afterwards in the database and the produced files.
#include "../veri/destek_rapor.h"
#include "../veri/hizmet/destek_hizmet.h"
#include "destek_pencere.h"
#include "destek_sayfa_araclari.h"

#include "arayuz/arka_plan.h"
#include "arayuz/girdiler.h"
#include "arayuz/mesgul_ortusu.h"
#include "arayuz/satir_modeli.h"
#include "arayuz/sayfalar/basvuru.h"
#include "arayuz/sayfalar/ders.h"
#include "arayuz/sayfalar/evrak.h"
#include "arayuz/sayfalar/kurum.h"
#include "arayuz/sayfalar/personel.h"
#include "arayuz/sayfalar/plan_sayfasi.h"
#include "arayuz/sayfalar/salon.h"
#include "arayuz/sayfalar/sorumluluk.h"
#include "arayuz/tablo.h"
#include "arayuz/takvim.h"
#include "arayuz/uygulama.h"
#include "cekirdek/takvim.h"
#include "evrak/uretici.h"
#include "evrak/zip_paketi.h"
#include "veri/hizmet/hizmet.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace arayuz;
using arayuz::test::alan_bul;
using arayuz::test::bekle;
using arayuz::test::bildirim_metni;
using arayuz::test::dugme_bul;
using arayuz::test::KutuYanitlayici;

namespace {

using Kutu = QPair<QString, QString>;

QString ornek(const QString& ad)
{
    return veri::test::ornek(ad);
}

/// Chooses the entry of `kutu` whose text starts with `bas`; fails the test when there is none.
void sec(QComboBox* kutu, const QString& bas)
{
    // Takes the first match and stops; later entries with the same beginning are not considered.
    for (int i = 0; i < kutu->count(); ++i) {
        if (kutu->itemText(i).startsWith(bas)) {
            kutu->setCurrentIndex(i);
            return;
        }
    }
    ADD_FAILURE() << "no entry " << bas.toStdString();
}

/// The freshness questions before an ordinary plan, each answered with "Devam et".
bool yalniz_tazelik_sorulari(const QList<Kutu>& kutular)
{
    // An empty list passes too, so it is fine if no question was asked; any other box title makes
    // this false.
    return std::all_of(kutular.begin(), kutular.end(), [](const Kutu& k) {
        return k.first == u"Liste güncel mi?"_s || k.first == u"Başvuru işaretleri güncel mi?"_s;
    });
}

class Senaryo : public ::testing::Test {
protected:
    Senaryo() { qputenv("KELVORA_GUNCELLEME_DENETIMI", "0"); }
    ~Senaryo() override
    {
        // The destructor body runs before the members are destroyed, so running jobs are waited
        // for while the window still exists.
        EXPECT_TRUE(bekle([] { return !suren_is_var_mi(); }));
    }

    Uygulama& uyg() const { return ortam->uyg(); }
    const veri::Veritabani& vt() const { return uyg().vt(); }

    /// Clicks the rail button of step `sira` and returns its page.
    template <typename T>
    T& adim(int sira) const
    {
        // The rail buttons and the pages share one numbering, so the same index clicks the button
        // and fetches the page. The cast is to a reference: a page of another type throws instead
        // of giving a null pointer.
        uyg().findChildren<QPushButton*>(u"NavDugme"_s).at(sira)->click();
        EXPECT_EQ(uyg().etkin_sira(), sira);
        return dynamic_cast<T&>(uyg().sayfa(sira));
    }

    std::unique_ptr<test::PencereOrtami> ortam = std::make_unique<test::PencereOrtami>();
};

// ---------------------------------------------------------------------------------------------
// The road, step by step. Each step leaves the database as the next one needs it.

class DonemYolu : public Senaryo {
protected:
    // Fills in the school settings and saves them, then adds the leave days. The later steps rely
    // on the window and the leave stored here.
    void kurum_ayarlari()
    {
        auto& s = adim<sayfalar::KurumSayfasi>(ADIM_KURUM);
        const std::map<QString, QString> metinler = {{u"okul_adi"_s, u"Kelvora Anadolu Lisesi"_s},
                                                     {u"mudur_adi"_s, u"Hülya Demir"_s},
                                                     {u"il"_s, u"Ankara"_s},
                                                     {u"ilce"_s, u"Çankaya"_s},
                                                     {u"ogretim_yili"_s, u"2026-2027"_s}};
        for (const auto& [anahtar, metin] : metinler)
            qobject_cast<QLineEdit*>(s.alan(anahtar))->setText(metin);
        // These dates are set before saving, because the exam window is read back from the stored
        // settings just below.
        qobject_cast<TarihAlani*>(s.alan(u"birinci_donem_baslangic"_s))->ayarla(QDate(2026, 9, 14));
        qobject_cast<TarihAlani*>(s.alan(u"ikinci_donem_baslangic"_s))->ayarla(QDate(2027, 2, 1));
        qobject_cast<TarihAlani*>(s.alan(u"ikinci_donem_bitis"_s))->ayarla(QDate(2027, 6, 25));
        dugme_bul(&s, u"Kaydet"_s)->click();
        ASSERT_EQ(bildirim_metni(uyg()), u"Kurum ayarları kaydedildi."_s);

        // Kept in the fixture: the announcement date and the search for a free day are both worked
        // out from this window.
        pencere = hizmet::pencereleri_getir(vt()).at(u"P2"_s);
        // Two days of administrative leave inside the February window.
        const QList<QDate> gunler = cekirdek::gunleri_listele(pencere.first, pencere.second, false);
        // The second and third listed days, leaving the first one free. The same set is later used
        // to check that no exam falls on leave.
        tatiller = {gunler[1], gunler[2]};
        s.tatil_baslangici()->ayarla(gunler[1]);
        s.tatil_bitisi()->ayarla(gunler[2]);
        s.tatil_aciklamasi()->setText(u"İdari izin"_s);
        dugme_bul(&s, u"Ekle"_s)->click();
        EXPECT_EQ(bildirim_metni(uyg()), u"2 tatil günü eklendi."_s);
        EXPECT_EQ(hizmet::tatilleri_getir(vt()), tatiller);
    }

    void salonlar()
    {
        auto& s = adim<sayfalar::SalonSayfasi>(ADIM_SALON);
        // The same two fields and button serve for all three rooms; every pass overwrites what the
        // last one typed.
        for (const auto& [ad, kapasite] : {std::pair{u"Z-1"_s, 30}, {u"Z-2"_s, 24}, {u"Kütüphane"_s, 16}}) {
            s.ad_alani()->setText(ad);
            s.kapasite_alani()->setValue(kapasite);
            dugme_bul(&s, u"Ekle / güncelle"_s)->click();
        }
        EXPECT_EQ(hizmet::salonlari_getir(vt()).size(), 3);
    }

    // Imports the staff list in two stages, a preview and an approval, and both run in the
    // background.
    void personel()
    {
        auto& s = adim<sayfalar::PersonelSayfasi>(ADIM_OGRETMEN);
        s.onizle(ornek(u"personel_okul.xlsx"_s));
        // The file is read in the background, so the preview can be checked only when the page
        // reports that it has finished.
        ASSERT_TRUE(bekle([&] { return !s.is_suruyor(); }));
        ASSERT_TRUE(s.onizleme_modu());
        EXPECT_TRUE(hizmet::personel_ayrintili_liste(vt()).isEmpty()) << "a preview writes nobody";
        // Set up before the click, so the confirmation finds its answer ready.
        KutuYanitlayici yanit({u"Onayla"_s});
        dugme_bul(&s, u"Farkları onayla"_s)->click();
        // The approval is a background job as well; without this wait the list could be counted
        // before it is written.
        ASSERT_TRUE(bekle([&] { return !s.is_suruyor(); }));
        ASSERT_EQ(yanit.kutular.size(), 1);
        EXPECT_EQ(yanit.kutular[0].first, u"Personel listesini güncelle"_s);
        EXPECT_FALSE(s.onizleme_modu());
        EXPECT_EQ(hizmet::personel_ayrintili_liste(vt()).size(), 35);
    }

    // Imports the failed-course report by preview and approval, then remembers the students by
    // school number for the steps that follow.
    void sorumluluk()
    {
        auto& s = adim<sayfalar::SorumlulukSayfasi>(ADIM_SORUMLULUK);
        // Replaces the file dialog with a function that returns the sample report, so no native
        // window opens.
        s.dosya_sor = [] { return ornek(u"sorumluluk_bolumlu.xlsx"_s); };
        dugme_bul(&s, u"Rapor seç ve önizle"_s)->click();
        // Waits until no background job is left at all, where the staff step asked its own page.
        ASSERT_TRUE(bekle([] { return !suren_is_var_mi(); }));
        ASSERT_TRUE(s.onizlemede_mi());
        KutuYanitlayici yanit({u"Onayla"_s});
        dugme_bul(&s, u"Önizlemeyi onayla"_s)->click();
        ASSERT_EQ(yanit.kutular.size(), 1);
        EXPECT_EQ(yanit.kutular[0].first, u"Sorumluluk kayıtlarını güncelle"_s);
        EXPECT_EQ(bildirim_metni(uyg()), u"Sorumluluk kayıtları güncellendi."_s);
        EXPECT_EQ(hizmet::sorumluluk_kayitlari(vt()).size(), 7);
        for (const hizmet::BasvuruSatiri& b : hizmet::basvuru_tablosu(vt(), u"P2"_s))
            ogrenciler[b.okul_no] = b;
        // The seven records belong to four students; each of them has one entry in the map.
        ASSERT_EQ(ogrenciler.size(), 4);
    }

    QString secili_ders(const sayfalar::DersSayfasi& s) const
    {
        // Gives an empty string when no row is selected, which the matching loop uses to notice
        // that it ran out of courses too early.
        const auto satir = s.tablo()->secili_satir();
        return satir ? kayit<sayfalar::DersGorunumu>(*satir).ders.ad : QString();
    }

    /// Every course to its own branch; Felsefe, which no teacher of the school covers, to a
    /// branch added to the pool.
    void dersler()
    {
        auto& s = adim<sayfalar::DersSayfasi>(ADIM_DERS);
        // The branch has to be in the pool before the loop, because the course Felsefe is matched
        // by choosing an entry with that same name.
        alan_bul(&s, u"Okulda öğretmeni olmayan branş (ör. Felsefe)"_s)->setText(u"Felsefe"_s);
        dugme_bul(&s, u"Branş havuzuna ekle"_s)->click();
        EXPECT_EQ(bildirim_metni(uyg()), u"Felsefe branş havuzuna eklendi."_s);

        QComboBox* brans = s.findChildren<QComboBox*>().at(0);
        QLineEdit* gerekce = nullptr;
        // The reason field is recognised by the text it starts with, so it must be found before
        // that text is cleared.
        for (QLineEdit* a : s.findChildren<QLineEdit*>())
            if (a->text() == u"Zümre kararı"_s)
                gerekce = a;
        ASSERT_NE(gerekce, nullptr);
        // Fetched once, as the loop count and for the first id; the changes are read back with
        // fresh queries.
        const QList<hizmet::DersSatiri> liste = hizmet::dersleri_listele(vt());
        ASSERT_EQ(liste.size(), 7);
        ASSERT_TRUE(s.tablo()->sec(liste.first().kimlik));

        // The reason is mandatory: without it nothing is matched.
        gerekce->clear();
        // Course and branch carry the same name here, so the course's own name finds its branch.
        // With a valid branch chosen, the missing reason is the only ground for refusal.
        brans->setCurrentIndex(brans->findText(secili_ders(s)));
        {
            KutuYanitlayici yanit;
            dugme_bul(&s, u"Kaydet"_s)->click();
            ASSERT_EQ(yanit.kutular.size(), 1);
            EXPECT_EQ(yanit.kutular[0],
                      Kutu(u"Eşleme kaydedilemedi"_s, u"Eşleme kararının gerekçesi zorunludur; denetimde sorulur."_s));
        }
        // The refusal must also hold in the database: the first course still has no branch.
        EXPECT_TRUE(hizmet::dersleri_listele(vt()).first().brans.isEmpty());

        gerekce->setText(u"Zümre kararı 2026/7"_s);
        // Every click saves the selected course and moves to the next unmatched one, so the course
        // is read again on each pass. Seven passes cover the seven courses, and the last finds
        // none left.
        for (qsizetype i = 0; i < liste.size(); ++i) {
            const QString ders = secili_ders(s);
            ASSERT_FALSE(ders.isEmpty()) << "after " << i << " courses";
            brans->setCurrentIndex(brans->findText(ders));
            // If the branch is not in the list, findText() gives -1 and the box goes empty.
            // Stopping here names the course before a wrong match is saved.
            ASSERT_EQ(brans->currentText(), ders);
            dugme_bul(&s, u"Kaydet ve sıradaki eşlenmemiş"_s)->click();
        }
        EXPECT_EQ(bildirim_metni(uyg()), u"Eşlenmemiş ders kalmadı."_s);
        for (const hizmet::DersSatiri& d : hizmet::dersleri_listele(vt())) {
            EXPECT_EQ(d.brans, d.ad);
            // The language course is examined in two stages by suggestion.
            EXPECT_EQ(d.iki_asamali_mi, d.ad == u"Türk Dili ve Edebiyatı"_s) << d.ad.toStdString();
        }
    }

    /// The 12th-grade student could not graduate and applies; the student with an absence notice
    /// does not and stays out of the plan.
    void basvurular()
    {
        auto& s = adim<sayfalar::BasvuruSayfasi>(ADIM_BASVURU);
        sec(s.findChildren<QComboBox*>().first(), cekirdek::pencere_adi(u"P2"_s));
        ASSERT_EQ(s.kod(), u"P2"_s);
        // Ids are taken from the map filled by the import step, so that step must have run.
        const qint64 bekleyen = ogrenciler.at(u"3005"_s).ogrenci_id;
        const qint64 devamsiz = ogrenciler.at(u"2001"_s).ogrenci_id;
        // Each mark applies to the rows selected at that moment, so the two students are selected
        // and marked one after the other.
        test::satirlari_sec(s.isaret_tablosu(), {bekleyen});
        dugme_bul(&s, u"Beklemeli işaretle"_s)->click();
        test::satirlari_sec(s.isaret_tablosu(), {devamsiz});
        dugme_bul(&s, u"Devamsız işaretle"_s)->click();

        s.sekmeler()->setCurrentIndex(1);
        // Three weeks before the first day of the window; the application date below is counted
        // from this day.
        const QDate duyuru = pencere.first.addDays(-21);
        s.sekmeler()->widget(1)->findChildren<TarihAlani*>().at(0)->ayarla(duyuru);
        alan_bul(&s, u"ör. Okul Müdürlüğünün 2026/11 sayılı duyurusu"_s)->setText(u"2027/2"_s);
        {
            KutuYanitlayici yanit;
            dugme_bul(&s, u"Duyuruyu kaydet"_s)->click();
            // Any box here would mean the announcement was refused; its text is printed to show
            // why.
            EXPECT_TRUE(yanit.kutular.isEmpty()) << yanit.kutular.value(0).second.toStdString();
        }
        ASSERT_TRUE(hizmet::duyuru_getir(vt(), u"P2"_s));

        s.sekmeler()->setCurrentIndex(2);
        // Finds a radio button by its label, since the choices are reached through no accessor of
        // the page.
        const auto radyo = [&s](const QString& metin) {
            for (QRadioButton* r : s.findChildren<QRadioButton*>())
                if (r->text() == metin)
                    return r;
            // The cast is needed because both returns of the lambda must have the same type, and a
            // bare nullptr has its own.
            return static_cast<QRadioButton*>(nullptr);
        };
        ASSERT_TRUE(s.karar_tablosu()->sec(bekleyen));
        radyo(u"Başvurdu"_s)->setChecked(true);
        // Two days after the announcement, which is 19 days before the window opens.
        s.sekmeler()->widget(2)->findChild<TarihAlani*>()->ayarla(duyuru.addDays(2));
        alan_bul(&s, u"Dilekçe tarih/sayı"_s)->setText(u"2027/31"_s);
        dugme_bul(&s, u"Kaydet ve sonrakine geç"_s)->click();
        // Saving must have moved the selection to the other undecided student, for the next
        // decision applies to whoever is selected.
        ASSERT_EQ(kayit<hizmet::BasvuruSatiri>(*s.karar_tablosu()->secili_satir()).ogrenci_id, devamsiz);
        radyo(u"Başvurmadı (plan dışı)"_s)->setChecked(true);
        dugme_bul(&s, u"Kaydet ve sonrakine geç"_s)->click();
        EXPECT_EQ(bildirim_metni(uyg()), u"Kararı bekleyen başka öğrenci kalmadı."_s);
        // The map still holds the rows from before the decisions, so it is read again; the
        // statuses below come from the database.
        for (const hizmet::BasvuruSatiri& b : hizmet::basvuru_tablosu(vt(), u"P2"_s))
            ogrenciler[b.okul_no] = b;
        EXPECT_EQ(ogrenciler.at(u"3005"_s).basvuru_durumu, u"basvurdu"_s);
        EXPECT_EQ(ogrenciler.at(u"2001"_s).basvuru_durumu, u"basvurmadi"_s);
    }

    // Fetches the page without clicking the rail, so it can be used while another page is on
    // display.
    sayfalar::PlanSayfasi& plan_sayfasi() const { return dynamic_cast<sayfalar::PlanSayfasi&>(uyg().sayfa(ADIM_PLAN)); }
    // A live view of the editing session, not a snapshot. A step that wants to compare before and
    // after must copy it.
    const cekirdek::Plan& plan() const { return plan_sayfasi().oturum().plan(); }
    // The key must exist in the current plan, since the lookup result is dereferenced without a
    // check.
    const cekirdek::Oturum& oturum(const QString& anahtar) const { return *plan().oturum_bul(anahtar); }
    // Students are keyed in the plan by school number and section joined with a bar; the section
    // comes from the map filled by the import step.
    QString anahtar(const QString& okul_no) const { return okul_no + u'|' + ogrenciler.at(okul_no).sube; }

    // Generates the plan for the February window and checks who and which days are in it.
    void uret()
    {
        auto& s = adim<sayfalar::PlanSayfasi>(ADIM_PLAN);
        sec(s.donem_kutusu(), u"Şubat  "_s);
        // Two answers, one for each freshness question that may come up.
        KutuYanitlayici yanit({u"Devam et"_s, u"Devam et"_s});
        dugme_bul(&s, u"Planı üret"_s)->click();
        ASSERT_TRUE(bekle([] { return !suren_is_var_mi(); }));
        EXPECT_TRUE(yalniz_tazelik_sorulari(yanit.kutular)) << yanit.kutular.value(0).first.toStdString();
        ASSERT_TRUE(s.plan_var_mi());
        EXPECT_EQ(plan().parametreler.pencere_kodu, u"P2"_s);
        // The fourth chip counts the blockers; the later steps start from a plan without any.
        EXPECT_EQ(s.cip_metinleri().value(3), u"0 engel"_s);

        // The applicant is planned, the student who did not apply is not; no exam on leave days.
        QSet<QString> planlanan;
        // Students are gathered in a set, so one with several exams counts once.
        for (const cekirdek::Oturum& o : plan().oturumlar) {
            for (const QString& ogrenci : o.ogrenci_anahtarlari)
                planlanan.insert(ogrenci);
            EXPECT_FALSE(tatiller.contains(o.tarih)) << o.ders_adi.toStdString();
        }
        // Exact equality works both ways: the three expected students are present, and 2001, who
        // did not apply, is absent.
        EXPECT_EQ(planlanan, (QSet<QString>{anahtar(u"1234"_s), anahtar(u"1240"_s), anahtar(u"3005"_s)}));
    }

    /// A session of `ogrenci` and a weekday of the window without any session or leave.
    std::pair<QString, QDate> bos_gune_tasinacak(const QString& ogrenci) const
    {
        // Starting from the leave days makes them count as taken, so one set rules out both kinds
        // of day.
        QSet<QDate> dolu = tatiller;
        for (const cekirdek::Oturum& o : plan().oturumlar)
            dolu.insert(o.tarih);
        // The first session the student sits is enough; the move needs only its key.
        const auto oturum_ = std::find_if(plan().oturumlar.begin(), plan().oturumlar.end(),
                                          [&](const auto& o) { return o.ogrenci_anahtarlari.contains(ogrenci); });
        EXPECT_NE(oturum_, plan().oturumlar.end());
        // Days are tried in the order listed, and the first one not taken is returned.
        for (const QDate& gun : cekirdek::gunleri_listele(pencere.first, pencere.second, false)) {
            if (!dolu.contains(gun))
                return {oturum_->anahtar, gun};
        }
        ADD_FAILURE() << "every day of the window is taken";
        return {};
    }

    /// Moves, refuses, undoes and redoes on the calendar; then saves and finalises.
    void duzenle_kaydet_kesinlestir()
    {
        // The plan page is still the one on display from the generation step, so no rail click is
        // needed.
        auto& s = plan_sayfasi();
        // A move to a free day is kept.
        const auto [tasinan, gun] = bos_gune_tasinacak(anahtar(u"1240"_s));
        // A copy, because the plan behind plan() changes with the move; undo is compared with it
        // later.
        const cekirdek::Plan once = plan();
        // The drop is given directly as session key, day and time, without moving the mouse.
        s.takvim()->birakildi(tasinan, gun, QTime(9, 0));
        ASSERT_EQ(oturum(tasinan).tarih, gun);
        EXPECT_EQ(bildirim_metni(uyg()),
                  u"%1 %2 09:00 saatine taşındı."_s.arg(oturum(tasinan).ders_adi, cekirdek::tarih_yaz(gun)));
        const cekirdek::Plan tasinmis = plan();

        // Two courses of the same student at one time would be a new blocker: refused.
        QList<const cekirdek::Oturum*> ayse;
        for (const cekirdek::Oturum& o : plan().oturumlar)
            if (o.ogrenci_anahtarlari.contains(anahtar(u"1234"_s)))
                ayse.append(&o);
        // At least two sessions are needed, one to move and one to collide with.
        ASSERT_GE(ayse.size(), 2);
        // Both are copied, so the expected message can be built from their old values whatever
        // happens to the plan.
        const cekirdek::Oturum kaynak = *ayse[0];
        const cekirdek::Oturum hedef = *ayse[1];
        {
            KutuYanitlayici yanit;
            // The first session is dropped exactly on the day and time of the second, which would
            // put the student in two exams at once.
            s.takvim()->birakildi(kaynak.anahtar, hedef.tarih, hedef.saat);
            ASSERT_EQ(yanit.kutular.size(), 1);
            EXPECT_EQ(yanit.kutular[0].first, u"Taşıma yapılamadı"_s);
            EXPECT_TRUE(yanit.kutular[0].second.startsWith(u"%1 sınavı %2 %3 saatine taşınamadı.\n\n"_s.arg(
                kaynak.ders_adi, cekirdek::tarih_yaz(hedef.tarih), hedef.saat.toString(u"HH:mm"_s))))
                << yanit.kutular[0].second.toStdString();
            EXPECT_TRUE(yanit.kutular[0].second.contains(u"Öğrenci"_s)) << yanit.kutular[0].second.toStdString();
        }
        // The refused move must leave the plan as it was after the accepted one.
        EXPECT_EQ(plan(), tasinmis);

        // One undo goes straight back to the plan before the first move, so the refused move left
        // no step of its own in the history.
        dugme_bul(&s, u"Geri al"_s)->click();
        EXPECT_EQ(plan(), once);
        dugme_bul(&s, u"İleri al"_s)->click();
        EXPECT_EQ(plan(), tasinmis);
        // Remembered for the end of the test, where the stored plan must show the session on this
        // day.
        tasinan_oturum = {tasinan, gun};

        dugme_bul(&s, u"Kaydet"_s)->click();
        ASSERT_TRUE(s.oturum().plan_id());
        // Read only after the check above that saving gave the plan an id; the document step and
        // the final checks use it.
        plan_id = *s.oturum().plan_id();
        EXPECT_EQ(bildirim_metni(uyg()), u"Plan #%1 olarak kaydedildi."_s.arg(plan_id));

        // The approval number goes in before the button is pressed; the test later expects it in
        // the stored plan.
        s.onay_alani()->setText(u"2027/15"_s);
        KutuYanitlayici yanit({u"Kesinleştir"_s});
        dugme_bul(&s, u"Müdür onayıyla kesinleştir"_s)->click();
        ASSERT_EQ(yanit.kutular.size(), 1);
        EXPECT_EQ(yanit.kutular[0].first, u"Planı kesinleştir"_s);
        EXPECT_TRUE(s.kesin_mi());
        EXPECT_EQ(s.cip_metinleri().last(), u"kesin (müdür onaylı)"_s);
    }

    // Produces the documents, checks whose names they contain and records one hand-over of exam
    // papers.
    void evrak_ve_teslim()
    {
        auto& s = adim<sayfalar::EvrakSayfasi>(ADIM_EVRAK);
        s.donem_kutusu()->setCurrentIndex(s.donem_kutusu()->findText(cekirdek::pencere_adi(u"P2"_s)));
        // Choosing the window must bring up the plan just saved, or the documents would be about
        // something else.
        ASSERT_EQ(s.plan_id(), plan_id);

        // Replaces the folder dialog with the temporary folder owned by the fixture.
        s.klasor_sec = [this](const QString&) { return belge_klasoru.path(); };
        dugme_bul(&s, u"Klasör seç ve üret"_s)->click();
        ASSERT_TRUE(bekle([&] { return !s.uretim_suruyor_mu(); }));
        EXPECT_EQ(bildirim_metni(uyg()),
                  u"7 belge %1 klasörüne yazıldı."_s.arg(QDir::toNativeSeparators(belge_klasoru.path())));
        ASSERT_EQ(evrak::EVRAKLAR.size(), 7);
        for (const evrak::EvrakTuru& t : evrak::EVRAKLAR) {
            QFile dosya(QDir(belge_klasoru.path()).filePath(t.dosya_adi));
            ASSERT_TRUE(dosya.open(QIODevice::ReadOnly)) << t.dosya_adi.toStdString();
            // A Word document is a zip package whose main text is in word/document.xml; that entry
            // is kept under the document's key for the searches below.
            for (const evrak::zip::Girdi& g : evrak::zip::girdileri_oku(dosya.readAll())) {
                if (g.ad == u"word/document.xml"_s)
                    belgeler[t.anahtar] = QString::fromUtf8(g.icerik);
            }
            EXPECT_TRUE(belgeler.contains(t.anahtar)) << t.dosya_adi.toStdString();
        }
        // Duty lists name the teachers; the public notices name neither them nor the students,
        // and the student who did not apply is on no list.
        EXPECT_TRUE(belgeler[u"03_gorevlendirme_cizelgesi"_s].contains(u"Öğretmen"_s));
        // Every name fragment is looked for in both notices. Students appear in the second one by
        // school number only.
        for (const QString& ilan : {u"05_ilan_sinav_takvimi"_s, u"06_ilan_ogrenci_cizelgesi"_s}) {
            for (const QString& ad : {u"Öğretmen"_s, u"Yılmaz"_s, u"Mehmet"_s, u"Demir"_s})
                EXPECT_FALSE(belgeler[ilan].contains(ad)) << ilan.toStdString() << ' ' << ad.toStdString();
        }
        for (const QString& no : {u"1234"_s, u"1240"_s, u"3005"_s})
            EXPECT_TRUE(belgeler[u"06_ilan_ogrenci_cizelgesi"_s].contains(no)) << no.toStdString();
        EXPECT_FALSE(belgeler[u"06_ilan_ogrenci_cizelgesi"_s].contains(u"2001"_s));

        s.findChild<QTabWidget*>()->setCurrentIndex(1);
        const Satir ilk = s.teslim_tablosu()->gorunen_satirlar().value(0);
        // Kept in the fixture, so the final check can tell that exactly this paper was handed
        // over.
        teslim = kayit<hizmet::TeslimSatiri>(ilk);
        ASSERT_TRUE(s.teslim_tablosu()->sec(s.teslim_tablosu()->model()->index(0, 0).data(ANAHTAR_ROLU)));
        // Matched by the beginning of the entry, so anything that follows the name in the list
        // does not matter.
        s.veren_kutusu()->setCurrentIndex(s.veren_kutusu()->findText(u"Ayşe Öğretmen1"_s, Qt::MatchStartsWith));
        s.alan_kutusu()->setCurrentIndex(s.alan_kutusu()->findText(u"İsmail Yardımcı"_s, Qt::MatchStartsWith));
        // Papers come back on the day of the exam.
        s.findChild<QTabWidget*>()->widget(1)->findChild<TarihAlani*>()->ayarla(teslim.tarih);
        dugme_bul(&s, u"Seçilenleri teslim al"_s)->click();
        EXPECT_EQ(bildirim_metni(uyg()), u"1 evrak teslim alındı."_s);
    }

    // State passed from step to step. The window and leave come from the settings step, the
    // students from the import, the plan id from saving and the hand-over row from the documents
    // step.
    cekirdek::Pencere pencere;
    cekirdek::Tatiller tatiller;
    std::map<QString, hizmet::BasvuruSatiri> ogrenciler;
    std::pair<QString, QDate> tasinan_oturum;
    qint64 plan_id = 0;
    hizmet::TeslimSatiri teslim;
    /// The text of each produced document by its key.
    std::map<QString, QString> belgeler;
    // The folder and the documents in it are removed when the fixture is destroyed.
    QTemporaryDir belge_klasoru;
};

// Walks one exam period from the settings to the hand-over of papers, then compares the database,
// the log and the audit trail with what was done.
TEST_F(DonemYolu, AyarlardanTeslimeKadar)
{
    // An ASSERT inside a step leaves only that step. This wrapper ends the test as well, since
    // each later step builds on the data of the ones before.
    ASSERT_NO_FATAL_FAILURE(kurum_ayarlari());
    ASSERT_NO_FATAL_FAILURE(salonlar());
    ASSERT_NO_FATAL_FAILURE(personel());
    ASSERT_NO_FATAL_FAILURE(sorumluluk());
    ASSERT_NO_FATAL_FAILURE(dersler());
    ASSERT_NO_FATAL_FAILURE(basvurular());
    ASSERT_NO_FATAL_FAILURE(uret());
    ASSERT_NO_FATAL_FAILURE(duzenle_kaydet_kesinlestir());
    ASSERT_NO_FATAL_FAILURE(evrak_ve_teslim());
    // Back on the plan page the final plan of the window is on screen.
    adim<sayfalar::PlanSayfasi>(ADIM_PLAN);
    EXPECT_TRUE(plan_sayfasi().kesin_mi());
    EXPECT_EQ(plan_sayfasi().oturum().plan_id(), plan_id);

    // What the database holds afterwards.
    const auto [kayitli, bilgi] = hizmet::plan_yukle(vt(), plan_id);
    EXPECT_TRUE(bilgi.kesin_mi);
    EXPECT_EQ(bilgi.mudur_onay_no, u"2027/15"_s);
    EXPECT_EQ(hizmet::son_plani_getir(vt(), u"P2"_s), plan_id);
    // Looked up by the remembered key in the plan loaded from the database, which proves that the
    // move was saved and not only shown.
    const cekirdek::Oturum* tasinan = kayitli.oturum_bul(tasinan_oturum.first);
    ASSERT_NE(tasinan, nullptr);
    EXPECT_EQ(tasinan->tarih, tasinan_oturum.second);
    EXPECT_EQ(tasinan->saat, QTime(9, 0));
    // Finalising must have locked all the sessions, not just the one that was moved.
    EXPECT_TRUE(std::all_of(kayitli.oturumlar.begin(), kayitli.oturumlar.end(),
                            [](const cekirdek::Oturum& o) { return o.kilitli_mi; }));

    qsizetype teslim_alinan = 0;
    for (const hizmet::TeslimSatiri& t : hizmet::teslim_cizelgesi(vt(), plan_id)) {
        // Rows not handed over are skipped, so the checks below apply only to delivered papers;
        // the count then makes sure there is exactly one.
        if (!t.teslim_edildi_mi())
            continue;
        ++teslim_alinan;
        EXPECT_EQ(t.oturum_id, teslim.oturum_id);
        EXPECT_EQ(t.evrak_turu, teslim.evrak_turu);
        EXPECT_TRUE(t.teslim_eden.startsWith(u"Ayşe Öğretmen1"_s));
        EXPECT_TRUE(t.teslim_alan.startsWith(u"İsmail Yardımcı"_s));
        // The hand-over date was set to the exam day, and the database gives it back as an ISO
        // date string.
        EXPECT_EQ(t.teslim_at, teslim.tarih.toString(Qt::ISODate));
    }
    EXPECT_EQ(teslim_alinan, 1);

    // The whole road leaves no name in the log.
    QFile gunluk(QDir(veri_klasoru()).filePath(u"uygulama.log"_s));
    ASSERT_TRUE(gunluk.open(QIODevice::ReadOnly));
    const QString satirlar = QString::fromUtf8(gunluk.readAll());
    // Samples of staff and student names used along the road; the log may contain none of them.
    for (const QString& ad : {u"Yılmaz"_s, u"Zeynep"_s, u"Öğretmen"_s, u"Hülya"_s})
        EXPECT_FALSE(satirlar.contains(ad)) << ad.toStdString();

    EXPECT_TRUE(vt().denetim_izi_saglam_mi());
    QStringList islemler;
    // Only entries about the plan are kept, in the order they were returned. Saving and finalising
    // leave one each; moving, undoing and redoing leave none.
    for (const hizmet::test::Denetim& d : hizmet::test::denetimler(vt()))
        if (d.tablo == u"plan"_s)
            islemler.append(d.islem);
    EXPECT_EQ(islemler, (QStringList{u"kaydedildi"_s, u"kesinlestirildi"_s}));
}

// ---------------------------------------------------------------------------------------------
// A larger school's generation leaves the window usable.

TEST_F(Senaryo, BuyukOkulUretilirkenPencereKullanilabilir)
{
    // The data is prepared through the service functions and not the pages, because this test is
    // about the window during generation.
    hizmet::ayarlari_kaydet(vt(), hizmet::test::gecerli_ayarlar());
    hizmet::personel_onayla(vt(), hizmet::personel_onizle(vt(), ornek(u"personel_okul.xlsx"_s)).aktarim_id);
    // 240 students in eight sections, each failing two or three of the staff's eight branches.
    const QStringList dersler = {u"Matematik"_s, u"Fizik"_s,    u"Kimya"_s,     u"Biyoloji"_s,
                                 u"Tarih"_s,     u"Coğrafya"_s, u"İngilizce"_s, u"Türk Dili ve Edebiyatı"_s};
    QList<cekirdek::SorumlulukKaydi> kayitlar;
    for (int no = 0; no < 240; ++no) {
        // Level and section letter both follow from the number: 0 is in 10/A, and 13 gives level
        // 11 and letter F, so 11/F.
        const QString sube = u"%1/%2"_s.arg(10 + no % 3).arg(QChar(u'A' + no % 8));
        // Even numbers get two courses and odd ones three, 600 records in all. Steps of 3 through
        // eight courses never repeat one: number 13 takes Coğrafya, Matematik and Biyoloji.
        for (int k = 0; k < 2 + no % 2; ++k)
            kayitlar.append(hizmet::test::sorumluluk_kaydi(QString::number(1000 + no), u"Öğrenci %1"_s.arg(no), sube,
                                                           dersler[(no + 3 * k) % dersler.size()], 9 + k % 2));
    }
    hizmet::test::sorumluluk_yukle(vt(), kayitlar, u"buyuk"_s);
    // Each course is matched to the branch of its own name, so no course is left unmatched before
    // the generation.
    for (const hizmet::DersSatiri& d : hizmet::dersleri_listele(vt()))
        hizmet::ders_brans_esle(vt(), d.kimlik, d.ad, u"Dersin kendi alanı"_s);
    for (int i = 1; i <= 12; ++i)
        hizmet::salon_ekle(vt(), u"Salon %1"_s.arg(i), 30);

    // The window has to be shown, because the checks below ask whether it and the overlay are
    // visible.
    uyg().show();
    auto& sayfa = adim<sayfalar::PlanSayfasi>(ADIM_PLAN);
    sec(sayfa.donem_kutusu(), u"Eylül  "_s);
    {
        KutuYanitlayici yanit({u"Devam et"_s, u"Devam et"_s});
        dugme_bul(&sayfa, u"Planı üret"_s)->click();
        EXPECT_TRUE(yalniz_tazelik_sorulari(yanit.kutular));
    }
    // The result is delivered on the GUI thread, so until events are processed the job counts as
    // running: what follows happens while it runs.
    ASSERT_TRUE(suren_is_var_mi());
    EXPECT_TRUE(uyg().findChild<MesgulOrtusu*>()->isVisible());
    // Switching pages has to work while the job is still running.
    adim<sayfalar::SalonSayfasi>(ADIM_SALON);
    EXPECT_EQ(uyg().findChild<QStackedWidget*>()->currentWidget(), &uyg().sayfa(ADIM_SALON));
    EXPECT_TRUE(uyg().findChild<MesgulOrtusu*>()->isVisible()) << "the overlay stays while the job runs";
    {
        // Closing asks first; with "Bekle" the window must refuse to close and the job goes on.
        KutuYanitlayici yanit({u"Bekle"_s});
        EXPECT_FALSE(uyg().close());
        ASSERT_EQ(yanit.kutular.size(), 1);
        EXPECT_EQ(yanit.kutular[0].first, u"Süren işlem"_s);
    }
    EXPECT_TRUE(uyg().isVisible());

    // The plan arrives on its page although another one is on display.
    ASSERT_TRUE(bekle([] { return !suren_is_var_mi(); }));
    EXPECT_FALSE(uyg().findChild<MesgulOrtusu*>()->isVisible());
    ASSERT_TRUE(sayfa.plan_var_mi());
    EXPECT_GT(sayfa.oturum().sonuc().plan.oturumlar.size(), 8);
    // The finished plan must not pull the user back to its page; the rooms page stays on display.
    EXPECT_EQ(uyg().etkin_sira(), ADIM_SALON);
}

} // namespace
