// The documents of a plan and of a window, produced from a school stored through the services
// and read back from the saved files: texts, status marks, tables, closings, refusals and the
// versions recorded for them.
#include "destek_uretici.h"

#include "evrak/belge.h"
#include "evrak/uretici.h"
#include "evrak/uretici_ortak.h"

#include "veri/hizmet/hizmet.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;
using namespace evrak;
using evrak::test::OkunanBelge;
using evrak::test::OkunanParagraf;
using evrak::test::PlanliOkul;

namespace {

// The expected marks are written out here in full, so any change in the produced wording fails the
// tests. Documents 01, 02 and 09 carry this one as drafts; the public notices 05 and 06 carry the
// one about announcing instead.
const QString TASLAK = u"TASLAK — plan henüz müdür onayıyla kesinleştirilmemiştir."_s;
const QString ILAN_TASLAK = u"TASLAK — plan müdür onayıyla kesinleşmeden ilan edilmemelidir."_s;
// Stands alone as the stem of a longer line: 01 adds "• Öğrenci nüshası" and 02 adds "• Görevli
// nüshası".
const QString ALT_BASLIK = u"2026-2027 Öğretim Yılı • Sorumluluk Sınavları • Eylül dönemi"_s;

/// The paragraph right after the title block: where the status mark stands.
OkunanParagraf isaret(const OkunanBelge& b)
{
    // The subtitle is found by its opening words, and the paragraph after it is returned. If there
    // is no subtitle, or nothing follows it, the result is an empty paragraph, which fails a
    // comparison with an expected mark but passes where no mark is expected.
    const QList<OkunanParagraf> p = b.paragraflar();
    const auto alt = std::find_if(
        p.begin(), p.end(), [](const OkunanParagraf& x) { return x.metin.startsWith(u"2026-2027 Öğretim Yılı"_s); });
    return alt != p.end() && alt + 1 != p.end() ? *(alt + 1) : OkunanParagraf{};
}

/// Finalises the plan and gives a Matematik commission member's duty to the deputy with the
/// principal's approval; the duty given away.
cekirdek::Gorevlendirme yardimciya_devret(const PlanliOkul& o)
{
    // Finalising comes first because the change below is made on a final plan, and the plan is
    // loaded only afterwards, so the duty picked is one of the finalised plan.
    hizmet::plan_kesinlestir(o.db.vt, o.plan_id, u"2026/41"_s);
    const auto [plan, _] = hizmet::plan_yukle(o.db.vt, o.plan_id);
    // The first match in stored order is taken. A duty knows its session only by key, so the
    // subject has to be looked up in the same plan the duty came from.
    const auto g = std::find_if(plan.gorevlendirmeler.begin(), plan.gorevlendirmeler.end(), [&](const auto& g) {
        return g.rol == cekirdek::GorevRolu::KOMISYON_UYESI &&
               plan.oturum_bul(g.oturum_anahtari)->ders_adi == u"Matematik"_s;
    });
    EXPECT_NE(g, plan.gorevlendirmeler.end());
    EXPECT_TRUE(hizmet::kesin_plan_gorevli_degistir(o.db.vt, o.plan_id, g->oturum_anahtari, g->personel_kimligi,
                                                    o.okul.personel.at(u"Müdür Yardımcısı"_s), u"2026/42"_s,
                                                    u"izinli"_s)
                    .uygulandi);
    // Returned by value because the iterator points into a plan that ends with this function. The
    // copy was loaded before the change, so its personel_kimligi is still the person who gave the
    // duty away.
    return *g;
}

} // namespace

