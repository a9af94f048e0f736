#include "cekirdek/gorevlendirme.h"

#include "cekirdek/hatalar.h"
#include "cekirdek/metin.h"
#include "cekirdek/salon_secimi.h"
#include "cekirdek/sinirlar.h"
#include "cekirdek/takvim.h"
#include "cekirdek/yerlesim.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <tuple>

using namespace Qt::StringLiterals;

namespace cekirdek {

const QString YONETICI_GEREKCESI = u"Yeterli uygun öğretmen bulunamadığından yönetici görevlendirildi; "
                                   u"Karar md.12/2-c gereği ücretlendirilmez."_s;

GorevSayaci GorevSayaci::baslangicla(const Baslangic& sayaclar)
{
    GorevSayaci sayac;
    for (auto it = sayaclar.cbegin(); it != sayaclar.cend(); ++it)
        sayac.sayilar_.insert(it.key(), {it.value().first, it.value().second});
    return sayac;
}

int GorevSayaci::toplam(int kimlik) const
{
    const auto sayi = sayilar_.value(kimlik, {0, 0});
    return sayi[0] + sayi[1];
}

int GorevSayaci::rol_sayisi(int kimlik, GorevRolu rol) const
{
    return sayilar_.value(kimlik, {0, 0})[rol == GorevRolu::KOMISYON_UYESI ? 0 : 1];
}

void GorevSayaci::ekle(int kimlik, GorevRolu rol)
{
    auto& sayi = sayilar_[kimlik];
    ++sayi[rol == GorevRolu::KOMISYON_UYESI ? 0 : 1];
}

namespace ic {

namespace {

/// The reason of one assignment: the choice's own reason, and the unpaid-duty reason of an
/// administrator after it.
QString gerekce(const QString& neden, const Aday& aday)
{
    return (aday.yonetici_mi ? neden + u' ' + YONETICI_GEREKCESI : neden).trimmed();
}

bool iceriyor_mu(const QList<Aday>& liste, int kimlik)
{
    return std::any_of(liste.cbegin(), liste.cend(), [kimlik](const Aday& a) { return a.kisi.kimlik == kimlik; });
}

} // namespace

QList<Aday> adaylar(const QList<Personel>& personel)
{
    QList<Aday> sonuc;
    sonuc.reserve(personel.size());
    for (const Personel& kisi : personel)
        sonuc.append({kisi, esitle(kisi.brans), kisi.yonetici_mi()});
    return sonuc;
}

QList<Aday> aday_sirala(const QList<Aday>& adaylar, GorevRolu rol, const GorevSayaci& sayac, const QList<int>& tercih)
{
    using Anahtar = std::tuple<bool, bool, int, int, int>;
    QList<std::pair<Anahtar, qsizetype>> anahtarlar;
    anahtarlar.reserve(adaylar.size());
    for (qsizetype i = 0; i < adaylar.size(); ++i) {
        const int kimlik = adaylar[i].kisi.kimlik;
        anahtarlar.append({Anahtar{!tercih.contains(kimlik), adaylar[i].yonetici_mi, sayac.rol_sayisi(kimlik, rol),
                                   sayac.toplam(kimlik), kimlik},
                           i});
    }
    std::stable_sort(anahtarlar.begin(), anahtarlar.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Aday> sirali;
    sirali.reserve(adaylar.size());
    for (const auto& [anahtar, sira] : anahtarlar)
        sirali.append(adaylar[sira]);
    return sirali;
}

QString oturum_anahtari(const QString& birim_anahtari, OturumTuru tur)
{
    return kisa_ozet(birim_anahtari + u'|' + metne(tur));
}

namespace {

/// Field teachers that the sessions still waiting at the same place need: per field set, how
/// many sessions and the first one's label. The placement guarantees one free field teacher
/// per session there, so a choice that spends one of them would make a later session fail.
class AlanKorumasi {
public:
    AlanKorumasi(const QList<Aday>& adaylar, const QList<SonrakiOturum>& sonrakiler) : adaylar_(adaylar)
    {
        for (const SonrakiOturum& sonraki : sonrakiler) {
            // Needs of one place share its free teachers; those of different places do not.
            auto it = std::find_if(ihtiyaclar_.begin(), ihtiyaclar_.end(), [&sonraki](const Ihtiyac& ihtiyac) {
                return ihtiyac.alan == sonraki.alan && ihtiyac.yer == sonraki.yer;
            });
            if (it == ihtiyaclar_.end())
                ihtiyaclar_.append({sonraki.alan, 1, sonraki.etiket, sonraki.havuz, sonraki.yer});
            else
                ++it->gereken;
        }
    }

    /// The label of a later session that taking `aday`, with `secilenler` already taken, would
    /// leave with too few field teachers; nothing when the choice does no harm.
    [[nodiscard]] std::optional<QString> zarar_gorecek(const Aday& aday, const QList<Aday>& secilenler) const
    {
        for (const Ihtiyac& ihtiyac : ihtiyaclar_) {
            if (!ihtiyac.alan.contains(aday.brans_anahtari))
                continue;
            int arz = 0;
            for (const Aday& a : ihtiyac.havuz ? *ihtiyac.havuz : adaylar_)
                if (ihtiyac.alan.contains(a.brans_anahtari) && !iceriyor_mu(secilenler, a.kisi.kimlik))
                    ++arz;
            if (arz - 1 < ihtiyac.gereken)
                return ihtiyac.etiket;
        }
        return std::nullopt;
    }

    [[nodiscard]] bool zararli_mi(const Aday& aday, const QList<Aday>& secilenler) const
    {
        return zarar_gorecek(aday, secilenler).has_value();
    }

    /// The first of the ordered list that does no harm, or -1.
    [[nodiscard]] qsizetype ilk_zararsiz(const QList<Aday>& sirali, const QList<Aday>& secilenler) const
    {
        for (qsizetype i = 0; i < sirali.size(); ++i)
            if (!zararli_mi(sirali[i], secilenler))
                return i;
        return -1;
    }

private:
    struct Ihtiyac {
        QStringList alan;
        int gereken = 0;
        QString etiket;
        std::optional<QList<Aday>> havuz;
        int yer = -1;
    };
    const QList<Aday>& adaylar_;
    QList<Ihtiyac> ihtiyaclar_;
};

/// The choice of one session's staff, step by step: first field teacher, second member,
/// proctors. Every step sees who is already taken.
class OturumSecimi {
public:
    OturumSecimi(const Oturum& oturum, const SinavBirimi& birim, const QList<Aday>& adaylar, GorevSayaci& sayac,
                 const QList<SonrakiOturum>& sonrakiler)
        : oturum_(oturum), birim_(birim), adaylar_(adaylar), sayac_(sayac), alan_(brans_imzasi(birim)),
          etiket_(birim.etiket()), alanlar_(birim.alan_branslari().join(u" / "_s)),
          zaman_(tarih_yaz(oturum.tarih) + u' ' + saat_yaz(oturum.saat)), koruma_(adaylar, sonrakiler)
    {
    }

    /// Commission: a field teacher first, then preferably a second one; for a combined course
    /// the second should come from the other field.
    void komisyon(const QList<int>& tercih, GorevlendirmeSonucu& sonuc)
    {
        QList<Aday> alan_adaylari;
        for (const Aday& a : adaylar_)
            if (alandan_mi(a))
                alan_adaylari.append(a);
        alan_adaylari = aday_sirala(alan_adaylari, GorevRolu::KOMISYON_UYESI, sayac_, tercih);
        if (alan_adaylari.isEmpty())
            throw PlanlamaBasarisiz(
                u"%1 sınavı için %2 alanından uygun öğretmen bulunamadı (%3)."_s.arg(etiket_, alanlar_, zaman_));
        const Aday birinci = sec(alan_adaylari);
        secilenler_.append(birinci);

        const QList<Aday> ikinci_adaylar = ikinci_alan_adaylari(kalanlar(alan_adaylari), birinci, sonuc);
        QString neden;
        secilenler_.append(ikinci_uye(ikinci_adaylar, tercih, neden));
        for (const Aday& uye : std::as_const(secilenler_)) {
            sonuc.gorevler.append({oturum_.anahtar, uye.kisi.kimlik, GorevRolu::KOMISYON_UYESI, gerekce(neden, uye),
                                   false, std::nullopt});
            sayac_.ekle(uye.kisi.kimlik, GorevRolu::KOMISYON_UYESI);
        }
    }

    /// Proctors, one per hall in hall order: preferably teachers of another branch, so that the
    /// exam's own field does not watch its own paper; field teachers only fill the gap.
    void gozculer(const QList<int>& tercih, bool farkli_brans, GorevlendirmeSonucu& sonuc)
    {
        const int gereken = birim_.salon_sayisi;
        QList<Aday> disaridan;
        QList<Aday> alandan;
        for (const Aday& a : kalanlar(adaylar_))
            (alandan_mi(a) ? alandan : disaridan).append(a);
        QList<Aday> havuz = aday_sirala(disaridan, GorevRolu::GOZCU, sayac_, tercih);
        bool alandan_eklendi = false;
        const auto alandan_ekle = [&] {
            havuz += aday_sirala(alandan, GorevRolu::GOZCU, sayac_, tercih);
            alandan_eklendi = true;
            if (farkli_brans)
                sonuc.notlar.append(u"%1: sınav branşından farklı yeterli gözcü bulunamadığı için aynı branştan "
                                    u"gözcü görevlendirildi."_s.arg(etiket_));
        };
        if (havuz.size() < gereken && !alandan.isEmpty())
            alandan_ekle();
        if (havuz.size() < gereken)
            throw PlanlamaBasarisiz(u"%1 sınavı %2 salonda yapılıyor ama %3 saatinde yalnız %4 gözcü uygun."_s.arg(
                etiket_, QString::number(gereken), zaman_, QString::number(havuz.size())));

        // Seats go down the pool; one who is the last free teacher of a later exam's field at
        // this hour waits until nobody else is left.
        QList<Aday> secilen_gozculer;
        const auto al = [&](qsizetype bas, bool zararsiz) {
            for (qsizetype i = bas; i < havuz.size() && secilen_gozculer.size() < gereken; ++i)
                if (!iceriyor_mu(secilenler_, havuz[i].kisi.kimlik) &&
                    (!zararsiz || !koruma_.zararli_mi(havuz[i], secilenler_))) {
                    secilen_gozculer.append(havuz[i]);
                    secilenler_.append(havuz[i]);
                }
        };
        al(0, true);
        if (secilen_gozculer.size() < gereken && !alandan_eklendi && !alandan.isEmpty()) {
            const qsizetype eski = havuz.size();
            alandan_ekle();
            al(eski, true);
        }
        al(0, false);

        for (qsizetype k = 0; k < secilen_gozculer.size(); ++k) {
            const Aday& gozcu = secilen_gozculer[k];
            const std::optional<int> salon =
                k < oturum_.salon_kimlikleri.size() ? std::optional<int>(oturum_.salon_kimlikleri[k]) : std::nullopt;
            sonuc.gorevler.append({oturum_.anahtar, gozcu.kisi.kimlik, GorevRolu::GOZCU,
                                   gozcu.yonetici_mi ? YONETICI_GEREKCESI : QString(), false, salon});
            sayac_.ekle(gozcu.kisi.kimlik, GorevRolu::GOZCU);
        }
    }

private:
    bool alandan_mi(const Aday& a) const { return alan_.contains(a.brans_anahtari); }

    QList<Aday> kalanlar(const QList<Aday>& liste) const
    {
        QList<Aday> kalan;
        for (const Aday& a : liste)
            if (!iceriyor_mu(secilenler_, a.kisi.kimlik))
                kalan.append(a);
        return kalan;
    }

    /// The first that spares the later sessions' field teachers, else simply the first.
    Aday sec(const QList<Aday>& sirali) const
    {
        return sirali[std::max<qsizetype>(0, koruma_.ilk_zararsiz(sirali, secilenler_))];
    }

    /// The other field teachers in the order the second seat takes them: for a combined course
    /// those of the first member's other field first, with a note when there are none.
    QList<Aday> ikinci_alan_adaylari(const QList<Aday>& alan_adaylari, const Aday& birinci,
                                     GorevlendirmeSonucu& sonuc) const
    {
        if (alan_.size() <= 1)
            return alan_adaylari;
        QList<Aday> farkli;
        QList<Aday> ayni;
        for (const Aday& a : alan_adaylari)
            (a.brans_anahtari != birinci.brans_anahtari ? farkli : ayni).append(a);
        if (farkli.isEmpty() && !ayni.isEmpty())
            sonuc.notlar.append(u"%1: birleşik dersin iki alanından yalnız %2 alanında uygun öğretmen bulundu."_s.arg(
                etiket_, birinci.kisi.brans));
        return farkli + ayni;
    }

    /// The second member: a second field teacher when one is free and not needed by a later
    /// exam of this hour, else another teacher with the reason in `neden`.
    Aday ikinci_uye(const QList<Aday>& ikinci_adaylar, const QList<int>& tercih, QString& neden) const
    {
        if (!ikinci_adaylar.isEmpty() && koruma_.ilk_zararsiz(ikinci_adaylar, secilenler_) >= 0)
            return sec(ikinci_adaylar);
        const QList<Aday> digerleri = aday_sirala(kalanlar(adaylar_), GorevRolu::KOMISYON_UYESI, sayac_, tercih);
        if (digerleri.isEmpty())
            throw PlanlamaBasarisiz(u"%1 sınavı için ikinci komisyon üyesi bulunamadı (%2)."_s.arg(etiket_, zaman_));
        if (!ikinci_adaylar.isEmpty() && koruma_.ilk_zararsiz(digerleri, secilenler_) < 0)
            return ikinci_adaylar.first();
        if (ikinci_adaylar.isEmpty())
            neden = u"Okulda ikinci %1 alan öğretmeni bulunmadığından OKY md.58/2-a uyarınca bir alan öğretmeni ve "
                    u"bir öğretmen görevlendirildi."_s.arg(alanlar_);
        else
            neden = u"İkinci %1 alan öğretmeni aynı saatteki %2 sınavında görevli olduğundan OKY md.58/2-a uyarınca "
                    u"bir alan öğretmeni ve bir öğretmen görevlendirildi."_s.arg(
                        alanlar_, *koruma_.zarar_gorecek(ikinci_adaylar.first(), secilenler_));
        return sec(digerleri);
    }

    const Oturum& oturum_;
    const SinavBirimi& birim_;
    const QList<Aday>& adaylar_;
    GorevSayaci& sayac_;
    const QStringList alan_;
    const QString etiket_;
    const QString alanlar_;
    const QString zaman_;
    const AlanKorumasi koruma_;
    QList<Aday> secilenler_;
};

} // namespace

GorevlendirmeSonucu gorevlendir(const Oturum& oturum, const SinavBirimi& birim, const QList<Aday>& adaylar,
                                GorevSayaci& sayac, const QList<int>& tercih_komisyon, const QList<int>& tercih_gozcu,
                                bool gozcu_farkli_brans, const QList<SonrakiOturum>& sonrakiler)
{
    GorevlendirmeSonucu sonuc;
    OturumSecimi secim(oturum, birim, adaylar, sayac, sonrakiler);
    secim.komisyon(tercih_komisyon, sonuc);
    secim.gozculer(tercih_gozcu, gozcu_farkli_brans, sonuc);
    return sonuc;
}

namespace {

/// One session to be held at a place: the unit and the step of its pattern (0 written,
/// 1 practical).
struct YerdekiOturum {
    int birim = 0;
    int adim = 0;
};

/// Phase 3: halls and duties, place by place in day and slot order. A session longer than a
/// slot keeps its halls and staff busy in the later slots it runs into. Each session is told
/// the fields of the sessions after it at its place, so that it does not spend the field
/// teachers the placement counted on for them.
class Gorevlendirici {
public:
    Gorevlendirici(const QList<SinavBirimi>& birimler, const PlanParametreleri& parametreler,
                   const YerlesimSonucu& yerlesim, const QList<Personel>& uygun_personel, const QList<Salon>& salonlar,
                   const GorevSayaci::Baslangic& baslangic, bool gozcu_farkli_brans)
        : birimler_(birimler), parametreler_(parametreler), yerlesim_(yerlesim),
          sayac_(GorevSayaci::baslangicla(baslangic)), gozcu_farkli_brans_(gozcu_farkli_brans)
    {
        for (const ic::Aday& aday : ic::adaylar(uygun_personel))
            adaylar_.insert(aday.kisi.kimlik, aday);
        QList<Salon> sirali = salonlar;
        std::stable_sort(sirali.begin(), sirali.end(), [](const Salon& a, const Salon& b) {
            return std::make_pair(-a.kapasite, a.kimlik) < std::make_pair(-b.kapasite, b.kimlik);
        });
        for (const Salon& salon : sirali) {
            salon_sirasi_.append(salon.kimlik);
            koltuklar_.insert(salon.kimlik, std::clamp(salon.kapasite, 0, SALON_OGRENCI_UST_SINIRI));
        }
    }

    /// Builds every session with its halls and duties into the plan, with the choice's notes.
    void calistir(Plan& plan, QStringList& notlar)
    {
        const int slot_sayisi = yerlesim_.slot_sayisi;
        for (int b = 0; b < birimler_.size(); ++b) {
            const BirimYeri& yer = yerlesim_.yerler[b];
            const Desen& desen = *yerlesim_.desenler[b][yer.ilk_slot];
            for (int adim = 0; adim < desen.baslangic_slotlari.size(); ++adim)
                yerler_[yer.gun * slot_sayisi + desen.baslangic_slotlari[adim]].append({b, adim});
        }
        for (auto& [yer, oturumlar] : yerler_)
            yerde_calistir(yer, oturumlar, plan, notlar);
    }

private:
    void yerde_calistir(int yer, QList<YerdekiOturum>& oturumlar, Plan& plan, QStringList& notlar)
    {
        const int slot_sayisi = yerlesim_.slot_sayisi;
        const int gun = yer / slot_sayisi;
        const int slot = yer % slot_sayisi;
        const QDate tarih = yerlesim_.sirali_gunler[gun];
        const QTime saat = parametreler_.slot_saatleri[slot];

        const QSet<int> mesgul_salonlar = mesgul_salon_.value(yer);
        QList<int> bos_salonlar;
        for (const int salon : std::as_const(salon_sirasi_))
            if (!mesgul_salonlar.contains(salon))
                bos_salonlar.append(salon);
        QSet<int> alinan = mesgul_personel_.value(yer);

        sirala(oturumlar);
        const QList<QList<int>> salonlar = salonlari_ver(yer, oturumlar, bos_salonlar, tarih, saat);
        for (qsizetype sira = 0; sira < oturumlar.size(); ++sira) {
            const YerdekiOturum& yerdeki = oturumlar[sira];
            const SinavBirimi& birim = birimler_[yerdeki.birim];
            Oturum oturum = oturum_kur(birim, yerdeki.adim, tarih, saat);
            oturum.salon_kimlikleri = salonlar[sira];

            const QList<ic::Aday> adaylar = bos_adaylar(yer, alinan);
            QList<ic::SonrakiOturum> sonrakiler;
            for (qsizetype sonraki = sira + 1; sonraki < oturumlar.size(); ++sonraki) {
                const int b = oturumlar[sonraki].birim;
                sonrakiler.append({yerlesim_.imzalar[yerlesim_.birim_imzalari[b]].uyeler, birimler_[b].etiket()});
            }
            sonrakiler += ilerideki_oturumlar(yer, yerdeki);
            const Tercih tercih = yerdeki.adim > 0 ? tercihler_.value(yerdeki.birim) : Tercih{};
            ic::GorevlendirmeSonucu secim = ic::gorevlendir(oturum, birim, adaylar, sayac_, tercih.komisyon,
                                                            tercih.gozcu, gozcu_farkli_brans_, sonrakiler);
            if (yerdeki.adim == 0 && birim.iki_asamali_mi())
                tercihler_.insert(yerdeki.birim, tercih_kaydi(secim.gorevler));

            QList<int> gorevliler;
            for (const Gorevlendirme& gorev : std::as_const(secim.gorevler))
                gorevliler.append(gorev.personel_kimligi);
            for (const int kimlik : std::as_const(gorevliler))
                alinan.insert(kimlik);
            devret(gun, slot, gun_dakikasi(saat) + oturum.sure_dakika, oturum.salon_kimlikleri, gorevliler);

            plan.oturumlar.append(std::move(oturum));
            plan.gorevlendirmeler += secim.gorevler;
            notlar += secim.notlar;
        }
    }

    /// Halls of the sessions of one place, in their order. Placement checked the seats of
    /// every place; a session carried over from an earlier slot may still hold halls that
    /// the sessions starting here would have needed.
    QList<QList<int>> salonlari_ver(int yer, const QList<YerdekiOturum>& oturumlar, const QList<int>& bos_salonlar,
                                    const QDate& tarih, const QTime& saat) const
    {
        const std::vector<ic::SalonTalebi> talepler = salon_talepleri(oturumlar);
        std::optional<QList<QList<int>>> salonlar = ic::yerin_salonlari(bos_salonlar, koltuklar_, talepler);
        if (salonlar && !sonrakiler_oturur_mu(yer, oturumlar, *salonlar))
            salonlar = uzunlara_gore_ver(yer, oturumlar, bos_salonlar).value_or(*salonlar);
        if (!salonlar) {
            QStringList dersler;
            for (const YerdekiOturum& o : oturumlar)
                dersler.append(birimler_[o.birim].etiket());
            throw PlanlamaBasarisiz(u"%1 %2 saatindeki sınavların öğrencileri boş salonlara sığmıyor (%3). Salon "
                                    u"ekleyin ya da uzun sınavların süresini kısaltın."_s.arg(
                                        tarih_yaz(tarih), saat_yaz(saat), dersler.join(u", "_s)));
        }
        return *std::move(salonlar);
    }

    std::vector<ic::SalonTalebi> salon_talepleri(const QList<YerdekiOturum>& oturumlar) const
    {
        std::vector<ic::SalonTalebi> talepler;
        for (const YerdekiOturum& o : oturumlar)
            talepler.push_back({birimler_[o.birim].ogrenci_sayisi(), birimler_[o.birim].salon_sayisi, o.birim});
        return talepler;
    }

    QList<YerdekiOturum> baslayanlar(int yer) const
    {
        const auto bulunan = yerler_.find(yer);
        return bulunan == yerler_.end() ? QList<YerdekiOturum>() : bulunan->second;
    }

    /// The candidates free at a place, in id order, but for those already taken.
    QList<ic::Aday> bos_adaylar(int yer, const QSet<int>& alinan) const
    {
        QList<ic::Aday> adaylar;
        for (const int kimlik : yerlesim_.musait_kumeleri[yer]) {
            const auto aday = adaylar_.constFind(kimlik);
            if (aday != adaylar_.cend() && !alinan.contains(kimlik))
                adaylar.append(*aday);
        }
        return adaylar;
    }

    /// Minute at which the sessions of a place start.
    int baslangic(int yer) const { return gun_dakikasi(parametreler_.slot_saatleri[yer % yerlesim_.slot_sayisi]); }

    /// Minute at which a session of the place ends.
    int bitis(int yer, const YerdekiOturum& o) const
    {
        return baslangic(yer) + parametreler_.oturum_suresi(birimler_[o.birim].oturum_turleri[o.adim]);
    }

    /// Later places of the same day that a session of this place still runs into.
    QList<int> surdugu_yerler(int yer, const QList<YerdekiOturum>& oturumlar) const
    {
        int son = 0;
        for (const YerdekiOturum& o : oturumlar)
            son = std::max(son, bitis(yer, o));
        QList<int> yerler;
        const int gun_sonu = yer - yer % yerlesim_.slot_sayisi + yerlesim_.slot_sayisi;
        for (int sonraki = yer + 1; sonraki < gun_sonu && baslangic(sonraki) < son; ++sonraki)
            yerler.append(sonraki);
        return yerler;
    }

    /// Sessions held at a later place that start after the given place: those starting there
    /// and those starting in between that still run there.
    QList<YerdekiOturum> oradakiler(int yer, int sonraki) const
    {
        QList<YerdekiOturum> orada;
        for (int ara = yer + 1; ara <= sonraki; ++ara)
            for (const YerdekiOturum& o : baslayanlar(ara))
                if (ara == sonraki || bitis(ara, o) > baslangic(sonraki))
                    orada.append(o);
        return orada;
    }

    /// The sessions of the later places a session runs into, each with the staff still free
    /// there: its staff are held there too, so it must not take the field teachers they need.
    QList<ic::SonrakiOturum> ilerideki_oturumlar(int yer, const YerdekiOturum& yerdeki) const
    {
        QList<ic::SonrakiOturum> ileridekiler;
        for (const int sonraki : surdugu_yerler(yer, {yerdeki})) {
            const QList<ic::Aday> havuz = bos_adaylar(sonraki, mesgul_personel_.value(sonraki));
            for (const YerdekiOturum& o : oradakiler(yer, sonraki))
                ileridekiler.append({yerlesim_.imzalar[yerlesim_.birim_imzalari[o.birim]].uyeler,
                                     birimler_[o.birim].etiket(), havuz, sonraki});
        }
        return ileridekiler;
    }

    /// Whether, with these halls taken here, the sessions of every later place that a session
    /// of this place runs into can still be seated. Sessions that start in between and still
    /// run there are seated with them.
    bool sonrakiler_oturur_mu(int yer, const QList<YerdekiOturum>& oturumlar, const QList<QList<int>>& salonlar) const
    {
        for (const int sonraki : surdugu_yerler(yer, oturumlar)) {
            QSet<int> mesgul = mesgul_salon_.value(sonraki);
            for (qsizetype i = 0; i < oturumlar.size(); ++i)
                if (bitis(yer, oturumlar[i]) > baslangic(sonraki))
                    for (const int salon : salonlar[i])
                        mesgul.insert(salon);
            QList<int> bos;
            for (const int salon : salon_sirasi_)
                if (!mesgul.contains(salon))
                    bos.append(salon);
            if (!ic::yerin_salonlari(bos, koltuklar_, salon_talepleri(oradakiler(yer, sonraki))))
                return false;
        }
        return true;
    }

    /// Halls for a place whose plain choice would leave a later exam unseated: the smallest
    /// halls that seat each session, else the halls seated together with the sessions of the
    /// later places it runs into. Absent when neither serves the later places.
    std::optional<QList<QList<int>>> uzunlara_gore_ver(int yer, const QList<YerdekiOturum>& oturumlar,
                                                       const QList<int>& bos_salonlar) const
    {
        std::optional<QList<QList<int>>> salonlar =
            ic::secerek_ver(bos_salonlar, koltuklar_, salon_talepleri(oturumlar));
        if (salonlar && sonrakiler_oturur_mu(yer, oturumlar, *salonlar))
            return salonlar;
        QList<YerdekiOturum> birlikte = oturumlar;
        for (const int sonraki : surdugu_yerler(yer, oturumlar))
            birlikte += baslayanlar(sonraki);
        salonlar = ic::secerek_ver(bos_salonlar, koltuklar_, salon_talepleri(birlikte));
        if (!salonlar)
            return std::nullopt;
        salonlar->resize(oturumlar.size());
        if (!sonrakiler_oturur_mu(yer, oturumlar, *salonlar))
            return std::nullopt;
        return salonlar;
    }

    /// Sessions of one place: more halls first, then scarce fields, course name, unit key.
    void sirala(QList<YerdekiOturum>& oturumlar) const
    {
        const auto anahtar = [this](const YerdekiOturum& o) {
            const SinavBirimi& birim = birimler_[o.birim];
            return std::make_tuple(-birim.salon_sayisi, yerlesim_.imzalar[yerlesim_.birim_imzalari[o.birim]].arz,
                                   siralama_anahtari(birim.ders_adi), birim.anahtar);
        };
        std::stable_sort(oturumlar.begin(), oturumlar.end(),
                         [&](const YerdekiOturum& a, const YerdekiOturum& b) { return anahtar(a) < anahtar(b); });
    }

    [[nodiscard]] Oturum oturum_kur(const SinavBirimi& birim, int adim, const QDate& tarih, const QTime& saat) const
    {
        const OturumTuru tur = birim.oturum_turleri[adim];
        Oturum oturum;
        oturum.anahtar = ic::oturum_anahtari(birim.anahtar, tur);
        oturum.ders_adi = birim.ders_adi;
        oturum.duzeyler = birim.duzeyler;
        oturum.ogrenci_anahtarlari = birim.ogrenci_anahtarlari;
        oturum.oturum_turu = tur;
        oturum.tarih = tarih;
        oturum.saat = saat;
        oturum.sure_dakika = parametreler_.oturum_suresi(tur);
        oturum.alan_bransi = birim.alan_bransi;
        oturum.esdeger_branslar = birim.esdeger_branslar;
        oturum.birim_anahtari = birim.iki_asamali_mi() ? birim.anahtar : QString();
        if (hafta_sonu_mu(tarih))
            oturum.hafta_sonu_gerekcesi = u"Hafta içi pencere kapasitesi yetersiz kaldığı için OKY md.58/2-ç "
                                          u"uyarınca hafta sonuna yerleştirildi."_s;
        return oturum;
    }

    /// Marks halls and staff busy in the later slots of the day that start before the end.
    void devret(int gun, int slot, int bitis, const QList<int>& salonlar, const QList<int>& gorevliler)
    {
        const int slot_sayisi = yerlesim_.slot_sayisi;
        for (int sonraki = slot + 1; sonraki < slot_sayisi; ++sonraki) {
            if (gun_dakikasi(parametreler_.slot_saatleri[sonraki]) >= bitis)
                break;
            const int yer = gun * slot_sayisi + sonraki;
            for (const int salon : salonlar)
                mesgul_salon_[yer].insert(salon);
            for (const int kimlik : gorevliler)
                mesgul_personel_[yer].insert(kimlik);
        }
    }

    struct Tercih {
        QList<int> komisyon;
        QList<int> gozcu;
    };

    static Tercih tercih_kaydi(const QList<Gorevlendirme>& gorevler)
    {
        Tercih tercih;
        for (const Gorevlendirme& gorev : gorevler)
            (gorev.rol == GorevRolu::KOMISYON_UYESI ? tercih.komisyon : tercih.gozcu).append(gorev.personel_kimligi);
        return tercih;
    }

    const QList<SinavBirimi>& birimler_;
    const PlanParametreleri& parametreler_;
    const YerlesimSonucu& yerlesim_;
    GorevSayaci sayac_;
    const bool gozcu_farkli_brans_;
    QHash<int, ic::Aday> adaylar_;
    /// Sessions by the place they start at.
    std::map<int, QList<YerdekiOturum>> yerler_;
    QList<int> salon_sirasi_;
    /// Usable seats by hall id.
    QHash<int, int> koltuklar_;
    QHash<int, QSet<int>> mesgul_salon_;
    QHash<int, QSet<int>> mesgul_personel_;
    QHash<int, Tercih> tercihler_;
};

} // namespace

void oturumlari_gorevlendir(const QList<SinavBirimi>& birimler, const PlanParametreleri& parametreler,
                            const YerlesimSonucu& yerlesim, const QList<Personel>& uygun_personel,
                            const QList<Salon>& salonlar, const GorevSayaci::Baslangic& baslangic,
                            bool gozcu_farkli_brans, Plan& plan, QStringList& notlar)
{
    Gorevlendirici(birimler, parametreler, yerlesim, uygun_personel, salonlar, baslangic, gozcu_farkli_brans)
        .calistir(plan, notlar);
}

} // namespace ic

} // namespace cekirdek
