// Single-course exam: the candidates of a window, the choice and the chosen records.
#include "destek_hizmet.h"
#include "destek_kayitlar.h"
#include "veri/hizmet/hizmet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace hizmet;
using namespace hizmet::test;

namespace {

// Students of the P2 regular plan and their responsibility records.
struct Sinif {
    qint64 ayse = 0, cagla = 0, zafer = 0, bora = 0;
    // Responsibility records.
    qint64 ayse_edebiyat = 0, ayse_matematik = 0, ayse_edebiyat9 = 0, cagla_edebiyat = 0, zafer_edebiyat = 0,
           bora_edebiyat = 0;
};

Sinif sinif_yaz(const veri::Veritabani& vt)
{
    // Builds one case for each rule of the candidate list and returns the ids that the tests
    // compare with. Students are inserted in neither name nor number order, so a correct order in
    // the result cannot come from insertion.
    ayarlari_kaydet(vt, gecerli_ayarlar());
    return vt.baglan([](veri::Baglanti& b) {
        Sinif s;
        const qint64 edebiyat = ders_yaz(b, u"Türk Dili ve Edebiyatı"_s);
        const qint64 matematik = ders_yaz(b, u"Matematik"_s);
        s.zafer = ogrenci_yaz(b, u"101"_s, u"Zafer Uz"_s, u"12/A"_s, 12);
        s.cagla = ogrenci_yaz(b, u"102"_s, u"Çağla Er"_s, u"12/A"_s, 12);
        s.ayse = ogrenci_yaz(b, u"99"_s, u"Ayşe Kaya"_s, u"12/A"_s, 12);
        // Bora sits the written session with a matching record but is in class 11, so he must not
        // become a candidate.
        s.bora = ogrenci_yaz(b, u"103"_s, u"Bora Tan"_s, u"11/B"_s, 11);
        const qint64 cem = ogrenci_yaz(b, u"104"_s, u"Cem Demir"_s, u"12/B"_s, 12);
        s.ayse_edebiyat = sorumluluk_yaz(b, s.ayse, edebiyat, 10);
        s.ayse_matematik = sorumluluk_yaz(b, s.ayse, matematik, 11);
        // A level the sessions did not examine.
        s.ayse_edebiyat9 = sorumluluk_yaz(b, s.ayse, edebiyat, 9);
        s.cagla_edebiyat = sorumluluk_yaz(b, s.cagla, edebiyat, 10);
        s.zafer_edebiyat = sorumluluk_yaz(b, s.zafer, edebiyat, 11);
        s.bora_edebiyat = sorumluluk_yaz(b, s.bora, edebiyat, 10);
        // Cem is in class 12 and is placed in the Matematik session, but his record is not active.
        // That alone has to keep him off the list.
        sorumluluk_yaz(b, cem, matematik, 11, u"pasif_aktarim"_s);

        const qint64 plan = plan_yaz(b, u"P2"_s, u"kesin"_s);
        // The same course has a written and a practical session. A student placed in both must
        // still appear once for that course.
        const qint64 yazili = oturum_yaz(b, plan, edebiyat, QDate(2027, 2, 2), u"10,11"_s);
        const qint64 uygulama = oturum_yaz(b, plan, edebiyat, QDate(2027, 2, 3), u"10,11"_s, u"uygulama"_s);
        const qint64 mat = oturum_yaz(b, plan, matematik, QDate(2027, 2, 4), u"11"_s);
        for (const qint64 ogrenci : {s.zafer, s.cagla, s.ayse, s.bora})
            oturuma_yerlestir(b, yazili, ogrenci);
        for (const qint64 ogrenci : {s.zafer, s.cagla, s.ayse})
            oturuma_yerlestir(b, uygulama, ogrenci);
        oturuma_yerlestir(b, mat, s.ayse);
        oturuma_yerlestir(b, mat, cem);
        // Neither a draft beside the final plan of P2 nor another window's plan gives candidates.
        oturuma_yerlestir(b, oturum_yaz(b, plan_yaz(b, u"P2"_s), edebiyat, QDate(2027, 2, 5), u"9"_s), s.ayse);
        oturuma_yerlestir(b, oturum_yaz(b, plan_yaz(b, u"P1"_s), edebiyat, QDate(2026, 9, 15), u"9"_s), s.ayse);
        return s;
    });
}

} // namespace

