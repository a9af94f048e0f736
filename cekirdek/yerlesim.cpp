#include "cekirdek/yerlesim.h"

#include "cekirdek/hatalar.h"
#include "cekirdek/kurallar.h"
#include "cekirdek/metin.h"

#include <algorithm>
#include <numeric>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace cekirdek {

namespace {

int dakika(const QTime& saat)
{
    return saat.hour() * 60 + saat.minute();
}

bool hafta_ici_mi(const QDate& gun)
{
    return gun.dayOfWeek() <= 5;
}

} // namespace

QList<std::optional<Desen>> yerlesim_desenleri(const SinavBirimi& birim, const PlanParametreleri& parametreler)
{
    const QList<QTime>& saatler = parametreler.slot_saatleri;
    const int slot_sayisi = static_cast<int>(saatler.size());
    QList<std::optional<Desen>> desenler;
    desenler.reserve(slot_sayisi);
    for (int ilk = 0; ilk < slot_sayisi; ++ilk) {
        Desen desen;
        int imlec = ilk;
        int onceki_bitis = 0;
        bool olur_mu = true;
        for (qsizetype sira = 0; sira < birim.oturum_turleri.size(); ++sira) {
            if (sira > 0) {
                // The next session may begin only in a slot that starts after the previous ends.
                while (imlec < slot_sayisi && dakika(saatler[imlec]) < onceki_bitis)
                    ++imlec;
                if (imlec >= slot_sayisi) {
                    olur_mu = false;
                    break;
                }
            }
            const int bitis = dakika(saatler[imlec]) + parametreler.oturum_suresi(birim.oturum_turleri[sira]);
            desen.baslangic_slotlari.append(imlec);
            for (int slot = imlec; slot < slot_sayisi && dakika(saatler[slot]) < bitis; ++slot)
                desen.kapsam.append(slot);
            onceki_bitis = bitis;
        }
        desenler.append(olur_mu ? std::optional<Desen>(std::move(desen)) : std::nullopt);
    }
    return desenler;
}

QStringList brans_imzasi(const SinavBirimi& birim)
{
    QStringList imza;
    for (const QString& brans : birim.alan_branslari()) {
        const QString anahtar = esitle(brans);
        if (!anahtar.isEmpty())
            imza.append(anahtar);
    }
    std::sort(imza.begin(), imza.end());
    imza.erase(std::unique(imza.begin(), imza.end()), imza.end());
    return imza;
}

QList<QDate> gunleri_sirala(const QList<QDate>& gunler)
{
    QList<QDate> sirali = gunler;
    std::sort(sirali.begin(), sirali.end(), [](const QDate& a, const QDate& b) {
        return std::make_pair(!hafta_ici_mi(a), a) < std::make_pair(!hafta_ici_mi(b), b);
    });
    sirali.erase(std::unique(sirali.begin(), sirali.end()), sirali.end());
    return sirali;
}

namespace ic {

QList<int> musait_kume(const QList<Personel>& personel, const QHash<int, QList<Musaitsizlik>>& musaitsizlikler,
                       const QDate& tarih, const QTime& saat, int sure_dakika)
{
    QList<int> kume;
    for (const Personel& kisi : personel) {
        const auto kayitlar = musaitsizlikler.constFind(kisi.kimlik);
        if (kayitlar == musaitsizlikler.cend() || !musait_degil_mi(*kayitlar, tarih, saat, sure_dakika))
            kume.append(kisi.kimlik);
    }
    std::sort(kume.begin(), kume.end());
    return kume;
}

std::vector<int> zorluk_sirasi(const QList<SinavBirimi>& birimler, const QList<int>& birim_arzlari)
{
    using Anahtar = std::tuple<int, int, int, int, SiralamaAnahtari, QString>;
    std::vector<Anahtar> anahtarlar;
    anahtarlar.reserve(birimler.size());
    for (qsizetype b = 0; b < birimler.size(); ++b) {
        const SinavBirimi& birim = birimler[b];
        anahtarlar.emplace_back(birim_arzlari.value(b), -birim.salon_sayisi, -birim.slot_ihtiyaci(),
                                -birim.ogrenci_sayisi(), siralama_anahtari(birim.ders_adi), birim.anahtar);
    }
    std::vector<int> sira(birimler.size());
    std::iota(sira.begin(), sira.end(), 0);
    std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) { return anahtarlar[a] < anahtarlar[b]; });
    return sira;
}

