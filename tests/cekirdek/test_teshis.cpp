/*
 * Checks the text of the failure exception and the Turkish advice lines produced for a placement
 * that did not succeed. The diagnosis tests run no search: yerlesim_icin fills a YerlesimSonucu by
 * hand, a test adds grid or availability data where its case needs them, and ic::teshis_uret turns
 * that record, the load summary and the hall count into lines. Expected lists are compared whole,
 * so wording, order and the lack of extra lines are all fixed. A change to a message or to the
 * order of checks has to be mirrored here.
 */
#include "cekirdek/hatalar.h"
#include "cekirdek/teshis.h"

#include "destek_planlayici_kurucu.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cekirdek;
using namespace test_planlayici;

// Failure record and the diagnostics of a failed placement.

TEST(PlanlamaBasarisiz, MetinIletiBosSatirVeMaddeler)
{
    // Without details the text is the bare message, with no trailing blank line or bullet.
    const PlanlamaBasarisiz yalin(u"Olmadı."_s);
    EXPECT_EQ(yalin.ileti(), u"Olmadı."_s);
    const PlanlamaBasarisiz teshisli(u"Olmadı."_s, {u"bir"_s, u"iki"_s});
    EXPECT_EQ(teshisli.ileti(), u"Olmadı.\n\n• bir\n• iki"_s);
    EXPECT_EQ(teshisli.mesaj(), u"Olmadı."_s);
    EXPECT_EQ(teshisli.teshis(), (QStringList{u"bir"_s, u"iki"_s}));
    // A handler that catches the base type must still see the details, so what() carries the full
    // text as UTF-8 and not just the short mesaj().
    const GecersizDeger& kok = teshisli;
    EXPECT_STREQ(kok.what(), "Olmadı.\n\n• bir\n• iki");
}

namespace {

/// A failed placement of the given units over G days, S slots, with the signatures given.
YerlesimSonucu yerlesim_icin(const QList<SinavBirimi>& birimler, const PlanParametreleri& parametreler, int gun,
                             const QList<BransImzasi>& imzalar, const QList<int>& birim_imzalari, int uygun_personel)
{
    // Grid capacity, availability sets and field supply stay at their defaults here; callers
    // assign them afterwards when a case depends on them.
    YerlesimSonucu y;
    y.slot_sayisi = static_cast<int>(parametreler.slot_saatleri.size());
    y.ust_gun_sayisi = gun;
    // desenler runs parallel to birimler, and birim_imzalari must too: its entry i is the index in
    // imzalar for unit i.
    for (const SinavBirimi& b : birimler)
        y.desenler.append(yerlesim_desenleri(b, parametreler));
    y.imzalar = imzalar;
    y.birim_imzalari = birim_imzalari;
    // Ids run from 1 without gaps, so a caller can take the first n as the staff free at some
    // hour.
    for (int i = 1; i <= uygun_personel; ++i)
        y.uygun_personel.append(i);
    return y;
}

} // namespace

