// Kelvora entry point.
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication uygulama(argc, argv);
    return 0;
}
