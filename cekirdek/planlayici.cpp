#include "cekirdek/planlayici.h"

#include "cekirdek/kurallar.h"
#include "cekirdek/metin.h"
#include "cekirdek/teshis.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <tuple>

using namespace Qt::StringLiterals;

namespace cekirdek {

namespace {

QString metin_olustur(const QString& mesaj, const QStringList& teshis)
{
    if (teshis.isEmpty())
        return mesaj;
    QString metin = mesaj + u"\n"_s;
    for (const QString& satir : teshis)
        metin += u"\n• "_s + satir;
    return metin;
}

int dakika(const QTime& saat)
{
    return saat.hour() * 60 + saat.minute();
}

bool hafta_sonu_mu(const QDate& gun)
{
    return gun.dayOfWeek() >= 6;
}

const QString BASARISIZ = u"Sınav planı verilen kısıtlarla üretilemedi."_s;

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
                   const YerlesimSonucu& yerlesim, const QList<Personel>& uygun_personel,
                   const QList<Salon>& salonlar, const GorevSayaci::Baslangic& baslangic, bool gozcu_farkli_brans)
        : birimler_(birimler), parametreler_(parametreler), yerlesim_(yerlesim),
          sayac_(GorevSayaci::baslangicla(baslangic)), gozcu_farkli_brans_(gozcu_farkli_brans)
    {
        for (const ic::Aday& aday : ic::adaylar(uygun_personel))
            adaylar_.insert(aday.kisi.kimlik, aday);
        QList<Salon> sirali = salonlar;
        std::stable_sort(sirali.begin(), sirali.end(), [](const Salon& a, const Salon& b) {
            return std::make_pair(-a.kapasite, a.kimlik) < std::make_pair(-b.kapasite, b.kimlik);
        });
        for (const Salon& salon : sirali)
            salon_sirasi_.append(salon.kimlik);
    }

