/*
 * Tests the daily limit preview and plan_uret, which turns units, halls, staff, days and
 * parameters into a plan with its sessions, duties, notes and violations. Most planning tests fill
 * a Kurulum with a small school where shared students, absences or scarce halls narrow the
 * choices, then read sessions and duties back from the result. Failures are checked through
 * exceptions: GecersizDeger for unusable input, PlanlamaBasarisiz with a diagnosis when no plan
 * comes out. One larger school is planned twice to show that equal input gives an equal plan.
 */
#include "cekirdek/dogrulama.h"
#include "cekirdek/kurallar.h"
#include "cekirdek/planlayici.h"
#include "cekirdek/sinirlar.h"

#include "destek_planlayici_kurucu.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

using namespace Qt::StringLiterals;
using namespace cekirdek;
using namespace test_planlayici;

namespace {

const QDate CUMARTESI(2026, 2, 7);

// Returns the message of a GecersizDeger thrown by the call, or an empty text if the call returns
// normally. The catch names only that type, so an unrelated exception leaves this helper and fails
// the test.
QString hata_metni(const std::function<void()>& islem)
{
    try {
        islem();
    } catch (const GecersizDeger& hata) {
        return hata.ileti();
    }
    return {};
}

/// A planning call with what most tests leave at the defaults: one Monday, one hall.
struct Kurulum : PlanlamaGirdisi {
    // Units and staff stay empty here, and plan_uret refuses both, so a test has to fill birimler
    // and personel before it calls uret.
    Kurulum()
    {
        gunler = {PAZARTESI};
        salonlar = {{1, u"A"_s, 30}};
        // The window spans 14 days counting both ends, but gunler offers only the Monday to plan
        // on.
        pencere = {PAZARTESI, PAZARTESI.addDays(13)};
        ogretim_yili = u"2025-2026"_s;
    }

    // Planning leaves the setup unchanged, so a test can run it, alter a field and run it again.
    PlanlamaSonucu uret() const { return plan_uret(*this); }
};

/// One day of three slots; the Fizik teacher is free only from 10:00, so Fizik sits at 10:00,
/// and the Edebiyat unit of 10 students goes to 08:00 with its 90-minute practical at 09:00
/// still running at 10:00.
Kurulum uzun_uygulama_kurulumu(const QList<Salon>& salonlar, int fizik_ogrencisi)
{
    Kurulum k;
    k.parametreler.slot_saatleri = {QTime(8, 0), QTime(9, 0), QTime(10, 0)};
    // The slots lie 60 minutes apart, so a practical that starts at 09:00 ends at 10:30 and
    // overlaps the 10:00 slot.
    k.parametreler.uygulama_suresi_dakika = 90;
    k.salonlar = salonlar;
    k.birimler = {birim(u"Edebiyat"_s, u"Türk Dili ve Edebiyatı"_s, ogrenciler(10), true),
                  birim(u"Fizik"_s, u"Fizik"_s, ogrenciler(fizik_ogrencisi, 2001))};
    // While both exams run at 10:00, each needs two commission members and one invigilator for its
    // hall. That makes six people at once out of these seven, so there is little room to hide a
    // double booking.
    k.personel = {kisi(1, u"Türk Dili ve Edebiyatı"_s),
                  kisi(2, u"Türk Dili ve Edebiyatı"_s),
                  kisi(3, u"Fizik"_s),
                  kisi(4, u"Tarih"_s),
                  kisi(5, u"Tarih"_s),
                  kisi(6, u"Kimya"_s),
                  kisi(7, u"Kimya"_s)};
    // The absence ends exactly when the 10:00 slot starts, so it closes the first two slots to the
    // only Fizik teacher and leaves the third open.
    k.musaitsizlikler[3] = {haftalik(3, 0, QTime(8, 0), QTime(10, 0))};
    return k;
}

// Returns the first session with this course and type, or nullptr if there is none. The pointer
// leads into plan.oturumlar, so the caller must keep the plan in a variable for as long as it uses
// the result.
const Oturum* oturum_bul(const Plan& plan, const QString& ders, OturumTuru tur)
{
    for (const Oturum& o : plan.oturumlar)
        if (o.ders_adi == ders && o.oturum_turu == tur)
            return &o;
    return nullptr;
}

} // namespace

