// The e-Okul report readers on files written by Excel's stand-ins (openpyxl, xlwt, LibreOffice).
#include "destek_rapor.h"
#include "destek_veritabani.h"

#include "veri/rapor_okuma.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace veri;
using cekirdek::SorumlulukKaydi;
using veri::test::ornek;

namespace cekirdek {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// the record type; elsewhere a failed comparison would print raw bytes. Five fields are joined
// with bars. The sixth value that kayit() sets is not printed, so two records that differ there
// look alike in the output.
inline void PrintTo(const SorumlulukKaydi& k, std::ostream* os)
{
    *os << (k.okul_no + u'|' + k.ad_soyad + u'|' + k.sube + u'|' + QString::number(k.sinif_duzeyi) + u'|' + k.ders_adi)
               .toStdString();
}
} // namespace cekirdek

namespace veri {
// Stands in veri for the same lookup reason as the one above. All seven fields that personel()
// fills are printed, the row number first, so a mismatch can be traced to a line of the sheet.
inline void PrintTo(const PersonelKaydi& k, std::ostream* os)
{
    *os << QStringList{QString::number(k.satir_no),
                       k.ad,
                       k.unvan,
                       k.kadro_durumu,
                       k.brans,
                       k.personel_tipi,
                       k.kurum_sicil_no}
               .join(u'|')
               .toStdString();
}
} // namespace veri

