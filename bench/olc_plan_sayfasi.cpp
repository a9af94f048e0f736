// Measures the plan page of a large and an extra-large school in a main window: how long the
// GUI thread is held while the plan is generated on a worker thread, one move of a session from
// the drop to the notice with the share of its quality chips, the redraw after undo and redo,
// and how soon "Yeterli" brings the plan once the improvement runs. With a folder as the first
// argument the large school and its saved draft stay there, to be opened in the program.

#include "okul_kaydi.h"
#include "okul_uretici.h"
#include "olcum_ortak.h"

#include "arayuz/arka_plan.h"
#include "arayuz/mesgul_ortusu.h"
#include "arayuz/sayfalar/plan_sayfasi.h"
#include "arayuz/tema.h"
#include "arayuz/uygulama.h"
#include "cekirdek/takvim.h"
#include "veri/hizmet/hizmet.h"
#include "veri/veritabani.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>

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
/// eligible candidate through the editing session, as the change-assignee dialog does it.
bool gorevli_degistir(arayuz::sayfalar::PlanSayfasi& sayfa)
{
    hizmet::DuzenlemeOturumu& oturum = sayfa.oturum();
    const QString anahtar = oturum.plan().oturumlar.first().anahtar;
    const cekirdek::Gorevlendirme eski = oturum.plan().oturum_gorevleri(anahtar).first();
    const auto adaylar = oturum.gorevli_adaylari(anahtar, eski.rol, eski.personel_kimligi);
    if (adaylar.isEmpty() ||
        !oturum.gorevli_degistir(anahtar, eski.personel_kimligi, adaylar.first().kimlik, {}).uygulandi)
        return false;
    sayfa.gorevli_degisti(false);
    return true;
}

/// A kept move of some session onto another weekday slot, found on a copy of the plan.
std::optional<std::pair<QString, std::pair<QDate, QTime>>> tasinabilir(const veri::Veritabani& vt,
                                                                       const cekirdek::PlanlamaSonucu& sonuc)
{
    const cekirdek::Plan& plan = sonuc.plan;
    for (const cekirdek::Oturum& o : plan.oturumlar) {
        for (const cekirdek::Oturum& hedef : plan.oturumlar) {
            if (hedef.tarih == o.tarih || cekirdek::hafta_sonu_mu(hedef.tarih))
                continue;
            cekirdek::Plan kopya = plan;
            if (hizmet::oturum_tasi(vt, kopya, o.anahtar, hedef.tarih, hedef.saat, sonuc.yukseltilen_sinirlar)
                    .uygulandi)
                return std::pair{o.anahtar, std::pair{hedef.tarih, hedef.saat}};
        }
    }
    return std::nullopt;
}

/// Generates the plan again and clicks "Yeterli" as soon as the improvement reports; prints the
/// time from the click to the plan on screen.
void yeterli(const arayuz::Uygulama& pencere, arayuz::sayfalar::PlanSayfasi& sayfa)
{
    const auto* ortu = pencere.findChild<arayuz::MesgulOrtusu*>();
    sayfa.plan_uret();
    QPushButton* dugme = nullptr;
    while (arayuz::suren_is_var_mi() && dugme == nullptr) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, NABIZ_MS);
        for (QPushButton* d : ortu->findChildren<QPushButton*>())
            if (d->text() == u"Yeterli"_s && d->isVisible())
                dugme = d;
    }
    if (dugme == nullptr) {
        std::printf("  yeterli: iyileştirme düğme görünmeden bitti\n");
        return;
    }
    QElapsedTimer sure;
    sure.start();
    dugme->click();
    while (arayuz::suren_is_var_mi())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, NABIZ_MS);
    std::printf("  yeterli (tıklamadan plana):    %8.0f ms; %lld aday hamlede durdu\n", ms(sure),
                static_cast<long long>(sayfa.oturum().sonuc().iyilestirme.yineleme));
}

