/*
 * Checks the colour palette, the SVG documents made from the icon catalogue, the pixmaps drawn
 * from them and the cache that keeps those pixmaps. A colour can be given as a palette key or as
 * colour text, and the tests follow it from lookup through the SVG stroke to painted pixels and
 * cache identity. The cache belongs to the process and not to a test, so entries carry over from
 * one test to the next. The eviction test therefore fills it to the limit itself, and the shutdown
 * test runs in a child process.
 */
#include "arayuz/palet.h"
#include "arayuz/simgeler.h"

#include <QCoreApplication>
#include <QImage>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace arayuz;

namespace {

/// True when some pixel of the raster is drawn (not fully transparent).
bool bos_degil(const QPixmap& cizim)
{
    const QImage resim = cizim.toImage();
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x)
            if (qAlpha(resim.pixel(x, y)) > 0)
                return true;
    return false;
}

/// Reads the whole document; false when it is not well-formed XML.
bool iyi_bicimli(const QByteArray& belge)
{
    QXmlStreamReader okuyucu(belge);
    // atEnd() also turns true on an error, so the loop ends for broken input too; hasError() tells
    // the two endings apart.
    while (!okuyucu.atEnd())
        okuyucu.readNext();
    return !okuyucu.hasError();
}

} // namespace

TEST(Palet, HerRenkCozulur_SaydamlarAlfaTasir)
{
    for (const QString& anahtar : RENK.adlar())
        EXPECT_TRUE(renk(anahtar).isValid()) << anahtar.toStdString();
    const QColor ortu = renk(u"ortu");
    EXPECT_EQ(ortu.red(), 247);
    EXPECT_EQ(ortu.green(), 241);
    EXPECT_EQ(ortu.blue(), 238);
    // QColor keeps alpha as an integer, so 0.82 comes back only approximately.
    EXPECT_NEAR(ortu.alphaF(), 0.82, 0.01);
    EXPECT_EQ(RENK[u"pasif_zemin"], RENK[u"tint"]);
}

TEST(Palet, BilinmeyenAnahtar_CagridaHata)
{
    EXPECT_THROW(RENK[u"mor"], std::out_of_range);
    EXPECT_FALSE(RENK.iceriyor_mu(u"mor"));
}

TEST(Palet, RenkCoz_YalnizIkiBicimiKabulEder)
{
    // Each text breaks one rule: five hex digits, a colour name, alpha above 1, a channel above
    // 255, a letter that is no hex digit, and no text.
    for (const auto* metin : {u"#12345", u"red", u"rgba(1, 2, 3, 1.5)", u"rgba(300, 2, 3, 0.5)", u"#GG0000", u""})
        EXPECT_FALSE(renk_coz(QStringView(metin)).isValid()) << QString::fromUtf16(metin).toStdString();
    EXPECT_TRUE(renk_coz(u"rgba(255, 255, 255, 0.55)").isValid());
    EXPECT_TRUE(renk_coz(u"#a0B1c2").isValid());
}

TEST(Simgeler, SvgBelgesi_KokVeCizgiOzellikleri)
{
    const QByteArray belge = svg(u"onay", u"#C0392B");
    ASSERT_TRUE(iyi_bicimli(belge));
    QXmlStreamReader okuyucu(belge);
    ASSERT_TRUE(okuyucu.readNextStartElement());
    EXPECT_EQ(okuyucu.name(), u"svg");
    EXPECT_EQ(okuyucu.namespaceUri(), u"http://www.w3.org/2000/svg");
    const QXmlStreamAttributes oz = okuyucu.attributes();
    EXPECT_EQ(oz.value(u"viewBox"_s), u"0 0 24 24");
    EXPECT_EQ(oz.value(u"fill"_s), u"none");
    EXPECT_EQ(oz.value(u"stroke"_s), u"#C0392B");
    EXPECT_EQ(oz.value(u"stroke-width"_s), u"2");
    EXPECT_EQ(oz.value(u"stroke-linecap"_s), u"round");
    EXPECT_EQ(oz.value(u"stroke-linejoin"_s), u"round");
    ASSERT_TRUE(okuyucu.readNextStartElement());
    EXPECT_EQ(okuyucu.attributes().value(u"d"_s), u"M5 12.5l4.5 4.5L19 7.5");
}

TEST(Simgeler, PaletAnahtariRenkOlarakKullanilir)
{
    EXPECT_EQ(svg(u"onay", u"engel"), svg(u"onay", RENK[u"engel"]));
}

TEST(Simgeler, BilinmeyenAdVeyaRenk_CagridaHata)
{
    EXPECT_THROW(svg(u"roket", u"#000000"), std::out_of_range);
    EXPECT_THROW(pixmap(u"onay", u"mor"), std::out_of_range);
    EXPECT_THROW(pixmap(u"onay", u"#12"), std::out_of_range);
}

TEST(Simgeler, KatalogdakiHerCizimGecerliVeGorunur)
{
    // Pins the catalogue size, so adding or removing a drawing means changing this number too.
    EXPECT_EQ(CIZIMLER.adlar().size(), 38);
    for (const QString& ad : CIZIMLER.adlar()) {
        EXPECT_TRUE(iyi_bicimli(svg(ad, u"#000000"))) << ad.toStdString();
        // Well-formed XML can still hold a path that paints nothing, so the raster is looked at as
        // well.
        EXPECT_TRUE(bos_degil(simge_ciz(ad, u"#000000", 24, 1.0))) << ad.toStdString();
    }
}

