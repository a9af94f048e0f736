#pragma once

// Improvement of a finished placement: a local search that moves and swaps exam units
// between places the grid still admits, so that fewer students sit two exams a day and fewer
// sit exams in adjacent slots. It never changes the day count and never uses a day the
// first plan left empty. The search may take a worse placement for a while (late acceptance)
// to get out of a local minimum, and for most of its budget it may also put students above
// their daily limit at a price that rises while it stays there, which lets a unit move onto
// a full day before the units in its way leave; only placements within every limit count as
// found. The planner checks the best placements it finds with the full hall hand-out, duty
// assignment and validation.

#include "cekirdek/izgara.h"
#include "cekirdek/kalite.h"
#include "cekirdek/talep.h"

#include <QList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace cekirdek {

/// Candidate moves the improvement tests by default (fits tests of the grid); enough for
/// an extra-large school, and bounded so the same inputs always give the same plan.
inline constexpr std::int64_t IYILESTIRME_YINELEME_BUTCESI = 450000;
/// Seed of the improvement's choices.
inline constexpr std::uint64_t IYILESTIRME_TOHUMU = 20260730;

/// What one improvement did.
struct IyilestirmeSayaci {
    /// Candidate moves tested.
    std::int64_t yineleme = 0;
    /// Moves the search made (a failed check may take some back).
    int kabul = 0;
    /// Plans built and validated to check kept moves.
    int denetim = 0;
};

/// Lets the user follow an improvement and end it early from another thread.
struct IyilestirmeDenetimi {
    /// Called on the improvement's thread when it starts and then about every hundredth of the
    /// budget, with the candidate moves tested so far and the budget.
    std::function<void(std::int64_t yineleme, std::int64_t butce)> ilerleme;
    /// Once set, the improvement stops before its next step and returns the best placement
    /// checked so far; the moves since the last check are dropped unchecked.
    std::shared_ptr<const std::atomic<bool>> dur;
};

namespace ic {

/// Builds and validates the plan of a placement; gives its quality when the plan has no
/// finding the first plan did not have, absent otherwise (also when duties cannot be handed out).
using PlanDenetcisi = std::function<std::optional<PlanKalitesi>(const QList<BirimYeri>&)>;

/// Improves the placement held by `izgara` (every unit at `yerler`, which the first plan
/// passed `denetle` with quality `ilk`). Moves stay on the days the placement uses. Tests at
/// most `butce` candidate moves; returns the best placement `denetle` accepted.
QList<BirimYeri> yerlesimi_iyilestir(const QList<SinavBirimi>& birimler, Izgara& izgara, const QList<BirimYeri>& yerler,
                                     const PlanKalitesi& ilk, std::int64_t butce, const PlanDenetcisi& denetle,
                                     IyilestirmeSayaci& sayac, const IyilestirmeDenetimi& denetim = {});

} // namespace ic

} // namespace cekirdek
