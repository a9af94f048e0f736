/*
 * Builds a small school in a test database and plans on top of it. KucukOkul stores everything
 * through the services and keeps the returned ids by name; oturum_ekle uses those ids to assemble
 * sessions in a plan held in memory, without touching the database. KesinP1Plani takes the other
 * route and lets the planner produce, save and finalise a plan. Student numbers, class names and
 * teacher names follow fixed patterns that the helpers rebuild, so a pattern changed in one place
 * must change in the others.
 */
#include "destek_okul.h"

#include "cekirdek/metin.h"
#include "destek_hizmet.h"
#include "veri/baglanti.h"
#include "veri/hizmet/hizmet.h"

using namespace Qt::StringLiterals;

namespace hizmet::test {

namespace {

// These names double as course names: the constructor matches each course to the branch of the
// same name, and oturum_ekle finds teachers by course name.
const QStringList BRANSLAR = {u"Matematik"_s, u"Fizik"_s, u"Tarih"_s, u"İngilizce"_s};

QList<cekirdek::SorumlulukKaydi> kayitlar()
{
    QList<cekirdek::SorumlulukKaydi> liste;
    const QStringList subeler = {u"10/A"_s, u"10/B"_s, u"11/A"_s, u"12/A"_s};
    // The remainders spread the courses unevenly: all eleven students have Matematik, six Fizik,
    // four Tarih and three İngilizce, 24 records in total. Student i = 9 is number 109 in 10/B,
    // with Matematik at level 10, Tarih and İngilizce.
    for (int i = 0; i < 11; ++i) {
        const QString no = QString::number(100 + i);
        const QString ad = u"Öğrenci %1"_s.arg(QChar(u'A' + i));
        const QString& sube = subeler[i % subeler.size()];
        liste.append(sorumluluk_kaydi(no, ad, sube, u"Matematik"_s, 9 + i % 2));
        if (i % 2 == 0)
            liste.append(sorumluluk_kaydi(no, ad, sube, u"Fizik"_s, 9));
        if (i % 3 == 0)
            liste.append(sorumluluk_kaydi(no, ad, sube, u"Tarih"_s, 10));
        if (i % 4 == 1)
            liste.append(sorumluluk_kaydi(no, ad, sube, u"İngilizce"_s, 9));
    }
    return liste;
}

int kisi_ekle(const veri::Veritabani& vt, const QString& ad, const QString& brans, const QString& unvan)
{
    return static_cast<int>(personel_ekle(vt, {ad, brans, unvan}));
}

} // namespace

KucukOkul::KucukOkul(const veri::Veritabani& vt)
{
    ayarlari_kaydet(vt, gecerli_ayarlar());
    for (const QString& brans : BRANSLAR) {
        brans_havuzu_ekle(vt, brans);
        for (int i = 1; i <= 3; ++i) {
            const QString ad = u"%1 Öğretmeni %2"_s.arg(brans).arg(i);
            personel[ad] = kisi_ekle(vt, ad, brans, u"Öğretmen"_s);
        }
    }
    personel[u"Müdür Yardımcısı"_s] = kisi_ekle(vt, u"Müdür Yardımcısı"_s, u"Matematik"_s, u"Müdür Yardımcısı"_s);
    personel[u"Okul Müdürü"_s] = kisi_ekle(vt, u"Okul Müdürü"_s, u"Tarih"_s, u"Müdür"_s);
    personel[u"Rehber"_s] = kisi_ekle(vt, u"Rehber"_s, u"Rehberlik"_s, u"Rehber Öğretmen"_s);
    for (const auto& [ad, kapasite] :
         {std::pair{u"Salon 1"_s, 30}, {u"Salon 2"_s, 20}, {u"Salon 3"_s, 20}, {u"Salon 4"_s, 10}})
        salonlar[ad] = static_cast<int>(salon_ekle(vt, ad, kapasite));
    // The courses are not added by hand; they come out of this import, so listing and matching
    // them has to wait until it is done.
    sorumluluk_yukle(vt, kayitlar(), u"okul"_s);
    for (const DersSatiri& ders : dersleri_listele(vt)) {
        dersler[ders.ad] = ders.kimlik;
        ders_brans_esle(vt, ders.kimlik, ders.ad, u"Ders adıyla aynı alan"_s);
    }
    ders_ozellik_guncelle(vt, dersler.at(u"İngilizce"_s), {.iki_asamali_mi = true, .yabanci_dil_mi = true});
}

void adas_yap(const veri::Veritabani& vt, int kimlik, const QString& ad)
{
    vt.baglan([&](veri::Baglanti& b) {
        // The name and its comparison key change together, or lookups by key would still find the
        // old name. The personel map of KucukOkul is not updated and keeps the id under the former
        // name.
        b.calistir(u"UPDATE personel SET ad = ?, ad_anahtari = ? WHERE id = ?"_s, {ad, cekirdek::esitle(ad), kimlik});
    });
}

QStringList bulgu_metinleri(const QList<cekirdek::Ihlal>& ihlaller)
{
    QStringList metinler;
    for (const cekirdek::Ihlal& i : ihlaller)
        metinler.append(i.kural_kimligi + u'|' + i.etkilenen_kayit + u'|' + i.aciklama);
    metinler.sort();
    return metinler;
}

// The returned reference points into plan.oturumlar and may dangle once another session is added,
// so finish with it first. Changing the halls through it leaves the proctor assignments made here
// as they were.
cekirdek::Oturum& oturum_ekle(cekirdek::Plan& plan, const KucukOkul& okul, const QString& anahtar, const QString& ders,
                              int gun, const QTime& saat, const QList<int>& salon_nolari, const QList<int>& ogrenciler,
                              const QString& gozcu_bransi, cekirdek::OturumTuru tur, const QString& birim)
{
    static const QStringList subeler = {u"10/A"_s, u"10/B"_s, u"11/A"_s, u"12/A"_s};
    cekirdek::Oturum o;
    o.anahtar = anahtar;
    o.ders_adi = ders;
    o.duzeyler = {9};
    for (const int i : ogrenciler)
        o.ogrenci_anahtarlari.append(u"%1|%2"_s.arg(100 + i).arg(subeler[i % 4]));
    o.oturum_turu = tur;
    o.tarih = QDate(2026, 9, 14).addDays(gun);
    o.saat = saat;
    o.sure_dakika = 40;
    for (const int no : salon_nolari)
        o.salon_kimlikleri.append(okul.salonlar.at(u"Salon %1"_s.arg(no)));
    o.alan_bransi = ders;
    o.birim_anahtari = birim;
    for (int i = 1; i <= 2; ++i)
        plan.gorevlendirmeler.append(
            {anahtar, okul.personel.at(u"%1 Öğretmeni %2"_s.arg(ders).arg(i)), cekirdek::GorevRolu::KOMISYON_UYESI});
    // One proctor entry per hall, all for the same person: two halls give two entries besides the
    // two commission members, and no halls give none.
    for (const int id : std::as_const(o.salon_kimlikleri))
        plan.gorevlendirmeler.append({anahtar,
                                      okul.personel.at(u"%1 Öğretmeni 3"_s.arg(gozcu_bransi)),
                                      cekirdek::GorevRolu::GOZCU,
                                      {},
                                      false,
                                      id});
    plan.oturumlar.append(o);
    return plan.oturumlar.last();
}

void KesinP1Plani::SetUp()
{
    kimlik = plan_kaydet(db.vt, plan_hazirla(db.vt, p1_parametreleri()));
    plan_kesinlestir(db.vt, kimlik, u"2026/9"_s);
    // Loaded back only after finalising, so the test sees the plan as stored.
    plan = plan_yukle(db.vt, kimlik).first;
}

cekirdek::PlanParametreleri p1_parametreleri()
{
    cekirdek::PlanParametreleri p;
    p.pencere_kodu = u"P1"_s;
    return p;
}

} // namespace hizmet::test
