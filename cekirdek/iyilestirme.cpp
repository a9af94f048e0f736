#include "cekirdek/iyilestirme.h"

#include "cekirdek/yerlesim.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <bit>
#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <vector>

namespace cekirdek::ic {

namespace {

using Maske = std::uint64_t;

/// Candidate moves drawn at random at each step; the cheapest of them is offered.
constexpr int ADAY_SAYISI = 3;
/// Shares, in hundredths, of the candidate moves that take a unit's chain to another place and
/// that swap two units; the rest move one unit.
constexpr std::uint64_t ZINCIR_PAYI = 20;
constexpr std::uint64_t TAKAS_PAYI = 15;
/// New best placements between two checks by the planner at the start; the span doubles after
/// each passed check up to the largest and falls back to one after a failed one.
constexpr int ILK_DENETIM_ARALIGI = 2;
constexpr int EN_UZUN_DENETIM_ARALIGI = 512;
/// Candidate moves without a better placement after which the search gives up early.
constexpr std::int64_t DURGUNLUK_SINIRI = 100000;
/// Candidate moves without a better placement, and since the last round of group moves, after
/// which the search is taken as stuck and a round of the best group moves is tried.
constexpr std::int64_t GRUP_ESIGI = 10000;
/// Candidate moves back to the cost a move may match or beat: the longer, the further the
/// search may wander uphill before it has to come down again.
constexpr std::size_t GECMIS_UZUNLUGU = 1000;
/// Share of the budget, in hundredths, in which a move may put a student above his daily limit
/// at a price; the rest keeps every limit, starting from the best placement found.
constexpr std::int64_t SINIR_ASIMI_PAYI = 75;
/// Candidate moves without a better placement after which the search stops passing limits
/// before that share is spent.
constexpr std::int64_t ASIMLI_DURGUNLUK_SINIRI = 85000;
/// The price of a student-day above the limit, in student-days with two exams: at the start,
/// at most, and the steps after which it is weighed again (doubled when the placement was above
/// a limit in most of them, halved when it was in few).
constexpr std::int64_t ILK_ASIM_CEZASI = 16;
constexpr std::int64_t EN_YUKSEK_ASIM_CEZASI = 1024;
constexpr std::int64_t CEZA_PENCERESI = 1000;
/// Share of the steps, in hundredths, that take a unit with a student above his limit while
/// there is one.
constexpr std::uint64_t ASAN_BIRIM_PAYI = 50;
/// Days of at most this many slots have every order of their places tried at the end (6! = 720).
constexpr int EN_COK_SIRALANAN_SLOT = 6;
/// Candidate moves above some limit after which the search goes back to the best placement.
constexpr std::int64_t ASIMDA_KALMA_SINIRI = 50000;

/// Adjacent pairs of occupied slots.
int bitisik_cift(Maske dolu)
{
    return std::popcount(dolu & (dolu >> 1));
}

/// What the search lowers, in this order; the adjacent pairs guide it where the count of
/// students alone would not move. A placement with a student-day above the limit is never
/// better than one without.
struct Maliyet {
    /// Student-days above the student's daily limit.
    int asim = 0;
    int iki_sinavli_gun = 0;
    int art_arda_ogrenci = 0;
    std::int64_t bitisik = 0;

    auto operator<=>(const Maliyet&) const = default;

    /// One number for the late acceptance: each student-day above the limit costs `ceza`
    /// student-days with two exams, and the students come first, whatever the pairs.
    std::int64_t skaler(std::int64_t ceza) const
    {
        // Bounded so that the first term keeps within the number.
        const std::int64_t ust = std::min<std::int64_t>(asim * ceza + iki_sinavli_gun, (std::int64_t{1} << 20) - 1);
        return (ust << 42) + (static_cast<std::int64_t>(art_arda_ogrenci) << 21) + bitisik;
    }
};

/// Late acceptance: a move is taken when it is no worse than the current placement or than the
/// placement a fixed number of steps ago, so the search can climb out of a local minimum.
class GecikmeliKabul {
public:
    explicit GecikmeliKabul(const Maliyet& baslangic) { sifirla(baslangic); }

    /// Forgets the history; also when the price of the limits changes, as the costs kept were
    /// weighed at the old one.
    void sifirla(const Maliyet& m, std::int64_t ceza = ILK_ASIM_CEZASI)
    {
        ceza_ = ceza;
        gecmis_.assign(GECMIS_UZUNLUGU, m.skaler(ceza_));
    }

