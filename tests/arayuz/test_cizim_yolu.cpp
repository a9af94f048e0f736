#include "arayuz/cizim_yolu.h"
#include "arayuz/simgeler.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#ifdef KELVORA_SVG_KARSILASTIRMASI
#include <QSvgRenderer>
#endif

using namespace Qt::StringLiterals;
using namespace arayuz;

namespace {

std::vector<QPointF> noktalar(const QPainterPath& yol)
{
    std::vector<QPointF> sonuc;
    for (const QPolygonF& parca : yol.toSubpathPolygons())
        for (const QPointF& nokta : parca)
            sonuc.push_back(nokta);
    return sonuc;
}

bool yakin(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-3 && std::abs(a.y() - b.y()) < 1e-3;
}

} // namespace

TEST(CizimYolu, DuzCizgiKomutlari_GoreliVeMutlak)
{
    struct Durum {
        const char16_t* d;
        std::vector<QPointF> beklenen;
    };
    const Durum durumlar[] = {
        {u"M4 21V8l8-5 8 5v13", {{4, 21}, {4, 8}, {12, 3}, {20, 8}, {20, 21}}},
        // coordinates after a move are lines, relative after a relative move
        {u"m1 1 2 0 0 2", {{1, 1}, {3, 1}, {3, 3}}},
        {u"M1,1L3,1 3,3", {{1, 1}, {3, 1}, {3, 3}}},
        {u"M12 17.5h.01", {{12, 17.5}, {12.01, 17.5}}},
        {u"M8 13h8M8 17h-2.5e0", {{8, 13}, {16, 13}, {8, 17}, {5.5, 17}}},
        // after a close the next command starts from the closed subpath's first point
        {u"M2 2h4v4zl1 0", {{2, 2}, {6, 2}, {6, 6}, {2, 2}, {2, 2}, {3, 2}}},
    };
    for (const Durum& d : durumlar) {
        const std::vector<QPointF> bulunan = noktalar(yol_verisi(d.d));
        ASSERT_EQ(bulunan.size(), d.beklenen.size()) << QString::fromUtf16(d.d).toStdString();
        for (std::size_t i = 0; i < bulunan.size(); ++i)
            EXPECT_TRUE(yakin(bulunan[i], d.beklenen[i])) << QString::fromUtf16(d.d).toStdString() << " #" << i << ": "
                                                          << bulunan[i].x() << "," << bulunan[i].y();
    }
}

TEST(CizimYolu, Yay_YonuVeBuyukluguBayraklardanGelir)
{
    struct Durum {
        const char16_t* d;
        QRectF kutu;
    };
    const Durum durumlar[] = {
        // from the left end to the right end of a circle of radius 10: over the top or under
        {u"M2 12a10 10 0 0 1 20 0", {2, 2, 20, 10}},
        {u"M2 12A10 10 0 0 0 22 12", {2, 12, 20, 10}},
        // the quarter from the top to the right end, or the other three quarters
        {u"M12 2a10 10 0 0 1 10 10", {12, 2, 10, 10}},
        {u"M12 2a10 10 0 1 0 10 10", {2, 2, 20, 20}},
        // a radius too small for the end points is enlarged to a half circle
        {u"M0 0a1 1 0 0 1 10 0", {0, -5, 10, 5}},
        // flags may stand without separators
        {u"M0 0a5 5 0 0110 0", {0, -5, 10, 5}},
        // a turned ellipse: radii 4 and 2 turned by 90° reach 2 beside the chord, not 4
        {u"M0 0a4 2 90 0 1 0 8", {0, 0, 2, 8}},
    };
    for (const Durum& d : durumlar) {
        const QRectF kutu = yol_verisi(d.d).boundingRect();
        const std::string ad = QString::fromUtf16(d.d).toStdString();
        EXPECT_NEAR(kutu.left(), d.kutu.left(), 0.05) << ad;
        EXPECT_NEAR(kutu.top(), d.kutu.top(), 0.05) << ad;
        EXPECT_NEAR(kutu.width(), d.kutu.width(), 0.05) << ad;
        EXPECT_NEAR(kutu.height(), d.kutu.height(), 0.05) << ad;
    }
}

