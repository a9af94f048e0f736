/*
 * These helpers insert or update rows with bound SQL values on the connection the caller passes
 * in, and open no connection or transaction of their own. The inserting helpers for single
 * entities return the new row's id, which later calls take as their reference. That sets the
 * order: plan and course before session, session and staff before assignment, student before seat.
 * Columns without a parameter get fixed filler values, so a test should not draw conclusions from
 * them.
 */
#include "destek_kayitlar.h"

#include "cekirdek/metin.h"

using namespace Qt::StringLiterals;
using veri::Baglanti;

namespace hizmet::test {

qint64 personel_yaz(Baglanti& b, const QString& ad, const QString& unvan, bool silindi)
{
    // The key column is computed from the name with cekirdek::esitle, so the two cannot disagree.
    // Branch and staff type are the same for everyone written here.
    b.calistir(u"INSERT INTO personel (ad, ad_anahtari, brans, unvan, personel_tipi, silindi_mi) "
               u"VALUES (?, ?, 'Matematik', ?, 'kadrolu', ?)"_s,
               {ad, cekirdek::esitle(ad), unvan, silindi});
    return b.son_eklenen_id();
}

qint64 plan_yaz(Baglanti& b, const QString& pencere, const QString& durum, const QString& tur, const QString& yil)
{
    // The production time is the literal 'z', not a timestamp, so nothing that parses it can be
    // tested with these plans.
    b.calistir(u"INSERT INTO plan (pencere_kodu, tur, ogretim_yili, durum, uretildi_at) VALUES (?, ?, ?, ?, 'z')"_s,
               {pencere, tur, yil, durum});
    return b.son_eklenen_id();
}

void plan_sil(Baglanti& b, qint64 plan)
{
    // Only the flag changes; the plan's row and its sessions stay in the tables.
    b.calistir(u"UPDATE plan SET silindi_mi = 1 WHERE id = ?"_s, {plan});
}

qint64 ders_yaz(Baglanti& b, const QString& ad)
{
    b.calistir(u"INSERT INTO ders (ad, ad_anahtari) VALUES (?, ?)"_s, {ad, cekirdek::esitle(ad)});
    return b.son_eklenen_id();
}

qint64 oturum_yaz(Baglanti& b, qint64 plan, qint64 ders, const QDate& tarih, const QString& duzeyler,
                  const QString& tur)
{
    // The key is 8 random bytes as 16 hex digits, so one plan can hold several sessions of the
    // same course without the test naming them.
    b.calistir(u"INSERT INTO oturum (plan_id, anahtar, ders_id, duzey_kumesi, oturum_turu, birim_anahtari, tarih, "
               u"saat, sure) VALUES (?, lower(hex(randomblob(8))), ?, ?, ?, 'b', ?, '09:00', 40)"_s,
               {plan, ders, duzeyler, tur, tarih});
    return b.son_eklenen_id();
}

qint64 gorev_yaz(Baglanti& b, qint64 oturum, qint64 personel, const QString& rol)
{
    b.calistir(u"INSERT INTO gorevlendirme (oturum_id, personel_id, rol) VALUES (?, ?, ?)"_s, {oturum, personel, rol});
    return b.son_eklenen_id();
}

qint64 ogrenci_yaz(Baglanti& b, const QString& okul_no, const QString& ad, const QString& sube, int duzey)
{
    b.calistir(u"INSERT INTO ogrenci (okul_no, ad_soyad, sube, sinif_duzeyi) VALUES (?, ?, ?, ?)"_s,
               {okul_no, ad, sube, duzey});
    return b.son_eklenen_id();
}

qint64 sorumluluk_yaz(Baglanti& b, qint64 ogrenci, qint64 ders, int duzey, const QString& durum)
{
    b.calistir(u"INSERT INTO sorumluluk_kaydi (ogrenci_id, ders_id, duzey, durum) VALUES (?, ?, ?, ?)"_s,
               {ogrenci, ders, duzey, durum});
    return b.son_eklenen_id();
}

void oturuma_yerlestir(Baglanti& b, qint64 oturum, qint64 ogrenci)
{
    // An aggregate without GROUP BY yields a row even when nothing matches, so the first student
    // gets 1 and, after two, the next gets 3.
    b.calistir(u"INSERT INTO oturum_ogrenci (oturum_id, ogrenci_id, sira) "
               u"SELECT ?, ?, count(*) + 1 FROM oturum_ogrenci WHERE oturum_id = ?"_s,
               {oturum, ogrenci, oturum});
}

void oturuma_yerlestir(Baglanti& b, qint64 oturum, qint64 ogrenci, qint64 salon)
{
    // The seat must exist first, because the UPDATE below would otherwise match no row.
    oturuma_yerlestir(b, oturum, ogrenci);
    b.calistir(u"UPDATE oturum_ogrenci SET salon_id = ? WHERE oturum_id = ? AND ogrenci_id = ?"_s,
               {salon, oturum, ogrenci});
}

qint64 salon_yaz(Baglanti& b, const QString& ad, int kapasite)
{
    b.calistir(u"INSERT INTO salon (ad, ad_anahtari, kapasite) VALUES (?, ?, ?)"_s,
               {ad, cekirdek::esitle(ad), kapasite});
    return b.son_eklenen_id();
}

void oturuma_salon_ekle(Baglanti& b, qint64 oturum, qint64 salon)
{
    b.calistir(u"INSERT INTO oturum_salon (oturum_id, salon_id, sira) "
               u"SELECT ?, ?, count(*) + 1 FROM oturum_salon WHERE oturum_id = ?"_s,
               {oturum, salon, oturum});
}

qint64 gozcu_yaz(Baglanti& b, qint64 oturum, qint64 personel, qint64 salon)
{
    b.calistir(u"INSERT INTO gorevlendirme (oturum_id, personel_id, rol, salon_id) VALUES (?, ?, 'gozcu', ?)"_s,
               {oturum, personel, salon});
    return b.son_eklenen_id();
}

void oturum_saati_yaz(Baglanti& b, qint64 oturum, const QString& saat)
{
    b.calistir(u"UPDATE oturum SET saat = ? WHERE id = ?"_s, {saat, oturum});
}

} // namespace hizmet::test
