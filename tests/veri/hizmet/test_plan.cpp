// The plan service: preparing, saving, loading, finalising and deleting plans of a small school.
#include "../../destek/qt_isparcacigi.h"
#include "destek_hizmet.h"
#include "destek_kayitlar.h"
#include "destek_okul.h"
#include "veri/hizmet/hizmet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using namespace hizmet;
using namespace hizmet::test;
using cekirdek::Ihlal;
using cekirdek::Plan;
using cekirdek::PlanlamaSonucu;
using cekirdek::PlanTuru;

namespace {

// These tests take exam plans through their whole life on a small school that is filled into a
// fresh database for each test. Preparing computes a plan without writing; saving stores it as a
// draft and retires the previous draft of the same window; loading reads it back with its state
// and personal limits. Finalising needs an approval number and a plan without blockers, and from
// then on the window refuses new plans of that kind. Failed calls are checked against snapshots of
// the tables, so a test has to take its snapshot after its own setup. The tests at the end cover
// the texts for parameters and session hours.
class PlanServisi : public ::testing::Test {
protected:
    SemaliVeritabani db;
    // This has to stay below the database member: members are built in the order of declaration,
    // and the school writes its rows into that database.
    KucukOkul okul{db.vt};

    PlanlamaSonucu hazirla() { return plan_hazirla(db.vt, p1_parametreleri()); }

