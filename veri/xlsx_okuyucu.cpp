#include "veri/tablo_okuyucular.h"

#include "veri/xml_tarayici.h"

#include <zip.h>

#include <charconv>
#include <memory>

using namespace Qt::StringLiterals;

namespace veri::okuyucu {

namespace {

// Limits of the zip container. A real workbook has a dozen entries of a few megabytes that
// compress some ten to thirty times; a zip bomb needs far more of at least one of them.
inline constexpr zip_int64_t GIRDI_SAYISI_UST_SINIRI = 1'000;
inline constexpr zip_uint64_t ACIK_BOYUT_UST_SINIRI = 256ULL * 1024 * 1024;
inline constexpr zip_uint64_t SIKISTIRMA_ORANI_UST_SINIRI = 200;
// Small entries may compress far better (a run of identical cells) without any danger.
inline constexpr zip_uint64_t ORAN_DENETIMI_ESIGI = 1024 * 1024;
// Limits of the shared-string table, which is read whole before the sheet. A real report has a
// few ten thousand distinct texts of some twenty characters; each text costs its characters
// and some fifty bytes besides, so that millions of tiny texts in a small package would
// take a gigabyte. The part is checked before it is unpacked, the texts while they are read.
inline constexpr zip_uint64_t ORTAK_METIN_PARCA_UST_SINIRI = 64ULL * 1024 * 1024;
inline constexpr qsizetype ORTAK_METIN_UST_SINIRI = 1'000'000;
inline constexpr qint64 ORTAK_METIN_KARAKTER_UST_SINIRI = 16'000'000;
struct ZipKapat {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct GirdiKapat {
    void operator()(zip_file_t* g) const { zip_fclose(g); }
};

/// The package opened from memory, with a running total of the bytes taken out of it.
class Paket {
public:
    Paket(const QByteArray& baytlar, QString ad) : ad_(std::move(ad))
    {
        zip_error_t hata;
        zip_error_init(&hata);
        zip_source_t* kaynak = zip_source_buffer_create(baytlar.constData(), baytlar.size(), 0, &hata);
        if (kaynak)
            zip_.reset(zip_open_from_source(kaynak, ZIP_RDONLY, &hata));
        if (kaynak && !zip_)
            zip_source_free(kaynak);
        zip_error_fini(&hata);
        if (!zip_) {
            // Excel saves password-protected workbooks as an OLE container, like the old format.
            if (baytlar.startsWith("\xD0\xCF\x11\xE0"))
                xlsx_bozuk(ad_, u"dosya parola korumalı ya da eski Excel 97-2003 (.xls) biçiminde. Parolayı kaldırıp "
                                u".xlsx olarak yeniden kaydedin ya da uzantısını .xls yapın."_s);
            xlsx_bozuk(ad_, u"dosya bir zip paketi değil; bozuk ya da başka türde bir dosya."_s);
        }
        if (zip_get_num_entries(zip_.get(), 0) > GIRDI_SAYISI_UST_SINIRI)
            xlsx_bozuk(ad_, u"pakette olağan dışı çok sayıda parça var (en çok %1)."_s.arg(GIRDI_SAYISI_UST_SINIRI));
    }

    const QString& ad() const { return ad_; }

    bool var_mi(const QString& yol) const { return konum(yol) >= 0; }

    /// Unpacked size of a part, as the package records it.
    zip_uint64_t boyut(const QString& yol) const { return bilgi(yol).size; }

    /// The bytes of one part, within the limits of a single part and of the whole package.
    QByteArray oku(const QString& yol)
    {
        const zip_stat_t bilgi = this->bilgi(yol);
        sinirla(yol, bilgi.size, bilgi.comp_size);
        std::unique_ptr<zip_file_t, GirdiKapat> girdi(zip_fopen_index(zip_.get(), bilgi.index, 0));
        if (!girdi)
            xlsx_bozuk(ad_, u"%1 parçası açılamadı; dosya bozuk ya da yarım kalmış olabilir."_s.arg(yol));
        // One byte more than announced tells a lying size header from a true one.
        QByteArray icerik(static_cast<qsizetype>(bilgi.size) + 1, Qt::Uninitialized);
        qsizetype okunan = 0;
        while (okunan < icerik.size()) {
            const zip_int64_t n = zip_fread(girdi.get(), icerik.data() + okunan, icerik.size() - okunan);
            // The library's reason (a checksum, a deflate stream) tells the user nothing more.
            if (n < 0)
                xlsx_bozuk(ad_, u"%1 parçası bozuk; dosya hasar görmüş ya da yarım kalmış. Raporu yeniden "
                                u"indirip deneyin."_s.arg(yol));
            if (n == 0)
                break;
            okunan += n;
        }
        if (static_cast<zip_uint64_t>(okunan) != bilgi.size)
            xlsx_bozuk(ad_, u"%1 parçasının boyu paketteki kayıtla uyuşmuyor."_s.arg(yol));
        icerik.truncate(okunan);
        return icerik;
    }

private:
    zip_int64_t konum(const QString& yol) const
    {
        // Part names are case-insensitive in the package format, and producers differ in case.
        return zip_name_locate(zip_.get(), yol.toUtf8().constData(), ZIP_FL_NOCASE);
    }

