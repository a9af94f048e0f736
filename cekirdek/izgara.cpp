/*
 * Keeps the occupancy of a grid of places (day times slot) and searches it for a place for every
 * unit. hazirla turns students, loads and coverages into dense numbers and bit words and empties
 * the grid; after that the tests read these tables, while yerlestir and geri_al change them in
 * mirror steps. Arama picks the unit with the tightest domain, places it, strikes the starts that
 * no longer fit, then goes deeper or undoes the step. A successful search leaves its placements in
 * the grid; a failed one takes back all it made.
 */
#include "cekirdek/izgara.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <random>
#include <tuple>

namespace cekirdek::ic {

// Members initialise in the order the class declares them. salon_adedi_ has to come before
// salon_koltuklari_, which moves the parameter away, and salon_siniflari_ after it, because it is
// computed from the member.
Izgara::Izgara(int gun_sayisi, int slot_sayisi, std::vector<int> salon_koltuklari, std::vector<int> yer_gorevli,
               std::vector<int> yer_brans_arzi)
    : gun_sayisi_(gun_sayisi), slot_sayisi_(slot_sayisi), salon_adedi_(static_cast<int>(salon_koltuklari.size())),
      salon_koltuklari_(std::move(salon_koltuklari)), salon_siniflari_(koltuk_siniflari(salon_koltuklari_)),
      yer_gorevli_(std::move(yer_gorevli)), yer_brans_arzi_(std::move(yer_brans_arzi)),
      slot_salon_(static_cast<std::size_t>(gun_sayisi) * slot_sayisi),
      slot_gorevli_(static_cast<std::size_t>(gun_sayisi) * slot_sayisi),
      yer_birimleri_(static_cast<std::size_t>(gun_sayisi) * slot_sayisi),
      slot_koltuk_sinirli_(static_cast<std::size_t>(gun_sayisi) * slot_sayisi),
      slot_ustte_oturmaz_(static_cast<std::size_t>(gun_sayisi) * slot_sayisi), gun_yuku_(gun_sayisi),
      slot_brans_(yer_brans_arzi_.size())
{
}

// Has to run before any test or placement, since it builds the tables they index. Units are known
// from here on by their position in `birimler`; kapsamlar and imza_nolari are read by that same
// position.
void Izgara::hazirla(const QList<SinavBirimi>& birimler, const std::function<int(const SinavBirimi&)>& yuk_fn,
                     const std::function<int(const QString&)>& sinir_fn,
                     const QList<QList<std::optional<QList<int>>>>& kapsamlar, const QList<int>& imza_nolari)
{
    QStringList ogrenciler;
    for (const SinavBirimi& birim : birimler)
        ogrenciler += birim.ogrenci_anahtarlari;
    // Sorting and removing duplicates gives each student one dense number that does not depend on
    // the order of the units.
    std::sort(ogrenciler.begin(), ogrenciler.end());
    ogrenciler.erase(std::unique(ogrenciler.begin(), ogrenciler.end()), ogrenciler.end());
    QHash<QString, int> numara;
    numara.reserve(ogrenciler.size());
    ogrenci_siniri_.clear();
    for (const QString& ogrenci : std::as_const(ogrenciler)) {
        numara.insert(ogrenci, static_cast<int>(ogrenci_siniri_.size()));
        ogrenci_siniri_.push_back(sinir_fn(ogrenci));
    }
    const auto ogrenci_sayisi = static_cast<int>(ogrenciler.size());
    // Rounds up to whole 64-bit words: 64 students need 1 word, 65 need (65 + 63) / 64 = 2.
    sozcuk_sayisi_ = (ogrenci_sayisi + 63) / 64;

    birimler_.assign(birimler.size(), Birim{});
    kapsam_.clear();
    yukler_.clear();
    std::vector<std::vector<int>> ogrenci_birimleri(ogrenciler.size());
    for (qsizetype b = 0; b < birimler.size(); ++b) {
        Birim& birim = birimler_[b];
        const SinavBirimi& kaynak = birimler[b];
        for (const QString& ogrenci : kaynak.ogrenci_anahtarlari)
            birim.ogrenciler.push_back(numara.value(ogrenci));
        std::sort(birim.ogrenciler.begin(), birim.ogrenciler.end());
        birim.ogrenciler.erase(std::unique(birim.ogrenciler.begin(), birim.ogrenciler.end()), birim.ogrenciler.end());
        for (const int ogrenci : birim.ogrenciler) {
            ogrenci_birimleri[ogrenci].push_back(static_cast<int>(b));
            // The student numbers are sorted, so those sharing a word follow each other and one
            // look at the last pair is enough. Students 3, 10 and 70 give two pairs: word 0 with
            // bits 3 and 10, word 1 with bit 6.
            if (birim.ogrenci_sozcukleri.empty() || birim.ogrenci_sozcukleri.back().first != ogrenci / 64)
                birim.ogrenci_sozcukleri.emplace_back(ogrenci / 64, 0);
            birim.ogrenci_sozcukleri.back().second |= Sozcuk{1} << (ogrenci % 64);
        }
        birim.imza = imza_nolari.value(b);
        birim.yuk = yuk_fn(kaynak);
        // Equal loads share one number, so sinirda_ needs a table per distinct load instead of one
        // per unit.
        auto yuk = std::find(yukler_.begin(), yukler_.end(), birim.yuk);
        if (yuk == yukler_.end())
            yuk = yukler_.insert(yukler_.end(), birim.yuk);
        birim.yuk_no = static_cast<int>(yuk - yukler_.begin());
        birim.salon = kaynak.salon_sayisi;
        birim.gorevli = kaynak.gorevli_ihtiyaci();
        birim.ogrenci_sayisi = kaynak.ogrenci_sayisi();
        // While every unit at a place fits any of its halls' count, the count of halls decides;
        // only a unit that needs the larger halls makes the seats worth checking.
        const int en_kucuk = salon_koltuklari_.empty() ? 0 : salon_koltuklari_.back();
        // The smallest hall is read from the back of the list and the largest from the front, so
        // the halls must come sorted by falling seat count. With halls of 30 to 20 seats, a unit
        // of 50 students in 2 halls is seat-bound (50 > 40) but can still sit in two of the
        // largest (50 <= 60).
        birim.koltuk_sinirli = birim.ogrenci_sayisi > birim.salon * en_kucuk;
        const int en_buyuk = salon_koltuklari_.empty() ? 0 : salon_koltuklari_.front();
        birim.ustte_oturur = birim.ogrenci_sayisi <= birim.salon * en_buyuk;
        const QList<std::optional<QList<int>>> birim_kapsami = kapsamlar.value(b);
        for (int ilk = 0; ilk < slot_sayisi_; ++ilk) {
            const std::optional<QList<int>> kapsam = birim_kapsami.value(ilk);
            if (!kapsam) {
                // Length -1 marks a start slot the unit may not use; the tests reject it before
                // they read any coverage.
                birim.kapsam_araligi.emplace_back(0, -1);
                birim.kapsam_maskeleri.push_back(0);
                continue;
            }
            birim.kapsam_araligi.emplace_back(static_cast<int>(kapsam_.size()), static_cast<int>(kapsam->size()));
            std::uint64_t maske = 0;
            for (const int slot : *kapsam) {
                kapsam_.push_back(slot);
                // A slot from 64 up has no bit of its own, so it sets all of them. The mask may
                // then report an overlap that is not there, which costs an extra fits test, but it
                // never misses a real one.
                maske |= slot < 64 ? std::uint64_t{1} << slot : ~std::uint64_t{0};
            }
            birim.kapsam_maskeleri.push_back(maske);
        }
    }

    const std::size_t birim_sayisi = birimler_.size();
    // A square table of unit pairs, filled from each student's list of units, so that asking
    // whether two units share a student is one lookup during the search.
    ortak_.assign(birim_sayisi * birim_sayisi, 0);
    for (const std::vector<int>& liste : ogrenci_birimleri)
        for (const int a : liste)
            for (const int b : liste)
                ortak_[a * birim_sayisi + b] = 1;

    // From here the occupancy is reset to an empty grid, so the same object can be prepared again
    // for other units.
    std::fill(slot_salon_.begin(), slot_salon_.end(), 0);
    std::fill(slot_gorevli_.begin(), slot_gorevli_.end(), 0);
    std::fill(gun_yuku_.begin(), gun_yuku_.end(), 0);
    std::fill(slot_brans_.begin(), slot_brans_.end(), 0);
    std::fill(slot_koltuk_sinirli_.begin(), slot_koltuk_sinirli_.end(), 0);
    std::fill(slot_ustte_oturmaz_.begin(), slot_ustte_oturmaz_.end(), 0);
    for (std::vector<int>& liste : yer_birimleri_)
        liste.clear();
    const auto yer_sayisi = static_cast<std::size_t>(gun_sayisi_) * slot_sayisi_;
    ogrenci_gun_.assign(static_cast<std::size_t>(ogrenci_sayisi) * gun_sayisi_, 0);
    ogrenci_slot_.assign(yer_sayisi * sozcuk_sayisi_, 0);
    // Laid out by load number, then day, then word. A set bit means that one more unit of that
    // load on that day would take the student above the limit.
    sinirda_.assign(yukler_.size() * gun_sayisi_ * sozcuk_sayisi_, 0);
    // A load above a student's limit keeps him out of that unit on every day.
    for (std::size_t j = 0; j < yukler_.size(); ++j)
        for (int ogrenci = 0; ogrenci < ogrenci_sayisi; ++ogrenci)
            if (yukler_[j] > ogrenci_siniri_[ogrenci])
                for (int gun = 0; gun < gun_sayisi_; ++gun)
                    sinirda_[(j * gun_sayisi_ + gun) * sozcuk_sayisi_ + ogrenci / 64] |= Sozcuk{1} << (ogrenci % 64);
}

// Tests halls, duty staff, branch supply and seats in every covered slot, and nothing about
// students. It is const but may reach koltuklar_yeter_mi, which writes the shared buffers, so two
// threads must not test one grid at the same time.
bool Izgara::kaynaklar_yeter_mi(int birim_no, int gun, int ilk_slot) const
{
    const Birim& birim = birimler_[birim_no];
    const auto [bas, uzunluk] = birim.kapsam_araligi[ilk_slot];
    if (uzunluk < 0)
        return false;
    const int yer_sayisi = gun_sayisi_ * slot_sayisi_;
    const int taban = gun * slot_sayisi_;
    const int* kapsam = kapsam_.data() + bas;
    // Branch tables hold one block of places per signature. With 5 days of 4 slots, signature 2 on
    // day 1, slot 3 is entry 2 * 20 + 7 = 47.
    const int imza_tabani = birim.imza * yer_sayisi;
    for (int k = 0; k < uzunluk; ++k) {
        const int yer = taban + kapsam[k];
        if (slot_salon_[yer] + birim.salon > salon_adedi_ || slot_gorevli_[yer] + birim.gorevli > yer_gorevli_[yer] ||
            slot_brans_[imza_tabani + yer] + 1 > yer_brans_arzi_[imza_tabani + yer])
            return false;
        // A new unit that is not seat-bound can still take a hall that a seat-bound unit already
        // there needs, so either of the two calls for the seating test.
        if ((birim.koltuk_sinirli || slot_koltuk_sinirli_[yer] > 0) && !koltuklar_yeter_mi(yer, birim_no))
            return false;
    }
    return true;
}

// Looks only at the load of the day; whether the students are free in the covered slots is the
// matter of slotlari_bos_mu.
bool Izgara::gunluk_sinira_sigar_mi(int birim_no, int gun) const
{
    const Birim& birim = birimler_[birim_no];
    // One word test per 64 students.
    const Sozcuk* sinirda =
        sinirda_.data() + (static_cast<std::size_t>(birim.yuk_no) * gun_sayisi_ + gun) * sozcuk_sayisi_;
    return std::none_of(birim.ogrenci_sozcukleri.cbegin(), birim.ogrenci_sozcukleri.cend(),
                        [&](const auto& sozcuk) { return (sinirda[sozcuk.first] & sozcuk.second) != 0; });
}

// True when no student of the unit already sits an exam in a slot it would cover. A start that is
// not allowed gives false.
bool Izgara::slotlari_bos_mu(int birim_no, int gun, int ilk_slot) const
{
    const Birim& birim = birimler_[birim_no];
    const auto [bas, uzunluk] = birim.kapsam_araligi[ilk_slot];
    if (uzunluk < 0)
        return false;
    const int taban = gun * slot_sayisi_;
    const int* kapsam = kapsam_.data() + bas;
    for (int k = 0; k < uzunluk; ++k) {
        const Sozcuk* dolu = ogrenci_slot_.data() + static_cast<std::size_t>(taban + kapsam[k]) * sozcuk_sayisi_;
        for (const auto& [sozcuk, bitler] : birim.ogrenci_sozcukleri)
            if ((dolu[sozcuk] & bitler) != 0)
                return false;
    }
    return true;
}

// Isaret is +1 to place and -1 to remove, so both directions go through the same lines and cannot
// drift apart. Nothing is tested here. The start must be an allowed one: with length -1 the loops
// would do nothing, yet gun_yuku_ would still change.
template <int Isaret>
void Izgara::uygula(int birim_no, int gun, int ilk_slot)
{
    const Birim& birim = birimler_[birim_no];
    const auto [bas, uzunluk] = birim.kapsam_araligi[ilk_slot];
    const int yer_sayisi = gun_sayisi_ * slot_sayisi_;
    const int taban = gun * slot_sayisi_;
    const int* kapsam = kapsam_.data() + bas;
    for (int k = 0; k < uzunluk; ++k) {
        const int yer = taban + kapsam[k];
        slot_salon_[yer] += Isaret * birim.salon;
        slot_gorevli_[yer] += Isaret * birim.gorevli;
        slot_brans_[birim.imza * yer_sayisi + yer] += Isaret;
        slot_koltuk_sinirli_[yer] += Isaret * static_cast<int>(birim.koltuk_sinirli);
        slot_ustte_oturmaz_[yer] += Isaret * static_cast<int>(!birim.ustte_oturur);
        // Removal erases the entry that std::find returns, so the unit must really be at this
        // place; erasing end() is undefined.
        std::vector<int>& yerdekiler = yer_birimleri_[yer];
        if (Isaret > 0)
            yerdekiler.push_back(birim_no);
        else
            yerdekiler.erase(std::find(yerdekiler.begin(), yerdekiler.end(), birim_no));
    }
    // The load of a day counts covered slots, not units: a unit over two slots adds 2.
    gun_yuku_[gun] += Isaret * uzunluk;

    const std::size_t gun_tabani = static_cast<std::size_t>(gun) * (ogrenci_siniri_.size());
    const auto yuk_sayisi = yukler_.size();
    for (const int ogrenci : birim.ogrenciler) {
        int& sayi = ogrenci_gun_[gun_tabani + ogrenci];
        sayi += Isaret * birim.yuk;
        const int sozcuk = ogrenci / 64;
        const Sozcuk bit = Sozcuk{1} << (ogrenci % 64);
        for (std::size_t j = 0; j < yuk_sayisi; ++j) {
            Sozcuk& hedef = sinirda_[(j * gun_sayisi_ + gun) * sozcuk_sayisi_ + sozcuk];
            // Computed afresh from the new total, for every load and not just this unit's, so it
            // works for placing and removing alike. With limit 2 and a total of 1, load 1 stays
            // open (2 > 2 is false) and load 2 is barred (3 > 2).
            hedef = sayi + yukler_[j] > ogrenci_siniri_[ogrenci] ? (hedef | bit) : (hedef & ~bit);
        }
        for (int k = 0; k < uzunluk; ++k) {
            Sozcuk& dolu = ogrenci_slot_[static_cast<std::size_t>(taban + kapsam[k]) * sozcuk_sayisi_ + sozcuk];
            // One bit cannot count two exams. Units sharing a student must therefore never cover
            // the same slot, or removing one would mark the student free while the other remains.
            dolu = Isaret > 0 ? (dolu | bit) : (dolu & ~bit);
        }
    }
}

// Decides whether the units at the place and the new one can be seated together, by gathering all
// their requests and seating them from scratch.
bool Izgara::koltuklar_yeter_mi(int yer, int birim_no) const
{
    // While the halls in use fit among the halls of the largest class and every unit there
    // can sit in that many of them, the seating below succeeds: each request still finds
    // enough of the largest halls free.
    const Birim& birim = birimler_[birim_no];
    if (birim.ustte_oturur && slot_ustte_oturmaz_[yer] == 0 && !salon_siniflari_.empty() &&
        slot_salon_[yer] + birim.salon <= salon_siniflari_.front().adet)
        return true;
    // Called at every fits test of a seat-bound unit: the buffers are kept between calls.
    std::vector<SalonTalebi>& talepler = talep_tamponu_;
    talepler.clear();
    for (const int b : yer_birimleri_[yer])
        talepler.push_back({birimler_[b].ogrenci_sayisi, birimler_[b].salon, b});
    talepler.push_back({birimler_[birim_no].ogrenci_sayisi, birimler_[birim_no].salon, birim_no});
    talepleri_sirala(talepler);
    // Seating works on a copy, so salon_siniflari_ keeps the full hall counts for the next test.
    sinif_tamponu_ = salon_siniflari_;
    return oturtulur_mu(sinif_tamponu_, talepler);
}

// Places without testing, so the caller has to know that the unit fits.
void Izgara::yerlestir(int birim_no, int gun, int ilk_slot)
{
    uygula<1>(birim_no, gun, ilk_slot);
}

// Takes the same day and start slot the unit was placed with; others would subtract from places it
// never used.
void Izgara::geri_al(int birim_no, int gun, int ilk_slot)
{
    uygula<-1>(birim_no, gun, ilk_slot);
}

// Adds up the supply of the whole grid, for duty staff and per signature. Placed units are not
// deducted, so the result is the same before and after a search.
IzgaraKapasitesi Izgara::kapasite() const
{
    IzgaraKapasitesi kapasite;
    const std::size_t yer_sayisi = slot_gorevli_.size();
    for (const int gorevli : yer_gorevli_)
        kapasite.gorevli += gorevli;
    // The number of signatures follows from the table size: 60 entries over 20 places are 3
    // signatures. The test for zero avoids a division by zero on a grid without places.
    const std::size_t imza_sayisi = yer_sayisi == 0 ? 0 : yer_brans_arzi_.size() / yer_sayisi;
    kapasite.brans.assign(imza_sayisi, 0);
    for (std::size_t k = 0; k < imza_sayisi; ++k)
        for (std::size_t yer = 0; yer < yer_sayisi; ++yer)
            kapasite.brans[k] += yer_brans_arzi_[k * yer_sayisi + yer];
    return kapasite;
}

namespace {

/// Depth-first search over the grid. Domains are flags per unit and place, with a trail of
/// removals so that backtracking restores them without copying.
class Arama {
public:
    // The grid must already be prepared, because the sizes of all tables here come from its unit
    // count.
    Arama(Izgara& izgara, const std::vector<int>& sira, std::int64_t butce, Saat::time_point bitis, AramaSayaci& sayac)
        : izgara_(izgara), birim_sayisi_(izgara.birim_sayisi()), slot_sayisi_(izgara.slot_sayisi()),
          yer_sayisi_(izgara.gun_sayisi() * izgara.slot_sayisi()), butce_(butce), bitis_(bitis), sayac_(sayac),
          oncelik_(birim_sayisi_), alan_(static_cast<std::size_t>(birim_sayisi_) * yer_sayisi_, 0),
          alan_boyu_(birim_sayisi_, 0), yerlesti_mi_(birim_sayisi_, 0), yerler_(birim_sayisi_), adaylar_(birim_sayisi_)
    {
        // Turns the order into a rank per unit: sira {2, 0, 1} gives the ranks 1, 2, 0 for units
        // 0, 1, 2.
        for (std::size_t rutbe = 0; rutbe < sira.size(); ++rutbe)
            oncelik_[sira[rutbe]] = static_cast<int>(rutbe);
    }

