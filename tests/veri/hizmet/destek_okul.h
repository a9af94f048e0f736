#pragma once

#include "cekirdek/modeller.h"
#include "veri/veritabani.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <map>

namespace hizmet::test {

/// A small school stored through the services: settings for 2026-2027 (window P1 is
/// 14-27 September 2026), four matched courses (İngilizce examined in two stages), eleven
/// students, four halls (30, 20, 20 and 10 seats), three teachers per branch, a deputy, a
/// principal and a guidance counsellor.
struct KucukOkul {
    /// Staff ids by name.
    std::map<QString, int> personel;
    /// Hall ids by name.
    std::map<QString, int> salonlar;
    /// Course ids by name.
    std::map<QString, qint64> dersler;

    /// Stores the school in the (migrated, empty) database.
    explicit KucukOkul(const veri::Veritabani& vt);
};

/// Gives staff member `kimlik` the name `ad` of another person, as a staff report does for two
/// teachers of one name with their own register numbers (a name typed by hand is refused).
void adas_yap(const veri::Veritabani& vt, int kimlik, const QString& ad);

/// Findings as "rule|record|text", sorted: equal lists hold the same findings in any order.
QStringList bulgu_metinleri(const QList<cekirdek::Ihlal>& ihlaller);

/// The parameters of a regular P1 plan with the defaults.
cekirdek::PlanParametreleri p1_parametreleri();

} // namespace hizmet::test
