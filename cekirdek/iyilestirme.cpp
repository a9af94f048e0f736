#include "cekirdek/iyilestirme.h"

#include "cekirdek/yerlesim.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <bit>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace cekirdek::ic {

namespace {

using Maske = std::uint64_t;

/// Other units a unit is tried against in swaps at each step.
constexpr int TAKAS_DENEMESI = 12;
/// Kept moves between two checks by the planner at the start; the span doubles after each
/// passed check up to the largest and falls back to one after a failed one.
constexpr int ILK_DENETIM_ARALIGI = 16;
constexpr int EN_UZUN_DENETIM_ARALIGI = 512;
/// Candidate moves without a better placement after which the search gives up early.
constexpr std::int64_t DURGUNLUK_SINIRI = 40000;
/// Candidate moves without a better placement, and since the last round of group moves, after
/// which single units are taken as stuck and a round of group moves is tried.
constexpr std::int64_t GRUP_ESIGI = 10000;

/// Adjacent pairs of occupied slots.
int bitisik_cift(Maske dolu)
{
    return std::popcount(dolu & (dolu >> 1));
}

/// What the search lowers, in this order; the adjacent pairs guide it where the count of
/// students alone would not move.
struct Maliyet {
    int iki_sinavli_gun = 0;
    int art_arda_ogrenci = 0;
    std::int64_t bitisik = 0;

    auto operator<=>(const Maliyet&) const = default;
};

/// Reports the progress about every hundredth of the budget and tells when the user stopped.
class Takipci {
public:
    Takipci(const IyilestirmeDenetimi& denetim, std::int64_t butce)
        : denetim_(denetim), butce_(butce), adim_(std::max<std::int64_t>(butce / 100, 1))
    {
    }

    /// Reports when a report is due; true once the stop flag is set.
    bool durduruldu_mu(std::int64_t yineleme)
    {
        if (denetim_.ilerleme && yineleme >= sonraki_) {
            denetim_.ilerleme(yineleme, butce_);
            sonraki_ = yineleme + adim_;
        }
        return denetim_.dur && denetim_.dur->load();
    }

private:
    const IyilestirmeDenetimi& denetim_;
    std::int64_t butce_;
    std::int64_t adim_;
    std::int64_t sonraki_ = 0;
};

class Iyilestirici {
public:
    Iyilestirici(const QList<SinavBirimi>& birimler, Izgara& izgara, const QList<BirimYeri>& yerler)
        : izgara_(izgara), gun_sayisi_(izgara.gun_sayisi()), yerler_(yerler)
    {
        QStringList tum;
        for (const SinavBirimi& birim : birimler)
            tum.append(birim.ogrenci_anahtarlari);
        tum.sort();
        tum.removeDuplicates();
        QHash<QString, int> numara;
        for (qsizetype n = 0; n < tum.size(); ++n)
            numara.insert(tum[n], static_cast<int>(n));
        for (const SinavBirimi& birim : birimler) {
            std::vector<int> nolar;
            for (const QString& ogrenci : birim.ogrenci_anahtarlari)
                nolar.push_back(numara.value(ogrenci));
            ogrenciler_.push_back(std::move(nolar));
        }
        hucreler_.assign(static_cast<std::size_t>(tum.size()) * gun_sayisi_, {});
        bitisik_.assign(tum.size(), 0);
        for (qsizetype b = 0; b < yerler.size(); ++b) {
            uygula<1>(static_cast<int>(b), yerler[b]);
            gunler_.push_back(yerler[b].gun);
        }
        std::sort(gunler_.begin(), gunler_.end());
        gunler_.erase(std::unique(gunler_.begin(), gunler_.end()), gunler_.end());
        alan_komsularini_kur(birimler);
    }

