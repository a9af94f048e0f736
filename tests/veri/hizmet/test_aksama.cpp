// Repairing a plan after a teacher's absence or a hall loss: only what the loss breaks changes.
#include "destek_hizmet.h"
#include "destek_okul.h"
#include "veri/hizmet/hizmet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace hizmet;
using namespace hizmet::test;
using cekirdek::Gorevlendirme;
using cekirdek::GorevRolu;
using cekirdek::Oturum;
using cekirdek::Plan;

namespace {

// This date is a Monday, and the day numbers passed to the helpers count from it: 0 is Monday, 1
// is Tuesday, 4 is Friday.
const QDate PAZARTESI(2026, 9, 14);
const QTime S8(8, 0);
const QTime S9(9, 0);
const QTime S10(10, 0);

// Each session as a comparable row, with its assignments.
QStringList oturum_satirlari(const Plan& plan)
{
    // The key is the first word of each row, because farklar cuts it back out at the first space;
    // session keys must therefore contain no space. Locks, weekend reasons and assignment reasons
    // are not part of a row, so a change in those alone goes unnoticed here.
    QStringList satirlar;
    for (const Oturum& o : plan.oturumlar) {
        QStringList parcalar{o.anahtar, o.tarih.toString(Qt::ISODate), o.saat.toString(u"HH:mm"_s)};
        // Halls are appended in their stored order, so the same halls in another order count as a
        // difference.
        for (const int s : o.salon_kimlikleri)
            parcalar.append(QString::number(s));
        // An assignment without a hall is written with hall 0, which keeps "no hall" distinct from
        // a real hall id in the comparison.
        for (const Gorevlendirme& g : plan.oturum_gorevleri(o.anahtar))
            parcalar.append(
                u"%1/%2/%3"_s.arg(g.personel_kimligi).arg(cekirdek::metne(g.rol)).arg(g.salon_kimligi.value_or(0)));
        satirlar.append(parcalar.join(u' '));
    }
    return satirlar;
}

// Rows that differ between two plans of the same sessions.
QStringList farklar(const Plan& once, const Plan& sonra)
{
    // Rows are matched by position, not by key, so both plans must list their sessions in the same
    // order. Past the end of the shorter list value(i) gives an empty string, so a session missing
    // from the second plan is reported instead of reading out of range.
    const QStringList a = oturum_satirlari(once);
    const QStringList b = oturum_satirlari(sonra);
    QStringList fark;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (a.value(i) != b.value(i))
            fark.append(a.value(i).section(u' ', 0, 0));
    }
    return fark;
}

// Most minus fewest duties in the plan among the teachers who take any.
int yayilim(const Plan& plan, const QList<int>& kisiler)
{
    // A listed teacher without any duty counts as 0 and so widens the spread. The list must not be
    // empty, because the result dereferences both iterators.
    QList<int> sayilar;
    for (const int k : kisiler)
        sayilar.append(int(std::count_if(plan.gorevlendirmeler.begin(), plan.gorevlendirmeler.end(),
                                         [&](const Gorevlendirme& g) { return g.personel_kimligi == k; })));
    const auto [az, cok] = std::minmax_element(sayilar.begin(), sayilar.end());
    return *cok - *az;
}

// Fixture for repairs on a plan that each test builds in memory. The repair functions hand back a
// repaired copy, so plan stays the "before" side that farklar compares with.
class Aksama : public KucukOkulPlani {
protected:
    // gun is the day offset from Monday, and halls are given by their number in the sample school.
    // A session gets the first two teachers of its subject as commission and the third teacher of
    // gozcu_bransi as proctor; the expected substitutes below depend on this.
    void oturum_ekle(const QString& anahtar, const QString& ders, int gun, const QTime& saat,
                     const QList<int>& salonlar, const QList<int>& ogrenciler, const QString& gozcu_bransi)
    {
        test::oturum_ekle(plan, okul, anahtar, ders, gun, saat, salonlar, ogrenciler, gozcu_bransi);
    }

    // The same date is used as first and last day, so the absence covers exactly one day. The
    // reason given here is the text that must later appear in the availability list.
    GorevliYoklugu yokluk(const QString& ad, int gun) const
    {
        return {kisi(ad), PAZARTESI.addDays(gun), PAZARTESI.addDays(gun), {}, {}, u"raporlu"_s};
    }