    /// The domains of the empty grid; false when a unit fits nowhere.
    bool alanlari_kur()
    {
        // The counts are added to alan_boyu_ without a reset, so this may run only once per search
        // object.
        for (int b = 0; b < birim_sayisi_; ++b) {
            for (int yer = 0; yer < yer_sayisi_; ++yer) {
                if (izgara_.sigar_mi(b, yer / slot_sayisi_, yer % slot_sayisi_)) {
                    alan_[b * yer_sayisi_ + yer] = 1;
                    ++alan_boyu_[b];
                }
            }
            if (alan_boyu_[b] == 0)
                return false;
        }
        return true;
    }

    // An empty result means either that no placement exists or that the budget or time ran out;
    // sure_doldu_mu in the counter tells only the time case.
    std::optional<std::vector<BirimYeri>> calistir()
    {
        if (!alanlari_kur() || !adim(0))
            return std::nullopt;
        return yerler_;
    }

    /// Restarted search: each run may spend the next Luby number of `birim_dugum` nodes, the
    /// unit to place is the one with the fewest places per failure weight, and ties fall to a
    /// seeded order drawn anew for each run. The weights survive the restarts, so the units
    /// that keep running out of places are placed ever earlier.
    std::optional<std::vector<BirimYeri>> yeniden_baslatarak(std::int64_t birim_dugum, std::uint64_t tohum)
    {
        // Built once for all runs: a failed run puts back every domain entry and placement, so the
        // next one starts from the same state.
        if (!alanlari_kur())
            return std::nullopt;
        const std::int64_t toplam = butce_;
        agirlik_.assign(birim_sayisi_, 1);
        rasgele_.resize(birim_sayisi_);
        std::mt19937_64 uretec(tohum);
        for (std::int64_t tur = 1; sayac_.dugum < toplam && !sayac_.sure_doldu_mu; ++tur) {
            std::iota(rasgele_.begin(), rasgele_.end(), 0);
            std::shuffle(rasgele_.begin(), rasgele_.end(), uretec);
            // The node counter runs on across the runs, so the limit is an absolute count. With
            // birim_dugum 100 the runs may spend 100, 100, 200, 100 and so on, the last one cut at
            // the total. Each run counts at least one node, so the loop ends.
            butce_ = std::min(toplam, sayac_.dugum + luby(tur) * birim_dugum);
            if (adim(0))
                return yerler_;
        }
        return std::nullopt;
    }

private:
    /// 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, ...
    static std::int64_t luby(std::int64_t i)
    {
        // Finds the smallest k with 2^k - 1 >= i. When they are equal the term is 2^(k-1): i = 7
        // gives 4. Otherwise i lies in the repeated part and is moved back: i = 4 has k = 3,
        // becomes 4 - 3 = 1 and gives 1. i must be at least 1.
        for (;;) {
            std::int64_t k = 1;
            while ((std::int64_t{1} << k) - 1 < i)
                ++k;
            if ((std::int64_t{1} << k) - 1 == i)
                return std::int64_t{1} << (k - 1);
            i -= (std::int64_t{1} << (k - 1)) - 1;
        }
    }

