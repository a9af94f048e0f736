// Document queries of a plan, the public lists without plain names, the handover of exam papers
// with its deadline, and the versions of produced documents.
#include "destek_hizmet.h"
#include "destek_kayitlar.h"
#include "veri/hizmet/hizmet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace hizmet;
using namespace hizmet::test;
using cekirdek::GorevRolu;
using cekirdek::OturumTuru;

namespace {

constexpr GorevRolu K = GorevRolu::KOMISYON_UYESI;
constexpr GorevRolu G = GorevRolu::GOZCU;
const QDate PAZARTESI(2026, 9, 14);
const QDate SALI(2026, 9, 15);

// One final plan with three sessions, written so that the order of insertion differs from
// every order the queries must produce, beside rows that must stay out of it.
struct Ornek {
    qint64 plan = 0;
    qint64 uygulama = 0;  // Monday 13:30, no hall
    qint64 matematik = 0; // Tuesday 09:00, halls Z-12 then B-3, students seated in halls
    qint64 fizik = 0;     // Tuesday 10:00, halls B-3 then Z-12, student without a hall (older plan)
    qint64 silinen = 0;   // deleted session of the plan
    qint64 zehra = 0, cem = 0, cetin = 0, dilek = 0;
};

// Writes the whole example through one connection and returns the ids, so the tests can name rows
// without relying on particular id values.
Ornek ornek_plan(const veri::Veritabani& vt)
{
    return vt.baglan([](veri::Baglanti& b) {
        Ornek o;
        // Staff go in as Zehra, Çetin, Dilek, Cem, while Turkish name order is Cem, Çetin, Dilek,
        // Zehra; a query that forgets to sort is therefore noticed.
        o.zehra = personel_yaz(b, u"Zehra Ak"_s);
        o.cetin = personel_yaz(b, u"Çetin Bal"_s, u"Müdür Yardımcısı"_s);
        o.dilek = personel_yaz(b, u"Dilek Su"_s);
        o.cem = personel_yaz(b, u"Cem Er"_s);
        const qint64 mat = ders_yaz(b, u"Matematik"_s);
        // Only this course gets a branch. The Fizik sessions keep none, which is why their
        // expected rows have an empty branch.
        b.calistir(u"UPDATE ders SET brans = 'Matematik' WHERE id = ?"_s, {mat});
        const qint64 fiz = ders_yaz(b, u"Fizik"_s);
        const qint64 z12 = salon_yaz(b, u"Z-12"_s);
        const qint64 b3 = salon_yaz(b, u"B-3"_s);
        // The numbers 100, 7 and 99 are already in text order here. Only a numeric sort gives 7,
        // 99, 100, as the public chart expects.
        const qint64 melis = ogrenci_yaz(b, u"100"_s, u"Melis Acar"_s, u"10/A"_s, 10);
        // The lower-case first letter is deliberate input for the masking, where a Turkish "i" has
        // to become "İ" and not "I".
        const qint64 ismet = ogrenci_yaz(b, u"7"_s, u"ismet Özkan"_s, u"11/B"_s, 11);
        const qint64 ayse = ogrenci_yaz(b, u"99"_s, u"Ayşe Nur Demir"_s, u"9/C"_s, 9);

        o.plan = plan_yaz(b, u"P1"_s, u"kesin"_s);
        // No time is written for this session, unlike the other two listed ones, so the expected
        // 09:00 comes from what oturum_yaz stores by itself.
        o.matematik = oturum_yaz(b, o.plan, mat, SALI, u"10,11"_s);
        oturuma_salon_ekle(b, o.matematik, z12);
        oturuma_salon_ekle(b, o.matematik, b3);
        oturuma_yerlestir(b, o.matematik, melis, z12);
        oturuma_yerlestir(b, o.matematik, ismet, b3);
        gorev_yaz(b, o.matematik, o.zehra, u"komisyon_uyesi"_s);
        gorev_yaz(b, o.matematik, o.cem, u"komisyon_uyesi"_s);
        // Invigilators are bound to one hall each, Çetin to Z-12 and Dilek to B-3, while the
        // commission members above have no hall of their own.
        gozcu_yaz(b, o.matematik, o.cetin, z12);
        gozcu_yaz(b, o.matematik, o.dilek, b3);

        o.fizik = oturum_yaz(b, o.plan, fiz, SALI, u"9"_s);
        oturum_saati_yaz(b, o.fizik, u"10:00"_s);
        oturuma_salon_ekle(b, o.fizik, b3);
        oturuma_salon_ekle(b, o.fizik, z12);
        // Placed without a hall although the session has two. The queries then differ: the
        // session's student list shows no hall, the public chart shows both.
        oturuma_yerlestir(b, o.fizik, ayse);
        gorev_yaz(b, o.fizik, o.dilek, u"komisyon_uyesi"_s);
        gorev_yaz(b, o.fizik, o.cetin, u"komisyon_uyesi"_s);

        o.uygulama = oturum_yaz(b, o.plan, mat, PAZARTESI, u"10"_s, u"uygulama"_s);
        oturum_saati_yaz(b, o.uygulama, u"13:30"_s);
        oturuma_yerlestir(b, o.uygulama, melis);
        gorev_yaz(b, o.uygulama, o.zehra, u"komisyon_uyesi"_s);
        gorev_yaz(b, o.uygulama, o.cem, u"komisyon_uyesi"_s);

        // The deleted session keeps a student and a duty. If a query ignored silindi_mi, ismet
        // would gain an exam and Zehra an invigilation.
        o.silinen = oturum_yaz(b, o.plan, fiz, PAZARTESI);
        oturuma_yerlestir(b, o.silinen, ismet);
        gorev_yaz(b, o.silinen, o.zehra, u"gozcu"_s);
        b.calistir(u"UPDATE oturum SET silindi_mi = 1 WHERE id = ?"_s, {o.silinen});

        // Another plan reuses a course, a student and a teacher of the first one, so a query that
        // does not filter by plan would return extra rows.
        const qint64 baska = oturum_yaz(b, plan_yaz(b, u"P2"_s), fiz, QDate(2027, 2, 2));
        oturuma_yerlestir(b, baska, ayse);
        gorev_yaz(b, baska, o.zehra, u"gozcu"_s);
        return o;
    });
}

// Every text of the public student chart.
QStringList cizelge_metinleri(const QList<IlanOgrencisi>& cizelge)
{
    QStringList metinler;
    for (const IlanOgrencisi& o : cizelge) {
        metinler << o.okul_no << o.etiket << o.sube;
        for (const IlanSinavi& s : o.sinavlar)
            metinler << s.etiket << s.salonlar;
    }
    return metinler;
}

} // namespace

