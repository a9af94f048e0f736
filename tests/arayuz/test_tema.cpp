/*
 * Renders widgets off screen and compares their pixels with the palette, then checks the generated
 * style sheet, the arrow images and the application-wide settings of the theme. Tests on TemaTesti
 * share one application whose theme is applied before the first of them, so a widget only has to
 * be built and grabbed. The plain tests call the style sheet builder and the arrow writer directly
 * with paths or temporary folders of their own, and need no applied theme.
 */
#include "arayuz/tema.h"

#include "arayuz/bilesenler.h"
#include "arayuz/palet.h"
#include "arayuz/takvim.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace arayuz;

namespace {

/// The colour the widget paints at its centre, as drawn by the current style sheet.
/// The colour most of the widget is painted in: its background, wherever its text's glyphs fall.
QColor orta_renk(QWidget& bilesen)
{
    // The fixed size gives the background far more pixels than a short text or a border. The
    // widget is never shown, so it is polished by hand to take the style sheet before the grab.
    bilesen.setFixedSize(120, 48);
    bilesen.ensurePolished();
    const QImage resim = bilesen.grab().toImage();
    QHash<QRgb, int> sayilar;
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x)
            ++sayilar[resim.pixel(x, y)];
    // A colour missing from the hash counts as 0, so the first entry visited replaces this start
    // value. On a tie the colour visited earlier stays.
    QRgb en_cok = 0;
    for (auto i = sayilar.cbegin(); i != sayilar.cend(); ++i)
        if (i.value() > sayilar.value(en_cok))
            en_cok = i.key();
    return QColor(en_cok);
}

class TemaTesti : public testing::Test {
protected:
    static void SetUpTestSuite() { tema::uygula(*qApp); }
    // Only the style sheet is taken back here; this call does not touch the font, palette or
    // locale.
    static void TearDownTestSuite() { qApp->setStyleSheet({}); }
};

// One row of the colour table: kur builds the widget only when its turn comes, and beklenen is a
// palette name. It is a view, so it must point at a literal or other text that outlives the row.
struct Gorunum {
    const char* ad;
    std::function<std::unique_ptr<QWidget>()> kur;
    QStringView beklenen;
};

// Builds a bare frame that style rules select by object name and dynamic properties. The
// properties are set before the first polish, so the rules match without a second one.
std::unique_ptr<QWidget> cerceve(const QString& ad, std::initializer_list<std::pair<const char*, QString>> ozellikler)
{
    auto f = std::make_unique<QFrame>();
    f->setObjectName(ad);
    for (const auto& [ozellik, deger] : ozellikler)
        f->setProperty(ozellik, deger);
    return f;
}

} // namespace

TEST_F(TemaTesti, SeciciVeOzellikler_PaletRengiyleBoyanir)
{
    const Gorunum durumlar[] = {
        {"ray", [] { return cerceve(u"KenarCubugu"_s, {}); }, u"kenar"},
        {"bilgi seridi", [] { return std::make_unique<Serit>(u"x"_s, SeritTuru::Bilgi); }, u"chip"},
        {"engel seridi", [] { return std::make_unique<Serit>(u"x"_s, SeritTuru::Engel); }, u"engel_zemin"},
        {"ana dugme", [] { return std::unique_ptr<QWidget>(dugme(QString(), u"ana"_s)); }, u"vurgu"},
        {"gecersiz alan",
         [] {
             // A boolean property also matches a selector that compares with "true", because style
             // sheets compare properties as text.
             auto alan = std::make_unique<QLineEdit>();
             alan->setProperty("gecersiz", true);
             return std::unique_ptr<QWidget>(std::move(alan));
         },
         u"engel_zemin"},
        // A locked practical card shows as locked.
        {"kilitli uygulama karti",
         [] {
             return std::make_unique<OturumKarti>(
                 KartKaydi{.anahtar = u"a"_s, .baslik = u"x"_s, .tur = u"uygulama"_s, .kilitli = true}, nullptr);
         },
         u"pasif_zemin"},
        {"hafta sonu hedef hucre",
         [] {
             // Both the weekend and the target property are set, and the target colour has to win.
             return cerceve(u"Hucre"_s, {{"hafta_sonu", u"true"_s}, {"hedef", u"true"_s}});
         },
         u"takvim_hedef"},
    };
    for (const Gorunum& d : durumlar) {
        const std::unique_ptr<QWidget> bilesen = d.kur();
        // Comparing names leaves the alpha channel out and prints readable hex colours on failure.
        EXPECT_EQ(orta_renk(*bilesen).name(), renk(d.beklenen).name()) << d.ad;
    }
}

