#pragma once

// The numeric limits of the regulations and the school's own decisions. A leaf: the domain
// records check their values against it without pulling in the rule catalogue.

namespace cekirdek {

/// Most students in one session that merges grade levels of a course (OKY md.58/2-c).
inline constexpr int BIRLESTIRME_UST_SINIRI = 30;
/// Most students seated in one hall whatever its capacity (a school decision).
inline constexpr int SALON_OGRENCI_UST_SINIRI = 30;
/// Members of an exam commission.
inline constexpr int KOMISYON_UYE_SAYISI = 2;
/// A student's daily number of exams as the norm (ÖDY md.5/1-k).
inline constexpr int GUNLUK_SINAV_ESASI = 2;
/// A student's daily ceiling: one exam more than the norm in compelling cases.
inline constexpr int GUNLUK_SINAV_TAVANI = 3;
/// Commission memberships paid per person and school year (Karar md.12/2-a).
inline constexpr int YILLIK_KOMISYON_SINIRI = 12;
/// Proctor duties paid per person and school year.
inline constexpr int YILLIK_GOZCU_SINIRI = 15;

} // namespace cekirdek
