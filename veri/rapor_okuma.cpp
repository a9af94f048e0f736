#include "veri/rapor_okuma.h"

#include "cekirdek/metin.h"
#include "veri/tablo_okuyucular.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace veri {

namespace {

QString dosya_adi(const QString& yol)
{
    return QFileInfo(yol).fileName();
}

// Lower-cased, so "Liste.XLSX" is treated like "Liste.xlsx" by the callers' comparisons.
QString uzanti(const QString& yol)
{
    return QFileInfo(yol).suffix().toLower();
}

// A folder fails this check too. Running it before ac gives a missing file its own message instead
// of the one about a file held open elsewhere.
void var_mi_denetle(const QString& yol)
{
    if (!QFileInfo(yol).isFile())
        throw RaporHatasi(u"Dosya bulunamadı: %1"_s.arg(dosya_adi(yol)));
}

/// Opens the file for reading; a file that exists but cannot be opened is usually held open
/// by another program or lacks the permission.
void ac(QFile& dosya)
{
    if (!dosya.open(QIODevice::ReadOnly))
        throw cekirdek::DosyaHatasi(u"%1 açılamadı: dosya okunamıyor. Başka bir programda açıksa kapatıp "
                                    u"yeniden deneyin."_s.arg(dosya_adi(dosya.fileName())));
}

/// A file that opened but could not be read to its end. The system's reason comes in its own
/// words, often English, so the message gives the likely causes instead.
[[noreturn]] void okuma_hatasi(const QString& yol)
{
    throw cekirdek::DosyaHatasi(
        u"%1 okunurken hata oluştu; dosya hasarlı bir diskte ya da bağlantısı kopan bir ağ "
        u"klasöründe olabilir. Dosyayı bilgisayara kopyalayıp yeniden deneyin."_s.arg(dosya_adi(yol)));
}

// Rejects empty and oversized files by their reported size, before any content is loaded.
void boyut_denetle(const QFile& dosya)
{
    const QString ad = dosya_adi(dosya.fileName());
    if (dosya.size() == 0)
        throw cekirdek::GecersizDeger(u"%1 boş; içinde okunacak rapor yok."_s.arg(ad));
    if (dosya.size() > okuyucu::DOSYA_UST_SINIRI)
        throw cekirdek::GecersizDeger(u"%1 çok büyük (%2 MB); en çok %3 MB'lık rapor dosyaları okunur."_s.arg(ad)
                                          .arg(dosya.size() / (1024 * 1024))
                                          .arg(okuyucu::DOSYA_UST_SINIRI / (1024 * 1024)));
}

/// The whole file, after the checks every format shares.
QByteArray baytlari_oku(const QString& yol)
{
    QFile dosya(yol);
    ac(dosya);
    boyut_denetle(dosya);
    QByteArray baytlar = dosya.read(okuyucu::DOSYA_UST_SINIRI + 1);
    if (dosya.error() != QFileDevice::NoError)
        okuma_hatasi(yol);
    return baytlar;
}

// Examples: 10 gives "10.0", 0.25 gives "0.25" and 1e16 gives "1e+16".
QString cift_metni(double sayi)
{
    if (!std::isfinite(sayi))
        return QString::number(sayi);
    // Fixed notation for the magnitudes a report holds, as the reference readers write them.
    const double mutlak = std::fabs(sayi);
    // Zero lies below 1e-4 as well but is exempt, so it comes out as "0.0" and not in exponent
    // form.
    if (mutlak != 0 && (mutlak < 1e-4 || mutlak >= 1e16))
        return QString::number(sayi, 'e', QLocale::FloatingPointShortest);
    QString metin = QString::number(sayi, 'f', QLocale::FloatingPointShortest);
    if (!metin.contains(u'.'))
        metin += u".0"_s;
    return metin;
}

/// Whether simplifying would leave the text as it is: no white space at the ends, none but
/// single blanks inside.
bool sade_mi(const QString& metin)
{
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const QChar c = metin[i];
        if (c.isSpace() && (c != u' ' || i == 0 || i == metin.size() - 1 || metin[i - 1] == u' '))
            return false;
    }
    return true;
}

