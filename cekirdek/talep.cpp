/*
 * Turns responsibility records into exam units, and units into each student's load and the window
 * lengths and daily limits that follow. `birimleri_olustur` gathers the records by course, refuses
 * conflicting settings or missing branches, merges grade levels and then sizes the halls.
 * `yuk_ozeti` adds up the finished units per student, and the `YukOzeti` methods work from those
 * sums alone. Courses are matched by the key from `esitle`, while the spelling kept for display
 * goes into unit keys and messages. Hash containers have no fixed order, so what is read out of
 * them is sorted before it shapes a result.
 */
#include "cekirdek/talep.h"

#include "cekirdek/hatalar.h"
#include "cekirdek/metin.h"

#include <QSet>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace cekirdek {

namespace {

// Adding `payda - 1` before the integer division rounds up: 7 over 3 gives 9 / 3 = 3, and 6 over 3
// gives 8 / 3 = 2. `payda` must be at least 1; a zero or negative `pay` gives 0.
int yukari_bol(int pay, int payda)
{
    return pay <= 0 ? 0 : (pay + payda - 1) / payda;
}

QString sayilari_birlestir(const QList<int>& sayilar, const QString& ayrac)
{
    QStringList parcalar;
    parcalar.reserve(sayilar.size());
    for (const int sayi : sayilar)
        parcalar.append(QString::number(sayi));
    return parcalar.join(ayrac);
}

/// Turkish order; equal sort keys fall back to the code points so the order is total.
bool tam_turkce_once_mi(const QString& a, const QString& b)
{
    return std::pair(siralama_anahtari(a), a) < std::pair(siralama_anahtari(b), b);
}

/// Texts in Turkish order (as `tam_turkce_once_mi`).
void turkce_sirala(QStringList& metinler)
{
    // Each sort key is computed once here instead of at every comparison. Pairs compare by key and
    // then by text, which is the order of `tam_turkce_once_mi`.
    std::vector<std::pair<SiralamaAnahtari, QString>> anahtarli;
    anahtarli.reserve(metinler.size());
    for (const QString& metin : std::as_const(metinler))
        anahtarli.emplace_back(siralama_anahtari(metin), metin);
    std::sort(anahtarli.begin(), anahtarli.end());
    metinler.clear();
    for (auto& [anahtar, metin] : anahtarli)
        metinler.append(std::move(metin));
}

/// Course settings looked up by the equality key of the course name.
const DersAyari* ayar_bul(const QHash<QString, DersAyari>& esit_ayarlar, const QString& ders_adi)
{
    // The returned pointer refers into the hash, so it holds only while `esit_ayarlar` lives and
    // is not changed. Null means the course has no settings.
    const auto bulunan = esit_ayarlar.constFind(esitle(ders_adi));
    return bulunan == esit_ayarlar.cend() ? nullptr : &bulunan.value();
}

/// One course's records: its name and, per level, its students.
struct Ders {
    QString ad;
    std::map<int, QSet<QString>> duzeyler;
};

/// Records grouped by the equality key of the course name, so that 'Matematik' and
/// 'MATEMATİK' are one course. A course spelled several ways is named by the spelling that
/// comes first in Turkish order, whatever the order of the records.
std::map<QString, Ders> dersleri_topla(const QList<SorumlulukKaydi>& kayitlar)
{
    std::map<QString, Ders> dersler;
    for (const SorumlulukKaydi& kayit : kayitlar) {
        Ders& ders = dersler[esitle(kayit.ders_adi)];
        // A new entry has an empty name and takes the first spelling it meets; later ones replace
        // it only when they sort earlier. The inequality test spares building sort keys for a
        // repeated spelling.
        if (ders.ad.isEmpty() || (kayit.ders_adi != ders.ad && tam_turkce_once_mi(kayit.ders_adi, ders.ad)))
            ders.ad = kayit.ders_adi;
        // Repeated records of one student at one level collapse in the set. A student who owes the
        // course at two levels stays in both, which later keeps those levels apart.
        ders.duzeyler[kayit.sinif_duzeyi].insert(kayit.ogrenci_anahtari());
    }
    return dersler;
}

/// Course settings keyed by the equality key of the course name. Two settings of one course
/// under different spellings are refused when they differ: which of them applies would
/// otherwise be a matter of chance.
QHash<QString, DersAyari> ayarlari_esitle(const QHash<QString, DersAyari>& ders_ayarlari)
{
    QStringList adlar = ders_ayarlari.keys();
    // `keys()` comes in no fixed order; sorting makes the two spellings named in the error the
    // same on each run.
    turkce_sirala(adlar);
    QHash<QString, DersAyari> esit_ayarlar;
    QHash<QString, QString> ilk_yazim;
    for (const QString& ad : std::as_const(adlar)) {
        const QString anahtar = esitle(ad);
        const DersAyari& ayar = ders_ayarlari[ad];
        const auto onceki = esit_ayarlar.constFind(anahtar);
        if (onceki == esit_ayarlar.cend()) {
            esit_ayarlar.insert(anahtar, ayar);
            ilk_yazim.insert(anahtar, ad);
        } else if (!(onceki.value() == ayar)) {
            // Equal settings under a second spelling pass silently, and the first spelling's entry
            // stays in force.
            throw GecersizDeger(u"%1 ve %2 aynı ders sayılır ama ayarları farklı; ders ayarlarında yalnız biri "
                                u"kalmalıdır."_s.arg(ilk_yazim.value(anahtar), ad));
        }
    }
    return esit_ayarlar;
}

// Gathers all courses without a usable branch before throwing, so one message covers them: with 7
// missing it gives the count 7, the first five names and an ellipsis. When it returns, `ayar_bul`
// finds settings for each listed course, which `birimleri_olustur` relies on.
void eksik_branslari_denetle(const QStringList& dersler, const QHash<QString, DersAyari>& esit_ayarlar)
{
    QStringList eksikler;
    for (const QString& ders : dersler) {
        const DersAyari* ayar = ayar_bul(esit_ayarlar, ders);
        if (ayar == nullptr || ayar->brans.trimmed().isEmpty())
            eksikler.append(ders);
    }
    if (eksikler.isEmpty())
        return;
    const QString devami = eksikler.size() > 5 ? u"…"_s : QString();
    // The names alone do not say where the matching is done.
    throw GecersizDeger(u"%1 dersin branş eşlemesi tamamlanmadan plan üretilemez: %2%3\n"
                        u"Dersleri \"Ders / Branş\" adımında bir branşla eşleştirin."_s.arg(
                            QString::number(eksikler.size()), eksikler.mid(0, 5).join(u", "_s), devami));
}

} // namespace

