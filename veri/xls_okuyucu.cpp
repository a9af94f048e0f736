// Legacy Excel workbooks (BIFF8 of Excel 97-2003, and BIFF5 of Excel 5.0/95) read from the
// records of their workbook stream. Only what a report needs is read: the first worksheet's
// cell values, the shared strings they point to and the cached results of formulas.

#include "veri/bilesik_dosya.h"
#include "veri/tablo_okuyucular.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <optional>

using namespace Qt::StringLiterals;

namespace veri::okuyucu {

namespace {

// Record types.
constexpr quint16 BOF = 0x0809;
constexpr quint16 EOF_KAYDI = 0x000A;
constexpr quint16 DEVAM = 0x003C; // CONTINUE
constexpr quint16 FILEPASS = 0x002F;
constexpr quint16 CODEPAGE = 0x0042;
constexpr quint16 BOUNDSHEET = 0x0085;
constexpr quint16 SST = 0x00FC;
constexpr quint16 LABELSST = 0x00FD;
constexpr quint16 LABEL = 0x0204;
constexpr quint16 RSTRING = 0x00D6;
constexpr quint16 NUMBER = 0x0203;
constexpr quint16 RK = 0x027E;
constexpr quint16 MULRK = 0x00BD;
constexpr quint16 BOOLERR = 0x0205;
constexpr quint16 FORMULA = 0x0006;
constexpr quint16 STRING = 0x0207;

constexpr quint16 BIFF8 = 0x0600;
constexpr quint16 BIFF5 = 0x0500;
constexpr quint8 SAYFA_TURU_CALISMA = 0x00;

// A cell takes one record, or a sixth of one in a row of packed numbers; far more records
// than the cell limit allows is a damaged file, not a report.
constexpr qint64 KAYIT_UST_SINIRI = 4 * HUCRE_UST_SINIRI;
// Excel keeps at most this many characters in a cell.
constexpr int METIN_UST_SINIRI = 32'767;

/// The records of the workbook stream, one at a time.
class Kayitlar {
public:
    Kayitlar(const Baytlar& akis, qsizetype bas) : akis_(akis), konum_(bas) {}

    /// Moves to the next record; false at the end of the stream.
    bool ilerle()
    {
        if (akis_.boyut() - konum_ < 4)
            return false;
        if (++sayi_ > KAYIT_UST_SINIRI)
            xls_bozuk(akis_.ad(), u"dosyada olağan dışı çok sayıda kayıt var"_s);
        tur_ = akis_.u16(konum_);
        veri_ = akis_.dilim(konum_ + 4, akis_.u16(konum_ + 2));
        konum_ += 4 + veri_.size();
        return true;
    }

    quint16 tur() const { return tur_; }
    Baytlar veri() const { return Baytlar(veri_, akis_.ad()); }
    QByteArrayView ham() const { return veri_; }
    /// Type of the record after this one, or 0 at the end.
    quint16 siradaki_tur() const { return akis_.boyut() - konum_ >= 4 ? akis_.u16(konum_) : 0; }

private:
    const Baytlar& akis_;
    qsizetype konum_;
    qint64 sayi_ = 0;
    quint16 tur_ = 0;
    QByteArrayView veri_{};
};

/// A record's data joined with that of the CONTINUE records after it, and where each of
/// them began: a string split there repeats its option flags at the start of the next part.
struct Parcali {
    QByteArray veri;
    QList<qsizetype> sinirlar;
};

Parcali devamiyla(Kayitlar& kayitlar)
{
    Parcali p{kayitlar.ham().toByteArray(), {}};
    while (kayitlar.siradaki_tur() == DEVAM && kayitlar.ilerle()) {
        p.sinirlar.append(p.veri.size());
        p.veri.append(kayitlar.ham());
    }
    return p;
}

/// Reads the unicode strings of BIFF8 one after the other.
class DizeOkuyucu {
public:
    DizeOkuyucu(const Parcali& p, const QString& ad, qsizetype bas = 0) : p_(p), b_(p.veri, ad), konum_(bas) {}

    bool bitti() const { return konum_ >= b_.boyut(); }

