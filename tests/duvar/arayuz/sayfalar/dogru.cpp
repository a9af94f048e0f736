#include "arayuz/sayfalar/temel.h"
#include "evrak/belge.h"
#include "veri/hizmet/plan.h"
#include <QSvgRenderer>
#include <QWidget>
#include <QtWidgets>
