#pragma once

// How kind a plan is to its students and how evenly it spreads the staff's duties: the
// figures the planner's improvement lowers and the plan page shows beside every plan.

#include "cekirdek/dogrulama.h"
#include "cekirdek/modeller.h"

#include <QList>

#include <compare>

namespace cekirdek {

/// Quality figures of one plan; lower is better, compared in field order.
struct PlanKalitesi {
    /// Student-days with two or more exams; the written and practical of a two-stage
    /// course are one exam.
    int iki_sinavli_gun = 0;
    /// Students who sit exams of two different courses in adjacent slots of one day.
    int art_arda_ogrenci = 0;
    /// Duties per person (this plan's and the school year's other plans'), highest less
    /// lowest, over the teachers who may take duty (administrators are a last resort).
    int gorev_farki = 0;

    auto operator<=>(const PlanKalitesi&) const = default;
};

/// The plan's quality. Slots are those of the plan's parameters, numbered in order, so a
/// session at 11:00 and one at 13:30 are adjacent; a session occupies every slot that starts
/// while it runs. `personel` are the staff (those who may not take duty are left out);
/// `onceki_gorevler` the duties of the school year's other plans.
PlanKalitesi plan_kalitesi(const Plan& plan, const QList<Personel>& personel,
                           const QList<OncekiGorev>& onceki_gorevler = {});

} // namespace cekirdek