namespace {

// Runs the callable and gives back the message of the expected error type, or of a type derived
// from it. An error of another type passes through and fails the test. When nothing is thrown the
// result is "(hata yok)", which matches no expected message, so the comparison fails with a
// readable text.
template <typename Hata, typename F>
QString hata_iletisi(F&& islev)
{
    try {
        islev();
    } catch (const Hata& h) {
        return h.ileti();
    }
    return u"(hata yok)"_s;
}

// The last field is the same for every expected record, so the callers give only what differs
// between rows.
SorumlulukKaydi kayit(const QString& no, const QString& ad, const QString& sube, int sinif, const QString& ders)
{
    return {no, ad, sube, sinif, ders, u"basarisizlik"_s};
}

// List equality includes the order, so these stand in the order of the report's rows. The section
// comes from the heading and the level from the course row, which is why they differ: student 1234
// sits in 10/A and is responsible for courses of level 9.
const QList<SorumlulukKaydi> BOLUMLU_KAYITLAR = {
    kayit(u"1234"_s, u"Ayşe Yılmaz"_s, u"10/A"_s, 9, u"Matematik"_s),
    kayit(u"1234"_s, u"Ayşe Yılmaz"_s, u"10/A"_s, 9, u"Fizik"_s),
    kayit(u"1234"_s, u"Ayşe Yılmaz"_s, u"10/A"_s, 9, u"Kimya"_s),
    kayit(u"1240"_s, u"Mehmet Öz"_s, u"10/A"_s, 9, u"Tarih"_s),
    kayit(u"2001"_s, u"Zeynep Kaya"_s, u"11/ANADOLU TEKNİK A"_s, 10, u"Biyoloji"_s),
    kayit(u"2001"_s, u"Zeynep Kaya"_s, u"11/ANADOLU TEKNİK A"_s, 10, u"Felsefe"_s),
    kayit(u"3005"_s, u"Can Demir"_s, u"12/B"_s, 11, u"Türk Dili ve Edebiyatı"_s),
};

class SorumlulukOrnekleri : public ::testing::TestWithParam<const char*> {};

// Sections in three spellings, a student on three rows, a course row right after a heading,
// a repeated header with one more column, a class that is no grade level and a line break
// inside a cell: the same records from every producer and format.
TEST_P(SorumlulukOrnekleri, AyniKayitlar)
{
    const QString yol = ornek(QString::fromUtf8(GetParam()));
    const SorumlulukRaporu rapor = sorumluluk_raporu_oku(yol);
    EXPECT_EQ(rapor.kayitlar, BOLUMLU_KAYITLAR);
    // Each section is listed once, although 10/A alone has four records above.
    EXPECT_EQ(rapor.subeler, (QStringList{u"10/A"_s, u"11/ANADOLU TEKNİK A"_s, u"12/B"_s}));
    // Headers the reader met but does not use, compared exactly and in order. If the reader starts
    // to use one of these columns, its name has to leave this list.
    EXPECT_EQ(rapor.okunmayan_basliklar, (QStringList{u"Sıra"_s, u"Cinsiyeti"_s, u"Alan"_s, u"Açıklama"_s}));
    // The digest covers the raw bytes of the file, not the records read from it. It therefore
    // differs between samples that give equal records, and the expected value is computed from
    // each file here.
    EXPECT_EQ(
        rapor.dosya_ozeti,
        QString::fromLatin1(QCryptographicHash::hash(test::dosya_baytlari(yol), QCryptographicHash::Sha256).toHex()));
}

// Every file named here must give exactly BOLUMLU_KAYITLAR with the same sections and unread
// headers, so a new sample has to carry the same report.
INSTANTIATE_TEST_SUITE_P(Uretici, SorumlulukOrnekleri,
                         ::testing::Values("sorumluluk_bolumlu.xlsx", "sorumluluk_bolumlu.xls",
                                           "sorumluluk_bom_crlf.csv", "sorumluluk_ikinci_sayfa_etkin.xlsx",
                                           "sorumluluk_libreoffice_formul.xlsx", "sorumluluk_libreoffice.xls",
                                           "sorumluluk_libreoffice_formul.xls"));

TEST(RaporOkuma, ZenginMetinParcalariBirlesir)
{
    // Rich text in a workbook is stored as separate runs, one for each piece of formatting. A
    // reader that kept a single run would return part of a name or a course, so the whole record
    // is compared.
    const SorumlulukRaporu rapor = sorumluluk_raporu_oku(ornek(u"sorumluluk_zengin_metin.xlsx"_s));
    EXPECT_EQ(rapor.kayitlar, QList{kayit(u"77"_s, u"Selin Ak"_s, u"9/C"_s, 9, u"Müzik"_s)});
}

// What each reader hands over before parsing: the kinds of values and where they sit.
TEST(RaporOkuma, TabloHucreTurleriVeYerleri)
{
    const Tablo xlsx = tablo_oku(ornek(u"sorumluluk_bolumlu.xlsx"_s));
    // Indexing the table needs the row to exist, so the size is asserted before any row is
    // touched. Cells go through value() instead, which gives an invalid QVariant past the end of a
    // row; a short row thus reads like one with skipped cells.
    ASSERT_GE(xlsx.size(), 5);
    EXPECT_TRUE(xlsx[1].isEmpty()); // a row without cells stays an empty row
    EXPECT_EQ(xlsx[4].value(1), QVariant(qint64(1234)));
    EXPECT_FALSE(xlsx[4].value(3).isValid()); // a skipped cell stays empty
    EXPECT_EQ(xlsx[4].value(9), QVariant(u"Matematik"_s));

    const Tablo xls = tablo_oku(ornek(u"sorumluluk_bolumlu.xls"_s));
    ASSERT_GE(xls.size(), 5);
    EXPECT_EQ(xls[4].value(1), QVariant(1234.0));
    // QVariant compares numbers of different types by value, so the check above would also accept
    // an integer 1234. The text form tells them apart: a double keeps its ".0", an integer does
    // not.
    EXPECT_EQ(hucre_metni(xls[4].value(1)), u"1234.0"_s);
    // The same cell is an invalid value in the .xlsx table and an empty string here. Code that
    // works on tables has to treat both as empty.
    EXPECT_EQ(xls[4].value(3), QVariant(QString()));

    const Tablo lo = tablo_oku(ornek(u"sorumluluk_libreoffice_formul.xlsx"_s));
    ASSERT_GE(lo.size(), 5);
    EXPECT_EQ(lo[4].value(8), QVariant(qint64(9))); // the stored result of =4+5

    // Legacy formulas: a number result beside the formula, a text result in a record after it.
    const Tablo lo_xls = tablo_oku(ornek(u"sorumluluk_libreoffice_formul.xls"_s));
    ASSERT_GE(lo_xls.size(), 5);
    EXPECT_EQ(lo_xls[4].value(8), QVariant(9.0));
    EXPECT_EQ(lo_xls[4].value(9), QVariant(u"Matematik"_s));

    const Tablo csv = tablo_oku(ornek(u"sorumluluk_bom_crlf.csv"_s));
    // The exact count matters: the last record has a line break inside quotes and must still be
    // one row, not two.
    ASSERT_EQ(csv.size(), 16);
    EXPECT_EQ(csv[0].value(0), QVariant(u"Sorumluluk Sınavına Girecek Öğrenciler Listesi"_s)); // no BOM
    // The raw table keeps the line break. It becomes a space only on the way to a record, where
    // BOLUMLU_KAYITLAR expects "Türk Dili ve Edebiyatı" on one line.
    EXPECT_EQ(csv[15].value(9), QVariant(u"Türk Dili ve\nEdebiyatı"_s));
}

// Long texts spread over the continuation records of the shared-string table: a text cut where a
// continuation begins has its option flags (one or two bytes a character) repeated there.
TEST(RaporOkuma, EskiBicimUzunMetinler)
{
    for (const QString& ad : {u"uzun_metinler_xlwt.xls"_s, u"uzun_metinler_libreoffice.xls"_s}) {
        const Tablo t = tablo_oku(ornek(ad));
        ASSERT_EQ(t.size(), 40) << ad.toStdString();
        // Even rows hold texts that fit one byte a character, odd rows need two, so the width
        // changes from text to text. Lengths grow with i: row 39 has "39: " and 49 repeats of 16
        // characters, 788 in all. The odd rows alone come to over 19,000 bytes, more than one
        // record of the format can hold, which forces continuation records.
        for (int i = 0; i < 40; ++i) {
            const QString parca = i % 2 ? u"Ağaç şişe ığdır "_s : u"abc def "_s;
            EXPECT_EQ(t[i], (TabloSatiri{double(i), u"%1: "_s.arg(i) + parca.repeated(10 + i)}))
                << ad.toStdString() << " row " << i;
        }
    }
}

TEST(RaporOkuma, HucreMetni)
{
    // An invalid value gives an empty text. Strings are trimmed, and each inner run of white
    // space, the no-break space included, becomes one space. Doubles keep ".0" and are written out
    // in full, without an exponent, as 12345678901.0 shows; booleans follow Excel's spelling.
    const std::pair<QVariant, QString> durumlar[] = {
        {QVariant(), u""_s},
        {QVariant(u"  Ayşe \t\n Nur  "_s), u"Ayşe Nur"_s},
        {QVariant(u"Ayşe Nur"_s), u"Ayşe Nur"_s},
        {QVariant(u"Ayşe  Nur"_s), u"Ayşe Nur"_s},
        {QVariant(u"Ayşe\u00A0Nur"_s), u"Ayşe Nur"_s},
        {QVariant(u" Ayşe"_s), u"Ayşe"_s},
        {QVariant(u"Ayşe "_s), u"Ayşe"_s},
        {QVariant(u" "_s), u""_s},
        {QVariant(qint64(123)), u"123"_s},
        {QVariant(qint64(-5)), u"-5"_s},
        {QVariant(123.0), u"123.0"_s},
        {QVariant(10.5), u"10.5"_s},
        {QVariant(0.1), u"0.1"_s},
        {QVariant(-2.0), u"-2.0"_s},
        {QVariant(12345678901.0), u"12345678901.0"_s},
        {QVariant(true), u"TRUE"_s},
    };
    for (const auto& [deger, beklenen] : durumlar)
        EXPECT_EQ(hucre_metni(deger), beklenen) << deger.toString().toStdString();
}

TEST(RaporOkuma, SayiTemizleme)
{
    // Only a ".0" at the very end is dropped. This is how a school number read from an .xls file
    // as the double 1234.0, with the text "1234.0", becomes "1234" and equals the one from the
    // other formats. In "1234.05" the ".0" is not at the end, so the text stays as it is.
    EXPECT_EQ(sayiyi_temizle(u"1234.0"_s), u"1234"_s);
    EXPECT_EQ(sayiyi_temizle(u"1234.05"_s), u"1234.05"_s);
    EXPECT_EQ(sayiyi_temizle(u"A-12"_s), u"A-12"_s);
    EXPECT_EQ(sayiyi_temizle(QString()), QString());
}

TabloSatiri satir(const QStringList& hucreler)
{
    // An empty string becomes an invalid QVariant, the form in which the .xlsx reader hands over a
    // skipped cell.
    TabloSatiri s;
    for (const QString& h : hucreler)
        s.append(h.isEmpty() ? QVariant() : QVariant(h));
    return s;
}

TabloSatiri ders_satiri(const QString& no, const QString& ad, const QVariant& sinif, const QString& ders)
{
    // Builds a course row with the columns of the sample reports: number at 1, name at 2, level at
    // 8, course at 9. The tables made with it have no header row, so these must be the positions
    // the parser takes by itself. The resize comes before the two assignments because satir()
    // gives only three cells; it fills 3 to 7 with invalid values.
    TabloSatiri s = satir({QString(), no, ad});
    s.resize(10);
    s[8] = sinif;
    s[9] = ders;
    return s;
}

TEST(RaporOkuma, SubeBasligiYazilislari)
{
    // A heading needs a school part before " - ", a level followed by a dot, the class word, a
    // slash and the section word; the last three cases each lack one of these. Letter case and
    // dotted or dotless i do not matter, a school name may contain " - " itself, and text after
    // the section word is ignored. The section name keeps its own letter case and loses the spaces
    // around it.
    const std::pair<QString, QString> durumlar[] = {
        {u"Okul - 12. Sınıf / A Şubesi"_s, u"12/A"_s},
        {u"OKUL - 9.SINIF/B ŞUBESİ"_s, u"9/B"_s},
        {u"okul - 10. sinif / Anadolu Teknik A şubesi"_s, u"10/Anadolu Teknik A"_s},
        {u"Okul - 11. SİNİF / C ŞUBESI (devam)"_s, u"11/C"_s},
        {u"Bir - İki Okulu - 12. Sınıf /  D  Şubesi"_s, u"12/D"_s},
        {u"12. Sınıf / A Şubesi"_s, QString()},
        {u"Okul - 12 Sınıf / A Şubesi"_s, QString()},
        {u"Okul - 12. Sınıf / A"_s, QString()},
    };
    for (const auto& [baslik, sube] : durumlar) {
        const Tablo t = {satir({baslik}), ders_satiri(u"7"_s, u"Ali"_s, 9.0, u"Fizik"_s)};
        // An empty expected section marks a heading that must not be recognised. The course row
        // below it then belongs to no section, and the parse has to end in an error instead of
        // giving a record without one.
        if (sube.isEmpty()) {
            EXPECT_THROW(sorumluluk_raporu_coz(t, QString()), RaporHatasi) << baslik.toStdString();
            continue;
        }
        const SorumlulukRaporu r = sorumluluk_raporu_coz(t, QString());
        ASSERT_EQ(r.kayitlar.size(), 1);
        EXPECT_EQ(r.kayitlar[0].sube, sube) << baslik.toStdString();
    }
}

TEST(RaporOkuma, SinifDuzeyiTamKismi)
{
    // The fraction is cut off, so "10.5" gives 10. A level of -1 means that the row is skipped:
    // "inf" may pass as a number in a floating-point conversion, but it has no whole part to use
    // as a level.
    const std::pair<QVariant, int> durumlar[] = {
        {10.0, 10}, {u"10"_s, 10}, {u"10.5"_s, 10}, {qint64(11), 11}, {u"Hazırlık"_s, -1}, {u"inf"_s, -1},
    };
    for (const auto& [sinif, duzey] : durumlar) {
        // Veli's row is valid in every case. Without it a skipped first row would leave no record
        // at all and the parse would throw, so a skip shows as one record and an accepted level as
        // two.
        const Tablo t = {satir({u"Okul - 10. Sınıf / A Şubesi"_s}), ders_satiri(u"7"_s, u"Ali"_s, sinif, u"Fizik"_s),
                         ders_satiri(u"8"_s, u"Veli"_s, 9.0, u"Kimya"_s)};
        const SorumlulukRaporu r = sorumluluk_raporu_coz(t, QString());
        if (duzey < 0) {
            ASSERT_EQ(r.kayitlar.size(), 1);
        } else {
            ASSERT_EQ(r.kayitlar.size(), 2);
            EXPECT_EQ(r.kayitlar[0].sinif_duzeyi, duzey);
        }
    }
}

TEST(RaporOkuma, SorumlulukKaydiYoksaHata)
{
    // A course row without number and name belongs to the student above it. Here no student came
    // before, so there is nobody to attach the course to and the report ends up without records.
    const Tablo t = {satir({u"Okul - 10. Sınıf / A Şubesi"_s}), ders_satiri(QString(), QString(), 9.0, u"Fizik"_s)};
    EXPECT_EQ(hata_iletisi<RaporHatasi>([&] { sorumluluk_raporu_coz(t, QString()); }),
              u"Dosyada sorumluluk kaydı bulunamadı. e-Okul'dan OOK12001R010 raporunu biçimlendirmeden dışa "
              u"aktardığınızdan emin olun."_s);
}

PersonelKaydi personel(int n, const QString& ad, const QString& unvan, const QString& kadro, const QString& brans,
                       const QString& tip, const QString& sicil)
{
    // n is the row of the sheet counted from 1, title rows included, the same number the error
    // messages use.
    return {n, ad, unvan, kadro, brans, tip, sicil};
}

// Row 10 is missing because a row without a name gives no record, yet it still counts in the
// numbering. The two people named Can Çetin are accepted since their register numbers differ; Elif
// Su may lack one because no one else has that name.
const QList<PersonelKaydi> GECERLI_PERSONEL = {
    personel(6, u"Ali Veli"_s, u"Müdür"_s, u"Kadrolu"_s, u"Matematik"_s, u"kadrolu"_s, u"501"_s),
    personel(7, u"Can Çetin"_s, u"Öğretmen"_s, u"Kadrolu"_s, u"Fizik"_s, u"kadrolu"_s, u"502"_s),
    personel(8, u"Can Çetin"_s, u"Öğretmen"_s, u"Sözleşmeli Öğretmen"_s, u"Tarih"_s, u"sozlesmeli"_s, u"503"_s),
    personel(9, u"Deniz Ak"_s, u"Müdür Yardımcısı"_s, u"Görevlendirme"_s, u"Kimya"_s, u"yonetici"_s, u"504"_s),
    personel(11, u"Elif Su"_s, u"Öğretmen"_s, u"Ücretli Öğretmen"_s, u"Biyoloji"_s, u"ucretli"_s, QString()),
};

// Title rows, an own column order with the identity number, two teachers of one name with
// their register numbers, a row without a name and the closing total line.
TEST(RaporOkuma, PersonelRaporuIkiBicimde)
{
    for (const QString& ad : {u"personel_gecerli.xlsx"_s, u"personel_gecerli.xls"_s}) {
        const PersonelRaporu rapor = personel_raporu_oku(ornek(ad));
        EXPECT_EQ(rapor.kayitlar, GECERLI_PERSONEL) << ad.toStdString();
        // The length of a SHA-256 digest in hexadecimal.
        EXPECT_EQ(rapor.dosya_ozeti.size(), 64);
    }
    for (const QString& ad : {u"personel_bir_eksik.xlsx"_s, u"personel_bir_eksik.xls"_s}) {
        const PersonelRaporu rapor = personel_raporu_oku(ornek(ad));
        ASSERT_EQ(rapor.kayitlar.size(), 4) << ad.toStdString();
        EXPECT_EQ(rapor.kayitlar[3].ad, u"Elif Su"_s);
    }
}

TEST(RaporOkuma, PersonelRaporuHatalari)
{
    EXPECT_EQ(hata_iletisi<RaporHatasi>([] { personel_raporu_oku(ornek(u"personel_baslik_21_satirda.xlsx"_s)); }),
              u"e-Okul Personel Listesi başlıkları bulunamadı (ADI SOYADI, GÖREVİ, KADRO DURUMU, BRANŞI)."_s);
    EXPECT_EQ(hata_iletisi<RaporHatasi>([] { personel_raporu_oku(ornek(u"personel_ayni_ad_sicilsiz.xlsx"_s)); }),
              u"8. satırdaki personel 7. satırda da geçiyor. Aynı adlı iki personel varsa raporda kurum sicil "
              u"numarası bulunmalıdır."_s);
    // Checked before the file is looked at.
    EXPECT_EQ(hata_iletisi<RaporHatasi>([] { personel_raporu_oku(ornek(u"sorumluluk_bom_crlf.csv"_s)); }),
              u"Personel raporu .xls veya .xlsx olmalıdır."_s);
    EXPECT_EQ(hata_iletisi<RaporHatasi>([] { personel_raporu_oku(u"/yok/rapor.CSV"_s); }),
              u"Personel raporu .xls veya .xlsx olmalıdır."_s);
}

// The double space and the mixed letter case are deliberate: headers must be matched without
// regard to either. The bodies below follow this column order, with the register number last.
const TabloSatiri PERSONEL_BASLIGI =
    satir({u"ADI  SOYADI"_s, u"Görevi"_s, u"KADRO DURUMU"_s, u"BRANŞI"_s, u"Kurum Sicil No"_s});

// One table body with its expected outcome. The body leaves out the header, which the loop puts in
// front, so its first row is row 2 in the messages. The record count is looked at only when no
// error is expected.
struct PersonelDurumu {
    const char* ad;
    Tablo govde;
    QString hata; // empty: the parse succeeds
    int kayit_sayisi = 0;
};

TEST(RaporOkuma, PersonelSatirKurallari)
{
    // Two rows with one name count as the same person unless both have a register number and the
    // numbers differ. Names are compared without regard to letter case and spacing, and numbers
    // after cleaning, so "6.0" equals "6". A row is checked against all earlier namesakes: in the
    // case of three, row 4 clashes with row 3 and not with row 2.
    const QString ayni = u"3. satırdaki personel 2. satırda da geçiyor. Aynı adlı iki personel varsa raporda "
                         u"kurum sicil numarası bulunmalıdır."_s;
    // Page footers, repeated headers and rows made of numbers alone are skipped, and reading goes
    // on below them. The total line, in whichever column it stands, ends the reading, so the
    // incomplete row under it raises no error. A row with a real name is never passed over: "Ali"
    // with two numbers lacks a branch and is reported.
    const PersonelDurumu durumlar[] = {
        {"harf ve boşluk farkı aynı ad",
         {satir({u"Can Çetin"_s, u"Öğretmen"_s, u"Kadrolu"_s, u"Fizik"_s}),
          satir({u"CAN  ÇETİN"_s, u"Öğretmen"_s, u"Kadrolu"_s, u"Tarih"_s})},
         ayni},
        {"eşit sicil",
         {satir({u"Can"_s, u"Ö"_s, u"K"_s, u"B"_s, u"5"_s}), satir({u"can"_s, u"Ö"_s, u"K"_s, u"B"_s, u"5"_s})},
         ayni},
        {"yalnız birinde sicil",
         {satir({u"Can"_s, u"Ö"_s, u"K"_s, u"B"_s, u"5"_s}), satir({u"Can"_s, u"Ö"_s, u"K"_s, u"B"_s})},
         ayni},
        {"ayrı siciller",
         {satir({u"Can"_s, u"Ö"_s, u"K"_s, u"B"_s, u"5"_s}), satir({u"Can"_s, u"Ö"_s, u"K"_s, u"B"_s, u"6"_s})},
         QString(),
         2},
        {"üçüncü aynı ad ikinciyle aynı sicil",
         {satir({u"Can"_s, u"Ö"_s, u"K"_s, u"B"_s, u"5"_s}), satir({u"Can"_s, u"Ö"_s, u"K"_s, u"B"_s, u"6"_s}),
          satir({u"Can"_s, u"Ö"_s, u"K"_s, u"B"_s, u"6.0"_s})},
         u"4. satırdaki personel 3. satırda da geçiyor. Aynı adlı iki personel varsa raporda kurum sicil "
         u"numarası bulunmalıdır."_s},
        {"eksik branş",
         {satir({u"Can"_s, u"Ö"_s, u"K"_s})},
         u"2. satırda zorunlu personel alanı eksik (görev/kadro/branş)."_s},
        {"boş ad ve toplam satırı atlanır",
         {satir({QString(), u"Ö"_s}), satir({u"Ali"_s, u"Ö"_s, u"K"_s, u"B"_s}),
          satir({u"TOPLAM PERSONEL SAYISI: 1"_s})},
         QString(),
         1},
        {"kayıt yok", {satir({u"toplam personel sayısı 0"_s})}, u"Raporda içe alınabilir personel bulunamadı."_s},
        {"sayfa altı satırları atlanır",
         {satir({u"Ali"_s, u"Ö"_s, u"K"_s, u"B"_s}), satir({u"46388.0"_s, u"0.5423611"_s, u"46388"_s, u"46388"_s}),
          satir({QString(), u"Sayfa 1 / 2"_s}), satir({u"ook01001r1"_s, QString(), QString(), QString(), u"12"_s}),
          satir({u"SAYFA: 2"_s}), satir({u"Can"_s, u"Ö"_s, u"K"_s, u"B"_s})},
         QString(),
         2},
        {"adlı satır sayılarla atlanmaz",
         {satir({u"Ali"_s, u"12"_s, u"5"_s})},
         u"2. satırda zorunlu personel alanı eksik (görev/kadro/branş)."_s},
        {"sonraki sayfada yinelenen başlık kişi sayılmaz",
         {satir({u"Ali"_s, u"Ö"_s, u"K"_s, u"B"_s}), PERSONEL_BASLIGI, satir({u"Can"_s, u"Ö"_s, u"K"_s, u"B"_s})},
         QString(),
         2},
        {"toplam satırının altı okunmaz",
         {satir({u"Ali"_s, u"Ö"_s, u"K"_s, u"B"_s}), satir({QString(), QString(), u"Toplam Personel Sayısı: 1"_s}),
          satir({u"Can"_s, u"Okul Müdürü"_s})},
         QString(),
         1},
    };
    for (const PersonelDurumu& d : durumlar) {
        Tablo t = d.govde;
        t.prepend(PERSONEL_BASLIGI);
        if (d.hata.isEmpty())
            EXPECT_EQ(personel_raporu_coz(t, QString()).kayitlar.size(), d.kayit_sayisi) << d.ad;
        else
            EXPECT_EQ(hata_iletisi<RaporHatasi>([&] { personel_raporu_coz(t, QString()); }), d.hata) << d.ad;
    }
}

TEST(RaporOkuma, BaslikYirminciSatiraKadarAranir)
{
    const TabloSatiri kisi = satir({u"Ali"_s, u"Öğretmen"_s, u"Kadrolu"_s, u"Fizik"_s});
    // Nineteen title rows put the header on row 20, the last one searched, and the person on row
    // 21.
    Tablo t(19, TabloSatiri{u"Başlık"_s});
    t << PERSONEL_BASLIGI << kisi;
    const PersonelRaporu r = personel_raporu_coz(t, QString());
    ASSERT_EQ(r.kayitlar.size(), 1);
    EXPECT_EQ(r.kayitlar[0].satir_no, 21);
    // One more row, even an empty one, moves the header to row 21 and out of the search.
    t.prepend(TabloSatiri{});
    EXPECT_THROW(personel_raporu_coz(t, QString()), RaporHatasi);
}

TEST(RaporOkuma, PersonelTipi)
{
    // The staff status decides first: a contracted deputy head is "sozlesmeli" and a permanent
    // head is "kadrolu". Only when the status is none of the three kinds does the title count,
    // giving "yonetici" for heads and deputies and "diger" for a teacher.
    const std::tuple<QString, QString, QString> durumlar[] = {
        {u"Sözleşmeli Öğretmen"_s, u"Müdür Yardımcısı"_s, u"sozlesmeli"_s},
        {u"ÜCRETLİ"_s, u"Öğretmen"_s, u"ucretli"_s},
        {u"Kadrolu"_s, u"Müdür"_s, u"kadrolu"_s},
        {u"Görevlendirme"_s, u"MÜDÜR YARDIMCISI"_s, u"yonetici"_s},
        {u"Görevlendirme"_s, u"Okul Müdürü"_s, u"yonetici"_s},
        {u"Görevlendirme"_s, u"Öğretmen"_s, u"diger"_s},
    };
    for (const auto& [kadro, unvan, tip] : durumlar)
        EXPECT_EQ(personel_tipi(kadro, unvan), tip) << kadro.toStdString();
}

} // namespace