TEST(SinirOnizlemesi, OzetMetinleri)
{
    // Each preview holds the number of days, the raised limits by student and the slots per day.
    // The first row fails because a limit of 5 is above the ceiling of 3, the second because 3
    // exams do not fit into 2 slots. In the third, 3 exams fit into 6 slots. The text lists the
    // limits from the highest down, whatever the order of the students.
    const struct {
        SinirOnizlemesi onizleme;
        QString ozet;
        bool uygulanabilir;
    } durumlar[] = {
        {{3, {{u"a"_s, 3}, {u"b"_s, 5}, {u"c"_s, 3}}, 6},
         u"3 gün: 3 öğrencinin günlük sınırı 5, 3, 3 olur.  — GÜNDE 3 SINAV TAVANI AŞILIR (ÖDY md.5/1-k)"_s,
         false},
        {{4, {{u"a"_s, 3}, {u"b"_s, 3}}, 2},
         u"4 gün: 2 öğrencinin günlük sınırı 3, 3 olur.  — GÜNLÜK OTURUM SAATİ YETMİYOR"_s,
         false},
        {{5, {{u"a"_s, 3}}, 6}, u"5 gün: 1 öğrencinin günlük sınırı 3 olur."_s, true},
        {{10, {}, 6}, u"10 gün: kimsenin günlük sınırı yükselmez."_s, true},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(d.onizleme.ozet(), d.ozet);
        EXPECT_EQ(d.onizleme.uygulanabilir_mi(), d.uygulanabilir) << d.ozet.toStdString();
    }
    // A preview built with no slots is shown as not applicable; it never fails.
    const SinirOnizlemesi slotsuz{3, {{u"a"_s, 2}}, 0};
    EXPECT_FALSE(slotsuz.uygulanabilir_mi());
    EXPECT_EQ(slotsuz.ozet(), u"3 gün: 1 öğrencinin günlük sınırı 2 olur.  — GÜNLÜK OTURUM SAATİ YETMİYOR"_s);
    EXPECT_EQ(durumlar[0].onizleme.en_yuksek_sinir(), 5);
    EXPECT_EQ(durumlar[0].onizleme.etkilenen_ogrenci_sayisi(), 3);
    // With nobody raised there is no highest limit to report, and the answer is 0.
    EXPECT_EQ(durumlar[3].onizleme.en_yuksek_sinir(), 0);
}

TEST(SinirOnizlemesi, SeceneklerTekilVeArtanSirada)
{
    YukOzeti ozet;
    ozet.ogrenci_yukleri = {{u"a"_s, 9}, {u"b"_s, 3}};
    // Computing previews for zero slots is refused, although a preview object built by hand with
    // zero slots can still be shown.
    EXPECT_THROW(sinir_onizlemesi(ozet, {5}, 0), GecersizDeger);
    // The options come back sorted, with the repeated 2 dropped. Student b has 3 exams, at most 2
    // a day even over 2 days, and so is absent from the raised limits. Over 5 days student a also
    // needs only 2 a day, since 9 / 5 rounds up to 2.
    const QList<SinirOnizlemesi> liste = sinir_onizlemesi(ozet, {10, 2, 5, 2}, 2);
    ASSERT_EQ(liste.size(), 3);
    EXPECT_EQ(liste[0].gun_sayisi, 2);
    // 9 exams in 2 days need 5 a day: beyond the ceiling, previewed without failing.
    EXPECT_EQ(liste[0].yukseltilen, (std::map<QString, int>{{u"a"_s, 5}}));
    EXPECT_EQ(liste[0].slot_sayisi, 2);
    EXPECT_EQ(liste[1].gun_sayisi, 5);
    EXPECT_TRUE(liste[1].yukseltilen.empty());
    EXPECT_EQ(liste[2].gun_sayisi, 10);
}

// ---------------------------------------------------------------------------------------
// plan_uret

