// The schema built by the migration scripts: versions, views of live rows, keys and references.
#include "destek_veritabani.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace veri;
using veri::test::GeciciVeritabani;

namespace {

// The script directory comes from a preprocessor macro, which must expand to a string literal for
// QStringLiteral to accept it.
const QString GOCLER = QStringLiteral(KELVORA_GOCLER_KAYNAK);

// A migrated database holding one live row in every table (see ornek_kayitlar).
class Sema : public ::testing::Test {
protected:
    // Runs before each test body; a fatal assertion here makes gtest skip the body, so no test
    // works on a database without its schema.
    void SetUp() override
    {
        // Zero would mean no script was applied, and the inserts of the next line would then find
        // no tables.
        ASSERT_GT(gv.vt.gocleri_uygula(GOCLER), 0);
        gv.vt.baglan([](Baglanti& b) { veri::test::ornek_kayitlar(b); });
    }

    // Runs one statement in its own write block, so it is committed on return and a later say()
    // sees it. An exception leaves through here after the rollback, which is what reddedilen()
    // relies on.
    void yaz(const QString& sql)
    {
        gv.vt.baglan([&](Baglanti& b) { b.calistir(sql); });
    }

    // Reads the first column of the result as an integer. Some callers pass group_concat(id): with
    // one visible row it yields just that id, so a result of 2 also tells which row is left.
    qint64 say(const QString& sql)
    {
        return gv.vt.oku([&](Baglanti& b) { return b.tek_deger(sql).tamsayi(); });
    }

    // Returns the column names of a table or a view, in declared order. An unknown name gives an
    // empty list, not an error.
    QStringList sutunlar(const QString& ad)
    {
        return gv.vt.oku([&](Baglanti& b) {
            QStringList adlar;
            for (const Satir& s : b.satirlar(u"SELECT name FROM pragma_table_info(?)"_s, {ad}))
                adlar.append(s.metin(u"name"));
            return adlar;
        });
    }

    // The SQLite error message of a write that must fail.
    QString reddedilen(const QString& sql)
    {
        // The only good way out is the catch branch. The failed write has been rolled back by
        // then, so callers can try one statement after another against the same rows.
        try {
            yaz(sql);
        } catch (const VeritabaniHatasi& h) {
            // Syntax errors and missing parameters raise the same exception type; this check keeps
            // a mistyped statement from passing as a refused one.
            EXPECT_TRUE(h.kisit_ihlali_mi()) << h.what();
            return h.ileti();
        }
        // Reached when the write was accepted. ADD_FAILURE is used because FAIL() returns without
        // a value and would not compile in a function returning QString.
        ADD_FAILURE() << "kabul edildi: " << sql.toStdString();
        return {};
    }

    // gtest builds a new fixture object for each test, so rows changed or deleted in one test do
    // not reach the next.
    GeciciVeritabani gv;
};

} // namespace

// Works out the expected version from the script file names, so adding a migration needs no edit
// here. It does not use the Sema fixture because it needs a file that has not been migrated yet.
TEST(SemaGoc, TazeDosya_EnYuksekSurumVeUygulamaKimligi)
{
    // Three digits, an underscore and the .sql ending: a name such as 012_x.sql captures "012",
    // which toInt() reads as 12. Other files are skipped.
    static const QRegularExpression bicim(u"^(\\d{3})_.*\\.sql$"_s);
    int en_yuksek = 0;
    for (const QString& ad : QDir(GOCLER).entryList(QDir::Files)) {
        const auto e = bicim.match(ad);
        if (e.hasMatch())
            en_yuksek = std::max(en_yuksek, e.captured(1).toInt());
    }
    // A missing or empty directory leaves the maximum at 0; stopping here keeps that from being
    // compared with the version of an empty database.
    ASSERT_GT(en_yuksek, 0);

    GeciciVeritabani gv;
    EXPECT_GT(gv.vt.gocleri_uygula(GOCLER), 0);
    EXPECT_EQ(gv.vt.surum(), en_yuksek);
    EXPECT_EQ(gv.vt.oku([](Baglanti& b) { return b.tek_deger(u"PRAGMA application_id"_s).tamsayi(); }),
              UYGULAMA_KIMLIGI);
    // A second run must find nothing left to apply; otherwise scripts would be run again on a
    // database that already holds their tables.
    EXPECT_EQ(gv.vt.gocleri_uygula(GOCLER), 0);
}

