#include "arayuz/baslangic.h"
#include <QApplication>
