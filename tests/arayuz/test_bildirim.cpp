/*
 * Checks two widgets laid over a parent: a notice that hides itself after a time and may offer an
 * action button, and a busy overlay with a progress bar that covers the whole parent. The fixture
 * shows an 800 × 500 parent, and each test builds its notice or overlay on it, then reads label,
 * button, timer and geometry from the child widgets. A second fixture places real controls under
 * the notice and works them with mouse and keyboard, to show that the notice neither takes their
 * input nor hides the focused field.
 */
#include "destek_sayfa_araclari.h"

#include "arayuz/bildirim.h"
#include "arayuz/mesgul_ortusu.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace arayuz;

namespace {

/// A shown parent, so that resizes reach the event filters at once.
struct UstPencere : ::testing::Test {
    QWidget ust;
    void SetUp() override
    {
        ust.resize(800, 500);
        ust.show();
    }
};

using BildirimTest = UstPencere;
using MesgulOrtusuTest = UstPencere;

// Takes the first label found in the tree, so a second label added to the notice could change
// which one the tests read.
QLabel* metin_etiketi(const QWidget& w)
{
    return w.findChild<QLabel*>();
}
QTimer* zamanlayici(const Bildirim& b)
{
    return b.findChild<QTimer*>();
}
QProgressBar* cubuk(const MesgulOrtusu& m)
{
    return m.findChild<QProgressBar*>();
}

} // namespace

TEST_F(BildirimTest, BaslangictaGizli)
{
    const Bildirim b(&ust);
    EXPECT_TRUE(b.isHidden());
    EXPECT_EQ(b.objectName(), u"Bildirim"_s);
}

TEST_F(BildirimTest, EylemDugmesiVeSure_EylemMetniVeCagriyaGore)
{
    struct Durum {
        QString eylem_metni;
        bool cagri_var;
        bool dugme_gorunur;
        int sure_ms;
    };
    // The time depends on the callback alone, 8000 ms with one and 4500 without; the button needs
    // both callback and text. So the second row has the long time but no button, and the fourth
    // has a text but neither.
    const Durum durumlar[] = {
        {{}, false, false, 4500},
        {{}, true, false, 8000},
        {u"Geri al"_s, true, true, 8000},
        {u"Geri al"_s, false, false, 4500},
    };
    for (const Durum& d : durumlar) {
        // A new notice for each row, so that nothing carries over from the row before.
        Bildirim b(&ust);
        b.goster(u"Kaydedildi."_s, d.eylem_metni, d.cagri_var ? std::function<void()>([] {}) : nullptr);
        SCOPED_TRACE(d.eylem_metni.toStdString() + (d.cagri_var ? " + cagri" : ""));
        EXPECT_TRUE(b.isVisible());
        EXPECT_EQ(metin_etiketi(b)->text(), u"Kaydedildi."_s);
        EXPECT_EQ(!test::bildirim_dugmesi(b)->isHidden(), d.dugme_gorunur);
        EXPECT_TRUE(zamanlayici(b)->isActive());
        EXPECT_TRUE(zamanlayici(b)->isSingleShot());
        EXPECT_EQ(zamanlayici(b)->interval(), d.sure_ms);
    }
}

TEST_F(BildirimTest, SureDolunca_Gizlenir)
{
    Bildirim b(&ust);
    // The fourth argument replaces the default time, which keeps the test short.
    b.goster(u"Tamam"_s, {}, nullptr, 10);
    EXPECT_TRUE(b.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return b.isHidden(); }, 3000));
}

