// Course settings: branch matchings with their history, flags and the settings for planning.
#include "destek_hizmet.h"
#include "veri/hizmet/hizmet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace hizmet;
using hizmet::test::Denetim;
using hizmet::test::reddedilir;
using hizmet::test::SemaliVeritabani;

namespace {

// Exercises the course settings that planning reads: the branch matching with its numbered
// history, the flags for two stages and foreign language, and the suggestions derived from a
// course name. Courses are created by loading responsibility records, and a course can be matched
// only to branches already in the pool. Each matching adds a version to the history, while the
// course itself keeps the latest one. Settings are read back both as list rows and as the values
// handed to planning.
class Dersler : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two students share one course and a single record names the other, which gives the
        // record counts of 2 and 1 checked below.
        hizmet::test::sorumluluk_yukle(gv.vt,
                                       {{u"1"_s, u"Ali Kaya"_s, u"10/A"_s, 9, u"Görsel Sanatlar/Müzik"_s},
                                        {u"2"_s, u"Ayşe Su"_s, u"10/A"_s, 9, u"Görsel Sanatlar/Müzik"_s},
                                        {u"2"_s, u"Ayşe Su"_s, u"10/A"_s, 9, u"Almanca"_s}},
                                       u"a1"_s);
        // Entered in capitals on purpose: the tests type the branch in other cases and still have
        // to find it.
        brans_havuzu_ekle(gv.vt, u"GÖRSEL SANATLAR"_s);
        brans_havuzu_ekle(gv.vt, u"Müzik"_s);
        // The list is sorted by name, so the last entry is Görsel Sanatlar/Müzik and the first is
        // Almanca.
        ders = dersleri_listele(gv.vt).last().kimlik;
    }

    QStringList gecmis() const
    {
        return gv.vt.oku([](veri::Baglanti& b) {
            QStringList liste;
            // Each version becomes one text of number, branch and decision. The query does not
            // filter by course, so it fits tests that match a single course.
            for (const veri::Satir& s : b.satirlar(
                     u"SELECT surum || ':' || brans || ':' || karar_metni AS g FROM ders_brans ORDER BY surum"_s))
                liste.append(s.metin(u"g"));
            return liste;
        });
    }

    SemaliVeritabani gv;
    qint64 ders = 0;
};

} // namespace

TEST_F(Dersler, Liste_AdSirasinda_KayitSayisi_EslesmemisDersBos)
{
    const QList<DersSatiri> liste = dersleri_listele(gv.vt);
    ASSERT_EQ(liste.size(), 2);
    // The id is taken from the row itself because its value is not fixed; all other fields are
    // really compared.
    EXPECT_EQ(liste[0], (DersSatiri{liste[0].kimlik, u"Almanca"_s, {}, false, false, 1, std::nullopt}));
    EXPECT_EQ(liste[1].ad, u"Görsel Sanatlar/Müzik"_s);
    EXPECT_EQ(liste[1].kayit_sayisi, 2);
    EXPECT_TRUE(ders_esdeger_branslari(liste[1]).isEmpty());
    // An unmatched course still has an entry, holding default settings, so at() finds it.
    EXPECT_EQ(ders_ayarlari(gv.vt).at(u"Almanca"_s), cekirdek::DersAyari{});
}

TEST_F(Dersler, BransEsleme_HavuzAnahtariyla_UcSurum_DenetimKaydi)
{
    // The stored text is "görsel sanatlar": outer spaces are cut and inner ones collapsed, but the
    // typed case is kept. Only the comparison with the pool ignores case.
    ders_brans_esle(gv.vt, ders, u"  görsel   sanatlar "_s, u"Zümre kararı 3"_s);
    ders_brans_esle(gv.vt, ders, u"Müzik"_s, u" İlçe yazısı "_s);
    // The last argument adds equivalent branches. History and audit join them to the main branch
    // with " + ", while the course row keeps the two apart.
    ders_brans_esle(gv.vt, ders, u"Görsel Sanatlar"_s, u"Komisyon"_s, {u"MÜZİK"_s});
    EXPECT_EQ(gecmis(), (QStringList{u"1:görsel sanatlar:Zümre kararı 3"_s, u"2:Müzik:İlçe yazısı"_s,
                                     u"3:Görsel Sanatlar + MÜZİK:Komisyon"_s}));
    QStringList islemler;
    for (const Denetim& d : hizmet::test::denetimler(gv.vt)) {
        if (d.tablo == u"ders")
            islemler.append(d.islem + u'/' + d.ayrinti);
    }
    EXPECT_EQ(islemler, (QStringList{u"brans_eslendi/görsel sanatlar"_s, u"brans_eslendi/Müzik"_s,
                                     u"brans_eslendi/Görsel Sanatlar + MÜZİK"_s}));

    const DersSatiri satir = dersleri_listele(gv.vt).last();
    EXPECT_EQ(satir.brans, u"Görsel Sanatlar"_s);
    EXPECT_EQ(ders_esdeger_branslari(satir), QStringList{u"MÜZİK"_s});
    // Planning sees the main branch first and then its equivalents, both with the spelling of the
    // latest matching.
    const cekirdek::DersAyari ayar = ders_ayarlari(gv.vt).at(u"Görsel Sanatlar/Müzik"_s);
    EXPECT_EQ(ayar.alan_branslari(), (QStringList{u"Görsel Sanatlar"_s, u"MÜZİK"_s}));
}

