/*
 * Opens the main window on a temporary data folder and drives its pages, shortcuts, error boxes,
 * update strip and closing, then runs failing start-ups and a few free functions. The window gets
 * recording pages in place of the real ones; they append their step index to one shared record,
 * and the tests compare those lists to see what was called and in which order. Modal boxes are
 * answered by a KutuYanitlayici, which has to exist before the step that opens the box. The data
 * folder and the update switch travel through environment variables, which belong to the whole
 * process, so whoever sets them also clears them.
 */
#include "destek_pencere.h"

#include "arayuz/baslangic.h"
#include "arayuz/bilesenler.h"
#include "arayuz/gunluk.h"
#include "arayuz/sayfalar/temel.h"
#include "arayuz/uygulama.h"
#include "cekirdek/hatalar.h"
#include "veri/veritabani.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

using namespace Qt::StringLiterals;
using namespace arayuz;
using arayuz::test::KutuYanitlayici;

namespace {

/// What the test pages saw, shared by the ten pages of one window.
struct SayfaKaydi {
    // The first five lists are written by the pages, in call order and with repeats. The last two
    // fields are set by a test to steer them: kapanmayan holds the steps that refuse to close,
    // goster_hatasi the message a step throws when shown.
    QList<int> kurulan;
    QList<int> gosterilen;
    QList<int> sorulan;
    QList<int> kaydedilen;
    QList<int> ileri_alinan;
    QSet<int> kapanmayan;
    QMap<int, QString> goster_hatasi;
};

/// A page that records what the window asks of it.
class KayitliSayfa : public sayfalar::Sayfa {
public:
    // The page keeps a reference to the record, so the record must outlive the window. It does:
    // the fixture owns it, while windows are locals of a test.
    KayitliSayfa(Uygulama& uyg_, SayfaKaydi& kayit, int sira) : Sayfa(uyg_), kayit_(kayit), sira_(sira)
    {
        kayit_.kurulan.append(sira_);
    }
    void goster() override
    {
        // Recorded before the throw, so a failed showing still counts as one.
        kayit_.gosterilen.append(sira_);
        if (kayit_.goster_hatasi.contains(sira_))
            throw cekirdek::GecersizDeger(kayit_.goster_hatasi.value(sira_));
    }
    bool kapanabilir_mi() override
    {
        // The question is recorded whatever the answer, which lets a test see where the window
        // stopped asking.
        kayit_.sorulan.append(sira_);
        return !kayit_.kapanmayan.contains(sira_);
    }
    void kisayol_kaydet() override { kayit_.kaydedilen.append(sira_); }
    void kisayol_ileri() override { kayit_.ileri_alinan.append(sira_); }
    // Gives the tests the layout inherited from the base class, to check its spacing and to add
    // widgets.
    QVBoxLayout* yerlesim() const { return duzen; }

private:
    SayfaKaydi& kayit_;
    int sira_;
};

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray dosya_icerigi(const QString& yol)
{
    QFile dosya(yol);
    return dosya.open(QIODevice::ReadOnly) ? dosya.readAll() : QByteArray();
}

class UygulamaTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gecici.isValid());
        // A nested folder that does not exist yet: start-up must create it.
        veri = gecici.filePath(u"a/b/veri"_s);
        qputenv("KELVORA_VERI_KLASORU", veri.toUtf8());
        // A test window never asks the network for releases.
        qputenv("KELVORA_GUNCELLEME_DENETIMI", "0");
        // Closing a test window must not post a quit that ends a later modal box's loop.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override
    {
        // Runs before gecici removes its folder, so the log is let go while its file still exists.
        gunluk_kapat();
        qunsetenv("KELVORA_VERI_KLASORU");
        qunsetenv("KELVORA_GUNCELLEME_DENETIMI");
    }

    // Can be called repeatedly in one test: a later window finds the same data folder and
    // settings, which is how a next start is played.
    std::unique_ptr<Uygulama> pencere_ac()
    {
        UygulamaSecenekleri secenekler;
        secenekler.gocler_klasoru = QStringLiteral(KELVORA_GOCLER_KAYNAK);
        secenekler.sayfa_siniflari.clear();
        for (int i = 0; i < ADIMLAR.size(); ++i) {
            // The index is captured by value, as the page may be built long after this loop has
            // ended. It becomes the number in the record, so recorded numbers are step indices.
            secenekler.sayfa_siniflari.append(
                [this, i](Uygulama& uyg) { return std::make_unique<KayitliSayfa>(uyg, kayit, i); });
        }
        return std::make_unique<Uygulama>(std::move(secenekler));
    }

    QStringList gunluk_satirlari() const
    {
        // Every line ends as the system's text files do.
#ifdef Q_OS_WIN
        const QString satir_sonu = u"\r\n"_s;
#else
        const QString satir_sonu = u"\n"_s;
#endif
        // Skipping empty parts drops the piece after the last line break. With the wrong line
        // ending for the system the lines would not be split, and the anchored patterns would
        // fail.
        return QString::fromUtf8(dosya_icerigi(veri + u"/uygulama.log"_s)).split(satir_sonu, Qt::SkipEmptyParts);
    }

    QTemporaryDir gecici;
    QString veri;
    SayfaKaydi kayit;
};

