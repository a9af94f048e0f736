#pragma once

// Readers of the three sheet formats behind `tablo_oku`, and the limits they share. A report
// file comes from outside the program, so every reader bounds what it builds: the largest real
// report (a school of 3 000 students, some 6 000 records and 7 000 rows of 12 columns) stays
// far below each limit, while a damaged or hostile file stops with a message instead of
// exhausting memory or time.

#include "veri/rapor_okuma.h"

#include <QByteArray>
#include <QString>

namespace veri::okuyucu {

/// Largest report file read, in bytes (a real report is well below 5 MB in any format).
inline constexpr qint64 DOSYA_UST_SINIRI = 64LL * 1024 * 1024;
/// Rows and columns of a sheet; a cell beyond them stops the reading.
inline constexpr int SATIR_UST_SINIRI = 100'000;
inline constexpr int SUTUN_UST_SINIRI = 1'000;
/// Cells kept in memory, counting the empty ones that fill skipped columns and rows.
inline constexpr qint64 HUCRE_UST_SINIRI = 3'000'000;

/// Builds a table cell by cell within the limits above.
class TabloKurucu {
public:
    /// `ad` is the file name used in messages.
    explicit TabloKurucu(QString ad) : ad_(std::move(ad)) {}

    /// Puts a value at a row and column counting from 0; skipped rows stay empty rows and
    /// skipped cells empty cells. Throws cekirdek::GecersizDeger beyond a limit.
    void koy(qint64 satir, qint64 sutun, QVariant deger);
    /// Makes sure the table has at least `satir_sayisi` rows.
    void satir_ac(qint64 satir_sayisi);
    /// Pads every row to the widest one and puts `bos` in every empty cell, so that the table
    /// is a full rectangle.
    void doldur(const QVariant& bos);
    Tablo bitir() { return std::move(tablo_); }

private:
    void sinirla(qint64 satir, qint64 sutun) const;
    void say(qint64 yeni_hucre);

    QString ad_;
    Tablo tablo_{};
    qint64 hucre_sayisi_ = 0;
    qint64 genislik_ = 0; // of the widest row so far
};

/// The rows of the active sheet of an XLSX workbook held in memory.
Tablo xlsx_oku(const QByteArray& baytlar, const QString& ad);
/// The rows of the first worksheet of a legacy XLS workbook held in memory; numbers as
/// floating-point values, empty cells as empty text.
Tablo xls_oku(const QByteArray& baytlar, const QString& ad);
/// The records of UTF-8 CSV text, every field as text.
Tablo csv_oku(const QByteArray& baytlar, const QString& ad);

} // namespace veri::okuyucu
