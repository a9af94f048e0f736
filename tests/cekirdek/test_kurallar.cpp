/*
 * Checks the rule catalogue and the pure calculations built around it: hall counts, seating, daily
 * exam load, unpaid duties, availability and overlap. Most cases are tables of inputs and expected
 * results that sit on a limit or just past it, so an off-by-one error changes a row. Invalid input
 * is reported through GecersizDeger, whose text hata_iletisi captures for comparison. The
 * functions take their data as arguments and share no state between tests, so cases can be added
 * or reordered freely.
 */
#include "cekirdek/kurallar.h"

#include "cekirdek/hatalar.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace cekirdek;

namespace {

QDate t(int gun, int ay, int yil)
{
    return QDate(yil, ay, gun);
}

// Numbers the halls from 1 in the order given, so a test only has to state capacities.
QList<Salon> salonlar(std::initializer_list<int> kapasiteler)
{
    QList<Salon> liste;
    int kimlik = 1;
    for (const int kapasite : kapasiteler) {
        liste.append(Salon{kimlik, u"S%1"_s.arg(kimlik), kapasite});
        ++kimlik;
    }
    return liste;
}

// The key doubles as the course name. An empty birim means the session belongs to no unit, so it
// cannot be merged with another one when daily load is counted.
Oturum oturum(const QString& anahtar, const QDate& tarih, const QTime& saat, int sure, QStringList ogrenciler = {},
              const QString& birim = {})
{
    Oturum o;
    o.anahtar = anahtar;
    o.ders_adi = anahtar;
    o.tarih = tarih;
    o.saat = saat;
    o.sure_dakika = sure;
    o.ogrenci_anahtarlari = std::move(ogrenciler);
    o.birim_anahtari = birim;
    return o;
}

// Returns a marker text when nothing is thrown, so a missing error appears as a readable mismatch.
// Exceptions other than GecersizDeger pass through and fail the test.
QString hata_iletisi(const std::function<void()>& is)
{
    try {
        is();
    } catch (const GecersizDeger& h) {
        return h.ileti();
    }
    return u"(hata yok)"_s;
}

} // namespace

// The order of the catalogue is part of its contract, as the ids are compared as a list. Adding or
// moving a rule means updating this list as well.
TEST(Kurallar, Katalog_YirmiKuralSirasiyla)
{
    QStringList kimlikler;
    for (const KuralTanimi& kural : KURALLAR) {
        kimlikler.append(kural.kimlik);
        EXPECT_FALSE(kural.aciklama.trimmed().isEmpty()) << kural.kimlik.toStdString();
        EXPECT_FALSE(kural.dayanak.isEmpty()) << kural.kimlik.toStdString();
    }
    const QStringList beklenen = {u"SG-05"_s, u"SG-06"_s, u"SP-01"_s, u"SP-02"_s, u"SP-03"_s, u"SP-04"_s, u"SP-05"_s,
                                  u"SP-06"_s, u"SP-07"_s, u"SP-08"_s, u"SP-09"_s, u"SP-10"_s, u"SP-11"_s, u"SP-15"_s,
                                  u"EK-03"_s, u"EK-04"_s, u"EK-05"_s, u"TS-01"_s, u"TS-02"_s, u"TS-03"_s};
    EXPECT_EQ(kimlikler, beklenen);
    EXPECT_EQ(KURALLAR.at(u"SP-11"_s).ciddiyet, Ciddiyet::UYARI);
    EXPECT_EQ(KURALLAR.at(u"EK-04"_s).ciddiyet, Ciddiyet::BILGI);
    EXPECT_EQ(KURALLAR.at(u"TS-03"_s).ciddiyet, Ciddiyet::ENGEL);
    EXPECT_EQ(KURALLAR.at(u"SP-03"_s).baslik, u"Gözcü sayısı = salon sayısı"_s);
}

TEST(Kurallar, Ihlal_DayanakKatalogdanCiddiyetVeIletiVarsayilanli)
{
    // With only an id and a record, severity and text come from the catalogue. UYARI does not
    // block, hence engel_mi is false.
    const Ihlal varsayilan = ihlal(u"SP-11"_s, u"1|9/A:2026-09-14"_s);
    EXPECT_EQ(varsayilan.kural_kimligi, u"SP-11"_s);
    EXPECT_EQ(varsayilan.dayanak_metni, u"ÖDY md.5/1-k"_s);
    EXPECT_EQ(varsayilan.etkilenen_kayit, u"1|9/A:2026-09-14"_s);
    EXPECT_EQ(varsayilan.ciddiyet, Ciddiyet::UYARI);
    EXPECT_EQ(varsayilan.aciklama, KURALLAR.at(u"SP-11"_s).aciklama);
    EXPECT_FALSE(varsayilan.engel_mi());

    // Text and severity can be overridden for one violation without touching the catalogue entry.
    // An unknown id throws instead of producing a violation with no legal basis.
    const Ihlal ozel = ihlal(u"SP-11"_s, u"k"_s, u"ileti"_s, Ciddiyet::ENGEL);
    EXPECT_EQ(ozel.ciddiyet, Ciddiyet::ENGEL);
    EXPECT_EQ(ozel.aciklama, u"ileti"_s);
    EXPECT_THROW(ihlal(u"XX-99"_s, u"k"_s), std::out_of_range);
}