TEST(EvrakSorgulari, PlanOturumlari_TarihSaatDersSirasi_SalonSirasi_GorevliSirasi)
{
    SemaliVeritabani gv;
    const Ornek o = ornek_plan(gv.vt);
    // The last field is the hall of the duty; it stays empty for commission members even when the
    // session has halls.
    const OturumGorevlisi cem{u"Cem Er"_s, K, u"Matematik"_s, {}};
    const OturumGorevlisi zehra{u"Zehra Ak"_s, K, u"Matematik"_s, {}};
    // Sessions come by date and time, though the practical one was inserted after the two written
    // ones. Halls keep the order in which they were attached. Commission members precede
    // invigilators and are sorted by name; the invigilators follow B-3 before Z-12, which puts
    // Dilek ahead of Çetin. The number after them counts students, and stored grades "10,11"
    // appear as "10/11".
    EXPECT_EQ(
        plan_oturumlari(gv.vt, o.plan),
        (QList<PlanOturumu>{
            {o.uygulama,
             u"10"_s,
             u"Matematik"_s,
             OturumTuru::UYGULAMA,
             PAZARTESI,
             u"13:30"_s,
             40,
             u"Matematik"_s,
             {},
             {cem, zehra},
             1,
             u"10 Matematik (uygulama)"_s},
            {o.matematik,
             u"10/11"_s,
             u"Matematik"_s,
             OturumTuru::YAZILI,
             SALI,
             u"09:00"_s,
             40,
             u"Matematik"_s,
             {u"Z-12"_s, u"B-3"_s},
             {cem, zehra, {u"Dilek Su"_s, G, u"Matematik"_s, u"B-3"_s}, {u"Çetin Bal"_s, G, u"Matematik"_s, u"Z-12"_s}},
             2,
             u"10/11 Matematik"_s},
            {o.fizik,
             u"9"_s,
             u"Fizik"_s,
             OturumTuru::YAZILI,
             SALI,
             u"10:00"_s,
             40,
             {},
             {u"B-3"_s, u"Z-12"_s},
             {{u"Çetin Bal"_s, K, u"Matematik"_s, {}}, {u"Dilek Su"_s, K, u"Matematik"_s, {}}},
             1,
             u"9 Fizik"_s},
        }));
    // The public calendar lists the same sessions in the same order but joins the halls into one
    // text and carries no staff names.
    EXPECT_EQ(ilan_takvimi(gv.vt, o.plan),
              (QList<IlanOturumu>{
                  {u"10"_s,
                   u"Matematik"_s,
                   OturumTuru::UYGULAMA,
                   PAZARTESI,
                   u"13:30"_s,
                   40,
                   {},
                   u"10 Matematik (uygulama)"_s},
                  {u"10/11"_s, u"Matematik"_s, OturumTuru::YAZILI, SALI, u"09:00"_s, 40, u"Z-12, B-3"_s,
                   u"10/11 Matematik"_s},
                  {u"9"_s, u"Fizik"_s, OturumTuru::YAZILI, SALI, u"10:00"_s, 40, u"B-3, Z-12"_s, u"9 Fizik"_s},
              }));
    // The running number starts at 1 in each session. Sorting by school number would have put 7
    // before 100 here.
    EXPECT_EQ(oturum_ogrencileri(gv.vt, o.matematik),
              (QList<OturumOgrencisi>{{1, u"100"_s, u"Melis Acar"_s, u"10/A"_s, u"Z-12"_s},
                                      {2, u"7"_s, u"ismet Özkan"_s, u"11/B"_s, u"B-3"_s}}));
    EXPECT_EQ(oturum_ogrencileri(gv.vt, o.fizik),
              (QList<OturumOgrencisi>{{1, u"99"_s, u"Ayşe Nur Demir"_s, u"9/C"_s, {}}}));
    // ismet is still placed in the deleted session, so the empty list comes from the deletion mark
    // and not from missing rows.
    EXPECT_TRUE(oturum_ogrencileri(gv.vt, o.silinen).isEmpty());
}

