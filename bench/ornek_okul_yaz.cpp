// Writes a generated school's students and staff as JSON for ornekler/uret.py, which lays
// them out as the two e-Okul reports of the sample folder. Usage: ornek_okul_yaz > okul.json

#include "bench/okul_uretici.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

using namespace Qt::StringLiterals;

int main()
{
    // A few hundred students: enough for a realistic week, small enough to read through.
    const olcum::Okul okul = olcum::okul_uret({u"ornek"_s, 640, 48, 10}, 2026);
    QJsonArray kayitlar;
    for (const cekirdek::SorumlulukKaydi& k : okul.kayitlar)
        kayitlar.append(QJsonObject{{u"no"_s, k.okul_no},
                                    {u"ad"_s, k.ad_soyad},
                                    {u"sube"_s, k.sube},
                                    {u"duzey"_s, k.sinif_duzeyi},
                                    {u"ders"_s, k.ders_adi}});
    QJsonArray personel;
    for (const cekirdek::Personel& p : okul.personel)
        personel.append(QJsonObject{{u"ad"_s, p.ad}, {u"brans"_s, p.brans}, {u"unvan"_s, p.unvan}});
    const QByteArray metin = QJsonDocument(QJsonObject{{u"kayitlar"_s, kayitlar}, {u"personel"_s, personel}})
                                 .toJson(QJsonDocument::Indented);
    std::fwrite(metin.constData(), 1, static_cast<std::size_t>(metin.size()), stdout);
    return 0;
}