    QList<BirimYeri> calistir(const PlanKalitesi& ilk, std::int64_t butce, const PlanDenetcisi& denetle,
                              IyilestirmeSayaci& sayac, const IyilestirmeDenetimi& takip)
    {
        Takipci takipci(takip, butce);
        std::mt19937_64 zar(IYILESTIRME_TOHUMU);
        QList<BirimYeri> kayitli = yerler_;
        PlanKalitesi kayitli_kalite = ilk;
        int bekleyen = 0;
        int aralik = ILK_DENETIM_ARALIGI;
        const auto birim_sayisi = static_cast<std::uint64_t>(yerler_.size());
        Maliyet en_iyi = maliyet_;
        std::int64_t en_iyi_yineleme = 0;
        const auto denetim = [&] {
            ++sayac.denetim;
            const std::optional<PlanKalitesi> kalite = denetle(yerler_);
            if (kalite && *kalite <= kayitli_kalite) {
                kayitli = yerler_;
                kayitli_kalite = *kalite;
                sayac.kabul += bekleyen;
                aralik = std::min(aralik * 2, EN_UZUN_DENETIM_ARALIGI);
            } else {
                geri_don(kayitli);
                aralik = 1;
                alan_korunur_ = true;
                // The search goes on from the kept placement and is judged from there.
                en_iyi = maliyet_;
                en_iyi_yineleme = sayac.yineleme;
            }
            bekleyen = 0;
        };
        const auto kabul = [&] {
            if (maliyet_ < en_iyi) {
                en_iyi = maliyet_;
                en_iyi_yineleme = sayac.yineleme;
            }
            if (++bekleyen >= aralik)
                denetim();
        };
        std::int64_t son_grup_turu = 0;
        while (birim_sayisi > 1 && sayac.yineleme < butce && sayac.yineleme - en_iyi_yineleme < DURGUNLUK_SINIRI &&
               (maliyet_.iki_sinavli_gun > 0 || maliyet_.art_arda_ogrenci > 0)) {
            if (takipci.durduruldu_mu(sayac.yineleme)) {
                // The user takes what was checked; checking the moves since would keep them waiting.
                geri_don(kayitli);
                return kayitli;
            }
            if (sayac.yineleme - std::max(en_iyi_yineleme, son_grup_turu) >= GRUP_ESIGI) {
                // Single units are stuck; groups that change places together may still get on.
                grup_turu(zar, butce, sayac, kabul);
                son_grup_turu = sayac.yineleme;
                continue;
            }
            const int birim = static_cast<int>(zar() % birim_sayisi);
            // Choosing counts as well, so that a search with nothing left to improve ends.
            ++sayac.yineleme;
            if (sorunlu_mu(birim) && adim_at(birim, zar, sayac))
                kabul();
        }
        if (bekleyen > 0)
            denetim();
        return kayitli;
    }

private:
    /// A two-stage course's practical prefers its written session's commission, but a session
    /// of a shared field at the same hour may take those teachers first or need them left
    /// free, and the plan then splits the commission. Such neighbours are noted once here.
    void alan_komsularini_kur(const QList<SinavBirimi>& birimler)
    {
        std::vector<QStringList> imzalar;
        for (const SinavBirimi& birim : birimler) {
            imzalar.push_back(brans_imzasi(birim));
            iki_asamali_.push_back(birim.iki_asamali_mi());
        }
        alan_komsulari_.assign(birimler.size(), {});
        for (qsizetype a = 0; a < birimler.size(); ++a) {
            if (!iki_asamali_[a])
                continue;
            for (qsizetype b = 0; b < birimler.size(); ++b) {
                const bool ortak_alan = std::any_of(imzalar[a].cbegin(), imzalar[a].cend(),
                                                    [&](const QString& brans) { return imzalar[b].contains(brans); });
                if (b == a || !ortak_alan)
                    continue;
                alan_komsulari_[a].push_back(static_cast<int>(b));
                if (!iki_asamali_[b])
                    alan_komsulari_[b].push_back(static_cast<int>(a));
            }
        }
    }

    /// The slots of a two-stage course's practical: those after the written's one; none for
    /// another unit.
    Maske uygulama_maskesi(int birim, Maske maske) const { return iki_asamali_[birim] ? maske & (maske - 1) : 0; }

    /// Whether the unit at that place would share a practical's hour with a field neighbour.
    /// Asked only once the planner has refused a step: until then shared hours cost nothing.
    bool alan_catisir_mi(int birim, BirimYeri yer) const
    {
        if (!alan_korunur_)
            return false;
        const Maske maske = izgara_.kapsam_maskesi(birim, yer.ilk_slot);
        return std::any_of(alan_komsulari_[birim].cbegin(), alan_komsulari_[birim].cend(), [&](int komsu) {
            const BirimYeri& komsu_yeri = yerler_[komsu];
            const Maske komsu_maskesi = izgara_.kapsam_maskesi(komsu, komsu_yeri.ilk_slot);
            return komsu_yeri.gun == yer.gun && ((uygulama_maskesi(birim, maske) & komsu_maskesi) |
                                                 (maske & uygulama_maskesi(komsu, komsu_maskesi))) != 0;
        });
    }

