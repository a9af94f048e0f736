/*
 * Tests the dialogs around an exam plan: replacing a duty holder, choosing students for the
 * single-course exam and showing the load figures. The replacement tests share a fixture that
 * generates a plan for a small sample school, lets the test adjust it and then hands it to an
 * editing session on which the dialog is opened. Order matters there: a test adjusts the plan
 * before the hand-over. The final-plan test takes the road through the database instead: save,
 * finalise, then load into the session. Message boxes are recorded by a helper object, so a
 * refusal can be compared by title and text.
 */
#include "destek_pencere.h"

#include "../veri/hizmet/destek_okul.h"
#include "arayuz/bilesenler.h"
#include "arayuz/plan_pencereleri.h"
#include "arayuz/tablo.h"
#include "cekirdek/takvim.h"
#include "veri/hizmet/hizmet.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace arayuz;
using arayuz::test::alan_bul;
using arayuz::test::dugme_bul;
using arayuz::test::KutuYanitlayici;
using cekirdek::GorevRolu;

namespace {

class PlanPencereleri : public ::testing::Test {
protected:
    // Runs after the members are built, so the sample school is already set up on the database
    // when the plan is generated from it.
    void SetUp() override { sonuc = hizmet::plan_hazirla(vt(), hizmet::test::p1_parametreleri()); }

    const veri::Veritabani& vt() const { return ortam.uyg().vt(); }
    /// The plan before it goes to the editing session.
    cekirdek::Plan& plan() { return sonuc.plan; }
    /// The editing session holding the plan as it stands, as after generating it.
    hizmet::DuzenlemeOturumu& duzenlenen()
    {
        // To be called once a test has finished adjusting plan(), because the dialog then works on
        // the sessions as they were handed over here.
        duzenleme.uretileni_al(sonuc);
        return duzenleme;
    }

    /// The first session that matches.
    const cekirdek::Oturum& oturum(const std::function<bool(const cekirdek::Oturum&)>& uyan)
    {
        // The result refers into plan().oturumlar and is good only while that list is not
        // replaced. The final-plan test assigns a new plan, and therefore searches after the
        // assignment.
        const auto o = std::find_if(plan().oturumlar.begin(), plan().oturumlar.end(), uyan);
        EXPECT_NE(o, plan().oturumlar.end());
        return *o;
    }

    /// Selects the first assignment of the dialog and, among the loaded candidates, the first
    /// one `uyan` accepts; returns that candidate.
    static hizmet::GorevliAdayi secim_yap(GorevliDegistirPenceresi& p,
                                          const std::function<bool(const hizmet::GorevliAdayi&)>& uyan)
    {
        // Selecting the assignment row is what fills the candidate table, so it has to come before
        // the loop over the candidates.
        p.gorevler()->gorunum()->selectRow(0);
        for (const Satir& s : p.adaylar()->gorunen_satirlar()) {
            // The record belongs to the row being looped over; the function returns it by value,
            // so the caller's candidate does not depend on the table afterwards.
            const auto& aday = kayit<hizmet::GorevliAdayi>(s);
            if (uyan(aday)) {
                p.adaylar()->sec(aday.kimlik);
                return aday;
            }
        }
        // Records the failure without ending the test; the empty candidate only gives the function
        // something to return.
        ADD_FAILURE() << "no such candidate";
        return {};
    }

    // Declaration order matters: the school and the editing session are both initialised with the
    // database of `ortam`, so it must be built first and, being first, is destroyed last.
    test::PencereOrtami ortam;
    hizmet::test::KucukOkul okul{ortam.uyg().vt()};
    cekirdek::PlanlamaSonucu sonuc;
    hizmet::DuzenlemeOturumu duzenleme{ortam.uyg().vt()};
};

} // namespace

