// The public notices, the per-person duty list, the window documents and the two entry points.
#include "destek_uretici.h"

#include "evrak/belge.h"
#include "evrak/uretici.h"

#include "cekirdek/metin.h"
#include "veri/hizmet/hizmet.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace evrak;
using evrak::test::OkunanBelge;
using evrak::test::PlanliOkul;

namespace {

// GoogleTest builds a new fixture object for each test, so a test may replace `o.plan_id` or write
// to the school's database without touching the `o` of another test.
class Ilan : public ::testing::Test {
protected:
    PlanliOkul o;
};

} // namespace

// Days ascending; the first session of a day carries the date and the day's name, the others
// an empty date cell.
TEST_F(Ilan, TakvimGunlereGoreGruplanir)
{
    const QList<hizmet::IlanOturumu> oturumlar = hizmet::ilan_takvimi(o.db.vt, o.plan_id);
    // `mid(1)` drops the heading row, so the remaining rows can be matched one to one with the
    // sessions the service returns.
    const QList<QStringList> satirlar = o.uret(u"05_ilan_sinav_takvimi"_s).tablolar()[0].satirlar.mid(1);
    ASSERT_EQ(satirlar.size(), oturumlar.size());
    QSet<QDate> gunler;
    QStringList tarihli;
    for (const hizmet::IlanOturumu& s : oturumlar)
        gunler.insert(s.tarih);
    // The pattern ties the date to September 2026 but accepts any day name; it doesn't check that
    // the name belongs to the date.
    const QRegularExpression tarih(u"^\\d\\d\\.09\\.2026 (Pazartesi|Salı|Çarşamba|Perşembe|Cuma|Cumartesi|Pazar)$"_s);
    for (const QStringList& s : satirlar) {
        if (!s[0].isEmpty()) {
            EXPECT_TRUE(tarih.match(s[0]).hasMatch()) << s[0];
            tarihli << s[0];
        }
        EXPECT_EQ(s[3], u"40 dk"_s);
        EXPECT_FALSE(s[4].isEmpty());
    }
    // The first row opens a day, so its date cell must be filled. Together with the count below
    // this pins the grouping: three sessions on two days must give two dated rows and one with an
    // empty date cell.
    EXPECT_FALSE(satirlar[0][0].isEmpty());
    EXPECT_EQ(tarihli.size(), gunler.size());
    EXPECT_LT(gunler.size(), satirlar.size()); // some day holds more than one session
    // 14 September 2026 is a Monday.
    EXPECT_EQ(GUN_ADLARI.value(QDate(2026, 9, 14).dayOfWeek() - 1), u"Pazartesi"_s);
}

TEST_F(Ilan, OgrenciCizelgesiGosterimBicimleri)
{
    const QString yol = o.klasor.filePath(u"06.docx"_s);
    // Each display setting is paired with the pattern its first cell must match. For
    // `no_ve_maskeli_ad` a cell such as "101 — Ö****** A" passes: a three-digit number starting
    // with 1, the first letter with exactly six asterisks, then one letter from A to K.
    const struct {
        QString gosterim;
        QRegularExpression ilk_hucre;
    } durumlar[] = {
        {u"no_ve_maskeli_ad"_s, QRegularExpression(u"^1\\d\\d — Ö\\*{6} [A-K]$"_s)},
        {u"yalniz_no"_s, QRegularExpression(u"^1\\d\\d$"_s)},
        {u"yalniz_maskeli_ad"_s, QRegularExpression(u"^Ö\\*{6} [A-K]$"_s)},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.gosterim.toStdString());
        // Every round writes to the same path, so the document must be read back before the next
        // setting replaces it.
        ilan_ogrenci_cizelgesi(o.db.vt, o.plan_id, yol, d.gosterim);
        const OkunanBelge b = test::belge_oku(yol);
        const QList<QStringList> satirlar = b.tablolar()[0].satirlar.mid(1);
        int ogrenci = 0;
        for (const QStringList& s : satirlar) {
            // A row without a first cell must be blank in the second cell too, and it is left out
            // of the student count.
            if (s[0].isEmpty()) {
                EXPECT_TRUE(s[1].isEmpty());
                continue;
            }
            ++ogrenci;
            EXPECT_TRUE(d.ilk_hucre.match(s[0]).hasMatch()) << s[0];
            EXPECT_FALSE(s[1].isEmpty());
        }
        // The count of filled rows has to agree with the service's list and also with the number
        // printed in the closing paragraph.
        EXPECT_EQ(ogrenci, hizmet::ilan_ogrenci_cizelgesi(o.db.vt, o.plan_id).size());
        EXPECT_TRUE(b.paragraf(u"Çizelgede %1 öğrenci yer almaktadır. Bilgilerinde yanlışlık gördüğünüzü "
                               u"düşünüyorsanız okul müdürlüğüne başvurunuz."_s.arg(ogrenci)));
    }
    // A display setting outside the three above is refused with an exception at the entry point,
    // even though the document key itself is known.
    EXPECT_THROW(
        evrak_uret(o.db.vt, o.plan_id, o.klasor.path(), QStringList{u"06_ilan_ogrenci_cizelgesi"_s}, u"tam_ad"_s),
        hizmet::HizmetHatasi);
}

