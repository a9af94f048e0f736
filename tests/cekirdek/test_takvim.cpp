/*
 * Pins down the exam calendar with fixed dates from 2025 to 2028 and literal expected results.
 * Exam windows are derived from three term dates, and the default-window tests feed such a map
 * back in to pick one code for a given day. Business-day counting and adding are tested as two
 * directions of one rule, so the adding table also runs its results through the counting function.
 * Date text is parsed and written, with one round trip through both. Refusals are checked by exact
 * message, which makes the user-facing wording part of the contract.
 */
#include "cekirdek/takvim.h"

#include "cekirdek/hatalar.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using namespace cekirdek;

namespace {

// Takes day, month, year, the order in which the tables below are read, and swaps them for QDate,
// whose constructor wants the year first.
QDate t(int gun, int ay, int yil)
{
    return QDate(yil, ay, gun);
}

} // namespace

TEST(Takvim, PencereAdi_BilinmeyenKodKendisiDoner)
{
    EXPECT_EQ(pencere_adi(u"P1"_s), u"Eylül"_s);
    EXPECT_EQ(pencere_adi(u"P2"_s), u"Şubat"_s);
    EXPECT_EQ(pencere_adi(u"P3"_s), u"Haziran"_s);
    // P4 is outside the three named windows, so the code comes back unchanged instead of an error
    // or an empty name.
    EXPECT_EQ(pencere_adi(u"P4"_s), u"P4"_s);
}

// P1 and P2 run forwards from their date and P3 runs backwards to its date. Both ends count: 8 to
// 21 September is 14 days, and so is 13 to 26 June.
TEST(Takvim, SinavPencereleri_DonemTarihlerindenOnDortGun)
{
    const Pencereler p = sinav_pencereleri(t(8, 9, 2025), t(2, 2, 2026), t(26, 6, 2026));
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p.at(u"P1"_s), Pencere(t(8, 9, 2025), t(21, 9, 2025)));
    EXPECT_EQ(p.at(u"P2"_s), Pencere(t(2, 2, 2026), t(15, 2, 2026)));
    // The last window starts on a Saturday: business days play no part.
    EXPECT_EQ(p.at(u"P3"_s), Pencere(t(13, 6, 2026), t(26, 6, 2026)));
    EXPECT_EQ(p.begin()->first, u"P1"_s);
}

// The three last-exam dates are the Friday, Monday and Sunday of the week 22 to 28 June 2026, so
// each gives the following Monday to Sunday. The Sunday is the edge: it still belongs to the week
// that is ending.
TEST(Takvim, TekDersPenceresi_SonSinavinHaftasindanSonrakiHafta)
{
    const Pencere beklenen(t(29, 6, 2026), t(5, 7, 2026));
    for (const QDate& son : {t(26, 6, 2026), t(22, 6, 2026), t(28, 6, 2026)}) {
        EXPECT_EQ(tek_ders_penceresi(son), beklenen) << son.toString(Qt::ISODate).toStdString();
    }
}

// The start day is not counted and the end day is, with the sign following the direction. From
// Monday 14 to Friday 25 September there are nine weekdays after the start, and the holiday on the
// 16th leaves 8. A holiday on the end day itself brings Friday to Monday down from 1 to 0.
TEST(Takvim, IsGunuFarki_Tablo)
{
    struct Durum {
        QDate bas, bit;
        Tatiller tatiller;
        int fark;
    };
    const Durum durumlar[] = {
        {t(11, 9, 2026), t(14, 9, 2026), {}, 1},
        {t(14, 9, 2026), t(11, 9, 2026), {}, -1},
        {t(11, 9, 2026), t(14, 9, 2026), {t(14, 9, 2026)}, 0},
        {t(14, 9, 2026), t(14, 9, 2026), {}, 0},
        {t(14, 9, 2026), t(25, 9, 2026), {t(16, 9, 2026)}, 8},
        {t(12, 9, 2026), t(13, 9, 2026), {}, 0},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(is_gunu_farki(d.bas, d.bit, d.tatiller), d.fark)
            << d.bas.toString(Qt::ISODate).toStdString() << " " << d.bit.toString(Qt::ISODate).toStdString();
    }
}

