/*
 * Feeds small hand-made record lists and settings to birimleri_olustur and checks which exam units
 * come out, then checks the day counts and daily limits that YukOzeti derives from student loads.
 * A student is identified by school number and class joined with a bar, as in "101|10/A", and that
 * key links the two halves: units carry the keys, and yuk_ozeti adds up a load per key. Most
 * expectations are whole values, including the full Turkish error texts, so a change of wording,
 * order or rounding shows up here. The tests share only constant halls and builder functions and
 * can run in any order.
 */
#include "cekirdek/talep.h"

#include "cekirdek/hatalar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

using namespace Qt::StringLiterals;
using namespace cekirdek;

// gtest finds this overload by argument-dependent lookup in QString's own namespace, the global
// one, so it has to stay outside the unnamed namespace below. Without it a failed comparison would
// print a generic dump instead of readable text.
static void PrintTo(const QString& metin, std::ostream* akis)
{
    *akis << '"' << metin.toStdString() << '"';
}

namespace {

// The class defaults to 10/A whatever the course level is: the level belongs to the failed course,
// not to the student's present class. Two calls with the same number and default class therefore
// mean the same student, even at different levels.
SorumlulukKaydi kayit(const QString& ders, int duzey, const QString& okul_no, const QString& sube = u"10/A"_s)
{
    SorumlulukKaydi k;
    k.okul_no = okul_no;
    k.ad_soyad = u"Öğrenci "_s + okul_no;
    k.sube = sube;
    k.sinif_duzeyi = duzey;
    k.ders_adi = ders;
    return k;
}

/// `adet` records of distinct students at one level, numbered from `ilk`.
QList<SorumlulukKaydi> duzey_kayitlari(const QString& ders, int duzey, int adet, int ilk)
{
    // With ilk 100 and adet 20 the numbers run from 100 to 119. All of them get the default class,
    // so ranges in one test must not overlap unless a shared student is wanted.
    QList<SorumlulukKaydi> kayitlar;
    for (int i = 0; i < adet; ++i)
        kayitlar.append(kayit(ders, duzey, QString::number(ilk + i)));
    return kayitlar;
}

DersAyari ayar(const QString& brans, bool iki_asamali = false)
{
    DersAyari a;
    a.brans = brans;
    a.iki_asamali_mi = iki_asamali;
    return a;
}

// The single hall size of 30 bounds the merged units in the level table, and the total of 90 seats
// is what the 95-student case exceeds.
const QList<Salon> SALONLAR{{1, u"A"_s, 30}, {2, u"B"_s, 30}, {3, u"C"_s, 30}};

// Returns an empty string when nothing is thrown, so a missing error fails the comparison with the
// expected text. Exceptions of other types are not caught and reach gtest as failures.
QString hata_iletisi(const std::function<void()>& islem)
{
    try {
        islem();
    } catch (const GecersizDeger& hata) {
        return hata.ileti();
    }
    return {};
}

/// Load summary of the worked example: 36 students with 3 exams, three with 5, one with 9.
YukOzeti kirk_ogrenci()
{
    // 36 + 3 + 1 gives the 40 students. The leading digits 1, 2 and 9 keep the three groups' keys
    // apart; a repeated key would overwrite a load and lower the count.
    YukOzeti ozet;
    ozet.gunluk_sinir = 2;
    for (int i = 0; i < 36; ++i)
        ozet.ogrenci_yukleri[u"1%1|9/A"_s.arg(i, 2, 10, QChar(u'0'))] = 3;
    for (int i = 0; i < 3; ++i)
        ozet.ogrenci_yukleri[u"2%1|10/A"_s.arg(i)] = 5;
    ozet.ogrenci_yukleri[u"900|11/A"_s] = 9;
    return ozet;
}

} // namespace

TEST(SinavBirimi, Anahtar_KaynakDegerler)
{
    // The literals pin the key derivation itself: a change to it fails here even if the keys stay
    // consistent with each other. The second value is expected again from birimleri_olustur in the
    // next test.
    EXPECT_EQ(birim_anahtari(u"Matematik"_s, {9}, {u"101|10/A"_s}), u"c8b61df3f317b5e1"_s);
    EXPECT_EQ(birim_anahtari(u"Matematik"_s, {9, 10}, {u"101|10/A"_s, u"102|11/B"_s}), u"c98c3535fe53caca"_s);
}

