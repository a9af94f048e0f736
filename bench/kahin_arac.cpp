// The planner against an exact model of placement (bench/kahin.mzn): writes a generated
// school as MiniZinc data, and runs plan_uret on the same school at a given day count or at
// the default. bench/kahin.sh drives both and prints the comparison.
//
//   kahin_arac yaz <boyut> <tohum> <dosya.dzn>   data of the school
//   kahin_arac planla <boyut> <tohum> <gün|-> [yerler.mzn]
//       one planning run at that day count ("-": the default), printing "gün ms engel özet a b c"
//       (the plan's quality figures last) or "YOK ms -"; with a file, writes the plan's places as
//       a constraint for the model, so that the model can be asked whether the planner's own
//       plan keeps its rules.
//
// <boyut> is orta, buyuk or cokbuyuk. The data is built from the rules, not from the
// planner's placement code: slot coverage from the slot times and session lengths, hall
// classes from the capped seats, staff per place from the availability records.

#include "bench/okul_uretici.h"

#include "cekirdek/dogrulama.h"
#include "cekirdek/gorevlendirme.h"
#include "cekirdek/kalite.h"
#include "cekirdek/kurallar.h"
#include "cekirdek/metin.h"
#include "cekirdek/planlayici.h"
#include "cekirdek/talep.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;
using namespace cekirdek;

namespace {

std::optional<olcum::OkulBoyutu> boyut_bul(const QString& ad)
{
    if (ad == u"orta"_s)
        return olcum::OkulBoyutu{u"orta"_s, 1200, 55, 12};
    if (ad == u"buyuk"_s)
        return olcum::OkulBoyutu{u"büyük"_s, 2500, 90, 20};
    if (ad == u"cokbuyuk"_s)
        return olcum::OkulBoyutu{u"çok büyük"_s, 6000, 160, 36};
    return std::nullopt;
}

PlanParametreleri varsayilan_parametreler()
{
    PlanParametreleri p;
    p.pencere_kodu = u"P3"_s;
    return p;
}

int dakika(const QTime& saat)
{
    return saat.hour() * 60 + saat.minute();
}

/// Slots a session starting in `bas` covers: every slot from it that starts before its end.
int kapsanan(const QList<QTime>& saatler, int bas, int sure)
{
    const int bitis = dakika(saatler[bas]) + sure;
    int n = 0;
    while (bas + n < saatler.size() && dakika(saatler[bas + n]) < bitis)
        ++n;
    return n;
}

QString dizi(const std::vector<int>& degerler)
{
    QStringList parcalar;
    for (const int d : degerler)
        parcalar.append(QString::number(d));
    return u"["_s + parcalar.join(u","_s) + u"]"_s;
}

QString iki_boyut(int satir, int sutun, const std::vector<int>& degerler)
{
    return u"array2d(1..%1,1..%2,%3)"_s.arg(satir).arg(sutun).arg(dizi(degerler));
}

/// Branch sets whose teachers must cover the exams of every signature inside them: each
/// signature, and every union of signatures that share a branch (Hall's condition for giving
/// each exam its own field teacher).
std::vector<std::set<QString>> brans_kumeleri(const std::vector<std::set<QString>>& imzalar)
{
    std::vector<std::set<QString>> kumeler;
    for (const auto& imza : imzalar)
        if (!imza.empty() && std::find(kumeler.begin(), kumeler.end(), imza) == kumeler.end())
            kumeler.push_back(imza);
    for (std::size_t i = 0; i < kumeler.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            std::set<QString> birlesim = kumeler[i];
            birlesim.insert(kumeler[j].begin(), kumeler[j].end());
            const bool kesisir = birlesim.size() < kumeler[i].size() + kumeler[j].size();
            if (kesisir && std::find(kumeler.begin(), kumeler.end(), birlesim) == kumeler.end())
                kumeler.push_back(birlesim);
        }
    }
    return kumeler;
}