TEST(PlanUret, GirisDenetimleri)
{
    // This setup is valid, and each row breaks one thing in a copy of it. The last check plans it
    // unbroken, which shows that the messages come from the breakage and not from the setup.
    Kurulum k;
    k.birimler = {birim(u"Fizik"_s, u"Fizik"_s, ogrenciler(5))};
    k.personel = {kisi(1, u"Fizik"_s), kisi(2, u"Tarih"_s), kisi(3, u"Kimya"_s)};
    const struct {
        std::function<void(Kurulum&)> bozan;
        QString ileti;
    } durumlar[] = {
        {[](Kurulum& x) { x.parametreler.slot_saatleri.clear(); }, u"En az bir oturum saati tanımlanmalıdır."_s},
        {[](Kurulum& x) { x.birimler.clear(); }, u"Planlanacak aktif sorumluluk kaydı yok."_s},
        {[](Kurulum& x) { x.salonlar.clear(); }, u"Plan üretmeden önce en az bir sınav salonu tanımlanmalıdır."_s},
        {[](Kurulum& x) {
             // Three different reasons keep these people from duty: one is the principal, one is a
             // guidance teacher, and the third, a Fizik teacher, is made inactive on the next
             // line.
             x.personel = {kisi(1, u"Tarih"_s, u"Müdür"_s), kisi(2, u"Rehberlik"_s), kisi(3, u"Fizik"_s)};
             x.personel[2].aktif_mi = false;
         },
         u"Görev alabilecek personel yok. Müdür ve rehber öğretmenlere sınav görevi verilmez; e-Okul personel "
         u"listesini içe aktardığınızdan emin olun."_s},
        {[](Kurulum& x) { x.gunler.clear(); }, u"Seçilen pencerede planlanabilir gün yok."_s},
    };
    for (const auto& durum : durumlar) {
        Kurulum bozuk = k;
        durum.bozan(bozuk);
        EXPECT_EQ(hata_metni([&] { bozuk.uret(); }), durum.ileti);
    }
    EXPECT_EQ(hata_metni([&] { k.uret(); }), QString());
}

TEST(PlanUret, AlanindaOgretmenYoksaTeshisleBasarisiz)
{
    // Three people are enough to staff one exam, so the head count is not the problem: what is
    // lacking is a Kimya teacher for the Kimya unit.
    Kurulum k;
    k.birimler = {birim(u"Fizik"_s, u"Fizik"_s, ogrenciler(5)), birim(u"Kimya"_s, u"Kimya"_s, ogrenciler(5, 2001))};
    k.personel = {kisi(1, u"Fizik"_s), kisi(2, u"Tarih"_s), kisi(3, u"Coğrafya"_s)};
    try {
        k.uret();
        // FAIL also returns from the test, so the checks in the catch block run only if the
        // exception was thrown.
        FAIL() << "plan üretilmemeliydi";
    } catch (const PlanlamaBasarisiz& hata) {
        EXPECT_EQ(hata.mesaj(), u"Sınav planı verilen kısıtlarla üretilemedi."_s);
        EXPECT_TRUE(hata.teshis().contains(u"Kimya branşında görev alabilecek öğretmen yok; ders/branş eşlemesini "
                                           u"gözden geçirin veya İlçe MEM'den öğretmen isteyin."_s))
            << hata.what();
        // ileti joins the headline from mesaj with the diagnosis, set off by a blank line and with
        // a bullet before the entry.
        EXPECT_TRUE(hata.ileti().contains(u"\n\n• Kimya branşında"_s));
    }
}

TEST(PlanUret, GorevliYetmeyenBirimTeshisteAdlandirilir)
{
    // Two halls need four staff at once; the school has three who may take duty.
    Kurulum k;
    k.salonlar = {{1, u"A"_s, 30}, {2, u"B"_s, 30}};
    // The last argument asks for two halls. The unit then needs two commission members and one
    // invigilator per hall, four people in all.
    k.birimler = {birim(u"Fizik"_s, u"Fizik"_s, ogrenciler(40), false, {}, 2)};
    k.personel = {kisi(1, u"Fizik"_s), kisi(2, u"Tarih"_s), kisi(3, u"Coğrafya"_s)};
    try {
        k.uret();
        FAIL() << "plan üretilmemeliydi";
    } catch (const PlanlamaBasarisiz& hata) {
        // value(0) gives an empty text if the diagnosis is empty, so the check fails with a
        // message where an index would go out of range.
        EXPECT_EQ(hata.teshis().value(0),
                  u"9 Fizik sınavı aynı anda 4 görevli ister (2 komisyon üyesi, 2 gözcü); görev alabilecek personel 3 "
                  u"kişi. Personel listesini gözden geçirin ya da daha büyük salonlar tanımlayın."_s)
            << hata.what();
        // Once a concrete cause is named, the general advice that the constraints hold one by one
        // must not appear as well.
        EXPECT_FALSE(hata.ileti().contains(u"Kısıtlar tek tek"_s));
    }
}