    zip_stat_t bilgi(const QString& yol) const
    {
        const zip_int64_t indeks = konum(yol);
        if (indeks < 0)
            xlsx_bozuk(ad_, u"pakette %1 parçası yok."_s.arg(yol));
        zip_stat_t bilgi;
        if (zip_stat_index(zip_.get(), indeks, 0, &bilgi) != 0 || !(bilgi.valid & ZIP_STAT_SIZE) ||
            !(bilgi.valid & ZIP_STAT_COMP_SIZE) || !(bilgi.valid & ZIP_STAT_INDEX))
            xlsx_bozuk(ad_, u"%1 parçası okunamadı."_s.arg(yol));
        return bilgi;
    }

    void sinirla(const QString& yol, zip_uint64_t boyut, zip_uint64_t sikisik)
    {
        acilan_ += boyut;
        if (boyut > ACIK_BOYUT_UST_SINIRI || acilan_ > ACIK_BOYUT_UST_SINIRI)
            xlsx_bozuk(ad_, u"açıldığında %1 MB'ı aşıyor; dosya bozuk ya da zararlı olabilir."_s.arg(
                                ACIK_BOYUT_UST_SINIRI / (1024 * 1024)));
        if (boyut > ORAN_DENETIMI_ESIGI && boyut / std::max<zip_uint64_t>(sikisik, 1) > SIKISTIRMA_ORANI_UST_SINIRI)
            xlsx_bozuk(
                ad_,
                u"%1 parçası olağan dışı yüksek oranda sıkıştırılmış; dosya bozuk ya da zararlı olabilir."_s.arg(yol));
    }