TEST(SinavBirimi, Anahtar_GirdiSirasindanBagimsiz)
{
    QList<SorumlulukKaydi> kayitlar{kayit(u"Matematik"_s, 9, u"101"_s, u"10/A"_s),
                                    kayit(u"Matematik"_s, 10, u"102"_s, u"11/B"_s)};
    const QHash<QString, DersAyari> ayarlar{{u"Matematik"_s, ayar(u"Matematik"_s)}};
    // The second round runs on the reversed records and must give the same key, label and sorted
    // student list.
    for (int tur = 0; tur < 2; ++tur) {
        const QList<SinavBirimi> birimler = birimleri_olustur(kayitlar, ayarlar, SALONLAR);
        ASSERT_EQ(birimler.size(), 1);
        EXPECT_EQ(birimler[0].anahtar, u"c98c3535fe53caca"_s);
        EXPECT_EQ(birimler[0].etiket(), u"9/10 Matematik"_s);
        EXPECT_EQ(birimler[0].ogrenci_anahtarlari, (QStringList{u"101|10/A"_s, u"102|11/B"_s}));
        std::reverse(kayitlar.begin(), kayitlar.end());
    }
}

TEST(SinavBirimi, DuzeyBirlestirme_Tablo)
{
    struct Durum {
        const char* ad;
        bool ortak_ogrenci;
        QList<QList<int>> beklenen;
    };
    // Levels 9, 10, 11 and 12 have 20, 8, 5 and 12 students. Without a shared student, 9 and 10
    // join to 28 and 11 and 12 to 17. With student 100 in both 9 and 10 those two cannot sit
    // together, so 9 joins 11 (25) and 10 joins 12 (20); 9 with 12 would make 32, over one hall.
    const Durum durumlar[] = {
        {"ortak ogrenci yok", false, {{9, 10}, {11, 12}}},
        {"9 ve 10 ortak ogrenci", true, {{9, 11}, {10, 12}}},
    };
    for (const Durum& durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        QList<SorumlulukKaydi> kayitlar = duzey_kayitlari(u"Fizik"_s, 9, 20, 100);
        kayitlar += duzey_kayitlari(u"Fizik"_s, 12, 12, 200);
        kayitlar += duzey_kayitlari(u"Fizik"_s, 10, 7, 300);
        // The eighth level-10 student is either new or one of the level-9 students.
        kayitlar.append(kayit(u"Fizik"_s, 10, durum.ortak_ogrenci ? u"100"_s : u"399"_s));
        kayitlar += duzey_kayitlari(u"Fizik"_s, 11, 5, 400);

        const QList<SinavBirimi> birimler = birimleri_olustur(kayitlar, {{u"Fizik"_s, ayar(u"Fizik"_s)}}, SALONLAR);
        QList<QList<int>> gruplar;
        for (const SinavBirimi& birim : birimler)
            gruplar.append(birim.duzeyler);
        EXPECT_EQ(gruplar, durum.beklenen);
        for (const SinavBirimi& birim : birimler)
            EXPECT_LE(birim.ogrenci_sayisi(), 30);
    }
}

TEST(SinavBirimi, AyniOgrenciAyniDuzeyTekSayilir)
{
    // Three identical records must count as one student. That one student still takes a whole hall
    // and three staff.
    const QList<SorumlulukKaydi> kayitlar(3, kayit(u"Tarih"_s, 9, u"55"_s));
    const QList<SinavBirimi> birimler = birimleri_olustur(kayitlar, {{u"Tarih"_s, ayar(u"Tarih"_s)}}, SALONLAR);
    ASSERT_EQ(birimler.size(), 1);
    EXPECT_EQ(birimler[0].ogrenci_anahtarlari, QStringList{u"55|10/A"_s});
    EXPECT_EQ(birimler[0].salon_sayisi, 1);
    EXPECT_EQ(birimler[0].gorevli_ihtiyaci(), 3);
}

