/*
 * Extracts one named stream from a compound file, the container of .xls workbooks. The constructor
 * of Bilesik checks the header, then loads the allocation table and after it the directory, an
 * order that matters because each step reads through the one before. A request walks the directory
 * tree for the name, then follows the stream's chain of sectors, in the mini stream for small
 * streams and in regular sectors for the others. Offsets, counts and links come from the file and
 * are checked before use, so damage ends in a GecersizDeger with a message and not in a stray read
 * or an endless loop.
 */
#include "veri/bilesik_dosya.h"

#include "cekirdek/hatalar.h"

#include <QtEndian>

#include <cstring>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace veri::okuyucu {

// Both values go in through a single arg() call, so a file name that contains "%2" is not taken
// for a placeholder.
void xls_bozuk(const QString& ad, const QString& neden)
{
    throw cekirdek::GecersizDeger(u"%1 Excel 97-2003 çalışma kitabı (.xls) olarak okunamadı: %2."_s.arg(ad, neden));
}

// The length is compared with what remains after `konum`, because adding the two could overflow.
// With 100 bytes, position 90 and length 20 fail, since 20 > 10; position 100 with length 0 is a
// valid empty slice.
QByteArrayView Baytlar::dilim(qsizetype konum, qsizetype uzunluk) const
{
    if (konum < 0 || uzunluk < 0 || konum > veri_.size() || uzunluk > veri_.size() - konum)
        xls_bozuk(ad_, u"dosyanın yapısı bozuk ya da dosya yarım kalmış"_s);
    return veri_.sliced(konum, uzunluk);
}

quint16 Baytlar::u16(qsizetype konum) const
{
    return qFromLittleEndian<quint16>(dilim(konum, 2).data());
}

quint32 Baytlar::u32(qsizetype konum) const
{
    return qFromLittleEndian<quint32>(dilim(konum, 4).data());
}

// The bits are copied with memcpy, as reading them through a double pointer would break the
// aliasing rules.
double Baytlar::f64(qsizetype konum) const
{
    const quint64 bitler = qFromLittleEndian<quint64>(dilim(konum, 8).data());
    double sonuc;
    std::memcpy(&sonuc, &bitler, sizeof sonuc);
    return sonuc;
}

namespace {

const QByteArray IMZA = QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
// Ends a chain in the allocation tables. Other reserved marks are not treated specially: they lie
// beyond the table's size and zincir() refuses them.
constexpr quint32 ZINCIR_SONU = 0xFFFFFFFE;
// Stands in the directory for a missing sibling or child.
constexpr quint32 YOK = 0xFFFFFFFF;
constexpr qsizetype BASLIK_BOYU = 512;
// Header entries of the table that locates the allocation table's own sectors.
constexpr int BASLIKTAKI_FAT_SEKTORU = 109;
constexpr qsizetype DIZIN_GIRDISI = 128;
constexpr qsizetype MINI_SEKTOR = 64;
// Streams below this size live in the mini stream, in sectors of MINI_SEKTOR bytes.
constexpr qint64 MINI_AKIS_SINIRI = 4096;
constexpr quint8 TUR_AKIS = 2;
constexpr quint8 TUR_KOK = 5;

class Bilesik {
public:
    Bilesik(QByteArrayView dosya, const QString& ad) : b_(dosya, ad)
    {
        // Once this passes, the fixed header fields read below are sure to lie inside the file.
        if (dosya.size() < BASLIK_BOYU || dosya.first(IMZA.size()) != IMZA)
            bozuk(u"dosya Excel 97-2003 biçiminde değil; bozuk ya da başka türde bir dosya"_s);
        // The sector size as a power of two: 9 gives 512 bytes and 12 gives 4096. The field at
        // 0x20 does the same for mini sectors, where 6 gives the 64 of MINI_SEKTOR.
        const quint16 kaydirma = b_.u16(0x1E);
        if (b_.u16(0x1C) != 0xFFFE || (kaydirma != 9 && kaydirma != 12) || b_.u16(0x20) != 6)
            bozuk(u"bileşik dosya başlığı bozuk"_s);
        sektor_boyu_ = qsizetype(1) << kaydirma;
        surum4_ = kaydirma == 12;
        fat_ = tablo_oku(fat_sektorleri(), u"ayırma tablosu"_s);
        // The header field gives only the first sector, so the directory is read to the end of its
        // chain.
        dizin_ = akis_oku(b_.u32(0x30), -1, u"dizin"_s);
        if (dizin_.size() < DIZIN_GIRDISI || girdi(0).u8(0x42) != TUR_KOK)
            bozuk(u"bileşik dosyanın kök dizini yok"_s);
    }

