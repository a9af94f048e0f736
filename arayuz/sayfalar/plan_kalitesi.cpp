/*
 * Turns a plan's quality figures into chip texts and shows the improvement's progress on the busy
 * overlay, where a button sets the flag shared with the running job.
 */
#include "arayuz/sayfalar/plan_kalitesi.h"

#include "arayuz/uygulama.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace arayuz::sayfalar {

QList<std::pair<QString, QString>> kalite_cipleri(const cekirdek::PlanKalitesi& kalite)
{
    // Plain chips: the figures are what the planner could reach, not findings to clear.
    return {
        {u"%1 öğrenci aynı gün iki sınavda"_s.arg(kalite.iki_sinavli_gun), {}},
        {u"%1 öğrenci art arda sınavda"_s.arg(kalite.art_arda_ogrenci), {}},
        {u"görev farkı %1"_s.arg(kalite.gorev_farki), {}},
    };
}

void iyilestirme_ilerlemesi(Uygulama& uyg, qint64 yineleme, qint64 butce, const std::shared_ptr<std::atomic<bool>>& dur)
{
    if (*dur)
        return;
    // 250 of 1000 moves gives 25. A budget of zero gives 0 instead of a division by zero, and a
    // count past the budget stays at 100.
    const qint64 yuzde = butce > 0 ? std::clamp<qint64>(yineleme * 100 / butce, 0, 100) : 0;
    uyg.mesgul_ilerleme(yineleme, butce, u"Plan iyileştiriliyor… %"_s + QString::number(yuzde));
    uyg.mesgul_dugmesi(u"Yeterli"_s, [&uyg, dur] {
        *dur = true;
        uyg.mesgul_ilerleme(0, 0, u"İyileştirme durduruldu; bulunan en iyi plan hazırlanıyor…"_s);
    });
}

} // namespace arayuz::sayfalar