// Steps over weekends and holidays in either direction. Going back 5 from Monday 21 September with
// the 18th a holiday passes 17, 16, 15, 14 and lands on Friday the 11th. An amount of 0 returns
// the start unchanged, even on a Saturday.
TEST(Takvim, IsGunuEkle_Tablo)
{
    struct Durum {
        QDate bas;
        int adet;
        Tatiller tatiller;
        QDate sonuc;
    };
    const Durum durumlar[] = {
        {t(11, 9, 2026), 1, {}, t(14, 9, 2026)},
        {t(14, 9, 2026), -1, {}, t(11, 9, 2026)},
        {t(12, 9, 2026), 0, {}, t(12, 9, 2026)},
        {t(11, 9, 2026), 1, {t(14, 9, 2026)}, t(15, 9, 2026)},
        {t(21, 9, 2026), -5, {t(18, 9, 2026)}, t(11, 9, 2026)},
        // Saturday start: the first business day forwards is Monday.
        {t(12, 9, 2026), 1, {}, t(14, 9, 2026)},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(is_gunu_ekle(d.bas, d.adet, d.tatiller), d.sonuc)
            << d.bas.toString(Qt::ISODate).toStdString() << " " << d.adet;
        // Counting must undo adding: the distance from the start to the result equals the amount
        // added. The check is limited to non-zero amounts that end on a business day.
        if (d.adet != 0 && is_gunu_mu(d.sonuc, d.tatiller)) {
            EXPECT_EQ(is_gunu_farki(d.bas, d.sonuc, d.tatiller), d.adet);
        }
    }
}

// The limit itself is accepted in both directions and one step beyond it is refused. The int
// extremes guard the range check itself: the lowest int has no positive counterpart, so taking its
// absolute value would overflow.
TEST(Takvim, IsGunuEkle_SinirDisiSayiReddedilir)
{
    const QDate bas = t(14, 9, 2026);
    EXPECT_EQ(is_gunu_ekle(bas, AZAMI_IS_GUNU_ADEDI).isValid(), true);
    EXPECT_EQ(is_gunu_ekle(bas, -AZAMI_IS_GUNU_ADEDI).isValid(), true);
    for (const int adet : {AZAMI_IS_GUNU_ADEDI + 1, -AZAMI_IS_GUNU_ADEDI - 1, std::numeric_limits<int>::max(),
                           std::numeric_limits<int>::min()}) {
        try {
            is_gunu_ekle(bas, adet);
            // Records the failure without leaving the test, so the remaining amounts are still
            // tried.
            ADD_FAILURE() << adet << " kabul edildi";
        } catch (const GecersizDeger& h) {
            EXPECT_EQ(h.ileti(), u"İş günü sayısı en çok 3650 olabilir (verilen: %1)."_s.arg(adet));
        }
    }
}

TEST(Takvim, IsGunuMu_HaftaSonuVeTatil)
{
    EXPECT_TRUE(is_gunu_mu(t(14, 9, 2026)));
    EXPECT_FALSE(is_gunu_mu(t(12, 9, 2026)));
    EXPECT_FALSE(is_gunu_mu(t(13, 9, 2026)));
    EXPECT_FALSE(is_gunu_mu(t(14, 9, 2026), {t(14, 9, 2026)}));
}

TEST(Takvim, GunleriListele_TatilHaftaSonuAcikkenDeListelenmez)
{
    // Monday 14.09.2026 to Sunday 20.09.2026, the Saturday a holiday.
    const QList<QDate> gunler = gunleri_listele(t(14, 9, 2026), t(20, 9, 2026), true, {t(19, 9, 2026)});
    const QList<QDate> beklenen = {t(14, 9, 2026), t(15, 9, 2026), t(16, 9, 2026),
                                   t(17, 9, 2026), t(18, 9, 2026), t(20, 9, 2026)};
    EXPECT_EQ(gunler, beklenen);

    // With weekends off, the 19th and 20th drop out along with the holiday on the 15th, leaving
    // four days.
    const QList<QDate> is_gunleri = gunleri_listele(t(14, 9, 2026), t(20, 9, 2026), false, {t(15, 9, 2026)});
    EXPECT_EQ(is_gunleri, (QList<QDate>{t(14, 9, 2026), t(16, 9, 2026), t(17, 9, 2026), t(18, 9, 2026)}));
    // An end before the start gives an empty list, not an error.
    EXPECT_TRUE(gunleri_listele(t(20, 9, 2026), t(14, 9, 2026), true).isEmpty());
}

// Looking forwards gives the first window that has not ended, or the last one when all are over.
// Looking backwards gives the latest window that has begun, or the first one when none has. On 22
// September 2025, the day after P1 ends, the two answers part: P2 forwards, P1 backwards.
TEST(Takvim, VarsayilanPencere_IleriVeGeriBakis)
{
    const Pencereler p = sinav_pencereleri(t(8, 9, 2025), t(2, 2, 2026), t(26, 6, 2026));
    struct Durum {
        QDate bugun;
        const char16_t* ileri;
        const char16_t* geri;
    };
    const Durum durumlar[] = {
        {t(1, 9, 2025), u"P1", u"P1"},                                 // before every window
        {t(21, 9, 2025), u"P1", u"P1"},                                // last day of P1
        {t(22, 9, 2025), u"P2", u"P1"}, {t(2, 2, 2026), u"P2", u"P2"}, // first day of P2
        {t(1, 4, 2026), u"P3", u"P2"},                                 // between P2 and P3
        {t(1, 7, 2026), u"P3", u"P3"},                                 // after P3
    };
    for (const Durum& d : durumlar) {
        const auto gun = d.bugun.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(varsayilan_pencere_kodu(p, d.bugun), QString::fromUtf16(d.ileri)) << gun;
        EXPECT_EQ(varsayilan_pencere_kodu(p, d.bugun, true), QString::fromUtf16(d.geri)) << gun;
    }
}

