// Planner measurements on generated schools of four sizes: median wall time of plan_uret,
// search nodes per day-count attempt, days used against the least possible, blockers of the
// result, repeatability of the plan for one seed, and the peak resident memory.

#include "bench/okul_uretici.h"

#include "cekirdek/dogrulama.h"
#include "cekirdek/planlayici.h"
#include "cekirdek/talep.h"
#include "cekirdek/yerlesim.h"

#include <QCryptographicHash>
#include <QSet>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Qt::StringLiterals;
using namespace cekirdek;

namespace {

/// The seed of the generated schools; another can be given as the first argument.
std::uint64_t TOHUM = 20250607;

/// Digest of everything a plan decides: where each session sits and who serves it.
QByteArray plan_ozeti(const Plan& plan)
{
    // Sessions are hashed in the plan's own list order and rooms in their stored order, so a mere
    // reordering also changes the digest.
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    for (const Oturum& o : plan.oturumlar) {
        QStringList salonlar;
        for (const int s : o.salon_kimlikleri)
            salonlar.append(QString::number(s));
        ozet.addData(
            u"%1|%2|%3|%4\n"_s
                .arg(o.anahtar, o.tarih.toString(Qt::ISODate), o.saat.toString(u"HH:mm"_s), salonlar.join(u','))
                .toUtf8());
    }
    // A missing room is written as 0. The reason text is hashed too, so two plans with the same
    // assignments but different reasons count as different.
    for (const Gorevlendirme& g : plan.gorevlendirmeler)
        ozet.addData(u"%1|%2|%3|%4|%5\n"_s
                         .arg(g.oturum_anahtari, QString::number(g.personel_kimligi), metne(g.rol),
                              QString::number(g.salon_kimligi.value_or(0)), g.gerekce)
                         .toUtf8());
    // Sixteen hex digits keep the first 64 bits of the SHA-256, short enough to print and ample
    // for telling a handful of runs apart.
    return ozet.result().toHex().left(16);
}

long tepe_bellek_kb()
{
    // Linux gives ru_maxrss in kilobytes, as the peak of the whole process so far. It never falls,
    // so a school's figure also covers the schools measured before it.
    rusage kullanim{};
    getrusage(RUSAGE_SELF, &kullanim);
    return kullanim.ru_maxrss;
}

struct Girdi {
    olcum::Okul okul;
    QList<SinavBirimi> birimler;
    PlanParametreleri parametreler;
};

// Builds everything from the size and TOHUM alone, so calling it twice with the same size should
// yield equal inputs; the repeatability check in olc relies on that.
Girdi girdi_kur(const olcum::OkulBoyutu& boyut)
{
    Girdi g{olcum::okul_uret(boyut, TOHUM), {}, {}};
    g.parametreler.pencere_kodu = u"P3"_s;
    g.birimler = birimleri_olustur(g.okul.kayitlar, g.okul.ders_ayarlari, g.okul.salonlar);
    return g;
}

// Assembling the planner's input is part of the call, so the times taken around it include that
// step. PlanlamaBasarisiz passes through to the caller.
PlanlamaSonucu planla(const Girdi& g)
{
    return plan_uret(olcum::planlama_girdisi(g.okul, g.birimler, g.parametreler));
}

void olc(const olcum::OkulBoyutu& boyut, int tekrar)
{
    const Girdi g = girdi_kur(boyut);
    QSet<QString> dersler;
    for (const SorumlulukKaydi& k : g.okul.kayitlar)
        dersler.insert(k.ders_adi);
    int eligible = 0;
    for (const Personel& p : g.okul.personel)
        eligible += p.gorev_alabilir_mi() ? 1 : 0;
    const int slot_sayisi = static_cast<int>(g.parametreler.slot_saatleri.size());
    const YukOzeti ozet =
        yuk_ozeti(g.birimler, g.parametreler.iki_asamali_sayim, g.parametreler.ogrenci_gunluk_sinav_siniri);

    std::printf("== %s: %lld kayıt, %d öğrenci, %lld ders, %lld birim, %lld personel (%d görev alabilir), "
                "%lld salon, %lld planlanabilir gün\n",
                qPrintable(boyut.ad), static_cast<long long>(g.okul.kayitlar.size()), g.okul.ogrenci_sayisi,
                static_cast<long long>(dersler.size()), static_cast<long long>(g.birimler.size()),
                static_cast<long long>(g.okul.personel.size()), eligible,
                static_cast<long long>(g.okul.salonlar.size()), static_cast<long long>(g.okul.gunler.size()));

    // One entry per timed run, while ozetler keeps distinct digests only and sonuc the last run's
    // result.
    std::vector<double> sureler;
    QSet<QByteArray> ozetler;
    std::optional<PlanlamaSonucu> sonuc;
    try {
        for (int i = 0; i < tekrar; ++i) {
            const auto bas = std::chrono::steady_clock::now();
            PlanlamaSonucu s = planla(g);
            // The clock stops before the digest is computed, so hashing is not counted as planning
            // time.
            const auto sure = std::chrono::steady_clock::now() - bas;
            sureler.push_back(std::chrono::duration<double, std::milli>(sure).count());
            ozetler.insert(plan_ozeti(s.plan));
            // Moved only after the digest has been taken, because s may be left empty by the move.
            sonuc = std::move(s);
        }
    } catch (const PlanlamaBasarisiz& hata) {
        // Ends the report of this school only; main goes on with the next size.
        std::printf("   PLAN ÜRETİLEMEDİ: %s\n", hata.what());
        return;
    }
    // The same seed generates the same school again, which must give the same plan.
    ozetler.insert(plan_ozeti(planla(girdi_kur(boyut)).plan));

    // Sorting puts the shortest run first, the longest last and the median in the middle: with 9
    // runs, index 4.
    std::sort(sureler.begin(), sureler.end());
    // Placement is run once more on its own, because the attempt statistics are read from its
    // result. This is a single timing, not a median.
    const auto yerlesim_basi = std::chrono::steady_clock::now();
    const YerlesimSonucu yerlesim = yerlesim_bul(g.birimler, g.parametreler, ozet, g.okul.gunler, g.okul.personel,
                                                 g.okul.musaitsizlikler, g.okul.salonlar, g.okul.ogrenci_adlari);
    const double yerlesim_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - yerlesim_basi).count();
    // %5 stands right after %1 but is filled by the last arg, since each arg replaces the lowest
    // number left. A restarted attempt at 6 days with 120 of 5000 nodes reads "D=6 (yeniden
    // başlatmalı): 120/5000 düğüm bulundu".
    QStringList denemeler;
    for (const DenemeIstatistigi& d : yerlesim.denemeler)
        denemeler.append(u"D=%1%5: %2/%3 düğüm %4"_s.arg(d.gun_sayisi)
                             .arg(d.dugum)
                             .arg(d.dugum_butcesi)
                             .arg(d.basarili_mi ? u"bulundu"_s : u"yok"_s)
                             .arg(d.yeniden_baslatmali_mi ? u" (yeniden başlatmalı)"_s : QString()));
    // A rule is listed once per warning, so one broken three times appears three times.
    int uyari = 0;
    QStringList uyari_kurallari;
    for (const Ihlal& i : sonuc->ihlaller)
        if (i.ciddiyet == Ciddiyet::UYARI) {
            ++uyari;
            uyari_kurallari.append(i.kural_kimligi);
        }
    const QList<Ihlal> engeller = engelleri_ayikla(sonuc->ihlaller);

