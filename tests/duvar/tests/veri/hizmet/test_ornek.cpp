#include "../destek_veritabani.h"
#include "veri/hizmet/plan.h"
#include "arayuz/uygulama.h"
#include <sqlite3.h>
