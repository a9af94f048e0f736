// Times of the work on a plan of a large school: one move of a session (context read from the
// database, validation before and after), saving the plan and loading it back, and producing
// the seven plan documents. The database holds 900 students, 90 staff, 20 halls and one orderly plan of 300
// sessions with 1 800 seats and 900 assignments; every figure is the median of repeated runs.

#include "olcum_ortak.h"

#include "evrak/uretici.h"
#include "veri/hizmet/hizmet.h"
#include "veri/hizmet/sorumluluk_aktarimi.h"
#include "veri/rapor_okuma.h"
#include "veri/veritabani.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int OGRENCI_SAYISI = 900;
constexpr int PERSONEL_SAYISI = 90;
constexpr int SALON_SAYISI = 20;
constexpr int GUN_SAYISI = 10;
constexpr int OTURUM_PER_SAAT = 5;
constexpr int OGRENCI_PER_OTURUM = 6;
constexpr int TEKRAR = 21;

const QStringList DERSLER = {
    u"Matematik"_s, u"Fizik"_s,   u"Kimya"_s,     u"Biyoloji"_s,    u"Tarih"_s,
    u"Coğrafya"_s,  u"Felsefe"_s, u"İngilizce"_s, u"Din Kültürü"_s, u"Türk Dili ve Edebiyatı"_s};

QString ogrenci_anahtari(int i)
{
    return u"%1|%2/%3"_s.arg(1000 + i).arg(10 + i % 3).arg(QChar(u'A' + i % 6));
}

// Students, their courses, staff and halls, stored through the services.
void okulu_kaydet(const veri::Veritabani& vt)
{
    hizmet::ayarlari_kaydet(vt, olcum::okul_ayarlari());
    veri::SorumlulukRaporu rapor;
    rapor.dosya_ozeti = QString(64, u'a');
    for (int i = 0; i < OGRENCI_SAYISI; ++i) {
        const QStringList parca = ogrenci_anahtari(i).split(u'|');
        for (const QString& ders : DERSLER)
            rapor.kayitlar.append({parca[0], u"Öğrenci %1"_s.arg(i), parca[1], 9, ders, u"basarisizlik"_s});
    }
    hizmet::sorumluluk_onayla(vt, hizmet::sorumluluk_raporunu_onizle(vt, rapor, u"rapor.csv"_s).aktarim_id);
    for (int i = 0; i < PERSONEL_SAYISI; ++i)
        hizmet::personel_ekle(vt, {u"Öğretmen %1"_s.arg(i), DERSLER[i % DERSLER.size()], u"Öğretmen"_s});
    for (int i = 0; i < SALON_SAYISI; ++i)
        hizmet::salon_ekle(vt, u"Salon %1"_s.arg(i + 1), 20 + i % 3 * 5);
}