TEST(PlanUret, GosterilemeyenBasarisizlikSureyiSoyler)
{
    // Three units that share students pairwise on one day of two slots: the plain search shows
    // in a few nodes that no plan exists; with one node nothing is shown.
    Kurulum k;
    k.parametreler.slot_saatleri = {QTime(8, 0), QTime(9, 0)};
    k.parametreler.hedef_gun_sayisi = 1;
    k.salonlar = {{1, u"A"_s, 30}, {2, u"B"_s, 30}};
    // Student 1 links Fizik with Kimya, 2 links Fizik with Tarih and 3 links Kimya with Tarih. No
    // two units can share a slot, so three slots are needed and there are two. No student has more
    // than two exams, and halls and staff suffice for two exams at once, so no single constraint
    // explains the failure.
    k.birimler = {birim(u"Fizik"_s, u"Fizik"_s, {u"1|9/A"_s, u"2|9/A"_s}),
                  birim(u"Kimya"_s, u"Kimya"_s, {u"1|9/A"_s, u"3|9/A"_s}),
                  birim(u"Tarih"_s, u"Tarih"_s, {u"2|9/A"_s, u"3|9/A"_s})};
    k.personel = {kisi(1, u"Fizik"_s),    kisi(2, u"Kimya"_s),    kisi(3, u"Tarih"_s),
                  kisi(4, u"Coğrafya"_s), kisi(5, u"Coğrafya"_s), kisi(6, u"Coğrafya"_s)};
    const QString kanitli = u"Kısıtlar tek tek sağlanabiliyor ama birlikte sağlanamadı. Gün sayısını artırmayı, "
                            u"hafta sonunu açmayı ya da günlük sınav sınırını yükseltmeyi deneyin."_s;
    const QString kararsiz = u"Ayrılan süre ve arama adımları içinde 1 günlük bir plan bulunamadı; bu, kısıtların "
                             u"birlikte sağlanamayacağını göstermez. Gün sayısını artırmayı, hafta sonunu açmayı ya "
                             u"da günlük sınav sınırını yükseltmeyi deneyin."_s;
    // The same input is planned twice. With the budget left unset the search finishes and may say
    // that the constraints clash; with one node it may only say that it found no plan within its
    // limits.
    const struct {
        std::optional<std::int64_t> butce;
        QString teshis;
    } durumlar[] = {{std::nullopt, kanitli}, {1, kararsiz}};
    for (const auto& durum : durumlar) {
        k.dugum_butcesi = durum.butce;
        try {
            k.uret();
            // ADD_FAILURE records the failure and goes on, so the second row still runs; FAIL
            // would leave the test here.
            ADD_FAILURE() << "plan üretilmemeliydi";
        } catch (const PlanlamaBasarisiz& hata) {
            EXPECT_EQ(hata.teshis(), QStringList{durum.teshis}) << hata.what();
        }
    }
}

TEST(PlanUret, UygulamaYazilininKomisyonVeGozcusunuTercihEder)
{
    Kurulum k;
    SinavBirimi edebiyat = birim(u"Türk Dili ve Edebiyatı"_s, u"Türk Dili ve Edebiyatı"_s, ogrenciler(10), true);
    // Session keys are derived from the unit's key and the session type. Fixing the unit's key
    // makes the two session keys below predictable, so a change in the derivation shows up here.
    edebiyat.anahtar = u"c8b61df3f317b5e1"_s;
    k.birimler = {edebiyat};
    // Without the preference the practical would take 3 (no commission duty yet) and 6.
    k.personel = {kisi(1, u"Türk Dili ve Edebiyatı"_s), kisi(2, u"Türk Dili ve Edebiyatı"_s),
                  kisi(3, u"Türk Dili ve Edebiyatı"_s), kisi(5, u"Tarih"_s), kisi(6, u"Tarih"_s)};
    const PlanlamaSonucu sonuc = k.uret();
    const Plan& plan = sonuc.plan;
    ASSERT_EQ(plan.oturumlar.size(), 2);
    // The plan lists the written session before its practical, as the times 08:00 and 09:00 below
    // confirm.
    const Oturum& yazili = plan.oturumlar[0];
    const Oturum& uygulama = plan.oturumlar[1];
    EXPECT_EQ(yazili.anahtar, u"ccba2674605118a1"_s);
    EXPECT_EQ(uygulama.anahtar, u"d9001e419be16194"_s);
    EXPECT_EQ(yazili.birim_anahtari, u"c8b61df3f317b5e1"_s);
    EXPECT_EQ(uygulama.birim_anahtari, yazili.birim_anahtari);
    EXPECT_EQ(yazili.saat, QTime(8, 0));
    EXPECT_EQ(uygulama.saat, QTime(9, 0));
    const auto yazili_gorevler = plan.oturum_gorevleri(yazili.anahtar);
    const auto uygulama_gorevler = plan.oturum_gorevleri(uygulama.anahtar);
    EXPECT_EQ(kimlikler(yazili_gorevler, GorevRolu::KOMISYON_UYESI), (QList<int>{1, 2}));
    EXPECT_EQ(kimlikler(uygulama_gorevler, GorevRolu::KOMISYON_UYESI), (QList<int>{1, 2}));
    // The two invigilator lists are compared with each other and not with an id, because the point
    // is that the practical keeps the person from the written exam.
    EXPECT_EQ(kimlikler(uygulama_gorevler, GorevRolu::GOZCU), kimlikler(yazili_gorevler, GorevRolu::GOZCU));
    EXPECT_TRUE(sonuc.ihlaller.isEmpty()) << sonuc.ihlaller.value(0).aciklama.toStdString();
    EXPECT_EQ(sonuc.plan.gun_sayisi(), 1);
}