// A draft takes the change in memory only: no approval number is asked for, and undo brings the
// former plan back.
TEST_F(PlanPencereleri, TaslaktaSecimsizDegistirReddedilirSecilenKisiBellekteGecer)
{
    // An empty unit key means the session has no partner session, which is why the check box for
    // changing both together is expected to be hidden below.
    const cekirdek::Oturum& tek = oturum([](const auto& o) { return o.birim_anahtari.isEmpty(); });
    const QString anahtar = tek.anahtar;
    GorevliDegistirPenceresi p(ortam.uyg(), duzenlenen(), anahtar);

    // The first arg() fills %1; the three-string arg() after it fills the markers that are left,
    // %2 to %4, in order.
    EXPECT_EQ(p.findChild<QLabel*>(u"KartBaslik"_s)->text(),
              u"%1 %2 • %3 %4"_s.arg(tek.duzeyler.first())
                  .arg(tek.ders_adi, cekirdek::tarih_yaz(tek.tarih), tek.saat.toString(u"HH:mm"_s)));
    auto* serit = p.findChild<Serit*>();
    EXPECT_EQ(serit->tur(), SeritTuru::Bilgi);
    EXPECT_EQ(serit->metin(),
              u"Değişiklik plan kaydedilene kadar bellekte kalır; 'Geri al' ile geri alınabilir. "_s + KVKK_UYARISI);
    // The dialog is not shown in this test, so isVisible() would be false for its children in any
    // case. isHidden() still tells a field hidden on purpose from one that is merely waiting for
    // its window.
    EXPECT_TRUE(alan_bul(&p, u"Müdür onay no"_s)->isHidden());
    EXPECT_TRUE(p.findChild<QCheckBox*>()->isHidden());
    EXPECT_EQ(p.gorevler()->gorunen_satirlar().size(), plan().oturum_gorevleri(anahtar).size());
    // Nobody is listed as a replacement until an assignment is selected.
    EXPECT_TRUE(p.adaylar()->gorunen_satirlar().isEmpty());

    {
        // The button is pressed twice, first with nothing selected and then with an assignment but
        // no candidate. Both must give the same box, hence two equal entries.
        KutuYanitlayici yanit;
        dugme_bul(&p, u"Değiştir"_s)->click();
        p.gorevler()->gorunum()->selectRow(0);
        // Without this check the second refusal could come from an empty candidate list rather
        // than from the missing choice.
        ASSERT_FALSE(p.adaylar()->gorunen_satirlar().isEmpty());
        dugme_bul(&p, u"Değiştir"_s)->click();
        const QPair<QString, QString> secim_yok{u"Seçim yok"_s,
                                                u"Önce değiştirilecek görevliyi, sonra yerine gelecek kişiyi seçin."_s};
        EXPECT_EQ(yanit.kutular, (QList<QPair<QString, QString>>{secim_yok, secim_yok}));
    }

    // Copied before the change, because the loop below needs the person and role that were
    // replaced.
    const cekirdek::Gorevlendirme eski = kayit<cekirdek::Gorevlendirme>(*p.gorevler()->secili_satir());
    const cekirdek::Plan once = plan();
    // Row 0 is selected again inside, the same assignment `eski` was read from, and the first
    // candidate marked as suitable is taken.
    const hizmet::GorevliAdayi yeni = secim_yap(p, [](const auto& a) { return a.uygun_mu; });
    alan_bul(&p, u"Gerekçe (ör. izinli)"_s)->setText(u"izinli"_s);
    dugme_bul(&p, u"Değiştir"_s)->click();

    EXPECT_EQ(p.result(), QDialog::Accepted);
    // Exactly one session counts as changed; the replacement must not spread to others.
    EXPECT_EQ(duzenleme.degisen_oturumlar(), QStringList{anahtar});
    bool yeni_gorevde = false;
    for (const cekirdek::Gorevlendirme& g : duzenleme.plan().oturum_gorevleri(anahtar)) {
        // Person and role are compared together: what must be gone is this person in this role.
        EXPECT_FALSE(g.personel_kimligi == eski.personel_kimligi && g.rol == eski.rol);
        // One matching assignment is enough, and it must carry the old role and the typed reason
        // as well as the new person.
        yeni_gorevde |= g.personel_kimligi == yeni.kimlik && g.rol == eski.rol && g.gerekce == u"izinli"_s;
    }
    EXPECT_TRUE(yeni_gorevde);
    // The change stays in memory and undoes to the plan before it.
    EXPECT_TRUE(duzenleme.kaydedilmemis_mi());
    ASSERT_TRUE(duzenleme.geri_al());
    // Both sides go through the same snapshot function, so the undone plan is compared with the
    // copy taken before the change by what the snapshot holds.
    EXPECT_EQ(hizmet::plan_anlik_goruntusu(duzenleme.plan()), hizmet::plan_anlik_goruntusu(once));
}

