/*
 * Gives the planning records and enumerations their behaviour: text conversion, staff eligibility,
 * availability matching, parameter checks and lookups within a plan. Enumerations go through
 * constant tables that are read in both directions, so a member and its text are paired in one
 * place. Staff checks run from a lower-cased title key through the free predicates to the
 * `Personel` methods, and `gorev_alabilenler` filters a staff list with the result. Nothing here
 * keeps state between calls; refused values surface as GecersizDeger, while a session lookup
 * without a match gives null.
 */
#include "cekirdek/modeller.h"

#include "cekirdek/hatalar.h"
#include "cekirdek/metin.h"
#include "cekirdek/sinirlar.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace cekirdek {

namespace {

/// Members of an enumeration with their text values, and the name used in error messages.
template <typename T, std::size_t N>
struct DegerTablosu {
    const char16_t* tur_adi;
    std::array<std::pair<T, const char16_t*>, N> degerler;

    QString yaz(T deger) const
    {
        for (const auto& [uye, metin] : degerler) {
            if (uye == deger)
                return QString::fromUtf16(metin);
        }
        // Only a value cast from an out-of-range integer gets here.
        throw GecersizDeger(u"Tanımsız %1 değeri: %2."_s.arg(QString::fromUtf16(tur_adi)).arg(static_cast<int>(deger)));
    }

    // The expected texts are gathered during the search, so the list is complete for the message
    // once no entry has matched. Comparison is exact: "engel" is refused although "ENGEL" is a
    // member's text.
    T oku(const QString& metin) const
    {
        QStringList beklenen;
        for (const auto& [uye, deger_metni] : degerler) {
            if (metin == QStringView(deger_metni))
                return uye;
            beklenen.append(QString::fromUtf16(deger_metni));
        }
        // One `arg` call fills the three places in a single pass; chained calls would also replace
        // a "%2" that happens to occur inside `metin`.
        throw GecersizDeger(u"\"%1\" geçerli bir %2 değil; beklenen değerler: %3."_s.arg(
            metin, QString::fromUtf16(tur_adi), beklenen.join(u", "_s)));
    }
};

constexpr DegerTablosu<Ciddiyet, 3> CIDDIYETLER{
    u"önem derecesi", {{{Ciddiyet::ENGEL, u"ENGEL"}, {Ciddiyet::UYARI, u"UYARI"}, {Ciddiyet::BILGI, u"BILGI"}}}};
constexpr DegerTablosu<GorevRolu, 2> GOREV_ROLLERI{
    u"görev rolü", {{{GorevRolu::KOMISYON_UYESI, u"komisyon_uyesi"}, {GorevRolu::GOZCU, u"gozcu"}}}};
constexpr DegerTablosu<OturumTuru, 2> OTURUM_TURLERI{
    u"oturum türü", {{{OturumTuru::YAZILI, u"yazili"}, {OturumTuru::UYGULAMA, u"uygulama"}}}};
constexpr DegerTablosu<IkiAsamaliSayim, 2> IKI_ASAMALI_SAYIMLAR{
    u"iki aşamalı sayım biçimi", {{{IkiAsamaliSayim::TEK, u"tek"}, {IkiAsamaliSayim::AYRI, u"ayri"}}}};
constexpr DegerTablosu<PlanTuru, 2> PLAN_TURLERI{u"plan türü",
                                                 {{{PlanTuru::OLAGAN, u"olagan"}, {PlanTuru::TEK_DERS, u"tek_ders"}}}};

/// Titles are compared trimmed and lower-cased; inner blanks are deliberately kept, so a
/// title typed with a double space is not taken for an administrator's.
QString unvan_anahtari(const QString& unvan)
{
    return kucult(unvan).trimmed();
}

// Expects a key made by `unvan_anahtari`; a raw title such as "Müdür" would not match.
bool mudur_unvani_mi(const QString& anahtar)
{
    return anahtar == u"müdür"_s || anahtar == u"okul müdürü"_s;
}

} // namespace

QString metne(Ciddiyet deger)
{
    return CIDDIYETLER.yaz(deger);
}
QString metne(GorevRolu deger)
{
    return GOREV_ROLLERI.yaz(deger);
}
QString metne(OturumTuru deger)
{
    return OTURUM_TURLERI.yaz(deger);
}
QString metne(IkiAsamaliSayim deger)
{
    return IKI_ASAMALI_SAYIMLAR.yaz(deger);
}
QString metne(PlanTuru deger)
{
    return PLAN_TURLERI.yaz(deger);
}

