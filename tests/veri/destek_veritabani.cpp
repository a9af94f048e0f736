/*
 * Provides throwaway SQLite databases for tests, fills them with rows and damages their files.
 * GeciciVeritabani ties a database to a temporary folder; bitmis_veritabani then applies the
 * migrations and, over one connection, inserts the sample rows and a long run of audit records.
 * hasar_ver knows nothing of connections or tables: it takes a path and overwrites or cuts the
 * bytes there. The remaining helpers write, read and inspect single files.
 */
#include "destek_veritabani.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <stdexcept>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace veri::test {

namespace {

// Runs inside the constructor's initializer list, so a folder that could not be created ends in an
// exception before any database object exists.
QString gecici_yol(const QTemporaryDir& d)
{
    if (!d.isValid())
        throw std::runtime_error("temporary folder could not be created");
    return d.filePath(u"kelvora.db"_s);
}

} // namespace

// Members are built in declaration order and destroyed in reverse, so klasor_ is ready when the
// path is formed and vt is gone before the folder is removed.
GeciciVeritabani::GeciciVeritabani(std::chrono::milliseconds bekleme) : vt(gecici_yol(klasor_), bekleme) {}

void dosya_yaz(const QString& klasor, const QString& ad, const QString& icerik)
{
    QDir().mkpath(klasor);
    QFile dosya(QDir(klasor).filePath(ad));
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("test file could not be written");
    dosya.write(icerik.toUtf8());
}

// A file that cannot be opened and a file of zero bytes give the same result, so a caller cannot
// tell them apart by it.
QByteArray dosya_baytlari(const QString& yol)
{
    QFile dosya(yol);
    return dosya.open(QIODevice::ReadOnly) ? dosya.readAll() : QByteArray();
}

void ornek_kayitlar(Baglanti& b)
{
    const QString z = u"2026-09-14T09:00:00+03:00"_s;
    // Referenced rows come before the rows that point at them: import 1 precedes the staff member
    // that names it as source, and both staff members precede the assignment change from 1 to 2. A
    // new statement has to go after the rows it refers to.
    const QStringList deyimler = {
        u"INSERT INTO kurum_ayari (anahtar, deger, guncellendi_at) VALUES ('okul_adi', 'Okul', ?)"_s,
        u"INSERT INTO tatil_gunu (id, tarih) VALUES (1, '2026-10-29')"_s,
        u"INSERT INTO salon (id, ad, ad_anahtari, kapasite) VALUES (1, 'A Salonu', 'a salonu', 30)"_s,
        u"INSERT INTO ice_aktarim (id, tur, dosya_adi, sha256, olusturuldu_at) VALUES (1, 'personel', 'p.xlsx', 'ab', ?)"_s,
        u"INSERT INTO brans_havuzu (id, ad, ad_anahtari, kaynak, olusturuldu_at, guncellendi_at) "
        u"VALUES (1, 'Matematik', 'matematik', 'personel_raporu', ?, ?)"_s,
        u"INSERT INTO personel (id, ad, ad_anahtari, brans, unvan, personel_tipi, kaynak_aktarim_id) "
        u"VALUES (1, 'Ali Veli', 'ali veli', 'Matematik', 'Öğretmen', 'kadrolu', 1)"_s,
        u"INSERT INTO personel (id, ad, ad_anahtari, brans, unvan, personel_tipi) "
        u"VALUES (2, 'Ayşe Kaya', 'ayşe kaya', 'Fizik', 'Öğretmen', 'kadrolu')"_s,
        u"INSERT INTO personel_musaitlik (id, personel_id, hafta_gunu, olusturuldu_at) VALUES (1, 1, 0, ?)"_s,
        u"INSERT INTO personel_aktarim_satiri (ice_aktarim_id, satir_no, ad, eylem) VALUES (1, 1, 'Ali Veli', 'eklenecek')"_s,
        u"INSERT INTO ogrenci (id, okul_no, ad_soyad, sube, sinif_duzeyi) VALUES (1, '101', 'Can Öz', '12/A', 12)"_s,
        u"INSERT INTO ders (id, ad, ad_anahtari) VALUES (1, 'Matematik', 'matematik')"_s,
        u"INSERT INTO ders_brans (ders_id, brans, surum, etkin_baslangic) VALUES (1, 'Matematik', 1, '2026-09-01')"_s,
        u"INSERT INTO sorumluluk_kaydi (id, ogrenci_id, ders_id, duzey, kaynak, ice_aktarim_id) "
        u"VALUES (1, 1, 1, 10, 'basarisizlik', 1)"_s,
        u"INSERT INTO sorumluluk_aktarim_satiri (ice_aktarim_id, satir_no, okul_no, ad_soyad, sube, duzey, "
        u"ders_adi, kaynak, eylem) VALUES (1, 1, '101', 'Can Öz', '12/A', 10, 'Matematik', 'basarisizlik', 'eklenecek')"_s,
        u"INSERT INTO pencere_duyurusu (ogretim_yili, pencere_kodu, duyuru_tarihi, basvuru_son_gunu, "
        u"duyuru_referansi, olusturuldu_at) VALUES ('2026-2027', 'P1', '2026-09-01', '2026-09-07', 'E-1', ?)"_s,
        u"INSERT INTO basvuru (ogrenci_id, ogretim_yili, pencere_kodu, durum, olusturuldu_at) "
        u"VALUES (1, '2026-2027', 'P1', 'basvurdu', ?)"_s,
        u"INSERT INTO tek_ders_secimi (ogretim_yili, pencere_kodu, ogrenci_id, sorumluluk_kaydi_id, olusturuldu_at) "
        u"VALUES ('2026-2027', 'P1', 1, 1, ?)"_s,
        u"INSERT INTO plan (id, pencere_kodu, ogretim_yili, uretildi_at) VALUES (1, 'P1', '2026-2027', ?)"_s,
        u"INSERT INTO oturum (id, plan_id, anahtar, ders_id, duzey_kumesi, oturum_turu, birim_anahtari, tarih, "
        u"saat, sure) VALUES (1, 1, '0123456789abcdef', 1, '10', 'yazili', 'fedcba9876543210', '2026-09-15', "
        u"'09:00', 40)"_s,
        u"INSERT INTO oturum_salon (oturum_id, salon_id, sira) VALUES (1, 1, 1)"_s,
        u"INSERT INTO oturum_ogrenci (oturum_id, ogrenci_id, salon_id, sira) VALUES (1, 1, 1, 1)"_s,
        u"INSERT INTO gorevlendirme (id, oturum_id, personel_id, rol, salon_id) VALUES (1, 1, 1, 'gozcu', 1)"_s,
        u"INSERT INTO gorevli_degisikligi (id, gorevlendirme_id, eski_personel_id, yeni_personel_id, "
        u"mudur_onay_no, gerekce, olusturuldu_at) VALUES (1, 1, 1, 2, 'E-2', 'Hastalık', ?)"_s,
        u"INSERT INTO evrak_teslim (oturum_id, evrak_turu, adet, teslim_eden_personel_id, "
        u"teslim_alan_personel_id, teslim_at) VALUES (1, 'soru_kagidi', 20, 1, 2, '2026-09-15')"_s,
        u"INSERT INTO belge_surumu (id, tur, kayit_anahtari, surum, sha256, kaynak_sha256, olusturma_tarihi) "
        u"VALUES (1, 'sinav_programi', '1', 1, 'cd', 'cd', ?)"_s,
        u"INSERT INTO evrak_kaydi (tur, kayit_anahtari, dosya_yolu, belge_surumu_id, uretildi_at) "
        u"VALUES ('sinav_programi', '1', '/tmp/01_sinav_programi.docx', 1, ?)"_s,
    };
    for (const QString& sql : deyimler) {
        Degerler parametreler;
        // Each placeholder in the list stands for a timestamp, so counting question marks is
        // enough to bind them: the brans_havuzu insert has two and gets z twice, the salon insert
        // has none and gets an empty list. A question mark inside a text literal would be counted
        // too and break the match.
        for (qsizetype i = sql.count(u'?'); i > 0; --i)
            parametreler.append(z);
        b.calistir(sql, parametreler);
    }
}