    // The time flag stays set once raised, so every open level of the recursion sees the end and
    // unwinds, and no further run starts.
    bool butce_bitti_mi()
    {
        if (sayac_.dugum > butce_)
            return true;
        if (Saat::now() > bitis_)
            sayac_.sure_doldu_mu = true;
        return sayac_.sure_doldu_mu;
    }

    // Choosing the unit with the least room first lets dead ends show early. An empty agirlik_
    // selects the plain order. The result is -1 only when all units are placed, a case adim has
    // ruled out before.
    int birim_sec() const
    {
        int secilen = -1;
        for (int b = 0; b < birim_sayisi_; ++b) {
            if (yerlesti_mi_[b] != 0)
                continue;
            if (secilen < 0 || (agirlik_.empty() ? once_mi(b, secilen) : agirlikca_once_mi(b, secilen)))
                secilen = b;
        }
        return secilen;
    }

    bool once_mi(int a, int b) const
    {
        return alan_boyu_[a] < alan_boyu_[b] || (alan_boyu_[a] == alan_boyu_[b] && oncelik_[a] < oncelik_[b]);
    }

    /// Fewer places per failure weight first: size(a) / w(a) < size(b) / w(b).
    bool agirlikca_once_mi(int a, int b) const
    {
        // Multiplying crosswise compares the fractions without rounding: 6 places at weight 3
        // against 4 places at weight 1 is 6 * 1 < 4 * 3, so the first unit goes first.
        const std::int64_t sol = std::int64_t{alan_boyu_[a]} * agirlik_[b];
        const std::int64_t sag = std::int64_t{alan_boyu_[b]} * agirlik_[a];
        return sol < sag || (sol == sag && rasgele_[a] < rasgele_[b]);
    }

