/*
 * Checks what dogrula_plan reports for a plan: rule id, severity, affected record, message text
 * and order, against written-out expected values. The helpers build sessions, assignments and
 * staff, and the PlanDogrulama fixture joins them into a small plan without findings, which a test
 * changes before calling dogrula, or kural for a single rule. Validation runs anew on each call,
 * so a test can change the plan and ask again. GunlukSinir builds its own plan from a table of
 * limits and daily exam counts. Checks by index rely on the order of findings: severity, then rule
 * id, then message in Turkish order.
 */
#include "cekirdek/dogrulama.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace cekirdek;

namespace {

// Takes the day first, as the messages print dates, and turns the order round for QDate.
QDate t(int gun, int ay, int yil)
{
    return QDate(yil, ay, gun);
}

// The course name also serves as the field branch, so a teacher whose branch equals the course
// counts as its field teacher. birim_anahtari stays unset; tests that join two sessions into one
// unit set it themselves. The default of 40 minutes is the longest a written session may last
// without a finding.
Oturum oturum(const QString& anahtar, const QString& ders, const QDate& tarih, const QTime& saat,
              const QStringList& ogrenciler, const QList<int>& salonlar = {}, int sure = 40,
              OturumTuru tur = OturumTuru::YAZILI)
{
    Oturum o;
    o.anahtar = anahtar;
    o.ders_adi = ders;
    o.duzeyler = {9};
    o.ogrenci_anahtarlari = ogrenciler;
    o.oturum_turu = tur;
    o.tarih = tarih;
    o.saat = saat;
    o.sure_dakika = sure;
    o.salon_kimlikleri = salonlar;
    o.alan_bransi = ders;
    return o;
}

// Leaves the hall unset, since a commission seat belongs to the session and not to a hall. The
// reason matters when the commission has a single field teacher.
Gorevlendirme komisyon(const QString& oturum, int kisi, const QString& gerekce = {})
{
    Gorevlendirme g;
    g.oturum_anahtari = oturum;
    g.personel_kimligi = kisi;
    g.rol = GorevRolu::KOMISYON_UYESI;
    g.gerekce = gerekce;
    return g;
}

Gorevlendirme gozcu(const QString& oturum, int kisi, int salon)
{
    Gorevlendirme g;
    g.oturum_anahtari = oturum;
    g.personel_kimligi = kisi;
    g.rol = GorevRolu::GOZCU;
    g.salon_kimligi = salon;
    return g;
}

Personel kisi(int kimlik, const QString& ad, const QString& brans, const QString& unvan = u"Öğretmen"_s,
              bool aktif = true)
{
    return Personel{kimlik, ad, brans, unvan, aktif};
}

/// A small plan that breaks no rule: two sessions on Monday 14.09.2026, each with its field
/// commission and one proctor per hall. Each test changes one thing and looks at what it finds.
class PlanDogrulama : public testing::Test {
protected:
    Plan plan;
    DogrulamaBaglami baglam;
    SalonEslemesi salonlar;
    const QDate pazartesi = t(14, 9, 2026);

    void SetUp() override
    {
        // The sessions run 08:00–08:40 and 09:00–09:40 and share no student, hall or staff member.
        // Moving f1 to 08:00 is therefore enough to make them overlap, and a clash appears only
        // when a test also lets them share something.
        plan.oturumlar = {
            oturum(u"m1"_s, u"Matematik"_s, pazartesi, QTime(8, 0), {u"1|9/A"_s, u"2|9/A"_s}, {1}),
            oturum(u"f1"_s, u"Fizik"_s, pazartesi, QTime(9, 0), {u"3|9/B"_s}, {2}),
        };
        // Tests replace entries by position, so this order matters: 0 and 1 are the commission of
        // m1, 2 its proctor, 3 and 4 the commission of f1, 5 its proctor.
        plan.gorevlendirmeler = {komisyon(u"m1"_s, 1), komisyon(u"m1"_s, 2), gozcu(u"m1"_s, 5, 1),
                                 komisyon(u"f1"_s, 3), komisyon(u"f1"_s, 4), gozcu(u"f1"_s, 6, 2)};
        // Two full weeks, Monday to Sunday. Both ends belong to the window.
        baglam.pencere = {pazartesi, t(27, 9, 2026)};
        // Ids 1 and 2 are the field teachers of Matematik, 3 and 4 those of Fizik. 5 and 6 have
        // other branches, so putting one of them on a commission takes a field teacher away.
        for (const Personel& p : {kisi(1, u"Ali Kaya"_s, u"Matematik"_s), kisi(2, u"Ayşe Demir"_s, u"Matematik"_s),
                                  kisi(3, u"Veli Can"_s, u"Fizik"_s), kisi(4, u"Can Ak"_s, u"Fizik"_s),
                                  kisi(5, u"Deniz Er"_s, u"Kimya"_s), kisi(6, u"Ece Su"_s, u"Biyoloji"_s)}) {
            baglam.personel.insert(p.kimlik, p);
        }
        // Student 3|9/B has no name here on purpose of the messages that fall back to the key when
        // a name is unknown.
        baglam.ogrenci_adlari = {{u"1|9/A"_s, u"Zeynep Ak"_s}, {u"2|9/A"_s, u"Çiğdem Ay"_s}};
        salonlar = {{1, Salon{1, u"Salon A"_s, 30}}, {2, Salon{2, u"Salon B"_s, 30}}};
    }

    QList<Ihlal> dogrula() const { return dogrula_plan(plan, baglam, salonlar); }

    // Keeps the order dogrula gave, so tests can check positions within one rule. Findings of
    // other rules are dropped without notice, which is why failing size checks often print the
    // full list instead.
    QList<Ihlal> kural(const QString& kimlik) const
    {
        QList<Ihlal> secilen;
        for (const Ihlal& i : dogrula()) {
            if (i.kural_kimligi == kimlik) {
                secilen.append(i);
            }
        }
        return secilen;
    }

    /// Sessions with students but no assignments, so only the student and hall checks speak.
    void gorevsiz() { plan.gorevlendirmeler.clear(); }
};

// Gives one line per finding, such as "SP-01 ENGEL [f1] ..." followed by the message, for the text
// shown when an assertion fails.
std::string yaz(const QList<Ihlal>& ihlaller)
{
    QString metin;
    for (const Ihlal& i : ihlaller) {
        metin +=
            i.kural_kimligi + u' ' + metne(i.ciddiyet) + u" ["_s + i.etkilenen_kayit + u"] "_s + i.aciklama + u'\n';
    }
    return metin.toStdString();
}

} // namespace

// Guards the starting point of the other fixture tests: if the untouched plan had a finding, their
// exact counts would no longer speak for the one thing they change. The copy taken beforehand
// shows that validation leaves the plan as it was.
TEST_F(PlanDogrulama, TemizPlan_BulguYokVePlanDegismez)
{
    const Plan once = plan;
    const QList<Ihlal> ihlaller = dogrula();
    EXPECT_TRUE(ihlaller.isEmpty()) << yaz(ihlaller);
    EXPECT_EQ(plan, once);
}

