/*
 * Exercises the staff list page, from importing a report to filtering, editing and deleting
 * people. An import has two stages: onizle reads the file in the background and shows the
 * differences, and only the confirm button writes them to the database, again as a background job.
 * Tests therefore wait with bitmesini_bekle after either stage before they look at the table.
 * Outcomes are checked in the widgets and, independently of them, through the service layer on the
 * same database.
 */
#include "../../veri/hizmet/destek_okul.h"
#include "../destek_pencere.h"
#include "../destek_sayfa_araclari.h"
#include "arayuz/arka_plan.h"
#include "arayuz/kayit_pencereleri.h"
#include "arayuz/mesgul_ortusu.h"
#include "arayuz/palet.h"
#include "arayuz/sayfalar/personel.h"
#include "arayuz/tablo.h"
#include "destek_gosterim.h"
#include "veri/hizmet/hizmet.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace arayuz;
using arayuz::test::acilinca;
using arayuz::test::dugme_bul;
using arayuz::test::KutuYanitlayici;
using arayuz::test::son_bildirim;

namespace {

using Kutular = QList<QPair<QString, QString>>;

// Only builds a path below the folder given by the KELVORA_TEST_VERI macro, which must expand to a
// string literal. It does not check that the file exists, so it also serves for the unreadable
// report cases.
QString ornek(const QString& ad)
{
    return QStringLiteral(KELVORA_TEST_VERI) + u"/ornekler/"_s + ad;
}

class PersonelSayfasiTest : public ::testing::Test {
protected:
    const veri::Veritabani& vt() const { return ortam.uyg().vt(); }
    sayfalar::PersonelSayfasi& sayfa() { return test::sayfa_ac<sayfalar::PersonelSayfasi>(ortam.uyg(), ADIM_OGRETMEN); }
    bool bitmesini_bekle()
    {
        // qWaitFor keeps processing events while it waits, which lets the finished job hand its
        // result to the page; a plain sleep would block that. It gives up after 20 seconds and
        // returns false, so callers assert the result.
        return QTest::qWaitFor([this] { return !sayfa().is_suruyor(); }, 20000);
    }
    /// Lines of the log that report a staff preview.
    static int onizleme_gunlugu()
    {
        QFile gunluk(QDir(veri_klasoru()).filePath(u"uygulama.log"_s));
        // Minus one tells an unreadable log apart from a readable one without a preview entry,
        // which gives zero.
        if (!gunluk.open(QIODevice::ReadOnly | QIODevice::Text))
            return -1;
        return QString::fromUtf8(gunluk.readAll()).count(u"Personel önizleme: "_s);
    }
    // isHidden reports whether the overlay itself was hidden, so the answer holds even when the
    // main window is not on screen. The overlay must exist as a child of the window, since the
    // pointer is not checked.
    bool ortu_acik() const { return !ortam.uyg().findChild<MesgulOrtusu*>()->isHidden(); }