    veri::Satir satir(const QString& sql, const veri::Degerler& degerler = {})
    {
        // The result is dereferenced at once, so the query must yield a row; the count queries
        // used here do so even when nothing matches.
        return *db.vt.oku([&](veri::Baglanti& b) { return b.satir(sql, degerler); });
    }
    QList<veri::Satir> satirlar(const QString& sql, const veri::Degerler& degerler = {})
    {
        return db.vt.oku([&](veri::Baglanti& b) { return b.satirlar(sql, degerler); });
    }
};

// The plan as loading orders it: sessions by date, time and course; no notes.
Plan yuklenmis_sirada(Plan plan)
{
    // A stable sort keeps sessions that are equal in date, time and course in their prepared
    // order.
    std::stable_sort(plan.oturumlar.begin(), plan.oturumlar.end(), [](const auto& a, const auto& b) {
        return std::tie(a.tarih, a.saat, a.ders_adi) < std::tie(b.tarih, b.saat, b.ders_adi);
    });
    // Assignments are collected again session by session, so their order follows the sorted
    // sessions. One whose key belongs to no session would drop out.
    QList<cekirdek::Gorevlendirme> gorevler;
    for (const cekirdek::Oturum& o : plan.oturumlar)
        gorevler += plan.oturum_gorevleri(o.anahtar);
    plan.gorevlendirmeler = gorevler;
    plan.notlar.clear();
    return plan;
}

TEST_F(PlanServisi, KaydedilenPlanAyniHalindeYuklenirVeAyniBulgulariVerir)
{
    PlanlamaSonucu sonuc = hazirla();
    // With an empty plan the comparisons below would pass without proving anything.
    ASSERT_FALSE(sonuc.plan.oturumlar.isEmpty());
    // The raised limit is set by hand so that the round trip has something to carry. The key joins
    // the student's number and class, and the value is the new limit.
    sonuc.yukseltilen_sinirlar = {{u"101|10/B"_s, 3}};
    const qint64 kimlik = plan_kaydet(db.vt, sonuc);

    const auto [plan, bilgi] = plan_yukle(db.vt, kimlik);
    EXPECT_EQ(plan, yuklenmis_sirada(sonuc.plan));
    EXPECT_EQ(bilgi, (PlanBilgisi{kimlik, false, {}, {{u"101|10/B"_s, 3}}}));
    // The loaded limits are handed over separately, because the plan itself does not carry them.
    // The findings must then read the same as those from preparation.
    EXPECT_EQ(bulgu_metinleri(plani_dogrula(db.vt, plan, bilgi.kisisel_sinirlar)), bulgu_metinleri(sonuc.ihlaller));
    EXPECT_EQ(son_plani_getir(db.vt, u"P1"_s), kimlik);
    EXPECT_EQ(denetimler(db.vt).last(),
              (Denetim{u"plan"_s, kimlik, u"kaydedildi"_s, u"%1 oturum"_s.arg(plan.oturumlar.size())}));
}

TEST_F(PlanServisi, HazirlamaHicbirSeyYazmazVeArkaPlandaAyniPlaniVerir)
{
    const auto once = tum_satirlar(db.vt);
    const PlanlamaSonucu burada = hazirla();
    // The second run happens on a Qt thread. An equal plan shows that the result depends neither
    // on the thread nor on chance, and the snapshot taken before both runs covers the writes of
    // either.
    const PlanlamaSonucu arkada = kelvora::test::qt_isparcaciginda([&] { return hazirla(); });
    EXPECT_EQ(arkada.plan, burada.plan);
    EXPECT_EQ(tum_satirlar(db.vt), once);
}

TEST_F(PlanServisi, ParametreBelgesiSabitBicimdeYazilir)
{
    const qint64 kimlik = plan_kaydet(db.vt, hazirla());
    const veri::Satir s = satir(u"SELECT parametreler_json, kisisel_sinirlar_json FROM plan WHERE id = ?"_s, {kimlik});
    // The text is compared character by character: keys in alphabetical order, a blank after each
    // colon and comma, and null for a target that is not set. Adding or renaming a parameter
    // changes this string.
    EXPECT_EQ(s.metin(u"parametreler_json"),
              uR"({"hafta_sonu_kullan": false, "hedef_gun_sayisi": null, "iki_asamali_sayim": "tek", )"
              uR"("ogrenci_gunluk_sinav_siniri": 2, "oturum_suresi_dakika": 40, "pencere_kodu": "P1", )"
              uR"("plan_turu": "olagan", "slot_saatleri": ["08:00", "09:00", "10:00", "11:00", "13:30", )"
              uR"("14:30"], "uygulama_suresi_dakika": 40})"_s);
    EXPECT_EQ(s.metin(u"kisisel_sinirlar_json"), u"{}"_s);

    cekirdek::PlanParametreleri p = p1_parametreleri();
    p.hedef_gun_sayisi = 5;
    // The Turkish letter stays as it is, while the quotation mark must be escaped or the document
    // would no longer be valid JSON.
    p.pencere_kodu = u"Ş\"1"_s;
    EXPECT_TRUE(parametre_belgesi(p).contains(uR"("hedef_gun_sayisi": 5, )"_s));
    EXPECT_TRUE(parametre_belgesi(p).contains(uR"("pencere_kodu": "Ş\"1", )"_s));
}

TEST(ParametreBelgesi, OkunamayanVeEksikAlanlarVarsayilanAlir)
{
    using cekirdek::PlanParametreleri;
    PlanParametreleri varsayilan;
    // Window and plan type of the fallback are the two arguments passed to the reader in the loop
    // below.
    varsayilan.pencere_kodu = u"P2"_s;
    varsayilan.plan_turu = PlanTuru::TEK_DERS;
    PlanParametreleri elli = varsayilan;
    elli.oturum_suresi_dakika = 50;
    // The document for this case gives just the session length. The missing application time
    // follows it to 50 instead of taking its own default.
    elli.uygulama_suresi_dakika = 50;
    PlanParametreleri dolu = varsayilan;
    // The window in the document, P3, wins over the argument P2. The plan type does not: the
    // document says 'olagan', yet the expected type stays the single-course one that was passed
    // in.
    dolu.pencere_kodu = u"P3"_s;
    dolu.hafta_sonu_kullan = true;
    dolu.hedef_gun_sayisi = 4;
    dolu.iki_asamali_sayim = cekirdek::IkiAsamaliSayim::AYRI;
    dolu.ogrenci_gunluk_sinav_siniri = 3;
    dolu.slot_saatleri = {QTime(9, 0), QTime(13, 0)};
    dolu.uygulama_suresi_dakika = 80;
    // Broken JSON and an array at the top give the plain defaults. In the fourth document each
    // field is bad by itself: a number written as text, a 1 in place of true, and an hour of 25,
    // which discards the whole list of hours and not just that entry.
    const std::pair<QString, PlanParametreleri> durumlar[] = {
        {u"bozuk {"_s, varsayilan},
        {u"[1, 2]"_s, varsayilan},
        {uR"({"oturum_suresi_dakika": 50})"_s, elli},
        {uR"({"oturum_suresi_dakika": "50", "slot_saatleri": ["08:00", "25:00"], "hafta_sonu_kullan": 1})"_s,
         varsayilan},
        {uR"({"hafta_sonu_kullan": true, "hedef_gun_sayisi": 4, "iki_asamali_sayim": "ayri",
              "ogrenci_gunluk_sinav_siniri": 3, "pencere_kodu": "P3", "plan_turu": "olagan",
              "slot_saatleri": ["09:00", "13:00"], "uygulama_suresi_dakika": 80})"_s,
         dolu},
    };
    for (const auto& [belge, beklenen] : durumlar)
        EXPECT_EQ(parametre_belgesini_oku(belge, u"P2"_s, PlanTuru::TEK_DERS), beklenen) << belge.toStdString();
}