    void SetUp() override { plan.parametreler = p1_parametreleri(); }
};

// The absent teacher sits on the commissions of "mat-1" on Monday and "mat-2" on Tuesday, while
// "fiz-1" is on Monday without him. One proposal is therefore expected: neither the right day nor
// the right person is enough by itself.
TEST_F(Aksama, YalnizIzinliGunundekiGorevlerUygunVeBosKisiyeGecer)
{
    oturum_ekle(u"mat-1"_s, u"Matematik"_s, 0, S8, {1}, {0, 1}, u"Tarih"_s);
    oturum_ekle(u"mat-2"_s, u"Matematik"_s, 1, S8, {1}, {2, 3}, u"Tarih"_s);
    oturum_ekle(u"fiz-1"_s, u"Fizik"_s, 0, S10, {2}, {4}, u"Tarih"_s);
    const int izinli = kisi(u"Matematik Öğretmeni 1"_s);

    const QList<YedekOnerisi> oneriler = yedek_gorevlileri_oner(db.vt, plan, yokluk(u"Matematik Öğretmeni 1"_s, 0));
    ASSERT_EQ(oneriler.size(), 1);
    EXPECT_EQ(oneriler[0].oturum_anahtari, u"mat-1"_s);
    // Asserted rather than expected, because the following lines dereference the optional.
    ASSERT_TRUE(oneriler[0].yeni_kimlik);
    // The commission keeps two field teachers: the third one is free, the deputy is a field
    // teacher too but an administrator.
    EXPECT_EQ(*oneriler[0].yeni_kimlik, kisi(u"Matematik Öğretmeni 3"_s));
    for (const GorevliAdayi& a : oneriler[0].adaylar)
        EXPECT_TRUE(a.uygun_mu && a.alan_mi) << a.ad.toStdString();

    // Each choice names the session, the person leaving and the person coming in. The proposal
    // step changes nothing by itself; the chosen rows are passed on here with the same absence.
    const DuzeltilmisPlan sonuc = yedekleri_uygula(db.vt, plan, yokluk(u"Matematik Öğretmeni 1"_s, 0),
                                                   {{u"mat-1"_s, izinli, *oneriler[0].yeni_kimlik}});
    ASSERT_TRUE(sonuc.sonuc.uygulandi) << sonuc.sonuc.mesaj().toStdString();
    EXPECT_EQ(farklar(plan, sonuc.plan), QStringList{u"mat-1"_s});
    EXPECT_EQ(sonuc.plan.oturum_gorevleri(u"mat-2"_s), plan.oturum_gorevleri(u"mat-2"_s));
    const QList<int> kisiler = {izinli, kisi(u"Matematik Öğretmeni 2"_s), kisi(u"Matematik Öğretmeni 3"_s)};
    // Worked through: before the repair teachers 1, 2 and 3 have 2, 2 and 0 duties, a spread of 2.
    // Moving "mat-1" from teacher 1 to teacher 3 gives 1, 2 and 1, a spread of 1, well inside the
    // allowed 3.
    EXPECT_LE(yayilim(sonuc.plan, kisiler), yayilim(plan, kisiler) + 1);
    EXPECT_TRUE(std::none_of(bulgu_metinleri(plani_dogrula(db.vt, sonuc.plan)).begin(),
                             bulgu_metinleri(plani_dogrula(db.vt, sonuc.plan)).end(),
                             [](const QString& b) { return b.startsWith(u"SP-09"_s); }));
    // Applying the substitutes also stores the absence itself as an availability entry, with its
    // reason.
    const QList<MusaitlikSatiri> kayitlar = musaitlik_listesi(db.vt, izinli);
    ASSERT_EQ(kayitlar.size(), 1);
    EXPECT_EQ(kayitlar[0].aciklama, u"raporlu"_s);
}

