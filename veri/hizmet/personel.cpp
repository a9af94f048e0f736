/*
 * Keeps the branch pool, lists staff with their display names, and stores the times at which a
 * person cannot take duty. A new availability record passes through musaitlik_ekle to
 * ic::musaitlik_yaz, which validates it, normalises its dates and hours and inserts it with an
 * audit row. On the way back, musaitsizlik turns each row into the core type, which feeds both the
 * dialog's list and the planner's map. The display helpers rely on the rules that the validation
 * enforces.
 */
#include "veri/hizmet/personel.h"

#include "cekirdek/metin.h"
#include "cekirdek/takvim.h"
#include "veri/hizmet/personel_aktarimi.h"
#include "veri/hizmet/silme.h"

using namespace Qt::StringLiterals;
using veri::Baglanti;
using veri::Veritabani;

namespace hizmet {

const QStringList HAFTA_GUNLERI = {
    u"Pazartesi"_s, u"Salı"_s, u"Çarşamba"_s, u"Perşembe"_s, u"Cuma"_s, u"Cumartesi"_s, u"Pazar"_s,
};

namespace {

QString saat_metni(const QTime& saat)
{
    return saat.toString(u"HH:mm"_s);
}

// A NULL column means that no hour was given and must stay apart from an invalid QTime. The format
// has to match saat_metni, which writes these columns.
std::optional<QTime> saat_oku(const veri::Satir& s, QStringView sutun)
{
    if (s.bos_mu(sutun))
        return std::nullopt;
    return QTime::fromString(s.metin(sutun), u"HH:mm"_s);
}

std::optional<QDate> tarih_oku(const veri::Satir& s, QStringView sutun)
{
    if (s.bos_mu(sutun))
        return std::nullopt;
    return s.tarih(sutun);
}

// Both availability queries share this list, because musaitsizlik reads the columns by name and
// fails to get its data if one is left out.
const QString MUSAITLIK_SUTUNLARI =
    u"id, personel_id, hafta_gunu, bas_tarih, bit_tarih, bas_saat, bit_saat, aciklama"_s;

cekirdek::Musaitsizlik musaitsizlik(const veri::Satir& s)
{
    std::optional<int> gun;
    if (const auto g = s.secimli_tamsayi(u"hafta_gunu"))
        gun = static_cast<int>(*g);
    // The braces fill the core type by position: the hours come before the dates, although the
    // column list has the dates first.
    return {static_cast<int>(s.tamsayi(u"personel_id")),
            gun,
            saat_oku(s, u"bas_saat"),
            saat_oku(s, u"bit_saat"),
            tarih_oku(s, u"bas_tarih"),
            tarih_oku(s, u"bit_tarih")};
}

// A record without a weekday must have a start date, since it is dereferenced here;
// musaitligi_denetle ensures this for new records. A missing end date reads as a single day.
QString zaman_metni(const cekirdek::Musaitsizlik& m)
{
    if (m.hafta_gunu)
        return u"Her "_s + cekirdek::kucult(HAFTA_GUNLERI[*m.hafta_gunu]);
    const QDate son = m.bit_tarih.value_or(*m.bas_tarih);
    if (son == *m.bas_tarih)
        return cekirdek::tarih_yaz(m.bas_tarih);
    return cekirdek::tarih_yaz(m.bas_tarih) + u" – "_s + cekirdek::tarih_yaz(son);
}

// A range needs both ends; if either is missing, the record counts as the whole day.
QString saat_araligi_metni(const cekirdek::Musaitsizlik& m)
{
    if (!m.bas_saat || !m.bit_saat)
        return u"bütün gün"_s;
    return saat_metni(*m.bas_saat) + u"–"_s + saat_metni(*m.bit_saat);
}

// Hours are stored to the minute, so they are checked to the minute as well.
std::optional<QTime> dakikaya_indir(const std::optional<QTime>& saat)
{
    if (!saat)
        return std::nullopt;
    return QTime(saat->hour(), saat->minute());
}

void musaitligi_denetle(const MusaitlikGirdisi& g)
{
    // Equal flags mean that both or neither were given, and one test rejects the two cases.
    if (g.hafta_gunu.has_value() == g.bas_tarih.has_value())
        throw HizmetHatasi(u"Müsaitlik kaydı ya haftanın bir günü ya da bir tarih aralığıdır."_s);
    // The number later indexes HAFTA_GUNLERI in zaman_metni, so 7 would run past the end of the
    // list.
    if (g.hafta_gunu && (*g.hafta_gunu < 0 || *g.hafta_gunu > 6))
        throw HizmetHatasi(u"Geçersiz hafta günü."_s);
    if (g.bas_saat.has_value() != g.bit_saat.has_value())
        throw HizmetHatasi(u"Saat aralığının başı ve sonu birlikte girilmelidir."_s);
    // Seconds are dropped before comparing: 10:00:10 to 10:00:50 would be stored as 10:00 to
    // 10:00, an empty range, and is rejected.
    if (g.bas_saat && !(*dakikaya_indir(g.bit_saat) > *dakikaya_indir(g.bas_saat)))
        throw HizmetHatasi(u"Saat aralığının sonu başından sonra olmalıdır."_s);
    // Equal dates are allowed and mean one day. An end date given with a weekday is not checked,
    // because it is not stored.
    if (g.bas_tarih && g.bit_tarih && *g.bit_tarih < *g.bas_tarih)
        throw HizmetHatasi(u"Tarih aralığının sonu başından önce olamaz."_s);
}

} // namespace

// On a name key conflict only the active flag and the update time change. A branch first stored
// from "personel_raporu" keeps that source and its spelling when it is added again by hand. An
// empty name is not checked here, so callers must do it first, as brans_havuzu_ekle does.
qint64 brans_kaydet(Baglanti& b, const QString& ad, const QString& kaynak, const QString& an)
{
    const QString sade = cekirdek::sadelestir(ad);
    return b
        .tek_deger(u"INSERT INTO brans_havuzu (ad, ad_anahtari, kaynak, olusturuldu_at, guncellendi_at) "
                   u"VALUES (?, ?, ?, ?, ?) ON CONFLICT (ad_anahtari) DO UPDATE SET aktif_mi = 1, "
                   u"guncellendi_at = excluded.guncellendi_at RETURNING id"_s,
                   {sade, cekirdek::esitle(sade), kaynak, an, an})
        .tamsayi();
}

QList<BransGirdisi> brans_havuzu_listele(const Veritabani& vt)
{
    return vt.oku([](Baglanti& b) {
        QList<BransGirdisi> liste;
        // SQLite's binary collation compares UTF-8 bytes, which is code-point order.
        for (const veri::Satir& s : b.satirlar(u"SELECT id, ad, kaynak FROM v_brans_havuzu ORDER BY ad, id"_s))
            liste.append({s.tamsayi(u"id"), s.metin(u"ad"), s.metin(u"kaynak")});
        return liste;
    });
}

qint64 brans_havuzu_ekle(const Veritabani& vt, const QString& ad, const QString& kaynak)
{
    if (cekirdek::sadelestir(ad).isEmpty())
        throw HizmetHatasi(u"Branş adı zorunludur."_s);
    return vt.baglan([&](Baglanti& b) {
        const qint64 kimlik = brans_kaydet(b, ad, kaynak, veri::simdi());
        Veritabani::denetim_yaz(b, u"brans_havuzu"_s, kimlik, u"eklendi"_s);
        return kimlik;
    });
}

QList<cekirdek::Personel> personelleri_getir(const Veritabani& vt, bool yalniz_aktif)
{
    // With `yalniz_aktif` false the bound value is 0, which makes the second half of the condition
    // true for every row.
    return vt.oku([&](Baglanti& b) {
        QList<cekirdek::Personel> liste;
        for (const veri::Satir& s : b.satirlar(u"SELECT id, ad, brans, unvan, aktif_mi FROM v_personel "
                                               u"WHERE aktif_mi = 1 OR ? = 0 ORDER BY id"_s,
                                               {yalniz_aktif}))
            liste.append({static_cast<int>(s.tamsayi(u"id")), s.metin(u"ad"), s.metin(u"brans"), s.metin(u"unvan"),
                          s.bayrak(u"aktif_mi")});
        return liste;
    });
}

std::map<int, QString> personel_gorunen_adlari(const QList<cekirdek::Personel>& personeller)
{
    // Names are counted in a first pass, so that the first of two namesakes gets its branch as
    // well as the second. The result depends on the list given: a namesake outside it is not
    // noticed.
    std::map<QString, int> ad_sayisi;
    for (const cekirdek::Personel& p : personeller)
        ++ad_sayisi[cekirdek::esitle(p.ad)];
    std::map<int, QString> adlar;
    for (const cekirdek::Personel& p : personeller) {
        const bool adas = ad_sayisi[cekirdek::esitle(p.ad)] > 1;
        // A namesake without a branch keeps the plain name. Passing both texts to one arg call
        // keeps a "%2" inside a name from being replaced.
        adlar[p.kimlik] = adas && !p.brans.isEmpty() ? u"%1 (%2)"_s.arg(p.ad, p.brans) : p.ad;
    }
    return adlar;
}

qint64 ic::musaitlik_yaz(Baglanti& b, qint64 personel_kimligi, const MusaitlikGirdisi& girdi)
{
    musaitligi_denetle(girdi);
    // The live view includes passive people, so they can get records too; an unknown id is refused
    // before the insert.
    if (b.tek_deger(u"SELECT count(*) FROM v_personel WHERE id = ?"_s, {personel_kimligi}).tamsayi() == 0)
        throw HizmetHatasi(u"Personel bulunamadı."_s);
    // Hours left unset are stored as NULL, which is how a whole day is recognised when the row is
    // read.
    std::optional<QString> bas_saat;
    std::optional<QString> bit_saat;
    if (girdi.bas_saat && girdi.bit_saat) {
        bas_saat = saat_metni(*girdi.bas_saat);
        bit_saat = saat_metni(*girdi.bit_saat);
    }
    // A weekly record has no dates at all, whatever end date came with it.
    const std::optional<QDate> bit_tarih =
        girdi.bas_tarih ? girdi.bit_tarih.value_or(*girdi.bas_tarih) : std::optional<QDate>();
    // Dated records carry both ends: a start of 14.09.2026 without an end is stored with
    // 14.09.2026 in both columns.
    b.calistir(u"INSERT INTO personel_musaitlik (personel_id, hafta_gunu, bas_tarih, bit_tarih, bas_saat, "
               u"bit_saat, aciklama, olusturuldu_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
               {personel_kimligi, girdi.hafta_gunu, girdi.bas_tarih, bit_tarih, bas_saat, bit_saat,
                girdi.aciklama.trimmed(), veri::simdi()});
    // Taken before the audit call, since another insert on this connection would replace the last
    // inserted id.
    const qint64 kimlik = b.son_eklenen_id();
    Veritabani::denetim_yaz(b, u"personel_musaitlik"_s, kimlik, u"eklendi"_s);
    return kimlik;
}

qint64 musaitlik_ekle(const Veritabani& vt, qint64 personel_kimligi, const MusaitlikGirdisi& girdi)
{
    return vt.baglan([&](Baglanti& b) { return ic::musaitlik_yaz(b, personel_kimligi, girdi); });
}

void musaitlik_sil(const Veritabani& vt, qint64 kimlik)
{
    vt.baglan([&](Baglanti& b) { silindi_isaretle(b, u"personel_musaitlik"_s, kimlik); });
}

QList<MusaitlikSatiri> musaitlik_listesi(const Veritabani& vt, qint64 personel_kimligi)
{
    // The IS NULL and IS NOT NULL terms evaluate to 0 or 1 and 0 sorts first, which puts weekly
    // records before dated ones and whole days before hours.
    return vt.oku([&](Baglanti& b) {
        QList<MusaitlikSatiri> liste;
        for (const veri::Satir& s :
             b.satirlar(u"SELECT "_s + MUSAITLIK_SUTUNLARI +
                            u" FROM v_personel_musaitlik WHERE personel_id = ? ORDER BY hafta_gunu IS NULL, "
                            u"hafta_gunu, bas_tarih, bas_saat IS NOT NULL, bas_saat, id"_s,
                        {personel_kimligi})) {
            const cekirdek::Musaitsizlik m = musaitsizlik(s);
            liste.append({s.tamsayi(u"id"), zaman_metni(m), saat_araligi_metni(m), s.metin(u"aciklama"), m});
        }
        return liste;
    });
}

std::map<int, QList<cekirdek::Musaitsizlik>> musaitsizlikleri_getir(const Veritabani& vt)
{
    return vt.oku([](Baglanti& b) {
        // A person without records has no key in the map, so a caller must treat a missing key as
        // having no restriction.
        std::map<int, QList<cekirdek::Musaitsizlik>> kayitlar;
        for (const veri::Satir& s :
             b.satirlar(u"SELECT "_s + MUSAITLIK_SUTUNLARI + u" FROM v_personel_musaitlik ORDER BY id"_s)) {
            const cekirdek::Musaitsizlik m = musaitsizlik(s);
            kayitlar[m.personel_kimligi].append(m);
        }
        return kayitlar;
    });
}

} // namespace hizmet