TEST_F(Sema, OrnekKayitlarButunlukDenetiminiGecer)
{
    EXPECT_EQ(gv.vt.oku([](Baglanti& b) { return b.satirlar(u"PRAGMA foreign_key_check"_s).size(); }), 0);
}

TEST_F(Sema, HerGorunumTablosununButunSutunlariniGosterir)
{
    // Sorted by name so that it can be compared with the list below, which must stay in the same
    // byte order: the underscore sorts before the lower-case letters.
    const QStringList gorunumler = gv.vt.oku([](Baglanti& b) {
        QStringList adlar;
        for (const Satir& s : b.satirlar(u"SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"_s))
            adlar.append(s.metin(u"name"));
        return adlar;
    });
    const QStringList beklenen = {
        u"v_basvuru"_s,
        u"v_brans_havuzu"_s,
        u"v_ders"_s,
        u"v_evrak_teslim"_s,
        u"v_gorevlendirme"_s,
        u"v_ogrenci"_s,
        u"v_oturum"_s,
        u"v_oturum_ogrenci"_s,
        u"v_oturum_salon"_s,
        u"v_pencere_duyurusu"_s,
        u"v_personel"_s,
        u"v_personel_musaitlik"_s,
        u"v_plan"_s,
        u"v_salon"_s,
        u"v_sorumluluk_kaydi"_s,
        u"v_tatil_gunu"_s,
        u"v_tek_ders_secimi"_s,
    };
    EXPECT_EQ(gorunumler, beklenen);
    // Dropping the first two characters turns v_salon into salon. The lists are compared with
    // their order, so a column added to a table but not to its view fails here.
    for (const QString& g : gorunumler)
        EXPECT_EQ(sutunlar(g), sutunlar(g.mid(2))) << g.toStdString();
}

// The order of the cases matters, since deletions pile up in one database. Deleting a plan also
// hides its sessions, so oturum must come before plan or its first count would already be 0.
// evrak_teslim comes after both and must still be visible at its turn.
TEST_F(Sema, SilinenSatirlarGorunumlerdenDuser)
{
    struct Durum {
        QString tablo;
        // Empty means the usual update of silindi_mi; brans_havuzu gives its own statement because
        // its view goes by aktif_mi.
        QString silme;
    };
    const Durum durumlar[] = {
        {u"tatil_gunu"_s, {}},       {u"salon"_s, {}},
        {u"personel"_s, {}},         {u"personel_musaitlik"_s, {}},
        {u"ogrenci"_s, {}},          {u"ders"_s, {}},
        {u"sorumluluk_kaydi"_s, {}}, {u"pencere_duyurusu"_s, {}},
        {u"basvuru"_s, {}},          {u"tek_ders_secimi"_s, {}},
        {u"oturum"_s, {}},           {u"plan"_s, {}},
        {u"evrak_teslim"_s, {}},     {u"brans_havuzu"_s, u"UPDATE brans_havuzu SET aktif_mi = 0"_s},
    };
    for (const Durum& d : durumlar) {
        const QString gorunum = u"SELECT count(*) FROM v_"_s + d.tablo;
        // Without a visible row beforehand, the zero count after the update would prove nothing.
        ASSERT_GT(say(gorunum), 0) << d.tablo.toStdString();
        yaz(d.silme.isEmpty() ? u"UPDATE "_s + d.tablo + u" SET silindi_mi = 1"_s : d.silme);
        EXPECT_EQ(say(gorunum), 0) << d.tablo.toStdString();
        // The row must stay in the table itself: deletion only sets a flag and the view filters on
        // it.
        EXPECT_GT(say(u"SELECT count(*) FROM "_s + d.tablo), 0) << d.tablo.toStdString();
    }
}