TEST(Antet, UstIdareVeBirimAdi)
{
    // A district that is blank or "Merkez", whatever its case and outer spaces, leads to the
    // governorship of the province; another district leads to its own kaymakamlık. Capitals follow
    // Turkish rules: "izmir" becomes "İZMİR" with a dotted İ, which plain upper-casing would miss.
    // With both names empty the result is empty, not a bare suffix.
    const struct {
        QString il, ilce, beklenen;
    } idareler[] = {
        {u"Ankara"_s, u"Merkez"_s, u"ANKARA VALİLİĞİ"_s},    {u"izmir"_s, u" MERKEZ "_s, u"İZMİR VALİLİĞİ"_s},
        {u"Ankara"_s, u"  "_s, u"ANKARA VALİLİĞİ"_s},        {u"Ankara"_s, u"Çankaya"_s, u"ÇANKAYA KAYMAKAMLIĞI"_s},
        {u"Kocaeli"_s, u"izmit"_s, u"İZMİT KAYMAKAMLIĞI"_s}, {u""_s, u""_s, u""_s},
    };
    for (const auto& d : idareler)
        EXPECT_EQ(ust_idare(d.il, d.ilce), d.beklenen) << d.ilce.toStdString();

    // "Müdürlüğü" is added only when the name does not already end with it in some case. A suffix
    // already there keeps its spelling, so "MÜDÜRLÜĞÜ" stays in capitals, and outer spaces are
    // dropped.
    const std::pair<QString, QString> birimler[] = {
        {u"Atatürk Anadolu Lisesi"_s, u"Atatürk Anadolu Lisesi Müdürlüğü"_s},
        {u" Işık Lisesi MÜDÜRLÜĞÜ "_s, u"Işık Lisesi MÜDÜRLÜĞÜ"_s},
        {u"Işık Lisesi Müdürlüğü"_s, u"Işık Lisesi Müdürlüğü"_s},
    };
    for (const auto& [okul, beklenen] : birimler)
        EXPECT_EQ(birim_adi(okul), beklenen);
}

TEST(DuzeyListesi, SonIkisiVeIleDigerleriVirgulle)
{
    // Each level gets its own full stop, the last two are joined by "ve" and earlier ones by
    // commas: 9, 10, 11 gives "9., 10. ve 11.". A single level has no joining word.
    const std::pair<QStringList, QString> durumlar[] = {
        {{u"9"_s}, u"9."_s},
        {{u"10"_s, u"11"_s}, u"10. ve 11."_s},
        {{u"9"_s, u"10"_s, u"11"_s}, u"9., 10. ve 11."_s},
        {{u"9"_s, u"10"_s, u"11"_s, u"12"_s}, u"9., 10., 11. ve 12."_s},
    };
    for (const auto& [duzeyler, beklenen] : durumlar)
        EXPECT_EQ(ic::duzey_listesi(duzeyler), beklenen);
}

// GoogleTest builds a new fixture object for each test, so a test may finalise, change or delete
// its plan without the next one starting from the result.
class Uretici : public ::testing::Test {
protected:
    PlanliOkul o;
};

TEST_F(Uretici, AntetVeAyarlardakiUstIdare)
{
    EXPECT_EQ(o.uret(u"05_ilan_sinav_takvimi"_s).paragraflar().mid(0, 3).first().metin, u"T.C."_s);
    const QList<OkunanParagraf> p = o.uret(u"05_ilan_sinav_takvimi"_s).paragraflar();
    // The value ust_idare derives from the district Çankaya, used as long as no ust_idare setting
    // replaces it.
    EXPECT_EQ(p[1].metin, u"ÇANKAYA KAYMAKAMLIĞI"_s);
    EXPECT_EQ(p[2].metin, u"Atatürk Anadolu Lisesi Müdürlüğü"_s);

    // The settings are read, changed in one key and saved whole, so the others go back as they
    // were. The value set here wins over the derived one, is trimmed, and is not put in capitals.
    // The document is produced again because the earlier one was built with the old settings.
    hizmet::Ayarlar ayarlar = hizmet::ayarlari_getir(o.db.vt);
    ayarlar[u"ust_idare"_s] = u" Ankara İl Millî Eğitim Müdürlüğü "_s;
    hizmet::ayarlari_kaydet(o.db.vt, ayarlar);
    EXPECT_EQ(o.uret(u"05_ilan_sinav_takvimi"_s).paragraflar()[1].metin, u"Ankara İl Millî Eğitim Müdürlüğü"_s);
}

