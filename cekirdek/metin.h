#pragma once

// Turkish text rules: the only place where names, titles, branches and course names are
// lower-cased, upper-cased, compared, searched, sorted and masked. A general-purpose case
// conversion gets the dotted and dotless I pairs wrong ('I' -> 'i', 'i' -> 'I'), so no other
// module may apply one to such text.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <compare>
#include <optional>

namespace cekirdek {

/// Turkish lower case: 'I' -> 'ı' and 'İ' -> 'i', every other character by its Unicode mapping.
QString kucult(const QString& metin);

/// Turkish upper case: 'i' -> 'İ' and 'ı' -> 'I', every other character by its Unicode mapping.
QString buyult(const QString& metin);

/// Trims the text and turns every run of Unicode white space into one blank.
QString sadelestir(const QString& metin);
/// The same for any value: an absent (invalid or null) value gives the empty text,
/// anything else is simplified in its text form. Report readers pass every cell through it.
QString sadelestir(const QVariant& deger);
/// The same for a text that may be absent.
QString sadelestir(const std::optional<QString>& metin);

/// Equality key: two names, titles or branches are the same exactly when their keys are equal.
QString esitle(const QString& metin);

/// Search key: the equality key with the Turkish and circumflexed letters folded to plain
/// ones, so that 'ogrenci' finds 'Öğrenci'. Never used for sorting.
QString arama_anahtari(const QString& metin);

/// The words of a typed search, each as a search key.
QStringList arama_sozcukleri(const QString& metin);

/// Whether the search key `anahtar` holds every one of the words: an empty search matches all.
bool sozcukleri_icerir_mi(const QString& anahtar, const QStringList& sozcukler);

/// Sort key of a text in the 29-letter Turkish alphabet. Keys compare element by element,
/// a key that is a prefix of another sorts first; std::sort can use them directly.
class SiralamaAnahtari {
public:
    /// The key of the empty text.
    SiralamaAnahtari() = default;
    /// A key from its elements: the alphabet rank (0..28) of each letter, or 1000 plus the
    /// code point of any other character.
    explicit SiralamaAnahtari(QList<int> degerler);

    /// The elements of the key.
    QList<int> degerler() const;

    std::strong_ordering operator<=>(const SiralamaAnahtari& diger) const;
    bool operator==(const SiralamaAnahtari& diger) const;

private:
    friend SiralamaAnahtari siralama_anahtari(const QString& metin);

    // Sorting large lists is dominated by allocating keys and fetching them from the heap, so
    // the first elements are packed into three words that decide most comparisons by
    // themselves; `on_ek_tam_` tells that they hold the whole key, as they do for most names.
    std::array<quint64, 3> on_ek_{};
    bool on_ek_tam_ = true;
    /// All elements, kept only when the words do not hold the whole key.
    QList<int> degerler_{};
};

/// Sort key of a text (lower-cased with `kucult`, white space kept as it is).
SiralamaAnahtari siralama_anahtari(const QString& metin);

/// Whether `a` sorts before `b` in Turkish order; for one-off comparisons such as table
/// widgets. Sorting many texts is faster with keys computed once.
bool turkce_once_mi(const QString& a, const QString& b);

/// Masks a person's name for published lists: 'ayşe nur' -> 'A*** N**'.
QString maskele(const QString& ad);

/// The first 16 lower-case hexadecimal digits of the SHA-256 digest of the text's UTF-8 bytes:
/// the stable key of exam units and sessions.
QString kisa_ozet(const QString& metin);

} // namespace cekirdek
