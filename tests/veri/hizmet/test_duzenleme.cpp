// Editing a plan by hand: moves with partner sessions, weekend reasons and free halls, undo
// snapshots, assignee candidates and assignee changes on drafts and on final plans.
#include "destek_hizmet.h"
#include "destek_kayitlar.h"
#include "destek_okul.h"
#include "veri/hizmet/hizmet.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace hizmet;
using namespace hizmet::test;
using cekirdek::Gorevlendirme;
using cekirdek::GorevRolu;
using cekirdek::Ihlal;
using cekirdek::Oturum;
using cekirdek::OturumTuru;
using cekirdek::Plan;

namespace {

// A Monday, so an offset of 5 in the tests below is a Saturday, which is what the weekend cases
// rely on.
const QDate PAZARTESI(2026, 9, 14);

// Fixture for edits on a plan in memory. Moves and assignee changes work directly on plan, unlike
// calls that return a new one, so tests that expect a refusal first copy it and compare
// afterwards.
class Duzenleme : public KucukOkulPlani {
protected:
    // A session as `oturum_ekle` of the sample school builds it; a Tarih teacher watches it.
    Oturum& oturum_ekle(const QString& anahtar, const QString& ders, int gun, const QTime& saat,
                        const QList<int>& salon_nolari, const QList<int>& ogrenciler,
                        const QString& gozcu_bransi = u"Tarih"_s, OturumTuru tur = OturumTuru::YAZILI,
                        const QString& birim = {})
    {
        // birim ties sessions together: a written and a practical session with the same value are
        // partners, and edits of the written one can carry over. Left empty, as by default, the
        // session stands alone.
        return test::oturum_ekle(plan, okul, anahtar, ders, gun, saat, salon_nolari, ogrenciler, gozcu_bransi, tur,
                                 birim);
    }

    // The result is dereferenced without a check, so the key must be one the test has added.
    const Oturum& bul(const QString& anahtar) const { return *plan.oturum_bul(anahtar); }

    std::optional<int> gozcu_salonu(const QString& anahtar) const
    {
        for (const Gorevlendirme& g : plan.gorevlendirmeler) {
            if (g.oturum_anahtari == anahtar && g.rol == GorevRolu::GOZCU)
                return g.salon_kimligi;
        }
        return std::nullopt;
    }