TEST(CizimYolu, KisaEgri_OncekiDenetimNoktasiniYansitir)
{
    const QPainterPath yol = yol_verisi(u"M0 0c0 4 4 4 4 0s4-4 4 0");
    // move, then two curves of three elements each
    ASSERT_EQ(yol.elementCount(), 7);
    EXPECT_TRUE(yakin(yol.elementAt(4), QPointF(4, -4)));
    EXPECT_TRUE(yakin(yol.elementAt(5), QPointF(8, -4)));
    EXPECT_TRUE(yakin(yol.elementAt(6), QPointF(8, 0)));
    // without a curve before it, the first control point is the current point
    EXPECT_TRUE(yakin(yol_verisi(u"M1 1S4 4 5 1").elementAt(1), QPointF(1, 1)));
}

TEST(CizimYolu, DaireVeKoseleriYuvarlakDikdortgen)
{
    EXPECT_EQ(cizim_yolu(uR"(<circle cx="12" cy="12" r="9"/>)").boundingRect(), QRectF(3, 3, 18, 18));
    const QPainterPath kutu = cizim_yolu(uR"(<rect x="4" y="3" width="16" height="18" rx="2"/>)");
    EXPECT_EQ(kutu.boundingRect(), QRectF(4, 3, 16, 18));
    // the corner is cut: the very corner point is outside, a point just inside the rounding is in
    EXPECT_FALSE(kutu.contains(QPointF(4.2, 3.2)));
    EXPECT_TRUE(kutu.contains(QPointF(6, 5)));
}

TEST(CizimYolu, DesteklenmeyenVeyaBozukCizim_Hata)
{
    for (const auto* d : {u"M0 0X3 3", u"1 2", u"M0", u"M0 0a1 1 0 2 0 3 3", u"M0 0T3 3", u"M0 0L1 x"})
        EXPECT_THROW(yol_verisi(d), std::invalid_argument) << QString::fromUtf16(d).toStdString();
    for (const auto* govde : {uR"(<polygon points="0 0 1 1"/>)", uR"(<circle cx="1"/>)",
                              uR"(<rect width="2" height="x"/>)", uR"(<path d="M0 0">)"})
        EXPECT_THROW(cizim_yolu(govde), std::invalid_argument) << QString::fromUtf16(govde).toStdString();
}

#ifdef KELVORA_SVG_KARSILASTIRMASI
// Every icon drawn by the program matches what an SVG renderer makes of its document.
TEST(CizimYolu, HerSimge_SvgCizicisiyleAyni)
{
    constexpr int kenar = 48;
    for (const QString& ad : CIZIMLER.adlar()) {
        const QImage bizim = simge_ciz(ad, u"#000000", kenar, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        QImage svg_resmi(kenar, kenar, QImage::Format_ARGB32);
        svg_resmi.fill(Qt::transparent);
        {
            QSvgRenderer cizici(svg(ad, u"#000000"));
            QPainter boya(&svg_resmi);
            cizici.render(&boya, QRectF(0, 0, kenar, kenar));
        }
        long fark = 0, toplam = 0;
        for (int y = 0; y < kenar; ++y)
            for (int x = 0; x < kenar; ++x) {
                const int a = qAlpha(bizim.pixel(x, y)), b = qAlpha(svg_resmi.pixel(x, y));
                fark += std::abs(a - b);
                toplam += std::max(a, b);
            }
        ASSERT_GT(toplam, 0) << ad.toStdString();
        EXPECT_LT(static_cast<double>(fark) / toplam, 0.02) << ad.toStdString();
    }
}
#endif