// One record breaks several rules at once, to fix the order of findings: unit by unit, then the
// hall and staff totals, then fields, then students by key.
TEST(Teshis, AltiTespitSirasiyla)
{
    // One slot a day: the two-stage unit cannot be held at all.
    PlanParametreleri p;
    p.slot_saatleri = {QTime(8, 0)};
    const SinavBirimi edebiyat = birim(u"Edebiyat"_s, u"Türk Dili ve Edebiyatı"_s, ogrenciler(3), true);
    const SinavBirimi buyuk = birim(u"Fizik"_s, u"Fizik"_s, ogrenciler(90, 2001), false, {}, 3);
    const SinavBirimi muzik = birim(u"Müzik"_s, u"Müzik"_s, ogrenciler(4, 2001));
    const QList<SinavBirimi> birimler{edebiyat, buyuk, muzik};
    // Edebiyat has no pattern and adds nothing to the totals: halls are 3 + 1 = 4 against 1 × 1 ×
    // 2 = 2, staff (2 + 3) + (2 + 1) = 8 against 4.
    YerlesimSonucu y = yerlesim_icin(birimler, p, 1,
                                     {{{u"türk dili ve edebiyatı"_s}, u"Türk Dili ve Edebiyatı"_s, 1},
                                      {{u"fizik"_s}, u"Fizik"_s, 1},
                                      {{u"müzik"_s}, u"Müzik"_s, 0}},
                                     {0, 1, 2}, 4);
    // Students 2001-2004 sit Fizik and Müzik: two exams on the one day with one slot.
    const YukOzeti ozet = yuk_ozeti(birimler, IkiAsamaliSayim::TEK, 1);
    // Just one student has a label; the other three are expected under their raw keys.
    const QHash<QString, QString> etiketler{{u"2001|10/A"_s, u"Ada Can"_s}};
    QStringList beklenen{
        u"9 Edebiyat: program yazılı ve uygulama oturumlarını aynı gün art arda planlar; yazılı bittikten sonra "
        u"başlayan bir oturum saati yok. Oturum saati ekleyin ya da sürelerini kısaltın."_s,
        u"9 Fizik sınavı 90 öğrenciyle 3 salon gerektiriyor; tanımlı salon sayısı 2. Salon ekleyin ya da salon üst "
        u"sınırını yükseltin."_s,
        u"9 Fizik sınavı aynı anda 5 görevli ister (2 komisyon üyesi, 3 gözcü); görev alabilecek personel 4 kişi. "
        u"Personel listesini gözden geçirin ya da daha büyük salonlar tanımlayın."_s,
        u"Toplam salon-slot ihtiyacı 4, 1 gün × 1 slot × 2 salon = 2 kapasite. Gün sayısını, günlük slot sayısını "
        u"veya salon sayısını artırın."_s,
        u"Toplam görevli-slot ihtiyacı 8, 1 günde müsait görevli-slot kapasitesi 4. Gün sayısını veya günlük oturum "
        u"saatini artırın; müsaitlik kayıtlarını gözden geçirin."_s,
        u"Müzik branşında görev alabilecek öğretmen yok; ders/branş eşlemesini gözden geçirin veya İlçe MEM'den "
        u"öğretmen isteyin."_s,
        u"Ada Can: 2 sınavın 1 güne sığması günde 2 sınav ister; günde en çok 1 sınav olabilir (ÖDY md.5/1-k)."_s,
        u"2002|10/A: 2 sınavın 1 güne sığması günde 2 sınav ister; günde en çok 1 sınav olabilir (ÖDY md.5/1-k)."_s,
        u"2003|10/A: 2 sınavın 1 güne sığması günde 2 sınav ister; günde en çok 1 sınav olabilir (ÖDY md.5/1-k)."_s,
        u"2004|10/A: 2 sınavın 1 güne sığması günde 2 sınav ister; günde en çok 1 sınav olabilir (ÖDY md.5/1-k)."_s,
    };
    // Without a grid the field capacity is supply × G × S, which the one Fizik slot meets.
    EXPECT_EQ(ic::teshis_uret(birimler, y, ozet, 2, etiketler), beklenen);

    // The last grid had no Fizik teacher free anywhere.
    y.son_izgara = IzgaraKapasitesi{4, {1, 0, 0}};
    // Index 5 puts the line after both totals and before Müzik, in signature order. Müzik has a
    // supply of 0 and keeps its no-teacher line instead of gaining a capacity line as well.
    beklenen.insert(5, u"Fizik branşı 1 oturum-slot istiyor ama 1 öğretmenin 1 günde müsait olduğu oturum-slot "
                       u"sayısı 0."_s);
    EXPECT_EQ(ic::teshis_uret(birimler, y, ozet, 2, etiketler), beklenen);
}

