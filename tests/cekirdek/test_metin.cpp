/*
 * Pins down the Turkish text functions: case mapping, blank clean-up, comparison and search forms,
 * sort keys and masking. Most tests send a table of inputs and expected texts through
 * tabloyu_dene. The sort key tests go further: they check siralama_anahtari against a second,
 * plain derivation over the whole basic plane, then check the order of keys against an element by
 * element comparison over generated texts. That derivation calls kucult, so a change in kucult
 * moves the expected keys with it.
 */
#include "cekirdek/metin.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>

using namespace Qt::StringLiterals;
using namespace cekirdek;

// Readable failure output for texts with Turkish letters.
static void PrintTo(const QString& metin, std::ostream* akis)
{
    *akis << '"' << metin.toStdString() << '"';
}

namespace {

struct Donusum {
    QString girdi;
    QString beklenen;
};

/// Runs a text function over a table of cases, naming the case on failure.
template <typename Islev>
void tabloyu_dene(Islev islev, std::initializer_list<Donusum> durumlar)
{
    for (const Donusum& durum : durumlar) {
        // The trace ends with each turn of the loop, so a failure names only the row it came from.
        SCOPED_TRACE(durum.girdi.toStdString());
        EXPECT_EQ(islev(durum.girdi), durum.beklenen);
    }
}

QStringList turkce_sirala(QStringList metinler)
{
    // std::sort is not stable: texts with equal keys could come out in either order, so a case
    // should not list two texts that differ only in case.
    std::sort(metinler.begin(), metinler.end(),
              [](const QString& a, const QString& b) { return siralama_anahtari(a) < siralama_anahtari(b); });
    return metinler;
}

} // namespace

TEST(Kucult, NoktaliVeNoktasizI)
{
    // Only the dotted 'İ' becomes 'i'; a plain 'I' becomes the dotless 'ı', so "ALI" gives "alı"
    // and not "ali".
    tabloyu_dene(kucult, {
                             {u"İSTANBUL"_s, u"istanbul"_s},
                             {u"IŞIK"_s, u"ışık"_s},
                             {u"ALI"_s, u"alı"_s},
                             {u"ALİ"_s, u"ali"_s},
                             {u"ÇĞÖŞÜ ÂÎÛ"_s, u"çğöşü âîû"_s},
                             // Other alphabets keep their default mapping.
                             {u"ÉCOLE ΣΟΦΙΑ"_s, u"école σοφια"_s},
                             {u"1. Kat / B-2"_s, u"1. kat / b-2"_s},
                             {QString(), QString()},
                         });
}

TEST(Kucult, IDonusumuBirKarakterKalir)
{
    // The default mapping of 'İ' adds a combining dot (two characters); the pair table must win.
    EXPECT_EQ(kucult(u"İ"_s).size(), 1);
}

TEST(Buyult, NoktaliVeNoktasizI)
{
    // The pairs hold in the other direction too: 'i' keeps its dot as 'İ', while 'ı' turns into
    // the plain 'I'.
    tabloyu_dene(buyult, {
                             {u"istanbul"_s, u"İSTANBUL"_s},
                             {u"ılık"_s, u"ILIK"_s},
                             {u"çiğdem öz"_s, u"ÇİĞDEM ÖZ"_s},
                             {u"école"_s, u"ÉCOLE"_s},
                         });
}

TEST(Sadelestir, BoslukDizileriTekBoslugaIner)
{
    // The lambda fixes the argument type. sadelestir is also called with QVariant and
    // std::optional below, and Islev could not be deduced from the bare name of an overloaded
    // function.
    tabloyu_dene([](const QString& s) { return sadelestir(s); },
                 {
                     {u"  Müdür   Yardımcısı "_s, u"Müdür Yardımcısı"_s},
                     {u"Ali\tVeli\r\nKaya"_s, u"Ali Veli Kaya"_s},
                     // No-break, narrow no-break, em, ideographic space; line and paragraph separators.
                     {u"\u00A0Ali\u202FVeli\u2003\u3000Kaya\u2028X\u2029Y\u00A0"_s, u"Ali Veli Kaya X Y"_s},
                     {u" \t\n "_s, u""_s},
                 });
}

