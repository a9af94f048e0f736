#include <QNetworkReply>
#include <QTest>
#include <freexl.h>
