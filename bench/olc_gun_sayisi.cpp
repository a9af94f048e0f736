// Day counts of placement over generated schools and seeds: per school the default run's day
// count and time, the attempts it made (day count, search, found or not, nodes or steps), the
// day count the upward attempts alone reach, and the time a fixed target of one day fewer
// than the default takes with its attempts (mostly a day count that fails, so the price of a
// failure).
// Arguments: sizes (comma-separated of orta, buyuk, cokbuyuk; default all), first and last
// seed (1, 10).

#include "bench/okul_uretici.h"

#include "cekirdek/planlayici.h"
#include "cekirdek/yerlesim.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace cekirdek;

namespace {

struct Calisma {
    YerlesimSonucu sonuc;
    double ms = 0;
};

Calisma yerlestir(const PlanlamaGirdisi& g)
{
    const YukOzeti ozet =
        yuk_ozeti(g.birimler, g.parametreler.iki_asamali_sayim, g.parametreler.ogrenci_gunluk_sinav_siniri);
    const auto bas = std::chrono::steady_clock::now();
    Calisma c;
    c.sonuc = yerlesim_bul(g.birimler, g.parametreler, ozet, g.gunler, g.personel, g.musaitsizlikler, g.salonlar,
                           g.ogrenci_adlari, g.dugum_butcesi, g.sure_butcesi);
    c.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
    return c;
}

/// "5d-6000 4o+812": day count, search (d plain, y restarted, o repair), found, nodes or steps.
QString denemeler(const YerlesimSonucu& sonuc)
{
    QStringList parcalar;
    for (const DenemeIstatistigi& d : sonuc.denemeler)
        parcalar.append(u"%1%2%3%4"_s.arg(QString::number(d.gun_sayisi),
                                          d.onarimli_mi ? u"o"_s : (d.yeniden_baslatmali_mi ? u"y"_s : u"d"_s),
                                          d.basarili_mi ? u"+"_s : u"-"_s, QString::number(d.dugum)));
    return parcalar.join(u' ');
}

/// The first day count the attempts from the suggested one up filled.
int yukari_gun(const YerlesimSonucu& sonuc)
{
    int onceki = 0;
    for (const DenemeIstatistigi& d : sonuc.denemeler) {
        if (d.gun_sayisi < onceki)
            break;
        onceki = d.gun_sayisi;
        if (d.basarili_mi)
            return d.gun_sayisi;
    }
    return 0;
}

void olc(const olcum::OkulBoyutu& boyut, std::uint64_t ilk, std::uint64_t son)
{
    for (std::uint64_t tohum = ilk; tohum <= son; ++tohum) {
        const olcum::Okul okul = olcum::okul_uret(boyut, tohum);
        PlanParametreleri p;
        p.pencere_kodu = u"P3"_s;
        PlanlamaGirdisi g =
            olcum::planlama_girdisi(okul, birimleri_olustur(okul.kayitlar, okul.ders_ayarlari, okul.salonlar), p);
        const Calisma varsayilan = yerlestir(g);
        const int gun = varsayilan.sonuc.durum == YerlesimDurumu::BASARILI ? varsayilan.sonuc.gun_sayisi : 0;
        QString hedef = u"-"_s;
        if (gun > 1) {
            g.parametreler.hedef_gun_sayisi = gun - 1;
            const Calisma az = yerlestir(g);
            hedef = u"%1 gün: %2 %3 ms (%4)"_s.arg(QString::number(gun - 1),
                                                   az.sonuc.durum == YerlesimDurumu::BASARILI ? u"var"_s : u"yok"_s,
                                                   QString::number(az.ms, 'f', 0), denemeler(az.sonuc));
        }
        std::printf("%-10s %3llu %4lld  %4d %4d %8.0f  %-40s  %s\n", qPrintable(boyut.ad),
                    static_cast<unsigned long long>(tohum), static_cast<long long>(g.birimler.size()),
                    yukari_gun(varsayilan.sonuc), gun, varsayilan.ms, qPrintable(hedef),
                    qPrintable(denemeler(varsayilan.sonuc)));
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const QString boyutlar = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"orta,buyuk,cokbuyuk"_s;
    const std::uint64_t ilk = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const std::uint64_t son = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 10;
    std::printf("%-10s %3s %4s  %4s %4s %8s  %-40s  %s\n", "boyut", "toh", "birm", "yukr", "gün", "ms",
                "bir gün az (hedef)", "denemeler (gün, arama d/y/o, +/-, düğüm/adım)");
    const struct {
        QString anahtar;
        olcum::OkulBoyutu boyut;
    } tum[] = {{u"orta"_s, {u"orta"_s, 1200, 55, 12}},
               {u"buyuk"_s, {u"büyük"_s, 2500, 90, 20}},
               {u"cokbuyuk"_s, {u"çok büyük"_s, 6000, 160, 36}}};
    for (const auto& b : tum)
        if (boyutlar.split(u',').contains(b.anahtar))
            olc(b.boyut, ilk, son);
    return 0;
}
