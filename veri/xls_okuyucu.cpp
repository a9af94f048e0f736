#include "veri/tablo_okuyucular.h"

#include "cekirdek/hatalar.h"

#include <QFile>

#include <freexl.h>

using namespace Qt::StringLiterals;

namespace veri::okuyucu {

namespace {

    QString sorun(int kod)
    {
        switch (kod) {
        case FREEXL_FILE_NOT_FOUND:
            return u"dosya açılamıyor; başka bir programda açıksa kapatıp yeniden deneyin"_s;
        case FREEXL_INSUFFICIENT_MEMORY:
            return u"dosyayı açmaya bellek yetmedi"_s;
        case FREEXL_INVALID_CFBF_HEADER:
        case FREEXL_CFBF_INVALID_SIGNATURE:
            return u"dosya Excel 97-2003 biçiminde değil; bozuk ya da başka türde bir dosya"_s;
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
            return u"dosyada çalışma kitabı yok"_s;
        case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
            return u"çalışma kitabında çalışma sayfası yok"_s;
        case FREEXL_INVALID_CHARACTER:
        case FREEXL_UNSUPPORTED_CHARSET:
            return u"metinlerin karakter kodlaması çözülemedi"_s;
        case FREEXL_CRAFTED_FILE:
            return u"dosya ağır biçimde bozuk ya da kasıtlı olarak değiştirilmiş"_s;
        default:
            return u"dosya bozuk (FreeXL hata kodu %1)"_s.arg(kod);
        }
    }

    [[noreturn]] void acilamadi(const QString& ad, const QString& neden)
    {
        throw cekirdek::GecersizDeger(
            u"%1 Excel 97-2003 çalışma kitabı (.xls) olarak okunamadı: %2."_s.arg(ad, neden));
    }

    void denetle(int kod, const QString& ad)
    {
        if (kod != FREEXL_OK)
            acilamadi(ad, sorun(kod));
    }

    /// Tells a workbook of the newer format or a text file saved under the old extension from
    /// a damaged legacy workbook, which FreeXL reports alike.
    void imzayi_denetle(const QString& yol, const QString& ad)
    {
        QFile dosya(yol);
        if (!dosya.open(QIODevice::ReadOnly))
            acilamadi(ad, sorun(FREEXL_FILE_NOT_FOUND));
        const QByteArray bas = dosya.read(8);
        if (bas.startsWith("PK"))
            acilamadi(ad, u"dosya aslında yeni biçimde (.xlsx) bir çalışma kitabı; uzantısını .xlsx yapın"_s);
        if (bas != QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
            acilamadi(ad, sorun(FREEXL_INVALID_CFBF_HEADER));
    }

    struct Kapat
    {
        void operator()(const void* el) const { freexl_close(el); }
    };

    QVariant deger(const FreeXL_CellValue& h)
    {
        switch (h.type) {
        case FREEXL_CELL_INT:
            // The format keeps every number as a floating-point value; whole ones only in a
            // packed form, which is not a different kind of value.
            return static_cast<double>(h.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return h.value.double_value;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            return h.value.text_value ? QString::fromUtf8(h.value.text_value) : QString();
        default:
            return QVariant();
        }
    }

} // namespace

Tablo xls_oku(const QString& yol, const QString& ad)
{
    imzayi_denetle(yol, ad);
    const void* el = nullptr;
    const int kod = freexl_open(QFile::encodeName(yol).constData(), &el);
    std::unique_ptr<const void, Kapat> kapat(el);
    denetle(kod, ad);
    unsigned int sayfa_sayisi = 0;
    denetle(freexl_get_info(el, FREEXL_BIFF_SHEET_COUNT, &sayfa_sayisi), ad);
    if (sayfa_sayisi == 0)
        acilamadi(ad, sorun(FREEXL_BIFF_ILLEGAL_SHEET_INDEX));
    denetle(freexl_select_active_worksheet(el, 0), ad);
    unsigned int satirlar = 0;
    unsigned short sutunlar = 0;
    denetle(freexl_worksheet_dimensions(el, &satirlar, &sutunlar), ad);

    TabloKurucu kurucu(ad);
    kurucu.satir_ac(satirlar);
    for (unsigned int s = 0; s < satirlar; ++s) {
        for (unsigned short c = 0; c < sutunlar; ++c) {
            FreeXL_CellValue hucre;
            denetle(freexl_get_cell_value(el, s, c, &hucre), ad);
            // Every cell is present, empty ones as empty text, as the legacy reader gives them.
            const QVariant d = deger(hucre);
            kurucu.koy(s, c, d.isValid() ? d : QVariant(QString()));
        }
    }
    return kurucu.bitir();
}

} // namespace veri::okuyucu