/// Days in planning order: weekdays by date, then the weekend by date.
QList<QDate> sirali_gunler(const olcum::Okul& okul)
{
    QList<QDate> gunler = okul.gunler;
    std::sort(gunler.begin(), gunler.end(), [](const QDate& a, const QDate& b) {
        return std::pair(a.dayOfWeek() > 5, a) < std::pair(b.dayOfWeek() > 5, b);
    });
    return gunler;
}

int yaz(const olcum::Okul& okul, const QString& dosya)
{
    const PlanParametreleri p = varsayilan_parametreler();
    const QList<SinavBirimi> birimler = birimleri_olustur(okul.kayitlar, okul.ders_ayarlari, okul.salonlar);
    const QList<QTime>& saatler = p.slot_saatleri;
    const int S = static_cast<int>(saatler.size());
    const QList<QDate> gunler = sirali_gunler(okul);
    const int G = static_cast<int>(gunler.size());

    // Sessions: per first slot of its unit, the start slot and the slots covered (0: none).
    std::vector<int> oturum_birimi, bas_tablosu, boy_tablosu, birim_salon, birim_ogrenci, birim_yuk;
    for (qsizetype b = 0; b < birimler.size(); ++b) {
        const SinavBirimi& birim = birimler[b];
        birim_salon.push_back(birim.salon_sayisi);
        birim_ogrenci.push_back(birim.ogrenci_sayisi());
        birim_yuk.push_back(birim.sinav_yuku(p.iki_asamali_sayim));
        std::vector<std::vector<int>> baslar(birim.oturum_turleri.size(), std::vector<int>(S, 0));
        std::vector<std::vector<int>> boylar = baslar;
        for (int ilk = 0; ilk < S; ++ilk) {
            int bas = ilk;
            int onceki_bitis = -1;
            bool olur = true;
            for (qsizetype j = 0; j < birim.oturum_turleri.size() && olur; ++j) {
                while (bas < S && dakika(saatler[bas]) < onceki_bitis)
                    ++bas;
                if (bas >= S) {
                    olur = false;
                    break;
                }
                const int sure = p.oturum_suresi(birim.oturum_turleri[j]);
                baslar[j][ilk] = bas + 1;
                boylar[j][ilk] = kapsanan(saatler, bas, sure);
                onceki_bitis = dakika(saatler[bas]) + sure;
            }
            if (!olur)
                for (qsizetype j = 0; j < birim.oturum_turleri.size(); ++j)
                    baslar[j][ilk] = boylar[j][ilk] = 0;
        }
        for (qsizetype j = 0; j < birim.oturum_turleri.size(); ++j) {
            oturum_birimi.push_back(static_cast<int>(b) + 1);
            bas_tablosu.insert(bas_tablosu.end(), baslar[j].begin(), baslar[j].end());
            boy_tablosu.insert(boy_tablosu.end(), boylar[j].begin(), boylar[j].end());
        }
    }
    const int U = static_cast<int>(birimler.size());
    const int K = static_cast<int>(oturum_birimi.size());

    // Halls by usable seats (capacity, at most the per-hall limit).
    std::map<int, int, std::greater<>> siniflar;
    for (const Salon& salon : okul.salonlar)
        ++siniflar[std::clamp(salon.kapasite, 0, SALON_OGRENCI_UST_SINIRI)];
    std::vector<int> koltuk, adet;
    for (const auto& [k, a] : siniflar) {
        koltuk.push_back(k);
        adet.push_back(a);
    }

    // Staff who may take duty, free at each place for the longer session length.
    const int sure = std::max(p.oturum_suresi_dakika, p.uygulama_suresi_dakika);
    std::vector<std::set<QString>> imzalar;
    for (const SinavBirimi& birim : birimler) {
        std::set<QString> imza;
        for (const QString& brans : birim.alan_branslari())
            if (!esitle(brans).isEmpty())
                imza.insert(esitle(brans));
        imzalar.push_back(imza);
    }
    const std::vector<std::set<QString>> kumeler = brans_kumeleri(imzalar);
    const int B = static_cast<int>(kumeler.size());
    std::vector<int> musait(G * S, 0);
    std::vector<int> arz(static_cast<std::size_t>(B) * G * S, 0);
    for (int d = 0; d < G; ++d) {
        for (int s = 0; s < S; ++s) {
            for (const Personel& kisi : okul.personel) {
                if (!kisi.gorev_alabilir_mi() ||
                    musait_degil_mi(okul.musaitsizlikler.value(kisi.kimlik), gunler[d], saatler[s], sure))
                    continue;
                ++musait[d * S + s];
                for (int k = 0; k < B; ++k)
                    if (kumeler[k].count(esitle(kisi.brans)) > 0)
                        ++arz[(static_cast<std::size_t>(k) * G + d) * S + s];
            }
        }
    }
    std::vector<int> kume_uyesi(static_cast<std::size_t>(B) * U, 0);
    for (int k = 0; k < B; ++k)
        for (int b = 0; b < U; ++b)
            kume_uyesi[k * U + b] = !imzalar[b].empty() && std::includes(kumeler[k].begin(), kumeler[k].end(),
                                                                         imzalar[b].begin(), imzalar[b].end());

    // Students, one group per distinct set of units.
    std::map<QString, std::vector<int>> ogrenci_birimleri;
    for (int b = 0; b < U; ++b)
        for (const QString& ogrenci : birimler[b].ogrenci_anahtarlari)
            ogrenci_birimleri[ogrenci].push_back(b + 1);
    std::map<std::vector<int>, int> gruplar;
    for (const auto& [ogrenci, liste] : ogrenci_birimleri)
        ++gruplar[liste];
    QStringList grup_metinleri;
    std::vector<int> grup_yuku, grup_adedi;
    for (const auto& [grup, adet] : gruplar) {
        grup_adedi.push_back(adet);
        QStringList uyeler;
        int yuk = 0;
        for (const int b : grup) {
            uyeler.append(QString::number(b));
            yuk += birim_yuk[b - 1];
        }
        grup_metinleri.append(u"{"_s + uyeler.join(u","_s) + u"}"_s);
        grup_yuku.push_back(yuk);
    }

    QFile cikti(dosya);
    if (!cikti.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s yazılamadı\n", qPrintable(dosya));
        return 1;
    }
    QTextStream t(&cikti);
    t << "S = " << S << ";\nG = " << G << ";\nU = " << U << ";\nK = " << K << ";\n";
    t << "oturum_birimi = " << dizi(oturum_birimi) << ";\n";
    t << "bas = " << iki_boyut(K, S, bas_tablosu) << ";\n";
    t << "boy = " << iki_boyut(K, S, boy_tablosu) << ";\n";
    t << "salon = " << dizi(birim_salon) << ";\nogrenci = " << dizi(birim_ogrenci) << ";\n";
    t << "yuk = " << dizi(birim_yuk) << ";\n";
    t << "C = " << koltuk.size() << ";\nkoltuk = " << dizi(koltuk) << ";\nadet = " << dizi(adet) << ";\n";
    t << "musait = " << iki_boyut(G, S, musait) << ";\n";
    t << "B = " << B << ";\n";
    t << "arz = array3d(1.." << B << ",1.." << G << ",1.." << S << "," << dizi(arz) << ");\n";
    t << "kume_uyesi = " << iki_boyut(B, U, kume_uyesi) << ";\n";
    t << "N = " << grup_metinleri.size() << ";\ngrup = [" << grup_metinleri.join(u","_s) << "];\n";
    t << "grup_yuku = " << dizi(grup_yuku) << ";\ngrup_adedi = " << dizi(grup_adedi) << ";\n";
    t << "varsayilan_sinir = " << p.ogrenci_gunluk_sinav_siniri << ";\n";
    t << "tavan = " << std::min(S, GUNLUK_SINAV_TAVANI) << ";\n";
    return 0;
}

