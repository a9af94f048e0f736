/*
 * Reads a plan's exam sessions from the database and shapes them into the lists that the documents
 * show, and defines the tables of paper kinds and student display modes. Private helpers fetch
 * halls, assignees and student counts for a whole plan with one query each, keyed by session id,
 * and the public functions join them in memory onto the session list. The student chart and the
 * duty list instead run one wide query and group its rows by student or person. Student names
 * reach the public chart through ogrenci_etiketi_uret, which masks or drops them.
 */
#include "veri/hizmet/evrak_sorgulari.h"

#include "cekirdek/metin.h"
#include "veri/hizmet/ortak.h"
#include "veri/hizmet/personel.h"

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;
using cekirdek::GorevRolu;
using cekirdek::OturumTuru;
using veri::Baglanti;
using veri::Veritabani;

namespace hizmet {

namespace {

// Turns an ordered table into a lookup by key. The map sorts by key, so the table's own order
// survives only in the list; if a key occurred twice, the later name would win.
std::map<QString, QString> sozluk(const QList<AnahtarAdi>& tablo)
{
    std::map<QString, QString> adlar;
    for (const AnahtarAdi& a : tablo)
        adlar[a.anahtar] = a.ad;
    return adlar;
}

} // namespace

const QList<AnahtarAdi> EVRAK_TURLERI = {
    {u"sinav_kagitlari"_s, u"Sınav kâğıtları"_s},         {u"komisyon_tutanagi"_s, u"Komisyon tutanağı"_s},
    {u"yoklama_listesi"_s, u"Yoklama / salon listesi"_s}, {u"kagit_sarf_tutanagi"_s, u"Kâğıt sarf tutanağı"_s},
    {u"kopya_tutanagi"_s, u"Kopya tutanağı"_s},           {u"diger"_s, u"Diğer"_s},
};
// Must stay below EVRAK_TURLERI: objects at namespace scope in one source file are initialised in
// order of definition, so placed higher it would be built from a list that does not exist yet.
const std::map<QString, QString> EVRAK_ADLARI = sozluk(EVRAK_TURLERI);
// Each key here must also stand in EVRAK_TURLERI, or the chart would show the bare key and
// teslim_kaydet would refuse the kind.
const QStringList BEKLENEN_EVRAK = {u"sinav_kagitlari"_s, u"komisyon_tutanagi"_s, u"yoklama_listesi"_s};

// The keys must match the literals compared in ogrenci_etiketi_uret; a mode added only here would
// make that function throw.
const QList<AnahtarAdi> OGRENCI_GOSTERIMI = {
    {u"no_ve_maskeli_ad"_s, u"Okul numarası + maskeli ad (A**** D*****)"_s},
    {u"yalniz_no"_s, u"Yalnız okul numarası"_s},
    {u"yalniz_maskeli_ad"_s, u"Yalnız maskeli ad"_s},
};
// Depends on OGRENCI_GOSTERIMI being defined above it, for the same initialisation order as
// EVRAK_ADLARI.
const std::map<QString, QString> OGRENCI_GOSTERIM_ADLARI = sozluk(OGRENCI_GOSTERIMI);

namespace {

// Levels as stored ("10,11") as the documents write them ("10/11").
QString duzey_metni(const QString& duzey_kumesi)
{
    // Empty parts are dropped, so a stray comma leaves no double slash: "10,,11" still gives
    // "10/11".
    return duzey_kumesi.split(u',', Qt::SkipEmptyParts).join(u'/');
}

// Hall names of every live session of the plan, in each session's hall order.
using SalonAdlari = std::map<qint64, QStringList>;

SalonAdlari salon_adlari(Baglanti& b, qint64 plan_id)
{
    // A session without halls gets no entry at all, so lookups must go through oturumun_salonlari,
    // which turns a missing entry into an empty list.
    SalonAdlari adlar;
    for (const veri::Satir& s :
         b.satirlar(u"SELECT os.oturum_id, s.ad FROM v_oturum_salon os "
                    u"JOIN v_oturum o ON o.id = os.oturum_id JOIN v_salon s ON s.id = os.salon_id "
                    u"WHERE o.plan_id = ? ORDER BY os.oturum_id, os.sira"_s,
                    {plan_id}))
        adlar[s.tamsayi(u"oturum_id")].append(s.metin(u"ad"));
    return adlar;
}

QStringList oturumun_salonlari(const SalonAdlari& adlar, qint64 oturum_id)
{
    const auto bulunan = adlar.find(oturum_id);
    return bulunan == adlar.end() ? QStringList() : bulunan->second;
}

// A person's or a student's own hall when one is stored; plans saved before students got
// halls, and commission members, fall back to all the session's halls.
QString salon_ya_da_oturumunki(const std::optional<QString>& kendi, const SalonAdlari& adlar, qint64 oturum_id)
{
    // Only an absent value falls back; a stored name is taken as it is. With halls A and B in the
    // session and no own hall, the result is "A, B"; with no halls either, it is empty.
    return kendi ? *kendi : oturumun_salonlari(adlar, oturum_id).join(u", "_s);
}

// `adlar` are the staff's display names: the programme names people, and two of one name
// must not read as one.
std::map<qint64, QList<OturumGorevlisi>> oturum_gorevlileri(Baglanti& b, qint64 plan_id,
                                                            const std::map<int, QString>& adlar)
{
    std::map<qint64, QList<OturumGorevlisi>> gorevliler;
    // The LEFT JOIN keeps assignees who have no hall, and coalesce gives them an empty hall name,
    // which the sort below relies on.
    for (const veri::Satir& s :
         b.satirlar(u"SELECT g.oturum_id, g.personel_id, p.ad, g.rol, p.brans, coalesce(s.ad, '') AS salon "
                    u"FROM v_gorevlendirme g JOIN v_oturum o ON o.id = g.oturum_id "
                    u"JOIN v_personel p ON p.id = g.personel_id "
                    u"LEFT JOIN v_salon s ON s.id = g.salon_id WHERE o.plan_id = ? ORDER BY g.id"_s,
                    {plan_id})) {
        // Someone missing from the display names still appears, under the plain name from the
        // query.
        const auto ad = adlar.find(static_cast<int>(s.tamsayi(u"personel_id")));
        gorevliler[s.tamsayi(u"oturum_id")].append({ad == adlar.end() ? s.metin(u"ad") : ad->second,
                                                    cekirdek::metinden<GorevRolu>(s.metin(u"rol")), s.metin(u"brans"),
                                                    s.metin(u"salon")});
    }
    // Sort key, compared from left to right: role by its enumerator value, then whether a hall is
    // set (false sorts before true, so no hall comes first), then hall, then name. Changing the
    // order of the enumerators in GorevRolu would reorder the printed assignees.
    const auto sira = [](const OturumGorevlisi& g) {
        return std::make_tuple(g.rol, !g.salon.isEmpty(), cekirdek::siralama_anahtari(g.salon),
                               cekirdek::siralama_anahtari(g.ad));
    };
    // The rows arrive by g.id, and the stable sort keeps that order for assignees whose keys are
    // equal, so repeated output does not shuffle them.
    for (auto& [oturum, liste] : gorevliler)
        std::stable_sort(liste.begin(), liste.end(),
                         [&](const OturumGorevlisi& a, const OturumGorevlisi& c) { return sira(a) < sira(c); });
    return gorevliler;
}

// GROUP BY yields no row for a session without students, so the caller has to read a missing entry
// as zero.
std::map<qint64, int> ogrenci_sayilari(Baglanti& b, qint64 plan_id)
{
    std::map<qint64, int> sayilar;
    for (const veri::Satir& s :
         b.satirlar(u"SELECT oo.oturum_id, count(*) AS sayi FROM v_oturum_ogrenci oo JOIN v_oturum o "
                    u"ON o.id = oo.oturum_id WHERE o.plan_id = ? GROUP BY oo.oturum_id"_s,
                    {plan_id}))
        sayilar[s.tamsayi(u"oturum_id")] = static_cast<int>(s.tamsayi(u"sayi"));
    return sayilar;
}

// School numbers are digits kept as text: ordering by length first makes 99 come before 100.
auto numara_sirasi(const QString& okul_no)
{
    // The length decides first: "99" has 2 characters and "100" has 3, although plain text order
    // would put "100" first. Among equal lengths the text decides, so "099" falls between them.
    return std::make_pair(okul_no.size(), okul_no);
}

// People with equal name keys keep the order they came in, which for kisi_bazli_gorevler is the
// order of their first duty.
void ada_gore_sirala(QList<KisiGorevleri>& liste)
{
    std::stable_sort(liste.begin(), liste.end(), [](const KisiGorevleri& a, const KisiGorevleri& c) {
        return cekirdek::siralama_anahtari(a.ad) < cekirdek::siralama_anahtari(c.ad);
    });
}

} // namespace

QString ic::oturum_etiketi(const QString& duzey_kumesi, const QString& ders, OturumTuru tur)
{
    return duzey_metni(duzey_kumesi) + u' ' + ders + (tur == OturumTuru::UYGULAMA ? u" (uygulama)"_s : QString());
}

// The one source of session order for plan_oturumlari, ilan_takvimi and teslim_cizelgesi, so the
// three list sessions alike. The final o.id in the ordering settles ties between sessions of the
// same course at the same time.
QList<ic::OturumKaydi> ic::plan_oturum_kayitlari(Baglanti& b, qint64 plan_id)
{
    QList<OturumKaydi> kayitlar;
    for (const veri::Satir& s :
         b.satirlar(u"SELECT o.id, o.duzey_kumesi, d.ad AS ders, coalesce(d.brans, '') AS brans, o.oturum_turu, "
                    u"o.tarih, o.saat, o.sure FROM v_oturum o JOIN ders d ON d.id = o.ders_id "
                    u"WHERE o.plan_id = ? ORDER BY o.tarih, o.saat, d.ad, o.id"_s,
                    {plan_id})) {
        const auto tur = cekirdek::metinden<OturumTuru>(s.metin(u"oturum_turu"));
        // The values are matched to the fields of OturumKaydi by position. Several neighbours are
        // both QString, such as ders and brans, so a swap would compile and mix up the columns
        // silently.
        kayitlar.append({s.tamsayi(u"id"), s.metin(u"duzey_kumesi"), s.metin(u"ders"), s.metin(u"brans"), tur,
                         s.tarih(u"tarih"), s.metin(u"saat"), static_cast<int>(s.tamsayi(u"sure")),
                         oturum_etiketi(s.metin(u"duzey_kumesi"), s.metin(u"ders"), tur)});
    }
    return kayitlar;
}

QList<PlanOturumu> plan_oturumlari(const Veritabani& vt, qint64 plan_id)
{
    // personelleri_getir works on the Veritabani rather than on a Baglanti, so the names are read
    // before the read block opens and then captured by it.
    const std::map<int, QString> adlar = personel_gorunen_adlari(personelleri_getir(vt, false));
    return vt.oku([&](Baglanti& b) {
        const SalonAdlari salonlar = salon_adlari(b, plan_id);
        // Not const, because gorevliler[o.id] below inserts an empty list for a session without
        // assignees.
        auto gorevliler = oturum_gorevlileri(b, plan_id, adlar);
        const auto sayilar = ogrenci_sayilari(b, plan_id);
        QList<PlanOturumu> oturumlar;
        for (const ic::OturumKaydi& o : ic::plan_oturum_kayitlari(b, plan_id)) {
            const auto sayi = sayilar.find(o.id);
            oturumlar.append({o.id, duzey_metni(o.duzey_kumesi), o.ders, o.tur, o.tarih, o.saat, o.sure, o.brans,
                              oturumun_salonlari(salonlar, o.id), gorevliler[o.id],
                              sayi == sayilar.end() ? 0 : sayi->second, o.etiket});
        }
        return oturumlar;
    });
}

// A student without a hall is kept with an empty hall name; unlike the public chart, this list
// does not fall back to the session's halls.
QList<OturumOgrencisi> oturum_ogrencileri(const Veritabani& vt, qint64 oturum_id)
{
    return vt.oku([&](Baglanti& b) {
        QList<OturumOgrencisi> ogrenciler;
        for (const veri::Satir& s :
             b.satirlar(u"SELECT oo.sira, og.okul_no, og.ad_soyad, og.sube, coalesce(s.ad, '') AS salon "
                        u"FROM v_oturum_ogrenci oo JOIN v_ogrenci og ON og.id = oo.ogrenci_id "
                        u"LEFT JOIN v_salon s ON s.id = oo.salon_id WHERE oo.oturum_id = ? ORDER BY oo.sira"_s,
                        {oturum_id}))
            ogrenciler.append({static_cast<int>(s.tamsayi(u"sira")), s.metin(u"okul_no"), s.metin(u"ad_soyad"),
                               s.metin(u"sube"), s.metin(u"salon")});
        return ogrenciler;
    });
}

QList<GorevOzeti> gorev_sayaclari(const Veritabani& vt)
{
    return gorev_havuzu_ozeti(vt);
}

// An unknown mode raises an error instead of falling back to some default, so a mistyped key can
// never put a plain name on a public list.
QString ogrenci_etiketi_uret(const QString& okul_no, const QString& ad_soyad, const QString& gosterim)
{
    if (gosterim == u"no_ve_maskeli_ad"_s)
        return okul_no + u" — "_s + cekirdek::maskele(ad_soyad);
    if (gosterim == u"yalniz_no"_s)
        return okul_no;
    if (gosterim == u"yalniz_maskeli_ad"_s)
        return cekirdek::maskele(ad_soyad);
    throw HizmetHatasi(u"Geçersiz öğrenci gösterim biçimi."_s);
}

// Copies only part of each session record: the course's branch is left out and the assignees are
// not even queried.
QList<IlanOturumu> ilan_takvimi(const Veritabani& vt, qint64 plan_id)
{
    return vt.oku([&](Baglanti& b) {
        const SalonAdlari salonlar = salon_adlari(b, plan_id);
        QList<IlanOturumu> takvim;
        for (const ic::OturumKaydi& o : ic::plan_oturum_kayitlari(b, plan_id))
            takvim.append({duzey_metni(o.duzey_kumesi), o.ders, o.tur, o.tarih, o.saat, o.sure,
                           oturumun_salonlari(salonlar, o.id).join(u", "_s), o.etiket});
        return takvim;
    });
}

QList<IlanOgrencisi> ilan_ogrenci_cizelgesi(const Veritabani& vt, qint64 plan_id, const QString& gosterim)
{
    return vt.oku([&](Baglanti& b) {
        const SalonAdlari salonlar = salon_adlari(b, plan_id);
        QList<IlanOgrencisi> ogrenciler;
        // Maps "number|section" to the student's index in the list. An index stays valid when
        // append reallocates the list, where a pointer or reference would not.
        std::map<QString, qsizetype> yerler;
        for (const veri::Satir& s :
             b.satirlar(u"SELECT og.okul_no, og.ad_soyad, og.sube, o.id AS oturum_id, o.duzey_kumesi, d.ad AS ders, "
                        u"o.oturum_turu, o.tarih, o.saat, s.ad AS salon FROM v_oturum o "
                        u"JOIN v_oturum_ogrenci oo ON oo.oturum_id = o.id JOIN v_ogrenci og ON og.id = oo.ogrenci_id "
                        u"JOIN ders d ON d.id = o.ders_id LEFT JOIN v_salon s ON s.id = oo.salon_id "
                        u"WHERE o.plan_id = ? ORDER BY og.okul_no, o.tarih, o.saat, d.ad, o.id"_s,
                        {plan_id})) {
            const QString okul_no = s.metin(u"okul_no");
            const QString sube = s.metin(u"sube");
            // The size before the append is the index the new student will get: the first gets 0,
            // the second 1. For a known student try_emplace leaves the stored index alone, so
            // later rows only add exams to the same entry.
            const auto [yer, yeni] = yerler.try_emplace(okul_no + u'|' + sube, ogrenciler.size());
            if (yeni)
                ogrenciler.append({okul_no, ogrenci_etiketi_uret(okul_no, s.metin(u"ad_soyad"), gosterim), sube, {}});
            const auto tur = cekirdek::metinden<OturumTuru>(s.metin(u"oturum_turu"));
            const qint64 oturum = s.tamsayi(u"oturum_id");
            // The hall is read as optional, and the query leaves it uncoalesced, so that NULL can
            // trigger the fallback to the session's halls. Exams are appended by date and time
            // because the query orders them so within a number.
            ogrenciler[yer->second].sinavlar.append(
                {ic::oturum_etiketi(s.metin(u"duzey_kumesi"), s.metin(u"ders"), tur), s.tarih(u"tarih"),
                 s.metin(u"saat"), salon_ya_da_oturumunki(s.secimli_metin(u"salon"), salonlar, oturum)});
        }
        // The query sorts school numbers as text, which puts 100 before 99; this puts them in
        // numeric order. It has to come after the loop, since moving students earlier would make
        // the indices in `yerler` point at the wrong ones.
        std::stable_sort(ogrenciler.begin(), ogrenciler.end(), [](const IlanOgrencisi& a, const IlanOgrencisi& c) {
            return numara_sirasi(a.okul_no) < numara_sirasi(c.okul_no);
        });
        return ogrenciler;
    });
}

// Groups by staff id, so two people of one name stay separate entries. The name is the stored one,
// not the display name that plan_oturumlari uses.
QList<KisiGorevleri> kisi_bazli_gorevler(const Veritabani& vt, qint64 plan_id)
{
    return vt.oku([&](Baglanti& b) {
        const SalonAdlari salonlar = salon_adlari(b, plan_id);
        QList<KisiGorevleri> kisiler;
        std::map<qint64, qsizetype> yerler;
        for (const veri::Satir& s : b.satirlar(
                 u"SELECT p.id AS personel_id, p.ad, p.brans, p.unvan, g.rol, o.id AS oturum_id, o.duzey_kumesi, "
                 u"d.ad AS ders, o.oturum_turu, o.tarih, o.saat, o.sure, s.ad AS salon FROM v_gorevlendirme g "
                 u"JOIN v_oturum o ON o.id = g.oturum_id JOIN ders d ON d.id = o.ders_id "
                 u"JOIN v_personel p ON p.id = g.personel_id LEFT JOIN v_salon s ON s.id = g.salon_id "
                 u"WHERE o.plan_id = ? ORDER BY o.tarih, o.saat, d.ad, o.id, g.id"_s,
                 {plan_id})) {
            const qint64 kimlik = s.tamsayi(u"personel_id");
            // Same index technique as in ilan_ogrenci_cizelgesi: a person is added at the first
            // duty, and later rows find the entry again.
            const auto [yer, yeni] = yerler.try_emplace(kimlik, kisiler.size());
            if (yeni)
                kisiler.append({kimlik, s.metin(u"ad"), s.metin(u"brans"), s.metin(u"unvan"), {}});
            const auto tur = cekirdek::metinden<OturumTuru>(s.metin(u"oturum_turu"));
            const qint64 oturum = s.tamsayi(u"oturum_id");
            kisiler[yer->second].gorevler.append({s.tarih(u"tarih"), s.metin(u"saat"),
                                                  static_cast<int>(s.tamsayi(u"sure")),
                                                  ic::oturum_etiketi(s.metin(u"duzey_kumesi"), s.metin(u"ders"), tur),
                                                  cekirdek::metinden<GorevRolu>(s.metin(u"rol")),
                                                  salon_ya_da_oturumunki(s.secimli_metin(u"salon"), salonlar, oturum)});
        }
        // Sorted only once every row has been placed, because `yerler` holds positions in the
        // unsorted list. Each person's duties keep their order by date and time.
        ada_gore_sirala(kisiler);
        return kisiler;
    });
}

// Derives the counts from kisi_bazli_gorevler, so both lists hold the same people in the same
// order and cannot disagree on the duties.
QList<PlanGorevlisi> gorevli_listesi(const Veritabani& vt, qint64 plan_id)
{
    QList<PlanGorevlisi> liste;
    for (const KisiGorevleri& kisi : kisi_bazli_gorevler(vt, plan_id)) {
        PlanGorevlisi gorevli{kisi.kimlik, kisi.ad, kisi.brans, kisi.unvan};
        // The conditional picks which counter to raise. Each role other than KOMISYON_UYESI counts
        // as gozcu, so a new role would land there unless this line changes.
        for (const KisiGorevi& g : kisi.gorevler)
            ++(g.rol == GorevRolu::KOMISYON_UYESI ? gorevli.komisyon : gorevli.gozcu);
        liste.append(gorevli);
    }
    return liste;
}

} // namespace hizmet
