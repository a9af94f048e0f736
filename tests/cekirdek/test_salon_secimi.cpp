#include "cekirdek/salon_secimi.h"

#include <gtest/gtest.h>

using namespace cekirdek;
using namespace cekirdek::ic;

// Halls of one place: ids 1 to 4 in hall order with 30, 30, 20 and 20 usable seats.

TEST(SalonSecimi, IlkSalonlarYetiyorsaOnlarTasmiyorsaKoltugaGore)
{
    const QList<int> bos{1, 2, 3, 4};
    const QHash<int, int> koltuklar{{1, 30}, {2, 30}, {3, 20}, {4, 20}};
    const struct {
        std::vector<SalonTalebi> oturumlar;
        std::optional<QList<QList<int>>> beklenen;
    } durumlar[] = {
        // The first halls hold both: kept, although 20 + 20 would do for the 40.
        {{{40, 2, 0}, {40, 2, 1}}, QList<QList<int>>{{1, 2}, {3, 4}}},
        // Largest first leaves 50 students for 40 seats: each takes one large and one small.
        {{{50, 2, 0}, {50, 2, 1}}, QList<QList<int>>{{1, 3}, {2, 4}}},
        // The smaller session comes first at the place; the larger is seated first by seats.
        {{{20, 1, 0}, {55, 2, 1}}, QList<QList<int>>{{3}, {1, 2}}},
        {{{55, 2, 0}, {45, 2, 1}}, std::nullopt},
        {{{10, 1, 0}, {10, 1, 1}, {10, 1, 2}, {10, 1, 3}, {10, 1, 4}}, std::nullopt},
    };
    for (const auto& durum : durumlar)
        EXPECT_EQ(yerin_salonlari(bos, koltuklar, durum.oturumlar), durum.beklenen);
}