TEST(Sadelestir, YokDegerBosMetinOlur)
{
    EXPECT_EQ(sadelestir(QVariant()), u""_s);
    EXPECT_EQ(sadelestir(std::optional<QString>()), u""_s);
    // A run of blanks shrinks to one but does not vanish, so the slash keeps a space on both
    // sides.
    EXPECT_EQ(sadelestir(QVariant(u" 10 /  A "_s)), u"10 / A"_s);
    EXPECT_EQ(sadelestir(QVariant(1234)), u"1234"_s);
    EXPECT_EQ(sadelestir(std::optional<QString>(u" x  y "_s)), u"x y"_s);
}

TEST(Esitle, SadelestirilmisKucukHarf)
{
    // Blanks are cleaned and letters lowered, but 'ü' and 'ı' stay as they are, unlike in
    // arama_anahtari.
    tabloyu_dene(esitle, {
                             {u"  Müdür   Yardımcısı "_s, u"müdür yardımcısı"_s},
                             {u"MÜDÜR\u00A0YARDIMCISI"_s, u"müdür yardımcısı"_s},
                         });
    EXPECT_EQ(esitle(u"ALİ"_s), esitle(u"ali"_s));
    EXPECT_NE(esitle(u"ALI"_s), esitle(u"ali"_s));
}

TEST(AramaAnahtari, TurkceHarflerKatlanir)
{
    // Folding goes past lower case: 'ı' and 'i' both end as 'i', and the other letters lose their
    // cedilla, breve, dots or circumflex.
    tabloyu_dene(arama_anahtari, {
                                     {u"ÇİÇEK"_s, u"cicek"_s},
                                     {u"Güneş Ünlü"_s, u"gunes unlu"_s},
                                     {u"Işık"_s, u"isik"_s},
                                     {u" Öğrenci  İşleri "_s, u"ogrenci isleri"_s},
                                     {u"Kâzım Îlkâ Ûmran"_s, u"kazim ilka umran"_s},
                                     {u"ŞULE"_s, u"sule"_s},
                                 });
}

TEST(AramaSozcukleri, HerSozcukAnahtardaAranir)
{
    EXPECT_EQ(arama_sozcukleri(u"  Türk   DİLİ "_s), (QStringList{u"turk"_s, u"dili"_s}));
    const QString anahtar = arama_anahtari(u"9 Türk Dili ve Edebiyatı (uyg.)"_s);
    const struct {
        const char* arama;
        bool bulunur;
    } durumlar[] = {{"türk dil", true}, {"EDEBİYAT türk", true}, {"uyg", true}, {"türk tarih", false}, {"", true},
                    {"   ", true}};
    // Each word must occur somewhere in the key, in any order and also as part of a longer word:
    // "dil" is found in "dili", while "türk tarih" fails on its second word. A search of blanks
    // has no words, so nothing can fail and it matches.
    for (const auto& d : durumlar)
        EXPECT_EQ(sozcukleri_icerir_mi(anahtar, arama_sozcukleri(QString::fromUtf8(d.arama))), d.bulunur) << d.arama;
}

TEST(SiralamaAnahtari, HarfSiralari)
{
    // A letter's element is its place in the 29-letter alphabet, counted from 0 and the same for
    // both cases: 'ç' is 3, 'ı' 10, 'i' 11 and 'z' 28.
    EXPECT_EQ(siralama_anahtari(u"aAçÇğıIiİzZ"_s).degerler(), (QList<int>{0, 0, 3, 3, 8, 10, 10, 11, 11, 28, 28}));
    // Outside the alphabet: 1000 plus the code point, also beyond the basic plane.
    EXPECT_EQ(siralama_anahtari(u"q 1"_s).degerler(), (QList<int>{1000 + 'q', 1000 + ' ', 1000 + '1'}));
    // The emoji takes two QChars but gives one element, 1000 + 128512 = 129512.
    EXPECT_EQ(siralama_anahtari(u"\U0001F600"_s).degerler(), QList<int>{1000 + 0x1F600});
    EXPECT_EQ(siralama_anahtari(u"Ali 09"_s).degerler(), (QList<int>{0, 14, 11, 1000 + ' ', 1000 + '0', 1000 + '9'}));
    EXPECT_TRUE(siralama_anahtari(QString()).degerler().isEmpty());
    EXPECT_EQ(siralama_anahtari(QString()), SiralamaAnahtari());
}