TEST(RaporOkuma, IlkDenemeOrnekleriOkunur)
{
    // The sample school a newcomer tries first: both forms of the responsibility report give
    // the same records, and the staff report gives every person with a known kind. The package
    // test points KELVORA_ORNEK_KLASORU at the copies that the package installs.
    const QString kurulan = qEnvironmentVariable("KELVORA_ORNEK_KLASORU");
    // An unset variable and an empty one both read as an empty string and lead to the samples in
    // the source tree, found relative to the test data folder.
    const QString klasor =
        (kurulan.isEmpty() ? QStringLiteral(KELVORA_TEST_VERI) + u"/../../ornekler"_s : kurulan) + u'/';
    const SorumlulukRaporu xlsx = sorumluluk_raporu_oku(klasor + u"OOK12001R010.xlsx"_s);
    const SorumlulukRaporu csv = sorumluluk_raporu_oku(klasor + u"OOK12001R010.csv"_s);
    EXPECT_EQ(xlsx.kayitlar.size(), 640);
    EXPECT_EQ(xlsx.kayitlar, csv.kayitlar);
    EXPECT_EQ(xlsx.subeler, csv.subeler);
    // A student has a record for each course, so the key is collected in a set: 640 records come
    // from 312 students.
    QSet<QString> ogrenciler;
    for (const SorumlulukKaydi& k : xlsx.kayitlar)
        ogrenciler.insert(k.ogrenci_anahtari());
    EXPECT_EQ(ogrenciler.size(), 312);

    const PersonelRaporu personel = personel_raporu_oku(klasor + u"OOK01001R1.xlsx"_s);
    ASSERT_EQ(personel.kayitlar.size(), 48);
    QSet<QString> turler, unvanlar;
    for (const PersonelKaydi& k : personel.kayitlar) {
        EXPECT_FALSE(k.ad.isEmpty());
        turler.insert(k.personel_tipi);
        unvanlar.insert(k.unvan);
    }
    // The sets must be equal, so no other kind may appear. The heads found below count as
    // "kadrolu" too, in line with the status being looked at before the title.
    EXPECT_EQ(turler, (QSet<QString>{u"kadrolu"_s, u"ucretli"_s}));
    EXPECT_TRUE(unvanlar.contains(u"Müdür"_s));
    EXPECT_TRUE(unvanlar.contains(u"Müdür Yardımcısı"_s));
}