TEST_F(PlanServisi, IkinciKayitIlkTaslagiSiler)
{
    const PlanlamaSonucu sonuc = hazirla();
    const qint64 ilk = plan_kaydet(db.vt, sonuc);
    const qint64 ikinci = plan_kaydet(db.vt, sonuc);
    EXPECT_NE(ilk, ikinci);
    EXPECT_EQ(son_plani_getir(db.vt, u"P1"_s), ikinci);
    reddedilir(
        db.vt, [&] { plan_yukle(db.vt, ilk); }, u"Plan bulunamadı."_s);
    // The sessions of the replaced draft must vanish from the view as well, not just the plan.
    EXPECT_EQ(satir(u"SELECT count(*) AS n FROM v_oturum WHERE plan_id = ?"_s, {ilk}).tamsayi(u"n"), 0);
}

// Another copy of the program saved over the draft that this one had loaded: every operation on
// the old id reports the missing plan by its own kind and writes nothing.
TEST_F(PlanServisi, YerineKaydedilenTaslak_PlanBulunamadiHicbirSeyYazilmaz)
{
    const PlanlamaSonucu sonuc = hazirla();
    const qint64 eski = plan_kaydet(db.vt, sonuc);
    const qint64 yeni = plan_kaydet(db.vt, sonuc);
    const std::pair<const char*, std::function<void()>> islemler[] = {
        {"plan_yukle", [&] { plan_yukle(db.vt, eski); }},
        {"plan_kesinlestir", [&] { plan_kesinlestir(db.vt, eski, u"2026/5"_s); }},
        {"plan_sil", [&] { plan_sil(db.vt, eski); }},
        {"plan_kaydet", [&] { plan_kaydet(db.vt, sonuc, eski); }},
    };
    for (const auto& [ad, islem] : islemler) {
        SCOPED_TRACE(ad);
        // A snapshot for each operation ties an unwanted write to the operation that made it.
        const auto once = tum_satirlar(db.vt);
        EXPECT_THROW(islem(), PlanBulunamadi);
        EXPECT_EQ(tum_satirlar(db.vt), once);
    }
    EXPECT_EQ(son_plani_getir(db.vt, u"P1"_s), yeni);

    // Saved from the live draft, a plan replaces it as any save does; from a deleted one it fails.
    const qint64 sonraki = plan_kaydet(db.vt, sonuc, yeni);
    EXPECT_EQ(son_plani_getir(db.vt, u"P1"_s), sonraki);
    plan_sil(db.vt, sonraki);
    // The save must fail here although no live draft stands in its way; it may not quietly become
    // a new plan.
    EXPECT_THROW(plan_kaydet(db.vt, sonuc, sonraki), PlanBulunamadi);
}

TEST_F(PlanServisi, KesinPlanEngeliHazirlamayiVeKaydiDurdurur)
{
    const PlanlamaSonucu sonuc = hazirla();
    const qint64 kesin = plan_kaydet(db.vt, sonuc);
    plan_kesinlestir(db.vt, kesin, u"  2026/77 "_s);
    // The message carries the approval number without the blanks typed around it.
    const QString ileti = u"Eylül planı müdür onayıyla kesinleşmiştir (plan #%1, onay no 2026/77). Kesin planın "
                          u"yerine yeni plan kaydedilemez; görevli değişikliği için plan ekranındaki 'Görevliyi "
                          u"değiştir' kullanılır."_s.arg(kesin);
    reddedilir(
        db.vt, [&] { plan_kaydet(db.vt, sonuc); }, ileti);
    // Preparing checks for the final plan itself, so the user learns of it before any planning and
    // not first on saving.
    reddedilir(
        db.vt, [&] { hazirla(); }, ileti);

    // A final single-course plan without an approval number is named by its kind.
    const qint64 tek = db.vt.baglan([](veri::Baglanti& b) {
        // This plan is written directly as final, next to the final regular plan of the same
        // window. The message below must name this one, so the search for a blocking plan goes by
        // kind as well as by window.
        const qint64 id = plan_yaz(b, u"P1"_s, u"kesin"_s, u"tek_ders"_s);
        b.calistir(u"UPDATE plan SET mudur_onay_no = NULL WHERE id = ?"_s, {id});
        return id;
    });
    PlanlamaSonucu tek_ders = sonuc;
    tek_ders.plan.parametreler.plan_turu = PlanTuru::TEK_DERS;
    reddedilir(
        db.vt, [&] { plan_kaydet(db.vt, tek_ders); },
        u"Eylül tek ders sınavı planı müdür onayıyla kesinleşmiştir (plan #%1, onay no —). Kesin planın "
        u"yerine yeni plan kaydedilemez; görevli değişikliği için plan ekranındaki 'Görevliyi "
        u"değiştir' kullanılır."_s.arg(tek));
}