    // The order of `adlar` is the order of preference: the first name that exists wins, whatever
    // its place in the file. Case is ignored.
    std::optional<QByteArray> akis(const QStringList& adlar)
    {
        const std::map<QString, quint32> akislar = kok_akislari();
        for (const QString& ad : adlar) {
            const auto bulunan = akislar.find(ad.toLower());
            if (bulunan != akislar.end())
                return girdi_oku(bulunan->second);
        }
        return std::nullopt;
    }

private:
    [[noreturn]] void bozuk(const QString& neden) const { xls_bozuk(b_.ad(), neden); }

    // The header takes up the first sector's space and a cut last sector counts. With 512-byte
    // sectors, 1536 bytes give 1535 / 512 = 2 sectors, and 1537 bytes give 3.
    qsizetype sektor_sayisi() const { return (b_.boyut() - 1) / sektor_boyu_; }

    QByteArrayView sektor(quint32 no) const
    {
        if (no >= sektor_sayisi())
            bozuk(u"bileşik dosyada dosyanın dışını gösteren bir sektör var"_s);
        // The last sector of a file may be cut short; what a stream needs of it is checked.
        const qsizetype konum = (qsizetype(no) + 1) * sektor_boyu_;
        return b_.dilim(konum, std::min(sektor_boyu_, b_.boyut() - konum));
    }

    /// Sectors of the allocation table: the first ones listed in the header, the rest in
    /// a chain of their own.
    QList<quint32> fat_sektorleri() const
    {
        const quint32 sayi = b_.u32(0x2C);
        // A table cannot have more sectors than the file; the test also bounds the lists built
        // from this number.
        if (sayi > sektor_sayisi())
            bozuk(u"bileşik dosyanın ayırma tablosu dosyadan büyük"_s);
        QList<quint32> sonuc;
        for (int i = 0; i < BASLIKTAKI_FAT_SEKTORU && sonuc.size() < qsizetype(sayi); ++i)
            sonuc.append(b_.u32(0x4C + 4 * i));
        std::vector<bool> gorulen(sektor_sayisi());
        // The last entry of a list sector links to the next one, which leaves 127 of the 128
        // entries in 512 bytes.
        const qsizetype sektordeki = sektor_boyu_ / 4 - 1;
        // The count ends this loop, not an end mark. If the header lists enough sectors the body
        // does not run; a chain that ends too early gives a mark outside `gorulen` and is refused.
        for (quint32 s = b_.u32(0x44); sonuc.size() < qsizetype(sayi);) {
            if (s >= gorulen.size() || gorulen[s])
                bozuk(u"bileşik dosyanın ayırma tablosu zinciri bozuk"_s);
            gorulen[s] = true;
            const Baytlar liste(sektor(s), b_.ad());
            for (qsizetype i = 0; i < sektordeki && sonuc.size() < qsizetype(sayi); ++i)
                sonuc.append(liste.u32(4 * i));
            s = liste.u32(4 * sektordeki);
        }
        return sonuc;
    }

