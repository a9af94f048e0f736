/*
 * Drives the applications page through its widgets in a real window and checks both what the page
 * shows and what the services then read from the database. The fixture builds the window; each
 * test then stores its data, shows the page, finds controls by their visible text, acts on them
 * and reads the result back. Data stored before the page is shown appears at once, while data
 * written behind a page on display needs a goster() to be seen. A KutuYanitlayici must exist
 * before the click that opens a message box, since it records the box and answers it.
 */
#include "../../veri/hizmet/destek_okul.h"
#include "../destek_pencere.h"
#include "../destek_sayfa_araclari.h"
#include "arayuz/bilesenler.h"
#include "arayuz/girdiler.h"
#include "arayuz/sayfalar/basvuru.h"
#include "arayuz/tablo.h"
#include "veri/hizmet/hizmet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace arayuz;
using arayuz::sayfalar::BasvuruSayfasi;
using arayuz::test::alan_bul;
using arayuz::test::bildirim_eylemi;
using arayuz::test::bildirim_metni;
using arayuz::test::dugme_bul;
using arayuz::test::KutuYanitlayici;
using arayuz::test::satirlari_sec;

namespace {

// The last day is the latest one allowed: five working days before Monday 14.09.2026 is Monday
// 07.09.2026. Tests count lateness from it, so 08.09 is late and 01.09 is not.
const hizmet::Duyuru P1_DUYURUSU{QDate(2026, 8, 20), QDate(2026, 9, 7), u"2026/11"_s, u"Okul panosu"_s};

// The sayfa pointer is null until ac() has run, and ogrenciler is filled by the two opening
// helpers alone, so a test that calls ac() directly cannot use isaretle().
class BasvuruSayfasiTesti : public ::testing::Test {
protected:
    // The window is held by pointer so that it can be made in the body, after the environment
    // variable is set; a plain member would be built before this body runs.
    BasvuruSayfasiTesti()
    {
        qputenv("KELVORA_GUNCELLEME_DENETIMI", "0");
        ortam = std::make_unique<test::PencereOrtami>();
    }

    /// Stores the small school and shows the page on P1.
    void okulla_ac()
    {
        // Services and tables identify a student by ogrenci_id, while the tests name students by
        // school number; the map filled here translates between the two.
        okul.emplace(vt());
        for (const hizmet::BasvuruSatiri& s : hizmet::basvuru_tablosu(vt(), u"P1"_s))
            ogrenciler[s.okul_no] = s.ogrenci_id;
        ac();
        // The page opens on the default window, which need not be P1, so the first entry is chosen
        // explicitly.
        sayfa->findChildren<QComboBox*>().first()->setCurrentIndex(0);
    }

    /// The small school with three students marked and the P1 announcement, on the decisions tab.
    void karar_sekmesiyle_ac(const hizmet::IsaretDegisikligi& isaret)
    {
        okul.emplace(vt());
        for (const hizmet::BasvuruSatiri& s : hizmet::basvuru_tablosu(vt(), u"P1"_s))
            ogrenciler[s.okul_no] = s.ogrenci_id;
        // Marks and announcement go in before ac(), so the page finds them when it loads and the
        // decision form is open for input.
        isaretle({u"100"_s, u"103"_s, u"107"_s}, isaret);
        hizmet::duyuru_kaydet(vt(), u"P1"_s, P1_DUYURUSU);
        ac();
        sayfa->findChildren<QComboBox*>().first()->setCurrentIndex(0);
        // Tab 0 holds the marks, tab 1 the announcement and tab 2 the decisions; the tests address
        // them by these positions.
        sayfa->sekmeler()->setCurrentIndex(2);
    }

    // The page belongs to the window; sayfa merely points at it and is not deleted here.
    void ac()
    {
        uyg().sayfa_goster(ADIM_BASVURU);
        sayfa = dynamic_cast<BasvuruSayfasi*>(&uyg().sayfa(ADIM_BASVURU));
    }

    Uygulama& uyg() const { return ortam->uyg(); }
    const veri::Veritabani& vt() const { return uyg().vt(); }

    // Reads the table afresh on each call, so an assertion sees what was stored and not what the
    // page displays. An unknown number is reported with the non-fatal ADD_FAILURE, because gtest's
    // fatal assertions cannot be used in a function that returns a value.
    hizmet::BasvuruSatiri satir(const QString& no) const
    {
        for (const hizmet::BasvuruSatiri& s : hizmet::basvuru_tablosu(vt(), u"P1"_s)) {
            if (s.okul_no == no)
                return s;
        }
        ADD_FAILURE() << "no student " << no.toStdString();
        return {};
    }

