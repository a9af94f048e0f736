// Test entry point for the layers below the screens: a core application, no widgets.
#include "cekirdek/surec_sonu.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    int sonuc = 0;
    {
        QCoreApplication uygulama(argc, argv);
        testing::InitGoogleTest(&argc, argv);
        sonuc = RUN_ALL_TESTS();
    }
    return cekirdek::sureci_bitir(sonuc);
}
