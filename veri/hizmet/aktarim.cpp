/*
 * Keeps one import row for each kind and file hash, from preview to confirmation. A file's hash
 * leads to its row, whose staging rows are cleared before a new preview; counts gathered in memory
 * are then written to that row, and confirming it closes the file for good. The functions share no
 * state but the database and work on the caller's connection, so the caller decides what is saved
 * together.
 */
#include "veri/hizmet/aktarim.h"

#include "veri/veritabani.h"

using namespace Qt::StringLiterals;
using veri::Baglanti;

namespace hizmet {

const QString EKLENECEK = u"eklenecek"_s;
const QString GUNCELLENECEK = u"guncellenecek"_s;
const QString DEGISMEDI = u"degismedi"_s;

qint64 aktarim_hazirla(Baglanti& b, const AktarimTuru& tur, const QString& ozet, const QString& dosya_adi)
{
    const auto mevcut = b.satir(u"SELECT id, durum FROM ice_aktarim WHERE tur = ? AND sha256 = ?"_s, {tur.tur, ozet});
    if (mevcut && mevcut->metin(u"durum") == u"onaylandi")
        throw HizmetHatasi(tur.onaylanmis_dosya);
    if (mevcut) {
        const qint64 kimlik = mevcut->tamsayi(u"id");
        // A table name cannot be a bound value, so it is put into the text; the id is still bound.
        b.calistir(u"DELETE FROM %1 WHERE ice_aktarim_id = ?"_s.arg(tur.satir_tablosu), {kimlik});
        return kimlik;
    }
    b.calistir(u"INSERT INTO ice_aktarim (tur, dosya_adi, sha256, olusturuldu_at) VALUES (?, ?, ?, ?)"_s,
               {tur.tur, dosya_adi, ozet, veri::simdi()});
    return b.son_eklenen_id();
}

void onaylanabilir_mi(Baglanti& b, const AktarimTuru& tur, qint64 aktarim_id)
{
    const auto aktarim = b.satir(u"SELECT durum FROM ice_aktarim WHERE id = ? AND tur = ?"_s, {aktarim_id, tur.tur});
    if (!aktarim)
        throw HizmetHatasi(tur.bulunamadi);
    if (aktarim->metin(u"durum") == u"onaylandi")
        throw HizmetHatasi(u"Bu içe aktarım zaten onaylanmıştır."_s);
}

void onaylandi_isaretle(Baglanti& b, qint64 aktarim_id, const QString& an)
{
    // Does not test the state itself, so call `onaylanabilir_mi` first. Once set, this state makes
    // `aktarim_hazirla` refuse the same hash.
    b.calistir(u"UPDATE ice_aktarim SET durum = 'onaylandi', onaylandi_at = ? WHERE id = ?"_s, {an, aktarim_id});
}

void sayilari_yaz(Baglanti& b, const AktarimOzeti& o)
{
    b.calistir(u"UPDATE ice_aktarim SET eklenen = ?, guncellenen = ?, degismedi = ?, cikan = ? WHERE id = ?"_s,
               {o.eklenen, o.guncellenen, o.degismedi, o.cikan, o.aktarim_id});
}

void say(AktarimOzeti& o, const QString& eylem)
{
    // An action outside these three changes no count; `cikan` is not counted here.
    if (eylem == EKLENECEK)
        ++o.eklenen;
    else if (eylem == GUNCELLENECEK)
        ++o.guncellenen;
    else if (eylem == DEGISMEDI)
        ++o.degismedi;
}

} // namespace hizmet