TEST(EvrakSorgulari, KisiBazliGorevler_TurkceAdSirasi_GozcuKendiSalonu_KomisyonOturumSalonlari)
{
    SemaliVeritabani gv;
    const Ornek o = ornek_plan(gv.vt);
    const QString mat = u"Matematik"_s;
    const QString ogretmen = u"Öğretmen"_s;
    // Commission duties are the same for whoever holds them, so they are shared between the
    // expected people. They carry all halls of the session as one text, or none for the practical
    // exam; an invigilation carries just the hall assigned to that person.
    const KisiGorevi uyg_k{PAZARTESI, u"13:30"_s, 40, u"10 Matematik (uygulama)"_s, K, {}};
    const KisiGorevi mat_k{SALI, u"09:00"_s, 40, u"10/11 Matematik"_s, K, u"Z-12, B-3"_s};
    const KisiGorevi fiz_k{SALI, u"10:00"_s, 40, u"9 Fizik"_s, K, u"B-3, Z-12"_s};
    // Code-point order would put "Çetin" after "Zehra".
    EXPECT_EQ(
        kisi_bazli_gorevler(gv.vt, o.plan),
        (QList<KisiGorevleri>{
            {o.cem, u"Cem Er"_s, mat, ogretmen, {uyg_k, mat_k}},
            {o.cetin,
             u"Çetin Bal"_s,
             mat,
             u"Müdür Yardımcısı"_s,
             {{SALI, u"09:00"_s, 40, u"10/11 Matematik"_s, G, u"Z-12"_s}, fiz_k}},
            {o.dilek, u"Dilek Su"_s, mat, ogretmen, {{SALI, u"09:00"_s, 40, u"10/11 Matematik"_s, G, u"B-3"_s}, fiz_k}},
            {o.zehra, u"Zehra Ak"_s, mat, ogretmen, {uyg_k, mat_k}},
        }));
    // The last two numbers count commission duties and invigilations. Zehra has 2 and 0: the
    // practical and the Matematik session count, while her invigilations in the deleted session
    // and in plan P2 do not. Counting those would give 2 and 2.
    EXPECT_EQ(gorevli_listesi(gv.vt, o.plan),
              (QList<PlanGorevlisi>{{o.cem, u"Cem Er"_s, mat, ogretmen, 2, 0},
                                    {o.cetin, u"Çetin Bal"_s, mat, u"Müdür Yardımcısı"_s, 1, 1},
                                    {o.dilek, u"Dilek Su"_s, mat, ogretmen, 1, 1},
                                    {o.zehra, u"Zehra Ak"_s, mat, ogretmen, 2, 0}}));
}

TEST(EvrakSorgulari, IlanOgrenciCizelgesi_NumaraSirasi_KendiSalonuYaDaOturumSalonlari)
{
    SemaliVeritabani gv;
    const Ornek o = ornek_plan(gv.vt);
    // Rows follow the school number as a number, and each student's exams follow date and time.
    // Melis sees only her own hall Z-12; Ayşe has no seat in a hall, so both halls of her session
    // are shown; the practical exam has none to show. The deleted session is missing from the row
    // of student 7, and the P2 exam from that of 99.
    EXPECT_EQ(ilan_ogrenci_cizelgesi(gv.vt, o.plan),
              (QList<IlanOgrencisi>{
                  {u"7"_s, u"7 — İ**** Ö****"_s, u"11/B"_s, {{u"10/11 Matematik"_s, SALI, u"09:00"_s, u"B-3"_s}}},
                  {u"99"_s, u"99 — A*** N** D****"_s, u"9/C"_s, {{u"9 Fizik"_s, SALI, u"10:00"_s, u"B-3, Z-12"_s}}},
                  {u"100"_s,
                   u"100 — M**** A***"_s,
                   u"10/A"_s,
                   {{u"10 Matematik (uygulama)"_s, PAZARTESI, u"13:30"_s, {}},
                    {u"10/11 Matematik"_s, SALI, u"09:00"_s, u"Z-12"_s}}},
              }));
    // Without a format argument the label above holds number and masked name; these two formats
    // each keep one half of it. The first row is student 7 in both cases.
    EXPECT_EQ(ilan_ogrenci_cizelgesi(gv.vt, o.plan, u"yalniz_no"_s).first().etiket, u"7"_s);
    EXPECT_EQ(ilan_ogrenci_cizelgesi(gv.vt, o.plan, u"yalniz_maskeli_ad"_s).first().etiket, u"İ**** Ö****"_s);
}

TEST(EvrakSorgulari, IlanOgrenciCizelgesi_HicbirGosterimdeAcikAdYok)
{
    SemaliVeritabani gv;
    const Ornek o = ornek_plan(gv.vt);
    // The names are split into words, so a label that leaked just a surname or a middle name would
    // be caught as well.
    const QStringList ad_parcalari = {u"Melis"_s, u"Acar"_s, u"ismet"_s, u"Özkan"_s, u"Ayşe"_s, u"Nur"_s, u"Demir"_s};
    // Runs over the list of formats itself instead of naming them, so a format added to that list
    // is checked here without changing the test.
    for (const AnahtarAdi& gosterim : OGRENCI_GOSTERIMI) {
        SCOPED_TRACE(gosterim.anahtar.toStdString());
        const QStringList metinler = cizelge_metinleri(ilan_ogrenci_cizelgesi(gv.vt, o.plan, gosterim.anahtar));
        // An empty chart would let the inner loops pass without comparing anything.
        ASSERT_FALSE(metinler.isEmpty());
        for (const QString& metin : metinler) {
            for (const QString& parca : ad_parcalari)
                EXPECT_FALSE(metin.contains(parca, Qt::CaseInsensitive)) << metin.toStdString();
        }
    }
}