TEST_F(Sema, SilinenPlan_OturumlariSalonlariOgrencileriVeGorevleriGizler)
{
    // Plan 1 (session 1, hall 1) is replaced by plan 2 (session 2, hall 2).
    yaz(u"INSERT INTO salon (id, ad, ad_anahtari, kapasite) VALUES (2, 'B', 'b', 20)"_s);
    yaz(u"INSERT INTO plan (id, pencere_kodu, ogretim_yili, uretildi_at) VALUES (2, 'P1', '2026-2027', 'z')"_s);
    yaz(u"INSERT INTO oturum (id, plan_id, anahtar, ders_id, duzey_kumesi, oturum_turu, birim_anahtari, tarih, "
        u"saat, sure) VALUES (2, 2, 'k', 1, '10', 'yazili', 'b', '2026-09-16', '09:00', 40)"_s);
    // These two inserts name no columns, so they depend on the column order and count in the
    // migration scripts.
    yaz(u"INSERT INTO oturum_salon VALUES (2, 2, 1)"_s);
    yaz(u"INSERT INTO oturum_ogrenci VALUES (2, 1, 2, 1)"_s);
    yaz(u"INSERT INTO gorevlendirme (id, oturum_id, personel_id, rol) VALUES (2, 2, 2, 'komisyon_uyesi')"_s);
    // Shows that hall 1 is in use while plan 1 is live, which gives the zero count further down
    // its meaning.
    ASSERT_EQ(say(u"SELECT count(*) FROM v_oturum_salon WHERE salon_id = 1"_s), 1);

    // Only the plan row is changed. Its session keeps its own flag, so the views below must look
    // up the plan to hide the rows.
    yaz(u"UPDATE plan SET silindi_mi = 1 WHERE id = 1"_s);

    EXPECT_EQ(say(u"SELECT group_concat(id) FROM v_oturum"_s), 2);
    EXPECT_EQ(say(u"SELECT count(*) FROM v_oturum_salon WHERE salon_id = 1"_s), 0);
    EXPECT_EQ(say(u"SELECT group_concat(oturum_id) FROM v_oturum_salon"_s), 2);
    EXPECT_EQ(say(u"SELECT group_concat(oturum_id) FROM v_oturum_ogrenci"_s), 2);
    EXPECT_EQ(say(u"SELECT group_concat(id) FROM v_gorevlendirme"_s), 2);
    // Staff 1's only duty was in the deleted plan.
    EXPECT_EQ(say(u"SELECT count(*) FROM v_gorevlendirme WHERE personel_id = 1"_s), 0);

    // A deleted session of a live plan is hidden with its links too.
    yaz(u"UPDATE oturum SET silindi_mi = 1 WHERE id = 2"_s);
    // Plan 2 is still live here, so the session's own flag alone has to hide all four.
    for (const QString& g : {u"v_oturum"_s, u"v_oturum_salon"_s, u"v_oturum_ogrenci"_s, u"v_gorevlendirme"_s})
        EXPECT_EQ(say(u"SELECT count(*) FROM "_s + g), 0) << g.toStdString();
}

TEST_F(Sema, GeriAlinanTeslimDuser_YenidenKayitTekCanliSatirVerir)
{
    yaz(u"UPDATE evrak_teslim SET silindi_mi = 1 WHERE oturum_id = 1 AND evrak_turu = 'soru_kagidi'"_s);
    EXPECT_EQ(say(u"SELECT count(*) FROM v_evrak_teslim"_s), 0);

    // The deleted row still holds the key (oturum_id, evrak_turu), so a plain insert would be
    // refused. The conflict branch updates that row instead: it takes the new count and clears the
    // flag, while columns not named in SET keep their old values.
    yaz(u"INSERT INTO evrak_teslim (oturum_id, evrak_turu, adet, teslim_eden_personel_id, "
        u"teslim_alan_personel_id, "
        u"teslim_at) VALUES (1, 'soru_kagidi', 18, 2, 1, '2026-09-16') "
        u"ON CONFLICT (oturum_id, evrak_turu) DO UPDATE SET adet = excluded.adet, silindi_mi = 0"_s);
    EXPECT_EQ(say(u"SELECT count(*) FROM v_evrak_teslim"_s), 1);
    EXPECT_EQ(say(u"SELECT count(*) FROM evrak_teslim"_s), 1);
    EXPECT_EQ(say(u"SELECT adet FROM v_evrak_teslim"_s), 18);
}

