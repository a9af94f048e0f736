// Applications of waiting and absent students: announcements, marks, decisions and the gate.
#include "destek_hizmet.h"
#include "veri/hizmet/hizmet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace hizmet;
using cekirdek::SorumlulukKaydi;
using hizmet::test::Denetim;
using hizmet::test::reddedilir;
using hizmet::test::SemaliVeritabani;

namespace {

// Fixes the course grade at 10. The student 400 in 9/A is built with the shared helper instead,
// whose default grade is 9.
SorumlulukKaydi kayit(const QString& no, const QString& ad, const QString& sube, const QString& ders)
{
    return hizmet::test::sorumluluk_kaydi(no, ad, sube, ders, 10);
}

// P1 of 2026-2027 starts on Monday 14.09.2026, P2 on Monday 01.02.2027.
const QDate P1_BASI(2026, 9, 14);

// Four students with active records; 300 has none left after the second list.
class Basvuru : public ::testing::Test {
protected:
    void SetUp() override
    {
        ayarlari_kaydet(gv.vt, hizmet::test::gecerli_ayarlar());
        // The number 400 appears twice on purpose, once in 12/B and once in 9/A: a student is told
        // apart by number and class together, not by number alone.
        hizmet::test::sorumluluk_yukle(
            gv.vt,
            {kayit(u"100"_s, u"Ali Kaya"_s, u"12/A"_s, u"Matematik"_s),
             kayit(u"100"_s, u"Ali Kaya"_s, u"12/A"_s, u"Fizik"_s),
             kayit(u"200"_s, u"Ayşe Su"_s, u"11/B"_s, u"Tarih"_s), kayit(u"300"_s, u"Can Öz"_s, u"10/C"_s, u"Kimya"_s),
             kayit(u"400"_s, u"Deniz Ak"_s, u"12/B"_s, u"Matematik"_s),
             hizmet::test::sorumluluk_kaydi(u"400"_s, u"Derya Ak"_s, u"9/A"_s, u"Matematik"_s)},
            u"a1"_s);
        // The same list without 300. Loading it as a full list ends that student's Kimya record
        // but keeps the student, which the number list test relies on.
        hizmet::test::sorumluluk_yukle(
            gv.vt,
            {kayit(u"100"_s, u"Ali Kaya"_s, u"12/A"_s, u"Matematik"_s),
             kayit(u"100"_s, u"Ali Kaya"_s, u"12/A"_s, u"Fizik"_s),
             kayit(u"200"_s, u"Ayşe Su"_s, u"11/B"_s, u"Tarih"_s),
             kayit(u"400"_s, u"Deniz Ak"_s, u"12/B"_s, u"Matematik"_s),
             hizmet::test::sorumluluk_kaydi(u"400"_s, u"Derya Ak"_s, u"9/A"_s, u"Matematik"_s)},
            u"a2"_s);
    }

    // Finds a student's id by number; `sube` is bound twice because the placeholders are
    // positional. For 400 the class has to be given, since two students share that number.
    qint64 kimlik(const QString& no, const QString& sube = {}) const
    {
        return gv.vt.oku([&](veri::Baglanti& b) {
            return b.tek_deger(u"SELECT id FROM ogrenci WHERE okul_no = ? AND (? = '' OR sube = ?)"_s, {no, sube, sube})
                .tamsayi();
        });
    }

    // Records an announcement made ten days before the last day. With the defaults that is
    // 25.08.2026 for a last day of Friday 04.09.2026, so an application dated 05.09 is late.
    void duyur(const QString& pencere = u"P1"_s, const QDate& son_gun = QDate(2026, 9, 4))
    {
        duyuru_kaydet(gv.vt, pencere, {son_gun.addDays(-10), son_gun, u"2026/15 sayılı ilan"_s, u"Pano"_s});
    }

    // Returns the summary text from the application table. A student without a row gives "(yok)",
    // so a failed comparison shows the missing row.
    QString ozet(qint64 ogrenci, const QString& pencere = u"P1"_s) const
    {
        for (const BasvuruSatiri& s : basvuru_tablosu(gv.vt, pencere)) {
            if (s.ogrenci_id == ogrenci)
                return s.ozet;
        }
        return u"(yok)"_s;
    }