// Tests both sides of the closing date: the 27th is the last day inside, the 28th the first day
// outside, so a comparison that is off by one day fails here.
TEST_F(PlanDogrulama, Pencere_DisindakiOturumEngel)
{
    plan.oturumlar[1].tarih = t(28, 9, 2026);
    plan.oturumlar[0].tarih = t(27, 9, 2026); // last day, a Sunday: inside the window
    // A Sunday session without a reason would break SP-05, so the reason leaves the date itself as
    // the only thing under test for m1.
    plan.oturumlar[0].hafta_sonu_gerekcesi = u"Bayram sonrası telafi"_s;
    const QList<Ihlal> ihlaller = kural(u"SP-01"_s);
    ASSERT_EQ(ihlaller.size(), 1) << yaz(dogrula());
    EXPECT_EQ(ihlaller[0].aciklama,
              u"Fizik sınavı 28.09.2026 tarihinde; seçilen pencere 14.09.2026–27.09.2026 aralığıdır."_s);
    EXPECT_EQ(ihlaller[0].etkilenen_kayit, u"f1"_s);
    EXPECT_EQ(ihlaller[0].ciddiyet, Ciddiyet::ENGEL);
    // The finding carries the legal basis from the rule table, so the text is compared with the
    // table and not repeated here.
    EXPECT_EQ(ihlaller[0].dayanak_metni, KURALLAR.at(u"SP-01"_s).dayanak);
}

// A finding needs three things: the student is in the application scope, has no valid application
// and sits in a session. There is one finding per student, with the courses joined in Turkish
// alphabetical order and not in plan order.
TEST_F(PlanDogrulama, Basvuru_YalnizKapsamdakiBasvurusuzlar)
{
    EXPECT_TRUE(kural(u"SP-07"_s).isEmpty()); // no application scope: nothing to check
    plan.oturumlar.append(oturum(u"b1"_s, u"Biyoloji"_s, pazartesi.addDays(1), QTime(8, 0), {u"1|9/A"_s}));
    plan.oturumlar.append(oturum(u"c1"_s, u"Çizim"_s, pazartesi.addDays(2), QTime(8, 0), {u"1|9/A"_s}));
    gorevsiz();
    // 3|9/B is in scope but has applied, and 9|12/C is in scope but sits in no session, so neither
    // is reported. That leaves students 1 and 2.
    baglam.basvuru_kapsami = {u"1|9/A"_s, u"2|9/A"_s, u"3|9/B"_s, u"9|12/C"_s};
    baglam.gecerli_basvurular = {u"3|9/B"_s};
    const QList<Ihlal> ihlaller = kural(u"SP-07"_s);
    ASSERT_EQ(ihlaller.size(), 2) << yaz(ihlaller);
    // Turkish order of labels: Ç before Z.
    EXPECT_EQ(ihlaller[0].aciklama, u"Çiğdem Ay yazılı başvurusu bulunmadan plana alınmış: Matematik."_s);
    EXPECT_EQ(ihlaller[0].etkilenen_kayit, u"2|9/A"_s);
    EXPECT_EQ(ihlaller[1].aciklama,
              u"Zeynep Ak yazılı başvurusu bulunmadan plana alınmış: Biyoloji, Çizim, Matematik."_s);
}

TEST_F(PlanDogrulama, Birlestirme_AyniOgrenciIkiDuzeydenVeOtuzSiniri)
{
    gorevsiz();
    // The number before the bar identifies the student: 1 appears under 9/A and 10/A, so one
    // student comes from two levels. 7 appears once and is no problem.
    plan.oturumlar[0].ogrenci_anahtarlari = {u"1|9/A"_s, u"7|10/B"_s, u"1|10/A"_s};
    QStringList otuz_bir;
    // 100 to 130 makes 31 students, one above the limit of 30 for a merged session. Fizik gets
    // them with two levels and is reported; Kimya gets the same list with one level and is not.
    for (int i = 100; i < 131; ++i) {
        otuz_bir.append(u"%1|10/A"_s.arg(i));
    }
    plan.oturumlar[1].ogrenci_anahtarlari = otuz_bir;
    plan.oturumlar[1].duzeyler = {9, 10};
    plan.oturumlar.append(oturum(u"k1"_s, u"Kimya"_s, pazartesi, QTime(13, 30), otuz_bir)); // one level only
    const QList<Ihlal> ihlaller = kural(u"SP-04"_s);
    ASSERT_EQ(ihlaller.size(), 2) << yaz(ihlaller);
    EXPECT_EQ(ihlaller[0].aciklama,
              u"Fizik için birleştirilen 2 düzeyde toplam 31 öğrenci var; birleştirme sınırı 30 öğrencidir."_s);
    EXPECT_EQ(ihlaller[0].etkilenen_kayit, u"f1"_s);
    EXPECT_EQ(ihlaller[1].aciklama,
              u"Matematik birleşik oturumunda aynı öğrenci iki düzeyden yer alıyor; bu öğrenciler ayrı "
              u"ayrı sınava alınmalıdır."_s);
    EXPECT_EQ(ihlaller[1].etkilenen_kayit, u"m1"_s);
}

TEST_F(PlanDogrulama, Birlestirme_TekrarlananAnahtarIkiDuzeySayilmaz)
{
    gorevsiz();
    // One student listed twice is one student: no SP-04, and the 31 listings are 30 students.
    QStringList otuz;
    for (int i = 100; i < 130; ++i) {
        otuz.append(u"%1|10/A"_s.arg(i));
    }
    // The repeated key has the same number and the same class, so it is neither a second level nor
    // a 31st student. Two levels are set below so that the merge limit applies at all.
    plan.oturumlar[0].ogrenci_anahtarlari = otuz + QStringList{u"100|10/A"_s};
    plan.oturumlar[0].duzeyler = {9, 10};
    EXPECT_TRUE(kural(u"SP-04"_s).isEmpty()) << yaz(kural(u"SP-04"_s));
}