namespace {

/// The report's rows as Excel writes them when a school saves it as CSV: every row padded with
/// empty fields to the width of the used range, a field quoted only when it holds the separator,
/// a quote or a line break (Alt+Enter in a cell is a bare line feed inside the quotes), records
/// ended by CRLF, the last one too. Built by hand: Excel itself is not available to the tests.
QByteArray excel_csv(char ayirici)
{
    // The rows are chosen for the quoting rules: a line break, quotes and a comma inside fields, a
    // course row that continues the student above, and an empty row. That last one is padded to
    // ten fields and comes out as nine separators.
    const QList<QByteArrayList> satirlar = {
        {"Sorumluluk Sınavına Girecek Öğrenciler, 2026 Ekim"},
        {"Kelvora Lisesi - 10. Sınıf / A Şubesi"},
        {"Sıra", "Öğrenci No", "Adı Soyadı", "", "", "", "", "", "Sınıfı", "Dersi"},
        {"1", "1234", "Ayşe Yılmaz", "", "", "", "", "", "9", "Türk Dili ve\nEdebiyatı"},
        {"", "", "", "", "", "", "", "", "9", "Matematik"},
        {},
        {"2", "1240", "Öz, Mehmet", "", "", "", "", "", "9", "\"Seçmeli\" Tarih"},
    };
    QByteArray baytlar;
    for (QByteArrayList hucreler : satirlar) {
        hucreler.resize(10);
        for (QByteArray& h : hucreler) {
            // Inner quotes are doubled before the outer ones are added; the other way round the
            // outer pair would be doubled as well. The field "Seçmeli" Tarih becomes """Seçmeli""
            // Tarih". What gets quoted depends on the separator: "Öz, Mehmet" is quoted in the
            // comma file and bare in the semicolon file.
            if (h.contains(ayirici) || h.contains('"') || h.contains('\n'))
                h = '"' + h.replace("\"", "\"\"") + '"';
        }
        baytlar += hucreler.join(ayirici) + "\r\n";
    }
    return baytlar;
}

/// The text in Windows-1254, the code page of Excel's plain "CSV" on a Turkish Windows.
QByteArray windows_1254(const QByteArray& utf8)
{
    // Characters outside this table are cut down to their low byte, which is right for the ASCII
    // in the rows above. Another letter beyond ASCII needs its own entry before it is used in the
    // rows.
    static const QHash<QChar, char> TURKCE = {{u'ç', '\xe7'}, {u'ğ', '\xf0'}, {u'ı', '\xfd'}, {u'ö', '\xf6'},
                                              {u'ş', '\xfe'}, {u'ü', '\xfc'}, {u'Ç', '\xc7'}, {u'Ğ', '\xd0'},
                                              {u'İ', '\xdd'}, {u'Ö', '\xd6'}, {u'Ş', '\xde'}, {u'Ü', '\xdc'}};
    QByteArray sonuc;
    for (const QChar c : QString::fromUtf8(utf8))
        sonuc += TURKCE.value(c, char(c.unicode()));
    return sonuc;
}

} // namespace

