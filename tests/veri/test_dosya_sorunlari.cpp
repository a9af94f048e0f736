// A database file in trouble: damaged, another application's, without write right, on a full
// disk; the backups offered for a damaged one; the rights of the data folder.
#include "destek_veritabani.h"

#include "veri/ozel_dosya.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using namespace veri;
using veri::test::dosya_baytlari;
using veri::test::GeciciVeritabani;
using veri::test::Hasar;
using veri::test::izinler;

namespace {

// The label ad becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores, and no two cases may share one.
struct HasarDurumu {
    const char* ad;
    Hasar hasar;
};

class BozukDosya : public ::testing::TestWithParam<HasarDurumu> {};

qint64 salon_kaydi_sayisi(const Veritabani& vt)
{
    return vt.oku(
        [](Baglanti& b) { return b.tek_deger(u"SELECT count(*) FROM denetim_izi WHERE tablo = 'salon'"_s).tamsayi(); });
}

} // namespace

TEST_P(BozukDosya, AcilistaFarkEdilir_YabanciSayilmaz_DosyaDegismez)
{
    GeciciVeritabani gv;
    veri::test::bitmis_veritabani(gv.vt);
    veri::test::hasar_ver(gv.yol(), GetParam().hasar);
    // Taken after the damage, so the later comparison asks whether opening changed the damaged
    // file, not whether it was mended.
    const QByteArray once = dosya_baytlari(gv.yol());

    // A fresh object on the same path, as after a restart. It is built outside the try, so the
    // damage has to be reported by gocleri_uygula and not by the constructor.
    const Veritabani vt(gv.yol());
    try {
        vt.gocleri_uygula(QStringLiteral(KELVORA_GOCLER_KAYNAK));
        FAIL() << "bozuk dosya açıldı";
    } catch (const VeritabaniBozuk& h) {
        EXPECT_TRUE(h.ileti().startsWith(gv.yol() + u" dosyası bozuk"_s)) << h.ileti().toStdString();
        EXPECT_TRUE(h.ileti().contains(u"Dosya olduğu gibi bırakıldı"_s));
    }
    EXPECT_EQ(dosya_baytlari(gv.yol()), once);
    EXPECT_FALSE(Veritabani::saglam_mi(gv.yol()));
}

INSTANTIATE_TEST_SUITE_P(Hasarlar, BozukDosya,
                         ::testing::Values(HasarDurumu{"orta_sayfalar", Hasar::OrtaSayfalar},
                                           HasarDurumu{"ilk_sayfa", Hasar::IlkSayfa},
                                           HasarDurumu{"baslik", Hasar::Baslik},
                                           HasarDurumu{"yariya_kesik", Hasar::YariyaKesik},
                                           HasarDurumu{"sqlite_degil", Hasar::RastgeleBaytlar}),
                         [](const auto& bilgi) { return std::string(bilgi.param.ad); });

TEST(BozukDosya, SaglamBaskaUygulamaDosyasiYabancidir)
{
    GeciciVeritabani gv;
    // The table is made through baglan and no migration is run, so this is a sound SQLite file
    // that uyumu_denetle still has to refuse as foreign, not as damaged.
    gv.vt.baglan([](Baglanti& b) {
        b.calistir(u"CREATE TABLE musteri (id INTEGER)"_s);
        b.calistir(u"INSERT INTO musteri VALUES (7)"_s);
    });
    const QByteArray once = dosya_baytlari(gv.yol());
    EXPECT_THROW(gv.vt.uyumu_denetle(), VeritabaniUyumsuz);
    EXPECT_FALSE(Veritabani::saglam_mi(gv.yol()));
    EXPECT_EQ(dosya_baytlari(gv.yol()), once);
}