    /// The candidate places of a unit: least-loaded day, least-used place, earliest day and slot.
    void adaylari_diz(int birim, std::vector<int>& adaylar) const
    {
        adaylar.clear();
        const std::uint8_t* alan = alan_.data() + static_cast<std::size_t>(birim) * yer_sayisi_;
        for (int yer = 0; yer < yer_sayisi_; ++yer)
            if (alan[yer] != 0)
                adaylar.push_back(yer);
        // The place number as last key leaves no ties, so the order is fully determined by the
        // state of the grid.
        std::sort(adaylar.begin(), adaylar.end(), [this](int a, int b) {
            const auto anahtar = [this](int yer) {
                return std::make_tuple(izgara_.gun_yuku(yer / slot_sayisi_), izgara_.slot_gorevli(yer), yer);
            };
            return anahtar(a) < anahtar(b);
        });
    }

    /// Removes the places of the chosen day where an unplaced unit no longer fits; false when a
    /// domain runs empty. Only units that share a student with the placed one, or whose
    /// coverage meets its covered slots, can have changed.
    bool ileri_denetle(int yerlesen, int gun, std::uint64_t yerlesen_maske)
    {
        const int taban = gun * slot_sayisi_;
        for (int b = 0; b < birim_sayisi_; ++b) {
            if (yerlesti_mi_[b] != 0)
                continue;
            const bool ortak_mi = izgara_.ortak_ogrenci_mi(yerlesen, b);
            std::uint8_t* alan = alan_.data() + static_cast<std::size_t>(b) * yer_sayisi_ + taban;
            for (int slot = 0; slot < slot_sayisi_; ++slot) {
                if (alan[slot] == 0)
                    continue;
                if (!ortak_mi && (izgara_.kapsam_maskesi(b, slot) & yerlesen_maske) == 0)
                    continue;
                // The test reads the grid, so the placed unit must already be in it. Other days
                // need no look, because placing changes only the tables of its own day.
                if (!izgara_.sigar_mi(b, gun, slot)) {
                    alan[slot] = 0;
                    --alan_boyu_[b];
                    // Unit and place are packed into one number, the index into alan_; geri_yukle
                    // gets the unit back by dividing by yer_sayisi_.
                    iz_.push_back(b * yer_sayisi_ + taban + slot);
                }
            }
            // Stopping here leaves the removals made so far in place, and the caller has to
            // restore them. The weight is not taken back with them, which is how later runs learn
            // of this unit.
            if (alan_boyu_[b] == 0) {
                if (!agirlik_.empty())
                    ++agirlik_[b];
                return false;
            }
        }
        return true;
    }