TEST_F(UygulamaTesti, BaslikVeOnAdimliRay)
{
    const auto pencere = pencere_ac();
    pencere->show();
    EXPECT_EQ(pencere->windowTitle(), u"Kelvora • Planlama ve Görevlendirme"_s);
    // The database sits in the nested folder, so its presence also proves that the folder was
    // created.
    EXPECT_TRUE(QFile::exists(veri + u"/kelvora.db"_s));

    const QList<QPushButton*> dugmeler = pencere->findChildren<QPushButton*>(u"NavDugme"_s);
    ASSERT_EQ(dugmeler.size(), 10);
    const QStringList beklenen = {u"Kurum Ayarları"_s, u"Öğretmen Listesi"_s, u"Salonlar"_s,    u"e-Okul Sorumluluk"_s,
                                  u"Başvuru"_s,        u"Ders / Branş"_s,     u"Sınav Planı"_s, u"Evrak ve Teslim"_s,
                                  u"Yardım"_s,         u"Hakkında"_s};
    // The children come in creation order, so position i is also the step index. The two leading
    // spaces belong to the button text.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(dugmeler[i]->text(), u"  "_s + beklenen[i]);
    // The named indices point at their own rows.
    ASSERT_EQ(ADIMLAR.size(), ADIM_SAYISI);
    EXPECT_EQ(ADIMLAR[ADIM_KURUM].baslik, u"Kurum Ayarları"_s);
    EXPECT_EQ(ADIMLAR[ADIM_PLAN].baslik, u"Sınav Planı"_s);
    EXPECT_EQ(ADIMLAR[ADIM_YARDIM].baslik, u"Yardım"_s);
    EXPECT_EQ(ADIMLAR[ADIM_HAKKINDA].baslik, u"Hakkında"_s);
    // The tip numbers steps from 1, and the tenth uses the digit 0 as its shortcut.
    EXPECT_EQ(dugmeler[9]->toolTip(), u"10 • Sürüm, güncelleme ve kullanım koşulları  (Ctrl+0)"_s);
    EXPECT_TRUE(dugmeler[0]->isChecked());

    // The second heading stands between the last work step and the first information page.
    const QList<QLabel*> basliklar = pencere->findChildren<QLabel*>(u"KenarBaslik"_s);
    ASSERT_EQ(basliklar.size(), 2);
    EXPECT_EQ(basliklar[0]->text(), u"ÇALIŞMA AKIŞI"_s);
    EXPECT_EQ(basliklar[1]->text(), u"BİLGİ"_s);
    // Positions are meaningful only after show, when the layout has placed the widgets.
    EXPECT_GT(basliklar[1]->y(), dugmeler[7]->y());
    EXPECT_LT(basliklar[1]->y(), dugmeler[8]->y());
    EXPECT_EQ(pencere->findChild<QLabel*>(u"MarkaAlt"_s)->text(), u"Sürüm 0.8.5"_s);
}

