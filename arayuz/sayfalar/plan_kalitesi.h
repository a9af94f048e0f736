#pragma once

// How the plan page tells the quality of its plan: the chips of how kind the plan on screen is
// to its students and how evenly it spreads the duties, and the improvement's progress while
// the planner works on it. A move by hand may worsen the figures: the user decides, the chips
// only tell.

#include "cekirdek/kalite.h"

#include <QList>
#include <QString>

#include <atomic>
#include <memory>
#include <utility>

namespace arayuz {
class Uygulama;
} // namespace arayuz

namespace arayuz::sayfalar {

/// The quality chips in order, each as its text and chip kind.
QList<std::pair<QString, QString>> kalite_cipleri(const cekirdek::PlanKalitesi& kalite);

/// Shows the improvement's progress, `yineleme` of `butce` candidate moves, on the busy overlay
/// with the button "Yeterli", which sets `dur`: the planner then hands over the best plan it
/// has checked. Reports that arrive after the click leave the overlay alone.
void iyilestirme_ilerlemesi(Uygulama& uyg, qint64 yineleme, qint64 butce,
                            const std::shared_ptr<std::atomic<bool>>& dur);

} // namespace arayuz::sayfalar
