/*
 * Reads and writes the institution settings, holidays and exam halls, and turns the stored term
 * dates into exam windows. Settings are checked and normalised as a whole before the write begins,
 * so a rejected save never reaches the database. pencereleri_getir later parses the same three
 * dates again, and varsayilan_pencere builds on it with a fallback window. Queries run inside
 * vt.oku and changes inside vt.baglan, where saves also add their audit row in the same callback.
 * Input errors are raised as HizmetHatasi.
 */
#include "veri/hizmet/ortak.h"

#include "cekirdek/metin.h"
#include "veri/hizmet/silme.h"

#include <QDateTime>

#include <algorithm>

using namespace Qt::StringLiterals;
using veri::Baglanti;
using veri::Veritabani;

namespace hizmet {

const QList<AyarTanimi> AYAR_ALANLARI = {
    {u"okul_adi"_s, u"Okul adı"_s},
    {u"mudur_adi"_s, u"Müdür adı"_s},
    {u"il"_s, u"İl"_s},
    {u"ilce"_s, u"İlçe"_s},
    {u"ogretim_yili"_s, u"Öğretim yılı (ör. 2026-2027)"_s},
    {u"birinci_donem_baslangic"_s, u"1. dönem başlangıcı"_s},
    {u"ikinci_donem_baslangic"_s, u"2. dönem başlangıcı"_s},
    {u"ikinci_donem_bitis"_s, u"2. dönem bitişi"_s},
    {u"ust_idare"_s, u"Antet: üst idare (boşsa ilçeden)"_s},
    {u"duzenleyen_adi"_s, u"Düzenleyen adı (isteğe bağlı)"_s},
    {u"duzenleyen_unvani"_s, u"Düzenleyen unvanı (ör. Müdür Yardımcısı)"_s},
};

// The three settings of AYAR_ALANLARI left out here (ust_idare, duzenleyen_adi, duzenleyen_unvani)
// may be saved blank.
const QStringList AYAR_ZORUNLU = {
    u"okul_adi"_s,
    u"mudur_adi"_s,
    u"il"_s,
    u"ilce"_s,
    u"ogretim_yili"_s,
    u"birinci_donem_baslangic"_s,
    u"ikinci_donem_baslangic"_s,
    u"ikinci_donem_bitis"_s,
};

// The order is fixed: denetlenmis_ayarlar and pencereleri_getir read the parsed dates by position,
// 0 and 1 for the term starts and 2 for the end of the second term.
const QStringList DONEM_TARIHLERI = {
    u"birinci_donem_baslangic"_s,
    u"ikinci_donem_baslangic"_s,
    u"ikinci_donem_bitis"_s,
};

const QStringList VARSAYILAN_SLOT_SAATLERI = {
    u"08:00"_s, u"09:00"_s, u"10:00"_s, u"11:00"_s, u"13:30"_s, u"14:30"_s,
};

namespace {

// The core's date reader raises a plain invalid value; the screens expect a service error.
QDate donem_tarihi(const QString& metin)
{
    try {
        return cekirdek::tarih_coz(metin);
    } catch (const cekirdek::GecersizDeger& h) {
        // varsayilan_pencere catches only HizmetHatasi, so without this conversion an unreadable
        // stored date would escape its fallback to "P1".
        throw HizmetHatasi(h.ileti());
    }
}

// A missing key and a value of blanks both come back as empty text, so callers need a single
// isEmpty test.
QString ayar(const Ayarlar& ayarlar, const QString& anahtar)
{
    const auto bulunan = ayarlar.find(anahtar);
    return bulunan == ayarlar.end() ? QString() : bulunan->second.trimmed();
}

// A key without an entry in AYAR_ALANLARI is shown as the key itself, so the error message never
// has a gap.
QString ayar_etiketi(const QString& anahtar)
{
    const auto tanim = std::find_if(AYAR_ALANLARI.begin(), AYAR_ALANLARI.end(),
                                    [&](const AyarTanimi& t) { return t.anahtar == anahtar; });
    return tanim == AYAR_ALANLARI.end() ? anahtar : tanim->etiket;
}

// Checks the settings before anything is written and returns them with the term dates in ISO.
Ayarlar denetlenmis_ayarlar(Ayarlar ayarlar)
{
    // All missing fields are collected before throwing, so the user sees them in one message.
    QStringList eksik;
    for (const QString& anahtar : AYAR_ZORUNLU) {
        if (ayar(ayarlar, anahtar).isEmpty())
            eksik.append(ayar_etiketi(anahtar));
    }
    if (!eksik.isEmpty())
        throw HizmetHatasi(u"Şu alanlar doldurulmalıdır: "_s + eksik.join(u", "_s));

    // The three date keys are also in AYAR_ZORUNLU, so no text parsed here is empty.
    QList<QDate> tarihler;
    for (const QString& anahtar : DONEM_TARIHLERI)
        tarihler.append(donem_tarihi(ayar(ayarlar, anahtar)));
    // The first comparison is strict and the second is not: starts on 14.09.2026 and 08.02.2027
    // with an end on 08.02.2027 pass, while two equal term starts are rejected.
    if (!(tarihler[0] < tarihler[1] && tarihler[1] <= tarihler[2]))
        throw HizmetHatasi(u"Dönem tarihleri kronolojik olmalıdır: 1. dönem başlangıcı < 2. dönem başlangıcı "
                           u"≤ 2. dönem bitişi."_s);
    // The map was taken by value, so the ISO texts replace the entered ones only in this copy and
    // the caller's map stays as it was.
    for (qsizetype i = 0; i < DONEM_TARIHLERI.size(); ++i)
        ayarlar[DONEM_TARIHLERI[i]] = tarihler[i].toString(Qt::ISODate);
    return ayarlar;
}

Ayarlar ayarlari_oku(Baglanti& b)
{
    Ayarlar ayarlar;
    for (const veri::Satir& s : b.satirlar(u"SELECT anahtar, deger FROM kurum_ayari"_s))
        ayarlar[s.metin(u"anahtar")] = s.metin(u"deger");
    return ayarlar;
}

} // namespace

Ayarlar ayarlari_getir(const Veritabani& vt)
{
    return vt.oku([](Baglanti& b) { return ayarlari_oku(b); });
}

void ayarlari_kaydet(const Veritabani& vt, const Ayarlar& ayarlar)
{
    const Ayarlar denetlenmis = denetlenmis_ayarlar(ayarlar);
    vt.baglan([&](Baglanti& b) {
        const QString an = veri::simdi();
        // One prepared statement serves every key. An optional setting given as blanks overwrites
        // its stored value with empty text; its row is not removed.
        veri::Komut yaz = b.hazirla(u"INSERT INTO kurum_ayari (anahtar, deger, guncellendi_at) VALUES (?, ?, ?) "
                                    u"ON CONFLICT (anahtar) DO UPDATE SET deger = excluded.deger, "
                                    u"guncellendi_at = excluded.guncellendi_at"_s);
        for (const auto& [anahtar, deger] : denetlenmis)
            yaz.calistir({anahtar, deger.trimmed(), an});
        // A save covers several text keys, so it gets one audit row with 0 in place of a record
        // id.
        Veritabani::denetim_yaz(b, u"kurum_ayari"_s, 0, u"kaydedildi"_s);
    });
}

QString ic::ogretim_yili(Baglanti& b)
{
    return b.tek_deger(u"SELECT deger FROM kurum_ayari WHERE anahtar = 'ogretim_yili'"_s).metin();
}

QDate ic::bugun()
{
    // The conversion matters when the computer runs in another zone: 22:30 UTC on 14 September is
    // already 01:30 on the 15th in Istanbul.
    return QDateTime::currentDateTime().toTimeZone(veri::istanbul()).date();
}

QString ogretim_yili(const Veritabani& vt)
{
    return vt.oku([](Baglanti& b) { return ic::ogretim_yili(b); });
}

cekirdek::Pencereler pencereleri_getir(const Veritabani& vt)
{
    const Ayarlar ayarlar = ayarlari_getir(vt);
    QList<QDate> tarihler;
    // The loop stops at the first blank or missing date, so sinav_pencereleri is called only with
    // three parsed dates.
    for (const QString& anahtar : DONEM_TARIHLERI) {
        const QString metin = ayar(ayarlar, anahtar);
        if (metin.isEmpty())
            throw HizmetHatasi(u"Sınav pencereleri için önce dönem tarihleri kaydedilmelidir."_s);
        tarihler.append(donem_tarihi(metin));
    }
    return cekirdek::sinav_pencereleri(tarihler[0], tarihler[1], tarihler[2]);
}

QString varsayilan_pencere(const Veritabani& vt, bool gecmise_bak, const std::optional<QDate>& gun)
{
    // The fallback covers both missing and unreadable term dates. Exceptions of other types, such
    // as those of the database layer, still reach the caller.
    try {
        return cekirdek::varsayilan_pencere_kodu(pencereleri_getir(vt), gun.value_or(ic::bugun()), gecmise_bak);
    } catch (const HizmetHatasi&) {
        return u"P1"_s;
    }
}

qint64 tatil_ekle(const Veritabani& vt, const QDate& tarih, const QString& aciklama)
{
    if (!tarih.isValid())
        throw HizmetHatasi(u"Tatil günü için geçerli bir tarih girilmelidir."_s);
    return vt.baglan([&](Baglanti& b) {
        // The lookup uses the live view, so a deleted holiday on this date is not revived and a
        // new row is added instead. If several live rows share the date, the one with the lowest
        // id is renewed.
        const auto mevcut = b.tek_deger(u"SELECT id FROM v_tatil_gunu WHERE tarih = ? ORDER BY id LIMIT 1"_s, {tarih})
                                .secimli_tamsayi();
        qint64 kimlik = 0;
        if (mevcut) {
            kimlik = *mevcut;
            b.calistir(u"UPDATE tatil_gunu SET aciklama = ? WHERE id = ?"_s, {aciklama.trimmed(), kimlik});
        } else {
            b.calistir(u"INSERT INTO tatil_gunu (tarih, aciklama) VALUES (?, ?)"_s, {tarih, aciklama.trimmed()});
            // The id is read before the audit call, because a later insert on the same connection
            // would change the last inserted id.
            kimlik = b.son_eklenen_id();
        }
        Veritabani::denetim_yaz(b, u"tatil_gunu"_s, kimlik, u"kaydedildi"_s);
        return kimlik;
    });
}

void tatil_sil(const Veritabani& vt, qint64 kimlik)
{
    vt.baglan([&](Baglanti& b) { silindi_isaretle(b, u"tatil_gunu"_s, kimlik); });
}

QList<TatilGunu> tatil_listesi(const Veritabani& vt)
{
    return vt.oku([](Baglanti& b) {
        QList<TatilGunu> liste;
        for (const veri::Satir& s : b.satirlar(u"SELECT id, tarih, aciklama FROM v_tatil_gunu ORDER BY tarih, id"_s))
            liste.append({s.tamsayi(u"id"), s.tarih(u"tarih"), s.metin(u"aciklama")});
        return liste;
    });
}

cekirdek::Tatiller tatilleri_getir(const Veritabani& vt)
{
    cekirdek::Tatiller tatiller;
    for (const TatilGunu& t : tatil_listesi(vt))
        tatiller.insert(t.tarih);
    return tatiller;
}

// Both checks run before the transaction opens. The id is taken from RETURNING because the last
// inserted id would be wrong when the upsert updates an existing row.
qint64 salon_ekle(const Veritabani& vt, const QString& ad, int kapasite)
{
    const QString sade = cekirdek::sadelestir(ad);
    if (sade.isEmpty())
        throw HizmetHatasi(u"Salon adı zorunludur."_s);
    if (kapasite <= 0)
        throw HizmetHatasi(u"Salon kapasitesi sıfırdan büyük olmalıdır."_s);
    return vt.baglan([&](Baglanti& b) {
        // The name key is unique over deleted halls too, so an upsert both edits a live hall
        // and revives a deleted one under its old id.
        const qint64 kimlik =
            b.tek_deger(u"INSERT INTO salon (ad, ad_anahtari, kapasite) VALUES (?, ?, ?) "
                        u"ON CONFLICT (ad_anahtari) DO UPDATE SET ad = excluded.ad, kapasite = excluded.kapasite, "
                        u"aktif_mi = 1, silindi_mi = 0 RETURNING id"_s,
                        {sade, cekirdek::esitle(sade), kapasite})
                .tamsayi();
        Veritabani::denetim_yaz(b, u"salon"_s, kimlik, u"kaydedildi"_s);
        return kimlik;
    });
}

void salon_sil(const Veritabani& vt, qint64 kimlik)
{
    vt.baglan([&](Baglanti& b) {
        // An aggregate without GROUP BY yields one row even for an unused hall, so the result is
        // dereferenced unchecked; coalesce turns the NULL maximum of that case into 0. A hall used
        // in two draft sessions and one final session gives oturum = 3 and kesin = 1, and the
        // message then says that it cannot be deleted.
        const std::optional<veri::Satir> kullanim =
            b.satir(u"SELECT count(DISTINCT os.oturum_id) AS oturum, coalesce(max(p.durum = 'kesin'), 0) AS kesin "
                    u"FROM v_oturum_salon os JOIN v_oturum o ON o.id = os.oturum_id "
                    u"JOIN v_plan p ON p.id = o.plan_id WHERE os.salon_id = ?"_s,
                    {kimlik});
        const qint64 oturum_sayisi = kullanim->tamsayi(u"oturum");
        // A final plan is never cleared or replaced, so telling the user to clear it would lead nowhere.
        if (oturum_sayisi > 0)
            throw HizmetHatasi(u"Bu salon %1 oturumda kullanılıyor; %2"_s.arg(oturum_sayisi)
                                   .arg(kullanim->bayrak(u"kesin")
                                            ? u"kesinleşmiş bir plana ait olduğu için silinemez."_s
                                            : u"önce planı temizleyin."_s));
        // The usage check and the deletion share one callback, so a hall found in use is left
        // untouched by the throw above.
        silindi_isaretle(b, u"salon"_s, kimlik);
    });
}

QList<cekirdek::Salon> salonlari_getir(const Veritabani& vt)
{
    // Halls with aktif_mi = 0 are left out. Ids and capacities are narrowed to int because the
    // core's hall type holds them so.
    return vt.oku([](Baglanti& b) {
        QList<cekirdek::Salon> salonlar;
        for (const veri::Satir& s :
             b.satirlar(u"SELECT id, ad, kapasite FROM v_salon WHERE aktif_mi = 1 ORDER BY kapasite DESC, id"_s))
            salonlar.append(
                {static_cast<int>(s.tamsayi(u"id")), s.metin(u"ad"), static_cast<int>(s.tamsayi(u"kapasite"))});
        return salonlar;
    });
}

QString yedek_al(const Veritabani& vt, const QString& klasor)
{
    // If the backup throws, the audit line is not reached, so a failed backup is never recorded as
    // taken.
    const QString yol = vt.yedek_al(klasor);
    vt.baglan([](Baglanti& b) { Veritabani::denetim_yaz(b, u"veritabani"_s, 0, u"yedek_alindi"_s); });
    return yol;
}

} // namespace hizmet
