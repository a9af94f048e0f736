// Copies of the program on one data folder, each a process of its own: the program itself holds
// the folder, and the start-up under test runs in a second process whose start-up box is written
// to its standard output.
#include "arayuz/tek_kopya.h"
#include "veri/veritabani.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#ifdef Q_OS_LINUX
#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using namespace arayuz;

namespace {

// The copies are processes watched through Linux's /proc and stopped by signals.
#ifdef Q_OS_LINUX

// Start-up under the sanitizers on a busy machine is slow; these are limits, not measurements.
constexpr int BEKLEME_SINIRI_MS = 180'000;

/// How a start-up in a test process ended.
struct Acilis {
    int kod = -1;
    QString kutu; ///< the start-up box as "title\nmessage\ndetail\n", empty when none was shown
};

/// Whether the process `pid` has its own handler for SIGTERM. The program installs one just
/// before its event loop runs, so this is how a test sees that it is up and idle.
bool sigterm_yakalaniyor(qint64 pid)
{
    QFile durum(u"/proc/%1/status"_s.arg(pid));
    if (!durum.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& satir : durum.readAll().split('\n')) {
        if (satir.startsWith("SigCgt:"))
            return (satir.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1U;
    }
    return false;
}

/// What a second copy could have touched in the data folder.
struct KlasorDurumu {
    QByteArray veritabani;
    QDateTime degisme;
    QStringList dosyalar;

    bool operator==(const KlasorDurumu&) const = default;
};

class TekKopyaTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gecici.isValid());
        veri = gecici.filePath(u"veri"_s);
        ASSERT_TRUE(QDir().mkpath(veri));
        // A database that is up to date and already in WAL mode: the copy that holds the folder
        // only reads it, so any change to the file comes from the copy under test.
        const veri::Veritabani vt(veri + u"/kelvora.db"_s);
        vt.gocleri_uygula(QStringLiteral(KELVORA_GOCLER_KAYNAK));
        vt.baglan([](veri::Baglanti&) {});
    }

    QString kilit_yolu() const { return veri + u'/' + KILIT_DOSYASI; }

    QProcessEnvironment ortam() const
    {
        QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
        o.insert(u"KELVORA_VERI_KLASORU"_s, veri);
        o.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        o.insert(u"KELVORA_GUNCELLEME_DENETIMI"_s, u"0"_s);
        o.insert(u"KELVORA_GUNCELLEME_KLASORU"_s, gecici.filePath(u"indirilen"_s));
        return o;
    }

    /// The program itself on the data folder, once its event loop is about to run.
    std::unique_ptr<QProcess> program_ac() const
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(ortam());
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(QStringLiteral(KELVORA_PROGRAMI), {});
        EXPECT_TRUE(p->waitForStarted(BEKLEME_SINIRI_MS));
        QDeadlineTimer sinir(BEKLEME_SINIRI_MS);
        while (!sigterm_yakalaniyor(p->processId())) {
            if (p->waitForFinished(50) || sinir.hasExpired()) {
                ADD_FAILURE() << "the program did not come up";
                break;
            }
        }
        return p;
    }

    /// The start-up under test in a process of its own.
    Acilis acilis_denemesi(const std::function<void()>& cocukta = {}) const
    {
        QProcess p;
        p.setProcessEnvironment(ortam());
        p.setProcessChannelMode(QProcess::SeparateChannels);
        if (cocukta)
            p.setChildProcessModifier(cocukta);
        p.start(QStringLiteral(KELVORA_ACILIS_DENEMESI), {});
        if (!p.waitForFinished(BEKLEME_SINIRI_MS) || p.exitStatus() != QProcess::NormalExit) {
            ADD_FAILURE() << "the start-up process did not end normally";
            p.kill();
            p.waitForFinished();
            return {};
        }
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
    }

    KlasorDurumu klasor_durumu() const
    {
        QFile dosya(veri + u"/kelvora.db"_s);
        EXPECT_TRUE(dosya.open(QIODevice::ReadOnly));
        QStringList dosyalar = QDir(veri).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        // The holder's own connections come and go with these two.
        dosyalar.removeIf([](const QString& ad) { return ad.endsWith(u"-wal"_s) || ad.endsWith(u"-shm"_s); });
        return {dosya.readAll(), QFileInfo(dosya).lastModified(), dosyalar};
    }

    QTemporaryDir gecici;
    QString veri;
};

TEST_F(TekKopyaTesti, IkinciKopya_ZatenAcikDerVeKlasoreDokunmadanCikar)
{
    const std::unique_ptr<QProcess> ilk = program_ac();
    ASSERT_EQ(ilk->state(), QProcess::Running);
    EXPECT_TRUE(QFile::exists(kilit_yolu()));
    const KlasorDurumu once = klasor_durumu();

    const Acilis ikinci = acilis_denemesi();

    EXPECT_EQ(ikinci.kod, 1);
    EXPECT_TRUE(ikinci.kutu.startsWith(u"Kelvora zaten açık\nKelvora bu veri klasöründe zaten açık:\n"_s +
                                       QDir::toNativeSeparators(veri) +
                                       u"\n\nAçık olan Kelvora penceresini kullanın."_s))
        << ikinci.kutu.toStdString();
    // The holder runs on this computer and was seen running: no advice to delete its lock.
    EXPECT_FALSE(ikinci.kutu.contains(KILIT_DOSYASI)) << ikinci.kutu.toStdString();
    EXPECT_EQ(klasor_durumu(), once);
    EXPECT_EQ(ilk->state(), QProcess::Running);
    ilk->terminate();
    ilk->waitForFinished(BEKLEME_SINIRI_MS);
}

