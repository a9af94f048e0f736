#include "veri/baglanti.h"
#include "cekirdek/hatalar.h"
#include <QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <freexl.h>
#include <sqlite3.h>
#include <zip.h>