TEST_F(BildirimTest, YeniGoster_MetniCagriyiDugmeyiDegistirirSureyiYeniler)
{
    Bildirim b(&ust);
    int eski = 0;
    b.goster(
        u"Birinci"_s, u"Geri al"_s, [&] { ++eski; }, 200);
    // Leaves about 80 ms of the first 200, well below the 150 required further down, so a timer
    // that merely ran on would be noticed.
    QTest::qWait(120);
    b.goster(u"İkinci"_s, {}, nullptr, 200);
    EXPECT_EQ(metin_etiketi(b)->text(), u"İkinci"_s);
    EXPECT_TRUE(test::bildirim_dugmesi(b)->isHidden());
    EXPECT_EQ(zamanlayici(b)->interval(), 200);
    EXPECT_GT(zamanlayici(b)->remainingTime(), 150); // restarted, not the first timer's remainder
    // click() also works on a hidden button, so this would reach the old callback if it were still
    // connected.
    test::bildirim_dugmesi(b)->click();
    EXPECT_EQ(eski, 0); // the replaced callback is gone
}

TEST_F(BildirimTest, EylemTiklaninca_OnceGizlenirCagriBirKezCalisir)
{
    Bildirim b(&ust);
    int calisma = 0;
    bool calisirken_gizli = false;
    b.goster(u"Silindi."_s, u"Geri al"_s, [&] {
        ++calisma;
        // The notice must be hidden before the callback runs; hiding it afterwards would also take
        // away a new notice shown by the callback.
        calisirken_gizli = b.isHidden();
    });
    test::bildirim_dugmesi(b)->click();
    // The second click meets an already hidden notice and must not run the action again.
    test::bildirim_dugmesi(b)->click();
    EXPECT_EQ(calisma, 1);
    EXPECT_TRUE(calisirken_gizli);
    EXPECT_TRUE(b.isHidden());
}

TEST_F(BildirimTest, Yerlesim_GenislikSinirlariOrtalamaVeAltPay)
{
    struct Durum {
        int ust_genislik;
        int genislik;
        int sol;
    };
    // The width is the parent's less 80, kept within 320 and 620, and the notice is centred: 500
    // gives 420 at (500 - 420) / 2 = 40. A parent of 300 is narrower than the minimum, so the left
    // edge is -10. At 301 the half of -19 is rounded down to -10, where plain integer division
    // would give -9.
    const Durum durumlar[] = {{300, 320, -10}, {301, 320, -10}, {500, 420, 40}, {700, 620, 40}, {2000, 620, 690}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ust_genislik);
        ust.resize(d.ust_genislik, 400);
        Bildirim b(&ust);
        b.goster(u"Plan kaydedildi."_s);
        EXPECT_EQ(b.width(), d.genislik);
        EXPECT_EQ(b.x(), d.sol);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1; the notice ends 24
        // px above the parent's lower edge.
        EXPECT_EQ(b.geometry().bottom() + 1, 400 - 24);
        EXPECT_GT(b.height(), 0);
    }
}

TEST_F(BildirimTest, UstBoyutDegisince_YenidenYerlesir)
{
    ust.resize(300, 400);
    Bildirim b(&ust);
    b.goster(u"Plan kaydedildi."_s);
    // No second goster: the resize alone has to bring the notice to its new width and place.
    ust.resize(2000, 600);
    EXPECT_EQ(b.width(), 620);
    EXPECT_EQ(b.x(), 690);
    EXPECT_EQ(b.geometry().bottom() + 1, 600 - 24);
}

TEST_F(BildirimTest, UzunMetin_YuksekligeSigar)
{
    Bildirim b(&ust);
    b.goster(u"Kısa"_s);
    const int kisa = b.height();
    // The lower edge stays fixed, so the longer text makes the notice grow upwards.
    b.goster(QString(u"Çok uzun bir bildirim metni "_s).repeated(20));
    EXPECT_GT(b.height(), kisa);
    EXPECT_EQ(b.geometry().bottom() + 1, ust.height() - 24);
}

