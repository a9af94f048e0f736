// Foreign-file check, migration scripts and backups of the database object.
#include "../destek/qt_isparcacigi.h"
#include "destek_veritabani.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>

#include <QTemporaryDir>
#include <QWaitCondition>

#include <gtest/gtest.h>
#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using namespace veri;
using veri::test::GeciciVeritabani;

namespace {

/// Where the test's two programs meet before they race. Not std::latch: the C++ library of
/// mingw-w64 builds it on a wait pool that can miss a wake-up, and a thread would sleep forever.
class Bulusma {
public:
    // kisi is the number of arrivals needed. With 2, the first caller brings the count to 1 and
    // sleeps, the second brings it to 0, wakes the first and goes on without sleeping. The count
    // is never reset, so an object serves for one meeting.
    explicit Bulusma(int kisi) : kalan_(kisi) {}
    void gel()
    {
        const QMutexLocker kilit(&kilit_);
        say_();
    }
    void gel_ve_bekle()
    {
        const QMutexLocker kilit(&kilit_);
        say_();
        // A loop and not an if, because a wait may end without a reason. wait gives up the lock
        // while asleep, which lets the next arrival count itself.
        while (kalan_ > 0)
            tamam_.wait(&kilit_);
    }

private:
    // The caller must hold kilit_, which guards kalan_. The test is <= 0, so an arrival beyond the
    // expected number does no harm.
    void say_()
    {
        if (--kalan_ <= 0)
            tamam_.wakeAll();
    }

