// Measures the plan page of a large school in a main window: how long the GUI thread is held
// while the plan is generated on a worker thread, and the redraw after each edit, undo or
// redo (the whole plan validated again and the calendar rebuilt). With a folder as the first
// argument the school and its saved draft stay there, to be opened in the program.

#include "okul_kaydi.h"
#include "okul_uretici.h"
#include "olcum_ortak.h"

#include "arayuz/arka_plan.h"
#include "arayuz/sayfalar/plan_sayfasi.h"
#include "arayuz/tema.h"
#include "arayuz/uygulama.h"
#include "veri/hizmet/hizmet.h"
#include "veri/veritabani.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int TEKRAR = 9;
constexpr int NABIZ_MS = 10;

double ms(const QElapsedTimer& sure)
{
    return static_cast<double>(sure.nsecsElapsed()) / 1e6;
}

/// Generates the plan of the window on screen; returns the total time and the longest pause
/// between two ticks of a 10 ms timer on the GUI thread while the worker ran (the delivery,
/// which draws the plan, is measured apart as the redraw).
std::pair<double, double> uret(arayuz::sayfalar::PlanSayfasi& sayfa)
{
    QElapsedTimer toplam;
    QElapsedTimer nabiz;
    double en_uzun = 0;
    QTimer zamanlayici;
    QObject::connect(&zamanlayici, &QTimer::timeout, [&] {
        if (!sayfa.plan_var_mi())
            en_uzun = std::max(en_uzun, ms(nabiz));
        nabiz.start();
    });
    toplam.start();
    nabiz.start();
    zamanlayici.start(NABIZ_MS);
    sayfa.plan_uret();
    while (arayuz::suren_is_var_mi())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, NABIZ_MS);
    return {ms(toplam), en_uzun};
}

/// One kept draft edit: the first commission member of the first session handed to the best
/// eligible candidate, reported to the page as the change-assignee dialog reports it.
bool gorevli_degistir(const veri::Veritabani& vt, arayuz::sayfalar::PlanSayfasi& sayfa)
{
    cekirdek::Plan& plan = sayfa.plan_sonucu().plan;
    const QString anahtar = plan.oturumlar.first().anahtar;
    const cekirdek::Gorevlendirme eski = plan.oturum_gorevleri(anahtar).first();
    const auto adaylar = hizmet::gorevli_adaylari(vt, plan, anahtar, eski.rol, eski.personel_kimligi);
    const hizmet::PlanAnlikGoruntusu once = hizmet::plan_anlik_goruntusu(plan);
    if (adaylar.isEmpty() || !hizmet::gorevli_degistir(vt, plan, anahtar, eski.personel_kimligi, adaylar.first().kimlik,
                                                       sayfa.plan_sonucu().yukseltilen_sinirlar)
                                  .uygulandi)
        return false;
    sayfa.gorevli_degisti(anahtar, once, false);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    arayuz::tema::uygula(uygulama);
    QTemporaryDir gecici;
    const QString klasor = argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).absolutePath() : gecici.path();
    QDir().mkpath(klasor);
    const veri::Veritabani vt(QDir(klasor).filePath(u"kelvora.db"_s));
    vt.gocleri_uygula(QStringLiteral(KELVORA_GOCLER_KAYNAK));
    olcum::okulu_kaydet(vt, olcum::okul_uret({u"büyük"_s, 2500, 90, 20}, 20250607));

    qputenv("KELVORA_VERI_KLASORU", klasor.toUtf8());
    qputenv("KELVORA_GUNCELLEME_DENETIMI", "0");
    arayuz::UygulamaSecenekleri secenekler;
    secenekler.gocler_klasoru = QStringLiteral(KELVORA_GOCLER_KAYNAK);
    arayuz::Uygulama pencere(std::move(secenekler));
    pencere.resize(1366, 768);
    pencere.show();
    pencere.sayfa_goster(arayuz::ADIM_PLAN);
    auto& sayfa = dynamic_cast<arayuz::sayfalar::PlanSayfasi&>(pencere.sayfa(arayuz::ADIM_PLAN));
    sayfa.donem_kutusu()->setCurrentIndex(0);

    const auto [uretim, en_uzun] = uret(sayfa);
    if (!sayfa.plan_var_mi()) {
        std::printf("plan üretilemedi\n");
        return 1;
    }
    const cekirdek::Plan& plan = sayfa.plan_sonucu().plan;
    std::printf("2 500 kayıt, 90 personel, 20 salon: %lld oturum, %d gün\n",
                static_cast<long long>(plan.oturumlar.size()), plan.gun_sayisi());
    std::printf("  üretim (arka planda):          %8.0f ms; arayüzün en uzun duraklaması %.0f ms\n", uretim, en_uzun);
    if (!gorevli_degistir(vt, sayfa)) {
        std::printf("görevli değiştirilemedi\n");
        return 1;
    }
    std::printf("  geri al (doğrulama + takvim):  %8.1f ms\n", olcum::ortanca_ms(TEKRAR, [&] {
                                                                   sayfa.geri_al();
                                                                   QApplication::processEvents();
                                                                   sayfa.ileri_al();
                                                                   QApplication::processEvents();
                                                               }) / 2);
    const QString secilecek = plan.oturumlar.last().anahtar;
    std::printf("  kart seçimi:                   %8.1f ms\n",
                olcum::ortanca_ms(TEKRAR, [&] { sayfa.kart_secildi(secilecek); }));
    if (argc > 1) {
        hizmet::plan_kaydet(vt, sayfa.plan_sonucu());
        std::printf("okul ve taslak plan: %s\n", qPrintable(klasor));
    }
    return 0;
}