namespace {

/// A page whose bottom row of controls lies where the notice appears, and a field above it.
struct BildirimSayfaUstunde : UstPencere {
    // The parent owns the three controls and deletes them. The notice is a member, destroyed
    // before ust in the base class, so it has left the parent's child list by then.
    QLineEdit* ust_alan = new QLineEdit(&ust);
    QLineEdit* alt_alan = new QLineEdit(&ust);
    QPushButton* alt_dugme = new QPushButton(u"Kaydet"_s, &ust);
    Bildirim b{&ust};
    int tiklama = 0;
    int eylem = 0;

    void SetUp() override
    {
        // Shows the parent, and with it the controls, which were created as its children
        // beforehand.
        UstPencere::SetUp();
        ust_alan->setGeometry(20, 20, 200, 30);
        // The notice is 620 wide here, from x = 90 to 710, and ends at y = 476, so this row from y
        // = 440 to 470 reaches into it.
        alt_alan->setGeometry(120, 440, 200, 30);
        alt_dugme->setGeometry(340, 440, 120, 30);
        QObject::connect(alt_dugme, &QPushButton::clicked, [this] { ++tiklama; });
        ust.activateWindow();
        // Keyboard focus needs an active window, so the tests can't go on without it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ust));
        // Focus is on the upper field before the notice appears, so it starts in its usual place.
        ust_alan->setFocus();
        b.goster(u"Oturum taşındı."_s, u"Geri al"_s, [this] { ++eylem; });
    }

    QRect dugme_yeri() const { return test::penceredeki_yeri(test::bildirim_dugmesi(b)); }
    void tikla_uzerine(const QWidget* w) const { test::pencerede_tikla(&ust, test::bildirim_altinda(b, w)); }
};

} // namespace

TEST_F(BildirimSayfaUstunde, AltindakiDugmeyeTiklamaUlasir)
{
    tikla_uzerine(alt_dugme);
    EXPECT_EQ(tiklama, 1);
    EXPECT_EQ(eylem, 0);
}

TEST_F(BildirimSayfaUstunde, AltindakiAlanaTiklanipYazilanlarEksiksizUlasir)
{
    tikla_uzerine(alt_alan);
    EXPECT_EQ(QApplication::focusWidget(), alt_alan);
    // The click has moved focus to the lower field, so each typed character must land there and
    // none in the upper one.
    test::yaz(u"2026/41"_s);
    EXPECT_EQ(alt_alan->text(), u"2026/41"_s);
    EXPECT_TRUE(ust_alan->text().isEmpty());
}

TEST_F(BildirimSayfaUstunde, OdaklanilanAlaniOrtmez)
{
    // Focus on a control under the notice lifts it clear; focus elsewhere brings it back down.
    const QRect alt_yer = b.geometry();
    alt_alan->setFocus();
    EXPECT_FALSE(b.geometry().intersects(alt_alan->geometry()));
    EXPECT_FALSE(dugme_yeri().intersects(alt_alan->geometry()));
    // The button has to move along with the notice when it is lifted.
    EXPECT_TRUE(b.geometry().contains(dugme_yeri()));
    ust_alan->setFocus();
    EXPECT_EQ(b.geometry(), alt_yer);
    // A notice shown while the covered field has focus starts clear of it.
    alt_alan->setFocus();
    b.goster(u"Plan kaydedildi."_s);
    EXPECT_FALSE(b.geometry().intersects(alt_alan->geometry()));
}

TEST_F(BildirimSayfaUstunde, EylemDugmesiTiklanirOdakYerindeKalir)
{
    alt_alan->setFocus();
    test::yaz(u"2026"_s);
    const QPushButton* dugme = test::bildirim_dugmesi(b);
    ASSERT_FALSE(dugme->isHidden());
    // The place is read only now, because focus on the lower field has already lifted the notice
    // and its button.
    test::pencerede_tikla(&ust, dugme_yeri().center());
    EXPECT_EQ(eylem, 1);
    EXPECT_TRUE(b.isHidden());
    EXPECT_FALSE(dugme->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), alt_alan);
    // Typing goes on after "2026" without a new click, which works only if the button did not take
    // the focus.
    test::yaz(u"/41"_s);
    EXPECT_EQ(alt_alan->text(), u"2026/41"_s);
}

