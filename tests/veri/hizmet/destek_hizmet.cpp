/*
 * Prepares service tests: a database with the schema applied, readable copies of its contents, and
 * ready-made settings and responsibility records. The copies are taken through the read access of
 * the database, so a test can take one before and one after a call and compare them. Records are
 * wrapped into a report, which then goes through the service's own preview and approval instead of
 * being inserted directly.
 */
#include "destek_hizmet.h"

#include "veri/hizmet/sorumluluk.h"
#include "veri/hizmet/sorumluluk_aktarimi.h"

using namespace Qt::StringLiterals;
using veri::Baglanti;

namespace hizmet::test {

SemaliVeritabani::SemaliVeritabani()
{
    vt.gocleri_uygula(QStringLiteral(KELVORA_GOCLER_KAYNAK));
}

std::map<QString, QStringList> tum_satirlar(const veri::Veritabani& vt)
{
    return vt.oku([](Baglanti& b) {
        std::map<QString, QStringList> tablolar;
        for (const veri::Satir& t : b.satirlar(
                 u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"_s)) {
            const QString ad = t.metin(u"name");
            QStringList satirlar;
            // The table name comes from the schema itself, never from input.
            for (const veri::Satir& s : b.satirlar(u"SELECT * FROM \"%1\" ORDER BY rowid"_s.arg(ad))) {
                QStringList hucreler;
                // NULL is written as the word "NULL", which keeps it apart from an empty text.
                for (qsizetype i = 0; i < s.sutun_sayisi(); ++i)
                    hucreler.append(s.deger(i).bos_mu() ? u"NULL"_s : s.deger(i).metin());
                // The unit separator keeps cell borders visible: "a", "bc" and "ab", "c" give
                // different rows.
                satirlar.append(hucreler.join(u'\x1f'));
            }
            tablolar[ad] = satirlar;
        }
        return tablolar;
    });
}

QList<Denetim> denetimler(const veri::Veritabani& vt)
{
    return vt.oku([](Baglanti& b) {
        QList<Denetim> liste;
        for (const veri::Satir& s :
             b.satirlar(u"SELECT tablo, kayit_id, islem, ayrinti FROM denetim_izi ORDER BY id"_s))
            liste.append({s.metin(u"tablo"), s.tamsayi(u"kayit_id"), s.metin(u"islem"), s.metin(u"ayrinti")});
        return liste;
    });
}

// The three dates are written in three notations, with dots, as ISO and with slashes, so whatever
// reads these settings meets all of them.
Ayarlar gecerli_ayarlar()
{
    return {
        {u"okul_adi"_s, u"Atatürk Anadolu Lisesi"_s},
        {u"mudur_adi"_s, u"Ayşe Yılmaz"_s},
        {u"il"_s, u"Ankara"_s},
        {u"ilce"_s, u"Çankaya"_s},
        {u"ogretim_yili"_s, u"2026-2027"_s},
        {u"birinci_donem_baslangic"_s, u"14.09.2026"_s},
        {u"ikinci_donem_baslangic"_s, u"2027-02-01"_s},
        {u"ikinci_donem_bitis"_s, u"25/06/2027"_s},
    };
}

cekirdek::SorumlulukKaydi sorumluluk_kaydi(const QString& no, const QString& ad, const QString& sube,
                                           const QString& ders, int duzey)
{
    return {no, ad, sube, duzey, ders, u"basarisizlik"_s};
}

veri::SorumlulukRaporu sorumluluk_raporu(const QList<cekirdek::SorumlulukKaydi>& kayitlar, const QString& ozet)
{
    veri::SorumlulukRaporu rapor;
    rapor.kayitlar = kayitlar;
    // Repeats a short text up to digest length: "ab" is repeated 64 / 2 = 32 times. The text must
    // not be empty, and its length must divide 64 to give exactly 64 characters.
    rapor.dosya_ozeti = ozet.repeated(64 / ozet.size());
    return rapor;
}

qint64 sorumluluk_yukle(const veri::Veritabani& vt, const QList<cekirdek::SorumlulukKaydi>& kayitlar,
                        const QString& ozet)
{
    // The preview creates the import and returns its id; approval needs that id, so the two calls
    // can't be swapped.
    const qint64 kimlik =
        sorumluluk_raporunu_onizle(vt, sorumluluk_raporu(kayitlar, ozet), u"sorumluluk.xlsx"_s).aktarim_id;
    sorumluluk_onayla(vt, kimlik);
    return kimlik;
}

} // namespace hizmet::test
