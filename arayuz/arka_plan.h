#pragma once

#include <QObject>
#include <QRunnable>

#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace arayuz {

namespace arka_plan_ic {

/// Signal carrier of one job; created on the GUI thread, emitted from the pool thread, so the
/// receivers connected with queued connections run on the GUI thread.
class Sinyaller : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void bitti(std::any sonuc);
    void hata(std::exception_ptr hata);
};

/// A background job: runs the work on a pool thread and reports through its carrier.
/// The pool does not delete it; it is shared between the running set and its own run.
class Gorev : public QRunnable {
public:
    explicit Gorev(std::function<std::any()> is_);
    void run() override;

    Sinyaller sinyaller;

private:
    friend void baslat(std::function<std::any()>, std::function<void(std::any)>,
                       std::function<void(std::exception_ptr)>);
    std::function<std::any()> is_;
    std::shared_ptr<Gorev> kendisi_;
};

/// Type-erased start of `arka_planda`.
void baslat(std::function<std::any()> is_, std::function<void(std::any)> bitince,
            std::function<void(std::exception_ptr)> hatada);

} // namespace arka_plan_ic

/// Runs `is_` (a callable without arguments) on Qt's global thread pool and returns at once.
/// On the GUI thread, exactly once, either `bitince(result)` is called (`bitince()` when the
/// work returns nothing) or `hatada(std::exception_ptr)` with whatever the work threw.
/// The work must not touch widgets. Call from the GUI thread only.
template <typename Is, typename Bitince, typename Hatada>
void arka_planda(Is is_, Bitince bitince, Hatada hatada)
{
    using Sonuc = std::remove_cvref_t<std::invoke_result_t<Is&>>;
    if constexpr (std::is_void_v<Sonuc>) {
        arka_plan_ic::baslat(
            [is_ = std::move(is_)]() mutable -> std::any {
                is_();
                return {};
            },
            [bitince = std::move(bitince)](std::any) mutable { bitince(); }, std::move(hatada));
    } else {
        // The result travels in a shared_ptr so move-only results work too.
        arka_plan_ic::baslat([is_ = std::move(is_)]() mutable -> std::any { return std::make_shared<Sonuc>(is_()); },
                             [bitince = std::move(bitince)](std::any sonuc) mutable {
                                 bitince(std::move(*std::any_cast<std::shared_ptr<Sonuc>>(sonuc)));
                             },
                             std::move(hatada));
    }
}

/// True while at least one background job has started and not yet been delivered.
bool suren_is_var_mi();

} // namespace arayuz