    /// One string: a character count of `sayi_boyu` bytes, the option flags, then (when
    /// `zengin`) the counts of formatting runs and of extended data, which are skipped.
    QString oku(int sayi_boyu, bool zengin)
    {
        const int karakter = sayi_boyu == 1 ? b_.u8(konum_) : b_.u16(konum_);
        konum_ += sayi_boyu;
        quint8 bayraklar = b_.u8(konum_++);
        qsizetype atlanan = 0;
        if (zengin && (bayraklar & 0x08)) {
            atlanan += 4 * qsizetype(b_.u16(konum_));
            konum_ += 2;
        }
        if (zengin && (bayraklar & 0x04)) {
            atlanan += b_.u32(konum_);
            konum_ += 4;
        }
        if (karakter > METIN_UST_SINIRI)
            xls_bozuk(b_.ad(), u"bir metin %1 karakterden uzun"_s.arg(METIN_UST_SINIRI));
        QString metin;
        metin.reserve(karakter);
        for (int kalan = karakter; kalan > 0;) {
            if (sinir() == konum_)
                bayraklar = b_.u8(konum_++);
            const int genislik = (bayraklar & 0x01) ? 2 : 1;
            const int n = static_cast<int>(std::min<qsizetype>(kalan, (sinir() - konum_) / genislik));
            if (n <= 0)
                xls_bozuk(b_.ad(), u"bir metin kaydının sonunu aşıyor"_s);
            const QByteArrayView parca = b_.dilim(konum_, qsizetype(n) * genislik);
            if (genislik == 1)
                metin += QLatin1StringView(parca.data(), parca.size());
            else
                for (int i = 0; i < n; ++i)
                    metin += QChar(b_.u16(konum_ + 2 * i));
            konum_ += parca.size();
            kalan -= n;
        }
        b_.dilim(konum_, atlanan);
        konum_ += atlanan;
        return metin;
    }

private:
    /// Start of the next part after the current position, or the end of the data.
    qsizetype sinir()
    {
        while (sinir_ < p_.sinirlar.size() && p_.sinirlar[sinir_] < konum_)
            ++sinir_;
        return sinir_ < p_.sinirlar.size() ? p_.sinirlar[sinir_] : b_.boyut();
    }

    const Parcali& p_;
    Baytlar b_;
    qsizetype konum_;
    qsizetype sinir_ = 0;
};

/// Text of an error value, as the spreadsheet shows it.
QString hata_metni(quint8 kod)
{
    static constexpr std::pair<quint8, const char16_t*> METINLER[] = {{0x00, u"#NULL!"},  {0x07, u"#DIV/0!"},
                                                                      {0x0F, u"#VALUE!"}, {0x17, u"#REF!"},
                                                                      {0x1D, u"#NAME?"},  {0x24, u"#NUM!"}};
    for (const auto& [k, metin] : METINLER)
        if (k == kod)
            return QString::fromUtf16(metin);
    return u"#N/A"_s;
}

/// A number packed in 32 bits: a 30-bit integer or the high bits of a double, perhaps
/// scaled by 100.
double rk_degeri(quint32 rk)
{
    double sayi;
    if (rk & 0x02) {
        sayi = static_cast<qint32>(rk) >> 2;
    } else {
        const quint64 bitler = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&sayi, &bitler, sizeof sayi);
    }
    return (rk & 0x01) ? sayi / 100 : sayi;
}

/// What the workbook globals tell: the text encoding, the shared strings and where the
/// first worksheet starts.
class Kitap {
public:
    explicit Kitap(const Baytlar& akis) : akis_(akis)
    {
        Kayitlar kayitlar(akis, 0);
        if (!kayitlar.ilerle() || kayitlar.tur() != BOF)
            bozuk(u"çalışma kitabının başlangıç kaydı yok"_s);
        surum_ = kayitlar.veri().u16(0);
        if (surum_ != BIFF8 && surum_ != BIFF5)
            bozuk(u"bu Excel sürümünün biçimi desteklenmiyor; dosyayı Excel 97-2003 (.xls) ya da .xlsx olarak "
                  u"yeniden kaydedin"_s);
        while (kayitlar.ilerle() && kayitlar.tur() != EOF_KAYDI)
            genel_kayit(kayitlar);
        if (!sayfa_)
            bozuk(u"çalışma kitabında çalışma sayfası yok"_s);
    }

