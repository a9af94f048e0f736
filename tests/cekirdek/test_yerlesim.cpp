#include "cekirdek/yerlesim.h"

#include "destek_planlayici_kurucu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

using namespace Qt::StringLiterals;
using namespace cekirdek;

namespace {

// Builds a unit at level 9 with no equivalent fields; a test that needs those sets them
// afterwards.
SinavBirimi birim(const QString& ders, const QString& brans, const QStringList& ogrenciler, bool iki_asamali = false,
                  int salon = 1)
{
    SinavBirimi b;
    b.ders_adi = ders;
    b.duzeyler = {9};
    b.alan_bransi = brans;
    b.ogrenci_anahtarlari = ogrenciler;
    // The key is computed from the sorted list, so the order in which a test names the students
    // cannot change it.
    std::sort(b.ogrenci_anahtarlari.begin(), b.ogrenci_anahtarlari.end());
    b.oturum_turleri = iki_asamali ? QList<OturumTuru>{OturumTuru::YAZILI, OturumTuru::UYGULAMA}
                                   : QList<OturumTuru>{OturumTuru::YAZILI};
    b.salon_sayisi = salon;
    b.anahtar = birim_anahtari(ders, b.duzeyler, b.ogrenci_anahtarlari);
    return b;
}

/// The units' coverage per first slot, as the grid takes it.
QList<QList<std::optional<QList<int>>>> kapsamlari(const QList<SinavBirimi>& birimler, const PlanParametreleri& p)
{
    QList<QList<std::optional<QList<int>>>> kapsamlar;
    for (const SinavBirimi& b : birimler) {
        QList<std::optional<QList<int>>> liste;
        // A first slot with no pattern stays in the list as nullopt, because the index in the list
        // is the first slot.
        for (const auto& desen : yerlesim_desenleri(b, p))
            liste.append(desen ? std::optional<QList<int>>(desen->kapsam) : std::nullopt);
        kapsamlar.append(liste);
    }
    return kapsamlar;
}

// The title takes part in eligibility: with the default a person can be given duty, while a
// guidance counsellor's title keeps him out.
Personel ogretmen(int kimlik, const QString& brans, const QString& unvan = u"Öğretmen"_s)
{
    return Personel{kimlik, u"Kişi %1"_s.arg(kimlik), brans, unvan, true};
}

/// Weekdays from Monday 14.09.2026 on, then the weekend days of the same weeks when asked.
QList<QDate> pencere_gunleri(int hafta, bool hafta_sonu)
{
    QList<QDate> gunler;
    // Days come out in calendar order: with weekends, the first Saturday is at index 5, between
    // the two working weeks. Moving weekends to the end is left to gunleri_sirala.
    for (int i = 0; i < hafta * 7; ++i) {
        const QDate gun = QDate(2026, 9, 14).addDays(i);
        if (hafta_sonu || gun.dayOfWeek() <= 5)
            gunler.append(gun);
    }
    return gunler;
}

/// Runs placement with the units' own load summary.
YerlesimSonucu yerlestir(const QList<SinavBirimi>& birimler, const PlanParametreleri& parametreler,
                         const QList<QDate>& gunler, const QList<Personel>& personel, int salon_adedi,
                         const QHash<int, QList<Musaitsizlik>>& musaitsizlikler = {},
                         std::optional<std::int64_t> butce = std::nullopt)
{
    // The summary has to use the same counting mode and daily limit as the placement, or the
    // limits it yields would not match the units' loads.
    const YukOzeti ozet = yuk_ozeti(birimler, parametreler.iki_asamali_sayim, parametreler.ogrenci_gunluk_sinav_siniri);
    QList<Salon> salonlar;
    // Halls share one size, the seat limit constant, so in these tests the number of halls matters
    // and not their differences. Tests of unequal halls build the grid themselves.
    for (int i = 1; i <= salon_adedi; ++i)
        salonlar.append({i, u"S%1"_s.arg(i), SALON_OGRENCI_UST_SINIRI});
    return yerlesim_bul(birimler, parametreler, ozet, gunler, personel, musaitsizlikler, salonlar, {}, butce);
}

/// Unit key -> (date, first slot) of a successful placement.
std::map<QString, std::pair<QDate, int>> yer_haritasi(const QList<SinavBirimi>& birimler, const YerlesimSonucu& sonuc)
{
    std::map<QString, std::pair<QDate, int>> harita;
    // yerler follows the order of birimler, and its day is an index into sirali_gunler, not into
    // the list the caller passed. Keying by unit makes two runs comparable even when their units
    // are ordered differently. Call it after a success, when there is a place for each unit.
    for (qsizetype b = 0; b < birimler.size(); ++b)
        harita[birimler[b].anahtar] = {sonuc.sirali_gunler[sonuc.yerler[b].gun], sonuc.yerler[b].ilk_slot};
    return harita;
}

/// Checks a successful placement against the students and the halls directly: nobody sits two
/// exams at one place or more exams a day than his limit, and no place uses more halls than exist.
void yerlesim_gecerli_mi(const QList<SinavBirimi>& birimler, const YerlesimSonucu& sonuc,
                         const PlanParametreleri& parametreler, int salon_adedi)
{
    std::map<std::pair<QString, int>, int> ogrenci_yer;
    std::map<std::pair<QString, int>, int> ogrenci_gun;
    std::map<int, int> yer_salon;
    for (qsizetype b = 0; b < birimler.size(); ++b) {
        const BirimYeri yer = sonuc.yerler[b];
        const std::optional<Desen>& desen = sonuc.desenler[b][yer.ilk_slot];
        // ASSERT leaves just this helper, not the calling test, and needs a void return type.
        // Without it an empty pattern would be dereferenced below.
        ASSERT_TRUE(desen.has_value());
        // Coverage is used rather than the session starts, so a long practical also occupies its
        // halls and students in the slots it runs into.
        for (const int slot : desen->kapsam) {
            const int p = yer.gun * sonuc.slot_sayisi + slot;
            yer_salon[p] += birimler[b].salon_sayisi;
            // The counter is raised before the comparison, so a second exam of the same student at
            // this place yields 2 and fails with his key.
            for (const QString& ogrenci : birimler[b].ogrenci_anahtarlari)
                EXPECT_EQ(++ogrenci_yer[std::make_pair(ogrenci, p)], 1) << ogrenci.toStdString();
        }
        // The daily load is added once per unit, outside the slot loop: it counts exams under the
        // chosen two-stage rule, not covered slots.
        for (const QString& ogrenci : birimler[b].ogrenci_anahtarlari)
            ogrenci_gun[{ogrenci, yer.gun}] += birimler[b].sinav_yuku(parametreler.iki_asamali_sayim);
    }
    for (const auto& [anahtar, sayi] : ogrenci_gun) {
        // A student with a raised personal limit is held to that one; the general limit applies to
        // those missing from the map.
        const auto yukseltilen = sonuc.kisisel_sinirlar.find(anahtar.first);
        EXPECT_LE(sayi, yukseltilen == sonuc.kisisel_sinirlar.end() ? parametreler.ogrenci_gunluk_sinav_siniri
                                                                    : yukseltilen->second);
    }
    for (const auto& [yer, salon] : yer_salon)
        EXPECT_LE(salon, salon_adedi);
}

// Returns {-1} for a slot that has no pattern or lies outside the list. No real coverage contains
// -1, so a comparison fails visibly instead of reading an empty optional.
QList<int> kapsam(const SinavBirimi& b, const PlanParametreleri& p, int ilk)
{
    const auto desen = yerlesim_desenleri(b, p).value(ilk);
    return desen ? desen->kapsam : QList<int>{-1};
}

} // namespace