    /// The cells of one column, in view order.
    QStringList sutun(int c) { return test::hucreler(sayfa().tablo(), {c}); }
    /// Selects the rows of these names.
    void sec(const QStringList& adlar)
    {
        // Works on the model of the view, so people removed by a filter cannot be selected and
        // unknown names are skipped silently. Everyone who shares a listed name is selected, and
        // an earlier selection is dropped first.
        QTableView* g = sayfa().tablo()->gorunum();
        g->clearSelection();
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            if (adlar.contains(g->model()->index(r, 0).data().toString()))
                g->selectionModel()->select(g->model()->index(r, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Reads the database rather than the table, so it shows whether a change was really stored. An
    // unknown name fails the test without stopping it, because the fatal assertions of GoogleTest
    // cannot be used in a function that returns a value.
    bool aktif_mi(const QString& ad)
    {
        for (const hizmet::PersonelSatiri& p : hizmet::personel_ayrintili_liste(vt())) {
            if (p.ad == ad)
                return p.aktif_mi;
        }
        ADD_FAILURE() << "no person " << ad.toStdString();
        return false;
    }
    // The three buttons that need a selected row; they are disabled without a selection and for as
    // long as a preview is shown.
    QList<QPushButton*> satir_dugmeleri()
    {
        return {dugme_bul(&sayfa(), u"Müsaitlik…"_s), dugme_bul(&sayfa(), u"Pasife al / Etkinleştir"_s),
                dugme_bul(&sayfa(), u"Listeden sil"_s)};
    }

    test::PencereOrtami ortam;
};

} // namespace

TEST_F(PersonelSayfasiTest, RaporOnizlenirOnaylanir_EksikKisiPasifeAlinir)
{
    sayfalar::PersonelSayfasi& s = sayfa();
    EXPECT_EQ(s.tablo()->bos_etiketi()->text(),
              u"Personel listesi boş. Yukarıdan e-Okul personel raporunu içe aktarın."_s);
    EXPECT_TRUE(dugme_bul(&s, u"Önizlemeyi kapat"_s)->isHidden());
    EXPECT_FALSE(dugme_bul(&s, u"Farkları onayla"_s)->isEnabled());

    s.onizle(ornek(u"personel_gecerli.xlsx"_s));
    // The report is read off the GUI thread: the call returns at once behind the overlay, a
    // second start is ignored and the rail still changes pages.
    EXPECT_TRUE(s.is_suruyor());
    EXPECT_TRUE(ortu_acik());
    EXPECT_FALSE(s.onizleme_modu());
    s.onizle(ornek(u"personel_gecerli.xlsx"_s));
    ortam.uyg().sayfa_goster(ADIM_SALON);
    EXPECT_EQ(ortam.uyg().etkin_sira(), ADIM_SALON);
    ASSERT_TRUE(bitmesini_bekle());
    EXPECT_FALSE(ortu_acik());
    // One preview ran: the second start left no job and no line of its own in the log.
    ASSERT_TRUE(QTest::qWaitFor([] { return !suren_is_var_mi(); }, 20000));
    EXPECT_EQ(onizleme_gunlugu(), 1);

    // The preview stays when the page is shown again.
    ASSERT_TRUE(sayfa().onizleme_modu());
    // The staff list is empty, so all 5 people in the report count as new.
    EXPECT_EQ(test::etiket_metinleri(s.cip_kutusu()),
              (QStringList{u"5 kişi"_s, u"+5 yeni"_s, u"~0 değişen"_s, u"=0 aynı"_s, u"−0 pasife alınacak"_s}));
    // Can Çetin appears twice because the two entries are different people; the import must not
    // merge them by name.
    EXPECT_EQ(sutun(0), (QStringList{u"Ali Veli"_s, u"Can Çetin"_s, u"Can Çetin"_s, u"Deniz Ak"_s, u"Elif Su"_s}));
    EXPECT_EQ(sutun(4), QStringList(5, u"eklenecek"_s));
    EXPECT_EQ(sutun(5), QStringList(5, QString()));
    EXPECT_EQ(s.tablo()->suzgec()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), renk(u"basari_zemin"));
    // The preview is only shown, not stored: the staff list stays empty until the differences are
    // confirmed.
    EXPECT_TRUE(hizmet::personel_ayrintili_liste(vt()).isEmpty());
    EXPECT_TRUE(dugme_bul(&s, u"Farkları onayla"_s)->isEnabled());
    EXPECT_FALSE(dugme_bul(&s, u"Önizlemeyi kapat"_s)->isHidden());
    EXPECT_FALSE(s.durum_suzgeci()->isEnabled());
    // In the normal list a selected row would enable these buttons. Preview rows must not, since
    // these people are not in the database yet.
    s.tablo()->gorunum()->selectRow(0);
    for (QPushButton* d : satir_dugmeleri())
        EXPECT_FALSE(d->isEnabled()) << d->text().toStdString();
    EXPECT_TRUE(dugme_bul(&s, u"Elle ekle…"_s)->isEnabled());

    const QString soru = u"5 kişi eklenecek, 0 kişi güncellenecek, 0 kişi pasife alınacak.\n\nDevam edilsin mi?"_s;
    {
        // The texts passed in name the buttons to press in the boxes that appear.
        KutuYanitlayici yanit({u"Vazgeç"_s});
        dugme_bul(&s, u"Farkları onayla"_s)->click();
        EXPECT_EQ(yanit.kutular, (Kutular{{u"Personel listesini güncelle"_s, soru}}));
        EXPECT_FALSE(s.is_suruyor());
        // Declining keeps the preview, so the same differences can be confirmed below without
        // reading the file again.
        EXPECT_TRUE(s.onizleme_modu());
    }
    {
        KutuYanitlayici yanit({u"Onayla"_s});
        dugme_bul(&s, u"Farkları onayla"_s)->click();
        // Confirming starts a background job as well; the table and the notification are up to
        // date only once it ends.
        ASSERT_TRUE(bitmesini_bekle());
    }
    EXPECT_FALSE(s.onizleme_modu());
    EXPECT_TRUE(test::etiket_metinleri(s.cip_kutusu()).isEmpty());
    EXPECT_EQ(son_bildirim(ortam.uyg()), u"Personel listesi güncellendi: 5 eklendi, 0 güncellendi, 0 pasife alındı."_s);
    EXPECT_EQ(sutun(4), QStringList(5, u"aktif — e-Okul raporu"_s));
    EXPECT_EQ(s.sayac()->text(), u"5 kişi"_s);

    // A report without Deniz Ak: one to become passive, shown as a blocking chip.
    s.onizle(ornek(u"personel_bir_eksik.xls"_s));
    ASSERT_TRUE(bitmesini_bekle());
    // The first number counts the people in the report, not in the database: 4 unchanged, with the
    // missing person counted only in the last chip.
    EXPECT_EQ(test::etiket_metinleri(s.cip_kutusu()),
              (QStringList{u"4 kişi"_s, u"+0 yeni"_s, u"~0 değişen"_s, u"=4 aynı"_s, u"−1 pasife alınacak"_s}));
    EXPECT_EQ(s.findChildren<QLabel*>(u"Cip"_s).last()->property("tur").toString(), u"engel"_s);
    {
        KutuYanitlayici yanit({u"Onayla"_s});
        dugme_bul(&s, u"Farkları onayla"_s)->click();
        ASSERT_TRUE(bitmesini_bekle());
    }
    EXPECT_EQ(son_bildirim(ortam.uyg()), u"Personel listesi güncellendi: 0 eklendi, 0 güncellendi, 1 pasife alındı."_s);
    // Passive people come last, greyed.
    EXPECT_EQ(sutun(0).last(), u"Deniz Ak"_s);
    EXPECT_EQ(sutun(4).last(), u"pasif — e-Okul raporu"_s);
    EXPECT_EQ(s.tablo()->suzgec()->index(4, 0).data(Qt::BackgroundRole).value<QColor>(), renk(u"pasif_zemin"));
}

TEST_F(PersonelSayfasiTest, OkunamayanRapor_HataGosterilir_HicbirSeyDegismez)
{
    // A report already confirmed is refused by the service with its own message.
    hizmet::personel_onayla(vt(), hizmet::personel_onizle(vt(), ornek(u"personel_gecerli.xls"_s)).aktarim_id);
    sayfalar::PersonelSayfasi& s = sayfa();
    const auto once = hizmet::personel_ayrintili_liste(vt());
    for (const QString& ad : {u"personel_baslik_21_satirda.xlsx"_s, u"yok.xlsx"_s, u"personel_gecerli.xls"_s}) {
        SCOPED_TRACE(ad.toStdString());
        QString beklenen;
        // The expected text comes from calling the service directly with the same file, so the
        // test follows any change in its wording. If the service accepted the file, the text would
        // stay empty and the assertion below would stop the test.
        try {
            hizmet::personel_onizle(vt(), ornek(ad));
        } catch (const cekirdek::GecersizDeger& h) {
            beklenen = h.ileti();
        }
        ASSERT_FALSE(beklenen.isEmpty());
        KutuYanitlayici yanit;
        s.onizle(ornek(ad));
        ASSERT_TRUE(bitmesini_bekle());
        // The box can appear slightly after the job is reported as finished, so it is waited for
        // separately.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !yanit.kutular.isEmpty(); }, 5000));
        EXPECT_EQ(yanit.kutular, (Kutular{{u"Personel raporu okunamadı"_s, beklenen}}));
        EXPECT_FALSE(s.onizleme_modu());
        EXPECT_FALSE(ortu_acik());
        EXPECT_TRUE(test::etiket_metinleri(s.cip_kutusu()).isEmpty());
        EXPECT_EQ(hizmet::personel_ayrintili_liste(vt()), once);
        // Counts the rows of the underlying model, which filters do not affect.
        EXPECT_EQ(s.tablo()->model()->rowCount(), once.size());
    }
}

TEST_F(PersonelSayfasiTest, SayfaKisayollari_OdakTablodaAramadaYaDaSecimKutusundayken_Calisir)
{
    hizmet::test::KucukOkul okul(vt());
    KutuYanitlayici yanit;
    Uygulama& uyg = ortam.uyg();
    // Qt gives keyboard focus only to widgets in an active window, so the window is shown and
    // activated before any key is sent.
    uyg.show();
    uyg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&uyg));
    // These are functions rather than pointers because each shortcut may leave the staff page;
    // calling sayfa() again brings it back, and a widget on a hidden page could not take the
    // focus.
    const std::function<QWidget*()> odaklar[] = {
        [this] {
            QTableView* gorunum = sayfa().tablo()->gorunum();
            gorunum->selectRow(0);
            return gorunum;
        },
        [this] { return static_cast<QWidget*>(sayfa().arama_kutusu.data()); },
        [this] { return static_cast<QWidget*>(sayfa().brans_suzgeci()); },
    };
    for (const auto& odak : odaklar) {
        for (int sira = 0; sira < ADIM_SAYISI; ++sira) {
            SCOPED_TRACE(sira);
            QWidget* hedef = odak();
            hedef->setFocus(Qt::MouseFocusReason);
            // Without this check, a key press could pass the test while the focus was somewhere
            // else.
            ASSERT_EQ(QApplication::focusWidget(), hedef);
            // Step 0 is Ctrl+1, step 1 is Ctrl+2 and so on; the remainder would turn a step 9 into
            // Ctrl+0.
            QTest::keyClick(hedef, static_cast<Qt::Key>(Qt::Key_0 + (sira + 1) % 10), Qt::ControlModifier);
            EXPECT_EQ(uyg.etkin_sira(), sira) << hedef->metaObject()->className();
        }
    }
}