    /// Whether no moved unit would share a practical's hour with a field neighbour once all
    /// have moved.
    bool alanca_uygun_mu(const std::vector<std::pair<int, BirimYeri>>& hareket)
    {
        if (!alan_korunur_)
            return true;
        std::vector<BirimYeri> eskiler;
        for (const auto& [birim, yer] : hareket) {
            eskiler.push_back(yerler_[birim]);
            yerler_[birim] = yer;
        }
        const bool uygun = std::none_of(hareket.cbegin(), hareket.cend(),
                                        [&](const auto& adim) { return alan_catisir_mi(adim.first, adim.second); });
        for (std::size_t i = 0; i < hareket.size(); ++i)
            yerler_[hareket[i].first] = eskiler[i];
        return uygun;
    }

    struct Hucre {
        Maske dolu = 0;
        /// Adjacent pairs of slots held by one exam (a two-stage course's, or a long session's).
        int ic = 0;
        int sinav = 0;
    };

    template <int Isaret>
    void uygula(int birim, BirimYeri yer)
    {
        const Maske maske = izgara_.kapsam_maskesi(birim, yer.ilk_slot);
        const int ic = bitisik_cift(maske);
        for (const int n : ogrenciler_[birim]) {
            Hucre& h = hucreler_[static_cast<std::size_t>(n) * gun_sayisi_ + yer.gun];
            const int onceki_cift = bitisik_cift(h.dolu) - h.ic;
            const bool ikiydi = h.sinav >= 2;
            h.dolu ^= maske;
            h.ic += Isaret * ic;
            h.sinav += Isaret;
            maliyet_.iki_sinavli_gun += static_cast<int>(h.sinav >= 2) - static_cast<int>(ikiydi);
            const int fark = bitisik_cift(h.dolu) - h.ic - onceki_cift;
            if (fark != 0) {
                const bool vardi = bitisik_[n] > 0;
                bitisik_[n] += fark;
                maliyet_.art_arda_ogrenci += static_cast<int>(bitisik_[n] > 0) - static_cast<int>(vardi);
                maliyet_.bitisik += fark;
            }
        }
    }

    void koy(int birim, BirimYeri yer)
    {
        izgara_.yerlestir(birim, yer.gun, yer.ilk_slot);
        uygula<1>(birim, yer);
    }

    void kaldir(int birim, BirimYeri yer)
    {
        izgara_.geri_al(birim, yer.gun, yer.ilk_slot);
        uygula<-1>(birim, yer);
    }

    void tasi(int birim, BirimYeri yer)
    {
        kaldir(birim, yerler_[birim]);
        koy(birim, yer);
        yerler_[birim] = yer;
    }

    /// Whether a student of the unit has two exams that day or exams in adjacent slots.
    bool sorunlu_mu(int birim) const
    {
        const int gun = yerler_[birim].gun;
        return std::any_of(ogrenciler_[birim].cbegin(), ogrenciler_[birim].cend(), [&](int n) {
            return hucreler_[static_cast<std::size_t>(n) * gun_sayisi_ + gun].sinav >= 2 || bitisik_[n] > 0;
        });
    }

    struct Aday {
        BirimYeri yer;
        /// The unit swapped in to the moved unit's place, or -1 for a plain move.
        int takas = -1;
    };

    /// Keeps the cheapest candidates, one of the equally cheap chosen at random.
    struct Secim {
        std::optional<Maliyet> maliyet;
        Aday aday;
        int esit = 0;

        void sun(const Maliyet& m, const Aday& a, std::mt19937_64& zar)
        {
            if (!maliyet || m < *maliyet) {
                maliyet = m;
                aday = a;
                esit = 1;
            } else if (m == *maliyet && zar() % static_cast<std::uint64_t>(++esit) == 0) {
                aday = a;
            }
        }
    };

