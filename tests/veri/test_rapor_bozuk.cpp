// Damaged and hostile report files: each ends in one typed error with a Turkish message,
// quickly and without a large allocation.
#include "destek_rapor.h"
#include "destek_veritabani.h"

#include "veri/rapor_okuma.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using namespace veri;
using veri::test::ornek;

namespace {

// Each test writes one damaged report into a temporary directory, runs it through tablo_oku and
// checks part of the resulting message. Damage enters in two ways: whole files written byte by
// byte, or a sound sample package in which paket replaces, removes or adds parts while everything
// else stays readable. Googletest builds a fresh fixture for each test, so the directory and its
// files are never shared between tests.
class BozukRapor : public ::testing::Test {
protected:
    QString yol(const QString& ad) const { return klasor_.filePath(ad); }

    /// The message of the error that reading the file raises; the error must be of the kind
    /// the pages show (an invalid value, which report and file errors specialise).
    static QString ileti(const QString& yol)
    {
        // Only the one error kind is caught. Any other exception leaves this function and fails
        // the test, which is how an untyped error shows up.
        try {
            tablo_oku(yol);
        } catch (const cekirdek::GecersizDeger& h) {
            return h.ileti();
        }
        // A file that reads without error gives this text, which contains none of the expected
        // fragments, so an unexpected success fails the comparison too.
        return u"(hata yok)"_s;
    }

    /// A copy of the LibreOffice sample (shared strings, relationships to rId2) with parts changed.
    QString paket(const std::map<QString, std::optional<QByteArray>>& degisiklikler)
    {
        // The target name is fixed, so a second call in the same test writes to the same path.
        // Read the returned file before calling again. In the map, std::nullopt drops a part and
        // bytes set its content.
        const QString hedef = yol(u"degisik.xlsx"_s);
        test::paket_degistir(ornek(u"sorumluluk_libreoffice_formul.xlsx"_s), hedef, degisiklikler);
        return hedef;
    }

    static QByteArray sayfa(const QByteArray& govde)
    {
        // The frame around the rows is well formed, so any XML fault a test sees comes from the
        // rows it passed in.
        return R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
               govde + "</sheetData></worksheet>";
    }

private:
    QTemporaryDir klasor_;
};

TEST_F(BozukRapor, DosyaYokVeyaUzantiYanlis)
{
    EXPECT_EQ(ileti(yol(u"yok.xlsx"_s)), u"Dosya bulunamadı: yok.xlsx"_s);
    // The file has to exist: otherwise the missing-file message could answer before the extension
    // is judged.
    test::bayt_yaz(yol(u"rapor.ods"_s), "x");
    EXPECT_EQ(ileti(yol(u"rapor.ods"_s)), u"Yalnız .xls, .xlsx ve .csv dosyaları desteklenir."_s);
    EXPECT_THROW(tablo_oku(yol(u"rapor.ods"_s)), RaporHatasi);
    EXPECT_THROW(sorumluluk_raporu_oku(yol(u"yok.csv"_s)), RaporHatasi);
}

TEST_F(BozukRapor, BosVeYanlisTurdeDosyalar)
{
    const QByteArray xls = test::dosya_baytlari(ornek(u"sorumluluk_bolumlu.xls"_s));
    const QByteArray xlsx = test::dosya_baytlari(ornek(u"sorumluluk_bolumlu.xlsx"_s));
    const std::tuple<const char*, QByteArray, const char*> durumlar[] = {
        {"bos.xlsx", QByteArray(), "boş"},
        {"bos.xls", QByteArray(), "boş"},
        {"bos.csv", QByteArray(), "boş"},
        {"metin.xlsx", "Ad,Soyad\n", "zip paketi değil"},
        {"eski.xlsx", xls, "parola korumalı ya da eski Excel 97-2003"},
        {"metin.xls", "Ad,Soyad\n", "Excel 97-2003 biçiminde değil"},
        {"paket.xls", xlsx, "uzantısını .xlsx yapın"},
        {"yarim.xlsx", xlsx.left(xlsx.size() / 2), "okunamadı"},
        {"yarim.xls", xls.left(xls.size() / 2), ".xls) olarak okunamadı"},
    };
    for (const auto& [ad, baytlar, parca] : durumlar) {
        test::bayt_yaz(yol(QString::fromUtf8(ad)), baytlar);
        EXPECT_TRUE(ileti(yol(QString::fromUtf8(ad))).contains(QString::fromUtf8(parca)))
            << ad << ": " << ileti(yol(QString::fromUtf8(ad))).toStdString();
    }
}

// Windows has no file its owner cannot read through permissions alone.
#ifdef Q_OS_UNIX
TEST_F(BozukRapor, OkunamayanDosya)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file";
    QFile::copy(ornek(u"sorumluluk_bolumlu.xlsx"_s), yol(u"kilitli.xlsx"_s));
    QFile::setPermissions(yol(u"kilitli.xlsx"_s), QFileDevice::WriteOwner);
    EXPECT_THROW(tablo_oku(yol(u"kilitli.xlsx"_s)), cekirdek::DosyaHatasi);
    EXPECT_THROW(dosya_ozeti(yol(u"kilitli.xlsx"_s)), cekirdek::DosyaHatasi);
}
#endif

