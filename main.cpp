// Kelvora entry point: the application object and the start-up, nothing else.
#include "arayuz/baslangic.h"
#include "cekirdek/surec_sonu.h"

int main(int argc, char** argv)
{
    int sonuc = 0;
    {
        arayuz::KorumaliUygulama uygulama(argc, argv);
        sonuc = arayuz::calistir(uygulama);
    }
    return cekirdek::sureci_bitir(sonuc);
}
