// Plan quality before and after the improvement that follows the first plan, on generated
// schools of four sizes and several seeds: days used, student-days with two or more exams,
// students with exams in adjacent slots, the spread of duties per teacher, wall time of the
// whole planning run, and what the improvement tested, kept and validated.
// Arguments: first seed, last seed (defaults 1, 3), the improvement's budget (default the
// planner's), and the sizes to run as letters k, o, b, c (default all).

#include "bench/okul_uretici.h"

#include "cekirdek/kalite.h"
#include "cekirdek/planlayici.h"
#include "cekirdek/talep.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Qt::StringLiterals;
using namespace cekirdek;

namespace {

struct Olcum {
    int gun = 0;
    PlanKalitesi kalite;
    double ms = 0;
    IyilestirmeSayaci sayac;
};

std::optional<Olcum> planla(PlanlamaGirdisi girdi, std::int64_t butce)
{
    girdi.iyilestirme_butcesi = butce;
    const auto bas = std::chrono::steady_clock::now();
    try {
        const PlanlamaSonucu sonuc = plan_uret(girdi);
        Olcum olcum{sonuc.plan.gun_sayisi(), plan_kalitesi(sonuc.plan, girdi.personel, girdi.onceki_gorevler), 0,
                    sonuc.iyilestirme};
        olcum.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
        return olcum;
    } catch (const PlanlamaBasarisiz&) {
        return std::nullopt;
    }
}

void satir(const char* ad, const Olcum& o)
{
    std::printf("   %-6s gün %2d  (a) %5d  (b) %5d  (c) %2d  %8.0f ms  %7lld yineleme, %5d kabul, %3d denetim\n", ad,
                o.gun, o.kalite.iki_sinavli_gun, o.kalite.art_arda_ogrenci, o.kalite.gorev_farki, o.ms,
                static_cast<long long>(o.sayac.yineleme), o.sayac.kabul, o.sayac.denetim);
}

void olc(const olcum::OkulBoyutu& boyut, std::uint64_t ilk, std::uint64_t son, std::int64_t butce)
{
    std::printf("== %s (%d kayıt, %d personel, %d salon)\n", qPrintable(boyut.ad), boyut.kayit_sayisi,
                boyut.personel_sayisi, boyut.salon_sayisi);
    for (std::uint64_t tohum = ilk; tohum <= son; ++tohum) {
        const olcum::Okul okul = olcum::okul_uret(boyut, tohum);
        PlanParametreleri parametreler;
        parametreler.pencere_kodu = u"P3"_s;
        const QList<SinavBirimi> birimler = birimleri_olustur(okul.kayitlar, okul.ders_ayarlari, okul.salonlar);
        const PlanlamaGirdisi girdi = olcum::planlama_girdisi(okul, birimler, parametreler);
        std::printf("  tohum %llu\n", static_cast<unsigned long long>(tohum));
        const std::optional<Olcum> once = planla(girdi, 0);
        if (!once) {
            std::printf("   PLAN ÜRETİLEMEDİ\n");
            continue;
        }
        satir("önce", *once);
        if (const std::optional<Olcum> sonra = planla(girdi, butce))
            satir("sonra", *sonra);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::uint64_t ilk = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
    const std::uint64_t son = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 3;
    const std::int64_t butce = argc > 3 ? std::strtoll(argv[3], nullptr, 10) : IYILESTIRME_YINELEME_BUTCESI;
    const std::string boyutlar = argc > 4 ? argv[4] : "kobc";
    const auto istenir = [&](char harf) { return boyutlar.find(harf) != std::string::npos; };
    if (istenir('k'))
        olc({u"küçük"_s, 300, 30, 6}, ilk, son, butce);
    if (istenir('o'))
        olc({u"orta"_s, 1200, 55, 12}, ilk, son, butce);
    if (istenir('b'))
        olc({u"büyük"_s, 2500, 90, 20}, ilk, son, butce);
    if (istenir('c'))
        olc({u"çok büyük"_s, 6000, 160, 36}, ilk, son, butce);
    return 0;
}