    QString ad_;
    std::unique_ptr<zip_t, ZipKapat> zip_;
    zip_uint64_t acilan_ = 0;
};

/// Folder part of a part name, with a trailing slash ("xl/" for "xl/workbook.xml").
QString klasoru(const QString& yol)
{
    const qsizetype bolu = yol.lastIndexOf(u'/');
    return bolu < 0 ? QString() : yol.left(bolu + 1);
}

/// Target of a relationship resolved against the folder of its source part.
QString hedef_yolu(const QString& klasor, QStringView hedef)
{
    QStringList parcalar;
    const QString tam = hedef.startsWith(u'/') ? hedef.mid(1).toString() : klasor + hedef.toString();
    for (const QString& parca : tam.split(u'/', Qt::SkipEmptyParts)) {
        if (parca == u".."_s) {
            if (!parcalar.isEmpty())
                parcalar.removeLast();
        } else if (parca != u"."_s) {
            parcalar.append(parca);
        }
    }
    return parcalar.join(u'/');
}

/// Relationships of a part: id -> (type, resolved target).
struct Iliski {
    QString kimlik, tur, hedef;
};

QList<Iliski> iliskiler(Paket& paket, const QString& parca)
{
    const QString yol = klasoru(parca) + u"_rels/"_s + parca.mid(klasoru(parca).size()) + u".rels"_s;
    QList<Iliski> sonuc;
    if (!paket.var_mi(yol))
        return sonuc;
    XmlTarayici xml(paket.oku(yol), paket.ad(), yol);
    while (xml.ilerle()) {
        if (xml.basliyor("Relationship") && xml.nitelik("TargetMode") != u"External")
            sonuc.append({xml.nitelik("Id"), xml.nitelik("Type"), hedef_yolu(klasoru(parca), xml.nitelik("Target"))});
    }
    return sonuc;
}

QString tur_hedefi(const QList<Iliski>& liste, QStringView tur_sonu)
{
    for (const Iliski& iliski : liste)
        if (iliski.tur.endsWith(tur_sonu))
            return iliski.hedef;
    return QString();
}

/// Part name of the workbook, from the package relationships.
QString kitap_yolu(Paket& paket)
{
    QString yol = tur_hedefi(iliskiler(paket, QString()), u"/officeDocument");
    if (yol.isEmpty() || !paket.var_mi(yol))
        xlsx_bozuk(paket.ad(), u"pakette çalışma kitabı bulunamadı; dosya bozuk ya da bir Excel dosyası değil."_s);
    return yol;
}

/// Part name of the sheet that was active when the workbook was saved.
QString etkin_sayfa_yolu(Paket& paket, const QString& kitap, const QList<Iliski>& kitap_iliskileri)
{
    XmlTarayici xml(paket.oku(kitap), paket.ad(), kitap);
    qsizetype etkin = 0;
    QStringList sayfalar; // relationship ids in sheet order
    while (xml.ilerle()) {
        if (xml.basliyor("workbookView") && !xml.nitelik("activeTab").isEmpty())
            etkin = xml.nitelik("activeTab").toLongLong();
        else if (xml.basliyor("sheet"))
            sayfalar.append(xml.nitelik("id"));
    }
    if (etkin < 0 || etkin >= sayfalar.size())
        etkin = 0;
    if (!sayfalar.isEmpty())
        for (const Iliski& iliski : kitap_iliskileri)
            if (iliski.kimlik == sayfalar[etkin] && paket.var_mi(iliski.hedef))
                return iliski.hedef;
    xlsx_bozuk(paket.ad(), u"etkin çalışma sayfası pakette bulunamadı."_s);
}

/// Text of a string item (<si> or <is>): its own <t> and those of its rich-text runs, joined;
/// phonetic guides (<rPh>) are not part of the text.
QString dize(XmlTarayici& xml, QByteArrayView kap)
{
    QString sonuc;
    int fonetik = 0;
    while (xml.ilerle() && !xml.bitiyor(kap)) {
        if (xml.basliyor("rPh"))
            ++fonetik;
        else if (xml.bitiyor("rPh"))
            --fonetik;
        else if (xml.basliyor("t")) {
            const QString parca = xml.metin();
            if (fonetik == 0)
                sonuc += parca;
        }
    }
    return sonuc;
}

[[noreturn]] void ortak_metinler_cok_buyuk(const QString& ad)
{
    xlsx_bozuk(
        ad, u"ortak metin tablosu olağan dışı büyük (en çok %1 MB'lık bir tabloda %2 metin ve toplam %3 "
            u"karakter okunur); dosya bozuk ya da zararlı olabilir."_s.arg(ORTAK_METIN_PARCA_UST_SINIRI / (1024 * 1024))
                .arg(ORTAK_METIN_UST_SINIRI)
                .arg(ORTAK_METIN_KARAKTER_UST_SINIRI));
}

QStringList ortak_dizeler(Paket& paket, const QString& yol)
{
    QStringList sonuc;
    if (yol.isEmpty() || !paket.var_mi(yol))
        return sonuc;
    if (paket.boyut(yol) > ORTAK_METIN_PARCA_UST_SINIRI)
        ortak_metinler_cok_buyuk(paket.ad());
    XmlTarayici xml(paket.oku(yol), paket.ad(), yol);
    qint64 karakter = 0;
    while (xml.ilerle()) {
        if (!xml.basliyor("si"))
            continue;
        if (sonuc.size() >= ORTAK_METIN_UST_SINIRI)
            ortak_metinler_cok_buyuk(paket.ad());
        sonuc.append(dize(xml, "si"));
        karakter += sonuc.last().size();
        if (karakter > ORTAK_METIN_KARAKTER_UST_SINIRI)
            ortak_metinler_cok_buyuk(paket.ad());
    }
    return sonuc;
}

/// Row and column (from 0) of a reference such as "AB12". The numbers saturate far above the
/// limits, so that an absurd reference is refused by the table builder instead of overflowing.
std::optional<std::pair<qint64, qint64>> hucre_konumu(QByteArrayView ref)
{
    constexpr qint64 DOYMA = 1'000'000'000;
    qint64 sutun = 0, satir = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z'; ++i)
        sutun = std::min<qint64>(sutun * 26 + (ref[i] - 'A' + 1), DOYMA);
    const qsizetype harf = i;
    for (; i < ref.size() && ref[i] >= '0' && ref[i] <= '9'; ++i)
        satir = std::min<qint64>(satir * 10 + (ref[i] - '0'), DOYMA);
    if (harf == 0 || i == harf || i != ref.size() || satir == 0)
        return std::nullopt;
    return std::pair{satir - 1, sutun - 1};
}

/// A whole number written in digits alone, as the text holds it (blanks around allowed).
std::optional<qint64> tam_sayi(QByteArrayView metin)
{
    metin = metin.trimmed();
    qint64 sayi = 0;
    const auto [son, hata] = std::from_chars(metin.begin(), metin.end(), sayi);
    if (metin.isEmpty() || hata != std::errc() || son != metin.end())
        return std::nullopt;
    return sayi;
}

/// Value of a number cell as the reference readers give it: digits alone make an integer.
QVariant sayi(QByteArrayView metin, const QString& ad)
{
    metin = metin.trimmed();
    if (!metin.contains('.') && !metin.contains('e') && !metin.contains('E'))
        if (const auto tam = tam_sayi(metin))
            return *tam;
    double ondalik = 0;
    const auto [son, hata] = std::from_chars(metin.begin(), metin.end(), ondalik);
    if (metin.isEmpty() || hata != std::errc() || son != metin.end())
        xlsx_bozuk(ad, u"bir sayı hücresinde sayı olmayan değer var (%1)."_s.arg(
                           QString::fromUtf8(metin.first(std::min<qsizetype>(metin.size(), 40)))));
    return ondalik;
}

/// Kind of a cell's value, from its type attribute.
enum class HucreTuru { Sayi, Ortak, Mantik, Metin };

HucreTuru hucre_turu(QByteArrayView t)
{
    if (t.isEmpty() || t == "n")
        return HucreTuru::Sayi;
    if (t == "s")
        return HucreTuru::Ortak;
    if (t == "b")
        return HucreTuru::Mantik;
    // inlineStr, str (a formula's text result), e (an error value) and d (an ISO date).
    return HucreTuru::Metin;
}

/// Reads one <c> element, the reader standing on its start, and returns its value; none
/// for a cell with only a style (or a formula never computed).
QVariant hucre_oku(XmlTarayici& xml, const QStringList& dizeler, const QString& ad)
{
    const HucreTuru tur = hucre_turu(xml.nitelik_baytlari("t"));
    QVariant deger;
    while (xml.ilerle() && !xml.bitiyor("c")) {
        if (xml.basliyor("is")) {
            deger = dize(xml, "is");
        } else if (xml.basliyor("v")) {
            const QByteArrayView v = xml.metin_baytlari();
            switch (tur) {
            case HucreTuru::Sayi:
                deger = sayi(v, ad);
                break;
            case HucreTuru::Ortak: {
                const std::optional<qint64> i = tam_sayi(v);
                if (!i || *i < 0 || *i >= dizeler.size())
                    xlsx_bozuk(ad, u"bir hücre olmayan bir ortak metne başvuruyor."_s);
                deger = dizeler[*i];
                break;
            }
            case HucreTuru::Mantik:
                deger = v.trimmed() == "1" || v.trimmed() == "true";
                break;
            case HucreTuru::Metin:
                deger = xml.utf8(v);
                break;
            }
        }
    }
    return deger;
}

Tablo sayfa_oku(Paket& paket, const QString& yol, const QStringList& dizeler)
{
    XmlTarayici xml(paket.oku(yol), paket.ad(), yol);
    TabloKurucu kurucu(paket.ad());
    qint64 satir = -1, sutun = -1;
    while (xml.ilerle()) {
        if (xml.basliyor("row")) {
            const std::optional<qint64> no = tam_sayi(xml.nitelik_baytlari("r"));
            satir = no && *no > 0 ? *no - 1 : satir + 1;
            sutun = -1;
        } else if (xml.basliyor("c")) {
            const QByteArrayView ref = xml.nitelik_baytlari("r");
            if (ref.isEmpty()) {
                ++sutun;
            } else if (const auto konum = hucre_konumu(ref)) {
                std::tie(satir, sutun) = *konum;
            } else {
                xlsx_bozuk(paket.ad(), u"geçersiz hücre başvurusu (%1)."_s.arg(xml.utf8(ref).left(20)));
            }
            QVariant deger = hucre_oku(xml, dizeler, paket.ad());
            if (deger.isValid())
                kurucu.koy(std::max<qint64>(satir, 0), sutun, std::move(deger));
        }
    }
    return kurucu.bitir();
}

} // namespace

Tablo xlsx_oku(const QByteArray& baytlar, const QString& ad)
{
    Paket paket(baytlar, ad);
    const QString kitap = kitap_yolu(paket);
    const QList<Iliski> kitap_iliskileri = iliskiler(paket, kitap);
    const QString sayfa = etkin_sayfa_yolu(paket, kitap, kitap_iliskileri);
    const QStringList dizeler = ortak_dizeler(paket, tur_hedefi(kitap_iliskileri, u"/sharedStrings"));
    return sayfa_oku(paket, sayfa, dizeler);
}

} // namespace veri::okuyucu