Izgara::Izgara(int gun_sayisi, int slot_sayisi, int salon_adedi, std::vector<int> yer_gorevli,
               std::vector<int> yer_brans_arzi)
    : gun_sayisi_(gun_sayisi), slot_sayisi_(slot_sayisi), salon_adedi_(salon_adedi),
      yer_gorevli_(std::move(yer_gorevli)), yer_brans_arzi_(std::move(yer_brans_arzi)),
      slot_salon_(static_cast<std::size_t>(gun_sayisi) * slot_sayisi),
      slot_gorevli_(static_cast<std::size_t>(gun_sayisi) * slot_sayisi), gun_yuku_(gun_sayisi),
      slot_brans_(yer_brans_arzi_.size())
{
}

void Izgara::hazirla(const QList<SinavBirimi>& birimler, const std::function<int(const SinavBirimi&)>& yuk_fn,
                     const std::function<int(const QString&)>& sinir_fn,
                     const QList<QList<std::optional<QList<int>>>>& kapsamlar, const QList<int>& imza_nolari)
{
    QStringList ogrenciler;
    for (const SinavBirimi& birim : birimler)
        ogrenciler += birim.ogrenci_anahtarlari;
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
            if (birim.ogrenci_sozcukleri.empty() || birim.ogrenci_sozcukleri.back().first != ogrenci / 64)
                birim.ogrenci_sozcukleri.emplace_back(ogrenci / 64, 0);
            birim.ogrenci_sozcukleri.back().second |= Sozcuk{1} << (ogrenci % 64);
        }
        birim.imza = imza_nolari.value(b);
        birim.yuk = yuk_fn(kaynak);
        auto yuk = std::find(yukler_.begin(), yukler_.end(), birim.yuk);
        if (yuk == yukler_.end())
            yuk = yukler_.insert(yukler_.end(), birim.yuk);
        birim.yuk_no = static_cast<int>(yuk - yukler_.begin());
        birim.salon = kaynak.salon_sayisi;
        birim.gorevli = kaynak.gorevli_ihtiyaci();
        const QList<std::optional<QList<int>>> birim_kapsami = kapsamlar.value(b);
        for (int ilk = 0; ilk < slot_sayisi_; ++ilk) {
            const std::optional<QList<int>> kapsam = birim_kapsami.value(ilk);
            if (!kapsam) {
                birim.kapsam_araligi.emplace_back(0, -1);
                birim.kapsam_maskeleri.push_back(0);
                continue;
            }
            birim.kapsam_araligi.emplace_back(static_cast<int>(kapsam_.size()), static_cast<int>(kapsam->size()));
            std::uint64_t maske = 0;
            for (const int slot : *kapsam) {
                kapsam_.push_back(slot);
                maske |= slot < 64 ? std::uint64_t{1} << slot : ~std::uint64_t{0};
            }
            birim.kapsam_maskeleri.push_back(maske);
        }
    }

    const std::size_t birim_sayisi = birimler_.size();
    ortak_.assign(birim_sayisi * birim_sayisi, 0);
    for (const std::vector<int>& liste : ogrenci_birimleri)
        for (const int a : liste)
            for (const int b : liste)
                ortak_[a * birim_sayisi + b] = 1;

    std::fill(slot_salon_.begin(), slot_salon_.end(), 0);
    std::fill(slot_gorevli_.begin(), slot_gorevli_.end(), 0);
    std::fill(gun_yuku_.begin(), gun_yuku_.end(), 0);
    std::fill(slot_brans_.begin(), slot_brans_.end(), 0);
    const auto yer_sayisi = static_cast<std::size_t>(gun_sayisi_) * slot_sayisi_;
    ogrenci_gun_.assign(static_cast<std::size_t>(ogrenci_sayisi) * gun_sayisi_, 0);
    ogrenci_slot_.assign(yer_sayisi * sozcuk_sayisi_, 0);
    sinirda_.assign(yukler_.size() * gun_sayisi_ * sozcuk_sayisi_, 0);
    // A load above a student's limit keeps him out of that unit on every day.
    for (std::size_t j = 0; j < yukler_.size(); ++j)
        for (int ogrenci = 0; ogrenci < ogrenci_sayisi; ++ogrenci)
            if (yukler_[j] > ogrenci_siniri_[ogrenci])
                for (int gun = 0; gun < gun_sayisi_; ++gun)
                    sinirda_[(j * gun_sayisi_ + gun) * sozcuk_sayisi_ + ogrenci / 64] |= Sozcuk{1} << (ogrenci % 64);
}