// Orientation, headers and column widths of every table of the plan documents; the widths in
// twips are the relative widths over the usable width, 10204 portrait and 15137 landscape.
TEST_F(Uretici, TablolarYonVeSutunGenislikleri)
{
    const struct {
        QString anahtar;
        bool yatay;
        // Position of the table within its document: 03 has the duty schedule at 0 and the
        // acknowledgement sheet at 1, hence its two entries.
        qsizetype tablo;
        QStringList basliklar;
        // The expected numbers are cut down, not rounded: 16 percent of 10204 is 1632.64 and
        // appears as 1632. The columns of 01 therefore add up to 10201, a little under the usable
        // width. Changing one share moves the others, since the shares of a table sum to 100.
        QList<int> genislikler;
    } durumlar[] = {
        {u"01_sinav_programi"_s,
         false,
         0,
         {u"Tarih"_s, u"Saat"_s, u"Sınıf ve ders"_s, u"Süre"_s, u"Salon"_s},
         {1632, 1020, 4081, 1020, 2448}},
        {u"02_sinav_programi_gorevli"_s,
         true,
         0,
         {u"Tarih / Saat"_s, u"Sınıf ve ders"_s, u"Süre"_s, u"Salon"_s, u"Öğr."_s, u"Görevliler"_s},
         {2421, 3935, 908, 2119, 908, 4843}},
        {u"03_gorevlendirme_cizelgesi"_s,
         true,
         0,
         {u"Sınav Yapılacak Ders veya Dersler"_s, u"Öğrenci\nSayısı"_s, u"Sınav\nTarihi"_s, u"Sınav\nSaati"_s,
          u"Sınav Salonu"_s, u"Komisyon Üyeleri"_s, u"Gözcü / Gözcüler"_s},
         {3935, 1059, 1362, 1059, 1967, 2876, 2876}},
        {u"03_gorevlendirme_cizelgesi"_s,
         true,
         1,
         {u"S. No"_s, u"Adı Soyadı"_s, u"Branşı"_s, u"Komisyon\nüyeliği"_s, u"Gözcülük"_s, u"Tebliğ Tarihi"_s,
          u"İmza"_s},
         {908, 3632, 2724, 1362, 1210, 2119, 3178}},
        {u"04_gorev_sayac_raporu"_s,
         true,
         0,
         {u"Adı Soyadı"_s, u"Branşı"_s, u"Eylül"_s, u"Şubat"_s, u"Haziran"_s, u"Komisyon"_s, u"Gözcülük"_s, u"Toplam"_s,
          u"Durum"_s},
         {3027, 2270, 1059, 1059, 1059, 1210, 1210, 1059, 3178}},
        {u"05_ilan_sinav_takvimi"_s,
         false,
         0,
         {u"Tarih"_s, u"Saat"_s, u"Ders"_s, u"Süre"_s, u"Salon"_s},
         {2244, 1020, 3877, 816, 2244}},
        {u"06_ilan_ogrenci_cizelgesi"_s,
         false,
         0,
         {u"Öğrenci"_s, u"Şube"_s, u"Ders"_s, u"Tarih"_s, u"Saat"_s, u"Salon"_s},
         {2244, 816, 3061, 1224, 816, 2040}},
        {u"09_kisi_bazli_gorev_cizelgesi"_s,
         true,
         0,
         {u"S. No"_s, u"Adı Soyadı / Branşı"_s, u"Görevleri (tarih, saat, sınav, görev, salon)"_s, u"Görev\nsayısı"_s,
          u"Tebliğ Tarihi"_s, u"İmza"_s},
         {756, 2724, 7417, 1059, 1513, 1665}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.anahtar.toStdString());
        const OkunanBelge b = o.uret(d.anahtar);
        EXPECT_EQ(b.yatay, d.yatay);
        const QList<test::OkunanTablo> tablolar = b.tablolar();
        // A fatal check, because the next lines index the list with this position.
        ASSERT_GT(tablolar.size(), d.tablo);
        // value(0) yields an empty list when the table has no rows, so that case shows up as a
        // failed comparison and not as an access out of range.
        EXPECT_EQ(tablolar[d.tablo].satirlar.value(0), d.basliklar);
        EXPECT_EQ(tablolar[d.tablo].genislikler, d.genislikler);
        // More than the header row is required, so a table with headers but no data fails.
        EXPECT_GT(tablolar[d.tablo].satirlar.size(), 1);
    }
}