    // Writes through the service, past the page. Numbers must be in ogrenciler: at() throws for
    // any other.
    void isaretle(const QStringList& numaralar, const hizmet::IsaretDegisikligi& degisiklik)
    {
        QList<qint64> kimlikler;
        for (const QString& no : numaralar)
            kimlikler.append(ogrenciler.at(no));
        hizmet::ogrenci_bayraklarini_toplu_guncelle(vt(), kimlikler, degisiklik);
    }

    // Chips are recognised by their object name and listed in widget order; the tests count on the
    // number of marked students coming first.
    QStringList cipler() const
    {
        QStringList metinler;
        for (const QLabel* e : sayfa->findChildren<QLabel*>(u"Cip"_s))
            metinler.append(e->text());
        return metinler;
    }

    // Compares the whole text, so a single different character or date gives false.
    bool soluk_var(const QString& metin) const
    {
        for (const QLabel* e : sayfa->findChildren<QLabel*>(u"Soluk"_s)) {
            if (e->text() == metin)
                return true;
        }
        return false;
    }

    // The full button text is needed: without a match the result is null, and callers use it
    // directly.
    QRadioButton* radyo(const QString& metin) const
    {
        for (QRadioButton* r : sayfa->findChildren<QRadioButton*>()) {
            if (r->text() == metin)
                return r;
        }
        return nullptr;
    }

    // An empty string stands for no selection, so the result can be compared with a school number
    // without a further check.
    QString secili_karar() const
    {
        const auto s = sayfa->karar_tablosu()->secili_satir();
        return s ? kayit<hizmet::BasvuruSatiri>(*s).okul_no : QString();
    }

    std::unique_ptr<test::PencereOrtami> ortam;
    // Optional because it needs the database of ortam, which exists once the constructor body has
    // run. Members are destroyed in reverse order, so the school goes before the window.
    std::optional<hizmet::test::KucukOkul> okul;
    std::map<QString, qint64> ogrenciler;
    BasvuruSayfasi* sayfa = nullptr;
};

} // namespace

TEST_F(BasvuruSayfasiTesti, IlkGosterimVarsayilanPencereyiSecerSonraSecimKalir)
{
    hizmet::test::KucukOkul okul_(vt());
    ac();
    EXPECT_EQ(sayfa->kod(), hizmet::varsayilan_pencere(vt()));
    auto* pencere = sayfa->findChildren<QComboBox*>().first();
    EXPECT_EQ(pencere->currentText(), cekirdek::pencere_adi(sayfa->kod()));
    // Steps to the next of the three windows and wraps round, so index 2 leads to 0 and the new
    // choice differs from the default.
    const int baska = (pencere->currentIndex() + 1) % 3;
    pencere->setCurrentIndex(baska);
    // Visiting another step and coming back shows the page a second time; the default must not
    // replace the user's choice then.
    uyg().sayfa_goster(ADIM_DERS);
    uyg().sayfa_goster(ADIM_BASVURU);
    EXPECT_EQ(sayfa->kod(), sayfalar::PENCERE_KODLARI[baska]);
    EXPECT_EQ(pencere->currentIndex(), baska);
}