// The header declares the general template without a body, so an enumeration that lacks its own
// specialization fails at link time when it is read.
template <>
Ciddiyet metinden<Ciddiyet>(const QString& metin)
{
    return CIDDIYETLER.oku(metin);
}
template <>
GorevRolu metinden<GorevRolu>(const QString& metin)
{
    return GOREV_ROLLERI.oku(metin);
}
template <>
OturumTuru metinden<OturumTuru>(const QString& metin)
{
    return OTURUM_TURLERI.oku(metin);
}
template <>
IkiAsamaliSayim metinden<IkiAsamaliSayim>(const QString& metin)
{
    return IKI_ASAMALI_SAYIMLAR.oku(metin);
}
template <>
PlanTuru metinden<PlanTuru>(const QString& metin)
{
    return PLAN_TURLERI.oku(metin);
}

bool mudur_mu(const QString& unvan)
{
    return mudur_unvani_mi(unvan_anahtari(unvan));
}

bool yonetici_mi(const QString& unvan)
{
    const QString anahtar = unvan_anahtari(unvan);
    // Whole titles are compared: "MÜDÜR YARDIMCISI" matches only because `kucult` turns 'I' into
    // 'ı'; a general lower-casing would give "yardimcisi".
    return mudur_unvani_mi(anahtar) || anahtar == u"müdür yardımcısı"_s || anahtar == u"müdür başyardımcısı"_s;
}

bool rehber_mi(const QString& unvan, const QString& brans)
{
    // The blank keeps the end of the title and the start of the branch from merging into one word.
    // The search is by substring, so "Rehberlik" in either text is enough.
    const QString metin = kucult(unvan + u' ' + brans);
    return metin.contains(u"rehber"_s) || metin.contains(u"psikolojik danışman"_s);
}

QString SorumlulukKaydi::ogrenci_anahtari() const
{
    // The separator keeps the two parts distinct: without it "1" with "10/A" and "11" with "0/A"
    // would both give "110/A".
    return okul_no + u'|' + sube;
}

bool Personel::yonetici_mi() const
{
    return cekirdek::yonetici_mi(unvan);
}
bool Personel::mudur_mu() const
{
    return cekirdek::mudur_mu(unvan);
}
bool Personel::rehber_mi() const
{
    return cekirdek::rehber_mi(unvan, brans);
}

bool Personel::gorev_alabilir_mi() const
{
    // Tests `mudur_mu` rather than `yonetici_mi`, which would shut out the deputies as well.
    return aktif_mi && !mudur_mu() && !rehber_mi();
}

QList<Personel> gorev_alabilenler(const QList<Personel>& personel)
{
    QList<Personel> uygun;
    for (const Personel& kisi : personel)
        if (kisi.gorev_alabilir_mi())
            uygun.append(kisi);
    std::stable_sort(uygun.begin(), uygun.end(),
                     [](const Personel& a, const Personel& b) { return a.kimlik < b.kimlik; });
    return uygun;
}

bool Musaitsizlik::kapsar_mi(const QDate& tarih, const QTime& bas, const QTime& bit) const
{
    // A start date takes precedence: `hafta_gunu` is then ignored, and both ends of the range are
    // included. With neither set, the record applies to every date.
    if (bas_tarih) {
        if (tarih < *bas_tarih || tarih > bit_tarih.value_or(*bas_tarih))
            return false;
    } else if (hafta_gunu && tarih.dayOfWeek() - 1 != *hafta_gunu) {
        // Qt numbers the days 1 (Monday) to 7 (Sunday), the record 0 to 6: a Wednesday gives 3 - 1
        // = 2.
        return false;
    }
    // A single given time does not bound the record, which then covers the whole day.
    if (!bas_saat || !bit_saat)
        return true;
    // Strict comparisons let neighbours touch: against a record of 10:00 to 11:00, a duty of 09:20
    // to 10:00 is free, while one of 10:40 to 11:20 collides.
    return bas < *bit_saat && *bas_saat < bit;
}

QStringList DersAyari::alan_branslari() const
{
    return QStringList{brans} + esdeger_branslar;
}

QList<QTime> varsayilan_slot_saatleri()
{
    // The order must stay strictly increasing, or default parameters would fail `dogrula`.
    return {QTime(8, 0), QTime(9, 0), QTime(10, 0), QTime(11, 0), QTime(13, 30), QTime(14, 30)};
}