// The status mark after the title block, for a draft and for the same plan made final; the
// subtitle, the closing and the legal-basis note of each document.
TEST_F(Uretici, DurumIsaretleriKapanislarVeNotlar)
{
    const struct {
        QString anahtar;
        // An empty text means that no mark is expected in that state: 03 shows none as a draft,
        // and the two notices show none once the plan is final.
        QString taslak, kesin;
        bool taslak_kutulu;
        bool imzali; ///< signature block, else the office line
        // Looked for anywhere in the document text; its position at the end is not checked.
        QString not_sonu;
    } durumlar[] = {
        {u"01_sinav_programi"_s, TASLAK, u"Müdür onay no: 2026/41 — plan kesinleşmiştir."_s, true, true, ALTBILGI_NOTU},
        {u"02_sinav_programi_gorevli"_s, TASLAK, u"Müdür onay no: 2026/41 — plan kesinleşmiştir."_s, true, true,
         ALTBILGI_NOTU},
        {u"03_gorevlendirme_cizelgesi"_s, {}, u"Müdür onay no: 2026/41"_s, false, true, ALTBILGI_NOTU},
        {u"05_ilan_sinav_takvimi"_s, ILAN_TASLAK, {}, true, false, KVKK_NOTU},
        {u"06_ilan_ogrenci_cizelgesi"_s, ILAN_TASLAK, {}, true, false, KVKK_NOTU},
        {u"09_kisi_bazli_gorev_cizelgesi"_s, TASLAK, u"Müdür onay no: 2026/41"_s, true, true, ALTBILGI_NOTU},
    };
    // The draft pass has to come first, because finalising changes the stored plan that both
    // passes produce from.
    for (const bool kesin : {false, true}) {
        if (kesin)
            hizmet::plan_kesinlestir(o.db.vt, o.plan_id, u"2026/41"_s);
        for (const auto& d : durumlar) {
            SCOPED_TRACE(d.anahtar.toStdString() + (kesin ? " kesin" : " taslak"));
            const OkunanBelge b = o.uret(d.anahtar);
            const OkunanParagraf ilk = isaret(b);
            const QString beklenen = kesin ? d.kesin : d.taslak;
            // Without a mark the paragraph after the subtitle is ordinary content that differs
            // between documents, so it is only checked not to be a mark of either kind.
            if (beklenen.isEmpty()) {
                EXPECT_FALSE(ilk.metin.contains(u"TASLAK"_s) || ilk.metin.startsWith(u"Müdür onay"_s)) << ilk.metin;
            } else {
                EXPECT_EQ(ilk.metin, beklenen);
                // A box belongs to the draft mark alone. The approval line of a final plan is bold
                // but never boxed, whatever the draft of the same document had.
                EXPECT_EQ(ilk.kutulu, !kesin && d.taslak_kutulu);
                EXPECT_TRUE(ilk.kalin);
            }
            const QString metin = b.tum_metin();
            EXPECT_TRUE(metin.contains(d.not_sonu));
            // The signature block is made of tab-separated paragraphs, one with the roles and one
            // with the names, so the tabs are part of the searched text. A document has either
            // this block or the right-aligned office line, never both and never neither.
            EXPECT_EQ(b.paragraf(u"\tDüzenleyen\tOLUR"_s) != nullptr, d.imzali);
            EXPECT_EQ(metin.contains(u"\t"_s + test::DUZENLEYEN + u"\tAyşe Yılmaz"_s), d.imzali);
            const OkunanParagraf* makam = b.paragraf(u"Okul Müdürlüğü"_s);
            EXPECT_EQ(makam != nullptr, !d.imzali);
            if (makam) {
                EXPECT_EQ(makam->hizalama, u"right"_s);
            }
        }
    }
}

