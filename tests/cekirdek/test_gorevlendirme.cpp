/*
 * Checks how exam duties are shared out: counting earlier duties, ordering candidates by them,
 * then filling one session with two commission members and a proctor for each hall. The cases for
 * ic::gorevlendir turn a unit into a session and staff into candidates, then inspect the duties,
 * which come back commission first and proctors after, along with the notes. The GorevSayaci
 * argument is both input and output: it ranks the candidates and is raised by the duties just
 * given. Calls sharing a counter therefore influence each other, and cases that need an unbiased
 * ranking start a fresh one.
 */
#include "cekirdek/gorevlendirme.h"
#include "cekirdek/hatalar.h"

#include "destek_planlayici_kurucu.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cekirdek;
using namespace test_planlayici;

namespace {

// Builds a written session whose key is derived from the unit's key, as the planner's own keys
// are. Halls get the ids 1 to salon_adedi, which is why the tests can expect salon_kimligi 1 or 2
// on proctor duties. The default date appears as 02.02.2026 in the failure messages below, so
// moving PAZARTESI breaks those texts.
Oturum oturum_icin(const SinavBirimi& b, int salon_adedi = 1, const QDate& tarih = PAZARTESI)
{
    Oturum o;
    o.anahtar = ic::oturum_anahtari(b.anahtar, OturumTuru::YAZILI);
    o.ders_adi = b.ders_adi;
    o.tarih = tarih;
    o.saat = QTime(9, 0);
    o.sure_dakika = 40;
    for (int i = 1; i <= salon_adedi; ++i)
        o.salon_kimlikleri.append(i);
    return o;
}

} // namespace
// ---------------------------------------------------------------------------------------
// Duty counter and candidate order

TEST(GorevSayaci, BaslangicSayilariniSayarVeEkler)
{
    // The pair holds commission duties first and proctor duties second, so person 7 starts with 3
    // + 5 = 8.
    GorevSayaci sayac = GorevSayaci::baslangicla({{7, {3, 5}}});
    EXPECT_EQ(sayac.rol_sayisi(7, GorevRolu::KOMISYON_UYESI), 3);
    EXPECT_EQ(sayac.rol_sayisi(7, GorevRolu::GOZCU), 5);
    EXPECT_EQ(sayac.toplam(7), 8);
    // An id missing from the starting counts reads as zero, and ekle accepts it without earlier
    // registration. New staff therefore need no entry of their own.
    EXPECT_EQ(sayac.toplam(99), 0);
    sayac.ekle(99, GorevRolu::GOZCU);
    sayac.ekle(7, GorevRolu::KOMISYON_UYESI);
    EXPECT_EQ(sayac.rol_sayisi(99, GorevRolu::GOZCU), 1);
    EXPECT_EQ(sayac.rol_sayisi(99, GorevRolu::KOMISYON_UYESI), 0);
    EXPECT_EQ(sayac.toplam(7), 9);
}

// Pins the sort keys in their order of weight: preferred ids, then non-administrators, then the
// count for the role being filled, then the total of both roles, then the lower id.
TEST(AdaySirala, TercihYoneticiRolSayisiToplamKimlikSirasi)
{
    // 1: deputy, no duties; 2: two commission duties; 3, 4 and 6: one commission duty, 4 with
    // more proctor duties; 5: three commission duties.
    const QList<ic::Aday> adaylar =
        ic::adaylar({kisi(6, u"Fizik"_s), kisi(1, u"Fizik"_s, u"Müdür Yardımcısı"_s), kisi(2, u"Fizik"_s),
                     kisi(3, u"Fizik"_s), kisi(4, u"Fizik"_s), kisi(5, u"Fizik"_s)});
    // Person 1 has no entry and so the lowest load of all, which proves that the administrator
    // rule outweighs the counts. 3 and 6 are tied on both counts, leaving only the id to separate
    // them.
    const GorevSayaci sayac =
        GorevSayaci::baslangicla({{2, {2, 0}}, {3, {1, 0}}, {4, {1, 3}}, {5, {3, 0}}, {6, {1, 0}}});
    const auto sira = [&](GorevRolu rol, const QList<int>& tercih) {
        QList<int> sonuc;
        for (const ic::Aday& a : ic::aday_sirala(adaylar, rol, sayac, tercih))
            sonuc.append(a.kisi.kimlik);
        return sonuc;
    };
    // Commission counts are 1 for 3, 6 and 4, then 2 and 3 for persons 2 and 5. Among the three
    // ones, 4 comes last because its total is 1 + 3 = 4 against 1.
    EXPECT_EQ(sira(GorevRolu::KOMISYON_UYESI, {}), (QList<int>{3, 6, 4, 2, 5, 1}));
    // For the proctor role 3, 6, 2 and 5 all stand at zero, so their totals 1, 1, 2 and 3 order
    // them. Person 4 falls behind with 3 proctor duties.
    EXPECT_EQ(sira(GorevRolu::GOZCU, {}), (QList<int>{3, 6, 2, 5, 4, 1}));
    // Preference works as a set, not as a sequence: 1 is named first, yet 5 precedes it because
    // the administrator rule still applies inside the preferred group.
    EXPECT_EQ(sira(GorevRolu::KOMISYON_UYESI, {1, 5}), (QList<int>{5, 1, 3, 6, 4, 2}));
}