// The container of a legacy workbook changed where a reader that trusts it would loop forever or
// read outside the file: a sector chain and a directory tree that come back to themselves, sizes
// and counts beyond the file.
TEST_F(BozukRapor, EskiBicimKabugu)
{
    const QByteArray asil = test::dosya_baytlari(ornek(u"sorumluluk_bolumlu.xls"_s));
    const auto u32 = [&](qsizetype konum) { return qFromLittleEndian<quint32>(asil.constData() + konum); };
    // Sector n starts at (n + 1) * 512, because the header fills the first 512 bytes. The cast
    // comes before the addition so that the sum and product are not computed in 32 bits.
    const qsizetype fat = (qsizetype(u32(0x4C)) + 1) * 512;
    const quint32 dizin_sektoru = u32(0x30);
    const qsizetype dizin = (qsizetype(dizin_sektoru) + 1) * 512;
    // Takes the bytes by value, so each case below is the sound sample with a single four-byte
    // change and "asil" stays untouched.
    const auto yaz = [](QByteArray b, qsizetype konum, quint32 deger) {
        qToLittleEndian(deger, b.data() + konum);
        return b;
    };
    // The allocation table has four bytes per sector naming the next one, so a sector that names
    // itself loops. Directory entries are 128 bytes long, so dizin + 128 is entry 1, and writing 1
    // into its sibling link makes it its own neighbour. Sector 0x00FFFFFF would start at
    // 0x01000000 * 512, which is 8 GiB into the file.
    const std::tuple<const char*, QByteArray, const char*> durumlar[] = {
        {"dongulu_zincir", yaz(asil, fat + 4 * dizin_sektoru, dizin_sektoru), "dizin zinciri bozuk"},
        {"dongulu_dizin", yaz(asil, dizin + 128 + 0x44, 1), "dizini bozuk"},
        {"dev_akis", yaz(asil, dizin + 128 + 0x78, 0x7FFFFFFF), "dosyadan büyük"},
        {"dev_tablo", yaz(asil, 0x2C, 0x00FFFFFF), "ayırma tablosu dosyadan büyük"},
        {"disaridaki_tablo", yaz(asil, 0x4C, 0x00FFFFFF), "dosyanın dışını gösteren"},
        {"sektor_boyu", yaz(asil, 0x1E, 13), "başlığı bozuk"},
    };
    for (const auto& [ad, baytlar, parca] : durumlar) {
        const QString dosya = yol(QString::fromUtf8(ad) + u".xls"_s);
        test::bayt_yaz(dosya, baytlar);
        EXPECT_TRUE(ileti(dosya).contains(QString::fromUtf8(parca))) << ad << ": " << ileti(dosya).toStdString();
    }
}