QStringList SinavBirimi::alan_branslari() const
{
    return QStringList{alan_bransi} + esdeger_branslar;
}

bool SinavBirimi::iki_asamali_mi() const
{
    return oturum_turleri.size() > 1;
}

int SinavBirimi::slot_ihtiyaci() const
{
    return static_cast<int>(oturum_turleri.size());
}

int SinavBirimi::ogrenci_sayisi() const
{
    return static_cast<int>(ogrenci_anahtarlari.size());
}

int SinavBirimi::gorevli_ihtiyaci() const
{
    return KOMISYON_UYE_SAYISI + salon_sayisi;
}

int SinavBirimi::sinav_yuku(IkiAsamaliSayim sayim) const
{
    // A two-stage exam counts 2 under `AYRI` and 1 under the other mode; a written-only exam
    // counts 1 either way.
    return sayim == IkiAsamaliSayim::AYRI ? slot_ihtiyaci() : 1;
}

QString SinavBirimi::etiket() const
{
    return sayilari_birlestir(duzeyler, u"/"_s) + u' ' + ders_adi;
}

// Both lists enter the text in the order given, so the same unit with its students in another
// order would get another key. Callers must pass them sorted. Adding or removing a student also
// changes the key.
QString birim_anahtari(const QString& ders_adi, const QList<int>& duzeyler, const QStringList& ogrenci_anahtarlari)
{
    const QString metin =
        ders_adi + u'|' + sayilari_birlestir(duzeyler, u","_s) + u'|' + ogrenci_anahtarlari.join(u'|');
    return kisa_ozet(metin);
}