    std::int64_t ceza() const { return ceza_; }

    bool kabul_eder(const Maliyet& aday, const Maliyet& simdiki) const
    {
        return aday.skaler(ceza_) <= std::max(gecmis_[sira_], simdiki.skaler(ceza_));
    }

    /// Ends a step that left the placement at `simdiki`.
    void ilerle(const Maliyet& simdiki)
    {
        gecmis_[sira_] = simdiki.skaler(ceza_);
        sira_ = (sira_ + 1) % gecmis_.size();
    }

private:
    std::vector<std::int64_t> gecmis_;
    std::size_t sira_ = 0;
    std::int64_t ceza_ = ILK_ASIM_CEZASI;
};

/// Weighs the price of the daily limits again every few steps, from how long the search stayed
/// above some limit, and tells when it has been there too long.
class AsimTakibi {
public:
    /// Ends a step at `simdiki`; gives the new price when it changes.
    std::optional<std::int64_t> adim(const Maliyet& simdiki, std::int64_t yineleme, std::int64_t ceza)
    {
        if (simdiki.asim == 0)
            son_gecerli_ = yineleme;
        ++adim_;
        asimda_ += static_cast<int>(simdiki.asim > 0);
        if (adim_ < CEZA_PENCERESI)
            return std::nullopt;
        std::int64_t yeni = ceza;
        if (asimda_ * 2 > adim_)
            yeni = std::min(ceza * 2, EN_YUKSEK_ASIM_CEZASI);
        else if (asimda_ * 10 < adim_)
            yeni = std::max<std::int64_t>(ceza / 2, 1);
        adim_ = asimda_ = 0;
        return yeni == ceza ? std::nullopt : std::optional(yeni);
    }

