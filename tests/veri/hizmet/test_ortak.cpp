// Settings, term dates and windows, holidays, halls and the user backup.
#include "destek_hizmet.h"
#include "veri/hizmet/hizmet.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace hizmet;
using hizmet::test::Denetim;
using hizmet::test::reddedilir;
using hizmet::test::SemaliVeritabani;
using hizmet::test::tum_satirlar;

// Each test opens its own temporary database, calls the service functions on it and compares the
// returned values, the stored rows or the audit entries with exact expected data. Refused calls go
// through a helper that takes the database, the call and the full user message, so a change of
// wording breaks these tests too. Where the service offers no way to reach a state, such as an
// inactive hall or a hall in use, the rows are written with plain SQL first. Results often depend
// on the calls before them, so the order of steps within a test matters.
TEST(Ayarlar, EksikZorunluAlanlar_SirasiylaAdlandirilir_HicbirSeyYazilmaz)
{
    SemaliVeritabani gv;
    Ayarlar a = hizmet::test::gecerli_ayarlar();
    a[u"okul_adi"_s] = u"   "_s;
    a.erase(u"il"_s);
    reddedilir(
        gv.vt, [&] { ayarlari_kaydet(gv.vt, a); }, u"Şu alanlar doldurulmalıdır: Okul adı, İl"_s);
}