int PlanParametreleri::oturum_suresi(OturumTuru tur) const
{
    return tur == OturumTuru::UYGULAMA ? uygulama_suresi_dakika : oturum_suresi_dakika;
}

void PlanParametreleri::dogrula() const
{
    if (ogrenci_gunluk_sinav_siniri < 1)
        throw GecersizDeger(u"Öğrenci günlük sınav sınırı en az 1 olmalıdır."_s);
    if (ogrenci_gunluk_sinav_siniri > GUNLUK_SINAV_TAVANI)
        throw GecersizDeger(
            u"Öğrenci günlük sınav sınırı en çok %1 olabilir: bir günde yapılacak sınavların "
            u"ikiyi geçmemesi esastır, zorunlu hâllerde bir sınav daha yapılabilir (ÖDY md.5/1-k)."_s.arg(
                GUNLUK_SINAV_TAVANI));
    if (uygulama_suresi_dakika < 1)
        throw GecersizDeger(u"Uygulama sınavı süresi sıfırdan büyük olmalıdır."_s);
    if (slot_saatleri.isEmpty())
        throw GecersizDeger(u"En az bir oturum saati tanımlanmalıdır."_s);
    // A set drops repeats, so 08:00, 09:00, 08:00 gives 2 against 3 and is refused. The order
    // check below accepts equal neighbours, so strict increase depends on both checks.
    if (QSet<QTime>(slot_saatleri.begin(), slot_saatleri.end()).size() != slot_saatleri.size())
        throw GecersizDeger(u"Oturum saatleri yinelenemez."_s);
    if (!std::is_sorted(slot_saatleri.begin(), slot_saatleri.end()))
        throw GecersizDeger(u"Oturum saatleri artan sırada girilmelidir."_s);
    if (oturum_suresi_dakika < 1)
        throw GecersizDeger(u"Oturum süresi sıfırdan büyük olmalıdır."_s);
    if (hedef_gun_sayisi && *hedef_gun_sayisi < 1)
        throw GecersizDeger(u"Hedef gün sayısı sıfırdan büyük olmalıdır."_s);
}

QStringList Oturum::alan_branslari() const
{
    return QStringList{alan_bransi} + esdeger_branslar;
}

int Oturum::salon_sayisi() const
{
    return static_cast<int>(salon_kimlikleri.size());
}

int Oturum::ogrenci_sayisi() const
{
    // A session's students are a set: a key listed twice is one student.
    return static_cast<int>(QSet<QString>(ogrenci_anahtarlari.cbegin(), ogrenci_anahtarlari.cend()).size());
}

const Oturum* Plan::oturum_bul(const QString& anahtar) const
{
    const auto bulunan = std::find_if(oturumlar.cbegin(), oturumlar.cend(),
                                      [&](const Oturum& oturum) { return oturum.anahtar == anahtar; });
    return bulunan == oturumlar.cend() ? nullptr : &*bulunan;
}

Oturum* Plan::oturum_bul(const QString& anahtar)
{
    // The non-const `begin` detaches a list shared with a copy of the plan, so edits through the
    // pointer stay in this plan. Look the session up again after copying the plan, because the
    // lists then share storage once more.
    const auto bulunan = std::find_if(oturumlar.begin(), oturumlar.end(),
                                      [&](const Oturum& oturum) { return oturum.anahtar == anahtar; });
    return bulunan == oturumlar.end() ? nullptr : &*bulunan;
}

QList<Gorevlendirme> Plan::oturum_gorevleri(const QString& anahtar) const
{
    // Holds copies; changing them leaves the plan's own assignments untouched.
    QList<Gorevlendirme> gorevler;
    for (const Gorevlendirme& gorev : gorevlendirmeler) {
        if (gorev.oturum_anahtari == anahtar)
            gorevler.append(gorev);
    }
    return gorevler;
}

int Plan::gun_sayisi() const
{
    // Sessions on the same day collapse into one entry; an unset date also counts as one date.
    QSet<QDate> tarihler;
    for (const Oturum& oturum : oturumlar)
        tarihler.insert(oturum.tarih);
    return static_cast<int>(tarihler.size());
}

bool Ihlal::engel_mi() const
{
    return ciddiyet == Ciddiyet::ENGEL;
}

} // namespace cekirdek