TEST_F(BozukRapor, EksikParcalar)
{
    // The reader goes from the root relationships to the workbook, then through the workbook's
    // relationships to the sheet. A break at either of the first two steps loses the workbook, so
    // both give the same message.
    EXPECT_TRUE(ileti(paket({{u"_rels/.rels"_s, std::nullopt}})).contains(u"çalışma kitabı bulunamadı"_s));
    EXPECT_TRUE(ileti(paket({{u"xl/workbook.xml"_s, std::nullopt}})).contains(u"çalışma kitabı bulunamadı"_s));
    EXPECT_TRUE(ileti(paket({{u"xl/worksheets/sheet1.xml"_s, std::nullopt}}))
                    .contains(u"etkin çalışma sayfası pakette bulunamadı"_s));
    // The sheet itself is still in the package here, but nothing resolves its relationship id any
    // more, so the outcome equals that of a missing sheet.
    EXPECT_TRUE(ileti(paket({{u"xl/_rels/workbook.xml.rels"_s, std::nullopt}}))
                    .contains(u"etkin çalışma sayfası pakette bulunamadı"_s));
    // A shared string that is not there.
    EXPECT_TRUE(
        ileti(paket({{u"xl/worksheets/sheet1.xml"_s, sayfa(R"(<row r="1"><c r="A1" t="s"><v>99</v></c></row>)")}}))
            .contains(u"ortak metne"_s));
}

TEST_F(BozukRapor, BelgeTuruTanimiReddedilir)
{
    // Billion laughs: refused at the declaration, never expanded.
    QByteArray kahkaha = R"(<?xml version="1.0"?><!DOCTYPE w [<!ENTITY a "hahahahahahahahahaha">)";
    // Each entity holds ten of the one before: a1 is ten times a, a2 a hundred times, and a9 a
    // billion times.
    for (int i = 1; i < 10; ++i)
        kahkaha += QByteArray("<!ENTITY a") + QByteArray::number(i) + " \"" +
                   QByteArray("&a").append(i > 1 ? QByteArray::number(i - 1) : QByteArray()).append(";").repeated(10) +
                   "\">";
    kahkaha +=
        R"(]><worksheet><sheetData><row><c t="inlineStr"><is><t>&a9;</t></is></c></row></sheetData></worksheet>)";
    EXPECT_TRUE(ileti(paket({{u"xl/worksheets/sheet1.xml"_s, kahkaha}})).contains(u"(DTD)"_s));

    // The entity is declared but not used, so the refusal has to come from the declaration. It
    // sits in a relationships part, which shows that the rule is not limited to sheets.
    const QByteArray dis_varlik =
        R"(<?xml version="1.0"?><!DOCTYPE r [<!ENTITY x SYSTEM "file:///etc/passwd">]><Relationships/>)";
    EXPECT_TRUE(ileti(paket({{u"_rels/.rels"_s, dis_varlik}})).contains(u"(DTD)"_s));
}

TEST_F(BozukRapor, AsiriHucreBasvurulari)
{
    // XFD is 24 * 676 + 6 * 26 + 4 = 16384, the last column the format allows, yet a value there
    // is refused. The long reference overflows 64 bits in its row digits, so it must be caught
    // while it is being parsed. A cell without a type is numeric, hence the complaint about "bir".
    const std::pair<QByteArray, const char*> durumlar[] = {
        {R"(<row r="1"><c r="XFD1"><v>1</v></c></row>)", "16384. sütundaki"},
        {R"(<row r="10000000"><c r="A10000000"><v>1</v></c></row>)", "10000000. satır"},
        {R"(<row r="1"><c r="ZZZZZZZZZZZZ99999999999999999999"><v>1</v></c></row>)", "okunabilir sınırın dışında"},
        {R"(<row><c r="1A"><v>1</v></c></row>)", "geçersiz hücre başvurusu"},
        {R"(<row><c><v>bir</v></c></row>)", "sayı olmayan"},
    };
    for (const auto& [govde, parca] : durumlar)
        EXPECT_TRUE(ileti(paket({{u"xl/worksheets/sheet1.xml"_s, sayfa(govde)}})).contains(QString::fromUtf8(parca)))
            << govde.constData();

    // Far-away cells that hold no value (only a style) take no room.
    const Tablo t = tablo_oku(
        paket({{u"xl/worksheets/sheet1.xml"_s,
                sayfa(R"(<row r="1"><c r="B1"><v>5</v></c></row><row r="1048576"><c r="XFD1048576" s="1"/></row>)")}}));
    // B1 puts 5 at index 1 and an invalid value fills index 0. The styled cell in the last row
    // adds neither rows nor columns.
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0], (TabloSatiri{QVariant(), QVariant(qint64(5))}));
}