TEST_F(PersonelSayfasiTest, Suzgecler_BransVeDurum_OnizlemedeDurumYok)
{
    hizmet::test::KucukOkul okul(vt());
    hizmet::personel_durumu_degistir(vt(), okul.personel.at(u"Fizik Öğretmeni 1"_s), false);
    sayfalar::PersonelSayfasi& s = sayfa();
    QStringList branslar;
    for (int i = 0; i < s.brans_suzgeci()->count(); ++i)
        branslar.append(s.brans_suzgeci()->itemText(i));
    // İngilizce comes after Tarih, which matches an order by code point, where İ lies beyond the
    // plain Latin letters.
    EXPECT_EQ(branslar, (QStringList{u"Bütün branşlar"_s, u"Fizik"_s, u"Matematik"_s, u"Rehberlik"_s, u"Tarih"_s,
                                     u"İngilizce"_s}));
    EXPECT_EQ(s.sayac()->text(), u"15 kişi"_s);
    s.brans_suzgeci()->setCurrentText(u"Fizik"_s);
    // With a filter on, the counter shows visible and total people; without one it shows the total
    // alone.
    EXPECT_EQ(s.sayac()->text(), u"3 / 15 kişi"_s);
    // Active people first, then the passive one.
    EXPECT_EQ(sutun(0), (QStringList{u"Fizik Öğretmeni 2"_s, u"Fizik Öğretmeni 3"_s, u"Fizik Öğretmeni 1"_s}));
    s.durum_suzgeci()->setCurrentText(u"Yalnız pasif"_s);
    // The two filters work together: of the three physics teachers only the passive one is left.
    EXPECT_EQ(sutun(0), QStringList{u"Fizik Öğretmeni 1"_s});
    s.brans_suzgeci()->setCurrentText(u"Rehberlik"_s);
    EXPECT_EQ(s.sayac()->text(), u"0 / 15 kişi"_s);

    // The preview has no Rehberlik: the branch falls back; the state filter is ignored.
    s.onizle(ornek(u"personel_gecerli.xlsx"_s));
    ASSERT_TRUE(bitmesini_bekle());
    EXPECT_EQ(s.brans_suzgeci()->currentText(), u"Bütün branşlar"_s);
    EXPECT_FALSE(s.durum_suzgeci()->isEnabled());
    // A state filter still in force would leave only passive people, and the counter would have
    // the form with a slash. The plain number shows that all 5 preview rows are visible.
    EXPECT_EQ(s.sayac()->text(), u"5 kişi"_s);

    dugme_bul(&s, u"Önizlemeyi kapat"_s)->click();
    EXPECT_FALSE(s.onizleme_modu());
    EXPECT_TRUE(s.durum_suzgeci()->isEnabled());
    // The state filter was only disabled, so its choice applies again once the preview closes. The
    // branch does not return to Rehberlik, which has no passive people and would give 0 / 15.
    EXPECT_EQ(s.durum_suzgeci()->currentText(), u"Yalnız pasif"_s);
    EXPECT_EQ(sutun(0), QStringList{u"Fizik Öğretmeni 1"_s});
    EXPECT_EQ(s.sayac()->text(), u"1 / 15 kişi"_s);
}

