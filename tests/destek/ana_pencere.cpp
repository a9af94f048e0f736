// Test entry point for widget tests; they run on the offscreen platform.
#include "cekirdek/surec_sonu.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int sonuc = 0;
    {
        QApplication uygulama(argc, argv);
        testing::InitGoogleTest(&argc, argv);
        sonuc = RUN_ALL_TESTS();
    }
    return cekirdek::sureci_bitir(sonuc);
}
