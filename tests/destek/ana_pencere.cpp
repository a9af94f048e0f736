// Test entry point for widget tests; they run on the offscreen platform.
#include "cekirdek/surec_sonu.h"

#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int sonuc = 0;
    {
        QApplication uygulama(argc, argv);
#ifdef Q_OS_WIN
        // Wine's dialog font stands in for Windows' with a math font of odd widths; the tests
        // measure text with the font the Linux run gets from the system, DejaVu Sans 9 pt.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
#endif
        testing::InitGoogleTest(&argc, argv);
        sonuc = RUN_ALL_TESTS();
    }
    return cekirdek::sureci_bitir(sonuc);
}
