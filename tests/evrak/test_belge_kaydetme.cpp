// A save that fails leaves an earlier document exactly as it was and no temporary file.
#include "destek_belge.h"

#include "evrak/belge.h"

#include "cekirdek/hatalar.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using namespace evrak;

namespace {

/// Makes a file or folder immutable for as long as it lives. Not even the superuser may then
/// create, replace or rename entries there, so the failure shows whoever runs the tests. Only
/// Linux file systems have such a flag; elsewhere the tests that need it are skipped.
class Degismez {
public:
    explicit Degismez(const QString& yol) : yol_(QFile::encodeName(yol)) { basarili_ = ayarla(true); }
    ~Degismez()
    {
        if (basarili_)
            ayarla(false);
    }
    Degismez(const Degismez&) = delete;
    Degismez& operator=(const Degismez&) = delete;
    bool basarili() const { return basarili_; }

private:
    bool ayarla([[maybe_unused]] bool acik)
    {
#ifdef Q_OS_LINUX
        const int fd = ::open(yol_.constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int bayraklar = 0;
        bool tamam = ::ioctl(fd, FS_IOC_GETFLAGS, &bayraklar) == 0;
        if (tamam) {
            bayraklar = acik ? (bayraklar | FS_IMMUTABLE_FL) : (bayraklar & ~FS_IMMUTABLE_FL);
            tamam = ::ioctl(fd, FS_IOC_SETFLAGS, &bayraklar) == 0;
        }
        ::close(fd);
        return tamam;
#else
        return false;
#endif
    }

    QByteArray yol_;
    bool basarili_ = false;
};

class BelgeKaydetme : public ::testing::Test {
protected:
    void SetUp() override
    {
        hedef = klasor.filePath(u"03_gorevlendirme_cizelgesi.docx"_s);
        Belge onceki(u"T.C."_s, u"Önceki sürüm"_s);
        onceki.kaydet(hedef);
        onceki_baytlar = test::dosya_baytlari(hedef);
        ASSERT_FALSE(onceki_baytlar.isEmpty());
    }

    /// The save fails with a file error naming the target and the likely cause in Turkish (not
    /// the system's words), and the earlier file is untouched.
    void kaydedilemez(const QString& neden)
    {
        try {
            test::ornek_belge().kaydet(hedef);
            FAIL() << "the save did not fail";
        } catch (const cekirdek::DosyaHatasi& h) {
            EXPECT_EQ(h.ileti(), u"Belge kaydedilemedi: %1 (%2)"_s.arg(QDir::toNativeSeparators(hedef), neden));
        }
        EXPECT_EQ(test::dosya_baytlari(hedef), onceki_baytlar);
    }

    QTemporaryDir klasor;
    QString hedef;
    QByteArray onceki_baytlar;
};

} // namespace

TEST_F(BelgeKaydetme, YazilamayanKlasor)
{
    const Degismez kilit(klasor.path());
    if (!kilit.basarili())
        GTEST_SKIP() << "this file system cannot make a folder immutable";
    kaydedilemez(u"klasöre yazılamıyor; yazma izniniz olan bir klasör seçin"_s);
    EXPECT_FALSE(QFileInfo::exists(hedef + u".yaziliyor"_s));
}

TEST_F(BelgeKaydetme, YerineTasinamayanDosya)
{
    const Degismez kilit(hedef);
    if (!kilit.basarili())
        GTEST_SKIP() << "this file system cannot make a file immutable";
    kaydedilemez(u"eski belgenin yerine konamadı; belge başka bir programda açıksa kapatıp yeniden deneyin"_s);
    EXPECT_FALSE(QFileInfo::exists(hedef + u".yaziliyor"_s));
}

TEST_F(BelgeKaydetme, GeciciAdKlasorIleDolu)
{
    // The temporary name is taken by a folder: nothing can be written under it.
    ASSERT_TRUE(QDir().mkpath(hedef + u".yaziliyor/ic"_s));
    kaydedilemez(u"klasöre yazılamıyor; yazma izniniz olan bir klasör seçin"_s);
    EXPECT_TRUE(QFileInfo(hedef + u".yaziliyor/ic"_s).isDir()); // what was there stays
}

TEST_F(BelgeKaydetme, BasariliKayitOncekininYerineGecer)
{
    const QString ozet = test::ornek_belge().kaydet(hedef);
    EXPECT_NE(test::dosya_baytlari(hedef), onceki_baytlar);
    EXPECT_EQ(ozet, test::ornek_belge().icerik_ozeti());
    EXPECT_EQ(QDir(klasor.path()).entryList(QDir::Files), QStringList{u"03_gorevlendirme_cizelgesi.docx"_s});
}

TEST(BelgeKaydetmeKlasoru, KlasorYerindeDosyaVar)
{
    QTemporaryDir klasor;
    const QString dosya = klasor.filePath(u"evraklar"_s);
    test::bayt_yaz(dosya, "bir dosya");
    try {
        test::ornek_belge().kaydet(dosya + u"/01_sinav_programi.docx"_s);
        FAIL() << "the save did not fail";
    } catch (const cekirdek::DosyaHatasi& h) {
        EXPECT_EQ(h.ileti(), u"Belge klasörü oluşturulamadı: %1"_s.arg(QDir::toNativeSeparators(dosya)));
    }
    EXPECT_EQ(test::dosya_baytlari(dosya), QByteArray("bir dosya"));
}