// A replacement that would create a new blocker is refused with its reason, leaves the plan
// untouched and adds no undo step.
TEST_F(PlanPencereleri, YeniEngelDoguranDegisiklikYapilmazPlanAyniKalir)
{
    // Two sessions at the same time; a person of the second cannot also serve in the first.
    QList<cekirdek::Oturum*> tekler;
    // Pointers are collected because two of these sessions are moved in place below, before the
    // plan goes to the editing session.
    for (cekirdek::Oturum& o : plan().oturumlar) {
        if (o.birim_anahtari.isEmpty())
            tekler.append(&o);
    }
    ASSERT_GE(tekler.size(), 2);
    tekler[1]->tarih = tekler[0]->tarih;
    tekler[1]->saat = tekler[0]->saat;
    // The set difference finds the right person: someone on duty in the second session and not in
    // the first. Anyone already in both would not be a newcomer to the first.
    QSet<int> birincide;
    for (const cekirdek::Gorevlendirme& g : plan().oturum_gorevleri(tekler[0]->anahtar))
        birincide.insert(g.personel_kimligi);
    QSet<int> ikincide;
    for (const cekirdek::Gorevlendirme& g : plan().oturum_gorevleri(tekler[1]->anahtar)) {
        if (!birincide.contains(g.personel_kimligi))
            ikincide.insert(g.personel_kimligi);
    }
    ASSERT_FALSE(ikincide.isEmpty());

    GorevliDegistirPenceresi p(ortam.uyg(), duzenlenen(), tekler[0]->anahtar);
    const cekirdek::Plan once = plan();
    KutuYanitlayici yanit;
    // Suitability is not asked here. The person must still be offered in the list, so the refusal
    // is expected at the button and not from a missing row.
    secim_yap(p, [&](const auto& a) { return ikincide.contains(a.kimlik); });
    dugme_bul(&p, u"Değiştir"_s)->click();
    ASSERT_EQ(yanit.kutular.size(), 1);
    EXPECT_EQ(yanit.kutular[0].first, u"Değişiklik yapılamadı"_s);
    EXPECT_TRUE(yanit.kutular[0].second.contains(u"Öğretmen çakışması:\n"_s)) << yanit.kutular[0].second.toStdString();
    // The whole plan is compared, so a half-applied change would show up here too.
    EXPECT_EQ(duzenleme.plan(), once);
    EXPECT_FALSE(duzenleme.geri_alinabilir_mi());
    EXPECT_NE(p.result(), QDialog::Accepted);
}

TEST_F(PlanPencereleri, IkiOturumluBirimdeBirlikteKutusuGorunurVeIsaretli)
{
    // A unit key that is not empty marks a session with a partner; the box is then offered and
    // ticked from the start.
    GorevliDegistirPenceresi p(ortam.uyg(), duzenlenen(),
                               oturum([](const auto& o) { return !o.birim_anahtari.isEmpty(); }).anahtar);
    auto* kutu = p.findChild<QCheckBox*>();
    EXPECT_EQ(kutu->text(), u"Yazılı ve uygulamada birlikte (58/2-e)"_s);
    EXPECT_FALSE(kutu->isHidden());
    EXPECT_TRUE(kutu->isChecked());
}

