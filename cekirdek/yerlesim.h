#pragma once

// Placement of exam units on (day, slot) places: the number of exam days, the students'
// personal daily limits, and a bounded search that seats every unit where halls, free staff,
// a field teacher and the students' days still allow it. The planner builds sessions,
// halls and duties on the result.

#include "cekirdek/izgara.h"
#include "cekirdek/modeller.h"
#include "cekirdek/talep.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>

namespace cekirdek {

/// Search nodes of an ordinary attempt at one day count.
inline constexpr int DENEME_DUGUM_BUTCESI = 6000;
/// Search nodes of a wide attempt: the largest day count, all weekdays, or a fixed target.
inline constexpr int HEDEF_GUN_DUGUM_BUTCESI = 40000;
/// Search nodes of the restarted search at one day count, after the plain attempt failed.
inline constexpr int GUCLU_DUGUM_BUTCESI = 20000;
/// Wall-clock seconds for all attempts together.
inline constexpr double ARAMA_SURE_BUTCESI_SN = 60.0;

/// How a unit is held when its first session starts in a given slot.
struct Desen {
    /// Start slot of each session, in session order (written, then practical).
    QList<int> baslangic_slotlari;
    /// Every slot the sessions cover, ascending.
    QList<int> kapsam;

    bool operator==(const Desen&) const = default;
};

/// The unit's patterns, one per slot of the day (absent where it cannot start).
QList<std::optional<Desen>> yerlesim_desenleri(const SinavBirimi& birim, const PlanParametreleri& parametreler);

/// The fewest slots any of a unit's patterns covers; 0 when it cannot be held at all.
int slot_ihtiyaci(const QList<std::optional<Desen>>& desenler);

/// Branch signature: the sorted, distinct equality keys of the unit's non-blank accepted branches.
QStringList brans_imzasi(const SinavBirimi& birim);

/// Days in planning order: weekdays by date, then Saturdays and Sundays by date.
QList<QDate> gunleri_sirala(const QList<QDate>& gunler);

/// One signature of the units, numbered in ascending order of its member list.
struct BransImzasi {
    QStringList uyeler;
    /// The accepted branches of its last unit joined by " / ".
    QString ad;
    /// Staff who may take duty and belong to it.
    int arz = 0;
};

/// One attempt at a day count.
struct DenemeIstatistigi {
    int gun_sayisi = 0;
    std::int64_t dugum_butcesi = 0;
    std::int64_t dugum = 0;
    bool basarili_mi = false;
    /// The restarted search that follows a failed plain attempt.
    bool yeniden_baslatmali_mi = false;
    /// The repair search that follows a failed restarted one; its budget and count are steps.
    bool onarimli_mi = false;
};

/// Outcome of the placement phases.
enum class YerlesimDurumu {
    /// Every unit has a place.
    BASARILI,
    /// No plannable day.
    GUN_YOK,
    /// The day count is fixed and the personal limits cannot meet it (`sinir_iletisi`).
    SINIR_YETMEZ,
    /// No attempt found a placement.
    BULUNAMADI,
};

/// Result of the placement phases. Vectors indexed by unit follow the order of the units given.
struct YerlesimSonucu {
    YerlesimDurumu durum = YerlesimDurumu::BULUNAMADI;
    /// The message of the personal-limit check when the state is SINIR_YETMEZ.
    QString sinir_iletisi;
    /// The plannable days in planning order; day indices point into it.
    QList<QDate> sirali_gunler;
    int slot_sayisi = 0;
    /// The largest day count tried (the target when one is set).
    int ust_gun_sayisi = 0;
    /// The day count of the successful attempt.
    int gun_sayisi = 0;
    /// Raised daily limits by student key for the chosen day count.
    std::map<QString, int> kisisel_sinirlar;
    /// Per unit, its patterns by first slot.
    QList<QList<std::optional<Desen>>> desenler;
    /// Per unit, its place (on success only).
    QList<BirimYeri> yerler;
    /// Per unit, its signature number.
    QList<int> birim_imzalari;
    QList<BransImzasi> imzalar;
    /// Staff who may take duty, ascending by id.
    QList<int> uygun_personel;
    /// Per place d × S + s over all ordered days, the ids of eligible staff free there for
    /// the longer session length, ascending.
    QList<QList<int>> musait_kumeleri;
    /// Per signature k and place p over all ordered days, the eligible staff of the signature
    /// free there, at k × P + p.
    std::vector<int> brans_arzi;
    /// Of the last grid built; absent when none was built.
    std::optional<IzgaraKapasitesi> son_izgara;
    QList<DenemeIstatistigi> denemeler;
    /// The attempt at the upper day count ended on its budgets without showing that no
    /// placement exists.
    bool karar_verilemedi_mi = false;
};

/// Phases 1 and 2: chooses the day count and personal limits and places every unit. Without a
/// target, a placement found at the first count tried is followed by attempts at fewer days, kept while they succeed
/// and raise no student's daily limit above the one the found day count gives him.
/// `dugum_butcesi` replaces the built-in node budgets when given and non-zero; the search
/// stops trying further day counts after `sure_butcesi_sn` seconds. The halls' seats (each at
/// most `SALON_OGRENCI_UST_SINIRI`) bound which units share a place. Touches only its arguments.
YerlesimSonucu yerlesim_bul(const QList<SinavBirimi>& birimler, const PlanParametreleri& parametreler,
                            const YukOzeti& ozet, const QList<QDate>& gunler, const QList<Personel>& personel,
                            const QHash<int, QList<Musaitsizlik>>& musaitsizlikler, const QList<Salon>& salonlar,
                            const QHash<QString, QString>& ogrenci_adlari = {},
                            std::optional<std::int64_t> dugum_butcesi = std::nullopt,
                            double sure_butcesi_sn = ARAMA_SURE_BUTCESI_SN);

namespace ic {

/// Ids of the given staff who are free on that date from that time for that many minutes.
QList<int> musait_kume(const QList<Personel>& personel, const QHash<int, QList<Musaitsizlik>>& musaitsizlikler,
                       const QDate& tarih, const QTime& saat, int sure_dakika);

/// Usable seats of each hall (its capacity, at most `SALON_OGRENCI_UST_SINIRI`), largest first.
std::vector<int> salon_koltuklari(const QList<Salon>& salonlar);

/// Unit numbers in static difficulty order: scarce fields, more halls, more sessions, more
/// students first, then Turkish order of the course name, then the unit key. `birim_arzlari`
/// gives per unit the branch supply of its signature.
std::vector<int> zorluk_sirasi(const QList<SinavBirimi>& birimler, const QList<int>& birim_arzlari);

/// The grid of a successful placement, holding every unit at its place.
Izgara yerlesim_izgarasi(const QList<SinavBirimi>& birimler, const PlanParametreleri& parametreler,
                         const QList<Salon>& salonlar, const YerlesimSonucu& yerlesim);

} // namespace ic

} // namespace cekirdek