// The first list of a Desen holds the slots where sessions start, the second the slots they cover.
// For a single short session both are just the first slot.
TEST(YerlesimDeseni, VarsayilanSaatler_IkiAsamaliSonSlottaBaslayamaz)
{
    const PlanParametreleri p;
    const QList<std::optional<Desen>> tek = yerlesim_desenleri(birim(u"Tarih"_s, u"Tarih"_s, {u"1"_s}), p);
    ASSERT_EQ(tek.size(), 6);
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(tek[slot], (Desen{{slot}, {slot}}));

    const QList<std::optional<Desen>> iki = yerlesim_desenleri(birim(u"Dil"_s, u"Edebiyat"_s, {u"1"_s}, true), p);
    EXPECT_EQ(iki[0], (Desen{{0, 1}, {0, 1}}));
    EXPECT_EQ(iki[3], (Desen{{3, 4}, {3, 4}})); // written at 11:00, practical at 13:30
    EXPECT_EQ(iki[4], (Desen{{4, 5}, {4, 5}}));
    EXPECT_FALSE(iki[5].has_value()); // nothing starts after 14:30
}

TEST(YerlesimDeseni, UzunUygulamaSonrakiSlotlariKaplar)
{
    PlanParametreleri p;
    p.uygulama_suresi_dakika = 90;
    const SinavBirimi dil = birim(u"Dil"_s, u"Edebiyat"_s, {u"1"_s}, true);
    // Two sessions start but three slots are covered: the practical that begins at slot 1 is still
    // running at 10:00, the start of slot 2.
    EXPECT_EQ(yerlesim_desenleri(dil, p)[0], (Desen{{0, 1}, {0, 1, 2}}));
    // Practical at 14:30 runs past the last slot start; it covers up to the last slot.
    EXPECT_EQ(kapsam(dil, p, 4), (QList<int>{4, 5}));
    // A written session longer than a slot pushes the practical past the slots it covers.
    p.oturum_suresi_dakika = 70;
    // The written session runs from 08:00 to 09:10 and so covers slots 0 and 1. The practical
    // starts at 10:00, slot 2, and its 90 minutes end at 11:30, past the 11:00 start of slot 3.
    EXPECT_EQ(yerlesim_desenleri(dil, p)[0], (Desen{{0, 2}, {0, 1, 2, 3}}));
}