// On a final plan the dialog asks for an approval number and a reason, and an accepted change goes
// straight to the database.
TEST_F(PlanPencereleri, KesinPlandaOnayNumarasiVeGerekceIstenirDegisiklikHemenYazilir)
{
    // Saving returns the id that finalising needs; the session then loads the stored plan by its
    // window code and plan type.
    const qint64 kimlik = hizmet::plan_kaydet(vt(), sonuc);
    hizmet::plan_kesinlestir(vt(), kimlik, u"2026/9"_s);
    ASSERT_TRUE(
        duzenleme.pencereye_gec(hizmet::PlanAnahtari{u"P1"_s, cekirdek::PlanTuru::OLAGAN}, [] { return true; }));
    ASSERT_TRUE(duzenleme.kesin_mi());
    // oturum() searches the fixture's own plan, so the loaded plan is copied there first.
    // Otherwise the key would come from the generated plan rather than the stored one.
    plan() = duzenleme.plan();
    const QString anahtar = oturum([](const auto& o) { return o.ders_adi == u"Matematik"_s; }).anahtar;
    // The session is passed as it is. duzenlenen() would hand the generated plan over again and
    // replace the final one.
    GorevliDegistirPenceresi p(ortam.uyg(), duzenleme, anahtar);

    auto* serit = p.findChild<Serit*>();
    EXPECT_EQ(serit->tur(), SeritTuru::Uyari);
    EXPECT_TRUE(serit->metin().startsWith(u"Plan kesinleşmiştir: değişiklik müdür onay numarası ve gerekçeyle hemen "
                                          u"kaydedilir ve görevlendirme çizelgesinde listelenir. "_s));
    QLineEdit* onay_no = alan_bul(&p, u"Müdür onay no"_s);
    QLineEdit* gerekce = alan_bul(&p, u"Gerekçe (ör. izinli)"_s);
    EXPECT_FALSE(onay_no->isHidden());

    const hizmet::GorevliAdayi yeni = secim_yap(p, [](const auto& a) { return a.uygun_mu; });
    // Each row leaves out one requirement: the first has a reason but no number, the second a
    // number but a reason of two blanks, which counts as missing.
    const struct {
        QString onay_no;
        QString gerekce;
        QString ileti;
    } redler[] = {
        {u""_s, u"izinli"_s, u"Kesin planda görevli değişikliği müdür onay numarası ister."_s},
        {u"2026/10"_s, u"  "_s,
         u"Görevli değişikliğinin gerekçesi zorunludur (sağlık bilgisi yazmayın; 'izinli', 'başka görevde' gibi "
         u"yazın)."_s},
    };
    for (const auto& red : redler) {
        onay_no->setText(red.onay_no);
        gerekce->setText(red.gerekce);
        // A new recorder for each round keeps the boxes apart, so exactly one is expected every
        // time.
        KutuYanitlayici yanit;
        dugme_bul(&p, u"Değiştir"_s)->click();
        EXPECT_EQ(yanit.kutular, (QList<QPair<QString, QString>>{{u"Görevli değiştirilemedi"_s, red.ileti}}));
        EXPECT_NE(p.result(), QDialog::Accepted);
        // What was typed stays for the next try.
        EXPECT_EQ(onay_no->text(), red.onay_no);
    }
    // Neither refused attempt may leave an entry in the list of changes.
    EXPECT_TRUE(hizmet::gorevli_degisiklikleri(vt(), kimlik).isEmpty());

    onay_no->setText(u"2026/10"_s);
    gerekce->setText(u"izinli"_s);
    dugme_bul(&p, u"Değiştir"_s)->click();
    EXPECT_EQ(p.result(), QDialog::Accepted);
    // The stored change is in the plan the session loaded again; there is nothing to undo.
    const auto gorevler = duzenleme.plan().oturum_gorevleri(anahtar);
    EXPECT_TRUE(std::any_of(gorevler.begin(), gorevler.end(),
                            [&](const auto& g) { return g.personel_kimligi == yeni.kimlik; }));
    EXPECT_TRUE(duzenleme.kesin_mi());
    EXPECT_FALSE(duzenleme.geri_alinabilir_mi());
    // Read from the database rather than the session, to prove the change was stored together with
    // its approval number.
    const auto degisiklikler = hizmet::gorevli_degisiklikleri(vt(), kimlik);
    ASSERT_FALSE(degisiklikler.isEmpty());
    EXPECT_EQ(degisiklikler.first().onay_no, u"2026/10"_s);
}

TEST_F(PlanPencereleri, DisaridanGelenAdlarDuzMetinGorunur)
{
    const QString kotu = u"<b>Ali</b><img src=x>"_s;
    // A reference, so the markup lands in the plan itself before the dialog is opened.
    cekirdek::Oturum& o = plan().oturumlar.first();
    o.ders_adi = kotu;
    GorevliDegistirPenceresi p(ortam.uyg(), duzenlenen(), o.anahtar);
    QLabel* baslik = p.findChild<QLabel*>(u"KartBaslik"_s);
    EXPECT_TRUE(baslik->text().contains(kotu));
    // By default a QLabel guesses the format from the text and would render these tags; plain text
    // shows them as typed.
    EXPECT_EQ(baslik->textFormat(), Qt::PlainText);
}

