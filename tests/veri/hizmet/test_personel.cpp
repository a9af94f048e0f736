// Branch pool, staff list and availability records.
#include "cekirdek/metin.h"
#include "destek_hizmet.h"
#include "veri/hizmet/hizmet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace hizmet;
using hizmet::test::Denetim;
using hizmet::test::reddedilir;
using hizmet::test::SemaliVeritabani;

namespace {

// Inserts a staff member directly, as the hand entry of another module would.
qint64 personel_yaz(const veri::Veritabani& vt, const QString& ad, const QString& brans, int aktif = 1, int silindi = 0)
{
    // The insert bypasses the service functions, so a test can create a passive or deleted person
    // in one step. The key column is computed with cekirdek::esitle instead of being typed by
    // hand, and the id has to be read on the same connection right after the insert.
    return vt.baglan([&](veri::Baglanti& b) {
        b.calistir(u"INSERT INTO personel (ad, ad_anahtari, brans, unvan, aktif_mi, silindi_mi) "
                   u"VALUES (?, ?, ?, 'Öğretmen', ?, ?)"_s,
                   {ad, cekirdek::esitle(ad), brans, aktif, silindi});
        return b.son_eklenen_id();
    });
}

} // namespace

TEST(BransHavuzu, SadelesirAnahtarlaTekilKodNoktasiSirasi)
{
    SemaliVeritabani gv;
    // Outer blanks are dropped and inner runs shrink to one, so this is stored as "Türk Dili ve
    // Edebiyatı". With no source given, the entry gets "manuel_ilce_mem".
    const qint64 edebiyat = brans_havuzu_ekle(gv.vt, u"  Türk   Dili ve Edebiyatı "_s);
    const qint64 cizim = brans_havuzu_ekle(gv.vt, u"Çizim"_s, u"personel_raporu"_s);
    const qint64 bilisim = brans_havuzu_ekle(gv.vt, u"Bilişim"_s);
    // Case folding follows Turkish letters, so this spelling has the same key as the first one.
    // The call returns the existing id, and the list below shows that the first spelling and the
    // first source are both kept.
    EXPECT_EQ(brans_havuzu_ekle(gv.vt, u"TÜRK DİLİ VE EDEBİYATI"_s, u"personel_raporu"_s), edebiyat);

    // Order is by code point, not by the Turkish alphabet: B is U+0042, T is U+0054 and Ç is
    // U+00C7, so "Çizim" comes after "Türk Dili ve Edebiyatı". Switching to a locale-aware sort
    // would break this.
    EXPECT_EQ(brans_havuzu_listele(gv.vt),
              (QList<BransGirdisi>{{bilisim, u"Bilişim"_s, u"manuel_ilce_mem"_s},
                                   {edebiyat, u"Türk Dili ve Edebiyatı"_s, u"manuel_ilce_mem"_s},
                                   {cizim, u"Çizim"_s, u"personel_raporu"_s}}));
    // The newest entry belongs to edebiyat although bilisim was inserted after it: adding a branch
    // that already exists is also logged, under the existing id.
    EXPECT_EQ(hizmet::test::denetimler(gv.vt).last(), (Denetim{u"brans_havuzu"_s, edebiyat, u"eklendi"_s, {}}));

    reddedilir(
        gv.vt, [&] { brans_havuzu_ekle(gv.vt, u"   "_s); }, u"Branş adı zorunludur."_s);
}

TEST(Personel, CanliPersonelKimlikSirasiyla_PasiflerIstenirse)
{
    SemaliVeritabani gv;
    const qint64 a = personel_yaz(gv.vt, u"Zeynep Ak"_s, u"Fizik"_s);
    const qint64 b = personel_yaz(gv.vt, u"Ali Can"_s, u"Kimya"_s, 0);
    personel_yaz(gv.vt, u"Silinen Kişi"_s, u"Tarih"_s, 1, 1);
    // Core types hold ids as int while the database hands out qint64, hence the casts in these
    // tests.
    const cekirdek::Personel za{int(a), u"Zeynep Ak"_s, u"Fizik"_s, u"Öğretmen"_s, true};
    const cekirdek::Personel ac{int(b), u"Ali Can"_s, u"Kimya"_s, u"Öğretmen"_s, false};
    // Only active people are returned by default; passing false adds the passive ones, and a
    // deleted person appears in neither list. Zeynep comes before Ali because the order is by id,
    // not by name.
    EXPECT_EQ(personelleri_getir(gv.vt), (QList<cekirdek::Personel>{za}));
    EXPECT_EQ(personelleri_getir(gv.vt, false), (QList<cekirdek::Personel>{za, ac}));
}