    bool biff8() const { return surum_ == BIFF8; }
    qsizetype sayfa() const { return *sayfa_; }

    const QString& ortak_dize(quint32 sira) const
    {
        if (sira >= quint32(dizeler_.size()))
            bozuk(u"bir hücre olmayan bir ortak metne başvuruyor"_s);
        return dizeler_[sira];
    }

    /// Text of 8-bit characters: Latin-1 in BIFF8, the workbook's code page in BIFF5.
    QString bayt_metni(QByteArrayView baytlar)
    {
        if (biff8() || std::all_of(baytlar.begin(), baytlar.end(), [](char c) { return c >= 0; }))
            return QString::fromLatin1(baytlar);
        if (!cozucu_.isValid())
            bozuk(u"Excel 5.0/95 biçimindeki metinlerin kod sayfası (%1) çözülemiyor; dosyayı Excel 97-2003 "
                  u"(.xls) ya da .xlsx olarak yeniden kaydedin"_s.arg(kod_sayfasi_));
        QString metin = cozucu_.decode(baytlar);
        cozucu_.resetState();
        return metin;
    }

    /// A string with a 16-bit character count, at `konum` of a record or its joined parts.
    QString metin(const Parcali& p, qsizetype konum)
    {
        if (biff8())
            return DizeOkuyucu(p, akis_.ad(), konum).oku(2, false);
        const Baytlar b(p.veri, akis_.ad());
        return bayt_metni(b.dilim(konum + 2, b.u16(konum)));
    }

    [[noreturn]] void bozuk(const QString& neden) const { xls_bozuk(akis_.ad(), neden); }

private:
    void genel_kayit(Kayitlar& kayitlar)
    {
        const Baytlar veri = kayitlar.veri();
        switch (kayitlar.tur()) {
        case FILEPASS:
            bozuk(u"dosya parola korumalı; parolayı kaldırıp yeniden kaydedin"_s);
        case CODEPAGE:
            kod_sayfasi_ = veri.u16(0);
            cozucu_ = QStringDecoder(kod_sayfasi_adi(kod_sayfasi_));
            break;
        case BOUNDSHEET:
            if (!sayfa_ && veri.u8(5) == SAYFA_TURU_CALISMA)
                sayfa_ = veri.u32(0);
            break;
        case SST:
            if (biff8())
                ortak_dizeleri_oku(devamiyla(kayitlar));
            break;
        default:
            break;
        }
    }

    static QByteArray kod_sayfasi_adi(quint16 kod)
    {
        // 0x8001 is how Excel 5.0 names the Western code page.
        if (kod == 0x8001)
            kod = 1252;
        if (kod == 0x8000 || kod == 10000)
            return QByteArrayLiteral("macintosh");
        if ((kod >= 1250 && kod <= 1258) || kod == 874)
            return "windows-" + QByteArray::number(kod);
        return "cp" + QByteArray::number(kod);
    }

    void ortak_dizeleri_oku(const Parcali& p)
    {
        DizeOkuyucu okuyucu(p, akis_.ad(), 8);
        const quint32 sayi = Baytlar(p.veri, akis_.ad()).u32(4);
        if (sayi > HUCRE_UST_SINIRI)
            bozuk(u"ortak metin tablosu olağan dışı büyük"_s);
        for (quint32 i = 0; i < sayi && !okuyucu.bitti(); ++i)
            dizeler_.append(okuyucu.oku(2, true));
    }

    const Baytlar& akis_;
    quint16 surum_ = 0;
    quint16 kod_sayfasi_ = 1252;
    QStringDecoder cozucu_{"windows-1252"};
    std::optional<qsizetype> sayfa_;
    QStringList dizeler_;
};

/// The cells of the worksheet whose records start at the current position.
class Sayfa {
public:
    Sayfa(Kitap& kitap, const QString& ad) : kitap_(kitap), kurucu_(ad) {}

