#include "cekirdek/metin.h"

#include <QChar>
#include <QCryptographicHash>
#include <QStringList>

#include <algorithm>
#include <array>

namespace cekirdek {

namespace {

/// The 29 letters of the Turkish alphabet in their order; q, w and x are not among them.
constexpr char16_t ALFABE[] = u"abcçdefgğhıijklmnoöprsştuüvyz";
constexpr int ALFABE_UZUNLUGU = 29;
static_assert(sizeof(ALFABE) / sizeof(char16_t) == ALFABE_UZUNLUGU + 1);

/// Characters outside the alphabet sort after 'z', among themselves by code point.
constexpr int ALFABE_DISI = 1000;

/// Search folding: Turkish and circumflexed letters to their plain forms.
struct Katlama {
    char16_t kaynak;
    char16_t hedef;
};
constexpr std::array<Katlama, 9> KATLA{{
    {u'ç', u'c'},
    {u'ğ', u'g'},
    {u'ı', u'i'},
    {u'ö', u'o'},
    {u'ş', u's'},
    {u'ü', u'u'},
    {u'â', u'a'},
    {u'î', u'i'},
    {u'û', u'u'},
}};

int alfabe_sirasi(char16_t harf)
{
    for (int sira = 0; sira < ALFABE_UZUNLUGU; ++sira) {
        if (ALFABE[sira] == harf)
            return sira;
    }
    return -1;
}

/// Sort value of a code point that is already in lower case.
int kucuk_harf_degeri(char32_t kod)
{
    const int sira = kod <= 0xFFFF ? alfabe_sirasi(static_cast<char16_t>(kod)) : -1;
    return sira >= 0 ? sira : ALFABE_DISI + static_cast<int>(kod);
}

/// Sorting large lists computes many keys, so the sort values of the common Latin letters
/// are looked up instead of lower-casing a copy of every text. The tables are built with
/// `kucult` itself, so the shortcut cannot drift from the casing rules.
constexpr char32_t TABLO_SINIRI = 0x250;
struct SiraTablolari {
    std::array<int, TABLO_SINIRI> kucuk{};    ///< value of an already lower-case code point
    std::array<int, TABLO_SINIRI> herhangi{}; ///< value of a code point after `kucult`
};

const SiraTablolari& sira_tablolari()
{
    static const SiraTablolari tablolar = [] {
        SiraTablolari t;
        for (char32_t kod = 0; kod < TABLO_SINIRI; ++kod)
            t.kucuk[kod] = kucuk_harf_degeri(kod);
        for (char32_t kod = 0; kod < TABLO_SINIRI; ++kod) {
            const QString kucuk = kucult(QString(QChar(static_cast<char16_t>(kod))));
            const char32_t karsilik = kucuk.size() == 1 ? kucuk.front().unicode() : kod;
            t.herhangi[kod] = karsilik < TABLO_SINIRI ? t.kucuk[karsilik] : kucuk_harf_degeri(karsilik);
        }
        return t;
    }();
    return tablolar;
}

/// Sort value of any code point: the value of its Turkish lower case. Beyond the tables the
/// Turkish pairs play no part, and Unicode gives no other character a lower case of more than
/// one code point, so the per-character mapping equals lower-casing the whole text.
int sira_degeri(const SiraTablolari& tablolar, char32_t kod)
{
    if (kod < TABLO_SINIRI)
        return tablolar.herhangi[kod];
    const char32_t kucuk = QChar::toLower(kod);
    return kucuk < TABLO_SINIRI ? tablolar.kucuk[kucuk] : kucuk_harf_degeri(kucuk);
}

/// Code of one key element in the packed words: 0 marks the end of the key, letters take
/// 1..29, and the space and the digits keep codes of their own. Every other character gets a
/// code that only tells on which side of those it lies (`BELIRSIZ_KODLAR`).
constexpr int BOSLUK = ALFABE_DISI + ' ';
constexpr int SIFIR = ALFABE_DISI + '0';
constexpr int DOKUZ = ALFABE_DISI + '9';
constexpr quint64 BOSLUK_KODU = 31;
constexpr quint64 SIFIR_KODU = 33;
constexpr std::array<quint64, 3> BELIRSIZ_KODLAR{30, 32, 43};

quint64 on_ek_kodu(int deger)
{
    if (deger < ALFABE_UZUNLUGU)
        return static_cast<quint64>(deger) + 1;
    if (deger < BOSLUK)
        return BELIRSIZ_KODLAR[0];
    if (deger == BOSLUK)
        return BOSLUK_KODU;
    if (deger < SIFIR)
        return BELIRSIZ_KODLAR[1];
    if (deger <= DOKUZ)
        return SIFIR_KODU + static_cast<quint64>(deger - SIFIR);
    return BELIRSIZ_KODLAR[2];
}

/// The element of an exact code (a letter, the space or a digit).
int on_ek_degeri(quint64 kod)
{
    if (kod <= ALFABE_UZUNLUGU)
        return static_cast<int>(kod) - 1;
    if (kod == BOSLUK_KODU)
        return BOSLUK;
    return SIFIR + static_cast<int>(kod - SIFIR_KODU);
}

constexpr int ALAN_BITI = 6;
constexpr quint64 ALAN_MASKESI = (1U << ALAN_BITI) - 1;
constexpr int KELIME_ALANI = 10;
constexpr int ALAN_SAYISI = KELIME_ALANI * 3;

/// Packs the first elements of a sort key into words, six bits each, so that comparing the
/// words orders two keys exactly as their elements do whenever the words differ.
class OnEkPaketi {
public:
    /// Adds the next element. False when the words no longer hold the key exactly: they are
    /// full, or the element has a code that stands for many characters (written, as it still
    /// orders correctly). Nothing more may be added then.
    bool ekle(int deger)
    {
        if (sayi_ == ALAN_SAYISI)
            return false;
        const quint64 kod = on_ek_kodu(deger);
        kelimeler_[sayi_ / KELIME_ALANI] |= kod << (ALAN_BITI * (KELIME_ALANI - 1 - sayi_ % KELIME_ALANI));
        ++sayi_;
        return kod != BELIRSIZ_KODLAR[0] && kod != BELIRSIZ_KODLAR[1] && kod != BELIRSIZ_KODLAR[2];
    }

