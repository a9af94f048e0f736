#pragma once

// Readers of the two e-Okul reports: the responsibility report OOK12001R010 (students and
// their failed courses) and the staff list OOK01001R1. They turn a file into checked records,
// touch no database and keep no state, so they may run on any thread.

#include "cekirdek/hatalar.h"
#include "cekirdek/modeller.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

namespace veri {

/// A report that cannot be imported; the message says why and what to do.
class RaporHatasi : public cekirdek::GecersizDeger {
public:
    using GecersizDeger::GecersizDeger;
};

/// One row of a sheet: each cell empty (an invalid QVariant), text (QString), an integer
/// (qint64), a floating-point number (double) or a truth value (bool).
using TabloSatiri = QList<QVariant>;
/// The rows of a sheet, top to bottom.
using Tablo = QList<TabloSatiri>;

// Columns of the responsibility report, counting from 0 (B, C, I and J of the sheet).
inline constexpr int SUT_OGRENCI_NO = 1;
inline constexpr int SUT_AD_SOYAD = 2;
inline constexpr int SUT_SINIF = 8;
inline constexpr int SUT_DERS = 9;
inline constexpr std::array<int, 4> OKUNAN_SUTUNLAR{SUT_OGRENCI_NO, SUT_AD_SOYAD, SUT_SINIF, SUT_DERS};

/// Heading of a class section: "… - 12. Sınıf / A Şubesi", letter case ignored and the dotted
/// and dotless i taken as one letter. Captures the level (1) and the section name (2).
extern const QRegularExpression SUBE_DESENI;

/// Result of reading the responsibility report.
struct SorumlulukRaporu {
    /// One per student and failed course, in file order; `kaynak` is "basarisizlik".
    QList<cekirdek::SorumlulukKaydi> kayitlar{};
    QString dosya_ozeti{};
    /// Class sections met, first-seen order, as "12/A".
    QStringList subeler{};
    /// Header cells of the columns that are not read, distinct, first-seen order.
    QStringList okunmayan_basliklar{};
};

/// One staff member of the staff report.
struct PersonelKaydi {
    /// Row number in the file, counting from 1 and including the rows above the header.
    int satir_no = 0;
    QString ad{};
    QString unvan{};
    QString kadro_durumu{};
    QString brans{};
    /// "sozlesmeli", "ucretli", "kadrolu", "yonetici" or "diger".
    QString personel_tipi{};
    /// Institution register number without a trailing ".0"; empty when the report has none.
    QString kurum_sicil_no{};

    bool operator==(const PersonelKaydi&) const = default;
};

/// Result of reading the staff report.
struct PersonelRaporu {
    QList<PersonelKaydi> kayitlar{};
    QString dosya_ozeti{};
};

/// Text of a cell: empty for an empty cell, integers as digits, floating-point numbers as the
/// shortest text that reads back the same with ".0" when whole, white space simplified.
QString hucre_metni(const QVariant& hucre);

/// Drops a trailing ".0" (how legacy workbooks store every number): "1234.0" -> "1234".
QString sayiyi_temizle(const QString& metin);

/// SHA-256 of the file's bytes as 64 lower-case hexadecimal digits.
QString dosya_ozeti(const QString& yol);

/// The rows of an .xlsx (active sheet), .xls (first sheet) or .csv file.
/// Throws RaporHatasi for a missing file or another extension, cekirdek::DosyaHatasi for a
/// file that cannot be read, cekirdek::GecersizDeger for a damaged or oversized file.
Tablo tablo_oku(const QString& yol);

/// Parses the rows of a responsibility report; throws RaporHatasi when none is found.
SorumlulukRaporu sorumluluk_raporu_coz(const Tablo& satirlar, const QString& ozet);
/// Reads and parses a responsibility report (.xlsx, .xls or .csv).
SorumlulukRaporu sorumluluk_raporu_oku(const QString& yol);

/// Parses the rows of a staff report, up to its closing total line and without the rows of its
/// page foot; the first fault ends it with RaporHatasi.
PersonelRaporu personel_raporu_coz(const Tablo& satirlar, const QString& ozet);
/// Reads and parses a staff report (.xlsx or .xls).
PersonelRaporu personel_raporu_oku(const QString& yol);

/// Staff type from the employment status and the title (first match wins).
QString personel_tipi(const QString& kadro_durumu, const QString& unvan);

} // namespace veri
