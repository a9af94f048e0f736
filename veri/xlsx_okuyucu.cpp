#include "veri/tablo_okuyucular.h"

#include "cekirdek/hatalar.h"

#include <QXmlStreamReader>

#include <zip.h>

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
    // A worksheet is six elements deep; deeper nesting only costs memory.
    inline constexpr int XML_DERINLIK_UST_SINIRI = 64;

    [[noreturn]] void bozuk(const QString& ad, const QString& neden)
    {
        throw cekirdek::GecersizDeger(u"%1 Excel çalışma kitabı (.xlsx) olarak okunamadı: %2"_s.arg(ad, neden));
    }

    struct ZipKapat
    {
        void operator()(zip_t* z) const { zip_discard(z); }
    };
    struct GirdiKapat
    {
        void operator()(zip_file_t* g) const { zip_fclose(g); }
    };

    /// The package opened from memory, with a running total of the bytes taken out of it.
    class Paket
    {
    public:
        Paket(const QByteArray& baytlar, QString ad)
            : ad_(std::move(ad))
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
                    bozuk(ad_,
                        u"dosya parola korumalı ya da eski Excel 97-2003 (.xls) biçiminde. Parolayı kaldırıp "
                        u".xlsx olarak yeniden kaydedin ya da uzantısını .xls yapın."_s);
                bozuk(ad_, u"dosya bir zip paketi değil; bozuk ya da başka türde bir dosya."_s);
            }
            if (zip_get_num_entries(zip_.get(), 0) > GIRDI_SAYISI_UST_SINIRI)
                bozuk(
                    ad_, u"pakette olağan dışı çok sayıda parça var (en çok %1)."_s.arg(GIRDI_SAYISI_UST_SINIRI));
        }

        const QString& ad() const { return ad_; }

        bool var_mi(const QString& yol) const { return konum(yol) >= 0; }

        /// The bytes of one part, within the limits of a single part and of the whole package.
        QByteArray oku(const QString& yol)
        {
            const zip_int64_t indeks = konum(yol);
            if (indeks < 0)
                bozuk(ad_, u"pakette %1 parçası yok."_s.arg(yol));
            zip_stat_t bilgi;
            if (zip_stat_index(zip_.get(), indeks, 0, &bilgi) != 0 || !(bilgi.valid & ZIP_STAT_SIZE)
                || !(bilgi.valid & ZIP_STAT_COMP_SIZE))
                bozuk(ad_, u"%1 parçası okunamadı."_s.arg(yol));
            sinirla(yol, bilgi.size, bilgi.comp_size);
            std::unique_ptr<zip_file_t, GirdiKapat> girdi(zip_fopen_index(zip_.get(), indeks, 0));
            if (!girdi)
                bozuk(ad_, u"%1 parçası açılamadı (%2)."_s.arg(yol, QString::fromUtf8(zip_strerror(zip_.get()))));
            // One byte more than announced tells a lying size header from a true one.
            QByteArray icerik(static_cast<qsizetype>(bilgi.size) + 1, Qt::Uninitialized);
            qsizetype okunan = 0;
            while (okunan < icerik.size()) {
                const zip_int64_t n = zip_fread(girdi.get(), icerik.data() + okunan, icerik.size() - okunan);
                if (n < 0)
                    bozuk(ad_,
                        u"%1 parçası bozuk (%2)."_s.arg(yol, QString::fromUtf8(zip_file_strerror(girdi.get()))));
                if (n == 0)
                    break;
                okunan += n;
            }
            if (static_cast<zip_uint64_t>(okunan) != bilgi.size)
                bozuk(ad_, u"%1 parçasının boyu paketteki kayıtla uyuşmuyor."_s.arg(yol));
            icerik.truncate(okunan);
            return icerik;
        }

    private:
        zip_int64_t konum(const QString& yol) const
        {
            // Part names are case-insensitive in the package format, and producers differ in case.
            return zip_name_locate(zip_.get(), yol.toUtf8().constData(), ZIP_FL_NOCASE);
        }

        void sinirla(const QString& yol, zip_uint64_t boyut, zip_uint64_t sikisik)
        {
            acilan_ += boyut;
            if (boyut > ACIK_BOYUT_UST_SINIRI || acilan_ > ACIK_BOYUT_UST_SINIRI)
                bozuk(ad_,
                    u"açıldığında %1 MB'ı aşıyor; dosya bozuk ya da zararlı olabilir."_s.arg(
                        ACIK_BOYUT_UST_SINIRI / (1024 * 1024)));
            if (boyut > ORAN_DENETIMI_ESIGI
                && boyut / std::max<zip_uint64_t>(sikisik, 1) > SIKISTIRMA_ORANI_UST_SINIRI)
                bozuk(ad_,
                    u"%1 parçası olağan dışı yüksek oranda sıkıştırılmış; dosya bozuk ya da zararlı olabilir."_s
                        .arg(yol));
        }

        QString ad_;
        std::unique_ptr<zip_t, ZipKapat> zip_;
        zip_uint64_t acilan_ = 0;
    };

    /// The local part of a qualified name: "row" for "x:row".
    QStringView yerel(QStringView ad)
    {
        const qsizetype iki_nokta = ad.indexOf(u':');
        return iki_nokta < 0 ? ad : ad.sliced(iki_nokta + 1);
    }

    /// A stream reader that refuses document type declarations (so no entity is ever declared,
    /// let alone expanded) and nesting beyond the limit, and turns every XML error into a message.
    class Xml
    {
    public:
        Xml(const QByteArray& icerik, const QString& ad, QString parca)
            : okuyucu_(icerik)
            , ad_(ad)
            , parca_(std::move(parca))
        {
            // Resolving namespaces costs a third of the reading time; the parts of a workbook
            // are told apart by their local names alone, whatever prefix a producer chose.
            okuyucu_.setNamespaceProcessing(false);
        }

        /// Moves to the next start or end element; false at the end of the document.
        bool ilerle()
        {
            while (!okuyucu_.atEnd()) {
                const auto tur = sonraki();
                if (tur == QXmlStreamReader::StartElement) {
                    if (++derinlik_ > XML_DERINLIK_UST_SINIRI)
                        bozuk(ad_, u"%1 parçasında öğeler olağan dışı derin iç içe."_s.arg(parca_));
                    return true;
                }
                if (tur == QXmlStreamReader::EndElement) {
                    --derinlik_;
                    return true;
                }
            }
            if (okuyucu_.hasError())
                hata();
            return false;
        }

        bool basliyor(QStringView ad) const { return okuyucu_.isStartElement() && yerel(okuyucu_.name()) == ad; }
        bool bitiyor(QStringView ad) const { return okuyucu_.isEndElement() && yerel(okuyucu_.name()) == ad; }
        /// Attribute of the current element by its local name, whatever its namespace prefix.
        QString nitelik(QStringView ad) const
        {
            for (const QXmlStreamAttribute& a : okuyucu_.attributes())
                if (yerel(a.qualifiedName()) == ad)
                    return a.value().toString();
            return QString();
        }

        /// Text of the current element, whose end it moves to; only character data is expected.
        QString metin()
        {
            QString sonuc;
            while (!okuyucu_.atEnd()) {
                const auto tur = sonraki();
                if (tur == QXmlStreamReader::Characters)
                    sonuc += okuyucu_.text();
                else if (tur == QXmlStreamReader::EndElement) {
                    --derinlik_;
                    return sonuc;
                } else if (tur == QXmlStreamReader::StartElement)
                    bozuk(ad_, u"%1 parçasında beklenmeyen bir öğe var."_s.arg(parca_));
            }
            hata();
        }

    private:
        /// The next token; a declaration, an entity reference or malformed XML ends the reading.
        QXmlStreamReader::TokenType sonraki()
        {
            const auto tur = okuyucu_.readNext();
            if (tur == QXmlStreamReader::DTD || tur == QXmlStreamReader::EntityReference)
                bozuk(ad_, u"%1 parçasında izin verilmeyen bir belge türü tanımı (DTD) var."_s.arg(parca_));
            if (tur == QXmlStreamReader::Invalid)
                hata();
            return tur;
        }

        [[noreturn]] void hata() const
        {
            bozuk(ad_,
                u"%1 parçasının XML içeriği bozuk (%2. satır: %3)."_s.arg(parca_)
                    .arg(okuyucu_.lineNumber())
                    .arg(okuyucu_.errorString()));
        }

        QXmlStreamReader okuyucu_;
        const QString& ad_;
        QString parca_;
        int derinlik_ = 0;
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
    struct Iliski
    {
        QString kimlik, tur, hedef;
    };

    QList<Iliski> iliskiler(Paket& paket, const QString& parca)
    {
        const QString yol = klasoru(parca) + u"_rels/"_s + parca.mid(klasoru(parca).size()) + u".rels"_s;
        QList<Iliski> sonuc;
        if (!paket.var_mi(yol))
            return sonuc;
        Xml xml(paket.oku(yol), paket.ad(), yol);
        while (xml.ilerle()) {
            if (xml.basliyor(u"Relationship") && xml.nitelik(u"TargetMode") != u"External")
                sonuc.append({ xml.nitelik(u"Id"), xml.nitelik(u"Type"),
                    hedef_yolu(klasoru(parca), xml.nitelik(u"Target")) });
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
            bozuk(paket.ad(), u"pakette çalışma kitabı bulunamadı; dosya bozuk ya da bir Excel dosyası değil."_s);
        return yol;
    }

    /// Part name of the sheet that was active when the workbook was saved.
    QString etkin_sayfa_yolu(Paket& paket, const QString& kitap, const QList<Iliski>& kitap_iliskileri)
    {
        Xml xml(paket.oku(kitap), paket.ad(), kitap);
        qsizetype etkin = 0;
        QStringList sayfalar; // relationship ids in sheet order
        while (xml.ilerle()) {
            if (xml.basliyor(u"workbookView") && !xml.nitelik(u"activeTab").isEmpty())
                etkin = xml.nitelik(u"activeTab").toLongLong();
            else if (xml.basliyor(u"sheet"))
                sayfalar.append(xml.nitelik(u"id"));
        }
        if (etkin < 0 || etkin >= sayfalar.size())
            etkin = 0;
        if (!sayfalar.isEmpty())
            for (const Iliski& iliski : kitap_iliskileri)
                if (iliski.kimlik == sayfalar[etkin] && paket.var_mi(iliski.hedef))
                    return iliski.hedef;
        bozuk(paket.ad(), u"etkin çalışma sayfası pakette bulunamadı."_s);
    }

    /// Text of a string item (<si> or <is>): its own <t> and those of its rich-text runs, joined;
    /// phonetic guides (<rPh>) are not part of the text.
    QString dize(Xml& xml, QStringView kap)
    {
        QString sonuc;
        int fonetik = 0;
        while (xml.ilerle() && !xml.bitiyor(kap)) {
            if (xml.basliyor(u"rPh"))
                ++fonetik;
            else if (xml.bitiyor(u"rPh"))
                --fonetik;
            else if (xml.basliyor(u"t")) {
                const QString parca = xml.metin();
                if (fonetik == 0)
                    sonuc += parca;
            }
        }
        return sonuc;
    }

    QStringList ortak_dizeler(Paket& paket, const QString& yol)
    {
        QStringList sonuc;
        if (yol.isEmpty() || !paket.var_mi(yol))
            return sonuc;
        Xml xml(paket.oku(yol), paket.ad(), yol);
        while (xml.ilerle())
            if (xml.basliyor(u"si"))
                sonuc.append(dize(xml, u"si"));
        return sonuc;
    }

    /// Row and column (from 0) of a reference such as "AB12". The numbers saturate far above the
    /// limits, so that an absurd reference is refused by the table builder instead of overflowing.
    std::optional<std::pair<qint64, qint64>> hucre_konumu(QStringView ref)
    {
        constexpr qint64 DOYMA = 1'000'000'000;
        qint64 sutun = 0, satir = 0;
        qsizetype i = 0;
        for (; i < ref.size() && ref[i].isUpper() && ref[i].unicode() < 128; ++i)
            sutun = std::min<qint64>(sutun * 26 + (ref[i].unicode() - 'A' + 1), DOYMA);
        const qsizetype harf = i;
        for (; i < ref.size() && ref[i].unicode() >= '0' && ref[i].unicode() <= '9'; ++i)
            satir = std::min<qint64>(satir * 10 + (ref[i].unicode() - '0'), DOYMA);
        if (harf == 0 || i == harf || i != ref.size() || satir == 0)
            return std::nullopt;
        return std::pair { satir - 1, sutun - 1 };
    }

    /// Value of a number cell as the reference readers give it: digits alone make an integer.
    QVariant sayi(const QString& metin, const QString& ad)
    {
        bool tamam = false;
        if (!metin.contains(u'.') && !metin.contains(u'e', Qt::CaseInsensitive)) {
            const qint64 tam = metin.toLongLong(&tamam);
            if (tamam)
                return tam;
        }
        const double ondalik = metin.toDouble(&tamam);
        if (!tamam)
            bozuk(ad, u"bir sayı hücresinde sayı olmayan değer var (%1)."_s.arg(metin.left(40)));
        return ondalik;
    }

    struct Hucre
    {
        QString tur;
        QString deger;
        bool degerli = false;
    };

    QVariant hucre_degeri(const Hucre& h, const QStringList& dizeler, const QString& ad)
    {
        if (h.tur == u"s"_s) {
            bool tamam = false;
            const qsizetype i = h.deger.toLongLong(&tamam);
            if (!tamam || i < 0 || i >= dizeler.size())
                bozuk(ad, u"bir hücre olmayan bir ortak metne başvuruyor."_s);
            return dizeler[i];
        }
        if (h.tur == u"b"_s)
            return h.deger.trimmed() == u"1"_s || h.deger.trimmed() == u"true"_s;
        if (h.tur.isEmpty() || h.tur == u"n"_s)
            return sayi(h.deger.trimmed(), ad);
        // inlineStr, str (a formula's text result), e (an error value) and d (an ISO date).
        return h.deger;
    }

    /// Reads one <c> element; the reader stands on its start.
    Hucre hucre_oku(Xml& xml)
    {
        Hucre h { xml.nitelik(u"t"), QString(), false };
        while (xml.ilerle() && !xml.bitiyor(u"c")) {
            if (xml.basliyor(u"v")) {
                h.deger = xml.metin();
                h.degerli = true;
            } else if (xml.basliyor(u"is")) {
                h.deger = dize(xml, u"is");
                h.degerli = true;
            }
        }
        return h;
    }

    Tablo sayfa_oku(Paket& paket, const QString& yol, const QStringList& dizeler)
    {
        Xml xml(paket.oku(yol), paket.ad(), yol);
        TabloKurucu kurucu(paket.ad());
        qint64 satir = -1, sutun = -1;
        while (xml.ilerle()) {
            if (xml.basliyor(u"row")) {
                const QString r = xml.nitelik(u"r");
                bool tamam = false;
                const qint64 no = r.toLongLong(&tamam);
                satir = tamam && no > 0 ? no - 1 : satir + 1;
                sutun = -1;
            } else if (xml.basliyor(u"c")) {
                const QString ref = xml.nitelik(u"r");
                if (ref.isEmpty()) {
                    ++sutun;
                } else if (const auto konum = hucre_konumu(ref)) {
                    std::tie(satir, sutun) = *konum;
                } else {
                    bozuk(paket.ad(), u"geçersiz hücre başvurusu (%1)."_s.arg(ref.left(20)));
                }
                const Hucre h = hucre_oku(xml);
                // A cell with only a style (or a formula never computed) holds no value.
                if (h.degerli)
                    kurucu.koy(std::max<qint64>(satir, 0), sutun, hucre_degeri(h, dizeler, paket.ad()));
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