    // Undoes the removals made since the trail had length `isaret`. An entry is recorded only when
    // its flag goes from 1 to 0, so each one gives back exactly one place.
    void geri_yukle(std::size_t isaret)
    {
        while (iz_.size() > isaret) {
            const int kayit = iz_.back();
            iz_.pop_back();
            alan_[kayit] = 1;
            ++alan_boyu_[kayit / yer_sayisi_];
        }
    }

    // derinlik equals the number of units placed so far. On false, the grid, domains and trail are
    // as they were on entry; on true, every placement on the path stays.
    bool adim(int derinlik)
    {
        if (derinlik == birim_sayisi_)
            return true;
        ++sayac_.dugum;
        if (butce_bitti_mi())
            return false;
        const int birim = birim_sec();
        // The reference stays valid through the recursion: deeper levels use other entries, and
        // the outer vector is never resized.
        std::vector<int>& adaylar = adaylar_[derinlik];
        adaylari_diz(birim, adaylar);
        for (const int yer : adaylar) {
            const int gun = yer / slot_sayisi_;
            const int slot = yer % slot_sayisi_;
            izgara_.yerlestir(birim, gun, slot);
            yerlesti_mi_[birim] = 1;
            yerler_[birim] = BirimYeri{gun, slot};
            // Taken before the forward check, so that restoring to this mark also covers the
            // removals of a check that failed halfway.
            const std::size_t isaret = iz_.size();
            if (ileri_denetle(birim, gun, izgara_.kapsam_maskesi(birim, slot)) && adim(derinlik + 1))
                return true;
            geri_yukle(isaret);
            yerlesti_mi_[birim] = 0;
            izgara_.geri_al(birim, gun, slot);
            // Asked only after the step is undone, so giving up also leaves a restored grid.
            // Without it, each open level would go on trying its remaining candidates after the
            // budget is spent.
            if (butce_bitti_mi())
                return false;
        }
        return false;
    }

