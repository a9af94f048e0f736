#pragma once

// The ids of the rule catalogue, so that a misspelt id fails to build instead of matching
// nothing: SG import facts, SP planning, EK duty counter, TS paper handover.

#include <QString>

namespace cekirdek {

inline const QString SG_05 = QStringLiteral("SG-05");
inline const QString SG_06 = QStringLiteral("SG-06");
inline const QString SP_01 = QStringLiteral("SP-01");
inline const QString SP_02 = QStringLiteral("SP-02");
inline const QString SP_03 = QStringLiteral("SP-03");
inline const QString SP_04 = QStringLiteral("SP-04");
inline const QString SP_05 = QStringLiteral("SP-05");
inline const QString SP_06 = QStringLiteral("SP-06");
inline const QString SP_07 = QStringLiteral("SP-07");
inline const QString SP_08 = QStringLiteral("SP-08");
inline const QString SP_09 = QStringLiteral("SP-09");
inline const QString SP_10 = QStringLiteral("SP-10");
inline const QString SP_11 = QStringLiteral("SP-11");
inline const QString SP_15 = QStringLiteral("SP-15");
inline const QString EK_03 = QStringLiteral("EK-03");
inline const QString EK_04 = QStringLiteral("EK-04");
inline const QString EK_05 = QStringLiteral("EK-05");
inline const QString TS_01 = QStringLiteral("TS-01");
inline const QString TS_02 = QStringLiteral("TS-02");
inline const QString TS_03 = QStringLiteral("TS-03");

} // namespace cekirdek
