/*
 * Walks the XML bytes of one workbook part in a single forward pass, stopping at start and end
 * tags and decoding values mainly on request. konum_ is the shared read position and acik_ holds
 * the names of the elements still open. Names, attribute values and plain text are views into the
 * byte buffer, not copies. A caller moves with ilerle(), reads attributes at a start tag, and may
 * then take the element's text, which also passes its end tag. Text with references, carriage
 * returns, comments or CDATA takes a slower path through a QString. Malformed input that is
 * detected ends in an exception.
 */
#include "veri/xml_tarayici.h"

#include "cekirdek/hatalar.h"

#include <algorithm>
#include <array>
#include <cstring>

using namespace Qt::StringLiterals;

namespace veri::okuyucu {

void xlsx_bozuk(const QString& ad, const QString& neden)
{
    // Both values go in with one arg() call, so a "%2" inside the file name is not taken for a
    // placeholder.
    throw cekirdek::GecersizDeger(u"%1 Excel çalışma kitabı (.xlsx) olarak okunamadı: %2"_s.arg(ad, neden));
}

namespace {

// A worksheet is six elements deep; deeper nesting only costs memory.
constexpr qsizetype DERINLIK_UST_SINIRI = 64;

bool bosluk(char c)
{
    return c <= ' ' && c >= 0 && (c == ' ' || c == '\t' || c == '\n' || c == '\r');
}

// Bytes that end a name; all of them below 64, where names have only digits and ':'.
constexpr std::array<bool, 64> AD_SONLARI = [] {
    std::array<bool, 64> tablo{};
    for (const char c : {' ', '\t', '\n', '\r', '/', '>', '=', '<', '"', '\''})
        tablo[static_cast<unsigned char>(c)] = true;
    return tablo;
}();

bool ad_sonu(char c)
{
    // Bytes from 64 up, including letters and those of non-ASCII characters, lie outside the table
    // and count as part of a name; the bound check also keeps the index valid.
    const auto u = static_cast<unsigned char>(c);
    return u < AD_SONLARI.size() && AD_SONLARI[u];
}

/// The characters XML allows, by code point.
bool gecerli_karakter(char32_t k)
{
    // Leaves out zero, most control characters, the surrogates D800 to DFFF, and FFFE and FFFF.
    // basvuru() relies on zero being refused, since it uses zero to mark a bad number.
    return k == 0x9 || k == 0xA || k == 0xD || (k >= 0x20 && k <= 0xD7FF) || (k >= 0xE000 && k <= 0xFFFD) ||
           (k >= 0x10000 && k <= 0x10FFFF);
}

/// Bytes that text decoding must look at: references, and line ends (which XML reads as
/// one line feed, and as a blank inside an attribute value).
bool ozel(char c, bool nitelikte)
{
    // None of the special characters has a code above '&' (38), so letters and digits already fail
    // the first comparison.
    return c <= '&' && c >= 0 && (c == '&' || c == '\r' || (nitelikte && (c == '\n' || c == '\t')));
}

} // namespace

// The scanner owns the bytes but keeps only a reference to `ad`, so that string must outlive it.
XmlTarayici::XmlTarayici(QByteArray icerik, const QString& ad, QString parca)
    : icerik_(std::move(icerik)), ad_dosya_(ad), parca_(std::move(parca))
{
    if (icerik_.startsWith("\xFF\xFE") || icerik_.startsWith("\xFE\xFF")) {
        // UTF-16 is turned into UTF-8 up front, without its two mark bytes, so the rest of the
        // scanner deals with one encoding.
        QStringDecoder cozucu(icerik_.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                              QStringDecoder::Flag::Stateless);
        const QString metin = cozucu.decode(QByteArrayView(icerik_).sliced(2));
        if (cozucu.hasError())
            bozuk(u"geçersiz UTF-16 baytları"_s);
        icerik_ = metin.toUtf8();
    } else if (icerik_.startsWith("\xEF\xBB\xBF")) {
        konum_ = 3;
    }
    b_ = icerik_;
    acik_.reserve(DERINLIK_UST_SINIRI);
}

QByteArrayView XmlTarayici::yerel(QByteArrayView ad)
{
    for (qsizetype i = 0; i < ad.size(); ++i)
        if (ad[i] == ':')
            return ad.sliced(i + 1);
    return ad;
}

void XmlTarayici::bozuk(const QString& neden) const
{
    // Counts the line feeds before konum_. Callers decode text before moving konum_ past it, so a
    // bad reference in a long text is reported at the line where that stretch of text begins.
    const qsizetype satir = b_.first(std::min(konum_, b_.size())).count('\n') + 1;
    xlsx_bozuk(ad_dosya_, u"%1 parçasının XML içeriği bozuk (%2. satır: %3)."_s.arg(parca_).arg(satir).arg(neden));
}

bool XmlTarayici::ilerle()
{
    // The tag "<a/>" was read whole as a start, so its end is made up here without reading bytes.
    // ad_ and yerel_ad_ still hold the name, which lets bitiyor() match it.
    if (baslangic_ && bos_oge_) {
        baslangic_ = bos_oge_ = false;
        acik_.removeLast();
        return true;
    }
    for (;;) {
        const qsizetype acilis = bul_karakter('<', konum_);
        const qsizetype son = acilis < 0 ? b_.size() : acilis;
        // Text not asked for is skipped, but a reference in it must still be a valid one.
        const QByteArrayView ara = b_.sliced(konum_, son - konum_);
        if (std::memchr(ara.data(), '&', ara.size())) {
            QString atilan;
            coz(ara, atilan, false);
        }
        konum_ = son;
        if (acilis < 0) {
            // The input may end only once a root element has been seen and closed, so an empty
            // part is an error too.
            if (!acik_.isEmpty() || !kok_goruldu_)
                bozuk(u"belge yarım kalmış"_s);
            return false;
        }
        // A '<' as the very last byte gives '\0' and goes on to baslangic_oku(), which finds no
        // name and stops.
        const char sonraki = acilis + 1 < b_.size() ? b_[acilis + 1] : '\0';
        if (sonraki == '/') {
            bitis_oku();
            return true;
        }
        if (sonraki == '?' || sonraki == '!') {
            ozel_oku(nullptr);
            continue;
        }
        baslangic_oku();
        return true;
    }
}

QByteArrayView XmlTarayici::nitelik_baytlari(QByteArrayView yerel_ad) const
{
    for (const Nitelik& n : nitelikler_) {
        // A declaration such as xmlns:r has the local name "r" and would otherwise be returned for
        // an attribute r. Of several attributes with the same local name, the first one wins.
        if (n.yerel_ad != yerel_ad || n.ad == "xmlns" || n.ad.startsWith("xmlns:"))
            continue;
        if (std::none_of(n.deger.begin(), n.deger.end(), [](char c) { return ozel(c, true); }))
            return n.deger;
        QString cozulmus;
        coz(n.deger, cozulmus, true);
        // Only decoded values use this buffer, so the next decoded value overwrites the bytes
        // returned here. Plain values point into the document itself.
        nitelik_tamponu_ = cozulmus.toUtf8();
        return nitelik_tamponu_;
    }
    return {};
}

std::optional<QByteArrayView> XmlTarayici::duz_metin()
{
    if (bos_oge_) {
        ilerle();
        return QByteArrayView();
    }
    // Most values are plain text right before their end tag, and are handed out as they stand.
    const qsizetype acilis = bul_karakter('<', konum_);
    // Returning nothing leaves konum_ untouched, so metin_coz() can start again from the same
    // place.
    if (acilis < 0 || acilis + 1 >= b_.size() || b_[acilis + 1] != '/')
        return std::nullopt;
    const QByteArrayView ham = b_.sliced(konum_, acilis - konum_);
    if (std::any_of(ham.begin(), ham.end(), [](char c) { return ozel(c, false); }))
        return std::nullopt;
    konum_ = acilis;
    bitis_oku();
    return ham;
}

QByteArrayView XmlTarayici::metin_baytlari()
{
    if (const auto duz = duz_metin())
        return *duz;
    metin_tamponu_ = metin_coz().toUtf8();
    return metin_tamponu_;
}

QString XmlTarayici::metin()
{
    if (const auto duz = duz_metin())
        return utf8(*duz);
    return metin_coz();
}

QString XmlTarayici::metin_coz()
{
    // Joins the pieces around comments and CDATA: "a<!-- x -->b" gives "ab". An empty-element tag
    // does not get here, as duz_metin() has already dealt with it.
    QString sonuc;
    for (;;) {
        const qsizetype acilis = bul_karakter('<', konum_);
        if (acilis < 0)
            bozuk(u"belge yarım kalmış"_s);
        coz(b_.sliced(konum_, acilis - konum_), sonuc, false);
        konum_ = acilis;
        const char sonraki = acilis + 1 < b_.size() ? b_[acilis + 1] : '\0';
        if (sonraki == '/') {
            bitis_oku();
            return sonuc;
        }
        if (sonraki != '?' && sonraki != '!')
            xlsx_bozuk(ad_dosya_, u"%1 parçasında beklenmeyen bir öğe var."_s.arg(parca_));
        ozel_oku(&sonuc);
    }
}

void XmlTarayici::baslangic_oku()
{
    ++konum_;
    ad_ = ad_oku();
    yerel_ad_ = yerel(ad_);
    // With no element open, a root already seen must have been closed, so this tag would be a
    // second root.
    if (kok_goruldu_ && acik_.isEmpty())
        bozuk(u"kök öğeden sonra bir öğe daha var"_s);
    nitelikler_.clear();
    for (;;) {
        bosluk_gec();
        if (konum_ >= b_.size())
            bozuk(u"belge yarım kalmış"_s);
        if (b_[konum_] == '>' || b_[konum_] == '/')
            break;
        const QByteArrayView ad = ad_oku();
        bosluk_gec();
        if (konum_ >= b_.size() || b_[konum_] != '=')
            bozuk(u"niteliğin değeri yok"_s);
        ++konum_;
        bosluk_gec();
        const char tirnak = konum_ < b_.size() ? b_[konum_] : '\0';
        // The search starts after the opening quote and looks for the same kind, so "it's" in
        // double quotes is read whole. Any other character gives -1 and the error below.
        const qsizetype kapanis = tirnak == '"' || tirnak == '\'' ? bul_karakter(tirnak, konum_ + 1) : -1;
        if (kapanis < 0)
            bozuk(u"nitelik değeri tırnak içinde değil"_s);
        const QByteArrayView deger = b_.sliced(konum_ + 1, kapanis - konum_ - 1);
        if (std::memchr(deger.data(), '<', deger.size()))
            bozuk(u"nitelik değerinde '<' var"_s);
        konum_ = kapanis + 1;
        if (konum_ < b_.size() && !bosluk(b_[konum_]) && b_[konum_] != '>' && b_[konum_] != '/')
            bozuk(u"nitelikler boşlukla ayrılmamış"_s);
        // The value is stored raw; its references are resolved only if the attribute is asked for.
        nitelikler_.append({ad, yerel(ad), deger});
    }
    bos_oge_ = b_[konum_] == '/';
    if (bos_oge_ && (konum_ + 1 >= b_.size() || b_[konum_ + 1] != '>'))
        bozuk(u"etiket düzgün kapanmamış"_s);
    konum_ += bos_oge_ ? 2 : 1;
    // Checked before the name is added, so 64 open elements are accepted and the 65th stops the
    // reading.
    if (acik_.size() >= DERINLIK_UST_SINIRI)
        xlsx_bozuk(ad_dosya_, u"%1 parçasında öğeler olağan dışı derin iç içe."_s.arg(parca_));
    // Self-closing elements are added as well; the made-up end in ilerle() removes them again.
    acik_.append(ad_);
    kok_goruldu_ = baslangic_ = true;
}

void XmlTarayici::bitis_oku()
{
    konum_ += 2;
    ad_ = ad_oku();
    yerel_ad_ = yerel(ad_);
    bosluk_gec();
    if (konum_ >= b_.size() || b_[konum_] != '>')
        bozuk(u"kapanış etiketi düzgün bitmemiş"_s);
    ++konum_;
    // Compares full names with their prefixes, so "<x:row>" is not closed by "</row>", although
    // both have the same local name.
    if (acik_.isEmpty() || acik_.last() != ad_)
        bozuk(u"kapanış etiketi açılış etiketiyle uyuşmuyor"_s);
    acik_.removeLast();
    baslangic_ = bos_oge_ = false;
}

void XmlTarayici::ozel_oku(QString* metin)
{
    // konum_ stands on the '<' here and ends just past the construct. A null `metin` means the
    // content of a CDATA section is skipped.
    const QByteArrayView kalan = b_.sliced(konum_);
    if (kalan.startsWith("<?")) {
        konum_ = bul("?>") + 2;
    } else if (kalan.startsWith("<!--")) {
        konum_ = bul("-->") + 3;
    } else if (kalan.startsWith("<![CDATA[")) {
        if (acik_.isEmpty())
            bozuk(u"öğe dışında CDATA bölümü var"_s);
        // Nine is the length of "<![CDATA[".
        const qsizetype bas = konum_ + 9;
        konum_ = bul("]]>");
        if (metin) {
            // Character data as it stands: only line ends are read as in any other text.
            const QByteArrayView ham = b_.sliced(bas, konum_ - bas);
            QString parca = utf8(ham);
            if (parca.contains(u'\r'))
                parca.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
            *metin += parca;
        }
        konum_ += 3;
    } else {
        // <!DOCTYPE, <!ENTITY and the like: declarations are never read, so never expanded.
        xlsx_bozuk(ad_dosya_, u"%1 parçasında izin verilmeyen bir belge türü tanımı (DTD) var."_s.arg(parca_));
    }
}

qsizetype XmlTarayici::bul_karakter(char aranan, qsizetype bas) const
{
    // `bas` must not be past the end, or the length would wrap to a huge number. The result counts
    // from the start of the document, not from `bas`.
    const void* yer = std::memchr(b_.data() + bas, aranan, b_.size() - bas);
    return yer ? static_cast<const char*>(yer) - b_.data() : -1;
}

qsizetype XmlTarayici::bul(QByteArrayView aranan) const
{
    // A missing terminator stops the reading, so callers can add its length to the result without
    // a check.
    const qsizetype yer = b_.indexOf(aranan, konum_);
    if (yer < 0)
        bozuk(u"belge yarım kalmış"_s);
    return yer;
}

QByteArrayView XmlTarayici::ad_oku()
{
    const qsizetype bas = konum_;
    while (konum_ < b_.size() && !ad_sonu(b_[konum_]))
        ++konum_;
    // A name is never empty: the error tells the end of the input apart from a character that
    // cannot start a name.
    if (konum_ == bas)
        bozuk(konum_ >= b_.size() ? u"belge yarım kalmış"_s : u"bir ad eksik"_s);
    return b_.sliced(bas, konum_ - bas);
}

void XmlTarayici::bosluk_gec()
{
    while (konum_ < b_.size() && bosluk(b_[konum_]))
        ++konum_;
}

void XmlTarayici::coz(QByteArrayView ham, QString& hedef, bool nitelikte) const
{
    // No byte gives more than one UTF-16 unit, and no reference more units than its bytes.
    const qsizetype eski = hedef.size();
    // Grows to the upper bound first so the loop can write through a raw pointer; hedef must not
    // be resized until the loop is done. For "a&lt;b" six units are reserved and three are kept by
    // the last resize.
    hedef.resize(eski + ham.size());
    QChar* const bas = hedef.data();
    QChar* yaz = bas + eski;
    for (qsizetype i = 0; i < ham.size();) {
        const char c = ham[i];
        if (c < 0) {
            // A run of non-ASCII bytes holds whole UTF-8 sequences, unless the text is invalid.
            qsizetype j = i;
            while (j < ham.size() && ham[j] < 0)
                ++j;
            yaz = utf8_.appendToBuffer(yaz, ham.sliced(i, j - i));
            if (utf8_.hasError())
                bozuk(u"metinde geçersiz UTF-8 baytları var"_s);
            i = j;
        } else if (!ozel(c, nitelikte)) {
            *yaz++ = QLatin1Char(c);
            ++i;
        } else if (c != '&') {
            *yaz++ = QChar(nitelikte ? u' ' : u'\n');
            ++i;
            if (c == '\r' && i < ham.size() && ham[i] == '\n')
                ++i;
        } else {
            const qsizetype noktali_virgul = ham.indexOf(';', i);
            if (noktali_virgul < 0)
                bozuk(u"kapanmamış bir başvuru var (%1)"_s.arg(
                    QString::fromUtf8(ham.sliced(i).first(std::min<qsizetype>(ham.size() - i, 20)))));
            // The body is whatever lies before the next ';', so "a & b; c" hands over " b", which
            // basvuru() rejects.
            const char32_t k = basvuru(ham.sliced(i + 1, noktali_virgul - i - 1));
            if (QChar::requiresSurrogates(k)) {
                *yaz++ = QChar(QChar::highSurrogate(k));
                *yaz++ = QChar(QChar::lowSurrogate(k));
            } else {
                *yaz++ = QChar(char16_t(k));
            }
            i = noktali_virgul + 1;
        }
    }
    hedef.resize(yaz - bas);
}

char32_t XmlTarayici::basvuru(QByteArrayView govde) const
{
    if (govde == "lt")
        return U'<';
    if (govde == "gt")
        return U'>';
    if (govde == "amp")
        return U'&';
    if (govde == "quot")
        return U'"';
    if (govde == "apos")
        return U'\'';
    const auto gosterim = [&] { return QString::fromUtf8(govde.first(std::min<qsizetype>(govde.size(), 20))); };
    if (!govde.startsWith('#'))
        bozuk(u"tanımlanmamış bir varlığa başvuru var (&%1;)"_s.arg(gosterim()));
    const bool onaltilik = govde.startsWith("#x");
    const QByteArrayView rakamlar = govde.sliced(onaltilik ? 2 : 1);
    char32_t k = 0;
    for (const char c : rakamlar) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (onaltilik && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (onaltilik && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        // Testing k before it is multiplied keeps a long run of digits from wrapping: at most
        // 0x10FFFF * 16 + 15 fits in 32 bits. A value that passes the limit on the last digit is
        // caught by gecerli_karakter().
        if (d < 0 || k > 0x10FFFF) {
            k = 0;
            break;
        }
        // "#x41" gives 4 * 16 + 1 = 65, the letter A.
        k = k * (onaltilik ? 16 : 10) + d;
    }
    if (rakamlar.isEmpty() || !gecerli_karakter(k))
        bozuk(u"geçersiz bir karakter başvurusu var (&%1;)"_s.arg(gosterim()));
    return k;
}

QString XmlTarayici::utf8(QByteArrayView baytlar) const
{
    // ASCII bytes mean the same in Latin-1 and UTF-8, so such text skips the decoder and its error
    // check.
    if (std::all_of(baytlar.begin(), baytlar.end(), [](char c) { return c >= 0; }))
        return QString::fromLatin1(baytlar);
    QString metin = utf8_.decode(baytlar);
    if (utf8_.hasError())
        bozuk(u"metinde geçersiz UTF-8 baytları var"_s);
    return metin;
}

} // namespace veri::okuyucu
