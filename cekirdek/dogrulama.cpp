#include "cekirdek/dogrulama.h"

#include "cekirdek/metin.h"

#include <QStringView>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace cekirdek {

QString DogrulamaBaglami::ogrenci_etiketi(const QString& anahtar) const
{
    return ogrenci_adlari.value(anahtar, anahtar);
}

int DogrulamaBaglami::sinir(const QString& ogrenci, int varsayilan) const
{
    return kisisel_gunluk_sinir.value(ogrenci, varsayilan);
}

namespace {

constexpr qint64 GUN_SANIYESI = 24 * 60 * 60;

QString sayi(qint64 deger)
{
    return QString::number(deger);
}

char16_t rakam(int sayi)
{
    return char16_t(u'0' + sayi);
}

/// HH:MM, or with seconds HH:MM:SS as record keys carry it. Formatted by hand: the messages
/// and keys of a large plan need thousands of these and QTime::toString is slow.
QString saat_metni(const QTime& saat, bool saniyeli = false)
{
    if (!saat.isValid()) {
        return {};
    }
    const char16_t metin[8] = {rakam(saat.hour() / 10),   rakam(saat.hour() % 10),   u':',
                               rakam(saat.minute() / 10), rakam(saat.minute() % 10), u':',
                               rakam(saat.second() / 10), rakam(saat.second() % 10)};
    return QString::fromUtf16(metin, saniyeli ? 8 : 5);
}

/// YYYY-MM-DD as record keys carry it.
QString iso_tarih(const QDate& tarih)
{
    const int yil = tarih.year();
    if (!tarih.isValid() || yil < 0 || yil > 9999) {
        return tarih.toString(Qt::ISODate);
    }
    const char16_t metin[10] = {rakam(yil / 1000),           rakam(yil / 100 % 10),        rakam(yil / 10 % 10),
                                rakam(yil % 10),             u'-',                         rakam(tarih.month() / 10),
                                rakam(tarih.month() % 10),   u'-',                         rakam(tarih.day() / 10),
                                rakam(tarih.day() % 10)};
    return QString::fromUtf16(metin, 10);
}

QString birlestir(QStringList parcalar, bool sirala)
{
    if (sirala) {
        std::sort(parcalar.begin(), parcalar.end());
    }
    return parcalar.join(u", "_s);
}

/// Runs the checks over one plan. Everything that is looked up more than once (session of a
/// key, sessions of a student, person or hall, equality keys) is indexed once up front, so a
/// plan of a few hundred sessions validates in a few milliseconds: editing validates twice
/// per change.
class Dogrulayici {
public:
    Dogrulayici(const Plan& plan, const DogrulamaBaglami& baglam, const SalonEslemesi& salonlar)
        : plan_(plan), baglam_(baglam), salonlar_(salonlar), oturumlar_(plan.oturumlar)
    {
        dizinle();
    }

    QList<Ihlal> calistir();

private:
    const Plan& plan_;
    const DogrulamaBaglami& baglam_;
    const SalonEslemesi& salonlar_;
    const QList<Oturum>& oturumlar_;

    /// Start and end of each session in seconds on one continuous clock (Julian day based).
    QList<qint64> bas_;
    QList<qint64> bit_;
    /// Session key to the index of the first session with it.
    QHash<QString, int> anahtar_dizini_;
    /// Session key to the indices of its assignments, in list order.
    QHash<QString, QList<int>> oturum_gorevleri_;
    /// Sessions of each student, each session once, ordered by start and plan order.
    QHash<QString, QList<int>> ogrenci_oturumlari_;
    /// The same, students in ascending key order.
    std::vector<std::pair<QString, QList<int>>> sirali_ogrenciler_;
    QHash<QString, QString> esit_onbellek_;
    /// What the duty checks ask of a known person, worked out once per person.
    struct KisiBilgisi {
        const Personel* kayit = nullptr;
        QString brans_anahtari;
        bool gorev_alabilir = true;
    };
    QHash<int, KisiBilgisi> kisi_bilgileri_;
    const KisiBilgisi& kisi_bilgisi(int kimlik);
    QList<Ihlal> bulgular_;

    void dizinle();
    void ekle(const QString& kural, const QString& kayit, const QString& ileti,
              std::optional<Ciddiyet> ciddiyet = std::nullopt)
    {
        bulgular_.append(ihlal(kural, kayit, ileti, ciddiyet));
    }
    const QString& esit(const QString& metin);
    QString kisi(int kimlik) const;
    QString salon_adi(int kimlik) const;
    QString tarih_iso(int i) const { return iso_tarih(oturumlar_[i].tarih); }
    QString saat_iso(int i) const { return saat_metni(oturumlar_[i].saat, true); }
    QString tarih_yazisi(int i) const { return tarih_yaz(oturumlar_[i].tarih); }
    QString saat_yazisi(int i) const { return saat_metni(oturumlar_[i].saat); }
    bool ayni_gun(int a, int b) const { return oturumlar_[a].tarih == oturumlar_[b].tarih; }
    void sirala_zamana_gore(QList<int>& dizinler) const;
    QString dersler(const QList<int>& dizinler) const;