TEST(Ayarlar, DonemTarihleri_OkunurDenetlenirIsoYazilir)
{
    // The first comparison is strict and the second is not: equal start dates are refused, while a
    // second term that starts and ends on the same day is accepted.
    const QString kronoloji = u"Dönem tarihleri kronolojik olmalıdır: 1. dönem başlangıcı < 2. dönem "
                              u"başlangıcı ≤ 2. dönem bitişi."_s;
    struct Durum {
        QString birinci, ikinci, bitis;
        QString hata;               // empty: saved
        QStringList beklenen_iso{}; // stored values when saved
    };
    // The first three rows break the order by equality, by reversal and by one day (20 June after
    // 19 June). The fourth names a day that does not exist. The last two are saved: they mix ISO,
    // slash, dash and dot separators, surrounding blanks and one-digit parts.
    const QList<Durum> durumlar = {
        {u"01.09.2026"_s, u"01.09.2026"_s, u"20.06.2027"_s, kronoloji},
        {u"01.02.2027"_s, u"01.09.2026"_s, u"20.06.2027"_s, kronoloji},
        {u"01.09.2026"_s, u"20.06.2027"_s, u"19.06.2027"_s, kronoloji},
        {u"31.02.2026"_s, u"01.02.2027"_s, u"20.06.2027"_s,
         u"'31.02.2026' geçerli bir tarih değil; gg.aa.yyyy biçiminde yazın (ör. 14.09.2026)."_s},
        {u"2026-09-14"_s, u"14/02/2027"_s, u"14-02-2027"_s, {}, {u"2026-09-14"_s, u"2027-02-14"_s, u"2027-02-14"_s}},
        {u" 14.09.2026 "_s, u"1.2.2027"_s, u"25.06.2027"_s, {}, {u"2026-09-14"_s, u"2027-02-01"_s, u"2027-06-25"_s}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE((d.birinci + u' ' + d.ikinci + u' ' + d.bitis).toStdString());
        // A new database for each row keeps the dates saved by one row from reaching the next.
        SemaliVeritabani gv;
        Ayarlar a = hizmet::test::gecerli_ayarlar();
        a[DONEM_TARIHLERI[0]] = d.birinci;
        a[DONEM_TARIHLERI[1]] = d.ikinci;
        a[DONEM_TARIHLERI[2]] = d.bitis;
        if (!d.hata.isEmpty()) {
            reddedilir(
                gv.vt, [&] { ayarlari_kaydet(gv.vt, a); }, d.hata);
            continue;
        }
        ayarlari_kaydet(gv.vt, a);
        const Ayarlar kayitli = ayarlari_getir(gv.vt);
        // Whatever form was typed, the stored text is ISO with leading zeros: 1.2.2027 becomes
        // 2027-02-01, so day comes before month when dots are used.
        for (qsizetype i = 0; i < DONEM_TARIHLERI.size(); ++i)
            EXPECT_EQ(kayitli.at(DONEM_TARIHLERI[i]), d.beklenen_iso[i]);
    }
}

TEST(Ayarlar, Kaydet_KirpilirBilinmeyenAnahtarSaklanirVerilmeyenKorunurDenetimYazilir)
{
    SemaliVeritabani gv;
    Ayarlar a = hizmet::test::gecerli_ayarlar();
    a[u"ust_idare"_s] = u"  Çankaya Kaymakamlığı  "_s;
    a[u"yeni_anahtar"_s] = u"x"_s;
    ayarlari_kaydet(gv.vt, a);

    // This second map does not set the two extra keys itself, yet both must still hold the values
    // of the first save. Saving therefore merges key by key and does not replace the whole set.
    Ayarlar ikinci = hizmet::test::gecerli_ayarlar();
    ikinci[u"okul_adi"_s] = u"Yeni Ad"_s;
    ayarlari_kaydet(gv.vt, ikinci);

    const Ayarlar kayitli = ayarlari_getir(gv.vt);
    EXPECT_EQ(kayitli.at(u"ust_idare"_s), u"Çankaya Kaymakamlığı"_s);
    EXPECT_EQ(kayitli.at(u"yeni_anahtar"_s), u"x"_s);
    EXPECT_EQ(kayitli.at(u"okul_adi"_s), u"Yeni Ad"_s);
    EXPECT_EQ(ogretim_yili(gv.vt), u"2026-2027"_s);
    // One entry is written per save, not per key, with id 0 and an empty detail; two saves give
    // two equal entries.
    const Denetim kayit{u"kurum_ayari"_s, 0, u"kaydedildi"_s, {}};
    EXPECT_EQ(hizmet::test::denetimler(gv.vt), (QList<Denetim>{kayit, kayit}));
}

TEST(Pencereler, DonemTarihiYokken_HataVeVarsayilanP1)
{
    SemaliVeritabani gv;
    EXPECT_EQ(ogretim_yili(gv.vt), QString());
    try {
        pencereleri_getir(gv.vt);
        ADD_FAILURE() << "windows without term dates";
    } catch (const HizmetHatasi& h) {
        EXPECT_EQ(h.ileti(), u"Sınav pencereleri için önce dönem tarihleri kaydedilmelidir."_s);
    }
    // Asking for the windows fails without term dates, but the default window falls back to P1,
    // even for a day in March with the flag set.
    EXPECT_EQ(varsayilan_pencere(gv.vt), u"P1"_s);
    EXPECT_EQ(varsayilan_pencere(gv.vt, true, QDate(2027, 3, 1)), u"P1"_s);
}

TEST(Pencereler, DonemTarihlerinden_VeVarsayilanPencere)
{
    SemaliVeritabani gv;
    ayarlari_kaydet(gv.vt, hizmet::test::gecerli_ayarlar());
    const cekirdek::Pencereler p = pencereleri_getir(gv.vt);
    // Each window lasts 14 days with both ends counted, for example 14 to 27 September. P3 is the
    // one that runs up to its fixed end, 12 to 25 June.
    EXPECT_EQ(p.at(u"P1"_s), std::make_pair(QDate(2026, 9, 14), QDate(2026, 9, 27)));
    EXPECT_EQ(p.at(u"P2"_s), std::make_pair(QDate(2027, 2, 1), QDate(2027, 2, 14)));
    EXPECT_EQ(p.at(u"P3"_s), std::make_pair(QDate(2027, 6, 12), QDate(2027, 6, 25)));
    // 1 December lies after P1 and before P2. With the flag false the coming window is chosen,
    // with true the one already past.
    EXPECT_EQ(varsayilan_pencere(gv.vt, false, QDate(2026, 12, 1)), u"P2"_s);
    EXPECT_EQ(varsayilan_pencere(gv.vt, true, QDate(2026, 12, 1)), u"P1"_s);
    EXPECT_FALSE(varsayilan_pencere(gv.vt).isEmpty());
}

TEST(Tatil, AyniGunIkinciKez_AciklamaDegisir_SilinenListeyeGirmez)
{
    SemaliVeritabani gv;
    const qint64 cumhuriyet = tatil_ekle(gv.vt, QDate(2026, 10, 29), u"Cumhuriyet"_s);
    const qint64 yilbasi = tatil_ekle(gv.vt, QDate(2027, 1, 1));
    const qint64 erken = tatil_ekle(gv.vt, QDate(2026, 10, 28), u"Arife"_s);
    // A day that is already listed is updated in place: the same id comes back and the description
    // is replaced, trimmed at both ends.
    EXPECT_EQ(tatil_ekle(gv.vt, QDate(2026, 10, 29), u"  Cumhuriyet Bayramı "_s), cumhuriyet);

    // The list follows the dates, not the order of adding: 28 October was added last and comes
    // first. A holiday added without a description has an empty one.
    EXPECT_EQ(tatil_listesi(gv.vt), (QList<TatilGunu>{{erken, QDate(2026, 10, 28), u"Arife"_s},
                                                      {cumhuriyet, QDate(2026, 10, 29), u"Cumhuriyet Bayramı"_s},
                                                      {yilbasi, QDate(2027, 1, 1), QString()}}));
    tatil_sil(gv.vt, erken);
    EXPECT_EQ(tatilleri_getir(gv.vt), (cekirdek::Tatiller{QDate(2026, 10, 29), QDate(2027, 1, 1)}));
    // A deleted holiday's day can be added again: a new live row.
    EXPECT_NE(tatil_ekle(gv.vt, QDate(2026, 10, 28)), erken);
    // Two holidays survived the deletion and the day added again makes three.
    EXPECT_EQ(tatil_listesi(gv.vt).size(), 3);
}

TEST(Tatil, OlmayanKimlikSilinince_YalnizDenetimYazilir)
{
    SemaliVeritabani gv;
    tatil_ekle(gv.vt, QDate(2026, 10, 29));
    auto once = tum_satirlar(gv.vt);
    tatil_sil(gv.vt, 999);
    auto sonra = tum_satirlar(gv.vt);
    EXPECT_EQ(sonra[u"denetim_izi"_s].size(), once[u"denetim_izi"_s].size() + 1);
    // The audit table is the one place where a difference is expected, so it is taken out of both
    // snapshots before the rest is compared as a whole.
    once.erase(u"denetim_izi"_s);
    sonra.erase(u"denetim_izi"_s);
    EXPECT_EQ(sonra, once);
    EXPECT_EQ(hizmet::test::denetimler(gv.vt).last(), (Denetim{u"tatil_gunu"_s, 999, u"silindi"_s, {}}));
}

TEST(Salon, GecersizAdVeKapasite_ReddedilirHicbirSeyYazilmaz)
{
    SemaliVeritabani gv;
    // This hall matters for the last row below: 'a salonu' matches it by name, so the capacity of
    // -5 has to be refused for an existing hall as well as for a new one.
    salon_ekle(gv.vt, u"A Salonu"_s, 30);
    const struct {
        QString ad;
        int kapasite;
        QString ileti;
    } durumlar[] = {
        {QString(), 20, u"Salon adı zorunludur."_s},
        {u" \t  "_s, 20, u"Salon adı zorunludur."_s},
        {u"B Salonu"_s, 0, u"Salon kapasitesi sıfırdan büyük olmalıdır."_s},
        {u"a salonu"_s, -5, u"Salon kapasitesi sıfırdan büyük olmalıdır."_s},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad.toStdString());
        reddedilir(
            gv.vt, [&] { salon_ekle(gv.vt, d.ad, d.kapasite); }, d.ileti);
    }
}