TEST(TekDers, Adaylar_OnIkinciSiniflarYaziliVeUygulamaTekSatir_TurkceSira)
{
    SemaliVeritabani gv;
    const Sinif s = sinif_yaz(gv.vt);
    const QString tde = u"Türk Dili ve Edebiyatı"_s;
    // Sorted by name under Turkish rules, so Çağla comes before Zafer; plain code point order
    // would put Ç after Z. Ayşe's two rows follow the course name, Matematik before Türk Dili ve
    // Edebiyatı. Bora, Cem and the level 9 record are absent.
    const QList<TekDersAdayi> beklenen = {
        {s.ayse, u"99"_s, u"Ayşe Kaya"_s, u"12/A"_s, s.ayse_matematik, u"Matematik"_s, 11, false},
        {s.ayse, u"99"_s, u"Ayşe Kaya"_s, u"12/A"_s, s.ayse_edebiyat, tde, 10, false},
        {s.cagla, u"102"_s, u"Çağla Er"_s, u"12/A"_s, s.cagla_edebiyat, tde, 10, false},
        {s.zafer, u"101"_s, u"Zafer Uz"_s, u"12/A"_s, s.zafer_edebiyat, tde, 11, false},
    };
    EXPECT_EQ(tek_ders_adaylari(gv.vt, u"P2"_s), beklenen);
    // A window without a plan gives an empty list, not an error.
    EXPECT_TRUE(tek_ders_adaylari(gv.vt, u"P3"_s).isEmpty());

    // A choice sets the mark on the row of that one record. Ayşe's other row and the order of the
    // list stay as they were.
    tek_ders_sec(gv.vt, u"P2"_s, s.ayse, s.ayse_edebiyat);
    QList<TekDersAdayi> secili = beklenen;
    secili[1].secili_mi = true;
    EXPECT_EQ(tek_ders_adaylari(gv.vt, u"P2"_s), secili);
}

TEST(TekDers, Secim_IkinciDersBirincininYerineGecer_KayitsizSecimKaldirir)
{
    SemaliVeritabani gv;
    const Sinif s = sinif_yaz(gv.vt);
    const auto kayitlar = [&] { return tek_ders_kayitlari(gv.vt, u"P2"_s); };
    const cekirdek::SorumlulukKaydi ayse_mat{u"99"_s, u"Ayşe Kaya"_s, u"12/A"_s, 11, u"Matematik"_s};
    const cekirdek::SorumlulukKaydi cagla{u"102"_s, u"Çağla Er"_s, u"12/A"_s, 10, u"Türk Dili ve Edebiyatı"_s};
    const cekirdek::SorumlulukKaydi zafer{u"101"_s, u"Zafer Uz"_s, u"12/A"_s, 11, u"Türk Dili ve Edebiyatı"_s};

    // The choices are made in the order Zafer, Ayşe, Çağla, while the result is expected by name.
    tek_ders_sec(gv.vt, u"P2"_s, s.zafer, s.zafer_edebiyat);
    tek_ders_sec(gv.vt, u"P2"_s, s.ayse, s.ayse_edebiyat);
    tek_ders_sec(gv.vt, u"P2"_s, s.cagla, s.cagla_edebiyat);
    // A student has one choice per window, so Matematik takes the place of the literature course
    // chosen for Ayşe before.
    tek_ders_sec(gv.vt, u"P2"_s, s.ayse, s.ayse_matematik);
    // The same student's choice in another window is a choice of its own.
    tek_ders_sec(gv.vt, u"P3"_s, s.ayse, s.ayse_edebiyat9);
    EXPECT_EQ(kayitlar(), (QList<cekirdek::SorumlulukKaydi>{ayse_mat, cagla, zafer}));

    // Passing no record withdraws the choice in this window. The other students' choices and
    // Ayşe's own choice in P3 must survive it.
    tek_ders_sec(gv.vt, u"P2"_s, s.ayse, std::nullopt);
    EXPECT_EQ(kayitlar(), (QList<cekirdek::SorumlulukKaydi>{cagla, zafer}));
    EXPECT_EQ(tek_ders_kayitlari(gv.vt, u"P3"_s).size(), 1);
    const qint64 canli = gv.vt.oku([&](veri::Baglanti& b) {
        return b
            .tek_deger(u"SELECT count(*) FROM v_tek_ders_secimi WHERE ogrenci_id = ? AND pencere_kodu = 'P2'"_s,
                       {s.ayse})
            .tamsayi();
    });
    EXPECT_EQ(canli, 0);

    const QList<Denetim> izler = denetimler(gv.vt);
    // Entries carry the student's id and the window code, not the chosen record. The last three
    // are the change to Matematik, the choice in P3 and the withdrawal; the change is logged as a
    // choice like the first one.
    EXPECT_EQ(izler.mid(izler.size() - 3), (QList<Denetim>{{u"tek_ders_secimi"_s, s.ayse, u"secildi"_s, u"P2"_s},
                                                           {u"tek_ders_secimi"_s, s.ayse, u"secildi"_s, u"P3"_s},
                                                           {u"tek_ders_secimi"_s, s.ayse, u"kaldirildi"_s, u"P2"_s}}));
}

TEST(TekDers, BaskaOgrencininKaydi_ReddedilirOncekiSecimKalir)
{
    SemaliVeritabani gv;
    const Sinif s = sinif_yaz(gv.vt);
    tek_ders_sec(gv.vt, u"P2"_s, s.ayse, s.ayse_edebiyat);
    // Another student's record and an id that does not exist get the same message. The refusal
    // must come before the old choice is replaced, so one choice remains afterwards.
    reddedilir(
        gv.vt, [&] { tek_ders_sec(gv.vt, u"P2"_s, s.ayse, s.bora_edebiyat); },
        u"Seçilen ders bu öğrencinin sorumluluk kaydı değil."_s);
    reddedilir(
        gv.vt, [&] { tek_ders_sec(gv.vt, u"P2"_s, s.ayse, qint64(999)); },
        u"Seçilen ders bu öğrencinin sorumluluk kaydı değil."_s);
    EXPECT_EQ(tek_ders_kayitlari(gv.vt, u"P2"_s).size(), 1);
}