TEST(PlanUret, HaftaSonuOturumuGerekceVeNotAlir)
{
    Kurulum k;
    // Saturday is the only day on offer and weekends are switched on, so the session has to land
    // there and carry the reason and the note.
    k.gunler = {CUMARTESI};
    k.parametreler.hafta_sonu_kullan = true;
    k.birimler = {birim(u"Fizik"_s, u"Fizik"_s, ogrenciler(5))};
    k.personel = {kisi(1, u"Fizik"_s), kisi(2, u"Fizik"_s), kisi(3, u"Kimya"_s)};
    const PlanlamaSonucu sonuc = k.uret();
    ASSERT_EQ(sonuc.plan.oturumlar.size(), 1);
    EXPECT_EQ(sonuc.plan.oturumlar[0].tarih, CUMARTESI);
    EXPECT_EQ(sonuc.plan.oturumlar[0].hafta_sonu_gerekcesi,
              u"Hafta içi pencere kapasitesi yetersiz kaldığı için OKY md.58/2-ç uyarınca hafta sonuna "
              u"yerleştirildi."_s);
    EXPECT_TRUE(sonuc.plan.notlar.contains(u"1 oturum hafta sonuna yerleştirildi."_s));
    EXPECT_TRUE(engelleri_ayikla(sonuc.ihlaller).isEmpty());
}

TEST(PlanUret, UzunUygulamaSonrakiSlotunSalonVeGorevlileriniTutar)
{
    // In the second case the practical starts alone at 09:00 and still runs at 10:00, where
    // the 30-student Fizik exam needs the only large hall: the practical must take the small one.
    const struct {
        QList<Salon> salonlar;
        int fizik_ogrencisi;
        QList<int> uygulama_salonu;
        QList<int> fizik_salonu;
    } durumlar[] = {{{{1, u"Büyük"_s, 40}, {2, u"Küçük"_s, 30}}, 10, {1}, {2}},
                    {{{1, u"Büyük"_s, 30}, {2, u"Küçük"_s, 10}}, 30, {2}, {1}}};
    for (const auto& durum : durumlar) {
        // The result needs a name of its own: the two session pointers below lead into its plan.
        const PlanlamaSonucu sonuc = uzun_uygulama_kurulumu(durum.salonlar, durum.fizik_ogrencisi).uret();
        const Oturum* uygulama = oturum_bul(sonuc.plan, u"Edebiyat"_s, OturumTuru::UYGULAMA);
        const Oturum* fizik = oturum_bul(sonuc.plan, u"Fizik"_s, OturumTuru::YAZILI);
        // Both pointers are tested before use, since the lines below read through them.
        ASSERT_TRUE(uygulama && fizik);
        EXPECT_EQ(uygulama->saat, QTime(9, 0));
        EXPECT_EQ(uygulama->sure_dakika, 90);
        EXPECT_EQ(fizik->saat, QTime(10, 0));
        EXPECT_EQ(uygulama->salon_kimlikleri, durum.uygulama_salonu);
        EXPECT_EQ(fizik->salon_kimlikleri, durum.fizik_salonu);
        QSet<int> uygulamadakiler;
        for (const Gorevlendirme& g : sonuc.plan.oturum_gorevleri(uygulama->anahtar))
            uygulamadakiler.insert(g.personel_kimligi);
        // The practical runs until 10:30 and Fizik starts at 10:00, so nobody may hold a duty in
        // both, even though the sessions start in different slots.
        for (const Gorevlendirme& g : sonuc.plan.oturum_gorevleri(fizik->anahtar))
            EXPECT_FALSE(uygulamadakiler.contains(g.personel_kimligi)) << g.personel_kimligi;
        EXPECT_TRUE(engelleri_ayikla(sonuc.ihlaller).isEmpty()) << sonuc.ihlaller.value(0).aciklama.toStdString();
    }
}