TEST(Personel, GorunenAd_AdaslardaBransEklenir)
{
    const QList<cekirdek::Personel> liste = {
        {1, u"Ali Kaya"_s, u"Matematik"_s},
        {2, u"ALİ  KAYA"_s, u"Fizik"_s},
        {3, u"Ayşe Işık"_s, u"Fizik"_s},
    };
    // The first two names become equal once case and repeated blanks are ignored, so both get
    // their branch in brackets. The comparison does not change what is shown: the second keeps its
    // capitals and its double blank.
    EXPECT_EQ(
        personel_gorunen_adlari(liste),
        (std::map<int, QString>{{1, u"Ali Kaya (Matematik)"_s}, {2, u"ALİ  KAYA (Fizik)"_s}, {3, u"Ayşe Işık"_s}}));
}

TEST(Musaitlik, GecersizGirdiler_SirasiylaReddedilirHicbirSeyYazilmaz)
{
    SemaliVeritabani gv;
    const qint64 kisi = personel_yaz(gv.vt, u"Ali Can"_s, u"Kimya"_s);
    const qint64 silinen = personel_yaz(gv.vt, u"Eski Kişi"_s, u"Kimya"_s, 1, 1);
    const QDate gun(2026, 9, 14);
    const QTime sekiz(8, 0), on(10, 0);
    // One message covers both ways to miss the rule: a weekday together with a start date, and
    // neither of the two. An end date alone does not make a date range, as the second row shows.
    const QString tur = u"Müsaitlik kaydı ya haftanın bir günü ya da bir tarih aralığıdır."_s;
    // Weekdays run from 0 to 6, so 7 and -1 are both refused, and -1 does not stand for "no
    // weekday". Hours are compared without seconds: 10:00:30 to 10:00:50 becomes 10:00 to 10:00,
    // an empty range, and is refused like 10:00 to 10:00. A deleted person gets the same answer as
    // an unknown id.
    const struct {
        qint64 personel;
        MusaitlikGirdisi girdi;
        QString ileti;
    } durumlar[] = {
        {kisi, {.hafta_gunu = 2, .bas_tarih = gun}, tur},
        {kisi, {.bit_tarih = gun, .bas_saat = sekiz, .bit_saat = on}, tur},
        {kisi, {.hafta_gunu = 7}, u"Geçersiz hafta günü."_s},
        {kisi, {.hafta_gunu = -1}, u"Geçersiz hafta günü."_s},
        {kisi, {.hafta_gunu = 1, .bas_saat = sekiz}, u"Saat aralığının başı ve sonu birlikte girilmelidir."_s},
        {kisi, {.hafta_gunu = 1, .bas_saat = on, .bit_saat = on}, u"Saat aralığının sonu başından sonra olmalıdır."_s},
        {kisi,
         {.hafta_gunu = 1, .bas_saat = QTime(10, 0, 30), .bit_saat = QTime(10, 0, 50)},
         u"Saat aralığının sonu başından sonra olmalıdır."_s},
        {kisi,
         {.hafta_gunu = 1, .bas_saat = on, .bit_saat = sekiz},
         u"Saat aralığının sonu başından sonra olmalıdır."_s},
        {kisi, {.bas_tarih = gun, .bit_tarih = gun.addDays(-1)}, u"Tarih aralığının sonu başından önce olamaz."_s},
        {999, {.hafta_gunu = 1}, u"Personel bulunamadı."_s},
        {silinen, {.bas_tarih = gun}, u"Personel bulunamadı."_s},
    };
    for (const auto& d : durumlar) {
        // Several rows share a message, so the trace narrows a failure to a rule, not always to a
        // single row.
        SCOPED_TRACE(d.ileti.toStdString());
        reddedilir(
            gv.vt, [&] { musaitlik_ekle(gv.vt, d.personel, d.girdi); }, d.ileti);
    }
}