TEST(Salon, AdSadelesir_AyniAdBaskaHarfle_Gunceller_SilinenDiriltilir)
{
    SemaliVeritabani gv;
    const qint64 a = salon_ekle(gv.vt, u"  İnkılap   Salonu "_s, 24);
    const qint64 b = salon_ekle(gv.vt, u"Kütüphane"_s, 30);
    // Names are matched after trimming, joining runs of blanks and ignoring case by Turkish
    // letters, where İ and i are the same letter. The row keeps its id but takes the spelling
    // typed last.
    EXPECT_EQ(salon_ekle(gv.vt, u"inkılap SALONU"_s, 32), a);
    // Larger halls come first: 32 seats before 30.
    EXPECT_EQ(salonlari_getir(gv.vt),
              (QList<cekirdek::Salon>{{int(a), u"inkılap SALONU"_s, 32}, {int(b), u"Kütüphane"_s, 30}}));

    salon_sil(gv.vt, a);
    EXPECT_EQ(salonlari_getir(gv.vt), (QList<cekirdek::Salon>{{int(b), u"Kütüphane"_s, 30}}));
    // Unlike a holiday, a deleted hall that is added again returns under its old id.
    EXPECT_EQ(salon_ekle(gv.vt, u"İnkılap Salonu"_s, 20), a);
    // Equal capacities keep the order of the ids.
    const qint64 c = salon_ekle(gv.vt, u"Laboratuvar"_s, 30);
    EXPECT_EQ(salonlari_getir(gv.vt),
              (QList<cekirdek::Salon>{
                  {int(b), u"Kütüphane"_s, 30}, {int(c), u"Laboratuvar"_s, 30}, {int(a), u"İnkılap Salonu"_s, 20}}));
    const QList<Denetim> kayitlar = hizmet::test::denetimler(gv.vt);
    // Entries 0 to 2 are the two additions and the update. The deletion follows at 3, and the
    // revival at 4 is logged with the same action as an ordinary save.
    EXPECT_EQ(kayitlar[3], (Denetim{u"salon"_s, a, u"silindi"_s, {}}));
    EXPECT_EQ(kayitlar[4], (Denetim{u"salon"_s, a, u"kaydedildi"_s, {}}));
}

