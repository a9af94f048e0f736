#pragma once

// The repair search for a day count that the depth-first searches could not fill: instead of
// backtracking it places a unit that is still out where it costs least and takes out the
// units that stand in its way there (those sharing its students that day, or its halls,
// staff and field teachers in its slots), which then look for places of their own. Units
// taken out often grow dearer to take out, so the hard ones settle first.

#include "cekirdek/izgara.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace cekirdek::ic {

/// Repair steps per unit: the budget of one attempt grows with the school and does not depend
/// on the clock, so the same inputs give the same plan on any machine. The fills found take
/// far fewer (the hardest generated school about 120 per unit), while a day count that fails
/// spends all of them, so the budget keeps little above that.
inline constexpr std::int64_t ONARIM_BIRIM_ADIMI = 150;
/// Seed of the repair search's tie-breaks.
inline constexpr std::uint64_t ONARIM_TOHUMU = 20260915;

/// Counts of one repair search.
struct OnarimSayaci {
    /// Units placed, each step one.
    std::int64_t adim = 0;
    /// The fewest units left out at any time.
    int en_az_disarida = 0;
    bool sure_doldu_mu = false;
};

/// Looks for a placement of every unit of the empty `izgara` in at most `adim_butcesi` steps
/// and until `bitis_zamani`; `sira` breaks the ties of the unit choice as in the other
/// searches. Absent when none was found; the grid is then left empty.
std::optional<std::vector<BirimYeri>> onararak_ara(Izgara& izgara, const std::vector<int>& sira,
                                                   std::int64_t adim_butcesi, Saat::time_point bitis_zamani,
                                                   OnarimSayaci& sayac);

} // namespace cekirdek::ic
