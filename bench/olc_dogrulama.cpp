// Validation time of a plan of school size: every manual edit validates the plan twice, so one
// run must stay well under 10 ms. Builds a seeded plan of 300 sessions, 900 students and 600
// assignments and prints the median of repeated runs.
#include "cekirdek/dogrulama.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;
using namespace cekirdek;

namespace {

constexpr int OTURUM_SAYISI = 300;
constexpr int OGRENCI_SAYISI = 900;
constexpr int PERSONEL_SAYISI = 90;
constexpr int SALON_SAYISI = 20;
// Used by the random plan only: its sessions from this index on get no staff at all.
constexpr int TAM_KADROLU_OTURUM = 200; // 200 x (2 members + 1 proctor) = 600 assignments
constexpr int TEKRAR = 200;

// Staff and sessions both pick from this list by index modulo its size. The two language courses
// are also compared by their exact text in kur, so a renamed entry must be changed there too.
const QStringList BRANSLAR = {u"Matematik"_s,  u"Fizik"_s,     u"Kimya"_s,
                              u"Biyoloji"_s,   u"Tarih"_s,     u"Coğrafya"_s,
                              u"Felsefe"_s,    u"İngilizce"_s, u"Türk Dili ve Edebiyatı"_s,
                              u"Din Kültürü"_s};

// The three inputs of one dogrula_plan call, built once and then only read by the timed runs.
struct Kurulum {
    Plan plan;
    DogrulamaBaglami baglam;
    SalonEslemesi salonlar;
};

/// `duzenli`: an orderly plan as the planner leaves it (students and staff never double-booked,
/// two field teachers per session, no halls), so almost nothing is found. Otherwise students and
/// staff are drawn at random, which leaves hundreds of clashes to report.
Kurulum kur(bool duzenli)
{
    // The fixed seed repeats the same plan on every run with one standard library. Another library
    // may shuffle and distribute differently, so its counts of findings can differ.
    std::mt19937 rastgele(20260914);
    Kurulum k;
    const QDate ilk_gun(2026, 9, 14);
    k.baglam.pencere = {ilk_gun, ilk_gun.addDays(13)};
    k.baglam.tatiller = {QDate(2026, 9, 25)};
    k.baglam.iki_asamali_dersler = {u"Türk Dili ve Edebiyatı"_s, u"İngilizce"_s};
    const QList<QDate> gunler = gunleri_listele(k.baglam.pencere.first, k.baglam.pencere.second, false);
    // The slot times come from the plan's own default parameters, so each session starts at a time
    // the plan itself lists.
    const QList<QTime> saatler = k.plan.parametreler.slot_saatleri;

    QStringList ogrenciler;
    for (int i = 0; i < OGRENCI_SAYISI; ++i) {
        ogrenciler.append(u"%1|%2/%3"_s.arg(1000 + i).arg(9 + i % 4).arg(QChar(u'A' + i % 6)));
        k.baglam.ogrenci_adlari.insert(ogrenciler.back(), u"Öğrenci %1"_s.arg(i));
    }
    // The factors 7 and 11 spread the 40 picks over the student list; the largest indexes, 273 and
    // 429, stay below 900. Every second student in the application scope also has a valid
    // application, 20 of 40.
    for (int i = 0; i < 40; ++i) {
        k.baglam.basvuru_kapsami.insert(ogrenciler[i * 7]);
        if (i % 2 == 0) {
            k.baglam.gecerli_basvurular.insert(ogrenciler[i * 7]);
        }
        k.baglam.kisisel_gunluk_sinir.insert(ogrenciler[i * 11], 3);
    }
    for (int i = 1; i <= PERSONEL_SAYISI; ++i) {
        k.baglam.personel.insert(i, Personel{i, u"Öğretmen %1"_s.arg(i), BRANSLAR[i % BRANSLAR.size()],
                                             i == 1 ? u"Müdür Yardımcısı"_s : u"Öğretmen"_s, true});
        // Half of the staff get one weekly block of two hours. As i is even here, i % 4 is 0 or 2
        // and the block is 08:00-10:00 or 10:00-12:00. Person 6, for example, gets weekday 1 and
        // 10:00-12:00.
        if (i % 2 == 0) {
            Musaitsizlik m;
            m.personel_kimligi = i;
            m.hafta_gunu = i % 5;
            m.bas_saat = QTime(8 + i % 4, 0);
            m.bit_saat = QTime(10 + i % 4, 0);
            k.baglam.musaitsizlikler.insert(i, {m});
        }
        // Fourteen duties each, 5 as proctor and 9 as committee member, make 90 x 14 = 1 260
        // records for the validator to go through.
        for (int j = 0; j < 14; ++j) {
            k.baglam.onceki_gorevler.append(
                {i, j % 3 == 0 ? GorevRolu::GOZCU : GorevRolu::KOMISYON_UYESI, QDate(2026, 10, 5).addDays(j)});
        }
    }
    for (int i = 1; i <= SALON_SAYISI; ++i) {
        k.salonlar.insert(i, Salon{i, u"Salon %1"_s.arg(i), 30});
    }

    std::uniform_int_distribution<int> ogrenci_sec(0, OGRENCI_SAYISI - 1);
    std::uniform_int_distribution<int> personel_sec(1, PERSONEL_SAYISI);
    for (int s = 0; s < OTURUM_SAYISI; ++s) {
        Oturum o;
        // Multiplying by an odd constant modulo 2^64 maps different s to different values, so the
        // keys are unique. Padding gives each one 16 hex digits; s = 0 becomes sixteen zeros.
        o.anahtar = u"%1"_s.arg(quint64(s) * 0x9e3779b97f4a7c15ull, 16, 16, QChar(u'0'));
        const QString& brans = BRANSLAR[s % BRANSLAR.size()];
        o.ders_adi = brans + u" %1"_s.arg(s / BRANSLAR.size() % 4);
        o.alan_bransi = brans;
        o.duzeyler = {9 + s % 4};
        // Five consecutive sessions share a slot, so 300 sessions fill 60. Session 53 is in slot
        // 10; the day advances after each full set of slot times, and the modulo keeps the index
        // inside the day list.
        const int slot = s / 5;
        o.tarih = gunler[slot / saatler.size() % gunler.size()];
        o.saat = saatler[slot % saatler.size()];
        o.sure_dakika = 40;
        // The two-stage courses drop the number from their name and alternate between written and
        // practical in blocks of ten. İngilizce sessions 7 and 17 both carry birim0, the first
        // written and the second practical.
        if (brans == u"İngilizce"_s || brans == u"Türk Dili ve Edebiyatı"_s) {
            o.ders_adi = brans;
            o.birim_anahtari = u"birim%1"_s.arg(s / 20);
            o.oturum_turu = (s / 10) % 2 == 0 ? OturumTuru::YAZILI : OturumTuru::UYGULAMA;
        }
        // Between 3 and 18 students: below the 30 of a group, so the orderly branch never runs
        // out, and below the 30 seats of a hall.
        const int ogrenci_adedi = 3 + int(rastgele() % 16);
        if (duzenli) {
            // 30 groups of 30 students; a group sits one session of every six, once a day.
            const int grup = (slot * 5 + s % 5) % 30;
            std::vector<int> sira(30);
            std::iota(sira.begin(), sira.end(), 0);
            std::shuffle(sira.begin(), sira.end(), rastgele);
            for (int j = 0; j < ogrenci_adedi; ++j) {
                // Taking the front of a shuffled 0..29 draws without repetition, so no student
                // appears twice in a session. Group 29 ends at 29 * 30 + 29 = 899, the last
                // student.
                o.ogrenci_anahtarlari.append(ogrenciler[grup * 30 + sira[j]]);
            }
        } else {
            for (int j = 0; j < ogrenci_adedi; ++j) {
                // Drawn with replacement, so a student can recur within one session as well as
                // across parallel ones.
                o.ogrenci_anahtarlari.append(ogrenciler[ogrenci_sec(rastgele)]);
            }
            o.salon_kimlikleri = {1 + s % SALON_SAYISI};
        }
        std::sort(o.ogrenci_anahtarlari.begin(), o.ogrenci_anahtarlari.end());
        if (duzenli) {
            // Two people per session, never two sessions of one slot: 300 x 2 = 600 assignments.
            const int birinci = (s * 2) % PERSONEL_SAYISI + 1;
            // Replaces the field set from the course with the branches of the two people assigned,
            // so both count as field teachers. Session 0 is a Matematik course but takes Fizik
            // from person 1 and Kimya from person 2. The first id is always odd and at most 89, so
            // the second exists.
            o.alan_bransi = k.baglam.personel.value(birinci).brans;
            o.esdeger_branslar = {k.baglam.personel.value(birinci + 1).brans};
            for (const int kimlik : {birinci, birinci + 1}) {
                Gorevlendirme g;
                g.oturum_anahtari = o.anahtar;
                g.personel_kimligi = kimlik;
                k.plan.gorevlendirmeler.append(g);
            }
        }
        k.plan.oturumlar.append(o);
        if (!duzenli && s < TAM_KADROLU_OTURUM) {
            for (int j = 0; j < 2; ++j) {
                Gorevlendirme g;
                g.oturum_anahtari = o.anahtar;
                g.personel_kimligi = personel_sec(rastgele);
                k.plan.gorevlendirmeler.append(g);
            }
            Gorevlendirme gozcu;
            gozcu.oturum_anahtari = o.anahtar;
            gozcu.personel_kimligi = personel_sec(rastgele);
            gozcu.rol = GorevRolu::GOZCU;
            // The hall list is filled in the random branch above, which this block shares its
            // condition with; front() on an empty list would be invalid.
            gozcu.salon_kimligi = o.salon_kimlikleri.front();
            k.plan.gorevlendirmeler.append(gozcu);
        }
    }
    return k;
}

/// CPU time of this thread in ms: other processes on a busy machine do not inflate it.
double islemci_ms()
{
    timespec an{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &an);
    return double(an.tv_sec) * 1e3 + double(an.tv_nsec) / 1e6;
}

// For an even count this is the upper of the two middle values: index 100 of the 200 sorted runs.
// The vector must not be empty.
double medyan(std::vector<double> degerler)
{
    std::sort(degerler.begin(), degerler.end());
    return degerler[degerler.size() / 2];
}

void olc(const char* ad, bool duzenli)
{
    // The plan is built outside the loop, so its cost is not in the figures.
    const Kurulum k = kur(duzenli);
    qsizetype bulgu = 0;
    qsizetype engel = 0;
    std::vector<double> sureler;
    std::vector<double> islemci;
    for (int i = 0; i < TEKRAR; ++i) {
        QElapsedTimer saat;
        saat.start();
        // Read after the wall clock starts, and its difference is taken before the wall clock is
        // read, so the wall time encloses the CPU time. Filtering the blocking findings comes
        // after both and is not measured.
        const double islemci_basi = islemci_ms();
        const QList<Ihlal> ihlaller = dogrula_plan(k.plan, k.baglam, k.salonlar);
        islemci.push_back(islemci_ms() - islemci_basi);
        sureler.push_back(double(saat.nsecsElapsed()) / 1e6);
        bulgu = ihlaller.size();
        engel = engelleri_ayikla(ihlaller).size();
    }
    std::printf("%s plan: %lld oturum, %d ogrenci, %lld gorevlendirme, %lld bulgu (%lld engel)\n", ad,
                static_cast<long long>(k.plan.oturumlar.size()), OGRENCI_SAYISI,
                static_cast<long long>(k.plan.gorevlendirmeler.size()), static_cast<long long>(bulgu),
                static_cast<long long>(engel));
    std::printf("  islemci zamani medyan %.3f ms; duvar saati medyan %.3f ms, en az %.3f ms (%d tekrar)\n",
                medyan(islemci), medyan(sureler), *std::min_element(sureler.begin(), sureler.end()), TEKRAR);
}

} // namespace

int main()
{
    olc("duzenli", true);
    olc("karisik", false);
    return 0;
}