TEST(PlanUret, UzunUygulamaSonrakiSlotunAlanOgretmeniniTutmaz)
{
    // Kimya can only sit at 08:00 and Fizik only at 09:00; Seçmeli Edebiyat shares a student
    // with each and so sits at 10:00, while the Edebiyat practical runs from 09:00 to 10:30.
    // Of the two Edebiyat teachers one must stay free for 10:00.
    Kurulum k;
    k.parametreler.slot_saatleri = {QTime(8, 0), QTime(9, 0), QTime(10, 0)};
    k.parametreler.uygulama_suresi_dakika = 90;
    k.salonlar = {{1, u"A"_s, 30}, {2, u"B"_s, 30}};
    const QString edebiyat = u"Türk Dili ve Edebiyatı"_s;
    k.birimler = {birim(u"Edebiyat"_s, edebiyat, ogrenciler(10), true),
                  birim(u"Seçmeli Edebiyat"_s, edebiyat, {u"3001|10/A"_s, u"3002|10/A"_s}),
                  birim(u"Kimya"_s, u"Kimya"_s, {u"3001|10/A"_s}), birim(u"Fizik"_s, u"Fizik"_s, {u"3002|10/A"_s})};
    // The Edebiyat teachers have the highest ids, so the other exams' second seats go elsewhere.
    k.personel = {kisi(1, u"Tarih"_s),    kisi(2, u"Tarih"_s),    kisi(3, u"Kimya"_s), kisi(4, u"Fizik"_s),
                  kisi(5, u"Biyoloji"_s), kisi(6, u"Biyoloji"_s), kisi(7, edebiyat),   kisi(8, edebiyat)};
    // An exam starting at 09:00 would still be running at 09:30, when the only Kimya teacher
    // leaves, so Kimya has to sit at 08:00.
    k.musaitsizlikler[3] = {haftalik(3, 0, QTime(9, 30), QTime(12, 0))};
    // The only Fizik teacher is away until 09:00 and again from 10:30, which an exam starting at
    // 10:00 would run into. That leaves 09:00.
    k.musaitsizlikler[4] = {haftalik(4, 0, QTime(8, 0), QTime(9, 0)), haftalik(4, 0, QTime(10, 30), QTime(12, 0))};
    const PlanlamaSonucu sonuc = k.uret();
    const Oturum* uygulama = oturum_bul(sonuc.plan, u"Edebiyat"_s, OturumTuru::UYGULAMA);
    const Oturum* secmeli = oturum_bul(sonuc.plan, u"Seçmeli Edebiyat"_s, OturumTuru::YAZILI);
    ASSERT_TRUE(uygulama && secmeli);
    EXPECT_EQ(uygulama->saat, QTime(9, 0));
    EXPECT_EQ(secmeli->saat, QTime(10, 0));
    const QList<int> uygulama_komisyonu =
        kimlikler(sonuc.plan.oturum_gorevleri(uygulama->anahtar), GorevRolu::KOMISYON_UYESI);
    const QList<int> secmeli_komisyonu =
        kimlikler(sonuc.plan.oturum_gorevleri(secmeli->anahtar), GorevRolu::KOMISYON_UYESI);
    // Either of the two may sit on either commission, so the counts are added up. A sum of 2 here
    // would mean that the practical took both and left none for 10:00.
    EXPECT_EQ(uygulama_komisyonu.count(7) + uygulama_komisyonu.count(8), 1);
    EXPECT_EQ(secmeli_komisyonu.count(7) + secmeli_komisyonu.count(8), 1);
    EXPECT_TRUE(engelleri_ayikla(sonuc.ihlaller).isEmpty()) << sonuc.ihlaller.value(0).aciklama.toStdString();
}

TEST(PlanUret, AyniSaattekiIkiAlanSinaviIcinAlanOgretmeniAyrilir)
{
    // One slot, two Kimya exams side by side and two Kimya teachers: one each.
    Kurulum k;
    k.parametreler.slot_saatleri = {QTime(8, 0)};
    k.salonlar = {{1, u"A"_s, 30}, {2, u"B"_s, 30}};
    k.birimler = {birim(u"Kimya"_s, u"Kimya"_s, ogrenciler(10)),
                  birim(u"Seçmeli Kimya"_s, u"Kimya"_s, ogrenciler(10, 2001))};
    // Two exams with three posts each take all six people. If one commission took both Kimya
    // teachers, the other exam would have none.
    k.personel = {kisi(1, u"Kimya"_s), kisi(2, u"Kimya"_s), kisi(3, u"Tarih"_s),
                  kisi(4, u"Tarih"_s), kisi(5, u"Fizik"_s), kisi(6, u"Fizik"_s)};
    const PlanlamaSonucu sonuc = k.uret();
    ASSERT_EQ(sonuc.plan.oturumlar.size(), 2);
    for (const Oturum& o : sonuc.plan.oturumlar) {
        const QList<int> komisyon = kimlikler(sonuc.plan.oturum_gorevleri(o.anahtar), GorevRolu::KOMISYON_UYESI);
        EXPECT_EQ(komisyon.count(1) + komisyon.count(2), 1) << o.ders_adi.toStdString();
    }
    EXPECT_TRUE(engelleri_ayikla(sonuc.ihlaller).isEmpty()) << sonuc.ihlaller.value(0).aciklama.toStdString();
}

