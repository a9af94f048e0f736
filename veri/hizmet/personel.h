#pragma once

// Staff: the import of the e-Okul staff report in two steps, the branch pool and the times at
// which a teacher cannot take exam duty.

#include "cekirdek/modeller.h"
#include "veri/hizmet/ortak.h"
#include "veri/veritabani.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <map>
#include <optional>

namespace hizmet {

/// Weekday names indexed 0 (Monday) to 6 (Sunday).
extern const QStringList HAFTA_GUNLERI;

/// An entry of the branch pool.
struct BransGirdisi {
    qint64 kimlik = 0;
    QString ad{};
    /// "personel_raporu" or "manuel_ilce_mem".
    QString kaynak{};

    bool operator==(const BransGirdisi&) const = default;
};

/// Active pool entries ordered by name in code-point order.
QList<BransGirdisi> brans_havuzu_listele(const veri::Veritabani& vt);
/// Adds a branch, or makes the entry of the same name key active again; returns its id.
qint64 brans_havuzu_ekle(const veri::Veritabani& vt, const QString& ad,
                         const QString& kaynak = QStringLiteral("manuel_ilce_mem"));

/// Reads a staff report (.xlsx or .xls) and stages it. Rows of the summary: name, title,
/// employment status, branch and action ("eklenecek", "guncellenecek", "degismedi"). Changes
/// no staff. A report row is matched to a stored person by its register number when it has
/// one, otherwise by its name key, so two people of the same name stay two people. The
/// reader's errors (veri::RaporHatasi, file errors) pass through.
AktarimOzeti personel_onizle(const veri::Veritabani& vt, const QString& yol);
/// Applies a staged import: adds and updates the staff of the report and makes every active
/// person missing from it passive. The summary has no rows.
AktarimOzeti personel_onayla(const veri::Veritabani& vt, qint64 aktarim_id);

/// Live staff by id; passive people too when `yalniz_aktif` is false.
QList<cekirdek::Personel> personelleri_getir(const veri::Veritabani& vt, bool yalniz_aktif = true);
/// How the screens name each person of `personeller`, keyed by id: the name, followed by the
/// branch in parentheses when another person of the list has the same name key, e.g.
/// "Ali Kaya (Matematik)". The stored name and the documents keep the plain name.
std::map<int, QString> personel_gorunen_adlari(const QList<cekirdek::Personel>& personeller);

/// A new availability record: either a weekday or a start date, hours both or neither.
struct MusaitlikGirdisi {
    /// 0 = Monday .. 6 = Sunday.
    std::optional<int> hafta_gunu{};
    std::optional<QDate> bas_tarih{};
    /// Absent: the single day `bas_tarih`.
    std::optional<QDate> bit_tarih{};
    std::optional<QTime> bas_saat{};
    std::optional<QTime> bit_saat{};
    QString aciklama{};
};

/// An availability record as the availability dialog lists it.
struct MusaitlikSatiri {
    qint64 kimlik = 0;
    /// "Her çarşamba", "14.09.2026" or "14.09.2026 – 18.09.2026".
    QString zaman{};
    /// "08:00–10:00" or "bütün gün".
    QString saat{};
    QString aciklama{};
    cekirdek::Musaitsizlik kayit{};
};

/// Records a time at which the person cannot take duty; returns the record id.
qint64 musaitlik_ekle(const veri::Veritabani& vt, qint64 personel_kimligi, const MusaitlikGirdisi& girdi);
/// Deletes an availability record (soft delete).
void musaitlik_sil(const veri::Veritabani& vt, qint64 kimlik);
/// The person's live records: weekly ones by weekday, then dated ones by start date; whole days
/// before hours, then by start time.
QList<MusaitlikSatiri> musaitlik_listesi(const veri::Veritabani& vt, qint64 personel_kimligi);
/// Every live record, keyed by staff id, for the planner.
std::map<int, QList<cekirdek::Musaitsizlik>> musaitsizlikleri_getir(const veri::Veritabani& vt);

namespace ic {

/// `musaitlik_ekle` inside a transaction the caller holds.
qint64 musaitlik_yaz(veri::Baglanti& b, qint64 personel_kimligi, const MusaitlikGirdisi& girdi);

} // namespace ic

} // namespace hizmet
