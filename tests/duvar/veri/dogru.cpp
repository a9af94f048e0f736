#include "veri/baglanti.h"
#include "cekirdek/hatalar.h"
#include <QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <sqlite3.h>
#include <zip.h>
