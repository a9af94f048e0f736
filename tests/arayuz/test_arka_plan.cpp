/*
 * Checks how arka_planda runs a job: the work on a pool thread, then either the result or the
 * error callback, once, on the GUI thread, and neither if the requesting object is gone. The tests
 * themselves run on the GUI thread, which takes deliveries only while its event loop turns. So a
 * test starts its jobs, waits in hepsi_teslim_edilsin until suren_is_var_mi turns false, and then
 * reads the locals its callbacks wrote. Those locals are captured by reference and must outlive
 * the jobs. What the pool thread writes is atomic; what the callbacks write need not be, as they
 * share the thread of the checks.
 */
#include "arayuz/arka_plan.h"

#include "cekirdek/hatalar.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>

using namespace Qt::StringLiterals;
using namespace arayuz;

namespace {

// Compares with the thread the application object lives in, so that object must exist before the
// call.
bool gui_isparcaciginda_mi()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

/// Delivery record of one job.
struct Teslim {
    int sonuc_sayisi = 0;
    int hata_sayisi = 0;
    // Stays true when nothing is delivered, so it proves something only together with the
    // counters.
    bool hep_gui = true;
    // Starts true so that a later false shows that the error callback ran and wrote it.
    bool suren_teslimde = true;
};

/// Lets the event loop deliver until nothing is running; false on time-out.
bool hepsi_teslim_edilsin()
{
    // qWaitFor processes events while it polls, which is what lets queued callbacks run; it must
    // be called on the GUI thread.
    return QTest::qWaitFor([] { return !suren_is_var_mi(); }, 5000);
}

} // namespace

TEST(ArkaPlan, Basari_SonucBirKezGuiIsparcaciginda)
{
    Teslim t;
    std::atomic<bool> havuzda{false};
    int alinan = 0;
    arka_planda(
        [&] {
            havuzda = !gui_isparcaciginda_mi();
            return 42;
        },
        [&](int sonuc) {
            ++t.sonuc_sayisi;
            alinan = sonuc;
            t.hep_gui = t.hep_gui && gui_isparcaciginda_mi();
        },
        [&](std::exception_ptr) { ++t.hata_sayisi; });
    ASSERT_TRUE(hepsi_teslim_edilsin());
    // One more turn of the loop, so that a second delivery still in the queue would show in the
    // counters.
    QCoreApplication::processEvents();
    EXPECT_TRUE(havuzda);
    EXPECT_EQ(t.sonuc_sayisi, 1);
    EXPECT_EQ(t.hata_sayisi, 0);
    EXPECT_EQ(alinan, 42);
    EXPECT_TRUE(t.hep_gui);
}

TEST(ArkaPlan, TurluHata_HatadaBirKezGuiIsparcaciginda)
{
    Teslim t;
    QString ileti;
    // The return type is written out because a body that only throws would be deduced as void,
    // which does not fit a callback taking a QString.
    arka_planda([]() -> QString { throw cekirdek::DosyaHatasi(u"Dosya okunamadı: örnek.xlsx"_s); },
                [&](const QString&) { ++t.sonuc_sayisi; },
                [&](std::exception_ptr hata) {
                    ++t.hata_sayisi;
                    t.hep_gui = gui_isparcaciginda_mi();
                    t.suren_teslimde = suren_is_var_mi();
                    // Rethrowing is how the type inside an exception_ptr is reached. Another type
                    // ends in the catch-all and leaves ileti empty, so the comparison at the end
                    // fails.
                    try {
                        std::rethrow_exception(hata);
                    } catch (const cekirdek::DosyaHatasi& e) {
                        ileti = e.ileti();
                    } catch (...) {
                    }
                });
    ASSERT_TRUE(hepsi_teslim_edilsin());
    QCoreApplication::processEvents();
    EXPECT_EQ(t.hata_sayisi, 1);
    EXPECT_EQ(t.sonuc_sayisi, 0);
    EXPECT_TRUE(t.hep_gui);
    EXPECT_FALSE(t.suren_teslimde); // the job leaves the running set before its callback
    EXPECT_EQ(ileti, u"Dosya okunamadı: örnek.xlsx"_s);
}

