/*
 * Imports a responsibility report in two steps that meet in the staging table. The preview
 * compares each row with the active records, stores it with its action under an import id and
 * leaves students, courses and records alone. The confirmation takes only that id, reads the
 * staged rows back, finds or inserts the student and course of each, and writes the record.
 * Written records carry the import id, and that mark is how a full list tells which active records
 * the report no longer contains.
 */
#include "veri/hizmet/sorumluluk_aktarimi.h"

#include "cekirdek/metin.h"
#include "veri/hizmet/aktarim.h"
#include "veri/hizmet/basvuru.h"
#include "veri/hizmet/sorumluluk.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;
using veri::Baglanti;
using veri::Veritabani;

namespace hizmet {

namespace {

// Passed to both aktarim_hazirla and onaylanabilir_mi, so that preview and confirmation agree on
// the kind of import and its staging table.
const AktarimTuru SORUMLULUK_AKTARIMI = {
    u"sorumluluk"_s,
    u"sorumluluk_aktarim_satiri"_s,
    u"Bu sorumluluk raporu daha önce onaylanmıştır."_s,
    u"Sorumluluk içe aktarımı bulunamadı."_s,
};

// The preview compares by section: a student who moved shows as new rows in the new section
// and dropping-out rows in the old one.
QString kayit_anahtari(const QString& okul_no, const QString& sube, const QString& ders, qint64 duzey,
                       const QString& kaynak)
{
    // The unit separator does not occur in ordinary text, so neighbouring fields cannot run
    // together: "1" and "23" stay distinct from "12" and "3".
    return QStringList{okul_no, sube, ders, QString::number(duzey), kaynak}.join(u'\x1f');
}

// The active records of live students and courses: key to the student's stored name.
QHash<QString, QString> mevcut_kayitlar(Baglanti& b)
{
    QHash<QString, QString> kayitlar;
    for (const veri::Satir& s :
         b.satirlar(u"SELECT o.okul_no, o.sube, d.ad, r.duzey, r.kaynak, o.ad_soyad FROM v_sorumluluk_kaydi AS r "
                    u"JOIN v_ogrenci AS o ON o.id = r.ogrenci_id JOIN v_ders AS d ON d.id = r.ders_id "
                    u"WHERE r.durum = 'aktif'"_s))
        kayitlar.insert(kayit_anahtari(s.metin(u"okul_no"), s.metin(u"sube"), s.metin(u"ad"), s.tamsayi(u"duzey"),
                                       s.metin(u"kaynak")),
                        s.metin(u"ad_soyad"));
    return kayitlar;
}

// Finds the student of each confirmed row, deleted students included, inserting those not
// yet known. A row takes the student of its number and section; failing that, a student of
// its number whose section the report does not list with that number and whom this
// confirmation has not yet written, so that a student who moved section keeps its id, marks
// and applications, while two students the report lists with one number in two sections
// stay two students.
class OgrenciBulucu {
public:
    OgrenciBulucu(Baglanti& b, const QList<cekirdek::SorumlulukKaydi>& satirlar)
        : guncelle_(b.hazirla(u"UPDATE ogrenci SET ad_soyad = ?, sube = ?, sinif_duzeyi = ?, silindi_mi = 0 "
                              u"WHERE id = ?"_s)),
          ekle_(b.hazirla(u"INSERT INTO ogrenci (okul_no, ad_soyad, sube, sinif_duzeyi) VALUES (?, ?, ?, ?) "
                          u"RETURNING id"_s))
    {
        // Live students come before deleted ones in each list of numaralar_, and bul takes the
        // first suitable candidate, so a live student is preferred to a deleted one with the same
        // number.
        for (const veri::Satir& s : b.satirlar(u"SELECT id, okul_no, sube FROM ogrenci ORDER BY silindi_mi, id"_s)) {
            const qint64 kimlik = s.tamsayi(u"id");
            subeler_.insert(kimlik, s.metin(u"sube"));
            numara_ve_sube_.insert(s.metin(u"okul_no") + u'|' + s.metin(u"sube"), kimlik);
            numaralar_[s.metin(u"okul_no")].append(kimlik);
        }
        // The whole report must be known before the first bul: an early row could otherwise take a
        // student whose own section appears only in a later row.
        for (const cekirdek::SorumlulukKaydi& k : satirlar)
            rapordaki_.insert(k.okul_no + u'|' + k.sube);
    }

