// Measures the Turkish sort of a large name list: computing one sort key per name and
// sorting by the keys, the way every Turkish sort in the program works.

#include "cekirdek/metin.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int AD_SAYISI = 100'000;
constexpr int TEKRAR = 7;

const QStringList ADLAR{
    u"Ayşe"_s,   u"Fatma"_s,   u"Emine"_s, u"Hatice"_s, u"Zeynep"_s,  u"Elif"_s,  u"Şule"_s,    u"Gül"_s,
    u"Özlem"_s,  u"Çiğdem"_s,  u"Ümran"_s, u"Irmak"_s,  u"İrem"_s,    u"Ilgın"_s, u"Büşra"_s,   u"Dilek"_s,
    u"Mehmet"_s, u"Mustafa"_s, u"Ahmet"_s, u"Ali"_s,    u"Hüseyin"_s, u"Hasan"_s, u"İbrahim"_s, u"İsmail"_s,
    u"Osman"_s,  u"Yusuf"_s,   u"Murat"_s, u"Ömer"_s,   u"Uğur"_s,    u"Çağrı"_s, u"Şükrü"_s,   u"Kâzım"_s,
    u"Oğuz"_s,   u"Barış"_s,   u"Doğan"_s, u"Gökhan"_s, u"Işıl"_s,    u"Sıla"_s,  u"Tuğba"_s,   u"Öykü"_s,
};

const QStringList SOYADLAR{
    u"Yılmaz"_s, u"Kaya"_s,    u"Demir"_s,   u"Şahin"_s,    u"Çelik"_s, u"Yıldız"_s, u"Yıldırım"_s,
    u"Öztürk"_s, u"Aydın"_s,   u"Özdemir"_s, u"Arslan"_s,   u"Doğan"_s, u"Kılıç"_s,  u"Aslan"_s,
    u"Çetin"_s,  u"Kara"_s,    u"Koç"_s,     u"Kurt"_s,     u"Özkan"_s, u"Şimşek"_s, u"Polat"_s,
    u"Özcan"_s,  u"Korkmaz"_s, u"Çakır"_s,   u"Erdoğan"_s,  u"Güneş"_s, u"Ünlü"_s,   u"Işık"_s,
    u"İnce"_s,   u"Uçar"_s,    u"Bulut"_s,   u"Gündoğdu"_s, u"Ağca"_s,  u"Ekşi"_s,   u"Tekin"_s,
};

/// Realistic names: one or two first names and a surname, a fifth of them written in
/// capitals as the e-Okul reports give them.
QStringList adlar_uret()
{
    std::mt19937 uretec(20240916);
    std::uniform_int_distribution<qsizetype> ad_sec(0, ADLAR.size() - 1);
    std::uniform_int_distribution<qsizetype> soyad_sec(0, SOYADLAR.size() - 1);
    std::uniform_int_distribution<int> zar(0, 9);
    QStringList adlar;
    adlar.reserve(AD_SAYISI);
    for (int i = 0; i < AD_SAYISI; ++i) {
        QString ad = ADLAR[ad_sec(uretec)];
        if (zar(uretec) < 3)
            ad += u' ' + ADLAR[ad_sec(uretec)];
        ad += u' ' + SOYADLAR[soyad_sec(uretec)];
        adlar.append(zar(uretec) < 2 ? cekirdek::buyult(ad) : ad);
    }
    return adlar;
}

/// Wall-clock and processor time of one step, in milliseconds. The processor time is shown too
/// because the build machine is often shared with compilers.
struct Sure {
    double duvar = 0;
    double islemci = 0;
};

class Kronometre {
public:
    Sure olc() const
    {
        return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - duvar_).count(),
                1000.0 * static_cast<double>(std::clock() - islemci_) / CLOCKS_PER_SEC};
    }

private:
    std::chrono::steady_clock::time_point duvar_ = std::chrono::steady_clock::now();
    std::clock_t islemci_ = std::clock();
};

double ortanca(std::vector<double> degerler)
{
    std::sort(degerler.begin(), degerler.end());
    return degerler[degerler.size() / 2];
}

void yaz(const char* ad, const std::vector<Sure>& sureler)
{
    std::vector<double> duvar;
    std::vector<double> islemci;
    for (const Sure& sure : sureler) {
        duvar.push_back(sure.duvar);
        islemci.push_back(sure.islemci);
    }
    std::printf("  %-16s: %8.2f ms duvar saati, %8.2f ms işlemci (en iyi duvar %.2f)\n", ad, ortanca(duvar),
                ortanca(islemci), *std::min_element(duvar.begin(), duvar.end()));
}

} // namespace

int main()
{
    const QStringList adlar = adlar_uret();
    std::vector<Sure> anahtar_sureleri;
    std::vector<Sure> siralama_sureleri;
    std::vector<Sure> toplam_sureleri;
    std::vector<std::pair<cekirdek::SiralamaAnahtari, int>> sirali;

    for (int tekrar = 0; tekrar < TEKRAR; ++tekrar) {
        sirali.clear();
        const Kronometre toplam;
        const Kronometre anahtar;
        sirali.reserve(adlar.size());
        for (int i = 0; i < adlar.size(); ++i)
            sirali.emplace_back(cekirdek::siralama_anahtari(adlar[i]), i);
        anahtar_sureleri.push_back(anahtar.olc());
        const Kronometre siralama;
        // The row number breaks ties, so equal names keep their order as a stable sort would.
        std::sort(sirali.begin(), sirali.end());
        siralama_sureleri.push_back(siralama.olc());
        toplam_sureleri.push_back(toplam.olc());
    }

    std::printf("%d ad, %d tekrarın ortancası\n", AD_SAYISI, TEKRAR);
    yaz("anahtar hesabı", anahtar_sureleri);
    yaz("std::sort", siralama_sureleri);
    yaz("toplam", toplam_sureleri);
    std::printf("  ilk: %s / son: %s\n", adlar[sirali.front().second].toUtf8().constData(),
                adlar[sirali.back().second].toUtf8().constData());
    return 0;
}
