#pragma once

// Inside of the responsibility import, apart from the file reading: the preview of an already
// read report. Not part of the facade.

#include "veri/hizmet/ortak.h"
#include "veri/rapor_okuma.h"
#include "veri/veritabani.h"

#include <QString>

namespace hizmet {

/// Stages a report that has been read; `dosya_adi` is the file name without folders.
AktarimOzeti sorumluluk_raporunu_onizle(const veri::Veritabani& vt, const veri::SorumlulukRaporu& rapor,
                                        const QString& dosya_adi);

} // namespace hizmet
