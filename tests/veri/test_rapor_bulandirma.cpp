// Mutated sample reports, with a fixed seed: every outcome is records or a typed error with a
// message, never a crash, a leak, a hang or another kind of error (the sanitizers watch).
#include "destek_rapor.h"
#include "destek_veritabani.h"

#include "veri/rapor_okuma.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace Qt::StringLiterals;
using namespace veri;

namespace {

// Each sample gets this many mutants, or less when its share of the time is used up.
constexpr int DENEME_SAYISI = 300;
constexpr qint64 ORNEK_BASINA_MS = 7'000;

class Bozucu {
public:
    explicit Bozucu(std::uint32_t tohum) : uretec_(tohum) {}

    int sayi(int en_az, int en_cok) { return std::uniform_int_distribution<int>(en_az, en_cok)(uretec_); }

    /// Flips, overwrites, inserts, deletes, duplicates or truncates a few bytes.
    QByteArray boz(QByteArray b)
    {
        if (b.isEmpty())
            return b;
        const int adim = sayi(1, 4);
        for (int i = 0; i < adim && !b.isEmpty(); ++i) {
            const qsizetype yer = sayi(0, static_cast<int>(b.size() - 1));
            switch (sayi(0, 5)) {
            case 0:
                b[yer] = static_cast<char>(b[yer] ^ (1 << sayi(0, 7)));
                break;
            case 1:
                b[yer] = static_cast<char>(sayi(0, 255));
                break;
            case 2:
                b.insert(yer, QByteArray(sayi(1, 8), static_cast<char>(sayi(0, 255))));
                break;
            case 3:
                b.remove(yer, sayi(1, 16));
                break;
            case 4:
                b.insert(yer, b.mid(sayi(0, static_cast<int>(b.size() - 1)), sayi(1, 64)));
                break;
            default:
                b.truncate(yer);
                break;
            }
        }
        return b;
    }

private:
    std::mt19937 uretec_;
};

void dene(const QString& yol, bool personel)
{
    try {
        if (personel)
            personel_raporu_oku(yol);
        else
            sorumluluk_raporu_oku(yol);
    } catch (const cekirdek::GecersizDeger& h) {
        EXPECT_FALSE(h.ileti().isEmpty());
    } catch (const std::exception& h) {
        ADD_FAILURE() << QFileInfo(yol).fileName().toStdString() << ": untyped error " << h.what();
    }
}

class Bulandirma : public ::testing::TestWithParam<const char*> {};

TEST_P(Bulandirma, HerSonucKayitYaDaTurluHata)
{
    const QString ad = QString::fromUtf8(GetParam());
    const QString kaynak = test::ornek(ad);
    const bool personel = ad.startsWith(u"personel"_s);
    const bool paket = ad.endsWith(u".xlsx"_s);
    const QByteArray baytlar = test::dosya_baytlari(kaynak);
    const std::map<QString, QByteArray> parcalar =
        paket ? test::paket_parcalari(kaynak) : std::map<QString, QByteArray>{};
    ASSERT_FALSE(baytlar.isEmpty());

    QTemporaryDir klasor;
    const QString hedef = klasor.filePath(u"bozuk."_s + QFileInfo(ad).suffix());
    Bozucu bozucu(static_cast<std::uint32_t>(qHash(ad, 20260914)));
    QElapsedTimer sure;
    sure.start();
    int deneme = 0;
    for (; deneme < DENEME_SAYISI && sure.elapsed() < ORNEK_BASINA_MS; ++deneme) {
        // Bytes of a zip package are mostly compressed data, which only exercises its checks;
        // half the mutants of a workbook change the XML inside and pack it again.
        if (paket && deneme % 2 == 1) {
            std::map<QString, QByteArray> degisik = parcalar;
            auto it = std::next(degisik.begin(), bozucu.sayi(0, static_cast<int>(degisik.size() - 1)));
            it->second = bozucu.boz(it->second);
            test::paket_yaz(hedef, degisik);
        } else {
            test::bayt_yaz(hedef, bozucu.boz(baytlar));
        }
        dene(hedef, personel);
    }
    // The loop is bounded in time, and a loaded machine runs fewer mutants; a handful still
    // shows that the sample itself was read and mutated.
    EXPECT_GE(deneme, 5);
}

INSTANTIATE_TEST_SUITE_P(Ornekler, Bulandirma,
                         ::testing::Values("sorumluluk_bolumlu.xlsx", "sorumluluk_libreoffice_formul.xlsx",
                                           "sorumluluk_bom_crlf.csv", "personel_gecerli.xlsx"));

// Legacy workbooks: every offset, length and sector chain in them comes from the file.
INSTANTIATE_TEST_SUITE_P(EskiBicim, Bulandirma,
                         ::testing::Values("sorumluluk_bolumlu.xls", "sorumluluk_libreoffice.xls",
                                           "personel_gecerli.xls"));

} // namespace