TEST_F(BasvuruSayfasiTesti, IsaretKutusuHemenKaydederGeriAlIkiIsaretiDondurur)
{
    okulla_ac();
    isaretle({u"103"_s}, {.devamsizlik_tebligati_mi = true});
    sayfa->goster();
    Tablo* tablo = sayfa->isaret_tablosu();
    const auto sira = tablo->model()->sira_bul(ogrenciler.at(u"103"_s));
    ASSERT_TRUE(sira);
    // Setting the check state on the model stands in for a click on the box. Column 0 is the first
    // flag and column 1 the second, so the row now carries both: this one and the one stored
    // beforehand.
    tablo->model()->setData(tablo->model()->index(*sira, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(satir(u"103"_s).isaretler, (hizmet::BasvuruIsaretleri{true, true}));
    EXPECT_EQ(bildirim_metni(uyg()), u"103 Öğrenci D: beklemeli (mezun olamayan 12. sınıf) işaretlendi."_s);
    EXPECT_EQ(cipler().first(), u"İşaretli öğrenci: 1 (beklemeli 1, devamsız 1)"_s);

    // Undo brings back the earlier pair {false, true}; clearing both flags would lose the mark
    // that was there before the click.
    bildirim_eylemi(uyg());
    EXPECT_EQ(satir(u"103"_s).isaretler, (hizmet::BasvuruIsaretleri{false, true}));
    EXPECT_EQ(bildirim_metni(uyg()), u"İşaretler eski hâline döndü."_s);

    tablo->model()->setData(tablo->model()->index(*sira, 1), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(bildirim_metni(uyg()), u"103 Öğrenci D: devamsızlık tebligatı işareti kaldırıldı."_s);
    EXPECT_FALSE(satir(u"103"_s).bayrakli_mi);
    // Nothing marked: the pending and left-out chips are gone.
    EXPECT_EQ(cipler().size(), 2);
}

TEST_F(BasvuruSayfasiTesti, TopluIsaretSecilenSayisiniBildirir)
{
    okulla_ac();
    KutuYanitlayici yanit;
    dugme_bul(sayfa, u"Devamsız işaretle"_s)->click();
    ASSERT_EQ(yanit.kutular.size(), 1);
    EXPECT_EQ(
        yanit.kutular[0],
        (QPair{u"Seçim yok"_s, u"Tablodan öğrenci seçin (Ctrl ya da Shift ile birden çok satır seçilebilir)."_s}));

    isaretle({u"100"_s, u"101"_s}, {.devamsizlik_tebligati_mi = true});
    sayfa->goster();
    // Two of these five are marked already, yet the notice must say 5: it counts the selected
    // students, not the three whose flag changes.
    QList<QVariant> bes;
    for (const QString& no : {u"100"_s, u"101"_s, u"102"_s, u"103"_s, u"104"_s})
        bes.append(ogrenciler.at(no));
    satirlari_sec(sayfa->isaret_tablosu(), bes);
    dugme_bul(sayfa, u"Devamsız işaretle"_s)->click();
    EXPECT_EQ(bildirim_metni(uyg()), u"5 öğrenci devamsızlık tebligatı olarak işaretlendi."_s);
    EXPECT_TRUE(satir(u"104"_s).isaretler.devamsizlik_tebligati_mi);

    // The marked students come first and the filter shows only them.
    QCheckBox* yalniz = nullptr;
    for (QCheckBox* k : sayfa->findChildren<QCheckBox*>()) {
        if (k->text() == u"Yalnız işaretliler")
            yalniz = k;
    }
    ASSERT_NE(yalniz, nullptr);
    yalniz->setChecked(true);
    EXPECT_EQ(sayfa->isaret_tablosu()->gorunen_satirlar().size(), 5);

    // Takes 100 and 101 out while the filter is on; the view must follow at once, leaving 5 - 2 =
    // 3 rows.
    satirlari_sec(sayfa->isaret_tablosu(), bes.mid(0, 2));
    dugme_bul(sayfa, u"İşaretleri kaldır"_s)->click();
    EXPECT_EQ(bildirim_metni(uyg()), u"2 öğrencinin işareti kaldırıldı."_s);
    EXPECT_EQ(sayfa->isaret_tablosu()->gorunen_satirlar().size(), 3);
}

TEST_F(BasvuruSayfasiTesti, DuyuruKaydedilmedenKararGirilemez)
{
    okulla_ac();
    isaretle({u"103"_s, u"107"_s}, {.mezun_olamayan_mi = true});
    sayfa->goster();
    EXPECT_TRUE(cipler().contains(u"Bu dönem için duyuru kaydedilmedi"_s));
    sayfa->sekmeler()->setCurrentIndex(2);
    sayfa->karar_tablosu()->sec(ogrenciler.at(u"103"_s));
    EXPECT_FALSE(dugme_bul(sayfa, u"Kaydet ve sonrakine geç"_s)->isEnabled());
    EXPECT_FALSE(radyo(u"Başvurdu"_s)->isEnabled());
    // The button leads to the tab where the missing announcement is entered, which is what unlocks
    // the form.
    dugme_bul(sayfa, u"Duyuruya git"_s)->click();
    EXPECT_EQ(sayfa->sekmeler()->currentIndex(), 1);

    EXPECT_TRUE(soluk_var(u"Eylül penceresi 14.09.2026 tarihinde başlıyor; son başvuru günü en geç 07.09.2026 "
                          u"olabilir (5 iş günü)."_s));
    const QList<TarihAlani*> tarihler = sayfa->sekmeler()->widget(1)->findChildren<TarihAlani*>();
    // Setting the announcement date alone makes the page fill the second field with the latest
    // allowed day, 07.09.2026.
    tarihler[0]->ayarla(P1_DUYURUSU.duyuru_tarihi);
    EXPECT_EQ(tarihler[1]->date(), P1_DUYURUSU.basvuru_son_gunu) << "the latest allowed last day";
    alan_bul(sayfa, u"ör. Okul Müdürlüğünün 2026/11 sayılı duyurusu"_s)->setText(P1_DUYURUSU.belge_referansi);
    // The save shortcut acts on the tab on display, here the announcement. The place of
    // publication was left alone, so the page's own text is what gets stored.
    sayfa->kisayol_kaydet();
    EXPECT_EQ(bildirim_metni(uyg()), u"Eylül duyurusu kaydedildi."_s);
    ASSERT_TRUE(hizmet::duyuru_getir(vt(), u"P1"_s));
    EXPECT_EQ(hizmet::duyuru_getir(vt(), u"P1"_s)->yayim_yeri, u"Okul web sayfası ve okul panosu"_s);
    EXPECT_TRUE(cipler().contains(u"Duyuru kayıtlı • son başvuru 07.09.2026"_s));
    EXPECT_TRUE(cipler().contains(u"Karar bekleyen: 2"_s));
    sayfa->sekmeler()->setCurrentIndex(2);
    EXPECT_TRUE(dugme_bul(sayfa, u"Kaydet ve sonrakine geç"_s)->isEnabled());
}

TEST_F(BasvuruSayfasiTesti, KararFormuGecBasvuruyuVeSonrakineGecmeyiYonetir)
{
    karar_sekmesiyle_ac({.mezun_olamayan_mi = true});
    EXPECT_EQ(sayfa->karar_tablosu()->gorunen_satirlar().size(), 3);

    TarihAlani* tarih = sayfa->sekmeler()->widget(2)->findChild<TarihAlani*>();
    QLineEdit* dilekce = alan_bul(sayfa, u"Dilekçe tarih/sayı"_s);
    QLineEdit* onay = alan_bul(sayfa, u"Müdür onay no"_s);
    sayfa->karar_tablosu()->sec(ogrenciler.at(u"107"_s));
    EXPECT_EQ(sayfa->findChild<QLabel*>(u"Bolum"_s)->text(), u"107 Öğrenci H (12/A)\n"_s + satir(u"107"_s).grup);
    // One day past the last application day, so the approval number can be entered. With 01.09
    // further down the application is in time and the field closes again.
    tarih->ayarla(QDate(2026, 9, 8));
    EXPECT_TRUE(onay->isEnabled());
    radyo(u"Başvurmadı (plan dışı)"_s)->setChecked(true);
    EXPECT_FALSE(tarih->isEnabled());
    EXPECT_FALSE(dilekce->isEnabled());
    EXPECT_FALSE(onay->isEnabled());
    radyo(u"Başvurdu"_s)->setChecked(true);
    tarih->ayarla(QDate(2026, 9, 1));
    EXPECT_FALSE(onay->isEnabled());

    // Return in the petition field saves and moves on, wrapping round to an earlier waiting one.
    dilekce->setText(u"01.09.2026/5"_s);
    QTest::keyClick(dilekce, Qt::Key_Return);
    EXPECT_EQ(satir(u"107"_s).basvuru_durumu, u"basvurdu"_s);
    EXPECT_EQ(bildirim_metni(uyg()), u"107 Öğrenci H: başvuru kararı kaydedildi."_s);
    // Both other students are waiting and either may come next, so the test accepts both and
    // remembers which one was chosen.
    const QString sonraki = secili_karar();
    EXPECT_TRUE(sonraki == u"100"_s || sonraki == u"103"_s) << sonraki.toStdString();

    // A missing petition is the service's error; the student stays waiting.
    KutuYanitlayici yanit;
    dilekce->clear();
    dugme_bul(sayfa, u"Kaydet ve sonrakine geç"_s)->click();
    ASSERT_EQ(yanit.kutular.size(), 1);
    EXPECT_EQ(yanit.kutular[0].first, u"Başvuru kaydedilemedi"_s);
    EXPECT_FALSE(satir(sonraki).basvuru_durumu);

    radyo(u"Başvurmadı (plan dışı)"_s)->setChecked(true);
    dugme_bul(sayfa, u"Kaydet ve sonrakine geç"_s)->click();
    // The form has moved on to the last waiting student, so the choice is made again. Saving it
    // leaves nobody to move to, and the two refusals give the count of 2.
    radyo(u"Başvurmadı (plan dışı)"_s)->setChecked(true);
    dugme_bul(sayfa, u"Kaydet ve sonrakine geç"_s)->click();
    EXPECT_EQ(bildirim_metni(uyg()), u"Kararı bekleyen başka öğrenci kalmadı."_s);
    EXPECT_TRUE(cipler().contains(u"Karar bekleyen: 0"_s));
    EXPECT_TRUE(cipler().contains(u"Plan dışı: 2"_s));
}

TEST_F(BasvuruSayfasiTesti, SecilenlerBasvurmadiKaydedilirVeBelgelerUretilir)
{
    karar_sekmesiyle_ac({.devamsizlik_tebligati_mi = true});

    satirlari_sec(sayfa->karar_tablosu(), {ogrenciler.at(u"100"_s), ogrenciler.at(u"103"_s)});
    {
        // Answers the question with the named button. The block ends its life before the next
        // KutuYanitlayici, which starts with an empty list, takes over.
        KutuYanitlayici yanit({u"Kaydet"_s});
        dugme_bul(sayfa, u"Başvurmadı olarak kaydet"_s)->click();
        ASSERT_EQ(yanit.kutular.size(), 1);
        EXPECT_EQ(yanit.kutular[0].second,
                  u"2 öğrenci bu dönem başvurmadı olarak kaydedilecek ve plan dışı kalacak. Devam edilsin mi?"_s);
    }
    EXPECT_EQ(bildirim_metni(uyg()), u"2 öğrenci başvurmadı olarak kaydedildi."_s);
    EXPECT_EQ(satir(u"103"_s).basvuru_durumu, u"basvurmadi"_s);
    EXPECT_TRUE(satir(u"107"_s).basvuru_durumu == std::nullopt);

    QTemporaryDir klasor;
    // Replaces the folder dialog. No folder has been remembered yet, so the page must suggest the
    // home directory.
    sayfa->klasor_sor = [&](const QString& baslangic) {
        EXPECT_EQ(baslangic, QDir::homePath());
        return klasor.path();
    };
    KutuYanitlayici yanit;
    dugme_bul(sayfa, u"Duyuru ve tutanağı üret…"_s)->click();
    ASSERT_EQ(yanit.kutular.size(), 1);
    EXPECT_EQ(yanit.kutular[0].first, u"Belgeler üretildi"_s);
    // The box lists one path per line and ends with two lines that are not paths. With four lines,
    // mid(0, 2) checks two files; fewer than four would mean fewer than two documents.
    const QStringList satirlar = yanit.kutular[0].second.split(u'\n');
    ASSERT_GE(satirlar.size(), 4);
    for (const QString& yol : satirlar.mid(0, satirlar.size() - 2))
        EXPECT_TRUE(QFileInfo::exists(yol)) << yol.toStdString();
    EXPECT_EQ(satirlar.last(), u"Duyuru ilan edilmek üzere hazırlanmıştır ve kişi adı taşımaz. Tutanak okul içi "
                               u"kayıttır, ilan edilmez."_s);
    EXPECT_EQ(uyg().ayarlar().value(u"evrak/son_klasor"_s).toString(), klasor.path());
}

TEST_F(BasvuruSayfasiTesti, DonemTarihleriYokkenSayfaAcilirDuyuruReddedilir)
{
    // No school is stored here, so the term dates are missing too; the page must still open and
    // explain itself.
    ac();
    EXPECT_TRUE(soluk_var(u"Kurum Ayarları'nda dönem tarihleri girilmeden duyuru kaydedilemez."_s));

    KutuYanitlayici yanit;
    sayfa->kisayol_kaydet(); // the marks tab saves nothing
    EXPECT_TRUE(yanit.kutular.isEmpty());
    sayfa->sekmeler()->setCurrentIndex(1);
    alan_bul(sayfa, u"ör. Okul Müdürlüğünün 2026/11 sayılı duyurusu"_s)->setText(u"2026/1"_s);
    sayfa->kisayol_kaydet();
    ASSERT_EQ(yanit.kutular.size(), 1);
    EXPECT_EQ(yanit.kutular[0].first, u"Duyuru kaydedilemedi"_s);
    EXPECT_FALSE(hizmet::duyuru_getir(vt(), sayfa->kod()));
}

TEST_F(BasvuruSayfasiTesti, KararTablosuPencereGenisligindeBasliklariTamGosterir)
{
    ASSERT_TRUE(test::dizustu_boyutunda_goster(uyg()));
    karar_sekmesiyle_ac({.mezun_olamayan_mi = true});
    // Pending layout work has to run first, or the sections would be measured at sizes that are
    // not final.
    QApplication::processEvents();
    const QHeaderView* baslik = sayfa->karar_tablosu()->gorunum()->horizontalHeader();
    for (int i = 0; i < baslik->count(); ++i)
        EXPECT_GE(baslik->sectionSize(i), baslik->sectionSizeHint(i))
            << baslik->model()->headerData(i, Qt::Horizontal).toString().toStdString();
}