// Two duties of the same absent teacher on one day: the one at 08:00 has nobody to take it, the
// one at 10:00 does. The first must not block the repair of the second.
TEST_F(Aksama, AdaySizGorevNedeniyleAdlandirilirDigerleriUygulanir)
{
    oturum_ekle(u"mat-1"_s, u"Matematik"_s, 0, S8, {1}, {0, 1}, u"Tarih"_s);
    // At 08:00 the third Matematik teacher and the deputy are busy elsewhere.
    oturum_ekle(u"fiz-1"_s, u"Fizik"_s, 0, S8, {2}, {4}, u"Matematik"_s);
    oturum_ekle(u"tar-1"_s, u"Tarih"_s, 0, S8, {3}, {5}, u"Fizik"_s);
    // The proctor is the last assignment that oturum_ekle appends, so this line must directly
    // follow the "tar-1" call. It replaces the Fizik proctor with the deputy, who would otherwise
    // be a free field teacher at 08:00.
    plan.gorevlendirmeler.last().personel_kimligi = kisi(u"Müdür Yardımcısı"_s);
    oturum_ekle(u"mat-2"_s, u"Matematik"_s, 0, S10, {1}, {2, 3}, u"Tarih"_s);
    const int izinli = kisi(u"Matematik Öğretmeni 1"_s);

    const QList<YedekOnerisi> oneriler = yedek_gorevlileri_oner(db.vt, plan, yokluk(u"Matematik Öğretmeni 1"_s, 0));
    ASSERT_EQ(oneriler.size(), 2);
    // Matematik 2 is already on this commission, Matematik 3 proctors "fiz-1" and the deputy
    // watches "tar-1". With no candidate left the proposal is still returned, with an empty list
    // and a readable reason.
    EXPECT_FALSE(oneriler[0].yeni_kimlik);
    EXPECT_TRUE(oneriler[0].adaylar.isEmpty());
    EXPECT_EQ(oneriler[0].neden, u"bu saatte Matematik alanından boş öğretmen yok"_s);
    ASSERT_TRUE(oneriler[1].yeni_kimlik);
    EXPECT_EQ(*oneriler[1].yeni_kimlik, kisi(u"Matematik Öğretmeni 3"_s));

    // The duty without a candidate is simply left out of the choices. The call still succeeds and
    // "mat-1" keeps its absent teacher, which is why farklar names "mat-2" alone.
    const DuzeltilmisPlan sonuc = yedekleri_uygula(db.vt, plan, yokluk(u"Matematik Öğretmeni 1"_s, 0),
                                                   {{u"mat-2"_s, izinli, *oneriler[1].yeni_kimlik}});
    ASSERT_TRUE(sonuc.sonuc.uygulandi) << sonuc.sonuc.mesaj().toStdString();
    EXPECT_EQ(farklar(plan, sonuc.plan), QStringList{u"mat-2"_s});
}

TEST_F(Aksama, AyniSaatteIkiYedekAyniKisiyeVerilmez)
{
    // Two overlapping sessions, both proctored by the absent teacher: one free teacher cannot
    // take both.
    oturum_ekle(u"mat-1"_s, u"Matematik"_s, 0, S8, {1}, {0, 1}, u"Tarih"_s);
    // A start at 08:20 falls inside the exam that began at 08:00, so the clash has to be found
    // from overlapping times and not from equal start times.
    oturum_ekle(u"fiz-1"_s, u"Fizik"_s, 0, QTime(8, 20), {2}, {4}, u"Tarih"_s);
    const QList<YedekOnerisi> oneriler = yedek_gorevlileri_oner(db.vt, plan, yokluk(u"Tarih Öğretmeni 3"_s, 0));
    ASSERT_EQ(oneriler.size(), 2);
    ASSERT_TRUE(oneriler[0].yeni_kimlik && oneriler[1].yeni_kimlik);
    EXPECT_NE(*oneriler[0].yeni_kimlik, *oneriler[1].yeni_kimlik);
    // The person proposed for the first session is already missing from the second candidate list,
    // so a user choosing by hand from the list cannot pick the same person twice either.
    for (const GorevliAdayi& a : oneriler[1].adaylar)
        EXPECT_NE(a.kimlik, *oneriler[0].yeni_kimlik);
}