TEST(ArkaPlan, StdOlmayanHataDaTeslimEdilir)
{
    int yakalanan = 0;
    int hata_sayisi = 0;
    // An int has no std::exception base, so a runner catching only that base would lose it.
    arka_planda([] { throw 7; }, [] {},
                [&](std::exception_ptr hata) {
                    ++hata_sayisi;
                    try {
                        std::rethrow_exception(hata);
                    } catch (int deger) {
                        yakalanan = deger;
                    }
                });
    ASSERT_TRUE(hepsi_teslim_edilsin());
    EXPECT_EQ(hata_sayisi, 1);
    EXPECT_EQ(yakalanan, 7);
}

TEST(ArkaPlan, SurenIs_TeslimIslenenceyeDekDogru)
{
    std::promise<void> birak;
    // A shared_future can be copied, so the job holds its own copy of the gate.
    std::shared_future<void> izin = birak.get_future().share();
    std::atomic<bool> is_bitti{false};
    bool teslim = false;
    arka_planda(
        [izin, &is_bitti] {
            izin.wait();
            is_bitti = true;
        },
        [&] { teslim = true; }, [](std::exception_ptr) {});
    EXPECT_TRUE(suren_is_var_mi());
    // qWait turns the event loop, yet the job must still count as running, since its work is
    // blocked at the gate.
    QTest::qWait(20);
    EXPECT_TRUE(suren_is_var_mi());
    birak.set_value();
    // The work is over on the pool thread, but until the GUI thread has taken the delivery
    // the job still counts as running.
    while (!is_bitti)
        QThread::msleep(1);
    // msleep blocks without turning the event loop, so the finished job's delivery stays queued.
    // With qWait here it would be taken, and the next two checks would fail.
    QThread::msleep(20);
    EXPECT_TRUE(suren_is_var_mi());
    EXPECT_FALSE(teslim);
    ASSERT_TRUE(hepsi_teslim_edilsin());
    EXPECT_TRUE(teslim);
}

// Both jobs have to be under way at once, the first blocked while the second ends, so the pool
// must offer at least two threads.
TEST(ArkaPlan, IkiIs_TersSiradaBiterHerBiriKendiSonucunuAlir)
{
    std::promise<void> birinci_birak;
    std::promise<void> ikinci_birak;
    std::shared_future<void> birinci_izin = birinci_birak.get_future().share();
    std::shared_future<void> ikinci_izin = ikinci_birak.get_future().share();
    QStringList sira;
    arka_planda(
        [birinci_izin] {
            birinci_izin.wait();
            return u"birinci"_s;
        },
        [&](const QString& s) { sira.append(s); }, [](std::exception_ptr) {});
    arka_planda(
        [ikinci_izin] {
            ikinci_izin.wait();
            return u"ikinci"_s;
        },
        [&](const QString& s) { sira.append(s); }, [](std::exception_ptr) {});
    // Opens the gate of the second job first, so the deliveries arrive in the reverse of the
    // starting order.
    ikinci_birak.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sira.size() == 1; }, 5000));
    EXPECT_EQ(sira, QStringList{u"ikinci"_s});
    EXPECT_TRUE(suren_is_var_mi()); // the first is still running
    birinci_birak.set_value();
    ASSERT_TRUE(hepsi_teslim_edilsin());
    EXPECT_EQ(sira, (QStringList{u"ikinci"_s, u"birinci"_s}));
}

// A unique_ptr can't be copied, so this compiles only if the result is moved all the way to the
// callback. The second job returns nothing, and its callback takes no argument.
TEST(ArkaPlan, TasinabilirSonuc_VeSonucsuzIs)
{
    int deger = 0;
    bool sonucsuz_bitti = false;
    arka_planda([] { return std::make_unique<int>(5); }, [&](std::unique_ptr<int> p) { deger = *p; },
                [](std::exception_ptr) {});
    arka_planda([] {}, [&] { sonucsuz_bitti = true; }, [](std::exception_ptr) {});
    ASSERT_TRUE(hepsi_teslim_edilsin());
    EXPECT_EQ(deger, 5);
    EXPECT_TRUE(sonucsuz_bitti);
}