TEST_F(Ilan, KisiBazliGorevSatirlari)
{
    const OkunanBelge b = o.uret(u"09_kisi_bazli_gorev_cizelgesi"_s);
    const QList<hizmet::KisiGorevleri> kisiler = hizmet::kisi_bazli_gorevler(o.db.vt, o.plan_id);
    const QList<QStringList> satirlar = b.tablolar()[0].satirlar.mid(1);
    ASSERT_EQ(satirlar.size(), kisiler.size());
    // Matches a duty line such as "14.09.2026 Pzt 09:00 — Matematik — Gözcü — Salon 1, Salon 2".
    // The room part is optional, and day names are the short ones here, unlike the full names in
    // the exam calendar.
    const QRegularExpression gorev(u"^\\d\\d\\.09\\.2026 (Pzt|Sal|Çar|Per|Cum|Cmt|Paz) \\d\\d:\\d\\d — .+ — "
                                   u"(Komisyon üyesi|Gözcü)( — Salon \\d(, Salon \\d)*)?$"_s);
    for (qsizetype i = 0; i < kisiler.size(); ++i) {
        const QStringList& s = satirlar[i];
        // Rows follow the order of the service's list, so row `i` is checked against person `i`,
        // with the printed number starting at 1.
        EXPECT_EQ(s[0], QString::number(i + 1));
        EXPECT_EQ(s[1], kisiler[i].ad + u'\n' + kisiler[i].brans);
        // Duties share one cell, a line for each. Splitting an empty cell still gives one piece,
        // so a person with zero duties would fail the size check below.
        const QStringList gorevler = s[2].split(u'\n');
        EXPECT_EQ(gorevler.size(), kisiler[i].gorevler.size());
        EXPECT_EQ(s[3], QString::number(gorevler.size()));
        for (const QString& g : gorevler)
            EXPECT_TRUE(gorev.match(g).hasMatch()) << g;
        EXPECT_TRUE(s[4].isEmpty() && s[5].isEmpty());
    }
}

TEST_F(Ilan, TekDersPlani)
{
    // The plan is prepared as usual and only its type is changed before saving, so the
    // single-course wording has to come from the stored plan type.
    cekirdek::PlanlamaSonucu sonuc = hizmet::plan_hazirla(o.db.vt, hizmet::test::p1_parametreleri());
    sonuc.plan.parametreler.plan_turu = cekirdek::PlanTuru::TEK_DERS;
    o.plan_id = hizmet::plan_kaydet(o.db.vt, sonuc);
    const QString tek = u" • Tek ders sınavı (OKY md.58/6)"_s;
    // The results are read by position: `b[0]` is the programme, `b[1]` the duty chart and `b[2]`
    // the calendar, as in the list of keys.
    const QList<OkunanBelge> b =
        o.uret({u"01_sinav_programi"_s, u"03_gorevlendirme_cizelgesi"_s, u"05_ilan_sinav_takvimi"_s});
    // All three documents share this subtitle; the programme alone is expected to add the student
    // copy suffix to it.
    const QString alt = u"2026-2027 Öğretim Yılı • Sorumluluk Sınavları • Eylül dönemi"_s + tek;
    EXPECT_TRUE(b[0].paragraf(alt + u" • Öğrenci nüshası"_s));
    EXPECT_TRUE(b[0].tum_metin().contains(u"belirlenmiştir (tek ders sınavı: OKY md.58/6, takip eden hafta). "_s));
    EXPECT_TRUE(b[1].paragraf(alt));
    EXPECT_TRUE(b[1].tum_metin().contains(u"maddesinin altıncı fıkrası uyarınca aynı usulle"_s));
    EXPECT_TRUE(b[2].paragraf(alt));
}