TEST_F(PersonelSayfasiTest, DurumDegistirmeVeSilme)
{
    hizmet::test::KucukOkul okul(vt());
    // A saved plan gives at least one person a duty, which is what makes the service refuse that
    // deletion further down.
    const cekirdek::PlanlamaSonucu plan = hizmet::plan_hazirla(vt(), hizmet::test::p1_parametreleri());
    hizmet::plan_kaydet(vt(), plan);
    QString gorevli;
    // The map runs from name to id, so the name belonging to the first assignment has to be
    // searched for.
    for (const auto& [ad, kimlik] : okul.personel) {
        if (kimlik == plan.plan.gorevlendirmeler.first().personel_kimligi)
            gorevli = ad;
    }
    ASSERT_FALSE(gorevli.isEmpty());
    const QString serbest = u"Rehber"_s;
    hizmet::personel_durumu_degistir(vt(), okul.personel.at(u"Tarih Öğretmeni 2"_s), false);
    sayfalar::PersonelSayfasi& s = sayfa();

    for (QPushButton* d : satir_dugmeleri())
        EXPECT_FALSE(d->isEnabled());
    // A mixed selection: the active one becomes passive and the passive one active.
    sec({u"Tarih Öğretmeni 1"_s, u"Tarih Öğretmeni 2"_s});
    for (QPushButton* d : satir_dugmeleri())
        EXPECT_TRUE(d->isEnabled());
    dugme_bul(&s, u"Pasife al / Etkinleştir"_s)->click();
    EXPECT_FALSE(aktif_mi(u"Tarih Öğretmeni 1"_s));
    EXPECT_TRUE(aktif_mi(u"Tarih Öğretmeni 2"_s));
    EXPECT_EQ(son_bildirim(ortam.uyg()), u"2 kişinin durumu değiştirildi."_s);

    // Five selected: three names and an ellipsis; declining deletes nothing.
    s.tablo()->gorunum()->clearSelection();
    for (int r = 0; r < 5; ++r)
        s.tablo()->gorunum()->selectionModel()->select(s.tablo()->suzgec()->index(r, 0),
                                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The names are read from the view before the click, because the question lists them in the
    // order shown.
    const QStringList ilk_uc = sutun(0).mid(0, 3);
    {
        KutuYanitlayici yanit({u"Vazgeç"_s});
        dugme_bul(&s, u"Listeden sil"_s)->click();
        EXPECT_EQ(yanit.kutular, (Kutular{{u"Personeli sil"_s,
                                           ilk_uc.join(u", "_s) + u" … listeden silinecek. Devam edilsin mi?"_s}}));
    }
    EXPECT_EQ(hizmet::personel_ayrintili_liste(vt()).size(), 15);

    // The person on duty stays, with the name before the service's message; the other goes.
    sec({gorevli, serbest});
    // The confirmation for both people comes first and is answered with Sil; the refusal for the
    // person on duty follows as the second box.
    KutuYanitlayici yanit({u"Sil"_s});
    dugme_bul(&s, u"Listeden sil"_s)->click();
    ASSERT_EQ(yanit.kutular.size(), 2);
    EXPECT_EQ(yanit.kutular[1].first, u"Personel silinemedi"_s);
    EXPECT_TRUE(yanit.kutular[1].second.startsWith(gorevli + u": "_s)) << yanit.kutular[1].second.toStdString();
    // One refusal does not stop the rest, and only the people really deleted are counted.
    EXPECT_EQ(son_bildirim(ortam.uyg()), u"1 kişi silindi."_s);
    EXPECT_TRUE(sutun(0).contains(gorevli));
    EXPECT_FALSE(sutun(0).contains(serbest));
}

TEST_F(PersonelSayfasiTest, ElleEkleme_VeMusaitlik)
{
    // The branch has to be in the pool before the dialog opens, as the form below relies on it.
    hizmet::brans_havuzu_ekle(vt(), u"Kimya"_s);
    sayfalar::PersonelSayfasi& s = sayfa();
    // Set up before the click, so that the callback is ready to fill in the dialog when it opens.
    acilinca<PersonelEklePenceresi>([](PersonelEklePenceresi& p) {
        // An editable combo box contains a line edit of its own. Searching direct children only
        // avoids it and finds the name field.
        p.findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly).first()->setText(u"Zeynep Yıldız"_s);
        p.findChildren<QComboBox*>().first()->setEditText(u"Kimya"_s);
        dugme_bul(&p, u"Ekle"_s)->click();
    });
    dugme_bul(&s, u"Elle ekle…"_s)->click();
    EXPECT_EQ(son_bildirim(ortam.uyg()), u"Personel eklendi."_s);
    // The page selects the person it has just added. The fatal check also makes it possible to
    // dereference the selected row below.
    ASSERT_EQ(s.tablo()->secili_satirlar().size(), 1);
    const auto& yeni = kayit<sayfalar::PersonelGorunumu>(*s.tablo()->secili_satir());
    EXPECT_EQ(yeni.ad, u"Zeynep Yıldız"_s);
    EXPECT_EQ(yeni.durum_metni, u"aktif — elle eklendi"_s);

    // The availability entries recorded in the dialog show in the list once it closes.
    acilinca<MusaitlikPenceresi>([this, kimlik = yeni.anahtar](MusaitlikPenceresi& p) {
        hizmet::MusaitlikGirdisi girdi;
        girdi.hafta_gunu = 2;
        hizmet::musaitlik_ekle(vt(), kimlik, girdi);
        p.accept();
    });
    // Emitting the signal with the row stands for a double click and opens the availability dialog
    // for that person.
    Q_EMIT s.tablo()->cift_tiklandi(*s.tablo()->secili_satir());
    EXPECT_EQ(sutun(6), QStringList{u"1 kayıt"_s});
}

