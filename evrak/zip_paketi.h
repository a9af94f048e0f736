#pragma once

// Zip containers read and written entry by entry, in memory, and a file replaced in one
// rename. The documents are small, so a package is built whole before anything touches the
// target: a failure at any step leaves an earlier file as it was.

#include <QByteArray>
#include <QList>
#include <QString>

namespace evrak::zip {

/// One entry of a zip container with the metadata that a rewrite keeps.
struct Girdi {
    QString ad;
    QByteArray icerik;
    /// Modification time in seconds since the Unix epoch (zip stores it in two-second steps).
    qint64 zaman = 0;
    /// Compression method as zip numbers it: 0 stored, 8 deflated.
    int yontem = 8;
};

/// Every entry of the package, in the order of its central directory.
/// Throws cekirdek::DosyaHatasi when the bytes are not a readable zip container.
QList<Girdi> girdileri_oku(const QByteArray& paket);

/// A zip container of the entries, in the given order, each with its name, time and method.
/// Throws cekirdek::DosyaHatasi when the container cannot be built.
QByteArray paketle(const QList<Girdi>& girdiler);

/// Writes the bytes to `hedef` + ".yaziliyor" in the same folder and moves that file over
/// `hedef` in one rename. On failure the temporary file is removed, `hedef` is left as it was
/// and cekirdek::DosyaHatasi is thrown.
void dosyayi_degistir(const QString& hedef, const QByteArray& baytlar);

} // namespace evrak::zip
