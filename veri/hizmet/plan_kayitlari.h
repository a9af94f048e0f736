#pragma once

// Which saved plan of a window counts: the final one if there is one, else the newest draft.

#include "cekirdek/modeller.h"
#include "veri/veritabani.h"

#include <QString>

#include <map>
#include <optional>
#include <utility>

namespace hizmet {

/// The final plan of a window: its id and the principal's approval number (may be empty).
struct KesinPlan {
    qint64 kimlik = 0;
    QString mudur_onay_no{};

    bool operator==(const KesinPlan&) const = default;
};

/// Valid plans keyed by (window code, kind).
using EtkinPlanlar = std::map<std::pair<QString, cekirdek::PlanTuru>, qint64>;

/// The newest final plan of the window and kind in the current school year.
std::optional<KesinPlan> kesin_plan(const veri::Veritabani& vt, const QString& pencere_kodu,
                                    cekirdek::PlanTuru tur = cekirdek::PlanTuru::OLAGAN);
/// The valid plan of every window and kind of `ogretim_yili` (default: the current year).
EtkinPlanlar etkin_planlar(const veri::Veritabani& vt, const std::optional<QString>& ogretim_yili = std::nullopt);
/// The valid plan of the window and kind in the current school year.
std::optional<qint64> son_plani_getir(const veri::Veritabani& vt, const QString& pencere_kodu,
                                      cekirdek::PlanTuru tur = cekirdek::PlanTuru::OLAGAN);

namespace ic {

/// The final plan of the window and kind, read inside the caller's transaction.
std::optional<KesinPlan> kesin_plan(veri::Baglanti& b, const QString& pencere_kodu, cekirdek::PlanTuru tur);

/// The valid plans of `ogretim_yili`, read inside the caller's transaction, so that other
/// services see the same plans as the rows they read next.
EtkinPlanlar etkin_planlar(veri::Baglanti& b, const QString& ogretim_yili);

} // namespace ic

} // namespace hizmet
