#pragma once

// Seeded generator of realistic Turkish secondary schools for the planner measurements:
// students of grades 10 to 12 in sections carrying 1 to 6 failed courses of levels 9 to 11
// from a real curriculum mix, staff by branch with deputies, a principal and counsellors,
// halls of 20 to 40 seats, weekly unavailability for part of the staff, and the June window
// that the Kurban Bayramı holiday of 2025 cuts into.

#include "cekirdek/modeller.h"
#include "cekirdek/planlayici.h"
#include "cekirdek/takvim.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>

namespace olcum {

/// How big a school to make.
struct OkulBoyutu {
    QString ad;
    /// Responsibility records (one student's one failed course at one level).
    int kayit_sayisi = 0;
    /// Staff of every title, principal and counsellors included.
    int personel_sayisi = 0;
    int salon_sayisi = 0;
};

/// Everything a plan of one window needs.
struct Okul {
    QList<cekirdek::SorumlulukKaydi> kayitlar;
    /// Course settings keyed by course name.
    QHash<QString, cekirdek::DersAyari> ders_ayarlari;
    QList<cekirdek::Personel> personel;
    QList<cekirdek::Salon> salonlar;
    QHash<int, QList<cekirdek::Musaitsizlik>> musaitsizlikler;
    cekirdek::Tatiller tatiller;
    cekirdek::Pencere pencere;
    /// The window's plannable weekdays.
    QList<QDate> gunler;
    /// Student key -> "name (school number)".
    QHash<QString, QString> ogrenci_adlari;
    int ogrenci_sayisi = 0;
};

/// The same size and seed always give the same school.
Okul okul_uret(const OkulBoyutu& boyut, std::uint64_t tohum);

/// The planner's input for the school's units with the given parameters (school year
/// 2024-2025, no earlier duties).
cekirdek::PlanlamaGirdisi planlama_girdisi(const Okul& okul, const QList<cekirdek::SinavBirimi>& birimler,
                                           const cekirdek::PlanParametreleri& parametreler);

} // namespace olcum