// Two people with one name are told apart by their branch in both tables, while a unique name
// stays bare.
TEST_F(PlanPencereleri, AyniAdliKisilerBranslariylaYazilir)
{
    const cekirdek::Oturum& o = plan().oturumlar.first();
    const cekirdek::Gorevlendirme g = plan().oturum_gorevleri(o.anahtar).first();
    cekirdek::Personel kisi;
    for (const cekirdek::Personel& p : hizmet::personelleri_getir(vt(), false))
        if (p.kimlik == g.personel_kimligi)
            kisi = p;
    const int rehber = okul.personel.at(u"Rehber"_s);
    // The guidance teacher is about to get this person's name, so they must be two different
    // people or there would be no namesake.
    ASSERT_NE(kisi.kimlik, rehber);
    hizmet::test::adas_yap(vt(), rehber, kisi.ad);

    GorevliDegistirPenceresi p(ortam.uyg(), duzenlenen(), o.anahtar);
    // Rows of the assignment table are keyed by person id and role joined with a bar, since the id
    // alone does not name the role.
    const QString anahtar = QString::number(g.personel_kimligi) + u'|' + cekirdek::metne(g.rol);
    ASSERT_TRUE(p.gorevler()->sec(anahtar));
    // Maps each row's key, held in column 0, to the text shown in the given column. Reading
    // through the filter model gives the rows as displayed.
    const auto adlar = [](const Tablo* tablo, int sutun) {
        std::map<QString, QString> sonuc;
        for (int r = 0; r < tablo->suzgec()->rowCount(); ++r)
            sonuc[tablo->suzgec()->index(r, 0).data(ANAHTAR_ROLU).toString()] =
                tablo->suzgec()->index(r, sutun).data().toString();
        return sonuc;
    };
    EXPECT_EQ(adlar(p.gorevler(), 1).at(anahtar), u"%1 (%2)"_s.arg(kisi.ad, kisi.brans));
    const std::map<QString, QString> adaylar = adlar(p.adaylar(), 0);
    EXPECT_EQ(adaylar.at(QString::number(rehber)), u"%1 (Rehberlik)"_s.arg(kisi.ad));
    // A name nobody else has stays as it is.
    const int yardimci = okul.personel.at(u"Müdür Yardımcısı"_s);
    ASSERT_NE(yardimci, kisi.kimlik);
    EXPECT_EQ(adaylar.at(QString::number(yardimci)), u"Müdür Yardımcısı"_s);
}

