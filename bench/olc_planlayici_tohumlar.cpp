// Planner measurements over seeds: for the large and the extra-large generated school and
// seeds 1 to 10, the median wall time of plan_uret with the default parameters, the days the
// plan uses against the suggested and the least possible counts, and the blockers of the
// result. Uses only the planner's entry point, so the same file measures older planners too.
// Arguments: first seed, last seed, runs per seed (defaults 1, 10, 3).

#include "bench/okul_uretici.h"
#include "bench/olcum_ortak.h"

#include "cekirdek/dogrulama.h"
#include "cekirdek/planlayici.h"
#include "cekirdek/talep.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Qt::StringLiterals;
using namespace cekirdek;

namespace {

struct Olcum {
    double ms = 0;
    /// Days used, 0 when no plan was made.
    int gun = 0;
    qsizetype engel = 0;
};

Olcum planla(const olcum::Okul& okul, const QList<SinavBirimi>& birimler, const PlanParametreleri& parametreler)
{
    const PlanlamaGirdisi girdi = olcum::planlama_girdisi(okul, birimler, parametreler);
    Olcum olcum;
    const auto bas = std::chrono::steady_clock::now();
    try {
        const PlanlamaSonucu sonuc = plan_uret(girdi);
        olcum.gun = sonuc.plan.gun_sayisi();
        olcum.engel = engelleri_ayikla(sonuc.ihlaller).size();
    } catch (const PlanlamaBasarisiz&) {
        olcum.gun = 0;
    }
    olcum.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
    return olcum;
}

void olc(const olcum::OkulBoyutu& boyut, std::uint64_t ilk, std::uint64_t son, int tekrar)
{
    std::printf("== %s (%d kayıt, %d personel, %d salon)\n", qPrintable(boyut.ad), boyut.kayit_sayisi,
                boyut.personel_sayisi, boyut.salon_sayisi);
    std::vector<double> tum_sureler;
    for (std::uint64_t tohum = ilk; tohum <= son; ++tohum) {
        const olcum::Okul okul = olcum::okul_uret(boyut, tohum);
        PlanParametreleri parametreler;
        parametreler.pencere_kodu = u"P3"_s;
        const QList<SinavBirimi> birimler = birimleri_olustur(okul.kayitlar, okul.ders_ayarlari, okul.salonlar);
        const int slot = static_cast<int>(parametreler.slot_saatleri.size());
        const YukOzeti ozet =
            yuk_ozeti(birimler, parametreler.iki_asamali_sayim, parametreler.ogrenci_gunluk_sinav_siniri);
        std::vector<double> sureler;
        Olcum olcum;
        for (int i = 0; i < tekrar; ++i) {
            olcum = planla(okul, birimler, parametreler);
            sureler.push_back(olcum.ms);
        }
        const double ortanca = olcum::ortanca(sureler);
        tum_sureler.push_back(ortanca);
        std::printf("   tohum %2llu: %lld birim, önerilen %d gün, asgari %d; plan %s gün, %lld engel; medyan %.0f ms\n",
                    static_cast<unsigned long long>(tohum), static_cast<long long>(birimler.size()),
                    ozet.onerilen_gun_sayisi(slot), ozet.asgari_gun_sayisi(slot),
                    olcum.gun > 0 ? qPrintable(QString::number(olcum.gun)) : "YOK", static_cast<long long>(olcum.engel),
                    ortanca);
        std::fflush(stdout);
    }
    std::printf("   tohumların medyanı %.0f ms\n", olcum::ortanca(tum_sureler));
}

} // namespace

int main(int argc, char** argv)
{
    const std::uint64_t ilk = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
    const std::uint64_t son = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 10;
    const int tekrar = argc > 3 ? std::atoi(argv[3]) : 3;
    olc({u"büyük"_s, 2500, 90, 20}, ilk, son, tekrar);
    olc({u"çok büyük"_s, 6000, 160, 36}, ilk, son, tekrar);
    return 0;
}