TEST_F(Aksama, KayipSalonunOturumlariBosSalonaGecerSigmayanTasinir)
{
    // At 08:00 two halls stay free; at 10:00 every other hall is taken.
    oturum_ekle(u"mat-1"_s, u"Matematik"_s, 0, S8, {2}, {0, 1, 2}, u"Tarih"_s);
    oturum_ekle(u"fiz-1"_s, u"Fizik"_s, 0, S8, {1}, {3}, u"Tarih"_s);
    oturum_ekle(u"mat-2"_s, u"Matematik"_s, 0, S10, {1}, {4}, u"Fizik"_s);
    oturum_ekle(u"fiz-2"_s, u"Fizik"_s, 0, S10, {3}, {5}, u"Tarih"_s);
    oturum_ekle(u"tar-2"_s, u"Tarih"_s, 0, S10, {4}, {6}, u"İngilizce"_s);
    oturum_ekle(u"ing-2"_s, u"İngilizce"_s, 0, S10, {2}, {7, 8}, u"Matematik"_s);
    oturum_ekle(u"mat-3"_s, u"Matematik"_s, 1, S10, {2}, {9}, u"Tarih"_s);

    // The loss is a hall with a first and last day, here Monday alone.
    const SalonKaybiSonucu sonuc = salon_kaybini_duzelt(db.vt, plan, {salon(2), PAZARTESI, PAZARTESI});
    ASSERT_TRUE(sonuc.duzeltme.sonuc.uygulandi) << sonuc.duzeltme.sonuc.mesaj().toStdString();
    // "mat-3" also sits in the lost hall but on Tuesday, so it must not be reported.
    ASSERT_EQ(sonuc.oturumlar.size(), 2);
    EXPECT_EQ(sonuc.oturumlar[0].oturum_anahtari, u"mat-1"_s);
    EXPECT_EQ(sonuc.oturumlar[0].tur, SalonDuzeltmesi::Tur::SALON_DEGISTI);
    // The smallest free hall that seats them.
    EXPECT_EQ(sonuc.oturumlar[0].yeni_salonlar, QList<int>{salon(4)});
    EXPECT_EQ(sonuc.oturumlar[1].oturum_anahtari, u"ing-2"_s);
    EXPECT_EQ(sonuc.oturumlar[1].tur, SalonDuzeltmesi::Tur::TASINDI);
    // No session in this plan starts at 09:00, so the move stays on the same day and goes just one
    // hour earlier.
    EXPECT_EQ(std::pair(sonuc.oturumlar[1].yeni_tarih, sonuc.oturumlar[1].yeni_saat), std::pair(PAZARTESI, S9));

    const Plan& yeni = sonuc.duzeltme.plan;
    // farklar lists keys in plan order, so "mat-1" comes before "ing-2". Any third key would mean
    // that a session the loss does not touch was changed.
    EXPECT_EQ(farklar(plan, yeni), (QStringList{u"mat-1"_s, u"ing-2"_s}));
    EXPECT_EQ(yeni.oturum_bul(u"mat-1"_s)->salon_kimlikleri, QList<int>{salon(4)});
    // The proctor's assignment carries a hall id of its own, which must change together with the
    // session's hall list; otherwise he would still be posted to the lost hall.
    for (const Gorevlendirme& g : yeni.oturum_gorevleri(u"mat-1"_s)) {
        if (g.rol == GorevRolu::GOZCU)
            EXPECT_EQ(g.salon_kimligi, salon(4));
    }
    // "ing-2" moved in time but is still on Monday, when the hall is closed, so its new place must
    // be another hall.
    EXPECT_FALSE(yeni.oturum_bul(u"ing-2"_s)->salon_kimlikleri.contains(salon(2)));
    // The hall is lost only on Monday.
    EXPECT_EQ(yeni.oturum_bul(u"mat-3"_s)->salon_kimlikleri, QList<int>{salon(2)});
}