// First fit, largest level first: each level joins the earliest group with room and no common
// student, or opens a new one. With a limit of 30 and levels 9, 10, 11, 12 of 20, 12, 10 and 8
// distinct students, 9 opens a group, 10 opens a second (32 is too many), 11 fills the first to 30
// and 12 joins the second: {9, 11} and {10, 12}. A level above the limit is not split; it stays
// alone in its group.
QList<QList<int>> duzeyleri_birlestir(const std::map<int, QStringList>& duzey_ogrencileri, int ust_sinir)
{
    struct Grup {
        QList<int> duzeyler;
        QSet<QString> ogrenciler;
    };
    // Holds pointers to the caller's lists to avoid copying them; the map must stay unchanged
    // meanwhile.
    std::vector<std::pair<int, const QStringList*>> sirali;
    for (const auto& [duzey, ogrenciler] : duzey_ogrencileri)
        sirali.emplace_back(duzey, &ogrenciler);
    // More students first; on a tie the lower level first. The map already iterates levels
    // ascending, so a stable sort on the count alone keeps that tie order.
    std::stable_sort(sirali.begin(), sirali.end(),
                     [](const auto& a, const auto& b) { return a.second->size() > b.second->size(); });

    std::vector<Grup> gruplar;
    for (const auto& [duzey, ogrenciler] : sirali) {
        const QSet<QString> kume(ogrenciler->cbegin(), ogrenciler->cend());
        auto alan = std::find_if(gruplar.begin(), gruplar.end(), [&](const Grup& grup) {
            // The sum of the two sizes is the merged size only because the sets share no student.
            // A shared student would also have two exams in one session.
            return grup.ogrenciler.size() + kume.size() <= ust_sinir && !grup.ogrenciler.intersects(kume);
        });
        if (alan == gruplar.end())
            alan = gruplar.insert(gruplar.end(), Grup{});
        alan->duzeyler.append(duzey);
        alan->ogrenciler.unite(kume);
    }

    QList<QList<int>> sonuc;
    for (Grup& grup : gruplar) {
        std::sort(grup.duzeyler.begin(), grup.duzeyler.end());
        sonuc.append(grup.duzeyler);
    }
    // Lists compare element by element, so {9, 11} comes before {10, 12}.
    std::sort(sonuc.begin(), sonuc.end());
    return sonuc;
}