TEST_F(Ilan, GirisNoktalariSurumlerVeRetler)
{
    // The test never creates this nested folder, so the entry point has to do it.
    const QString klasor = o.klasor.filePath(u"yeni/alt"_s);
    // Without a key list the whole of `EVRAKLAR` is produced, in table order, which lets the loop
    // compare by index.
    const QList<UretilenEvrak> uretilen = evrak_uret(o.db.vt, o.plan_id, klasor);
    ASSERT_EQ(uretilen.size(), EVRAKLAR.size());
    for (qsizetype i = 0; i < EVRAKLAR.size(); ++i) {
        EXPECT_EQ(uretilen[i].yol, QDir(klasor).filePath(EVRAKLAR[i].dosya_adi));
        EXPECT_TRUE(QFileInfo::exists(uretilen[i].yol));
        // A SHA-256 digest in hexadecimal has 256 / 4 = 64 digits; the same text must appear in
        // the version history below.
        EXPECT_EQ(uretilen[i].ozet.size(), 64);
    }
    // Documents of a plan are recorded under the plan's id written as text.
    const QList<hizmet::BelgeSurumu> surumler = hizmet::evrak_gecmisi(o.db.vt, QString::number(o.plan_id));
    ASSERT_EQ(surumler.size(), EVRAKLAR.size());
    EXPECT_EQ(surumler[0].tur, u"01_sinav_programi"_s);
    EXPECT_EQ(surumler[0].sha256, uretilen[0].ozet);

    // A key of another table is unknown here; the files before it stay written and recorded.
    try {
        evrak_uret(o.db.vt, o.plan_id, klasor, QStringList{u"01_sinav_programi"_s, u"07_ilan_basvuru_duyurusu"_s});
        ADD_FAILURE() << "unknown key accepted";
    } catch (const hizmet::HizmetHatasi& h) {
        EXPECT_EQ(h.ileti(), u"Bilinmeyen evrak türü: 07_ilan_basvuru_duyurusu"_s);
    }
    try {
        evrak_uret(o.db.vt, 9999, klasor);
        ADD_FAILURE() << "unknown plan accepted";
    } catch (const hizmet::HizmetHatasi& h) {
        EXPECT_EQ(h.ileti(), u"Plan bulunamadı."_s);
    }
}

