#pragma once

// Which halls the sessions of one time slot take, so that every session's students fit its
// halls. Placement asks whether the sessions of a place can be seated; the hall hand-out uses
// the same choice, so a place that placement accepted is always seated.

#include <QHash>
#include <QList>

#include <optional>
#include <vector>

namespace cekirdek::ic {

/// One session to seat: its students and the number of halls it takes.
struct SalonTalebi {
    int ogrenci = 0;
    int salon = 0;
    /// Breaks ties in the seating order (the unit's number).
    int sira = 0;
};

/// Halls of equal usable seats, counted together.
struct KoltukSinifi {
    int koltuk = 0;
    int adet = 0;
};

/// The classes of the given seats (largest first), in that order.
std::vector<KoltukSinifi> koltuk_siniflari(const std::vector<int>& koltuklar);

/// Whether the requests, in their order, can all be seated by `salonlari_sec`; uses up the
/// halls of `siniflar` on the way.
bool oturtulur_mu(std::vector<KoltukSinifi>& siniflar, const std::vector<SalonTalebi>& talepler);

/// Seating order of the requests: more students first, then more halls, then `sira`.
void talepleri_sirala(std::vector<SalonTalebi>& talepler);

/// For each request in the given order, the indices of the halls it takes (ascending), chosen
/// among the halls whose usable seats are given, largest first. Each request takes the smallest
/// halls that still leave it enough seats, so the large halls stay for the large sessions.
/// Absent when some request cannot be seated.
std::optional<std::vector<std::vector<int>>> salonlari_sec(const std::vector<int>& koltuklar,
                                                           const std::vector<SalonTalebi>& talepler);

/// Halls of the sessions of one place, in the given order, from the free halls, chosen by
/// `salonlari_sec` with the sessions of more students seated first. Absent when they cannot be
/// seated.
std::optional<QList<QList<int>>> secerek_ver(const QList<int>& bos_salonlar, const QHash<int, int>& koltuklar,
                                             const std::vector<SalonTalebi>& oturumlar);

/// Halls of the sessions of one place, in the given order, from the free halls (ids in hall
/// order, `koltuklar` their usable seats by id). Each session takes the first free halls as
/// long as that seats every session; otherwise as `secerek_ver` chooses them.
/// Absent when the sessions cannot be seated.
std::optional<QList<QList<int>>> yerin_salonlari(const QList<int>& bos_salonlar, const QHash<int, int>& koltuklar,
                                                 const std::vector<SalonTalebi>& oturumlar);

} // namespace cekirdek::ic