// Covers Saturday and Sunday, since the message names the day. Fizik comes first because findings
// of one rule are ordered by message, not by date or plan position.
TEST_F(PlanDogrulama, HaftaSonu_GerekcesizCumartesiVePazar)
{
    gorevsiz();
    plan.oturumlar[0].tarih = t(19, 9, 2026);
    // A reason made of spaces counts as no reason, so this Saturday session is still reported.
    plan.oturumlar[0].hafta_sonu_gerekcesi = u"   "_s;
    plan.oturumlar[1].tarih = t(20, 9, 2026);
    plan.oturumlar.append(oturum(u"k1"_s, u"Kimya"_s, t(20, 9, 2026), QTime(13, 30), {}));
    // Same Sunday as Fizik but with a real reason, so no third finding appears.
    plan.oturumlar.back().hafta_sonu_gerekcesi = u"Salon yalnız pazar boş"_s;
    const QList<Ihlal> ihlaller = kural(u"SP-05"_s);
    ASSERT_EQ(ihlaller.size(), 2) << yaz(ihlaller);
    EXPECT_EQ(ihlaller[0].aciklama,
              u"Fizik sınavı 20.09.2026 (pazar) gününe konmuş; hafta sonu oturumu için gerekçe girilmelidir."_s);
    EXPECT_EQ(
        ihlaller[1].aciklama,
        u"Matematik sınavı 19.09.2026 (cumartesi) gününe konmuş; hafta sonu oturumu için gerekçe girilmelidir."_s);
    EXPECT_EQ(ihlaller[1].etkilenen_kayit, u"m1"_s);
}

// Sessions are grouped by birim_anahtari, and each group of a two-stage course needs one written
// and one practical session. Two written ones do not make up for a missing practical one.
TEST_F(PlanDogrulama, IkiAsamali_EksikVeFazlaOturumlar)
{
    const QString ders = u"Türk Dili ve Edebiyatı"_s;
    baglam.iki_asamali_dersler = {u"TÜRK DİLİ VE EDEBİYATI"_s}; // names compare by their equality key
    gorevsiz();
    plan.oturumlar = {
        oturum(u"t1"_s, ders, pazartesi, QTime(8, 0), {u"1|9/A"_s}),
        oturum(u"t2"_s, ders, pazartesi.addDays(1), QTime(8, 0), {u"1|9/A"_s}),
        oturum(u"t3"_s, ders, pazartesi.addDays(2), QTime(8, 0), {u"2|9/A"_s}),
    };
    // t1 and t2 form unit b1. t3 has no unit key and is judged alone, so its finding names the
    // session key where the other names the unit key.
    plan.oturumlar[0].birim_anahtari = u"b1"_s;
    plan.oturumlar[1].birim_anahtari = u"b1"_s;
    const QList<Ihlal> ihlaller = kural(u"SP-06"_s);
    ASSERT_EQ(ihlaller.size(), 2) << yaz(ihlaller);
    EXPECT_EQ(ihlaller[0].aciklama, ders + u" iki aşamalı bir derstir; bir yazılı ve bir uygulama oturumu zorunludur "
                                           u"(bulunan: yazili)."_s);
    EXPECT_EQ(ihlaller[0].etkilenen_kayit, u"t3"_s);
    EXPECT_EQ(ihlaller[1].aciklama, ders + u" iki aşamalı bir derstir; bir yazılı ve bir uygulama oturumu zorunludur "
                                           u"(bulunan: yazili, yazili)."_s);
    EXPECT_EQ(ihlaller[1].etkilenen_kayit, u"b1"_s);

    // With t2 practical and t3 gone, unit b1 has one session of each kind and the rule falls
    // silent.
    plan.oturumlar[1].oturum_turu = OturumTuru::UYGULAMA;
    plan.oturumlar.removeLast();
    EXPECT_TRUE(kural(u"SP-06"_s).isEmpty());
}

TEST_F(PlanDogrulama, IkiAsamali_FarkliKomisyonUyari)
{
    baglam.iki_asamali_dersler = {u"Matematik"_s};
    // Turns the second session into the practical stage of the same course on the next day, so
    // that the two commissions can be compared.
    plan.oturumlar[1] =
        oturum(u"m2"_s, u"Matematik"_s, pazartesi.addDays(1), QTime(8, 0), {u"1|9/A"_s}, {2}, 40, OturumTuru::UYGULAMA);
    plan.oturumlar[0].birim_anahtari = u"b1"_s;
    plan.oturumlar[1].birim_anahtari = u"b1"_s;
    // The commission of m2 lists 2 and 1 where m1 lists 1 and 2. Members are compared as a set, so
    // this is not a difference.
    plan.gorevlendirmeler = {komisyon(u"m1"_s, 1), komisyon(u"m1"_s, 2), gozcu(u"m1"_s, 5, 1),
                             komisyon(u"m2"_s, 2), komisyon(u"m2"_s, 1), gozcu(u"m2"_s, 6, 2)};
    EXPECT_TRUE(dogrula().isEmpty()) << yaz(dogrula()); // same members in another order

    // Replaces teacher 2 on m2 by 3, a Fizik teacher, so the commissions are {1, 2} and {1, 3}.
    // The reason settles the missing second field teacher under SP-02 but does not silence this
    // warning.
    plan.gorevlendirmeler[3] = komisyon(u"m2"_s, 3, u"İkinci matematik öğretmeni izinli"_s);
    const QList<Ihlal> ihlaller = kural(u"SP-06"_s);
    ASSERT_EQ(ihlaller.size(), 1) << yaz(dogrula());
    EXPECT_EQ(ihlaller[0].ciddiyet, Ciddiyet::UYARI);
    EXPECT_EQ(ihlaller[0].etkilenen_kayit, u"b1"_s);
    EXPECT_EQ(ihlaller[0].aciklama, u"Matematik dersinin yazılı ve uygulama komisyonları farklı; komisyonların aynı "
                                    u"üyelerden oluşturulması esastır."_s);
}

TEST_F(PlanDogrulama, TatilVeSure)
{
    // Both sessions stand on this Monday, so the holiday rule gives one finding for each, although
    // the date is inside the window.
    baglam.tatiller = {pazartesi};
    plan.oturumlar[0].sure_dakika = 50;
    plan.oturumlar[1].oturum_turu = OturumTuru::UYGULAMA;
    plan.oturumlar[1].sure_dakika = 120; // practical sessions have no length limit
    const QList<Ihlal> tatil = kural(u"SP-08"_s);
    ASSERT_EQ(tatil.size(), 2);
    EXPECT_EQ(tatil[0].aciklama, u"Fizik sınavı 14.09.2026 tarihinde; bu gün tatil olarak işaretli."_s);
    const QList<Ihlal> sure = kural(u"SP-10"_s);
    ASSERT_EQ(sure.size(), 1) << yaz(dogrula());
    EXPECT_EQ(sure[0].aciklama, u"Matematik yazılı sınavı 50 dakika; bir ders saati 40 dakikadır."_s);
    EXPECT_EQ(sure[0].etkilenen_kayit, u"m1"_s);
}