TEST(Izgara, UzunUygulamaKapladigiSlotlardaSayilir)
{
    PlanParametreleri p;
    p.uygulama_suresi_dakika = 90;
    const QList<SinavBirimi> birimler{birim(u"Dil"_s, u"Edebiyat"_s, {u"1|9/A"_s}, true, 2),
                                      birim(u"Fizik"_s, u"Fizik"_s, {u"1|9/A"_s})};
    const auto kapsamlar = kapsamlari(birimler, p);
    // One day, six slots, three halls, ten staff, each signature with five teachers everywhere.
    ic::Izgara izgara(1, 6, std::vector<int>(3, SALON_OGRENCI_UST_SINIRI), std::vector<int>(6, 10),
                      std::vector<int>(12, 5));
    // The callbacks give a unit's exam load and a student's daily limit; the last list gives the
    // signature index of each unit. The limit of 3 is loose, so it cannot be the reason for a
    // refusal below.
    izgara.hazirla(
        birimler, [](const SinavBirimi&) { return 1; }, [](const QString&) { return 3; }, kapsamlar, {0, 1});
    ASSERT_TRUE(izgara.sigar_mi(0, 0, 0));
    izgara.yerlestir(0, 0, 0);
    // Two halls take 2 commission members and 2 invigilators, so 4 staff are booked in each
    // covered slot, the overrun slot 2 included.
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(izgara.slot_salon(slot), 2) << slot;
        EXPECT_EQ(izgara.slot_gorevli(slot), 4) << slot;
    }
    EXPECT_EQ(izgara.slot_gorevli(3), 0);
    // The day load equals the 3 covered slots, not the 6 hall-slots or the single exam.
    EXPECT_EQ(izgara.gun_yuku(0), 3);
    // Halls (2 + 1 of 3) and staff (4 + 3 of 10) would suffice here, so the shared student alone
    // causes the refusal.
    EXPECT_FALSE(izgara.sigar_mi(1, 0, 2)); // the student is still in the practical at 10:00
    EXPECT_TRUE(izgara.sigar_mi(1, 0, 3));
    // Undoing takes the same unit, day and slot as the placing and must restore the student, hall
    // and load counters together, as a backtracking search needs.
    izgara.geri_al(0, 0, 0);
    EXPECT_TRUE(izgara.sigar_mi(1, 0, 2));
    EXPECT_EQ(izgara.gun_yuku(0), 0);
    EXPECT_EQ(izgara.slot_salon(1), 0);
}

TEST(Izgara, GunlukSinirVeAlanArzi)
{
    const PlanParametreleri p;
    // Units 0 and 1 share a field with one teacher; units 0, 2 and 3 share a student.
    const QList<SinavBirimi> birimler{birim(u"A"_s, u"Fizik"_s, {u"1"_s}), birim(u"B"_s, u"Fizik"_s, {u"2"_s}),
                                      birim(u"C"_s, u"Kimya"_s, {u"1"_s}), birim(u"D"_s, u"Tarih"_s, {u"1"_s})};
    const auto kapsamlar = kapsamlari(birimler, p);
    // Signature 0: one teacher at every place; signatures 1 and 2: plenty.
    std::vector<int> arz(18, 5);
    // The supply is laid out signature by signature: signature s at place p is entry s × 6 + p.
    // The first six entries are therefore signature 0 over the whole day.
    std::fill_n(arz.begin(), 6, 1);
    // Four halls and 20 staff are more than these single-hall units can use, which leaves the
    // teacher, the student and the daily limit as possible obstacles.
    ic::Izgara izgara(1, 6, std::vector<int>(4, SALON_OGRENCI_UST_SINIRI), std::vector<int>(6, 20), arz);
    izgara.hazirla(
        birimler, [](const SinavBirimi&) { return 1; }, [](const QString&) { return 2; }, kapsamlar, {0, 0, 1, 2});
    izgara.yerlestir(0, 0, 0);
    EXPECT_FALSE(izgara.sigar_mi(1, 0, 0)); // the only physics teacher is taken
    EXPECT_TRUE(izgara.sigar_mi(1, 0, 1));
    // Sharing is about students, not fields: units 0 and 2 have student 1 in common, while 0 and 1
    // share just the teacher.
    EXPECT_TRUE(izgara.ortak_ogrenci_mi(0, 2));
    EXPECT_FALSE(izgara.ortak_ogrenci_mi(0, 1));
    izgara.yerlestir(2, 0, 1);
    // Slot 2 is free for the student and the Tarih field has teachers, so the count is what
    // decides: 1 + 1 placed, and a third would exceed 2.
    EXPECT_FALSE(izgara.sigar_mi(3, 0, 2)); // student 1 has reached the daily limit of 2
}