bool Izgara::sigar_mi(int birim_no, int gun, int ilk_slot) const
{
    const Birim& birim = birimler_[birim_no];
    const auto [bas, uzunluk] = birim.kapsam_araligi[ilk_slot];
    if (uzunluk < 0)
        return false;
    const int yer_sayisi = gun_sayisi_ * slot_sayisi_;
    const int taban = gun * slot_sayisi_;
    const int* kapsam = kapsam_.data() + bas;
    const int imza_tabani = birim.imza * yer_sayisi;
    for (int k = 0; k < uzunluk; ++k) {
        const int yer = taban + kapsam[k];
        if (slot_salon_[yer] + birim.salon > salon_adedi_ || slot_gorevli_[yer] + birim.gorevli > yer_gorevli_[yer]
            || slot_brans_[imza_tabani + yer] + 1 > yer_brans_arzi_[imza_tabani + yer])
            return false;
    }
    // Students: one word test per 64 students, against the day's limits and each covered slot.
    const Sozcuk* sinirda =
        sinirda_.data() + (static_cast<std::size_t>(birim.yuk_no) * gun_sayisi_ + gun) * sozcuk_sayisi_;
    for (const auto& [sozcuk, bitler] : birim.ogrenci_sozcukleri)
        if ((sinirda[sozcuk] & bitler) != 0)
            return false;
    for (int k = 0; k < uzunluk; ++k) {
        const Sozcuk* dolu = ogrenci_slot_.data() + static_cast<std::size_t>(taban + kapsam[k]) * sozcuk_sayisi_;
        for (const auto& [sozcuk, bitler] : birim.ogrenci_sozcukleri)
            if ((dolu[sozcuk] & bitler) != 0)
                return false;
    }
    return true;
}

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
    }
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
            hedef = sayi + yukler_[j] > ogrenci_siniri_[ogrenci] ? (hedef | bit) : (hedef & ~bit);
        }
        for (int k = 0; k < uzunluk; ++k) {
            Sozcuk& dolu = ogrenci_slot_[static_cast<std::size_t>(taban + kapsam[k]) * sozcuk_sayisi_ + sozcuk];
            dolu = Isaret > 0 ? (dolu | bit) : (dolu & ~bit);
        }
    }
}

void Izgara::yerlestir(int birim_no, int gun, int ilk_slot)
{
    uygula<1>(birim_no, gun, ilk_slot);
}

void Izgara::geri_al(int birim_no, int gun, int ilk_slot)
{
    uygula<-1>(birim_no, gun, ilk_slot);
}