// Two kinds of clash are told apart: exams with the same start, and an exam that starts while
// another is running. The second kind carries the suffix ":suren" in its record key, so both can
// exist for one student at one time.
TEST_F(PlanDogrulama, OgrenciCakismasi_AyniBaslangicVeSurenSinav)
{
    gorevsiz();
    plan.oturumlar[1].saat = QTime(8, 0);
    plan.oturumlar[1].ogrenci_anahtarlari = {u"1|9/A"_s};
    const QList<Ihlal> ayni = kural(u"SP-11"_s);
    ASSERT_EQ(ayni.size(), 1) << yaz(ayni);
    EXPECT_EQ(ayni[0].aciklama, u"Zeynep Ak — 14.09.2026 08:00 saatinde aynı anda iki sınavda: Fizik, Matematik"_s);
    EXPECT_EQ(ayni[0].etkilenen_kayit, u"1|9/A:2026-09-14:08:00:00"_s);
    EXPECT_EQ(ayni[0].ciddiyet, Ciddiyet::ENGEL);

    // The practical exam runs 08:00 to 09:30, so the 09:00 exam starts inside it. The record key
    // and message use the later start, 09:00, because that is when the clash begins.
    plan.oturumlar = {
        oturum(u"i1"_s, u"İNGİLİZCE"_s, pazartesi, QTime(8, 0), {u"3|9/B"_s}, {}, 90, OturumTuru::UYGULAMA),
        oturum(u"m1"_s, u"MATEMATİK"_s, pazartesi, QTime(9, 0), {u"3|9/B"_s}),
    };
    const QList<Ihlal> suren = kural(u"SP-11"_s);
    ASSERT_EQ(suren.size(), 1) << yaz(suren);
    EXPECT_EQ(
        suren[0].aciklama,
        u"3|9/B — 14.09.2026 09:00 saatinde aynı anda iki sınavda: MATEMATİK başlarken İNGİLİZCE (08:00–09:30) sürüyor"_s);
    EXPECT_EQ(suren[0].etkilenen_kayit, u"3|9/B:2026-09-14:09:00:00:suren"_s);

    // 09:00–09:40 and 09:40 only touch.
    plan.oturumlar[0].sure_dakika = 40;
    // An exam occupies its start but not its end: 09:00 plus 40 minutes ends at 09:40, where the
    // next one may begin.
    plan.oturumlar[0].saat = QTime(9, 0);
    plan.oturumlar[1].saat = QTime(9, 40);
    EXPECT_TRUE(kural(u"SP-11"_s).isEmpty()) << yaz(dogrula());
}

// Shows how clashes are gathered when several exams meet: one finding per start time and kind, not
// one per pair. At 09:00 two exams start together while two others run, which gives two findings
// for that moment.
TEST_F(PlanDogrulama, OgrenciCakismasi_BirdenCokSurenVeAyniAndaBaslayanlar)
{
    gorevsiz();
    const QString ogr = u"3|9/B"_s;
    plan.oturumlar = {
        oturum(u"a"_s, u"Resim"_s, pazartesi, QTime(8, 0), {ogr}, {}, 120, OturumTuru::UYGULAMA),
        oturum(u"b"_s, u"Müzik"_s, pazartesi, QTime(8, 30), {ogr}, {}, 90, OturumTuru::UYGULAMA),
        oturum(u"c"_s, u"Fizik"_s, pazartesi, QTime(9, 0), {ogr}),
        oturum(u"d"_s, u"Biyoloji"_s, pazartesi, QTime(9, 0), {ogr}),
        // Another day: the running session of Monday does not reach it.
        oturum(u"e"_s, u"Kimya"_s, pazartesi.addDays(1), QTime(8, 0), {ogr}),
    };
    plan.parametreler.ogrenci_gunluk_sinav_siniri = 3;
    QStringList iletiler;
    for (const Ihlal& i : kural(u"SP-11"_s)) {
        // Four exams on one day also break the daily limit under the same rule with the same
        // severity, so the clash messages are picked out by their wording.
        if (i.ciddiyet == Ciddiyet::ENGEL && i.aciklama.contains(u"aynı anda"_s)) {
            iletiler.append(i.aciklama);
        }
    }
    // Exams that start together are listed by name, Biyoloji before Fizik, although the plan has
    // them the other way round. Running exams are not sorted by name: Resim, which began at 08:00,
    // comes before Müzik from 08:30.
    const QStringList beklenen = {
        u"3|9/B — 14.09.2026 08:30 saatinde aynı anda iki sınavda: Müzik başlarken Resim (08:00–10:00) sürüyor"_s,
        u"3|9/B — 14.09.2026 09:00 saatinde aynı anda iki sınavda: Biyoloji, Fizik"_s,
        u"3|9/B — 14.09.2026 09:00 saatinde aynı anda iki sınavda: Biyoloji, Fizik başlarken Resim (08:00–10:00), "
        u"Müzik (08:30–10:00) sürüyor"_s,
    };
    EXPECT_EQ(iletiler, beklenen);
}

namespace {

// One row of the daily limit table: the plan's limit, the student's own limit if there is one, the
// number of exams and the expected outcome. An empty ciddiyet means that no finding is expected,
// and neden is then not read. ad becomes part of the test name, so it must be unique and use
// letters, digits and underscores.
struct GunlukDurum {
    const char* ad;
    int varsayilan;
    std::optional<int> kisisel;
    int sinav_sayisi;
    std::optional<Ciddiyet> ciddiyet;
    const char16_t* neden;
};

// Has no state of its own; it ties TEST_P to rows of GunlukDurum and keeps the table apart from
// the PlanDogrulama fixture.
class GunlukSinir : public testing::TestWithParam<GunlukDurum> {};

} // namespace

// Builds a plan in which nothing but the daily count can be reported: the sessions last 40 minutes
// and start at least an hour apart, on a weekday inside the window, without assignments or halls.
TEST_P(GunlukSinir, SayiyaGoreUyariVeEngel)
{
    const GunlukDurum& d = GetParam();
    const QDate gun = t(15, 9, 2026);
    const QList<QTime> saatler = {QTime(8, 0), QTime(9, 0), QTime(10, 0), QTime(11, 0), QTime(13, 30)};
    Plan plan;
    plan.parametreler.ogrenci_gunluk_sinav_siniri = d.varsayilan;
    const QStringList dersler = {u"Kimya"_s, u"Biyoloji"_s, u"Fizik"_s, u"Tarih"_s, u"Coğrafya"_s};
    // Both lists hold five entries, so a row may ask for at most five exams.
    for (int i = 0; i < d.sinav_sayisi; ++i) {
        plan.oturumlar.append(oturum(u"o%1"_s.arg(i), dersler[i], gun, saatler[i], {u"5|11/C"_s}));
    }
    DogrulamaBaglami baglam;
    baglam.pencere = {gun, gun};
    // A personal limit is entered only for rows that have one; without an entry the plan's limit
    // applies.
    if (d.kisisel) {
        baglam.kisisel_gunluk_sinir.insert(u"5|11/C"_s, *d.kisisel);
    }
    const QList<Ihlal> ihlaller = dogrula_plan(plan, baglam);
    if (!d.ciddiyet) {
        EXPECT_TRUE(ihlaller.isEmpty()) << yaz(ihlaller);
        return;
    }
    ASSERT_EQ(ihlaller.size(), 1) << yaz(ihlaller);
    EXPECT_EQ(ihlaller[0].kural_kimligi, u"SP-11"_s);
    EXPECT_EQ(ihlaller[0].ciddiyet, *d.ciddiyet);
    EXPECT_EQ(ihlaller[0].etkilenen_kayit, u"5|11/C:2026-09-15"_s);
    // Compares just the beginning of the message, up to the second exam, so one text fits rows of
    // two to five exams. A row that expects a finding therefore needs at least two.
    const QString bas = u"5|11/C — 15.09.2026 — %1 sınav (%2): 08:00 Kimya (Yazılı); 09:00 Biyoloji (Yazılı)"_s.arg(
        QString::number(d.sinav_sayisi), QString::fromUtf16(d.neden));
    EXPECT_TRUE(ihlaller[0].aciklama.startsWith(bas)) << ihlaller[0].aciklama.toStdString();
}

