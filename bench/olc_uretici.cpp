// Measures the production of the seven documents of a plan: a generated school is stored
// through the services, planned for the September window and saved; then `evrak_uret` writes
// every plan document and records its version, as the documents page does.

#include "okul_kaydi.h"
#include "okul_uretici.h"
#include "olcum_ortak.h"

#include "evrak/uretici.h"
#include "veri/hizmet/hizmet.h"
#include "veri/veritabani.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int TEKRAR = 5;

double ms(const QElapsedTimer& sure)
{
    return static_cast<double>(sure.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    QTemporaryDir klasor;
    const veri::Veritabani vt(klasor.filePath(u"kelvora.db"_s));
    vt.gocleri_uygula(QStringLiteral(KELVORA_GOCLER_KAYNAK));
    olcum::okulu_kaydet(vt, olcum::okul_uret({u"çok büyük"_s, 6'000, 160, 36}, 7));
    cekirdek::PlanParametreleri parametreler;
    parametreler.pencere_kodu = u"P1"_s;
    const qint64 plan_id = hizmet::plan_kaydet(vt, hizmet::plan_hazirla(vt, parametreler));
    const qsizetype oturum = hizmet::plan_oturumlari(vt, plan_id).size();

    std::vector<double> sureler;
    for (int i = 0; i < TEKRAR; ++i) {
        QElapsedTimer sure;
        sure.start();
        evrak::evrak_uret(vt, plan_id, klasor.filePath(u"evrak"_s));
        sureler.push_back(ms(sure));
    }
    std::sort(sureler.begin(), sureler.end());
    for (const evrak::EvrakTuru& tur : evrak::EVRAKLAR) {
        QElapsedTimer sure;
        sure.start();
        evrak::evrak_uret(vt, plan_id, klasor.filePath(u"evrak"_s), QStringList{tur.anahtar});
        std::printf("  %-32s %8.1f ms\n", qPrintable(tur.anahtar), ms(sure));
    }
    std::printf("%lld oturumluk planın 7 belgesi (sürüm kaydı dahil): ortanca %.1f ms, en iyi %.1f ms (%d kez)\n",
                static_cast<long long>(oturum), sureler[sureler.size() / 2], sureler.front(), TEKRAR);
    return 0;
}