TEST(Yedekler, KlasorlerdekiYedeklerEnYenisiBastaBulunur)
{
    GeciciVeritabani gv;
    const QTemporaryDir baska;
    // The content is only "x", so the search must go by name. Of these five, the set-aside
    // kelvora.db.bozuk file, the name without a date and notlar.txt have to be left out, which
    // leaves two.
    for (const QString& ad :
         {u"kelvora.db.goc-006-oncesi-20260901_080000.yedek"_s, u"kelvora-yedek-20261004_093015.db"_s,
          u"kelvora.db.bozuk-20261101_100000"_s, u"kelvora-yedek-bozuk-ad.db"_s, u"notlar.txt"_s})
        veri::test::dosya_yaz(gv.klasor(), ad, u"x"_s);
    veri::test::dosya_yaz(baska.path(), u"kelvora-yedek-20261120_170500.db"_s, u"x"_s);

    // The data folder given again is looked at once.
    const QList<Yedek> yedekler = gv.vt.yedekleri_bul({baska.path(), gv.klasor()});
    // One backup from baska and two from the data folder. If the data folder were searched twice
    // the list would hold five.
    ASSERT_EQ(yedekler.size(), 3);
    EXPECT_EQ(yedekler[0].yol, QDir(baska.path()).filePath(u"kelvora-yedek-20261120_170500.db"_s));
    EXPECT_FALSE(yedekler[0].goc_oncesi);
    // The digits in the name are Istanbul local time: 20261120_170500 reads as 17:05:00 there,
    // whatever zone the machine runs in.
    EXPECT_EQ(yedekler[0].zaman.toTimeZone(istanbul()).toString(u"dd.MM.yyyy HH:mm:ss"_s), u"20.11.2026 17:05:00"_s);
    EXPECT_EQ(QFileInfo(yedekler[1].yol).fileName(), u"kelvora-yedek-20261004_093015.db"_s);
    EXPECT_EQ(QFileInfo(yedekler[2].yol).fileName(), u"kelvora.db.goc-006-oncesi-20260901_080000.yedek"_s);
    EXPECT_TRUE(yedekler[2].goc_oncesi);
}

TEST(Yedekler, YedektenAcma_BozukDosyaKenaraAlinirSilinmez)
{
    GeciciVeritabani gv;
    veri::test::bitmis_veritabani(gv.vt);
    const QTemporaryDir yedek_klasoru;
    const QString yedek = gv.vt.yedek_al(yedek_klasoru.path());
    const QByteArray yedek_once = dosya_baytlari(yedek);
    const qint64 kayitlar = salon_kaydi_sayisi(gv.vt);
    veri::test::hasar_ver(gv.yol(), Hasar::OrtaSayfalar);
    const QByteArray bozuk = dosya_baytlari(gv.yol());
    // Write-ahead files left by the program that was writing when the file broke belong to
    // the damaged file, never to the backup.
    veri::test::dosya_yaz(gv.klasor(), u"kelvora.db-wal"_s, u"wal"_s);
    veri::test::dosya_yaz(gv.klasor(), u"kelvora.db-shm"_s, u"shm"_s);

    const QString kenar = gv.vt.yedekten_ac(yedek);
    EXPECT_EQ(QFileInfo(kenar).path(), gv.klasor());
    EXPECT_TRUE(QFileInfo(kenar).fileName().startsWith(u"kelvora.db.bozuk-"_s));
    EXPECT_EQ(dosya_baytlari(kenar), bozuk);
    EXPECT_EQ(dosya_baytlari(kenar + u"-wal"_s), "wal");
    EXPECT_EQ(dosya_baytlari(kenar + u"-shm"_s), "shm");
    // Looked at before anything opens the restored file, because a connection makes a -wal of its
    // own. A log left under this name would be taken by SQLite as part of the restored database.
    EXPECT_FALSE(QFileInfo::exists(gv.yol() + u"-wal"_s));
    EXPECT_TRUE(Veritabani::saglam_mi(gv.yol()));
    EXPECT_NO_THROW(gv.vt.uyumu_denetle());
    EXPECT_EQ(salon_kaydi_sayisi(gv.vt), kayitlar);
    EXPECT_EQ(dosya_baytlari(yedek), yedek_once);
    // Reading the backup left nothing beside it, on a memory stick say.
    EXPECT_EQ(QDir(yedek_klasoru.path()).entryList(QDir::Files), QStringList{QFileInfo(yedek).fileName()});
}