// Fixed expected values guard the derivation itself. The same unit key must give the same session
// key each time, and a different one for each session type; any change to the derivation shows up
// here.
TEST(OturumAnahtari, BirimAnahtarindanYaziliVeUygulama)
{
    EXPECT_EQ(ic::oturum_anahtari(u"c8b61df3f317b5e1"_s, OturumTuru::YAZILI), u"ccba2674605118a1"_s);
    EXPECT_EQ(ic::oturum_anahtari(u"c8b61df3f317b5e1"_s, OturumTuru::UYGULAMA), u"d9001e419be16194"_s);
}

// ---------------------------------------------------------------------------------------
// Assignment of one session

TEST(Gorevlendir, IkiAlanOgretmeniKomisyonDigeriGozcu)
{
    const SinavBirimi mat = birim(u"Matematik"_s, u"Matematik"_s, ogrenciler(12));
    // Person 2 has the larger total, 7 against 4, but fewer commission duties, 1 against 4. He is
    // listed first because the count for the role is compared before the total.
    GorevSayaci sayac = GorevSayaci::baslangicla({{1, {4, 0}}, {2, {1, 6}}});
    // The branch of person 2 is written in lower case on purpose: field matching must ignore case,
    // or he would not count as a second Matematik teacher.
    const auto sonuc = ic::gorevlendir(
        oturum_icin(mat), mat, ic::adaylar({kisi(1, u"Matematik"_s), kisi(2, u"matematik"_s), kisi(3, u"Tarih"_s)}),
        sayac, {}, {}, true);
    ASSERT_EQ(sonuc.gorevler.size(), 3);
    EXPECT_EQ(kimlikler(sonuc.gorevler, GorevRolu::KOMISYON_UYESI), (QList<int>{2, 1}));
    EXPECT_EQ(sonuc.gorevler[2].personel_kimligi, 3);
    EXPECT_EQ(sonuc.gorevler[2].rol, GorevRolu::GOZCU);
    EXPECT_EQ(sonuc.gorevler[2].salon_kimligi, 1);
    // Commission duties belong to the session as a whole, so they carry no hall; only proctor
    // duties name one.
    EXPECT_FALSE(sonuc.gorevler[0].salon_kimligi.has_value());
    for (const Gorevlendirme& g : sonuc.gorevler)
        EXPECT_TRUE(g.gerekce.isEmpty());
    EXPECT_TRUE(sonuc.notlar.isEmpty());
    // The caller's counter was raised in place: 4 + 1 = 5 for person 1, and a first proctor duty
    // for person 3, who had no entry before.
    EXPECT_EQ(sayac.rol_sayisi(1, GorevRolu::KOMISYON_UYESI), 5);
    EXPECT_EQ(sayac.rol_sayisi(3, GorevRolu::GOZCU), 1);
}

