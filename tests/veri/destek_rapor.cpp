/*
 * Takes zip packages apart into a map from part name to bytes and builds packages from such a map,
 * so that tests can derive altered reports from the samples. A change reads the whole source
 * package, edits the map and writes a new package from it. Reading answers a package that can't be
 * opened with an empty map, while the writing functions throw.
 */
#include "destek_rapor.h"

#include <QFile>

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
    // The package is opened for reading only, so discarding it on every way out frees it with
    // nothing to save.
    std::unique_ptr<zip_t, decltype(&zip_discard)> paket(
        zip_open(QFile::encodeName(yol).constData(), ZIP_RDONLY, &hata), &zip_discard);
    if (!paket)
        return parcalar;
    for (zip_int64_t i = 0; i < zip_get_num_entries(paket.get(), 0); ++i) {
        zip_stat_t bilgi;
        zip_stat_index(paket.get(), i, 0, &bilgi);
        // `bilgi.size` is the uncompressed size, so one read can fill the buffer with the whole
        // part.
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
    if (zip_close(paket) != 0) {
        // A failed `zip_close` leaves the package open and still owned by the caller, so it has to
        // be discarded before throwing.
        zip_discard(paket);
        throw std::runtime_error("test package could not be written");
    }
}

void paket_degistir(const QString& kaynak, const QString& hedef,
                    const std::map<QString, std::optional<QByteArray>>& degisiklikler)
{
    std::map<QString, QByteArray> parcalar = paket_parcalari(kaynak);
    for (const auto& [ad, icerik] : degisiklikler) {
        // An empty `QByteArray` still counts as a value: it keeps the part with zero bytes, and
        // only `std::nullopt` removes it.
        if (icerik)
            parcalar[ad] = *icerik;
        else
            parcalar.erase(ad);
    }
    paket_yaz(hedef, parcalar);
}

void bayt_yaz(const QString& yol, const QByteArray& baytlar)
{
    QFile dosya(yol);
    // A short write counts as a failure too, so no test goes on with a truncated file.
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate) || dosya.write(baytlar) != baytlar.size())
        throw std::runtime_error("test file could not be written");
}

} // namespace veri::test