TEST_F(Uretici, SinavProgramiHucreleri)
{
    const QList<hizmet::PlanOturumu> oturumlar = hizmet::plan_oturumlari(o.db.vt, o.plan_id);
    ASSERT_FALSE(oturumlar.isEmpty());
    const hizmet::PlanOturumu& ilk = oturumlar.first();
    const QList<OkunanBelge> b = o.uret({u"01_sinav_programi"_s, u"02_sinav_programi_gorevli"_s});
    EXPECT_TRUE(b[0].paragraf(u"SORUMLULUK SINAVI PROGRAMI"_s));
    EXPECT_TRUE(b[0].paragraf(ALT_BASLIK + u" • Öğrenci nüshası"_s));
    EXPECT_TRUE(b[1].paragraf(ALT_BASLIK + u" • Görevli nüshası"_s));
    // One row per session plus the header. Comparing row 1 with the first session also ties the
    // table to the order in which the service lists the sessions.
    EXPECT_EQ(b[0].tablolar()[0].satirlar.size(), oturumlar.size() + 1);
    EXPECT_EQ(b[0].tablolar()[0].satirlar[1],
              (QStringList{tr_tarih(ilk.tarih), ilk.saat, ilk.etiket, u"40 dk"_s, ilk.salonlar.join(u", "_s)}));

    const QStringList gorevli = b[1].tablolar()[0].satirlar[1];
    EXPECT_EQ(gorevli[0], tr_tarih(ilk.tarih) + u' ' + ilk.saat);
    EXPECT_EQ(gorevli[4], QString::number(ilk.ogrenci_sayisi));
    // Commission first, then each proctor with the hall, each with the role.
    const QStringList kisiler = gorevli[5].split(u"; "_s);
    // Names are joined by "; " in one cell, so the number of pieces must equal the number of
    // assignees. The fatal check keeps the indexing below from running on an empty or mismatched
    // list.
    ASSERT_EQ(kisiler.size(), ilk.gorevliler.size());
    EXPECT_EQ(kisiler[0], ilk.gorevliler[0].ad + u" (Komisyon üyesi)"_s);
    const hizmet::OturumGorevlisi& gozcu = ilk.gorevliler.last();
    // A proctor has two brackets, hall and then role, while a commission member has only the role.
    EXPECT_EQ(kisiler.last(), u"%1 (%2) (Gözcü)"_s.arg(gozcu.ad, gozcu.salon));
    EXPECT_TRUE(b[0].tum_metin().contains(u"bir ders saatini aşmaz"_s));
    EXPECT_FALSE(b[0].tum_metin().contains(u"takip eden hafta"_s));
}

TEST_F(Uretici, AyniAdliGorevlilerBranslariylaYazilir)
{
    // Copied, because the list it comes from is a temporary that is gone after this line. The
    // names and branches are also needed as they were before the next change.
    const hizmet::PlanOturumu ilk = hizmet::plan_oturumlari(o.db.vt, o.plan_id).first();
    ASSERT_GE(ilk.gorevliler.size(), 2);
    const hizmet::OturumGorevlisi uye = ilk.gorevliler[0];
    const hizmet::OturumGorevlisi diger = ilk.gorevliler[1];
    ASSERT_EQ(uye.rol, cekirdek::GorevRolu::KOMISYON_UYESI);
    ASSERT_EQ(diger.rol, cekirdek::GorevRolu::KOMISYON_UYESI);
    // A third person now has the same name as the first commission member, and the documents are
    // produced only afterwards. The second member's name stays unique and serves as the
    // counter-check: it must appear without a branch.
    hizmet::test::adas_yap(o.db.vt, o.okul.personel.at(u"Rehber"_s), uye.ad);

    const QList<OkunanBelge> b = o.uret({u"02_sinav_programi_gorevli"_s, u"03_gorevlendirme_cizelgesi"_s});
    const QStringList kisiler = b[0].tablolar()[0].satirlar[1][5].split(u"; "_s);
    const QString adas = u"%1 (%2)"_s.arg(uye.ad, uye.brans);
    EXPECT_TRUE(kisiler.contains(adas + u" (Komisyon üyesi)"_s)) << kisiler.join(u'|');
    EXPECT_TRUE(kisiler.contains(diger.ad + u" (Komisyon üyesi)"_s)) << kisiler.join(u'|');
    // The duty schedule names the same commission.
    EXPECT_TRUE(b[1].tablolar()[0].satirlar[1][5].split(u'\n').contains(adas)) << b[1].tablolar()[0].satirlar[1][5];
}

