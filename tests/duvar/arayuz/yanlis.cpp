#include <QNetworkReply>
#include <QTest>
#include <zip.h>