    qint64 bul(const QString& okul_no, const QString& ad_soyad, const QString& sube)
    {
        const QString anahtar = okul_no + u'|' + sube;
        // Zero stands for "not found" from here on.
        qint64 kimlik = numara_ve_sube_.value(anahtar, 0);
        // Suppose student 7 is stored as number 41 in 10/A. If the report lists 41 only in 11/A,
        // no exact match exists and 7 is free, so 7 moves to 11/A. If it also lists 41 in 10/A, 7
        // is kept for that row and the 11/A row inserts a new student, whichever row comes first.
        for (const qint64 aday : numaralar_.value(okul_no)) {
            if (kimlik == 0 && !yazilan_.contains(aday) && !rapordaki_.contains(okul_no + u'|' + subeler_[aday]))
                kimlik = aday;
        }
        const QString yazilan = ad_soyad + u'|' + sube;
        if (kimlik == 0) {
            // A section from which no level can be read is stored with level 0.
            kimlik = ekle_.satirlar({okul_no, ad_soyad, sube, sube_duzeyi(sube).value_or(0)}).first().tamsayi(u"id");
            numaralar_[okul_no].append(kimlik);
        } else if (yazilan_.value(kimlik) != yazilan) {
            // A student has one row per course, so the update is skipped when the same name and
            // section were already written. The first row always gets here, because the text
            // compared contains a bar and never equals the empty default. The update also brings a
            // deleted student back.
            guncelle_.calistir({ad_soyad, sube, sube_duzeyi(sube).value_or(0), kimlik});
            // This needs the old section, so it must run before subeler_ is overwritten below.
            // When only the name changed, the insert below puts the same key back.
            numara_ve_sube_.remove(okul_no + u'|' + subeler_.value(kimlik));
        }
        subeler_.insert(kimlik, sube);
        numara_ve_sube_.insert(anahtar, kimlik);
        yazilan_.insert(kimlik, yazilan);
        return kimlik;
    }

private:
    veri::Komut guncelle_;
    veri::Komut ekle_;
    // Section by student id, kept up to date as rows are written; bul uses it to tell whether the
    // report still lists a candidate's old section.
    QHash<qint64, QString> subeler_;
    QHash<QString, qint64> numara_ve_sube_;
    QHash<QString, QList<qint64>> numaralar_;
    QSet<QString> rapordaki_;
    // Name and section written by this confirmation, by student id.
    QHash<qint64, QString> yazilan_;
};

// Courses by name key; a new course keeps the spelling of the report that brought it.
class DersBulucu {
public:
    // On a known key the conflict branch revives the course and leaves its name alone. It has to
    // be an update, because DO NOTHING would make RETURNING yield no row and the id would be lost.
    explicit DersBulucu(Baglanti& b)
        : yaz_(b.hazirla(u"INSERT INTO ders (ad, ad_anahtari) VALUES (?, ?) ON CONFLICT (ad_anahtari) "
                         u"DO UPDATE SET silindi_mi = 0 RETURNING id"_s))
    {
    }