TEST_F(Sema, SilinenSalonunAdi_AyniSatiriCanlandirir)
{
    yaz(u"UPDATE salon SET silindi_mi = 1, aktif_mi = 0 WHERE id = 1"_s);
    // The name differs in case and spacing, but the key 'a salonu' is the one hall 1 holds, so the
    // conflict branch runs. It must set aktif_mi as well as silindi_mi, because both were changed
    // above.
    yaz(u"INSERT INTO salon (ad, ad_anahtari, kapasite) VALUES ('A  salonu', 'a salonu', 24) "
        u"ON CONFLICT (ad_anahtari) DO UPDATE SET ad = excluded.ad, kapasite = excluded.kapasite, "
        u"aktif_mi = 1, silindi_mi = 0"_s);
    EXPECT_EQ(say(u"SELECT count(*) FROM salon"_s), 1);
    // Filtering on id 1 shows that the old row came back, so references to that hall remain valid.
    EXPECT_EQ(say(u"SELECT kapasite FROM v_salon WHERE id = 1 AND aktif_mi = 1"_s), 24);
}

TEST_F(Sema, BildirilenTekilAnahtarlar_TekrariReddeder_CakismaHedefiOlur)
{
    struct Durum {
        QString tablo;
        // Separated by a comma and one space, in the order of the declared key: the text is split
        // to build the expected message and also pasted into the ON CONFLICT clause.
        QString sutunlar;
        QString ekleme; // a row repeating the key of the sample row
    };
    // Each insert must satisfy the table's other constraints, because the whole error message is
    // compared and another violation would give a different one.
    const Durum durumlar[] = {
        {u"kurum_ayari"_s, u"anahtar"_s,
         u"INSERT INTO kurum_ayari (anahtar, deger, guncellendi_at) VALUES ('okul_adi', 'Başka', 'z')"_s},
        {u"brans_havuzu"_s, u"ad_anahtari"_s,
         u"INSERT INTO brans_havuzu (ad, ad_anahtari, kaynak, olusturuldu_at, guncellendi_at) "
         u"VALUES ('MATEMATİK', 'matematik', 'manuel_ilce_mem', 'z', 'z')"_s},
        {u"ders"_s, u"ad_anahtari"_s, u"INSERT INTO ders (ad, ad_anahtari) VALUES ('MATEMATİK', 'matematik')"_s},
        {u"ogrenci"_s, u"okul_no, sube"_s,
         u"INSERT INTO ogrenci (okul_no, ad_soyad, sube, sinif_duzeyi) VALUES ('101', 'Başka', '12/A', 12)"_s},
        {u"sorumluluk_kaydi"_s, u"ogrenci_id, ders_id, duzey, kaynak"_s,
         u"INSERT INTO sorumluluk_kaydi (ogrenci_id, ders_id, duzey, kaynak, durum) "
         u"VALUES (1, 1, 10, 'basarisizlik', 'pasif_aktarim')"_s},
        {u"pencere_duyurusu"_s, u"ogretim_yili, pencere_kodu"_s,
         u"INSERT INTO pencere_duyurusu (ogretim_yili, pencere_kodu, duyuru_tarihi, basvuru_son_gunu, "
         u"duyuru_referansi, olusturuldu_at) VALUES ('2026-2027', 'P1', '2026-09-02', '2026-09-08', 'E-9', 'z')"_s},
        {u"basvuru"_s, u"ogrenci_id, ogretim_yili, pencere_kodu"_s,
         u"INSERT INTO basvuru (ogrenci_id, ogretim_yili, pencere_kodu, durum, olusturuldu_at) "
         u"VALUES (1, '2026-2027', 'P1', 'basvurmadi', 'z')"_s},
        {u"evrak_teslim"_s, u"oturum_id, evrak_turu"_s,
         u"INSERT INTO evrak_teslim (oturum_id, evrak_turu, teslim_eden_personel_id, teslim_alan_personel_id, "
         u"teslim_at) VALUES (1, 'soru_kagidi', 2, 1, '2026-09-16')"_s},
        {u"salon"_s, u"ad_anahtari"_s,
         u"INSERT INTO salon (ad, ad_anahtari, kapasite) VALUES ('A SALONU', 'a salonu', 5)"_s},
        {u"ice_aktarim"_s, u"tur, sha256"_s,
         u"INSERT INTO ice_aktarim (tur, dosya_adi, sha256, olusturuldu_at) VALUES ('personel', 'baska.xls', 'ab', 'z')"_s},
        {u"oturum"_s, u"plan_id, anahtar"_s,
         u"INSERT INTO oturum (plan_id, anahtar, ders_id, duzey_kumesi, oturum_turu, birim_anahtari, tarih, "
         u"saat, "
         u"sure) VALUES (1, '0123456789abcdef', 1, '11', 'uygulama', 'x', '2026-09-17', '10:00', 40)"_s},
        {u"belge_surumu"_s, u"tur, kayit_anahtari, surum"_s,
         u"INSERT INTO belge_surumu (tur, kayit_anahtari, surum, sha256, kaynak_sha256, olusturma_tarihi) "
         u"VALUES ('sinav_programi', '1', 1, 'ef', 'ef', 'z')"_s},
        {u"ders_brans"_s, u"ders_id, surum"_s,
         u"INSERT INTO ders_brans (ders_id, brans, surum, etkin_baslangic) VALUES (1, 'Fizik', 1, '2026-09-02')"_s},
    };
    for (const Durum& d : durumlar) {
        QString beklenen = u"UNIQUE constraint failed: "_s;
        const QStringList adlar = d.sutunlar.split(u", "_s);
        // SQLite lists each key column with its table: ogrenci with "okul_no, sube" gives
        // "ogrenci.okul_no, ogrenci.sube" after the prefix.
        for (qsizetype i = 0; i < adlar.size(); ++i)
            beklenen += (i ? u", "_s : QString()) + d.tablo + u'.' + adlar[i];
        EXPECT_EQ(reddedilen(d.ekleme), beklenen);
        // The upserts of the services name these columns as their conflict target.
        const QString upsert = d.ekleme + u" ON CONFLICT ("_s + d.sutunlar + u") DO NOTHING"_s;
        // SQLite refuses to prepare an upsert whose target matches no unique key, so this also
        // proves that the key is declared on exactly these columns. Zero changed rows means that
        // the conflict was recognised.
        EXPECT_EQ(gv.vt.baglan([&](Baglanti& b) { return b.calistir(upsert); }), 0) << d.tablo.toStdString();
    }
}

