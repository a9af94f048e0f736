/*
 * Builds made-up school data for planner tests. Small helpers each make one kind of record, and
 * orta_okul() combines some of them with random draws into a whole school, which
 * planlama_girdisi() turns into planner input. The draws come from a single generator started with
 * the caller's seed, so adding or removing one shifts those that follow and changes the resulting
 * school.
 */
#include "destek_planlayici_kurucu.h"

#include <random>

using namespace Qt::StringLiterals;
using namespace cekirdek;

namespace test_planlayici {

// Keeps the order of the list and any repeats, so a person with two duties in the role appears
// twice.
QList<int> kimlikler(const QList<Gorevlendirme>& gorevler, GorevRolu rol)
{
    QList<int> sonuc;
    for (const Gorevlendirme& g : gorevler)
        if (g.rol == rol)
            sonuc.append(g.personel_kimligi);
    return sonuc;
}

Personel kisi(int kimlik, const QString& brans, const QString& unvan)
{
    return {kimlik, u"Personel %1"_s.arg(kimlik), brans, unvan, true};
}

SinavBirimi birim(const QString& ders, const QString& brans, const QStringList& ogrenci_listesi, bool iki_asamali,
                  const QStringList& esdeger, int salon_sayisi)
{
    SinavBirimi b;
    b.ders_adi = ders;
    b.duzeyler = {9};
    b.alan_bransi = brans;
    b.ogrenci_anahtarlari = ogrenci_listesi;
    // Sorted before the key is computed below, so the same students given in another order yield
    // the same unit key. The order is that of text: "10|10/A" comes before "9|10/A".
    b.ogrenci_anahtarlari.sort();
    b.oturum_turleri = {OturumTuru::YAZILI};
    if (iki_asamali)
        b.oturum_turleri.append(OturumTuru::UYGULAMA);
    b.salon_sayisi = salon_sayisi;
    b.esdeger_branslar = esdeger;
    b.anahtar = birim_anahtari(b.ders_adi, b.duzeyler, b.ogrenci_anahtarlari);
    return b;
}

// ogrenciler(3, 5) gives "5|10/A", "6|10/A" and "7|10/A". Ranges of numbers that do not overlap
// give units with no student in common.
QStringList ogrenciler(int adet, int ilk)
{
    QStringList anahtarlar;
    for (int i = 0; i < adet; ++i)
        anahtarlar.append(u"%1|10/A"_s.arg(ilk + i));
    return anahtarlar;
}

// An invalid QTime leaves that bound at its default instead of storing an invalid time.
Musaitsizlik haftalik(int personel, int hafta_gunu, const QTime& bas, const QTime& bit)
{
    Musaitsizlik kayit;
    kayit.personel_kimligi = personel;
    kayit.hafta_gunu = hafta_gunu;
    if (bas.isValid())
        kayit.bas_saat = bas;
    if (bit.isValid())
        kayit.bit_saat = bit;
    return kayit;
}

OrnekOkul orta_okul(unsigned tohum)
{
    struct Ders {
        QString ad;
        QString brans;
        QString esdeger;
        bool iki_asamali;
        int agirlik;
    };
    const QList<Ders> dersler = {
        {u"Matematik"_s, u"Matematik"_s, {}, false, 20},
        {u"Fizik"_s, u"Fizik"_s, {}, false, 10},
        {u"Kimya"_s, u"Kimya"_s, {}, false, 10},
        {u"Biyoloji"_s, u"Biyoloji"_s, {}, false, 7},
        {u"Türk Dili ve Edebiyatı"_s, u"Türk Dili ve Edebiyatı"_s, {}, true, 10},
        {u"İngilizce"_s, u"İngilizce"_s, {}, true, 8},
        {u"Almanca"_s, u"Almanca"_s, {}, true, 4},
        {u"Tarih"_s, u"Tarih"_s, {}, false, 7},
        {u"Coğrafya"_s, u"Coğrafya"_s, {}, false, 6},
        {u"Felsefe"_s, u"Felsefe"_s, {}, false, 4},
        {u"Din Kültürü ve Ahlak Bilgisi"_s, u"Din Kültürü ve Ahlak Bilgisi"_s, {}, false, 3},
        {u"Görsel Sanatlar/Müzik"_s, u"Görsel Sanatlar"_s, u"Müzik"_s, false, 2},
    };
    std::mt19937 zar(tohum);
    // Gives 0 to n - 1, so n must be positive. A plain remainder is used because the standard
    // fixes the output of mt19937 but not that of its distributions, which may differ between
    // libraries.
    const auto sayi = [&zar](int n) { return static_cast<int>(zar() % static_cast<unsigned>(n)); };
    int toplam_agirlik = 0;
    for (const Ders& d : dersler)
        toplam_agirlik += d.agirlik;
    const auto ders_sec = [&] {
        // Weighted choice: a draw of 25 less 20 for Matematik leaves 5, and less 10 for Fizik
        // falls below zero, so Fizik is chosen. The loop needs no bound because the draw is
        // smaller than the sum of the weights, 91.
        int kalan = sayi(toplam_agirlik);
        for (int i = 0;; ++i)
            if ((kalan -= dersler[i].agirlik) < 0)
                return i;
    };

    QList<SorumlulukKaydi> kayitlar;
    // The limit is checked between students, so the last one's records are kept whole and the
    // total may pass 1200 slightly.
    for (int no = 1000; kayitlar.size() < 1200; ++no) {
        const int sinif = 10 + sayi(3);
        const QString sube = u"%1/%2"_s.arg(sinif).arg(QChar(u'A' + sayi(6)));
        // One to four failed courses, and for about one student in five up to two more, so six at
        // most.
        const int adet = 1 + sayi(4) + (sayi(5) == 0 ? sayi(3) : 0);
        QList<std::pair<int, int>> secilen;
        while (secilen.size() < adet) {
            // The level lies below the student's own: always 9 for grade 10, and 9 to 11 for grade
            // 12. Repeated pairs are drawn again; even grade 10 has 12 different pairs, so six can
            // always be found.
            const std::pair<int, int> secim{ders_sec(), 9 + sayi(sinif - 9)};
            if (!secilen.contains(secim))
                secilen.append(secim);
        }
        for (const auto& [d, duzey] : secilen)
            kayitlar.append({QString::number(no), u"Öğrenci %1"_s.arg(no), sube, duzey, dersler[d].ad});
    }

    OrnekOkul okul;
    QHash<QString, DersAyari> ayarlar;
    // A course without an equivalent branch must get an empty list, not a list holding one empty
    // string.
    for (const Ders& d : dersler)
        ayarlar.insert(d.ad, {d.brans, d.iki_asamali, d.ad == u"İngilizce"_s || d.ad == u"Almanca"_s,
                              d.esdeger.isEmpty() ? QStringList() : QStringList{d.esdeger}});
    const int kapasiteler[] = {24, 30, 36, 40, 28, 32};
    for (int i = 1; i <= 12; ++i)
        okul.salonlar.append({i, u"Derslik %1"_s.arg(100 + i), kapasiteler[i % 6]});
    // Needs the halls, so they are filled in first.
    okul.birimler = birimleri_olustur(kayitlar, ayarlar, okul.salonlar);

    const QList<std::pair<QString, int>> kadro = {
        {u"Matematik"_s, 7}, {u"Türk Dili ve Edebiyatı"_s, 6},
        {u"İngilizce"_s, 5}, {u"Fizik"_s, 3},
        {u"Kimya"_s, 3},     {u"Biyoloji"_s, 3},
        {u"Tarih"_s, 3},     {u"Coğrafya"_s, 3},
        {u"Felsefe"_s, 2},   {u"Din Kültürü ve Ahlak Bilgisi"_s, 3},
        {u"Almanca"_s, 2},   {u"Görsel Sanatlar"_s, 1},
        {u"Müzik"_s, 1},     {u"Beden Eğitimi ve Spor"_s, 3},
    };
    int kimlik = 1;
    okul.personel.append(kisi(kimlik++, u"Tarih"_s, u"Müdür"_s));
    okul.personel.append(kisi(kimlik++, u"Matematik"_s, u"Müdür Yardımcısı"_s));
    okul.personel.append(kisi(kimlik++, u"Kimya"_s, u"Müdür Yardımcısı"_s));
    okul.personel.append(kisi(kimlik++, u"Rehberlik"_s));
    for (const auto& [brans, adet] : kadro)
        for (int i = 0; i < adet; ++i) {
            // About one teacher in three is away on one weekday morning. This must come before the
            // append below, whose kimlik++ moves on to the next person's number.
            if (sayi(3) == 0)
                okul.musaitsizlikler[kimlik].append(haftalik(kimlik, sayi(5), QTime(8, 0), QTime(12, 0)));
            okul.personel.append(kisi(kimlik++, brans));
        }

    // Two full weeks, Monday to Sunday.
    okul.pencere = {QDate(2026, 2, 2), QDate(2026, 2, 15)};
    okul.gunler = gunleri_listele(okul.pencere.first, okul.pencere.second, false, {});
    return okul;
}

PlanlamaGirdisi planlama_girdisi(const OrnekOkul& okul)
{
    PlanlamaGirdisi girdi;
    girdi.birimler = okul.birimler;
    girdi.gunler = okul.gunler;
    girdi.personel = okul.personel;
    girdi.salonlar = okul.salonlar;
    girdi.pencere = okul.pencere;
    girdi.musaitsizlikler = okul.musaitsizlikler;
    girdi.ogretim_yili = u"2025-2026"_s;
    return girdi;
}

} // namespace test_planlayici