// With a single field teacher the second seat goes to the least loaded outsider. Both members
// carry the same reason, since it explains the make-up of the commission; the proctor has none.
TEST(Gorevlendir, TekAlanOgretmenindeIkinciUyeEnAzYukluOgretmenGerekceli)
{
    const SinavBirimi mat = birim(u"Matematik"_s, u"Matematik"_s, ogrenciler(12));
    // Two earlier commission duties push 3 behind 4 for the second seat. Without them the lower id
    // would win and the two would swap roles.
    GorevSayaci sayac = GorevSayaci::baslangicla({{3, {2, 0}}});
    const auto sonuc = ic::gorevlendir(oturum_icin(mat), mat,
                                       ic::adaylar({kisi(1, u"Matematik"_s), kisi(3, u"Tarih"_s), kisi(4, u"Fizik"_s)}),
                                       sayac, {}, {}, true);
    EXPECT_EQ(kimlikler(sonuc.gorevler, GorevRolu::KOMISYON_UYESI), (QList<int>{1, 4}));
    EXPECT_EQ(kimlikler(sonuc.gorevler, GorevRolu::GOZCU), (QList<int>{3}));
    const QString beklenen = u"Okulda ikinci Matematik alan öğretmeni bulunmadığından OKY md.58/2-a uyarınca bir alan "
                             u"öğretmeni ve bir öğretmen görevlendirildi."_s;
    EXPECT_EQ(sonuc.gorevler[0].gerekce, beklenen);
    EXPECT_EQ(sonuc.gorevler[1].gerekce, beklenen);
    EXPECT_TRUE(sonuc.gorevler[2].gerekce.isEmpty());
}

TEST(Gorevlendir, AyniBranstanGozcuNotuBayragaBagli)
{
    const SinavBirimi mat = birim(u"Matematik"_s, u"Matematik"_s, ogrenciler(40), false, {}, 2);
    const QList<ic::Aday> adaylar =
        ic::adaylar({kisi(1, u"Matematik"_s), kisi(2, u"Matematik"_s), kisi(3, u"Matematik"_s), kisi(4, u"Tarih"_s)});
    const QString not_metni =
        u"9 Matematik: sınav branşından farklı yeterli gözcü bulunamadığı için aynı branştan gözcü görevlendirildi."_s;
    for (const bool bayrak : {true, false}) {
        // The counter must be new in each round. Carried over, the first round's duties would
        // leave 3 with no commission duty against one each for 1 and 2, so 3 would move to the
        // commission and the expected proctors would change.
        GorevSayaci sayac;
        const auto sonuc = ic::gorevlendir(oturum_icin(mat, 2), mat, adaylar, sayac, {}, {}, bayrak);
        // Persons 1 and 2 form the commission. The first hall gets 4, from another branch, and
        // only then does 3 from the exam's own branch fill hall 2. The flag decides whether a note
        // is written, not who is chosen.
        EXPECT_EQ(kimlikler(sonuc.gorevler, GorevRolu::GOZCU), (QList<int>{4, 3})) << bayrak;
        EXPECT_EQ(sonuc.gorevler[3].salon_kimligi, 2);
        EXPECT_EQ(sonuc.notlar, bayrak ? QStringList{not_metni} : QStringList{});
    }
}

// A combined course wants one member from each of its two fields, even when that costs a heavier
// load. If only one field has teachers, both members come from it and a note names that field.
TEST(Gorevlendir, BirlesikDersteIkinciUyeDigerAlandan)
{
    const SinavBirimi sanat =
        birim(u"Görsel Sanatlar/Müzik"_s, u"Görsel Sanatlar"_s, ogrenciler(8), false, {u"Müzik"_s});
    // 2 teaches visual arts with no duties at all, yet the music teacher 3 is taken second.
    GorevSayaci sayac = GorevSayaci::baslangicla({{3, {5, 5}}});
    const auto sonuc = ic::gorevlendir(oturum_icin(sanat), sanat,
                                       ic::adaylar({kisi(1, u"Görsel Sanatlar"_s), kisi(2, u"Görsel Sanatlar"_s),
                                                    kisi(3, u"Müzik"_s), kisi(4, u"Tarih"_s)}),
                                       sayac, {}, {}, true);
    EXPECT_EQ(kimlikler(sonuc.gorevler, GorevRolu::KOMISYON_UYESI), (QList<int>{1, 3}));
    // Person 2 is also free and unloaded at this point, but shares a branch with the exam, so 4 is
    // taken as proctor.
    EXPECT_EQ(kimlikler(sonuc.gorevler, GorevRolu::GOZCU), (QList<int>{4}));
    EXPECT_TRUE(sonuc.notlar.isEmpty());

    GorevSayaci ikinci_sayac;
    const auto tek_alan = ic::gorevlendir(
        oturum_icin(sanat), sanat,
        ic::adaylar({kisi(1, u"Görsel Sanatlar"_s), kisi(2, u"Görsel Sanatlar"_s), kisi(4, u"Tarih"_s)}), ikinci_sayac,
        {}, {}, true);
    EXPECT_EQ(kimlikler(tek_alan.gorevler, GorevRolu::KOMISYON_UYESI), (QList<int>{1, 2}));
    EXPECT_EQ(tek_alan.notlar, QStringList{u"9 Görsel Sanatlar/Müzik: birleşik dersin iki alanından yalnız Görsel "
                                           u"Sanatlar alanında uygun öğretmen bulundu."_s});
}

