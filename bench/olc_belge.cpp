// Measures the document builder on the largest document a school produces: the public student
// chart of a big school, one row per exam of every student, built, digested and saved.

#include "evrak/belge.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int OGRENCI_SAYISI = 1'500;
constexpr int SINAV_SAYISI = 3; // exams per student
constexpr int TEKRAR = 5;

using Saat = std::chrono::steady_clock;

// The fractional duration type keeps the part below a millisecond that a cast to whole
// milliseconds would drop.
double ms(Saat::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

evrak::Belge cizelge()
{
    evrak::Belge b({u"T.C."_s, u"ÇANKAYA KAYMAKAMLIĞI"_s, u"Işıklı Anadolu Lisesi Müdürlüğü"_s},
                   u"Öğrenci Sorumluluk Sınavı Çizelgesi"_s,
                   u"2025-2026 Öğretim Yılı • Sorumluluk Sınavları • Eylül dönemi"_s);
    // 1 500 students x 3 exams give 4 500 rows. Name and section stand only in a student's first
    // row; the other two begin with empty cells. Student o = 7 gets number 1007 and section 10/B
    // (7 % 6 = 1), with exams on the 14th, 15th and 16th, since s + 4 is appended to a fixed digit
    // 1.
    QList<QVariantList> satirlar;
    for (int o = 0; o < OGRENCI_SAYISI; ++o)
        for (int s = 0; s < SINAV_SAYISI; ++s)
            satirlar.append({s == 0 ? u"%1 A*** Y****"_s.arg(1000 + o) : QString(),
                             s == 0 ? u"10/%1"_s.arg(QChar(u'A' + o % 6)) : QString(),
                             u"10/11 Türk Dili ve Edebiyatı (uygulama)"_s, u"1%1.09.2025"_s.arg(s + 4), u"10:30"_s,
                             u"Salon %1"_s.arg(o % 12 + 1)});
    // One width per column, in the order of the headings; the six add up to 100.
    b.tablo({u"Öğrenci"_s, u"Şube"_s, u"Ders"_s, u"Tarih"_s, u"Saat"_s, u"Salon"_s}, satirlar, {22, 8, 30, 12, 8, 20});
    b.makam_satiri(u"Okul Müdürlüğü"_s);
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(u"06_ilan_ogrenci_cizelgesi.docx"_s);
    std::vector<double> kurma, ozet, kaydetme;
    for (int i = 0; i < TEKRAR; ++i) {
        const auto t0 = Saat::now();
        // The build time includes assembling the 4 500 rows as well as filling the document.
        const evrak::Belge b = cizelge();
        const auto t1 = Saat::now();
        b.icerik_ozeti();
        const auto t2 = Saat::now();
        // Every round saves to the same path, so the size printed at the end is that of the last
        // save.
        b.kaydet(yol);
        const auto t3 = Saat::now();
        kurma.push_back(ms(t1 - t0));
        ozet.push_back(ms(t2 - t1));
        kaydetme.push_back(ms(t3 - t2));
    }
    // Takes a copy, so sorting leaves the caller's samples in run order. With five runs it picks
    // index 2, the true middle; an empty vector would be read out of bounds.
    const auto orta = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("student chart, %d rows: build %.1f ms, digest %.1f ms, save %.1f ms (median of %d); %lld bytes\n",
                OGRENCI_SAYISI * SINAV_SAYISI, orta(kurma), orta(ozet), orta(kaydetme), TEKRAR,
                static_cast<long long>(QFileInfo(yol).size()));
    return 0;
}
