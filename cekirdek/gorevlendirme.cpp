#include "cekirdek/gorevlendirme.h"

#include "cekirdek/metin.h"
#include "cekirdek/planlayici.h"
#include "cekirdek/yerlesim.h"

#include <QCryptographicHash>

#include <algorithm>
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

QString saat_yaz(const QTime& saat)
{
    return saat.toString(u"HH:mm"_s);
}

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

QList<Aday> aday_sirala(const QList<Aday>& adaylar, GorevRolu rol, const GorevSayaci& sayac,
                        const QList<int>& tercih)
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
    const QByteArray ozet = QCryptographicHash::hash((birim_anahtari + u'|' + metne(tur)).toUtf8(),
                                                     QCryptographicHash::Sha256);
    return QString::fromLatin1(ozet.toHex().left(16));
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
            auto it = std::find_if(ihtiyaclar_.begin(), ihtiyaclar_.end(),
                                   [&sonraki](const Ihtiyac& ihtiyac) { return ihtiyac.alan == sonraki.alan; });
            if (it == ihtiyaclar_.end())
                ihtiyaclar_.append({sonraki.alan, 1, sonraki.etiket});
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
            for (const Aday& a : adaylar_)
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
    };
    const QList<Aday>& adaylar_;
    QList<Ihtiyac> ihtiyaclar_;
};

} // namespace