TEST_F(UygulamaTesti, SayfalarIlkGosterimdeBirKezKurulurHerGosterimdeYenilenir)
{
    const auto pencere = pencere_ac();
    // Only the first page is built and loaded before the window appears.
    EXPECT_EQ(kayit.kurulan, QList<int>({0}));
    EXPECT_EQ(kayit.gosterilen, QList<int>({0}));
    EXPECT_EQ(pencere->etkin_sira(), 0);

    pencere->sayfa_goster(6);
    pencere->sayfa_goster(3);
    pencere->sayfa_goster(6);
    // Step 6 is visited twice: it is built once, so it appears once here, but it is loaded on both
    // visits and appears twice in the next list.
    EXPECT_EQ(kayit.kurulan, QList<int>({0, 6, 3}));
    EXPECT_EQ(kayit.gosterilen, QList<int>({0, 6, 3, 6}));
    EXPECT_EQ(pencere->etkin_sira(), 6);
    EXPECT_EQ(pencere->findChild<QStackedWidget*>()->currentWidget(), &pencere->sayfa(6));
    EXPECT_EQ(pencere->findChild<QLabel*>(u"SayfaBaslik"_s)->text(), u"Sınav Planı"_s);
    EXPECT_EQ(pencere->findChild<QLabel*>(u"SayfaAlt"_s)->text(), u"Plan üretme, düzenleme ve kesinleştirme"_s);
    EXPECT_EQ(pencere->kurulu_sayfalar().size(), 3);

    // The cast is valid because pencere_ac makes all pages of this class.
    auto& sayfa = static_cast<KayitliSayfa&>(pencere->sayfa(3));
    EXPECT_EQ(sayfa.yerlesim()->spacing(), 14);
    // Addresses are compared: page and window must use the same database object, not two on one
    // file.
    EXPECT_EQ(&sayfa.vt, &pencere->vt());
}

TEST_F(UygulamaTesti, GosterHatasi_SayfaKalirKutuGosterilirGunlugeKisiselVeriYazilmaz)
{
    const auto pencere = pencere_ac();
    kayit.goster_hatasi[2] = u"Ayşe Yılmaz için salon bulunamadı."_s;
    KutuYanitlayici yanitlayici;
    // The page throws while being shown. The window must catch it, stay on the page and build the
    // box title from the page's own title.
    pencere->sayfa_goster(2);
    EXPECT_EQ(pencere->etkin_sira(), 2);
    // The third argument names the record concerned. The box puts it before the message, while the
    // log must keep only the title.
    pencere->hata_goster(u"Başvuru kaydedilemedi"_s, u"Numara zaten kayıtlı."_s, u"1234 Ayşe Yılmaz"_s);
    qCInfo(gunluk_kategorisi, "bilgi satiri");
    qDebug("ayiklama satiri");
    // Qt's own warnings may name files under a user's home folder.
    qWarning("QFile::open: /home/ayse.yilmaz/Belgeler/1234.xlsx bulunamadı");
    const QLoggingCategory qpa("qt.qpa.fonts");
    qCWarning(qpa, "Ayşe Yılmaz yazı tipi");

    ASSERT_EQ(yanitlayici.kutular.size(), 2);
    EXPECT_EQ(yanitlayici.kutular[0].first, u"Salonlar açılamadı"_s);
    EXPECT_EQ(yanitlayici.kutular[0].second, u"Ayşe Yılmaz için salon bulunamadı."_s);
    EXPECT_EQ(yanitlayici.kutular[1].first, u"Başvuru kaydedilemedi"_s);
    EXPECT_EQ(yanitlayici.kutular[1].second, u"1234 Ayşe Yılmaz: Numara zaten kayıtlı."_s);

    const QStringList satirlar = gunluk_satirlari();
    const QString zaman = uR"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2},\d{3} )"_s;
    // The pattern is anchored at both ends, so a line with anything after the expected body does
    // not match. The body is escaped because it may hold dots, as "qt.qpa.fonts" does.
    const auto satir_var = [&](const QString& govde) {
        const QRegularExpression kalip(zaman + QRegularExpression::escape(govde) + u'$');
        return std::any_of(satirlar.begin(), satirlar.end(),
                           [&](const QString& s) { return kalip.match(s).hasMatch(); });
    };
    // The class of the error replaces its message. The next line was reported without an exception
    // and carries the word "ileti" instead.
    EXPECT_TRUE(satir_var(u"WARNING Salonlar açılamadı: GecersizDeger"_s));
    EXPECT_TRUE(satir_var(u"WARNING Başvuru kaydedilemedi: ileti"_s));
    // Messages in the program's own category are written in full, so callers must keep personal
    // data out of them.
    EXPECT_TRUE(satir_var(u"INFO bilgi satiri"_s));
    // A message from another category is reduced to the category name. qWarning without a category
    // belongs to "default".
    EXPECT_TRUE(satir_var(u"WARNING Qt iletisi: default"_s));
    EXPECT_TRUE(satir_var(u"WARNING Qt iletisi: qt.qpa.fonts"_s));
    const QString hepsi = satirlar.join(u'\n');
    EXPECT_FALSE(hepsi.contains(u"ayse"_s));
    EXPECT_FALSE(hepsi.contains(u"Ayşe"_s));
    EXPECT_FALSE(hepsi.contains(u"1234"_s));
    // Debug messages do not reach the log.
    EXPECT_FALSE(hepsi.contains(u"ayiklama"_s));
}