TEST_F(Aksama, TekBosSalonaSigmayanOturumAyniSaatteBirkacSalonaBolunur)
{
    // At 08:00 the only free halls seat six each: the nine students of the lost hall need both.
    salon_sil(db.vt, salon(4));
    const int bes = int(salon_ekle(db.vt, u"Salon 5"_s, 6));
    const int alti = int(salon_ekle(db.vt, u"Salon 6"_s, 6));
    // Nine students do not fit into one hall of six seats, but two such halls offer twelve.
    oturum_ekle(u"mat-1"_s, u"Matematik"_s, 0, S8, {1}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, u"Tarih"_s);
    oturum_ekle(u"fiz-1"_s, u"Fizik"_s, 0, S8, {2}, {9}, u"İngilizce"_s);
    oturum_ekle(u"tar-1"_s, u"Tarih"_s, 0, S8, {3}, {10}, u"Matematik"_s);

    const SalonKaybiSonucu sonuc = salon_kaybini_duzelt(db.vt, plan, {salon(1), PAZARTESI, PAZARTESI});
    ASSERT_TRUE(sonuc.duzeltme.sonuc.uygulandi) << sonuc.duzeltme.sonuc.mesaj().toStdString();
    ASSERT_EQ(sonuc.oturumlar.size(), 1);
    // A split keeps date and time, so it is reported as a change of hall and not as a move,
    // although the number of halls grows from one to two.
    EXPECT_EQ(sonuc.oturumlar[0].tur, SalonDuzeltmesi::Tur::SALON_DEGISTI);
    EXPECT_EQ(sonuc.oturumlar[0].yeni_salonlar, (QList<int>{bes, alti}));

    const Plan& yeni = sonuc.duzeltme.plan;
    EXPECT_EQ(farklar(plan, yeni), QStringList{u"mat-1"_s});
    const Oturum& bolunen = *yeni.oturum_bul(u"mat-1"_s);
    EXPECT_EQ(std::pair(bolunen.tarih, bolunen.saat), std::pair(PAZARTESI, S8));
    EXPECT_EQ(bolunen.salon_kimlikleri, (QList<int>{bes, alti}));
    // Each hall has its proctor: the one the session had and a free person for the new hall.
    QList<int> gozcu_salonlari;
    for (const Gorevlendirme& g : yeni.oturum_gorevleri(u"mat-1"_s)) {
        // A proctor without a hall would show up as 0 in the list and fail the comparison below.
        // The comparison also fixes the order: first hall first, one proctor for each.
        if (g.rol == GorevRolu::GOZCU)
            gozcu_salonlari.append(g.salon_kimligi.value_or(0));
    }
    EXPECT_EQ(gozcu_salonlari, (QList<int>{bes, alti}));
    // Only findings of these two rules are excluded; the small plan may well have others that do
    // not matter here.
    for (const QString& b : bulgu_metinleri(plani_dogrula(db.vt, yeni)))
        EXPECT_FALSE(b.startsWith(u"SP-03"_s) || b.startsWith(u"SP-09"_s)) << b.toStdString();
}

// Only the lost hall's session and, where nothing else makes room, one session in its way move.
TEST_F(Aksama, SigmayanOturumBaskaOturumuYalnizBaskaCaresiYoksaYerindenEder)
{
    // Each row gives the last day of the teacher's absence, the keys farklar must report in plan
    // order, and the moves the repair must report. In the first row the session of the lost hall
    // comes before the one it pushes aside.
    const struct {
        QDate izin_sonu;
        QStringList degisenler;
        QList<std::tuple<QString, QDate, QTime>> tasinanlar;
    } durumlar[] = {
        // The absent commission member leaves only Monday, where 10:00 holds one of its students.
        {QDate(2026, 9, 27),
         {u"mat-1"_s, u"fiz-2"_s},
         {{u"mat-1"_s, PAZARTESI, S10}, {u"fiz-2"_s, PAZARTESI.addDays(1), S10}}},
        // Friday is free: the farther move that changes no other session wins.
        {QDate(2026, 9, 17), {u"mat-1"_s}, {{u"mat-1"_s, PAZARTESI.addDays(4), S8}}},
    };
    for (const auto& d : durumlar) {
        // Every case gets its own database, school and plan, because the absence entered below
        // would otherwise still hold in the next case.
        SemaliVeritabani yeni_db;
        const KucukOkul yeni_okul(yeni_db.vt);
        Plan p;
        p.parametreler = p1_parametreleri();
        // With two slots a day, 10:00 is the only other time on Monday, which makes the outcome of
        // both cases predictable.
        p.parametreler.slot_saatleri = {S8, S10};
        const auto ekle = [&](const QString& anahtar, const QString& ders, const QTime& saat, int salon_no,
                              const QList<int>& ogrenciler, const QString& gozcu) {
            test::oturum_ekle(p, yeni_okul, anahtar, ders, 0, saat, {salon_no}, ogrenciler, gozcu);
        };
        // At 08:00 every other hall is taken.
        ekle(u"mat-1"_s, u"Matematik"_s, S8, 2, {0, 1, 2}, u"Tarih"_s);
        ekle(u"fiz-1"_s, u"Fizik"_s, S8, 1, {3}, u"İngilizce"_s);
        ekle(u"tar-1"_s, u"Tarih"_s, S8, 3, {4}, u"Matematik"_s);
        ekle(u"ing-1"_s, u"İngilizce"_s, S8, 4, {5}, u"Fizik"_s);
        // Student 0 sits both this exam and "mat-1", so "mat-1" can't go to Monday 10:00 while
        // this session stays there, even though halls are free.
        ekle(u"fiz-2"_s, u"Fizik"_s, S10, 1, {0}, u"İngilizce"_s);
        // The absence starts on Tuesday, so Monday remains open to the "mat-1" commission. Ending
        // on Thursday 17 September leaves Friday the 18th usable, which is four days after Monday
        // and matches the second row.
        musaitlik_ekle(yeni_db.vt, yeni_okul.personel.at(u"Matematik Öğretmeni 1"_s),
                       {std::nullopt, PAZARTESI.addDays(1), d.izin_sonu, {}, {}, u"izinli"_s});

        const int kayip = yeni_okul.salonlar.at(u"Salon 2"_s);
        const SalonKaybiSonucu sonuc = salon_kaybini_duzelt(yeni_db.vt, p, {kayip, PAZARTESI, PAZARTESI});
        ASSERT_TRUE(sonuc.duzeltme.sonuc.uygulandi) << sonuc.duzeltme.sonuc.mesaj().toStdString();
        QList<std::tuple<QString, QDate, QTime>> tasinanlar;
        for (const SalonDuzeltmesi& t : sonuc.oturumlar) {
            // In the first case this also covers "fiz-2", which never used the lost hall: a
            // session that makes room is reported in the same list.
            EXPECT_EQ(t.tur, SalonDuzeltmesi::Tur::TASINDI) << t.aciklama.toStdString();
            tasinanlar.append({t.oturum_anahtari, t.yeni_tarih, t.yeni_saat});
        }
        EXPECT_EQ(tasinanlar, d.tasinanlar) << d.izin_sonu.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(farklar(p, sonuc.duzeltme.plan), d.degisenler);
        // The lost hall is forbidden on Monday alone, so a move to Friday may use it again.
        EXPECT_FALSE(sonuc.duzeltme.plan.oturum_bul(u"mat-1"_s)->salon_kimlikleri.contains(kayip) &&
                     sonuc.duzeltme.plan.oturum_bul(u"mat-1"_s)->tarih == PAZARTESI);
    }
}