TEST_F(TemaTesti, DevreDisiSilmeDugmesi_SolukYaziylaBoyanir)
{
    // Upright strokes are drawn at full strength, so the text colour shows as exact pixels.
    const auto yazi_rengi_var = [](bool etkin, QStringView ad) {
        // dugme returns a plain pointer and the button has no parent, so the test takes ownership.
        std::unique_ptr<QPushButton> dugmesi(dugme(u"IIII llll"_s, u"tehlike"_s));
        dugmesi->setEnabled(etkin);
        dugmesi->setFixedSize(160, 40);
        dugmesi->ensurePolished();
        const QImage resim = dugmesi->grab().toImage();
        for (int y = 0; y < resim.height(); ++y)
            for (int x = 0; x < resim.width(); ++x)
                if (resim.pixelColor(x, y).name() == renk(ad).name())
                    return true;
        return false;
    };
    EXPECT_TRUE(yazi_rengi_var(true, u"engel"));
    EXPECT_FALSE(yazi_rengi_var(false, u"engel"));
    // Without this check a disabled button that drew no text at all would pass the one before.
    EXPECT_TRUE(yazi_rengi_var(false, u"pasif_yazi"));
}

TEST_F(TemaTesti, SeritTuruDegisince_RengiHemenDegisir)
{
    Serit serit(u"Uyarı metni"_s, SeritTuru::Bilgi);
    ASSERT_EQ(orta_renk(serit).name(), renk(u"chip").name());
    // The strip was already polished by the first grab. Qt does not re-evaluate style rules on a
    // property change alone, so the new colour appears only if the setter refreshes the style.
    serit.turu_ayarla(SeritTuru::Engel);
    EXPECT_EQ(orta_renk(serit).name(), renk(u"engel_zemin").name());
}

TEST_F(TemaTesti, SeciliKilitliKart_IkiPikselKenarCizgisi)
{
    const auto kart =
        std::make_unique<OturumKarti>(KartKaydi{.anahtar = u"a"_s, .baslik = u"x"_s, .kilitli = true}, nullptr);
    kart->secili_yap(true);
    kart->setFixedSize(120, 48);
    kart->ensurePolished();
    const QImage resim = kart->grab().toImage();
    // The middle row, 24 of 48, keeps clear of the corners. Column 1 is the second pixel of the
    // outline, which a 1 px line would leave in the background colour.
    const int y = resim.height() / 2;
    // The 2 px outline covers the first two columns; inside, the locked background shows.
    EXPECT_EQ(QColor(resim.pixel(1, y)).name(), renk(u"kenar").name());
    EXPECT_EQ(QColor(resim.pixel(3, y)).name(), renk(u"pasif_zemin").name());
}

TEST(TemaStilSayfasi, YerTutucuKalmaz_AileVeOklarYazilir)
{
    // The space in the first path shows why the URLs are quoted. "@" marks a placeholder, so none
    // may be left in the result.
    const QString sayfa = tema::stil_sayfasi(u"Noto Sans"_s, u"C:/Ali Veli/ok_asagi.png"_s, u"/t/ok_yukari.png"_s);
    EXPECT_FALSE(sayfa.contains(u'@'));
    EXPECT_TRUE(sayfa.contains(u"font-family: \"Noto Sans\""_s));
    EXPECT_EQ(sayfa.count(u"url(\"C:/Ali Veli/ok_asagi.png\")"_s), 2); // combo-type and spin box
    EXPECT_EQ(sayfa.count(u"url(\"/t/ok_yukari.png\")"_s), 1);

    const QString oksuz = tema::stil_sayfasi(u"Noto Sans"_s, {}, {});
    EXPECT_FALSE(oksuz.contains(u"url("_s));
    EXPECT_FALSE(oksuz.contains(u'@'));
}

