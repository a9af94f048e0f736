#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QRunnable>

#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace arayuz {

/// How a job's work reports progress from the pool thread: (done so far, total or 0).
using Ilerleme = std::function<void(qint64 deger, qint64 toplam)>;

namespace arka_plan_ic {

/// Signal carrier of one job; created on the GUI thread, emitted from the pool thread, so the
/// receivers connected with queued connections run on the GUI thread.
class Sinyaller : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void bitti(std::any sonuc);
    void hata(std::exception_ptr hata);
    void ilerledi(qint64 deger, qint64 toplam);
};

/// A background job: runs the work on a pool thread and reports through its carrier.
/// The pool does not delete it; it is shared between the running set and its own run.
class Gorev : public QRunnable {
public:
    explicit Gorev(std::function<std::any(const Ilerleme&)> is_);
    void run() override;

    Sinyaller sinyaller;

private:
    friend void baslat(QObject*, std::function<std::any(const Ilerleme&)>, std::function<void(std::any)>,
                       std::function<void(std::exception_ptr)>, Ilerleme);
    std::function<std::any(const Ilerleme&)> is_;
    std::shared_ptr<Gorev> kendisi_;
};

/// Type-erased start of `arka_planda`; `ilerledikce` may be empty.
void baslat(QObject* isteyen, std::function<std::any(const Ilerleme&)> is_, std::function<void(std::any)> bitince,
            std::function<void(std::exception_ptr)> hatada, Ilerleme ilerledikce);

/// Wraps the typed callbacks of a work that takes the progress reporter.
template <typename Is, typename Bitince, typename Hatada>
void yazili_baslat(QObject* isteyen, Is is_, Bitince bitince, Hatada hatada, Ilerleme ilerledikce)
{
    using Sonuc = std::remove_cvref_t<std::invoke_result_t<Is&, const Ilerleme&>>;
    if constexpr (std::is_void_v<Sonuc>) {
        baslat(
            isteyen,
            [is_ = std::move(is_)](const Ilerleme& bildir) mutable -> std::any {
                is_(bildir);
                return {};
            },
            [bitince = std::move(bitince)](std::any) mutable { bitince(); }, std::move(hatada), std::move(ilerledikce));
    } else {
        // The result travels in a shared_ptr so move-only results work too.
        baslat(
            isteyen,
            [is_ = std::move(is_)](const Ilerleme& bildir) mutable -> std::any {
                return std::make_shared<Sonuc>(is_(bildir));
            },
            [bitince = std::move(bitince)](std::any sonuc) mutable {
                bitince(std::move(*std::any_cast<std::shared_ptr<Sonuc>>(sonuc)));
            },
            std::move(hatada), std::move(ilerledikce));
    }
}

} // namespace arka_plan_ic

/// Runs `is_` (a callable without arguments) on Qt's global thread pool and returns at once.
/// On the GUI thread, at most once, either `bitince(result)` is called (`bitince()` when the
/// work returns nothing) or `hatada(std::exception_ptr)` with whatever the work threw; neither
/// is called once `isteyen`, the object that asked, has been destroyed, while the work itself
/// still runs to its end. The work must not touch widgets nor anything the asker owns: it
/// takes copies (the database object holds only its path). Call from the GUI thread only.
template <typename Is, typename Bitince, typename Hatada>
void arka_planda(QObject* isteyen, Is is_, Bitince bitince, Hatada hatada)
{
    arka_plan_ic::yazili_baslat(isteyen,
                                [is_ = std::move(is_)](const Ilerleme&) mutable -> decltype(auto) { return is_(); },
                                std::move(bitince), std::move(hatada), {});
}

/// Like the above for a work that reports progress: `is_` is called with an `Ilerleme` that
/// may be called on the pool thread; each report reaches `ilerledikce(deger, toplam)` on the
/// GUI thread, in order and before the result, and only while `isteyen` exists.
template <typename Is, typename Bitince, typename Hatada>
void arka_planda(QObject* isteyen, Is is_, Bitince bitince, Hatada hatada, Ilerleme ilerledikce)
{
    arka_plan_ic::yazili_baslat(isteyen, std::move(is_), std::move(bitince), std::move(hatada), std::move(ilerledikce));
}

/// A job bound to the application object: its callbacks run as long as the program runs.
template <typename Is, typename Bitince, typename Hatada>
void arka_planda(Is is_, Bitince bitince, Hatada hatada)
{
    arka_planda(QCoreApplication::instance(), std::move(is_), std::move(bitince), std::move(hatada));
}

/// True while at least one background job has started and not yet been delivered (or dropped
/// because its asker is gone).
bool suren_is_var_mi();

} // namespace arayuz