TEST(EvrakSorgulari, OgrenciEtiketi_GosterimBicimleri_GecersizBicimReddedilir)
{
    struct Durum {
        QString gosterim;
        QString beklenen;
    };
    // Two words of 5 and 4 letters keep their initials; a leading "i" becomes "İ".
    const QList<Durum> durumlar = {
        {u"no_ve_maskeli_ad"_s, u"1234 — M**** A***"_s},
        {u"yalniz_no"_s, u"1234"_s},
        {u"yalniz_maskeli_ad"_s, u"M**** A***"_s},
    };
    // The input is lower case with two spaces between the words: the initials come out as capitals
    // and the gap shrinks to a single space.
    for (const Durum& d : durumlar)
        EXPECT_EQ(ogrenci_etiketi_uret(u"1234"_s, u"melis  acar"_s, d.gosterim), d.beklenen);
    // Six letters give the initial and five stars, so the mask keeps the length of the word.
    EXPECT_EQ(ogrenci_etiketi_uret(u"5"_s, u"ilknur"_s, u"yalniz_maskeli_ad"_s), u"İ*****"_s);

    SemaliVeritabani gv;
    const Ornek o = ornek_plan(gv.vt);
    // "acik_ad", which is not among the formats, is refused with the same message whether the
    // label is built directly or through the chart below.
    reddedilir(
        gv.vt, [&] { ogrenci_etiketi_uret(u"1234"_s, u"Melis Acar"_s, u"acik_ad"_s); },
        u"Geçersiz öğrenci gösterim biçimi."_s);
    reddedilir(
        gv.vt, [&] { ilan_ogrenci_cizelgesi(gv.vt, o.plan, u"acik_ad"_s); }, u"Geçersiz öğrenci gösterim biçimi."_s);
}

TEST(EvrakSorgulari, BilinmeyenPlan_BosListeler)
{
    SemaliVeritabani gv;
    // The tables are filled on purpose. In an empty database the lists would be empty whatever the
    // plan filter did.
    ornek_plan(gv.vt);
    const qint64 yok = 999;
    EXPECT_TRUE(plan_oturumlari(gv.vt, yok).isEmpty());
    EXPECT_TRUE(ilan_takvimi(gv.vt, yok).isEmpty());
    EXPECT_TRUE(ilan_ogrenci_cizelgesi(gv.vt, yok).isEmpty());
    EXPECT_TRUE(gorevli_listesi(gv.vt, yok).isEmpty());
    EXPECT_TRUE(kisi_bazli_gorevler(gv.vt, yok).isEmpty());
    EXPECT_TRUE(teslim_cizelgesi(gv.vt, yok).isEmpty());
    // The summary has no list to leave empty; for an unknown plan it equals a default-constructed
    // one and raises no error.
    EXPECT_EQ(teslim_ozeti(gv.vt, yok, SALI), TeslimOzeti{});
}