    // Entry n holds the sector that follows sector n, so sectors are joined whole and in order; a
    // short one would shift the entries after it.
    QList<quint32> tablo_oku(const QList<quint32>& sektorler, const QString& ne) const
    {
        QList<quint32> sonuc;
        for (const quint32 s : sektorler) {
            const QByteArrayView sektor_baytlari = sektor(s);
            if (sektor_baytlari.size() != sektor_boyu_)
                bozuk(u"bileşik dosyanın %1 yarım kalmış"_s.arg(ne));
            const Baytlar tablo(sektor_baytlari, b_.ad());
            for (qsizetype i = 0; i < sektor_boyu_; i += 4)
                sonuc.append(tablo.u32(i));
        }
        return sonuc;
    }

    /// A sector chain from `ilk`, long enough for `boyut` bytes of `birim`-byte sectors
    /// (to its end when `boyut` is negative); a chain that leaves the table or comes back
    /// to a sector it has passed is a damaged file, never an endless loop.
    QList<quint32> zincir(quint32 ilk, const QList<quint32>& tablo, qint64 boyut, qsizetype birim,
                          const QString& ne) const
    {
        QList<quint32> sonuc;
        std::vector<bool> gorulen(tablo.size());
        // For 1000 bytes in 512-byte sectors the loop stops after two, without looking at the link
        // behind them. tablo[s] is read after the body has checked s. A size of 0 gives an empty
        // chain whatever `ilk` holds.
        for (quint32 s = ilk; s != ZINCIR_SONU && (boyut < 0 || qint64(sonuc.size()) * birim < boyut); s = tablo[s]) {
            if (s >= tablo.size() || gorulen[s])
                bozuk(u"bileşik dosyada %1 zinciri bozuk"_s.arg(ne));
            gorulen[s] = true;
            sonuc.append(s);
        }
        if (boyut >= 0 && qint64(sonuc.size()) * birim < boyut)
            bozuk(u"bileşik dosyada %1 beklenenden kısa"_s.arg(ne));
        return sonuc;
    }

    /// A stream kept in regular sectors; `boyut` < 0 reads its chain to the end.
    QByteArray akis_oku(quint32 ilk, qint64 boyut, const QString& ne) const
    {
        if (boyut > b_.boyut())
            bozuk(u"bileşik dosyada %1 dosyadan büyük"_s.arg(ne));
        QByteArray sonuc;
        for (const quint32 s : zincir(ilk, fat_, boyut, sektor_boyu_, ne)) {
            // The last sector is used only in part: 1000 bytes take 512 and then 488. Without a
            // known size each sector must be complete.
            const qsizetype gerekli = boyut < 0 ? sektor_boyu_ : std::min(sektor_boyu_, boyut - sonuc.size());
            const QByteArrayView parca = sektor(s);
            if (parca.size() < gerekli)
                bozuk(u"bileşik dosyada %1 yarım kalmış"_s.arg(ne));
            sonuc.append(parca.first(gerekli));
        }
        return sonuc;
    }

    // Loads the mini stream and its table on first use, so a file read only through regular
    // sectors does not need them intact. The root entry holds the start and size of the mini
    // stream, which itself lies in regular sectors.
    QByteArray mini_akis_oku(quint32 ilk, qint64 boyut)
    {
        if (!mini_yuklu_) {
            const Baytlar kok = girdi(0);
            mini_akis_ = akis_oku(kok.u32(0x74), boyut_oku(kok), u"küçük akışlar bölümü"_s);
            const QList<quint32> sektorler =
                zincir(b_.u32(0x3C), fat_, qint64(b_.u32(0x40)) * sektor_boyu_, sektor_boyu_, u"küçük akış tablosu"_s);
            mini_fat_ = tablo_oku(sektorler, u"küçük akış tablosu"_s);
            // Set last, so a load that threw is not taken for a finished one.
            mini_yuklu_ = true;
        }
        QByteArray sonuc;
        const Baytlar mini(mini_akis_, b_.ad());
        // Chain numbers count 64-byte units inside the mini stream, not sectors of the file. A
        // 100-byte stream takes 64 bytes and then 36; dilim() refuses a unit beyond the end.
        for (const quint32 s : zincir(ilk, mini_fat_, boyut, MINI_SEKTOR, u"küçük akış"_s))
            sonuc.append(mini.dilim(qsizetype(s) * MINI_SEKTOR, std::min(MINI_SEKTOR, boyut - sonuc.size())));
        return sonuc;
    }

