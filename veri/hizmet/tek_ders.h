#pragma once

// The single-course exam (OKY md.58/6): a final-year student who still fails one course after
// the responsibility exam sits it once more. The program knows no exam results, so the user
// picks that course for each such student; the single-course plan is built from these choices.

#include "cekirdek/modeller.h"
#include "veri/veritabani.h"

#include <QList>
#include <QString>

#include <optional>

namespace hizmet {

/// A course a final-year student sat in the window's regular plan and may choose.
struct TekDersAdayi {
    qint64 ogrenci_id = 0;
    QString okul_no{};
    QString ad_soyad{};
    QString sube{};
    qint64 sorumluluk_kaydi_id = 0;
    /// Course name.
    QString ders{};
    /// Level of the responsibility.
    int duzey = 0;
    /// This record is the student's current choice.
    bool secili_mi = false;

    bool operator==(const TekDersAdayi&) const = default;
};

/// The (student, course) pairs of 12th-grade students in the window's valid regular plan, by
/// section, name and course in Turkish order; empty when the window has no plan.
QList<TekDersAdayi> tek_ders_adaylari(const veri::Veritabani& vt, const QString& pencere_kodu);
/// Replaces the student's choice for the current year and window by the record, or removes it
/// when no record is given.
void tek_ders_sec(const veri::Veritabani& vt, const QString& pencere_kodu, qint64 ogrenci_id,
                  const std::optional<qint64>& sorumluluk_kaydi_id);
/// The chosen records of the current year and window, by course name, level and school number.
QList<cekirdek::SorumlulukKaydi> tek_ders_kayitlari(const veri::Veritabani& vt, const QString& pencere_kodu);

} // namespace hizmet