TEST(Yedekler, BozukYedekAcilmaz_DosyaYerindeKalir)
{
    GeciciVeritabani gv;
    veri::test::bitmis_veritabani(gv.vt);
    const QTemporaryDir yedek_klasoru;
    const QString yedek = gv.vt.yedek_al(yedek_klasoru.path());
    veri::test::hasar_ver(yedek, Hasar::OrtaSayfalar);
    // Both files are damaged, each in its own way. The backup has to be checked before the data
    // file is moved, or the user would be left with nothing at the usual path.
    veri::test::hasar_ver(gv.yol(), Hasar::Baslik);
    const QByteArray once = dosya_baytlari(gv.yol());

    EXPECT_THROW(gv.vt.yedekten_ac(yedek), cekirdek::DosyaHatasi);
    EXPECT_EQ(dosya_baytlari(gv.yol()), once);
    // The pattern needs a dot after kelvora.db, so it matches a set-aside kelvora.db.bozuk- file
    // but not the database itself.
    EXPECT_EQ(QDir(gv.klasor()).entryList({u"kelvora.db.*"_s}, QDir::Files), QStringList());
}

TEST(VeritabaniHatasi, KullanicininKarsilastigiDurumlarTurkceAnlatilir)
{
    // SQLITE_IOERR_WRITE is an extended code, 10 + 3 * 256 = 778, so kullanici_iletisi has to cope
    // with extended codes as well as the primary ones in the other rows.
    const struct {
        int kod;
        const char* baslangic;
    } durumlar[] = {
        {SQLITE_FULL, "Diskte yer kalmadı; "},
        {SQLITE_IOERR_WRITE, "Veritabanı dosyası okunurken ya da yazılırken disk hatası"},
        {SQLITE_READONLY, "Veritabanı dosyası salt okunur"},
        {SQLITE_BUSY, "Veritabanı başka bir işlem tarafından kullanılıyor"},
        {SQLITE_LOCKED, "Veritabanı başka bir işlem tarafından kullanılıyor"},
        {SQLITE_CORRUPT, "Veritabanı dosyası bozuk"},
        {SQLITE_NOTADB, "Veritabanı dosyası bozuk"},
        {SQLITE_CANTOPEN, "Veritabanı dosyası açılamadı"},
    };
    for (const auto& d : durumlar) {
        const QString ileti = VeritabaniHatasi(d.kod, u"english"_s).kullanici_iletisi();
        EXPECT_TRUE(ileti.startsWith(QString::fromUtf8(d.baslangic))) << d.kod << ": " << ileti.toStdString();
    }
    // A fault of the program itself has no message for the user.
    EXPECT_TRUE(VeritabaniHatasi(SQLITE_ERROR, u"no such table"_s).kullanici_iletisi().isEmpty());
    EXPECT_TRUE(VeritabaniHatasi(SQLITE_CONSTRAINT_UNIQUE, u"UNIQUE"_s).kullanici_iletisi().isEmpty());
}

#ifdef Q_OS_UNIX

namespace {

void izin_ver(const QString& yol, int kip)
{
    ASSERT_EQ(::chmod(QFile::encodeName(yol).constData(), static_cast<mode_t>(kip)), 0);
}

} // namespace

TEST(SaltOkunur, YazmaIzniKapaliDosya_YazilabilirYapilmaz_YazmalarTurkceReddedilir)
{
    // Neither mode lets the owner write; 0444 also lets others read. Opening clears the bits of
    // group and others, 0444 & 0700 = 0400, and must not add the owner's write bit.
    for (const int kip : {0400, 0444}) {
        GeciciVeritabani gv;
        veri::test::bitmis_veritabani(gv.vt);
        izin_ver(gv.yol(), kip);
        const QByteArray once = dosya_baytlari(gv.yol());

        // Also as the superuser, who could write it: the rights decide, not a failing open.
        const Veritabani vt(gv.yol());
        EXPECT_TRUE(vt.salt_okunur_mu());
        // With no script pending there is nothing to write, so the call has to pass on a read-only
        // file.
        EXPECT_NO_THROW(vt.gocleri_uygula(QStringLiteral(KELVORA_GOCLER_KAYNAK)));
        EXPECT_GT(salon_kaydi_sayisi(vt), 0);
        try {
            vt.baglan([](Baglanti& b) { Veritabani::denetim_yaz(b, u"salon"_s, 1, u"silindi"_s); });
            FAIL() << "salt okunur dosyaya yazıldı";
        } catch (const VeritabaniHatasi& h) {
            EXPECT_EQ(h.kod(), SQLITE_READONLY);
            EXPECT_TRUE(h.kullanici_iletisi().contains(u"değişiklik kaydedilemez"_s));
        }
        EXPECT_EQ(dosya_baytlari(gv.yol()), once);
        // Only the rights of group and others are taken away.
        EXPECT_EQ(izinler(gv.yol()), 0400) << kip;
    }
}