// Excel's CSV files as a school saves them on Windows, under a folder named with Turkish letters
// (as Windows writes it: drive, backslashes): the byte-order mark and CRLF of "CSV UTF-8" are
// read through; the Turkish Excel's semicolon lists and its code page end in a clear message.
TEST(RaporOkuma, ExcelCsvDosyalari)
{
    const QByteArray BOM = "\xef\xbb\xbf";
    // The line break inside the first course has become a space, the second row has taken over
    // number and name from the first, and the comma and the quotes inside fields are kept.
    const QList<SorumlulukKaydi> kayitlar = {
        kayit(u"1234"_s, u"Ayşe Yılmaz"_s, u"10/A"_s, 9, u"Türk Dili ve Edebiyatı"_s),
        kayit(u"1234"_s, u"Ayşe Yılmaz"_s, u"10/A"_s, 9, u"Matematik"_s),
        kayit(u"1240"_s, u"Öz, Mehmet"_s, u"10/A"_s, 9, u"\"Seçmeli\" Tarih"_s),
    };
    const QString KAYIT_YOK = u"Dosyada sorumluluk kaydı bulunamadı. e-Okul'dan OOK12001R010 raporunu "
                              u"biçimlendirmeden dışa aktardığınızdan emin olun."_s;
    struct Durum {
        const char* ne;
        QByteArray baytlar;
        QString hata; // empty: the records above
    };
    const Durum durumlar[] = {
        {"CSV UTF-8", BOM + excel_csv(','), {}},
        {"CSV UTF-8, Turkish list separator", BOM + excel_csv(';'), KAYIT_YOK},
        {"CSV in Windows-1254, Turkish list separator", windows_1254(excel_csv(';')),
         u"rapor.csv UTF-8 metni olarak okunamadı: 1. satırda geçersiz karakter var. Dosyayı \"CSV UTF-8\" "
         u"biçiminde yeniden kaydedin."_s},
    };
    QTemporaryDir gecici;
    const QString klasor = gecici.filePath(u"Müdür Yardımcısı/Belgeler/Sınav Çalışması"_s);
    ASSERT_TRUE(QDir().mkpath(klasor));
    const QString yol = QDir::toNativeSeparators(klasor + u"/rapor.csv"_s);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ne);
        test::bayt_yaz(yol, d.baytlar);
        if (d.hata.isEmpty()) {
            const SorumlulukRaporu rapor = sorumluluk_raporu_oku(yol);
            EXPECT_EQ(rapor.kayitlar, kayitlar);
            EXPECT_EQ(rapor.subeler, QStringList{u"10/A"_s});
            EXPECT_EQ(rapor.okunmayan_basliklar, QStringList{u"Sıra"_s});
        } else {
            // The wider error type is caught because the two messages need not share a narrower
            // one. The message about missing records is a RaporHatasi in the tests above and must
            // be caught here as well.
            EXPECT_EQ(hata_iletisi<cekirdek::GecersizDeger>([&] { sorumluluk_raporu_oku(yol); }), d.hata);
        }
    }
}