IzgaraKapasitesi Izgara::kapasite() const
{
    IzgaraKapasitesi kapasite;
    const std::size_t yer_sayisi = slot_gorevli_.size();
    for (const int gorevli : yer_gorevli_)
        kapasite.gorevli += gorevli;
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
    Arama(Izgara& izgara, const std::vector<int>& sira, std::int64_t butce, Saat::time_point bitis,
          AramaSayaci& sayac)
        : izgara_(izgara), birim_sayisi_(izgara.birim_sayisi()), slot_sayisi_(izgara.slot_sayisi()),
          yer_sayisi_(izgara.gun_sayisi() * izgara.slot_sayisi()), butce_(butce), bitis_(bitis), sayac_(sayac),
          oncelik_(birim_sayisi_), alan_(static_cast<std::size_t>(birim_sayisi_) * yer_sayisi_, 0),
          alan_boyu_(birim_sayisi_, 0), yerlesti_mi_(birim_sayisi_, 0), yerler_(birim_sayisi_),
          adaylar_(birim_sayisi_)
    {
        for (std::size_t rutbe = 0; rutbe < sira.size(); ++rutbe)
            oncelik_[sira[rutbe]] = static_cast<int>(rutbe);
    }

    std::optional<std::vector<BirimYeri>> calistir()
    {
        for (int b = 0; b < birim_sayisi_; ++b) {
            for (int yer = 0; yer < yer_sayisi_; ++yer) {
                if (izgara_.sigar_mi(b, yer / slot_sayisi_, yer % slot_sayisi_)) {
                    alan_[b * yer_sayisi_ + yer] = 1;
                    ++alan_boyu_[b];
                }
            }
            if (alan_boyu_[b] == 0)
                return std::nullopt;
        }
        if (!adim(0))
            return std::nullopt;
        return yerler_;
    }

private:
    bool butce_bitti_mi()
    {
        if (sayac_.dugum > butce_)
            return true;
        if (Saat::now() > bitis_)
            sayac_.sure_doldu_mu = true;
        return sayac_.sure_doldu_mu;
    }

    int birim_sec() const
    {
        int secilen = -1;
        for (int b = 0; b < birim_sayisi_; ++b) {
            if (yerlesti_mi_[b] != 0)
                continue;
            if (secilen < 0 || alan_boyu_[b] < alan_boyu_[secilen]
                || (alan_boyu_[b] == alan_boyu_[secilen] && oncelik_[b] < oncelik_[secilen]))
                secilen = b;
        }
        return secilen;
    }

    /// The candidate places of a unit: least-loaded day, least-used place, earliest day and slot.
    void adaylari_diz(int birim, std::vector<int>& adaylar) const
    {
        adaylar.clear();
        const std::uint8_t* alan = alan_.data() + static_cast<std::size_t>(birim) * yer_sayisi_;
        for (int yer = 0; yer < yer_sayisi_; ++yer)
            if (alan[yer] != 0)
                adaylar.push_back(yer);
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
                if (!izgara_.sigar_mi(b, gun, slot)) {
                    alan[slot] = 0;
                    --alan_boyu_[b];
                    iz_.push_back(b * yer_sayisi_ + taban + slot);
                }
            }
            if (alan_boyu_[b] == 0)
                return false;
        }
        return true;
    }

    void geri_yukle(std::size_t isaret)
    {
        while (iz_.size() > isaret) {
            const int kayit = iz_.back();
            iz_.pop_back();
            alan_[kayit] = 1;
            ++alan_boyu_[kayit / yer_sayisi_];
        }
    }

    bool adim(int derinlik)
    {
        if (derinlik == birim_sayisi_)
            return true;
        ++sayac_.dugum;
        if (butce_bitti_mi())
            return false;
        const int birim = birim_sec();
        std::vector<int>& adaylar = adaylar_[derinlik];
        adaylari_diz(birim, adaylar);
        for (const int yer : adaylar) {
            const int gun = yer / slot_sayisi_;
            const int slot = yer % slot_sayisi_;
            izgara_.yerlestir(birim, gun, slot);
            yerlesti_mi_[birim] = 1;
            yerler_[birim] = BirimYeri{gun, slot};
            const std::size_t isaret = iz_.size();
            if (ileri_denetle(birim, gun, izgara_.kapsam_maskesi(birim, slot)) && adim(derinlik + 1))
                return true;
            geri_yukle(isaret);
            yerlesti_mi_[birim] = 0;
            izgara_.geri_al(birim, gun, slot);
            if (butce_bitti_mi())
                return false;
        }
        return false;
    }

    Izgara& izgara_;
    const int birim_sayisi_;
    const int slot_sayisi_;
    const int yer_sayisi_;
    const std::int64_t butce_;
    const Saat::time_point bitis_;
    AramaSayaci& sayac_;
    std::vector<int> oncelik_;
    std::vector<std::uint8_t> alan_;
    std::vector<int> alan_boyu_;
    std::vector<std::uint8_t> yerlesti_mi_;
    std::vector<BirimYeri> yerler_;
    /// One candidate buffer per depth, reused across nodes.
    std::vector<std::vector<int>> adaylar_;
    std::vector<int> iz_;
};

} // namespace