TEST(Takvim, VarsayilanPencere_IlkGuneGoreSiralanir)
{
    // Codes out of date order: the choice follows the dates, not the codes.
    const Pencereler p = {{u"P1"_s, {t(1, 6, 2026), t(14, 6, 2026)}}, {u"P2"_s, {t(1, 2, 2026), t(14, 2, 2026)}}};
    EXPECT_EQ(varsayilan_pencere_kodu(p, t(1, 1, 2026)), u"P2"_s);
    EXPECT_EQ(varsayilan_pencere_kodu(p, t(1, 12, 2026)), u"P1"_s);
    EXPECT_EQ(varsayilan_pencere_kodu(p, t(1, 1, 2026), true), u"P2"_s);
}

// With no window there is no code to fall back on, so an empty map is an error.
TEST(Takvim, VarsayilanPencere_BosEslemeHata)
{
    try {
        varsayilan_pencere_kodu({}, t(1, 1, 2026));
        FAIL() << "hata bekleniyordu";
    } catch (const GecersizDeger& h) {
        EXPECT_EQ(h.ileti(), u"Pencere tanımlı değil."_s);
    }
}

TEST(Takvim, TarihCoz_KabulEdilenBicimler)
{
    const QDate beklenen = t(14, 9, 2026);
    // Day-first text may mix its separators and carry outer whitespace. ISO text may be a calendar
    // or a week date, with or without dashes. A week without a weekday means its Monday, so
    // 2026-W38 is also 14 September.
    for (const QString& metin : {u"14.9.2026"_s, u" 14/09/2026 "_s, u"14-09.2026"_s, u"2026-09-14"_s, u"20260914"_s,
                                 u"2026-W38-1"_s, u"2026W381"_s, u"\t14.09.2026\n"_s, u"2026-W38"_s}) {
        EXPECT_EQ(tarih_coz(metin), beklenen) << metin.toStdString();
    }
    EXPECT_EQ(tarih_coz(u"1.1.2026"_s), t(1, 1, 2026));
    // ISO week 1 of 2026 begins in the previous calendar year; 2026 has 53 weeks.
    EXPECT_EQ(tarih_coz(u"2026-W01-1"_s), t(29, 12, 2025));
    EXPECT_EQ(tarih_coz(u"2026-W53-7"_s), t(3, 1, 2027));
    // 2028 is a leap year, so 29 February exists.
    EXPECT_EQ(tarih_coz(u"29.02.2028"_s), t(29, 2, 2028));
}

// Covers wrong shape as well as impossible values. 2025 has 52 ISO weeks, so W53 fails there
// although it passes for 2026. ISO text needs padded parts and cannot mix dashed and compact form,
// as in 2026-0914.
TEST(Takvim, TarihCoz_Reddedilenler)
{
    const QString kaliplar[] = {
        u"14.09.26"_s,         u"31.02.2026"_s,  u""_s,           u"   "_s,        u"bugün"_s,
        u"2026-9-14"_s,        u"2026-0914"_s,   u"2026-W54-1"_s, u"2025-W53-1"_s, u"2026-W38-8"_s,
        u"14.09.2026 12:00"_s, u"123.09.2026"_s, u"0000-01-01"_s, u"14..2026"_s};
    for (const QString& metin : kaliplar) {
        try {
            tarih_coz(metin);
            ADD_FAILURE() << "kabul edildi: " << metin.toStdString();
        } catch (const GecersizDeger& h) {
            // The message quotes the trimmed input, so the text of three blanks appears as an
            // empty pair of quotes.
            EXPECT_EQ(h.ileti(), u"'%1' geçerli bir tarih değil; gg.aa.yyyy biçiminde yazın (ör. 14.09.2026)."_s.arg(
                                     metin.trimmed()));
        }
    }
}

// A missing date is written as empty text. Day and month are padded to two digits, and the written
// form must parse back to the same date.
TEST(Takvim, TarihYaz)
{
    EXPECT_EQ(tarih_yaz(std::nullopt), QString());
    EXPECT_EQ(tarih_yaz(t(5, 3, 2026)), u"05.03.2026"_s);
    EXPECT_EQ(tarih_coz(tarih_yaz(t(31, 12, 2027))), t(31, 12, 2027));
}