TEST_F(PlanServisi, TekDersAraligiOlaganPlaninSonOturumunuIzler)
{
    const auto tek = [&] { return pencere_araligi(db.vt, u"P1"_s, PlanTuru::TEK_DERS); };
    EXPECT_EQ(pencere_araligi(db.vt, u"P1"_s), (cekirdek::Pencere{QDate(2026, 9, 14), QDate(2026, 9, 27)}));
    // Without a regular plan the week after the window's last day (a Sunday).
    EXPECT_EQ(tek(), (cekirdek::Pencere{QDate(2026, 9, 28), QDate(2026, 10, 4)}));

    // Each call adds another regular plan to the window, with one session on the given day.
    const auto son_oturum = [&](const QDate& gun) {
        db.vt.baglan([&](veri::Baglanti& b) { oturum_yaz(b, plan_yaz(b, u"P1"_s), okul.dersler.at(u"Fizik"_s), gun); });
    };
    // The range begins on the first Monday strictly after the last session: from Sunday the 20th
    // that is the 21st, from Monday the 21st it is the 28th.
    son_oturum(QDate(2026, 9, 20)); // Sunday: the next day starts the week
    EXPECT_EQ(tek().first, QDate(2026, 9, 21));
    son_oturum(QDate(2026, 9, 21)); // Monday: a week later
    EXPECT_EQ(tek(), (cekirdek::Pencere{QDate(2026, 9, 28), QDate(2026, 10, 4)}));
}

TEST_F(PlanServisi, BransEslemesiEnFazlaOnSatirSiraliBildirilir)
{
    db.vt.baglan([](veri::Baglanti& b) {
        // Inserting from 12 down to 1 means that a sorted message cannot come from the order of
        // insertion. The padded numbers make text order and number order agree.
        for (int i = 12; i >= 1; --i)
            b.calistir(u"UPDATE ders SET brans = ? WHERE id = ?"_s,
                       {u"Yok %1"_s.arg(i, 2, 10, QChar(u'0')), ders_yaz(b, u"Ders %1"_s.arg(i, 2, 10, QChar(u'0')))});
        ders_yaz(b, u"Branşsız"_s); // an empty branch is never listed
    });
    QSet<QString> dersler = {u"Branşsız"_s, u"Matematik"_s};
    for (int i = 1; i <= 12; ++i)
        dersler.insert(u"Ders %1"_s.arg(i, 2, 10, QChar(u'0')));
    QString beklenen = u"Şu derslerin branş eşlemesi branş havuzundaki hiçbir alanla tutmuyor. Ders / Branş "
                       u"ekranından yeniden eşleyin:\n"_s;
    // Twelve courses fail to match but the message stops after ten, so 11 and 12 are left out.
    for (int i = 1; i <= 10; ++i)
        beklenen += u"\n  • Ders %1 → 'Yok %1'"_s.arg(i, 2, 10, QChar(u'0'));
    reddedilir(
        db.vt, [&] { brans_eslemelerini_denetle(db.vt, dersler); }, beklenen);
    EXPECT_NO_THROW(brans_eslemelerini_denetle(db.vt, {u"Matematik"_s, u"Branşsız"_s}));
}

