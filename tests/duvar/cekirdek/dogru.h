#pragma once
#include "cekirdek/modeller.h"
#include <QString>
#include <QtCore/QList>
#include <qglobal.h>
#include <vector>