TEST(SaltOkunur, BekleyenGocVarsa_YedekAlinmadanReddedilir)
{
    GeciciVeritabani gv;
    const QString betikler = gv.klasor() + u"/gocler"_s;
    veri::test::dosya_yaz(betikler, u"001_a.sql"_s, u"CREATE TABLE denetim_izi (id INTEGER PRIMARY KEY);"_s);
    gv.vt.gocleri_uygula(betikler);
    // A backup before a migration is taken only when the audit table holds a record. Without this
    // row the missing .yedek file at the end would prove nothing.
    gv.vt.baglan([](Baglanti& b) { b.calistir(u"INSERT INTO denetim_izi VALUES (1)"_s); });
    veri::test::dosya_yaz(betikler, u"002_b.sql"_s, u"CREATE TABLE b (x);"_s);
    izin_ver(gv.yol(), 0400);
    const QByteArray once = dosya_baytlari(gv.yol());

    const Veritabani vt(gv.yol());
    try {
        vt.gocleri_uygula(betikler);
        FAIL() << "salt okunur dosya güncellendi";
    } catch (const VeritabaniHatasi& h) {
        EXPECT_EQ(h.kod(), SQLITE_READONLY);
    }
    EXPECT_EQ(dosya_baytlari(gv.yol()), once);
    EXPECT_EQ(QDir(gv.klasor()).entryList({u"*.yedek"_s}, QDir::Files), QStringList());
}

TEST(Izinler, KlasorYalnizVeritabaniniTutuyorsaDaraltilir_YedekKlasorleriYalnizSahibinin)
{
    const QTemporaryDir kok;
    const QString bizim = kok.filePath(u"bizim"_s);
    const QString baska = kok.filePath(u"baska"_s);
    ASSERT_TRUE(QDir().mkpath(bizim));
    ASSERT_TRUE(QDir().mkpath(baska));
    // An empty kelvora.db in bizim alone is the one difference between the two folders, so its
    // presence is what decides whether the constructor narrows the rights.
    veri::test::dosya_yaz(bizim, u"kelvora.db"_s, QString());
    izin_ver(bizim, 0755);
    izin_ver(baska, 0755);

    const Veritabani vt(bizim + u"/kelvora.db"_s);
    EXPECT_EQ(izinler(bizim), 0700);
    // A folder without the database may be one the user shares for other things.
    const Veritabani yeni(baska + u"/kelvora.db"_s);
    EXPECT_EQ(izinler(baska), 0755);

    vt.baglan([](Baglanti& b) { b.calistir(u"CREATE TABLE t (a)"_s); });
    // Both levels of the path are missing. With the common umask 022 a plain mkpath would create
    // them as 0755, so yedek_al has to narrow each one, not only the last.
    vt.yedek_al(kok.filePath(u"yedekler/2026"_s));
    EXPECT_EQ(izinler(kok.filePath(u"yedekler"_s)), 0700);
    EXPECT_EQ(izinler(kok.filePath(u"yedekler/2026"_s)), 0700);
}