    // The caller's grid, changed in place by the search.
    Izgara& izgara_;
    const int birim_sayisi_;
    const int slot_sayisi_;
    const int yer_sayisi_;
    /// Node count at which the current run stops.
    std::int64_t butce_;
    const Saat::time_point bitis_;
    AramaSayaci& sayac_;
    std::vector<int> oncelik_;
    // Flag per unit and place, at unit * yer_sayisi_ + place; alan_boyu_ must always hold the
    // number of set flags of each unit.
    std::vector<std::uint8_t> alan_;
    std::vector<int> alan_boyu_;
    std::vector<std::uint8_t> yerlesti_mi_;
    // Entries of units taken back keep their old value, so the list means something only once all
    // units are placed.
    std::vector<BirimYeri> yerler_;
    /// One candidate buffer per depth, reused across nodes.
    std::vector<std::vector<int>> adaylar_;
    // Trail of cleared alan_ entries, oldest first.
    std::vector<int> iz_;
    /// Failure weight per unit; empty in the plain search.
    std::vector<std::int64_t> agirlik_;
    /// Tie-break rank per unit in the restarted search.
    std::vector<int> rasgele_;
};

} // namespace

// One plain run: ties between units follow `sira`, and the whole node budget belongs to this run.
std::optional<std::vector<BirimYeri>> yerlestirme_ara(Izgara& izgara, const std::vector<int>& sira,
                                                      std::int64_t dugum_butcesi, Saat::time_point bitis_zamani,
                                                      AramaSayaci& sayac)
{
    return Arama(izgara, sira, dugum_butcesi, bitis_zamani, sayac).calistir();
}

std::optional<std::vector<BirimYeri>> yeniden_baslatarak_ara(Izgara& izgara, const std::vector<int>& sira,
                                                             std::int64_t dugum_butcesi, Saat::time_point bitis_zamani,
                                                             AramaSayaci& sayac)
{
    // A run must at least reach the bottom once: one node per unit, with room to back up.
    const std::int64_t birim_dugum = std::max<std::int64_t>(YENIDEN_BASLATMA_DUGUMU, 2 * izgara.birim_sayisi());
    // With the fixed seed, equal inputs repeat the same runs as long as the time limit does not
    // cut in. Ties follow the drawn order here, so `sira` does not affect the choice of unit.
    return Arama(izgara, sira, dugum_butcesi, bitis_zamani, sayac).yeniden_baslatarak(birim_dugum, ARAMA_TOHUMU);
}

} // namespace cekirdek::ic