std::optional<std::vector<BirimYeri>> yerlestirme_ara(Izgara& izgara, const std::vector<int>& sira,
                                                     std::int64_t dugum_butcesi, Saat::time_point bitis_zamani,
                                                     AramaSayaci& sayac)
{
    return Arama(izgara, sira, dugum_butcesi, bitis_zamani, sayac).calistir();
}

} // namespace ic

namespace {

/// What every attempt shares: eligible staff, signatures and their supply per place over all
/// ordered days, the units' coverage and the difficulty order.
struct Hazirlik {
    int slot_sayisi = 0;
    /// Per signature k and global place p (over all ordered days): k × P + p.
    std::vector<int> brans_arzi;
    QList<QList<std::optional<QList<int>>>> kapsamlar;
    std::vector<int> sira;
};

void imzalari_numarala(const QList<SinavBirimi>& birimler, YerlesimSonucu& sonuc)
{
    QList<QStringList> imzalar;
    for (const SinavBirimi& birim : birimler)
        imzalar.append(brans_imzasi(birim));
    QList<QStringList> farkli = imzalar;
    const auto once_mi = [](const QStringList& a, const QStringList& b) {
        return std::lexicographical_compare(a.cbegin(), a.cend(), b.cbegin(), b.cend());
    };
    std::sort(farkli.begin(), farkli.end(), once_mi);
    farkli.erase(std::unique(farkli.begin(), farkli.end()), farkli.end());
    for (const QStringList& uyeler : std::as_const(farkli))
        sonuc.imzalar.append(BransImzasi{uyeler, QString(), 0});
    for (qsizetype b = 0; b < birimler.size(); ++b) {
        const auto yer = std::lower_bound(farkli.cbegin(), farkli.cend(), imzalar[b], once_mi);
        const int no = static_cast<int>(yer - farkli.cbegin());
        sonuc.birim_imzalari.append(no);
        QStringList adlar;
        for (const QString& brans : birimler[b].alan_branslari())
            if (!brans.trimmed().isEmpty())
                adlar.append(brans);
        sonuc.imzalar[no].ad = adlar.join(u" / "_s);
    }
}

/// Eligible staff, the availability set of every place, and each signature's supply both in
/// all and per place.
std::vector<int> musaitligi_hesapla(const QList<Personel>& personel,
                                    const QHash<int, QList<Musaitsizlik>>& musaitsizlikler,
                                    const PlanParametreleri& parametreler, YerlesimSonucu& sonuc)
{
    QList<Personel> uygunlar;
    for (const Personel& kisi : personel)
        if (kisi.gorev_alabilir_mi())
            uygunlar.append(kisi);
    std::sort(uygunlar.begin(), uygunlar.end(), [](const Personel& a, const Personel& b) { return a.kimlik < b.kimlik; });

    const auto imza_sayisi = sonuc.imzalar.size();
    QHash<int, std::vector<std::uint8_t>> uyelik;
    for (const Personel& kisi : std::as_const(uygunlar)) {
        sonuc.uygun_personel.append(kisi.kimlik);
        std::vector<std::uint8_t> uye_mi(imza_sayisi, 0);
        const QString anahtar = esitle(kisi.brans);
        for (qsizetype k = 0; k < imza_sayisi; ++k) {
            if (sonuc.imzalar[k].uyeler.contains(anahtar)) {
                uye_mi[k] = 1;
                ++sonuc.imzalar[k].arz;
            }
        }
        uyelik.insert(kisi.kimlik, std::move(uye_mi));
    }

    const int sure = std::max(parametreler.oturum_suresi_dakika, parametreler.uygulama_suresi_dakika);
    const int yer_sayisi = static_cast<int>(sonuc.sirali_gunler.size()) * sonuc.slot_sayisi;
    std::vector<int> brans_arzi(imza_sayisi * yer_sayisi, 0);
    for (const QDate& gun : std::as_const(sonuc.sirali_gunler)) {
        for (const QTime& saat : parametreler.slot_saatleri) {
            const int yer = static_cast<int>(sonuc.musait_kumeleri.size());
            sonuc.musait_kumeleri.append(ic::musait_kume(uygunlar, musaitsizlikler, gun, saat, sure));
            for (const int kimlik : std::as_const(sonuc.musait_kumeleri.back())) {
                const std::vector<std::uint8_t>& uye_mi = uyelik[kimlik];
                for (qsizetype k = 0; k < imza_sayisi; ++k)
                    brans_arzi[k * yer_sayisi + yer] += uye_mi[k];
            }
        }
    }
    return brans_arzi;
}

Hazirlik hazirla(const QList<SinavBirimi>& birimler, const PlanParametreleri& parametreler,
                 const QList<Personel>& personel, const QHash<int, QList<Musaitsizlik>>& musaitsizlikler,
                 YerlesimSonucu& sonuc)
{
    Hazirlik hazirlik;
    hazirlik.slot_sayisi = sonuc.slot_sayisi;
    imzalari_numarala(birimler, sonuc);
    hazirlik.brans_arzi = musaitligi_hesapla(personel, musaitsizlikler, parametreler, sonuc);
    QList<int> birim_arzlari;
    for (const SinavBirimi& birim : birimler) {
        sonuc.desenler.append(yerlesim_desenleri(birim, parametreler));
        QList<std::optional<QList<int>>> kapsam;
        for (const std::optional<Desen>& desen : std::as_const(sonuc.desenler.back()))
            kapsam.append(desen ? std::optional<QList<int>>(desen->kapsam) : std::nullopt);
        hazirlik.kapsamlar.append(std::move(kapsam));
    }
    for (const int no : std::as_const(sonuc.birim_imzalari))
        birim_arzlari.append(sonuc.imzalar[no].arz);
    hazirlik.sira = ic::zorluk_sirasi(birimler, birim_arzlari);
    return hazirlik;
}

/// The grid of the first `gun_sayisi` ordered days with the given personal limits.
ic::Izgara izgara_kur(const QList<SinavBirimi>& birimler, const PlanParametreleri& parametreler,
                      const YerlesimSonucu& sonuc, const Hazirlik& hazirlik, int gun_sayisi, int salon_adedi,
                      const std::map<QString, int>& sinirlar)
{
    const int slot_sayisi = hazirlik.slot_sayisi;
    const int yer_sayisi = gun_sayisi * slot_sayisi;
    const int tum_yerler = static_cast<int>(sonuc.musait_kumeleri.size());
    std::vector<int> yer_gorevli(yer_sayisi);
    for (int yer = 0; yer < yer_sayisi; ++yer)
        yer_gorevli[yer] = static_cast<int>(sonuc.musait_kumeleri[yer].size());
    const auto imza_sayisi = static_cast<std::size_t>(sonuc.imzalar.size());
    std::vector<int> yer_brans_arzi(imza_sayisi * yer_sayisi);
    for (std::size_t k = 0; k < imza_sayisi; ++k)
        std::copy_n(hazirlik.brans_arzi.begin() + k * tum_yerler, yer_sayisi, yer_brans_arzi.begin() + k * yer_sayisi);

    ic::Izgara izgara(gun_sayisi, slot_sayisi, salon_adedi, std::move(yer_gorevli), std::move(yer_brans_arzi));
    const IkiAsamaliSayim sayim = parametreler.iki_asamali_sayim;
    const int varsayilan = parametreler.ogrenci_gunluk_sinav_siniri;
    izgara.hazirla(
        birimler, [sayim](const SinavBirimi& birim) { return birim.sinav_yuku(sayim); },
        [&sinirlar, varsayilan](const QString& ogrenci) {
            const auto bulunan = sinirlar.find(ogrenci);
            return bulunan == sinirlar.end() ? varsayilan : bulunan->second;
        },
        hazirlik.kapsamlar, sonuc.birim_imzalari);
    return izgara;
}

std::optional<std::map<QString, int>> sinirlar_denenir(const YukOzeti& ozet, int gun_sayisi, int slot_sayisi,
                                                       const QHash<QString, QString>& adlar, QString* ileti = nullptr)
{
    try {
        return ozet.kisisel_sinirlar(gun_sayisi, slot_sayisi, adlar);
    } catch (const GecersizDeger& hata) {
        if (ileti != nullptr)
            *ileti = hata.ileti();
        return std::nullopt;
    }
}

} // namespace