TEST_F(TekKopyaTesti, OlaganKapanis_KilidiBirakirSonrakiKopyaAcilir)
{
    const std::unique_ptr<QProcess> ilk = program_ac();
    ASSERT_TRUE(QFile::exists(kilit_yolu()));

    // The window is asked to close, as at a session logout.
    ilk->terminate();
    ASSERT_TRUE(ilk->waitForFinished(BEKLEME_SINIRI_MS));
    EXPECT_EQ(ilk->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ilk->exitCode(), 0);
    EXPECT_FALSE(QFile::exists(kilit_yolu()));

    const Acilis sonraki = acilis_denemesi();
    EXPECT_EQ(sonraki.kod, 0);
    EXPECT_EQ(sonraki.kutu, QString());
}

TEST_F(TekKopyaTesti, CokenKopyaninKilidi_SonrakiAcilistaDevralinir)
{
    const std::unique_ptr<QProcess> ilk = program_ac();
    ASSERT_TRUE(QFile::exists(kilit_yolu()));

    ilk->kill();
    ASSERT_TRUE(ilk->waitForFinished(BEKLEME_SINIRI_MS));
    ASSERT_TRUE(QFile::exists(kilit_yolu())) << "a killed program cannot remove its lock";

    const Acilis sonraki = acilis_denemesi();
    EXPECT_EQ(sonraki.kod, 0);
    EXPECT_EQ(sonraki.kutu, QString());
    // It took the lock over and released it when it ended.
    EXPECT_FALSE(QFile::exists(kilit_yolu()));
}

TEST_F(TekKopyaTesti, YazilamayanKlasor_AnlasilirHataVeDokunulmamisKlasor)
{
    // Root writes into any folder, so as root the start-up runs as the unprivileged "nobody".
    std::function<void()> yetkisiz;
    if (::geteuid() == 0) {
        const passwd* kim = ::getpwnam("nobody");
        ASSERT_NE(kim, nullptr);
        const uid_t kullanici = kim->pw_uid;
        const gid_t grup = kim->pw_gid;
        yetkisiz = [kullanici, grup] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(grup) != 0 || ::setuid(kullanici) != 0)
                ::_exit(120);
        };
    }
    ASSERT_EQ(::chmod(QFile::encodeName(gecici.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(veri).constData(), 0555), 0);
    const KlasorDurumu once = klasor_durumu();

    const Acilis acilis = acilis_denemesi(yetkisiz);

    ::chmod(QFile::encodeName(veri).constData(), 0700);
    EXPECT_EQ(acilis.kod, 1);
    EXPECT_TRUE(
        acilis.kutu.startsWith(u"Veri klasörü kullanılamıyor\nVeri klasöründe kilit dosyası oluşturulamadı:\n"_s +
                               kilit_yolu() + u"\n\nKlasöre yazma izniniz olduğundan"_s))
        << acilis.kutu.toStdString();
    EXPECT_EQ(klasor_durumu(), once);
}
#endif

struct YabanciKilit {
    const char* ad;
    QByteArray icerik;
    QString beklenen_ek; ///< what follows the common message
};

void PrintTo(const YabanciKilit& kilit, std::ostream* akis)
{
    *akis << kilit.ad;
}

class YabanciKilitTesti : public ::testing::TestWithParam<YabanciKilit> {};

// A lock this computer cannot check (another computer's, or one it cannot read) is never taken
// over; the user learns where it comes from and how to free the folder.
TEST_P(YabanciKilitTesti, DevralinmazSilmeYoluGosterilir)
{
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    const QString yol = klasor.filePath(KILIT_DOSYASI);
    QFile dosya(yol);
    ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.write(GetParam().icerik);
    dosya.close();

    try {
        VeriKlasoruKilidi kilit(klasor.path());
        ADD_FAILURE() << "the lock was taken";
    } catch (const KilitHatasi& h) {
        EXPECT_EQ(h.baslik(), u"Kelvora zaten açık"_s);
        // Paths are shown as the system writes them.
        EXPECT_TRUE(h.ileti().startsWith(u"Kelvora bu veri klasöründe zaten açık:\n"_s +
                                         QDir::toNativeSeparators(klasor.path())))
            << h.ileti().toStdString();
        EXPECT_TRUE(h.ileti().endsWith(GetParam().beklenen_ek.arg(QDir::toNativeSeparators(yol))))
            << h.ileti().toStdString();
    }
    EXPECT_TRUE(QFile::exists(yol));
}

const QString SILME_YOLU =
    u"\n\nKelvora hiçbir bilgisayarda bu klasörle açık değilse %1 dosyasını silip yeniden deneyin."_s;

INSTANTIATE_TEST_SUITE_P(
    Kilitler, YabanciKilitTesti,
    ::testing::Values(YabanciKilit{"BaskaBilgisayar", "4242\nkelvora\nokul-sunucusu\n",
                                   u"kopya açılmadı.\n\nKlasör okul-sunucusu adlı bilgisayarda açık görünüyor."_s +
                                       SILME_YOLU},
                      YabanciKilit{"Okunamayan", "", u"kopya açılmadı."_s + SILME_YOLU}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

TEST(VeriKlasoruKilidi, BirakilanKilitYenidenAlinir)
{
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    {
        const VeriKlasoruKilidi kilit(klasor.path());
        EXPECT_TRUE(QFile::exists(klasor.filePath(KILIT_DOSYASI)));
        EXPECT_THROW(VeriKlasoruKilidi ikinci(klasor.path()), KilitHatasi);
    }
    EXPECT_FALSE(QFile::exists(klasor.filePath(KILIT_DOSYASI)));
    EXPECT_NO_THROW(VeriKlasoruKilidi yeniden(klasor.path()));
}

} // namespace