namespace {

// What the child process found of a write on a full file system.
enum Sonuc : int {
    DOLU_TURKCE = 10,  ///< a small tmpfs ran full: SQLite's full error, told in Turkish
    SINIR_TURKCE = 11, ///< no tmpfs: the file-size limit fails the write as a disk error, in Turkish
    // These are exit codes of the child. None is 0, so an ordinary successful exit cannot pass for
    // a result.
    YAZILDI = 1,
    BASKA_HATA = 2,
    DOSYA_DEGISTI = 3,
};

// Runs in the child: a mount namespace of its own holds a tmpfs just larger than the
// database where it can be mounted; elsewhere a limit on the size of every file it writes
// stands in for the full disk.
int dolu_diske_yaz(const QString& yol, const QString& klasor)
{
    const QByteArray once = dosya_baytlari(yol);
    // Room for the database plus 160 KiB, which is 163840 bytes. The copy fits, while the rows
    // written below do not.
    const QByteArray secenek = "size=" + QByteArray::number(once.size() + 160 * 1024);
    const QByteArray bagli = QFile::encodeName(klasor + u"/dolu"_s);
    QDir().mkpath(klasor + u"/dolu"_s);
    // The order is needed: first a namespace of its own, then private propagation, so that the
    // tmpfs mount is not seen outside the child. Missing privilege makes the chain stop and
    // selects the size limit instead.
    const bool tmpfs = ::unshare(CLONE_NEWNS) == 0 &&
                       ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                       ::mount("tmpfs", bagli.constData(), "tmpfs", 0, secenek.constData()) == 0;
    QString db = yol;
    if (tmpfs) {
        db = klasor + u"/dolu/kelvora.db"_s;
        if (!QFile::copy(yol, db))
            return BASKA_HATA;
    } else {
        ::signal(SIGXFSZ, SIG_IGN);
        // The signal is ignored above because its default action kills the process; then a write
        // past 100000 bytes fails with an error that SQLite reports as an I/O error. The limit
        // holds for the child only.
        const rlimit sinir{100000, 100000};
        ::setrlimit(RLIMIT_FSIZE, &sinir);
    }
    int sonuc = YAZILDI;
    const Veritabani vt(db);
    try {
        vt.baglan([](Baglanti& b) {
            // Each detail text is 2000 times ş at two bytes, so 200 rows carry about 800000 bytes,
            // far more than either setup has room for.
            for (int i = 0; i < 200; ++i)
                Veritabani::denetim_yaz(b, u"salon"_s, i, u"kaydedildi"_s, QString(2000, u'ş'));
        });
    } catch (const VeritabaniHatasi& h) {
        const bool dolu = h.kod() == SQLITE_FULL && h.kullanici_iletisi().startsWith(u"Diskte yer kalmadı"_s);
        const bool disk = h.kod() == SQLITE_IOERR && h.kullanici_iletisi().contains(u"disk hatası"_s);
        // Each setup accepts only its own error: a full-disk code under the size limit, or a disk
        // error on the tmpfs, becomes BASKA_HATA.
        sonuc = tmpfs ? (dolu ? DOLU_TURKCE : BASKA_HATA) : (disk ? SINIR_TURKCE : BASKA_HATA);
        if (sonuc == BASKA_HATA)
            std::fprintf(stderr, "kod %d\n", h.genis_kod());
    }
    if (dosya_baytlari(db) != once)
        return DOSYA_DEGISTI;
    return sonuc;
}

} // namespace

TEST(DoluDisk, YazmaDiskDolunca_TurkceHata_DosyaVeVerilerYerinde)
{
    GeciciVeritabani gv;
    veri::test::bitmis_veritabani(gv.vt);
    const qint64 kayitlar = salon_kaydi_sayisi(gv.vt);
    const QByteArray once = dosya_baytlari(gv.yol());

    const pid_t cocuk = fork();
    ASSERT_GE(cocuk, 0);
    // _exit ends the child without running destructors or exit handlers, so it cannot delete the
    // temporary folder the parent still uses or print a second test report.
    if (cocuk == 0)
        ::_exit(dolu_diske_yaz(gv.yol(), gv.klasor()));
    int durum = 0;
    ASSERT_EQ(::waitpid(cocuk, &durum, 0), cocuk);
    ASSERT_TRUE(WIFEXITED(durum));
    EXPECT_TRUE(WEXITSTATUS(durum) == DOLU_TURKCE || WEXITSTATUS(durum) == SINIR_TURKCE) << WEXITSTATUS(durum);
    // Puts into the test report which of the two setups ran, since both pass.
    RecordProperty("dolu_dosya_sistemi", WEXITSTATUS(durum) == DOLU_TURKCE ? "tmpfs" : "dosya boyu siniri");

    // With the size limit the child wrote to this very file; with the tmpfs it worked on a copy,
    // and then these checks hold more easily.
    EXPECT_EQ(dosya_baytlari(gv.yol()), once);
    EXPECT_NO_THROW(gv.vt.uyumu_denetle());
    EXPECT_EQ(salon_kaydi_sayisi(gv.vt), kayitlar);
    EXPECT_TRUE(gv.vt.denetim_izi_saglam_mi());
}

#endif