YerlesimSonucu yerlesim_bul(const QList<SinavBirimi>& birimler, const PlanParametreleri& parametreler,
                            const YukOzeti& ozet, const QList<QDate>& gunler, const QList<Personel>& personel,
                            const QHash<int, QList<Musaitsizlik>>& musaitsizlikler, int salon_adedi,
                            const QHash<QString, QString>& ogrenci_adlari, std::optional<std::int64_t> dugum_butcesi,
                            double sure_butcesi_sn)
{
    const auto bitis = ic::Saat::now() + std::chrono::duration_cast<ic::Saat::duration>(
                                             std::chrono::duration<double>(std::max(0.0, sure_butcesi_sn)));
    YerlesimSonucu sonuc;
    sonuc.sirali_gunler = gunleri_sirala(gunler);
    sonuc.slot_sayisi = static_cast<int>(parametreler.slot_saatleri.size());
    const int slot_sayisi = sonuc.slot_sayisi;
    const int tum_gunler = static_cast<int>(sonuc.sirali_gunler.size());

    // Phase 1: the day count and whether its personal limits can hold at all.
    const bool hedef_var_mi = parametreler.hedef_gun_sayisi.has_value();
    const int istenen = hedef_var_mi ? *parametreler.hedef_gun_sayisi : ozet.onerilen_gun_sayisi(slot_sayisi);
    const int ilk_gun = std::min(istenen, tum_gunler);
    if (ilk_gun <= 0) {
        sonuc.durum = YerlesimDurumu::GUN_YOK;
        return sonuc;
    }
    const int ust_gun = hedef_var_mi ? ilk_gun : tum_gunler;
    sonuc.ust_gun_sayisi = ust_gun;
    if (!sinirlar_denenir(ozet, ilk_gun, slot_sayisi, ogrenci_adlari, &sonuc.sinir_iletisi)
        && (hedef_var_mi || ilk_gun == tum_gunler)) {
        sonuc.durum = YerlesimDurumu::SINIR_YETMEZ;
        return sonuc;
    }
    sonuc.sinir_iletisi.clear();

    // Phase 2: one attempt per day count, from the chosen one up.
    const Hazirlik hazirlik = hazirla(birimler, parametreler, personel, musaitsizlikler, sonuc);
    const auto hafta_ici_gunleri =
        static_cast<int>(std::count_if(sonuc.sirali_gunler.cbegin(), sonuc.sirali_gunler.cend(), hafta_ici_mi));
    for (int gun_sayisi = ilk_gun; gun_sayisi <= ust_gun; ++gun_sayisi) {
        if (ic::Saat::now() > bitis)
            break;
        const std::optional<std::map<QString, int>> sinirlar =
            sinirlar_denenir(ozet, gun_sayisi, slot_sayisi, ogrenci_adlari);
        if (!sinirlar)
            continue;
        ic::Izgara izgara = izgara_kur(birimler, parametreler, sonuc, hazirlik, gun_sayisi, salon_adedi, *sinirlar);
        sonuc.son_izgara = izgara.kapasite();
        const bool genis_mi = gun_sayisi == ust_gun || gun_sayisi == hafta_ici_gunleri || hedef_var_mi;
        const std::int64_t butce = dugum_butcesi.value_or(0) != 0
                                       ? *dugum_butcesi
                                       : (genis_mi ? HEDEF_GUN_DUGUM_BUTCESI : DENEME_DUGUM_BUTCESI);
        ic::AramaSayaci sayac;
        const std::optional<std::vector<BirimYeri>> yerler =
            ic::yerlestirme_ara(izgara, hazirlik.sira, butce, bitis, sayac);
        sonuc.denemeler.append(DenemeIstatistigi{gun_sayisi, butce, sayac.dugum, yerler.has_value()});
        if (yerler) {
            sonuc.durum = YerlesimDurumu::BASARILI;
            sonuc.gun_sayisi = gun_sayisi;
            sonuc.kisisel_sinirlar = *sinirlar;
            sonuc.yerler = QList<BirimYeri>(yerler->cbegin(), yerler->cend());
            return sonuc;
        }
        if (sayac.sure_doldu_mu)
            break;
    }
    sonuc.durum = YerlesimDurumu::BULUNAMADI;
    return sonuc;
}

} // namespace cekirdek