TEST(Salon, PasifSalon_ListelenmezAmaAyniAdlaEklenmesiEtkinlestirir)
{
    SemaliVeritabani gv;
    const qint64 a = salon_ekle(gv.vt, u"A"_s, 10);
    gv.vt.baglan([&](veri::Baglanti& b) { b.calistir(u"UPDATE salon SET aktif_mi = 0 WHERE id = ?"_s, {a}); });
    EXPECT_TRUE(salonlari_getir(gv.vt).isEmpty());
    // The inactive hall is hidden from the list but still found by name, so this call updates its
    // row and makes it active again.
    salon_ekle(gv.vt, u"a"_s, 12);
    EXPECT_EQ(salonlari_getir(gv.vt), (QList<cekirdek::Salon>{{int(a), u"a"_s, 12}}));
}

TEST(Salon, CanliOturumdaKullanilan_Silinemez_KesinPlandaNedeniSoylenir_PlanSilinincSilinir)
{
    SemaliVeritabani gv;
    const qint64 salon = salon_ekle(gv.vt, u"A Salonu"_s, 30);
    gv.vt.baglan([&](veri::Baglanti& b) {
        b.calistir(u"INSERT INTO ders (id, ad, ad_anahtari) VALUES (1, 'Matematik', 'matematik')"_s);
        b.calistir(
            u"INSERT INTO plan (id, pencere_kodu, ogretim_yili, uretildi_at) VALUES (1, 'P1', '2026-2027', 'z')"_s);
        // Two sessions of one plan use the hall, which gives the number 2 in both messages below.
        for (int oturum = 1; oturum <= 2; ++oturum) {
            b.calistir(u"INSERT INTO oturum (id, plan_id, anahtar, ders_id, duzey_kumesi, birim_anahtari, tarih, saat, "
                       u"sure) VALUES (?, 1, ?, 1, '10', 'b', '2026-09-15', '09:00', 40)"_s,
                       {oturum, QString::number(oturum)});
            b.calistir(u"INSERT INTO oturum_salon (oturum_id, salon_id, sira) VALUES (?, ?, 1)"_s, {oturum, salon});
        }
    });
    // A final plan is never cleared: its hall stays, and the message says so.
    const struct {
        QString durum;
        QString ileti;
    } durumlar[] = {
        {u"kesin"_s, u"Bu salon 2 oturumda kullanılıyor; kesinleşmiş bir plana ait olduğu için silinemez."_s},
        {u"taslak"_s, u"Bu salon 2 oturumda kullanılıyor; önce planı temizleyin."_s},
    };
    for (const auto& d : durumlar) {
        // The refused deletion leaves the hall in place, so the same rows serve both cases and
        // just the plan's state changes.
        gv.vt.baglan([&](veri::Baglanti& b) { b.calistir(u"UPDATE plan SET durum = ?"_s, {d.durum}); });
        reddedilir(
            gv.vt, [&] { salon_sil(gv.vt, salon); }, d.ileti);
    }

    // Marking the plan row as deleted is enough to free the hall, although this statement touches
    // neither the sessions nor their hall links.
    gv.vt.baglan([](veri::Baglanti& b) { b.calistir(u"UPDATE plan SET silindi_mi = 1"_s); });
    salon_sil(gv.vt, salon);
    EXPECT_TRUE(salonlari_getir(gv.vt).isEmpty());
}

TEST(Yedek, DenetimKaydiYedektenSonraYazilir_ZincirSaglam)
{
    SemaliVeritabani gv;
    salon_ekle(gv.vt, u"A Salonu"_s, 30);
    // The test does not create this nested folder before asking for the backup.
    const QString hedef = gv.klasor() + u"/yedekler/alt"_s;
    const QString yol = yedek_al(gv.vt, hedef);

    EXPECT_TRUE(QFileInfo(yol).isFile());
    EXPECT_EQ(QFileInfo(yol).absolutePath(), QDir(hedef).absolutePath());
    EXPECT_TRUE(QFileInfo(yol).fileName().startsWith(u"kelvora-yedek-"_s));
    EXPECT_EQ(hizmet::test::denetimler(gv.vt).last(), (Denetim{u"veritabani"_s, 0, u"yedek_alindi"_s, {}}));
    EXPECT_TRUE(gv.vt.denetim_izi_saglam_mi());

    const veri::Veritabani yedek(yol);
    // The copy holds the hall's entry but not the one about the backup itself, which shows that
    // the copy is finished before the live database logs it.
    EXPECT_EQ(hizmet::test::denetimler(yedek), (QList<Denetim>{{u"salon"_s, 1, u"kaydedildi"_s, {}}}));
    EXPECT_EQ(salonlari_getir(yedek).size(), 1);
}
