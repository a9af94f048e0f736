#include "cekirdek/metin.h"

#include <QChar>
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
    {u'ç', u'c'}, {u'ğ', u'g'}, {u'ı', u'i'}, {u'ö', u'o'}, {u'ş', u's'},
    {u'ü', u'u'}, {u'â', u'a'}, {u'î', u'i'}, {u'û', u'u'},
}};

// Every letter of the alphabet lies below U+0180, so a small table gives each rank
// without a search; sorting large lists computes many keys.
constexpr char16_t TABLO_SINIRI = 0x180;
constexpr std::array<int, TABLO_SINIRI> sira_tablosu_kur()
{
    std::array<int, TABLO_SINIRI> tablo{};
    for (int i = 0; i < TABLO_SINIRI; ++i)
        tablo[i] = ALFABE_DISI + i;
    for (int sira = 0; sira < ALFABE_UZUNLUGU; ++sira)
        tablo[ALFABE[sira]] = sira;
    return tablo;
}
constexpr std::array<int, TABLO_SINIRI> SIRA_TABLOSU = sira_tablosu_kur();

int sira(char32_t kod)
{
    return kod < TABLO_SINIRI ? SIRA_TABLOSU[kod] : ALFABE_DISI + static_cast<int>(kod);
}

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
    const qsizetype uzunluk = metin.size();
    for (qsizetype i = 0; i < uzunluk; ++i) {
        const QChar harf = metin.at(i);
        if (harf.isHighSurrogate() && i + 1 < uzunluk && metin.at(i + 1).isLowSurrogate()) {
            yap(QChar::surrogateToUcs4(harf, metin.at(i + 1)), i, 2);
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
        const auto bulunan = std::find_if(KATLA.begin(), KATLA.end(),
                                          [&](const Katlama& k) { return harf == k.kaynak; });
        if (bulunan != KATLA.end())
            harf = QChar(bulunan->hedef);
    }
    return anahtar;
}

std::strong_ordering SiralamaAnahtari::operator<=>(const SiralamaAnahtari& diger) const
{
    return std::lexicographical_compare_three_way(degerler.begin(), degerler.end(), diger.degerler.begin(),
                                                  diger.degerler.end());
}

SiralamaAnahtari siralama_anahtari(const QString& metin)
{
    const QString kucuk = kucult(metin);
    SiralamaAnahtari anahtar;
    anahtar.degerler.reserve(kucuk.size());
    kod_noktalari(kucuk, [&](char32_t kod, qsizetype, qsizetype) { anahtar.degerler.append(sira(kod)); });
    return anahtar;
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

} // namespace cekirdek
