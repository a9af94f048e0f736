/*
 * Checks the rules built into the data types: enumerations that convert to and from text, staff
 * duties decided by title and branch, unavailable times, plan settings and lookups in a plan. Most
 * tests run a table of cases, with a trace naming the case that failed. Rejected input raises
 * GecersizDeger, and a shared helper turns that exception into its message so that the exact
 * wording can be compared. Default values are tested as well, since many cases set only the fields
 * they are about.
 */
#include "cekirdek/modeller.h"

#include "cekirdek/hatalar.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Qt::StringLiterals;
using namespace cekirdek;

// Readable failure output for texts with Turkish letters.
static void PrintTo(const QString& metin, std::ostream* akis)
{
    *akis << '"' << metin.toStdString() << '"';
}

namespace {

/// The message of the GecersizDeger that `islem` raises; fails the test when none is raised.
QString hata_iletisi(const std::function<void()>& islem)
{
    // Only GecersizDeger is caught. An exception of an unrelated type leaves the helper and fails
    // the test by itself.
    try {
        islem();
    } catch (const GecersizDeger& hata) {
        return hata.ileti();
    }
    // ADD_FAILURE records the failure without leaving the function, so a value must still be
    // returned.
    ADD_FAILURE() << "GecersizDeger beklenirdi";
    return QString();
}

// The caller has to name T, because it can't be deduced from nested braces. The conversion from
// text needs it too, as its argument is a plain string.
template <typename T>
void gidis_donus(std::initializer_list<std::pair<T, QString>> uyeler)
{
    for (const auto& [uye, metin] : uyeler) {
        SCOPED_TRACE(metin.toStdString());
        EXPECT_EQ(metne(uye), metin);
        EXPECT_EQ(metinden<T>(metin), uye);
    }
}

// A Monday, so in these tests addDays(n) lands on the day that hafta_gunu numbers as n, with
// Monday as 0.
const QDate PAZARTESI(2024, 9, 16);

} // namespace

TEST(Numaralandirma, MetinDegerleriGidisDonus)
{
    // Severities are written in capitals and the other enumerations in lower case with
    // underscores. Both directions must use exactly these spellings.
    gidis_donus<Ciddiyet>(
        {{Ciddiyet::ENGEL, u"ENGEL"_s}, {Ciddiyet::UYARI, u"UYARI"_s}, {Ciddiyet::BILGI, u"BILGI"_s}});
    gidis_donus<GorevRolu>({{GorevRolu::KOMISYON_UYESI, u"komisyon_uyesi"_s}, {GorevRolu::GOZCU, u"gozcu"_s}});
    gidis_donus<OturumTuru>({{OturumTuru::YAZILI, u"yazili"_s}, {OturumTuru::UYGULAMA, u"uygulama"_s}});
    gidis_donus<IkiAsamaliSayim>({{IkiAsamaliSayim::TEK, u"tek"_s}, {IkiAsamaliSayim::AYRI, u"ayri"_s}});
    gidis_donus<PlanTuru>({{PlanTuru::OLAGAN, u"olagan"_s}, {PlanTuru::TEK_DERS, u"tek_ders"_s}});
}

TEST(Numaralandirma, BilinmeyenMetinReddedilir)
{
    // Parsing is exact: another letter case, a Turkish letter, a leading blank, a blank in place
    // of the underscore and a null text are each refused, not corrected.
    const std::function<void()> gecersizler[] = {
        [] { metinden<Ciddiyet>(u"engel"_s); },      [] { metinden<Ciddiyet>(QString()); },
        [] { metinden<GorevRolu>(u"gözcü"_s); },     [] { metinden<OturumTuru>(u" yazili"_s); },
        [] { metinden<IkiAsamaliSayim>(u"TEK"_s); }, [] { metinden<PlanTuru>(u"tek ders"_s); },
    };
    for (const auto& islem : gecersizler)
        EXPECT_FALSE(hata_iletisi(islem).isEmpty());
    // The message quotes the refused text and lists the accepted values, so adding a role changes
    // this expectation.
    EXPECT_EQ(hata_iletisi([] { metinden<GorevRolu>(u"gözcü"_s); }),
              u"\"gözcü\" geçerli bir görev rolü değil; beklenen değerler: komisyon_uyesi, gozcu."_s);
}

TEST(Numaralandirma, CiddiyetSirasiEngelUyariBilgi)
{
    // Severities compare in the order of their enumerators, so the gravest is the smallest and an
    // ascending sort puts it first.
    EXPECT_LT(Ciddiyet::ENGEL, Ciddiyet::UYARI);
    EXPECT_LT(Ciddiyet::UYARI, Ciddiyet::BILGI);
}