TEST(PlanUret, YukseltilenSinirNotuVeSabitGunYetmezse)
{
    // One student sits three courses on the only day: his limit is raised to 3.
    Kurulum k;
    const QStringList ogrenci{u"1001|10/A"_s};
    k.birimler = {birim(u"Fizik"_s, u"Fizik"_s, ogrenci), birim(u"Kimya"_s, u"Kimya"_s, ogrenci),
                  birim(u"Tarih"_s, u"Tarih"_s, ogrenci)};
    k.personel = {kisi(1, u"Fizik"_s), kisi(2, u"Kimya"_s), kisi(3, u"Tarih"_s), kisi(4, u"Coğrafya"_s),
                  kisi(5, u"Felsefe"_s)};
    const PlanlamaSonucu sonuc = k.uret();
    // Three exams on one day go past the usual two, so the student appears in the map with the
    // limit actually applied.
    EXPECT_EQ(sonuc.yukseltilen_sinirlar, (std::map<QString, int>{{u"1001|10/A"_s, 3}}));
    EXPECT_TRUE(sonuc.plan.notlar.contains(u"1 öğrencinin günlük sınav sınırı yükseltildi (en çok 3); ikiyi geçmemesi "
                                           u"esastır (ÖDY md.5/1-k), ayrıntı ihlal listesinde."_s))
        << sonuc.plan.notlar.join(u" | "_s).toStdString();
    ASSERT_EQ(sonuc.ihlaller.size(), 1);
    EXPECT_EQ(sonuc.ihlaller[0].kural_kimligi, u"SP-11"_s);
    // A raised limit is reported as a warning: the plan is still delivered, with this one entry in
    // its violations.
    EXPECT_EQ(sonuc.ihlaller[0].ciddiyet, Ciddiyet::UYARI);

    // A fourth course on a fixed single day cannot fit even at the ceiling of 3.
    k.birimler.append(birim(u"Biyoloji"_s, u"Biyoloji"_s, ogrenci));
    k.personel.append(kisi(6, u"Biyoloji"_s));
    // The target of one day keeps the planner from spreading the load. Four exams at no more than
    // 3 a day need 4 / 3 rounded up, 2 days, which is the number the diagnosis names.
    k.parametreler.hedef_gun_sayisi = 1;
    try {
        k.uret();
        FAIL() << "plan üretilmemeliydi";
    } catch (const PlanlamaBasarisiz& hata) {
        EXPECT_EQ(hata.mesaj(), u"Sınav planı verilen kısıtlarla üretilemedi."_s);
        ASSERT_EQ(hata.teshis().size(), 1);
        EXPECT_TRUE(hata.teshis()[0].startsWith(u"1 günlük planda bir öğrenci günde en çok 3 sınava girebilir"_s));
        EXPECT_TRUE(hata.teshis()[0].contains(u"Bu yük en az 2 gün ister."_s));
    }
}

namespace {

// Digests each session's key, date, time and halls, then the duties, in the order the plan lists
// them. Two plans with the same content in another order therefore give different digests; notes
// and violations do not count.
QByteArray plan_ozeti(const Plan& plan)
{
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    for (const Oturum& o : plan.oturumlar) {
        QStringList salonlar;
        for (const int s : o.salon_kimlikleri)
            salonlar.append(QString::number(s));
        ozet.addData((o.anahtar + o.tarih.toString(Qt::ISODate) + o.saat.toString() + salonlar.join(u',')).toUtf8());
    }
    // A duty without a hall enters the digest as hall 0.
    for (const Gorevlendirme& g : plan.gorevlendirmeler)
        ozet.addData(u"%1|%2|%3|%4"_s.arg(g.oturum_anahtari)
                         .arg(g.personel_kimligi)
                         .arg(metne(g.rol))
                         .arg(g.salon_kimligi.value_or(0))
                         .toUtf8());
    return ozet.result();
}

} // namespace