TEST_F(Uretici, GorevlendirmeCizelgesiBirlesikVeUygulamaSinavlari)
{
    const OkunanBelge b = o.uret(u"03_gorevlendirme_cizelgesi"_s);
    EXPECT_TRUE(b.tum_metin().contains(u"ikinci fıkrası uyarınca aşağıdaki komisyonların"_s));
    const QList<hizmet::PlanOturumu> oturumlar = hizmet::plan_oturumlari(o.db.vt, o.plan_id);
    const QList<QStringList> satirlar = b.tablolar()[0].satirlar.mid(1);
    ASSERT_EQ(satirlar.size(), oturumlar.size());
    bool birlesik = false, uygulama = false;
    // Row i is compared with session i, which holds only while the schedule lists the sessions in
    // the service's order; the size check before makes the shared index valid.
    for (qsizetype i = 0; i < oturumlar.size(); ++i) {
        const hizmet::PlanOturumu& s = oturumlar[i];
        const QString& sinav = satirlar[i][0];
        // A merged session is written with both levels spelled out, so "9/10" gives "(9. ve 10.
        // sınıflar birleştirilmiştir)". A single level goes in front of the subject instead. Other
        // merged levels pass through without a check of their text.
        if (s.duzey == u"9/10"_s) {
            birlesik = true;
            EXPECT_TRUE(sinav.startsWith(s.ders + u" (9. ve 10. sınıflar birleştirilmiştir)"_s)) << sinav;
        } else if (!s.duzey.contains(u'/')) {
            EXPECT_TRUE(sinav.startsWith(u"%1. sınıf — %2"_s.arg(s.duzey, s.ders))) << sinav;
        }
        // Both flags gather over all rows. The final check on them shows that the stored plan
        // really held a merged and a practical session, without which the conditions above would
        // pass untested.
        uygulama |= s.tur == cekirdek::OturumTuru::UYGULAMA;
        EXPECT_EQ(sinav.endsWith(u" (uygulama sınavı)"_s), s.tur == cekirdek::OturumTuru::UYGULAMA) << sinav;
        // One commission member per line; proctors with their hall.
        EXPECT_EQ(satirlar[i][5].split(u'\n').size(), 2) << satirlar[i][5];
        // Splitting an empty cell gives one empty string, which does not end in a bracket, so a
        // session without a proctor fails here as well.
        for (const QString& g : satirlar[i][6].split(u'\n'))
            EXPECT_TRUE(g.endsWith(u')')) << g;
    }
    EXPECT_TRUE(birlesik && uygulama);
    // The acknowledgement sheet on its own page, every assignee with counts and empty cells.
    EXPECT_TRUE(b.paragraf(u"TEBLİĞ - TEBELLÜĞ BELGESİ"_s));
    const QList<hizmet::PlanGorevlisi> gorevliler = hizmet::gorevli_listesi(o.db.vt, o.plan_id);
    const QStringList ilk = b.tablolar()[1].satirlar[1];
    // The date and signature cells are left blank for filling in by hand. A null QString equals an
    // empty one, so either form of blank cell matches.
    EXPECT_EQ(ilk, (QStringList{u"1"_s, gorevliler[0].ad, gorevliler[0].brans, QString::number(gorevliler[0].komisyon),
                                QString::number(gorevliler[0].gozcu), QString(), QString()}));
    EXPECT_EQ(b.tablolar().size(), 2); // no change table while nothing was changed
}

// After an approved change of an assignee 03 lists it, 04 shows the deputy's duty as unpaid;
// producing 03 again unchanged opens no new version.
TEST_F(Uretici, OnayliGorevliDegisikligi)
{
    yardimciya_devret(o);
    const QList<OkunanBelge> b = o.uret({u"03_gorevlendirme_cizelgesi"_s, u"04_gorev_sayac_raporu"_s});
    EXPECT_TRUE(b[0].paragraf(u"Kesinleşmiş planda müdür onayıyla yapılan görevli değişiklikleri:"_s));
    const QList<test::OkunanTablo> tablolar = b[0].tablolar();
    ASSERT_EQ(tablolar.size(), 3);
    const hizmet::GorevliDegisikligiSatiri d = hizmet::gorevli_degisiklikleri(o.db.vt, o.plan_id).first();
    // The columns are subject, date with time, role, the previous person, the new person, approval
    // number and reason. The number is that of the change, 2026/42, not the 2026/41 of the plan's
    // approval.
    EXPECT_EQ(tablolar[2].satirlar[1],
              (QStringList{u"Matematik"_s, tr_tarih(d.tarih) + u' ' + d.saat, u"Komisyon üyesi"_s, d.eski,
                           u"Müdür Yardımcısı"_s, u"2026/42"_s, u"izinli"_s}));
    EXPECT_EQ(tablolar[2].genislikler, (QList<int>{2724, 1816, 1513, 2421, 2421, 1513, 2724}));

    const auto yardimci_satiri = [&](const OkunanBelge& rapor) {
        // The tables need a name here: looping over rapor.tablolar()[0].satirlar directly would,
        // before C++23, leave the loop on rows of a destroyed temporary.
        const QList<test::OkunanTablo> tablolar = rapor.tablolar();
        for (const QStringList& s : tablolar[0].satirlar)
            if (s[0] == u"Müdür Yardımcısı"_s)
                return s;
        // An empty list stands for a missing row, and the size check after the call turns it into
        // a failure before any cell is read.
        return QStringList();
    };
    const QStringList satir = yardimci_satiri(b[1]);
    ASSERT_EQ(satir.size(), 9);
    EXPECT_TRUE(satir[2].endsWith(u"+0"_s)) << satir[2];
    EXPECT_EQ(satir[3], u"—"_s);
    EXPECT_EQ(satir[4], u"—"_s);
    EXPECT_EQ(satir[8], u"ücretlendirilemez (yönetici)"_s);

    const auto surumler = [&] { return hizmet::evrak_gecmisi(o.db.vt, QString::number(o.plan_id)).size(); };
    // Counted after 03 was already produced with this content, so an equal count afterwards means
    // the repeat was recognised as unchanged.
    const qsizetype once = surumler();
    o.uret(u"03_gorevlendirme_cizelgesi"_s);
    EXPECT_EQ(surumler(), once);
}