// The plan as the planner leaves it: at each of the 60 times five sessions in five halls,
// each student twice in the window and nobody twice at one time.
cekirdek::Plan plan_kur(const veri::Veritabani& vt)
{
    const QList<cekirdek::Salon> salonlar = hizmet::salonlari_getir(vt);
    const QList<cekirdek::Personel> personel = hizmet::personelleri_getir(vt);
    cekirdek::Plan plan;
    plan.parametreler.pencere_kodu = u"P1"_s;
    const QList<QDate> gunler = cekirdek::gunleri_listele(QDate(2026, 9, 14), QDate(2026, 9, 27), false);
    const QList<QTime>& saatler = plan.parametreler.slot_saatleri;
    int sira = 0;
    for (int g = 0; g < GUN_SAYISI; ++g) {
        for (qsizetype s = 0; s < saatler.size(); ++s) {
            const int an = g * static_cast<int>(saatler.size()) + static_cast<int>(s);
            for (int k = 0; k < OTURUM_PER_SAAT; ++k, ++sira) {
                cekirdek::Oturum o;
                o.anahtar = u"o%1"_s.arg(sira);
                o.ders_adi = DERSLER[sira % DERSLER.size()];
                o.duzeyler = {9};
                for (int j = 0; j < OGRENCI_PER_OTURUM; ++j)
                    o.ogrenci_anahtarlari.append(ogrenci_anahtari(
                        (an * OTURUM_PER_SAAT * OGRENCI_PER_OTURUM + k * OGRENCI_PER_OTURUM + j) % OGRENCI_SAYISI));
                o.tarih = gunler[g];
                o.saat = saatler[s];
                o.sure_dakika = 40;
                o.salon_kimlikleri = {salonlar[(an + k * 4) % SALON_SAYISI].kimlik};
                o.alan_bransi = o.ders_adi;
                plan.oturumlar.append(o);
                for (int r = 0; r < 3; ++r) {
                    const int kisi = personel[(s * OTURUM_PER_SAAT * 3 + k * 3 + r) % PERSONEL_SAYISI].kimlik;
                    plan.gorevlendirmeler.append(
                        {o.anahtar,
                         kisi,
                         r < 2 ? cekirdek::GorevRolu::KOMISYON_UYESI : cekirdek::GorevRolu::GOZCU,
                         {},
                         false,
                         r < 2 ? std::nullopt : std::optional(o.salon_kimlikleri[0])});
                }
            }
        }
    }
    return plan;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    QTemporaryDir klasor;
    const veri::Veritabani vt(klasor.filePath(u"kelvora.db"_s));
    vt.gocleri_uygula(QStringLiteral(KELVORA_GOCLER_KAYNAK));
    okulu_kaydet(vt);
    cekirdek::PlanlamaSonucu sonuc{plan_kur(vt), {}, {}};
    std::printf("%lld oturum, %lld görevlendirme; %d çalıştırmanın ortancası\n",
                static_cast<long long>(sonuc.plan.oturumlar.size()),
                static_cast<long long>(sonuc.plan.gorevlendirmeler.size()), TEKRAR);

    qint64 kimlik = 0;
    std::printf("  plan_kaydet:                %8.2f ms\n",
                olcum::ortanca_ms(TEKRAR, [&] { kimlik = hizmet::plan_kaydet(vt, sonuc); }));
    std::printf("  plan_yukle:                 %8.2f ms\n",
                olcum::ortanca_ms(TEKRAR, [&] { hizmet::plan_yukle(vt, kimlik); }));
    std::printf("  plan_baglami (bir kez):     %8.2f ms\n",
                olcum::ortanca_ms(TEKRAR, [&] { hizmet::plan_baglami(vt, u"P1"_s); }));
    std::printf("  plani_dogrula:              %8.2f ms\n",
                olcum::ortanca_ms(TEKRAR, [&] { hizmet::plani_dogrula(vt, sonuc.plan); }));

    // Back and forth between Monday 08:00 and Thursday 09:00, where its hall is taken and
    // nobody of the session is busy.
    cekirdek::Plan plan = sonuc.plan;
    const QString anahtar = plan.oturumlar.first().anahtar;
    int kabul = 0;
    bool ileri = true;
    const double tasima = olcum::ortanca_ms(TEKRAR, [&] {
        const QDate gun = ileri ? QDate(2026, 9, 17) : QDate(2026, 9, 14);
        const QTime saat = ileri ? QTime(9, 0) : QTime(8, 0);
        kabul += hizmet::oturum_tasi(vt, plan, anahtar, gun, saat).uygulandi;
        ileri = !ileri;
    });
    const QString evrak = klasor.filePath(u"evrak"_s);
    std::printf("  7 plan belgesi:             %8.2f ms\n",
                olcum::ortanca_ms(5, [&] { evrak::evrak_uret(vt, kimlik, evrak); }));
    std::printf("  oturum_tasi:                %8.2f ms  (%d/%d taşıma kabul edildi)\n", tasima, kabul, TEKRAR);
    return 0;
}