TEST_F(UygulamaTesti, BeklenmeyenHata_GunlugeYalnizTuruKutuyaMesaji)
{
    const auto pencere = pencere_ac();
    pencere->mesgul_ac(u"Çalışıyor…"_s);
    KutuYanitlayici yanitlayici;
    pencere->beklenmeyen_hata(std::make_exception_ptr(std::runtime_error("Mehmet Kaya diski doldurdu")));
    // An int has no message, so both the box and the log have to fall back on its type.
    pencere->beklenmeyen_hata(std::make_exception_ptr(42));

    ASSERT_EQ(yanitlayici.kutular.size(), 2);
    EXPECT_EQ(yanitlayici.kutular[0].first, u"Beklenmeyen hata"_s);
    EXPECT_EQ(yanitlayici.kutular[0].second,
              u"İşlem tamamlanamadı: Mehmet Kaya diski doldurdu\n\nSorun sürerse veri klasöründeki "
              u"uygulama.log dosyasını geliştiriciye iletin; dosya kişisel veri içermez."_s);
    // Without a message the kind stands in for it.
    EXPECT_TRUE(yanitlayici.kutular[1].second.startsWith(u"İşlem tamamlanamadı: int\n"_s));
    EXPECT_FALSE(pencere->findChild<MesgulOrtusu*>()->isVisible());

    const QString gunluk = gunluk_satirlari().join(u'\n');
    // The class name stands without its namespace, and the leading space ties the level to the end
    // of the time stamp.
    EXPECT_TRUE(gunluk.contains(u" ERROR Beklenmeyen hata: runtime_error"_s));
    EXPECT_TRUE(gunluk.contains(u" ERROR Beklenmeyen hata: int"_s));
    EXPECT_FALSE(gunluk.contains(u"Mehmet"_s));
}

TEST_F(UygulamaTesti, Kapanis_SayfalarKurulusSirasiylaSorulurRedKapanisiDurdurur)
{
    auto pencere = pencere_ac();
    pencere->sayfa_goster(5);
    pencere->sayfa_goster(3);
    pencere->show();
    const QString ini = veri + u"/arayuz.ini"_s;

    // The pages were built in the order 0, 5, 3. Page 5 refuses, so 0 and 5 are asked and 3 is
    // not.
    kayit.kapanmayan = {5};
    EXPECT_FALSE(pencere->close());
    EXPECT_EQ(kayit.sorulan, QList<int>({0, 5}));
    EXPECT_TRUE(pencere->isVisible());
    // A refused close must leave no trace in the settings; the geometry is stored only once
    // closing goes ahead.
    EXPECT_FALSE(QSettings(ini, QSettings::IniFormat).contains(u"pencere/geometri"_s));

    kayit.sorulan.clear();
    kayit.kapanmayan.clear();
    // Leaves the maximised state before closing. Otherwise the stored geometry could bring the
    // next window back maximised and hide the difference checked below.
    pencere->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(pencere->close());
    EXPECT_EQ(kayit.sorulan, QList<int>({0, 5, 3}));
    EXPECT_FALSE(QSettings(ini, QSettings::IniFormat).value(u"pencere/geometri"_s).toByteArray().isEmpty());
    // The first window is gone before the next one opens on the same folder.
    pencere.reset();

    // A stored geometry wins over the first-start sizing, which would maximise on this small screen.
    kayit = {};
    EXPECT_FALSE(pencere_ac()->windowState().testFlag(Qt::WindowMaximized));
    // Without the settings file the window is sized as on a first start and comes up maximised.
    QFile::remove(ini);
    EXPECT_TRUE(pencere_ac()->windowState().testFlag(Qt::WindowMaximized));
}