TEST(SinavBirimleri, EksikVeriAnlasilirBicimdeReddedilir)
{
    SemaliVeritabani db;
    // With the settings in place, each refusal below comes from the next missing piece: the
    // responsibility records, the chosen student, then the hall.
    ayarlari_kaydet(db.vt, gecerli_ayarlar());
    reddedilir(
        db.vt, [&] { sinav_birimleri(db.vt, u"P1"_s); },
        u"Aktif sorumluluk kaydı yok. Önce e-Okul sorumluluk raporunu içe aktarın."_s);
    reddedilir(
        db.vt, [&] { sinav_birimleri(db.vt, u"P1"_s, PlanTuru::TEK_DERS); },
        u"Tek ders sınavına girecek öğrenci seçilmedi. Plan ekranındaki 'Tek ders öğrencileri' düğmesiyle "
        u"öğrenciyi ve dersini seçin (OKY md.58/6)."_s);
    sorumluluk_yukle(db.vt, {sorumluluk_kaydi(u"1"_s, u"Ali"_s, u"10/A"_s, u"Fizik"_s)}, u"a"_s);
    reddedilir(
        db.vt, [&] { plan_hazirla(db.vt, p1_parametreleri()); }, u"Önce en az bir sınav salonu tanımlayın."_s);
}

TEST_F(PlanServisi, OgrencilerSalonlaraBloklarHalindeYazilir)
{
    // Salon 4 (10 seats) and Salon 2 (20) share 11 students 4 and 7, in blocks; without halls the
    // students are stored with no hall. Too few seats put the rest into the last hall.
    PlanlamaSonucu sonuc;
    sonuc.plan.parametreler = p1_parametreleri();
    QStringList ogrenciler;
    // The classes repeat every four students, giving 100|10/A, 101|10/B and so on up to 110|11/A.
    for (int i = 0; i < 11; ++i)
        ogrenciler.append(u"%1|%2"_s.arg(100 + i).arg(QStringList{u"10/A"_s, u"10/B"_s, u"11/A"_s, u"12/A"_s}[i % 4]));
    const auto oturum = [&](const QString& anahtar, const QList<int>& salonlar, int ogrenci_sayisi) {
        cekirdek::Oturum o;
        o.anahtar = anahtar;
        o.ders_adi = u"Matematik"_s;
        o.duzeyler = {9, 10};
        o.ogrenci_anahtarlari = ogrenciler.first(ogrenci_sayisi);
        o.tarih = QDate(2026, 9, 14);
        o.saat = QTime(8, 0);
        o.sure_dakika = 40;
        o.salon_kimlikleri = salonlar;
        return o;
    };
    const int s2 = okul.salonlar.at(u"Salon 2"_s);
    const int s4 = okul.salonlar.at(u"Salon 4"_s);
    // The smaller hall is listed first on purpose: the blocks follow the order of the session's
    // hall list.
    sonuc.plan.oturumlar = {oturum(u"a"_s, {s4, s2}, 11), oturum(u"b"_s, {}, 3)};
    const qint64 kimlik = plan_kaydet(db.vt, sonuc);

    const auto salonlar = [&](qint64 plan, const QString& anahtar) {
        QList<std::optional<qint64>> liste;
        for (const veri::Satir& s : satirlar(u"SELECT oo.salon_id FROM oturum_ogrenci oo JOIN oturum o ON "
                                             u"o.id = oo.oturum_id WHERE o.plan_id = ? AND o.anahtar = ? "
                                             u"ORDER BY oo.sira"_s,
                                             {plan, anahtar}))
            liste.append(s.secimli_tamsayi(u"salon_id"));
        return liste;
    };
    // Builds the expected column: the first hall repeated for its block, then the last hall for
    // the rest.
    const auto bloklar = [](int ilk_salon, int ilk_adet, int son_salon, int son_adet) {
        return QList<std::optional<qint64>>(ilk_adet, ilk_salon) + QList<std::optional<qint64>>(son_adet, son_salon);
    };
    // The seats stand at 10 to 20, so exact shares of 11 students would be about 3.7 and 7.3;
    // stored are whole blocks of 4 and 7.
    EXPECT_EQ(salonlar(kimlik, u"a"_s), bloklar(s4, 4, s2, 7));
    EXPECT_EQ(salonlar(kimlik, u"b"_s), QList<std::optional<qint64>>(3, std::nullopt));

    db.vt.baglan([&](veri::Baglanti& b) {
        b.calistir(u"UPDATE salon SET kapasite = 5 WHERE id = ?"_s, {s4});
        b.calistir(u"UPDATE salon SET kapasite = 2 WHERE id = ?"_s, {s2});
    });
    sonuc.plan.oturumlar = {oturum(u"a"_s, {s4, s2}, 11)};
    // There are now 5 + 2 = 7 seats for 11 students. The first hall is filled with 5 and the last
    // takes the other 6, above its own capacity, so that no student is left without a hall.
    EXPECT_EQ(salonlar(plan_kaydet(db.vt, sonuc), u"a"_s), bloklar(s4, 5, s2, 6));
}

