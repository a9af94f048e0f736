#pragma once

// Placement of exam units on (day, slot) places: the number of exam days, the students'
// personal daily limits, and a bounded search that seats every unit where halls, free staff,
// a field teacher and the students' days still allow it. The planner builds sessions,
// halls and duties on the result.

#include "cekirdek/modeller.h"
#include "cekirdek/talep.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace cekirdek {

/// Search nodes of an ordinary attempt at one day count.
inline constexpr int DENEME_DUGUM_BUTCESI = 6000;
/// Search nodes of a wide attempt: the largest day count, all weekdays, or a fixed target.
inline constexpr int HEDEF_GUN_DUGUM_BUTCESI = 40000;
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

/// Where a unit was placed: day index in the ordered days and its first slot.
struct BirimYeri {
    int gun = 0;
    int ilk_slot = 0;

    bool operator==(const BirimYeri&) const = default;
};

/// One attempt at a day count.
struct DenemeIstatistigi {
    int gun_sayisi = 0;
    std::int64_t dugum_butcesi = 0;
    std::int64_t dugum = 0;
    bool basarili_mi = false;
};

/// Capacities of the last grid built, for the diagnostics of a failed placement.
struct IzgaraKapasitesi {
    /// Sum of the staff capacities of all places.
    std::int64_t gorevli = 0;
    /// Per signature number, the sum of its field supply over all places.
    std::vector<std::int64_t> brans;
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
    /// Of the last grid built; absent when none was built.
    std::optional<IzgaraKapasitesi> son_izgara;
    QList<DenemeIstatistigi> denemeler;
};

/// Phases 1 and 2: chooses the day count and personal limits and places every unit.
/// `dugum_butcesi` replaces the built-in node budgets when given and non-zero; the search
/// stops trying further day counts after `sure_butcesi_sn` seconds. Touches only its arguments.
YerlesimSonucu yerlesim_bul(const QList<SinavBirimi>& birimler, const PlanParametreleri& parametreler,
                            const YukOzeti& ozet, const QList<QDate>& gunler, const QList<Personel>& personel,
                            const QHash<int, QList<Musaitsizlik>>& musaitsizlikler, int salon_adedi,
                            const QHash<QString, QString>& ogrenci_adlari = {},
                            std::optional<std::int64_t> dugum_butcesi = std::nullopt,
                            double sure_butcesi_sn = ARAMA_SURE_BUTCESI_SN);

namespace ic {

using Saat = std::chrono::steady_clock;

/// Ids of the given staff who are free on that date from that time for that many minutes.
QList<int> musait_kume(const QList<Personel>& personel, const QHash<int, QList<Musaitsizlik>>& musaitsizlikler,
                       const QDate& tarih, const QTime& saat, int sure_dakika);

/// Search state for one trial day count: capacities per place and counters of what is in use.
/// Places are numbered d × S + s; counters are flat arrays.
class Izgara {
public:
    /// `yer_gorevli` per place; `yer_brans_arzi` per signature k and place p at k × P + p.
    Izgara(int gun_sayisi, int slot_sayisi, int salon_adedi, std::vector<int> yer_gorevli,
           std::vector<int> yer_brans_arzi);

    /// Numbers the units' students in ascending key order and stores each unit's students,
    /// signature number, load, coverage per first slot (absent: cannot start there), halls and
    /// staff need.
    void hazirla(const QList<SinavBirimi>& birimler, const std::function<int(const SinavBirimi&)>& yuk_fn,
                 const std::function<int(const QString&)>& sinir_fn,
                 const QList<QList<std::optional<QList<int>>>>& kapsamlar, const QList<int>& imza_nolari);

    /// Whether the unit fits with its first session in that slot on that day.
    bool sigar_mi(int birim_no, int gun, int ilk_slot) const;
    void yerlestir(int birim_no, int gun, int ilk_slot);
    void geri_al(int birim_no, int gun, int ilk_slot);

    int gun_sayisi() const { return gun_sayisi_; }
    int slot_sayisi() const { return slot_sayisi_; }
    int birim_sayisi() const { return static_cast<int>(birimler_.size()); }
    /// Covered slots placed on a day.
    int gun_yuku(int gun) const { return gun_yuku_[gun]; }
    /// Staff in use at a place.
    int slot_gorevli(int yer) const { return slot_gorevli_[yer]; }
    int slot_salon(int yer) const { return slot_salon_[yer]; }
    /// Bit s set for each slot s the unit covers from that first slot (all bits beyond 64 slots).
    std::uint64_t kapsam_maskesi(int birim_no, int ilk_slot) const
    {
        return birimler_[birim_no].kapsam_maskeleri[ilk_slot];
    }
    /// Whether two units have a student in common.
    bool ortak_ogrenci_mi(int a, int b) const { return ortak_[static_cast<std::size_t>(a) * birimler_.size() + b] != 0; }
    IzgaraKapasitesi kapasite() const;

private:
    using Sozcuk = std::uint64_t;
    struct Birim {
        std::vector<int> ogrenciler;
        /// The students as a sparse bit set: (word index, bits) for every non-empty word.
        std::vector<std::pair<int, Sozcuk>> ogrenci_sozcukleri;
        int imza = 0;
        int yuk = 0;
        /// Index of `yuk` among the distinct loads.
        int yuk_no = 0;
        int salon = 0;
        int gorevli = 0;
        /// Per first slot: offset into `kapsam_` and length, -1 when absent.
        std::vector<std::pair<int, int>> kapsam_araligi;
        std::vector<std::uint64_t> kapsam_maskeleri;
    };
    template <int Isaret>
    void uygula(int birim_no, int gun, int ilk_slot);

    int gun_sayisi_;
    int slot_sayisi_;
    int salon_adedi_;
    std::vector<int> yer_gorevli_;
    std::vector<int> yer_brans_arzi_;
    std::vector<Birim> birimler_;
    std::vector<int> kapsam_;
    std::vector<std::uint8_t> ortak_;
    std::vector<int> ogrenci_siniri_;
    /// The distinct unit loads.
    std::vector<int> yukler_;
    /// Words of one student bit set.
    int sozcuk_sayisi_ = 0;
    std::vector<int> slot_salon_;
    std::vector<int> slot_gorevli_;
    std::vector<int> gun_yuku_;
    std::vector<int> slot_brans_;
    /// Exams per day and student, at d × N + n.
    std::vector<int> ogrenci_gun_;
    /// Occupied flag per place and student: one bit, word (p × W + n / 64).
    std::vector<Sozcuk> ogrenci_slot_;
    /// Per distinct load j and day d, the students whose exams that day plus that load would
    /// pass their limit: word ((j × D + d) × W + n / 64).
    std::vector<Sozcuk> sinirda_;
};

/// Unit numbers in static difficulty order: scarce fields, more halls, more sessions, more
/// students first, then Turkish order of the course name, then the unit key. `birim_arzlari`
/// gives per unit the branch supply of its signature.
std::vector<int> zorluk_sirasi(const QList<SinavBirimi>& birimler, const QList<int>& birim_arzlari);

/// Counts of one search.
struct AramaSayaci {
    std::int64_t dugum = 0;
    bool sure_doldu_mu = false;
};

/// Search with smallest-domain choice and forward checking on the chosen day. Returns each
/// unit's place, or absent when none was found within the node budget and the deadline.
std::optional<std::vector<BirimYeri>> yerlestirme_ara(Izgara& izgara, const std::vector<int>& sira,
                                                     std::int64_t dugum_butcesi, Saat::time_point bitis_zamani,
                                                     AramaSayaci& sayac);

} // namespace ic

} // namespace cekirdek