TEST_F(Ilan, PencereEvraklari)
{
    const QString klasor = o.klasor.filePath(u"pencere"_s);
    // 07 comes first and needs the announcement, so neither document is written.
    try {
        pencere_evraki_uret(o.db.vt, u"P1"_s, klasor);
        ADD_FAILURE() << "no announcement accepted";
    } catch (const hizmet::HizmetHatasi& h) {
        EXPECT_EQ(h.ileti(), u"Eylül penceresi için duyuru kaydedilmemiş; önce Başvuru adımından duyuruyu kaydedin."_s);
    }
    // `entryList` is also empty for a folder that doesn't exist, so this holds whether or not the
    // folder was created before the refusal.
    EXPECT_TRUE(QDir(klasor).entryList(QDir::Files).isEmpty());

    // Without the announcement and with nobody left out, the minutes say both.
    const OkunanBelge bos = test::belge_oku(
        pencere_evraki_uret(o.db.vt, u"P1"_s, klasor, QStringList{u"08_basvuru_plan_disi_tutanagi"_s})[0].yol);
    const auto* uyari =
        bos.paragraf(u"Bu pencere için başvuru duyurusu kaydedilmemiştir; tutanağın dayanağı eksiktir."_s);
    // The pointer is null when the paragraph is not found, so the test must stop here before
    // reading `kutulu`.
    ASSERT_TRUE(uyari);
    EXPECT_TRUE(uyari->kutulu);
    EXPECT_TRUE(bos.paragraf(u"Bu dönemde plan dışı bırakılan öğrenci bulunmamaktadır."_s));
    EXPECT_TRUE(bos.tablolar().isEmpty());
    // The signature line is a paragraph split by tabs, not a table, so it can stand beside the
    // check above that the document has no tables.
    EXPECT_TRUE(bos.paragraf(u"\tDüzenleyen\tDüzenleyen\tOLUR"_s));

    // The last field, the place of publication, is left empty. The announcement then prints "Okul
    // müdürlüğünce belirlenir" for it and the minutes print a dash, as checked below.
    hizmet::duyuru_kaydet(o.db.vt, u"P1"_s, {QDate(2026, 8, 24), QDate(2026, 9, 4), u"2026/15 sayılı ilan"_s, {}});
    QList<hizmet::BasvuruSatiri> tablo = hizmet::basvuru_tablosu(o.db.vt, u"P1"_s);
    // The first student is flagged but gets no application record, which leads to "KARAR
    // BEKLİYOR". The second is flagged and recorded as not having applied, which leads to
    // "Başvurmadı — plan dışı". The list was read before these changes, so only its ids are used.
    hizmet::ogrenci_bayrak_guncelle(o.db.vt, tablo[0].ogrenci_id, {.mezun_olamayan_mi = true});
    hizmet::ogrenci_bayrak_guncelle(o.db.vt, tablo[1].ogrenci_id, {.devamsizlik_tebligati_mi = true});
    hizmet::basvuru_kaydet(o.db.vt, tablo[1].ogrenci_id, u"P1"_s, {.durum = u"basvurmadi"_s});

    const QList<UretilenEvrak> uretilen = pencere_evraki_uret(o.db.vt, u"P1"_s, klasor);
    // Without a key list both window documents are made: the announcement at index 0 and the
    // minutes at index 1.
    ASSERT_EQ(uretilen.size(), 2);
    const OkunanBelge duyuru = test::belge_oku(uretilen[0].yol);
    EXPECT_TRUE(duyuru.paragraf(u"SORUMLULUK SINAVI BAŞVURU DUYURUSU"_s));
    EXPECT_TRUE(duyuru.paragraf(u"2026-2027 Öğretim Yılı • Sorumluluk Sınavları • Eylül dönemi"_s));
    EXPECT_TRUE(duyuru.paragraf(u"2026-2027 öğretim yılı Eylül dönemi sorumluluk sınavları 14.09.2026 – "
                                u"27.09.2026 tarihleri arasında yapılacaktır."_s));
    for (const QString& satir : {u"Başvuru son günü: 04.09.2026"_s, u"Başvuru şekli: Okul müdürlüğüne yazılı dilekçe"_s,
                                 u"Sınav dönemi: 14.09.2026 – 27.09.2026"_s, u"Duyuru tarihi: 24.08.2026"_s,
                                 u"Yayım yeri: Okul müdürlüğünce belirlenir"_s})
        EXPECT_TRUE(duyuru.paragraf(satir)) << satir.toStdString();
    EXPECT_TRUE(duyuru.paragraf(u"Okul Müdürlüğü"_s));

    const OkunanBelge tutanak = test::belge_oku(uretilen[1].yol);
    EXPECT_FALSE(tutanak.tum_metin().contains(u"dayanağı eksiktir"_s));
    EXPECT_TRUE(tutanak.paragraf(u"Duyuru belge referansı: 2026/15 sayılı ilan"_s));
    EXPECT_TRUE(tutanak.paragraf(u"Yayım yeri: —"_s));
    const QList<QStringList> satirlar = tutanak.tablolar()[0].satirlar;
    // One heading row and the two students flagged above.
    ASSERT_EQ(satirlar.size(), 3);
    // The widths add up to 10202 and stand close to 12:30:10:30:18, in column order.
    EXPECT_EQ(tutanak.tablolar()[0].genislikler, (QList<int>{1224, 3061, 1020, 3061, 1836}));
    // The two states are sorted so that the check doesn't depend on which student is listed first.
    QStringList durumlar = {satirlar[1][4], satirlar[2][4]};
    durumlar.sort();
    EXPECT_EQ(durumlar, (QStringList{u"Başvurmadı — plan dışı"_s, u"KARAR BEKLİYOR"_s}));
    // Both students count towards the total of 2, but only the one without an application record
    // is waiting for a decision.
    EXPECT_TRUE(tutanak.paragraf(u"Toplam 2 öğrenci plan dışında bırakılmıştır. Bunlardan 1 öğrencinin başvuru "
                                 u"kararı henüz girilmemiştir (\"Karar bekliyor\"); plan üretilmeden önce bu "
                                 u"kayıtların tamamlanması gerekir."_s));

    // Window documents belong to no plan, so their history key joins the school year and the
    // window code with a bar.
    const QString anahtar = u"2026-2027|P1"_s;
    const QList<hizmet::BelgeSurumu> surumler = hizmet::evrak_gecmisi(o.db.vt, anahtar);
    ASSERT_EQ(surumler.size(), 3); // 08 without and with rows, 07 once
}