    void pencere();
    void basvuru();
    void birlestirme();
    void hafta_sonu();
    void iki_asama();
    void tatil();
    void sure();
    void ogrenci_cakismalari();
    void gunluk_sayi();
    void gorevler();
    void gorev_sayilari(int i);
    void musaitlik();
    void personel_cakismalari();
    void yillik_sayac();
    void salon_cakismalari();

    /// Reports every same-start group of more than one session through `bildir(ilk, grup)`.
    template <typename Bildir>
    void ayni_baslangic(const QList<int>& sirali, Bildir&& bildir) const;
    /// Reports every running clash through `bildir(ilk_baslayan, suren_metni)`.
    template <typename Bildir>
    void suren_cakismalar(const QList<int>& sirali, Bildir&& bildir) const;
};

void Dogrulayici::dizinle()
{
    const qsizetype n = oturumlar_.size();
    bas_.reserve(n);
    bit_.reserve(n);
    anahtar_dizini_.reserve(n);
    oturum_gorevleri_.reserve(n);
    ogrenci_oturumlari_.reserve(n * 3);
    for (int i = 0; i < n; ++i) {
        const Oturum& o = oturumlar_[i];
        // An invalid date or time sorts as day 0 / midnight instead of overflowing the clock.
        const qint64 gun = o.tarih.isValid() ? o.tarih.toJulianDay() : 0;
        const qint64 bas = gun * GUN_SANIYESI + o.saat.msecsSinceStartOfDay() / 1000;
        bas_.append(bas);
        bit_.append(bas + qint64(o.sure_dakika) * 60);
        anahtar_dizini_.insert(o.anahtar, anahtar_dizini_.value(o.anahtar, i));
        for (const QString& ogrenci : o.ogrenci_anahtarlari) {
            QList<int>& liste = ogrenci_oturumlari_[ogrenci];
            // A student listed twice in one session sits it once.
            if (liste.isEmpty() || liste.back() != i) {
                liste.append(i);
            }
        }
    }
    sirali_ogrenciler_.reserve(ogrenci_oturumlari_.size());
    for (auto it = ogrenci_oturumlari_.begin(); it != ogrenci_oturumlari_.end(); ++it) {
        sirala_zamana_gore(it.value());
        sirali_ogrenciler_.emplace_back(it.key(), it.value());
    }
    std::sort(sirali_ogrenciler_.begin(), sirali_ogrenciler_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int g = 0; g < plan_.gorevlendirmeler.size(); ++g) {
        oturum_gorevleri_[plan_.gorevlendirmeler[g].oturum_anahtari].append(g);
    }
}

const QString& Dogrulayici::esit(const QString& metin)
{
    auto bulunan = esit_onbellek_.find(metin);
    if (bulunan == esit_onbellek_.end()) {
        bulunan = esit_onbellek_.insert(metin, esitle(metin));
    }
    return bulunan.value();
}

const Dogrulayici::KisiBilgisi& Dogrulayici::kisi_bilgisi(int kimlik)
{
    auto bulunan = kisi_bilgileri_.find(kimlik);
    if (bulunan == kisi_bilgileri_.end()) {
        KisiBilgisi bilgi;
        if (const auto kayit = baglam_.personel.constFind(kimlik); kayit != baglam_.personel.cend()) {
            bilgi.kayit = &kayit.value();
            bilgi.brans_anahtari = esit(kayit->brans);
            bilgi.gorev_alabilir = kayit->gorev_alabilir_mi();
        }
        bulunan = kisi_bilgileri_.insert(kimlik, bilgi);
    }
    return bulunan.value();
}

QString Dogrulayici::kisi(int kimlik) const
{
    const auto bulunan = baglam_.personel.constFind(kimlik);
    return bulunan == baglam_.personel.cend() ? QString::number(kimlik) : bulunan->ad;
}

QString Dogrulayici::salon_adi(int kimlik) const
{
    const auto bulunan = salonlar_.constFind(kimlik);
    return bulunan == salonlar_.cend() ? QString::number(kimlik) : bulunan->ad;
}

void Dogrulayici::sirala_zamana_gore(QList<int>& dizinler) const
{
    std::stable_sort(dizinler.begin(), dizinler.end(), [this](int a, int b) { return bas_[a] < bas_[b]; });
}

QString Dogrulayici::dersler(const QList<int>& dizinler) const
{
    QStringList adlar;
    adlar.reserve(dizinler.size());
    for (const int i : dizinler) {
        adlar.append(oturumlar_[i].ders_adi);
    }
    return birlestir(adlar, true);
}

template <typename Bildir>
void Dogrulayici::ayni_baslangic(const QList<int>& sirali, Bildir&& bildir) const
{
    for (qsizetype p = 0; p < sirali.size();) {
        qsizetype son = p + 1;
        while (son < sirali.size() && bas_[sirali[son]] == bas_[sirali[p]]) {
            ++son;
        }
        if (son - p > 1) {
            bildir(sirali[p], sirali.mid(p, son - p));
        }
        p = son;
    }
}

template <typename Bildir>
void Dogrulayici::suren_cakismalar(const QList<int>& sirali, Bildir&& bildir) const
{
    for (qsizetype p = 0; p < sirali.size();) {
        const qint64 an = bas_[sirali[p]];
        qsizetype son = p + 1;
        while (son < sirali.size() && bas_[sirali[son]] == an) {
            ++son;
        }
        QList<int> surenler;
        for (qsizetype q = p - 1; q >= 0 && ayni_gun(sirali[q], sirali[p]); --q) {
            if (bit_[sirali[q]] > an) {
                surenler.append(sirali[q]);
            }
        }
        if (!surenler.isEmpty()) {
            std::sort(surenler.begin(), surenler.end(), [this](int a, int b) {
                if (bas_[a] != bas_[b]) {
                    return bas_[a] < bas_[b];
                }
                if (oturumlar_[a].ders_adi != oturumlar_[b].ders_adi) {
                    return oturumlar_[a].ders_adi < oturumlar_[b].ders_adi;
                }
                return a < b;
            });
            QStringList parcalar;
            for (const int s : surenler) {
                const auto [bas, bit] = oturum_araligi(oturumlar_[s]);
                parcalar.append(u"%1 (%2–%3)"_s.arg(oturumlar_[s].ders_adi, saat_metni(bas.time()),
                                                   saat_metni(bit.time())));
            }
            bildir(sirali[p], dersler(sirali.mid(p, son - p)) + u" başlarken "_s + parcalar.join(u", "_s) +
                                  u" sürüyor"_s);
        }
        p = son;
    }
}

QList<Ihlal> Dogrulayici::calistir()
{
    pencere();
    basvuru();
    birlestirme();
    hafta_sonu();
    iki_asama();
    tatil();
    sure();
    ogrenci_cakismalari();
    gunluk_sayi();
    if (!plan_.gorevlendirmeler.isEmpty()) {
        gorevler();
        musaitlik();
        personel_cakismalari();
        yillik_sayac();
    }
    salon_cakismalari();

    // Sort keys are computed once per finding; the comparison itself stays cheap.
    struct Sirali {
        int ciddiyet;
        QString kural;
        SiralamaAnahtari anahtar;
        qsizetype sira;
    };
    std::vector<Sirali> siralar;
    siralar.reserve(bulgular_.size());
    for (qsizetype i = 0; i < bulgular_.size(); ++i) {
        siralar.push_back({int(bulgular_[i].ciddiyet), bulgular_[i].kural_kimligi,
                           siralama_anahtari(bulgular_[i].aciklama), i});
    }
    std::stable_sort(siralar.begin(), siralar.end(), [](const Sirali& a, const Sirali& b) {
        if (a.ciddiyet != b.ciddiyet) {
            return a.ciddiyet < b.ciddiyet;
        }
        if (a.kural != b.kural) {
            return a.kural < b.kural;
        }
        return a.anahtar < b.anahtar;
    });
    QList<Ihlal> sonuc;
    sonuc.reserve(bulgular_.size());
    for (const Sirali& s : siralar) {
        sonuc.append(std::move(bulgular_[s.sira]));
    }
    return sonuc;
}

void Dogrulayici::pencere()
{
    const auto& [ilk, son] = baglam_.pencere;
    for (int i = 0; i < oturumlar_.size(); ++i) {
        const Oturum& o = oturumlar_[i];
        if (o.tarih < ilk || o.tarih > son || !o.tarih.isValid()) {
            ekle(u"SP-01"_s, o.anahtar,
                 u"%1 sınavı %2 tarihinde; seçilen pencere %3–%4 aralığıdır."_s.arg(
                     o.ders_adi, tarih_yazisi(i), tarih_yaz(ilk), tarih_yaz(son)));
        }
    }
}

void Dogrulayici::basvuru()
{
    if (baglam_.basvuru_kapsami.isEmpty()) {
        return;
    }
    struct Basvurusuz {
        QString ogrenci;
        QString etiket;
        SiralamaAnahtari sira;
    };
    std::vector<Basvurusuz> liste;
    for (const QString& ogrenci : baglam_.basvuru_kapsami) {
        if (baglam_.gecerli_basvurular.contains(ogrenci) || !ogrenci_oturumlari_.contains(ogrenci)) {
            continue;
        }
        const QString etiket = baglam_.ogrenci_etiketi(ogrenci);
        liste.push_back({ogrenci, etiket, siralama_anahtari(etiket)});
    }
    std::sort(liste.begin(), liste.end(), [](const Basvurusuz& a, const Basvurusuz& b) {
        return a.sira != b.sira ? a.sira < b.sira : a.ogrenci < b.ogrenci;
    });
    for (const Basvurusuz& b : liste) {
        QStringList adlar;
        for (const int i : ogrenci_oturumlari_.value(b.ogrenci)) {
            if (!adlar.contains(oturumlar_[i].ders_adi)) {
                adlar.append(oturumlar_[i].ders_adi);
            }
        }
        std::sort(adlar.begin(), adlar.end(), turkce_once_mi);
        ekle(u"SP-07"_s, b.ogrenci,
             u"%1 yazılı başvurusu bulunmadan plana alınmış: %2."_s.arg(b.etiket, adlar.join(u", "_s)));
    }
}

void Dogrulayici::birlestirme()
{
    std::vector<QStringView> okul_nolari;
    for (const Oturum& o : oturumlar_) {
        okul_nolari.clear();
        for (const QString& ogrenci : o.ogrenci_anahtarlari) {
            const qsizetype ayirac = ogrenci.indexOf(u'|');
            okul_nolari.push_back(ayirac < 0 ? QStringView(ogrenci) : QStringView(ogrenci).left(ayirac));
        }
        std::sort(okul_nolari.begin(), okul_nolari.end());
        if (std::adjacent_find(okul_nolari.begin(), okul_nolari.end()) != okul_nolari.end()) {
            ekle(u"SP-04"_s, o.anahtar,
                 u"%1 birleşik oturumunda aynı öğrenci iki düzeyden yer alıyor; bu öğrenciler ayrı ayrı "
                 u"sınava alınmalıdır."_s.arg(o.ders_adi));
        }
        if (o.ogrenci_sayisi() > BIRLESTIRME_UST_SINIRI && o.duzeyler.size() > 1) {
            ekle(u"SP-04"_s, o.anahtar,
                 u"%1 için birleştirilen %2 düzeyde toplam %3 öğrenci var; birleştirme sınırı %4 öğrencidir."_s
                     .arg(o.ders_adi, sayi(o.duzeyler.size()), sayi(o.ogrenci_sayisi()),
                          sayi(BIRLESTIRME_UST_SINIRI)));
        }
    }
}

void Dogrulayici::hafta_sonu()
{
    for (int i = 0; i < oturumlar_.size(); ++i) {
        const Oturum& o = oturumlar_[i];
        const int gun = o.tarih.dayOfWeek();
        if (gun < Qt::Saturday || !o.hafta_sonu_gerekcesi.trimmed().isEmpty()) {
            continue;
        }
        ekle(u"SP-05"_s, o.anahtar,
             u"%1 sınavı %2 (%3) gününe konmuş; hafta sonu oturumu için gerekçe girilmelidir."_s.arg(
                 o.ders_adi, tarih_yazisi(i), gun == Qt::Saturday ? u"cumartesi"_s : u"pazar"_s));
    }
}

void Dogrulayici::iki_asama()
{
    if (baglam_.iki_asamali_dersler.isEmpty()) {
        return;
    }
    QSet<QString> iki_asamali;
    for (const QString& ders : baglam_.iki_asamali_dersler) {
        iki_asamali.insert(esit(ders));
    }
    std::map<QString, QList<int>> gruplar;
    for (int i = 0; i < oturumlar_.size(); ++i) {
        const Oturum& o = oturumlar_[i];
        if (iki_asamali.contains(esit(o.ders_adi))) {
            gruplar[o.birim_anahtari.isEmpty() ? o.anahtar : o.birim_anahtari].append(i);
        }
    }
    const auto komisyon = [this](int i) {
        QSet<int> uyeler;
        for (const int g : oturum_gorevleri_.value(oturumlar_[i].anahtar)) {
            if (plan_.gorevlendirmeler[g].rol == GorevRolu::KOMISYON_UYESI) {
                uyeler.insert(plan_.gorevlendirmeler[g].personel_kimligi);
            }
        }
        return uyeler;
    };
    for (const auto& [anahtar, grup] : gruplar) {
        const QString& ders = oturumlar_[grup.front()].ders_adi;
        QStringList turler;
        for (const int i : grup) {
            turler.append(metne(oturumlar_[i].oturum_turu));
        }
        std::sort(turler.begin(), turler.end());
        const bool tam = grup.size() == 2 && oturumlar_[grup[0]].oturum_turu != oturumlar_[grup[1]].oturum_turu;
        if (!tam) {
            ekle(u"SP-06"_s, anahtar,
                 u"%1 iki aşamalı bir derstir; bir yazılı ve bir uygulama oturumu zorunludur (bulunan: %2)."_s.arg(
                     ders, turler.join(u", "_s)));
            continue;
        }
        const QSet<int> birinci = komisyon(grup[0]);
        const QSet<int> ikinci = komisyon(grup[1]);
        if (!birinci.isEmpty() && !ikinci.isEmpty() && birinci != ikinci) {
            ekle(u"SP-06"_s, anahtar,
                 u"%1 dersinin yazılı ve uygulama komisyonları farklı; komisyonların aynı üyelerden "
                 u"oluşturulması esastır."_s.arg(ders),
                 Ciddiyet::UYARI);
        }
    }
}

void Dogrulayici::tatil()
{
    for (int i = 0; i < oturumlar_.size(); ++i) {
        if (baglam_.tatiller.contains(oturumlar_[i].tarih)) {
            ekle(u"SP-08"_s, oturumlar_[i].anahtar,
                 u"%1 sınavı %2 tarihinde; bu gün tatil olarak işaretli."_s.arg(oturumlar_[i].ders_adi,
                                                                                 tarih_yazisi(i)));
        }
    }
}

void Dogrulayici::sure()
{
    const int ders_saati = plan_.parametreler.oturum_suresi_dakika;
    for (const Oturum& o : oturumlar_) {
        if (o.oturum_turu == OturumTuru::YAZILI && o.sure_dakika > ders_saati) {
            ekle(u"SP-10"_s, o.anahtar,
                 u"%1 yazılı sınavı %2 dakika; bir ders saati %3 dakikadır."_s.arg(o.ders_adi, sayi(o.sure_dakika),
                                                                                sayi(ders_saati)));
        }
    }
}

void Dogrulayici::ogrenci_cakismalari()
{
    for (const auto& [ogrenci, oturumlar] : sirali_ogrenciler_) {
        ayni_baslangic(oturumlar, [&](int ilk, const QList<int>& grup) {
            ekle(u"SP-11"_s, ogrenci + u':' + tarih_iso(ilk) + u':' + saat_iso(ilk),
                 u"%1 — %2 %3 saatinde aynı anda iki sınavda: %4"_s.arg(
                     baglam_.ogrenci_etiketi(ogrenci), tarih_yazisi(ilk), saat_yazisi(ilk), dersler(grup)),
                 Ciddiyet::ENGEL);
        });
    }
    for (const auto& [ogrenci, oturumlar] : sirali_ogrenciler_) {
        suren_cakismalar(oturumlar, [&](int ilk, const QString& suren) {
            ekle(u"SP-11"_s, ogrenci + u':' + tarih_iso(ilk) + u':' + saat_iso(ilk) + u":suren"_s,
                 u"%1 — %2 %3 saatinde aynı anda iki sınavda: %4"_s.arg(
                     baglam_.ogrenci_etiketi(ogrenci), tarih_yazisi(ilk), saat_yazisi(ilk), suren),
                 Ciddiyet::ENGEL);
        });
    }
}

void Dogrulayici::gunluk_sayi()
{
    const int varsayilan = plan_.parametreler.ogrenci_gunluk_sinav_siniri;
    struct Asim {
        QDate gun;
        QString ogrenci;
        int adet;
        int sinir;
    };
    std::vector<Asim> asimlar;
    const IkiAsamaliSayim sayim = plan_.parametreler.iki_asamali_sayim;
    QList<const Oturum*> ayni_gun;
    for (const auto& [ogrenci, oturumlar] : sirali_ogrenciler_) {
        const int sinir = baglam_.sinir(ogrenci, varsayilan);
        const int esik = std::min(sinir, GUNLUK_SINAV_ESASI);
        // The student's sessions are in time order, so the sessions of one day are adjacent.
        for (qsizetype p = 0; p < oturumlar.size();) {
            const QDate gun = oturumlar_[oturumlar[p]].tarih;
            ayni_gun.clear();
            for (; p < oturumlar.size() && oturumlar_[oturumlar[p]].tarih == gun; ++p) {
                ayni_gun.append(&oturumlar_[oturumlar[p]]);
            }
            if (ayni_gun.size() <= esik) {
                continue;  // cannot count more exams than it has sessions
            }
            if (const int adet = gunluk_sinav_sayisi(ayni_gun, sayim); adet > esik) {
                asimlar.push_back({gun, ogrenci, adet, sinir});
            }
        }
    }
    std::stable_sort(asimlar.begin(), asimlar.end(), [](const Asim& a, const Asim& b) { return a.gun < b.gun; });
    for (const Asim& a : asimlar) {
        QString neden;
        Ciddiyet ciddiyet = Ciddiyet::UYARI;
        if (a.adet > GUNLUK_SINAV_TAVANI) {
            ciddiyet = Ciddiyet::ENGEL;
            neden = u"günde %1 sınavı aşamaz — ikiyi geçmemesi esastır, zorunlu hâllerde yalnız bir sınav daha "
                    u"yapılabilir"_s.arg(sayi(GUNLUK_SINAV_TAVANI));
        } else if (a.adet > a.sinir + 1) {
            ciddiyet = Ciddiyet::ENGEL;
            neden = u"seçilen sınır %1"_s.arg(sayi(a.sinir));
        } else if (a.adet > GUNLUK_SINAV_ESASI) {
            neden = u"ikiyi geçmemesi esastır; zorunlu hâl"_s;
            if (a.sinir > varsayilan) {
                neden += u" — kişisel sınırı yükseltildi"_s;
            }
        } else {
            neden = u"seçilen sınır %1"_s.arg(sayi(a.sinir));
        }
        QStringList oturumlar;
        for (const int i : std::as_const(ogrenci_oturumlari_[a.ogrenci])) {
            if (oturumlar_[i].tarih == a.gun) {
                oturumlar.append(u"%1 %2 (%3)"_s.arg(saat_yazisi(i), oturumlar_[i].ders_adi,
                                                     oturumlar_[i].oturum_turu == OturumTuru::UYGULAMA
                                                         ? u"Uygulamalı"_s
                                                         : u"Yazılı"_s));
            }
        }
        ekle(u"SP-11"_s, a.ogrenci + u':' + iso_tarih(a.gun),
             u"%1 — %2 — %3 sınav (%4): "_s.arg(baglam_.ogrenci_etiketi(a.ogrenci), tarih_yaz(a.gun), sayi(a.adet),
                                                 neden) +
                 oturumlar.join(u"; "_s),
             ciddiyet);
    }
}

void Dogrulayici::gorevler()
{
    QList<int> sirali(oturumlar_.size());
    for (int i = 0; i < oturumlar_.size(); ++i) {
        sirali[i] = i;
    }
    std::stable_sort(sirali.begin(), sirali.end(), [this](int a, int b) {
        if (bas_[a] != bas_[b]) {
            return bas_[a] < bas_[b];
        }
        return oturumlar_[a].anahtar < oturumlar_[b].anahtar;
    });
    for (const int i : std::as_const(sirali)) {
        gorev_sayilari(i);
    }
}

void Dogrulayici::gorev_sayilari(int i)
{
    const Oturum& o = oturumlar_[i];
    const QList<int> gorevler = oturum_gorevleri_.value(o.anahtar);
    const auto& liste = plan_.gorevlendirmeler;

    int komisyon = 0;
    int gozcu = 0;
    bool gerekce_var = false;
    QList<int> alan_ogretmenleri;
    // The accepted branches are one to three: a short list beats a set here.
    QStringList alanlar;
    const auto alan_ekle = [&](const QString& brans) {
        if (const QString& anahtar = esit(brans); !anahtar.isEmpty()) {
            alanlar.append(anahtar);
        }
    };
    alan_ekle(o.alan_bransi);
    for (const QString& brans : o.esdeger_branslar) {
        alan_ekle(brans);
    }
    for (const int g : gorevler) {
        const Gorevlendirme& gorev = liste[g];
        if (gorev.rol != GorevRolu::KOMISYON_UYESI) {
            ++gozcu;
            continue;
        }
        ++komisyon;
        gerekce_var = gerekce_var || !gorev.gerekce.trimmed().isEmpty();
        const KisiBilgisi& bilgi = kisi_bilgisi(gorev.personel_kimligi);
        if (bilgi.kayit != nullptr && alanlar.contains(bilgi.brans_anahtari) &&
            !alan_ogretmenleri.contains(gorev.personel_kimligi)) {
            alan_ogretmenleri.append(gorev.personel_kimligi);
        }
    }
    if (komisyon != KOMISYON_UYE_SAYISI) {
        ekle(u"SP-02"_s, o.anahtar,
             u"%1 sınavında %2 komisyon üyesi var; %3 sınav öğretmeni zorunludur."_s.arg(
                 o.ders_adi, sayi(komisyon), sayi(KOMISYON_UYE_SAYISI)));
    }
    if (gozcu != o.salon_sayisi()) {
        ekle(u"SP-03"_s, o.anahtar,
             u"%1 sınavı %2 salonda yapılıyor ama %3 gözcü atanmış."_s.arg(o.ders_adi, sayi(o.salon_sayisi()),
                                                                           sayi(gozcu)));
    }
    if (alan_ogretmenleri.isEmpty()) {
        ekle(u"SP-02"_s, o.anahtar,
             u"%1 komisyonunda %2 alanından öğretmen yok; en az bir alan öğretmeni zorunludur."_s.arg(
                 o.ders_adi, o.alan_bransi));
    } else if (alan_ogretmenleri.size() == 1 && !gerekce_var) {
        ekle(u"SP-02"_s, o.anahtar,
             u"%1 komisyonunda tek alan öğretmeni var; ikinci alan öğretmeninin neden bulunamadığı gerekçe "
             u"alanına yazılmalıdır."_s.arg(o.ders_adi));
    }

    // People in order of first appearance, with their number of assignments in this session.
    QList<std::pair<int, int>> kisiler;
    for (const int g : gorevler) {
        const int kimlik = liste[g].personel_kimligi;
        const auto bulunan =
            std::find_if(kisiler.begin(), kisiler.end(), [&](const auto& k) { return k.first == kimlik; });
        if (bulunan == kisiler.end()) {
            kisiler.append({kimlik, 1});
        } else {
            ++bulunan->second;
        }
    }
    for (const auto& [kimlik, adet] : std::as_const(kisiler)) {
        if (adet > 1) {
            ekle(u"EK-03"_s, o.anahtar + u':' + QString::number(kimlik),
                 u"%1 %2 sınavında %3 görev alıyor; bir sınavda hem komisyon üyeliği hem gözcülük olmaz."_s
                     .arg(kisi(kimlik), o.ders_adi, sayi(adet)));
        }
    }

    for (const int g : gorevler) {
        const KisiBilgisi& bilgi = kisi_bilgisi(liste[g].personel_kimligi);
        if (bilgi.kayit == nullptr || bilgi.gorev_alabilir) {
            continue;
        }
        const Personel* kayit = bilgi.kayit;
        // A principal and a counsellor are named as such even when also inactive.
        const QString sebep = kayit->mudur_mu()    ? u"Müdüre"_s
                              : kayit->rehber_mi() ? u"Rehber öğretmene"_s
                                                   : u"Pasif durumdaki personele"_s;
        ekle(u"SP-02"_s, o.anahtar + u':' + QString::number(kayit->kimlik),
             u"%1 sınav görevi verilemez: %2 — %3."_s.arg(sebep, kayit->ad, o.ders_adi));
    }
}

void Dogrulayici::musaitlik()
{
    if (baglam_.musaitsizlikler.isEmpty()) {
        return;
    }
    for (const Gorevlendirme& gorev : plan_.gorevlendirmeler) {
        const auto kayitlar = baglam_.musaitsizlikler.constFind(gorev.personel_kimligi);
        const auto oturum = anahtar_dizini_.constFind(gorev.oturum_anahtari);
        if (kayitlar == baglam_.musaitsizlikler.cend() || oturum == anahtar_dizini_.cend()) {
            continue;
        }
        const int i = oturum.value();
        const Oturum& o = oturumlar_[i];
        if (musait_degil_mi(kayitlar.value(), o.tarih, o.saat, o.sure_dakika)) {
            ekle(u"SP-09"_s, o.anahtar + u':' + QString::number(gorev.personel_kimligi),
                 u"%1 %2 %3 saatinde müsait değil olarak işaretli ama %4 sınavında görevli."_s.arg(
                     kisi(gorev.personel_kimligi), tarih_yazisi(i), saat_yazisi(i), o.ders_adi));
        }
    }
}

void Dogrulayici::personel_cakismalari()
{
    // Each person's sessions, each taken once, whatever the number of roles in it.
    std::map<int, QList<int>> kisi_oturumlari;
    for (const Gorevlendirme& gorev : plan_.gorevlendirmeler) {
        const auto oturum = anahtar_dizini_.constFind(gorev.oturum_anahtari);
        if (oturum == anahtar_dizini_.cend()) {
            continue;
        }
        QList<int>& liste = kisi_oturumlari[gorev.personel_kimligi];
        if (!liste.contains(oturum.value())) {
            liste.append(oturum.value());
        }
    }
    for (auto& [kimlik, liste] : kisi_oturumlari) {
        sirala_zamana_gore(liste);
    }
    for (const auto& [kimlik, liste] : kisi_oturumlari) {
        ayni_baslangic(liste, [&](int ilk, const QList<int>& grup) {
            ekle(u"SP-02"_s, u"%1:%2:%3"_s.arg(QString::number(kimlik), tarih_iso(ilk), saat_iso(ilk)),
                 u"%1 — %2 %3 saatinde aynı anda iki sınavda görevli: %4"_s.arg(kisi(kimlik), tarih_yazisi(ilk),
                                                                                 saat_yazisi(ilk), dersler(grup)));
        });
    }
    for (const auto& [kimlik, liste] : kisi_oturumlari) {
        suren_cakismalar(liste, [&](int ilk, const QString& suren) {
            ekle(u"SP-02"_s, u"%1:%2:%3:suren"_s.arg(QString::number(kimlik), tarih_iso(ilk), saat_iso(ilk)),
                 u"%1 — %2 %3 saatinde aynı anda iki sınavda görevli: %4"_s.arg(kisi(kimlik), tarih_yazisi(ilk),
                                                                                 saat_yazisi(ilk), suren));
        });
    }
}

void Dogrulayici::yillik_sayac()
{
    std::map<int, QList<YillikGorev>> kisi_gorevleri;
    for (const Gorevlendirme& gorev : plan_.gorevlendirmeler) {
        QList<YillikGorev>& liste = kisi_gorevleri[gorev.personel_kimligi];
        if (const auto oturum = anahtar_dizini_.constFind(gorev.oturum_anahtari); oturum != anahtar_dizini_.cend()) {
            liste.append({gorev.rol, oturumlar_[oturum.value()].tarih});
        }
    }
    for (const OncekiGorev& onceki : baglam_.onceki_gorevler) {
        if (const auto kisi_kaydi = kisi_gorevleri.find(onceki.personel_kimligi); kisi_kaydi != kisi_gorevleri.end()) {
            kisi_kaydi->second.append({onceki.rol, onceki.tarih});
        }
    }
    for (const auto& [kimlik, gorevler] : kisi_gorevleri) {
        const std::map<GorevRolu, int> odenmez = ucretlendirilemeyen_gorevler(gorevler);
        const int odenmez_komisyon = odenmez.at(GorevRolu::KOMISYON_UYESI);
        const int odenmez_gozcu = odenmez.at(GorevRolu::GOZCU);
        if (odenmez_komisyon == 0 && odenmez_gozcu == 0) {
            continue;
        }
        const auto komisyon = std::count_if(gorevler.cbegin(), gorevler.cend(), [](const YillikGorev& g) {
            return g.first == GorevRolu::KOMISYON_UYESI;
        });
        ekle(u"EK-05"_s, QString::number(kimlik),
             u"%1: öğretim yılında %2 komisyon üyeliği, %3 gözcülük. Sınır %4/%5; %6 komisyon üyeliği ve %7 "
             u"gözcülük için ücret ödenmez."_s.arg(kisi(kimlik), sayi(komisyon), sayi(gorevler.size() - komisyon),
                                                   sayi(YILLIK_KOMISYON_SINIRI), sayi(YILLIK_GOZCU_SINIRI),
                                                   sayi(odenmez_komisyon), sayi(odenmez_gozcu)));
    }
}

void Dogrulayici::salon_cakismalari()
{
    std::map<int, QList<int>> salon_oturumlari;
    for (int i = 0; i < oturumlar_.size(); ++i) {
        for (const int salon : oturumlar_[i].salon_kimlikleri) {
            QList<int>& liste = salon_oturumlari[salon];
            if (liste.isEmpty() || liste.back() != i) {
                liste.append(i);
            }
        }
    }
    for (auto& [salon, liste] : salon_oturumlari) {
        sirala_zamana_gore(liste);
    }
    for (const auto& [salon, liste] : salon_oturumlari) {
        ayni_baslangic(liste, [&](int ilk, const QList<int>& grup) {
            ekle(u"SP-03"_s, u"salon%1:%2:%3"_s.arg(QString::number(salon), tarih_iso(ilk), saat_iso(ilk)),
                 u"%1 salonu %2 %3 saatinde iki sınava birden ayrılmış: %4"_s.arg(salon_adi(salon), tarih_yazisi(ilk),
                                                                                   saat_yazisi(ilk), dersler(grup)),
                 Ciddiyet::ENGEL);
        });
    }
    for (const auto& [salon, liste] : salon_oturumlari) {
        suren_cakismalar(liste, [&](int ilk, const QString& suren) {
            ekle(u"SP-03"_s, u"salon%1:%2:%3:suren"_s.arg(QString::number(salon), tarih_iso(ilk), saat_iso(ilk)),
                 u"%1 salonu %2 %3 saatinde iki sınava birden ayrılmış: %4"_s.arg(salon_adi(salon), tarih_yazisi(ilk),
                                                                                   saat_yazisi(ilk), suren),
                 Ciddiyet::ENGEL);
        });
    }
}

} // namespace

QList<Ihlal> dogrula_plan(const Plan& plan, const DogrulamaBaglami& baglam, const SalonEslemesi& salonlar)
{
    return Dogrulayici(plan, baglam, salonlar).calistir();
}

QList<Ihlal> engelleri_ayikla(const QList<Ihlal>& ihlaller)
{
    QList<Ihlal> engeller;
    std::copy_if(ihlaller.cbegin(), ihlaller.cend(), std::back_inserter(engeller),
                 [](const Ihlal& i) { return i.engel_mi(); });
    return engeller;
}

} // namespace cekirdek
