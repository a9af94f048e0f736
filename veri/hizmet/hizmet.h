#pragma once

// The services as the screens and the document generators see them: the only header of this
// layer they include. Each module below is the only gateway to its subject.

#include "veri/hizmet/aksama.h"            // IWYU pragma: export
#include "veri/hizmet/basvuru.h"           // IWYU pragma: export
#include "veri/hizmet/duzenleme.h"         // IWYU pragma: export
#include "veri/hizmet/duzenleme_oturumu.h" // IWYU pragma: export
#include "veri/hizmet/evrak_sorgulari.h"   // IWYU pragma: export
#include "veri/hizmet/gorev.h"             // IWYU pragma: export
#include "veri/hizmet/ortak.h"             // IWYU pragma: export
#include "veri/hizmet/personel.h"          // IWYU pragma: export
#include "veri/hizmet/personel_yonetimi.h" // IWYU pragma: export
#include "veri/hizmet/plan.h"              // IWYU pragma: export
#include "veri/hizmet/plan_kayitlari.h"    // IWYU pragma: export
#include "veri/hizmet/sorumluluk.h"        // IWYU pragma: export
#include "veri/hizmet/tek_ders.h"          // IWYU pragma: export
