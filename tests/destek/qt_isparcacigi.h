#pragma once

// The tests' second threads. They run on QThread, never on std::thread or std::async: a thread
// Qt did not start gets Qt's per-thread data adopted on first use, and with mingw-w64 that data
// is torn down in the wrong order when such a thread ends, which crashes the Windows build.

#include "cekirdek/isparcacigi_sonu.h"

#include <QThread>

#include <exception>
#include <functional>
#include <optional>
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

    explicit QtIsParcacigi(F islev) : islev_(std::move(islev)), isparcacigi_([this] { calistir(); })
    {
        isparcacigi_.start();
    }
    ~QtIsParcacigi() { bekle(); }
    QtIsParcacigi(const QtIsParcacigi&) = delete;
    QtIsParcacigi& operator=(const QtIsParcacigi&) = delete;

    Sonuc sonuc()
    {
        bekle();
        if (hata_)
            std::rethrow_exception(std::exchange(hata_, nullptr));
        if constexpr (!std::is_void_v<Sonuc>)
            return std::move(*sonuc_);
    }

private:
    /// A plain QThread subclass: QThread::create runs its work through a std::future, whose
    /// once-flag keeps thread-local state of the C++ library in the thread.
    class Isparcacigi : public QThread {
    public:
        explicit Isparcacigi(std::function<void()> is_) : is_(std::move(is_)) {}

    private:
        void run() override { is_(); }
        std::function<void()> is_;
    };
    struct Bos {};

    void calistir()
    {
        son_.kaydet();
        try {
            if constexpr (std::is_void_v<Sonuc>)
                islev_();
            else
                sonuc_.emplace(islev_());
        } catch (...) {
            hata_ = std::current_exception();
        }
    }
    void bekle()
    {
        isparcacigi_.wait();
        son_.bekle();
    }

    F islev_;
    std::optional<std::conditional_t<std::is_void_v<Sonuc>, Bos, Sonuc>> sonuc_;
    std::exception_ptr hata_;
    cekirdek::IsparcacigiSonu son_;
    Isparcacigi isparcacigi_;
};

/// Runs `islev` on a QThread and waits for it: its result, or what it threw.
template <typename F>
auto qt_isparcaciginda(F islev)
{
    return QtIsParcacigi<F>(std::move(islev)).sonuc();
}

} // namespace kelvora::test