TEST(ArkaPlan, CokSayidaIs_HerBiriTamBirKezTeslim)
{
    constexpr int ADET = 40;
    // One slot per job, raised by whichever callback runs: a lost delivery leaves 0, a doubled one
    // 2.
    std::vector<int> teslim(ADET, 0);
    for (int i = 0; i < ADET; ++i)
        arka_planda(
            [i] {
                // Of the 40 jobs, the 14 with i = 0, 3, … 39 fail and the other 26 return their
                // index.
                if (i % 3 == 0)
                    throw cekirdek::GecersizDeger(u"geçersiz"_s);
                return i;
            },
            [&teslim](int s) { ++teslim[static_cast<std::size_t>(s)]; },
            [&teslim, i](std::exception_ptr) { ++teslim[static_cast<std::size_t>(i)]; });
    ASSERT_TRUE(hepsi_teslim_edilsin());
    // Gives late duplicates time to arrive before the slots are compared.
    QTest::qWait(20);
    EXPECT_EQ(teslim, std::vector<int>(ADET, 1));
}

namespace {

/// The object that asks for a job; its callbacks write into it, so a call after its end is
/// a use-after-free that the sanitizer build reports. Every job below reports progress too.
struct Isteyen : QObject {
    int cagri = 0;
};

enum class Son { Sonuc, Hata };
// Either the work is still blocked when the requester goes, or it has ended and its delivery has
// not yet been taken.
enum class Silinme { IsSurerken, TeslimBeklerken };

} // namespace

TEST(ArkaPlan, IsteyenYokOlunca_IsSonunaDekSurerHicbirGeriCagriCalismaz)
{
    for (const Silinme silinme : {Silinme::IsSurerken, Silinme::TeslimBeklerken}) {
        for (const Son son : {Son::Sonuc, Son::Hata}) {
            SCOPED_TRACE(testing::Message()
                         << "silinme " << static_cast<int>(silinme) << ", son " << static_cast<int>(son));
            // A plain pointer, because the test deletes the object itself at a chosen moment of
            // the job.
            auto* isteyen = new Isteyen;
            QSemaphore birak;
            std::atomic<bool> is_bitti{false};
            // Kept outside the requester, so it can still be read after that is gone.
            int cagri = 0;
            arka_planda(
                isteyen,
                [&birak, &is_bitti, son](const Ilerleme& bildir) {
                    birak.acquire();
                    bildir(1, 2);
                    is_bitti = true;
                    if (son == Son::Hata)
                        throw cekirdek::GecersizDeger(u"geçersiz"_s);
                    return 1;
                },
                [&cagri, isteyen](int) { cagri += ++isteyen->cagri; },
                [&cagri, isteyen](std::exception_ptr) { cagri += ++isteyen->cagri; },
                [&cagri, isteyen](qint64, qint64) { cagri += ++isteyen->cagri; });
            if (silinme == Silinme::IsSurerken) {
                // Deleted before the release, so both the progress report and the end of the work
                // come after the requester's end.
                delete isteyen;
                birak.release();
            } else {
                // The work has ended and its reports wait in the GUI thread's queue.
                birak.release();
                // Blocks the GUI thread without turning its event loop, so nothing is delivered
                // before the delete below.
                QThreadPool::globalInstance()->waitForDone();
                ASSERT_TRUE(is_bitti);
                delete isteyen;
            }
            // The job has to leave the running set even with no one to deliver to, otherwise this
            // times out.
            ASSERT_TRUE(hepsi_teslim_edilsin());
            QCoreApplication::processEvents();
            EXPECT_TRUE(is_bitti);
            EXPECT_EQ(cagri, 0);
        }
    }
}

TEST(ArkaPlan, Ilerleme_SiraylaVeSonuctanOnceGuiIsparcaciginda)
{
    Isteyen isteyen;
    // Result, error and progress all write to this one list, so a single comparison covers their
    // order, their number and the absence of an error.
    QStringList sira;
    bool hep_gui = true;
    arka_planda(
        &isteyen,
        [](const Ilerleme& bildir) {
            bildir(1, 3);
            bildir(2, 3);
            return u"bitti"_s;
        },
        [&](const QString& sonuc) { sira.append(sonuc); }, [&](std::exception_ptr) { sira.append(u"hata"_s); },
        [&](qint64 deger, qint64 toplam) {
            hep_gui = hep_gui && gui_isparcaciginda_mi();
            sira.append(u"%1/%2"_s.arg(deger).arg(toplam));
        });
    ASSERT_TRUE(hepsi_teslim_edilsin());
    EXPECT_EQ(sira, (QStringList{u"1/3"_s, u"2/3"_s, u"bitti"_s}));
    EXPECT_TRUE(hep_gui);
}