TEST(Unvan, MudurVeYoneticiUnvanlari)
{
    // A head also counts as a manager, but a deputy is a manager only. Case and outer blanks don't
    // matter, and the case change has to follow Turkish rules for "YARDIMCISI" to match.
    const struct {
        QString unvan;
        bool mudur;
        bool yonetici;
    } durumlar[] = {
        {u"MÜDÜR YARDIMCISI"_s, false, true},
        {u" Okul Müdürü "_s, true, true},
        {u"\tMÜDÜR\n"_s, true, true},
        {u"Müdür Başyardımcısı"_s, false, true},
        // Inner blanks are not simplified.
        {u"Müdür  Yardımcısı"_s, false, false},
        // Without Turkish letters it is another word.
        {u"MUDUR"_s, false, false},
        {u"Öğretmen"_s, false, false},
        {QString(), false, false},
    };
    for (const auto& durum : durumlar) {
        SCOPED_TRACE(durum.unvan.toStdString());
        EXPECT_EQ(mudur_mu(durum.unvan), durum.mudur);
        EXPECT_EQ(yonetici_mi(durum.unvan), durum.yonetici);
        // The member functions must give the same answers as the free functions for the same
        // title.
        const Personel kisi{.kimlik = 1, .ad = u"Ad"_s, .brans = u"Fizik"_s, .unvan = durum.unvan};
        EXPECT_EQ(kisi.mudur_mu(), durum.mudur);
        EXPECT_EQ(kisi.yonetici_mi(), durum.yonetici);
    }
}

TEST(Unvan, RehberUnvanVeyaBranstan)
{
    // Either the title or the branch is enough, and an empty value in one doesn't spoil a match in
    // the other.
    const struct {
        QString unvan;
        QString brans;
        bool rehber;
    } durumlar[] = {
        {u"Öğretmen"_s, u"Rehberlik"_s, true},   {u"Psikolojik Danışman"_s, QString(), true},
        {u"PSİKOLOJİK DANIŞMAN"_s, u""_s, true}, {u"Öğretmen"_s, u"REHBERLİK VE PSİKOLOJİK DANIŞMANLIK"_s, true},
        {u"Öğretmen"_s, u"Matematik"_s, false},  {QString(), QString(), false},
    };
    for (const auto& durum : durumlar) {
        SCOPED_TRACE((durum.unvan + u" / "_s + durum.brans).toStdString());
        EXPECT_EQ(rehber_mi(durum.unvan, durum.brans), durum.rehber);
    }
}

TEST(Personel, GorevAlabilirMi)
{
    // Each refused person is barred for one reason: branch, title, being head, or being inactive.
    // Persons 5 and 6 leave aktif_mi out, so they also show that it defaults to true, and a deputy
    // head may take duty.
    const struct {
        Personel kisi;
        bool alabilir;
    } durumlar[] = {
        {{.kimlik = 1, .ad = u"A"_s, .brans = u"Rehberlik"_s, .unvan = u"Öğretmen"_s}, false},
        {{.kimlik = 2, .ad = u"B"_s, .brans = u""_s, .unvan = u"Psikolojik Danışman"_s}, false},
        {{.kimlik = 3, .ad = u"C"_s, .brans = u"Tarih"_s, .unvan = u"Okul Müdürü"_s}, false},
        {{.kimlik = 4, .ad = u"D"_s, .brans = u"Tarih"_s, .unvan = u"Öğretmen"_s, .aktif_mi = false}, false},
        {{.kimlik = 5, .ad = u"E"_s, .brans = u"Kimya"_s, .unvan = u"Müdür Yardımcısı"_s}, true},
        {{.kimlik = 6, .ad = u"F"_s, .brans = u"Kimya"_s, .unvan = u"Öğretmen"_s}, true},
    };
    for (const auto& durum : durumlar) {
        SCOPED_TRACE(durum.kisi.kimlik);
        EXPECT_EQ(durum.kisi.gorev_alabilir_mi(), durum.alabilir);
    }
}

