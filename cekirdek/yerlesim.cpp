#include "cekirdek/yerlesim.h"

#include "cekirdek/hatalar.h"
#include "cekirdek/kurallar.h"
#include "cekirdek/metin.h"
#include "cekirdek/onarim.h"
#include "cekirdek/takvim.h"

#include <algorithm>
#include <numeric>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace cekirdek {

// Tries each slot as the first start and walks the sessions forward from it. With slots at 09:00,
// 10:00 and 11:00 and sessions of 90 and 60 minutes, a start in slot 0 ends at 10:30, covers slots
// 0 and 1, and puts the second session in slot 2. A start in slot 1 ends at 11:30 and leaves no
// slot for the second session, so that entry is absent. Slot times must ascend, since both scans
// stop at the first slot that is late enough.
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
                while (imlec < slot_sayisi && gun_dakikasi(saatler[imlec]) < onceki_bitis)
                    ++imlec;
                if (imlec >= slot_sayisi) {
                    olur_mu = false;
                    break;
                }
            }
            const int bitis = gun_dakikasi(saatler[imlec]) + parametreler.oturum_suresi(birim.oturum_turleri[sira]);
            desen.baslangic_slotlari.append(imlec);
            // A slot counts as covered when it starts before the session ends; one that starts
            // exactly at the end stays free.
            for (int slot = imlec; slot < slot_sayisi && gun_dakikasi(saatler[slot]) < bitis; ++slot)
                desen.kapsam.append(slot);
            onceki_bitis = bitis;
        }
        // An absent entry is kept rather than skipped, so that the index in the list remains the
        // first slot.
        desenler.append(olur_mu ? std::optional<Desen>(std::move(desen)) : std::nullopt);
    }
    return desenler;
}

int slot_ihtiyaci(const QList<std::optional<Desen>>& desenler)
{
    // Zero doubles as "nothing found yet", which is why it also comes back when no pattern exists.
    int enaz = 0;
    for (const auto& desen : desenler)
        if (desen && (enaz == 0 || desen->kapsam.size() < enaz))
            enaz = static_cast<int>(desen->kapsam.size());
    return enaz;
}

QStringList brans_imzasi(const SinavBirimi& birim)
{
    QStringList imza;
    for (const QString& brans : birim.alan_branslari()) {
        const QString anahtar = esitle(brans);
        if (!anahtar.isEmpty())
            imza.append(anahtar);
    }
    // Sorting makes units that list the same branches in a different order compare equal, and puts
    // duplicates side by side, where `std::unique` can drop them.
    std::sort(imza.begin(), imza.end());
    imza.erase(std::unique(imza.begin(), imza.end()), imza.end());
    return imza;
}

QList<QDate> gunleri_sirala(const QList<QDate>& gunler)
{
    QList<QDate> sirali = gunler;
    std::sort(sirali.begin(), sirali.end(), [](const QDate& a, const QDate& b) {
        // False sorts before true, so weekdays lead and weekend days enter a plan only once the
        // day count exceeds the number of weekdays.
        return std::make_pair(hafta_sonu_mu(a), a) < std::make_pair(hafta_sonu_mu(b), b);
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
        // A person without any record of unavailability counts as free.
        const auto kayitlar = musaitsizlikler.constFind(kisi.kimlik);
        if (kayitlar == musaitsizlikler.cend() || !musait_degil_mi(*kayitlar, tarih, saat, sure_dakika))
            kume.append(kisi.kimlik);
    }
    std::sort(kume.begin(), kume.end());
    return kume;
}

std::vector<int> salon_koltuklari(const QList<Salon>& salonlar)
{
    std::vector<int> koltuklar;
    koltuklar.reserve(salonlar.size());
    // A negative capacity counts as 0 seats.
    for (const Salon& salon : salonlar)
        koltuklar.push_back(std::clamp(salon.kapasite, 0, SALON_OGRENCI_UST_SINIRI));
    std::sort(koltuklar.begin(), koltuklar.end(), std::greater<>());
    return koltuklar;
}

std::vector<int> zorluk_sirasi(const QList<SinavBirimi>& birimler, const QList<int>& birim_arzlari)
{
    using Anahtar = std::tuple<int, int, int, int, SiralamaAnahtari, QString>;
    std::vector<Anahtar> anahtarlar;
    anahtarlar.reserve(birimler.size());
    for (qsizetype b = 0; b < birimler.size(); ++b) {
        const SinavBirimi& birim = birimler[b];
        // The tuple is compared in ascending order, so counts that should come first when large
        // are negated, while the branch supply is not. A unit with supply 2 precedes one with
        // supply 5 whatever their halls; at equal supply, 3 halls (-3) precede 1 hall (-1).
        anahtarlar.emplace_back(birim_arzlari.value(b), -birim.salon_sayisi, -birim.slot_ihtiyaci(),
                                -birim.ogrenci_sayisi(), siralama_anahtari(birim.ders_adi), birim.anahtar);
    }
    std::vector<int> sira(birimler.size());
    std::iota(sira.begin(), sira.end(), 0);
    // Indices are sorted instead of the units, because the search and the result refer to units by
    // their position in the input. Units with identical keys keep their input order.
    std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) { return anahtarlar[a] < anahtarlar[b]; });
    return sira;
}

} // namespace ic