TEST(EvrakTeslim, Cizelge_BeklenenUcEvraktanSonraKayitliEkler_AdlarVeDenetim)
{
    SemaliVeritabani gv;
    const Ornek o = ornek_plan(gv.vt);
    // Zero is a real count and must come back as 0, not as "not given"; the blanks around the note
    // are trimmed before it is stored.
    const TeslimGirdisi girdi{o.zehra, o.cetin, 0, u"  2 öğrenci  "_s, SALI};
    teslim_kaydet(gv.vt, o.matematik, u"kopya_tutanagi"_s, girdi);
    teslim_kaydet(gv.vt, o.matematik, u"sinav_kagitlari"_s, {o.cem, o.dilek, 28, {}, QDate(2026, 9, 16)});
    teslim_kaydet(gv.vt, o.matematik, u"diger"_s, {o.cem, o.dilek, std::nullopt, {}, SALI});

    const QList<TeslimSatiri> cizelge = teslim_cizelgesi(gv.vt, o.plan);
    // Three sessions with three expected papers each make 9 rows. The exam papers recorded above
    // fill one of those, while "diger" and "kopya_tutanagi" are not expected and add a row each,
    // which gives 11.
    ASSERT_EQ(cizelge.size(), 11);
    QStringList turler;
    for (const TeslimSatiri& s : cizelge)
        turler.append(u"%1:%2"_s.arg(s.oturum_id).arg(s.evrak_turu));
    // Builds the expected "session:paper" keys of one session, the papers of BEKLENEN_EVRAK first
    // and the extra ones after them.
    const auto beklenen = [](qint64 oturum, QStringList ekler = {}) {
        QStringList liste;
        for (const QString& tur : BEKLENEN_EVRAK + ekler)
            liste.append(u"%1:%2"_s.arg(oturum).arg(tur));
        return liste;
    };
    // The extras stand as "diger" before "kopya_tutanagi", the reverse of how they were recorded,
    // so insertion order does not decide.
    EXPECT_EQ(turler,
              beklenen(o.uygulama) + beklenen(o.matematik, {u"diger"_s, u"kopya_tutanagi"_s}) + beklenen(o.fizik));

    const cekirdek::Tatiller tatiller{};
    const QString etiket = u"10/11 Matematik"_s;
    // The practical session takes rows 0 to 2, so row 3 is the first paper of Matematik, rows 4
    // and 5 its other expected papers and rows 6 and 7 its extras. The two names are the person
    // handing over, then the one receiving.
    EXPECT_EQ(cizelge[3], (TeslimSatiri{o.matematik,
                                        etiket,
                                        SALI,
                                        u"sinav_kagitlari"_s,
                                        28,
                                        u"2026-09-16"_s,
                                        u"Cem Er"_s,
                                        u"Dilek Su"_s,
                                        {},
                                        tatiller}));
    // An expected paper without a record still has a row; count, date, names and note keep their
    // defaults.
    EXPECT_EQ(cizelge[4], (TeslimSatiri{o.matematik, etiket, SALI, u"komisyon_tutanagi"_s}));
    EXPECT_EQ(cizelge[7], (TeslimSatiri{o.matematik, etiket, SALI, u"kopya_tutanagi"_s, 0, u"2026-09-15"_s,
                                        u"Zehra Ak"_s, u"Çetin Bal"_s, u"2 öğrenci"_s, tatiller}));
    EXPECT_EQ(cizelge[7].evrak_adi(), u"Kopya tutanağı"_s);
    EXPECT_EQ(cizelge[5].evrak_adi(), u"Yoklama / salon listesi"_s);
    // A paper type without a display name falls back to its key, so a row with such a type still
    // shows something readable.
    EXPECT_EQ((TeslimSatiri{.evrak_turu = u"eski_tur"_s}).evrak_adi(), u"eski_tur"_s);

    // Each handover leaves one audit entry holding the session id and the paper type, in the order
    // of the calls and not in that of the chart.
    EXPECT_EQ(denetimler(gv.vt),
              (QList<Denetim>{{u"evrak_teslim"_s, o.matematik, u"teslim_alindi"_s, u"kopya_tutanagi"_s},
                              {u"evrak_teslim"_s, o.matematik, u"teslim_alindi"_s, u"sinav_kagitlari"_s},
                              {u"evrak_teslim"_s, o.matematik, u"teslim_alindi"_s, u"diger"_s}}));
}

TEST(EvrakTeslim, IkiKezKayit_GeriAl_YenidenKayit_CiftTekSatirdaKalir)
{
    SemaliVeritabani gv;
    const Ornek o = ornek_plan(gv.vt);
    // Reads the table directly because the chart hides withdrawn records. The rowid in the text
    // shows whether the same row is used again or a second one appears.
    const auto satirlar = [&] {
        return gv.vt.oku([&](veri::Baglanti& b) {
            QStringList liste;
            for (const veri::Satir& s : b.satirlar(u"SELECT rowid, adet, teslim_eden_personel_id, teslim_at, "
                                                   u"silindi_mi FROM evrak_teslim ORDER BY rowid"_s))
                liste.append(u"%1 %2 %3 %4 %5"_s.arg(s.metin(u"rowid"), s.metin(u"adet"),
                                                     s.metin(u"teslim_eden_personel_id"), s.metin(u"teslim_at"),
                                                     s.metin(u"silindi_mi")));
            return liste;
        });
    };
    // Index 3 is the exam papers row of the Matematik session, after the three rows of the
    // practical one. It is read anew on each call, so it reflects the latest write.
    const auto satir = [&] { return teslim_cizelgesi(gv.vt, o.plan)[3]; };
    const QString tur = u"sinav_kagitlari"_s;

    teslim_kaydet(gv.vt, o.matematik, tur, {o.zehra, o.cem, 20, {}, SALI});
    teslim_kaydet(gv.vt, o.matematik, tur, {o.dilek, o.cem, 25, {}, QDate(2026, 9, 16)});
    // The second handover for the same session and paper overwrote the first: still row 1, now
    // with 25 papers, Dilek and the later date.
    EXPECT_EQ(satirlar(), (QStringList{u"1 25 %1 2026-09-16 0"_s.arg(o.dilek)}));
    // The day asked about is two weeks past the deadline, yet a recorded handover is not reported
    // as late.
    EXPECT_EQ(satir().durum(QDate(2026, 9, 30)), u"teslim alındı"_s);

    teslim_geri_al(gv.vt, o.matematik, tur);
    // Withdrawing only sets the deletion mark; count, person and date stay in the row.
    EXPECT_EQ(satirlar(), (QStringList{u"1 25 %1 2026-09-16 1"_s.arg(o.dilek)}));
    // For the chart the withdrawn record does not exist: the row equals one that was not handed
    // over, so on 30 September it turns late.
    EXPECT_EQ(satir(), (TeslimSatiri{o.matematik, u"10/11 Matematik"_s, SALI, tur}));
    EXPECT_EQ(satir().durum(QDate(2026, 9, 30)), u"gecikti"_s);

    teslim_kaydet(gv.vt, o.matematik, tur, {o.zehra, o.cem, std::nullopt, {}, QDate(2026, 9, 17)});
    // Recording again clears the mark on the same row. The missing count replaces the old 25
    // instead of keeping it, which is why two spaces stand next to each other in the expected
    // text.
    EXPECT_EQ(satirlar(), (QStringList{u"1  %1 2026-09-17 0"_s.arg(o.zehra)}));
    EXPECT_EQ(satir().adet, std::nullopt);

    const QString m = QString::number(o.matematik);
    QStringList islemler;
    for (const Denetim& d : denetimler(gv.vt))
        islemler.append(u"%1/%2/%3/%4"_s.arg(d.tablo).arg(d.kayit_id).arg(d.islem, d.ayrinti));
    // The table holds a single row, but the audit keeps all four steps, including the handover
    // that was overwritten and the withdrawal.
    EXPECT_EQ(islemler, (QStringList{u"evrak_teslim/%1/teslim_alindi/sinav_kagitlari"_s.arg(m),
                                     u"evrak_teslim/%1/teslim_alindi/sinav_kagitlari"_s.arg(m),
                                     u"evrak_teslim/%1/teslim_geri_alindi/sinav_kagitlari"_s.arg(m),
                                     u"evrak_teslim/%1/teslim_alindi/sinav_kagitlari"_s.arg(m)}));
}

