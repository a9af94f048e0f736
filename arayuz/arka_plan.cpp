#include "arayuz/arka_plan.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <map>

namespace arayuz {

namespace {

/// Every job from its start until its result or error has been delivered. Touched only on the
/// GUI thread, so it needs no lock.
std::map<const arka_plan_ic::Gorev*, std::shared_ptr<arka_plan_ic::Gorev>>& suren_gorevler()
{
    static std::map<const arka_plan_ic::Gorev*, std::shared_ptr<arka_plan_ic::Gorev>> tek;
    return tek;
}

/// Takes a job out of the running set; the caller's reference keeps it alive until the
/// callback has run.
std::shared_ptr<arka_plan_ic::Gorev> cikar(const arka_plan_ic::Gorev* gorev)
{
    auto& suren = suren_gorevler();
    const auto bulunan = suren.find(gorev);
    if (bulunan == suren.end())
        return nullptr;
    std::shared_ptr<arka_plan_ic::Gorev> sahip = std::move(bulunan->second);
    suren.erase(bulunan);
    return sahip;
}

} // namespace

namespace arka_plan_ic {

Gorev::Gorev(std::function<std::any()> is) : is_(std::move(is))
{
    setAutoDelete(false);
}

void Gorev::run()
{
    // Holding our own reference keeps the job and its carrier alive until the emit has fully
    // returned, even when the GUI thread has already delivered and let go of its reference.
    const std::shared_ptr<Gorev> tutucu = std::move(kendisi_);
    std::any sonuc;
    try {
        sonuc = is_();
    } catch (...) {
        Q_EMIT sinyaller.hata(std::current_exception());
        return;
    }
    Q_EMIT sinyaller.bitti(std::move(sonuc));
}

void baslat(std::function<std::any()> is_, std::function<void(std::any)> bitince,
            std::function<void(std::exception_ptr)> hatada)
{
    auto gorev = std::make_shared<Gorev>(std::move(is_));
    const Gorev* anahtar = gorev.get();
    // The receivers' context is the application object, which lives on the GUI thread, so the
    // queued deliveries run there and do not depend on the carrier's own lifetime.
    QObject* baglam = QCoreApplication::instance();
    QObject::connect(
        &gorev->sinyaller, &Sinyaller::bitti, baglam,
        [anahtar, bitince = std::move(bitince)](std::any sonuc) {
            const std::shared_ptr<Gorev> sahip = cikar(anahtar);
            bitince(std::move(sonuc));
        },
        Qt::QueuedConnection);
    QObject::connect(
        &gorev->sinyaller, &Sinyaller::hata, baglam,
        [anahtar, hatada = std::move(hatada)](std::exception_ptr hata) {
            const std::shared_ptr<Gorev> sahip = cikar(anahtar);
            hatada(std::move(hata));
        },
        Qt::QueuedConnection);
    suren_gorevler().emplace(anahtar, gorev);
    gorev->kendisi_ = gorev;
    QThreadPool::globalInstance()->start(gorev.get());
}

} // namespace arka_plan_ic

bool suren_is_var_mi()
{
    return !suren_gorevler().empty();
}

} // namespace arayuz
