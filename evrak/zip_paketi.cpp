#include "evrak/zip_paketi.h"

#include "cekirdek/hatalar.h"

#include <QDir>
#include <QFile>

#include <zip.h>

#include <filesystem>
#include <memory>

using namespace Qt::StringLiterals;

namespace evrak::zip {

namespace {

/// The library's own reasons are English and say nothing the user could act on, so the
/// message names only the step that failed.
[[noreturn]] void paket_hatasi(const QString& neden)
{
    throw cekirdek::DosyaHatasi(u"Belge paketi oluşturulamadı: %1."_s.arg(neden));
}

// Discarding drops the archive without writing its changes, which suits both a finished read and a
// build given up by an exception.
struct ArsivBirak {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct KaynakBirak {
    void operator()(zip_source_t* k) const { zip_source_free(k); }
};
struct GirdiKapat {
    void operator()(zip_file_t* g) const { zip_fclose(g); }
};
using Arsiv = std::unique_ptr<zip_t, ArsivBirak>;
using Kaynak = std::unique_ptr<zip_source_t, KaynakBirak>;

/// Opens an archive over a memory source. The archive takes one reference of the source;
/// with `sakla` the caller keeps another, to read the written bytes after closing.
Arsiv arsiv_ac(zip_source_t* kaynak, int bayraklar)
{
    zip_error_t hata;
    zip_error_init(&hata);
    zip_t* z = zip_open_from_source(kaynak, bayraklar, &hata);
    zip_error_fini(&hata);
    if (!z)
        paket_hatasi(u"paket açılamadı; bozuk ya da bir zip paketi değil"_s);
    return Arsiv(z);
}

Kaynak bellek_kaynagi(const void* veri, zip_uint64_t boyut)
{
    zip_error_t hata;
    zip_error_init(&hata);
    // The 0 tells libzip not to free the buffer; it also makes no copy, so the bytes must outlive
    // the source.
    zip_source_t* k = zip_source_buffer_create(veri, boyut, 0, &hata);
    zip_error_fini(&hata);
    if (!k)
        paket_hatasi(u"bellek ayrılamadı"_s);
    return Kaynak(k);
}

QByteArray girdi_oku(zip_t* z, const zip_stat_t& bilgi)
{
    std::unique_ptr<zip_file_t, GirdiKapat> g(zip_fopen_index(z, bilgi.index, 0));
    QByteArray icerik(static_cast<qsizetype>(bilgi.size), Qt::Uninitialized);
    // The checksum is compared only when a read meets the end of the entry: one more read must.
    char fazla = 0;
    if (!g || zip_fread(g.get(), icerik.data(), bilgi.size) != static_cast<zip_int64_t>(bilgi.size) ||
        zip_fread(g.get(), &fazla, 1) != 0)
        paket_hatasi(u"paketteki %1 parçası bozuk"_s.arg(QString::fromUtf8(bilgi.name)));
    return icerik;
}

void girdi_ekle(zip_t* z, const Girdi& girdi)
{
    // The source reads the caller's bytes in place; they outlive zip_close.
    zip_source_t* k = zip_source_buffer(z, girdi.icerik.constData(), girdi.icerik.size(), 0);
    const QByteArray ad = girdi.ad.toUtf8();
    const zip_int64_t indeks = k ? zip_file_add(z, ad.constData(), k, ZIP_FL_ENC_UTF_8) : -1;
    if (indeks < 0) {
        zip_source_free(k);
        paket_hatasi(u"%1 parçası pakete eklenemedi"_s.arg(girdi.ad));
    }
    if (zip_set_file_compression(z, indeks, girdi.yontem, 0) != 0 ||
        zip_file_set_mtime(z, indeks, static_cast<time_t>(girdi.zaman), 0) != 0)
        paket_hatasi(u"%1 parçası pakete eklenemedi"_s.arg(girdi.ad));
}

QByteArray kaynak_baytlari(zip_source_t* k)
{
    zip_stat_t bilgi;
    zip_stat_init(&bilgi);
    if (zip_source_stat(k, &bilgi) != 0 || zip_source_open(k) != 0)
        paket_hatasi(u"yazılan paket okunamadı"_s);
    QByteArray baytlar(static_cast<qsizetype>(bilgi.size), Qt::Uninitialized);
    const zip_int64_t okunan = zip_source_read(k, baytlar.data(), bilgi.size);
    zip_source_close(k);
    if (okunan != static_cast<zip_int64_t>(bilgi.size))
        paket_hatasi(u"yazılan paket okunamadı"_s);
    return baytlar;
}

std::filesystem::path yerel_yol(const QString& yol)
{
    // Going through UTF-16 lets the path type convert to the system's own encoding, so names with
    // Turkish letters do not depend on a narrow code page.
    return std::filesystem::path(reinterpret_cast<const char16_t*>(yol.utf16()));
}

/// The system's reason comes in the system's words, often English; the message gives the
/// likely causes of each step in Turkish instead.
[[noreturn]] void yazma_hatasi(const QString& hedef, const QString& neden)
{
    throw cekirdek::DosyaHatasi(u"Belge kaydedilemedi: %1 (%2)"_s.arg(QDir::toNativeSeparators(hedef), neden));
}

} // namespace

QList<Girdi> girdileri_oku(const QByteArray& paket)
{
    Kaynak kaynak = bellek_kaynagi(paket.constData(), paket.size());
    Arsiv z = arsiv_ac(kaynak.get(), ZIP_RDONLY);
    kaynak.release(); // now the archive's
    QList<Girdi> girdiler;
    const zip_int64_t sayi = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < sayi; ++i) {
        zip_stat_t bilgi;
        if (zip_stat_index(z.get(), i, 0, &bilgi) != 0)
            paket_hatasi(u"paketin içindekiler okunamadı"_s);
        girdiler.append({QString::fromUtf8(bilgi.name), girdi_oku(z.get(), bilgi), static_cast<qint64>(bilgi.mtime),
                         bilgi.comp_method});
    }
    return girdiler;
}

QByteArray paketle(const QList<Girdi>& girdiler)
{
    Kaynak kaynak = bellek_kaynagi(nullptr, 0);
    Arsiv z = arsiv_ac(kaynak.get(), ZIP_TRUNCATE);
    zip_source_keep(kaynak.get()); // one reference for the archive, one kept here
    for (const Girdi& g : girdiler)
        girdi_ekle(z.get(), g);
    if (zip_close(z.get()) != 0)
        paket_hatasi(u"paket yazılamadı"_s);
    z.release(); // closed, nothing left to discard
    return kaynak_baytlari(kaynak.get());
}

void dosyayi_degistir(const QString& hedef, const QByteArray& baytlar)
{
    const QString gecici = hedef + u".yaziliyor"_s;
    {
        QFile dosya(gecici);
        if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate))
            yazma_hatasi(hedef, u"klasöre yazılamıyor; yazma izniniz olan bir klasör seçin"_s);
        if (dosya.write(baytlar) != baytlar.size() || !dosya.flush()) {
            dosya.close();
            QFile::remove(gecici);
            yazma_hatasi(hedef, u"dosya yazılamadı; diskte yer kalmamış olabilir"_s);
        }
    }
    std::error_code hata;
    std::filesystem::rename(yerel_yol(gecici), yerel_yol(hedef), hata);
    if (hata) {
        QFile::remove(gecici);
        yazma_hatasi(hedef, u"eski belgenin yerine konamadı; belge başka bir programda açıksa kapatıp yeniden "
                            u"deneyin"_s);
    }
}

} // namespace evrak::zip