TEST_F(PlanServisi, YarimKalanKayitOncekiPlaniBozmaz)
{
    const PlanlamaSonucu sonuc = hazirla();
    const qint64 onceki = plan_kaydet(db.vt, sonuc);

    PlanlamaSonucu bilinmeyen_ders = sonuc;
    // The fault sits in the last session, so anything stored for the earlier ones has to be
    // undone.
    bilinmeyen_ders.plan.oturumlar.last().ders_adi = u"Astronomi"_s;
    reddedilir(
        db.vt, [&] { plan_kaydet(db.vt, bilinmeyen_ders); }, u"'Astronomi' dersi veritabanında bulunamadı."_s);
    PlanlamaSonucu bilinmeyen_ogrenci = sonuc;
    bilinmeyen_ogrenci.plan.oturumlar.last().ogrenci_anahtarlari.append(u"999|9/Z"_s);
    reddedilir(
        db.vt, [&] { plan_kaydet(db.vt, bilinmeyen_ogrenci); }, u"'999|9/Z' öğrencisi veritabanında bulunamadı."_s);

    // A failure of the database itself in the middle of the assignments.
    db.vt.baglan([](veri::Baglanti& b) {
        // The trigger subtracts the assignments of the oldest plan, which is the earlier draft,
        // from the total. Five rows of the new save get through and the sixth aborts, so the
        // failure strikes after sessions and assignments have been written.
        b.calistir(u"CREATE TRIGGER ariza BEFORE INSERT ON gorevlendirme "
                   u"WHEN (SELECT count(*) FROM gorevlendirme) >= 5 + (SELECT count(*) FROM gorevlendirme "
                   u"WHERE oturum_id IN (SELECT id FROM oturum WHERE plan_id = (SELECT min(id) FROM plan))) "
                   u"BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"_s);
    });
    const auto once = tum_satirlar(db.vt);
    EXPECT_THROW(plan_kaydet(db.vt, sonuc), veri::VeritabaniHatasi);
    EXPECT_EQ(tum_satirlar(db.vt), once);
    EXPECT_EQ(son_plani_getir(db.vt, u"P1"_s), onceki);
    // Saving normally retires the earlier draft. After the failure it must be live again with all
    // its content, so the retiring and the new rows have to share one transaction.
    EXPECT_EQ(plan_yukle(db.vt, onceki).first, yuklenmis_sirada(sonuc.plan));
}

TEST_F(PlanServisi, KesinlestirmeOnayNumarasiVeEngelsizPlanIster)
{
    const PlanlamaSonucu sonuc = hazirla();
    const qint64 kimlik = plan_kaydet(db.vt, sonuc);
    reddedilir(
        db.vt, [&] { plan_kesinlestir(db.vt, kimlik, u"   "_s); },
        u"Planı kesinleştirmek için müdür onay numarası zorunludur (SP-05)."_s);

    // Without assignments, outside the window and all at one hour, every session breaks
    // several rules: more blockers than the message shows.
    PlanlamaSonucu engelli = sonuc;
    engelli.plan.gorevlendirmeler.clear();
    for (cekirdek::Oturum& o : engelli.plan.oturumlar) {
        // 6 October lies after the window, which ends on 27 September.
        o.tarih = QDate(2026, 10, 6);
        o.saat = QTime(9, 0);
    }
    // A plan with blockers can still be saved as a draft; the refusal comes on finalising.
    const qint64 engelli_id = plan_kaydet(db.vt, engelli);
    const QList<Ihlal> engeller = cekirdek::engelleri_ayikla(plani_dogrula(db.vt, engelli.plan));
    // The message shows five blockers, so there must be more than that for the cut to be tested.
    ASSERT_GE(engeller.size(), 7);
    QString ileti = u"Engelli plan kesinleştirilemez:"_s;
    for (const Ihlal& i : engeller.first(5))
        ileti += u"\n• "_s + i.kural_kimligi + u' ' + i.aciklama;
    reddedilir(
        db.vt, [&] { plan_kesinlestir(db.vt, engelli_id, u"12"_s); }, ileti);

    // The sound plan has to be saved again, because saving the blocked one replaced its draft.
    const qint64 son = plan_kaydet(db.vt, sonuc);
    plan_kesinlestir(db.vt, son, u" 2026/5 "_s);
    const auto [plan, bilgi] = plan_yukle(db.vt, son);
    EXPECT_TRUE(bilgi.kesin_mi);
    EXPECT_EQ(bilgi.mudur_onay_no, u"2026/5"_s);
    // Finalising locks every session of the plan, whatever was locked in the draft.
    EXPECT_TRUE(std::all_of(plan.oturumlar.begin(), plan.oturumlar.end(), [](const auto& o) { return o.kilitli_mi; }));
    EXPECT_EQ(denetimler(db.vt).last(), (Denetim{u"plan"_s, son, u"kesinlestirildi"_s, {}}));
    // A different approval number does not help: a final plan can be neither finalised again nor
    // deleted.
    reddedilir(
        db.vt, [&] { plan_kesinlestir(db.vt, son, u"2026/6"_s); }, u"Bu plan zaten kesinleşmiştir."_s);
    reddedilir(
        db.vt, [&] { plan_sil(db.vt, son); }, u"Kesinleşmiş plan silinemez; kayıt denetim izindedir."_s);
}