// A tick is stored at once, and each student has one course: ticking a second one moves the mark
// instead of adding another.
TEST_F(PlanPencereleri, TekDersSecimiAnindaYazilirIkinciDersIsaretiTasir)
{
    {
        TekDersPenceresi bos(ortam.uyg(), u"P1"_s);
        EXPECT_TRUE(bos.tablo()->gorunen_satirlar().isEmpty());
        EXPECT_EQ(bos.tablo()->bos_etiketi()->text(),
                  u"Bu dönemin kayıtlı planında 12. sınıf öğrencisi yok. Önce olağan planı kaydedin."_s);
    }
    // The candidates come from the stored plan, so it is saved before the second dialog is opened.
    hizmet::plan_kaydet(vt(), sonuc);
    TekDersPenceresi p(ortam.uyg(), u"P1"_s);
    SatirModeli* model = p.tablo()->model();
    ASSERT_GE(model->rowCount(), 2);
    EXPECT_EQ(p.sayac()->text(), u"0 öğrenci seçili"_s);

    // Two courses of one student: 103 sits Matematik and Tarih.
    const auto sira = [&](const QString& ders) {
        // Student number and course together identify a row, because one student can appear with
        // several courses.
        for (int r = 0; r < model->rowCount(); ++r) {
            const auto& a = kayit<hizmet::TekDersAdayi>(model->satir(r));
            if (a.okul_no == u"103"_s && a.ders == ders)
                return r;
        }
        ADD_FAILURE() << ders.toStdString();
        return 0;
    };
    const auto isaretli = [&](const QString& ders) {
        return model->index(sira(ders), 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    };
    EXPECT_EQ(model->index(sira(u"Tarih"_s), 4).data().toString(), u"10. sınıf Tarih"_s);

    // What the view does on a click of the box.
    model->setData(model->index(sira(u"Matematik"_s), 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(isaretli(u"Matematik"_s));
    EXPECT_EQ(p.sayac()->text(), u"1 öğrenci seçili"_s);
    // The same student's second course: the mark leaves Matematik, the counter stays at 1 and only
    // one record is stored.
    model->setData(model->index(sira(u"Tarih"_s), 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_FALSE(isaretli(u"Matematik"_s));
    EXPECT_TRUE(isaretli(u"Tarih"_s));
    EXPECT_EQ(p.sayac()->text(), u"1 öğrenci seçili"_s);
    EXPECT_EQ(hizmet::tek_ders_kayitlari(vt(), u"P1"_s).size(), 1);

    // A double-click asks for the opposite of the row's state.
    p.resize(900, 600);
    p.show();
    // The click position is taken from the laid-out view, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    QTableView* gorunum = p.tablo()->gorunum();
    // Row numbers here belong to the source model while the view shows the filter model, hence the
    // mapping. Column 2 lies outside the check box column.
    const QModelIndex hucre = p.tablo()->suzgec()->mapFromSource(model->index(sira(u"Tarih"_s), 2));
    // A real double-click: a click, then the double-click event and its release.
    const QPoint yer = gorunum->visualRect(hucre).center();
    QTest::mouseClick(gorunum->viewport(), Qt::LeftButton, {}, yer);
    QTest::mouseDClick(gorunum->viewport(), Qt::LeftButton, {}, yer);
    QTest::mouseRelease(gorunum->viewport(), Qt::LeftButton, {}, yer);
    EXPECT_FALSE(isaretli(u"Tarih"_s));
    EXPECT_EQ(p.sayac()->text(), u"0 öğrenci seçili"_s);
    EXPECT_TRUE(hizmet::tek_ders_kayitlari(vt(), u"P1"_s).isEmpty());
}

TEST(YukCozumlemesi, GunSecenekleriTekrarsizVeArtan)
{
    // The fixed choices are 5, 10 and 14, and the suggestion is put in its place: 7 gives 5, 7,
    // 10, 14, while 10 is not repeated.
    const struct {
        int onerilen;
        QList<int> secenekler;
    } durumlar[] = {
        {10, {5, 10, 14}}, {5, {5, 10, 14}}, {7, {5, 7, 10, 14}}, {20, {5, 10, 14, 20}}, {3, {3, 5, 10, 14}}};
    for (const auto& d : durumlar)
        EXPECT_EQ(gun_secenekleri(d.onerilen), d.secenekler) << d.onerilen;
}

TEST(YukCozumlemesi, RakamlarNotVeUygulanamayanSatir)
{
    test::PencereOrtami ortam;
    cekirdek::YukOzeti ozet;
    // Twenty students with 2 exams and one with 24 make 21 students and a highest load of 24, the
    // first and third figures expected below.
    for (int i = 0; i < 20; ++i)
        ozet.ogrenci_yukleri[u"o%1"_s.arg(i)] = 2;
    ozet.ogrenci_yukleri[u"agir"_s] = 24;
    YukCozumlemePenceresi p(ortam.uyg(), ozet, 2);

    QStringList rakamlar;
    for (QLabel* e : p.findChildren<QLabel*>(u"Deger"_s))
        rakamlar.append(e->text());
    // The second and fourth figures are asked from the summary itself, so this checks that they
    // are shown, not how they are calculated.
    EXPECT_EQ(rakamlar, (QStringList{u"21"_s, QString::number(ozet.cogunluk_yuku()), u"24"_s,
                                     QString::number(ozet.onerilen_gun_sayisi(2))}));
    bool not_var = false;
    for (QLabel* e : p.findChildren<QLabel*>(u"Soluk"_s))
        not_var |= e->text().startsWith(u"Bir öğrenci günde en çok 3 sınava girebilir; ikiyi geçmemesi esastır"_s);
    EXPECT_TRUE(not_var);

    // One row per day option, in ascending order, so row 0 is the shortest period. With 5 days at
    // three exams a day only 15 fit, fewer than 24.
    const QList<int> gunler = gun_secenekleri(ozet.onerilen_gun_sayisi(2));
    SuzgecModeli* tablo = p.tablo()->suzgec();
    ASSERT_EQ(tablo->rowCount(), gunler.size());
    for (int r = 0; r < tablo->rowCount(); ++r) {
        EXPECT_EQ(tablo->index(r, 0).data().toInt(), gunler[r]);
        const auto& onizleme = kayit<cekirdek::SinirOnizlemesi>(tablo->index(r, 0).data(NESNE_ROLU));
        // Only a row that cannot be applied has a background colour.
        EXPECT_EQ(tablo->index(r, 0).data(Qt::BackgroundRole).isValid(), !onizleme.uygulanabilir_mi());
        EXPECT_EQ(tablo->index(r, 2).data().toString(),
                  onizleme.en_yuksek_sinir() > 0 ? QString::number(onizleme.en_yuksek_sinir()) : u"—"_s);
    }
    // 24 exams in 5 days need more than the three a day a student may sit.
    EXPECT_FALSE(kayit<cekirdek::SinirOnizlemesi>(tablo->index(0, 0).data(NESNE_ROLU)).uygulanabilir_mi());
}