TEST(SinavBirimi, DerslerTurkceSirada_AyarEsitlikAnahtariyla)
{
    const QList<SorumlulukKaydi> kayitlar{kayit(u"Din"_s, 9, u"1"_s), kayit(u"Çevre"_s, 9, u"2"_s),
                                          kayit(u"Coğrafya"_s, 9, u"3"_s), kayit(u"İngilizce"_s, 9, u"4"_s)};
    // The settings keys differ from the record spellings in case and outer spaces and must still
    // match, while the unit keeps the record's spelling.
    QHash<QString, DersAyari> ayarlar{{u"DİN"_s, ayar(u"Din Kültürü"_s)},
                                      {u"çevre"_s, ayar(u"Biyoloji"_s)},
                                      {u" Coğrafya "_s, ayar(u"Coğrafya"_s)},
                                      {u"İngilizce"_s, ayar(u"İngilizce"_s, true)}};
    ayarlar[u"çevre"_s].esdeger_branslar = {u"Kimya"_s};
    const QList<SinavBirimi> birimler = birimleri_olustur(kayitlar, ayarlar, SALONLAR);
    QStringList adlar;
    for (const SinavBirimi& birim : birimler)
        adlar.append(birim.ders_adi);
    // Plain code point order would put Çevre after Din; the Turkish alphabet puts Ç right after C.
    EXPECT_EQ(adlar, (QStringList{u"Coğrafya"_s, u"Çevre"_s, u"Din"_s, u"İngilizce"_s}));
    EXPECT_EQ(birimler[1].alan_branslari(), (QStringList{u"Biyoloji"_s, u"Kimya"_s}));
    EXPECT_EQ(birimler[3].oturum_turleri, (QList<OturumTuru>{OturumTuru::YAZILI, OturumTuru::UYGULAMA}));
    EXPECT_TRUE(birimler[3].iki_asamali_mi());
    EXPECT_EQ(birimler[3].sinav_yuku(IkiAsamaliSayim::TEK), 1);
    EXPECT_EQ(birimler[3].sinav_yuku(IkiAsamaliSayim::AYRI), 2);
}

TEST(SinavBirimi, IkiYazilisliDers_TekDersOlur_SiradanVeHashtenBagimsiz)
{
    // The same course spelled two ways, in both record orders and both settings spellings:
    // always one unit set, named by the spelling first in Turkish order, with one result.
    const QList<SorumlulukKaydi> ileri{kayit(u"MATEMATİK"_s, 9, u"1"_s), kayit(u"Matematik"_s, 9, u"2"_s),
                                       kayit(u"Matematik"_s, 10, u"3"_s)};
    QList<SorumlulukKaydi> geri = ileri;
    std::reverse(geri.begin(), geri.end());
    const QHash<QString, DersAyari> buyuk{{u"MATEMATİK"_s, ayar(u"Matematik"_s)}};
    const QHash<QString, DersAyari> ikisi{{u"Matematik"_s, ayar(u"Matematik"_s)},
                                          {u"MATEMATİK"_s, ayar(u"Matematik"_s)}};

    // MATEMATİK has one record against two for Matematik, and in the reversed list it comes last,
    // so neither frequency nor first appearance can explain the expected name. Two settings
    // entries for one course are accepted as long as they are equal.
    const QList<SinavBirimi> beklenen = birimleri_olustur(ileri, buyuk, SALONLAR);
    ASSERT_EQ(beklenen.size(), 1);
    EXPECT_EQ(beklenen[0].ders_adi, u"MATEMATİK"_s);
    EXPECT_EQ(beklenen[0].ogrenci_sayisi(), 3);
    EXPECT_EQ(beklenen[0].duzeyler, (QList<int>{9, 10}));
    EXPECT_EQ(birimleri_olustur(geri, buyuk, SALONLAR), beklenen);
    EXPECT_EQ(birimleri_olustur(geri, ikisi, SALONLAR), beklenen);
}

TEST(SinavBirimi, AyniDersinFarkliAyarlari_Reddedilir)
{
    const QList<SorumlulukKaydi> kayitlar{kayit(u"Matematik"_s, 9, u"1"_s)};
    // QHash iteration order is not fixed, so the text can be compared only because the message
    // names the two spellings in a settled order.
    const QHash<QString, DersAyari> ayarlar{{u"Matematik"_s, ayar(u"Matematik"_s)}, {u"MATEMATİK"_s, ayar(u"Fizik"_s)}};
    EXPECT_EQ(hata_iletisi([&] { birimleri_olustur(kayitlar, ayarlar, SALONLAR); }),
              u"MATEMATİK ve Matematik aynı ders sayılır ama ayarları farklı; ders ayarlarında yalnız biri "
              u"kalmalıdır."_s);
}