TEST(Izgara, AyniSaattekiBirimlerSalonlarinKoltuklarinaSigar)
{
    // Halls of 30, 30, 20 and 20 seats: four halls by count, but a 60-student unit needs both
    // large halls, and then a 50-student unit would sit in the two small ones.
    const PlanParametreleri p;
    // Traced with two halls each: 50 + 50 works as 30 + 20 twice, and 45 + 45 the same way. 60
    // takes both halls of 30 and leaves 40 seats, enough for 40 but not for 50. 55 is more than 30
    // + 20 = 50, so it also needs both large halls, and 45 no longer fits in 40.
    const struct {
        int ilk;
        int ikinci;
        bool ayni_saatte_mi;
    } durumlar[] = {{50, 50, true}, {60, 50, false}, {60, 40, true}, {45, 45, true}, {55, 45, false}};
    for (const auto& durum : durumlar) {
        const QList<SinavBirimi> birimler{
            birim(u"A"_s, u"Fizik"_s, test_planlayici::ogrenciler(durum.ilk, 1000), false, 2),
            birim(u"B"_s, u"Kimya"_s, test_planlayici::ogrenciler(durum.ikinci, 2000), false, 2)};
        const auto kapsamlar = kapsamlari(birimler, p);
        // Staff and teachers are plentiful and the two student ranges do not overlap, so seats
        // alone can separate the cases.
        ic::Izgara izgara(1, 6, {30, 30, 20, 20}, std::vector<int>(6, 20), std::vector<int>(12, 5));
        izgara.hazirla(
            birimler, [](const SinavBirimi&) { return 1; }, [](const QString&) { return 2; }, kapsamlar, {0, 1});
        ASSERT_TRUE(izgara.sigar_mi(0, 0, 0));
        izgara.yerlestir(0, 0, 0);
        EXPECT_EQ(izgara.sigar_mi(1, 0, 0), durum.ayni_saatte_mi) << durum.ilk << " + " << durum.ikinci;
        EXPECT_TRUE(izgara.sigar_mi(1, 0, 1));
        // With the first unit gone the second must fit alone in the same slot, which shows that
        // the seat check does not remember an undone placement.
        izgara.geri_al(0, 0, 0);
        EXPECT_TRUE(izgara.sigar_mi(1, 0, 0));
    }
}

TEST(Izgara, EnBuyukSalonlaraSigmayanBirimKoltukDenetimindenGecmez)
{
    // Four halls of 30 seats: two 2-hall units of 60 fit side by side; a unit given fewer halls
    // than its students need fits nowhere, however few halls are in use.
    const PlanParametreleri p;
    // Two halls hold at most 60. A unit of 70 is refused even on an empty grid, and 61 is one
    // student too many although two halls are still unused.
    const struct {
        int ilk;
        int ikinci;
        bool ilk_sigar_mi;
        bool ikinci_sigar_mi;
    } durumlar[] = {{60, 60, true, true}, {70, 50, false, true}, {60, 61, true, false}};
    for (const auto& durum : durumlar) {
        const QList<SinavBirimi> birimler{
            birim(u"A"_s, u"Fizik"_s, test_planlayici::ogrenciler(durum.ilk, 1000), false, 2),
            birim(u"B"_s, u"Kimya"_s, test_planlayici::ogrenciler(durum.ikinci, 2000), false, 2)};
        ic::Izgara izgara(1, 6, {30, 30, 30, 30}, std::vector<int>(6, 20), std::vector<int>(12, 5));
        izgara.hazirla(
            birimler, [](const SinavBirimi&) { return 1; }, [](const QString&) { return 2; }, kapsamlari(birimler, p),
            {0, 1});
        EXPECT_EQ(izgara.sigar_mi(0, 0, 0), durum.ilk_sigar_mi) << durum.ilk;
        // A refused unit is not placed, so in the 70 + 50 case the second unit is tested against
        // an empty grid.
        if (durum.ilk_sigar_mi)
            izgara.yerlestir(0, 0, 0);
        EXPECT_EQ(izgara.sigar_mi(1, 0, 0), durum.ikinci_sigar_mi) << durum.ilk << " + " << durum.ikinci;
    }
}

// Runs the same seven units first with enough halls and then with too few, to fix both the chosen
// slots and the record left by an exhausted budget.
TEST(Yerlesim, YediTekSalonluBirimBirGunde)
{
    PlanParametreleri p;
    p.hedef_gun_sayisi = 1;
    QList<SinavBirimi> birimler;
    QList<Personel> personel;
    const QStringList dersler{u"Biyoloji"_s, u"Coğrafya"_s, u"Felsefe"_s, u"Fizik"_s,
                              u"Kimya"_s,    u"Tarih"_s,    u"Ziraat"_s};
    for (qsizetype i = 0; i < dersler.size(); ++i) {
        // Each unit has its own student and field, so no two units conflict; just halls and staff
        // limit what can run together. Two units at once need 6 of the 7 teachers.
        birimler.append(birim(dersler[i], dersler[i], {u"%1|9/A"_s.arg(i)}));
        personel.append(ogretmen(static_cast<int>(i) + 1, dersler[i]));
    }
    const QList<QDate> gunler{QDate(2026, 9, 14)};

    // Two halls and seven teachers: room for two sessions at once.
    const YerlesimSonucu iki = yerlestir(birimler, p, gunler, personel, 2);
    ASSERT_EQ(iki.durum, YerlesimDurumu::BASARILI);
    EXPECT_EQ(iki.gun_sayisi, 1);
    // Six courses take the six empty slots in turn, and the seventh has to double up.
    QList<int> slotlar;
    for (const BirimYeri& yer : iki.yerler)
        slotlar.append(yer.ilk_slot);
    // Ties go by Turkish order of the course name: the last course shares the 08:00 slot.
    EXPECT_EQ(slotlar, (QList<int>{0, 1, 2, 3, 4, 5, 0}));

    // One hall gives six places for seven units, so no solution exists. The small budget ends the
    // hopeless search early.
    const YerlesimSonucu tek = yerlestir(birimler, p, gunler, personel, 1, {}, 500);
    EXPECT_EQ(tek.durum, YerlesimDurumu::BULUNAMADI);
    ASSERT_EQ(tek.denemeler.size(), 1);
    EXPECT_EQ(tek.denemeler[0].dugum_butcesi, 500);
    // The node count passes the budget before the search stops, so it is greater than 500 and not
    // equal to it.
    EXPECT_GT(tek.denemeler[0].dugum, 500);
    ASSERT_TRUE(tek.son_izgara.has_value());
    EXPECT_EQ(tek.son_izgara->gorevli, 42); // seven teachers in six slots
}