TEST(EvrakTeslim, Reddedilenler_SiraylaDenetlenir_HicbirSeyYazilmaz)
{
    SemaliVeritabani gv;
    const Ornek o = ornek_plan(gv.vt);
    struct Durum {
        qint64 oturum;
        QString tur;
        TeslimGirdisi girdi;
        QString ileti;
    };
    const QString ayni_kisi = u"Evrakı teslim eden ile teslim alan aynı kişi olamaz (TS-03)."_s;
    const QString secilmeli = u"Teslim eden ve teslim alan görevli seçilmelidir."_s;
    // Several rows break more than one rule, and the message shows which check comes first. The
    // first has an unknown paper type, the same person twice and a count of -1, yet only the type
    // is reported; then come the missing person, the same person and the negative count. A deleted
    // session is answered like one that does not exist. The last row is exactly one year early, so
    // day and month match and only the year reveals it.
    const QList<Durum> durumlar = {
        {o.matematik, u"soru_kagidi"_s, {o.zehra, o.zehra, -1}, u"Geçersiz evrak türü."_s},
        {o.matematik, u"sinav_kagitlari"_s, {std::nullopt, o.cem}, secilmeli},
        {o.matematik, u"sinav_kagitlari"_s, {o.zehra, std::nullopt, -1}, secilmeli},
        {o.matematik, u"sinav_kagitlari"_s, {o.zehra, o.zehra, -1}, ayni_kisi},
        {o.matematik, u"sinav_kagitlari"_s, {o.zehra, o.cem, -1}, u"Adet negatif olamaz."_s},
        {999, u"sinav_kagitlari"_s, {o.zehra, o.cem, 3}, u"Oturum bulunamadı."_s},
        {o.silinen, u"sinav_kagitlari"_s, {o.zehra, o.cem, 3}, u"Oturum bulunamadı."_s},
        {o.matematik,
         u"sinav_kagitlari"_s,
         {o.zehra, o.cem, 3, {}, PAZARTESI},
         u"Sınav evrakı sınav yapılmadan teslim alınamaz: 10/11 Matematik sınavı 15.09.2026 tarihinde, seçilen "
         u"teslim tarihi 14.09.2026. Teslim tarihini sınav günü ya da sonrası olarak seçin."_s},
        {o.uygulama,
         u"kopya_tutanagi"_s,
         {o.zehra, o.cem, std::nullopt, {}, QDate(2025, 9, 14)},
         u"Sınav evrakı sınav yapılmadan teslim alınamaz: 10 Matematik (uygulama) sınavı 14.09.2026 tarihinde, "
         u"seçilen teslim tarihi 14.09.2025. Teslim tarihini sınav günü ya da sonrası olarak seçin."_s},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ileti.toStdString());
        reddedilir(
            gv.vt, [&] { teslim_kaydet(gv.vt, d.oturum, d.tur, d.girdi); }, d.ileti);
    }
}

