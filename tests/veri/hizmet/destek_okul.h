#pragma once

#include "cekirdek/modeller.h"
#include "destek_hizmet.h"
#include "veri/veritabani.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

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

/// Adds a session of the course on the day (0 = Monday 14 September 2026) at the time, in the
/// halls of the given numbers, for students 100+i of the given i; teachers 1 and 2 of the
/// course's branch form its commission and teacher 3 of `gozcu_bransi` watches each hall.
cekirdek::Oturum& oturum_ekle(cekirdek::Plan& plan, const KucukOkul& okul, const QString& anahtar, const QString& ders,
                              int gun, const QTime& saat, const QList<int>& salon_nolari, const QList<int>& ogrenciler,
                              const QString& gozcu_bransi, cekirdek::OturumTuru tur = cekirdek::OturumTuru::YAZILI,
                              const QString& birim = {});

/// The parameters of a regular P1 plan with the defaults.
cekirdek::PlanParametreleri p1_parametreleri();

/// The small school with a plan of sessions built by hand through `oturum_ekle`.
class KucukOkulPlani : public ::testing::Test {
protected:
    SemaliVeritabani db;
    KucukOkul okul{db.vt};
    cekirdek::Plan plan;

    int kisi(const QString& ad) const { return okul.personel.at(ad); }
    int salon(int no) const { return okul.salonlar.at(QStringLiteral("Salon %1").arg(no)); }
};

/// The small school with its P1 plan as planned, saved and made final.
class KesinP1Plani : public ::testing::Test {
protected:
    SemaliVeritabani db;
    KucukOkul okul{db.vt};
    qint64 kimlik = 0;
    cekirdek::Plan plan;

    void SetUp() override;
};

} // namespace hizmet::test