/// A digest of every session's place and halls and every assignment: equal digests, equal plans.
QString plan_ozeti(const Plan& plan)
{
    QStringList satirlar;
    for (const Oturum& o : plan.oturumlar) {
        QStringList salonlar;
        for (const int salon : o.salon_kimlikleri)
            salonlar.append(QString::number(salon));
        satirlar.append(o.anahtar + o.tarih.toString(Qt::ISODate) + o.saat.toString() + salonlar.join(u","_s));
    }
    for (const Gorevlendirme& g : plan.gorevlendirmeler)
        satirlar.append(
            u"%1:%2:%3:%4"_s.arg(g.oturum_anahtari).arg(g.personel_kimligi).arg(metne(g.rol)).arg(g.gerekce));
    return kisa_ozet(satirlar.join(u"\n"_s));
}

/// The plan's place of every unit, as the model numbers it: (day - 1) * S + first slot - 1.
bool yerleri_yaz(const olcum::Okul& okul, const QList<SinavBirimi>& birimler, const Plan& plan, const QString& dosya)
{
    const QList<QDate> gunler = sirali_gunler(okul);
    const QList<QTime>& saatler = plan.parametreler.slot_saatleri;
    std::vector<int> yerler;
    for (const SinavBirimi& birim : birimler) {
        const Oturum* yazili = plan.oturum_bul(ic::oturum_anahtari(birim.anahtar, OturumTuru::YAZILI));
        if (yazili == nullptr)
            return false;
        yerler.push_back(
            static_cast<int>(gunler.indexOf(yazili->tarih) * saatler.size() + saatler.indexOf(yazili->saat)));
    }
    QFile cikti(dosya);
    if (!cikti.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream(&cikti) << "constraint birim_yeri = " << dizi(yerler) << ";\n";
    return true;
}

int planla(const olcum::Okul& okul, std::optional<int> gun, const QString& yer_dosyasi)
{
    PlanParametreleri p = varsayilan_parametreler();
    p.hedef_gun_sayisi = gun;
    const PlanlamaGirdisi girdi =
        olcum::planlama_girdisi(okul, birimleri_olustur(okul.kayitlar, okul.ders_ayarlari, okul.salonlar), p);
    const auto bas = std::chrono::steady_clock::now();
    std::optional<PlanlamaSonucu> sonuc;
    try {
        sonuc = plan_uret(girdi);
    } catch (const PlanlamaBasarisiz& hata) {
        std::fprintf(stderr, "%s\n", qPrintable(hata.ileti()));
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
    if (!sonuc) {
        std::printf("YOK %.0f -\n", ms);
        return 0;
    }
    const PlanKalitesi kalite = plan_kalitesi(sonuc->plan, girdi.personel, girdi.onceki_gorevler);
    std::printf("%d %.0f %lld %s %d %d %d\n", sonuc->plan.gun_sayisi(), ms,
                static_cast<long long>(engelleri_ayikla(sonuc->ihlaller).size()), qPrintable(plan_ozeti(sonuc->plan)),
                kalite.iki_sinavli_gun, kalite.art_arda_ogrenci, kalite.gorev_farki);
    if (!yer_dosyasi.isEmpty() && !yerleri_yaz(okul, girdi.birimler, sonuc->plan, yer_dosyasi)) {
        std::fprintf(stderr, "%s yazılamadı\n", qPrintable(yer_dosyasi));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QString komut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const std::optional<olcum::OkulBoyutu> boyut = argc > 3 ? boyut_bul(QString::fromLocal8Bit(argv[2])) : std::nullopt;
    if (!boyut || (komut != u"yaz"_s && komut != u"planla"_s) || (komut == u"yaz"_s && argc < 5)) {
        std::fprintf(stderr, "kullanım: kahin_arac yaz <orta|buyuk|cokbuyuk> <tohum> <dosya.dzn>\n"
                             "          kahin_arac planla <orta|buyuk|cokbuyuk> <tohum> <gün|-> [yerler.mzn]\n");
        return 2;
    }
    const olcum::Okul okul = olcum::okul_uret(*boyut, std::strtoull(argv[3], nullptr, 10));
    if (komut == u"yaz"_s)
        return yaz(okul, QString::fromLocal8Bit(argv[4]));
    const bool gun_var_mi = argc > 4 && std::strcmp(argv[4], "-") != 0;
    return planla(okul, gun_var_mi ? std::optional<int>(std::atoi(argv[4])) : std::nullopt,
                  argc > 5 ? QString::fromLocal8Bit(argv[5]) : QString());
}
