#pragma once
#include "veri/hizmet/plan.h"
#include "evrak/belge.h"
#include <QPixmap>