GorevlendirmeSonucu gorevlendir(const Oturum& oturum, const SinavBirimi& birim, const QList<Aday>& adaylar,
                                GorevSayaci& sayac, const QList<int>& tercih_komisyon,
                                const QList<int>& tercih_gozcu, bool gozcu_farkli_brans,
                                const QList<SonrakiOturum>& sonrakiler)
{
    const QStringList alan = brans_imzasi(birim);
    const QString etiket = birim.etiket();
    const QString alanlar = birim.alan_branslari().join(u" / "_s);
    const QString zaman = oturum.tarih.toString(u"dd.MM.yyyy"_s) + u' ' + saat_yaz(oturum.saat);
    const auto alandan_mi = [&alan](const Aday& a) { return alan.contains(a.brans_anahtari); };
    const AlanKorumasi koruma(adaylar, sonrakiler);

    GorevlendirmeSonucu sonuc;
    QList<Aday> secilenler;
    const auto kalanlar = [&](const QList<Aday>& liste) {
        QList<Aday> kalan;
        for (const Aday& a : liste)
            if (!iceriyor_mu(secilenler, a.kisi.kimlik))
                kalan.append(a);
        return kalan;
    };
    // The first that spares the later sessions' field teachers, else simply the first.
    const auto sec = [&](const QList<Aday>& sirali) {
        return sirali[std::max<qsizetype>(0, koruma.ilk_zararsiz(sirali, secilenler))];
    };

    // Commission: a field teacher first, then preferably a second one; for a combined course
    // the second should come from the other field.
    QList<Aday> alan_adaylari;
    for (const Aday& a : adaylar)
        if (alandan_mi(a))
            alan_adaylari.append(a);
    alan_adaylari = aday_sirala(alan_adaylari, GorevRolu::KOMISYON_UYESI, sayac, tercih_komisyon);
    if (alan_adaylari.isEmpty())
        throw PlanlamaBasarisiz(u"%1 sınavı için %2 alanından uygun öğretmen bulunamadı (%3)."_s.arg(etiket, alanlar,
                                                                                                       zaman));
    const Aday birinci = sec(alan_adaylari);
    secilenler.append(birinci);
    alan_adaylari = kalanlar(alan_adaylari);

    QList<Aday> ikinci_adaylar = alan_adaylari;
    if (alan.size() > 1) {
        QList<Aday> farkli;
        QList<Aday> ayni;
        for (const Aday& a : std::as_const(alan_adaylari))
            (a.brans_anahtari != birinci.brans_anahtari ? farkli : ayni).append(a);
        if (farkli.isEmpty() && !ayni.isEmpty())
            sonuc.notlar.append(u"%1: birleşik dersin iki alanından yalnız %2 alanında uygun öğretmen bulundu."_s.arg(
                etiket, birinci.kisi.brans));
        ikinci_adaylar = farkli + ayni;
    }
    QString komisyon_nedeni;
    std::optional<Aday> ikinci;
    if (!ikinci_adaylar.isEmpty() && koruma.ilk_zararsiz(ikinci_adaylar, secilenler) >= 0) {
        ikinci = sec(ikinci_adaylar);
    } else {
        // No second field teacher is free, or taking one would leave a later exam of this
        // hour without any: one field teacher and another teacher, with the reason.
        const QList<Aday> digerleri = aday_sirala(kalanlar(adaylar), GorevRolu::KOMISYON_UYESI, sayac, tercih_komisyon);
        if (digerleri.isEmpty())
            throw PlanlamaBasarisiz(u"%1 sınavı için ikinci komisyon üyesi bulunamadı (%2)."_s.arg(etiket, zaman));
        if (!ikinci_adaylar.isEmpty() && koruma.ilk_zararsiz(digerleri, secilenler) < 0) {
            ikinci = ikinci_adaylar.first();
        } else {
            ikinci = sec(digerleri);
            komisyon_nedeni = ikinci_adaylar.isEmpty()
                                  ? u"Okulda ikinci %1 alan öğretmeni bulunmadığından OKY md.58/2-a uyarınca bir "
                                    u"alan öğretmeni ve bir öğretmen görevlendirildi."_s.arg(alanlar)
                                  : u"İkinci %1 alan öğretmeni aynı saatteki %2 sınavında görevli olduğundan OKY "
                                    u"md.58/2-a uyarınca bir alan öğretmeni ve bir öğretmen görevlendirildi."_s.arg(
                                        alanlar, *koruma.zarar_gorecek(ikinci_adaylar.first(), secilenler));
        }
    }
    secilenler.append(*ikinci);

    for (const Aday& uye : std::as_const(secilenler)) {
        sonuc.gorevler.append({oturum.anahtar, uye.kisi.kimlik, GorevRolu::KOMISYON_UYESI,
                               gerekce(komisyon_nedeni, uye), false, std::nullopt});
        sayac.ekle(uye.kisi.kimlik, GorevRolu::KOMISYON_UYESI);
    }

    // Proctors: preferably teachers of another branch, so that the exam's own field does not
    // watch its own paper; field teachers only fill the gap.
    const QList<Aday> kalan = kalanlar(adaylar);
    QList<Aday> disaridan;
    QList<Aday> alandan;
    for (const Aday& a : kalan)
        (alandan_mi(a) ? alandan : disaridan).append(a);
    QList<Aday> havuz = aday_sirala(disaridan, GorevRolu::GOZCU, sayac, tercih_gozcu);
    bool alandan_eklendi = false;
    const auto alandan_ekle = [&] {
        havuz += aday_sirala(alandan, GorevRolu::GOZCU, sayac, tercih_gozcu);
        alandan_eklendi = true;
        if (gozcu_farkli_brans)
            sonuc.notlar.append(
                u"%1: sınav branşından farklı yeterli gözcü bulunamadığı için aynı branştan gözcü görevlendirildi."_s
                    .arg(etiket));
    };
    if (havuz.size() < birim.salon_sayisi && !alandan.isEmpty())
        alandan_ekle();
    if (havuz.size() < birim.salon_sayisi)
        throw PlanlamaBasarisiz(u"%1 sınavı %2 salonda yapılıyor ama %3 saatinde yalnız %4 gözcü uygun."_s.arg(
            etiket, QString::number(birim.salon_sayisi), zaman, QString::number(havuz.size())));

    // Seats go down the pool; one who is the last free teacher of a later exam's field at
    // this hour waits until nobody else is left.
    QList<Aday> gozculer;
    const auto zararsizlari_al = [&](qsizetype bas) {
        for (qsizetype i = bas; i < havuz.size() && gozculer.size() < birim.salon_sayisi; ++i)
            if (!iceriyor_mu(secilenler, havuz[i].kisi.kimlik) && !koruma.zararli_mi(havuz[i], secilenler)) {
                gozculer.append(havuz[i]);
                secilenler.append(havuz[i]);
            }
    };
    zararsizlari_al(0);
    if (gozculer.size() < birim.salon_sayisi && !alandan_eklendi && !alandan.isEmpty()) {
        const qsizetype eski = havuz.size();
        alandan_ekle();
        zararsizlari_al(eski);
    }
    for (qsizetype i = 0; i < havuz.size() && gozculer.size() < birim.salon_sayisi; ++i)
        if (!iceriyor_mu(secilenler, havuz[i].kisi.kimlik)) {
            gozculer.append(havuz[i]);
            secilenler.append(havuz[i]);
        }

    for (qsizetype k = 0; k < gozculer.size(); ++k) {
        const Aday& gozcu = gozculer[k];
        const std::optional<int> salon =
            k < oturum.salon_kimlikleri.size() ? std::optional<int>(oturum.salon_kimlikleri[k]) : std::nullopt;
        sonuc.gorevler.append({oturum.anahtar, gozcu.kisi.kimlik, GorevRolu::GOZCU,
                               gozcu.yonetici_mi ? YONETICI_GEREKCESI : QString(), false, salon});
        sayac.ekle(gozcu.kisi.kimlik, GorevRolu::GOZCU);
    }
    return sonuc;
}

} // namespace ic

} // namespace cekirdek
