#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <QTime>

#include <map>
#include <optional>
#include <utility>

namespace cekirdek {

/// Holidays, administrative leave and other closed days; always supplied by the caller.
using Tatiller = QSet<QDate>;

/// An exam window: first and last day, both included.
using Pencere = std::pair<QDate, QDate>;

/// Windows keyed by code ("P1", "P2", "P3"); the key order is the order of the year.
using Pencereler = std::map<QString, Pencere>;

/// Length of an exam window in calendar days, first and last day included.
inline constexpr int PENCERE_GUN_SAYISI = 14;

/// Window code to its month name: P1 "Eylül", P2 "Şubat", P3 "Haziran".
extern const std::map<QString, QString> PENCERE_ADLARI;

/// The month name of a window code, or the code itself when it names no window.
QString pencere_adi(const QString& kod);

/// Monday to Friday and not a holiday.
bool is_gunu_mu(const QDate& gun, const Tatiller& tatiller = {});

/// Signed count of business days after `baslangic` up to and including `bitis`.
int is_gunu_farki(const QDate& baslangic, const QDate& bitis, const Tatiller& tatiller = {});

/// Largest business-day count `is_gunu_ekle` takes either way: about fourteen years, far
/// beyond any deadline of a school year.
inline constexpr int AZAMI_IS_GUNU_ADEDI = 3650;

/// The day `adet` business days away from `baslangic` (backwards when negative). Raises
/// GecersizDeger when |adet| exceeds AZAMI_IS_GUNU_ADEDI.
QDate is_gunu_ekle(const QDate& baslangic, int adet, const Tatiller& tatiller = {});

/// The plannable days from `baslangic` to `bitis`, ascending; holidays are never listed.
QList<QDate> gunleri_listele(const QDate& baslangic, const QDate& bitis, bool hafta_sonu_dahil,
                             const Tatiller& tatiller = {});

/// The three windows of the school year, computed from the term dates.
Pencereler sinav_pencereleri(const QDate& birinci_donem_baslangic, const QDate& ikinci_donem_baslangic,
                             const QDate& ikinci_donem_bitis);

/// The Monday-to-Sunday week after the calendar week of the last regular exam.
Pencere tek_ders_penceresi(const QDate& son_sinav_tarihi);

/// The window a screen opens with: the current or next one, or, looking back, the current or
/// last begun one. Throws GecersizDeger when no window is defined.
QString varsayilan_pencere_kodu(const Pencereler& pencereler, const QDate& bugun, bool gecmise_bak = false);

/// Reads d.m.yyyy (separators ".", "/" or "-") or an ISO 8601 calendar, compact or week date.
/// Throws GecersizDeger with a message naming the trimmed input when no valid date results.
QDate tarih_coz(const QString& metin);

/// dd.MM.yyyy, or the empty text for an absent date.
QString tarih_yaz(const std::optional<QDate>& deger);

/// HH:MM, or HH:MM:SS as record keys carry it; empty for an invalid time.
QString saat_yaz(const QTime& saat, bool saniyeli = false);

/// Saturday or Sunday.
bool hafta_sonu_mu(const QDate& gun);

/// Minutes since midnight, seconds dropped.
int gun_dakikasi(const QTime& saat);

} // namespace cekirdek
