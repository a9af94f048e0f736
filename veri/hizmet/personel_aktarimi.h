#pragma once

// Inside of the staff import, apart from the file reading: the preview of an already read
// report and the matching of report rows to stored people. Not part of the facade.

#include "veri/hizmet/ortak.h"
#include "veri/veritabani.h"

#include <QString>

#include <QList>

// The report reader's records, as its interface describes them; this block goes when the
// reader itself is in the tree.
namespace veri {
struct PersonelKaydi
{
    int satir_no = 0;
    QString ad {};
    QString unvan {};
    QString kadro_durumu {};
    QString brans {};
    QString personel_tipi {};
    QString kurum_sicil_no {};
};
struct PersonelRaporu
{
    QList<PersonelKaydi> kayitlar {};
    QString dosya_ozeti {};
};
} // namespace veri

namespace hizmet {

/// Stages a report that has been read; `dosya_adi` is the file name without folders.
AktarimOzeti personel_raporunu_onizle(
    const veri::Veritabani& vt, const veri::PersonelRaporu& rapor, const QString& dosya_adi);

/// Upserts a branch into the pool by its name key (an existing entry is made active and its
/// update time renewed); returns the entry id.
qint64 brans_kaydet(veri::Baglanti& b, const QString& ad, const QString& kaynak, const QString& an);

} // namespace hizmet