    /// Whether the placement has been above some limit for too long; starts counting again.
    bool cok_uzun_mu(std::int64_t yineleme)
    {
        if (yineleme - son_gecerli_ < ASIMDA_KALMA_SINIRI)
            return false;
        son_gecerli_ = yineleme;
        return true;
    }

private:
    std::int64_t adim_ = 0;
    std::int64_t asimda_ = 0;
    std::int64_t son_gecerli_ = 0;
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
        // The search wanders; the best placements it finds are what the planner checks.
        std::vector<QList<BirimYeri>> bekleyenler;
        Maliyet en_iyi = maliyet_;
        int aralik = ILK_DENETIM_ARALIGI;
        const auto birim_sayisi = static_cast<std::uint64_t>(yerler_.size());
        std::int64_t en_iyi_yineleme = 0;
        GecikmeliKabul gecikmeli(maliyet_);
        QList<BirimYeri> en_iyi_yerler = yerler_;
        AsimTakibi asim_takibi;
        const auto en_iyiye_don = [&] {
            geri_don(en_iyi_yerler);
            gecikmeli.sifirla(maliyet_, gecikmeli.ceza());
        };
        const auto gecer_mi = [&](const QList<BirimYeri>& aday) {
            ++sayac.denetim;
            const std::optional<PlanKalitesi> kalite = denetle(aday);
            if (!kalite || *kalite > kayitli_kalite)
                return false;
            kayitli = aday;
            kayitli_kalite = *kalite;
            return true;
        };
        const auto denetim = [&] {
            if (gecer_mi(bekleyenler.back())) {
                aralik = std::min(aralik * 2, EN_UZUN_DENETIM_ARALIGI);
            } else {
                // One of the moves since the last check broke the plan; the latest best before
                // it is looked for by halves rather than losing every step since.
                std::ptrdiff_t gecen = -1;
                auto kalan = static_cast<std::ptrdiff_t>(bekleyenler.size()) - 1;
                while (kalan - gecen > 1) {
                    const std::ptrdiff_t orta = (gecen + kalan) / 2;
                    (gecer_mi(bekleyenler[static_cast<std::size_t>(orta)]) ? gecen : kalan) = orta;
                }
                geri_don(kayitli);
                aralik = 1;
                alan_korunur_ = true;
                // The search goes on from the kept placement and is judged from there.
                en_iyi = maliyet_;
                en_iyi_yerler = yerler_;
                en_iyi_yineleme = sayac.yineleme;
                gecikmeli.sifirla(maliyet_, gecikmeli.ceza());
            }
            bekleyenler.clear();
        };
        const auto kabul = [&] {
            ++sayac.kabul;
            if (maliyet_ < en_iyi) {
                en_iyi = maliyet_;
                en_iyi_yerler = yerler_;
                en_iyi_yineleme = sayac.yineleme;
                bekleyenler.push_back(yerler_);
                if (static_cast<int>(bekleyenler.size()) >= aralik)
                    denetim();
            }
        };
        std::int64_t son_grup_turu = 0;
        sinir_asilabilir_ = true;
        const std::int64_t arama_butcesi = butce - siralama_payi();
        while (birim_sayisi > 1 && sayac.yineleme < arama_butcesi &&
               sayac.yineleme - en_iyi_yineleme < DURGUNLUK_SINIRI &&
               (en_iyi.iki_sinavli_gun > 0 || en_iyi.art_arda_ogrenci > 0)) {
            if (takipci.durduruldu_mu(sayac.yineleme)) {
                // The user takes what was checked; checking the moves since would keep them waiting.
                geri_don(kayitli);
                return kayitli;
            }
            if (sinir_asilabilir_ && (sayac.yineleme * 100 >= butce * SINIR_ASIMI_PAYI ||
                                      sayac.yineleme - en_iyi_yineleme >= ASIMLI_DURGUNLUK_SINIRI)) {
                // The rest polishes the best placement within every limit, with a stop of its own.
                sinir_asilabilir_ = false;
                en_iyiye_don();
                en_iyi_yineleme = sayac.yineleme;
            }
            if (sinir_asilabilir_ && asim_takibi.cok_uzun_mu(sayac.yineleme))
                en_iyiye_don();
            if (sayac.yineleme - std::max(en_iyi_yineleme, son_grup_turu) >= GRUP_ESIGI) {
                // Single units are stuck; groups that change places together may still get on.
                grup_turu(zar, butce, sayac, kabul);
                son_grup_turu = sayac.yineleme;
                continue;
            }
            const int birim = birim_sec(zar);
            // Choosing counts as well, so that a search with nothing left to improve ends.
            ++sayac.yineleme;
            if (!sorunlu_mu(birim))
                continue;
            const std::optional<std::pair<Maliyet, Hareket>> aday = rastgele_aday(birim, zar, sayac, gecikmeli.ceza());
            if (aday && gecikmeli.kabul_eder(aday->first, maliyet_)) {
                grubu_tasi(aday->second);
                kabul();
            }
            gecikmeli.ilerle(maliyet_);
            if (const std::optional<std::int64_t> ceza = asim_takibi.adim(maliyet_, sayac.yineleme, gecikmeli.ceza()))
                gecikmeli.sifirla(maliyet_, *ceza);
        }
        // The days' orders are tried last, on the best placement, within what is left.
        if (!takipci.durduruldu_mu(sayac.yineleme)) {
            geri_don(en_iyi_yerler);
            while (gunleri_sirala(butce, sayac))
                kabul();
        }
        if (!bekleyenler.empty())
            denetim();
        geri_don(kayitli);
        return kayitli;
    }

private:
    /// Units that change places together, each with its new place.
    using Hareket = std::vector<std::pair<int, BirimYeri>>;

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
    bool alanca_uygun_mu(const Hareket& hareket)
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
        /// The day's load: a two-stage course counts as its two exams, as the limits do.
        int yuk = 0;
        /// Adjacent pairs of slots held by one exam (a two-stage course's, or a long session's).
        int ic = 0;
        int sinav = 0;
    };

