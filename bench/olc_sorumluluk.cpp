// Measures the preview and the confirmation of a responsibility report of 3 000 students with
// 6 000 failed courses, written as Excel's "CSV UTF-8" in the layout of OOK12001R010: first
// into an empty database, then the next report of the same school (a twentieth of the
// students moved section, a tenth of the records gone, new ones added) into the loaded one.

#include "veri/hizmet/hizmet.h"
#include "veri/rapor_okuma.h"
#include "veri/veritabani.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int OGRENCI_SAYISI = 3'000;
constexpr int SUBE_MEVCUDU = 30;
constexpr int TEKRAR = 5;

const QStringList DERSLER = {u"Matematik"_s,
                             u"Fizik"_s,
                             u"Kimya"_s,
                             u"Biyoloji"_s,
                             u"Tarih"_s,
                             u"Coğrafya"_s,
                             u"Türk Dili ve Edebiyatı"_s,
                             u"İngilizce"_s,
                             u"Felsefe"_s,
                             u"Din Kültürü ve Ahlak Bilgisi"_s};
const QStringList ADLAR = {u"Ayşe"_s, u"Mehmet"_s, u"Zeynep"_s, u"Çağrı"_s, u"Işıl"_s, u"Ömer"_s, u"Şule"_s};
const QStringList SOYADLAR = {u"Yılmaz"_s, u"Kaya"_s, u"Öztürk"_s, u"Çelik"_s, u"Şahin"_s, u"Doğan"_s};

QString sube_basligi(int sube)
{
    return u"Kelvora Anadolu Lisesi - %1. Sınıf / %2 Şubesi"_s.arg(10 + sube % 3).arg(QChar(u'A' + sube / 3 % 26));
}

// One student's rows: number and name on the first row only, one to three courses (two on
// average). In the next report a twentieth of the students sit one section further on, every
// tenth student lost the first course and every seventh gained one.
QStringList ogrenci_satirlari(int i, bool sonraki)
{
    int adet = i % 3 + 1;
    int ilk = 0;
    if (sonraki && i % 10 == 0 && adet > 1)
        ilk = 1;
    if (sonraki && i % 7 == 0)
        ++adet;
    QStringList satirlar;
    for (int k = ilk; k < adet; ++k) {
        const QString ders = DERSLER[(i + 3 * k) % DERSLER.size()];
        const QString duzey = QString::number(9 + (i + k) % 2);
        if (k == ilk)
            satirlar.append(u"%1,%2,%3 %4,,K,,,,%5,%6"_s.arg(i % SUBE_MEVCUDU + 1)
                                .arg(1000 + i)
                                .arg(ADLAR[i % ADLAR.size()], SOYADLAR[i / 7 % SOYADLAR.size()], duzey, ders));
        else
            satirlar.append(u",,,,,,,,%1,%2"_s.arg(duzey, ders));
    }
    return satirlar;
}

QString rapor_yaz(const QString& klasor, bool sonraki)
{
    const int sube_sayisi = OGRENCI_SAYISI / SUBE_MEVCUDU;
    std::vector<QStringList> subeler(sube_sayisi);
    for (int i = 0; i < OGRENCI_SAYISI; ++i) {
        const int sube = (i / SUBE_MEVCUDU + (sonraki && i % 20 == 0 ? 1 : 0)) % sube_sayisi;
        subeler[sube] += ogrenci_satirlari(i, sonraki);
    }
    QStringList satirlar = {u"Sorumluluk Sınavına Girecek Öğrenciler Listesi"_s, QString()};
    for (int s = 0; s < sube_sayisi; ++s) {
        satirlar.append(sube_basligi(s));
        satirlar.append(u"Sıra,Öğrenci No,Adı Soyadı,,Cinsiyeti,,Alan,,Sınıfı,Dersi"_s);
        satirlar += subeler[s];
    }
    const QString yol = klasor + (sonraki ? u"/sonraki.csv"_s : u"/ilk.csv"_s);
    QFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        return {};
    dosya.write("\xEF\xBB\xBF" + satirlar.join(u"\r\n"_s).toUtf8() + "\r\n");
    return yol;
}

double ortanca(std::vector<double> sureler)
{
    std::sort(sureler.begin(), sureler.end());
    return sureler[sureler.size() / 2];
}

double ms(const QElapsedTimer& sure)
{
    return static_cast<double>(sure.nsecsElapsed()) / 1e6;
}

struct Olcum {
    std::vector<double> onizleme, onay;
    hizmet::AktarimOzeti onizleme_ozeti, onay_ozeti;
};

// Each run on a new database, loaded with `once` (untimed) when given.
Olcum olc(const QString& rapor, const QString& once)
{
    Olcum o;
    for (int i = 0; i < TEKRAR; ++i) {
        QTemporaryDir klasor;
        const veri::Veritabani vt(klasor.filePath(u"kelvora.db"_s));
        vt.gocleri_uygula(QStringLiteral(KELVORA_GOCLER_KAYNAK));
        if (!once.isEmpty())
            hizmet::sorumluluk_onayla(vt, hizmet::sorumluluk_onizle(vt, once).aktarim_id);
        QElapsedTimer sure;
        sure.start();
        o.onizleme_ozeti = hizmet::sorumluluk_onizle(vt, rapor);
        o.onizleme.push_back(ms(sure));
        sure.restart();
        o.onay_ozeti = hizmet::sorumluluk_onayla(vt, o.onizleme_ozeti.aktarim_id);
        o.onay.push_back(ms(sure));
    }
    return o;
}

void yaz(const char* baslik, const Olcum& o)
{
    const hizmet::AktarimOzeti& on = o.onizleme_ozeti;
    std::printf("%s\n  önizleme (dosyayı okuma dahil): %8.2f ms  (+%d ~%d =%d -%d)\n", baslik, ortanca(o.onizleme),
                on.eklenen, on.guncellenen, on.degismedi, on.cikan);
    std::printf("  onay:                           %8.2f ms  (%d satır, -%d)\n", ortanca(o.onay), o.onay_ozeti.eklenen,
                o.onay_ozeti.cikan);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    QTemporaryDir klasor;
    const QString ilk = rapor_yaz(klasor.path(), false);
    const QString sonraki = rapor_yaz(klasor.path(), true);
    if (ilk.isEmpty() || sonraki.isEmpty())
        return 1;

    QElapsedTimer sure;
    sure.start();
    const qsizetype kayit = veri::sorumluluk_raporu_oku(ilk).kayitlar.size();
    std::printf("%d öğrenci, %lld kayıt; CSV okuma %.2f ms; %d çalıştırmanın ortancası\n", OGRENCI_SAYISI,
                static_cast<long long>(kayit), ms(sure), TEKRAR);
    yaz("Boş veritabanına ilk liste:", olc(ilk, {}));
    yaz("Yüklü veritabanına sonraki liste:", olc(sonraki, ilk));
    return 0;
}
