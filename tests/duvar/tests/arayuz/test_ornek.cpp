#include "tests/veri/destek_veritabani.h"
#include <QSignalSpy>
#include <QTest>
#include <sqlite3.h>