namespace {

/// What every attempt shares: eligible staff, signatures and their supply per place over all
/// ordered days, the units' coverage and the difficulty order.
struct Hazirlik {
    int slot_sayisi = 0;
    /// Per signature k and global place p (over all ordered days): k × P + p.
    std::vector<int> brans_arzi;
    // Per unit and first slot, the covered slots of the pattern, absent where the pattern is
    // absent.
    QList<QList<std::optional<QList<int>>>> kapsamlar;
    std::vector<int> sira;
    std::vector<int> salon_koltuklari;
    /// What all units together take in hall-slots, staff-slots and, per signature, field
    /// teacher-slots at the least: a grid with less cannot hold them.
    std::int64_t salon_slot_ihtiyaci = 0;
    std::int64_t gorevli_slot_ihtiyaci = 0;
    std::vector<std::int64_t> imza_slot_ihtiyaci;
};

/// Whether the grid's capacities can hold the units at all, which a failed search cannot tell.
bool kapasite_yeter_mi(const Hazirlik& hazirlik, const ic::Izgara& izgara, int salon_adedi)
{
    // These are necessary conditions only: false rules a placement out, true does not promise one.
    // With 5 days, 4 slots and 3 halls there are 60 hall-slots, so units that need 61 fail here.
    const IzgaraKapasitesi kapasite = izgara.kapasite();
    if (hazirlik.salon_slot_ihtiyaci > std::int64_t{izgara.gun_sayisi()} * izgara.slot_sayisi() * salon_adedi ||
        hazirlik.gorevli_slot_ihtiyaci > kapasite.gorevli)
        return false;
    for (std::size_t k = 0; k < hazirlik.imza_slot_ihtiyaci.size() && k < kapasite.brans.size(); ++k)
        if (hazirlik.imza_slot_ihtiyaci[k] > kapasite.brans[k])
            return false;
    return true;
}

// Gives equal signatures one number. Signatures [b], [a], [b] reduce to the distinct list [a],
// [b], and the units get numbers 1, 0, 1. A unit without a usable branch has the empty member
// list, which no staff member matches, so its supply stays 0.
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
        // The binary search must use the same comparison as the sort above. It finds an exact
        // match because the distinct list was made from these very signatures.
        const auto yer = std::lower_bound(farkli.cbegin(), farkli.cend(), imzalar[b], once_mi);
        const int no = static_cast<int>(yer - farkli.cbegin());
        sonuc.birim_imzalari.append(no);
        QStringList adlar;
        for (const QString& brans : birimler[b].alan_branslari())
            if (!brans.trimmed().isEmpty())
                adlar.append(brans);
        // The display name keeps the branches as written, not their equality keys.
        sonuc.imzalar[no].ad = adlar.join(u" / "_s);
    }
}

