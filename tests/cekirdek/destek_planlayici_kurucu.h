#pragma once

// Builders for planner tests: staff, exam units, and a seeded medium-sized school.

#include "cekirdek/modeller.h"
#include "cekirdek/planlayici.h"
#include "cekirdek/takvim.h"
#include "cekirdek/talep.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace test_planlayici {

/// An active staff member.
cekirdek::Personel kisi(int kimlik, const QString& brans, const QString& unvan = QStringLiteral("Öğretmen"));

/// A unit of the course for the students (keys), level 9, one hall unless told; its key is
/// computed from course, levels and students as the planner's units are.
cekirdek::SinavBirimi birim(const QString& ders, const QString& brans, const QStringList& ogrenciler,
                            bool iki_asamali = false, const QStringList& esdeger = {}, int salon_sayisi = 1);

/// Monday 02.02.2026, the first day of most planner tests.
inline const QDate PAZARTESI(2026, 2, 2);

/// Staff ids of the assignments in one role, in order.
QList<int> kimlikler(const QList<cekirdek::Gorevlendirme>& gorevler, cekirdek::GorevRolu rol);

/// `adet` student keys "1001|10/A", "1002|10/A", ... starting at `ilk`.
QStringList ogrenciler(int adet, int ilk = 1001);

/// A weekly unavailability of the whole day or, with times, of part of it.
cekirdek::Musaitsizlik haftalik(int personel, int hafta_gunu, const QTime& bas = {}, const QTime& bit = {});

/// A school of about 550 students with 1 200 responsibility records, 50 staff, 12 halls and
/// a two-week window, built the same way for the same seed.
struct OrnekOkul {
    QList<cekirdek::SinavBirimi> birimler;
    QList<cekirdek::Personel> personel;
    QList<cekirdek::Salon> salonlar;
    QHash<int, QList<cekirdek::Musaitsizlik>> musaitsizlikler;
    cekirdek::Pencere pencere;
    QList<QDate> gunler;
};
OrnekOkul orta_okul(unsigned tohum);

/// The planning call of the school with the default parameters, school year 2025-2026.
cekirdek::PlanlamaGirdisi planlama_girdisi(const OrnekOkul& okul);

} // namespace test_planlayici