    /// Builds every session with its halls and duties into the plan, with the choice's notes.
    void calistir(Plan& plan, QStringList& notlar)
    {
        const int slot_sayisi = yerlesim_.slot_sayisi;
        std::map<int, QList<YerdekiOturum>> yerler;
        for (int b = 0; b < birimler_.size(); ++b) {
            const BirimYeri& yer = yerlesim_.yerler[b];
            const Desen& desen = *yerlesim_.desenler[b][yer.ilk_slot];
            for (int adim = 0; adim < desen.baslangic_slotlari.size(); ++adim)
                yerler[yer.gun * slot_sayisi + desen.baslangic_slotlari[adim]].append({b, adim});
        }
        for (auto& [yer, oturumlar] : yerler)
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
        for (qsizetype sira = 0; sira < oturumlar.size(); ++sira) {
            const YerdekiOturum& yerdeki = oturumlar[sira];
            const SinavBirimi& birim = birimler_[yerdeki.birim];
            Oturum oturum = oturum_kur(birim, yerdeki.adim, tarih, saat);
            const int alinacak = std::min<int>(birim.salon_sayisi, static_cast<int>(bos_salonlar.size()));
            oturum.salon_kimlikleri = bos_salonlar.mid(0, alinacak);
            bos_salonlar.remove(0, alinacak);

            QList<ic::Aday> adaylar;
            for (const int kimlik : yerlesim_.musait_kumeleri[yer])
                if (!alinan.contains(kimlik) && adaylar_.contains(kimlik))
                    adaylar.append(adaylar_.value(kimlik));
            QList<ic::SonrakiOturum> sonrakiler;
            for (qsizetype sonraki = sira + 1; sonraki < oturumlar.size(); ++sonraki) {
                const int b = oturumlar[sonraki].birim;
                sonrakiler.append({yerlesim_.imzalar[yerlesim_.birim_imzalari[b]].uyeler, birimler_[b].etiket()});
            }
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
            devret(gun, slot, dakika(saat) + oturum.sure_dakika, oturum.salon_kimlikleri, gorevliler);

            plan.oturumlar.append(std::move(oturum));
            plan.gorevlendirmeler += secim.gorevler;
            notlar += secim.notlar;
        }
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
            if (dakika(parametreler_.slot_saatleri[sonraki]) >= bitis)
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
    QList<int> salon_sirasi_;
    QHash<int, QSet<int>> mesgul_salon_;
    QHash<int, QSet<int>> mesgul_personel_;
    QHash<int, Tercih> tercihler_;
};

/// Phase 4 ordering: by date, start time and the Turkish order of the course name.
void oturumlari_sirala(QList<Oturum>& oturumlar)
{
    QList<std::pair<std::tuple<QDate, QTime, SiralamaAnahtari>, qsizetype>> anahtarlar;
    for (qsizetype i = 0; i < oturumlar.size(); ++i)
        anahtarlar.append({{oturumlar[i].tarih, oturumlar[i].saat, siralama_anahtari(oturumlar[i].ders_adi)}, i});
    std::stable_sort(anahtarlar.begin(), anahtarlar.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Oturum> sirali;
    sirali.reserve(oturumlar.size());
    for (const auto& [anahtar, sira] : anahtarlar)
        sirali.append(std::move(oturumlar[sira]));
    oturumlar = std::move(sirali);
}

} // namespace

PlanlamaBasarisiz::PlanlamaBasarisiz(const QString& mesaj, QStringList teshis)
    : GecersizDeger(metin_olustur(mesaj, teshis)), mesaj_(mesaj), teshis_(std::move(teshis))
{
}

int SinirOnizlemesi::etkilenen_ogrenci_sayisi() const
{
    return static_cast<int>(yukseltilen.size());
}

int SinirOnizlemesi::en_yuksek_sinir() const
{
    int enyuksek = 0;
    for (const auto& [ogrenci, sinir] : yukseltilen)
        enyuksek = std::max(enyuksek, sinir);
    return enyuksek;
}

bool SinirOnizlemesi::uygulanabilir_mi() const
{
    // A day without slots seats nobody; the dialog shows this, it must not fail on it.
    return slot_sayisi > 0 && en_yuksek_sinir() <= YukOzeti::gunluk_tavan(slot_sayisi);
}

QString SinirOnizlemesi::ozet() const
{
    if (yukseltilen.empty())
        return u"%1 gün: kimsenin günlük sınırı yükselmez."_s.arg(gun_sayisi);
    QList<int> sinirlar;
    for (const auto& [ogrenci, sinir] : yukseltilen)
        sinirlar.append(sinir);
    std::sort(sinirlar.begin(), sinirlar.end(), std::greater<>());
    QStringList yazilar;
    for (const int sinir : std::as_const(sinirlar))
        yazilar.append(QString::number(sinir));
    QString metin = u"%1 gün: %2 öğrencinin günlük sınırı %3 olur."_s.arg(
        QString::number(gun_sayisi), QString::number(etkilenen_ogrenci_sayisi()), yazilar.join(u", "_s));
    if (uygulanabilir_mi())
        return metin;
    if (en_yuksek_sinir() > GUNLUK_SINAV_TAVANI)
        return metin + u"  — GÜNDE %1 SINAV TAVANI AŞILIR (ÖDY md.5/1-k)"_s.arg(GUNLUK_SINAV_TAVANI);
    return metin + u"  — GÜNLÜK OTURUM SAATİ YETMİYOR"_s;
}

QList<SinirOnizlemesi> sinir_onizlemesi(const YukOzeti& ozet, const QList<int>& gun_secenekleri, int slot_sayisi)
{
    YukOzeti::gunluk_tavan(slot_sayisi); // refuses a slot count of zero or less at the entry
    QList<int> gunler = gun_secenekleri;
    std::sort(gunler.begin(), gunler.end());
    gunler.erase(std::unique(gunler.begin(), gunler.end()), gunler.end());
    QList<SinirOnizlemesi> onizlemeler;
    for (const int gun : std::as_const(gunler))
        onizlemeler.append({gun, ozet.kisisel_sinirlar(gun), slot_sayisi});
    return onizlemeler;
}

PlanlamaSonucu plan_uret(const QList<SinavBirimi>& birimler, const PlanParametreleri& parametreler,
                         const QList<QDate>& gunler, const QList<Personel>& personel, const QList<Salon>& salonlar,
                         const Pencere& pencere, const QString& ogretim_yili,
                         const QHash<QString, QString>& ogrenci_adlari,
                         const GorevSayaci::Baslangic& baslangic_sayaclari, bool gozcu_farkli_brans,
                         const QHash<int, QList<Musaitsizlik>>& musaitsizlikler, const Tatiller& tatiller,
                         const QList<OncekiGorev>& onceki_gorevler, std::optional<std::int64_t> dugum_butcesi,
                         double sure_butcesi)
{
    parametreler.dogrula();
    if (birimler.isEmpty())
        throw PlanlamaBasarisiz(u"Planlanacak aktif sorumluluk kaydı yok."_s);
    if (salonlar.isEmpty())
        throw PlanlamaBasarisiz(u"Plan üretmeden önce en az bir sınav salonu tanımlanmalıdır."_s);
    QList<Personel> uygun;
    for (const Personel& kisi : personel)
        if (kisi.gorev_alabilir_mi())
            uygun.append(kisi);
    std::stable_sort(uygun.begin(), uygun.end(), [](const Personel& a, const Personel& b) {
        return a.kimlik < b.kimlik;
    });
    if (uygun.isEmpty())
        throw PlanlamaBasarisiz(u"Görev alabilecek personel yok. Müdür ve rehber öğretmenlere sınav görevi verilmez; "
                                u"e-Okul personel listesini içe aktardığınızdan emin olun."_s);
    const YukOzeti ozet =
        yuk_ozeti(birimler, parametreler.iki_asamali_sayim, parametreler.ogrenci_gunluk_sinav_siniri);

    // Phases 1 and 2: day count, personal limits and the place of every unit.
    const YerlesimSonucu yerlesim =
        yerlesim_bul(birimler, parametreler, ozet, gunler, personel, musaitsizlikler,
                     static_cast<int>(salonlar.size()), ogrenci_adlari, dugum_butcesi, sure_butcesi);
    switch (yerlesim.durum) {
    case YerlesimDurumu::GUN_YOK:
        throw PlanlamaBasarisiz(u"Seçilen pencerede planlanabilir gün yok."_s);
    case YerlesimDurumu::SINIR_YETMEZ:
        throw PlanlamaBasarisiz(BASARISIZ, {yerlesim.sinir_iletisi});
    case YerlesimDurumu::BULUNAMADI:
        throw PlanlamaBasarisiz(BASARISIZ, ic::teshis_uret(birimler, yerlesim, ozet,
                                                           static_cast<int>(salonlar.size()), ogrenci_adlari));
    case YerlesimDurumu::BASARILI:
        break;
    }

    // Phase 3: halls, commissions and proctors.
    PlanlamaSonucu sonuc;
    sonuc.plan.parametreler = parametreler;
    QStringList notlar;
    Gorevlendirici(birimler, parametreler, yerlesim, uygun, salonlar, baslangic_sayaclari, gozcu_farkli_brans)
        .calistir(sonuc.plan, notlar);

    // Phase 4: the finished plan passes the same validation as every edited plan.
    oturumlari_sirala(sonuc.plan.oturumlar);
    DogrulamaBaglami baglam;
    baglam.pencere = pencere;
    for (const Personel& kisi : personel)
        baglam.personel.insert(kisi.kimlik, kisi);
    baglam.ogrenci_adlari = ogrenci_adlari;
    for (const SinavBirimi& birim : birimler)
        if (birim.iki_asamali_mi())
            baglam.iki_asamali_dersler.insert(birim.ders_adi);
    baglam.ogretim_yili = ogretim_yili;
    for (const auto& [ogrenci, sinir] : yerlesim.kisisel_sinirlar)
        baglam.kisisel_gunluk_sinir.insert(ogrenci, sinir);
    baglam.onceki_gorevler = onceki_gorevler;
    baglam.tatiller = tatiller;
    baglam.musaitsizlikler = musaitsizlikler;
    QHash<int, Salon> salon_haritasi;
    for (const Salon& salon : salonlar)
        salon_haritasi.insert(salon.kimlik, salon);
    sonuc.ihlaller = dogrula_plan(sonuc.plan, baglam, salon_haritasi);

    const auto hafta_sonu = std::count_if(sonuc.plan.oturumlar.cbegin(), sonuc.plan.oturumlar.cend(),
                                          [](const Oturum& o) { return hafta_sonu_mu(o.tarih); });
    if (hafta_sonu > 0)
        notlar.append(u"%1 oturum hafta sonuna yerleştirildi."_s.arg(hafta_sonu));
    if (!yerlesim.kisisel_sinirlar.empty()) {
        const SinirOnizlemesi sinirlar{yerlesim.gun_sayisi, yerlesim.kisisel_sinirlar, yerlesim.slot_sayisi};
        notlar.append(u"%1 öğrencinin günlük sınav sınırı yükseltildi (en çok %2); ikiyi geçmemesi esastır "
                      u"(ÖDY md.5/1-k), ayrıntı ihlal listesinde."_s.arg(
                          QString::number(sinirlar.etkilenen_ogrenci_sayisi()),
                          QString::number(sinirlar.en_yuksek_sinir())));
    }
    sonuc.plan.notlar = notlar;
    sonuc.notlar = notlar;
    sonuc.yukseltilen_sinirlar = yerlesim.kisisel_sinirlar;
    sonuc.kullanilan_gun_sayisi = sonuc.plan.gun_sayisi();
    return sonuc;
}

} // namespace cekirdek