TEST(PlanUret, OrtaBoyOkulEngelsizVeTekrarlanabilir)
{
    const OrnekOkul okul = orta_okul(20260202);
    const PlanlamaGirdisi girdi = planlama_girdisi(okul);
    // Both runs read the same const input, so a difference between the digests can come only from
    // the planning itself.
    const auto uret = [&] { return plan_uret(girdi); };
    const PlanlamaSonucu sonuc = uret();
    const QList<Ihlal> engeller = engelleri_ayikla(sonuc.ihlaller);
    EXPECT_TRUE(engeller.isEmpty()) << engeller.size() << " engel, ilki: " << engeller.value(0).aciklama.toStdString();
    // Maps each expected session, a unit's key combined with one session type, to the number of
    // halls its unit asks for.
    QHash<QString, int> salon_ihtiyaci;
    for (const SinavBirimi& b : okul.birimler)
        for (const OturumTuru tur : b.oturum_turleri)
            salon_ihtiyaci.insert(ic::oturum_anahtari(b.anahtar, tur), b.salon_sayisi);
    // Equal sizes together with the lookup below catch missing and foreign sessions: an unknown
    // key yields 0 halls, which does not match a session that has any.
    ASSERT_EQ(sonuc.plan.oturumlar.size(), salon_ihtiyaci.size());
    for (const Oturum& o : sonuc.plan.oturumlar)
        EXPECT_EQ(o.salon_kimlikleri.size(), salon_ihtiyaci.value(o.anahtar)) << o.ders_adi.toStdString();
    EXPECT_EQ(plan_ozeti(uret().plan), plan_ozeti(sonuc.plan));
}

TEST(PlanUret, AyniSaattekiOturumlarSalonlaraTasmadanOturur)
{
    // Two 50-student sessions in the only slot, halls of 30, 30, 20 and 20 seats: taking the
    // largest halls first would leave 50 students for 40 seats.
    Kurulum k;
    k.parametreler.slot_saatleri = {QTime(8, 0)};
    // Hall B has 45 places but counts as 30, because a hall takes no more students than
    // SALON_OGRENCI_UST_SINIRI. The four halls thus offer exactly 100 seats for 100 students, and
    // only a 30 with a 20 for each exam works.
    k.salonlar = {{1, u"A"_s, 30}, {2, u"B"_s, 45}, {3, u"C"_s, 20}, {4, u"D"_s, 20}};
    k.birimler = {birim(u"Fizik"_s, u"Fizik"_s, ogrenciler(50), false, {}, 2),
                  birim(u"Kimya"_s, u"Kimya"_s, ogrenciler(50, 2001), false, {}, 2)};
    // Two exams with two halls each need four people apiece, eight at once, with a teacher of the
    // right branch in each commission. The ten people include two for Fizik and two for Kimya.
    for (int i = 1; i <= 10; ++i)
        k.personel.append(kisi(i, i <= 2 ? u"Fizik"_s : i <= 4 ? u"Kimya"_s : u"Tarih"_s));
    const PlanlamaSonucu sonuc = k.uret();
    EXPECT_TRUE(engelleri_ayikla(sonuc.ihlaller).isEmpty()) << sonuc.ihlaller.value(0).aciklama.toStdString();
    QHash<int, int> koltuk;
    for (const Salon& salon : std::as_const(k.salonlar))
        koltuk.insert(salon.kimlik, std::min(salon.kapasite, SALON_OGRENCI_UST_SINIRI));
    ASSERT_EQ(sonuc.plan.oturumlar.size(), 2);
    for (const Oturum& o : sonuc.plan.oturumlar) {
        EXPECT_EQ(o.saat, QTime(8, 0));
        QList<int> kapasiteler;
        for (const int salon : o.salon_kimlikleri)
            kapasiteler.append(koltuk.value(salon));
        ASSERT_EQ(kapasiteler.size(), 2) << o.ders_adi.toStdString();
        // The students are spread again over the chosen halls, and each hall's share is compared
        // with its seats. An exam given 20 + 20 would have to put 50 students on 40 seats, and at
        // least one share would be too large.
        const QList<int> dagilim = salonlara_dagit(o.ogrenci_sayisi(), kapasiteler);
        for (qsizetype i = 0; i < dagilim.size(); ++i)
            EXPECT_LE(dagilim[i], kapasiteler[i]) << o.ders_adi.toStdString() << " salon " << o.salon_kimlikleri[i];
    }
}