namespace {
// Short names for the table below. The texts are UTF-16 literals because a row stores a pointer;
// the test turns it into a QString.
constexpr auto ENGEL = Ciddiyet::ENGEL;
constexpr auto UYARI = Ciddiyet::UYARI;
constexpr const char16_t* ZORUNLU = u"ikiyi geçmemesi esastır; zorunlu hâl";
constexpr const char16_t* TAVAN =
    u"günde 3 sınavı aşamaz — ikiyi geçmemesi esastır, zorunlu hâllerde yalnız bir sınav daha yapılabilir";
} // namespace

// Rows lie on both sides of each threshold. With limit 2, two exams pass, three warn and four
// block; with limit 1, two warn and three already block. With limit 3, the third exam still warns,
// so a higher limit does not make it silent. A personal limit replaces the plan's in both
// directions: 3 over 2 adds a note to the warning, and 1 under 2 makes the second exam warn.
INSTANTIATE_TEST_SUITE_P(
    PlanDogrulama, GunlukSinir,
    testing::Values(GunlukDurum{"sinir2_iki", 2, {}, 2, {}, u""}, GunlukDurum{"sinir2_uc", 2, {}, 3, UYARI, ZORUNLU},
                    GunlukDurum{"sinir2_dort", 2, {}, 4, ENGEL, TAVAN}, GunlukDurum{"sinir1_bir", 1, {}, 1, {}, u""},
                    GunlukDurum{"sinir1_iki", 1, {}, 2, UYARI, u"seçilen sınır 1"},
                    GunlukDurum{"sinir1_uc", 1, {}, 3, ENGEL, u"seçilen sınır 1"},
                    GunlukDurum{"sinir3_uc", 3, {}, 3, UYARI, ZORUNLU},
                    GunlukDurum{"kisisel3_uc", 2, 3, 3, UYARI,
                                u"ikiyi geçmemesi esastır; zorunlu hâl — kişisel sınırı yükseltildi"},
                    GunlukDurum{"kisisel3_dort", 2, 3, 4, ENGEL, TAVAN},
                    GunlukDurum{"kisisel3_bes", 2, 3, 5, ENGEL, TAVAN},
                    GunlukDurum{"kisisel1_iki", 2, 1, 2, UYARI, u"seçilen sınır 1"}),
    [](const testing::TestParamInfo<GunlukDurum>& bilgi) { return std::string(bilgi.param.ad); });

// The same three sessions are counted in two ways. Under TEK the written and practical stages of
// one unit are one exam, so the day has 2; under AYRI it has 3 and passes the usual two.
TEST_F(PlanDogrulama, GunlukSayi_IkiAsamaliTekVeAyriSayim)
{
    gorevsiz();
    const QString ogr = u"1|9/A"_s;
    plan.oturumlar = {
        oturum(u"y"_s, u"İngilizce"_s, pazartesi, QTime(8, 0), {ogr}),
        oturum(u"u"_s, u"İngilizce"_s, pazartesi, QTime(10, 0), {ogr}, {}, 40, OturumTuru::UYGULAMA),
        oturum(u"k"_s, u"Kimya"_s, pazartesi, QTime(13, 30), {ogr}),
    };
    // The shared unit key is what makes the two İngilizce sessions stages of one exam for the
    // count.
    plan.oturumlar[0].birim_anahtari = u"ing"_s;
    plan.oturumlar[1].birim_anahtari = u"ing"_s;
    plan.parametreler.iki_asamali_sayim = IkiAsamaliSayim::TEK;
    EXPECT_TRUE(dogrula().isEmpty()) << yaz(dogrula());

    plan.parametreler.iki_asamali_sayim = IkiAsamaliSayim::AYRI;
    const QList<Ihlal> ayri = kural(u"SP-11"_s);
    ASSERT_EQ(ayri.size(), 1);
    EXPECT_EQ(ayri[0].aciklama, u"Zeynep Ak — 14.09.2026 — 3 sınav (ikiyi geçmemesi esastır; zorunlu hâl): 08:00 "
                                u"İngilizce (Yazılı); 10:00 İngilizce (Uygulamalı); 13:30 Kimya (Yazılı)"_s);

    // Counted as two under TEK, but every session is still listed.
    plan.parametreler.iki_asamali_sayim = IkiAsamaliSayim::TEK;
    // Lowering the limit to 1 makes the TEK count of 2 visible in a message.
    plan.parametreler.ogrenci_gunluk_sinav_siniri = 1;
    const QList<Ihlal> tek = kural(u"SP-11"_s);
    ASSERT_EQ(tek.size(), 1);
    EXPECT_EQ(tek[0].aciklama, u"Zeynep Ak — 14.09.2026 — 2 sınav (seçilen sınır 1): 08:00 İngilizce (Yazılı); "
                               u"10:00 İngilizce (Uygulamalı); 13:30 Kimya (Yazılı)"_s);
}

// Without any assignment, the rules on commissions, proctors and staff availability stay silent
// instead of reporting empty seats. What remains is the hall shared at 08:00.
TEST_F(PlanDogrulama, Gorevsiz_PlanYalnizOgrenciVeSalonBulgulari)
{
    gorevsiz();
    plan.oturumlar[1].saat = QTime(8, 0);
    plan.oturumlar[1].salon_kimlikleri = {1};
    // Person 1 is away all Monday. This would matter if the person had a duty, so it shows that
    // availability is checked through assignments and not for staff as such.
    baglam.musaitsizlikler.insert(1, {Musaitsizlik{1, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt}});
    const QList<Ihlal> ihlaller = dogrula();
    ASSERT_EQ(ihlaller.size(), 1) << yaz(ihlaller);
    EXPECT_EQ(ihlaller[0].kural_kimligi, u"SP-03"_s);
    EXPECT_EQ(ihlaller[0].aciklama,
              u"Salon A salonu 14.09.2026 08:00 saatinde iki sınava birden ayrılmış: Fizik, Matematik"_s);
    EXPECT_EQ(ihlaller[0].etkilenen_kayit, u"salon1:2026-09-14:08:00:00"_s);
    EXPECT_EQ(ihlaller[0].ciddiyet, Ciddiyet::ENGEL);
}