TEST_F(PlanServisi, TaslakSilinincePlanVeOturumlariGorunmez)
{
    const qint64 kimlik = plan_kaydet(db.vt, hazirla());
    plan_sil(db.vt, kimlik);
    EXPECT_EQ(son_plani_getir(db.vt, u"P1"_s), std::nullopt);
    // This reads the table and not the view, so it shows that the session rows are themselves
    // marked as deleted along with the plan.
    EXPECT_EQ(satir(u"SELECT count(*) AS n FROM oturum WHERE plan_id = ? AND silindi_mi = 0"_s, {kimlik}).tamsayi(u"n"),
              0);
    EXPECT_EQ(denetimler(db.vt).last(), (Denetim{u"plan"_s, kimlik, u"silindi"_s, {}}));
    reddedilir(
        db.vt, [&] { plan_sil(db.vt, kimlik); }, u"Plan bulunamadı."_s);
}

TEST(SlotSaatleri, GirilenMetinCozulurYaDaNedeniyleReddedilir)
{
    EXPECT_EQ(slot_saatlerini_coz(u"08:00; 09:00, 13:30"_s), (QList<QTime>{QTime(8, 0), QTime(9, 0), QTime(13, 30)}));
    // Empty pieces between separators are skipped and one-digit parts are accepted, so 9:5 means
    // 09:05.
    EXPECT_EQ(slot_saatlerini_coz(u" 8:00 ,, 9:5"_s), (QList<QTime>{QTime(8, 0), QTime(9, 5)}));
    // Input of separators alone counts as empty. Digits of other scripts are refused even though
    // they form a time. A repeated hour has its own message, apart from the one for hours out of
    // order.
    const std::pair<QString, QString> hatalar[] = {
        {u""_s, u"En az bir oturum saati girilmelidir."_s},
        {u" ; , "_s, u"En az bir oturum saati girilmelidir."_s},
        {u"8"_s, u"Oturum saatleri SS:DD biçiminde ve virgülle ayrılmış olmalıdır."_s},
        {u"24:00"_s, u"Oturum saatleri SS:DD biçiminde ve virgülle ayrılmış olmalıdır."_s},
        {u"08:60"_s, u"Oturum saatleri SS:DD biçiminde ve virgülle ayrılmış olmalıdır."_s},
        {u"٠٨:٠٠"_s, u"Oturum saatleri SS:DD biçiminde ve virgülle ayrılmış olmalıdır."_s},
        {u"08:00, 08:00"_s, u"Oturum saatleri yinelenemez."_s},
        {u"09:00, 08:00"_s, u"Oturum saatleri artan sırada girilmelidir."_s},
    };
    for (const auto& [metin, ileti] : hatalar) {
        try {
            slot_saatlerini_coz(metin);
            ADD_FAILURE() << metin.toStdString();
        } catch (const HizmetHatasi& h) {
            EXPECT_EQ(h.ileti(), ileti) << metin.toStdString();
        }
    }
}

} // namespace
