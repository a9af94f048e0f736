#pragma once

// Inside of the staff import, apart from the file reading: the preview of an already read
// report and the matching of report rows to stored people. Not part of the facade.

#include "veri/hizmet/ortak.h"
#include "veri/rapor_okuma.h"
#include "veri/veritabani.h"

#include <QString>

namespace hizmet {

/// Stages a report that has been read; `dosya_adi` is the file name without folders.
AktarimOzeti personel_raporunu_onizle(const veri::Veritabani& vt, const veri::PersonelRaporu& rapor,
                                      const QString& dosya_adi);

/// Upserts a branch into the pool by its name key (an existing entry is made active and its
/// update time renewed); returns the entry id.
qint64 brans_kaydet(veri::Baglanti& b, const QString& ad, const QString& kaynak, const QString& an);

} // namespace hizmet
