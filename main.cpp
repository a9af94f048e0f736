// Kelvora entry point: the application object and the start-up, nothing else.
#include "arayuz/baslangic.h"

int main(int argc, char** argv)
{
    arayuz::KorumaliUygulama uygulama(argc, argv);
    return arayuz::calistir(uygulama);
}