using KesinAksama = KesinP1Plani;

/// The final plan of a staff without the third teacher of every branch: with all twelve the
/// duties even out to one day per teacher, and an absence then touches no other day.
class KesinAksamaAzKadro : public KesinP1Plani {
protected:
    // The third teachers are made inactive before the base SetUp runs, because the plan has to be
    // built from the reduced staff. This needs db and okul to exist already at this point.
    void SetUp() override
    {
        for (const QString& brans : {u"Matematik"_s, u"Fizik"_s, u"Tarih"_s, u"İngilizce"_s})
            personel_durumu_degistir(db.vt, okul.personel.at(u"%1 Öğretmeni 3"_s.arg(brans)), false);
        KesinP1Plani::SetUp();
    }
};

TEST_F(KesinAksamaAzKadro, HerGorevIcinBirOnayNumarasiylaBirDegisiklikYazilir)
{
    // The teacher with duties on the most days, absent on the first of them.
    std::map<int, QSet<QDate>> gunler;
    // Dates go into a set, so two duties on one day count as one day.
    for (const Gorevlendirme& g : plan.gorevlendirmeler)
        gunler[g.personel_kimligi].insert(plan.oturum_bul(g.oturum_anahtari)->tarih);
    // On a tie max_element keeps the first entry, which in this ordered map is the lowest id, so
    // the chosen teacher does not vary for the same plan.
    const auto en_cok = std::max_element(
        gunler.begin(), gunler.end(), [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
    // At least two days are required, since otherwise the test could not show that duties on the
    // teacher's other days stay as they were.
    ASSERT_GE(en_cok->second.size(), 2);
    const QDate ilk = *std::min_element(en_cok->second.begin(), en_cok->second.end());
    const GorevliYoklugu yokluk{en_cok->first, ilk, ilk, {}, {}, u"izinli"_s};

    const QList<YedekOnerisi> oneriler = yedek_gorevlileri_oner(db.vt, plan, yokluk);
    QList<YedekSecimi> secimler;
    for (const YedekOnerisi& o : oneriler) {
        EXPECT_EQ(plan.oturum_bul(o.oturum_anahtari)->tarih, ilk);
        // Duties without a substitute are skipped and stay with the absent teacher, as on a draft.
        if (o.yeni_kimlik)
            secimler.append({o.oturum_anahtari, o.eski_kimlik, *o.yeni_kimlik});
    }
    ASSERT_FALSE(secimler.isEmpty());
    // An approval number of blanks counts as missing. The refusal comes first here, so the
    // successful call afterwards also shows that it left the plan usable.
    reddedilir(
        db.vt, [&] { kesin_planda_yedekleri_uygula(db.vt, kimlik, yokluk, secimler, u" "_s); },
        u"Kesin planda görevli değişikliği müdür onay numarası ister."_s);

    const TasimaSonucu sonuc = kesin_planda_yedekleri_uygula(db.vt, kimlik, yokluk, secimler, u" 2026/12 "_s);
    ASSERT_TRUE(sonuc.uygulandi) << sonuc.mesaj().toStdString();
    // The final plan is changed in the database and not in the fixture's copy, so it is loaded
    // again; plan still holds the state before.
    const auto [yeni, bilgi] = plan_yukle(db.vt, kimlik);
    EXPECT_TRUE(bilgi.kesin_mi);
    QStringList beklenen;
    for (const YedekSecimi& s : secimler)
        beklenen.append(s.oturum_anahtari);
    // This equality needs the proposals to come in plan order with one per session, because
    // farklar names each changed session once.
    EXPECT_EQ(farklar(plan, yeni), beklenen);
    const QList<GorevliDegisikligiSatiri> degisiklikler = gorevli_degisiklikleri(db.vt, kimlik);
    ASSERT_EQ(degisiklikler.size(), secimler.size());
    for (const GorevliDegisikligiSatiri& d : degisiklikler) {
        EXPECT_EQ(d.onay_no, u"2026/12"_s);
        EXPECT_EQ(d.gerekce, u"izinli"_s);
        EXPECT_EQ(d.tarih, ilk);
        // Equal timestamps tie the rows together as one change made under one approval number.
        EXPECT_EQ(d.degisti_at, degisiklikler.first().degisti_at);
    }
    EXPECT_EQ(musaitlik_listesi(db.vt, yokluk.personel_kimligi).size(), 1);
    EXPECT_TRUE(db.vt.denetim_izi_saglam_mi());
}

TEST_F(KesinAksama, KesinPlandaOturumTasinmazSalonuDegisenlerYazilir)
{
    // Taking a hall that the first session really uses on its own day guarantees that the loss
    // affects something.
    const Oturum& ilk = plan.oturumlar.first();
    const SalonKaybi kayip{ilk.salon_kimlikleri.first(), ilk.tarih, ilk.tarih};
    const SalonKaybiSonucu sonuc = kesin_planda_salon_kaybini_duzelt(db.vt, kimlik, kayip, u"2026/13"_s, u"tadilat"_s);
    ASSERT_TRUE(sonuc.duzeltme.sonuc.uygulandi);
    ASSERT_FALSE(sonuc.oturumlar.isEmpty());
    const Plan yeni = plan_yukle(db.vt, kimlik).first;
    QStringList degisen;
    for (const SalonDuzeltmesi& d : sonuc.oturumlar) {
        // In a final plan a date is fixed, so a session that finds no other hall is still reported
        // but keeps its place, where a draft would have moved it.
        EXPECT_NE(d.tur, SalonDuzeltmesi::Tur::TASINDI);
        const Oturum& o = *yeni.oturum_bul(d.oturum_anahtari);
        EXPECT_EQ(std::pair(o.tarih, o.saat),
                  std::pair(plan.oturum_bul(d.oturum_anahtari)->tarih, plan.oturum_bul(d.oturum_anahtari)->saat));
        // Only sessions that got a new hall are collected, and farklar must then name exactly
        // these; the reported but unrepaired ones must be unchanged in the stored plan.
        if (d.tur == SalonDuzeltmesi::Tur::SALON_DEGISTI) {
            EXPECT_EQ(o.salon_kimlikleri, d.yeni_salonlar);
            EXPECT_FALSE(o.salon_kimlikleri.contains(kayip.salon_kimligi));
            degisen.append(d.oturum_anahtari);
        }
    }
    EXPECT_EQ(farklar(plan, yeni), degisen);
    EXPECT_TRUE(db.vt.denetim_izi_saglam_mi());
}

} // namespace