/// Eligible staff, the availability set of every place, and each signature's supply both in
/// all and per place.
std::vector<int> musaitligi_hesapla(const QList<Personel>& personel,
                                    const QHash<int, QList<Musaitsizlik>>& musaitsizlikler,
                                    const PlanParametreleri& parametreler, YerlesimSonucu& sonuc)
{
    // Needs the signatures, ordered days and slot count already in `sonuc`, since they size the
    // supply table.
    const QList<Personel> uygunlar = gorev_alabilenler(personel);

    const auto imza_sayisi = sonuc.imzalar.size();
    // One row of 0/1 flags per person, so that counting supply below is plain addition instead of
    // a string comparison for each place.
    QHash<int, std::vector<std::uint8_t>> uyelik;
    for (const Personel& kisi : std::as_const(uygunlar)) {
        sonuc.uygun_personel.append(kisi.kimlik);
        std::vector<std::uint8_t> uye_mi(imza_sayisi, 0);
        const QString anahtar = esitle(kisi.brans);
        for (qsizetype k = 0; k < imza_sayisi; ++k) {
            // A person whose branch belongs to several signatures counts in each of them, so
            // supplies of different signatures must not be added up as if they were separate
            // people.
            if (sonuc.imzalar[k].uyeler.contains(anahtar)) {
                uye_mi[k] = 1;
                ++sonuc.imzalar[k].arz;
            }
        }
        uyelik.insert(kisi.kimlik, std::move(uye_mi));
    }

    // The longer of the two lengths is used, so a person listed as free at a place is free there
    // for either kind of session.
    const int sure = std::max(parametreler.oturum_suresi_dakika, parametreler.uygulama_suresi_dakika);
    const int yer_sayisi = static_cast<int>(sonuc.sirali_gunler.size()) * sonuc.slot_sayisi;
    std::vector<int> brans_arzi(imza_sayisi * yer_sayisi, 0);
    for (const QDate& gun : std::as_const(sonuc.sirali_gunler)) {
        for (const QTime& saat : parametreler.slot_saatleri) {
            // The number of sets so far is the index of the new one. With days outside and slots
            // inside this gives d × S + s: with 4 slots, day 2 and slot 1 land at 9.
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

/// Per unit, the slots it covers from each first slot.
QList<QList<std::optional<QList<int>>>> kapsamlar(const QList<QList<std::optional<Desen>>>& desenler)
{
    QList<QList<std::optional<QList<int>>>> sonuc;
    for (const QList<std::optional<Desen>>& birim_desenleri : desenler) {
        QList<std::optional<QList<int>>> kapsam;
        for (const std::optional<Desen>& desen : birim_desenleri)
            kapsam.append(desen ? std::optional<QList<int>>(desen->kapsam) : std::nullopt);
        sonuc.append(std::move(kapsam));
    }
    return sonuc;
}

Hazirlik hazirla(const QList<SinavBirimi>& birimler, const PlanParametreleri& parametreler,
                 const QList<Personel>& personel, const QHash<int, QList<Musaitsizlik>>& musaitsizlikler,
                 const QList<Salon>& salonlar, YerlesimSonucu& sonuc)
{
    Hazirlik hazirlik;
    hazirlik.slot_sayisi = sonuc.slot_sayisi;
    hazirlik.salon_koltuklari = ic::salon_koltuklari(salonlar);
    imzalari_numarala(birimler, sonuc);
    hazirlik.brans_arzi = musaitligi_hesapla(personel, musaitsizlikler, parametreler, sonuc);
    QList<int> birim_arzlari;
    for (const SinavBirimi& birim : birimler)
        sonuc.desenler.append(yerlesim_desenleri(birim, parametreler));
    hazirlik.kapsamlar = kapsamlar(sonuc.desenler);
    for (const int no : std::as_const(sonuc.birim_imzalari))
        birim_arzlari.append(sonuc.imzalar[no].arz);
    hazirlik.imza_slot_ihtiyaci.assign(sonuc.imzalar.size(), 0);
    for (qsizetype b = 0; b < birimler.size(); ++b) {
        const std::int64_t slot = slot_ihtiyaci(sonuc.desenler[b]);
        hazirlik.salon_slot_ihtiyaci += slot * birimler[b].salon_sayisi;
        hazirlik.gorevli_slot_ihtiyaci += slot * birimler[b].gorevli_ihtiyaci();
        hazirlik.imza_slot_ihtiyaci[sonuc.birim_imzalari[b]] += slot;
    }
    hazirlik.sira = ic::zorluk_sirasi(birimler, birim_arzlari);
    return hazirlik;
}

/// The grid of the first `gun_sayisi` ordered days with the given personal limits.
ic::Izgara izgara_kur(const QList<SinavBirimi>& birimler, const PlanParametreleri& parametreler,
                      const YerlesimSonucu& sonuc, const QList<QList<std::optional<QList<int>>>>& kapsamlar,
                      const std::vector<int>& salon_koltuklari, int gun_sayisi, const std::map<QString, int>& sinirlar)
{
    const int slot_sayisi = sonuc.slot_sayisi;
    const int yer_sayisi = gun_sayisi * slot_sayisi;
    const int tum_yerler = static_cast<int>(sonuc.musait_kumeleri.size());
    std::vector<int> yer_gorevli(yer_sayisi);
    for (int yer = 0; yer < yer_sayisi; ++yer)
        yer_gorevli[yer] = static_cast<int>(sonuc.musait_kumeleri[yer].size());
    const auto imza_sayisi = static_cast<std::size_t>(sonuc.imzalar.size());
    std::vector<int> yer_brans_arzi(imza_sayisi * yer_sayisi);
    for (std::size_t k = 0; k < imza_sayisi; ++k)
        std::copy_n(sonuc.brans_arzi.begin() + k * tum_yerler, yer_sayisi, yer_brans_arzi.begin() + k * yer_sayisi);

    ic::Izgara izgara(gun_sayisi, slot_sayisi, salon_koltuklari, std::move(yer_gorevli), std::move(yer_brans_arzi));
    const IkiAsamaliSayim sayim = parametreler.iki_asamali_sayim;
    const int varsayilan = parametreler.ogrenci_gunluk_sinav_siniri;
    izgara.hazirla(
        birimler, [sayim](const SinavBirimi& birim) { return birim.sinav_yuku(sayim); },
        [&sinirlar, varsayilan](const QString& ogrenci) {
            const auto bulunan = sinirlar.find(ogrenci);
            return bulunan == sinirlar.end() ? varsayilan : bulunan->second;
        },
        kapsamlar, sonuc.birim_imzalari);
    return izgara;
}

// Turns the exception for unattainable limits into an absent value, so that callers can go on to
// another day count. Other exceptions pass through.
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

/// What one day count's searches found.
struct GunDenemesi {
    std::optional<std::vector<BirimYeri>> yerler;
    /// No placement exists at this day count: the plain search ran through without running out
    /// of nodes, or the grid's capacities cannot hold the units.
    bool kanitli_mi = false;
    bool sure_doldu_mu = false;
};

/// The searches at one day count, each only when the ones before failed: the plain search,
/// the restarted one, and the repair search. `butce` is the plain search's node budget and
/// `verilen_butce` a caller's budget replacing the restarted search's.
GunDenemesi gunu_dene(ic::Izgara& izgara, const Hazirlik& hazirlik, int salon_adedi, int gun_sayisi, std::int64_t butce,
                      std::optional<std::int64_t> verilen_butce, ic::Saat::time_point bitis,
                      QList<DenemeIstatistigi>& denemeler)
{
    GunDenemesi deneme;
    ic::AramaSayaci sayac;
    deneme.yerler = ic::yerlestirme_ara(izgara, hazirlik.sira, butce, bitis, sayac);
    denemeler.append(DenemeIstatistigi{gun_sayisi, butce, sayac.dugum, deneme.yerler.has_value()});
    deneme.sure_doldu_mu = sayac.sure_doldu_mu;
    if (deneme.yerler || deneme.sure_doldu_mu)
        return deneme;
    if (sayac.dugum <= butce || !kapasite_yeter_mi(hazirlik, izgara, salon_adedi)) {
        deneme.kanitli_mi = true;
        return deneme;
    }
    // The plain search's order can trap it where a placement exists; a day more is the user's
    // cost, so the same day count gets stronger chances first.
    const std::int64_t guclu_butce = verilen_butce.value_or(GUCLU_DUGUM_BUTCESI);
    sayac = {};
    // Half of the time left at most, so that a larger day count still gets its turn.
    const auto simdi = ic::Saat::now();
    const auto guclu_bitis = simdi + (bitis - simdi) / 2;
    deneme.yerler = ic::yeniden_baslatarak_ara(izgara, hazirlik.sira, guclu_butce, guclu_bitis, sayac);
    denemeler.append(DenemeIstatistigi{gun_sayisi, guclu_butce, sayac.dugum, deneme.yerler.has_value(), true});
    deneme.sure_doldu_mu = sayac.sure_doldu_mu && ic::Saat::now() > bitis;
    if (deneme.yerler || deneme.sure_doldu_mu)
        return deneme;
    // Depth-first search keeps undoing the same last choices; the repair search moves the
    // units that stand in each other's way instead, within steps in proportion to the school.
    const std::int64_t adim_butcesi = ic::ONARIM_BIRIM_ADIMI * izgara.birim_sayisi();
    ic::OnarimSayaci onarim;
    deneme.yerler =
        ic::onararak_ara(izgara, hazirlik.sira, adim_butcesi, ic::Saat::now() + (bitis - ic::Saat::now()) / 2, onarim);
    denemeler.append(DenemeIstatistigi{gun_sayisi, adim_butcesi, onarim.adim, deneme.yerler.has_value(), false, true});
    deneme.sure_doldu_mu = onarim.sure_doldu_mu && ic::Saat::now() > bitis;
    return deneme;
}

/// Without a target, fewer days than the placement found, one less at a time while a placement
/// is found and no student's daily limit rises; the last one found is kept.
void daha_az_gun_dene(const QList<SinavBirimi>& birimler, const PlanParametreleri& parametreler, const YukOzeti& ozet,
                      const QHash<QString, QString>& ogrenci_adlari, const Hazirlik& hazirlik, int salon_adedi,
                      std::optional<std::int64_t> dugum_butcesi, ic::Saat::time_point bitis, YerlesimSonucu& sonuc)
{
    const std::optional<std::int64_t> verilen = dugum_butcesi.value_or(0) != 0 ? dugum_butcesi : std::nullopt;
    for (int gun_sayisi = sonuc.gun_sayisi - 1; gun_sayisi > 0 && ic::Saat::now() <= bitis; --gun_sayisi) {
        const std::optional<std::map<QString, int>> sinirlar =
            sinirlar_denenir(ozet, gun_sayisi, sonuc.slot_sayisi, ogrenci_adlari);
        if (!sinirlar || *sinirlar != sonuc.kisisel_sinirlar)
            return;
        ic::Izgara izgara = izgara_kur(birimler, parametreler, sonuc, hazirlik.kapsamlar, hazirlik.salon_koltuklari,
                                       gun_sayisi, *sinirlar);
        if (!kapasite_yeter_mi(hazirlik, izgara, salon_adedi))
            return;
        const GunDenemesi deneme = gunu_dene(izgara, hazirlik, salon_adedi, gun_sayisi,
                                             verilen.value_or(DENEME_DUGUM_BUTCESI), verilen, bitis, sonuc.denemeler);
        if (!deneme.yerler)
            return;
        sonuc.gun_sayisi = gun_sayisi;
        sonuc.yerler = QList<BirimYeri>(deneme.yerler->cbegin(), deneme.yerler->cend());
    }
}

} // namespace

ic::Izgara ic::yerlesim_izgarasi(const QList<SinavBirimi>& birimler, const PlanParametreleri& parametreler,
                                 const QList<Salon>& salonlar, const YerlesimSonucu& yerlesim)
{
    ic::Izgara izgara = izgara_kur(birimler, parametreler, yerlesim, kapsamlar(yerlesim.desenler),
                                   ic::salon_koltuklari(salonlar), yerlesim.gun_sayisi, yerlesim.kisisel_sinirlar);
    for (qsizetype b = 0; b < yerlesim.yerler.size(); ++b)
        izgara.yerlestir(static_cast<int>(b), yerlesim.yerler[b].gun, yerlesim.yerler[b].ilk_slot);
    return izgara;
}

YerlesimSonucu yerlesim_bul(const QList<SinavBirimi>& birimler, const PlanParametreleri& parametreler,
                            const YukOzeti& ozet, const QList<QDate>& gunler, const QList<Personel>& personel,
                            const QHash<int, QList<Musaitsizlik>>& musaitsizlikler, const QList<Salon>& salonlar,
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
    const auto salon_adedi = static_cast<int>(salonlar.size());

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
    if (!sinirlar_denenir(ozet, ilk_gun, slot_sayisi, ogrenci_adlari, &sonuc.sinir_iletisi) &&
        (hedef_var_mi || ilk_gun == tum_gunler)) {
        sonuc.durum = YerlesimDurumu::SINIR_YETMEZ;
        return sonuc;
    }
    sonuc.sinir_iletisi.clear();

    // Phase 2: one attempt per day count, from the chosen one up.
    const Hazirlik hazirlik = hazirla(birimler, parametreler, personel, musaitsizlikler, salonlar, sonuc);
    sonuc.brans_arzi = hazirlik.brans_arzi;
    const auto hafta_ici_gunleri =
        static_cast<int>(std::count_if(sonuc.sirali_gunler.cbegin(), sonuc.sirali_gunler.cend(),
                                       [](const QDate& gun) { return !hafta_sonu_mu(gun); }));
    // Until the upper count has been tried, a failure is for want of time.
    sonuc.karar_verilemedi_mi = true;
    for (int gun_sayisi = ilk_gun; gun_sayisi <= ust_gun; ++gun_sayisi) {
        if (ic::Saat::now() > bitis)
            break;
        const std::optional<std::map<QString, int>> sinirlar =
            sinirlar_denenir(ozet, gun_sayisi, slot_sayisi, ogrenci_adlari);
        if (!sinirlar) {
            if (gun_sayisi == ust_gun)
                sonuc.karar_verilemedi_mi = false;
            continue;
        }
        ic::Izgara izgara = izgara_kur(birimler, parametreler, sonuc, hazirlik.kapsamlar, hazirlik.salon_koltuklari,
                                       gun_sayisi, *sinirlar);
        sonuc.son_izgara = izgara.kapasite();
        const bool genis_mi = gun_sayisi == ust_gun || gun_sayisi == hafta_ici_gunleri || hedef_var_mi;
        const std::int64_t butce = dugum_butcesi.value_or(0) != 0
                                       ? *dugum_butcesi
                                       : (genis_mi ? HEDEF_GUN_DUGUM_BUTCESI : DENEME_DUGUM_BUTCESI);
        const GunDenemesi deneme =
            gunu_dene(izgara, hazirlik, salon_adedi, gun_sayisi, butce,
                      dugum_butcesi.value_or(0) != 0 ? dugum_butcesi : std::nullopt, bitis, sonuc.denemeler);
        if (gun_sayisi == ust_gun)
            sonuc.karar_verilemedi_mi = !deneme.kanitli_mi;
        if (deneme.yerler) {
            sonuc.karar_verilemedi_mi = false;
            sonuc.durum = YerlesimDurumu::BASARILI;
            sonuc.gun_sayisi = gun_sayisi;
            sonuc.kisisel_sinirlar = *sinirlar;
            sonuc.yerler = QList<BirimYeri>(deneme.yerler->cbegin(), deneme.yerler->cend());
            // Below a count that failed on the way up nothing is tried: it would fail again.
            if (!hedef_var_mi && gun_sayisi == ilk_gun)
                daha_az_gun_dene(birimler, parametreler, ozet, ogrenci_adlari, hazirlik, salon_adedi, dugum_butcesi,
                                 bitis, sonuc);
            return sonuc;
        }
        if (deneme.sure_doldu_mu)
            break;
    }
    sonuc.durum = YerlesimDurumu::BULUNAMADI;
    return sonuc;
}

} // namespace cekirdek