TEST_F(BozukRapor, BozukParca_KutuphaneninSozleriIletideYok)
{
    // A damaged part says so in Turkish; the library's reason (a checksum, a zlib data error) is
    // no help to the user.
    QFile kaynak(paket({}));
    ASSERT_TRUE(kaynak.open(QIODevice::ReadOnly));
    const QByteArray saglam = kaynak.readAll();
    for (const auto bozulma : {test::Bozulma::Saglama, test::Bozulma::Sikistirma}) {
        test::bayt_yaz(yol(u"bozuk.xlsx"_s), test::parcayi_boz(saglam, u"xl/workbook.xml"_s, bozulma));
        EXPECT_EQ(ileti(yol(u"bozuk.xlsx"_s)),
                  u"bozuk.xlsx Excel çalışma kitabı (.xlsx) olarak okunamadı: xl/workbook.xml parçası bozuk; dosya "
                  u"hasar görmüş ya da yarım kalmış. Raporu yeniden indirip deneyin."_s);
    }
}

TEST_F(BozukRapor, DerinIcIceXml)
{
    // Every tag is closed, so the depth alone is the reason for the refusal.
    const QByteArray derin = QByteArray("<x>").repeated(100'000) + QByteArray("</x>").repeated(100'000);
    EXPECT_TRUE(ileti(paket({{u"xl/worksheets/sheet1.xml"_s, sayfa(derin)}})).contains(u"derin iç içe"_s));
    EXPECT_TRUE(ileti(paket({{u"xl/worksheets/sheet1.xml"_s, sayfa("<row><c")}})).contains(u"XML içeriği bozuk"_s));
}