TEST(SinavBirimi, EksikBrans_IlkBesDersTurkceSiradaVeDevami)
{
    // Seven of the eight courses lack a branch. The message lists the first five in Turkish order,
    // with Ilık before İnkılap, and the ellipsis stands for Müzik and Zooloji.
    const QStringList dersler{u"Zooloji"_s, u"Çizim"_s,    u"Astronomi"_s, u"Ilık"_s,
                              u"İnkılap"_s, u"Coğrafya"_s, u"Müzik"_s,     u"Beden"_s};
    QList<SorumlulukKaydi> kayitlar;
    for (const QString& ders : dersler)
        kayitlar.append(kayit(ders, 9, u"7"_s));
    // Beden has settings; Müzik has a blank branch, which counts as missing.
    const QHash<QString, DersAyari> ayarlar{{u"Beden"_s, ayar(u"Beden Eğitimi"_s)}, {u"Müzik"_s, ayar(u"  "_s)}};
    // No halls: the branch check comes before any hall is counted.
    // The message also says where the courses are matched.
    const QString yer = u"\nDersleri \"Ders / Branş\" adımında bir branşla eşleştirin."_s;
    EXPECT_EQ(hata_iletisi([&] { birimleri_olustur(kayitlar, ayarlar, {}); }),
              u"7 dersin branş eşlemesi tamamlanmadan plan üretilemez: Astronomi, Coğrafya, Çizim, Ilık, İnkılap…"_s +
                  yer);

    // With no more than five missing courses the list ends without an ellipsis.
    const QList<SorumlulukKaydi> iki{kayit(u"Müzik"_s, 9, u"7"_s), kayit(u"Beden"_s, 9, u"7"_s)};
    EXPECT_EQ(hata_iletisi([&] { birimleri_olustur(iki, ayarlar, {}); }),
              u"1 dersin branş eşlemesi tamamlanmadan plan üretilemez: Müzik"_s + yer);
}

TEST(SinavBirimi, SalonYetmezseHataDurdurur)
{
    const QList<SorumlulukKaydi> kayitlar = duzey_kayitlari(u"Kimya"_s, 9, 95, 1000);
    EXPECT_EQ(hata_iletisi([&] {
                  birimleri_olustur(kayitlar, {{u"Kimya"_s, ayar(u"Kimya"_s)}}, SALONLAR);
              }),
              u"95 öğrenci için tanımlı salonlar yetersiz (toplam kapasite 90)."_s);
    // No records means no units and no error, even without halls or settings.
    EXPECT_TRUE(birimleri_olustur({}, {}, {}).isEmpty());
}

TEST(YukOzeti, KirkOgrenciOrnegi)
{
    // 36 of 40 students have 3 exams, yet the majority load is 5, which covers 39. At 2 a day, 5
    // exams need 3 days, and the suggestion rises to a five-day week. The least count follows the
    // heaviest load at the ceiling: 9 / 3 = 3 days. Over 5 days 9 exams round up to 2 a day,
    // within the default, so no limit is raised; over 3 days they need 3.
    const YukOzeti ozet = kirk_ogrenci();
    EXPECT_EQ(ozet.azami_yuk(), 9);
    EXPECT_EQ(ozet.cogunluk_yuku(), 5);
    EXPECT_EQ(ozet.gereken_gun(ozet.cogunluk_yuku()), 3);
    EXPECT_EQ(ozet.onerilen_gun_sayisi(6), 5);
    EXPECT_EQ(ozet.asgari_gun_sayisi(6), 3);
    EXPECT_TRUE(ozet.kisisel_sinirlar(5).empty());
    EXPECT_EQ(ozet.kisisel_sinirlar(3), (std::map<QString, int>{{u"900|11/A"_s, 3}}));

    // Over 2 days the 9 exams need 5 a day, above the ceiling of 3. Students with 5 exams need 3,
    // which is allowed, so the message leaves them out. Without a slot count those three and the
    // 9-exam student are all raised, which makes four entries.
    const QString ileti = hata_iletisi([&] { ozet.kisisel_sinirlar(2, 6, {{u"900|11/A"_s, u"Ali Can"_s}}); });
    EXPECT_EQ(ileti, u"2 günlük planda bir öğrenci günde en çok 3 sınava girebilir (ÖDY md.5/1-k); Ali Can: 9 sınav, "
                     u"günde 5 sınav gerekiyor. Bu yük en az 3 gün ister. Hafta sonunu açın ya da gün sayısını "
                     u"artırın; oturum saati eklemek bu sınırı değiştirmez."_s);
    // Without a slot count the ceiling is not checked and everyone above the default is raised.
    EXPECT_EQ(ozet.kisisel_sinirlar(2).size(), 4u);
}