// The duties of a teacher on leave, replaced on the final plan at once, are each a row of the
// change table of 03, in the order they were given, under the one approval number and reason.
TEST_F(Uretici, IzinliGorevlininYedekleriDegisiklikTablosunda)
{
    hizmet::plan_kesinlestir(o.db.vt, o.plan_id, u"2026/41"_s);
    const cekirdek::Plan plan = hizmet::plan_yukle(o.db.vt, o.plan_id).first;
    // The person with the most duties on one day, absent on that day.
    std::map<std::pair<int, QDate>, int> gorevler;
    // A missing key starts at zero in the map, so the count needs no first-time case.
    for (const cekirdek::Gorevlendirme& g : plan.gorevlendirmeler)
        ++gorevler[{g.personel_kimligi, plan.oturum_bul(g.oturum_anahtari)->tarih}];
    // On a tie max_element keeps the first entry, and the map is ordered by person and then day,
    // so the choice is the same for the same stored plan.
    const auto [kisi, gun] = std::max_element(gorevler.begin(), gorevler.end(), [](const auto& a, const auto& b) {
                                 return a.second < b.second;
                             })->first;
    const hizmet::GorevliYoklugu yokluk{kisi, gun, gun, {}, {}, u"raporlu"_s};

    const std::map<int, QString> adlar = hizmet::personel_gorunen_adlari(hizmet::personelleri_getir(o.db.vt, false));
    QList<hizmet::YedekSecimi> secimler;
    QList<QStringList> beklenen;
    for (const hizmet::YedekOnerisi& y : hizmet::yedek_gorevlileri_oner(o.db.vt, plan, yokluk)) {
        // Duties with no suggested replacement are left out of both lists, which keeps the applied
        // choices and the expected rows in step.
        if (!y.yeni_kimlik)
            continue;
        secimler.append({y.oturum_anahtari, y.eski_kimlik, *y.yeni_kimlik});
        const cekirdek::Oturum& s = *plan.oturum_bul(y.oturum_anahtari);
        // A practical exam is marked here with "(uygulama)", shorter than the "(uygulama sınavı)"
        // of the duty schedule.
        const QString ders =
            s.oturum_turu == cekirdek::OturumTuru::UYGULAMA ? s.ders_adi + u" (uygulama)"_s : s.ders_adi;
        beklenen.append({ders, tr_tarih(s.tarih) + u' ' + s.saat.toString(u"HH:mm"_s),
                         y.rol == cekirdek::GorevRolu::GOZCU ? u"Gözcü"_s : u"Komisyon üyesi"_s,
                         adlar.at(y.eski_kimlik), adlar.at(*y.yeni_kimlik), u"2026/43"_s, u"raporlu"_s});
    }
    // With fewer than two replacements, neither several rows under one approval nor their order
    // would be tested.
    ASSERT_GE(secimler.size(), 2);
    ASSERT_TRUE(hizmet::kesin_planda_yedekleri_uygula(o.db.vt, o.plan_id, yokluk, secimler, u"2026/43"_s).uygulandi);

    const OkunanBelge b = o.uret(u"03_gorevlendirme_cizelgesi"_s);
    EXPECT_TRUE(b.paragraf(u"Kesinleşmiş planda müdür onayıyla yapılan görevli değişiklikleri:"_s));
    const QList<test::OkunanTablo> tablolar = b.tablolar();
    ASSERT_EQ(tablolar.size(), 3);
    // The rows after the header are compared as a whole list, so an extra, missing or misplaced
    // row fails too.
    EXPECT_EQ(tablolar[2].satirlar.mid(1), beklenen);
}

