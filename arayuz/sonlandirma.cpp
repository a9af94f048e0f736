#include "arayuz/sonlandirma.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace arayuz {

#ifdef Q_OS_UNIX

namespace {

// The handler may only write to a descriptor; the GUI thread reads the other end.
int boru[2] = {-1, -1};
struct sigaction onceki_term {};
struct sigaction onceki_int {};

void isleyici(int)
{
    const char bayt = 1;
    [[maybe_unused]] const auto yazilan = ::write(boru[0], &bayt, 1);
}

} // namespace

SonlandirmaIstegi::SonlandirmaIstegi(QWidget* pencere) : pencere_(pencere)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, boru) != 0)
        return;
    bildirici_ = new QSocketNotifier(boru[1], QSocketNotifier::Read, this);
    connect(bildirici_, &QSocketNotifier::activated, this, &SonlandirmaIstegi::sinyal_geldi);
    struct sigaction eylem {};
    eylem.sa_handler = isleyici;
    sigemptyset(&eylem.sa_mask);
    eylem.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &eylem, &onceki_term);
    ::sigaction(SIGINT, &eylem, &onceki_int);
}

SonlandirmaIstegi::~SonlandirmaIstegi()
{
    if (bildirici_ == nullptr)
        return;
    ::sigaction(SIGTERM, &onceki_term, nullptr);
    ::sigaction(SIGINT, &onceki_int, nullptr);
    delete bildirici_;
    ::close(boru[0]);
    ::close(boru[1]);
    boru[0] = boru[1] = -1;
}

void SonlandirmaIstegi::sinyal_geldi()
{
    char bayt = 0;
    [[maybe_unused]] const auto okunan = ::read(boru[1], &bayt, 1);
    // The window asks its pages first; one with unsaved work may keep it open.
    if (pencere_)
        pencere_->close();
}

#else

SonlandirmaIstegi::SonlandirmaIstegi(QWidget* pencere) : pencere_(pencere) {}

SonlandirmaIstegi::~SonlandirmaIstegi() = default;

void SonlandirmaIstegi::sinyal_geldi() {}

#endif

} // namespace arayuz
