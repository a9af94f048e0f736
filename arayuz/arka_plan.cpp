#include "arayuz/arka_plan.h"

#include <QPointer>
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

/// Connects one end signal of the carrier: the job leaves the running set, then the callback
/// runs if the asker still exists.
template <typename Sinyal, typename Deger>
void sona_bagla(arka_plan_ic::Gorev& gorev, Sinyal sinyal, QObject* isteyen, std::function<void(Deger)> geri_cagri)
{
    // The context is the application object, not the asker: a job whose asker is gone must
    // still leave the running set, in the same delivery that would have called back.
    QObject::connect(
        &gorev.sinyaller, sinyal, QCoreApplication::instance(),
        [anahtar = &gorev, isteyen = QPointer<QObject>(isteyen), geri_cagri = std::move(geri_cagri)](Deger deger) {
            const std::shared_ptr<arka_plan_ic::Gorev> sahip = cikar(anahtar);
            if (isteyen)
                geri_cagri(std::move(deger));
        },
        Qt::QueuedConnection);
}

} // namespace

namespace arka_plan_ic {

Gorev::Gorev(std::function<std::any(const Ilerleme&)> is_) : is_(std::move(is_))
{
    setAutoDelete(false);
}

void Gorev::run()
{
    // Holding our own reference keeps the job and its carrier alive until the emit has fully
    // returned, even when the GUI thread has already delivered and let go of its reference.
    const std::shared_ptr<Gorev> tutucu = std::move(kendisi_);
    const Ilerleme bildir = [this](qint64 deger, qint64 toplam) { Q_EMIT sinyaller.ilerledi(deger, toplam); };
    std::any sonuc;
    try {
        sonuc = is_(bildir);
    } catch (...) {
        Q_EMIT sinyaller.hata(std::current_exception());
        return;
    }
    Q_EMIT sinyaller.bitti(std::move(sonuc));
}

void baslat(QObject* isteyen, std::function<std::any(const Ilerleme&)> is_, std::function<void(std::any)> bitince,
            std::function<void(std::exception_ptr)> hatada, Ilerleme ilerledikce)
{
    auto gorev = std::make_shared<Gorev>(std::move(is_));
    sona_bagla(*gorev, &Sinyaller::bitti, isteyen, std::move(bitince));
    sona_bagla(*gorev, &Sinyaller::hata, isteyen, std::move(hatada));
    // Progress keeps no bookkeeping, so the asker itself is the context: Qt drops the
    // connection and every report still queued for it when the asker is destroyed.
    if (ilerledikce)
        QObject::connect(&gorev->sinyaller, &Sinyaller::ilerledi, isteyen, std::move(ilerledikce),
                         Qt::QueuedConnection);
    suren_gorevler().emplace(gorev.get(), gorev);
    gorev->kendisi_ = gorev;
    QThreadPool::globalInstance()->start(gorev.get());
}

} // namespace arka_plan_ic

bool suren_is_var_mi()
{
    return !suren_gorevler().empty();
}

} // namespace arayuz