    // The view covers just these 128 bytes, so a field read cannot slip into the next entry.
    Baytlar girdi(quint32 no) const
    {
        return Baytlar(Baytlar(dizin_, b_.ad()).dilim(qsizetype(no) * DIZIN_GIRDISI, DIZIN_GIRDISI), b_.ad());
    }

    // The unsigned 32-bit size is widened to qint64 and stays non-negative; a negative one would
    // mean "read to the end of the chain".
    qint64 boyut_oku(const Baytlar& g) const
    {
        // Version 3 files leave the high half undefined; version 4 files use it.
        if (surum4_ && g.u32(0x7C) != 0)
            bozuk(u"bileşik dosyada olağan dışı büyük bir akış var"_s);
        return g.u32(0x78);
    }

    /// Streams directly under the root, by lower-case name, found by walking the root's
    /// tree of children with a guard against cycles.
    std::map<QString, quint32> kok_akislari() const
    {
        std::map<QString, quint32> sonuc;
        const qsizetype sayi = dizin_.size() / DIZIN_GIRDISI;
        std::vector<bool> gorulen(sayi);
        // Starts at the root's child. Only sibling links are followed from there, so streams
        // inside nested storages are not found.
        QList<quint32> bekleyen{girdi(0).u32(0x4C)};
        while (!bekleyen.isEmpty()) {
            const quint32 no = bekleyen.takeLast();
            if (no == YOK)
                continue;
            // In a sound tree each entry is reached once, so a second visit means damage and is
            // refused, not skipped.
            if (no >= sayi || gorulen[no])
                bozuk(u"bileşik dosyanın dizini bozuk"_s);
            gorulen[no] = true;
            const Baytlar g = girdi(no);
            const quint16 ad_boyu = g.u16(0x40);
            // The length is in bytes and includes the closing zero unit: "Book" is stored as 10,
            // and 10 / 2 - 1 gives 4 characters. Entries that fail the test add no name, but their
            // siblings are still visited.
            if (g.u8(0x42) == TUR_AKIS && ad_boyu >= 2 && ad_boyu <= 64 && ad_boyu % 2 == 0) {
                QString metin(ad_boyu / 2 - 1, Qt::Uninitialized);
                for (qsizetype i = 0; i < metin.size(); ++i)
                    metin[i] = QChar(g.u16(2 * i));
                // emplace keeps the first entry when two names differ only in case.
                sonuc.emplace(metin.toLower(), no);
            }
            bekleyen.append(g.u32(0x44));
            bekleyen.append(g.u32(0x48));
        }
        return sonuc;
    }

    QByteArray girdi_oku(quint32 no)
    {
        const Baytlar g = girdi(no);
        const qint64 boyut = boyut_oku(g);
        // A stream of 4095 bytes is read from the mini stream, one of 4096 from regular sectors.
        if (boyut < MINI_AKIS_SINIRI)
            return mini_akis_oku(g.u32(0x74), boyut);
        return akis_oku(g.u32(0x74), boyut, u"akış"_s);
    }

    Baytlar b_;
    qsizetype sektor_boyu_ = 512;
    bool surum4_ = false;
    QList<quint32> fat_;
    QByteArray dizin_;
    bool mini_yuklu_ = false;
    QByteArray mini_akis_;
    QList<quint32> mini_fat_;
};

} // namespace

// Nothing is returned when the file is sound but has none of the names; a damaged file throws.
std::optional<QByteArray> bilesik_akis(QByteArrayView dosya, const QStringList& adlar, const QString& ad)
{
    return Bilesik(dosya, ad).akis(adlar);
}

} // namespace veri::okuyucu