TEST(EvrakTeslim, SonGun_HaftaSonuVeTatilAtlanir_GecikmeYalnizBekleyenlerde)
{
    struct Durum {
        const char* ad;
        QDate sinav;
        cekirdek::Tatiller tatiller;
        QString teslim_at;
        QDate son_gun;
        QDate bugun;
        QString durum;
    };
    // 2 October 2026 is a Friday, so the five dates run over a weekend into Wednesday.
    const QDate cuma(2026, 10, 2), cumartesi(2026, 10, 3), pazartesi(2026, 10, 5), sali(2026, 10, 6),
        carsamba(2026, 10, 7);
    // The deadline is the first day after the exam that is neither weekend nor holiday. For the
    // Friday exam with a Monday holiday, Saturday, Sunday and Monday are skipped and Tuesday
    // remains. On the deadline itself the paper still counts as outstanding; it is late from the
    // following day.
    const QList<Durum> durumlar = {
        {"Friday before a Monday holiday, due Tuesday", cuma, {pazartesi}, {}, sali, sali, u"bekleniyor"_s},
        {"still outstanding on Wednesday", cuma, {pazartesi}, {}, sali, carsamba, u"gecikti"_s},
        {"Saturday session, due Monday", cumartesi, {}, {}, pazartesi, pazartesi, u"bekleniyor"_s},
        {"Saturday session, late on Tuesday", cumartesi, {}, {}, pazartesi, sali, u"gecikti"_s},
        {"Saturday session before a Monday holiday", cumartesi, {pazartesi}, {}, sali, sali, u"bekleniyor"_s},
        {"handed over after the deadline is not late",
         cuma,
         {},
         u"2026-10-07"_s,
         pazartesi,
         carsamba,
         u"teslim alındı"_s},
        {"Monday session, late on Wednesday", pazartesi, {}, {}, sali, carsamba, u"gecikti"_s},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The row is built by hand with just the fields the deadline needs, so son_gun and durum
        // are checked without a database.
        const TeslimSatiri s{.tarih = d.sinav, .teslim_at = d.teslim_at, .tatiller = d.tatiller};
        EXPECT_EQ(s.son_gun(), d.son_gun);
        EXPECT_EQ(s.durum(d.bugun), d.durum);
        // gecikti_mi must agree with the status text in each case, including the paper handed over
        // after its deadline.
        EXPECT_EQ(s.gecikti_mi(d.bugun), d.durum == u"gecikti"_s);
    }
    // Holidays given to the call replace the row's own.
    const TeslimSatiri s{.tarih = cuma, .tatiller = {pazartesi}};
    // By its own Monday holiday this row would be due on Tuesday; the empty set passed in brings
    // the deadline back to Monday.
    EXPECT_EQ(s.son_gun(cekirdek::Tatiller{}), pazartesi);
}

