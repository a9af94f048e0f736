// Measures the start-up on the largest generated school, with its plans of the three windows
// saved: the check of the file (SQLite's quick check of every page, before migrations) and
// the whole window up to its first page.

#include "okul_kaydi.h"
#include "okul_uretici.h"
#include "olcum_ortak.h"

#include "arayuz/gunluk.h"
#include "arayuz/tema.h"
#include "arayuz/uygulama.h"
#include "veri/hizmet/hizmet.h"
#include "veri/veritabani.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int TEKRAR = 9;

} // namespace

int main(int argc, char** argv)
{
    // Qt reads this variable while QApplication is constructed, so it has to be set first; a
    // platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    arayuz::tema::uygula(uygulama);
    QTemporaryDir klasor;
    // Declared after klasor, so it is destroyed first, before the temporary folder is deleted with
    // the file inside.
    const veri::Veritabani vt(klasor.filePath(u"kelvora.db"_s));
    vt.gocleri_uygula(QStringLiteral(KELVORA_GOCLER_KAYNAK));
    olcum::okulu_kaydet(vt, olcum::okul_uret({u"çok büyük"_s, 6'000, 160, 36}, 7));
    int planlar = 0;
    for (const QString& pencere : {u"P1"_s, u"P2"_s, u"P3"_s}) {
        cekirdek::PlanParametreleri parametreler;
        parametreler.pencere_kodu = pencere;
        // A window without a valid plan is reported and skipped, so planlar ends between 0 and 3;
        // an exception of another type would end the run.
        try {
            hizmet::plan_kaydet(vt, hizmet::plan_hazirla(vt, parametreler));
            ++planlar;
        } catch (const cekirdek::GecersizDeger&) {
            std::printf("  %s planı üretilemedi\n", qPrintable(pencere));
        }
    }
    // Megabytes are decimal here: 12 500 000 bytes print as 12.5.
    std::printf("6 000 kayıt, 160 personel, 36 salon, %d kayıtlı plan: dosya %.1f MB\n", planlar,
                static_cast<double>(QFileInfo(vt.yol()).size()) / 1e6);

    std::printf("  dosya denetimi (quick_check):  %8.1f ms\n", olcum::ortanca_ms(TEKRAR, [&] { vt.uyumu_denetle(); }));

    // Set before the first window is constructed, pointing at the folder that holds the school
    // stored above.
    qputenv("KELVORA_VERI_KLASORU", klasor.path().toUtf8());
    qputenv("KELVORA_GUNCELLEME_DENETIMI", "0");
    // Each run builds a new window and destroys it when the lambda returns, so no run reuses the
    // previous one's widgets.
    std::printf("  pencere ilk sayfasıyla:        %8.1f ms\n", olcum::ortanca_ms(TEKRAR, [&] {
                    arayuz::UygulamaSecenekleri secenekler;
                    secenekler.gocler_klasoru = QStringLiteral(KELVORA_GOCLER_KAYNAK);
                    const arayuz::Uygulama pencere(std::move(secenekler));
                }));
    arayuz::gunluk_kapat();
    return 0;
}