TEST(Kurallar, GerekenSalonSayisi_Tablo)
{
    struct Durum {
        int ogrenci;
        QList<Salon> salonlar;
        int beklenen;
    };
    // Capacities are capped at 30 before they are added up. For 45 students 30 + 25 = 55 is
    // enough, giving 2; exactly 30 students still fit one hall and 31 need a second. Zero or
    // negative counts give 0 even with no halls defined, so that check must come before the error
    // for an empty list.
    const Durum durumlar[] = {
        {45, salonlar({40, 25, 20}), 2}, // capped 30, 25, 20
        {0, {}, 0},
        {-3, {}, 0},
        {30, salonlar({40}), 1},
        {31, salonlar({20, 40, 10}), 2},
        {75, salonlar({30, 30, 30}), 3},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(gereken_salon_sayisi(d.ogrenci, d.salonlar), d.beklenen) << d.ogrenci;
    }
    // The third argument replaces the cap of 30. With a cap of 10, two halls of 30 offer 10 + 10 =
    // 20, just enough for 20 students.
    EXPECT_EQ(gereken_salon_sayisi(45, salonlar({40, 25, 20}), 40), 2);
    EXPECT_EQ(gereken_salon_sayisi(20, salonlar({30, 30}), 10), 2);
}

TEST(Kurallar, GerekenSalonSayisi_Hatalar)
{
    EXPECT_EQ(hata_iletisi([] {
                  gereken_salon_sayisi(95, salonlar({30, 30, 30}));
              }),
              u"95 öğrenci için tanımlı salonlar yetersiz (toplam kapasite 90)."_s);
    // Capacities above the per-hall limit count only up to it in the total.
    EXPECT_EQ(hata_iletisi([] {
                  gereken_salon_sayisi(70, salonlar({50, 35}));
              }),
              u"70 öğrenci için tanımlı salonlar yetersiz (toplam kapasite 60)."_s);
    EXPECT_EQ(hata_iletisi([] { gereken_salon_sayisi(1, {}); }), u"Salon tanımlanmadan salon sayısı hesaplanamaz."_s);
}

TEST(Kurallar, SalonlaraDagit_Tablo)
{
    struct Durum {
        int ogrenci;
        QList<int> kapasiteler;
        QList<int> beklenen;
    };
    // The rows fit a share of the students still unplaced, rounded up. 35 over 30 and 10 gives 35
    // * 30 / 40 = 26.25, so 27, and the remaining 8 go to the last hall. 7 over three equal halls
    // gives 3, then 4 / 2 = 2, then 2. A negative capacity counts as zero, and an empty list
    // yields an empty result.
    const Durum durumlar[] = {
        {35, {30, 10}, {27, 8}},      {35, {10, 30}, {9, 26}},
        {45, {30, 10}, {30, 15}}, // the last hall takes the excess
        {0, {30, 10}, {0, 0}},        {5, {}, {}},
        {60, {40, 40}, {30, 30}}, // capacity capped at 30
        {7, {10, 10, 10}, {3, 2, 2}}, {20, {-5, 20}, {0, 20}},
    };
    for (const Durum& d : durumlar) {
        const QList<int> dagilim = salonlara_dagit(d.ogrenci, d.kapasiteler);
        EXPECT_EQ(dagilim, d.beklenen) << d.ogrenci;
    }
    // Halls that exist but have no capacity are an error when there are students to seat, unlike
    // an empty list.
    EXPECT_EQ(hata_iletisi([] { salonlara_dagit(10, {0, 0}); }), u"Salon kapasitesi tanımlanmamış."_s);
}

