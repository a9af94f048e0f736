// The program's own start-up in a test process, for tests that start copies of the program on
// one data folder. Nobody is there to click a box, so the start-up box is written to standard
// output (title, message and detail, one per line), and the event loop ends as soon as the
// window is up: the exit code tells how the start ended.
#include "arayuz/baslangic.h"
#include "cekirdek/surec_sonu.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int sonuc = 0;
    {
        arayuz::KorumaliUygulama uygulama(argc, argv);
        const auto kutu = [](const QString& baslik, const QString& ileti, const QString& ayrinti) {
            const QString metin = baslik + u'\n' + ileti + u'\n' + ayrinti + u'\n';
            std::fputs(metin.toUtf8().constData(), stdout);
        };
        sonuc = arayuz::calistir(uygulama, kutu, [] { return 0; });
    }
    return cekirdek::sureci_bitir(sonuc);
}