    /// Tries every free place and some swaps for the unit and makes the best move unless it
    /// is worse than staying.
    bool adim_at(int birim, std::mt19937_64& zar, IyilestirmeSayaci& sayac)
    {
        const BirimYeri eski = yerler_[birim];
        const Maliyet simdiki = maliyet_;
        kaldir(birim, eski);
        Secim secim;
        for (const int gun : gunler_) {
            for (int slot = 0; slot < izgara_.slot_sayisi(); ++slot) {
                const BirimYeri yer{gun, slot};
                if (yer == eski)
                    continue;
                ++sayac.yineleme;
                if (!izgara_.sigar_mi(birim, gun, slot) || alan_catisir_mi(birim, yer))
                    continue;
                uygula<1>(birim, yer);
                secim.sun(maliyet_, {yer}, zar);
                uygula<-1>(birim, yer);
            }
        }
        for (int deneme = 0; deneme < TAKAS_DENEMESI; ++deneme) {
            const int diger = static_cast<int>(zar() % static_cast<std::uint64_t>(yerler_.size()));
            const BirimYeri yer = yerler_[diger];
            if (diger == birim || yer == eski)
                continue;
            ++sayac.yineleme;
            kaldir(diger, yer);
            if (izgara_.sigar_mi(birim, yer.gun, yer.ilk_slot)) {
                koy(birim, yer);
                if (izgara_.sigar_mi(diger, eski.gun, eski.ilk_slot) &&
                    alanca_uygun_mu({{birim, yer}, {diger, eski}})) {
                    uygula<1>(diger, eski);
                    secim.sun(maliyet_, {yer, diger}, zar);
                    uygula<-1>(diger, eski);
                }
                kaldir(birim, yer);
            }
            koy(diger, yer);
        }
        koy(birim, eski);
        if (!secim.maliyet || *secim.maliyet > simdiki)
            return false;
        if (secim.aday.takas >= 0) {
            const int diger = secim.aday.takas;
            kaldir(diger, yerler_[diger]);
            tasi(birim, secim.aday.yer);
            koy(diger, eski);
            yerler_[diger] = eski;
        } else {
            tasi(birim, secim.aday.yer);
        }
        return true;
    }

    /// Units that change places together, each with its new place.
    using Hareket = std::vector<std::pair<int, BirimYeri>>;

    void grubu_tasi(const Hareket& hareket)
    {
        // Everything leaves first, so no unit is tested against a place still held by another.
        for (const auto& [birim, yer] : hareket)
            kaldir(birim, yerler_[birim]);
        for (const auto& [birim, yer] : hareket) {
            koy(birim, yer);
            yerler_[birim] = yer;
        }
    }

    /// The cost after the group move, absent when a unit does not fit its new place; the
    /// placement is left as it was.
    std::optional<Maliyet> grup_maliyeti(const Hareket& hareket)
    {
        for (const auto& [birim, yer] : hareket)
            kaldir(birim, yerler_[birim]);
        std::size_t konan = 0;
        while (konan < hareket.size() &&
               izgara_.sigar_mi(hareket[konan].first, hareket[konan].second.gun, hareket[konan].second.ilk_slot)) {
            koy(hareket[konan].first, hareket[konan].second);
            ++konan;
        }
        const std::optional<Maliyet> sonuc =
            konan == hareket.size() && alanca_uygun_mu(hareket) ? std::optional(maliyet_) : std::nullopt;
        while (konan > 0) {
            --konan;
            kaldir(hareket[konan].first, hareket[konan].second);
        }
        for (const auto& [birim, yer] : hareket)
            koy(birim, yerler_[birim]);
        return sonuc;
    }

    /// The units starting at each place, at d × S + s.
    std::vector<std::vector<int>> yerdekiler() const
    {
        std::vector<std::vector<int>> liste(static_cast<std::size_t>(gun_sayisi_) * izgara_.slot_sayisi());
        for (qsizetype b = 0; b < yerler_.size(); ++b)
            liste[yer_no(yerler_[b])].push_back(static_cast<int>(b));
        return liste;
    }

    std::size_t yer_no(BirimYeri yer) const
    {
        return static_cast<std::size_t>(yer.gun) * izgara_.slot_sayisi() + yer.ilk_slot;
    }

    /// The chain of `birim` between its place and `hedef`: a unit at either place that shares
    /// a student with a unit going the other way goes along, until no such unit is left; the
    /// students of each place stay apart.
    Hareket zincir(int birim, BirimYeri hedef, const std::vector<int>& kaynaktakiler,
                   const std::vector<int>& hedeftekiler) const
    {
        const BirimYeri kaynak = yerler_[birim];
        std::vector<bool> giden_kaynak(kaynaktakiler.size()), giden_hedef(hedeftekiler.size());
        Hareket hareket{{birim, hedef}};
        for (std::size_t i = 0; i < hareket.size(); ++i) {
            const auto [u, yer] = hareket[i];
            const bool hedefe_gider = yer == hedef;
            const std::vector<int>& karsi = hedefe_gider ? hedeftekiler : kaynaktakiler;
            std::vector<bool>& giden = hedefe_gider ? giden_hedef : giden_kaynak;
            for (std::size_t k = 0; k < karsi.size(); ++k) {
                if (!giden[k] && karsi[k] != birim && izgara_.ortak_ogrenci_mi(u, karsi[k])) {
                    giden[k] = true;
                    hareket.push_back({karsi[k], hedefe_gider ? kaynak : hedef});
                }
            }
        }
        return hareket;
    }

