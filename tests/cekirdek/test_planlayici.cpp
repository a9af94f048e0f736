#include "cekirdek/dogrulama.h"
#include "cekirdek/gorevlendirme.h"
#include "cekirdek/planlayici.h"
#include "cekirdek/teshis.h"

#include "destek_planlayici_kurucu.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

using namespace Qt::StringLiterals;
using namespace cekirdek;
using namespace test_planlayici;

namespace {

const QDate PAZARTESI(2026, 2, 2);
const QDate CUMARTESI(2026, 2, 7);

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

QList<int> kimlikler(const QList<Gorevlendirme>& gorevler, GorevRolu rol)
{
    QList<int> sonuc;
    for (const Gorevlendirme& g : gorevler)
        if (g.rol == rol)
            sonuc.append(g.personel_kimligi);
    return sonuc;
}

QString hata_metni(const std::function<void()>& islem)
{
    try {
        islem();
    } catch (const GecersizDeger& hata) {
        return hata.ileti();
    }
    return {};
}

/// A planning call with what most tests leave at the defaults.
struct Kurulum {
    QList<SinavBirimi> birimler;
    PlanParametreleri parametreler;
    QList<QDate> gunler{PAZARTESI};
    QList<Personel> personel;
    QList<Salon> salonlar{{1, u"A"_s, 30}};
    QHash<int, QList<Musaitsizlik>> musaitsizlikler;
    GorevSayaci::Baslangic baslangic;

