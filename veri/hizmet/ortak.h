#pragma once

// Common services: the service error, the import summary, institution settings with the term
// dates and exam windows, holidays, exam halls and the user backup.

#include "cekirdek/hatalar.h"
#include "cekirdek/modeller.h"
#include "cekirdek/takvim.h"
#include "veri/veritabani.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace hizmet {

/// A condition the user can correct; its Turkish message is shown unchanged. Whenever a
/// service raises it, nothing of the operation has been written.
class HizmetHatasi : public cekirdek::GecersizDeger {
public:
    using GecersizDeger::GecersizDeger;
};

/// Summary of an import preview or confirmation.
struct AktarimOzeti {
    qint64 aktarim_id = 0;
    int eklenen = 0;
    int guncellenen = 0;
    int degismedi = 0;
    /// Existing records missing from the file.
    int cikan = 0;
    /// Preview rows in file order; each import defines its columns.
    QList<QStringList> satirlar{};
    QStringList uyarilar{};

    int toplam() const { return eklenen + guncellenen + degismedi; }
};

/// One institution setting: its key and its label on the settings page.
struct AyarTanimi {
    QString anahtar;
    QString etiket;
};

/// Every institution setting in display order. The labels live here because the error about
/// missing fields names them as the user reads them, not by their keys.
extern const QList<AyarTanimi> AYAR_ALANLARI;
/// Settings that must be filled before saving, in the order the error names them.
extern const QStringList AYAR_ZORUNLU;
/// The three term dates, stored as ISO text.
extern const QStringList DONEM_TARIHLERI;
/// Default session start times of a plan.
extern const QStringList VARSAYILAN_SLOT_SAATLERI;

/// Institution settings: key to text value.
using Ayarlar = std::map<QString, QString>;

/// Every stored setting.
Ayarlar ayarlari_getir(const veri::Veritabani& vt);
/// Checks the mandatory keys and the term dates, then upserts every given key (trimmed);
/// keys not given keep their stored values.
void ayarlari_kaydet(const veri::Veritabani& vt, const Ayarlar& ayarlar);
/// The stored school year ("2026-2027"), or empty text.
QString ogretim_yili(const veri::Veritabani& vt);
/// P1, P2 and P3 from the stored term dates.
cekirdek::Pencereler pencereleri_getir(const veri::Veritabani& vt);
/// The window a screen opens with on `gun` (today in Istanbul when absent); "P1" while the
/// term dates are not stored.
QString varsayilan_pencere(const veri::Veritabani& vt, bool gecmise_bak = false,
                           const std::optional<QDate>& gun = std::nullopt);

/// A holiday as the institution page lists it.
struct TatilGunu {
    qint64 kimlik = 0;
    QDate tarih{};
    QString aciklama{};

    bool operator==(const TatilGunu&) const = default;
};

/// Records a holiday, or renews the description of the live one on that date; returns its id.
qint64 tatil_ekle(const veri::Veritabani& vt, const QDate& tarih, const QString& aciklama = {});
/// Deletes a holiday (soft delete).
void tatil_sil(const veri::Veritabani& vt, qint64 kimlik);
/// Live holidays by date.
QList<TatilGunu> tatil_listesi(const veri::Veritabani& vt);
/// The dates of the live holidays, for business-day arithmetic.
cekirdek::Tatiller tatilleri_getir(const veri::Veritabani& vt);

/// Adds a hall, or edits (and revives) the hall of the same name key; returns its id.
qint64 salon_ekle(const veri::Veritabani& vt, const QString& ad, int kapasite);
/// Deletes a hall that no live session uses.
void salon_sil(const veri::Veritabani& vt, qint64 kimlik);
/// Active halls, largest first, then by id: the order in which the planner fills them.
QList<cekirdek::Salon> salonlari_getir(const veri::Veritabani& vt);

/// Writes a complete backup into `klasor` and records it in the audit trail afterwards, so the
/// record is not part of the backup it describes; returns the backup's path.
QString yedek_al(const veri::Veritabani& vt, const QString& klasor);

namespace ic {

/// The stored school year, read inside the caller's transaction.
QString ogretim_yili(veri::Baglanti& b);
/// Today's date in Istanbul, the zone of every stored date.
QDate bugun();

} // namespace ic

} // namespace hizmet