TEST(SiralamaAnahtari, TanimlaAyniTumKarakterlerde)
{
    // The key straight from its definition: lower-case the whole text, then rank each code point.
    const QString alfabe = u"abcçdefgğhıijklmnoöprsştuüvyz"_s;
    const auto tanimdan = [&](const QString& metin) {
        QList<int> degerler;
        for (const char32_t kod : kucult(metin).toUcs4()) {
            // The range test must come before the cast: U+10061 cut to 16 bits would be 0x61, and
            // would be ranked as 'a'.
            const qsizetype sira = kod <= 0xFFFF ? alfabe.indexOf(QChar(static_cast<char16_t>(kod))) : -1;
            degerler.append(sira >= 0 ? static_cast<int>(sira) : 1000 + static_cast<int>(kod));
        }
        return degerler;
    };
    QString hepsi;
    // Surrogate values are left out because they are halves of a pair and not characters of their
    // own.
    for (char32_t kod = 0; kod <= 0xFFFF; ++kod) {
        if (!QChar::isSurrogate(kod))
            hepsi.append(QChar(static_cast<char16_t>(kod)));
    }
    // Deseret capital letter (lower case beyond the basic plane), an emoji, Kelvin and Angstrom signs.
    hepsi += u"𐐀😀KÅ"_s;
    EXPECT_EQ(siralama_anahtari(hepsi).degerler(), tanimdan(hepsi));
}

TEST(SiralamaAnahtari, KarsilastirmaOgeOgeSiralar)
{
    // Texts that share long beginnings and mix letters, blanks, digits, punctuation and
    // control characters, so every way two keys can differ is met.
    // Half of them use only letters, blanks and digits, whose packed form is exact, with
    // lengths around the packed length.
    const QString harfler[] = {u"aIıİiçzqÂ 09.-\t\u00A0\u212A\U0001F600"_s, u"aıİçz 09"_s};
    // The fixed seed gives the generator the same sequence on each run, so a failure can be
    // repeated.
    std::mt19937 uretec(7);
    const struct {
        QString bas;
        int en_cok_ek;
    } baslar[] = {{QString(), 26}, {u"ali veli kaya 12 "_s, 26}, {u"abcçdefgğhıijklmnoöprsştuüvy"_s, 5}};
    QStringList metinler;
    for (int i = 0; i < 240; ++i) {
        // The remainders by 2 and 3 combine freely, so each of the six pairs of letter set and
        // beginning serves 40 of the 240 texts.
        const QString& secenekler = harfler[i % 2];
        std::uniform_int_distribution<qsizetype> harf(0, secenekler.size() - 1);
        const auto& bas = baslar[i % 3];
        QString metin = bas.bas;
        // The length is drawn once, when the loop starts. It may be 0, which leaves the bare
        // beginning and so gives repeated texts and prefixes of others.
        for (int n = std::uniform_int_distribution<int>(0, bas.en_cok_ek)(uretec); n > 0; --n) {
            const QChar secilen = secenekler.at(harf(uretec));
            // The emoji fills two places in the letter set, so a draw can hit half of it. Such a
            // draw adds nothing and the text ends up shorter than the drawn length.
            if (!secilen.isSurrogate())
                metin += secilen;
        }
        metinler.append(metin);
    }
    QList<SiralamaAnahtari> anahtarlar;
    for (const QString& metin : metinler) {
        anahtarlar.append(siralama_anahtari(metin));
        // A key rebuilt from its elements is the same key.
        ASSERT_EQ(SiralamaAnahtari(anahtarlar.last().degerler()), anahtarlar.last()) << metin.toStdString();
    }
    // The pairs run in both directions and include each key with itself, so symmetry and equality
    // are covered as well.
    for (qsizetype i = 0; i < anahtarlar.size(); ++i) {
        const QList<int>& a = anahtarlar[i].degerler();
        for (qsizetype j = 0; j < anahtarlar.size(); ++j) {
            const QList<int>& b = anahtarlar[j].degerler();
            // The first differing element decides; if one list is the beginning of the other, the
            // shorter comes first.
            const auto beklenen = std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
            ASSERT_EQ(anahtarlar[i] <=> anahtarlar[j], beklenen)
                << metinler[i].toStdString() << " / " << metinler[j].toStdString();
            // Equality is checked apart from the ordering, since the two operators have to agree
            // for each pair.
            ASSERT_EQ(anahtarlar[i] == anahtarlar[j], beklenen == 0);
        }
    }
}