// Hall 9 is not in the hall list, yet the clash is found, because halls are compared by id; the
// message then prints the id in place of a name. Matematik runs until 09:30 and Fizik starts at
// 09:00.
TEST_F(PlanDogrulama, SalonCakismasi_SurenSinavVeBilinmeyenSalon)
{
    gorevsiz();
    plan.oturumlar[0].sure_dakika = 90;
    plan.oturumlar[0].oturum_turu = OturumTuru::UYGULAMA;
    plan.oturumlar[0].salon_kimlikleri = {9};
    plan.oturumlar[1].salon_kimlikleri = {9};
    const QList<Ihlal> ihlaller = kural(u"SP-03"_s);
    ASSERT_EQ(ihlaller.size(), 1) << yaz(ihlaller);
    EXPECT_EQ(
        ihlaller[0].aciklama,
        u"9 salonu 14.09.2026 09:00 saatinde iki sınava birden ayrılmış: Fizik başlarken Matematik (08:00–09:30) sürüyor"_s);
    EXPECT_EQ(ihlaller[0].etkilenen_kayit, u"salon9:2026-09-14:09:00:00:suren"_s);
}

TEST_F(PlanDogrulama, SalonKapasitesi_SigmayanOturumEngeldir)
{
    // Salon A seats 2 of the 3 Fizik students; Salon B counts at most 30 of its 45 seats; a
    // hall the caller did not name is not measured.
    salonlar[1].kapasite = 2;
    salonlar.insert(3, Salon{3, u"Konferans"_s, 45});
    plan.oturumlar[1].ogrenci_anahtarlari = {u"3|9/B"_s, u"4|9/B"_s, u"5|9/B"_s};
    plan.oturumlar[1].salon_kimlikleri = {1};
    plan.oturumlar[0].salon_kimlikleri = {3, 9};
    QStringList ogrenciler;
    for (int i = 0; i < 31; ++i)
        ogrenciler.append(u"%1|10/A"_s.arg(100 + i));
    // 31 students against 30 shows the cap per hall at its edge: the hall has 45 seats, but one
    // student too many is reported, while the 30 of the next session fit.
    plan.oturumlar.append(oturum(u"k1"_s, u"Kimya"_s, pazartesi, QTime(11, 0), ogrenciler, {3}));
    plan.oturumlar.append(oturum(u"b1"_s, u"Biyoloji"_s, pazartesi, QTime(13, 0), ogrenciler.first(30), {3}));
    QStringList bulunan;
    for (const Ihlal& i : kural(u"SP-03"_s)) {
        // The assignments are still in place and the two added sessions have no proctors, which
        // SP-03 reports as well. The suffix picks out the capacity findings.
        if (i.etkilenen_kayit.endsWith(u":kapasite"_s)) {
            EXPECT_TRUE(i.engel_mi());
            bulunan.append(i.etkilenen_kayit + u' ' + i.aciklama);
        }
    }
    EXPECT_EQ(bulunan,
              (QStringList{u"f1:kapasite Fizik oturumundaki 3 öğrenci salonlarına sığmıyor (Salon A): bu salonlara en "
                           u"çok 2 öğrenci oturtulabilir, bir salona en çok 30."_s,
                           u"k1:kapasite Kimya oturumundaki 31 öğrenci salonlarına sığmıyor (Konferans): bu salonlara "
                           u"en çok 30 öğrenci oturtulabilir, bir salona en çok 30."_s}))
        << yaz(dogrula());
}

TEST_F(PlanDogrulama, SalonKapasitesi_IkiKezSecilenSalonTasarsaEngeldir)
{
    // 50 students over Salon A twice and Salon B: 90 seats by the list, but Salon A gets two
    // shares (17 + 16) of the students. A hall listed twice that still holds its shares passes.
    gorevsiz();
    QStringList ogrenciler;
    for (int i = 0; i < 50; ++i)
        ogrenciler.append(u"%1|10/A"_s.arg(100 + i));
    // The order of the list decides the shares: 50 students over three entries split into 17, 17
    // and 16. Salon A is first and third and gets 33, above 30, while Salon B gets 17.
    plan.oturumlar.append(oturum(u"k1"_s, u"Kimya"_s, pazartesi, QTime(11, 0), ogrenciler, {1, 2, 1}));
    // Here the 20 students split into 10 and 10, so Salon A holds 20 and passes. The repeated hall
    // is not taken for a clash of the session with itself either.
    plan.oturumlar.append(oturum(u"b1"_s, u"Biyoloji"_s, pazartesi, QTime(13, 0), ogrenciler.first(20), {1, 1}));
    QStringList bulunan;
    for (const Ihlal& i : kural(u"SP-03"_s)) {
        EXPECT_TRUE(i.engel_mi());
        bulunan.append(i.etkilenen_kayit + u' ' + i.aciklama);
    }
    EXPECT_EQ(bulunan,
              QStringList{u"k1:kapasite:salon1 Kimya oturumunda Salon A salonu birden çok kez seçildiği için bu "
                          u"salona 33 öğrenci düşüyor; salona en çok 30 öğrenci oturtulabilir."_s})
        << yaz(dogrula());
}

// m1 has one commission member and no proctor, f1 has one field teacher of two members and two
// proctors for one hall. m1 gets two SP-02 findings, since too few members and a single field
// teacher are separate points.
TEST_F(PlanDogrulama, Komisyon_SayiGozcuVeAlanOgretmeni)
{
    plan.gorevlendirmeler = {komisyon(u"m1"_s, 1), komisyon(u"f1"_s, 3), komisyon(u"f1"_s, 5), gozcu(u"f1"_s, 6, 2),
                             gozcu(u"f1"_s, 2, 2)};
    QStringList iletiler;
    for (const Ihlal& i : kural(u"SP-02"_s)) {
        iletiler.append(i.etkilenen_kayit + u' ' + i.aciklama);
    }
    for (const Ihlal& i : kural(u"SP-03"_s)) {
        iletiler.append(i.etkilenen_kayit + u' ' + i.aciklama);
    }
    const QStringList beklenen = {
        u"f1 Fizik komisyonunda tek alan öğretmeni var; ikinci alan öğretmeninin neden bulunamadığı gerekçe alanına "
        u"yazılmalıdır."_s,
        u"m1 Matematik komisyonunda tek alan öğretmeni var; ikinci alan öğretmeninin neden bulunamadığı gerekçe "
        u"alanına yazılmalıdır."_s,
        u"m1 Matematik sınavında 1 komisyon üyesi var; 2 sınav öğretmeni zorunludur."_s,
        u"f1 Fizik sınavı 1 salonda yapılıyor ama 2 gözcü atanmış."_s,
        u"m1 Matematik sınavı 1 salonda yapılıyor ama 0 gözcü atanmış."_s,
    };
    EXPECT_EQ(iletiler, beklenen);

    // A reason on either commission seat settles the single field teacher.
    plan.gorevlendirmeler[2].gerekce = u"Fizikte ikinci öğretmen yok"_s;
    // m1 still has its SP-02 findings, so the test looks for the absence of f1 and not for an
    // empty list.
    for (const Ihlal& i : kural(u"SP-02"_s)) {
        EXPECT_NE(i.etkilenen_kayit, u"f1"_s) << i.aciklama.toStdString();
    }
}

