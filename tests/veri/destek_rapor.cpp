/*
 * Reads, builds and damages zip packages for tests. A package passes through memory as a map from
 * part name to bytes: paket_degistir reads one into such a map, edits it and hands it to
 * paket_yaz, so the target is built anew and not patched. parcayi_boz works instead on the raw
 * bytes of a finished package, which bayt_yaz can then put on disk.
 */
#include "destek_rapor.h"

#include <QFile>
#include <QtEndian>

#include <zip.h>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace veri::test {

QString ornek(const QString& ad)
{
    return QStringLiteral(KELVORA_TEST_VERI) + u"/ornekler/"_s + ad;
}

std::map<QString, QByteArray> paket_parcalari(const QString& yol)
{
    std::map<QString, QByteArray> parcalar;
    int hata = 0;
    // Opened read-only, so discarding the package at scope exit loses nothing; unique_ptr skips
    // the deleter when zip_open returned null.
    std::unique_ptr<zip_t, decltype(&zip_discard)> paket(
        zip_open(QFile::encodeName(yol).constData(), ZIP_RDONLY, &hata), &zip_discard);
    if (!paket)
        return parcalar;
    for (zip_int64_t i = 0; i < zip_get_num_entries(paket.get(), 0); ++i) {
        zip_stat_t bilgi;
        zip_stat_index(paket.get(), i, 0, &bilgi);
        QByteArray icerik(static_cast<qsizetype>(bilgi.size), Qt::Uninitialized);
        zip_file_t* girdi = zip_fopen_index(paket.get(), i, 0);
        zip_fread(girdi, icerik.data(), bilgi.size);
        zip_fclose(girdi);
        parcalar[QString::fromUtf8(bilgi.name)] = icerik;
    }
    return parcalar;
}

void paket_yaz(const QString& yol, const std::map<QString, QByteArray>& parcalar)
{
    int hata = 0;
    zip_t* paket = zip_open(QFile::encodeName(yol).constData(), ZIP_CREATE | ZIP_TRUNCATE, &hata);
    if (!paket)
        throw std::runtime_error("test package could not be created");
    for (const auto& [ad, icerik] : parcalar) {
        // libzip reads the buffer when the package is closed; the map outlives that.
        zip_source_t* kaynak = zip_source_buffer(paket, icerik.constData(), icerik.size(), 0);
        zip_file_add(paket, ad.toUtf8().constData(), kaynak, ZIP_FL_OVERWRITE);
    }
    // A successful zip_close frees the handle; after a failure the package is still open and has
    // to be discarded.
    if (zip_close(paket) != 0) {
        zip_discard(paket);
        throw std::runtime_error("test package could not be written");
    }
}

void paket_degistir(const QString& kaynak, const QString& hedef,
                    const std::map<QString, std::optional<QByteArray>>& degisiklikler)
{
    std::map<QString, QByteArray> parcalar = paket_parcalari(kaynak);
    for (const auto& [ad, icerik] : degisiklikler) {
        // An optional holding an empty QByteArray still stores a part of zero bytes; std::nullopt
        // removes the part, and erasing an absent name does nothing.
        if (icerik)
            parcalar[ad] = *icerik;
        else
            parcalar.erase(ad);
    }
    paket_yaz(hedef, parcalar);
}

QByteArray parcayi_boz(QByteArray paket, const QString& parca, Bozulma bozulma)
{
    // A local header ("PK\3\4") has the name at 30, its length at 26 and that of the extra
    // field at 28; a central directory entry ("PK\1\2") has the checksum at 16 and the name at 46.
    const QByteArray ad = parca.toUtf8();
    const QByteArray imza = bozulma == Bozulma::Saglama ? QByteArray("PK\x01\x02") : QByteArray("PK\x03\x04");
    const qsizetype ad_konumu = bozulma == Bozulma::Saglama ? 46 : 30;
    // The signature may also turn up inside compressed data, so a hit counts only if the name
    // follows at its offset; otherwise the search resumes one byte later.
    for (qsizetype i = paket.indexOf(imza); i >= 0; i = paket.indexOf(imza, i + 1)) {
        if (paket.mid(i + ad_konumu, ad.size()) != ad)
            continue;
        if (bozulma == Bozulma::Saglama) {
            // Flipping all eight bits guarantees a different checksum: 0x3A becomes 0xC5, whereas
            // a fixed value could equal the old one.
            paket[i + 16] = char(paket[i + 16] ^ 0xFF);
        } else {
            // The data starts behind two fields of variable length: a 19-byte name and no extra
            // field put it at i + 49.
            const auto u16 = [&](qsizetype k) { return qFromLittleEndian<quint16>(paket.constData() + k); };
            // A final block of the reserved type 3.
            paket[i + 30 + u16(i + 26) + u16(i + 28)] = char(0xFF);
        }
        return paket;
    }
    throw std::runtime_error("the part to damage is not in the package");
}

void bayt_yaz(const QString& yol, const QByteArray& baytlar)
{
    QFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate) || dosya.write(baytlar) != baytlar.size())
        throw std::runtime_error("test file could not be written");
}

} // namespace veri::test