// A field without an eligible teacher leaves its unit no place at all. Placement must report that
// without visiting a node and still fill the data that the diagnosis reads.
TEST(Yerlesim, OgretmeniOlmayanAlanBosAlanIleHemenBiter)
{
    PlanParametreleri p;
    p.hedef_gun_sayisi = 2;
    const QList<SinavBirimi> birimler{birim(u"Müzik"_s, u"Müzik"_s, {u"1"_s}), birim(u"Tarih"_s, u"Tarih"_s, {u"2"_s})};
    // The only music teacher is a guidance counsellor: no duty for him.
    const QList<Personel> personel{ogretmen(1, u"Tarih"_s), ogretmen(2, u"Tarih"_s), ogretmen(3, u"Tarih"_s),
                                   ogretmen(4, u"Müzik"_s, u"Psikolojik Danışman"_s)};
    const YerlesimSonucu sonuc = yerlestir(birimler, p, pencere_gunleri(1, false), personel, 2);
    EXPECT_EQ(sonuc.durum, YerlesimDurumu::BULUNAMADI);
    ASSERT_EQ(sonuc.denemeler.size(), 1);
    EXPECT_EQ(sonuc.denemeler[0].dugum, 0);
    EXPECT_EQ(sonuc.uygun_personel, (QList<int>{1, 2, 3}));
    // The signature is reached through birim_imzalari, so the check does not rely on the order of
    // imzalar.
    const BransImzasi& muzik = sonuc.imzalar[sonuc.birim_imzalari[0]];
    EXPECT_EQ(muzik.ad, u"Müzik"_s);
    EXPECT_EQ(muzik.arz, 0);
    // The last grid is kept even though nothing was searched; its field capacities use the same
    // signature index.
    EXPECT_EQ(sonuc.son_izgara->brans[sonuc.birim_imzalari[0]], 0);
}