TEST(Kurallar, GunlukSinavYuku_IkiAsamaliSayim)
{
    const QDate gun = t(14, 9, 2026);
    const QList<Oturum> oturumlar = {
        oturum(u"yazili"_s, gun, QTime(8, 0), 40, {u"1|9/A"_s, u"2|9/A"_s}, u"birim1"_s),
        oturum(u"uygulama"_s, gun, QTime(10, 0), 40, {u"1|9/A"_s}, u"birim1"_s),
        oturum(u"fizik"_s, gun, QTime(13, 30), 40, {u"1|9/A"_s}),
        // The practical session of another unit on the next day counts on its own day.
        oturum(u"uygulama2"_s, gun.addDays(1), QTime(8, 0), 40, {u"1|9/A"_s}, u"birim1"_s),
    };
    // TEK merges sessions of one unit on the same day: yazili and uygulama share birim1 and count
    // once for student 1, and fizik makes 2.
    const GunlukYuk tek = gunluk_sinav_yuku(oturumlar, IkiAsamaliSayim::TEK);
    EXPECT_EQ(tek.at({u"1|9/A"_s, gun}), 2);
    EXPECT_EQ(tek.at({u"2|9/A"_s, gun}), 1);
    // Merging stops at the day boundary: uygulama2 also carries birim1, yet it counts in full on
    // the next day.
    EXPECT_EQ(tek.at({u"1|9/A"_s, gun.addDays(1)}), 1);
    // Entries exist only for student and day pairs that have an exam, so student 2 has no key for
    // the second day.
    EXPECT_EQ(tek.size(), 3u);

    // AYRI counts each session by itself, so the same three sessions give 3.
    const GunlukYuk ayri = gunluk_sinav_yuku(oturumlar, IkiAsamaliSayim::AYRI);
    EXPECT_EQ(ayri.at({u"1|9/A"_s, gun}), 3);
}

// A student listed twice in one session sits one exam, so repeats must not raise the load in
// either mode. The session's own student count also ignores them: three entries, two students.
TEST(Kurallar, GunlukSinavYuku_OturumdaTekrarlananOgrenciBirKezSayilir)
{
    const QDate gun = t(14, 9, 2026);
    const QList<Oturum> oturumlar = {
        oturum(u"fizik"_s, gun, QTime(8, 0), 40, {u"1|9/A"_s, u"1|9/A"_s, u"2|9/A"_s}),
        oturum(u"kimya"_s, gun, QTime(10, 0), 40, {u"1|9/A"_s}),
    };
    for (const IkiAsamaliSayim sayim : {IkiAsamaliSayim::TEK, IkiAsamaliSayim::AYRI}) {
        const GunlukYuk yuk = gunluk_sinav_yuku(oturumlar, sayim);
        EXPECT_EQ(yuk.at({u"1|9/A"_s, gun}), 2);
        EXPECT_EQ(yuk.at({u"2|9/A"_s, gun}), 1);
    }
    EXPECT_EQ(oturumlar[0].ogrenci_sayisi(), 2);
}

// Both ends of a suspension period are inclusive. The two periods meet without a gap at the turn
// of 2025 to 2026, and each date must return its own period, so the tests compare the end of one
// and the start of the other.
TEST(Kurallar, SinirAskisi_SinirGunleri)
{
    EXPECT_FALSE(sinir_askisi(t(31, 12, 2023)).has_value());
    ASSERT_TRUE(sinir_askisi(t(1, 1, 2024)).has_value());
    EXPECT_EQ(sinir_askisi(t(31, 12, 2025))->bitis, t(31, 12, 2025));
    EXPECT_EQ(sinir_askisi(t(1, 1, 2026))->baslangic, t(1, 1, 2026));
    EXPECT_TRUE(sinir_askisi(t(31, 12, 2027)).has_value());
    EXPECT_FALSE(sinir_askisi(t(1, 1, 2028)).has_value());
    EXPECT_EQ(SINIR_ASKILARI.size(), 2);
}

// Commission duties beyond 12 and proctor duties beyond 15 are unpaid, except those dated within a
// suspension. Suspended duties still use up the allowance: 12 in September 2027 make the one of 1
// February 2028 the 13th, and it is unpaid.
TEST(Kurallar, UcretlendirilemeyenGorevler_AskiSiniri)
{
    const auto gunler = [](const QDate& ilk, int adet) {
        QList<YillikGorev> liste;
        for (int i = 0; i < adet; ++i) {
            liste.append({GorevRolu::KOMISYON_UYESI, ilk.addDays(i)});
        }
        return liste;
    };
    struct Durum {
        const char* ad;
        QList<YillikGorev> gorevler;
        int komisyon;
        int gozcu;
    };
    QList<YillikGorev> aski_sonrasi = gunler(t(1, 9, 2027), 12);
    aski_sonrasi.append({GorevRolu::KOMISYON_UYESI, t(1, 2, 2028)});
    QList<YillikGorev> gozcu16;
    for (int i = 0; i < 16; ++i) {
        gozcu16.append({GorevRolu::GOZCU, t(2, 10, 2028).addDays(i)});
    }
    // Listed last but dated inside the suspension, that membership counts first: the last one of 2028
    // becomes the 13th and is unpaid.
    QList<YillikGorev> karisik = gunler(t(1, 2, 2028), 12);
    // Without sorting by date this duty would itself be the 13th, fall inside the suspension and
    // give 0 instead of 1.
    karisik.append({GorevRolu::KOMISYON_UYESI, t(15, 12, 2027)});
    const Durum durumlar[] = {
        {"askisiz 13", gunler(t(1, 9, 2028), 13), 1, 0},
        {"askidan sonra 13.", aski_sonrasi, 1, 0},
        {"hepsi askida", gunler(t(1, 12, 2027), 13), 0, 0},
        {"12 sinirda", gunler(t(1, 9, 2028), 12), 0, 0},
        {"gozcu 16", gozcu16, 0, 1},
        {"aski tarihi once siralanir", karisik, 1, 0},
        {"bos", {}, 0, 0},
    };
    for (const Durum& d : durumlar) {
        const std::map<GorevRolu, int> sonuc = ucretlendirilemeyen_gorevler(d.gorevler);
        // Both roles are present in the result even for an empty list, so callers can read either
        // with at().
        ASSERT_EQ(sonuc.size(), 2u) << d.ad;
        EXPECT_EQ(sonuc.at(GorevRolu::KOMISYON_UYESI), d.komisyon) << d.ad;
        EXPECT_EQ(sonuc.at(GorevRolu::GOZCU), d.gozcu) << d.ad;
    }
}

