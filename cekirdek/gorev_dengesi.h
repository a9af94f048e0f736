#pragma once

// Evening out the duties of a finished plan: the assignment gives each session the least
// loaded of the staff free at its own place, which leaves some people with several duties
// more than others once the year's other plans are counted. A final pass hands duties from the
// most loaded to the least loaded person who may take them in the same way.

#include "cekirdek/dogrulama.h"
#include "cekirdek/modeller.h"
#include "cekirdek/yerlesim.h"

#include <QList>

namespace cekirdek::ic {

/// Moves duties of `plan` (its sessions placed as `yerlesim` holds them), this plan's and
/// `onceki_gorevler` counted, from a teacher to one who ends below the giver's count before the
/// move, one of the two the most or the least loaded teacher, until no duty can move. A duty
/// moves only to a teacher free at the session's place and in no session overlapping it, never
/// to or from an administrator, keeping whether a field teacher holds it (a commission
/// member's only to one of the same branch); a two-stage course's duties of one person in one
/// role move together, so its two stages keep the same members. When no duty can move so, a
/// most loaded teacher's duty goes to a teacher who hands as many of his own to a least loaded
/// one. Gives the assignments moved.
int gorevleri_dengele(Plan& plan, const YerlesimSonucu& yerlesim, const QList<Personel>& uygun_personel,
                      const QList<OncekiGorev>& onceki_gorevler);

} // namespace cekirdek::ic
