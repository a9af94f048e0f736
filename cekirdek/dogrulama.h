#pragma once

// Plan validation: the one place where the rules of the catalogue are applied to a plan. The
// planner's result, every manual edit and every finalisation pass through `dogrula_plan`.

#include "cekirdek/kurallar.h"
#include "cekirdek/modeller.h"
#include "cekirdek/takvim.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace cekirdek {

/// A duty of the same school year in another valid plan.
struct OncekiGorev {
    int personel_kimligi = 0;
    GorevRolu rol = GorevRolu::KOMISYON_UYESI;
    QDate tarih;

    bool operator==(const OncekiGorev&) const = default;
};

/// The facts validation needs that are not in the plan itself; built by the caller.
struct DogrulamaBaglami {
    /// First and last day of the plan's window.
    Pencere pencere;
    /// Staff by id, inactive members included.
    QHash<int, Personel> personel;
    /// Label under which a student is named in messages, by student key.
    QHash<QString, QString> ogrenci_adlari;
    /// Course names of the two-stage courses.
    QSet<QString> iki_asamali_dersler;
    /// The school year; carried for callers, read by no check.
    QString ogretim_yili;
    /// Raised daily exam limits by student key.
    QHash<QString, int> kisisel_gunluk_sinir;
    /// Students who enter a plan only with a written application.
    QSet<QString> basvuru_kapsami;
    /// Those of them with a valid application for this window.
    QSet<QString> gecerli_basvurular;
    /// Duties of the same school year in the other valid plans.
    QList<OncekiGorev> onceki_gorevler;
    Tatiller tatiller;
    /// Unavailability records by staff id.
    QHash<int, QList<Musaitsizlik>> musaitsizlikler;

    /// The student's label, or the key itself when none is known.
    QString ogrenci_etiketi(const QString& anahtar) const;
    /// The student's raised daily limit, or `varsayilan`.
    int sinir(const QString& ogrenci, int varsayilan) const;
};

/// Hall records by id, used only to name halls in messages.
using SalonEslemesi = QHash<int, Salon>;

/// Every violation of the plan, blockers first, then by rule id and Turkish message order.
/// Never changes the plan and never throws for any content of it.
QList<Ihlal> dogrula_plan(const Plan& plan, const DogrulamaBaglami& baglam, const SalonEslemesi& salonlar = {});

/// The blockers among the violations, in their order.
QList<Ihlal> engelleri_ayikla(const QList<Ihlal>& ihlaller);

} // namespace cekirdek