TEST(Simgeler, PikselKenari_YarimlarCifteYuvarlanir)
{
    struct Durum {
        int boyut;
        qreal oran;
        int beklenen;
    };
    // Halves go to the even neighbour: 18 x 1.25 = 22.5 gives 22, 14 x 1.25 = 17.5 gives 18, 10 x
    // 1.25 = 12.5 gives 12. Results below one pixel, from 0 x 2.0 and 1 x 0.25, are raised to 1.
    const Durum durumlar[] = {{18, 1.0, 18},  {18, 1.25, 22}, {18, 1.5, 27}, {14, 1.25, 18},
                              {10, 1.25, 12}, {0, 2.0, 1},    {1, 0.25, 1},  {16, 1.75, 28}};
    for (const Durum& d : durumlar)
        EXPECT_EQ(piksel_kenari(d.boyut, d.oran), d.beklenen) << d.boyut << " x " << d.oran;
}

TEST(Simgeler, OranliCizim_MantiksalBoyuttaGorunur)
{
    const QPixmap cizim = simge_ciz(u"kapat", u"yazi", 18, 1.5);
    // 18 logical pixels x 1.5 = 27 device pixels; the ratio stored in the pixmap brings the
    // logical size back to 18.
    EXPECT_EQ(cizim.size(), QSize(27, 27));
    EXPECT_DOUBLE_EQ(cizim.devicePixelRatio(), 1.5);
    EXPECT_EQ(cizim.deviceIndependentSize(), QSizeF(18, 18));
    EXPECT_TRUE(cizim.hasAlphaChannel());
    EXPECT_EQ(qAlpha(cizim.toImage().pixel(0, 0)), 0);
}

TEST(Simgeler, Cizim_IstenenRenkteCizilir)
{
    const QImage resim = pixmap(u"salon", u"engel", 24).toImage();
    int boyali = 0;
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x)
            if (qAlpha(resim.pixel(x, y)) == 255) {
                // Only opaque pixels are compared, since rounding can shift the colour of the
                // half-transparent pixels on smoothed edges.
                EXPECT_EQ(QColor(resim.pixel(x, y)).name(QColor::HexRgb).toUpper(), RENK[u"engel"]);
                ++boyali;
            }
    // Without an opaque pixel the loop would compare nothing and pass.
    EXPECT_GT(boyali, 0);
}

TEST(Simgeler, Onbellek_AyniAnahtarAyniCizim)
{
    const QPixmap ilk = pixmap(u"ekle", u"bag", 18);
    // Copies of one pixmap share a cacheKey and a fresh drawing gets a new one, so equal keys
    // prove a cache hit.
    EXPECT_EQ(pixmap(u"ekle", u"bag", 18).cacheKey(), ilk.cacheKey());
    // A palette key and its colour text reach the same entry.
    EXPECT_EQ(pixmap(u"ekle", RENK[u"bag"], 18).cacheKey(), ilk.cacheKey());
    EXPECT_NE(pixmap(u"ekle", u"yazi", 18).cacheKey(), ilk.cacheKey());
    EXPECT_NE(pixmap(u"ekle", u"bag", 16).cacheKey(), ilk.cacheKey());
    EXPECT_NE(pixmap(u"sil", u"bag", 18).cacheKey(), ilk.cacheKey());
    EXPECT_EQ(pixmap(u"ekle").cacheKey(), pixmap(u"ekle", u"yazi", 18).cacheKey());
}

TEST(Simgeler, Onbellek_256IleSinirli_EnUzunSuredirKullanilmayanCikar)
{
    // No other test here uses this colour, so these sizes cannot be cached beforehand.
    const QString renk_metni = u"#010203"_s;
    const auto ciz = [&](int boyut) { return pixmap(u"ekle", renk_metni, boyut); };
    const qint64 birinci = ciz(1).cacheKey();
    const qint64 ikinci = ciz(2).cacheKey();
    for (int boyut = 3; boyut <= static_cast<int>(SIMGE_ONBELLEK_SINIRI); ++boyut)
        ciz(boyut);
    EXPECT_EQ(simge_onbellegi_boyutu(), SIMGE_ONBELLEK_SINIRI);
    EXPECT_EQ(ciz(1).cacheKey(), birinci);            // touched: now the most recent
    ciz(static_cast<int>(SIMGE_ONBELLEK_SINIRI) + 1); // pushes out the least recent, size 2
    EXPECT_EQ(simge_onbellegi_boyutu(), SIMGE_ONBELLEK_SINIRI);
    EXPECT_EQ(ciz(1).cacheKey(), birinci);
    // Size 2 had been evicted and is drawn anew, hence the different key.
    EXPECT_NE(ciz(2).cacheKey(), ikinci);
}

// Pixmaps must not outlive the application: the cache is empty once the application is gone.
TEST(SimgelerDeathTest, Onbellek_UygulamaylaBirlikteBosalir)
{
    // This style starts the test program afresh for the child, so the child does not inherit a
    // fork of a process whose other threads are gone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            pixmap(u"ekle");
            const bool doluydu = simge_onbellegi_boyutu() > 0;
            // The test main's application ends here; the process ends before main could.
            qApp->~QCoreApplication();
            std::_Exit(doluydu && simge_onbellegi_boyutu() == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Simgeler, Simge_AyniCizimdenYapilir)
{
    const QIcon ikon = simge(u"kilit", u"kenar", 18);
    ASSERT_FALSE(ikon.isNull());
    // Compared by image, because QIcon may hand out a pixmap with a cacheKey of its own.
    EXPECT_EQ(ikon.pixmap(QSize(18, 18)).toImage(), pixmap(u"kilit", u"kenar", 18).toImage());
}