    SemaliVeritabani gv;
};

// Builds an application whose checked date is `tarih`; the date inside the document reference is
// plain text and does not make an application late. `onay` is needed only for late ones.
BasvuruKarari basvurdu(const QDate& tarih, const QString& onay = {})
{
    return {u"basvurdu"_s, tarih, u"Dilekçe 12.09.2026/45"_s, onay};
}

} // namespace

TEST(BasvuruDuyurusu, BesIsGunuSiniri_AradakiTatilSayilmaz)
{
    struct Durum {
        QDate son_gun;
        std::optional<QDate> tatil;
        QString hata; // empty: accepted
    };
    // The placeholder takes the latest day that would have been accepted, so a rejected case also
    // checks the computed limit.
    const QString ret = u"Başvuru son günü en geç %1 olabilir: Eylül penceresi 14.09.2026 tarihinde başlıyor ve "
                        u"mevzuat 5 iş günü ister (OKY md.58/2-d)."_s;
    // Days count from the day after the last day up to and including Monday 14.09. After 08.09
    // only 9, 10, 11 and 14 remain, which is four. With Thursday 10.09 a holiday, 07.09 also
    // leaves four (8, 9, 11, 14), while Friday 04.09 leaves five (7, 8, 9, 11, 14).
    const QList<Durum> durumlar = {
        {QDate(2026, 9, 7), std::nullopt, {}}, // Monday: Tue..Fri and the Monday of the window
        {QDate(2026, 9, 8), std::nullopt, ret.arg(u"07.09.2026"_s)},
        {QDate(2026, 9, 7), QDate(2026, 9, 10), ret.arg(u"04.09.2026"_s)},
        {QDate(2026, 9, 4), QDate(2026, 9, 10), {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.son_gun.toString(Qt::ISODate).toStdString());
        // Each case gets its own database, so the holiday of one case cannot shift the count of
        // another.
        SemaliVeritabani yeni;
        ayarlari_kaydet(yeni.vt, hizmet::test::gecerli_ayarlar());
        if (d.tatil)
            tatil_ekle(yeni.vt, *d.tatil);
        // This date is 25 days before the window, so the 15-day notice stays silent and an
        // accepted case returns an empty list.
        const Duyuru duyuru{QDate(2026, 8, 20), d.son_gun, u"İlan 1"_s, {}};
        if (d.hata.isEmpty())
            EXPECT_EQ(duyuru_kaydet(yeni.vt, u"P1"_s, duyuru), QStringList());
        else
            reddedilir(
                yeni.vt, [&] { duyuru_kaydet(yeni.vt, u"P1"_s, duyuru); }, d.hata);
    }
}

TEST_F(Basvuru, Duyuru_OnGunOnceUyarilir_YenidenKaydedilirDenetimYazilir)
{
    // A reference made only of spaces counts as missing.
    reddedilir(
        gv.vt,
        [&] {
            duyuru_kaydet(gv.vt, u"P1"_s, {QDate(2026, 9, 1), QDate(2026, 9, 4), u"  "_s});
        },
        u"Duyurunun belge referansı zorunludur; ilan edildiğinin ispatıdır."_s);
    reddedilir(
        gv.vt,
        [&] {
            duyuru_kaydet(gv.vt, u"P1"_s, {QDate(2026, 9, 5), QDate(2026, 9, 4), u"İlan"_s});
        },
        u"Duyuru tarihi başvuru son gününden sonra olamaz."_s);
    EXPECT_EQ(duyuru_getir(gv.vt, u"P1"_s), std::nullopt);

    // Announcing on the last day itself is allowed. From 04.09 to 14.09 are 10 days, under the
    // school's 15, so the call returns a warning but still saves.
    EXPECT_EQ(duyuru_kaydet(gv.vt, u"P1"_s, {QDate(2026, 9, 4), QDate(2026, 9, 4), u" İlan 7 "_s, u" Pano "_s}),
              QStringList{u"Duyuru pencere başlangıcından 10 gün önce yayımlanmış. Okul uygulaması 15 gündür; "
                          u"mevzuatta duyuru süresi yoktur."_s});
    // From 30.08 to 14.09 are exactly 15 days, which is enough for no warning.
    EXPECT_EQ(duyuru_kaydet(gv.vt, u"P1"_s, {QDate(2026, 8, 30), QDate(2026, 9, 3), u"İlan 8"_s}), QStringList());
    // The second save replaces the whole announcement: the place "Pano" is gone because the new
    // one names none.
    EXPECT_EQ(duyuru_getir(gv.vt, u"P1"_s), (Duyuru{QDate(2026, 8, 30), QDate(2026, 9, 3), u"İlan 8"_s, {}}));
    EXPECT_EQ(duyuru_getir(gv.vt, u"P2"_s), std::nullopt);
    EXPECT_EQ(hizmet::test::denetimler(gv.vt).last(),
              (Denetim{u"pencere_duyurusu"_s, 0, u"duyuru_kaydedildi"_s, u"P1 son gün 2026-09-03"_s}));
    // Saving again must not add a second row for the same window.
    EXPECT_EQ(
        gv.vt.oku([](veri::Baglanti& b) { return b.tek_deger(u"SELECT count(*) FROM pencere_duyurusu"_s); }).tamsayi(),
        1);
}

TEST_F(Basvuru, TopluIsaret_DigerIsaretiSilmez_EksikOgrenciHicbirSeyiDegistirmez)
{
    const qint64 ali = kimlik(u"100"_s), ayse = kimlik(u"200"_s);
    // Leaving both marks unset is an error, whereas an empty student list with a mark to set is
    // simply a change of nobody.
    reddedilir(
        gv.vt, [&] { ogrenci_bayraklarini_toplu_guncelle(gv.vt, {ali}, {}); }, u"Değiştirilecek işaret seçilmedi."_s);
    EXPECT_EQ(ogrenci_bayraklarini_toplu_guncelle(gv.vt, {}, {true, std::nullopt}), 0);

    // Gives Ali the absence mark first, so the bulk call below can show that an unset mark is left
    // as it was.
    ogrenci_bayrak_guncelle(gv.vt, ali, {false, true});
    // Ali is listed twice but counted once, so the result is 2 and not 3.
    EXPECT_EQ(ogrenci_bayraklarini_toplu_guncelle(gv.vt, {ali, ayse, ali}, {true, std::nullopt}), 2);
    // Setting again what is already set changes nobody.
    EXPECT_EQ(ogrenci_bayraklarini_toplu_guncelle(gv.vt, {ali, ayse}, {true, std::nullopt}), 0);
    // The two unknown ids reject the whole call. Ali is a valid entry whose marks would have been
    // cleared, so the table comparison also proves that no partial update remains.
    reddedilir(
        gv.vt,
        [&] {
            ogrenci_bayraklarini_toplu_guncelle(gv.vt, {ali, 998, 999}, {false, false});
        },
        u"2 öğrenci bulunamadı; liste yenilenip yeniden denenmeli."_s);
    reddedilir(
        gv.vt,
        [&] {
            ogrenci_bayrak_guncelle(gv.vt, 999, {true, false});
        },
        u"Öğrenci bulunamadı."_s);

    const auto kapsam = basvuru_kapsamindaki_ogrenciler(gv.vt);
    // Keys are number and class joined by a bar. Ayşe is in 11/B and still falls in the
    // twelfth-grade group, because the mark decides the group and not the class.
    EXPECT_EQ(kapsam,
              (std::map<QString, KapsamdakiOgrenci>{{u"100|12/A"_s, {ali, u"Beklemeli + devamsızlık tebligatı"_s}},
                                                    {u"200|11/B"_s, {ayse, u"Mezun olamayan 12. sınıf"_s}}}));

    // Clearing one mark leaves the other and its year; clearing both clears the year.
    EXPECT_EQ(ogrenci_bayraklarini_toplu_guncelle(gv.vt, {ali, ayse}, {false, std::nullopt}), 2);
    EXPECT_EQ(basvuru_kapsamindaki_ogrenciler(gv.vt),
              (std::map<QString, KapsamdakiOgrenci>{{u"100|12/A"_s, {ali, u"Devamsızlık tebligatı yapılan"_s}}}));
    // The inner ORDER BY fixes the order of the joined text. In SQLite, joining with NULL gives
    // NULL, which group_concat skips, so "200=" shows that a cleared year is stored as empty text.
    const QString yillar = gv.vt.oku([](veri::Baglanti& b) {
        return b
            .tek_deger(u"SELECT group_concat(okul_no || '=' || isaret_ogretim_yili, ',') FROM "
                       u"(SELECT * FROM ogrenci WHERE okul_no IN ('100', '200') ORDER BY okul_no)"_s)
            .metin();
    });
    EXPECT_EQ(yillar, u"100=2026-2027,200="_s);
    const QList<Denetim> d = hizmet::test::denetimler(gv.vt);
    EXPECT_EQ(d.last(), (Denetim{u"ogrenci"_s, ayse, u"basvuru_bayragi_guncellendi"_s, {}}));
}

TEST_F(Basvuru, EskiYilIsareti_KapsamdaKalir_TablodaNotluUyarida)
{
    const qint64 ali = kimlik(u"100"_s);
    // Marks take the school year in the settings at that moment. The year is set back, the mark is
    // made, and the current settings are restored, which leaves Ali with a mark from 2025-2026.
    Ayarlar eski = hizmet::test::gecerli_ayarlar();
    eski[u"ogretim_yili"_s] = u"2025-2026"_s;
    ayarlari_kaydet(gv.vt, eski);
    ogrenci_bayrak_guncelle(gv.vt, ali, {true, false});
    ayarlari_kaydet(gv.vt, hizmet::test::gecerli_ayarlar());

    EXPECT_EQ(eski_yildan_isaretler(gv.vt),
              (QList<EskiIsaret>{{ali, u"100"_s, u"Ali Kaya"_s, u"12/A"_s, u"2025-2026"_s}}));
    EXPECT_TRUE(isaret_tazeligi_uyarisi(gv.vt).startsWith(u"1 öğrencinin beklemeli/devamsız işareti önceki"_s));
    // Marked students come first in the table, so Ali is the first row.
    const BasvuruSatiri satir = basvuru_tablosu(gv.vt, u"P1"_s).first();
    EXPECT_EQ(satir.ogrenci_id, ali);
    EXPECT_TRUE(satir.eski_isaret_mi);
    EXPECT_EQ(satir.grup_ekran, u"Mezun olamayan 12. sınıf — işaret 2025-2026, gözden geçirin"_s);
    EXPECT_FALSE(basvuru_kapsamindaki_ogrenciler(gv.vt).empty());
    QStringList anahtarlar;
    // The old mark still closes the gate: Ali has no application for P1, so none of his records
    // may appear.
    for (const SorumlulukKaydi& k : sorumluluk_kayitlari(gv.vt, u"P1"_s))
        anahtarlar.append(k.ogrenci_anahtari());
    EXPECT_FALSE(anahtarlar.contains(u"100|12/A"_s));

    // Saving the same marks again renews the year and counts as a change.
    EXPECT_EQ(ogrenci_bayraklarini_toplu_guncelle(gv.vt, {ali}, {true, std::nullopt}), 1);
    EXPECT_TRUE(eski_yildan_isaretler(gv.vt).isEmpty());
    EXPECT_EQ(isaret_tazeligi_uyarisi(gv.vt), QString());
}

TEST_F(Basvuru, NumaraListesi_SubeVeAdlarAtlanir_DurumlarGirisSirasinda)
{
    // Spaces, commas, semicolons and line breaks all separate entries. Classes, names and the
    // ten-digit number are skipped, the second 100 is dropped, and 0100 is kept apart from 100.
    const QString metin = u"  12/A 300, 100;400\n\n 100  Ali Kaya 12/B 999 0100 1234567890 "_s;
    const QList<NumaraSonucu> sonuc = numara_listesini_coz(gv.vt, metin);
    QStringList ozet;
    for (const NumaraSonucu& s : sonuc)
        ozet.append(s.no + u':' + s.durum + u':' + s.ad_soyad + u':' + s.sube);
    // Results follow the order of first appearance. 300 exists without an active record, and 400
    // fits two students, so it lists both classes and gives neither a name nor an id.
    EXPECT_EQ(ozet, (QStringList{u"300:sorumlulugu_yok:Can Öz:10/C"_s, u"100:bulundu:Ali Kaya:12/A"_s,
                                 u"400:birden_cok::12/B, 9/A"_s, u"999:bulunamadi::"_s, u"0100:bulunamadi::"_s}));
    EXPECT_EQ(sonuc[1].ogrenci_id, kimlik(u"100"_s));
    EXPECT_EQ(sonuc[2].ogrenci_id, std::nullopt);
    EXPECT_TRUE(numara_listesini_coz(gv.vt, u" 12/A, Ali "_s).isEmpty());
}

TEST_F(Basvuru, Karar_DenetimSirasi_HataliKararHicbirSeyYazmaz)
{
    const qint64 ali = kimlik(u"100"_s), ayse = kimlik(u"200"_s);
    const QDate gun(2026, 9, 2);
    // No announcement exists yet, but the message is about the status: that check comes first.
    reddedilir(
        gv.vt, [&] { basvuru_kaydet(gv.vt, ali, u"P1"_s, {u"belki"_s}); },
        u"Başvuru durumu 'basvurdu' ya da 'basvurmadi' olmalıdır."_s);
    // Ali is not marked yet either, so this message shows that the announcement is checked before
    // the mark.
    reddedilir(
        gv.vt, [&] { basvuru_kaydet(gv.vt, ali, u"P1"_s, basvurdu(gun)); },
        u"Eylül penceresi için başvuru duyurusu kaydedilmeden başvuru alınamaz; duyuru kapının hukuki "
        u"dayanağıdır."_s);
    duyur();
    reddedilir(
        gv.vt, [&] { basvuru_kaydet(gv.vt, 999, u"P1"_s, basvurdu(gun)); }, u"Öğrenci bulunamadı."_s);
    // The announcement is now in place, so the call gets as far as the missing mark.
    reddedilir(
        gv.vt, [&] { basvuru_kaydet(gv.vt, ali, u"P1"_s, basvurdu(gun)); },
        u"Başvuru yalnız mezun olamayan 12. sınıf ya da devamsızlık tebligatı yapılmış öğrenci için kaydedilir "
        u"(OKY md.58/2-d). Diğer öğrenciler başvurusuz plana girer."_s);
    ogrenci_bayraklarini_toplu_guncelle(gv.vt, {ali, ayse}, {true, std::nullopt});
    reddedilir(
        gv.vt,
        [&] {
            basvuru_kaydet(gv.vt, ali, u"P1"_s, {u"basvurdu"_s, std::nullopt, u"D/1"_s});
        },
        u"Başvuru tarihi zorunludur."_s);
    reddedilir(
        gv.vt,
        [&] {
            basvuru_kaydet(gv.vt, ali, u"P1"_s, {u"basvurdu"_s, gun, u" "_s});
        },
        u"Başvurunun belge referansı (dilekçe tarih/sayı) zorunludur."_s);
    // 05.09 is one day past the last day, and an approval of only spaces counts as none.
    reddedilir(
        gv.vt, [&] { basvuru_kaydet(gv.vt, ali, u"P1"_s, basvurdu(QDate(2026, 9, 5), u"  "_s)); },
        u"Son günden sonra alınan başvurunun plana eklenmesi müdür onayına bağlıdır. Mevzuat 'bildirmeleri "
        u"hâlinde "
        u"plana dâhil edilir' der; okulun ilan ettiği son gün iç düzenlemedir ve bu hakkı ortadan kaldırmaz "
        u"(OKY md.58/2-d)."_s);

    // A refusal needs neither date nor reference and is never late.
    basvuru_kaydet(gv.vt, ayse, u"P1"_s, {u"basvurmadi"_s});
    EXPECT_EQ(hizmet::test::denetimler(gv.vt).last(), (Denetim{u"basvuru"_s, ayse, u"basvuru_basvurmadi"_s, u"P1"_s}));
    EXPECT_EQ(ozet(ayse), u"Başvurmadı — plan dışı"_s);
    EXPECT_EQ(ozet(ali), u"KARAR BEKLİYOR"_s);
    // The student 400 in 12/B carries no mark, so no application is asked for, despite the
    // twelfth-grade class.
    EXPECT_EQ(ozet(kimlik(u"400"_s, u"12/B"_s)), u"Başvuru aranmaz"_s);

    // A late application with approval is stored as late and lets the student in.
    basvuru_kaydet(gv.vt, ali, u"P1"_s, basvurdu(QDate(2026, 9, 5), u" M-12 "_s));
    // The approval number is stored without its outer spaces.
    EXPECT_EQ(ozet(ali), u"Başvurdu (geç, onay: M-12)"_s);
    EXPECT_EQ(gecerli_basvurular(gv.vt, u"P1"_s), (std::set<QString>{u"100|12/A"_s}));
    EXPECT_TRUE(gecerli_basvurular(gv.vt, u"P2"_s).empty());

    // A new decision replaces the old one entirely: no date, flag or approval is left behind.
    basvuru_kaydet(gv.vt, ali, u"P1"_s, {u"basvurmadi"_s});
    // A dash stands for NULL in the date and approval columns. group_concat would join a second
    // row to the text, so the comparison also proves that Ali has a single decision.
    const QString kayit = gv.vt.oku([&](veri::Baglanti& b) {
        return b
            .tek_deger(
                u"SELECT group_concat(durum || '|' || coalesce(basvuru_tarihi, '-') || '|' || gec_basvuru_mu "
                u"|| '|' || belge_referansi || '|' || coalesce(mudur_onay_no, '-')) FROM basvuru WHERE ogrenci_id = ?"_s,
                {ali})
            .metin();
    });
    EXPECT_EQ(kayit, u"basvurmadi|-|0||-"_s);
    EXPECT_TRUE(gecerli_basvurular(gv.vt, u"P1"_s).empty());
}

TEST_F(Basvuru, GecBasvuru_PlandakiIlkSinavaBesIsGunuKalmaliydi)
{
    const qint64 ali = kimlik(u"100"_s);
    ogrenci_bayrak_guncelle(gv.vt, ali, {false, true});
    duyur();
    // The valid plan has Fizik on Tuesday 15.09 and Matematik on Monday 14.09 (the first exam).
    gv.vt.baglan([](veri::Baglanti& b) {
        b.calistir(
            u"INSERT INTO plan (id, pencere_kodu, ogretim_yili, uretildi_at) VALUES (1, 'P1', '2026-2027', 'z')"_s);
        // One statement creates both sessions by selecting the courses by name. Fizik is on the
        // later date, so a check that took the wrong exam would name 15.09 in its message.
        b.calistir(u"INSERT INTO oturum (plan_id, anahtar, ders_id, duzey_kumesi, birim_anahtari, tarih, saat, sure) "
                   u"SELECT 1, ad, id, '10', ad, CASE ad WHEN 'Fizik' THEN '2026-09-15' ELSE '2026-09-14' END, "
                   u"'09:00', 40 FROM ders WHERE ad IN ('Fizik', 'Matematik')"_s);
    });
    // From Tuesday 08.09 to Monday 14.09 are four business days: too late.
    reddedilir(
        gv.vt, [&] { basvuru_kaydet(gv.vt, ali, u"P1"_s, basvurdu(QDate(2026, 9, 8), u"M-1"_s)); },
        u"Geç başvuru, 14.09.2026 tarihli sınavdan en az 5 iş günü önce yapılmış olmalıdır (OKY md.58/2-d)."_s);
    // Monday 07.09 leaves 8, 9, 10, 11 and 14, exactly five business days. It is still past the
    // announced last day, so the approval is required and shown.
    basvuru_kaydet(gv.vt, ali, u"P1"_s, basvurdu(QDate(2026, 9, 7), u"M-1"_s));
    EXPECT_EQ(ozet(ali), u"Başvurdu (geç, onay: M-1)"_s);
}

TEST_F(Basvuru, Kapi_IsaretYoksaHerkesGirer_IsaretliyeGecerliBasvuruGerekir_PencereBasina)
{
    // Lists the records let through for a window; without a window no gate applies, which gives
    // the full list to compare with.
    const auto anahtarlar = [&](const std::optional<QString>& pencere) {
        QStringList liste;
        for (const SorumlulukKaydi& k : sorumluluk_kayitlari(gv.vt, pencere))
            liste.append(k.ogrenci_anahtari() + u' ' + k.ders_adi);
        return liste;
    };
    const QStringList herkes = anahtarlar(std::nullopt);
    // Records are ordered by course name. Within Matematik 9/A comes first here, unlike in the
    // application table, where it follows 12/B.
    EXPECT_EQ(herkes, (QStringList{u"100|12/A Fizik"_s, u"400|9/A Matematik"_s, u"100|12/A Matematik"_s,
                                   u"400|12/B Matematik"_s, u"200|11/B Tarih"_s}));
    EXPECT_EQ(anahtarlar(u"P1"_s), herkes);

    const qint64 ali = kimlik(u"100"_s), ayse = kimlik(u"200"_s);
    ogrenci_bayraklarini_toplu_guncelle(gv.vt, {ali, ayse}, {std::nullopt, true});
    duyur();
    basvuru_kaydet(gv.vt, ali, u"P1"_s, basvurdu(QDate(2026, 9, 1)));
    // Ali has applied, so both his courses stay. Ayşe is marked and undecided, so Tarih drops out,
    // while both students numbered 400 are unmarked and unaffected.
    EXPECT_EQ(anahtarlar(u"P1"_s), (QStringList{u"100|12/A Fizik"_s, u"400|9/A Matematik"_s, u"100|12/A Matematik"_s,
                                                u"400|12/B Matematik"_s}));
    // An application in September does not count for February.
    EXPECT_EQ(anahtarlar(u"P2"_s), (QStringList{u"400|9/A Matematik"_s, u"400|12/B Matematik"_s}));

    QStringList disarida;
    for (const BasvuruSatiri& s : plan_disi_birakilanlar(gv.vt, u"P1"_s))
        disarida.append(s.okul_no + u' ' + s.ozet);
    EXPECT_EQ(disarida, QStringList{u"200 KARAR BEKLİYOR"_s});
    // Neither marked student has a decision for P2, so both wait there, although Ali has one for
    // P1.
    EXPECT_EQ(basvuru_bekleyenler(gv.vt, u"P2"_s).size(), 2);
}

TEST_F(Basvuru, Tablo_IsaretliOnce_SinifDersSayisiAlanlar)
{
    const qint64 deniz = kimlik(u"400"_s, u"12/B"_s);
    ogrenci_bayrak_guncelle(gv.vt, deniz, {true, true});
    duyur();
    basvuru_kaydet(gv.vt, deniz, u"P1"_s, basvurdu(QDate(2026, 9, 3)));
    const QList<BasvuruSatiri> tablo = basvuru_tablosu(gv.vt, u"P1"_s);
    QStringList sira;
    // The course count follows active records, so Ali shows 2 for Fizik and Matematik.
    for (const BasvuruSatiri& s : tablo)
        sira.append(s.okul_no + u'/' + s.sube + u'/' + QString::number(s.ders_sayisi));
    // Can Öz has no active record left; 9/A sorts after 12/B in code-point order.
    EXPECT_EQ(sira, (QStringList{u"400/12/B/1"_s, u"200/11/B/1"_s, u"100/12/A/2"_s, u"400/9/A/1"_s}));
    const BasvuruSatiri& s = tablo.first();
    EXPECT_EQ(s.sinif, 12);
    EXPECT_TRUE(s.bayrakli_mi);
    EXPECT_EQ(s.isaret_yili, u"2026-2027"_s);
    EXPECT_FALSE(s.eski_isaret_mi);
    EXPECT_EQ(s.grup_ekran, u"Beklemeli + devamsızlık tebligatı"_s);
    EXPECT_EQ(s.basvuru_durumu, u"basvurdu"_s);
    EXPECT_EQ(s.basvuru_tarihi, QDate(2026, 9, 3));
    EXPECT_EQ(s.belge_referansi, u"Dilekçe 12.09.2026/45"_s);
    // 03.09 is before the last day of 04.09, so the application is on time without an approval.
    EXPECT_FALSE(s.gec_basvuru_mu);
    EXPECT_EQ(s.ozet, u"Başvurdu"_s);
    // An unmarked student shows a dash as group and has no decision at all, which differs from a
    // recorded refusal.
    EXPECT_EQ(tablo[1].grup, u"—"_s);
    EXPECT_EQ(tablo[1].basvuru_durumu, std::nullopt);
    EXPECT_EQ(ogrenci_etiketleri(gv.vt).at(u"200|11/B"_s), u"Ayşe Su (No: 200, 11/B)"_s);
}

TEST(BasvuruSube, SubeDuzeyi)
{
    // The grade is the leading number after any spaces, whatever follows it; a class that does not
    // begin with digits has none.
    const QList<std::pair<QString, std::optional<int>>> durumlar = {
        {u"12/A"_s, 12}, {u"  9/B"_s, 9}, {u"10-Fen"_s, 10}, {u"Hazırlık/A"_s, std::nullopt}, {u""_s, std::nullopt},
    };
    for (const auto& [sube, duzey] : durumlar)
        EXPECT_EQ(sube_duzeyi(sube), duzey) << sube.toStdString();
}

TEST_F(Basvuru, ListeTazeligi_P1Bos_AktarimYoksaYaDaEskiyseUyarir)
{
    // P1 gives no warning here, with the lists loaded during setup.
    EXPECT_EQ(liste_tazeligi_uyarisi(gv.vt, u"P1"_s), QString());
    // The last confirmation 20 days before P2 (01.02.2027), then exactly 15 days before.
    const auto onay_tarihi = [&](const QString& an) {
        // There is no WHERE on purpose: setup confirmed two imports, and both must carry the date
        // for it to be the latest one.
        gv.vt.baglan([&](veri::Baglanti& b) { b.calistir(u"UPDATE ice_aktarim SET onaylandi_at = ?"_s, {an}); });
    };
    onay_tarihi(u"2027-01-12T23:30:00+03:00"_s);
    EXPECT_EQ(liste_tazeligi_uyarisi(gv.vt, u"P2"_s),
              u"Şubat planı üretiliyor; son onaylı liste aktarımı 12.01.2027 tarihli. Nakil giden, açık öğretime geçen "
              u"ya "
              u"da sorumluluğu kalkan öğrenciler ancak yeniden aktarılan listeyle plandan düşer. OOK12001R010 raporunu "
              u"yeniden indirip aktarmanız önerilir (SP-15)."_s);
    // 17.01 is exactly 15 days before 01.02, and the limit itself still counts as fresh.
    onay_tarihi(u"2027-01-17T08:00:00+03:00"_s);
    EXPECT_EQ(liste_tazeligi_uyarisi(gv.vt, u"P2"_s), QString());

    // A database without a single import gets a different message, which carries no date.
    SemaliVeritabani bos;
    EXPECT_EQ(liste_tazeligi_uyarisi(bos.vt, u"P3"_s),
              u"Onaylanmış bir sorumluluk listesi aktarımı yok. Plan üretmeden önce OOK12001R010 raporunu içe aktarın "
              u"(SP-15)."_s);
}