TEST_F(PersonelSayfasiTest, KadroSutunuPencereGenisligindeKesilmez)
{
    hizmet::test::KucukOkul okul(vt());
    // Employment statuses as the staff report writes them.
    for (const QString& kadro : {u"Kadrolu Öğretmen"_s, u"Sözleşmeli Öğretmen"_s, u"Ücretli Öğretmen"_s})
        hizmet::personel_ekle(vt(), {.ad = u"Abdurrahman Şerafettin "_s + kadro,
                                     .brans = u"Türk Dili ve Edebiyatı"_s,
                                     .unvan = u"Müdür Yardımcısı"_s,
                                     .kadro_durumu = kadro});
    ASSERT_TRUE(test::dizustu_boyutunda_goster(ortam.uyg()));
    sayfalar::PersonelSayfasi& s = sayfa();
    // Lets pending layout events run, since column widths are final only after the window has
    // taken its size.
    QApplication::processEvents();
    QTableView* g = s.tablo()->gorunum();
    constexpr int KADRO = 2;
    // Ties the fixed column number to its heading, so that a reordered table stops the test
    // instead of measuring another column.
    ASSERT_EQ(g->model()->headerData(KADRO, Qt::Horizontal).toString(), u"Kadro"_s);
    int olculen = 0;
    for (int r = 0; r < g->model()->rowCount(); ++r) {
        const QModelIndex hucre = g->model()->index(r, KADRO);
        if (hucre.data().toString().isEmpty())
            continue;
        ++olculen;
        // The size hint is the width the cell needs for its whole text; a narrower column would
        // cut the text off.
        EXPECT_GE(g->columnWidth(KADRO), g->sizeHintForIndex(hucre).width()) << hucre.data().toString().toStdString();
    }
    // Guards against an empty pass: the three people added above must have been measured, even if
    // others have no status.
    EXPECT_GE(olculen, 3);
}