TEST(Yerlesim, HaftaSonuHaftaIciGunlerindenSonra)
{
    // One slot a day and one hall: eleven units need eleven days, and ten are weekdays.
    PlanParametreleri p;
    p.hafta_sonu_kullan = true;
    p.slot_saatleri = {QTime(9, 0)};
    QList<SinavBirimi> birimler;
    QList<Personel> personel;
    for (int i = 0; i < 11; ++i) {
        // The two-digit padding makes text order agree with number order: Ders 02 comes before
        // Ders 10.
        birimler.append(birim(u"Ders %1"_s.arg(i, 2, 10, QChar(u'0')), u"Tarih"_s, {u"%1|9/A"_s.arg(i)}));
        personel.append(ogretmen(i + 1, u"Tarih"_s));
    }
    QList<QDate> gunler = pencere_gunleri(2, true);
    // The window is handed over backwards, so the weekday-first order checked below has to come
    // from placement itself.
    std::reverse(gunler.begin(), gunler.end());

    const YerlesimSonucu sonuc = yerlestir(birimler, p, gunler, personel, 1);
    ASSERT_EQ(sonuc.durum, YerlesimDurumu::BASARILI);
    for (int d = 0; d < 10; ++d)
        EXPECT_LE(sonuc.sirali_gunler[d].dayOfWeek(), 5) << d;
    EXPECT_EQ(sonuc.sirali_gunler[10], QDate(2026, 9, 19)); // the first Saturday
    // The upper bound is the whole two-week window, while the plan uses just 11 of its days.
    EXPECT_EQ(sonuc.ust_gun_sayisi, 14);
    EXPECT_EQ(sonuc.gun_sayisi, 11);

    QList<int> denenen;
    for (const DenemeIstatistigi& deneme : sonuc.denemeler) {
        denenen.append(deneme.gun_sayisi);
        // Ten days is the case where the plan has used up the weekdays and would have to open a
        // weekend next; it gets the larger budget before that step. The other day counts get the
        // ordinary trial budget.
        const bool genis = deneme.gun_sayisi == 10;
        EXPECT_EQ(deneme.dugum_butcesi, genis ? HEDEF_GUN_DUGUM_BUTCESI : DENEME_DUGUM_BUTCESI) << deneme.gun_sayisi;
        EXPECT_EQ(deneme.basarili_mi, deneme.gun_sayisi == 11);
    }
    // The day count grows by one after each failure and the search stops at the first success.
    // With one unit a day, 5 to 10 days cannot hold eleven units.
    EXPECT_EQ(denenen, (QList<int>{5, 6, 7, 8, 9, 10, 11}));
    // Days are sorted because which unit gets which day is not the point here, just that eleven
    // units fill eleven different days.
    QList<int> gunler_kullanilan;
    for (const BirimYeri& yer : sonuc.yerler)
        gunler_kullanilan.append(yer.gun);
    std::sort(gunler_kullanilan.begin(), gunler_kullanilan.end());
    EXPECT_EQ(gunler_kullanilan, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// Shows that a limit raised by the load summary reaches the grid. With the general limit the
// common student's fifteen exams could not be placed in five days.
TEST(Yerlesim, YukseltilenSinirIzgaradaKullanilir)
{
    // Fifteen exams of one student in a five-day window: three a day, with six slots.
    const PlanParametreleri p;
    QList<SinavBirimi> birimler;
    QList<Personel> personel;
    for (int i = 0; i < 15; ++i) {
        const QString ders = u"Ders %1"_s.arg(i, 2, 10, QChar(u'0'));
        birimler.append(birim(ders, ders, {u"900|12/A"_s, u"%1|9/A"_s.arg(i)}));
        personel.append(ogretmen(2 * i + 1, ders));
        personel.append(ogretmen(2 * i + 2, ders));
    }
    const YerlesimSonucu sonuc = yerlestir(birimler, p, pencere_gunleri(1, false), personel, 3);
    ASSERT_EQ(sonuc.durum, YerlesimDurumu::BASARILI);
    EXPECT_EQ(sonuc.gun_sayisi, 5);
    // The other students sit one exam each, so a single entry is expected: 15 exams / 5 days = 3.
    EXPECT_EQ(sonuc.kisisel_sinirlar, (std::map<QString, int>{{u"900|12/A"_s, 3}}));
    std::map<int, int> gun_basina;
    for (const BirimYeri& yer : sonuc.yerler)
        ++gun_basina[yer.gun];
    // There is no slack: 5 days × 3 exams is exactly 15, so each day must hold three.
    EXPECT_EQ(gun_basina, (std::map<int, int>{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}));
}

TEST(Yerlesim, MusaitOlmayanOgretmenYeriKapatir)
{
    PlanParametreleri p;
    p.hedef_gun_sayisi = 2;
    const QList<SinavBirimi> birimler{birim(u"Fizik"_s, u"Fizik"_s, {u"1"_s})};
    // A single hall needs 2 + 1 = 3 staff and there are exactly three people, one of them the sole
    // physics teacher. His absence closes a place twice over.
    const QList<Personel> personel{ogretmen(1, u"Fizik"_s), ogretmen(2, u"Tarih"_s), ogretmen(3, u"Tarih"_s)};
    Musaitsizlik pazartesi;
    pazartesi.personel_kimligi = 1;
    // Weekdays count from 0 for Monday here, one less than QDate::dayOfWeek().
    pazartesi.hafta_gunu = 0;
    const YerlesimSonucu sonuc = yerlestir(birimler, p, pencere_gunleri(1, false), personel, 1, {{1, {pazartesi}}});
    ASSERT_EQ(sonuc.durum, YerlesimDurumu::BASARILI);
    EXPECT_EQ(sonuc.sirali_gunler[sonuc.yerler[0].gun], QDate(2026, 9, 15));
    EXPECT_EQ(sonuc.musait_kumeleri[0], (QList<int>{2, 3}));
    // Index 6 is 1 × 6 + 0, the first slot of the second day, Tuesday.
    EXPECT_EQ(sonuc.musait_kumeleri[6], (QList<int>{1, 2, 3}));
}

// Covers the two outcomes decided before a search begins: a fixed day count that a student's load
// cannot meet, and an empty date window.
TEST(Yerlesim, SabitGunSayisiSinirlaraYetmez_GunYok)
{
    PlanParametreleri p;
    p.hedef_gun_sayisi = 2;
    QList<SinavBirimi> birimler;
    for (int i = 0; i < 9; ++i)
        birimler.append(birim(u"Ders %1"_s.arg(i), u"Tarih"_s, {u"900|12/A"_s}));
    const QList<Personel> personel{ogretmen(1, u"Tarih"_s), ogretmen(2, u"Tarih"_s), ogretmen(3, u"Tarih"_s)};
    const YerlesimSonucu sonuc = yerlestir(birimler, p, pencere_gunleri(1, false), personel, 1);
    EXPECT_EQ(sonuc.durum, YerlesimDurumu::SINIR_YETMEZ);
    EXPECT_TRUE(sonuc.sinir_iletisi.startsWith(u"2 günlük planda"_s)) << sonuc.sinir_iletisi.toStdString();
    // Nine exams in two days would mean 5 on one of them; the message names three days, which is 3
    // a day.
    EXPECT_TRUE(sonuc.sinir_iletisi.contains(u"Bu yük en az 3 gün ister."_s));
    EXPECT_TRUE(sonuc.denemeler.isEmpty());

    // With the same overloaded student and no dates, the missing days are reported and not the
    // limit.
    EXPECT_EQ(yerlestir(birimler, p, {}, personel, 1).durum, YerlesimDurumu::GUN_YOK);
}

TEST(Yerlesim, AyniGirdiAyniYerlesim_SiraDegisseDe)
{
    // A small school drawn from a fixed seed: 150 students (three words of student bits),
    // 12 courses at three levels, one of them two-stage.
    std::mt19937 zar(20260914);
    QList<SorumlulukKaydi> kayitlar;
    for (int ogrenci = 0; ogrenci < 150; ++ogrenci) {
        const int ders_sayisi = 1 + static_cast<int>(zar() % 4);
        // Draws are not filtered, so a student may get the same course twice, at the same or
        // another level. Unit building has to cope with that.
        for (int k = 0; k < ders_sayisi; ++k) {
            SorumlulukKaydi kayit;
            kayit.okul_no = QString::number(1000 + ogrenci);
            kayit.sube = u"%1/A"_s.arg(10 + ogrenci % 3);
            kayit.sinif_duzeyi = 9 + static_cast<int>(zar() % 3);
            kayit.ders_adi = u"Ders %1"_s.arg(zar() % 12);
            kayitlar.append(kayit);
        }
    }
    QHash<QString, DersAyari> ayarlar;
    QList<Personel> personel;
    for (int d = 0; d < 12; ++d) {
        DersAyari ayar;
        ayar.brans = u"Alan %1"_s.arg(d % 8);
        ayar.iki_asamali_mi = d == 3;
        ayarlar.insert(u"Ders %1"_s.arg(d), ayar);
    }
    // Twenty people over eight fields give three teachers to fields 0 to 3 and two to fields 4 to
    // 7.
    for (int k = 0; k < 20; ++k)
        personel.append(ogretmen(k + 1, u"Alan %1"_s.arg(k % 8)));
    // These halls are used for building the units; yerlestir makes its own two halls for the
    // placement.
    const QList<Salon> salonlar{{1, u"A"_s, 30}, {2, u"B"_s, 25}};
    PlanParametreleri p;
    p.hedef_gun_sayisi = 3;

    // Units are rebuilt from the records on each call, so a shuffled record list tests unit
    // building as well as placement. A success is also checked against the rules directly, since
    // two runs could agree on an invalid plan.
    const auto calistir = [&](const QList<SorumlulukKaydi>& girdi, const QList<Personel>& kisiler) {
        const QList<SinavBirimi> birimler = birimleri_olustur(girdi, ayarlar, salonlar);
        const YerlesimSonucu sonuc = yerlestir(birimler, p, pencere_gunleri(1, false), kisiler, 2);
        EXPECT_EQ(sonuc.durum, YerlesimDurumu::BASARILI);
        if (sonuc.durum == YerlesimDurumu::BASARILI)
            yerlesim_gecerli_mi(birimler, sonuc, p, 2);
        // A failed run gives an empty map. The explicit type is needed because both arms of the
        // conditional must agree.
        return sonuc.durum == YerlesimDurumu::BASARILI ? yer_haritasi(birimler, sonuc)
                                                       : std::map<QString, std::pair<QDate, int>>{};
    };
    const auto ilk = calistir(kayitlar, personel);
    // This also stops two failed runs, with two empty maps, from passing as equal.
    EXPECT_GE(ilk.size(), 12u);
    EXPECT_EQ(calistir(kayitlar, personel), ilk);

    // The shuffled order may differ between standard libraries, which does no harm: the expected
    // result is the same for any order. People keep their ids; just their position in the list
    // changes.
    std::shuffle(kayitlar.begin(), kayitlar.end(), zar);
    std::shuffle(personel.begin(), personel.end(), zar);
    EXPECT_EQ(calistir(kayitlar, personel), ilk);
}

TEST(Yerlesim, ImzaVeGunSirasi)
{
    SinavBirimi sanat = birim(u"Sanat"_s, u" MÜZİK "_s, {u"1"_s});
    // The unit's own field and its equivalents are trimmed, lowered by Turkish rules, freed of
    // blanks and duplicates, and sorted. The capital İ must become a plain i, or MÜZİK and müzik
    // would count as two fields.
    sanat.esdeger_branslar = {u"Görsel Sanatlar"_s, u""_s, u"müzik"_s};
    EXPECT_EQ(brans_imzasi(sanat), (QStringList{u"görsel sanatlar"_s, u"müzik"_s}));

    const QList<QDate> sirali = gunleri_sirala(pencere_gunleri(2, true));
    ASSERT_EQ(sirali.size(), 14);
    // Ten weekdays fill indexes 0 to 9, ending on the second Friday; the four weekend days follow
    // in date order.
    EXPECT_EQ(sirali[9], QDate(2026, 9, 25));
    EXPECT_EQ(sirali.mid(10),
              (QList<QDate>{QDate(2026, 9, 19), QDate(2026, 9, 20), QDate(2026, 9, 26), QDate(2026, 9, 27)}));
}

/// One Monday of ten hourly slots and two halls. Nine history units, each pair sharing a
/// student, need nine different slots; the history teachers are away at 17:00. The music unit
/// needs both halls and its teacher only at 08:00 or 17:00.
struct TarihMuzikOkulu {
    PlanParametreleri p;
    QList<SinavBirimi> birimler;
    QList<Personel> personel;
    QHash<int, QList<Musaitsizlik>> musaitsizlikler;
    const QList<QDate> gunler{QDate(2026, 9, 14)};

    TarihMuzikOkulu()
    {
        p.hedef_gun_sayisi = 1;
        p.slot_saatleri.clear();
        for (int saat = 8; saat <= 17; ++saat)
            p.slot_saatleri.append(QTime(saat, 0));
        QList<QStringList> ogrenciler(9);
        int numara = 100;
        for (int a = 0; a < 9; ++a)
            for (int b = a + 1; b < 9; ++b) {
                ogrenciler[a].append(u"%1|9/A"_s.arg(numara));
                ogrenciler[b].append(u"%1|9/A"_s.arg(numara++));
            }
        birimler = {birim(u"Müzik"_s, u"Müzik"_s, test_planlayici::ogrenciler(40, 500), false, 2)};
        for (int a = 0; a < 9; ++a)
            birimler.append(birim(u"Tarih %1"_s.arg(a), u"Tarih"_s, ogrenciler[a]));
        personel = {ogretmen(1, u"Tarih"_s), ogretmen(2, u"Tarih"_s), ogretmen(3, u"Müzik"_s)};
        for (int kimlik = 4; kimlik <= 8; ++kimlik)
            personel.append(ogretmen(kimlik, u"Kimya"_s));
        for (const int kimlik : {1, 2})
            musaitsizlikler[kimlik] = {Musaitsizlik{kimlik, 0, QTime(16, 50), QTime(18, 0)}};
        musaitsizlikler[3] = {Musaitsizlik{3, 0, QTime(8, 45), QTime(16, 45)}};
    }

    YerlesimSonucu yerlestir(std::optional<std::int64_t> butce = std::nullopt) const
    {
        return ::yerlestir(birimler, p, gunler, personel, 2, musaitsizlikler, butce);
    }
};

/// Music at 17:00 and the history units on the nine other slots, one each.
void muzik_sonda_tarihler_ayri(const YerlesimSonucu& sonuc)
{
    ASSERT_EQ(sonuc.durum, YerlesimDurumu::BASARILI);
    EXPECT_EQ(sonuc.yerler[0], (BirimYeri{0, 9}));
    QList<int> tarih_slotlari;
    for (int a = 1; a <= 9; ++a)
        tarih_slotlari.append(sonuc.yerler[a].ilk_slot);
    std::sort(tarih_slotlari.begin(), tarih_slotlari.end());
    EXPECT_EQ(tarih_slotlari, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Yerlesim, DuzAramaTakilincaYenidenBaslatmaliAramaBulur)
{
    // The plain search seats the music unit first (fewest places) at 08:00, the earlier one,
    // and then has to refute nine history units in eight slots one order at a time. The
    // restarted search learns that the history units are the hard ones and places music at 17:00.
    const TarihMuzikOkulu okul;
    const YerlesimSonucu sonuc = okul.yerlestir();
    ASSERT_EQ(sonuc.denemeler.size(), 2);
    EXPECT_FALSE(sonuc.denemeler[0].basarili_mi);
    EXPECT_FALSE(sonuc.denemeler[0].yeniden_baslatmali_mi);
    EXPECT_EQ(sonuc.denemeler[0].dugum_butcesi, HEDEF_GUN_DUGUM_BUTCESI);
    EXPECT_TRUE(sonuc.denemeler[1].basarili_mi);
    EXPECT_TRUE(sonuc.denemeler[1].yeniden_baslatmali_mi);
    muzik_sonda_tarihler_ayri(sonuc);
    EXPECT_EQ(okul.yerlestir().yerler, sonuc.yerler);
}

TEST(Yerlesim, DerinAramalarinDugumuBitinceOnarimBulur)
{
    // With 30 nodes neither depth-first search gets past music at 08:00; the repair search
    // takes a history unit out of the way instead and finds the day's placement.
    const TarihMuzikOkulu okul;
    const YerlesimSonucu sonuc = okul.yerlestir(30);
    ASSERT_EQ(sonuc.denemeler.size(), 3);
    EXPECT_FALSE(sonuc.denemeler[0].basarili_mi);
    EXPECT_FALSE(sonuc.denemeler[1].basarili_mi);
    EXPECT_TRUE(sonuc.denemeler[2].onarimli_mi);
    EXPECT_TRUE(sonuc.denemeler[2].basarili_mi);
    EXPECT_LE(sonuc.denemeler[2].dugum, sonuc.denemeler[2].dugum_butcesi);
    muzik_sonda_tarihler_ayri(sonuc);
    EXPECT_FALSE(sonuc.karar_verilemedi_mi);
    EXPECT_EQ(okul.yerlestir(30).yerler, sonuc.yerler);
}
