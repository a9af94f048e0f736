// The widget tests' surroundings: they measure text, so every system they run on must give them
// the faces the Linux run gets.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(PencereTestOrtami, UygulamaYazisiDejaVuSans9Punto)
{
    EXPECT_TRUE(QFontDatabase::families().contains(u"DejaVu Sans"_s));
    const QFontInfo bilgi(QApplication::font());
    EXPECT_EQ(bilgi.family(), u"DejaVu Sans"_s);
    EXPECT_EQ(bilgi.pointSize(), 9);
    // a face whose glyphs are there, not missing-glyph boxes of one width
    const QFontMetrics olcu(QApplication::font());
    EXPECT_LT(olcu.horizontalAdvance(u"iiii"_s), olcu.horizontalAdvance(u"MMMM"_s));
}