TEST(Gorevlendir, YoneticiHerListedeSondaVeGerekcesiYazilir)
{
    const SinavBirimi mat = birim(u"Matematik"_s, u"Matematik"_s, ogrenciler(12));
    const Personel yardimci = kisi(1, u"Matematik"_s, u"Müdür Yardımcısı"_s);

    // Enough teachers: the deputy, though unloaded, takes nothing.
    GorevSayaci sayac = GorevSayaci::baslangicla({{2, {9, 9}}, {3, {9, 9}}, {4, {9, 9}}});
    auto sonuc =
        ic::gorevlendir(oturum_icin(mat), mat,
                        ic::adaylar({yardimci, kisi(2, u"Matematik"_s), kisi(3, u"Matematik"_s), kisi(4, u"Tarih"_s)}),
                        sayac, {}, {}, true);
    EXPECT_EQ(kimlikler(sonuc.gorevler, GorevRolu::KOMISYON_UYESI), (QList<int>{2, 3}));
    EXPECT_EQ(kimlikler(sonuc.gorevler, GorevRolu::GOZCU), (QList<int>{4}));

    // Only he is left for the proctor seat.
    sonuc = ic::gorevlendir(oturum_icin(mat), mat,
                            ic::adaylar({yardimci, kisi(2, u"Matematik"_s), kisi(3, u"Matematik"_s)}), sayac, {}, {},
                            false);
    ASSERT_EQ(sonuc.gorevler.size(), 3);
    EXPECT_EQ(sonuc.gorevler[2].personel_kimligi, 1);
    EXPECT_EQ(sonuc.gorevler[2].gerekce, YONETICI_GEREKCESI);

    // As the only field teacher he heads the commission and carries both reasons.
    sonuc = ic::gorevlendir(oturum_icin(mat), mat, ic::adaylar({yardimci, kisi(4, u"Tarih"_s), kisi(5, u"Fizik"_s)}),
                            sayac, {}, {}, true);
    // Person 4 carries at least the 9 commission duties given at the start, while 5 has no entry
    // and counts as zero, so 5 takes the second seat despite the higher id.
    EXPECT_EQ(kimlikler(sonuc.gorevler, GorevRolu::KOMISYON_UYESI), (QList<int>{1, 5}));
    EXPECT_TRUE(sonuc.gorevler[0].gerekce.startsWith(u"Okulda ikinci Matematik"_s));
    // The two reasons are joined by one space, with the administrator reason last. The other
    // member gets only the commission reason.
    EXPECT_TRUE(sonuc.gorevler[0].gerekce.endsWith(u"görevlendirildi. "_s + YONETICI_GEREKCESI));
    EXPECT_FALSE(sonuc.gorevler[1].gerekce.contains(YONETICI_GEREKCESI));
}

