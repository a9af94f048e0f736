/*
 * Checks the documents page from both sides: producing the documents of a saved plan into a
 * folder, and recording the handover of exam papers. The fixture stores a school and a P1 plan
 * before the page is shown, because the page picks its plan when it loads. Production runs as a
 * background job that writes files and version records and then fills the results table, so tests
 * wait for it before they look. Handovers run at once: selected rows and two people go to the
 * service, and the table and chips are read back.
 */
#include "../../destek/qt_isparcacigi.h"
#include "../../veri/hizmet/destek_okul.h"
#include "../destek_pencere.h"
#include "destek_gosterim.h"

#include "arayuz/bilesenler.h"
#include "arayuz/girdiler.h"
#include "arayuz/sayfalar/evrak.h"
#include "arayuz/tablo.h"
#include "arayuz/uygulama.h"
#include "cekirdek/takvim.h"
#include "evrak/uretici.h"
#include "evrak/zip_paketi.h"
#include "veri/hizmet/hizmet.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace arayuz;
using arayuz::test::dugme_bul;
using arayuz::test::KutuYanitlayici;
using arayuz::test::PencereOrtami;
using arayuz::test::son_bildirim;
using sayfalar::EvrakSayfasi;

namespace {

/// A window over the small school with a saved P1 plan; the documents page on display.
class EvrakSayfasiTesti : public ::testing::Test {
protected:
    // The plan is prepared, saved and only then shown by ac(); its id is what the tests compare
    // the page, the records and the chips with.
    void SetUp() override
    {
        qputenv("KELVORA_GUNCELLEME_DENETIMI", "0");
        plan_id = hizmet::plan_kaydet(vt(), hizmet::plan_hazirla(vt(), hizmet::test::p1_parametreleri()));
        ac();
    }
    // Runs while the members still exist, so a job left over from a test can end before the window
    // and the database go. Waiting also keeps it from running into the next test.
    void TearDown() override
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return !suren_is_var_mi(); }, 60'000));
    }

    const veri::Veritabani& vt() const { return ortam.uyg().vt(); }
    // Can be called again for another visit, which reloads the page. A failed assertion leaves
    // this function, not the calling test.
    void ac()
    {
        ortam.uyg().sayfa_goster(ADIM_EVRAK);
        sayfa = qobject_cast<EvrakSayfasi*>(&ortam.uyg().sayfa(ADIM_EVRAK));
        ASSERT_NE(sayfa, nullptr);
    }
    Tablo* sonuclar() const { return sayfa->sonuc_tablosu(); }
    Tablo* cizelge() const { return sayfa->teslim_tablosu(); }
    // Index 0 is the strip about the plan; any other value gives the one about changed approved
    // documents.
    Serit* serit(int sira) const { return sira == 0 ? sayfa->plan_seridi() : sayfa->degisiklik_seridi(); }
    // Index 0 is the person handing over and any other value the one receiving, so loops and
    // kisi_sec() can treat both boxes alike.
    QComboBox* kisi_kutusu(int sira) const { return sira == 0 ? sayfa->veren_kutusu() : sayfa->alan_kutusu(); }
    // With a plan the order is plan, handed over, late, so tests read the handover count at index
    // 1. Without a plan the list is empty.
    QStringList cipler() const
    {
        QStringList metinler;
        for (const QLabel* e : sayfa->findChildren<QLabel*>(u"Cip"_s))
            metinler.append(e->text());
        return metinler;
    }
    /// Produces into `klasor`, waiting for the worker.
    void uret(const QString& klasor)
    {
        // The folder is captured by value because the page keeps the hook after this function has
        // returned, when the parameter may be gone.
        sayfa->klasor_sec = [klasor](const QString&) { return klasor; };
        dugme_bul(sayfa, u"Klasör seç ve üret"_s)->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sayfa->uretim_suruyor_mu(); }, 120'000));
    }
    void kisi_sec(int sira, const QString& ad)
    {
        // Entries carry the branch in brackets, as in "Fizik Öğretmeni 1 (Fizik)", so the name is
        // matched as a prefix. The first match is taken; without one the index becomes -1 and
        // nobody is chosen.
        QComboBox* kutu = kisi_kutusu(sira);
        kutu->setCurrentIndex(kutu->findText(ad, Qt::MatchStartsWith));
    }
    // Picks the first `adet` rows as the view shows them, so sorting and the filter decide which
    // papers they are. The old selection is cleared first because Select adds to it; 0 therefore
    // leaves nothing selected.
    void satirlari_sec(int adet)
    {
        QTableView* gorunum = cizelge()->gorunum();
        gorunum->clearSelection();
        for (int i = 0; i < adet; ++i)
            gorunum->selectionModel()->select(gorunum->model()->index(i, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Follows the view, so rows hidden by the filter are missing from the result.
    QStringList durumlar() const
    {
        QStringList sonuc;
        for (const Satir& s : cizelge()->gorunen_satirlar())
            sonuc.append(kayit<hizmet::TeslimSatiri>(s).durum());
        return sonuc;
    }

    // Declaration order matters: the school is built on the database of the window, so the window
    // must come first and is destroyed last.
    PencereOrtami ortam;
    hizmet::test::KucukOkul okul{ortam.uyg().vt()};
    qint64 plan_id = 0;
    EvrakSayfasi* sayfa = nullptr;
};

TEST_F(EvrakSayfasiTesti, IlkAcilisGecmisPencereninPlaniniVeCizelgesiniGosterir)
{
    EXPECT_EQ(sayfa->plan_id(), plan_id);
    EXPECT_TRUE(dugme_bul(sayfa, u"Klasör seç ve üret"_s)->isEnabled());
    EXPECT_FALSE(serit(0)->isVisibleTo(sayfa));
    const QList<hizmet::TeslimSatiri> beklenen = hizmet::teslim_cizelgesi(vt(), plan_id);
    ASSERT_FALSE(beklenen.isEmpty());
    EXPECT_EQ(cizelge()->gorunen_satirlar().size(), beklenen.size());
    // The P1 exams of September are long past: every paper is late.
    EXPECT_EQ(cipler(), (QStringList{u"Plan #%1"_s.arg(plan_id), u"0/%1 evrak teslim alındı"_s.arg(beklenen.size()),
                                     u"%1 gecikmiş"_s.arg(beklenen.size())}));
    // The background of a cell is the visible sign of the row's status; a late paper takes the
    // blocking colour and a received one the success colour.
    const QVariant zemin = cizelge()->model()->data(cizelge()->model()->index(0, 0), Qt::BackgroundRole);
    EXPECT_EQ(zemin.value<QBrush>().color(), QColor(RENK[u"engel_zemin"]));
    // Each person once, by name in character-code order, after the empty entry.
    QComboBox* veren = kisi_kutusu(0);
    EXPECT_EQ(veren->itemText(0), QString());
    // One more than the staff count because of the empty entry at the top, which lets the box
    // start with nobody chosen.
    EXPECT_EQ(veren->count(), 1 + static_cast<int>(hizmet::personelleri_getir(vt()).size()));
    EXPECT_EQ(veren->itemText(1), u"Fizik Öğretmeni 1 (Fizik)"_s);
}

TEST_F(EvrakSayfasiTesti, IlkAcilisSonKaydedilenPlaninDonemindeAcilir)
{
    // Without a plan the first visit looks back to the latest window that has begun.
    hizmet::plan_sil(vt(), plan_id);
    const QString geriye_bakan = cekirdek::pencere_adi(hizmet::varsayilan_pencere(vt(), true));
    {
        // A new page object is needed: the fixture's page has already made its first visit and
        // would keep its window.
        EvrakSayfasi yeni(ortam.uyg());
        yeni.goster();
        EXPECT_EQ(yeni.donem_kutusu()->currentText(), geriye_bakan);
    }

    // A final plan saved after the September one, for a window other than the one the page
    // would look back to today: the page opens on the plan's window, begun or not.
    hizmet::plan_kaydet(vt(), hizmet::plan_hazirla(vt(), hizmet::test::p1_parametreleri()));
    // The looked-back window depends on today's date, so the other one is chosen at run time:
    // Şubat leads to P3, any other name to P2.
    const QString son_kod = geriye_bakan == u"Şubat"_s ? u"P3"_s : u"P2"_s;
    // Reuses the September parameters with just the window code changed, which is enough to give
    // that window a plan of its own.
    cekirdek::PlanParametreleri son = hizmet::test::p1_parametreleri();
    son.pencere_kodu = son_kod;
    const qint64 son_plan = hizmet::plan_kaydet(vt(), hizmet::plan_hazirla(vt(), son));
    hizmet::plan_kesinlestir(vt(), son_plan, u"2027/4"_s);
    EvrakSayfasi yeni(ortam.uyg());
    yeni.goster();
    EXPECT_EQ(yeni.donem_kutusu()->currentText(), cekirdek::pencere_adi(son_kod));
    EXPECT_EQ(yeni.plan_id(), son_plan);
    EXPECT_FALSE(yeni.plan_seridi()->isVisibleTo(&yeni));
    EXPECT_TRUE(dugme_bul(&yeni, u"Klasör seç ve üret"_s)->isEnabled());
}

// The order of steps is the test: lock held, job started, window destroyed, lock released. The job
// may then rely on nothing that belonged to the window.
TEST_F(EvrakSayfasiTesti, PencereUretimSurerkenYokOlunca_UretimKendiKopyasiylaBiter)
{
    // Declared before everything that uses it, so the folder is still there when the job writes
    // after the window is gone.
    QTemporaryDir klasor;
    sayfa->klasor_sec = [&](const QString&) { return klasor.path(); };
    // Another connection holds the write lock, so the job stops at its first version record
    // until the window is gone.
    const veri::Veritabani dosya = vt();
    // The first semaphore reports that the lock is held, the second tells the thread to let it go.
    QSemaphore tutuldu;
    QSemaphore birak;
    kelvora::test::QtIsParcacigi kilit([&] {
        dosya.baglan([&](veri::Baglanti&) {
            tutuldu.release();
            birak.acquire();
        });
    });
    // Without this wait the job could start before the lock is taken and finish while the window
    // still exists.
    tutuldu.acquire();
    dugme_bul(sayfa, u"Klasör seç ve üret"_s)->click();
    ASSERT_TRUE(suren_is_var_mi());
    ortam.pencereyi_yok_et();
    // The page died with its window, so the pointer is cleared and cannot be used by mistake.
    sayfa = nullptr;
    birak.release();
    kilit.sonuc();
    // qWaitFor keeps the event loop running while it waits, so events queued by the job are still
    // delivered.
    ASSERT_TRUE(QTest::qWaitFor([] { return !suren_is_var_mi(); }, 120'000));

    // The job ran to its end on the same file: every document written and recorded.
    EXPECT_EQ(QDir(klasor.path()).entryList({u"*.docx"_s}, QDir::Files).size(), evrak::EVRAKLAR.size());
    EXPECT_EQ(hizmet::evrak_gecmisi(dosya, QString::number(plan_id)).size(), evrak::EVRAKLAR.size());
}

TEST_F(EvrakSayfasiTesti, BelgelerSecilenKlasoreYazilirVeZipOlarakAcilir)
{
    QTemporaryDir klasor;
    QString sorulan_baslangic;
    // Stands in for the folder dialog and notes the folder it would have opened in.
    sayfa->klasor_sec = [&](const QString& baslangic) {
        sorulan_baslangic = baslangic;
        return klasor.path();
    };
    dugme_bul(sayfa, u"Klasör seç ve üret"_s)->click();
    // Checked before the event loop runs again, so the production just started has not been
    // reported as finished and the button must be off.
    EXPECT_FALSE(dugme_bul(sayfa, u"Klasör seç ve üret"_s)->isEnabled()) << "a second click starts nothing";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sayfa->uretim_suruyor_mu(); }, 120'000));

    EXPECT_EQ(sorulan_baslangic, QDir::homePath());
    EXPECT_EQ(ortam.uyg().ayarlar().value(u"evrak/son_klasor"_s).toString(), klasor.path());
    const QList<Satir> satirlar_ = sonuclar()->gorunen_satirlar();
    ASSERT_EQ(satirlar_.size(), evrak::EVRAKLAR.size());
    for (qsizetype i = 0; i < satirlar_.size(); ++i) {
        // Result rows are maps with named fields, unlike the handover rows, which are read as
        // typed records with kayit().
        const QVariantMap satir = satirlar_[i].toMap();
        EXPECT_EQ(satir[u"dosya"_s].toString(), evrak::EVRAKLAR[i].dosya_adi);
        // The table shows a shortened value: 32 characters and the closing "…" make 33.
        EXPECT_EQ(satir[u"ozet"_s].toString().size(), 33);
        EXPECT_TRUE(satir[u"ozet"_s].toString().endsWith(u"…"_s));
        QFile dosya(QDir(klasor.path()).filePath(evrak::EVRAKLAR[i].dosya_adi));
        ASSERT_TRUE(dosya.open(QIODevice::ReadOnly)) << dosya.fileName().toStdString();
        QStringList adlar;
        // A .docx file is a ZIP package whose main text is in word/document.xml; finding that
        // entry shows that a readable package was written and not just a file of that name.
        for (const evrak::zip::Girdi& g : evrak::zip::girdileri_oku(dosya.readAll()))
            adlar.append(g.ad);
        EXPECT_TRUE(adlar.contains(u"word/document.xml"_s));
    }
    EXPECT_TRUE(dugme_bul(sayfa, u"Klasörü aç"_s)->isEnabled());
    EXPECT_TRUE(dugme_bul(sayfa, u"Klasör seç ve üret"_s)->isEnabled());
    EXPECT_FALSE(serit(1)->isVisibleTo(sayfa));
    EXPECT_EQ(hizmet::evrak_gecmisi(vt(), QString::number(plan_id)).size(), evrak::EVRAKLAR.size());
}

TEST_F(EvrakSayfasiTesti, SonUretimBasliklariDizustuEkranindaKesilmez)
{
    ASSERT_TRUE(test::dizustu_boyutunda_goster(ortam.uyg()));
    QTemporaryDir klasor;
    // The headings are measured with rows in the table, since the contents can influence the
    // column widths.
    uret(klasor.path());
    ASSERT_FALSE(sonuclar()->gorunen_satirlar().isEmpty());
    QApplication::processEvents();
    const QHeaderView* baslik = sonuclar()->gorunum()->horizontalHeader();
    for (int i = 0; i < baslik->count(); ++i) {
        EXPECT_GE(baslik->sectionSize(i), baslik->sectionSizeHint(i))
            << baslik->model()->headerData(i, Qt::Horizontal).toString().toStdString();
    }
}

// The folder as Windows names it (a drive, backslashes, Turkish letters and blanks): the documents
// are written there, the notice names it so, and the next production asks from it.
TEST_F(EvrakSayfasiTesti, TurkceAdliKlasoreYazilirVeSonrakiSeferOradanSorulur)
{
    QTemporaryDir gecici;
    // On Windows this turns the slashes into backslashes; on other systems the path stays as it
    // is.
    const QString klasor = QDir::toNativeSeparators(gecici.filePath(u"Müdür Yardımcısı/Belgeler/Sınav Çalışması"_s));
    ASSERT_TRUE(QDir().mkpath(klasor));
    uret(klasor);
    EXPECT_EQ(QDir(klasor).entryList({u"*.docx"_s}, QDir::Files).size(), evrak::EVRAKLAR.size());
    EXPECT_EQ(son_bildirim(ortam.uyg()), u"%1 belge %2 klasörüne yazıldı."_s.arg(evrak::EVRAKLAR.size()).arg(klasor));

    QString sorulan_baslangic;
    // An empty path means that the dialog was cancelled. This call is there just to learn the
    // starting folder, so no second production is needed.
    sayfa->klasor_sec = [&](const QString& baslangic) {
        sorulan_baslangic = baslangic;
        return QString();
    };
    dugme_bul(sayfa, u"Klasör seç ve üret"_s)->click();
    // Both sides are brought to native separators, so the comparison is about the folder and not
    // about how its path is written.
    EXPECT_EQ(QDir::toNativeSeparators(sorulan_baslangic), klasor);
}

TEST_F(EvrakSayfasiTesti, SecimYoksaKlasorSorulmaz)
{
    KutuYanitlayici yanit;
    bool soruldu = false;
    // The hook records being called: the empty selection has to be noticed before the user is
    // bothered with a folder.
    sayfa->klasor_sec = [&](const QString&) {
        soruldu = true;
        return QString();
    };
    dugme_bul(sayfa, u"Seçimi kaldır"_s)->click();
    dugme_bul(sayfa, u"Klasör seç ve üret"_s)->click();
    EXPECT_FALSE(soruldu);
    ASSERT_EQ(yanit.kutular.size(), 1);
    EXPECT_EQ(yanit.kutular[0], qMakePair(u"Seçim yok"_s, u"En az bir belge seçin."_s));

    // Only the checked documents are written, in the table order.
    dugme_bul(sayfa, u"Tümünü seç"_s)->click();
    // Sets each box both ways, so the others are cleared after "Tümünü seç". The listing of the
    // folder then has to hold exactly these two files.
    for (QCheckBox* kutu : sayfa->findChildren<QCheckBox*>())
        kutu->setChecked(kutu->text() == evrak::EVRAKLAR[4].ad || kutu->text() == evrak::EVRAKLAR[1].ad);
    QTemporaryDir klasor;
    uret(klasor.path());
    EXPECT_EQ(QDir(klasor.path()).entryList(QDir::Files),
              (QStringList{evrak::EVRAKLAR[1].dosya_adi, evrak::EVRAKLAR[4].dosya_adi}));
}

TEST_F(EvrakSayfasiTesti, OnayliBelgeDegisinceSeritYeniSurumuAdlandirir)
{
    // The strip is about approved documents, so the plan is made final before the first
    // production.
    hizmet::plan_kesinlestir(vt(), plan_id, u"2026/41"_s);
    QTemporaryDir klasor;
    uret(klasor.path());
    // A second production with equal content must not count as a change; the version stays 1 and
    // the strip hidden.
    uret(klasor.path());
    EXPECT_FALSE(serit(1)->isVisibleTo(sayfa)) << "the same content makes no new version";

    const cekirdek::Plan plan = hizmet::plan_yukle(vt(), plan_id).first;
    // Looks for a commission member of a Matematik session, whose replacement changes the
    // documents that print names.
    const auto g = std::find_if(plan.gorevlendirmeler.begin(), plan.gorevlendirmeler.end(), [&](const auto& g) {
        return g.rol == cekirdek::GorevRolu::KOMISYON_UYESI &&
               plan.oturum_bul(g.oturum_anahtari)->ders_adi == u"Matematik"_s;
    });
    // Replaces that member under a new approval number and with a reason. If the service refused,
    // the next production would have nothing new to write, so the test stops here.
    ASSERT_TRUE(hizmet::kesin_plan_gorevli_degistir(vt(), plan_id, g->oturum_anahtari, g->personel_kimligi,
                                                    okul.personel.at(u"Müdür Yardımcısı"_s), u"2026/42"_s, u"izinli"_s)
                    .uygulandi);
    // The third run finds new content in the documents that name the member and records version 2
    // for them; a document without names stays as it was and is left out of the strip.
    uret(klasor.path());
    ASSERT_TRUE(serit(1)->isVisibleTo(sayfa));
    EXPECT_EQ(serit(1)->tur(), SeritTuru::Uyari);
    const QString metin = serit(1)->metin();
    EXPECT_TRUE(metin.startsWith(u"Onaylı belge değişti: "_s)) << metin.toStdString();
    EXPECT_TRUE(metin.contains(u"Görevlendirme çizelgesi ve tebliğ-tebellüğ (sürüm 2)"_s)) << metin.toStdString();
    EXPECT_FALSE(metin.contains(u"Sınav programı (öğrenci nüshası)"_s)) << "the public programme names nobody";
    EXPECT_TRUE(metin.endsWith(u". İmzalanmış eski çıktıların yerine yeni sürümü imzaya sunun; değişiklik föyü "
                               u"belge geçmişine kaydedildi."_s));
}

TEST_F(EvrakSayfasiTesti, YazilamayanKlasorSabitBaslikliHataVerir)
{
    QTemporaryDir klasor;
    // A plain file takes the place of the parent folder. No directory can be created below a file,
    // so writing fails whatever rights the user has.
    const QString dosya_yolu = QDir(klasor.path()).filePath(u"dosya"_s);
    QFile dosya(dosya_yolu);
    ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.close();
    KutuYanitlayici yanit;
    uret(dosya_yolu + u"/alt"_s);
    // uret() returns once the production is no longer running; the box is waited for separately
    // because it may open a moment later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !yanit.kutular.isEmpty(); }, 5000));
    EXPECT_EQ(yanit.kutular[0].first, u"Evrak üretilemedi"_s);
    // Nothing was written, so there is no folder to open, but the user must be able to try again
    // with another one.
    EXPECT_FALSE(dugme_bul(sayfa, u"Klasörü aç"_s)->isEnabled());
    EXPECT_TRUE(dugme_bul(sayfa, u"Klasör seç ve üret"_s)->isEnabled());
}

TEST_F(EvrakSayfasiTesti, TeslimKaydedilirVeGeriAlinir)
{
    const int toplam = static_cast<int>(cizelge()->gorunen_satirlar().size());
    satirlari_sec(2);
    kisi_sec(0, u"Fizik Öğretmeni 1"_s);
    kisi_sec(1, u"Müdür Yardımcısı"_s);
    dugme_bul(sayfa, u"Seçilenleri teslim al"_s)->click();

    // Starts from all rows late and replaces the first two: with five rows this gives two received
    // and three late.
    QStringList beklenen(toplam, u"gecikti"_s);
    beklenen[0] = beklenen[1] = u"teslim alındı"_s;
    EXPECT_EQ(durumlar(), beklenen);
    const hizmet::TeslimSatiri ilk = kayit<hizmet::TeslimSatiri>(cizelge()->gorunen_satirlar().first());
    EXPECT_EQ(ilk.teslim_eden, u"Fizik Öğretmeni 1"_s);
    EXPECT_EQ(ilk.adet, std::nullopt) << "a count of 0 records no count";
    EXPECT_EQ(cizelge()->model()->data(cizelge()->model()->index(0, 3)).toString(), QString());
    EXPECT_EQ(cipler()[1], u"2/%1 evrak teslim alındı"_s.arg(toplam));
    EXPECT_EQ(cizelge()->model()->data(cizelge()->model()->index(0, 0), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(RENK[u"basari_zemin"]));

    // The status filter keeps the handed-over rows only.
    sayfa->durum_suzgeci()->setCurrentText(u"Teslim alınan"_s);
    EXPECT_EQ(durumlar(), (QStringList{u"teslim alındı"_s, u"teslim alındı"_s}));
    // The filter is lifted before rows are selected by position again; with it on, a third row
    // would not exist.
    sayfa->durum_suzgeci()->setCurrentText(u"Bütün evrak"_s);

    // Undo takes back only the handed-over rows among the selected.
    satirlari_sec(3);
    // Three rows are selected but two have a record; the third is passed over without a message.
    dugme_bul(sayfa, u"Teslimi geri al"_s)->click();
    EXPECT_EQ(durumlar(), QStringList(toplam, u"gecikti"_s));
    EXPECT_EQ(cipler()[1], u"0/%1 evrak teslim alındı"_s.arg(toplam));

    // Created this late because a box is expected from here on: no record is left, so undo has
    // nothing to take back and says so.
    KutuYanitlayici yanit;
    satirlari_sec(2);
    dugme_bul(sayfa, u"Teslimi geri al"_s)->click();
    ASSERT_EQ(yanit.kutular.size(), 1);
    EXPECT_EQ(yanit.kutular[0], qMakePair(u"Kayıt yok"_s, u"Seçili satırlarda teslim kaydı bulunmuyor."_s));
}

TEST_F(EvrakSayfasiTesti, AyniKisiIleTeslimHicbirSatiriKaydetmez)
{
    KutuYanitlayici yanit;
    satirlari_sec(3);
    kisi_sec(0, u"Tarih Öğretmeni 2"_s);
    kisi_sec(1, u"Tarih Öğretmeni 2"_s);
    // The count is filled in, so the refusal comes from the same person standing on both sides.
    // All three rows fail alike and the stored total stays 0.
    sayfa->findChild<QSpinBox*>()->setValue(12);
    dugme_bul(sayfa, u"Seçilenleri teslim al"_s)->click();
    ASSERT_EQ(yanit.kutular.size(), 1);
    EXPECT_EQ(yanit.kutular[0].first, u"Teslim kaydedilemedi"_s);
    // Nothing was recorded, so the message stands alone without a count.
    EXPECT_FALSE(yanit.kutular[0].second.contains(u"kalanlar işlenmedi"_s)) << yanit.kutular[0].second.toStdString();
    EXPECT_FALSE(yanit.kutular[0].second.isEmpty());
    EXPECT_EQ(hizmet::teslim_ozeti(vt(), plan_id).teslim, 0);
}

TEST_F(EvrakSayfasiTesti, SinavdanOnceTeslimReddedilir_OncekilerKaydedilmisKalir)
{
    // The selection runs into the first row of a later exam; the handover date lies between
    // the two exams.
    const QList<Satir> satirlar = cizelge()->gorunen_satirlar();
    const QDate ilk_sinav = kayit<hizmet::TeslimSatiri>(satirlar.first()).tarih;
    // Finds the first row dated after the first exam; the rows before it share the first exam's
    // date, given that the table is ordered by date.
    const auto sonraki = std::find_if(satirlar.begin(), satirlar.end(),
                                      [&](const Satir& s) { return kayit<hizmet::TeslimSatiri>(s).tarih > ilk_sinav; });
    ASSERT_NE(sonraki, satirlar.end());
    const hizmet::TeslimSatiri sonraki_satir = kayit<hizmet::TeslimSatiri>(*sonraki);
    // The position of that row equals the number of rows before it. If it is at index 4, five rows
    // are selected: four are stored and the fifth is refused.
    const int once_kaydedilen = static_cast<int>(sonraki - satirlar.begin());
    // The day before the later exam is too early for it but not for the first one. With exams on
    // the 14th and 16th it is the 15th; on neighbouring days it is the first exam day itself,
    // which is allowed.
    const QDate teslim_gunu = sonraki_satir.tarih.addDays(-1);

    KutuYanitlayici yanit;
    satirlari_sec(once_kaydedilen + 1);
    kisi_sec(0, u"Fizik Öğretmeni 1"_s);
    kisi_sec(1, u"Müdür Yardımcısı"_s);
    sayfa->findChild<TarihAlani*>()->ayarla(teslim_gunu);
    dugme_bul(sayfa, u"Seçilenleri teslim al"_s)->click();

    ASSERT_EQ(yanit.kutular.size(), 1);
    EXPECT_EQ(yanit.kutular[0].first, u"Teslim kaydedilemedi"_s);
    // The message has to tell how many rows went through before the refusal, because those are
    // kept: rows are stored one after another and not taken back when a later one fails.
    EXPECT_EQ(yanit.kutular[0].second,
              u"%1 evrak teslim alındı; kalanlar işlenmedi. Sınav evrakı sınav yapılmadan teslim alınamaz: %2 sınavı "
              u"%3 tarihinde, seçilen teslim tarihi %4. Teslim tarihini sınav günü ya da sonrası olarak seçin."_s
                  .arg(once_kaydedilen)
                  .arg(sonraki_satir.oturum_etiketi, sonraki_satir.tarih.toString(u"dd.MM.yyyy"_s),
                       teslim_gunu.toString(u"dd.MM.yyyy"_s)));
    EXPECT_EQ(hizmet::teslim_ozeti(vt(), plan_id).teslim, once_kaydedilen);
    EXPECT_EQ(durumlar()[once_kaydedilen], u"gecikti"_s);
}

TEST_F(EvrakSayfasiTesti, EksikSecimlerUyarilir)
{
    // One case: how many rows to select, who hands over, the text typed for the receiver, and the
    // title and text of the box expected.
    struct Durum {
        int satir;
        QString veren;
        QString alan_metni;
        QPair<QString, QString> kutu;
    };
    const QList<Durum> durumlar_ = {
        {0,
         u"Fizik Öğretmeni 1"_s,
         u"Tarih Öğretmeni 1 (Tarih)"_s,
         {u"Seçim yok"_s, u"Çizelgeden evrak satırı seçin (birden çok satır seçilebilir)."_s}},
        {1,
         u"Fizik Öğretmeni 1"_s,
         QString(),
         {u"Görevli seçilmedi"_s, u"Teslim eden ve teslim alan görevliyi seçin."_s}},
        // Part of a name typed without picking an entry chooses nobody.
        {1,
         u"Fizik Öğretmeni 1"_s,
         u"Tarih Öğret"_s,
         {u"Görevli seçilmedi"_s, u"Teslim eden ve teslim alan görevliyi seçin."_s}},
    };
    for (const Durum& d : durumlar_) {
        // A new one for each case, so its list holds just the box of this case.
        KutuYanitlayici yanit;
        satirlari_sec(d.satir);
        kisi_sec(0, d.veren);
        // Writes into the edit field without choosing an entry, as typing does. A complete entry
        // text names a person; an empty or partial one must not be completed to the nearest name.
        kisi_kutusu(1)->setEditText(d.alan_metni);
        dugme_bul(sayfa, u"Seçilenleri teslim al"_s)->click();
        ASSERT_EQ(yanit.kutular.size(), 1) << d.alan_metni.toStdString();
        EXPECT_EQ(yanit.kutular[0], d.kutu);
    }
    EXPECT_EQ(hizmet::teslim_ozeti(vt(), plan_id).teslim, 0);
}

TEST_F(EvrakSayfasiTesti, PlaniOlmayanPencereUyariVeBosCizelgeGosterir)
{
    QComboBox* donem = sayfa->donem_kutusu();
    // The fixture saved a plan for September alone, so this window has none and the page must give
    // up the plan it was showing.
    donem->setCurrentText(u"Şubat"_s);
    EXPECT_EQ(sayfa->plan_id(), std::nullopt);
    ASSERT_TRUE(serit(0)->isVisibleTo(sayfa));
    EXPECT_EQ(serit(0)->metin(), u"Bu dönemde kayıtlı plan yok. Önce Sınav Planı adımında planı kaydedin."_s);
    EXPECT_FALSE(dugme_bul(sayfa, u"Klasör seç ve üret"_s)->isEnabled());
    EXPECT_TRUE(cizelge()->gorunen_satirlar().isEmpty());
    EXPECT_EQ(cizelge()->bos_etiketi()->text(), u"Bu dönemin kayıtlı planı yok ya da planda oturum yok."_s);
    EXPECT_TRUE(cipler().isEmpty());

    // The choice survives another visit; the window box lists name and kind without dates.
    ortam.uyg().sayfa_goster(ADIM_KURUM);
    // The second visit meets the same page object, so the box fetched at the start is still valid
    // and can be read for the remembered choice.
    ac();
    EXPECT_EQ(donem->currentText(), u"Şubat"_s);
    EXPECT_EQ(donem->itemText(0), u"Eylül"_s);
    EXPECT_EQ(donem->itemText(1), u"Eylül — tek ders (58/6)"_s);
}

TEST_F(EvrakSayfasiTesti, BulKisayoluYalnizTeslimSekmesindeAramayaGider)
{
    ortam.uyg().show();
    // A widget gets the keyboard focus only in a window that is really on screen, so the test
    // waits for it before sending keys.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ortam.uyg()));
    auto* sekmeler = sayfa->findChild<QTabWidget*>();
    sekmeler->setCurrentIndex(0);
    // The key goes to the window, as a shortcut would. On the production tab there is nothing to
    // search, so the search box of the other tab must not take the focus.
    QTest::keyClick(&ortam.uyg(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(sayfa->arama_kutusu->hasFocus());
    sekmeler->setCurrentIndex(1);
    QTest::keyClick(&ortam.uyg(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(sayfa->arama_kutusu->hasFocus());
    EXPECT_EQ(sayfa->arama_kutusu->placeholderText(), u"Sınav, evrak ya da kişi ara…"_s);
}

TEST_F(EvrakSayfasiTesti, KisiListesiUzunAdlariKesmedenAcilir)
{
    hizmet::personel_ekle(
        vt(), {.ad = u"Burak Kalemtıraşoğulları"_s, .brans = u"Türk Dili ve Edebiyatı"_s, .unvan = u"Öğretmen"_s});
    // The person was added behind the page's back; another visit reloads the two boxes.
    ac();
    ortam.uyg().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ortam.uyg()));
    sayfa->findChild<QTabWidget*>()->setCurrentIndex(1);
    for (int sira : {0, 1}) {
        QComboBox* kutu = kisi_kutusu(sira);
        kutu->showPopup();
        QAbstractItemView* liste = kutu->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return liste->isVisible(); }));
        // The box is narrower than the longest entry; its list still shows every name and
        // branch whole.
        ASSERT_LT(kutu->width(), liste->sizeHintForColumn(0));
        // The viewport is what remains of the list beside frame and scroll bar, so its width is
        // the room the text really has.
        EXPECT_GE(liste->viewport()->width(), liste->sizeHintForColumn(0));
        kutu->hidePopup();
    }
}

// Does without the fixture, whose school and plan would bring term dates along; the window starts
// over a database without them.
TEST(EvrakSayfasiDonemsiz, DonemTarihleriYoksaSekmelerKapanir)
{
    qputenv("KELVORA_GUNCELLEME_DENETIMI", "0");
    PencereOrtami ortam;
    ortam.uyg().sayfa_goster(ADIM_EVRAK);
    auto* sayfa = qobject_cast<EvrakSayfasi*>(&ortam.uyg().sayfa(ADIM_EVRAK));
    ASSERT_NE(sayfa, nullptr);
    const Serit* serit = sayfa->plan_seridi();
    EXPECT_TRUE(serit->isVisibleTo(sayfa));
    // Missing term dates block the page, hence the stronger kind of strip and the disabled tabs; a
    // window that merely lacks a plan leaves the tabs usable.
    EXPECT_EQ(serit->tur(), SeritTuru::Engel);
    EXPECT_EQ(serit->metin(), u"Sınav pencereleri için önce dönem tarihleri kaydedilmelidir."_s);
    EXPECT_FALSE(sayfa->findChild<QTabWidget*>()->isEnabled());
}

} // namespace