int izinler(const QString& yol)
{
    struct stat bilgi {};
    if (::stat(QFile::encodeName(yol).constData(), &bilgi) != 0)
        return -1;
    // The mask drops the file type and the special bits: a regular file with mode 0100600 yields
    // 0600.
    return static_cast<int>(bilgi.st_mode & 0777);
}

void bitmis_veritabani(const Veritabani& vt)
{
    // The schema has to exist first, since the inserts below name its tables.
    vt.gocleri_uygula(QStringLiteral(KELVORA_GOCLER_KAYNAK));
    vt.baglan([](Baglanti& b) {
        ornek_kayitlar(b);
        for (int i = 0; i < 4000; ++i)
            Veritabani::denetim_yaz(b, u"salon"_s, i, u"kaydedildi"_s, u"ayrıntı %1"_s.arg(i));
    });
}

void hasar_ver(const QString& yol, Hasar hasar)
{
    // ReadWrite keeps the present content, where WriteOnly alone would empty the file. The
    // destructor closes the file, so buffered damage is written out when the function returns.
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadWrite))
        throw std::runtime_error("database file could not be opened for damaging");
    const qint64 boy = dosya.size();
    // Created anew on each call, so the bytes depend only on the kind of damage and the file size,
    // not on earlier calls.
    QRandomGenerator uretec(20270103);
    const auto rastgele = [&](qint64 uzunluk) {
        QByteArray baytlar(uzunluk, Qt::Uninitialized);
        for (char& c : baytlar)
            c = static_cast<char>(uretec.bounded(256));
        return baytlar;
    };
    switch (hasar) {
    case Hasar::OrtaSayfalar:
        // With 4096-byte pages, a file of 400 pages is hit from offset 819200, exactly pages 201
        // and 202; with an odd page count the range starts mid-page and touches three. A file
        // under 16 KiB would grow, because the write runs past its end.
        dosya.seek(boy / 2);
        dosya.write(rastgele(8192));
        break;
    case Hasar::IlkSayfa:
        // The header stays intact, so the file still identifies itself as SQLite, but the root
        // page of the schema table is ruined. The write covers offsets 100 to 4095.
        dosya.seek(100);
        dosya.write(rastgele(4096 - 100));
        break;
    case Hasar::Baslik:
        // No seek is needed: a newly opened file stands at offset 0, where the SQLite signature
        // lies.
        dosya.write(rastgele(100));
        break;
    case Hasar::YariyaKesik:
        dosya.resize(boy / 2);
        break;
    case Hasar::RastgeleBaytlar:
        dosya.write(rastgele(boy));
        break;
    }
}

} // namespace veri::test
