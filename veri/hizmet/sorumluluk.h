#pragma once

// Responsibility records and course settings: the import of the e-Okul responsibility report in
// two steps, the active records that planning receives behind the application gate, and the
// branch, equivalent branches and two-stage and foreign-language flags of each course.

#include "cekirdek/modeller.h"
#include "veri/hizmet/ortak.h"
#include "veri/veritabani.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace hizmet {

/// A course as the course page lists it.
struct DersSatiri {
    qint64 kimlik = 0;
    QString ad{};
    /// Empty while the course is not matched to a branch.
    QString brans{};
    bool iki_asamali_mi = false;
    bool yabanci_dil_mi = false;
    /// Active responsibility records of the course.
    int kayit_sayisi = 0;
    /// The stored JSON array of equivalent branches.
    std::optional<QString> esdeger_branslar{};

    bool operator==(const DersSatiri&) const = default;
};

/// The two flags of a course.
struct DersOzellikleri {
    bool iki_asamali_mi = false;
    bool yabanci_dil_mi = false;
};

/// Reads a responsibility report (.xlsx, .xls or .csv) and stages it. Rows of the summary:
/// school number, name, section, level, course name and action ("eklenecek", "guncellenecek",
/// "degismedi"). Changes no student, course or record. The reader's errors pass through.
AktarimOzeti sorumluluk_onizle(const veri::Veritabani& vt, const QString& yol);
/// Applies a staged import. With a full list every active record missing from it becomes
/// passive; a partial list makes nothing passive.
AktarimOzeti sorumluluk_onayla(const veri::Veritabani& vt, qint64 aktarim_id, bool tam_liste = true);
/// The active records, by course name, level and school number; for a window only those that
/// pass the application gate of that window.
QList<cekirdek::SorumlulukKaydi> sorumluluk_kayitlari(const veri::Veritabani& vt,
                                                      const std::optional<QString>& pencere = std::nullopt);

/// Live courses by name.
QList<DersSatiri> dersleri_listele(const veri::Veritabani& vt);
/// The equivalent branches of a listed course; none when absent or not valid JSON.
QStringList ders_esdeger_branslari(const DersSatiri& ders);
/// Matches a course to a branch of the pool (and further equivalent ones), keeping the history.
void ders_brans_esle(const veri::Veritabani& vt, qint64 ders_id, const QString& brans, const QString& gerekce,
                     const QStringList& esdeger_branslar = {});
/// Sets the two-stage and foreign-language flags of a course.
void ders_ozellik_guncelle(const veri::Veritabani& vt, qint64 ders_id, const DersOzellikleri& ozellikler);
/// The settings of every live course, by name.
std::map<QString, cekirdek::DersAyari> ders_ayarlari(const veri::Veritabani& vt);
/// Whether the course name names a foreign language.
bool yabanci_dil_mi(const QString& ders_adi);
/// Whether the course is proposed as examined in two stages: a foreign language, or Turkish
/// language and literature.
bool iki_asamali_onerisi(const QString& ders_adi);

namespace ic {

/// The equivalent branches stored as a JSON array of texts; none when absent or unreadable.
QStringList esdeger_branslar(const std::optional<QString>& json);

} // namespace ic

} // namespace hizmet