TEST(Musaitsizlik, KapsarMi)
{
    // Repeats every Monday from 08:00 to 10:00. Touching ends don't clash: an exam starting at
    // 10:00 or ending at 08:00 is free, while one from 09:50 to 10:30 overlaps by ten minutes.
    const Musaitsizlik haftalik{
        .personel_kimligi = 7, .hafta_gunu = 0, .bas_saat = QTime(8, 0), .bit_saat = QTime(10, 0)};
    // The weekday says Monday but the dates run from Tuesday to Thursday. With a date range the
    // weekday is ignored, so Wednesday is covered and Monday isn't. Both end dates belong to the
    // range.
    const Musaitsizlik aralik_ve_gun{
        .personel_kimligi = 7, .hafta_gunu = 0, .bas_tarih = PAZARTESI.addDays(1), .bit_tarih = PAZARTESI.addDays(3)};
    // A start date without an end date means that one day, and without hours it means the whole
    // day.
    const Musaitsizlik tek_gun{.personel_kimligi = 7, .bas_tarih = PAZARTESI};
    // With neither weekday nor date the record holds on every day, here between 13:00 and 14:00.
    const Musaitsizlik her_gun{.personel_kimligi = 7, .bas_saat = QTime(13, 0), .bit_saat = QTime(14, 0)};
    // Without an end hour the start hour is ignored too: an exam at 08:00 on Friday is covered
    // although the record starts at 13:00.
    const Musaitsizlik yalniz_baslangic{.personel_kimligi = 7, .hafta_gunu = 4, .bas_saat = QTime(13, 0)};
    const struct {
        const char* ad;
        Musaitsizlik kayit;
        QDate tarih;
        QTime bas;
        QTime bit;
        bool kapsar;
    } durumlar[] = {
        {"haftalik icinde", haftalik, PAZARTESI, QTime(9, 0), QTime(9, 40), true},
        {"haftalik bitiste baslayan", haftalik, PAZARTESI, QTime(10, 0), QTime(10, 40), false},
        {"haftalik baslangicta biten", haftalik, PAZARTESI, QTime(7, 20), QTime(8, 0), false},
        {"haftalik ustten tasan", haftalik, PAZARTESI, QTime(9, 50), QTime(10, 30), true},
        {"haftalik baska gun", haftalik, PAZARTESI.addDays(1), QTime(9, 0), QTime(9, 40), false},
        {"haftalik sonraki pazartesi", haftalik, PAZARTESI.addDays(7), QTime(9, 0), QTime(9, 40), true},
        {"aralikta gun bakilmaz", aralik_ve_gun, PAZARTESI.addDays(2), QTime(9, 0), QTime(9, 40), true},
        {"araligin son gunu", aralik_ve_gun, PAZARTESI.addDays(3), QTime(9, 0), QTime(9, 40), true},
        {"araliktan once", aralik_ve_gun, PAZARTESI, QTime(9, 0), QTime(9, 40), false},
        {"araliktan sonra", aralik_ve_gun, PAZARTESI.addDays(4), QTime(9, 0), QTime(9, 40), false},
        {"tek gun", tek_gun, PAZARTESI, QTime(15, 0), QTime(15, 40), true},
        {"tek gunun ertesi", tek_gun, PAZARTESI.addDays(1), QTime(15, 0), QTime(15, 40), false},
        {"her gun", her_gun, PAZARTESI.addDays(5), QTime(13, 30), QTime(14, 10), true},
        {"her gun saat disi", her_gun, PAZARTESI.addDays(5), QTime(14, 0), QTime(14, 40), false},
        {"bitis saati yoksa tum gun", yalniz_baslangic, PAZARTESI.addDays(4), QTime(8, 0), QTime(8, 40), true},
    };
    for (const auto& durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        EXPECT_EQ(durum.kayit.kapsar_mi(durum.tarih, durum.bas, durum.bit), durum.kapsar);
    }
}