    QMutex kilit_;
    QWaitCondition tamam_;
    int kalan_;
};

// Runs SQL on a plain connection, outside the database object.
void ham_calistir(const QString& yol, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(yol.toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

qint64 application_id(const Veritabani& vt)
{
    return vt.oku([](Baglanti& b) { return b.tek_deger(u"PRAGMA application_id"_s).tamsayi(); });
}

bool tablo_var(const Veritabani& vt, const QString& ad)
{
    return vt.oku([&](Baglanti& b) {
        return b.tek_deger(u"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"_s, {ad}).bayrak();
    });
}

QStringList dosyalar(const QString& klasor, const QString& suzgec)
{
    return QDir(klasor).entryList({suzgec}, QDir::Files, QDir::Name);
}

// A database at version 5 (scripts 001, 002 and 005) in a temporary folder, with its scripts
// in a sub-folder that the test may extend.
class Goc : public ::testing::Test {
protected:
    void SetUp() override
    {
        betikler = gv.klasor() + u"/gocler"_s;
        // denetim_yaz needs this table; denetim_kaydi_yaz works only after uygula has run this
        // script.
        veri::test::dosya_yaz(betikler, u"001_denetim.sql"_s,
                              u"CREATE TABLE denetim_izi (id INTEGER PRIMARY KEY, tablo TEXT, kayit_id INTEGER, "
                              u"islem TEXT, ayrinti TEXT, onceki_hash TEXT, hash TEXT, zaman TEXT);"_s);
        veri::test::dosya_yaz(betikler, u"002_salon.sql"_s, u"CREATE TABLE salon (id INTEGER PRIMARY KEY, ad TEXT);"_s);
        // 003 and 004 are left out, so the version, 5, and the number of scripts, 3, differ. A
        // statement joined to the end of this text would be swallowed by the comment.
        veri::test::dosya_yaz(betikler, u"005_ders.sql"_s,
                              u"CREATE TABLE ders (id INTEGER PRIMARY KEY, ad TEXT);\n"
                              u"-- a closing comment without a final semicolon or newline"_s);
    }

    // Returns how many scripts this call applied, not the version reached: 3 on a new file, 0 on a
    // second run.
    int uygula() { return gv.vt.gocleri_uygula(betikler); }

    void denetim_kaydi_yaz()
    {
        // The migration takes a backup only when the audit table holds a record, so tests call
        // this to make a backup due.
        gv.vt.baglan([](Baglanti& b) { Veritabani::denetim_yaz(b, u"salon"_s, 1, u"kaydedildi"_s); });
    }

    QStringList yedekler() const { return dosyalar(gv.klasor(), u"*.yedek"_s); }

    GeciciVeritabani gv;
    QString betikler;
};

} // namespace

TEST(Uyum, YokVeBosDosyaKabulEdilir_DosyaOlusturulmaz)
{
    GeciciVeritabani gv;
    // A plain SQLite open would create the file. The check must leave the path empty, so a missing
    // file has to be accepted without that.
    EXPECT_NO_THROW(gv.vt.uyumu_denetle());
    EXPECT_FALSE(QFileInfo::exists(gv.yol()));

    QFile bos(gv.yol());
    ASSERT_TRUE(bos.open(QIODevice::WriteOnly));
    bos.close();
    EXPECT_NO_THROW(gv.vt.uyumu_denetle());
    EXPECT_EQ(QFileInfo(gv.yol()).size(), 0);
}

TEST(Uyum, YabanciDosya_TamIletiIleReddedilir_DosyaDegismez)
{
    GeciciVeritabani gv;
    // A plain connection sets no application id, so the file has a table and the default id 0,
    // which marks it as foreign.
    ham_calistir(gv.yol(), "CREATE TABLE musteri (id INTEGER); INSERT INTO musteri VALUES (7);");
    const QByteArray once = veri::test::dosya_baytlari(gv.yol());

    try {
        gv.vt.uyumu_denetle();
        FAIL() << "yabancı dosya kabul edildi";
    } catch (const VeritabaniUyumsuz& h) {
        EXPECT_EQ(h.ileti(),
                  gv.yol() +
                      u" dosyası bu uygulamaya ait değil.\n\nAynı klasörde başka bir sürümün veritabanı bulunuyor "
                      u"olabilir. Dosyayı başka bir yere taşıyın ya da uygulamayı KELVORA_VERI_KLASORU ortam "
                      u"değişkeniyle farklı bir klasöre yönlendirin. Mevcut dosya silinmedi."_s);
    }
    EXPECT_EQ(veri::test::dosya_baytlari(gv.yol()), once);
    // Changing to write-ahead mode would rewrite the header of a file that is not ours, so the
    // check must come before any such setup.
    EXPECT_FALSE(QFileInfo::exists(gv.yol() + u"-wal"_s));
    // Migrating refuses it the same way before touching it.
    EXPECT_THROW(gv.vt.gocleri_uygula(gv.klasor()), VeritabaniUyumsuz);
    EXPECT_EQ(veri::test::dosya_baytlari(gv.yol()), once);
}

TEST(Uyum, KimlikVeTabloDurumlari)
{
    // A file is foreign only when it has a table and its id is not ours; id 42 without tables
    // passes. The literal 1263294034 is our id, so it must change together with UYGULAMA_KIMLIGI.
    struct Durum {
        const char* ad;
        const char* sql;
        bool uyumsuz;
    };
    const Durum durumlar[] = {
        {"tablosuz, başka kimlik", "PRAGMA application_id=42;", false},
        {"tablolu, bizim kimlik", "CREATE TABLE t (a); PRAGMA application_id=1263294034;", false},
        {"tablolu, başka kimlik", "CREATE TABLE t (a); PRAGMA application_id=42;", true},
        {"yalnız görünüm ve dizin sayılmaz",
         "CREATE TABLE t (a); CREATE INDEX i ON t (a); "
         "PRAGMA application_id=1263294034;",
         false},
    };
    for (const Durum& d : durumlar) {
        GeciciVeritabani gv;
        ham_calistir(gv.yol(), d.sql);
        if (d.uyumsuz)
            EXPECT_THROW(gv.vt.uyumu_denetle(), VeritabaniUyumsuz) << d.ad;
        else
            EXPECT_NO_THROW(gv.vt.uyumu_denetle()) << d.ad;
    }
}

TEST(Uyum, SQLiteOlmayanDosyaBozukSayilir)
{
    GeciciVeritabani gv;
    // 2000 characters, well past the 100 bytes of an SQLite header, so it is the content that
    // fails and not a file cut short.
    veri::test::dosya_yaz(gv.klasor(), u"kelvora.db"_s, u"Bu bir metin dosyası, veritabanı değil.\n"_s.repeated(50));
    const QByteArray once = veri::test::dosya_baytlari(gv.yol());
    // It may be our own file with a broken header: only a sound file is another program's.
    EXPECT_THROW(gv.vt.uyumu_denetle(), VeritabaniBozuk);
    EXPECT_EQ(veri::test::dosya_baytlari(gv.yol()), once);
}

TEST_F(Goc, YeniDosya_HepsiUygulanir_BosluklarAtlanir)
{
    EXPECT_EQ(uygula(), 3);
    EXPECT_EQ(gv.vt.surum(), 5);
    EXPECT_EQ(application_id(gv.vt), UYGULAMA_KIMLIGI);
    EXPECT_TRUE(tablo_var(gv.vt, u"ders"_s));
    EXPECT_TRUE(yedekler().isEmpty());
}

TEST_F(Goc, BosDosyaYeniGibiGocer)
{
    QFile bos(gv.yol());
    ASSERT_TRUE(bos.open(QIODevice::WriteOnly));
    bos.close();
    EXPECT_EQ(uygula(), 3);
    EXPECT_EQ(gv.vt.surum(), 5);
}

TEST_F(Goc, IkinciCalistirma_HicbirSeyYapmaz_YedekAlinmaz)
{
    ASSERT_EQ(uygula(), 3);
    // With an audit record present a backup would be taken if any script were pending, so the
    // empty list shows that none was.
    denetim_kaydi_yaz();
    EXPECT_EQ(uygula(), 0);
    EXPECT_EQ(gv.vt.surum(), 5);
    EXPECT_TRUE(yedekler().isEmpty());
}

TEST_F(Goc, YeniBetiktenOnce_DenetimKaydiVarsa_TekYedekAlinir)
{
    ASSERT_EQ(uygula(), 3);
    denetim_kaydi_yaz(); // still in the write-ahead log when the backup is taken
    veri::test::dosya_yaz(betikler, u"006_plan.sql"_s, u"CREATE TABLE plan (id INTEGER PRIMARY KEY);"_s);

    EXPECT_EQ(uygula(), 1);
    EXPECT_EQ(gv.vt.surum(), 6);
    const QStringList y = yedekler();
    ASSERT_EQ(y.size(), 1);
    EXPECT_TRUE(
        QRegularExpression(u"^kelvora\\.db\\.goc-006-oncesi-\\d{8}_\\d{6}\\.yedek$"_s).match(y.first()).hasMatch())
        << y.first().toStdString();
    EXPECT_TRUE(dosyalar(gv.klasor(), u"*.gecici"_s).isEmpty());

    // The backup is a complete database in the state before the script, audit record included.
    const Veritabani yedek(gv.klasor() + u'/' + y.first());
    EXPECT_EQ(yedek.surum(), 5);
    EXPECT_FALSE(tablo_var(yedek, u"plan"_s));
    EXPECT_EQ(yedek.oku([](Baglanti& b) { return b.tek_deger(u"SELECT count(*) FROM denetim_izi"_s).tamsayi(); }), 1);
}

TEST_F(Goc, DenetimIziBosVeyaYoksa_YedekAlinmaz)
{
    ASSERT_EQ(uygula(), 3);
    // The audit table exists but is empty here; the second database below has none at all. Neither
    // may lead to a backup, and the missing table must not make the migration fail.
    veri::test::dosya_yaz(betikler, u"006_plan.sql"_s, u"CREATE TABLE plan (id INTEGER PRIMARY KEY);"_s);
    EXPECT_EQ(uygula(), 1);
    EXPECT_TRUE(yedekler().isEmpty());

    GeciciVeritabani denetimsiz;
    const QString klasor = denetimsiz.klasor() + u"/gocler"_s;
    veri::test::dosya_yaz(klasor, u"001_a.sql"_s, u"CREATE TABLE a (x);"_s);
    ASSERT_EQ(denetimsiz.vt.gocleri_uygula(klasor), 1);
    veri::test::dosya_yaz(klasor, u"002_b.sql"_s, u"CREATE TABLE b (x);"_s);
    EXPECT_EQ(denetimsiz.vt.gocleri_uygula(klasor), 1);
    EXPECT_TRUE(dosyalar(denetimsiz.klasor(), u"*.yedek"_s).isEmpty());
}

TEST_F(Goc, HataliBetik_SurumVeTablolarDegismez_OncekilerKalir)
{
    ASSERT_EQ(uygula(), 3);
    // 006 is sound and 007 fails at its last statement. Each script is a transaction of its own,
    // so 006 stays while the table and the column that 007 had already made are rolled back.
    veri::test::dosya_yaz(betikler, u"006_iyi.sql"_s, u"CREATE TABLE plan (id INTEGER PRIMARY KEY);"_s);
    veri::test::dosya_yaz(betikler, u"007_hatali.sql"_s,
                          u"CREATE TABLE oturum (id INTEGER PRIMARY KEY);\n"
                          u"ALTER TABLE salon ADD COLUMN kapasite INTEGER;\n"
                          u"INSERT INTO olmayan_tablo VALUES (1);"_s);

    EXPECT_THROW(uygula(), VeritabaniHatasi);
    EXPECT_EQ(gv.vt.surum(), 6);
    EXPECT_TRUE(tablo_var(gv.vt, u"plan"_s));
    EXPECT_FALSE(tablo_var(gv.vt, u"oturum"_s));
    const auto sutunlar = gv.vt.oku([](Baglanti& b) { return b.satirlar(u"PRAGMA table_info(salon)"_s).size(); });
    EXPECT_EQ(sutunlar, 2);
}

TEST_F(Goc, AyniNumaradanYalnizIlkiUygulanir)
{
    veri::test::dosya_yaz(betikler, u"006_a.sql"_s, u"CREATE TABLE plan (id INTEGER PRIMARY KEY);"_s);
    // Both scripts create plan, so running the second would fail with a duplicate table. The count
    // is three from SetUp plus one, which is 4.
    veri::test::dosya_yaz(betikler, u"006_b.sql"_s, u"CREATE TABLE plan (id INTEGER PRIMARY KEY);"_s);
    EXPECT_EQ(uygula(), 4);
    EXPECT_EQ(gv.vt.surum(), 6);
}

TEST_F(Goc, AdBicimineUymayanDosyalarKatilmaz)
{
    // Each name breaks one rule: two digits, four digits, a hyphen for the underscore, another
    // ending, a prefix before the number. The content is not SQL, so a file wrongly taken in would
    // make uygula throw.
    for (const QString& ad :
         {u"01_kisa.sql"_s, u"0007_uzun.sql"_s, u"008-tire.sql"_s, u"009_metin.txt"_s, u"x010_onek.sql"_s})
        veri::test::dosya_yaz(betikler, ad, u"bu SQL değil;"_s);
    EXPECT_EQ(uygula(), 3);
    EXPECT_EQ(gv.vt.surum(), 5);
}

TEST_F(Goc, KlasorYoksa_DosyaHatasi)
{
    // A missing folder is an error and not an empty set of scripts; otherwise a wrong path would
    // pass as a database with nothing pending.
    EXPECT_THROW(gv.vt.gocleri_uygula(gv.klasor() + u"/yok"_s), cekirdek::DosyaHatasi);
}

TEST(Yedek, YedekAl_KlasorOlusturulur_TamKopyaYazilir)
{
    GeciciVeritabani gv;
    gv.vt.baglan([](Baglanti& b) {
        b.calistir(u"CREATE TABLE t (a TEXT)"_s);
        b.calistir(u"INSERT INTO t VALUES ('değer')"_s);
    });
    const QString klasor = gv.klasor() + u"/yedekler/alt"_s;

    const QString yol = gv.vt.yedek_al(klasor);

    EXPECT_EQ(QFileInfo(yol).absolutePath(), QDir(klasor).absolutePath());
    EXPECT_TRUE(
        QRegularExpression(u"^kelvora-yedek-\\d{8}_\\d{6}\\.db$"_s).match(QFileInfo(yol).fileName()).hasMatch());
    const Veritabani yedek(yol);
    EXPECT_EQ(yedek.oku([](Baglanti& b) { return b.tek_deger(u"SELECT a FROM t"_s).metin(); }), u"değer"_s);
    // Still a single file after the backup was opened and read: neither a temporary file nor a
    // write-ahead file stays beside it.
    EXPECT_EQ(dosyalar(klasor, u"*"_s), QStringList{QFileInfo(yol).fileName()});

    // A second backup in the same second replaces the first; otherwise both stay.
    const QString ikinci = gv.vt.yedek_al(klasor);
    EXPECT_EQ(dosyalar(klasor, u"*"_s).size(), ikinci == yol ? 1 : 2);
}

TEST(Yedek, YazilamayanKlasor_HataVerir)
{
    GeciciVeritabani gv;
    gv.vt.baglan([](Baglanti& b) { b.calistir(u"CREATE TABLE t (a)"_s); });
    // A regular file stands where a folder is needed. This fails for the superuser too, which a
    // folder without write right would not.
    veri::test::dosya_yaz(gv.klasor(), u"dosya"_s, u"x"_s);
    EXPECT_THROW(gv.vt.yedek_al(gv.klasor() + u"/dosya/alt"_s), cekirdek::DosyaHatasi);
}

TEST_F(Goc, SonundaKapanmamisYorum_SurumYineDeYazilir)
{
    ASSERT_EQ(uygula(), 3);
    // SQLite accepts a block comment left open at the end of its input. A newline added after the
    // script would end a -- comment but not this one, so the version cannot be set by text joined
    // to the script.
    veri::test::dosya_yaz(betikler, u"006_plan.sql"_s, u"CREATE TABLE plan (id INTEGER PRIMARY KEY);\n/* yarım"_s);

    EXPECT_EQ(uygula(), 1);
    EXPECT_EQ(gv.vt.surum(), 6);
    EXPECT_TRUE(tablo_var(gv.vt, u"plan"_s));
    denetim_kaydi_yaz();
    EXPECT_EQ(uygula(), 0);
    EXPECT_TRUE(yedekler().isEmpty());
}

TEST_F(Goc, KendiIsleminiBitirenBetikReddedilir)
{
    ASSERT_EQ(uygula(), 3);
    // The COMMIT ends the transaction that the migration opened, so a later failure could no
    // longer be rolled back. The version has to stay at 5, and the message has to name the script.
    veri::test::dosya_yaz(betikler, u"006_plan.sql"_s, u"COMMIT; CREATE TABLE plan (id INTEGER PRIMARY KEY);"_s);
    try {
        uygula();
        FAIL() << "işlemini bitiren betik kabul edildi";
    } catch (const VeritabaniHatasi& h) {
        EXPECT_TRUE(h.ileti().contains(u"006_plan.sql"_s)) << h.ileti().toStdString();
    }
    EXPECT_EQ(gv.vt.surum(), 5);
}

TEST(GocYarisi, IkiProgramAyniAnda_HerBetikBirKezUygulanir)
{
    // The first script is slow enough that the second program reads the old version while
    // the first one still holds the write lock.
    for (int tur = 0; tur < 4; ++tur) {
        GeciciVeritabani gv;
        const QString betikler = gv.klasor() + u"/gocler"_s;
        // Two runs of this script would collide on CREATE TABLE; the row from 002 shows a double
        // run by a count of 2 in sayac.
        veri::test::dosya_yaz(betikler, u"001_sema.sql"_s,
                              u"CREATE TABLE dolgu (x);\n"
                              u"INSERT INTO dolgu WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              u"WHERE i < 200000) SELECT i FROM n;\n"
                              u"CREATE TABLE sayac (x);"_s);
        veri::test::dosya_yaz(betikler, u"002_veri.sql"_s, u"INSERT INTO sayac VALUES (1);"_s);

        Bulusma basla(2);
        // Each program writes only its own slot, and the slots are read after both threads are
        // done, so no lock is needed.
        int uygulanan[2] = {0, 0};
        std::exception_ptr hatalar[2];
        auto program = [&](int i) {
            bool basladi = false;
            try {
                const Veritabani vt(gv.yol());
                basla.gel_ve_bekle();
                basladi = true;
                uygulanan[i] = vt.gocleri_uygula(betikler);
            } catch (...) {
                hatalar[i] = std::current_exception();
                // the other program must not wait for one that failed to open the file
                if (!basladi)
                    basla.gel();
            }
        };
        {
            // The thread objects live only in this block, and the code after it relies on their
            // destructors to wait for the threads.
            const kelvora::test::QtIsParcacigi birinci([&] { program(0); });
            const kelvora::test::QtIsParcacigi ikinci([&] { program(1); });
        }

        for (const auto& hata : hatalar) {
            if (hata) {
                try {
                    std::rethrow_exception(hata);
                } catch (const std::exception& e) {
                    FAIL() << "tur " << tur << ": " << e.what();
                }
            }
        }
        // Who applies which script is left open: 2 + 0 and 1 + 1 are both right, but the sum must
        // be 2.
        EXPECT_EQ(uygulanan[0] + uygulanan[1], 2) << "tur " << tur;
        EXPECT_EQ(gv.vt.surum(), 2);
        EXPECT_EQ(gv.vt.oku([](Baglanti& b) { return b.tek_deger(u"SELECT count(*) FROM sayac"_s).tamsayi(); }), 1);
    }
}

#ifdef Q_OS_UNIX

namespace {

// In a child process: runs `sql` on a plain connection with a tiny page cache, so the open
// transaction spills pages into the file, then the child is killed before it can commit.
void yazarken_oldur(const QString& yol, const char* sql)
{
    const pid_t cocuk = fork();
    ASSERT_GE(cocuk, 0);
    if (cocuk == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(yol.toUtf8().constData(), &db);
        // No COMMIT is sent, so the transaction is open when SIGKILL comes. That signal cannot be
        // caught, so nothing closes the connection or removes the journal.
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int durum = 0;
    ASSERT_EQ(::waitpid(cocuk, &durum, 0), cocuk);
    ASSERT_TRUE(WIFSIGNALED(durum));
    // A hot journal is left behind: the interrupted write must be rolled back by the next opener.
    ASSERT_GT(QFileInfo(yol + u"-journal"_s).size(), 0);
}

// 3000 rows of 200 bytes are 600000 bytes, about 150 pages of 4096. With a cache of one page they
// have to be written to the file before any commit.
constexpr const char* BUYUK_YAZMA = "PRAGMA cache_size=1; BEGIN; CREATE TABLE yarim (x); "
                                    "INSERT INTO yarim WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                    "FROM n WHERE i < 3000) SELECT randomblob(200) FROM n;";

} // namespace

TEST(Kurtarma, IlkYazmadaOldurulenProgram_SonrakiAcilisCalisir)
{
    GeciciVeritabani gv;
    // The killed program was the first to write, so a rollback leaves an empty file, and the
    // migration has to treat it as new.
    yazarken_oldur(gv.yol(), BUYUK_YAZMA);

    const QString betikler = gv.klasor() + u"/gocler"_s;
    veri::test::dosya_yaz(betikler, u"001_a.sql"_s, u"CREATE TABLE a (x);"_s);
    EXPECT_EQ(gv.vt.gocleri_uygula(betikler), 1);
    EXPECT_EQ(gv.vt.surum(), 1);
    EXPECT_EQ(application_id(gv.vt), UYGULAMA_KIMLIGI);
    EXPECT_FALSE(tablo_var(gv.vt, u"yarim"_s));
}

TEST(Kurtarma, YazarkenOldurulenYabanciDosya_ReddedilirIcerigiKorunur)
{
    GeciciVeritabani gv;
    ham_calistir(gv.yol(), "CREATE TABLE musteri (id INTEGER); INSERT INTO musteri VALUES (7);");
    const QByteArray once = veri::test::dosya_baytlari(gv.yol());
    yazarken_oldur(gv.yol(), BUYUK_YAZMA);
    // Without changed bytes here the equal bytes at the end would prove nothing, because no page
    // would have reached the file.
    ASSERT_NE(veri::test::dosya_baytlari(gv.yol()), once);

    EXPECT_THROW(gv.vt.uyumu_denetle(), VeritabaniUyumsuz);
    // SQLite's own rollback gives back the file as its application last committed it.
    EXPECT_EQ(veri::test::dosya_baytlari(gv.yol()), once);
    EXPECT_FALSE(QFileInfo::exists(gv.yol() + u"-wal"_s));
}

using veri::test::izinler;

TEST(Izinler, VeriKlasoruVeKisiselVeriDosyalariYalnizSahibinindir)
{
    const QTemporaryDir kok;
    // Neither kelvora nor plan exists yet, so the constructor creates the folder and has to give
    // it 0700.
    const QString klasor = kok.filePath(u"kelvora/plan"_s);
    const Veritabani vt(klasor + u"/kelvora.db"_s);
    EXPECT_EQ(izinler(klasor), 0700);

    vt.baglan([&](Baglanti& b) {
        b.calistir(u"CREATE TABLE t (a)"_s);
        // The write-ahead files exist while a connection is open.
        for (const QString& ek : {u""_s, u"-wal"_s, u"-shm"_s})
            EXPECT_EQ(izinler(vt.yol() + ek), 0600) << ek.toStdString();
    });
    EXPECT_EQ(izinler(vt.yedek_al(kok.filePath(u"yedek"_s))), 0600);

    // Files left readable by an earlier version are tightened when the database is opened.
    ::chmod(QFile::encodeName(vt.yol()).constData(), 0644);
    // Building the object is enough to bring 0644 back to 0600; no query is needed.
    const Veritabani yeniden(vt.yol());
    EXPECT_EQ(izinler(vt.yol()), 0600);
}

#endif
