#include "veri/hizmet/plan.h"
#include <QXmlStreamWriter>