TEST_F(BildirimSayfaUstunde, SekmeTusuBildirimeUgramaz)
{
    // Six presses go twice round the three controls, so a button of the notice in the tab order
    // would be met.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(ust.windowHandle(), Qt::Key_Tab);
        const QWidget* odak = QApplication::focusWidget();
        EXPECT_TRUE(odak == ust_alan || odak == alt_alan || odak == alt_dugme) << i;
    }
}

TEST_F(MesgulOrtusuTest, Ac_UstuKaplarMesguleGecer_KapatGizler)
{
    MesgulOrtusu m(&ust);
    auto* sayfa = new QPushButton(u"Sayfa"_s, &ust); // built after the overlay, so stacked above it
    sayfa->setGeometry(0, 0, 800, 500);
    sayfa->show();
    EXPECT_TRUE(m.isHidden());
    m.ac(u"Plan hazırlanıyor…"_s);
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(m.geometry(), ust.rect());
    EXPECT_EQ(m.findChild<QLabel*>(u"MesgulMetin"_s)->text(), u"Plan hazırlanıyor…"_s);
    // A maximum of 0 puts the progress bar into its busy mode, without a percentage.
    EXPECT_EQ(cubuk(m)->maximum(), 0);
    EXPECT_EQ(cubuk(m)->width(), 260);
    // The overlay is on top, so clicks meant for the page reach the overlay instead.
    const QWidget* tiklanan = ust.childAt(400, 250);
    // childAt returns the deepest widget at the point, which may be a child of the overlay.
    EXPECT_TRUE(tiklanan == &m || m.isAncestorOf(tiklanan));
    m.kapat();
    EXPECT_TRUE(m.isHidden());
}

TEST_F(MesgulOrtusuTest, Ilerleme_OranVeMesgulKipi)
{
    struct Durum {
        qint64 deger;
        qint64 toplam;
        int en_cok; // 0 = busy mode
        int beklenen;
    };
    // The bar runs to 1000, so 1 of 3 gives 333. Values are held within 0 and 1000, as 20 of 10
    // and -5 of 10 show, and a total of 0 or less switches to busy mode.
    const Durum durumlar[] = {
        {5, 10, 1000, 500},
        {1, 3, 1000, 333},
        {20, 10, 1000, 1000},
        {0, 0, 0, 0},
        {7, -1, 0, 0},
        {-5, 10, 1000, 0},
        {3'000'000'000, 6'000'000'000, 1000, 500}, // byte counts past the int range
    };
    MesgulOrtusu m(&ust);
    m.ac(u"İndiriliyor"_s);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::to_string(d.deger) + "/" + std::to_string(d.toplam));
        m.ilerleme(d.deger, d.toplam, u"İndiriliyor %1"_s.arg(d.deger));
        EXPECT_EQ(m.findChild<QLabel*>(u"MesgulMetin"_s)->text(), u"İndiriliyor %1"_s.arg(d.deger));
        EXPECT_EQ(cubuk(m)->maximum(), d.en_cok);
        if (d.en_cok > 0) {
            EXPECT_EQ(cubuk(m)->value(), d.beklenen);
        }
    }
}

TEST_F(MesgulOrtusuTest, UstBoyutunuGizliykenDeIzler)
{
    MesgulOrtusu m(&ust);
    // The overlay has not been opened yet, but it must already follow the parent, so that it
    // covers it fully once shown.
    ust.resize(1000, 700);
    EXPECT_EQ(m.geometry(), QRect(0, 0, 1000, 700));
    m.ac(u"Bekleyin"_s);
    ust.resize(900, 650);
    EXPECT_EQ(m.geometry(), QRect(0, 0, 900, 650));
}
