// SIGTERM and SIGINT close the window as its close button would.
#include "arayuz/sonlandirma.h"

#include <QCloseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

using namespace arayuz;

namespace {

/// A window that refuses to close while it holds unsaved work.
class Pencere : public QWidget {
public:
    bool kaydedilmemis = false;

protected:
    void closeEvent(QCloseEvent* olay) override
    {
        if (kaydedilmemis)
            olay->ignore();
        else
            olay->accept();
    }
};

TEST(Sonlandirma, SinyalPencereyiKapatirKaydedilmemisIsKapatmayiDurdurur)
{
    Pencere pencere;
    pencere.show();
    {
        const SonlandirmaIstegi istek(&pencere);
        pencere.kaydedilmemis = true;
        std::raise(SIGTERM);
        QTest::qWait(100);
        EXPECT_TRUE(pencere.isVisible());

        pencere.kaydedilmemis = false;
        std::raise(SIGINT);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !pencere.isVisible(); }, 2000));
    }
    // Afterwards the earlier handlers are back: ignoring SIGTERM is not overridden.
    std::signal(SIGTERM, SIG_IGN);
    {
        const SonlandirmaIstegi istek(&pencere);
    }
    struct sigaction simdiki {};
    ::sigaction(SIGTERM, nullptr, &simdiki);
    EXPECT_EQ(simdiki.sa_handler, SIG_IGN);
    std::signal(SIGTERM, SIG_DFL);
}

} // namespace