TEST_F(UygulamaTesti, Kapanis_SurenIsVarken_BekleAcikTutarKapatKapatir)
{
    const auto pencere = pencere_ac();
    pencere->show();
    // Starts with no permits, so the job blocks in acquire and counts as running until the test
    // releases it.
    QSemaphore serbest;
    arka_planda([&serbest] { serbest.acquire(); }, [] {}, [](std::exception_ptr) {});
    ASSERT_TRUE(suren_is_var_mi());

    {
        // A page that refuses is asked first; then nothing is asked about background work.
        kayit.kapanmayan = {0};
        // No answers are prepared because no box may open: the page's refusal ends the closing
        // first.
        KutuYanitlayici yanitlayici;
        EXPECT_FALSE(pencere->close());
        EXPECT_TRUE(yanitlayici.kutular.isEmpty());
        kayit.kapanmayan.clear();
    }
    {
        // "Bekle" must cancel the closing while the job goes on.
        KutuYanitlayici yanitlayici({u"Bekle"_s});
        EXPECT_FALSE(pencere->close());
        ASSERT_EQ(yanitlayici.kutular.size(), 1);
        EXPECT_EQ(yanitlayici.kutular[0].first, u"Süren işlem"_s);
        EXPECT_EQ(yanitlayici.kutular[0].second,
                  u"Arka planda süren bir işlem var. Bitmesi beklenmeden kapatılırsa sonucu kaydedilmez. "
                  u"Yine de kapatılsın mı?"_s);
    }
    {
        // "Kapat" closes although the job is still blocked.
        KutuYanitlayici yanitlayici({u"Kapat"_s});
        EXPECT_TRUE(pencere->close());
        EXPECT_EQ(yanitlayici.kutular.size(), 1);
    }
    // The job holds a reference to the semaphore, so it has to finish before the semaphore goes
    // out of scope. qWaitFor keeps handling events meanwhile, for a completion delivered through
    // the event loop.
    serbest.release();
    EXPECT_TRUE(QTest::qWaitFor([] { return !suren_is_var_mi(); }, 10000));
}

