/*
 * Times repeated runs of a callable, reduces the samples to one median with `ortanca`, and
 * supplies the fixed settings of a measured school.
 */
#include "olcum_ortak.h"

#include <QElapsedTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace olcum {

double ortanca(std::vector<double> sureler)
{
    std::sort(sureler.begin(), sureler.end());
    // Index 2 is taken of five samples and also of four. The list must not be empty, so
    // `ortanca_ms` needs a `tekrar` of at least 1.
    return sureler[sureler.size() / 2];
}

double ortanca_ms(int tekrar, const std::function<void()>& adim)
{
    std::vector<double> sureler;
    for (int i = 0; i < tekrar; ++i) {
        QElapsedTimer sure;
        sure.start();
        adim();
        sureler.push_back(static_cast<double>(sure.nsecsElapsed()) / 1e6);
    }
    return ortanca(sureler);
}

std::map<QString, QString> okul_ayarlari()
{
    return {{u"okul_adi"_s, u"Işıklı Anadolu Lisesi"_s},
            {u"mudur_adi"_s, u"Gülşen Irmak"_s},
            {u"il"_s, u"Ankara"_s},
            {u"ilce"_s, u"Çankaya"_s},
            {u"ogretim_yili"_s, u"2026-2027"_s},
            {u"birinci_donem_baslangic"_s, u"2026-09-14"_s},
            {u"ikinci_donem_baslangic"_s, u"2027-02-01"_s},
            {u"ikinci_donem_bitis"_s, u"2027-06-25"_s}};
}

} // namespace olcum
