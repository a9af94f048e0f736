#pragma once
#include "veri/veritabani.h"
#include <sqlite3.h>