TEST_F(BozukRapor, ZipBombasi)
{
    // Two megabytes of one repeated cell compress about a thousand times.
    const QByteArray satirlar = QByteArray(R"(<row><c t="inlineStr"><is><t>a</t></is></c></row>)").repeated(40'000);
    EXPECT_TRUE(ileti(paket({{u"xl/worksheets/sheet1.xml"_s, sayfa(satirlar)}})).contains(u"sıkıştırılmış"_s));

    std::map<QString, std::optional<QByteArray>> cok;
    // The added parts are empty, so neither size nor compression can trigger the error, only their
    // number.
    for (int i = 0; i < 1'001; ++i)
        cok[u"bos/%1"_s.arg(i)] = QByteArray();
    EXPECT_TRUE(ileti(paket(cok)).contains(u"çok sayıda parça"_s));
}

namespace {

/// A shared-string table of `sayi` texts of `uzunluk` letters each. The texts are cut in turn
/// from a pool of letters far longer than the window of deflate, so that the part compresses
/// like real text and not like a run of one cell.
QByteArray ortak_metinler(qint64 sayi, qsizetype uzunluk)
{
    static const QByteArray havuz = [] {
        QByteArray harfler(1 << 20, Qt::Uninitialized);
        quint32 durum = 1;
        for (char& harf : harfler) {
            durum = durum * 1664525u + 1013904223u;
            harf = char('a' + (durum >> 24) % 26);
        }
        return harfler;
    }();
    QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                     R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
    xml.reserve(sayi * (uzunluk + 16) + 200);
    qsizetype konum = 0;
    for (qint64 i = 0; i < sayi; ++i) {
        if (konum + uzunluk > havuz.size())
            konum = 0;
        xml.append("<si><t>").append(havuz.constData() + konum, uzunluk).append("</t></si>");
        konum += uzunluk + 1;
    }
    return xml + "</sst>";
}

} // namespace

TEST_F(BozukRapor, OrtakMetinTablosuSinirli)
{
    const std::tuple<const char*, QByteArray, bool> durumlar[] = {
        {"sınırda metin sayısı", ortak_metinler(1'000'000, 3), true},
        {"çok sayıda kısa metin", ortak_metinler(1'000'001, 3), false},
        {"çok karakter", ortak_metinler(17, 1'000'000), false},
        // A part larger than a table may be is refused before it is unpacked.
        {"çok büyük tablo", "<sst>" + QByteArray("<si><t>a</t></si>").repeated(4'000'000) + "</sst>", false},
    };
    for (const auto& [ad, tablo, okunur] : durumlar) {
        const QString hata = ileti(paket({{u"xl/sharedStrings.xml"_s, tablo}}));
        if (okunur)
            EXPECT_EQ(hata, u"(hata yok)"_s) << ad;
        else
            EXPECT_EQ(hata, u"degisik.xlsx Excel çalışma kitabı (.xlsx) olarak okunamadı: ortak metin tablosu olağan "
                            u"dışı büyük (en çok 64 MB'lık bir tabloda 1000000 metin ve toplam 16000000 karakter "
                            u"okunur); dosya bozuk ya da zararlı olabilir."_s)
                << ad;
    }
}

TEST_F(BozukRapor, CsvKodlamaVeBoyut)
{
    // The literal is split because a hex escape takes every hex digit that follows: "\xfee" would
    // be read as one escape.
    test::bayt_yaz(yol(u"latin5.csv"_s), "No,Ad\r\n1,Ay\xfe"
                                         "e\r\n");
    EXPECT_EQ(ileti(yol(u"latin5.csv"_s)),
              u"latin5.csv UTF-8 metni olarak okunamadı: 2. satırda geçersiz karakter var. Dosyayı \"CSV UTF-8\" "
              u"biçiminde yeniden kaydedin."_s);
    // 0xC5 opens a two-byte UTF-8 sequence and the file ends there, so the check must also look at
    // what is left over at the end.
    test::bayt_yaz(yol(u"yarim.csv"_s), "No,Ad\n1,Ay\xc5");
    EXPECT_TRUE(ileti(yol(u"yarim.csv"_s)).contains(u"2. satırda geçersiz karakter"_s));

    // A sparse file: the size is refused before anything is read.
    QFile buyuk(yol(u"buyuk.csv"_s));
    ASSERT_TRUE(buyuk.open(QIODevice::WriteOnly));
    ASSERT_TRUE(buyuk.resize(200LL * 1024 * 1024));
    buyuk.close();
    EXPECT_EQ(ileti(yol(u"buyuk.csv"_s)), u"buyuk.csv çok büyük (200 MB); en çok 64 MB'lık rapor dosyaları okunur."_s);
}

TEST_F(BozukRapor, CsvKurallari)
{
    // A bare \r, a \n and a \r\n each end a row, while the \r inside quotes stays in its field. A
    // doubled quote gives one quote, the blank line an empty row, and the comma before the last
    // break an empty field. The final break adds no row.
    test::bayt_yaz(yol(u"kurallar.csv"_s), "a,\"b \"\"c\"\"\",\"d\re\"\rf\n\n\"g,h\",\r\n");
    const Tablo t = tablo_oku(yol(u"kurallar.csv"_s));
    const Tablo beklenen = {{u"a"_s, u"b \"c\""_s, u"d\re"_s}, {u"f"_s}, {}, {u"g,h"_s, u""_s}};
    EXPECT_EQ(t, beklenen);
}

} // namespace