TEST(SiralamaAnahtari, TurkceSiralama)
{
    // The expected orders follow from the elements. "Alim" comes before "Ali Veli" because 'm' is
    // 15 and a blank is 1032; "Zeynep" comes before "Quentin" because 'z' is 28 and 'q', outside
    // the alphabet, is 1113.
    const struct {
        QStringList karisik;
        QStringList sirali;
    } durumlar[] = {
        {{u"Deniz"_s, u"Çiçek"_s, u"Cem"_s}, {u"Cem"_s, u"Çiçek"_s, u"Deniz"_s}},
        {{u"İlker"_s, u"Işık"_s}, {u"Işık"_s, u"İlker"_s}},
        {{u"Ali Veli"_s, u"Alim"_s}, {u"Alim"_s, u"Ali Veli"_s}},
        {{u"Quentin"_s, u"Zeynep"_s}, {u"Zeynep"_s, u"Quentin"_s}},
        {{u"Şule"_s, u"Tuna"_s, u"Sema"_s}, {u"Sema"_s, u"Şule"_s, u"Tuna"_s}},
        {{u"Uğur"_s, u"Ümit"_s, u"Vural"_s}, {u"Uğur"_s, u"Ümit"_s, u"Vural"_s}},
        {{u"Özge"_s, u"Oya"_s, u"Pınar"_s}, {u"Oya"_s, u"Özge"_s, u"Pınar"_s}},
        {{u"Gül"_s, u"Ğ"_s, u"Hakan"_s}, {u"Gül"_s, u"Ğ"_s, u"Hakan"_s}},
        // The shorter prefix first.
        {{u"Alican"_s, u"Ali"_s}, {u"Ali"_s, u"Alican"_s}},
        // Digits and 'â' sort after 'z', by code point among themselves.
        {{u"â"_s, u"9"_s, u"z"_s, u"1"_s}, {u"z"_s, u"1"_s, u"9"_s, u"â"_s}},
    };
    for (const auto& durum : durumlar) {
        SCOPED_TRACE(durum.sirali.join(u", "_s).toStdString());
        EXPECT_EQ(turkce_sirala(durum.karisik), durum.sirali);
    }
}

TEST(SiralamaAnahtari, BuyukKucukHarfEsit)
{
    EXPECT_EQ(siralama_anahtari(u"Ayşe"_s), siralama_anahtari(u"AYŞE"_s));
    // Texts with equal keys must not come before each other in either direction, as a strict
    // ordering for sorting requires.
    EXPECT_FALSE(turkce_once_mi(u"Ayşe"_s, u"AYŞE"_s));
    EXPECT_FALSE(turkce_once_mi(u"AYŞE"_s, u"Ayşe"_s));
    EXPECT_TRUE(turkce_once_mi(u"Işık"_s, u"İlker"_s));
    EXPECT_FALSE(turkce_once_mi(u"İlker"_s, u"Işık"_s));
}

TEST(Maskele, BasHarfVeYildizlar)
{
    // Blanks are cleaned first, then each word keeps its first letter, raised by the Turkish
    // rules, and gets one star for each further letter. "irem" gives 'İ' and three stars; a word
    // of one letter gets none.
    tabloyu_dene(maskele, {
                              {u"  ayşe   nur "_s, u"A*** N**"_s},
                              {u"irem"_s, u"İ***"_s},
                              {u"ılgın"_s, u"I****"_s},
                              {u"Ali K Yılmaz"_s, u"A** K Y*****"_s},
                              {u"ş"_s, u"Ş"_s},
                              {u""_s, u""_s},
                              {u" \t "_s, u""_s},
                          });
}