    void SetUp() override { plan.parametreler = p1_parametreleri(); }
};

const QTime S8(8, 0);
const QTime S9(9, 0);
const QTime S10(10, 0);

// Follows one pair through several moves. The practical starts one slot after the written session,
// and each move of the written one shifts it by the same number of days and slots.
TEST_F(Duzenleme, YaziliOturumUygulamasiniGunVeSlotFarkiylaTasir)
{
    oturum_ekle(u"ing-y"_s, u"İngilizce"_s, 0, S9, {2}, {1, 5}, u"Tarih"_s, OturumTuru::YAZILI, u"ing"_s);
    oturum_ekle(u"ing-u"_s, u"İngilizce"_s, 0, S10, {3}, {1, 5}, u"Fizik"_s, OturumTuru::UYGULAMA, u"ing"_s);

    // From Monday 09:00 to Wednesday 08:00 is two days later and one slot earlier, so the
    // practical goes from Monday 10:00 to Wednesday 09:00.
    const TasimaSonucu sonuc = oturum_tasi(db.vt, plan, u"ing-y"_s, PAZARTESI.addDays(2), S8);
    ASSERT_TRUE(sonuc.uygulandi) << sonuc.mesaj().toStdString();
    EXPECT_EQ(std::pair(bul(u"ing-y"_s).tarih, bul(u"ing-y"_s).saat), std::pair(PAZARTESI.addDays(2), S8));
    EXPECT_EQ(std::pair(bul(u"ing-u"_s).tarih, bul(u"ing-u"_s).saat), std::pair(PAZARTESI.addDays(2), S9));

    // The practical session moves alone.
    ASSERT_TRUE(oturum_tasi(db.vt, plan, u"ing-u"_s, PAZARTESI.addDays(3), S8).uygulandi);
    EXPECT_EQ(bul(u"ing-y"_s).tarih, PAZARTESI.addDays(2));
    EXPECT_EQ(std::pair(bul(u"ing-u"_s).tarih, bul(u"ing-u"_s).saat), std::pair(PAZARTESI.addDays(3), S8));

    // The shift is taken from the written session's own move and not from the original distance.
    // Wednesday 08:00 to Tuesday 09:00 is one day back and one slot on, which takes the practical
    // from Thursday 08:00 to Wednesday 09:00.
    ASSERT_TRUE(oturum_tasi(db.vt, plan, u"ing-y"_s, PAZARTESI.addDays(1), S9).uygulandi);
    EXPECT_EQ(std::pair(bul(u"ing-u"_s).tarih, bul(u"ing-u"_s).saat), std::pair(PAZARTESI.addDays(2), S9));

    // Written from 09:00 to 08:00 would put the practical at 08:00 one slot before the first:
    // it keeps its time but still moves the day.
    ASSERT_TRUE(oturum_tasi(db.vt, plan, u"ing-u"_s, PAZARTESI.addDays(4), S8).uygulandi);
    // The written session goes from Tuesday to Monday, one day back, so the practical goes from
    // Friday to Thursday and stays at 08:00.
    ASSERT_TRUE(oturum_tasi(db.vt, plan, u"ing-y"_s, PAZARTESI, S8).uygulandi);
    EXPECT_EQ(std::pair(bul(u"ing-u"_s).tarih, bul(u"ing-u"_s).saat), std::pair(PAZARTESI.addDays(3), S8));
}

TEST_F(Duzenleme, HaftaSonunaTasimaGerekceyiYalnizBosOlanlaraYazar)
{
    oturum_ekle(u"ing-y"_s, u"İngilizce"_s, 0, S9, {2}, {1, 5}, u"Tarih"_s, OturumTuru::YAZILI, u"ing"_s);
    oturum_ekle(u"ing-u"_s, u"İngilizce"_s, 0, S10, {3}, {1, 5}, u"Fizik"_s, OturumTuru::UYGULAMA, u"ing"_s);
    const QDate cumartesi = PAZARTESI.addDays(5);
    // The question covers the partner too, since it would land on the weekend with the written
    // session. A weekday target or an unknown key answers false instead of raising an error.
    EXPECT_TRUE(hafta_sonu_gerekcesi_gerekir_mi(plan, u"ing-y"_s, cumartesi));
    EXPECT_FALSE(hafta_sonu_gerekcesi_gerekir_mi(plan, u"ing-y"_s, PAZARTESI.addDays(4)));
    EXPECT_FALSE(hafta_sonu_gerekcesi_gerekir_mi(plan, u"yok"_s, cumartesi));

    // Now the practical has a reason and the written session has none. Moving the written one
    // still needs a text, while moving the practical alone does not.
    plan.oturum_bul(u"ing-u"_s)->hafta_sonu_gerekcesi = u"Önceden yazılan"_s;
    EXPECT_TRUE(hafta_sonu_gerekcesi_gerekir_mi(plan, u"ing-y"_s, cumartesi));
    EXPECT_FALSE(hafta_sonu_gerekcesi_gerekir_mi(plan, u"ing-u"_s, cumartesi));

    // The reason is trimmed before it is stored, and a text already present on the partner is not
    // overwritten.
    const TasimaSonucu sonuc = oturum_tasi(db.vt, plan, u"ing-y"_s, cumartesi, S9, {}, u"  Elle  "_s);
    ASSERT_TRUE(sonuc.uygulandi) << sonuc.mesaj().toStdString();
    EXPECT_EQ(bul(u"ing-y"_s).hafta_sonu_gerekcesi, u"Elle"_s);
    EXPECT_EQ(bul(u"ing-u"_s).hafta_sonu_gerekcesi, u"Önceden yazılan"_s);
    // Leaving the weekend keeps the reason.
    ASSERT_TRUE(oturum_tasi(db.vt, plan, u"ing-y"_s, PAZARTESI, S9).uygulandi);
    EXPECT_EQ(bul(u"ing-y"_s).hafta_sonu_gerekcesi, u"Elle"_s);
}

TEST_F(Duzenleme, DoluSalonBosSalonaGecerVeGozculerYeniSalonuIzler)
{
    oturum_ekle(u"mat"_s, u"Matematik"_s, 0, S8, {1}, {0, 1, 2}, u"İngilizce"_s);
    // Two halls mean two proctors, one for hall 1 and one for hall 4. Hall 1 is in use at the
    // target time and hall 4 is not, so one hall has to be replaced and the other kept.
    oturum_ekle(u"fiz"_s, u"Fizik"_s, 1, S8, {1, 4}, {4, 6, 8}, u"Tarih"_s);
    // The second proctor of "fiz" watches Salon 4, which stays free.
    plan.gorevlendirmeler.last().personel_kimligi = kisi(u"Matematik Öğretmeni 3"_s);

    const TasimaSonucu sonuc = oturum_tasi(db.vt, plan, u"fiz"_s, PAZARTESI, S8);
    ASSERT_TRUE(sonuc.uygulandi) << sonuc.mesaj().toStdString();
    EXPECT_TRUE(sonuc.salon_degisti);
    // Salon 1 is taken: the kept Salon 4 is followed by the largest free hall, Salon 2.
    EXPECT_EQ(bul(u"fiz"_s).salon_kimlikleri, (QList<int>{salon(4), salon(2)}));
    QList<std::optional<int>> gozcu_salonlari;
    for (const Gorevlendirme& g : plan.gorevlendirmeler) {
        if (g.oturum_anahtari == u"fiz"_s && g.rol == GorevRolu::GOZCU)
            gozcu_salonlari.append(g.salon_kimligi);
    }
    // Proctors follow their hall and not its position in the list. The first one watched hall 1
    // and goes to its replacement, hall 2; the second stays in hall 4, although hall 4 now comes
    // first in the session.
    EXPECT_EQ(gozcu_salonlari, (QList<std::optional<int>>{salon(2), salon(4)}));
    // The session already standing at the target time keeps its hall; the arriving one has to give
    // way.
    EXPECT_EQ(bul(u"mat"_s).salon_kimlikleri, QList<int>{salon(1)});
}

TEST_F(Duzenleme, BosSalonYetmezseSalonCakismasiBildirilirVePlanDegismez)
{
    // Two ways to have no usable hall. In the second, halls of two seats are free but "fiz" has
    // three students, and a move does not spread a one-hall session over several halls.
    const std::pair<const char*, QString> durumlar[] = {
        {"boş salon yok", u"UPDATE salon SET aktif_mi = 0 WHERE ad <> 'Salon 1'"_s},
        {"boş salonlar küçük", u"UPDATE salon SET kapasite = 2 WHERE ad <> 'Salon 1'"_s},
    };
    for (const auto& [durum, sql] : durumlar) {
        SCOPED_TRACE(durum);
        SemaliVeritabani yeni;
        // Constructing the school fills the new database. The sessions below take their ids from
        // the fixture's school, so the case relies on both schools getting the same ids.
        const KucukOkul o(yeni.vt);
        yeni.vt.baglan([&](veri::Baglanti& b) { b.calistir(sql); });
        // The plan belongs to the fixture and outlives the loop pass, so the sessions of the
        // previous case must be removed first.
        plan.oturumlar.clear();
        plan.gorevlendirmeler.clear();
        oturum_ekle(u"mat"_s, u"Matematik"_s, 0, S8, {1}, {0, 1, 2});
        oturum_ekle(u"fiz"_s, u"Fizik"_s, 1, S8, {1}, {4, 6, 8}, u"İngilizce"_s);
        const Plan once = plan;
        const TasimaSonucu sonuc = oturum_tasi(yeni.vt, plan, u"fiz"_s, PAZARTESI, S8);
        EXPECT_FALSE(sonuc.uygulandi);
        EXPECT_FALSE(sonuc.salon_degisti);
        EXPECT_FALSE(sonuc.salon_engelleri.isEmpty());
        // The refusal names the hall the session already had, since no replacement was found for
        // it.
        EXPECT_TRUE(sonuc.mesaj().startsWith(u"Salon çakışması:\n  • Salon 1 salonu"_s)) << sonuc.mesaj().toStdString();
        EXPECT_EQ(plan, once);
    }
}

TEST_F(Duzenleme, YeniOgrenciCakismasiTasimayiGeriAlirEskisiAlmaz)
{
    // Student 0 is in both sessions, and both use hall 1. Putting them at the same time therefore
    // creates a hall clash, which a free hall can solve, and a student clash, which it can't.
    oturum_ekle(u"fiz"_s, u"Fizik"_s, 1, S8, {1}, {0, 4}, u"İngilizce"_s);
    oturum_ekle(u"tar"_s, u"Tarih"_s, 5, S8, {1}, {0, 3}, u"Matematik"_s);
    const Plan once = plan;

    // Onto Saturday 08:00 beside "tar": the attempt writes the weekend reason and switches to
    // a free hall, and student 0 would sit two exams at once. All of it is taken back.
    const TasimaSonucu sonuc = oturum_tasi(db.vt, plan, u"fiz"_s, PAZARTESI.addDays(5), S8, {}, u"Gerekçe"_s);
    EXPECT_FALSE(sonuc.uygulandi);
    EXPECT_FALSE(sonuc.salon_degisti);
    ASSERT_FALSE(sonuc.ogrenci_engelleri.isEmpty());
    // The hall clash was solved during the attempt, so only the student clash remains to be
    // reported. A refused move also returns no warnings and does not claim a hall change.
    EXPECT_TRUE(sonuc.salon_engelleri.isEmpty());
    EXPECT_TRUE(sonuc.mesaj().startsWith(u"Öğrenci çakışması:\n  • "_s)) << sonuc.mesaj().toStdString();
    EXPECT_TRUE(sonuc.uyarilar.isEmpty());
    EXPECT_EQ(plan, once);

    // "tar" on Saturday without a reason blocks already; moving another session is kept.
    const QList<Ihlal> ihlaller = plani_dogrula(db.vt, plan);
    // Confirms the starting point of the next step: the plan already has a blocking finding that
    // has nothing to do with "fiz".
    ASSERT_TRUE(std::any_of(ihlaller.begin(), ihlaller.end(),
                            [](const Ihlal& i) { return i.engel_mi() && i.kural_kimligi == u"SP-05"_s; }));
    // A move is judged by the blocking findings it adds. If old ones counted as well, a plan with
    // one open problem could no longer be edited, not even to solve it.
    const TasimaSonucu kabul = oturum_tasi(db.vt, plan, u"fiz"_s, PAZARTESI.addDays(2), S9);
    EXPECT_TRUE(kabul.uygulandi) << kabul.mesaj().toStdString();
    EXPECT_FALSE(kabul.salon_degisti);
    EXPECT_EQ(bul(u"fiz"_s).tarih, PAZARTESI.addDays(2));
}

TEST_F(Duzenleme, KilitliVeBilinmeyenOturumReddedilir)
{
    oturum_ekle(u"mat"_s, u"Matematik"_s, 0, S8, {1}, {0});
    plan.oturum_bul(u"mat"_s)->kilitli_mi = true;
    const Plan once = plan;
    // The calls are stored as functions and run one by one in the loop below. Person ids 1 and 2
    // are arbitrary, because an unknown session is reported before the people are looked at.
    const std::pair<std::function<void()>, QString> durumlar[] = {
        {[&] { oturum_tasi(db.vt, plan, u"yok"_s, PAZARTESI, S9); }, u"Taşınacak oturum bulunamadı."_s},
        {[&] { oturum_tasi(db.vt, plan, u"mat"_s, PAZARTESI, S9); }, u"Kesinleşmiş veya kilitli oturum taşınamaz."_s},
        {[&] { gorevli_degistir(db.vt, plan, u"yok"_s, 1, 2); }, u"Oturum bulunamadı."_s},
        {[&] { gorevli_degistir(db.vt, plan, u"mat"_s, kisi(u"Matematik Öğretmeni 1"_s), kisi(u"Rehber"_s)); },
         u"Kesinleşmiş planda görevli müdür onayıyla değiştirilir; 'Görevliyi değiştir' penceresinde onay "
         u"numarasını girin."_s},
        {[&] { gorevli_adaylari(db.vt, plan, u"yok"_s, GorevRolu::GOZCU, 1); }, u"Oturum bulunamadı."_s},
    };
    for (const auto& [islem, ileti] : durumlar)
        reddedilir(db.vt, islem, ileti);
    // One comparison after all the calls is enough, since a change by any of them would remain
    // visible.
    EXPECT_EQ(plan, once);
}

TEST_F(Duzenleme, AnlikGoruntuYalnizAdiGecenOturumlariGeriYukler)
{
    oturum_ekle(u"mat"_s, u"Matematik"_s, 0, S8, {1}, {0});
    oturum_ekle(u"fiz"_s, u"Fizik"_s, 1, S8, {2}, {4});
    // Not const, because the second half of the test removes a session from the snapshot.
    PlanAnlikGoruntusu goruntu = plan_anlik_goruntusu(plan);
    const Plan once = plan;
    // Changes date, time, halls and weekend reason, which the snapshot restores, and also the
    // lock, which it must leave alone.
    for (Oturum& o : plan.oturumlar) {
        o.tarih = o.tarih.addDays(3);
        o.saat = S10;
        o.salon_kimlikleri = {salon(3)};
        o.hafta_sonu_gerekcesi = u"x"_s;
        o.kilitli_mi = true;
    }
    // A removed assignment has to come back too, so restoring must replace the assignment list and
    // not merely update the rows still there.
    plan.gorevlendirmeler.removeLast();
    plani_geri_yukle(plan, goruntu);
    Plan beklenen = once;
    for (Oturum& o : beklenen.oturumlar)
        o.kilitli_mi = true; // locks are not part of a snapshot
    EXPECT_EQ(plan, beklenen);

    goruntu.oturumlar.removeFirst(); // "mat" is no longer named
    // With "mat" gone from the snapshot, this change is outside its reach and must survive the
    // second restore. Undo therefore does not disturb later edits of other sessions.
    plan.oturum_bul(u"mat"_s)->saat = S10;
    plani_geri_yukle(plan, goruntu);
    EXPECT_EQ(bul(u"mat"_s).saat, S10);
}

// The setup gives each reason for refusal at least one person and the remaining people different
// duty counts, so both the texts and the order can be checked.
TEST_F(Duzenleme, AdaylarUygunlukVeTercihSirasinaGoreListelenir)
{
    oturum_ekle(u"fiz"_s, u"Fizik"_s, 0, S8, {1}, {0});                     // Fizik 1 and 2, Tarih 3
    oturum_ekle(u"mat"_s, u"Matematik"_s, 0, S8, {2}, {1}, u"İngilizce"_s); // at the same time
    for (int gun = 1; gun <= 3; ++gun)                                      // Tarih 1 with three duties
        oturum_ekle(u"tar%1"_s.arg(gun), u"Tarih"_s, gun, S8, {3}, {2});
    oturum_ekle(u"fiz2"_s, u"Fizik"_s, 4, S8, {3}, {3}, u"Fizik"_s); // Fizik 3 with one duty
    // Weekday 0 is Monday, the day of "fiz", so this teacher is refused for that session.
    musaitlik_ekle(db.vt, kisi(u"Tarih Öğretmeni 2"_s), {.hafta_gunu = 0});

    const QList<GorevliAdayi> adaylar =
        gorevli_adaylari(db.vt, plan, u"fiz"_s, GorevRolu::GOZCU, kisi(u"Fizik Öğretmeni 1"_s));
    // The lookup dereferences its result directly, so each name used below must be in the list.
    const auto aday = [&](const QString& ad) {
        return *std::find_if(adaylar.begin(), adaylar.end(), [&](const GorevliAdayi& a) { return a.ad == ad; });
    };
    // The reasons fall into four groups: people who never take duties of this kind, people already
    // in this session, people in "mat" at the same time, and people marked as unavailable.
    const std::pair<QString, QString> nedenler[] = {
        {u"Okul Müdürü"_s, u"müdür veya rehber öğretmen"_s},
        {u"Rehber"_s, u"müdür veya rehber öğretmen"_s},
        {u"Fizik Öğretmeni 2"_s, u"bu sınavda zaten görevli"_s},
        {u"Tarih Öğretmeni 3"_s, u"bu sınavda zaten görevli"_s},
        {u"Matematik Öğretmeni 1"_s, u"aynı anda başka sınavda görevli"_s},
        {u"İngilizce Öğretmeni 3"_s, u"aynı anda başka sınavda görevli"_s},
        {u"Tarih Öğretmeni 2"_s, u"müsait değil olarak işaretli"_s},
    };
    for (const auto& [ad, neden] : nedenler) {
        EXPECT_EQ(aday(ad).neden, neden) << ad.toStdString();
        EXPECT_FALSE(aday(ad).uygun_mu) << ad.toStdString();
    }
    EXPECT_EQ(aday(u"Tarih Öğretmeni 1"_s).gorev_sayisi, 3);
    EXPECT_TRUE(aday(u"Fizik Öğretmeni 3"_s).alan_mi);
    EXPECT_TRUE(aday(u"Müdür Yardımcısı"_s).yonetici_mi);

    // Out-of-field teachers by their duties (Tarih 1 with three before Fizik 3 with one, who is
    // in the field), the out-of-field deputy, then the field teacher; the ineligible close the
    // list and the replaced person is not in it.
    QStringList sira;
    for (const GorevliAdayi& a : adaylar)
        sira.append(a.ad);
    // The first three have no duties. Tarih 1 follows despite his three, ahead of Fizik 3 with
    // one: for a proctor, being outside the exam's field weighs more than having few duties.
    EXPECT_EQ(sira.first(6),
              (QStringList{u"İngilizce Öğretmeni 1"_s, u"İngilizce Öğretmeni 2"_s, u"Matematik Öğretmeni 3"_s,
                           u"Tarih Öğretmeni 1"_s, u"Müdür Yardımcısı"_s, u"Fizik Öğretmeni 3"_s}));
    // Twelve teachers, the principal, the counsellor and the deputy make 15 people; without the
    // one being replaced 14 remain, six eligible and eight not.
    EXPECT_EQ(sira.size(), 14);
    EXPECT_FALSE(sira.contains(u"Fizik Öğretmeni 1"_s));
    EXPECT_TRUE(std::is_partitioned(adaylar.begin(), adaylar.end(), [](const auto& a) { return a.uygun_mu; }));

    // For the commission the field teacher comes first.
    EXPECT_EQ(
        gorevli_adaylari(db.vt, plan, u"mat"_s, GorevRolu::KOMISYON_UYESI, kisi(u"Matematik Öğretmeni 1"_s)).first().ad,
        u"Matematik Öğretmeni 3"_s);
}

TEST_F(Duzenleme, TaslaktaGorevliDegisikligiEsOturumaDaUygulanir)
{
    oturum_ekle(u"ing-y"_s, u"İngilizce"_s, 0, S9, {2}, {1, 5}, u"Tarih"_s, OturumTuru::YAZILI, u"ing"_s);
    oturum_ekle(u"ing-u"_s, u"İngilizce"_s, 1, S9, {3}, {1, 5}, u"Fizik"_s, OturumTuru::UYGULAMA, u"ing"_s);
    const int eski = kisi(u"İngilizce Öğretmeni 1"_s);
    const int yeni = kisi(u"İngilizce Öğretmeni 3"_s);
    // Each session adds two commission members and one proctor, so indexes 0 to 2 belong to the
    // written session and 3 to 5 to the practical. Teacher 1 is taken off the practical's
    // commission here and made its proctor in the next line, so he has a different role in each
    // session.
    plan.gorevlendirmeler[3].personel_kimligi = kisi(u"Tarih Öğretmeni 1"_s);
    plan.gorevlendirmeler[5].personel_kimligi = eski; // the practical's proctor

    // Asked for the written session only, the change reaches the practical as well. Each
    // assignment keeps its own role, and the reason is stored trimmed.
    const TasimaSonucu sonuc = gorevli_degistir(db.vt, plan, u"ing-y"_s, eski, yeni, {}, u" izinli "_s);
    ASSERT_TRUE(sonuc.uygulandi) << sonuc.mesaj().toStdString();
    EXPECT_EQ(plan.gorevlendirmeler[0].personel_kimligi, yeni);
    EXPECT_EQ(plan.gorevlendirmeler[0].gerekce, u"izinli"_s);
    EXPECT_EQ(plan.gorevlendirmeler[5].personel_kimligi, yeni);
    EXPECT_EQ(plan.gorevlendirmeler[5].rol, GorevRolu::GOZCU);

    // Without the partner option, and a new person busy at the same time: taken back.
    oturum_ekle(u"mat"_s, u"Matematik"_s, 0, S9, {1}, {0});
    const Plan once = plan;
    // The last argument switches the partner off. Matematik 2 is on the commission of "mat" at the
    // same Monday 09:00, so the change creates a clash and is undone.
    const TasimaSonucu red =
        gorevli_degistir(db.vt, plan, u"ing-y"_s, yeni, kisi(u"Matematik Öğretmeni 2"_s), {}, {}, false);
    EXPECT_FALSE(red.uygulandi);
    EXPECT_TRUE(red.mesaj().startsWith(u"Öğretmen çakışması:\n"_s)) << red.mesaj().toStdString();
    EXPECT_EQ(plan, once);
    // Naming a person who has no duty in the session is a wrong call and is refused with a
    // message, whereas a clash comes back as a result the caller can show.
    reddedilir(
        db.vt, [&] { gorevli_degistir(db.vt, plan, u"mat"_s, kisi(u"Rehber"_s), yeni); },
        u"Bu oturumda değiştirilecek görevli bulunamadı."_s);
}

TEST(TasimaSonucuMesaji, BolumlerSirayla)
{
    // All entries share one rule id, so the sections of the message can come only from the list an
    // entry is in.
    const auto ihlal = [](const QString& aciklama) {
        return Ihlal{u"SP-01"_s, {}, {}, cekirdek::Ciddiyet::ENGEL, aciklama};
    };
    TasimaSonucu sonuc;
    // Filled in a different order than the message prints, which is student, hall, then other
    // rules. The warning does not appear in the text and is not counted: 2 + 1 + 1 gives 4.
    sonuc.diger_engeller = {ihlal(u"d"_s)};
    sonuc.ogrenci_engelleri = {ihlal(u"o1"_s), ihlal(u"o2"_s)};
    sonuc.salon_engelleri = {ihlal(u"s"_s)};
    sonuc.uyarilar = {ihlal(u"u"_s)};
    EXPECT_EQ(sonuc.mesaj(),
              u"Öğrenci çakışması:\n  • o1\n  • o2\n\nSalon çakışması:\n  • s\n\nKural ihlali:\n  • d"_s);
    EXPECT_EQ(sonuc.engeller().size(), 4);
    EXPECT_EQ(TasimaSonucu{}.mesaj(), QString());
}

class KesinPlan : public KesinP1Plani {
protected:
    // A commission member of a Matematik session, and the best candidate to take over.
    std::tuple<QString, int, int> degisim() const
    {
        // The search result is used without a check, so the base plan must contain a Matematik
        // session with a commission.
        const auto g = std::find_if(plan.gorevlendirmeler.begin(), plan.gorevlendirmeler.end(), [&](const auto& g) {
            return g.rol == GorevRolu::KOMISYON_UYESI && plan.oturum_bul(g.oturum_anahtari)->ders_adi == u"Matematik"_s;
        });
        // Eligible people come first in the list, so its first entry is someone who can take over,
        // provided the list has an eligible person at all.
        const QList<GorevliAdayi> adaylar =
            gorevli_adaylari(db.vt, plan, g->oturum_anahtari, g->rol, g->personel_kimligi);
        return {g->oturum_anahtari, g->personel_kimligi, adaylar.first().kimlik};
    }
};

TEST_F(KesinPlan, OnaySayisiVeGerekceOnceDenetlenir)
{
    const auto [anahtar, eski, yeni] = degisim();
    // Session and people are valid here, so the blank approval number is the only thing left to
    // refuse.
    reddedilir(
        db.vt, [&] { kesin_plan_gorevli_degistir(db.vt, kimlik, anahtar, eski, yeni, u"  "_s, u"izinli"_s); },
        u"Kesin planda görevli değişikliği müdür onay numarası ister."_s);
    // Neither plan 999 nor the session exists, yet the complaint is about the blank reason. The
    // texts are therefore checked before the plan is looked up.
    reddedilir(
        db.vt, [&] { kesin_plan_gorevli_degistir(db.vt, 999, u"yok"_s, 1, 1, u"5"_s, u" "_s); },
        u"Görevli değişikliğinin gerekçesi zorunludur (sağlık bilgisi yazmayın; 'izinli', 'başka görevde' "
        u"gibi yazın)."_s);
    // A draft must not go through the approval path, even with a number and a reason; it is edited
    // and saved in the ordinary way.
    const qint64 taslak = db.vt.baglan([](veri::Baglanti& b) { return plan_yaz(b, u"P2"_s); });
    reddedilir(
        db.vt, [&] { kesin_plan_gorevli_degistir(db.vt, taslak, anahtar, eski, yeni, u"5"_s, u"izinli"_s); },
        u"Bu plan kesin değil; değişikliği plan ekranında yapıp kaydedin."_s);
}

TEST_F(KesinPlan, OnayliDegisiklikYazilirVePlanKesinKalir)
{
    const auto [anahtar, eski, _] = degisim();
    // The deputy is used in place of the best candidate because the pay flag checked at the end
    // depends on the new person being an administrator.
    const int mudur_yardimcisi = okul.personel.at(u"Müdür Yardımcısı"_s);
    const QList<GorevliAdayi> adaylar = gorevli_adaylari(db.vt, plan, anahtar, GorevRolu::KOMISYON_UYESI, eski);
    // Checked first, so that a refusal further down cannot be blamed on a deputy who was not
    // eligible from the start.
    ASSERT_TRUE(std::any_of(adaylar.begin(), adaylar.end(),
                            [&](const GorevliAdayi& a) { return a.kimlik == mudur_yardimcisi && a.uygun_mu; }));

    const TasimaSonucu sonuc =
        kesin_plan_gorevli_degistir(db.vt, kimlik, anahtar, eski, mudur_yardimcisi, u" 2026/10 "_s, u" izinli "_s);
    ASSERT_TRUE(sonuc.uygulandi) << sonuc.mesaj().toStdString();

    const auto [yeni_plan, bilgi] = plan_yukle(db.vt, kimlik);
    EXPECT_TRUE(bilgi.kesin_mi);
    const Oturum& oturum = *yeni_plan.oturum_bul(anahtar);
    // Counts the most sessions the change may touch: the session itself and, if it is a written
    // one, the others with the same birim key. A practical session does not pass a change on to
    // its partner.
    int degisen_oturum = 1;
    if (!oturum.birim_anahtari.isEmpty() && oturum.oturum_turu == OturumTuru::YAZILI) {
        for (const Oturum& o : yeni_plan.oturumlar)
            degisen_oturum += o.anahtar != anahtar && o.birim_anahtari == oturum.birim_anahtari;
    }
    const QList<GorevliDegisikligiSatiri> degisiklikler = gorevli_degisiklikleri(db.vt, kimlik);
    ASSERT_GE(degisiklikler.size(), 1);
    // An upper limit and not an equality, because the replaced person need not have a duty in the
    // partner session.
    EXPECT_LE(degisiklikler.size(), degisen_oturum);
    for (const GorevliDegisikligiSatiri& d : degisiklikler) {
        EXPECT_EQ(d.onay_no, u"2026/10"_s);
        EXPECT_EQ(d.gerekce, u"izinli"_s);
        EXPECT_EQ(d.yeni, u"Müdür Yardımcısı"_s);
        EXPECT_EQ(d.degisti_at, degisiklikler.first().degisti_at);
    }
    // The first row must describe the session the change was asked for, ahead of any partner.
    EXPECT_EQ(degisiklikler.first().tarih, oturum.tarih);
    EXPECT_EQ(degisiklikler.first().saat, oturum.saat.toString(u"HH:mm"_s));
    EXPECT_EQ(degisiklikler.first().ders, oturum.ders_adi);

    // Administrators are never paid; the row keeps its reason.
    const auto satir = db.vt.oku([&](veri::Baglanti& b) {
        return *b.satir(u"SELECT g.id, g.ucretlendirilebilir_mi FROM gorevlendirme g JOIN oturum o ON "
                        u"o.id = g.oturum_id WHERE o.plan_id = ? AND o.anahtar = ? AND g.personel_id = ?"_s,
                        {kimlik, anahtar, mudur_yardimcisi});
    });
    EXPECT_FALSE(satir.bayrak(u"ucretlendirilebilir_mi"));
    // The newest audit entry points to the id of this very assignment row and carries the approval
    // number without its blanks.
    EXPECT_EQ(denetimler(db.vt).last(),
              (Denetim{u"gorevlendirme"_s, satir.tamsayi(u"id"), u"gorevli_degisti"_s, u"2026/10"_s}));
    EXPECT_TRUE(db.vt.denetim_izi_saglam_mi());
}

} // namespace
