#pragma once

// The single catalogue of legal and school rules an exam plan must meet, the numeric limits,
// the periods in which the yearly duty limits are suspended, and the small arithmetic that
// validation, the planner and the services share. Rules are applied only by plan validation.

#include "cekirdek/kural_kimlikleri.h"
#include "cekirdek/modeller.h"
#include "cekirdek/sinirlar.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>

#include <map>
#include <optional>
#include <utility>

namespace cekirdek {

/// A period of calendar dates in which the yearly duty limits do not apply.
struct SinirAskisi {
    QDate baslangic;
    QDate bitis;
    QString dayanak;

    bool operator==(const SinirAskisi&) const = default;
};

/// The limit suspensions, earliest first.
extern const QList<SinirAskisi> SINIR_ASKILARI;

/// One rule of the catalogue.
struct KuralTanimi {
    /// Rule id such as "SP-02": SG import facts, SP planning, EK duty counter, TS paper handover.
    QString kimlik;
    QString baslik;
    /// Legal basis.
    QString dayanak;
    /// Default severity of its violations.
    Ciddiyet ciddiyet = Ciddiyet::ENGEL;
    /// The provision stated in Turkish; the fallback message of a violation.
    QString aciklama;
};

/// The rule catalogue: definitions in catalogue order, looked up by id.
class KuralKatalogu {
public:
    explicit KuralKatalogu(QList<KuralTanimi> kurallar);

    /// The definition with the id, or null.
    const KuralTanimi* bul(const QString& kimlik) const;
    /// The definition with the id; an unknown id is a programming error (std::out_of_range).
    const KuralTanimi& at(const QString& kimlik) const;
    bool contains(const QString& kimlik) const { return bul(kimlik) != nullptr; }
    qsizetype size() const { return kurallar_.size(); }
    QList<KuralTanimi>::const_iterator begin() const { return kurallar_.cbegin(); }
    QList<KuralTanimi>::const_iterator end() const { return kurallar_.cend(); }

private:
    QList<KuralTanimi> kurallar_;
    QHash<QString, qsizetype> dizin_;
};

/// The twenty rules, in catalogue order (SG, SP, EK, TS).
extern const KuralKatalogu KURALLAR;

/// A violation of rule `kimlik` on record `kayit`; the legal basis comes from the catalogue, the
/// severity is the rule's unless given, an empty message falls back to the rule's description.
Ihlal ihlal(const QString& kimlik, const QString& kayit, const QString& aciklama = {},
            std::optional<Ciddiyet> ciddiyet = std::nullopt);

/// Halls needed for the students, largest (capped) halls first; 0 for no students.
/// Throws GecersizDeger when there are no halls or they do not hold everyone.
int gereken_salon_sayisi(int ogrenci_sayisi, const QList<Salon>& salonlar,
                         int salon_ust_siniri = SALON_OGRENCI_UST_SINIRI);

/// Students per hall, in hall order, proportional to each hall's capped capacity.
/// Throws GecersizDeger when students are to be seated and no hall has a seat.
QList<int> salonlara_dagit(int ogrenci_sayisi, const QList<int>& kapasiteler,
                           int salon_ust_siniri = SALON_OGRENCI_UST_SINIRI);

/// A student's exam count on one date; the key is (student key, date).
using GunlukYuk = std::map<std::pair<QString, QDate>, int>;

/// Exams per student and date. Under TEK the two sessions of a two-stage course (same
/// unit key) on one day count as one exam.
GunlukYuk gunluk_sinav_yuku(const QList<Oturum>& oturumlar, IkiAsamaliSayim sayim);

/// The same count for one student on one day, from the sessions the student sits that day.
int gunluk_sinav_sayisi(const QList<const Oturum*>& ayni_gun_oturumlari, IkiAsamaliSayim sayim);

/// The suspension covering the date, or absent.
std::optional<SinirAskisi> sinir_askisi(const QDate& tarih);

/// One duty of a person in a school year: role and date.
using YillikGorev = std::pair<GorevRolu, QDate>;

/// Unpayable duties per role (both roles always present) among one person's duties of one
/// school year: those beyond the yearly limit in date order, unless a suspension covers them.
std::map<GorevRolu, int> ucretlendirilemeyen_gorevler(const QList<YillikGorev>& gorevler);

/// Whether a duty of `sure_dakika` minutes from `saat` on `tarih` collides with a record.
/// A duty that would pass midnight is taken to end at 23:59.
bool musait_degil_mi(const QList<Musaitsizlik>& musaitsizlikler, const QDate& tarih, const QTime& saat,
                     int sure_dakika);

/// Start and end moment of a session (clock time, no time-zone shifts).
std::pair<QDateTime, QDateTime> oturum_araligi(const Oturum& oturum);

/// Whether each session starts before the other ends; touching sessions do not overlap.
bool oturumlar_cakisir_mi(const Oturum& birinci, const Oturum& ikinci);

} // namespace cekirdek
