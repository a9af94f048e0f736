#include "destek_belge.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace evrak::test {

Belge ornek_belge(bool yatay)
{
    Belge b({u"T.C."_s, u"ÇANKAYA KAYMAKAMLIĞI"_s, u"Işıklı Anadolu Lisesi Müdürlüğü"_s},
            u"Sınav Görevlendirme Çizelgesi"_s, u"2025-2026 Öğretim Yılı • Sorumluluk Sınavları • Eylül dönemi"_s,
            yatay);
    b.uyari(u"TASLAK — plan henüz müdür onayıyla kesinleştirilmemiştir."_s);
    b.paragraf(u"2025-2026 öğretim yılı sorumluluk sınavlarında aşağıdaki komisyonların kurulması "
               u"hususunu olurlarınıza arz ederim."_s,
               {.sonra = 12});
    b.bilgi_satirlari({{u"Başvuru son günü"_s, u"12.09.2025"_s}, {u"Yayım yeri"_s, u"Okul panosu"_s}});
    b.tablo({u"Sınav Yapılacak Ders"_s, u"Öğrenci\nSayısı"_s, u"Sınav\nTarihi"_s, u"Komisyon Üyeleri"_s},
            {{u"10. sınıf — Matematik"_s, 12, u"15.09.2025"_s, u"Ayşe Yılmaz\nİsmail Şen"_s},
             {u"Fizik (10. ve 11. sınıflar birleştirilmiştir)"_s, 27, u"16.09.2025"_s, QVariant()}},
            {40, 10, 15, 35});
    b.dayanak_notu(u"Komisyon iki sınav öğretmeninden oluşur (OKY md.58/2-a)."_s);
    b.imza_blogu({{u"Düzenleyen"_s, u"Ömer Çelik"_s, u"Müdür Yardımcısı"_s},
                  {u"OLUR"_s, u"Gülşen Irmak"_s, u"Okul Müdürü"_s, true}});
    b.sayfa_sonu();
    b.yeni_bolum_basligi(u"Tebliğ - Tebellüğ Belgesi"_s);
    b.tablo({u"S. No"_s, u"Adı Soyadı"_s, u"İmza"_s}, {});
    b.makam_satiri(u"Okul Müdürlüğü"_s);
    return b;
}

QByteArray dosya_baytlari(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void bayt_yaz(const QString& yol, const QByteArray& baytlar)
{
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(baytlar) != baytlar.size())
        throw std::runtime_error("test file not written");
}

} // namespace evrak::test