    PlanlamaSonucu uret() const
    {
        return plan_uret(birimler, parametreler, gunler, personel, salonlar, {PAZARTESI, PAZARTESI.addDays(13)},
                         u"2025-2026"_s, {}, baslangic, true, musaitsizlikler);
    }
};

const Oturum* oturum_bul(const Plan& plan, const QString& ders, OturumTuru tur)
{
    for (const Oturum& o : plan.oturumlar)
        if (o.ders_adi == ders && o.oturum_turu == tur)
            return &o;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Duty counter and candidate order

TEST(GorevSayaci, BaslangicSayilariniSayarVeEkler)
{
    GorevSayaci sayac = GorevSayaci::baslangicla({{7, {3, 5}}});
    EXPECT_EQ(sayac.rol_sayisi(7, GorevRolu::KOMISYON_UYESI), 3);
    EXPECT_EQ(sayac.rol_sayisi(7, GorevRolu::GOZCU), 5);
    EXPECT_EQ(sayac.toplam(7), 8);
    EXPECT_EQ(sayac.toplam(99), 0);
    sayac.ekle(99, GorevRolu::GOZCU);
    sayac.ekle(7, GorevRolu::KOMISYON_UYESI);
    EXPECT_EQ(sayac.rol_sayisi(99, GorevRolu::GOZCU), 1);
    EXPECT_EQ(sayac.rol_sayisi(99, GorevRolu::KOMISYON_UYESI), 0);
    EXPECT_EQ(sayac.toplam(7), 9);
}

TEST(AdaySirala, TercihYoneticiRolSayisiToplamKimlikSirasi)
{
    // 1: deputy, no duties; 2: two commission duties; 3, 4 and 6: one commission duty, 4 with
    // more proctor duties; 5: three commission duties.
    const QList<ic::Aday> adaylar =
        ic::adaylar({kisi(6, u"Fizik"_s), kisi(1, u"Fizik"_s, u"Müdür Yardımcısı"_s), kisi(2, u"Fizik"_s),
                     kisi(3, u"Fizik"_s), kisi(4, u"Fizik"_s), kisi(5, u"Fizik"_s)});
    const GorevSayaci sayac =
        GorevSayaci::baslangicla({{2, {2, 0}}, {3, {1, 0}}, {4, {1, 3}}, {5, {3, 0}}, {6, {1, 0}}});
    const auto sira = [&](GorevRolu rol, const QList<int>& tercih) {
        QList<int> sonuc;
        for (const ic::Aday& a : ic::aday_sirala(adaylar, rol, sayac, tercih))
            sonuc.append(a.kisi.kimlik);
        return sonuc;
    };
    EXPECT_EQ(sira(GorevRolu::KOMISYON_UYESI, {}), (QList<int>{3, 6, 4, 2, 5, 1}));
    EXPECT_EQ(sira(GorevRolu::GOZCU, {}), (QList<int>{3, 6, 2, 5, 4, 1}));
    EXPECT_EQ(sira(GorevRolu::KOMISYON_UYESI, {1, 5}), (QList<int>{5, 1, 3, 6, 4, 2}));
}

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
    GorevSayaci sayac = GorevSayaci::baslangicla({{1, {4, 0}}, {2, {1, 6}}});
    const auto sonuc = ic::gorevlendir(oturum_icin(mat), mat,
                                       ic::adaylar({kisi(1, u"Matematik"_s), kisi(2, u"matematik"_s),
                                                    kisi(3, u"Tarih"_s)}),
                                       sayac, {}, {}, true);
    ASSERT_EQ(sonuc.gorevler.size(), 3);
    EXPECT_EQ(kimlikler(sonuc.gorevler, GorevRolu::KOMISYON_UYESI), (QList<int>{2, 1}));
    EXPECT_EQ(sonuc.gorevler[2].personel_kimligi, 3);
    EXPECT_EQ(sonuc.gorevler[2].rol, GorevRolu::GOZCU);
    EXPECT_EQ(sonuc.gorevler[2].salon_kimligi, 1);
    EXPECT_FALSE(sonuc.gorevler[0].salon_kimligi.has_value());
    for (const Gorevlendirme& g : sonuc.gorevler)
        EXPECT_TRUE(g.gerekce.isEmpty());
    EXPECT_TRUE(sonuc.notlar.isEmpty());
    EXPECT_EQ(sayac.rol_sayisi(1, GorevRolu::KOMISYON_UYESI), 5);
    EXPECT_EQ(sayac.rol_sayisi(3, GorevRolu::GOZCU), 1);
}

TEST(Gorevlendir, TekAlanOgretmenindeIkinciUyeEnAzYukluOgretmenGerekceli)
{
    const SinavBirimi mat = birim(u"Matematik"_s, u"Matematik"_s, ogrenciler(12));
    GorevSayaci sayac = GorevSayaci::baslangicla({{3, {2, 0}}});
    const auto sonuc = ic::gorevlendir(oturum_icin(mat), mat,
                                       ic::adaylar({kisi(1, u"Matematik"_s), kisi(3, u"Tarih"_s),
                                                    kisi(4, u"Fizik"_s)}),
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
    const QList<ic::Aday> adaylar = ic::adaylar(
        {kisi(1, u"Matematik"_s), kisi(2, u"Matematik"_s), kisi(3, u"Matematik"_s), kisi(4, u"Tarih"_s)});
    const QString not_metni =
        u"9 Matematik: sınav branşından farklı yeterli gözcü bulunamadığı için aynı branştan gözcü görevlendirildi."_s;
    for (const bool bayrak : {true, false}) {
        GorevSayaci sayac;
        const auto sonuc = ic::gorevlendir(oturum_icin(mat, 2), mat, adaylar, sayac, {}, {}, bayrak);
        EXPECT_EQ(kimlikler(sonuc.gorevler, GorevRolu::GOZCU), (QList<int>{4, 3})) << bayrak;
        EXPECT_EQ(sonuc.gorevler[3].salon_kimligi, 2);
        EXPECT_EQ(sonuc.notlar, bayrak ? QStringList{not_metni} : QStringList{});
    }
}

TEST(Gorevlendir, BirlesikDersteIkinciUyeDigerAlandan)
{
    const SinavBirimi sanat = birim(u"Görsel Sanatlar/Müzik"_s, u"Görsel Sanatlar"_s, ogrenciler(8), false,
                                    {u"Müzik"_s});
    // 2 teaches visual arts with no duties at all, yet the music teacher 3 is taken second.
    GorevSayaci sayac = GorevSayaci::baslangicla({{3, {5, 5}}});
    const auto sonuc = ic::gorevlendir(oturum_icin(sanat), sanat,
                                       ic::adaylar({kisi(1, u"Görsel Sanatlar"_s), kisi(2, u"Görsel Sanatlar"_s),
                                                    kisi(3, u"Müzik"_s), kisi(4, u"Tarih"_s)}),
                                       sayac, {}, {}, true);
    EXPECT_EQ(kimlikler(sonuc.gorevler, GorevRolu::KOMISYON_UYESI), (QList<int>{1, 3}));
    EXPECT_EQ(kimlikler(sonuc.gorevler, GorevRolu::GOZCU), (QList<int>{4}));
    EXPECT_TRUE(sonuc.notlar.isEmpty());

    GorevSayaci ikinci_sayac;
    const auto tek_alan = ic::gorevlendir(oturum_icin(sanat), sanat,
                                          ic::adaylar({kisi(1, u"Görsel Sanatlar"_s), kisi(2, u"Görsel Sanatlar"_s),
                                                       kisi(4, u"Tarih"_s)}),
                                          ikinci_sayac, {}, {}, true);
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
    auto sonuc = ic::gorevlendir(oturum_icin(mat), mat,
                                 ic::adaylar({yardimci, kisi(2, u"Matematik"_s), kisi(3, u"Matematik"_s),
                                              kisi(4, u"Tarih"_s)}),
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
    EXPECT_EQ(kimlikler(sonuc.gorevler, GorevRolu::KOMISYON_UYESI), (QList<int>{1, 5}));
    EXPECT_TRUE(sonuc.gorevler[0].gerekce.startsWith(u"Okulda ikinci Matematik"_s));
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

    GorevSayaci yeni_sayac;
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
    GorevSayaci gozcu_sayaci = GorevSayaci::baslangicla({{6, {0, 4}}});
    const auto gozcu = ic::gorevlendir(oturum_icin(mat), mat,
                                       ic::adaylar({kisi(1, u"Matematik"_s), kisi(2, u"Matematik"_s),
                                                    kisi(5, u"Almanca"_s), kisi(6, u"Tarih"_s)}),
                                       gozcu_sayaci, {}, {}, true, {{{u"almanca"_s}, u"10 Almanca"_s}});
    EXPECT_EQ(kimlikler(gozcu.gorevler, GorevRolu::GOZCU), (QList<int>{6}));
}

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

// ---------------------------------------------------------------------------------------
// Failure record, diagnostics and limit preview

TEST(PlanlamaBasarisiz, MetinIletiBosSatirVeMaddeler)
{
    const PlanlamaBasarisiz yalin(u"Olmadı."_s);
    EXPECT_EQ(yalin.ileti(), u"Olmadı."_s);
    const PlanlamaBasarisiz teshisli(u"Olmadı."_s, {u"bir"_s, u"iki"_s});
    EXPECT_EQ(teshisli.ileti(), u"Olmadı.\n\n• bir\n• iki"_s);
    EXPECT_EQ(teshisli.mesaj(), u"Olmadı."_s);
    EXPECT_EQ(teshisli.teshis(), (QStringList{u"bir"_s, u"iki"_s}));
    const GecersizDeger& kok = teshisli;
    EXPECT_STREQ(kok.what(), "Olmadı.\n\n• bir\n• iki");
}

namespace {

/// A failed placement of the given units over G days, S slots, with the signatures given.
YerlesimSonucu yerlesim_icin(const QList<SinavBirimi>& birimler, const PlanParametreleri& parametreler, int gun,
                             const QList<BransImzasi>& imzalar, const QList<int>& birim_imzalari,
                             int uygun_personel)
{
    YerlesimSonucu y;
    y.slot_sayisi = static_cast<int>(parametreler.slot_saatleri.size());
    y.ust_gun_sayisi = gun;
    for (const SinavBirimi& b : birimler)
        y.desenler.append(yerlesim_desenleri(b, parametreler));
    y.imzalar = imzalar;
    y.birim_imzalari = birim_imzalari;
    for (int i = 1; i <= uygun_personel; ++i)
        y.uygun_personel.append(i);
    return y;
}

} // namespace

TEST(Teshis, AltiTespitSirasiyla)
{
    // One slot a day: the two-stage unit cannot be held at all.
    PlanParametreleri p;
    p.slot_saatleri = {QTime(8, 0)};
    const SinavBirimi edebiyat = birim(u"Edebiyat"_s, u"Türk Dili ve Edebiyatı"_s, ogrenciler(3), true);
    const SinavBirimi buyuk = birim(u"Fizik"_s, u"Fizik"_s, ogrenciler(90, 2001), false, {}, 3);
    const SinavBirimi muzik = birim(u"Müzik"_s, u"Müzik"_s, ogrenciler(4, 2001));
    const QList<SinavBirimi> birimler{edebiyat, buyuk, muzik};
    YerlesimSonucu y = yerlesim_icin(birimler, p, 1,
                                     {{{u"türk dili ve edebiyatı"_s}, u"Türk Dili ve Edebiyatı"_s, 1},
                                      {{u"fizik"_s}, u"Fizik"_s, 1},
                                      {{u"müzik"_s}, u"Müzik"_s, 0}},
                                     {0, 1, 2}, 4);
    // Students 2001-2004 sit Fizik and Müzik: two exams on the one day with one slot.
    const YukOzeti ozet = yuk_ozeti(birimler, IkiAsamaliSayim::TEK, 1);
    const QHash<QString, QString> etiketler{{u"2001|10/A"_s, u"Ada Can"_s}};
    QStringList beklenen{
        u"9 Edebiyat: program yazılı ve uygulama oturumlarını aynı gün art arda planlar; yazılı bittikten sonra "
        u"başlayan bir oturum saati yok. Oturum saati ekleyin ya da sürelerini kısaltın."_s,
        u"9 Fizik sınavı 90 öğrenciyle 3 salon gerektiriyor; tanımlı salon sayısı 2. Salon ekleyin ya da salon üst "
        u"sınırını yükseltin."_s,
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
    beklenen.insert(4, u"Fizik branşı 1 oturum-slot istiyor ama 1 öğretmenin 1 günde müsait olduğu oturum-slot "
                       u"sayısı 0."_s);
    EXPECT_EQ(ic::teshis_uret(birimler, y, ozet, 2, etiketler), beklenen);
}

TEST(Teshis, HicbiriTutmazsaGenelIpucu)
{
    const PlanParametreleri p;
    const QList<SinavBirimi> birimler{birim(u"Fizik"_s, u"Fizik"_s, ogrenciler(10))};
    const YerlesimSonucu y = yerlesim_icin(birimler, p, 5, {{{u"fizik"_s}, u"Fizik"_s, 2}}, {0}, 10);
    EXPECT_EQ(ic::teshis_uret(birimler, y, yuk_ozeti(birimler, IkiAsamaliSayim::TEK, 2), 3),
              QStringList{u"Kısıtlar tek tek sağlanabiliyor ama birlikte sağlanamadı. Gün sayısını artırmayı, hafta "
                          u"sonunu açmayı ya da günlük sınav sınırını yükseltmeyi deneyin."_s});
}

TEST(SinirOnizlemesi, OzetMetinleri)
{
    const struct {
        SinirOnizlemesi onizleme;
        QString ozet;
        bool uygulanabilir;
    } durumlar[] = {
        {{3, {{u"a"_s, 3}, {u"b"_s, 5}, {u"c"_s, 3}}, 6},
         u"3 gün: 3 öğrencinin günlük sınırı 5, 3, 3 olur.  — GÜNDE 3 SINAV TAVANI AŞILIR (ÖDY md.5/1-k)"_s, false},
        {{4, {{u"a"_s, 3}, {u"b"_s, 3}}, 2},
         u"4 gün: 2 öğrencinin günlük sınırı 3, 3 olur.  — GÜNLÜK OTURUM SAATİ YETMİYOR"_s, false},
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
    EXPECT_EQ(durumlar[3].onizleme.en_yuksek_sinir(), 0);
}

TEST(SinirOnizlemesi, SeceneklerTekilVeArtanSirada)
{
    YukOzeti ozet;
    ozet.ogrenci_yukleri = {{u"a"_s, 9}, {u"b"_s, 3}};
    EXPECT_THROW(sinir_onizlemesi(ozet, {5}, 0), GecersizDeger);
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
    Kurulum k;
    k.birimler = {birim(u"Fizik"_s, u"Fizik"_s, ogrenciler(5)), birim(u"Kimya"_s, u"Kimya"_s, ogrenciler(5, 2001))};
    k.personel = {kisi(1, u"Fizik"_s), kisi(2, u"Tarih"_s), kisi(3, u"Coğrafya"_s)};
    try {
        k.uret();
        FAIL() << "plan üretilmemeliydi";
    } catch (const PlanlamaBasarisiz& hata) {
        EXPECT_EQ(hata.mesaj(), u"Sınav planı verilen kısıtlarla üretilemedi."_s);
        EXPECT_TRUE(hata.teshis().contains(u"Kimya branşında görev alabilecek öğretmen yok; ders/branş eşlemesini "
                                           u"gözden geçirin veya İlçe MEM'den öğretmen isteyin."_s))
            << hata.what();
        EXPECT_TRUE(hata.ileti().contains(u"\n\n• Kimya branşında"_s));
    }
}

TEST(PlanUret, UygulamaYazilininKomisyonVeGozcusunuTercihEder)
{
    Kurulum k;
    SinavBirimi edebiyat = birim(u"Türk Dili ve Edebiyatı"_s, u"Türk Dili ve Edebiyatı"_s, ogrenciler(10), true);
    edebiyat.anahtar = u"c8b61df3f317b5e1"_s;
    k.birimler = {edebiyat};
    // Without the preference the practical would take 3 (no commission duty yet) and 6.
    k.personel = {kisi(1, u"Türk Dili ve Edebiyatı"_s), kisi(2, u"Türk Dili ve Edebiyatı"_s),
                  kisi(3, u"Türk Dili ve Edebiyatı"_s), kisi(5, u"Tarih"_s), kisi(6, u"Tarih"_s)};
    const PlanlamaSonucu sonuc = k.uret();
    const Plan& plan = sonuc.plan;
    ASSERT_EQ(plan.oturumlar.size(), 2);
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
    EXPECT_EQ(kimlikler(uygulama_gorevler, GorevRolu::GOZCU), kimlikler(yazili_gorevler, GorevRolu::GOZCU));
    EXPECT_TRUE(sonuc.ihlaller.isEmpty()) << sonuc.ihlaller.value(0).aciklama.toStdString();
    EXPECT_EQ(sonuc.kullanilan_gun_sayisi, 1);
}

TEST(PlanUret, HaftaSonuOturumuGerekceVeNotAlir)
{
    Kurulum k;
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
    EXPECT_TRUE(sonuc.notlar.contains(u"1 oturum hafta sonuna yerleştirildi."_s));
    EXPECT_EQ(sonuc.plan.notlar, sonuc.notlar);
    EXPECT_TRUE(engelleri_ayikla(sonuc.ihlaller).isEmpty());
}

TEST(PlanUret, UzunUygulamaSonrakiSlotunSalonVeGorevlileriniTutar)
{
    // One day of three slots and two halls; the Fizik teacher is free only from 10:00, so
    // Fizik sits at 10:00, and the Edebiyat unit goes to 08:00 with its 90-minute practical
    // at 09:00 still running at 10:00.
    Kurulum k;
    k.parametreler.slot_saatleri = {QTime(8, 0), QTime(9, 0), QTime(10, 0)};
    k.parametreler.uygulama_suresi_dakika = 90;
    k.salonlar = {{1, u"Büyük"_s, 40}, {2, u"Küçük"_s, 30}};
    k.birimler = {birim(u"Edebiyat"_s, u"Türk Dili ve Edebiyatı"_s, ogrenciler(10), true),
                  birim(u"Fizik"_s, u"Fizik"_s, ogrenciler(10, 2001))};
    k.personel = {kisi(1, u"Türk Dili ve Edebiyatı"_s), kisi(2, u"Türk Dili ve Edebiyatı"_s), kisi(3, u"Fizik"_s),
                  kisi(4, u"Tarih"_s), kisi(5, u"Tarih"_s), kisi(6, u"Kimya"_s), kisi(7, u"Kimya"_s)};
    k.musaitsizlikler[3] = {haftalik(3, 0, QTime(8, 0), QTime(10, 0))};
    const PlanlamaSonucu sonuc = k.uret();
    const Oturum* uygulama = oturum_bul(sonuc.plan, u"Edebiyat"_s, OturumTuru::UYGULAMA);
    const Oturum* fizik = oturum_bul(sonuc.plan, u"Fizik"_s, OturumTuru::YAZILI);
    ASSERT_TRUE(uygulama && fizik);
    EXPECT_EQ(uygulama->saat, QTime(9, 0));
    EXPECT_EQ(uygulama->sure_dakika, 90);
    EXPECT_EQ(fizik->saat, QTime(10, 0));
    EXPECT_EQ(uygulama->salon_kimlikleri, QList<int>{1});
    EXPECT_EQ(fizik->salon_kimlikleri, QList<int>{2});
    QSet<int> uygulamadakiler;
    for (const Gorevlendirme& g : sonuc.plan.oturum_gorevleri(uygulama->anahtar))
        uygulamadakiler.insert(g.personel_kimligi);
    for (const Gorevlendirme& g : sonuc.plan.oturum_gorevleri(fizik->anahtar))
        EXPECT_FALSE(uygulamadakiler.contains(g.personel_kimligi)) << g.personel_kimligi;
    EXPECT_TRUE(engelleri_ayikla(sonuc.ihlaller).isEmpty()) << sonuc.ihlaller.value(0).aciklama.toStdString();
}

TEST(PlanUret, AyniSaattekiIkiAlanSinaviIcinAlanOgretmeniAyrilir)
{
    // One slot, two Kimya exams side by side and two Kimya teachers: one each.
    Kurulum k;
    k.parametreler.slot_saatleri = {QTime(8, 0)};
    k.salonlar = {{1, u"A"_s, 30}, {2, u"B"_s, 30}};
    k.birimler = {birim(u"Kimya"_s, u"Kimya"_s, ogrenciler(10)), birim(u"Seçmeli Kimya"_s, u"Kimya"_s,
                                                                        ogrenciler(10, 2001))};
    k.personel = {kisi(1, u"Kimya"_s), kisi(2, u"Kimya"_s), kisi(3, u"Tarih"_s), kisi(4, u"Tarih"_s),
                  kisi(5, u"Fizik"_s), kisi(6, u"Fizik"_s)};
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
    EXPECT_EQ(sonuc.yukseltilen_sinirlar, (std::map<QString, int>{{u"1001|10/A"_s, 3}}));
    EXPECT_TRUE(sonuc.notlar.contains(u"1 öğrencinin günlük sınav sınırı yükseltildi (en çok 3); ikiyi geçmemesi "
                                      u"esastır (ÖDY md.5/1-k), ayrıntı ihlal listesinde."_s))
        << sonuc.notlar.join(u" | "_s).toStdString();
    ASSERT_EQ(sonuc.ihlaller.size(), 1);
    EXPECT_EQ(sonuc.ihlaller[0].kural_kimligi, u"SP-11"_s);
    EXPECT_EQ(sonuc.ihlaller[0].ciddiyet, Ciddiyet::UYARI);

    // A fourth course on a fixed single day cannot fit even at the ceiling of 3.
    k.birimler.append(birim(u"Biyoloji"_s, u"Biyoloji"_s, ogrenci));
    k.personel.append(kisi(6, u"Biyoloji"_s));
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

QByteArray plan_ozeti(const Plan& plan)
{
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    for (const Oturum& o : plan.oturumlar) {
        QStringList salonlar;
        for (const int s : o.salon_kimlikleri)
            salonlar.append(QString::number(s));
        ozet.addData((o.anahtar + o.tarih.toString(Qt::ISODate) + o.saat.toString() + salonlar.join(u',')).toUtf8());
    }
    for (const Gorevlendirme& g : plan.gorevlendirmeler)
        ozet.addData(u"%1|%2|%3|%4"_s.arg(g.oturum_anahtari).arg(g.personel_kimligi).arg(metne(g.rol)).arg(
                         g.salon_kimligi.value_or(0))
                         .toUtf8());
    return ozet.result();
}

} // namespace

TEST(PlanUret, OrtaBoyOkulEngelsizVeTekrarlanabilir)
{
    const OrnekOkul okul = orta_okul(20260202);
    const PlanParametreleri parametreler;
    const auto uret = [&] {
        return plan_uret(okul.birimler, parametreler, okul.gunler, okul.personel, okul.salonlar, okul.pencere,
                         u"2025-2026"_s, {}, {}, true, okul.musaitsizlikler);
    };
    const PlanlamaSonucu sonuc = uret();
    const QList<Ihlal> engeller = engelleri_ayikla(sonuc.ihlaller);
    EXPECT_TRUE(engeller.isEmpty()) << engeller.size() << " engel, ilki: "
                                    << engeller.value(0).aciklama.toStdString();
    QHash<QString, int> salon_ihtiyaci;
    for (const SinavBirimi& b : okul.birimler)
        for (const OturumTuru tur : b.oturum_turleri)
            salon_ihtiyaci.insert(ic::oturum_anahtari(b.anahtar, tur), b.salon_sayisi);
    ASSERT_EQ(sonuc.plan.oturumlar.size(), salon_ihtiyaci.size());
    for (const Oturum& o : sonuc.plan.oturumlar)
        EXPECT_EQ(o.salon_kimlikleri.size(), salon_ihtiyaci.value(o.anahtar)) << o.ders_adi.toStdString();
    EXPECT_EQ(sonuc.kullanilan_gun_sayisi, sonuc.plan.gun_sayisi());
    EXPECT_EQ(plan_ozeti(uret().plan), plan_ozeti(sonuc.plan));
}