TEST_F(UygulamaTesti, Kisayollar)
{
    const auto pencere = pencere_ac();
    pencere->show();
    pencere->activateWindow();
    // Key shortcuts are matched only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(pencere.get()));

    QTest::keyClick(pencere.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(pencere->etkin_sira(), ADIM_HAKKINDA);
    QTest::keyClick(pencere.get(), Qt::Key_F1);
    EXPECT_EQ(pencere->etkin_sira(), ADIM_YARDIM);
    // Digits count from 1 and indices from 0, so Ctrl+3 opens index 2.
    QTest::keyClick(pencere.get(), Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(pencere->etkin_sira(), 2);

    QTest::keyClick(pencere.get(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(pencere.get(), Qt::Key_Y, Qt::ControlModifier);
    // Only the page on screen may get the shortcut, and only once.
    EXPECT_EQ(kayit.kaydedilen, QList<int>({2}));
    EXPECT_EQ(kayit.ileri_alinan, QList<int>({2}));

    // Find: nothing without a search box; with a visible one it takes the focus and selects its text.
    auto& sayfa = static_cast<KayitliSayfa&>(pencere->sayfa(2));
    // Has no parent until addWidget hands it to the page, which then deletes it.
    auto* kutu = new QLineEdit(u"salon"_s);
    QTest::keyClick(pencere.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(kutu->hasFocus());
    sayfa.yerlesim()->addWidget(kutu);
    // The window finds the box through this field of the page, not by looking through its widgets.
    sayfa.arama_kutusu = kutu;
    // A child added to a parent already on screen stays hidden until it is shown.
    kutu->show();
    QTest::keyClick(pencere.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(kutu->hasFocus());
    EXPECT_EQ(kutu->selectedText(), u"salon"_s);
}

TEST_F(UygulamaTesti, GuncellemeSeridi_GizliBilgiSeridiAyrintilarHakkindaSayfasiniAcar)
{
    const auto pencere = pencere_ac();
    auto* serit = pencere->findChild<Serit*>();
    ASSERT_NE(serit, nullptr);
    EXPECT_TRUE(serit->isHidden());
    EXPECT_EQ(serit->tur(), SeritTuru::Bilgi);
    QPushButton* ayrintilar = nullptr;
    for (QPushButton* d : serit->findChildren<QPushButton*>())
        if (d->text() == u"Ayrıntılar"_s)
            ayrintilar = d;
    ASSERT_NE(ayrintilar, nullptr);
    // click() works on a hidden button too, so no release has to be announced first.
    ayrintilar->click();
    EXPECT_EQ(pencere->etkin_sira(), ADIM_HAKKINDA);
}

TEST_F(UygulamaTesti, GuncellemeSeridi_YeniSurumuErtelenmedikceGosterir)
{
    const auto durum = [](const QString& son, bool var, const QString& platform) {
        veri::GuncellemeDurumu d;
        d.calisan_surum = u"0.8.5"_s;
        d.son_surum = son;
        d.guncelleme_var = var;
        d.platform = platform;
        return d;
    };
    // Finds a button by its text, or gives null. The cast is needed because all return statements
    // of a lambda must yield the same type.
    const auto dugme = [](Serit* serit, const QString& metin) {
        for (QPushButton* d : serit->findChildren<QPushButton*>())
            if (d->text() == metin)
                return d;
        return static_cast<QPushButton*>(nullptr);
    };
    {
        // The inner scope destroys this window, so the one opened after it acts as the next start
        // on the same folder.
        const auto pencere = pencere_ac();
        auto* serit = pencere->findChild<Serit*>();
        pencere->guncelleme_durumu_geldi(durum(u"0.8.5"_s, false, u"linux"_s));
        EXPECT_TRUE(serit->isHidden());
        // The status is kept even when there is nothing to announce.
        ASSERT_TRUE(pencere->guncelleme_durumu().has_value());
        pencere->guncelleme_durumu_geldi(durum(u"0.9.0"_s, true, u"linux"_s));
        EXPECT_FALSE(serit->isHidden());
        // On Linux the text adds how to install the package; the Windows case at the end of the
        // test has only the two versions.
        EXPECT_EQ(serit->metin(), u"Kelvora 0.9.0 hazır. Kurulu sürüm: 0.8.5. Yeni .deb paketini indirme sayfasından "
                                  u"alıp kurun."_s);
        dugme(serit, u"Daha sonra"_s)->click();
        EXPECT_TRUE(serit->isHidden());
    }
    // On the next start the postponed release stays quiet; a newer one shows again.
    const auto pencere = pencere_ac();
    auto* serit = pencere->findChild<Serit*>();
    pencere->guncelleme_durumu_geldi(durum(u"0.9.0"_s, true, u"linux"_s));
    // The postponed release is remembered by its version: 0.9.0 stays hidden, while 0.9.1 below
    // shows again.
    EXPECT_TRUE(serit->isHidden());
    pencere->guncelleme_durumu_geldi(durum(u"0.9.1"_s, true, u"windows"_s));
    EXPECT_FALSE(serit->isHidden());
    EXPECT_EQ(serit->metin(), u"Kelvora 0.9.1 hazır. Kurulu sürüm: 0.8.5."_s);
}

TEST_F(UygulamaTesti, YabanciVeritabani_AcilisDurarDosyaDegismez)
{
    // The database is written before any start-up has run, so the folder must be made here.
    ASSERT_TRUE(QDir().mkpath(veri));
    const QString yol = veri + u"/kelvora.db"_s;
    // Another program's file: a table of its own and an application id that is not ours.
    veri::Veritabani(yol).baglan([](veri::Baglanti& b) {
        b.calistir(u"CREATE TABLE baska(x)"_s);
        b.calistir(u"INSERT INTO baska VALUES (1)"_s);
    });
    const QByteArray once = dosya_icerigi(yol);

    QList<QStringList> kutular;
    bool dongu_calisti = false;
    // Start-up takes the box and the event loop as callbacks. The test collects title, message and
    // detail, and learns whether the loop was reached, with nothing shown on screen.
    const int kod = calistir(
        *qApp,
        [&](const QString& b, const QString& i, const QString& a) {
            kutular.append({b, i, a});
        },
        [&] {
            dongu_calisti = true;
            return 0;
        });

    EXPECT_EQ(kod, 1);
    EXPECT_FALSE(dongu_calisti);
    ASSERT_EQ(kutular.size(), 1);
    EXPECT_EQ(kutular[0][0], u"Veritabanı açılamadı"_s);
    EXPECT_TRUE(kutular[0][1].contains(u"kelvora.db dosyası bu uygulamaya ait değil.\n\n"_s));
    EXPECT_TRUE(kutular[0][1].contains(u"KELVORA_VERI_KLASORU"_s));
    // A foreign file is an expected failure with a message of its own, so no technical detail is
    // added.
    EXPECT_TRUE(kutular[0][2].isEmpty());
    // Start-up must not write a single byte into a file it rejects. Digests keep a mismatch report
    // to 32 bytes instead of a whole database.
    EXPECT_EQ(QCryptographicHash::hash(dosya_icerigi(yol), QCryptographicHash::Sha256),
              QCryptographicHash::hash(once, QCryptographicHash::Sha256));
}

TEST_F(UygulamaTesti, BaskaAcilisHatasi_UygulamaAcilamadiTeknikAyrintiyla)
{
    // The data folder cannot be created under a plain file.
    QFile engel(gecici.filePath(u"dosya"_s));
    ASSERT_TRUE(engel.open(QIODevice::WriteOnly));
    engel.close();
    qputenv("KELVORA_VERI_KLASORU", gecici.filePath(u"dosya/veri"_s).toUtf8());

    QList<QStringList> kutular;
    // The loop callback returns 0, so an exit code of 1 can only come from the failed start.
    const int kod = calistir(
        *qApp,
        [&](const QString& b, const QString& i, const QString& a) {
            kutular.append({b, i, a});
        },
        [] { return 0; });
    EXPECT_EQ(kod, 1);
    ASSERT_EQ(kutular.size(), 1);
    EXPECT_EQ(kutular[0][0], u"Uygulama açılamadı"_s);
    EXPECT_EQ(kutular[0][1],
              u"Beklenmeyen bir hata oluştu. Sorun sürerse veri klasöründeki uygulama.log dosyasını inceleyin."_s);
    // An unforeseen failure gets a general message; its class and its own text go into the detail.
    EXPECT_TRUE(kutular[0][2].startsWith(u"DosyaHatasi: Veri klasörü oluşturulamadı"_s)) << kutular[0][2].toStdString();
}

TEST_F(UygulamaTesti, ProgramSimgesi_AcilisKutusundaPencereVeIletisimKutularinda)
{
    // Clears the icon of the whole application, so one left by an earlier test cannot satisfy the
    // checks.
    QApplication::setWindowIcon(QIcon());
    const QImage simge = QIcon(PROGRAM_SIMGESI).pixmap(64, 64).toImage();
    // Two null images compare equal, so a missing icon would make the comparisons below pass
    // without meaning.
    ASSERT_FALSE(simge.isNull());

    // A failed start: the box comes before any window and still shows the program's icon.
    QFile engel(gecici.filePath(u"dosya"_s));
    ASSERT_TRUE(engel.open(QIODevice::WriteOnly));
    engel.close();
    qputenv("KELVORA_VERI_KLASORU", gecici.filePath(u"dosya/veri"_s).toUtf8());
    QImage kutudaki;
    calistir(
        *qApp,
        [&](const QString&, const QString&, const QString&) {
            // The box is made inside the callback, so it shows the icon as it stands when the
            // failure is reported.
            kutudaki = QMessageBox().windowIcon().pixmap(64, 64).toImage();
        },
        [] { return 0; });
    EXPECT_EQ(kutudaki, simge);

    // Back to a usable folder, since the window below has to open.
    qputenv("KELVORA_VERI_KLASORU", veri.toUtf8());
    const auto pencere = pencere_ac();
    EXPECT_EQ(pencere->windowIcon().pixmap(64, 64).toImage(), simge);
    const QDialog pencere_kutusu(pencere.get());
    // The dialog sets no icon itself, so it shows what it gets by default.
    EXPECT_EQ(pencere_kutusu.windowIcon().pixmap(64, 64).toImage(), simge);
}

TEST(VeriKlasoru, OrtamDegiskeniBosIseKullaniciKlasoru)
{
    qputenv("KELVORA_VERI_KLASORU", "/tmp/kelvora-deneme");
    EXPECT_EQ(veri_klasoru(), u"/tmp/kelvora-deneme"_s);
    // A variable that is set but empty counts like one that is not set.
    qputenv("KELVORA_VERI_KLASORU", "");
#ifdef Q_OS_WIN
    // The user's local application data, as Windows gives it: backslashes, a drive, Turkish letters.
    // Set through the wide-character environment: "ı" has no place in the ANSI code page.
    const std::wstring yerel = qEnvironmentVariable("LOCALAPPDATA").toStdWString();
    _wputenv_s(L"LOCALAPPDATA", u"C:\\Users\\Müdür Yardımcısı\\AppData\\Local"_s.toStdWString().c_str());
    // The backslashes come back as forward slashes, and the Turkish letters must survive.
    EXPECT_EQ(veri_klasoru(), u"C:/Users/Müdür Yardımcısı/AppData/Local/Kelvora/plan"_s);
    _wputenv_s(L"LOCALAPPDATA", yerel.c_str());
#else
    EXPECT_EQ(veri_klasoru(), QDir::homePath() + u"/.local/share/kelvora/plan"_s);
#endif
    qunsetenv("KELVORA_VERI_KLASORU");
}

TEST(GuncellemeDenetimi, KurumKapatmasiAyariEzer)
{
    QTemporaryDir gecici;
    QSettings ayarlar(gecici.filePath(u"arayuz.ini"_s), QSettings::IniFormat);
    // One row gives the variable and the user's setting, then the expected answers: whether the
    // check is forced off, and whether it runs at start.
    struct Durum {
        const char* ortam; // nullptr: unset
        bool ayar;
        bool kapali;
        bool acik;
    };
    // Spaces around the 0 are ignored, but "00" does not switch the check off, so the value is
    // compared as text. "1" forces nothing: with the setting off, the check stays off.
    const Durum durumlar[] = {
        {nullptr, true, false, true}, {" 0 ", true, true, false}, {"0", true, true, false},
        {"1", true, false, true},     {"00", true, false, true},  {"1", false, false, false},
    };
    for (const Durum& d : durumlar) {
        if (d.ortam == nullptr)
            qunsetenv("KELVORA_GUNCELLEME_DENETIMI");
        else
            qputenv("KELVORA_GUNCELLEME_DENETIMI", d.ortam);
        ayarlar.setValue(u"guncelleme/acilista_denetle"_s, d.ayar);
        EXPECT_EQ(kurum_denetimi_kapatmis_mi(), d.kapali) << (d.ortam ? d.ortam : "(yok)");
        EXPECT_EQ(acilis_denetimi_acik_mi(ayarlar), d.acik) << (d.ortam ? d.ortam : "(yok)");
    }
    qunsetenv("KELVORA_GUNCELLEME_DENETIMI");
}

TEST(PencereBoyutu, KullanilabilirAlanaGore)
{
    struct Durum {
        std::optional<QSize> alan;
        QSize boyut;
        bool buyut;
    };
    // The sizes equal the area less 40 px each way, kept between 1000x620 and 1440x900. For
    // 1366x728 that is 1326x688; for 1024x600 it would be 984x560 and is raised to the minimum,
    // which is taller than the area, and the window is maximised. An unknown area gives a fixed
    // size.
    const Durum durumlar[] = {
        {QSize(1366, 728), QSize(1326, 688), true}, {QSize(1920, 1040), QSize(1440, 900), false},
        {QSize(1024, 600), QSize(1000, 620), true}, {QSize(1500, 879), QSize(1440, 839), true},
        {std::nullopt, QSize(1360, 860), false},
    };
    for (const Durum& d : durumlar) {
        const PencereBoyutu sonuc = ilk_pencere_boyutu(d.alan);
        EXPECT_EQ(sonuc.boyut, d.boyut);
        EXPECT_EQ(sonuc.buyut, d.buyut);
    }
}

TEST(KismiIleti, YapilanSayisinaGore)
{
    const cekirdek::GecersizDeger hata(u"Öğrenci bulunamadı."_s);
    // With nothing done yet the error stands alone. Otherwise the number done comes first, so the
    // user knows that part of the work was kept.
    EXPECT_EQ(kismi_ileti(hata, 0, u"evrak teslim alındı"_s), u"Öğrenci bulunamadı."_s);
    EXPECT_EQ(kismi_ileti(hata, 3, u"evrak teslim alındı"_s),
              u"3 evrak teslim alındı; kalanlar işlenmedi. Öğrenci bulunamadı."_s);
}

TEST(Gunluk, SatirBicimi)
{
    // Single digits show the padding: 9:05:07 and 42 ms become "09:05:07,042". The critical level
    // is written as ERROR.
    const QDateTime zaman(QDate(2026, 10, 4), QTime(9, 5, 7, 42));
    EXPECT_EQ(gunluk_satiri(zaman, QtInfoMsg, u"a"_s), u"2026-10-04 09:05:07,042 INFO a"_s);
    EXPECT_EQ(gunluk_satiri(zaman, QtWarningMsg, u"b"_s), u"2026-10-04 09:05:07,042 WARNING b"_s);
    EXPECT_EQ(gunluk_satiri(zaman, QtCriticalMsg, u"c"_s), u"2026-10-04 09:05:07,042 ERROR c"_s);
}

} // namespace