TEST(YukOzeti, IkiSlot_TavanSlotSayisi)
{
    YukOzeti ozet;
    ozet.gunluk_sinir = 2;
    ozet.ogrenci_yukleri = {{u"1|9/A"_s, 5}, {u"2|9/A"_s, 6}, {u"3|9/A"_s, 2}};
    EXPECT_EQ(YukOzeti::gunluk_tavan(2), 2);
    EXPECT_EQ(YukOzeti::gunluk_tavan(3), 3);
    EXPECT_EQ(YukOzeti::gunluk_tavan(8), 3);
    // The ceiling is the smaller of 3 and the slot count, here 2, so loads 5 and 6 both fail with
    // 3 a day. Here more hours would help, so the advice differs from the six-slot case. With no
    // names passed, the message shows the student keys.
    EXPECT_EQ(hata_iletisi([&] { ozet.kisisel_sinirlar(2, 2); }),
              u"2 günlük planda günde 2 oturum saati var; 1|9/A: 5 sınav, günde 3 sınav gerekiyor; 2|9/A: 6 sınav, "
              u"günde 3 sınav gerekiyor. Bu yük en az 3 gün ister. Günlük oturum saati ekleyin (öğrenci başına "
              u"günde en çok 3 sınav), hafta sonunu açın ya da gün sayısını artırın."_s);
    // Over 3 days, 5 and 6 exams both come to 2 a day, the default, and only raised limits enter
    // the map.
    EXPECT_EQ(ozet.kisisel_sinirlar(3, 2), (std::map<QString, int>{}));
}

TEST(YukOzeti, GecersizGunVeSlot)
{
    const YukOzeti ozet = kirk_ogrenci();
    EXPECT_EQ(hata_iletisi([&] { ozet.kisisel_sinirlar(0); }), u"Gün sayısı sıfırdan büyük olmalıdır."_s);
    EXPECT_EQ(hata_iletisi([] { YukOzeti::gunluk_tavan(0); }), u"Günlük slot sayısı sıfırdan büyük olmalıdır."_s);
}

TEST(YukOzeti, OnerilenGunSayisi_Tablo)
{
    struct Durum {
        int cogunluk;
        int beklenen;
    };
    // At 2 exams a day the loads need 0, 5, 6, 10 and 12 days. Up to 5 becomes 5, 6 to 10 becomes
    // 10, and a larger need stays as it is.
    for (const Durum durum : {Durum{0, 5}, Durum{10, 5}, Durum{12, 10}, Durum{20, 10}, Durum{24, 12}}) {
        SCOPED_TRACE(durum.cogunluk);
        YukOzeti ozet;
        ozet.gunluk_sinir = 2;
        if (durum.cogunluk > 0)
            ozet.ogrenci_yukleri = {{u"1|9/A"_s, durum.cogunluk}};
        EXPECT_EQ(ozet.onerilen_gun_sayisi(6), durum.beklenen);
    }
    // The least day count wins over the standard week when the ceiling demands it.
    YukOzeti yogun;
    // The limit of 3 alone would fit 18 exams into 6 days, but a single slot allows one a day,
    // hence 18. An empty summary still gives at least one day.
    yogun.gunluk_sinir = 3;
    yogun.ogrenci_yukleri = {{u"1|9/A"_s, 1}, {u"2|9/A"_s, 18}};
    EXPECT_EQ(yogun.asgari_gun_sayisi(1), 18);
    EXPECT_EQ(yogun.onerilen_gun_sayisi(1), 18);
    EXPECT_EQ(YukOzeti{}.asgari_gun_sayisi(6), 1);
}

TEST(YukOzeti, IkiAsamaliDersSayimaGoreYuk)
{
    SinavBirimi dil;
    dil.oturum_turleri = {OturumTuru::YAZILI, OturumTuru::UYGULAMA};
    dil.ogrenci_anahtarlari = {u"1|9/A"_s, u"2|9/A"_s};
    SinavBirimi mat;
    mat.oturum_turleri = {OturumTuru::YAZILI};
    mat.ogrenci_anahtarlari = {u"1|9/A"_s};
    // Student 1 sits both units: 1 + 1 = 2 when the two-stage exam counts once, 2 + 1 = 3 when its
    // sessions count separately. Student 2 has only the two-stage exam, so 1 and 2.
    const YukOzeti tek = yuk_ozeti({dil, mat}, IkiAsamaliSayim::TEK, 2);
    EXPECT_EQ(tek.ogrenci_yukleri, (std::map<QString, int>{{u"1|9/A"_s, 2}, {u"2|9/A"_s, 1}}));
    const YukOzeti ayri = yuk_ozeti({dil, mat}, IkiAsamaliSayim::AYRI, 3);
    EXPECT_EQ(ayri.ogrenci_yukleri, (std::map<QString, int>{{u"1|9/A"_s, 3}, {u"2|9/A"_s, 2}}));
    EXPECT_EQ(ayri.gunluk_sinir, 3);
    EXPECT_EQ(ayri.azami_yuk(), 3);
}