TEST_F(PlanDogrulama, Komisyon_AlanOgretmeniYokVeEsdegerBrans)
{
    // Kimya and Biyoloji teachers take both seats, so no member is from the field. Person 1 has
    // the right branch but becomes the proctor, which does not count towards the commission.
    plan.gorevlendirmeler[0] = komisyon(u"m1"_s, 5);
    plan.gorevlendirmeler[1] = komisyon(u"m1"_s, 6);
    plan.gorevlendirmeler[2] = gozcu(u"m1"_s, 1, 1);
    const QList<Ihlal> yok = kural(u"SP-02"_s);
    ASSERT_EQ(yok.size(), 1) << yaz(yok);
    EXPECT_EQ(yok[0].aciklama,
              u"Matematik komisyonunda Matematik alanından öğretmen yok; en az bir alan öğretmeni zorunludur."_s);

    // Accepted branches count, compared by equality key.
    plan.oturumlar[0].esdeger_branslar = {u""_s, u"KİMYA"_s, u"biyoloji"_s};
    EXPECT_TRUE(kural(u"SP-02"_s).isEmpty()) << yaz(dogrula());
}

// Person 1 is on the commission of m1 and also its proctor. This is reported once, as a double
// role within one session, and not a second time as a clash of the person with themselves.
TEST_F(PlanDogrulama, CifteRol_EkUcVePersonelCakismasiYok)
{
    plan.gorevlendirmeler[2] = gozcu(u"m1"_s, 1, 1);
    const QList<Ihlal> ihlaller = dogrula();
    ASSERT_EQ(ihlaller.size(), 1) << yaz(ihlaller);
    EXPECT_EQ(ihlaller[0].kural_kimligi, u"EK-03"_s);
    EXPECT_EQ(ihlaller[0].etkilenen_kayit, u"m1:1"_s);
    EXPECT_EQ(ihlaller[0].aciklama,
              u"Ali Kaya Matematik sınavında 2 görev alıyor; bir sınavda hem komisyon üyeliği hem gözcülük olmaz."_s);
}

// Three things bar a person from duty: the title of principal, the guidance branch and being
// inactive. The deputy principal, id 10, must stay allowed although that title contains the word
// for principal.
TEST_F(PlanDogrulama, GorevVerilemez_MudurRehberVePasif)
{
    // The spaces around the title and the extra word before it must not hide the principal.
    baglam.personel.insert(7, kisi(7, u"Hasan Öz"_s, u"Matematik"_s, u" Okul Müdürü "_s));
    baglam.personel.insert(8, kisi(8, u"Elif Kar"_s, u"Rehberlik"_s));
    baglam.personel.insert(9, kisi(9, u"Ömer Gül"_s, u"Fizik"_s, u"Öğretmen"_s, false));
    baglam.personel.insert(10, kisi(10, u"Naci Ay"_s, u"Fizik"_s, u"Müdür Yardımcısı"_s));
    plan.gorevlendirmeler = {komisyon(u"m1"_s, 7), komisyon(u"m1"_s, 1),  gozcu(u"m1"_s, 8, 1),
                             komisyon(u"f1"_s, 9), komisyon(u"f1"_s, 10), gozcu(u"f1"_s, 6, 2)};
    QStringList iletiler;
    for (const Ihlal& i : kural(u"SP-02"_s)) {
        // The seats changed here can bring other SP-02 findings, so the barred people are picked
        // out by the wording of the message.
        if (i.aciklama.contains(u"sınav görevi verilemez"_s)) {
            iletiler.append(i.etkilenen_kayit + u' ' + i.aciklama);
        }
    }
    ASSERT_EQ(iletiler.size(), 3) << yaz(dogrula());
    EXPECT_EQ(iletiler[0], u"m1:7 Müdüre sınav görevi verilemez: Hasan Öz — Matematik."_s);
    EXPECT_TRUE(iletiler[1].startsWith(u"f1:9 "_s) && iletiler[1].contains(u"Ömer Gül — Fizik."_s))
        << iletiler[1].toStdString();
    EXPECT_EQ(iletiler[2], u"m1:8 Rehber öğretmene sınav görevi verilemez: Elif Kar — Matematik."_s);
}

TEST_F(PlanDogrulama, Musaitlik_IsaretliSaatteGorev)
{
    Musaitsizlik ders;
    ders.personel_kimligi = 3;
    ders.hafta_gunu = 0;
    // The absence begins at 09:20, after the start of the exam but before its end at 09:40. An
    // overlap is enough for a finding, and the message still gives the start of the exam.
    ders.bas_saat = QTime(9, 20);
    ders.bit_saat = QTime(10, 0);
    baglam.musaitsizlikler.insert(3, {ders});
    Musaitsizlik sonra = ders;
    sonra.personel_kimligi = 1;
    // The copy keeps the day and the end time. Matematik ends at 08:40, exactly when this absence
    // begins, and touching times do not count as an overlap.
    sonra.bas_saat = QTime(8, 40); // starts when Matematik ends
    baglam.musaitsizlikler.insert(1, {sonra});
    const QList<Ihlal> ihlaller = kural(u"SP-09"_s);
    ASSERT_EQ(ihlaller.size(), 1) << yaz(dogrula());
    EXPECT_EQ(ihlaller[0].aciklama,
              u"Veli Can 14.09.2026 09:00 saatinde müsait değil olarak işaretli ama Fizik sınavında görevli."_s);
    EXPECT_EQ(ihlaller[0].etkilenen_kayit, u"f1:3"_s);
}

