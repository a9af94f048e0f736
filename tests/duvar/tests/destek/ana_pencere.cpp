#include <QApplication>
#include <QTest>