TEST(EvrakTeslim, Ozet_KayitliTatillerleSonGun)
{
    SemaliVeritabani gv;
    const Ornek o = ornek_plan(gv.vt);
    // The Tuesday sessions are due on Wednesday unless it is a holiday; the holiday deleted
    // again no longer counts.
    tatil_ekle(gv.vt, QDate(2026, 9, 16), u"Yerel tatil"_s);
    // If the deleted holiday still counted, the Tuesday sessions would be due on the 18th and the
    // checks below would fail.
    tatil_sil(gv.vt, tatil_ekle(gv.vt, QDate(2026, 9, 17)));
    // A paper beyond the expected ones: it raises the total from 9 to 10 and is handed over at the
    // same time.
    teslim_kaydet(gv.vt, o.fizik, u"kopya_tutanagi"_s, {o.cem, o.zehra, 1, {}, SALI});
    // The handover date lies after all days asked about below, but the paper counts as handed over
    // on each of them, since the record matters and not its date.
    teslim_kaydet(gv.vt, o.fizik, u"sinav_kagitlari"_s, {o.cem, o.zehra, 1, {}, QDate(2026, 9, 25)});

    const QList<TeslimSatiri> cizelge = teslim_cizelgesi(gv.vt, o.plan);
    // The last row belongs to a Tuesday session: the 16th is a holiday, so it is due on the 17th.
    // The first row belongs to the Monday session, which is due on Tuesday the 15th.
    EXPECT_EQ(cizelge.last().son_gun(), QDate(2026, 9, 17));
    EXPECT_EQ(cizelge.first().son_gun(), QDate(2026, 9, 15));
    struct Durum {
        QDate gun;
        TeslimOzeti ozet;
    };
    // The numbers are total, handed over, late and still waiting. Eight papers are outstanding:
    // three of Monday's session, three of Matematik and two of Fizik. On the 15th none is late, on
    // the 16th Monday's three are, and on the 18th all eight, as the deadline of the 17th has
    // passed too.
    const QList<Durum> durumlar = {
        {QDate(2026, 9, 15), {10, 2, 0, 8}},
        {QDate(2026, 9, 16), {10, 2, 3, 5}},
        {QDate(2026, 9, 18), {10, 2, 8, 0}},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(teslim_ozeti(gv.vt, o.plan, d.gun), d.ozet) << d.gun.toString(Qt::ISODate).toStdString();
}

TEST(BelgeSurumu, AyniIcerikTekSurum_TaslaktanKesineOnaylanir_DegisenOnayliBelgeFoyTasir)
{
    SemaliVeritabani gv;
    const QString plan = u"7"_s;
    const QString tur = u"01_sinav_programi"_s;
    // Stand for three different contents; 64 characters is the length of a SHA-256 digest in
    // hexadecimal.
    const QString a = QString(64, u'a'), b = QString(64, u'b'), c = QString(64, u'c');

    // Draft: the same content twice is one version; changed content opens version 2 without a
    // note, since nothing approved was replaced.
    const qint64 v1 = evrak_surumu_kaydet(gv.vt, tur, plan, u"/evrak/01.docx"_s, a);
    // The path differs but the digest is the same, so the existing version is returned: content
    // decides about a new version, not where the file lies.
    EXPECT_EQ(evrak_surumu_kaydet(gv.vt, tur, plan, u"/baska/01.docx"_s, a), v1);
    const qint64 v2 = evrak_surumu_kaydet(gv.vt, tur, plan, u"/evrak/01.docx"_s, b);
    EXPECT_NE(v2, v1);
    // The final plan produces the same content: version 2 becomes approved, no new version.
    EXPECT_EQ(evrak_surumu_kaydet(gv.vt, tur, plan, u"/evrak/01.docx"_s, b, true), v2);
    EXPECT_TRUE(onayli_belge_degisiklikleri(gv.vt, plan).isEmpty());
    // An assignee changed after approval: version 3 names both digests.
    const qint64 v3 = evrak_surumu_kaydet(gv.vt, tur, plan, u"/evrak/01.docx"_s, c, true);
    // A second document type and a second plan, both with a digest already known. They must get
    // versions of their own and stay out of the history checked below for this type and plan.
    evrak_surumu_kaydet(gv.vt, u"09_kisi_bazli_gorev_cizelgesi"_s, plan, u"/evrak/09.docx"_s, a);
    evrak_surumu_kaydet(gv.vt, tur, u"8"_s, u"/evrak/01.docx"_s, a);

    // The note names the replaced version with its digest first and the new one second, so b goes
    // before c.
    const QString foy =
        u"Onaylanmış belge değişti — önceki sürüm 2 (SHA-256 %1), yeni sürüm 3 (SHA-256 %2)"_s.arg(b, c);
    // Besides id and number, each line shows whether sha256 equals kaynak_sha256, the id of the
    // preceding version, the approval mark and the change note. A missing note is written as NULL,
    // so that it cannot be confused with an empty one.
    const auto tablo = gv.vt.oku([&](veri::Baglanti& bg) {
        QStringList liste;
        for (const veri::Satir& s : bg.satirlar(u"SELECT id, surum, sha256 = kaynak_sha256 AS ayni, onceki_surum_id, "
                                                u"onaylandi_mi, degisiklik_foyu FROM belge_surumu "
                                                u"WHERE tur = ? AND kayit_anahtari = ? ORDER BY surum"_s,
                                                {tur, plan}))
            liste.append(u"%1 %2 %3 %4 %5 %6"_s.arg(s.metin(u"id"), s.metin(u"surum"), s.metin(u"ayni"),
                                                    s.metin(u"onceki_surum_id"), s.metin(u"onaylandi_mi"),
                                                    s.secimli_metin(u"degisiklik_foyu").value_or(u"NULL"_s)));
        return liste;
    });
    // Version 1 has no predecessor, hence the double space, and stays unapproved. Version 2 was
    // approved in place and has no note, because the version it replaced was a draft. Version 3
    // points to version 2 and carries the note.
    EXPECT_EQ(tablo, (QStringList{u"%1 1 1  0 NULL"_s.arg(v1), u"%1 2 1 %2 1 NULL"_s.arg(v2).arg(v1),
                                  u"%1 3 1 %2 1 %3"_s.arg(v3).arg(v2).arg(foy)}));

    const QList<BelgeDegisikligi> degisiklikler = onayli_belge_degisiklikleri(gv.vt, plan);
    // Only version 3 replaced an approved version, so the list has one entry although the plan has
    // four versions over two document types.
    ASSERT_EQ(degisiklikler.size(), 1);
    EXPECT_EQ(degisiklikler[0].tur, tur);
    EXPECT_EQ(degisiklikler[0].surum, 3);
    EXPECT_EQ(degisiklikler[0].foy, foy);
    // Only checked to be filled, as no date is passed in that could be expected here.
    EXPECT_FALSE(degisiklikler[0].tarih.isEmpty());

    QStringList gecmis;
    for (const BelgeSurumu& s : evrak_gecmisi(gv.vt, plan))
        gecmis.append(u"%1 %2 %3"_s.arg(s.tur).arg(s.surum).arg(s.sha256.left(1)));
    // The history is ordered by document type and then by version. Version 2 appears once although
    // it was produced twice, and the document of plan 8 is absent.
    EXPECT_EQ(gecmis, (QStringList{u"01_sinav_programi 1 a"_s, u"01_sinav_programi 2 b"_s, u"01_sinav_programi 3 c"_s,
                                   u"09_kisi_bazli_gorev_cizelgesi 1 a"_s}));

    // Every production is one file record and one audit record of the version it used.
    const auto kayitlar = gv.vt.oku([](veri::Baglanti& bg) {
        return bg
            .tek_deger(u"SELECT group_concat(belge_surumu_id || ':' || dosya_yolu, ' ') FROM "
                       u"(SELECT * FROM evrak_kaydi WHERE kayit_anahtari = '7' AND tur = '01_sinav_programi' "
                       u"ORDER BY rowid)"_s)
            .metin();
    });
    // Five productions of this document leave five records in call order: two point to version 1,
    // each with its own path, two to version 2 and one to version 3. Reusing a version therefore
    // does not suppress the record.
    EXPECT_EQ(kayitlar,
              u"%1:/evrak/01.docx %1:/baska/01.docx %2:/evrak/01.docx %2:/evrak/01.docx %3:/evrak/01.docx"_s.arg(v1)
                  .arg(v2)
                  .arg(v3));
    const QList<Denetim> izler = denetimler(gv.vt);
    // Five productions of this document plus one each for the other type and the other plan.
    ASSERT_EQ(izler.size(), 7);
    // The second production reused version 1, so its audit entry carries v1 again; the fifth is
    // the one that opened version 3.
    EXPECT_EQ(izler[1], (Denetim{u"evrak_kaydi"_s, v1, u"uretildi"_s, tur}));
    EXPECT_EQ(izler[4], (Denetim{u"evrak_kaydi"_s, v3, u"uretildi"_s, tur}));
}
