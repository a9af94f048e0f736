#pragma once

// The compound file container of legacy Office documents (a small file system of sectors
// inside one file), and bounds-checked little-endian reads shared with the workbook reader.
// Every offset, length and sector chain comes from the file, so each one is checked before it
// is followed: a damaged or hostile file ends in a message, never in a read outside the bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace veri::okuyucu {

/// Stops reading a legacy workbook: "{ad} Excel 97-2003 çalışma kitabı (.xls) olarak okunamadı: {neden}."
[[noreturn]] void xls_bozuk(const QString& ad, const QString& neden);

/// Little-endian values at given offsets of a byte range; reading past its end stops the
/// reading with a message about a damaged file.
class Baytlar {
public:
    Baytlar(QByteArrayView veri, const QString& ad) : veri_(veri), ad_(ad) {}

    qsizetype boyut() const { return veri_.size(); }
    const QString& ad() const { return ad_; }
    quint8 u8(qsizetype konum) const { return static_cast<quint8>(dilim(konum, 1)[0]); }
    quint16 u16(qsizetype konum) const;
    quint32 u32(qsizetype konum) const;
    double f64(qsizetype konum) const;
    /// `uzunluk` bytes from `konum`, both checked.
    QByteArrayView dilim(qsizetype konum, qsizetype uzunluk) const;

private:
    QByteArrayView veri_;
    const QString& ad_;
};

/// The first of the named streams found directly in the root storage of a compound file held
/// in memory, names compared without regard to letter case; none when the file has none of
/// them. Stops with a message when the file is not a compound file or its structure is damaged.
std::optional<QByteArray> bilesik_akis(QByteArrayView dosya, const QStringList& adlar, const QString& ad);

} // namespace veri::okuyucu
