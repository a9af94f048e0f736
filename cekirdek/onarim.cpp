#include "cekirdek/onarim.h"

#include <algorithm>
#include <random>
#include <tuple>

namespace cekirdek::ic {

namespace {

/// Steps during which a unit taken out of a place may not go back there, so that two units
/// do not keep taking one place from each other.
constexpr std::int64_t YASAK_ADIM = 10;

class Onarici {
public:
    Onarici(Izgara& izgara, const std::vector<int>& sira, Saat::time_point bitis, OnarimSayaci& sayac)
        : izgara_(izgara), birim_sayisi_(izgara.birim_sayisi()), slot_sayisi_(izgara.slot_sayisi()),
          yer_sayisi_(izgara.gun_sayisi() * izgara.slot_sayisi()), bitis_(bitis), sayac_(sayac),
          oncelik_(birim_sayisi_), alan_(birim_sayisi_), yer_(birim_sayisi_, -1), agirlik_(birim_sayisi_, 1),
          yasak_(static_cast<std::size_t>(birim_sayisi_) * yer_sayisi_, 0), gun_birimleri_(izgara.gun_sayisi())
    {
        for (std::size_t rutbe = 0; rutbe < sira.size(); ++rutbe)
            oncelik_[sira[rutbe]] = static_cast<int>(rutbe);
        for (int b = 0; b < birim_sayisi_; ++b)
            for (int yer = 0; yer < yer_sayisi_; ++yer)
                if (izgara_.sigar_mi(b, yer / slot_sayisi_, yer % slot_sayisi_))
                    alan_[b].push_back(yer);
    }

    std::optional<std::vector<BirimYeri>> calistir(std::int64_t butce)
    {
        sayac_.en_az_disarida = birim_sayisi_;
        for (int b = 0; b < birim_sayisi_; ++b) {
            if (alan_[b].empty())
                return std::nullopt;
            disarida_.push_back(b);
        }
        std::mt19937_64 zar(ONARIM_TOHUMU);
        while (!disarida_.empty() && sayac_.adim < butce) {
            // The clock is only a guard: the step budget decides where the search ends.
            if (sayac_.adim % 64 == 0 && Saat::now() > bitis_) {
                sayac_.sure_doldu_mu = true;
                break;
            }
            ++sayac_.adim;
            koy(birim_sec(), zar);
            sayac_.en_az_disarida = std::min(sayac_.en_az_disarida, static_cast<int>(disarida_.size()));
        }
        if (!disarida_.empty()) {
            for (int b = 0; b < birim_sayisi_; ++b)
                if (yer_[b] >= 0)
                    izgara_.geri_al(b, yer_[b] / slot_sayisi_, yer_[b] % slot_sayisi_);
            return std::nullopt;
        }
        std::vector<BirimYeri> yerler;
        for (const int yer : yer_)
            yerler.push_back(BirimYeri{yer / slot_sayisi_, yer % slot_sayisi_});
        return yerler;
    }

private:
    /// The unit out with the fewest places per weight, ties by priority.
    int birim_sec() const
    {
        const auto once_mi = [this](int a, int b) {
            const std::int64_t sol = static_cast<std::int64_t>(alan_[a].size()) * agirlik_[b];
            const std::int64_t sag = static_cast<std::int64_t>(alan_[b].size()) * agirlik_[a];
            return sol < sag || (sol == sag && oncelik_[a] < oncelik_[b]);
        };
        return *std::min_element(disarida_.cbegin(), disarida_.cend(), once_mi);
    }

    void kaldir(int birim)
    {
        const int yer = yer_[birim];
        izgara_.geri_al(birim, yer / slot_sayisi_, yer % slot_sayisi_);
        std::vector<int>& gundekiler = gun_birimleri_[yer / slot_sayisi_];
        gundekiler.erase(std::find(gundekiler.begin(), gundekiler.end(), birim));
    }

    void yerlestir(int birim, int yer)
    {
        izgara_.yerlestir(birim, yer / slot_sayisi_, yer % slot_sayisi_);
        gun_birimleri_[yer / slot_sayisi_].push_back(birim);
    }