QList<SinavBirimi> birimleri_olustur(const QList<SorumlulukKaydi>& kayitlar,
                                     const QHash<QString, DersAyari>& ders_ayarlari, const QList<Salon>& salonlar,
                                     int salon_ust_siniri, int birlestirme_ust_siniri)
{
    const std::map<QString, Ders> dersler = dersleri_topla(kayitlar);
    const QHash<QString, DersAyari> esit_ayarlar = ayarlari_esitle(ders_ayarlari);

    QStringList ders_adlari;
    for (const auto& [anahtar, ders] : dersler)
        ders_adlari.append(ders.ad);
    turkce_sirala(ders_adlari);
    eksik_branslari_denetle(ders_adlari, esit_ayarlar);

    QList<SinavBirimi> birimler;
    for (const QString& ad : std::as_const(ders_adlari)) {
        // Dereferenced without a null test because `eksik_branslari_denetle` has already thrown
        // for a course without settings.
        const DersAyari& ayar = *ayar_bul(esit_ayarlar, ad);
        std::map<int, QStringList> duzey_ogrencileri;
        // `ad` is one of the spellings gathered under this key, so `esitle` leads back to the
        // entry and `at` finds it.
        for (const auto& [duzey, ogrenciler] : dersler.at(esitle(ad)).duzeyler) {
            QStringList liste(ogrenciler.cbegin(), ogrenciler.cend());
            std::sort(liste.begin(), liste.end());
            duzey_ogrencileri.emplace(duzey, std::move(liste));
        }
        for (const QList<int>& grup : duzeyleri_birlestir(duzey_ogrencileri, birlestirme_ust_siniri)) {
            SinavBirimi birim;
            birim.ders_adi = ad;
            birim.duzeyler = grup;
            for (const int duzey : grup)
                birim.ogrenci_anahtarlari += duzey_ogrencileri.at(duzey);
            // Each level's list is sorted, but their concatenation is not. This must precede
            // `birim_anahtari`, whose result depends on the order. No student appears twice, since
            // merged levels share none.
            std::sort(birim.ogrenci_anahtarlari.begin(), birim.ogrenci_anahtarlari.end());
            birim.anahtar = birim_anahtari(ad, grup, birim.ogrenci_anahtarlari);
            birim.alan_bransi = ayar.brans;
            birim.esdeger_branslar = ayar.esdeger_branslar;
            birim.oturum_turleri = ayar.iki_asamali_mi ? QList<OturumTuru>{OturumTuru::YAZILI, OturumTuru::UYGULAMA}
                                                       : QList<OturumTuru>{OturumTuru::YAZILI};
            // Needs the complete student list, as the hall count follows from its size.
            birim.salon_sayisi = gereken_salon_sayisi(birim.ogrenci_sayisi(), salonlar, salon_ust_siniri);
            birimler.append(std::move(birim));
        }
    }
    return birimler;
}

int YukOzeti::azami_yuk() const
{
    int en_buyuk = 0;
    for (const auto& [anahtar, yuk] : ogrenci_yukleri)
        en_buyuk = std::max(en_buyuk, yuk);
    return en_buyuk;
}

int YukOzeti::cogunluk_yuku() const
{
    if (ogrenci_yukleri.empty())
        return 0;
    std::vector<int> yukler;
    yukler.reserve(ogrenci_yukleri.size());
    for (const auto& [anahtar, yuk] : ogrenci_yukleri)
        yukler.push_back(yuk);
    std::sort(yukler.begin(), yukler.end());
    const auto n = yukler.size();
    // The index is rounded down: 100 students give index 95, the 96th smallest load. Up to 20
    // students it lands on the largest load; with 21 it is index 19, the second largest.
    return yukler[std::min(n * COGUNLUK_YUZDELIGI / 100, n - 1)];
}

int YukOzeti::gereken_gun(int yuk) const
{
    // The parameters' check keeps the default limit at 1 or more; the guard only avoids a
    // division by zero on a summary built by hand.
    return yukari_bol(yuk, std::max(1, gunluk_sinir));
}

// The result is at least 1, so callers can divide by it.
int YukOzeti::gunluk_tavan(int slot_sayisi)
{
    if (slot_sayisi <= 0)
        throw GecersizDeger(u"Günlük slot sayısı sıfırdan büyük olmalıdır."_s);
    return std::min(slot_sayisi, GUNLUK_SINAV_TAVANI);
}

int YukOzeti::asgari_gun_sayisi(int slot_sayisi) const
{
    // Taken before the test for no students, so an invalid slot count raises even on an empty
    // summary.
    const int tavan = gunluk_tavan(slot_sayisi);
    if (ogrenci_yukleri.empty())
        return 1;
    return yukari_bol(azami_yuk(), tavan);
}