// The change table tells two people of one name apart by their branch, as the commission cells do.
TEST_F(Uretici, DegisiklikTablosundaAdaslarBranslariyla)
{
    const cekirdek::Gorevlendirme g = yardimciya_devret(o);
    // Run at once so that the result can be const. If nobody matches, the empty person returned is
    // stopped by the branch check below.
    const cekirdek::Personel eski = [&] {
        for (const cekirdek::Personel& p : hizmet::personelleri_getir(o.db.vt))
            if (p.kimlik == g.personel_kimligi)
                return p;
        return cekirdek::Personel{};
    }();
    ASSERT_FALSE(eski.brans.isEmpty());
    // The names become equal only after the change was recorded, so the branch has to be added
    // when the document is produced, not when the duty is handed over.
    hizmet::test::adas_yap(o.db.vt, o.okul.personel.at(u"Rehber"_s), eski.ad);

    const QStringList satir = o.uret(u"03_gorevlendirme_cizelgesi"_s).tablolar().at(2).satirlar.at(1);
    EXPECT_EQ(satir[3], u"%1 (%2)"_s.arg(eski.ad, eski.brans));
    EXPECT_EQ(satir[4], u"Müdür Yardımcısı"_s);
}

TEST_F(Uretici, SayacRaporuTaslakUyarisiVeBosYil)
{
    const OkunanBelge dolu = o.uret(u"04_gorev_sayac_raporu"_s);
    EXPECT_TRUE(dolu.paragraf(u"2026-2027 Öğretim Yılı — üç sınav dönemi toplamı"_s));
    const OkunanParagraf* uyari = dolu.paragraf(u"TASLAK VERİ — şu dönemlerin planı henüz müdür onayıyla "
                                                u"kesinleşmemiştir: Eylül. Sayılar plan değiştikçe değişebilir."_s);
    // Fatal, because the pointer is null when no paragraph has this text and is used on the next
    // line.
    ASSERT_TRUE(uyari);
    EXPECT_TRUE(uyari->kutulu);
    EXPECT_TRUE(dolu.tum_metin().contains(TOPLU_SOZLESME_NOTU + u" Aynı toplu sözleşmelerin"_s));
    EXPECT_FALSE(dolu.tum_metin().contains(u"Henüz görevlendirme yapılmamıştır."_s));
    // mid returns its own list, which the loop keeps alive although the tables it was taken from
    // are temporary.
    for (const QStringList& s : dolu.tablolar()[0].satirlar.mid(1)) {
        EXPECT_TRUE(s[2].contains(u'+')) << s[2]; // every duty is in Eylül
        EXPECT_EQ(s[7].toInt(), s[5].toInt() + s[6].toInt());
    }

    // The report covers the year, not the plan it is produced with: with the only plan deleted
    // nobody has a duty.
    hizmet::plan_sil(o.db.vt, o.plan_id);
    const QString yol = o.klasor.filePath(u"bos.docx"_s);
    // Called directly with a path of its own, and with the id of the plan just deleted: the report
    // must still be written, with a "Kayıt yok" row in place of people.
    gorev_sayac_raporu(o.db.vt, o.plan_id, yol);
    const OkunanBelge bos = test::belge_oku(yol);
    EXPECT_EQ(bos.tablolar()[0].satirlar[1][0], u"Kayıt yok"_s);
    EXPECT_TRUE(bos.paragraf(u"Henüz görevlendirme yapılmamıştır. Sınav Planı adımında planı üretip kaydettikten "
                             u"sonra bu rapor dolacaktır."_s));
    // The warning names periods whose plan is still a draft; with no plan left there is no period
    // to name.
    EXPECT_FALSE(bos.tum_metin().contains(u"TASLAK VERİ"_s));
}
