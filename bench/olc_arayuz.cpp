// Measures the two widgets whose cost grows with the data: building and showing the exam
// calendar of a 300-session plan, and re-sorting, searching and reloading a 5 000-row table.
// Runs on the offscreen platform with the program's theme applied, since style sheets are
// much of the cost of many small widgets.

#include "olcum_ortak.h"

#include "arayuz/tablo.h"
#include "arayuz/takvim.h"
#include "arayuz/tema.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;
using namespace arayuz;

namespace {

constexpr int TEKRAR = 7;
constexpr int OTURUM_SAYISI = 300;
constexpr int SATIR_SAYISI = 5000;

/// Ten weekdays of a window with four slots, sessions spread over them with parallel ones.
void takvim_olc()
{
    QList<QDate> gunler;
    for (QDate gun(2026, 9, 14); gunler.size() < 10; gun = gun.addDays(1)) {
        if (gun.dayOfWeek() < Qt::Saturday)
            gunler.append(gun);
    }
    const QList<QTime> saatler = {QTime(9, 0), QTime(10, 30), QTime(13, 0), QTime(14, 30)};
    QList<KartKaydi> kartlar;
    for (int i = 0; i < OTURUM_SAYISI; ++i) {
        KartKaydi k{.anahtar = u"%1"_s.arg(i, 16, 16, QChar(u'0')),
                    .baslik = u"%1. sınıf Ders %2"_s.arg(9 + i % 4).arg(i % 37),
                    .alt = u"%1 öğrenci • Salon %2"_s.arg(10 + i % 20).arg(1 + i % 6),
                    .tarih = gunler[i % gunler.size()],
                    .saat = saatler[(i / gunler.size()) % saatler.size()]};
        if (i % 9 == 0) {
            k.tur = u"uygulama"_s;
            k.suren_saatler = {saatler[std::min<int>(saatler.indexOf(k.saat) + 1, saatler.size() - 1)]};
        }
        kartlar.append(k);
    }
    const double sure = olcum::ortanca_ms(TEKRAR, [&] {
        SurukleBirakTakvim takvim(gunler, saatler, kartlar, [](const QString&, const QDate&, const QTime&) {});
        takvim.resize(1100, 700);
        takvim.show();
        // The scroll area gives the grid its full height on the second pass of posted events:
        // only then is the calendar what the user sees.
        QApplication::processEvents();
        QApplication::processEvents();
        takvim.secimi_goster(kartlar.last().anahtar);
        takvim.grab();
    });
    std::printf("  takvim, %d oturum: kurma + gösterme + çizim %8.2f ms\n", OTURUM_SAYISI, sure);
}

struct Ogrenci {
    int kimlik = 0;
    QString ad;
    QString okul_no;
    QString sube;
};

void tablo_olc()
{
    const QStringList adlar = {u"Ayşe"_s, u"Çiğdem"_s, u"İbrahim"_s, u"Işıl"_s, u"Ömer"_s, u"Şükrü"_s, u"Uğur"_s};
    const QStringList soyadlar = {u"Yılmaz"_s, u"Çelik"_s, u"Öztürk"_s, u"Işık"_s, u"İnce"_s, u"Şahin"_s};
    std::mt19937 uretec(5000);
    QList<Satir> satirlar;
    for (int i = 0; i < SATIR_SAYISI; ++i) {
        const QString ad = adlar[uretec() % adlar.size()] + u' ' + soyadlar[uretec() % soyadlar.size()];
        satirlar.append(
            QVariant::fromValue(Ogrenci{i, ad, QString::number(uretec() % 3000), u"%1/A"_s.arg(9 + i % 4)}));
    }
    TabloSecenekleri secenekler;
    secenekler.islevler.anahtar = [](const Satir& s) { return QVariant(kayit<Ogrenci>(s).kimlik); };
    secenekler.coklu_secim = true;
    Tablo tablo(
        {{u"Adı Soyadı"_s, [](const Satir& s) { return QVariant(kayit<Ogrenci>(s).ad); }, 240},
         {u"Okul no"_s, [](const Satir& s) { return QVariant(kayit<Ogrenci>(s).okul_no); }, 90},
         {.baslik = u"Şube"_s, .deger = [](const Satir& s) { return QVariant(kayit<Ogrenci>(s).sube); }, .uzat = true}},
        secenekler);
    tablo.resize(900, 600);
    tablo.show();
    tablo.yukle(satirlar);
    QApplication::processEvents();

    int yon = 0;
    const double siralama = olcum::ortanca_ms(TEKRAR, [&] {
        // A fresh load each time, so every run computes its sort keys anew.
        tablo.yukle(satirlar);
        tablo.gorunum()->sortByColumn(yon++ % 2, Qt::AscendingOrder);
    });
    const double ters = olcum::ortanca_ms(
        TEKRAR, [&] { tablo.gorunum()->sortByColumn(0, yon++ % 2 ? Qt::AscendingOrder : Qt::DescendingOrder); });
    const double arama = olcum::ortanca_ms(TEKRAR, [&] {
        tablo.suzgec()->aramayi_ayarla(u"ci celik"_s);
        tablo.suzgec()->aramayi_ayarla({});
    });
    tablo.gorunum()->selectAll();
    const double yukleme = olcum::ortanca_ms(TEKRAR, [&] { tablo.yukle(satirlar); });
    std::printf("  tablo, %d satır: yükleme + yeni anahtarlarla sıralama %8.2f ms\n", SATIR_SAYISI, siralama);
    std::printf("  tablo, %d satır: yön değiştirerek yeniden sıralama   %8.2f ms\n", SATIR_SAYISI, ters);
    std::printf("  tablo, %d satır: iki kelimeli arama ve temizleme    %8.2f ms\n", SATIR_SAYISI, arama);
    std::printf("  tablo, %d satır: %lld seçili satırla yeniden yükleme %8.2f ms\n", SATIR_SAYISI,
                static_cast<long long>(tablo.secili_satirlar().size()), yukleme);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    tema::uygula(uygulama);
    std::printf("%d tekrarın ortancası\n", TEKRAR);
    takvim_olc();
    tablo_olc();
    return 0;
}
