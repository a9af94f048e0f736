#pragma once

// What the measurements share: the median of repeated runs and the settings of a measured
// school.

#include <QString>

#include <functional>
#include <map>
#include <vector>

namespace olcum {

/// The middle value of the runs (the upper one of the two middle values for an even count).
double ortanca(std::vector<double> sureler);
/// Median wall-clock milliseconds of `tekrar` runs of `adim`.
double ortanca_ms(int tekrar, const std::function<void()>& adim);
/// Complete institution settings for the school year 2026-2027 (window P1 from 14 September).
std::map<QString, QString> okul_ayarlari();

} // namespace olcum
