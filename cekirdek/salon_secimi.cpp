#include "cekirdek/salon_secimi.h"

#include <algorithm>
#include <tuple>

namespace cekirdek::ic {

namespace {

bool once_mi(const SalonTalebi& a, const SalonTalebi& b)
{
    return std::make_tuple(-a.ogrenci, -a.salon, a.sira) < std::make_tuple(-b.ogrenci, -b.salon, b.sira);
}

/// Picks `adet` of the free halls (indices in hall order) for `ogrenci` students, removing them
/// from `bos`; false when even the largest free halls are too small.
bool sec(const std::vector<int>& koltuklar, std::vector<int>& bos, int ogrenci, int adet, std::vector<int>& secilen)
{
    if (adet > static_cast<int>(bos.size()))
        return false;
    int kalan = ogrenci;
    for (int kalan_adet = adet; kalan_adet > 0; --kalan_adet) {
        // Seats of the largest free halls that the later picks can still take.
        int diger = 0;
        for (int i = 0; i + 1 < kalan_adet; ++i)
            diger += koltuklar[bos[i]];
        const int ek = koltuklar[bos[kalan_adet - 1]];
        int bulunan = -1;
        for (int i = static_cast<int>(bos.size()) - 1; i >= 0 && bulunan < 0; --i) {
            // A hall among the largest ones leaves the next largest for the later picks.
            const int sonrakiler = i + 1 < kalan_adet ? diger - koltuklar[bos[i]] + ek : diger;
            if (koltuklar[bos[i]] + sonrakiler >= kalan)
                bulunan = i;
        }
        if (bulunan < 0)
            return false;
        // Among halls of equal seats, the first in hall order.
        while (bulunan > 0 && koltuklar[bos[bulunan - 1]] == koltuklar[bos[bulunan]])
            --bulunan;
        kalan -= koltuklar[bos[bulunan]];
        secilen.push_back(bos[bulunan]);
        bos.erase(bos.begin() + bulunan);
    }
    std::sort(secilen.begin(), secilen.end());
    return true;
}

} // namespace

void talepleri_sirala(std::vector<SalonTalebi>& talepler)
{
    std::stable_sort(talepler.begin(), talepler.end(), once_mi);
}

std::optional<std::vector<std::vector<int>>> salonlari_sec(const std::vector<int>& koltuklar,
                                                           const std::vector<SalonTalebi>& talepler)
{
    std::vector<int> bos(koltuklar.size());
    for (std::size_t i = 0; i < bos.size(); ++i)
        bos[i] = static_cast<int>(i);
    std::vector<std::vector<int>> sonuc(talepler.size());
    for (std::size_t t = 0; t < talepler.size(); ++t)
        if (!sec(koltuklar, bos, talepler[t].ogrenci, talepler[t].salon, sonuc[t]))
            return std::nullopt;
    return sonuc;
}

std::optional<QList<QList<int>>> yerin_salonlari(const QList<int>& bos_salonlar, const QHash<int, int>& koltuklar,
                                                 const std::vector<SalonTalebi>& oturumlar)
{
    // First the plain hand-out, largest halls first, which plans made so far were built with.
    QList<QList<int>> salonlar;
    bool sigdi_mi = true;
    qsizetype ilk = 0;
    for (const SalonTalebi& oturum : oturumlar) {
        const QList<int> alinan = bos_salonlar.mid(ilk, oturum.salon);
        ilk += alinan.size();
        int koltuk = 0;
        for (const int salon : alinan)
            koltuk += koltuklar.value(salon);
        sigdi_mi = sigdi_mi && alinan.size() == oturum.salon && koltuk >= oturum.ogrenci;
        salonlar.append(alinan);
    }
    if (sigdi_mi)
        return salonlar;

    std::vector<int> bos_koltuklar;
    for (const int salon : bos_salonlar)
        bos_koltuklar.push_back(koltuklar.value(salon));
    std::vector<std::size_t> sira(oturumlar.size());
    for (std::size_t i = 0; i < sira.size(); ++i)
        sira[i] = i;
    std::stable_sort(sira.begin(), sira.end(),
                     [&](std::size_t a, std::size_t b) { return once_mi(oturumlar[a], oturumlar[b]); });
    std::vector<SalonTalebi> talepler;
    for (const std::size_t i : sira)
        talepler.push_back(oturumlar[i]);
    const auto secim = salonlari_sec(bos_koltuklar, talepler);
    if (!secim)
        return std::nullopt;
    for (std::size_t t = 0; t < sira.size(); ++t) {
        QList<int>& alinan = salonlar[static_cast<qsizetype>(sira[t])];
        alinan.clear();
        for (const int i : (*secim)[t])
            alinan.append(bos_salonlar[i]);
    }
    return salonlar;
}

} // namespace cekirdek::ic