TEST(TemaOklari, SolukRenkteYazilirEskisiniDegistirir)
{
    QTemporaryDir kok;
    ASSERT_TRUE(kok.isValid());
    const QString klasor = kok.path() + u"/kelvora-tema"_s;
    QDir().mkpath(klasor);
    {
        // The inner scope closes the file before the writer replaces it. Its content is no PNG, so
        // an image that loads later proves the overwrite.
        QFile eski(klasor + u"/ok_asagi.png"_s);
        ASSERT_TRUE(eski.open(QIODevice::WriteOnly));
        eski.write("bozuk");
    }
    const auto [asagi, yukari] = tema::ok_resimlerini_yaz(klasor);
    ASSERT_FALSE(asagi.isEmpty());
    ASSERT_FALSE(yukari.isEmpty());
    // A backslash starts an escape in a style sheet, so the paths must use forward slashes.
    EXPECT_FALSE(asagi.contains(u'\\'));
    EXPECT_EQ(QFileInfo(asagi).fileName(), u"ok_asagi.png"_s);
    EXPECT_EQ(QFileInfo(yukari).fileName(), u"ok_yukari.png"_s);
    for (const QString& yol : {asagi, yukari}) {
        const QImage resim(yol);
        ASSERT_FALSE(resim.isNull()) << yol.toStdString();
        // One fully opaque pixel in the exact colour is enough; blended edge pixels would not
        // match. Both loops stop at the first hit.
        bool soluk_var = false;
        for (int y = 0; y < resim.height() && !soluk_var; ++y)
            for (int x = 0; x < resim.width() && !soluk_var; ++x)
                soluk_var =
                    resim.pixelColor(x, y).alpha() == 255 && resim.pixelColor(x, y).name() == renk(u"soluk").name();
        EXPECT_TRUE(soluk_var) << yol.toStdString();
    }
}

TEST(TemaOklari, KlasorYazilamazsa_BosYollar)
{
    QTemporaryDir kok;
    ASSERT_TRUE(kok.isValid());
    // A plain file where the folder should be: nothing can be written, nothing is referenced.
    const QString engel = kok.path() + u"/kelvora-tema"_s;
    QFile dosya(engel);
    ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.close();
    const auto [asagi, yukari] = tema::ok_resimlerini_yaz(engel);
    // Empty paths are what stil_sayfasi accepts as "no arrows"; it then writes no url() at all.
    EXPECT_TRUE(asagi.isEmpty());
    EXPECT_TRUE(yukari.isEmpty());
}

TEST_F(TemaTesti, IkiKezUygulamak_ZararsizAyniSonuc)
{
    // The suite set-up has applied the theme once already, so the call below is the second.
    const QString ilk = qApp->styleSheet();
    tema::uygula(*qApp);
    EXPECT_EQ(qApp->styleSheet(), ilk);
    // None is also accepted, since Qt's Turkish catalogue may not be installed. More than one
    // would mean that repeated calls pile up translators.
    EXPECT_LE(qApp->findChildren<QTranslator*>(u"kelvora_qt_cevirisi"_s).size(), 1);

    EXPECT_EQ(QLocale().language(), QLocale::Turkish);
    EXPECT_EQ(QApplication::font().family(), tema::yazi_tipi_ailesi());
    EXPECT_EQ(QApplication::font().pointSize(), tema::TEMEL_PUNTO);
    const QPalette palet = QApplication::palette();
    EXPECT_EQ(palet.color(QPalette::Active, QPalette::Window), renk(u"zemin"));
    EXPECT_EQ(palet.color(QPalette::Inactive, QPalette::Highlight), renk(u"bag"));
    EXPECT_EQ(palet.color(QPalette::Disabled, QPalette::Text), renk(u"pasif_yazi"));
    EXPECT_EQ(palet.color(QPalette::Disabled, QPalette::Button), renk(u"zemin"));
    // Both arrows are referenced from the temporary folder, by paths that exist.
    for (const QString& ad : {u"ok_asagi.png"_s, u"ok_yukari.png"_s}) {
        const QString yol = QDir::tempPath() + u"/kelvora-tema/"_s + ad;
        EXPECT_TRUE(ilk.contains(u"url(\""_s + yol + u"\")"_s)) << ad.toStdString();
        EXPECT_TRUE(QFileInfo::exists(yol)) << ad.toStdString();
    }
}

TEST_F(TemaTesti, QtKatalogu_VarsaMetinMenusuTurkce)
{
    const QString yol = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_tr.qm"_s;
    if (!QFileInfo::exists(yol))
        GTEST_SKIP() << "Qt'nin Türkçe kataloğu kurulu değil";
    // The lookup goes through the translator installed by the suite set-up; nothing is loaded
    // here.
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), u"&Kopyala"_s);
}