TEST(Musaitlik, ListeSirasiVeMetinleri)
{
    SemaliVeritabani gv;
    const qint64 kisi = personel_yaz(gv.vt, u"Ali Can"_s, u"Kimya"_s);
    const qint64 baska = personel_yaz(gv.vt, u"Ayşe Ak"_s, u"Fizik"_s);
    const QDate gun(2026, 9, 14);
    // The records are added out of order on purpose, so the expected list can only come from the
    // sort and not from insertion order.
    const qint64 aralik = musaitlik_ekle(gv.vt, kisi, {.bas_tarih = gun, .bit_tarih = gun.addDays(4)});
    // Weekdays count from Monday as 0, so 2 is Wednesday. The note is stored trimmed, as "Ders".
    const qint64 carsamba_saatli = musaitlik_ekle(
        gv.vt, kisi, {.hafta_gunu = 2, .bas_saat = QTime(8, 0), .bit_saat = QTime(10, 0), .aciklama = u" Ders "_s});
    const qint64 tek_gun = musaitlik_ekle(gv.vt, kisi, {.bas_tarih = gun.addDays(-3)});
    // A weekday with only an end date is accepted and the date is dropped, whereas a weekday with
    // a start date is refused.
    const qint64 carsamba = musaitlik_ekle(gv.vt, kisi, {.hafta_gunu = 2, .bit_tarih = gun});
    const qint64 pazartesi =
        musaitlik_ekle(gv.vt, kisi, {.hafta_gunu = 0, .bas_saat = QTime(13, 30), .bit_saat = QTime(15, 0)});
    const qint64 silinen = musaitlik_ekle(gv.vt, kisi, {.hafta_gunu = 4});
    musaitlik_sil(gv.vt, silinen);
    const qint64 baskasinin = musaitlik_ekle(gv.vt, baska, {.hafta_gunu = 6});

    const QList<MusaitlikSatiri> liste = musaitlik_listesi(gv.vt, kisi);
    QList<QStringList> metinler;
    QList<qint64> kimlikler;
    for (const MusaitlikSatiri& s : liste) {
        metinler.append({s.zaman, s.saat, s.aciklama});
        kimlikler.append(s.kimlik);
    }
    // Weekly records come before dated ones. They sort by weekday and then by hour, a whole day
    // ahead of an hourly record on the same day; dated records follow by start date, so 11
    // September precedes 14 September.
    EXPECT_EQ(kimlikler, (QList<qint64>{pazartesi, carsamba, carsamba_saatli, tek_gun, aralik}));
    EXPECT_EQ(metinler, (QList<QStringList>{
                            {u"Her pazartesi"_s, u"13:30–15:00"_s, QString()},
                            {u"Her çarşamba"_s, u"bütün gün"_s, QString()},
                            {u"Her çarşamba"_s, u"08:00–10:00"_s, u"Ders"_s},
                            {u"11.09.2026"_s, u"bütün gün"_s, QString()},
                            {u"14.09.2026 – 18.09.2026"_s, u"bütün gün"_s, QString()},
                        }));
    // A weekly record keeps no dates, whatever end date came with it; a single day ends on itself.
    EXPECT_EQ(liste[1].kayit, (cekirdek::Musaitsizlik{.personel_kimligi = int(kisi), .hafta_gunu = 2}));
    EXPECT_EQ(liste[3].kayit.bit_tarih, gun.addDays(-3));
    // 16 September 2026 is a Wednesday, and 09:00 to 09:40 lies inside 08:00 to 10:00, so the
    // weekly record covers it.
    EXPECT_TRUE(liste[2].kayit.kapsar_mi(QDate(2026, 9, 16), QTime(9, 0), QTime(9, 40)));

    const auto hepsi = musaitsizlikleri_getir(gv.vt);
    // Six records were added for this person and one was deleted, which leaves five. The map is
    // keyed by person id and takes in everyone's records, not just those of one person.
    EXPECT_EQ(hepsi.at(int(kisi)).size(), 5);
    EXPECT_EQ(hepsi.at(int(baska)), (QList<cekirdek::Musaitsizlik>{{.personel_kimligi = int(baska), .hafta_gunu = 6}}));
    const QList<Denetim> kayitlar = hizmet::test::denetimler(gv.vt);
    // The deletion was logged before the other person's record was added, so it is second from the
    // end. Both entries carry the id of the availability record, not of the person.
    EXPECT_EQ(kayitlar[kayitlar.size() - 2], (Denetim{u"personel_musaitlik"_s, silinen, u"silindi"_s, {}}));
    EXPECT_EQ(kayitlar.last(), (Denetim{u"personel_musaitlik"_s, baskasinin, u"eklendi"_s, {}}));
}
