#pragma once

// Why no placement fits: the planner's diagnostics, from the plainest shortage (a course that
// cannot be held at all, too few halls, too few staff, an empty field) to the students whose
// load does not fit the days, and a general hint when every constraint holds on its own: that
// they cannot hold together when the search showed it, else that no plan was found in time.

#include "cekirdek/talep.h"
#include "cekirdek/yerlesim.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace cekirdek::ic {

/// The diagnostics of a failed placement, in their fixed order. `yerlesim` supplies the
/// patterns, signatures, eligible staff, the upper day count and the last grid built (if any);
/// `etiketler` name students.
QStringList teshis_uret(const QList<SinavBirimi>& birimler, const YerlesimSonucu& yerlesim, const YukOzeti& ozet,
                        int salon_adedi, const QHash<QString, QString>& etiketler = {});

} // namespace cekirdek::ic