    /// Every unit of the two places changes place.
    static Hareket yer_takasi(BirimYeri kaynak, BirimYeri hedef, const std::vector<int>& kaynaktakiler,
                              const std::vector<int>& hedeftekiler)
    {
        Hareket hareket;
        for (const int b : kaynaktakiler)
            hareket.push_back({b, hedef});
        for (const int b : hedeftekiler)
            hareket.push_back({b, kaynak});
        return hareket;
    }

    /// Tries the chain and the whole swap between the unit's place and every other place and
    /// makes the best group move that lowers the cost.
    bool grup_adimi(int birim, IyilestirmeSayaci& sayac)
    {
        const BirimYeri kaynak = yerler_[birim];
        const std::vector<std::vector<int>> liste = yerdekiler();
        const std::vector<int>& kaynaktakiler = liste[yer_no(kaynak)];
        std::optional<Maliyet> en_iyi;
        Hareket secilen;
        const auto dene = [&](const Hareket& hareket) {
            ++sayac.yineleme;
            const std::optional<Maliyet> m = grup_maliyeti(hareket);
            if (m && *m < maliyet_ && (!en_iyi || *m < *en_iyi)) {
                en_iyi = m;
                secilen = hareket;
            }
        };
        for (const int gun : gunler_) {
            for (int slot = 0; slot < izgara_.slot_sayisi(); ++slot) {
                const BirimYeri hedef{gun, slot};
                if (hedef == kaynak)
                    continue;
                const std::vector<int>& hedeftekiler = liste[yer_no(hedef)];
                const Hareket hareket = zincir(birim, hedef, kaynaktakiler, hedeftekiler);
                dene(hareket);
                // The chain may already hold every unit of both places.
                if (hareket.size() < kaynaktakiler.size() + hedeftekiler.size())
                    dene(yer_takasi(kaynak, hedef, kaynaktakiler, hedeftekiler));
            }
        }
        if (!en_iyi)
            return false;
        grubu_tasi(secilen);
        return true;
    }

    /// One round of group moves over the units with a problem, from a seeded first unit on;
    /// `kabul` is told of each move made.
    void grup_turu(std::mt19937_64& zar, std::int64_t butce, IyilestirmeSayaci& sayac,
                   const std::function<void()>& kabul)
    {
        const auto birim_sayisi = static_cast<int>(yerler_.size());
        const auto ilk = static_cast<int>(zar() % static_cast<std::uint64_t>(birim_sayisi));
        for (int i = 0; i < birim_sayisi && sayac.yineleme < butce; ++i) {
            const int birim = (ilk + i) % birim_sayisi;
            ++sayac.yineleme;
            if (sorunlu_mu(birim) && grup_adimi(birim, sayac))
                kabul();
        }
    }

    void geri_don(const QList<BirimYeri>& hedef)
    {
        Hareket hareket;
        for (qsizetype b = 0; b < yerler_.size(); ++b)
            if (!(yerler_[b] == hedef[b]))
                hareket.push_back({static_cast<int>(b), hedef[b]});
        grubu_tasi(hareket);
    }

    Izgara& izgara_;
    int gun_sayisi_;
    QList<BirimYeri> yerler_;
    std::vector<int> gunler_;
    std::vector<std::vector<int>> ogrenciler_;
    /// Per student n and day d at n × D + d.
    std::vector<Hucre> hucreler_;
    /// Adjacent pairs of slots with two different exams, per student.
    std::vector<int> bitisik_;
    /// Per unit, the units whose field it shares where one of the two is a two-stage course.
    std::vector<std::vector<int>> alan_komsulari_;
    std::vector<bool> iki_asamali_;
    /// Set once the planner refused a step.
    bool alan_korunur_ = false;
    Maliyet maliyet_;
};

} // namespace

QList<BirimYeri> yerlesimi_iyilestir(const QList<SinavBirimi>& birimler, Izgara& izgara, const QList<BirimYeri>& yerler,
                                     const PlanKalitesi& ilk, std::int64_t butce, const PlanDenetcisi& denetle,
                                     IyilestirmeSayaci& sayac, const IyilestirmeDenetimi& denetim)
{
    // The students' slots of a day are kept as bits of one word.
    if (izgara.slot_sayisi() >= 64 || butce <= 0)
        return yerler;
    return Iyilestirici(birimler, izgara, yerler).calistir(ilk, butce, denetle, sayac, denetim);
}

} // namespace cekirdek::ic