    template <int Isaret>
    void uygula(int birim, BirimYeri yer)
    {
        const Maske maske = izgara_.kapsam_maskesi(birim, yer.ilk_slot);
        const int ic = bitisik_cift(maske);
        const int yuk = izgara_.birim_yuku(birim);
        for (const int n : ogrenciler_[birim]) {
            Hucre& h = hucreler_[static_cast<std::size_t>(n) * gun_sayisi_ + yer.gun];
            const int sinir = izgara_.ogrenci_siniri(n);
            const bool asiyordu = h.yuk > sinir;
            h.yuk += Isaret * yuk;
            maliyet_.asim += static_cast<int>(h.yuk > sinir) - static_cast<int>(asiyordu);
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

    /// Whether a student of the unit has two exams that day or exams in adjacent slots, or is
    /// above his daily limit.
    bool sorunlu_mu(int birim) const
    {
        const int gun = yerler_[birim].gun;
        return std::any_of(ogrenciler_[birim].cbegin(), ogrenciler_[birim].cend(), [&](int n) {
            const Hucre& h = hucreler_[static_cast<std::size_t>(n) * gun_sayisi_ + gun];
            return h.sinav >= 2 || bitisik_[n] > 0 || h.yuk > izgara_.ogrenci_siniri(n);
        });
    }

    /// Whether a student of the unit is above his daily limit on its day.
    bool sinir_asiyor_mu(int birim) const
    {
        const int gun = yerler_[birim].gun;
        return std::any_of(ogrenciler_[birim].cbegin(), ogrenciler_[birim].cend(), [&](int n) {
            return hucreler_[static_cast<std::size_t>(n) * gun_sayisi_ + gun].yuk > izgara_.ogrenci_siniri(n);
        });
    }

    /// The unit to move: drawn at random, above a limit half of the time while one is.
    int birim_sec(std::mt19937_64& zar) const
    {
        const auto birim_sayisi = static_cast<int>(yerler_.size());
        const auto cekilen = static_cast<int>(zar() % static_cast<std::uint64_t>(birim_sayisi));
        if (maliyet_.asim == 0 || zar() % 100 >= ASAN_BIRIM_PAYI)
            return cekilen;
        std::vector<int> asanlar;
        for (int b = 0; b < birim_sayisi; ++b)
            if (sinir_asiyor_mu(b))
                asanlar.push_back(b);
        return asanlar.empty() ? cekilen : asanlar[zar() % asanlar.size()];
    }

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

    /// The grid's fits test; while limits may be passed, without the students' daily limits.
    bool sigar_mi(int birim, BirimYeri yer) const
    {
        return sinir_asilabilir_ ? izgara_.sinir_disinda_sigar_mi(birim, yer.gun, yer.ilk_slot)
                                 : izgara_.sigar_mi(birim, yer.gun, yer.ilk_slot);
    }

    /// The cost after the group move, absent when a unit does not fit its new place; the
    /// placement is left as it was.
    std::optional<Maliyet> grup_maliyeti(const Hareket& hareket)
    {
        // Most candidates do not fit. A unit moving alone to another day meets nothing of its
        // own there, so it is tested where it stands; the students' counts change only for a
        // move that fits.
        if (hareket.size() == 1) {
            const auto& [birim, yer] = hareket.front();
            if (yer.gun != yerler_[birim].gun && !sigar_mi(birim, yer))
                return std::nullopt;
        }
        for (const auto& [birim, yer] : hareket)
            izgara_.geri_al(birim, yerler_[birim].gun, yerler_[birim].ilk_slot);
        std::size_t konan = 0;
        while (konan < hareket.size() && sigar_mi(hareket[konan].first, hareket[konan].second)) {
            izgara_.yerlestir(hareket[konan].first, hareket[konan].second.gun, hareket[konan].second.ilk_slot);
            ++konan;
        }
        std::optional<Maliyet> sonuc;
        if (konan == hareket.size() && alanca_uygun_mu(hareket)) {
            for (const auto& [birim, yer] : hareket)
                uygula<-1>(birim, yerler_[birim]);
            for (const auto& [birim, yer] : hareket)
                uygula<1>(birim, yer);
            sonuc = maliyet_;
            for (const auto& [birim, yer] : hareket)
                uygula<-1>(birim, yer);
            for (const auto& [birim, yer] : hareket)
                uygula<1>(birim, yerler_[birim]);
        }
        while (konan > 0) {
            --konan;
            izgara_.geri_al(hareket[konan].first, hareket[konan].second.gun, hareket[konan].second.ilk_slot);
        }
        for (const auto& [birim, yer] : hareket)
            izgara_.yerlestir(birim, yerler_[birim].gun, yerler_[birim].ilk_slot);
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

    /// A place on the days in use, drawn at random.
    BirimYeri rastgele_yer(std::mt19937_64& zar) const
    {
        const auto slot_sayisi = static_cast<std::uint64_t>(izgara_.slot_sayisi());
        const std::uint64_t cekilen = zar() % (gunler_.size() * slot_sayisi);
        return {gunler_[cekilen / slot_sayisi], static_cast<int>(cekilen % slot_sayisi)};
    }

    /// A candidate move of the unit drawn at random: to another place, a swap with another unit
    /// or its chain; empty when the draw leaves everything where it is.
    Hareket rastgele_hareket(int birim, std::mt19937_64& zar) const
    {
        const BirimYeri kaynak = yerler_[birim];
        const std::uint64_t tur = zar() % 100;
        if (tur < ZINCIR_PAYI)
            return rastgele_zincir(birim, rastgele_yer(zar), zar);
        if (tur < ZINCIR_PAYI + TAKAS_PAYI) {
            const auto diger = static_cast<int>(zar() % static_cast<std::uint64_t>(yerler_.size()));
            if (yerler_[diger] == kaynak)
                return {};
            return {{birim, yerler_[diger]}, {diger, kaynak}};
        }
        const BirimYeri hedef = rastgele_yer(zar);
        if (hedef == kaynak)
            return {};
        return {{birim, hedef}};
    }

    /// The cheapest of a few candidate moves of the unit drawn at random, with its cost; absent
    /// when none fits. The placement is left as it was.
    std::optional<std::pair<Maliyet, Hareket>> rastgele_aday(int birim, std::mt19937_64& zar, IyilestirmeSayaci& sayac,
                                                             std::int64_t ceza)
    {
        std::optional<std::pair<Maliyet, Hareket>> en_ucuz;
        for (int i = 0; i < ADAY_SAYISI; ++i) {
            Hareket hareket = rastgele_hareket(birim, zar);
            ++sayac.yineleme;
            const std::optional<Maliyet> m = hareket.empty() ? std::nullopt : grup_maliyeti(hareket);
            if (m && (!en_ucuz || m->skaler(ceza) < en_ucuz->first.skaler(ceza)))
                en_ucuz.emplace(*m, std::move(hareket));
        }
        return en_ucuz;
    }

    /// The chain of the unit to `hedef`, or now and then the whole swap of the two places.
    Hareket rastgele_zincir(int birim, BirimYeri hedef, std::mt19937_64& zar) const
    {
        const BirimYeri kaynak = yerler_[birim];
        if (hedef == kaynak)
            return {};
        std::vector<int> kaynaktakiler, hedeftekiler;
        for (qsizetype b = 0; b < yerler_.size(); ++b) {
            if (yerler_[b] == kaynak)
                kaynaktakiler.push_back(static_cast<int>(b));
            else if (yerler_[b] == hedef)
                hedeftekiler.push_back(static_cast<int>(b));
        }
        if (zar() % 4 == 0)
            return yer_takasi(kaynak, hedef, kaynaktakiler, hedeftekiler);
        return zincir(birim, hedef, kaynaktakiler, hedeftekiler);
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

    /// Candidate moves kept for two rounds of the days' orders at the end.
    std::int64_t siralama_payi() const
    {
        const int slot_sayisi = izgara_.slot_sayisi();
        if (slot_sayisi > EN_COK_SIRALANAN_SLOT)
            return 0;
        std::int64_t sira_sayisi = 1;
        for (int s = 2; s <= slot_sayisi; ++s)
            sira_sayisi *= s;
        return 2 * static_cast<std::int64_t>(gunler_.size()) * (sira_sayisi - 1);
    }

    /// Orders the slots of each day anew: every order of the day's places is tried, with every
    /// unit moving along with its place, and the cheapest order kept; true when one was better.
    bool gunleri_sirala(std::int64_t butce, IyilestirmeSayaci& sayac)
    {
        const int slot_sayisi = izgara_.slot_sayisi();
        if (slot_sayisi > EN_COK_SIRALANAN_SLOT)
            return false;
        bool iyilesti = false;
        for (const int gun : gunler_) {
            std::vector<int> sira(static_cast<std::size_t>(slot_sayisi));
            std::iota(sira.begin(), sira.end(), 0);
            std::optional<Maliyet> en_iyi;
            Hareket secilen;
            while (sayac.yineleme < butce && std::next_permutation(sira.begin(), sira.end())) {
                Hareket hareket;
                for (qsizetype b = 0; b < yerler_.size(); ++b)
                    if (yerler_[b].gun == gun && sira[yerler_[b].ilk_slot] != yerler_[b].ilk_slot)
                        hareket.push_back({static_cast<int>(b), {gun, sira[yerler_[b].ilk_slot]}});
                if (hareket.empty())
                    continue;
                ++sayac.yineleme;
                const std::optional<Maliyet> m = grup_maliyeti(hareket);
                if (m && *m < maliyet_ && (!en_iyi || *m < *en_iyi)) {
                    en_iyi = m;
                    secilen = std::move(hareket);
                }
            }
            if (en_iyi) {
                grubu_tasi(secilen);
                iyilesti = true;
            }
        }
        return iyilesti;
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
    /// While set, moves may put students above their daily limits, at the price in the cost.
    bool sinir_asilabilir_ = false;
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