// A small exam with ample halls, staff and days passes the separate checks, so the general hint
// must be the sole line. It is a fallback for an empty list of findings.
TEST(Teshis, HicbiriTutmazsaGenelIpucu)
{
    const PlanParametreleri p;
    const QList<SinavBirimi> birimler{birim(u"Fizik"_s, u"Fizik"_s, ogrenciler(10))};
    const YerlesimSonucu y = yerlesim_icin(birimler, p, 5, {{{u"fizik"_s}, u"Fizik"_s, 2}}, {0}, 10);
    EXPECT_EQ(ic::teshis_uret(birimler, y, yuk_ozeti(birimler, IkiAsamaliSayim::TEK, 2), 3),
              QStringList{u"Kısıtlar tek tek sağlanabiliyor ama birlikte sağlanamadı. Gün sayısını artırmayı, hafta "
                          u"sonunu açmayı ya da günlük sınav sınırını yükseltmeyi deneyin."_s});
}

TEST(Teshis, KadrosuKurulamayanBirimAdlandirilir)
{
    // One day of two slots; the Fizik unit takes two halls, so four staff at once, and the
    // school has one physics teacher. Each case sets who is free at 08:00 and at 09:00.
    PlanParametreleri p;
    p.slot_saatleri = {QTime(8, 0), QTime(9, 0)};
    const QList<SinavBirimi> birimler{birim(u"Fizik"_s, u"Fizik"_s, ogrenciler(40), false, {}, 2)};
    const QString kadro = u"9 Fizik sınavı aynı anda 4 görevli ister (2 komisyon üyesi, 2 gözcü); "_s;
    // Entries of musait and alan count the free staff and free physics teachers at 08:00 and
    // 09:00. The need is 4: 3 eligible people are too few; 5 eligible with 3 free fail on
    // availability; {5, 5} with {0, 0} lacks the teacher; {5, 2} with {0, 1} has enough people and
    // the teacher at different hours; {5, 5} with {1, 0} works at 08:00, so the general hint
    // remains.
    const struct {
        int uygun;
        QList<int> musait;
        std::vector<int> alan;
        QString beklenen;
    } durumlar[] = {
        {3,
         {3, 3},
         {1, 1},
         kadro + u"görev alabilecek personel 3 kişi. Personel listesini gözden geçirin ya da daha büyük salonlar "
                 u"tanımlayın."_s},
        {5,
         {3, 3},
         {1, 1},
         kadro + u"1 günün hiçbir oturum saatinde bu kadar görevli müsait değil (en çok 3). Müsaitlik kayıtlarını "
                 u"gözden geçirin."_s},
        {5,
         {5, 5},
         {0, 0},
         u"9 Fizik sınavı için Fizik alanından bir öğretmen gerekir; bu alanın görev alabilecek 1 öğretmeni 1 günün "
         u"hiçbir oturum saatinde müsait değil. Müsaitlik kayıtlarını gözden geçirin."_s},
        {5,
         {5, 2},
         {0, 1},
         kadro + u"Fizik alan öğretmeninin müsait olduğu hiçbir oturum saatinde bu kadar görevli müsait değil. "
                 u"Müsaitlik kayıtlarını gözden geçirin."_s},
        {5,
         {5, 5},
         {1, 0},
         u"Kısıtlar tek tek sağlanabiliyor ama birlikte sağlanamadı. Gün sayısını artırmayı, hafta sonunu açmayı "
         u"ya da günlük sınav sınırını yükseltmeyi deneyin."_s},
    };
    for (const auto& durum : durumlar) {
        YerlesimSonucu y = yerlesim_icin(birimler, p, 1, {{{u"fizik"_s}, u"Fizik"_s, 1}}, {0}, durum.uygun);
        // One set per place, in slot order for the single day.
        for (const int adet : durum.musait)
            y.musait_kumeleri.append(y.uygun_personel.mid(0, adet));
        // One signature times two places gives two entries. The signature's own supply stays 1, so
        // a zero here means busy, not missing.
        y.brans_arzi = durum.alan;
        EXPECT_EQ(ic::teshis_uret(birimler, y, yuk_ozeti(birimler, IkiAsamaliSayim::TEK, 2), 3),
                  QStringList{durum.beklenen});
    }
}