/// Generates a plan of the school on the page and prints its figures.
bool olc(const veri::Veritabani& vt, arayuz::Uygulama& pencere, const olcum::OkulBoyutu& boyut, bool sakla)
{
    pencere.sayfa_goster(arayuz::ADIM_PLAN);
    auto& sayfa = dynamic_cast<arayuz::sayfalar::PlanSayfasi&>(pencere.sayfa(arayuz::ADIM_PLAN));
    sayfa.donem_kutusu()->setCurrentIndex(0);

    const auto [uretim, en_uzun] = uret(sayfa);
    if (!sayfa.plan_var_mi()) {
        std::printf("plan üretilemedi\n");
        return false;
    }
    const cekirdek::Plan& plan = sayfa.oturum().sonuc().plan;
    std::printf("%d kayıt, %d personel, %d salon: %lld oturum, %d gün\n", boyut.kayit_sayisi, boyut.personel_sayisi,
                boyut.salon_sayisi, static_cast<long long>(plan.oturumlar.size()), plan.gun_sayisi());
    std::printf("  üretim (arka planda):          %8.0f ms; arayüzün en uzun duraklaması %.0f ms\n", uretim, en_uzun);
    const auto tasima = tasinabilir(vt, sayfa.oturum().sonuc());
    if (!tasima) {
        std::printf("taşınabilir oturum yok\n");
        return false;
    }
    const QString anahtar = tasima->first;
    const std::pair baslangic{plan.oturum_bul(anahtar)->tarih, plan.oturum_bul(anahtar)->saat};
    bool ileri = true;
    std::printf("  taşıma (bırakmadan bildirime): %8.1f ms\n", olcum::ortanca_ms(TEKRAR, [&] {
                    const auto& [tarih, saat] = ileri ? tasima->second : baslangic;
                    sayfa.kart_birakildi(anahtar, tarih, saat);
                    QApplication::processEvents();
                    ileri = !ileri;
                }));
    // The chips count the plan's students and duties again after every edit.
    std::printf("  kalite çipleri (taşıma başına): %8.1f ms\n",
                olcum::ortanca_ms(TEKRAR, [&] { static_cast<void>(sayfa.oturum().kalite()); }));
    if (!gorevli_degistir(sayfa)) {
        std::printf("görevli değiştirilemedi\n");
        return false;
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
    if (sakla) {
        hizmet::plan_kaydet(vt, sayfa.oturum().sonuc());
        return true;
    }
    // Saved, the plan on screen is replaced by the next one without a question.
    sayfa.oturum().kaydet([] { return true; });
    yeterli(pencere, sayfa);
    return true;
}

/// One school in a data folder of its own, on the plan page of a main window.
bool olc_klasorde(const QString& klasor, const olcum::OkulBoyutu& boyut, bool sakla)
{
    QDir().mkpath(klasor);
    const veri::Veritabani vt(QDir(klasor).filePath(u"kelvora.db"_s));
    vt.gocleri_uygula(QStringLiteral(KELVORA_GOCLER_KAYNAK));
    olcum::okulu_kaydet(vt, olcum::okul_uret(boyut, 20250607));
    qputenv("KELVORA_VERI_KLASORU", klasor.toUtf8());
    arayuz::UygulamaSecenekleri secenekler;
    secenekler.gocler_klasoru = QStringLiteral(KELVORA_GOCLER_KAYNAK);
    arayuz::Uygulama pencere(std::move(secenekler));
    pencere.resize(1366, 768);
    pencere.show();
    return olc(vt, pencere, boyut, sakla);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    arayuz::tema::uygula(uygulama);
    qputenv("KELVORA_GUNCELLEME_DENETIMI", "0");
    if (argc > 1) {
        const QString klasor = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
        if (!olc_klasorde(klasor, {u"büyük"_s, 2500, 90, 20}, true))
            return 1;
        std::printf("okul ve taslak plan: %s\n", qPrintable(klasor));
        return 0;
    }
    for (const olcum::OkulBoyutu& boyut :
         {olcum::OkulBoyutu{u"büyük"_s, 2500, 90, 20}, olcum::OkulBoyutu{u"çok büyük"_s, 6000, 160, 30}}) {
        const QTemporaryDir gecici;
        if (!olc_klasorde(gecici.path(), boyut, false))
            return 1;
    }
    return 0;
}