    void kayit(Kayitlar& kayitlar)
    {
        const quint16 tur = kayitlar.tur();
        if (tur == STRING) {
            if (bekleyen_)
                koy(bekleyen_->first, bekleyen_->second, kitap_.metin(devamiyla(kayitlar), 0));
            bekleyen_.reset();
            return;
        }
        const Baytlar v = kayitlar.veri();
        switch (tur) {
        case NUMBER:
            koy(v, v.f64(6));
            break;
        case RK:
            koy(v, rk_degeri(v.u32(6)));
            break;
        case MULRK:
            coklu_rk(v);
            break;
        case LABELSST:
            koy(v, kitap_.ortak_dize(v.u32(6)));
            break;
        case LABEL:
        case RSTRING:
            koy(v, kitap_.metin(Parcali{kayitlar.ham().toByteArray(), {}}, 6));
            break;
        case BOOLERR:
            koy(v, v.u8(7) ? QVariant(hata_metni(v.u8(6))) : QVariant(v.u8(6) != 0));
            break;
        case FORMULA:
            formul(v);
            break;
        default:
            break;
        }
    }

    Tablo bitir()
    {
        // Every cell of the sheet's rectangle is present, empty ones as empty text.
        kurucu_.doldur(QString());
        return kurucu_.bitir();
    }

private:
    void koy(qint64 satir, qint64 sutun, QVariant deger)
    {
        bekleyen_.reset();
        kurucu_.koy(satir, sutun, std::move(deger));
    }
    void koy(const Baytlar& v, QVariant deger) { koy(v.u16(0), v.u16(2), std::move(deger)); }

    void coklu_rk(const Baytlar& v)
    {
        if (v.boyut() < 12 || (v.boyut() - 6) % 6 != 0)
            kitap_.bozuk(u"bir sayı dizisi kaydı bozuk"_s);
        const quint16 satir = v.u16(0), ilk = v.u16(2);
        for (qsizetype i = 0; i < (v.boyut() - 6) / 6; ++i)
            koy(satir, ilk + i, rk_degeri(v.u32(4 + 6 * i + 2)));
    }

    /// The result the producer stored with the formula; a text result follows in a
    /// STRING record of its own.
    void formul(const Baytlar& v)
    {
        if (v.u16(12) != 0xFFFF) {
            koy(v, v.f64(6));
            return;
        }
        switch (v.u8(6)) {
        case 0:
            bekleyen_ = {v.u16(0), v.u16(2)};
            break;
        case 1:
            koy(v, v.u8(8) != 0);
            break;
        case 2:
            koy(v, hata_metni(v.u8(8)));
            break;
        default:
            koy(v, QString());
            break;
        }
    }

    Kitap& kitap_;
    TabloKurucu kurucu_;
    std::optional<std::pair<qint64, qint64>> bekleyen_;
};

} // namespace

Tablo xls_oku(const QByteArray& baytlar, const QString& ad)
{
    if (baytlar.startsWith("PK"))
        xls_bozuk(ad, u"dosya aslında yeni biçimde (.xlsx) bir çalışma kitabı; uzantısını .xlsx yapın"_s);
    const std::optional<QByteArray> akis = bilesik_akis(baytlar, {u"Workbook"_s, u"Book"_s}, ad);
    if (!akis)
        xls_bozuk(ad, u"dosyada çalışma kitabı yok"_s);
    const Baytlar b(*akis, ad);
    Kitap kitap(b);
    Kayitlar kayitlar(b, kitap.sayfa());
    if (!kayitlar.ilerle() || kayitlar.tur() != BOF)
        kitap.bozuk(u"ilk çalışma sayfasının başlangıç kaydı bulunamadı"_s);
    Sayfa sayfa(kitap, ad);
    // A chart placed on the sheet brings a nested block of its own records.
    for (int derinlik = 1; derinlik > 0 && kayitlar.ilerle();) {
        if (kayitlar.tur() == BOF)
            ++derinlik;
        else if (kayitlar.tur() == EOF_KAYDI)
            --derinlik;
        else if (derinlik == 1)
            sayfa.kayit(kayitlar);
    }
    return sayfa.bitir();
}

} // namespace veri::okuyucu