    qint64 bul(const QString& ad)
    {
        const QString anahtar = cekirdek::esitle(ad);
        // A course reaches the database once per confirmation; its further rows are answered from
        // the map.
        if (const auto bulunan = dersler_.constFind(anahtar); bulunan != dersler_.constEnd())
            return *bulunan;
        const qint64 kimlik = yaz_.satirlar({ad, anahtar}).first().tamsayi(u"id");
        dersler_.insert(anahtar, kimlik);
        return kimlik;
    }

private:
    veri::Komut yaz_;
    QHash<QString, qint64> dersler_;
};

QList<cekirdek::SorumlulukKaydi> hazirlanan_satirlar(Baglanti& b, qint64 aktarim_id)
{
    onaylanabilir_mi(b, SORUMLULUK_AKTARIMI, aktarim_id);
    QList<cekirdek::SorumlulukKaydi> satirlar;
    // Report order is kept, since it decides which row meets a student first in OgrenciBulucu.
    for (const veri::Satir& s :
         b.satirlar(u"SELECT okul_no, ad_soyad, sube, duzey, ders_adi, kaynak FROM sorumluluk_aktarim_satiri "
                    u"WHERE ice_aktarim_id = ? ORDER BY satir_no"_s,
                    {aktarim_id}))
        satirlar.append({s.metin(u"okul_no"), s.metin(u"ad_soyad"), s.metin(u"sube"),
                         static_cast<int>(s.tamsayi(u"duzey")), s.metin(u"ders_adi"), s.metin(u"kaynak")});
    // An empty import must stop here: confirmed as a full list, it would turn every active record
    // passive.
    if (satirlar.isEmpty())
        throw HizmetHatasi(u"Onaylanacak satır yok."_s);
    return satirlar;
}

} // namespace

AktarimOzeti sorumluluk_raporunu_onizle(const Veritabani& vt, const veri::SorumlulukRaporu& rapor,
                                        const QString& dosya_adi)
{
    return vt.baglan([&](Baglanti& b) {
        AktarimOzeti ozet;
        ozet.aktarim_id = aktarim_hazirla(b, SORUMLULUK_AKTARIMI, rapor.dosya_ozeti, dosya_adi);
        const QHash<QString, QString> mevcut = mevcut_kayitlar(b);
        QSet<QString> gorulen;
        veri::Komut ekle = b.hazirla(
            u"INSERT INTO sorumluluk_aktarim_satiri (ice_aktarim_id, satir_no, okul_no, ad_soyad, sube, duzey, "
            u"ders_adi, kaynak, eylem) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        for (qsizetype i = 0; i < rapor.kayitlar.size(); ++i) {
            const cekirdek::SorumlulukKaydi& k = rapor.kayitlar[i];
            const QString anahtar = kayit_anahtari(k.okul_no, k.sube, k.ders_adi, k.sinif_duzeyi, k.kaynak);
            const auto bulunan = mevcut.constFind(anahtar);
            // An unknown key means a new record, a known key with another stored name an update,
            // and anything else no change.
            const QString eylem = bulunan == mevcut.constEnd() ? EKLENECEK
                                  : *bulunan != k.ad_soyad     ? GUNCELLENECEK
                                                               : DEGISMEDI;
            // A set, so that a record the report lists twice is counted once.
            if (bulunan != mevcut.constEnd())
                gorulen.insert(anahtar);
            say(ozet, eylem);
            ekle.calistir(
                {ozet.aktarim_id, i + 1, k.okul_no, k.ad_soyad, k.sube, k.sinif_duzeyi, k.ders_adi, k.kaynak, eylem});
            ozet.satirlar.append({k.okul_no, k.ad_soyad, k.sube, QString::number(k.sinif_duzeyi), k.ders_adi, eylem});
        }
        // With 50 active records of which the report names 45, 5 would drop out. The figure
        // assumes a full list, as the preview does not know which kind will be confirmed.
        ozet.cikan = static_cast<int>(mevcut.size() - gorulen.size());
        if (!rapor.okunmayan_basliklar.isEmpty())
            ozet.uyarilar.append(
                u"Raporda programın okumadığı sütunlar var: %1. Biri nakil ya da geçiş kaynağını "
                u"gösteriyorsa geliştiriciye yalnız sütun adını bildirin; program şimdilik bütün "
                u"kayıtları başarısızlık kaynaklı sayar (SG-05)."_s.arg(rapor.okunmayan_basliklar.join(u", "_s)));
        sayilari_yaz(b, ozet);
        return ozet;
    });
}

AktarimOzeti sorumluluk_onizle(const Veritabani& vt, const QString& yol)
{
    // The file is read before the transaction opens: a slow read holds no lock.
    const veri::SorumlulukRaporu rapor = veri::sorumluluk_raporu_oku(yol);
    return sorumluluk_raporunu_onizle(vt, rapor, QFileInfo(yol).fileName());
}

AktarimOzeti sorumluluk_onayla(const Veritabani& vt, qint64 aktarim_id, bool tam_liste)
{
    return vt.baglan([&](Baglanti& b) {
        const QList<cekirdek::SorumlulukKaydi> satirlar = hazirlanan_satirlar(b, aktarim_id);
        OgrenciBulucu ogrenciler(b, satirlar);
        DersBulucu dersler(b);
        // A record that was passive or deleted becomes active again under its old id, so
        // single-course choices that refer to it by id still find it. A row repeated in the report
        // only updates the same record again.
        veri::Komut kayit =
            b.hazirla(u"INSERT INTO sorumluluk_kaydi (ogrenci_id, ders_id, duzey, kaynak, durum, ice_aktarim_id) "
                      u"VALUES (?, ?, ?, ?, 'aktif', ?) ON CONFLICT (ogrenci_id, ders_id, duzey, kaynak) DO UPDATE SET "
                      u"durum = 'aktif', silindi_mi = 0, ice_aktarim_id = excluded.ice_aktarim_id"_s);
        for (const cekirdek::SorumlulukKaydi& k : satirlar) {
            const qint64 ogrenci = ogrenciler.bul(k.okul_no, k.ad_soyad, k.sube);
            kayit.calistir({ogrenci, dersler.bul(k.ders_adi), k.sinif_duzeyi, k.kaynak, aktarim_id});
        }

        // In the passive step below, IS NOT also matches records without an import id, which a
        // plain inequality would skip because comparing with NULL is never true.
        AktarimOzeti ozet;
        ozet.aktarim_id = aktarim_id;
        // This counts the confirmed rows, including those whose record already existed.
        ozet.eklenen = static_cast<int>(satirlar.size());
        // Every record the report brought now refers to this import; the others were not received.
        if (tam_liste)
            ozet.cikan = b.calistir(u"UPDATE sorumluluk_kaydi SET durum = 'pasif_aktarim' WHERE durum = 'aktif' "
                                    u"AND silindi_mi = 0 AND ice_aktarim_id IS NOT ?"_s,
                                    {aktarim_id});
        onaylandi_isaretle(b, aktarim_id, veri::simdi());
        // The preview's figure is replaced because it can be higher: it compares by section, so
        // three records of a student who moved count as dropping out there, while here the student
        // keeps its id and the three stay active.
        b.calistir(u"UPDATE ice_aktarim SET cikan = ? WHERE id = ?"_s, {ozet.cikan, aktarim_id});
        Veritabani::denetim_yaz(b, u"ice_aktarim"_s, aktarim_id, u"sorumluluk_onaylandi"_s,
                                u"%1 satır, -%2"_s.arg(ozet.eklenen).arg(ozet.cikan));
        return ozet;
    });
}

} // namespace hizmet