// Staff clashes follow the same two patterns as student clashes: first the same start, then a duty
// that begins while another runs. Record keys begin with the person's id.
TEST_F(PlanDogrulama, PersonelCakismasi_AyniAnVeSurenGorev)
{
    plan.oturumlar[1].saat = QTime(8, 0);
    plan.gorevlendirmeler[5] = gozcu(u"f1"_s, 5, 2); // Deniz Er watches both halls at 08:00
    // Id 42 is not in the staff list. The clash is still found, because assignments are matched by
    // id.
    plan.gorevlendirmeler.append(gozcu(u"f1"_s, 42, 2));
    plan.gorevlendirmeler.append(gozcu(u"m1"_s, 42, 1));
    QStringList iletiler;
    for (const Ihlal& i : kural(u"SP-02"_s)) {
        iletiler.append(i.etkilenen_kayit + u' ' + i.aciklama);
    }
    // An unknown person is named by id; digits sort after every letter.
    const QStringList beklenen = {
        u"5:2026-09-14:08:00:00 Deniz Er — 14.09.2026 08:00 saatinde aynı anda iki sınavda görevli: Fizik, Matematik"_s,
        u"42:2026-09-14:08:00:00 42 — 14.09.2026 08:00 saatinde aynı anda iki sınavda görevli: Fizik, Matematik"_s,
    };
    EXPECT_EQ(iletiler, beklenen);

    // Matematik runs until 08:40, so a start at 08:20 falls inside it and both people now clash by
    // overlap.
    plan.oturumlar[1].saat = QTime(8, 20);
    const QList<Ihlal> suren = kural(u"SP-02"_s);
    ASSERT_EQ(suren.size(), 2) << yaz(suren);
    EXPECT_EQ(suren[0].etkilenen_kayit, u"5:2026-09-14:08:20:00:suren"_s);
    EXPECT_EQ(suren[0].aciklama, u"Deniz Er — 14.09.2026 08:20 saatinde aynı anda iki sınavda görevli: Fizik "
                                 u"başlarken Matematik (08:00–08:40) sürüyor"_s);
}

// Earlier duties and the plan's own seats are added up per person and school year: 12 earlier
// memberships plus the seat on m1 make 13, one above 12. Person 2 stays far below the limits and
// is not reported. The finding is a warning and names the person, not a session.
TEST_F(PlanDogrulama, YillikSayac_AskiDisindaOnUcuncuUyelik)
{
    // School year 2028–2029: no suspension covers it.
    for (Oturum& o : plan.oturumlar) {
        o.tarih = t(18, 9, 2028);
    }
    baglam.pencere = {t(18, 9, 2028), t(1, 10, 2028)};
    for (int i = 0; i < 12; ++i) {
        baglam.onceki_gorevler.append({1, GorevRolu::KOMISYON_UYESI, t(2, 9, 2028).addDays(i)});
    }
    baglam.onceki_gorevler.append({2, GorevRolu::GOZCU, t(2, 9, 2028)});
    const QList<Ihlal> ihlaller = dogrula();
    ASSERT_EQ(ihlaller.size(), 1) << yaz(ihlaller);
    EXPECT_EQ(ihlaller[0].kural_kimligi, u"EK-05"_s);
    EXPECT_EQ(ihlaller[0].ciddiyet, Ciddiyet::UYARI);
    EXPECT_EQ(ihlaller[0].etkilenen_kayit, u"1"_s);
    EXPECT_EQ(ihlaller[0].aciklama, u"Ali Kaya: öğretim yılında 13 komisyon üyeliği, 0 gözcülük. Sınır 12/15; 1 "
                                    u"komisyon üyeliği ve 0 gözcülük için ücret ödenmez."_s);

    // The same counts inside the suspension are kept but not reported.
    for (Oturum& o : plan.oturumlar) {
        o.tarih = pazartesi;
    }
    baglam.pencere = {pazartesi, pazartesi};
    // The earlier duties move back two years together with the sessions, so the 13 memberships
    // still fall in one school year and only the suspension can explain the silence.
    for (OncekiGorev& g : baglam.onceki_gorevler) {
        g.tarih = g.tarih.addYears(-2);
    }
    EXPECT_TRUE(dogrula().isEmpty()) << yaz(dogrula());
}

// Fixes the order of the whole result: blocking findings first, then by rule id, then by message.
// The four sessions lie before the window, d1 is also on a Saturday, and the three exams on Monday
// give the warning, which comes last.
TEST_F(PlanDogrulama, Siralama_CiddiyetKuralVeTurkceIleti)
{
    gorevsiz();
    baglam.pencere = {t(1, 10, 2026), t(14, 10, 2026)};
    plan.oturumlar = {
        oturum(u"d1"_s, u"Din Kültürü"_s, t(19, 9, 2026), QTime(8, 0), {u"1|9/A"_s}),
        oturum(u"c1"_s, u"Çizim"_s, t(14, 9, 2026), QTime(8, 0), {u"1|9/A"_s}),
        oturum(u"k1"_s, u"Kimya"_s, t(14, 9, 2026), QTime(10, 0), {u"1|9/A"_s}),
        oturum(u"b1"_s, u"Biyoloji"_s, t(14, 9, 2026), QTime(13, 30), {u"1|9/A"_s}),
    };
    QStringList sira;
    for (const Ihlal& i : dogrula()) {
        sira.append(metne(i.ciddiyet) + u' ' + i.kural_kimligi + u' ' + i.etkilenen_kayit);
    }
    // Code-point order would put "Din" before "Çizim"; the Turkish order does not.
    const QStringList beklenen = {u"ENGEL SP-01 b1"_s, u"ENGEL SP-01 c1"_s, u"ENGEL SP-01 d1"_s,
                                  u"ENGEL SP-01 k1"_s, u"ENGEL SP-05 d1"_s, u"UYARI SP-11 1|9/A:2026-09-14"_s};
    EXPECT_EQ(sira, beklenen);
    // Four findings outside the window and one for the weekend are blocking; the warning is left
    // out.
    EXPECT_EQ(engelleri_ayikla(dogrula()).size(), 5);
}

// Feeds in values that a damaged file could hold and asks for two things: no exception, and still
// at least one blocking finding. Which findings appear is left open.
TEST_F(PlanDogrulama, BozukIcerik_HataFirlatmaz)
{
    // Has empty keys, an invalid date and time, a repeated student key and hall, and a negative
    // length, so steps that sort, group or add minutes meet them all.
    plan.oturumlar.append(oturum(QString(), QString(), QDate(), QTime(), {QString(), u"|"_s, u"|"_s}, {0, 0}, -5));
    // Repeats the key of an existing session and, with 600 minutes from 23:50, runs past midnight.
    plan.oturumlar.append(oturum(u"m1"_s, u"Matematik"_s, pazartesi, QTime(23, 50), {u"1|9/A"_s}, {1}, 600));
    // Refers to a session and a person that do not exist, so both lookups come back empty-handed.
    plan.gorevlendirmeler.append(komisyon(u"yok"_s, 99));
    plan.gorevlendirmeler.append(gozcu(QString(), 1, 0));
    // A record with no field filled in, stored for a person who does have duties, so the
    // availability check has to read it.
    baglam.musaitsizlikler.insert(1, {Musaitsizlik{}});
    baglam.iki_asamali_dersler = {QString(), u"Matematik"_s};
    baglam.basvuru_kapsami = {QString()};
    QList<Ihlal> ihlaller;
    EXPECT_NO_THROW(ihlaller = dogrula());
    EXPECT_FALSE(engelleri_ayikla(ihlaller).isEmpty());
}