TEST(Kurallar, MusaitDegilMi_GeceYarisiVeDokunma)
{
    // No weekday is set on this record, and it still applies on the tested date. The function
    // takes no person, so narrowing the records to one person is up to the caller.
    Musaitsizlik gece;
    gece.personel_kimligi = 1;
    gece.bas_saat = QTime(23, 58);
    gece.bit_saat = QTime(23, 59, 30);
    // 23:30 + 60 min would pass midnight: tested as 23:30–23:59, which reaches the record.
    EXPECT_TRUE(musait_degil_mi({gece}, t(14, 9, 2026), QTime(23, 30), 60));
    EXPECT_FALSE(musait_degil_mi({gece}, t(14, 9, 2026), QTime(23, 0), 30));

    Musaitsizlik pazartesi;
    // Weekdays count from 0 for Monday here, whereas QDate::dayOfWeek starts at 1. Using the Qt
    // value unchanged would shift each record by a day.
    pazartesi.hafta_gunu = 0;
    pazartesi.bas_saat = QTime(8, 0);
    pazartesi.bit_saat = QTime(9, 40);
    const QDate pzt = t(14, 9, 2026);
    EXPECT_TRUE(musait_degil_mi({pazartesi}, pzt, QTime(9, 0), 40));
    // Intervals are half-open: a session starting at 09:40 does not clash with a record ending at
    // 09:40.
    EXPECT_FALSE(musait_degil_mi({pazartesi}, pzt, QTime(9, 40), 40));
    EXPECT_FALSE(musait_degil_mi({pazartesi}, pzt.addDays(1), QTime(9, 0), 40));
    // One matching record is enough; the late-evening one does not apply at 08:00, but the Monday
    // one does.
    EXPECT_TRUE(musait_degil_mi({gece, pazartesi}, pzt, QTime(8, 0), 40));
    EXPECT_FALSE(musait_degil_mi({}, pzt, QTime(8, 0), 40));
}

TEST(Kurallar, OturumlarCakisir_DokunanlarCakismaz)
{
    const QDate gun = t(14, 9, 2026);
    const Oturum uygulama = oturum(u"u"_s, gun, QTime(8, 0), 90);
    const Oturum dokuz = oturum(u"d"_s, gun, QTime(9, 0), 40);
    const Oturum dokuz_kirk = oturum(u"k"_s, gun, QTime(9, 40), 40);
    // 08:00 plus 90 minutes ends at 09:30, half an hour into the 09:00 session. Both argument
    // orders are tried because the relation must be symmetric.
    EXPECT_TRUE(oturumlar_cakisir_mi(uygulama, dokuz));
    EXPECT_TRUE(oturumlar_cakisir_mi(dokuz, uygulama));
    EXPECT_FALSE(oturumlar_cakisir_mi(dokuz, dokuz_kirk));
    EXPECT_FALSE(oturumlar_cakisir_mi(dokuz_kirk, dokuz));
    EXPECT_FALSE(oturumlar_cakisir_mi(uygulama, oturum(u"e"_s, gun.addDays(1), QTime(8, 0), 40)));
    // A session overlaps itself, so code that compares sessions pairwise has to leave out the
    // session being tested.
    EXPECT_TRUE(oturumlar_cakisir_mi(dokuz, dokuz));

    const auto [bas, bit] = oturum_araligi(uygulama);
    EXPECT_EQ(bas.time(), QTime(8, 0));
    EXPECT_EQ(bit.time(), QTime(9, 30));
    EXPECT_EQ(bit.date(), gun);
}