TEST_F(Sema, YalnizCanlilardaTekilOlanlar_VeritabanindaZorlanmaz)
{
    // Two people may share a name (told apart by register number); deleted rows may repeat a key.
    EXPECT_NO_THROW(
        yaz(u"INSERT INTO personel (ad, ad_anahtari, kurum_sicil_no) VALUES ('Ali Veli', 'ali veli', '9')"_s));
    // Inserted already deleted, like the row after it, so what is shown is that a deleted row does
    // not occupy the key.
    EXPECT_NO_THROW(yaz(u"INSERT INTO tatil_gunu (tarih, silindi_mi) VALUES ('2026-10-29', 1)"_s));
    EXPECT_NO_THROW(yaz(u"INSERT INTO tek_ders_secimi (ogretim_yili, pencere_kodu, ogrenci_id, sorumluluk_kaydi_id, "
                        u"olusturuldu_at, silindi_mi) VALUES ('2026-2027', 'P1', 1, 1, 'z', 1)"_s));
}

TEST_F(Sema, KirikBaglantilarReddedilir)
{
    // Each pair is a table and one of its reference columns. The table must have a sample row,
    // since an UPDATE that touches no row succeeds and would be reported as accepted.
    const QString baglantilar[][2] = {
        {u"personel"_s, u"kaynak_aktarim_id"_s},
        {u"personel_aktarim_satiri"_s, u"ice_aktarim_id"_s},
        {u"sorumluluk_aktarim_satiri"_s, u"ice_aktarim_id"_s},
        {u"sorumluluk_kaydi"_s, u"ice_aktarim_id"_s},
        {u"personel_musaitlik"_s, u"personel_id"_s},
        {u"gorevlendirme"_s, u"personel_id"_s},
        {u"gorevli_degisikligi"_s, u"eski_personel_id"_s},
        {u"gorevli_degisikligi"_s, u"yeni_personel_id"_s},
        {u"evrak_teslim"_s, u"teslim_eden_personel_id"_s},
        {u"evrak_teslim"_s, u"teslim_alan_personel_id"_s},
        {u"sorumluluk_kaydi"_s, u"ogrenci_id"_s},
        {u"basvuru"_s, u"ogrenci_id"_s},
        {u"tek_ders_secimi"_s, u"ogrenci_id"_s},
        {u"oturum_ogrenci"_s, u"ogrenci_id"_s},
        {u"sorumluluk_kaydi"_s, u"ders_id"_s},
        {u"ders_brans"_s, u"ders_id"_s},
        {u"oturum"_s, u"ders_id"_s},
        {u"tek_ders_secimi"_s, u"sorumluluk_kaydi_id"_s},
        {u"oturum"_s, u"plan_id"_s},
        {u"oturum_salon"_s, u"oturum_id"_s},
        {u"oturum_ogrenci"_s, u"oturum_id"_s},
        {u"gorevlendirme"_s, u"oturum_id"_s},
        {u"evrak_teslim"_s, u"oturum_id"_s},
        {u"oturum_salon"_s, u"salon_id"_s},
        {u"oturum_ogrenci"_s, u"salon_id"_s},
        {u"gorevlendirme"_s, u"salon_id"_s},
        {u"gorevli_degisikligi"_s, u"gorevlendirme_id"_s},
        {u"belge_surumu"_s, u"onceki_surum_id"_s},
        {u"evrak_kaydi"_s, u"belge_surumu_id"_s},
    };
    for (const auto& [tablo, sutun] : baglantilar) {
        // 999 stands for an id that no parent has. SQLite checks references only on connections
        // where foreign keys are switched on, so this covers the connection setup as well as the
        // schema. The message names no column, hence the extra output.
        EXPECT_EQ(reddedilen(u"UPDATE "_s + tablo + u" SET "_s + sutun + u" = 999"_s),
                  u"FOREIGN KEY constraint failed"_s)
            << tablo.toStdString() << '.' << sutun.toStdString();
    }
}