// A column outside the row, including -1 for one that was not found, reads as an empty cell.
// Callers can therefore pass short rows and optional columns unchecked.
QString hucre(const TabloSatiri& satir, qsizetype sutun)
{
    return sutun >= 0 && sutun < satir.size() ? hucre_metni(satir[sutun]) : QString();
}

/// Grade level of a class cell ("10", "10.0", "10.5" give 10); none for other text.
std::optional<int> sinif_duzeyi(const QString& metin)
{
    // Nearly every class cell holds a few digits; reading them needs no number parser.
    if (!metin.isEmpty() && metin.size() <= 6 &&
        std::all_of(metin.begin(), metin.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return metin.toInt();
    bool tamam = false;
    const double sayi = metin.toDouble(&tamam);
    if (!tamam || !std::isfinite(sayi) || std::fabs(sayi) > 1e6)
        return std::nullopt;
    return static_cast<int>(std::trunc(sayi));
}

// One matching caption is enough. The texts must match exactly, letter case included, after the
// simplification done by hucre_metni.
bool baslik_satiri_mi(const QString& no, const QString& sinif, const QString& ders)
{
    return no == u"Öğrenci No"_s || sinif == u"Sınıfı"_s || ders == u"Dersi"_s;
}

// Collects the captions of columns the parser ignores, so the caller can report them. A caption
// already in the list is not added again, even when the header row recurs further down.
void okunmayanlari_ekle(const TabloSatiri& satir, QStringList& basliklar)
{
    for (qsizetype sutun = 0; sutun < satir.size(); ++sutun) {
        if (std::find(OKUNAN_SUTUNLAR.begin(), OKUNAN_SUTUNLAR.end(), sutun) != OKUNAN_SUTUNLAR.end())
            continue;
        const QString metin = hucre_metni(satir[sutun]);
        if (!metin.isEmpty() && !basliklar.contains(metin))
            basliklar.append(metin);
    }
}

/// Columns of the staff report's fields, found from its header row.
struct PersonelSutunlari {
    int satir = -1;
    int ad = -1;
    int unvan = -1;
    int kadro = -1;
    int brans = -1;
    // The one column that may stay -1 in a header that was found; its cells then read as empty.
    int sicil = -1;
};

/// Looks for the header row among the first 20 rows; -1 in `satir` when there is none.
PersonelSutunlari personel_basligi(const Tablo& satirlar)
{
    constexpr int ARANAN_SATIR = 20;
    for (int i = 0; i < std::min<qsizetype>(ARANAN_SATIR, satirlar.size()); ++i) {
        // Captions are keyed in the form esitle gives them, so the names looked up below must be
        // written in that form too. If a caption occurs twice, the rightmost column wins.
        std::map<QString, int> sutunlar;
        for (qsizetype s = 0; s < satirlar[i].size(); ++s)
            sutunlar[cekirdek::esitle(hucre_metni(satirlar[i][s]))] = static_cast<int>(s);
        const auto bul = [&](const QString& baslik) {
            const auto it = sutunlar.find(baslik);
            return it == sutunlar.end() ? -1 : it->second;
        };
        // The values follow the declaration order of PersonelSutunlari; reordering its fields
        // would silently swap columns.
        const PersonelSutunlari bulunan{i,
                                        bul(u"adı soyadı"_s),
                                        bul(u"görevi"_s),
                                        bul(u"kadro durumu"_s),
                                        bul(u"branşı"_s),
                                        bul(u"kurum sicil no"_s)};
        // The register number is left out of the test because it is needed only to tell namesakes
        // apart.
        if (bulunan.ad >= 0 && bulunan.unvan >= 0 && bulunan.kadro >= 0 && bulunan.brans >= 0)
            return bulunan;
    }
    return {};
}

/// The report's closing total line, wherever its text stands: below it the export puts only
/// its page foot. A row with a name is the total line only when the name is the total's text.
bool toplam_satiri_mi(const TabloSatiri& satir, const QString& ad_anahtari)
{
    const auto toplam_mi = [](const QString& anahtar) { return anahtar.startsWith(u"toplam personel sayısı"_s); };
    if (!ad_anahtari.isEmpty())
        return toplam_mi(ad_anahtari);
    return std::any_of(satir.begin(), satir.end(),
                       [&](const QVariant& deger) { return toplam_mi(cekirdek::esitle(hucre_metni(deger))); });
}

/// What the page foot of the staff export holds: the export's date and time as spreadsheet
/// serials, the report's code and the page number ("Sayfa 1 / 2"). No name reads like any of them.
bool sayfa_alti_metni_mi(const QString& metin)
{
    static const QRegularExpression SAYFA_NO(u"^(sayfa\\s*:?\\s*[0-9]+(\\s*/\\s*[0-9]+)?|[0-9]+\\s*/\\s*[0-9]+)$"_s);
    bool sayi = false;
    const double deger = metin.toDouble(&sayi);
    if (sayi && std::isfinite(deger))
        return true;
    const QString anahtar = cekirdek::esitle(metin);
    return anahtar == u"ook01001r1"_s || SAYFA_NO.match(anahtar).hasMatch();
}

/// A row of the page foot: every filled cell one of its texts. Where the export's layout puts
/// it under the name column it would otherwise read as a person.
bool sayfa_alti_mi(const TabloSatiri& satir)
{
    return std::all_of(satir.begin(), satir.end(), [](const QVariant& deger) {
        const QString metin = hucre_metni(deger);
        return metin.isEmpty() || sayfa_alti_metni_mi(metin);
    });
}

/// Row of an earlier staff member that the new record cannot be told apart from, or 0.
/// Two people of the same name are distinct only when both rows carry register numbers and
/// these differ; without them the second row would silently overwrite the first on import.
int ayni_personel_satiri(const QList<PersonelKaydi>& kayitlar, const std::multimap<QString, qsizetype>& adlar,
                         const QString& anahtar, const QString& sicil)
{
    // Every earlier record under the name is checked, not just the first: with 101 and 102 already
    // present, 103 passes both and gives 0, while an empty number stops at the first. Data rows
    // come after a header, so 0 is never a real row number.
    const auto [bas, son] = adlar.equal_range(anahtar);
    for (auto it = bas; it != son; ++it) {
        const PersonelKaydi& onceki = kayitlar[it->second];
        if (sicil.isEmpty() || onceki.kurum_sicil_no.isEmpty() || onceki.kurum_sicil_no == sicil)
            return onceki.satir_no;
    }
    return 0;
}

} // namespace

// The dotted and dotless forms of i are spelled out because case-insensitive matching does not
// equate them. The greedy start lets a school name contain hyphens of its own, and text after the
// section word is ignored. "X - Y - 12. Sınıf / A Şubesi" captures "12" and "A".
const QRegularExpression SUBE_DESENI(u"^.+-\\s*([0-9]+)\\.\\s*s[ıiIİ]n[ıiIİ]f\\s*/\\s*(.+?)\\s*şubes[ıiIİ]"_s,
                                     QRegularExpression::CaseInsensitiveOption |
                                         QRegularExpression::UseUnicodePropertiesOption);

QString hucre_metni(const QVariant& deger)
{
    if (!deger.isValid() || deger.isNull())
        return QString();
    // The type is tested first, which is what makes the direct cast of the stored data to QString
    // below valid.
    switch (deger.typeId()) {
    case QMetaType::LongLong:
        return QString::number(deger.toLongLong());
    case QMetaType::QString: {
        // Most texts are already simple; simplifying them would only copy them.
        const QString& metin = *static_cast<const QString*>(deger.constData());
        return sade_mi(metin) ? metin : cekirdek::sadelestir(metin);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return cift_metni(deger.toDouble());
    case QMetaType::Bool:
        return deger.toBool() ? u"TRUE"_s : u"FALSE"_s;
    default:
        return cekirdek::sadelestir(deger);
    }
}

// Removes only that exact ending: "12.50" stays whole, and text without it is returned unchanged.
QString sayiyi_temizle(const QString& metin)
{
    return metin.endsWith(u".0"_s) ? metin.chopped(2) : metin;
}

QString dosya_ozeti(const QString& yol)
{
    var_mi_denetle(yol);
    QFile dosya(yol);
    ac(dosya);
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    if (!ozet.addData(&dosya))
        okuma_hatasi(yol);
    return QString::fromLatin1(ozet.result().toHex());
}

// The format is decided by the extension alone, not by the content. Existence is checked first, so
// a missing file is reported as missing even when its extension is unsupported.
Tablo tablo_oku(const QString& yol)
{
    var_mi_denetle(yol);
    const QString tur = uzanti(yol);
    const QString ad = dosya_adi(yol);
    if (tur == u"xlsx"_s)
        return okuyucu::xlsx_oku(baytlari_oku(yol), ad);
    if (tur == u"csv"_s)
        return okuyucu::csv_oku(baytlari_oku(yol), ad);
    if (tur == u"xls"_s)
        return okuyucu::xls_oku(baytlari_oku(yol), ad);
    throw RaporHatasi(u"Yalnız .xls, .xlsx ve .csv dosyaları desteklenir."_s);
}

SorumlulukRaporu sorumluluk_raporu_coz(const Tablo& satirlar, const QString& ozet)
{
    SorumlulukRaporu rapor;
    rapor.dosya_ozeti = ozet;
    // State carried between rows: a student's number and name may stand only on the first of
    // several course rows. After a row with 101, a name, "10" and a course, a row holding just "9"
    // and another course still yields a record for 101.
    QString sube, no, ad;
    for (const TabloSatiri& satir : satirlar) {
        const QString ilk = hucre(satir, 0);
        // A heading has a hyphen; most rows have none and need no pattern matching.
        const QRegularExpressionMatch eslesme = ilk.contains(u'-') ? SUBE_DESENI.match(ilk) : QRegularExpressionMatch();
        if (eslesme.hasMatch()) {
            sube = eslesme.captured(1) + u'/' + eslesme.captured(2).trimmed();
            if (!rapor.subeler.contains(sube))
                rapor.subeler.append(sube);
            // Forgetting the student here keeps the first rows of a new section from being
            // credited to the last student of the previous one.
            no.clear();
            ad.clear();
            continue;
        }
        const QString no_metni = hucre(satir, SUT_OGRENCI_NO);
        const QString ad_metni = hucre(satir, SUT_AD_SOYAD);
        const QString sinif = hucre(satir, SUT_SINIF);
        const QString ders = hucre(satir, SUT_DERS);
        // Must run before the carried values are updated, or the caption "Öğrenci No" would become
        // the current student number.
        if (baslik_satiri_mi(no_metni, sinif, ders)) {
            okunmayanlari_ekle(satir, rapor.okunmayan_basliklar);
            continue;
        }
        if (!no_metni.isEmpty())
            no = sayiyi_temizle(no_metni);
        if (!ad_metni.isEmpty())
            ad = ad_metni;
        // Class and course are not carried down, so a row lacking either yields no record, though
        // its number and name have already been kept for the rows below.
        if (sube.isEmpty() || no.isEmpty() || ad.isEmpty() || sinif.isEmpty() || ders.isEmpty())
            continue;
        const std::optional<int> duzey = sinif_duzeyi(sinif);
        if (!duzey)
            continue;
        rapor.kayitlar.append(cekirdek::SorumlulukKaydi{no, ad, sube, *duzey, ders, u"basarisizlik"_s});
    }
    if (rapor.kayitlar.isEmpty())
        throw RaporHatasi(u"Dosyada sorumluluk kaydı bulunamadı. e-Okul'dan OOK12001R010 raporunu "
                          u"biçimlendirmeden dışa aktardığınızdan emin olun."_s);
    return rapor;
}

SorumlulukRaporu sorumluluk_raporu_oku(const QString& yol)
{
    const Tablo satirlar = tablo_oku(yol);
    // The table is read first, so an unsupported or oversized file is refused before the hash is
    // computed.
    return sorumluluk_raporu_coz(satirlar, dosya_ozeti(yol));
}

// Status outranks title: a head whose status contains "kadrolu" is "kadrolu", and the title counts
// only when the status names none of the three kinds. A status with both "sözleşmeli" and
// "kadrolu" gives "sozlesmeli", because that test comes first.
QString personel_tipi(const QString& kadro_durumu, const QString& unvan)
{
    const QString kadro = cekirdek::esitle(kadro_durumu);
    if (kadro.contains(u"sözleşmeli"_s))
        return u"sozlesmeli"_s;
    if (kadro.contains(u"ücretli"_s))
        return u"ucretli"_s;
    if (kadro.contains(u"kadrolu"_s))
        return u"kadrolu"_s;
    // The contained word also catches titles such as "müdür yardımcısı".
    if (cekirdek::mudur_mu(unvan) || cekirdek::esitle(unvan).contains(u"müdür"_s))
        return u"yonetici"_s;
    return u"diger"_s;
}

PersonelRaporu personel_raporu_coz(const Tablo& satirlar, const QString& ozet)
{
    const PersonelSutunlari sutun = personel_basligi(satirlar);
    if (sutun.satir < 0)
        throw RaporHatasi(
            u"e-Okul Personel Listesi başlıkları bulunamadı (ADI SOYADI, GÖREVİ, KADRO DURUMU, BRANŞI)."_s);
    PersonelRaporu rapor;
    rapor.dosya_ozeti = ozet;
    std::multimap<QString, qsizetype> adlar;
    for (qsizetype i = sutun.satir + 1; i < satirlar.size(); ++i) {
        const TabloSatiri& satir = satirlar[i];
        const int n = static_cast<int>(i + 1);
        PersonelKaydi kayit{n,
                            hucre(satir, sutun.ad),
                            hucre(satir, sutun.unvan),
                            hucre(satir, sutun.kadro),
                            hucre(satir, sutun.brans),
                            QString(),
                            sayiyi_temizle(hucre(satir, sutun.sicil))};
        const QString anahtar = cekirdek::esitle(kayit.ad);
        if (toplam_satiri_mi(satir, anahtar))
            break;
        // A report printed over several pages repeats its header row on each of them.
        if (anahtar.isEmpty() || anahtar == u"adı soyadı"_s || sayfa_alti_mi(satir))
            continue;
        if (kayit.unvan.isEmpty() || kayit.kadro_durumu.isEmpty() || kayit.brans.isEmpty())
            throw RaporHatasi(u"%1. satırda zorunlu personel alanı eksik (görev/kadro/branş)."_s.arg(n));
        if (const int m = ayni_personel_satiri(rapor.kayitlar, adlar, anahtar, kayit.kurum_sicil_no))
            throw RaporHatasi(u"%1. satırdaki personel %2. satırda da geçiyor. Aynı adlı iki personel varsa "
                              u"raporda kurum sicil numarası bulunmalıdır."_s.arg(n)
                                  .arg(m));
        kayit.personel_tipi = personel_tipi(kayit.kadro_durumu, kayit.unvan);
        adlar.emplace(anahtar, rapor.kayitlar.size());
        rapor.kayitlar.append(std::move(kayit));
    }
    if (rapor.kayitlar.isEmpty())
        throw RaporHatasi(u"Raporda içe alınabilir personel bulunamadı."_s);
    return rapor;
}

PersonelRaporu personel_raporu_oku(const QString& yol)
{
    const QString tur = uzanti(yol);
    // Narrower than tablo_oku, which would also accept .csv.
    if (tur != u"xls"_s && tur != u"xlsx"_s)
        throw RaporHatasi(u"Personel raporu .xls veya .xlsx olmalıdır."_s);
    const Tablo satirlar = tablo_oku(yol);
    return personel_raporu_coz(satirlar, dosya_ozeti(yol));
}

} // namespace veri
