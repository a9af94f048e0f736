#include "destek_yerel.h"
#include "cekirdek/metin.h"
#include "veri/veritabani.h"
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
