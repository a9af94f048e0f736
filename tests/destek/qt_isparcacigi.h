#pragma once

// The tests' second threads. They run on QThread, never on std::thread or std::async: a thread
// Qt did not start gets Qt's per-thread data adopted on first use, and with mingw-w64 that data
// is torn down in the wrong order when such a thread ends, which crashes the Windows build.

#include "cekirdek/isparcacigi_sonu.h"

#include <QThread>

#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace kelvora::test {

/// Runs `islev` on a QThread of its own from construction on. `sonuc()` waits for its end and
/// returns what it returned or rethrows what it threw; the destructor waits for its end too, so
/// no thread outlives the test that started it.
template <typename F>
class QtIsParcacigi {
public:
    using Sonuc = std::invoke_result_t<F&>;

    explicit QtIsParcacigi(F islev)
        : gorev_(std::move(islev)), gelecek_(gorev_.get_future()), isparcacigi_(QThread::create([this] { gorev_(); }))
    {
        isparcacigi_->start();
    }
    ~QtIsParcacigi() { bekle(); }
    QtIsParcacigi(const QtIsParcacigi&) = delete;
    QtIsParcacigi& operator=(const QtIsParcacigi&) = delete;

    Sonuc sonuc()
    {
        bekle();
        return gelecek_.get();
    }

private:
    void bekle()
    {
        isparcacigi_->wait();
        son_.bekle();
    }

    cekirdek::IsparcacigiSonu son_;
    std::packaged_task<Sonuc()> gorev_;
    std::future<Sonuc> gelecek_;
    std::unique_ptr<QThread> isparcacigi_;
};

/// Runs `islev` on a QThread and waits for it: its result, or what it threw.
template <typename F>
auto qt_isparcaciginda(F islev)
{
    return QtIsParcacigi<F>(std::move(islev)).sonuc();
}

} // namespace kelvora::test