TEST(Kayitlar, HesaplananAlanlar)
{
    const SorumlulukKaydi kayit{.okul_no = u"1234"_s,
                                .ad_soyad = u"Ayşe Nur"_s,
                                .sube = u"10/A"_s,
                                .sinif_duzeyi = 9,
                                .ders_adi = u"Matematik"_s};
    // The key joins the school number and the section with a bar. The class level, 9 here, doesn't
    // enter it.
    EXPECT_EQ(kayit.ogrenci_anahtari(), u"1234|10/A"_s);
    // The source was not set above, so this is its default.
    EXPECT_EQ(kayit.kaynak, u"basarisizlik"_s);

    const DersAyari ayar{.brans = u"Görsel Sanatlar"_s, .esdeger_branslar = {u"Müzik"_s, u"Drama"_s}};
    // The course's own branch comes first, then the equivalent ones in their given order.
    EXPECT_EQ(ayar.alan_branslari(), (QStringList{u"Görsel Sanatlar"_s, u"Müzik"_s, u"Drama"_s}));

    const Oturum oturum{.anahtar = u"a"_s,
                        .ogrenci_anahtarlari = {u"1|9/A"_s, u"2|9/B"_s, u"3|9/B"_s},
                        .salon_kimlikleri = {4, 2},
                        .alan_bransi = u"Fizik"_s,
                        .esdeger_branslar = {u"Kimya"_s}};
    EXPECT_EQ(oturum.alan_branslari(), (QStringList{u"Fizik"_s, u"Kimya"_s}));
    EXPECT_EQ(oturum.salon_sayisi(), 2);
    EXPECT_EQ(oturum.ogrenci_sayisi(), 3);

    // The parentheses are needed because the macro would otherwise split its argument at the
    // commas inside the braces.
    EXPECT_TRUE((Ihlal{.kural_kimligi = u"SP-02"_s, .ciddiyet = Ciddiyet::ENGEL}).engel_mi());
    EXPECT_FALSE((Ihlal{.kural_kimligi = u"SP-11"_s, .ciddiyet = Ciddiyet::UYARI}).engel_mi());
}

TEST(PlanParametreleri, VarsayilanlarGecerli)
{
    const PlanParametreleri parametreler{.pencere_kodu = u"P1"_s};
    // The defaults must pass validation. The table of faulty settings further down relies on it,
    // since each of its rows starts from them.
    EXPECT_NO_THROW(parametreler.dogrula());
    EXPECT_EQ(parametreler.ogrenci_gunluk_sinav_siniri, 2);
    EXPECT_EQ(parametreler.iki_asamali_sayim, IkiAsamaliSayim::TEK);
    // The gap between 11:00 and 13:30 belongs to the default hours.
    EXPECT_EQ(parametreler.slot_saatleri,
              (QList<QTime>{QTime(8, 0), QTime(9, 0), QTime(10, 0), QTime(11, 0), QTime(13, 30), QTime(14, 30)}));
    EXPECT_EQ(parametreler.plan_turu, PlanTuru::OLAGAN);
    // No target is set by default. Zero doesn't stand for that, as it is refused.
    EXPECT_FALSE(parametreler.hedef_gun_sayisi.has_value());
}

TEST(PlanParametreleri, OturumSuresiTureGore)
{
    const PlanParametreleri parametreler{.oturum_suresi_dakika = 40, .uygulama_suresi_dakika = 80};
    // The two lengths differ so that a mix-up of the session types would show.
    EXPECT_EQ(parametreler.oturum_suresi(OturumTuru::YAZILI), 40);
    EXPECT_EQ(parametreler.oturum_suresi(OturumTuru::UYGULAMA), 80);
}

TEST(PlanParametreleri, DogrulaIlkHatayiBildirir)
{
    using Degistir = std::function<void(PlanParametreleri&)>;
    // Only the first error is reported, so rows with two faults fix the order of the checks: daily
    // limit, practical length, hours present, written length, target days. Moving a check changes
    // which message the user gets.
    const struct {
        const char* ad;
        Degistir degistir;
        QString ileti;
    } durumlar[] = {
        {"sinir 0, saat yok",
         [](auto& p) {
             p.ogrenci_gunluk_sinav_siniri = 0;
             p.slot_saatleri.clear();
         },
         u"Öğrenci günlük sınav sınırı en az 1 olmalıdır."_s},
        {"sinir 4, uygulama 0",
         [](auto& p) {
             p.ogrenci_gunluk_sinav_siniri = 4;
             p.uygulama_suresi_dakika = 0;
         },
         u"Öğrenci günlük sınav sınırı en çok 3 olabilir: bir günde yapılacak sınavların ikiyi geçmemesi esastır, "
         u"zorunlu hâllerde bir sınav daha yapılabilir (ÖDY md.5/1-k)."_s},
        {"uygulama 0, saat yok",
         [](auto& p) {
             p.uygulama_suresi_dakika = 0;
             p.slot_saatleri.clear();
         },
         u"Uygulama sınavı süresi sıfırdan büyük olmalıdır."_s},
        {"saat yok, yazili 0",
         [](auto& p) {
             p.slot_saatleri.clear();
             p.oturum_suresi_dakika = 0;
         },
         u"En az bir oturum saati tanımlanmalıdır."_s},
        {"08:00, 08:00",
         [](auto& p) {
             // Equal hours aren't ascending either, yet the message must speak of the repetition.
             p.slot_saatleri = {QTime(8, 0), QTime(8, 0)};
         },
         u"Oturum saatleri yinelenemez."_s},
        {"tekrar siradan once",
         [](auto& p) {
             // The two 09:00 entries aren't neighbours, so comparing each hour only with the next
             // one would miss the repetition and report the order instead.
             p.slot_saatleri = {QTime(9, 0), QTime(8, 0), QTime(9, 0)};
         },
         u"Oturum saatleri yinelenemez."_s},
        {"09:00, 08:00",
         [](auto& p) {
             p.slot_saatleri = {QTime(9, 0), QTime(8, 0)};
         },
         u"Oturum saatleri artan sırada girilmelidir."_s},
        {"yazili 0, hedef 0",
         [](auto& p) {
             p.oturum_suresi_dakika = 0;
             p.hedef_gun_sayisi = 0;
         },
         u"Oturum süresi sıfırdan büyük olmalıdır."_s},
        {"hedef 0", [](auto& p) { p.hedef_gun_sayisi = 0; }, u"Hedef gün sayısı sıfırdan büyük olmalıdır."_s},
    };
    for (const auto& durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        // A fresh object for each row keeps one row's faults out of the next.
        PlanParametreleri parametreler;
        durum.degistir(parametreler);
        EXPECT_EQ(hata_iletisi([&] { parametreler.dogrula(); }), durum.ileti);
    }
}