int YukOzeti::onerilen_gun_sayisi(int slot_sayisi) const
{
    const int gerekli = gereken_gun(cogunluk_yuku());
    // Rounds the majority's need up to 5 or 10 days and leaves longer needs as they are. A
    // majority load of 13 at limit 2 needs 7 days and becomes 10; a student with 40 exams at
    // ceiling 3 would still push the result to 14.
    const int standart = gerekli <= 5 ? 5 : (gerekli <= 10 ? 10 : gerekli);
    return std::max(standart, asgari_gun_sayisi(slot_sayisi));
}

std::map<QString, int> YukOzeti::kisisel_sinirlar(int gun_sayisi, std::optional<int> slot_sayisi,
                                                  const QHash<QString, QString>& etiketler) const
{
    if (gun_sayisi <= 0)
        throw GecersizDeger(u"Gün sayısı sıfırdan büyük olmalıdır."_s);
    std::map<QString, int> yukseltilen;
    for (const auto& [anahtar, yuk] : ogrenci_yukleri) {
        // A load of 11 in 5 days needs 3 a day, so at a default limit of 2 the student is entered
        // with 3. Students missing from the map keep the default limit.
        const int gereken = yukari_bol(yuk, gun_sayisi);
        if (gereken > gunluk_sinir)
            yukseltilen.emplace(anahtar, gereken);
    }
    // Without a slot count the limits go back unchecked, even above the ceiling; `teshis_uret`
    // uses this form to report such students itself.
    if (!slot_sayisi)
        return yukseltilen;

    const int tavan = gunluk_tavan(*slot_sayisi);
    QStringList ayrintilar;
    int en_az = 0;
    for (const auto& [anahtar, gereken] : yukseltilen) {
        if (gereken <= tavan)
            continue;
        const int yuk = ogrenci_yukleri.at(anahtar);
        ayrintilar.append(u"%1: %2 sınav, günde %3 sınav gerekiyor"_s.arg(
            etiketler.value(anahtar, anahtar), QString::number(yuk), QString::number(gereken)));
        // The days asked for follow the worst student: 16 exams in 5 days need 4 a day, over a
        // ceiling of 3, so at least 6 days are named.
        en_az = std::max(en_az, yukari_bol(yuk, tavan));
    }
    if (ayrintilar.isEmpty())
        return yukseltilen;

    // With three or more slots the regulation's ceiling binds and further slots change nothing;
    // with fewer, the slot count binds. The reason and the advice in the message differ
    // accordingly.
    const bool tavan_esas = tavan == GUNLUK_SINAV_TAVANI;
    const QString neden =
        tavan_esas ? u"bir öğrenci günde en çok %1 sınava girebilir (ÖDY md.5/1-k)"_s.arg(GUNLUK_SINAV_TAVANI)
                   : u"günde %1 oturum saati var"_s.arg(*slot_sayisi);
    const QString oneri =
        tavan_esas ? u"Hafta sonunu açın ya da gün sayısını artırın; oturum saati eklemek bu sınırı değiştirmez."_s
                   : u"Günlük oturum saati ekleyin (öğrenci başına günde en çok %1 sınav), hafta sonunu açın ya da "
                     u"gün sayısını artırın."_s.arg(GUNLUK_SINAV_TAVANI);
    throw GecersizDeger(u"%1 günlük planda %2; %3. Bu yük en az %4 gün ister. %5"_s.arg(
        QString::number(gun_sayisi), neden, ayrintilar.join(u"; "_s), QString::number(en_az), oneri));
}

YukOzeti yuk_ozeti(const QList<SinavBirimi>& birimler, IkiAsamaliSayim sayim, int gunluk_sinir)
{
    YukOzeti ozet;
    ozet.gunluk_sinir = gunluk_sinir;
    for (const SinavBirimi& birim : birimler) {
        const int yuk = birim.sinav_yuku(sayim);
        // A new key starts at 0, so a student's loads add up over all units that hold the student.
        for (const QString& ogrenci : birim.ogrenci_anahtarlari)
            ozet.ogrenci_yukleri[ogrenci] += yuk;
    }
    return ozet;
}

} // namespace cekirdek