    std::printf("   plan_uret: medyan %.1f ms (en az %.1f, en çok %.1f; %d çalıştırma)\n", sureler[sureler.size() / 2],
                sureler.front(), sureler.back(), tekrar);
    std::printf("   denemeler (yerleştirme tek başına %.1f ms): %s\n", yerlesim_ms,
                qPrintable(denemeler.join(u"; "_s)));
    std::printf("   gün: kullanılan %d, bulunan %d, asgari %d, önerilen %d; %lld oturum, %lld görevlendirme\n",
                sonuc->plan.gun_sayisi(), yerlesim.gun_sayisi, ozet.asgari_gun_sayisi(slot_sayisi),
                ozet.onerilen_gun_sayisi(slot_sayisi), static_cast<long long>(sonuc->plan.oturumlar.size()),
                static_cast<long long>(sonuc->plan.gorevlendirmeler.size()));
    std::printf("   ihlal: %lld engel, %d uyarı (%s), %lld not; yükseltilen sınır %zu öğrenci\n",
                static_cast<long long>(engeller.size()), uyari, qPrintable(uyari_kurallari.join(u", "_s)),
                static_cast<long long>(sonuc->plan.notlar.size()), sonuc->yukseltilen_sinirlar.size());
    // Prints five blockers at most; mid copes with a shorter list.
    for (const Ihlal& e : engeller.mid(0, 5))
        std::printf("     ENGEL %s %s\n", qPrintable(e.kural_kimligi), qPrintable(e.aciklama));
    // One distinct digest means that the timed runs and the regenerated school all agreed. With
    // "HAYIR" the digest shown is an arbitrary one of the set.
    std::printf("   aynı tohum aynı plan: %s (özet %s)\n", ozetler.size() == 1 ? "evet" : "HAYIR",
                ozetler.cbegin()->constData());
    std::printf("   tepe bellek: %.1f MB\n", tepe_bellek_kb() / 1024.0);
    // Shows each school's figures before the next, longer measurement starts, even when the output
    // goes to a pipe.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the first olc call, which reads TOHUM. Text that is not a number gives seed
    // 0.
    if (argc > 1)
        TOHUM = std::strtoull(argv[1], nullptr, 10);
    // Records, staff and rooms, from small to large, so that the ever-growing peak memory still
    // says something about each size.
    const olcum::OkulBoyutu boyutlar[] = {
        {u"küçük"_s, 300, 30, 6},
        {u"orta"_s, 1200, 55, 12},
        {u"büyük"_s, 2500, 90, 20},
        {u"çok büyük"_s, 6000, 160, 36},
    };
    // Paired with boyutlar by index, so both arrays and the loop bound must change together. Odd
    // counts make the median an actual run.
    const int tekrarlar[] = {9, 7, 7, 5};
    for (int i = 0; i < 4; ++i)
        olc(boyutlar[i], tekrarlar[i]);
    return 0;
}