TEST_F(Dersler, BransEslemeHatalari_DersDegismez)
{
    // A valid matching comes first, so the refusals below meet a course that already has a branch.
    ders_brans_esle(gv.vt, ders, u"Müzik"_s, u"Karar"_s);
    reddedilir(
        gv.vt, [&] { ders_brans_esle(gv.vt, ders, u"   "_s, u"Karar"_s); }, u"Branş seçilmelidir."_s);
    reddedilir(
        gv.vt, [&] { ders_brans_esle(gv.vt, ders, u"Müzik"_s, u" "_s); },
        u"Eşleme kararının gerekçesi zorunludur; denetimde sorulur."_s);
    reddedilir(
        gv.vt, [&] { ders_brans_esle(gv.vt, ders, u"Resim"_s, u"Karar"_s); },
        u"'Resim' branş havuzunda yok. Önce branş havuzuna ekleyin."_s);
    reddedilir(
        gv.vt,
        [&] {
            // One equivalent is in the pool and the other is not; the message has to name the
            // missing one.
            ders_brans_esle(gv.vt, ders, u"Müzik"_s, u"Karar"_s, {u"Müzik"_s, u"Dans"_s});
        },
        u"'Dans' branş havuzunda yok. Önce branş havuzuna ekleyin."_s);
    // An unknown course id surfaces as a database error here, whereas ders_ozellik_guncelle
    // answers it with a service message.
    EXPECT_THROW(ders_brans_esle(gv.vt, 999, u"Müzik"_s, u"Karar"_s), veri::VeritabaniHatasi);
}

TEST_F(Dersler, Ozellikler_Guncellenir_BozukJsonEsdegersiz)
{
    const qint64 almanca = dersleri_listele(gv.vt).first().kimlik;
    // The two-stage flag comes first and the foreign-language flag second; the latter is derived
    // from the course name.
    ders_ozellik_guncelle(gv.vt, almanca, {true, yabanci_dil_mi(u"Almanca"_s)});
    EXPECT_EQ(hizmet::test::denetimler(gv.vt).last(),
              (Denetim{u"ders"_s, almanca, u"ozellik_guncellendi"_s, u"iki_asamali=1"_s}));
    reddedilir(
        gv.vt,
        [&] {
            ders_ozellik_guncelle(gv.vt, 999, {true, false});
        },
        u"Ders bulunamadı."_s);

    gv.vt.baglan([&](veri::Baglanti& b) {
        // Written past the service to get a branch with outer spaces and a JSON list that breaks
        // off.
        b.calistir(u"UPDATE ders SET brans = ' Almanca ', esdeger_branslar = '[\"Alman' WHERE id = ?"_s, {almanca});
    });
    const cekirdek::DersAyari ayar = ders_ayarlari(gv.vt).at(u"Almanca"_s);
    // Reading trims the branch and turns the unreadable list into no equivalents, instead of
    // failing. Both flags set earlier survive.
    EXPECT_EQ(ayar, (cekirdek::DersAyari{u"Almanca"_s, true, true, {}}));
}

TEST(DersOnerileri, YabanciDilVeIkiAsama)
{
    const QList<std::tuple<QString, bool, bool>> durumlar = {
        {u"İngilizce"_s, true, true},
        {u"Yabancı Dil (Almanca)"_s, true, true},
        {u"YABANCI DİL"_s, true, true},
        {u"  türk   DİLİ ve edebiyatı "_s, false, true},
        {u"TÜRK DİLİ VE EDEBİYATI"_s, false, true},
        {u"Türk Edebiyatı"_s, false, false},
        {u"Matematik"_s, false, false},
    };
    for (const auto& [ad, yabanci, iki] : durumlar) {
        EXPECT_EQ(yabanci_dil_mi(ad), yabanci) << ad.toStdString();
        EXPECT_EQ(iki_asamali_onerisi(ad), iki) << ad.toStdString();
    }
}
