#include "veri/veritabani.h"
#include "evrak/belge.h"
#include <QNetworkReply>
#include <sqlite3.h>
