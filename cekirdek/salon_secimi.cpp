#include "cekirdek/salon_secimi.h"

#include <algorithm>
#include <tuple>

namespace cekirdek::ic {

namespace {

bool once_mi(const SalonTalebi& a, const SalonTalebi& b)
{
    return std::make_tuple(-a.ogrenci, -a.salon, a.sira) < std::make_tuple(-b.ogrenci, -b.salon, b.sira);
}

/// One pick after another for `ogrenci` students in `adet` halls: each time the smallest
/// free hall that, with the largest free halls for the picks still to come, seats those left.
/// Returns false when none does. The class of each pick goes to `secilen` when given.
bool sec(std::vector<KoltukSinifi>& siniflar, int ogrenci, int adet, std::vector<int>* secilen)
{
    int kalan = ogrenci;
    for (int m = adet; m > 0; --m) {
        // Seats of the m - 1 and of the m largest free halls.
        int ust_eksik = 0;
        int ust = 0;
        int sayilan = 0;
        int bos = 0;
        for (const KoltukSinifi& sinif : siniflar) {
            bos += sinif.adet;
            const int eksik_al = std::clamp(m - 1 - sayilan, 0, sinif.adet);
            const int al = std::clamp(m - sayilan, 0, sinif.adet);
            ust_eksik += eksik_al * sinif.koltuk;
            ust += al * sinif.koltuk;
            sayilan += al;
        }
        if (bos < m)
            return false;
        int bulunan = -1;
        int sonra = 0; // halls in the classes after j
        for (int j = static_cast<int>(siniflar.size()) - 1; j >= 0 && bulunan < 0; --j) {
            const KoltukSinifi& sinif = siniflar[j];
            sonra += sinif.adet;
            if (sinif.adet == 0)
                continue;
            // A hall among the m - 1 largest leaves the m-th largest for the picks to come.
            const bool ustte_mi = bos - sonra < m - 1;
            if ((ustte_mi ? ust : sinif.koltuk + ust_eksik) >= kalan)
                bulunan = j;
        }
        if (bulunan < 0)
            return false;
        --siniflar[bulunan].adet;
        kalan -= siniflar[bulunan].koltuk;
        if (secilen != nullptr)
            secilen->push_back(bulunan);
    }
    return true;
}

} // namespace

std::vector<KoltukSinifi> koltuk_siniflari(const std::vector<int>& koltuklar)
{
    std::vector<KoltukSinifi> siniflar;
    for (const int koltuk : koltuklar) {
        if (siniflar.empty() || siniflar.back().koltuk != koltuk)
            siniflar.push_back({koltuk, 0});
        ++siniflar.back().adet;
    }
    return siniflar;
}

bool oturtulur_mu(std::vector<KoltukSinifi>& siniflar, const std::vector<SalonTalebi>& talepler)
{
    return std::all_of(talepler.cbegin(), talepler.cend(),
                       [&](const SalonTalebi& t) { return sec(siniflar, t.ogrenci, t.salon, nullptr); });
}

void talepleri_sirala(std::vector<SalonTalebi>& talepler)
{
    std::stable_sort(talepler.begin(), talepler.end(), once_mi);
}

std::optional<std::vector<std::vector<int>>> salonlari_sec(const std::vector<int>& koltuklar,
                                                           const std::vector<SalonTalebi>& talepler)
{
    std::vector<KoltukSinifi> siniflar = koltuk_siniflari(koltuklar);
    // The free halls of each class in hall order; a pick takes the first.
    std::vector<std::vector<int>> salonlar(siniflar.size());
    for (std::size_t i = 0, j = 0; i < koltuklar.size(); ++i) {
        while (siniflar[j].koltuk != koltuklar[i])
            ++j;
        salonlar[j].push_back(static_cast<int>(i));
    }
    std::vector<std::size_t> alinan(siniflar.size(), 0);
    std::vector<std::vector<int>> sonuc(talepler.size());
    std::vector<int> secilen;
    for (std::size_t t = 0; t < talepler.size(); ++t) {
        secilen.clear();
        if (!sec(siniflar, talepler[t].ogrenci, talepler[t].salon, &secilen))
            return std::nullopt;
        for (const int j : secilen)
            sonuc[t].push_back(salonlar[j][alinan[j]++]);
        std::sort(sonuc[t].begin(), sonuc[t].end());
    }
    return sonuc;
}

std::optional<QList<QList<int>>> secerek_ver(const QList<int>& bos_salonlar, const QHash<int, int>& koltuklar,
                                             const std::vector<SalonTalebi>& oturumlar)
{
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
    QList<QList<int>> salonlar(static_cast<qsizetype>(oturumlar.size()));
    for (std::size_t t = 0; t < sira.size(); ++t) {
        QList<int>& alinan = salonlar[static_cast<qsizetype>(sira[t])];
        for (const int i : (*secim)[t])
            alinan.append(bos_salonlar[i]);
    }
    return salonlar;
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
    return secerek_ver(bos_salonlar, koltuklar, oturumlar);
}

} // namespace cekirdek::ic
