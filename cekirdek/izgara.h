#pragma once

// The search state of placement: a grid of (day, slot) places with what each place can still
// take, the students' days, and the depth-first search that fills it.

#include "cekirdek/salon_secimi.h"
#include "cekirdek/talep.h"

#include <QList>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace cekirdek {

/// Where a unit was placed: day index in the ordered days and its first slot.
struct BirimYeri {
    int gun = 0;
    int ilk_slot = 0;

    bool operator==(const BirimYeri&) const = default;
};

/// Capacities of the last grid built, for the diagnostics of a failed placement.
struct IzgaraKapasitesi {
    /// Sum of the staff capacities of all places.
    std::int64_t gorevli = 0;
    /// Per signature number, the sum of its field supply over all places.
    std::vector<std::int64_t> brans;
};

namespace ic {

using Saat = std::chrono::steady_clock;

/// Search state for one trial day count: capacities per place and counters of what is in use.
/// Places are numbered d × S + s; counters are flat arrays.
class Izgara {
public:
    /// `salon_koltuklari`: usable seats of each hall, largest first; `yer_gorevli` per place;
    /// `yer_brans_arzi` per signature k and place p at k × P + p.
    Izgara(int gun_sayisi, int slot_sayisi, std::vector<int> salon_koltuklari, std::vector<int> yer_gorevli,
           std::vector<int> yer_brans_arzi);

    /// Numbers the units' students in ascending key order and stores each unit's students,
    /// signature number, load, coverage per first slot (absent: cannot start there), halls and
    /// staff need.
    void hazirla(const QList<SinavBirimi>& birimler, const std::function<int(const SinavBirimi&)>& yuk_fn,
                 const std::function<int(const QString&)>& sinir_fn,
                 const QList<QList<std::optional<QList<int>>>>& kapsamlar, const QList<int>& imza_nolari);

    /// Whether the unit fits with its first session in that slot on that day.
    bool sigar_mi(int birim_no, int gun, int ilk_slot) const
    {
        return kaynaklar_yeter_mi(birim_no, gun, ilk_slot) && ogrencileri_bos_mu(birim_no, gun, ilk_slot);
    }
    /// The part of the fits test about the places: halls and their seats, staff, field teachers.
    bool kaynaklar_yeter_mi(int birim_no, int gun, int ilk_slot) const;
    /// The part about the students: their daily limits and their covered slots. False where
    /// the unit has no pattern.
    bool ogrencileri_bos_mu(int birim_no, int gun, int ilk_slot) const
    {
        return gunluk_sinira_sigar_mi(birim_no, gun) && slotlari_bos_mu(birim_no, gun, ilk_slot);
    }
    /// Whether no student of the unit would pass his daily limit that day.
    bool gunluk_sinira_sigar_mi(int birim_no, int gun) const;
    /// Whether no student of the unit has an exam in a slot it would cover. False where the
    /// unit has no pattern.
    bool slotlari_bos_mu(int birim_no, int gun, int ilk_slot) const;
    /// The fits test without the students' daily limits.
    bool sinir_disinda_sigar_mi(int birim_no, int gun, int ilk_slot) const
    {
        return kaynaklar_yeter_mi(birim_no, gun, ilk_slot) && slotlari_bos_mu(birim_no, gun, ilk_slot);
    }
    /// Student n's daily limit, students numbered in ascending key order.
    int ogrenci_siniri(int ogrenci) const { return ogrenci_siniri_[ogrenci]; }
    /// A unit's load on its students' day.
    int birim_yuku(int birim_no) const { return birimler_[birim_no].yuk; }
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
    bool ortak_ogrenci_mi(int a, int b) const
    {
        return ortak_[static_cast<std::size_t>(a) * birimler_.size() + b] != 0;
    }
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
        int ogrenci_sayisi = 0;
        /// Its students may not fit any `salon` halls: the seats of a place must be checked.
        bool koltuk_sinirli = false;
        /// Its students fit `salon` halls of the largest seats.
        bool ustte_oturur = false;
        /// Per first slot: offset into `kapsam_` and length, -1 when absent.
        std::vector<std::pair<int, int>> kapsam_araligi;
        std::vector<std::uint64_t> kapsam_maskeleri;
    };
    template <int Isaret>
    void uygula(int birim_no, int gun, int ilk_slot);
    /// Whether the units at a place and one more can all be seated in the halls.
    bool koltuklar_yeter_mi(int yer, int birim_no) const;

    int gun_sayisi_;
    int slot_sayisi_;
    int salon_adedi_;
    std::vector<int> salon_koltuklari_;
    std::vector<KoltukSinifi> salon_siniflari_;
    mutable std::vector<SalonTalebi> talep_tamponu_;
    mutable std::vector<KoltukSinifi> sinif_tamponu_;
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
    /// Units covering each place, and how many of them are seat-bound.
    std::vector<std::vector<int>> yer_birimleri_;
    std::vector<int> slot_koltuk_sinirli_;
    /// Units covering each place that do not fit their count of the largest halls.
    std::vector<int> slot_ustte_oturmaz_;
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

/// Counts of one search.
struct AramaSayaci {
    std::int64_t dugum = 0;
    bool sure_doldu_mu = false;
};

/// Nodes of the shortest run of the restarted search; runs grow by the Luby sequence.
inline constexpr std::int64_t YENIDEN_BASLATMA_DUGUMU = 100;
/// Seed of the restarted search's tie-break orders: the same inputs give the same plan.
inline constexpr std::uint64_t ARAMA_TOHUMU = 20260202;

/// Search with smallest-domain choice and forward checking on the chosen day. Returns each
/// unit's place, or absent when none was found within the node budget and the deadline.
std::optional<std::vector<BirimYeri>> yerlestirme_ara(Izgara& izgara, const std::vector<int>& sira,
                                                      std::int64_t dugum_butcesi, Saat::time_point bitis_zamani,
                                                      AramaSayaci& sayac);

/// The stronger search for when the plain one fails: restarts on a Luby sequence of node
/// limits, the unit with the fewest places per failure weight placed first (a unit's weight
/// grows each time its places run out), ties in a seeded order, forward checking as in the
/// plain search. `dugum_butcesi` bounds all runs together.
std::optional<std::vector<BirimYeri>> yeniden_baslatarak_ara(Izgara& izgara, const std::vector<int>& sira,
                                                             std::int64_t dugum_butcesi, Saat::time_point bitis_zamani,
                                                             AramaSayaci& sayac);

} // namespace ic

} // namespace cekirdek