    const std::array<quint64, 3>& kelimeler() const { return kelimeler_; }

private:
    std::array<quint64, 3> kelimeler_{};
    int sayi_ = 0;
};

/// Replaces the characters of the pair table, then applies one of Qt's default mappings.
template <typename Donustur>
QString ciftlerle_donustur(QString metin, char16_t a, char16_t a_yerine, char16_t b, char16_t b_yerine,
                           Donustur donustur)
{
    for (QChar& harf : metin) {
        if (harf == a)
            harf = QChar(a_yerine);
        else if (harf == b)
            harf = QChar(b_yerine);
    }
    return donustur(std::move(metin));
}

/// Calls `yap(kod, konum, uzunluk)` with each code point of the text and the place of its
/// one or two UTF-16 units, joining surrogate pairs.
template <typename Yap>
void kod_noktalari(const QString& metin, Yap yap)
{
    const QChar* const harfler = metin.constData();
    const qsizetype uzunluk = metin.size();
    for (qsizetype i = 0; i < uzunluk; ++i) {
        const QChar harf = harfler[i];
        if (harf.isHighSurrogate() && i + 1 < uzunluk && harfler[i + 1].isLowSurrogate()) {
            yap(QChar::surrogateToUcs4(harf, harfler[i + 1]), i, 2);
            ++i;
        } else {
            yap(harf.unicode(), i, 1);
        }
    }
}

} // namespace

QString kucult(const QString& metin)
{
    return ciftlerle_donustur(metin, u'I', u'ı', u'İ', u'i', [](QString s) { return std::move(s).toLower(); });
}

QString buyult(const QString& metin)
{
    return ciftlerle_donustur(metin, u'i', u'İ', u'ı', u'I', [](QString s) { return std::move(s).toUpper(); });
}

QString sadelestir(const QString& metin)
{
    // simplified() treats every QChar::isSpace character as white space: tab, line breaks,
    // no-break space and the other Unicode separators.
    return metin.simplified();
}

QString sadelestir(const QVariant& deger)
{
    if (!deger.isValid() || deger.isNull())
        return QString();
    return sadelestir(deger.toString());
}

QString sadelestir(const std::optional<QString>& metin)
{
    return metin ? sadelestir(*metin) : QString();
}

QString esitle(const QString& metin)
{
    return kucult(sadelestir(metin));
}

QString arama_anahtari(const QString& metin)
{
    QString anahtar = esitle(metin);
    for (QChar& harf : anahtar) {
        const auto bulunan =
            std::find_if(KATLA.begin(), KATLA.end(), [&](const Katlama& k) { return harf == k.kaynak; });
        if (bulunan != KATLA.end())
            harf = QChar(bulunan->hedef);
    }
    return anahtar;
}

QStringList arama_sozcukleri(const QString& metin)
{
    return arama_anahtari(metin).split(u' ', Qt::SkipEmptyParts);
}

bool sozcukleri_icerir_mi(const QString& anahtar, const QStringList& sozcukler)
{
    return std::all_of(sozcukler.begin(), sozcukler.end(),
                       [&anahtar](const QString& sozcuk) { return anahtar.contains(sozcuk); });
}

SiralamaAnahtari::SiralamaAnahtari(QList<int> degerler)
{
    OnEkPaketi paket;
    on_ek_tam_ = std::all_of(degerler.cbegin(), degerler.cend(), [&](int deger) { return paket.ekle(deger); });
    on_ek_ = paket.kelimeler();
    if (!on_ek_tam_)
        degerler_ = std::move(degerler);
}

QList<int> SiralamaAnahtari::degerler() const
{
    if (!on_ek_tam_)
        return degerler_;
    QList<int> degerler;
    for (const quint64 kelime : on_ek_) {
        for (int alan = KELIME_ALANI - 1; alan >= 0; --alan) {
            const quint64 kod = (kelime >> (ALAN_BITI * alan)) & ALAN_MASKESI;
            if (kod == 0)
                return degerler;
            degerler.append(on_ek_degeri(kod));
        }
    }
    return degerler;
}

std::strong_ordering SiralamaAnahtari::operator<=>(const SiralamaAnahtari& diger) const
{
    if (const auto sonuc = on_ek_ <=> diger.on_ek_; sonuc != 0)
        return sonuc;
    if (on_ek_tam_ || diger.on_ek_tam_)
        return diger.on_ek_tam_ <=> on_ek_tam_;
    const int* const a = degerler_.constData();
    const int* const b = diger.degerler_.constData();
    // Names repeat often in long lists, and equal keys are found by one block comparison.
    if (std::equal(a, a + degerler_.size(), b, b + diger.degerler_.size()))
        return std::strong_ordering::equal;
    return std::lexicographical_compare_three_way(a, a + degerler_.size(), b, b + diger.degerler_.size());
}

bool SiralamaAnahtari::operator==(const SiralamaAnahtari& diger) const
{
    return (*this <=> diger) == 0;
}

SiralamaAnahtari siralama_anahtari(const QString& metin)
{
    const SiraTablolari& tablolar = sira_tablolari();
    // Most names fit in the packed words, and their keys are made without allocating a list.
    OnEkPaketi paket;
    bool tam = true;
    kod_noktalari(metin,
                  [&](char32_t kod, qsizetype, qsizetype) { tam = tam && paket.ekle(sira_degeri(tablolar, kod)); });
    if (tam) {
        SiralamaAnahtari anahtar;
        anahtar.on_ek_ = paket.kelimeler();
        return anahtar;
    }
    // Written through a pointer: appending one element at a time costs more than the lookup.
    // A surrogate pair gives one element, so the list is cut to the length written.
    QList<int> degerler(metin.size());
    int* yaz = degerler.data();
    kod_noktalari(metin, [&](char32_t kod, qsizetype, qsizetype) { *yaz++ = sira_degeri(tablolar, kod); });
    degerler.resize(yaz - degerler.constData());
    return SiralamaAnahtari(std::move(degerler));
}

bool turkce_once_mi(const QString& a, const QString& b)
{
    return siralama_anahtari(a) < siralama_anahtari(b);
}

QString maskele(const QString& ad)
{
    QStringList maskeli;
    const QStringList kelimeler = sadelestir(ad).split(u' ', Qt::SkipEmptyParts);
    for (const QString& kelime : kelimeler) {
        QString maske;
        kod_noktalari(kelime, [&](char32_t, qsizetype konum, qsizetype uzunluk) {
            maske += konum == 0 ? buyult(kelime.sliced(konum, uzunluk)) : QStringLiteral("*");
        });
        maskeli.append(maske);
    }
    return maskeli.join(u' ');
}

QString kisa_ozet(const QString& metin)
{
    const QByteArray ozet = QCryptographicHash::hash(metin.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(ozet.toHex().left(16));
}

} // namespace cekirdek
