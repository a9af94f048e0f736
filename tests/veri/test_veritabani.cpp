// Connections, transactions, the statement interface, locking and the audit chain.
#include "../destek/qt_isparcacigi.h"
#include "destek_veritabani.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace veri;
using veri::test::GeciciVeritabani;

namespace {

// A connection outside the database object, to hold locks the way another program would.
struct HamBaglanti {
    // The handle is taken over whatever the call returned, since SQLite normally gives one back
    // even when opening fails and it has to be closed. A failed open then shows up in calistir().
    explicit HamBaglanti(const QString& yol)
    {
        sqlite3* db = nullptr;
        sqlite3_open(yol.toUtf8().constData(), &db);
        tutamac.reset(db);
    }
    // Runs several statements separated by semicolons in one call. ASSERT_EQ returns from the
    // function it stands in, so this one must return void, and a failure ends this call but not
    // the calling test.
    void calistir(const char* sql)
    {
        ASSERT_EQ(sqlite3_exec(tutamac.get(), sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(tutamac.get());
    }
    struct Kapatici {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    // Closing a connection rolls back its open transaction, so a lock held here ends with the
    // object even if a test returns early.
    std::unique_ptr<sqlite3, Kapatici> tutamac;
};

void tablo_olustur(const Veritabani& vt)
{
    vt.baglan([](Baglanti& b) { b.calistir(u"CREATE TABLE t (a TEXT)"_s); });
}

qint64 satir_sayisi(const Veritabani& vt)
{
    return vt.oku([](Baglanti& b) { return b.tek_deger(u"SELECT count(*) FROM t"_s).tamsayi(); });
}

} // namespace

TEST(Veritabani, KurulunceKlasorOlusur_DosyaOlusmaz)
{
    GeciciVeritabani gv;
    const QString yol = gv.klasor() + u"/a/b/kelvora.db"_s;
    const Veritabani vt(yol);
    EXPECT_TRUE(QFileInfo(gv.klasor() + u"/a/b"_s).isDir());
    EXPECT_FALSE(QFileInfo::exists(yol));
}

TEST(Simdi, IstanbulSaatiSaniyeVeFarkla)
{
    const QString s = simdi();
    EXPECT_TRUE(QRegularExpression(u"^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\+03:00$"_s).match(s).hasMatch())
        << s.toStdString();
    // The offset is part of the parsed text, so secsTo() compares moments and not clock readings.
    // The time of another zone with +03:00 attached would be hours off and fail, while five
    // seconds leave room for a slow machine.
    const QDateTime okunan = QDateTime::fromString(s, Qt::ISODate);
    EXPECT_LE(qAbs(okunan.secsTo(QDateTime::currentDateTimeUtc())), 5);
}

TEST(Baglan, NormalBitis_OnaylarVeDegerDondurur)
{
    GeciciVeritabani gv;
    tablo_olustur(gv.vt);
    // baglan() passes on the value its block returns. The id is read inside the block because
    // SQLite keeps the last inserted id for each connection.
    const qint64 id = gv.vt.baglan([](Baglanti& b) {
        b.calistir(u"INSERT INTO t VALUES (?)"_s, {u"bir"_s});
        return b.son_eklenen_id();
    });
    EXPECT_EQ(id, 1);
    EXPECT_EQ(satir_sayisi(gv.vt), 1);
}

TEST(Baglan, HataylaBitis_GeriAlirVeHatayiIletir)
{
    GeciciVeritabani gv;
    tablo_olustur(gv.vt);
    // The row is inserted before the throw, so the count of 0 below shows a rollback and not a
    // skipped insert. The error must also arrive with its own type, not wrapped in a database
    // error.
    EXPECT_THROW(gv.vt.baglan([](Baglanti& b) {
        b.calistir(u"INSERT INTO t VALUES ('bir')"_s);
        throw cekirdek::GecersizDeger(u"vazgeçildi"_s);
    }),
                 cekirdek::GecersizDeger);
    EXPECT_EQ(satir_sayisi(gv.vt), 0);
}

TEST(Baglan, IcIceYazma_BeklemedenReddedilir)
{
    GeciciVeritabani gv;
    tablo_olustur(gv.vt);
    // SQLite allows one writer at a time, so the inner write would wait for a lock that its own
    // caller holds and cannot release. It is refused as a programming error, of a type other than
    // the database errors.
    EXPECT_THROW(gv.vt.baglan([&](Baglanti&) { gv.vt.baglan([](Baglanti&) {}); }), std::logic_error);
    // The guard is released again: a later write works.
    EXPECT_NO_THROW(gv.vt.baglan([](Baglanti& b) { b.calistir(u"INSERT INTO t VALUES ('x')"_s); }));
}

TEST(Oku, YazmaDeyiminiReddeder)
{
    GeciciVeritabani gv;
    tablo_olustur(gv.vt);
    EXPECT_THROW(gv.vt.oku([](Baglanti& b) { b.calistir(u"INSERT INTO t VALUES ('x')"_s); }), VeritabaniHatasi);
    EXPECT_EQ(satir_sayisi(gv.vt), 0);
}

TEST(Baglanti, DegerlerGidipGelir_AdlaVeSirayla)
{
    GeciciVeritabani gv;
    // The length is given because the data begins with a zero byte, which would end a plain C
    // string at once.
    const QByteArray bayt("\0\x01\xff", 3);
    const auto s = gv.vt.baglan([&](Baglanti& b) {
        b.calistir(u"CREATE TABLE d (m TEXT, i INTEGER, r REAL, v BLOB, n TEXT, t TEXT, f INTEGER)"_s);
        // Each value tests one conversion: the integer needs more than 32 bits, the empty optional
        // becomes NULL, the date is stored as ISO text and the flag in an integer column.
        b.calistir(u"INSERT INTO d VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                   {u"Işık ğüşöç İ"_s, qint64{1} << 40, 2.5, bayt, std::optional<QString>{}, QDate(2026, 9, 14), true});
        // The row is read after the block has ended, so it has to own its values and must not
        // depend on the statement or the connection.
        return *b.satir(u"SELECT * FROM d"_s);
    });
    EXPECT_EQ(s.metin(u"m"), u"Işık ğüşöç İ"_s);
    EXPECT_EQ(s.tamsayi(u"i"), qint64{1} << 40);
    EXPECT_DOUBLE_EQ(s.ondalik(u"r"), 2.5);
    EXPECT_EQ(s.deger(u"v").veri(), bayt);
    EXPECT_TRUE(s.bos_mu(u"n"));
    EXPECT_EQ(s.secimli_metin(u"n"), std::nullopt);
    EXPECT_EQ(s.metin(u"t"), u"2026-09-14"_s);
    EXPECT_EQ(s.tarih(u"t"), QDate(2026, 9, 14));
    EXPECT_TRUE(s.bayrak(u"f"));
    EXPECT_EQ(s.deger(0).metin(), u"Işık ğüşöç İ"_s);
    EXPECT_EQ(s.sutunlar(), (QStringList{u"m"_s, u"i"_s, u"r"_s, u"v"_s, u"n"_s, u"t"_s, u"f"_s}));
    EXPECT_THROW(s.deger(u"yok"), VeritabaniHatasi);
    // Seven columns have the indexes 0 to 6, so 7 is the first one out of range.
    EXPECT_THROW(s.deger(7), VeritabaniHatasi);
}

TEST(Baglanti, HazirKomutTekrarKullanilir_SatirSatirOkunur)
{
    GeciciVeritabani gv;
    const auto okunan = gv.vt.baglan([](Baglanti& b) {
        b.calistir(u"CREATE TABLE t (a INTEGER)"_s);
        Komut ekle = b.hazirla(u"INSERT INTO t VALUES (?)"_s);
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(ekle.calistir({i}), 1);
        // Only 4 and 5 are above 3 and become 40 and 50. The query below starts at 3 and therefore
        // sees one unchanged and two changed values.
        EXPECT_EQ(b.calistir(u"UPDATE t SET a = a * 10 WHERE a > ?"_s, {3}), 2);
        EXPECT_EQ(b.degisen_satir(), 2);
        Komut oku = b.hazirla(u"SELECT a FROM t WHERE a >= ? ORDER BY a"_s);
        oku.bagla({3});
        QList<qint64> degerler;
        while (const auto s = oku.sonraki())
            degerler.append(s->tamsayi(u"a"));
        return degerler;
    });
    EXPECT_EQ(okunan, (QList<qint64>{3, 40, 50}));
}

TEST(Baglanti, BosSonuclar)
{
    GeciciVeritabani gv;
    tablo_olustur(gv.vt);
    gv.vt.oku([](Baglanti& b) {
        // A query without rows is not an error; each of the three forms has its own way to say so:
        // no row, a null value, an empty list.
        EXPECT_FALSE(b.satir(u"SELECT a FROM t"_s).has_value());
        EXPECT_TRUE(b.tek_deger(u"SELECT a FROM t"_s).bos_mu());
        EXPECT_TRUE(b.satirlar(u"SELECT a FROM t"_s).isEmpty());
    });
}

TEST(Baglanti, HataliKullanimlar_VeritabaniHatasi)
{
    GeciciVeritabani gv;
    tablo_olustur(gv.vt);
    // SQLite by itself would let two of these pass: an unbound parameter counts as NULL, and
    // preparing a text compiles its first statement and leaves the rest unused. The interface has
    // to refuse both, or data would be lost silently.
    const QString deyimler[][2] = {
        {u"SELEC a FROM t"_s, u"sözdizimi hatası"_s},
        {u"INSERT INTO t VALUES (?)"_s, u"eksik parametre"_s},
        {u"INSERT INTO t VALUES ('a'); DELETE FROM t"_s, u"iki deyim"_s},
        {u"  -- yalnız yorum"_s, u"boş deyim"_s},
    };
    for (const auto& [sql, ad] : deyimler) {
        EXPECT_THROW(gv.vt.baglan([&](Baglanti& b) { b.calistir(sql); }), VeritabaniHatasi) << ad.toStdString();
    }
    EXPECT_EQ(satir_sayisi(gv.vt), 0);
    // A trailing comment after the one statement is fine.
    EXPECT_NO_THROW(gv.vt.baglan([](Baglanti& b) { b.calistir(u"INSERT INTO t VALUES ('a'); -- not"_s); }));
}

TEST(Kilit, BaskaBaglantiKilidiTutarken_YazarBekleyipMesgulHatasiAlir)
{
    // The short lock wait keeps the test quick; the lower bound on the elapsed time further down
    // depends on it.
    GeciciVeritabani gv(200ms);
    tablo_olustur(gv.vt);
    HamBaglanti tutan(gv.yol());
    // BEGIN IMMEDIATE takes the write lock at once, so the lock is surely held when the other
    // writer starts.
    tutan.calistir("BEGIN IMMEDIATE; INSERT INTO t VALUES ('tutan');");

    QElapsedTimer sure;
    sure.start();
    try {
        gv.vt.baglan([](Baglanti& b) { b.calistir(u"INSERT INTO t VALUES ('bekleyen')"_s); });
        FAIL() << "kilit beklenmedi";
    } catch (const VeritabaniHatasi& h) {
        EXPECT_TRUE(h.mesgul_mu()) << h.what();
    }
    EXPECT_GE(sure.elapsed(), 150); // it waited for the lock instead of failing at once

    tutan.calistir("ROLLBACK;");
    EXPECT_EQ(satir_sayisi(gv.vt), 0);
}

TEST(Kilit, YazarYazarken_OkuyucuBeklemeden_OncekiHaliGorur)
{
    GeciciVeritabani gv(200ms);
    tablo_olustur(gv.vt);
    gv.vt.baglan([](Baglanti& b) { b.calistir(u"INSERT INTO t VALUES ('eski')"_s); });
    HamBaglanti yazar(gv.yol());
    yazar.calistir("BEGIN IMMEDIATE; INSERT INTO t VALUES ('yeni');");

    // The uncommitted row is invisible and the reader is not held up: it sees the last committed
    // state, one row. Each call of satir_sayisi() reads anew, so the count after the commit is 2.
    EXPECT_EQ(satir_sayisi(gv.vt), 1);

    yazar.calistir("COMMIT;");
    EXPECT_EQ(satir_sayisi(gv.vt), 2);
}

TEST(Kilit, IkinciYazar_BirincininOnayiniBekler_SonraBasarir)
{
    GeciciVeritabani gv;
    tablo_olustur(gv.vt);
    // Signals that the first writer has inserted a row and so holds the write lock. Without it the
    // second writer might start first and the test would show nothing.
    std::promise<void> basladi;
    kelvora::test::QtIsParcacigi birinci([&] {
        gv.vt.baglan([&](Baglanti& b) {
            b.calistir(u"INSERT INTO t VALUES ('1a')"_s);
            basladi.set_value();
            std::this_thread::sleep_for(300ms);
            b.calistir(u"INSERT INTO t VALUES ('1b')"_s);
        });
    });
    basladi.get_future().wait();

    qint64 gorulen = -1;
    // Reading before writing is the point here. The count of 2 shows that the block waits for the
    // write lock before its first read; a transaction that began with a plain read could have seen
    // the state before the first writer's commit.
    EXPECT_NO_THROW(gorulen = gv.vt.baglan([](Baglanti& b) {
        const qint64 n = b.tek_deger(u"SELECT count(*) FROM t"_s).tamsayi();
        b.calistir(u"INSERT INTO t VALUES ('2')"_s);
        return n;
    }));
    birinci.sonuc();

    EXPECT_EQ(gorulen, 2); // the first writer had committed both rows before the second began
    EXPECT_EQ(satir_sayisi(gv.vt), 3);
}

// --- Audit chain ----------------------------------------------------------------------------

namespace {

class DenetimIzi : public ::testing::Test {
protected:
    // The migrations create the audit table and the triggers that the tests below rely on, so a
    // test does not start if none was applied.
    void SetUp() override { ASSERT_GT(gv.vt.gocleri_uygula(QStringLiteral(KELVORA_GOCLER_KAYNAK)), 0); }

    void yaz(const QString& tablo, qint64 kayit_id, const QString& islem, const std::optional<QString>& ayrinti = {})
    {
        gv.vt.baglan([&](Baglanti& b) { Veritabani::denetim_yaz(b, tablo, kayit_id, islem, ayrinti); });
    }

    QList<Satir> kayitlar()
    {
        return gv.vt.oku([](Baglanti& b) { return b.satirlar(u"SELECT * FROM denetim_izi ORDER BY id"_s); });
    }

    // Edits the trail the way someone with the file and a SQLite tool could.
    void kurcala(const QString& sql)
    {
        // The triggers go first because they would refuse the edit. It all happens in one
        // transaction, so a failing statement leaves the triggers in place.
        gv.vt.baglan([&](Baglanti& b) {
            b.calistir(u"DROP TRIGGER denetim_izi_guncellenemez"_s);
            b.calistir(u"DROP TRIGGER denetim_izi_silinemez"_s);
            b.calistir(sql);
        });
    }

    GeciciVeritabani gv;
};

QString sha256(const QString& metin)
{
    return QString::fromLatin1(QCryptographicHash::hash(metin.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

TEST_F(DenetimIzi, BosIzSaglamdir)
{
    EXPECT_TRUE(gv.vt.denetim_izi_saglam_mi());
}

TEST_F(DenetimIzi, ZincirBaslangictanKurulur_HerKayitOncekineBaglanir)
{
    yaz(u"salon"_s, 3, u"kaydedildi"_s);
    yaz(u"plan"_s, 7, u"kaydedildi"_s, u"12 oturum"_s);
    const QList<Satir> k = kayitlar();
    ASSERT_EQ(k.size(), 2);

    EXPECT_EQ(k[0].metin(u"onceki_hash"), ZINCIR_BASLANGICI.toString());
    // The hashed text is the previous hash, table, record id, action, detail and time, joined with
    // bars. A missing detail leaves its place empty, hence the two bars in a row. The time is set
    // during the write, so it is taken from the stored row.
    const QString metin = ZINCIR_BASLANGICI.toString() + u"|salon|3|kaydedildi||"_s + k[0].metin(u"zaman");
    EXPECT_EQ(k[0].metin(u"hash"), sha256(metin));
    EXPECT_EQ(k[1].metin(u"onceki_hash"), k[0].metin(u"hash"));
    EXPECT_EQ(k[1].metin(u"hash"),
              sha256(k[0].metin(u"hash") + u"|plan|7|kaydedildi|12 oturum|"_s + k[1].metin(u"zaman")));
    EXPECT_TRUE(QRegularExpression(u"^[0-9a-f]{64}$"_s).match(k[1].metin(u"hash")).hasMatch());
    EXPECT_TRUE(gv.vt.denetim_izi_saglam_mi());
}

TEST_F(DenetimIzi, BosAyrintiNullSaklanirVeDogrulanir)
{
    // An empty detail and a missing one give the same hashed text, so both are stored in one form,
    // as NULL.
    yaz(u"kurum_ayari"_s, 0, u"kaydedildi"_s, u""_s);
    yaz(u"tatil_gunu"_s, 1, u"silindi"_s);
    for (const Satir& s : kayitlar())
        EXPECT_TRUE(s.bos_mu(u"ayrinti"));
    EXPECT_TRUE(gv.vt.denetim_izi_saglam_mi());
}

TEST_F(DenetimIzi, GeriAlinanBlok_KaydiniDaGeriAlir)
{
    yaz(u"salon"_s, 1, u"kaydedildi"_s);
    EXPECT_THROW(gv.vt.baglan([](Baglanti& b) {
        Veritabani::denetim_yaz(b, u"salon"_s, 2, u"kaydedildi"_s);
        throw cekirdek::GecersizDeger(u"iptal"_s);
    }),
                 cekirdek::GecersizDeger);
    EXPECT_EQ(kayitlar().size(), 1);
    // The new entry has to link to the first one, not to the one rolled back. A last hash
    // remembered outside the transaction would break the chain here.
    yaz(u"salon"_s, 3, u"kaydedildi"_s);
    EXPECT_TRUE(gv.vt.denetim_izi_saglam_mi());
}

TEST_F(DenetimIzi, TetikleyicilerDegistirmeVeSilmeyiReddeder)
{
    yaz(u"salon"_s, 1, u"kaydedildi"_s);
    EXPECT_THROW(gv.vt.baglan([](Baglanti& b) { b.calistir(u"UPDATE denetim_izi SET islem = 'x'"_s); }),
                 VeritabaniHatasi);
    EXPECT_THROW(gv.vt.baglan([](Baglanti& b) { b.calistir(u"DELETE FROM denetim_izi"_s); }), VeritabaniHatasi);
    EXPECT_TRUE(gv.vt.denetim_izi_saglam_mi());
}

// Editing any field of any record, or deleting one from the middle, breaks verification.
class DenetimKurcalama : public DenetimIzi, public ::testing::WithParamInterface<const char*> {};

TEST_P(DenetimKurcalama, DogrulamaBozulur)
{
    yaz(u"salon"_s, 3, u"kaydedildi"_s);
    yaz(u"plan"_s, 7, u"kaydedildi"_s, u"12 oturum"_s);
    yaz(u"tatil_gunu"_s, 2, u"silindi"_s);
    // The trail must verify before the edit; otherwise the failure below would prove nothing about
    // it.
    ASSERT_TRUE(gv.vt.denetim_izi_saglam_mi());
    kurcala(QString::fromUtf8(GetParam()));
    EXPECT_FALSE(gv.vt.denetim_izi_saglam_mi());
}

// An edited field no longer fits the row's own hash, and a removed row leaves the next one
// pointing at a hash that is gone. The id is not part of the hashed text, so changing 3 to 9
// leaves every hash valid; verification has to look at the ids as well.
INSTANTIATE_TEST_SUITE_P(HerAlan, DenetimKurcalama,
                         ::testing::Values("UPDATE denetim_izi SET tablo = 'ders' WHERE id = 2",
                                           "UPDATE denetim_izi SET kayit_id = 8 WHERE id = 2",
                                           "UPDATE denetim_izi SET islem = 'silindi' WHERE id = 2",
                                           "UPDATE denetim_izi SET ayrinti = '13 oturum' WHERE id = 2",
                                           "UPDATE denetim_izi SET ayrinti = NULL WHERE id = 2",
                                           "UPDATE denetim_izi SET ayrinti = 'ek' WHERE id = 3",
                                           "UPDATE denetim_izi SET onceki_hash = hash WHERE id = 2",
                                           "UPDATE denetim_izi SET hash = onceki_hash WHERE id = 3",
                                           "UPDATE denetim_izi SET zaman = '2020-01-01T00:00:00+03:00' WHERE id = 1",
                                           "UPDATE denetim_izi SET id = 9 WHERE id = 3",
                                           "DELETE FROM denetim_izi WHERE id = 2"));