TEST(PlanParametreleri, SinirlardakiDegerlerGecerli)
{
    // Holds each checked setting at its edge: the daily limit at its highest allowed value of 3,
    // the others at their lowest, with a single hour in the list.
    PlanParametreleri parametreler;
    parametreler.ogrenci_gunluk_sinav_siniri = 3;
    parametreler.slot_saatleri = {QTime(10, 0)};
    parametreler.hedef_gun_sayisi = 1;
    parametreler.oturum_suresi_dakika = 1;
    parametreler.uygulama_suresi_dakika = 1;
    EXPECT_NO_THROW(parametreler.dogrula());
}

TEST(Plan, OturumBulGorevlerVeGunSayisi)
{
    Plan plan;
    // The keys are "0" to "5" and the dates alternate between two days, so six sessions make two
    // exam days.
    for (int i = 0; i < 6; ++i) {
        plan.oturumlar.append(Oturum{.anahtar = QString::number(i),
                                     .ders_adi = u"Ders %1"_s.arg(i),
                                     .tarih = PAZARTESI.addDays(i % 2),
                                     .saat = QTime(8 + i, 0)});
    }
    // Repeats key "2" on a day already in use, so the lookup has two candidates while the day
    // count stays at 2.
    plan.oturumlar.append(Oturum{.anahtar = u"2"_s, .ders_adi = u"İkinci kopya"_s, .tarih = PAZARTESI});
    // The duties of session "2" stand on either side of another one. The result must keep the list
    // order, 9 and then 5, and not sort by person.
    plan.gorevlendirmeler = {
        {.oturum_anahtari = u"2"_s, .personel_kimligi = 9, .rol = GorevRolu::GOZCU, .salon_kimligi = 1},
        {.oturum_anahtari = u"1"_s, .personel_kimligi = 8},
        {.oturum_anahtari = u"2"_s, .personel_kimligi = 5},
    };

    EXPECT_EQ(plan.gun_sayisi(), 2);
    EXPECT_EQ(plan.oturum_bul(u"yok"_s), nullptr);
    // Must stop the test on a null pointer, because the next line follows it.
    ASSERT_NE(plan.oturum_bul(u"2"_s), nullptr);
    // When a key is repeated, the first session in the list wins.
    EXPECT_EQ(plan.oturum_bul(u"2"_s)->ders_adi, u"Ders 2"_s);

    const QList<Gorevlendirme> gorevler = plan.oturum_gorevleri(u"2"_s);
    ASSERT_EQ(gorevler.size(), 2);
    EXPECT_EQ(gorevler[0].personel_kimligi, 9);
    EXPECT_EQ(gorevler[1].personel_kimligi, 5);
    EXPECT_TRUE(plan.oturum_gorevleri(u"yok"_s).isEmpty());

    // Editing goes through the found session itself.
    plan.oturum_bul(u"3"_s)->tarih = PAZARTESI.addDays(5);
    EXPECT_EQ(plan.oturumlar[3].tarih, PAZARTESI.addDays(5));
    // Session 3 leaves the second day, but sessions 1 and 5 are still there, so the new date makes
    // a third day.
    EXPECT_EQ(plan.gun_sayisi(), 3);
    EXPECT_EQ(Plan().gun_sayisi(), 0);
}