TEST_F(Sema, DenetlenenDegerKurallari)
{
    // The statements change the sample rows in place, so each relies on their values: the
    // availability row has a weekday, and no dates or hours. Clearing the weekday therefore leaves
    // neither form, and setting one hour leaves half a pair.
    const QString ihlaller[] = {
        u"UPDATE salon SET kapasite = 0"_s,
        u"UPDATE personel_musaitlik SET bas_tarih = '2026-09-01', bit_tarih = '2026-09-02'"_s, // weekday and dates
        u"UPDATE personel_musaitlik SET hafta_gunu = NULL"_s,                                  // neither
        u"UPDATE personel_musaitlik SET bas_saat = '10:00'"_s,                                 // half a pair
        u"UPDATE personel_musaitlik SET bas_saat = '10:00', bit_saat = '09:00'"_s,
        u"UPDATE evrak_teslim SET teslim_alan_personel_id = teslim_eden_personel_id"_s,
        u"UPDATE gorevlendirme SET rol = 'mudur'"_s,
        u"UPDATE plan SET durum = 'bitti'"_s,
        u"UPDATE salon SET silindi_mi = 2"_s,
    };
    // Only the common ending is compared, because the rest of the message depends on the
    // constraint's name or expression.
    for (const QString& sql : ihlaller)
        EXPECT_TRUE(reddedilen(sql).contains(u"constraint failed"_s)) << sql.toStdString();
}