    /// The units to take out so that `birim` fits at `yer`: first those that share its
    /// students that day, then those that share its slots, the cheapest first, each only
    /// while its kind still blocks. Gives their total weight, or absent when it would exceed
    /// `sinir`; the grid is left as it was.
    std::optional<std::int64_t> engeller(int birim, int yer, std::int64_t sinir, std::vector<int>& cikanlar)
    {
        const int gun = yer / slot_sayisi_;
        const int slot = yer % slot_sayisi_;
        const std::uint64_t maske = izgara_.kapsam_maskesi(birim, slot);
        cikanlar.clear();
        std::int64_t maliyet = 0;
        const auto cikar = [&](int diger) {
            izgara_.geri_al(diger, gun, yer_[diger] % slot_sayisi_);
            cikanlar.push_back(diger);
            maliyet += agirlik_[diger];
        };
        const auto kesisir_mi = [&](int diger) {
            return (izgara_.kapsam_maskesi(diger, yer_[diger] % slot_sayisi_) & maske) != 0;
        };
        // The cheapest unit of the day that `uygun_mu` admits and is still in.
        const auto en_ucuz = [&](auto uygun_mu) {
            int secilen = -1;
            for (const int diger : gun_birimleri_[gun]) {
                if (!uygun_mu(diger) || std::find(cikanlar.cbegin(), cikanlar.cend(), diger) != cikanlar.cend())
                    continue;
                if (secilen < 0 ||
                    std::tie(agirlik_[diger], oncelik_[diger]) < std::tie(agirlik_[secilen], oncelik_[secilen]))
                    secilen = diger;
            }
            return secilen;
        };
        for (const int diger : gun_birimleri_[gun])
            if (izgara_.ortak_ogrenci_mi(birim, diger) && kesisir_mi(diger))
                cikar(diger);
        bool olur_mu = true;
        while (olur_mu && maliyet <= sinir && !izgara_.ogrencileri_bos_mu(birim, gun, slot)) {
            const int diger = en_ucuz([&](int d) { return izgara_.ortak_ogrenci_mi(birim, d); });
            olur_mu = diger >= 0;
            if (olur_mu)
                cikar(diger);
        }
        while (olur_mu && maliyet <= sinir && !izgara_.kaynaklar_yeter_mi(birim, gun, slot)) {
            const int diger = en_ucuz(kesisir_mi);
            olur_mu = diger >= 0;
            if (olur_mu)
                cikar(diger);
        }
        for (auto d = cikanlar.rbegin(); d != cikanlar.rend(); ++d)
            izgara_.yerlestir(*d, gun, yer_[*d] % slot_sayisi_);
        if (!olur_mu || maliyet > sinir)
            return std::nullopt;
        return maliyet;
    }

    /// Places the unit at its cheapest place that is not barred to it, ties by the day's load,
    /// the staff in use, then at random; what stands in the way goes out and grows dearer.
    void koy(int birim, std::mt19937_64& zar)
    {
        using Anahtar = std::tuple<std::int64_t, int, int>;
        std::optional<Anahtar> en_iyi;
        int secilen = -1;
        int esit = 0;
        std::vector<int> cikanlar;
        std::vector<int> secilen_cikanlar;
        const std::int64_t* yasak = yasak_.data() + static_cast<std::size_t>(birim) * yer_sayisi_;
        for (const int yer : alan_[birim]) {
            if (yasak[yer] > sayac_.adim)
                continue;
            const std::int64_t sinir = en_iyi ? std::get<0>(*en_iyi) : INT64_MAX;
            const std::optional<std::int64_t> maliyet = engeller(birim, yer, sinir, cikanlar);
            if (!maliyet)
                continue;
            const Anahtar anahtar{*maliyet, izgara_.gun_yuku(yer / slot_sayisi_), izgara_.slot_gorevli(yer)};
            if (!en_iyi || anahtar < *en_iyi) {
                en_iyi = anahtar;
                esit = 1;
            } else if (anahtar > *en_iyi || zar() % static_cast<std::uint64_t>(++esit) != 0) {
                continue;
            }
            secilen = yer;
            secilen_cikanlar = cikanlar;
        }
        if (secilen < 0) {
            ++agirlik_[birim];
            return;
        }
        for (const int diger : secilen_cikanlar) {
            yasak_[static_cast<std::size_t>(diger) * yer_sayisi_ + yer_[diger]] = sayac_.adim + YASAK_ADIM;
            kaldir(diger);
            yer_[diger] = -1;
            ++agirlik_[diger];
            disarida_.push_back(diger);
        }
        yerlestir(birim, secilen);
        yer_[birim] = secilen;
        disarida_.erase(std::find(disarida_.begin(), disarida_.end(), birim));
    }

    Izgara& izgara_;
    const int birim_sayisi_;
    const int slot_sayisi_;
    const int yer_sayisi_;
    const Saat::time_point bitis_;
    OnarimSayaci& sayac_;
    std::vector<int> oncelik_;
    /// Per unit, the places where it fits in the empty grid.
    std::vector<std::vector<int>> alan_;
    /// Per unit, its place d × S + s, or -1 while it is out.
    std::vector<int> yer_;
    /// Per unit, one more than the times it was taken out.
    std::vector<std::int64_t> agirlik_;
    /// Per unit and place, the step until which the unit may not go back there.
    std::vector<std::int64_t> yasak_;
    /// Per day, the units placed on it.
    std::vector<std::vector<int>> gun_birimleri_;
    std::vector<int> disarida_;
};

} // namespace

std::optional<std::vector<BirimYeri>> onararak_ara(Izgara& izgara, const std::vector<int>& sira,
                                                   std::int64_t adim_butcesi, Saat::time_point bitis_zamani,
                                                   OnarimSayaci& sayac)
{
    return Onarici(izgara, sira, bitis_zamani, sayac).calistir(adim_butcesi);
}

} // namespace cekirdek::ic
