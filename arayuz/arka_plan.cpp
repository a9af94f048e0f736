#include "arayuz/arka_plan.h"

#include "cekirdek/isparcacigi_sonu.h"

#include <QMutex>
#include <QPointer>
#include <QThread>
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

/// The pool's system threads that have run a job, by thread id, so that the application can
/// outlive them: the pool's own wait at the end returns before they have fully ended.
struct HavuzIsparcaciklari {
    QMutex kilit;
    std::map<Qt::HANDLE, cekirdek::IsparcacigiSonu> sonlar;
};

HavuzIsparcaciklari& havuz_isparcaciklari()
{
    static HavuzIsparcaciklari tek;
    return tek;
}

/// Called on a pool thread before its job: records the thread once.
void havuz_isparcacigini_kaydet()
{
    HavuzIsparcaciklari& h = havuz_isparcaciklari();
    const QMutexLocker kilit(&h.kilit);
    const Qt::HANDLE kimlik = QThread::currentThreadId();
    if (h.sonlar.contains(kimlik))
        return;
    // Threads the pool let go after their idle time have ended; the system may reuse their ids.
    std::erase_if(h.sonlar, [](const auto& girdi) { return girdi.second.bitti_mi(); });
    h.sonlar[kimlik].kaydet();
}

/// Runs as the application object is destroyed, while the program still runs: stops the pool
/// and waits until every one of its threads has ended.
void havuzu_bitir()
{
    QThreadPool::globalInstance()->waitForDone();
    HavuzIsparcaciklari& h = havuz_isparcaciklari();
    const QMutexLocker kilit(&h.kilit);
    for (auto& [kimlik, son] : h.sonlar)
        son.bekle();
    h.sonlar.clear();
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
    havuz_isparcacigini_kaydet();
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
    static const bool bitis_kayitli = [] {
        qAddPostRoutine(havuzu_bitir);
        return true;
    }();
    Q_UNUSED(bitis_kayitli);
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
