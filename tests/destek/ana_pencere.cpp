// Test entry point for widget tests; they run on the offscreen platform.
#include "cekirdek/surec_sonu.h"

#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Set here as well as by CTest: Wine passes none of the host's QT_ variables on to a program.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef KELVORA_TEST_YAZI_KLASORU
    // On Windows the offscreen platform reads its fonts from one folder, Qt's lib/fonts unless
    // told otherwise, and the Qt build has none: every text would be measured in missing-glyph boxes.
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", KELVORA_TEST_YAZI_KLASORU);
#endif
    int sonuc = 0;
    {
        QApplication uygulama(argc, argv);
#ifdef Q_OS_WIN
        // The platform's font is "Sans Serif" 9 pt; without fontconfig nothing maps that generic
        // name to a face and the first family of the folder, a math font, would stand in for it.
        QFont::insertSubstitution(QStringLiteral("Sans Serif"), QStringLiteral("DejaVu Sans"));
#endif
        testing::InitGoogleTest(&argc, argv);
        sonuc = RUN_ALL_TESTS();
    }
    return cekirdek::sureci_bitir(sonuc);
}
