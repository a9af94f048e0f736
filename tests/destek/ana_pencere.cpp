// Test entry point for widget tests; they run on the offscreen platform.
#include "cekirdek/surec_sonu.h"

#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

#ifdef Q_OS_WIN
namespace {

// FreeType hints fully on Windows, fontconfig gives the Linux run vertical hinting only: stems
// and advances fall elsewhere. Every application font set, by a test or by the theme, keeps
// vertical hinting.
void dikey_ipucu_ver()
{
    QFont yazi = QApplication::font();
    if (yazi.hintingPreference() == QFont::PreferVerticalHinting)
        return;
    yazi.setHintingPreference(QFont::PreferVerticalHinting);
    QApplication::setFont(yazi);
}

class DikeyIpucu : public QObject {
protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (nesne == qApp && olay->type() == QEvent::ApplicationFontChange)
            dikey_ipucu_ver();
        return QObject::eventFilter(nesne, olay);
    }
};

} // namespace
#endif

int main(int argc, char** argv)
{
    // Set here as well as by CTest: Wine passes none of the host's QT_ variables on to a program.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No test window asks the network for releases; the tests of that check set it themselves.
    if (!qEnvironmentVariableIsSet("KELVORA_GUNCELLEME_DENETIMI"))
        qputenv("KELVORA_GUNCELLEME_DENETIMI", "0");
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
        DikeyIpucu ipucu;
        uygulama.installEventFilter(&ipucu);
        dikey_ipucu_ver();
#endif
        testing::InitGoogleTest(&argc, argv);
        sonuc = RUN_ALL_TESTS();
    }
    return cekirdek::sureci_bitir(sonuc);
}