TEST(Gorevlendir, SonrakiOturumunAlanOgretmeniniHarcamaz)
{
    // Two Kimya teachers, and another Kimya exam waits at the same hour: the second member
    // comes from outside the field, with the reason, and the other Kimya teacher is kept.
    const SinavBirimi kimya = birim(u"Kimya"_s, u"Kimya"_s, ogrenciler(12));
    const QList<ic::Aday> adaylar =
        ic::adaylar({kisi(1, u"Kimya"_s), kisi(2, u"Kimya"_s), kisi(3, u"Tarih"_s), kisi(4, u"Fizik"_s)});
    GorevSayaci sayac;
    const auto korumasiz = ic::gorevlendir(oturum_icin(kimya), kimya, adaylar, sayac, {}, {}, true);
    EXPECT_EQ(kimlikler(korumasiz.gorevler, GorevRolu::KOMISYON_UYESI), (QList<int>{1, 2}));

    // A second counter keeps the duties of the unprotected run from affecting this ranking, where
    // 3 beats 4 purely by the lower id.
    GorevSayaci yeni_sayac;
    // The last argument lists fields needed by other sessions at the same hour: the field in lower
    // case for matching, and the exam label that is quoted in the reason.
    const auto korumali =
        ic::gorevlendir(oturum_icin(kimya), kimya, adaylar, yeni_sayac, {}, {}, true, {{{u"kimya"_s}, u"11 Kimya"_s}});
    EXPECT_EQ(kimlikler(korumali.gorevler, GorevRolu::KOMISYON_UYESI), (QList<int>{1, 3}));
    EXPECT_EQ(kimlikler(korumali.gorevler, GorevRolu::GOZCU), (QList<int>{4}));
    // The school has a second Kimya teacher: the reason says where he is, not that he is missing.
    for (const Gorevlendirme& g : korumali.gorevler.mid(0, 2))
        EXPECT_EQ(g.gerekce, u"İkinci Kimya alan öğretmeni aynı saatteki 11 Kimya sınavında görevli olduğundan "
                             u"OKY md.58/2-a uyarınca bir alan öğretmeni ve bir öğretmen görevlendirildi."_s);

    // A proctor seat skips the only free Almanca teacher while another candidate remains.
    const SinavBirimi mat = birim(u"Matematik"_s, u"Matematik"_s, ogrenciler(12));
    // Four proctor duties make 6 the worse choice by load. He is still expected, so holding back
    // the Almanca teacher must outrank the counts.
    GorevSayaci gozcu_sayaci = GorevSayaci::baslangicla({{6, {0, 4}}});
    const auto gozcu = ic::gorevlendir(
        oturum_icin(mat), mat,
        ic::adaylar({kisi(1, u"Matematik"_s), kisi(2, u"Matematik"_s), kisi(5, u"Almanca"_s), kisi(6, u"Tarih"_s)}),
        gozcu_sayaci, {}, {}, true, {{{u"almanca"_s}, u"10 Almanca"_s}});
    EXPECT_EQ(kimlikler(gozcu.gorevler, GorevRolu::GOZCU), (QList<int>{6}));
}

// Each row fails at a later stage: no field teacher at all, then no second member, then too few
// proctors. In the last row three people minus two commission members leave one proctor for two
// halls.
TEST(Gorevlendir, AdayYetmezseBasarisizIletisi)
{
    const SinavBirimi mat = birim(u"Matematik"_s, u"Matematik"_s, ogrenciler(45), false, {}, 2);
    GorevSayaci sayac;
    const struct {
        QList<Personel> personel;
        QString ileti;
    } durumlar[] = {
        {{kisi(3, u"Tarih"_s), kisi(4, u"Fizik"_s), kisi(5, u"Kimya"_s)},
         u"9 Matematik sınavı için Matematik alanından uygun öğretmen bulunamadı (02.02.2026 09:00)."_s},
        {{kisi(1, u"Matematik"_s)}, u"9 Matematik sınavı için ikinci komisyon üyesi bulunamadı (02.02.2026 09:00)."_s},
        {{kisi(1, u"Matematik"_s), kisi(2, u"Matematik"_s), kisi(3, u"Tarih"_s)},
         u"9 Matematik sınavı 2 salonda yapılıyor ama 02.02.2026 09:00 saatinde yalnız 1 gözcü uygun."_s},
    };
    for (const auto& durum : durumlar) {
        try {
            ic::gorevlendir(oturum_icin(mat, 2), mat, ic::adaylar(durum.personel), sayac, {}, {}, true);
            ADD_FAILURE() << durum.ileti.toStdString();
        } catch (const PlanlamaBasarisiz& hata) {
            EXPECT_EQ(hata.ileti(), durum.ileti);
            EXPECT_TRUE(hata.teshis().isEmpty());
        }
    }
}
