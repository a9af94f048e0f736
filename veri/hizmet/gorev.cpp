/*
 * Reads the assignments held in the stored school year's valid plans and turns them into flat duty
 * lists, counts per person and role, or a sorted report with unpaid duties. The path is the same
 * each time: the valid plans give a list of plan ids, one query fetches their duties, and the rows
 * are then converted or counted. The public functions open the read with vt.oku, while the ic
 * functions work on the connection they are handed, so the steps of one report share it.
 */
#include "veri/hizmet/gorev.h"

#include "cekirdek/kurallar.h"
#include "cekirdek/metin.h"
#include "cekirdek/takvim.h"
#include "veri/hizmet/ortak.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using cekirdek::GorevRolu;
using veri::Baglanti;
using veri::Veritabani;

namespace hizmet {

namespace {

QList<qint64> plan_kimlikleri(const EtkinPlanlar& planlar, const std::optional<PlanAnahtari>& haric = {})
{
    QList<qint64> kimlikler;
    for (const auto& [anahtar, kimlik] : planlar) {
        // An empty haric never equals a key, so without a plan to leave out the list keeps every
        // id.
        if (anahtar != haric)
            kimlikler.append(kimlik);
    }
    return kimlikler;
}

// Counts one duty into the pair: commission work goes to first and any other role to second, the
// order RolSayilari promises.
void say(RolSayilari& sayilar, GorevRolu rol)
{
    ++(rol == GorevRolu::KOMISYON_UYESI ? sayilar.first : sayilar.second);
}

// The live staff, passive ones included, with empty entries ready for their counts.
std::map<int, GorevOzeti> personel_ozetleri(Baglanti& b)
{
    std::map<int, GorevOzeti> ozetler;
    for (const veri::Satir& s : b.satirlar(u"SELECT id, ad, brans, unvan FROM v_personel"_s)) {
        const int kimlik = static_cast<int>(s.tamsayi(u"id"));
        // An administrator's title only clears the paid flag; the duties are still counted like
        // anyone else's.
        ozetler[kimlik] = {.kimlik = kimlik,
                           .ad = s.metin(u"ad"),
                           .brans = s.metin(u"brans"),
                           .unvan = s.metin(u"unvan"),
                           .ucretlendirilebilir = !cekirdek::yonetici_mi(s.metin(u"unvan"))};
    }
    return ozetler;
}

// Call this once komisyon and gozcu are final, because toplam is their sum: 3 and 2 give 5. Both
// roles are read with at(), so the result needs an entry for each of them, even a zero one. One
// unpaid duty in either role is enough to set asildi_mi.
void ucretleri_hesapla(GorevOzeti& ozet, const QList<cekirdek::YillikGorev>& gorevler)
{
    ozet.toplam = ozet.komisyon + ozet.gozcu;
    const auto ucretsiz = cekirdek::ucretlendirilemeyen_gorevler(gorevler);
    ozet.ucretsiz_komisyon = ucretsiz.at(GorevRolu::KOMISYON_UYESI);
    ozet.ucretsiz_gozcu = ucretsiz.at(GorevRolu::GOZCU);
    ozet.asildi_mi = ozet.ucretsiz_komisyon > 0 || ozet.ucretsiz_gozcu > 0;
}

} // namespace

QList<ic::GorevKaydi> ic::gorev_kayitlari(Baglanti& b, const QList<qint64>& plan_kimlikleri)
{
    // Without plans the IN list would have no placeholder, so the query is skipped.
    if (plan_kimlikleri.isEmpty())
        return {};
    QStringList yer_tutucular;
    veri::Degerler degerler;
    // One placeholder goes in for each bound id, so three plans give "?, ?, ?" and the ids never
    // become part of the SQL text.
    for (const qint64 kimlik : plan_kimlikleri) {
        yer_tutucular.append(u"?"_s);
        degerler.append(kimlik);
    }
    QList<GorevKaydi> kayitlar;
    // The joins are inner joins on views, so a duty drops out as soon as its session or plan is no
    // longer visible there.
    for (const veri::Satir& s :
         b.satirlar(u"SELECT g.personel_id, g.rol, o.tarih, p.pencere_kodu FROM v_gorevlendirme g "
                    u"JOIN v_oturum o ON o.id = g.oturum_id JOIN v_plan p ON p.id = o.plan_id "
                    u"WHERE o.plan_id IN (%1) ORDER BY o.tarih, g.id"_s.arg(yer_tutucular.join(u", "_s)),
                    degerler))
        kayitlar.append({static_cast<int>(s.tamsayi(u"personel_id")), cekirdek::metinden<GorevRolu>(s.metin(u"rol")),
                         s.tarih(u"tarih"), s.metin(u"pencere_kodu")});
    return kayitlar;
}

QList<ic::GorevKaydi> ic::yilin_gorevleri(Baglanti& b, const std::optional<PlanAnahtari>& haric)
{
    return gorev_kayitlari(b, plan_kimlikleri(etkin_planlar(b, ogretim_yili(b)), haric));
}

cekirdek::GorevSayaci::Baslangic ic::sayaclara_cevir(const QList<cekirdek::OncekiGorev>& gorevler)
{
    cekirdek::GorevSayaci::Baslangic sayaclar;
    // The first duty of a person creates the entry at zero, and someone without duties gets no
    // entry. One commission and two proctor duties end as (1, 2).
    for (const cekirdek::OncekiGorev& g : gorevler)
        say(sayaclar[g.personel_kimligi], g.rol);
    return sayaclar;
}

QList<cekirdek::OncekiGorev> onceki_gorev_kayitlari(const Veritabani& vt, const std::optional<PlanAnahtari>& haric)
{
    return vt.oku([&](Baglanti& b) {
        QList<cekirdek::OncekiGorev> gorevler;
        for (const ic::GorevKaydi& g : ic::yilin_gorevleri(b, haric))
            gorevler.append({g.personel_kimligi, g.rol, g.tarih});
        return gorevler;
    });
}

cekirdek::GorevSayaci::Baslangic onceki_gorev_sayaclari(const Veritabani& vt, const std::optional<PlanAnahtari>& haric)
{
    return ic::sayaclara_cevir(onceki_gorev_kayitlari(vt, haric));
}

QList<GorevOzeti> gorev_havuzu_ozeti(const Veritabani& vt)
{
    return vt.oku([](Baglanti& b) {
        // Loaded once up front, so the loop below needs no query per duty.
        const std::map<int, GorevOzeti> personel = personel_ozetleri(b);
        std::map<int, GorevOzeti> ozetler;
        std::map<int, QList<cekirdek::YillikGorev>> yillik;
        for (const ic::GorevKaydi& g : ic::yilin_gorevleri(b)) {
            // Only a person's first duty creates the entry. The staff details are copied just
            // then, since copying them again would reset the counts gathered so far.
            auto [yer, yeni] = ozetler.try_emplace(g.personel_kimligi);
            GorevOzeti& ozet = yer->second;
            if (yeni) {
                const auto bulunan = personel.find(g.personel_kimligi);
                ozet = bulunan != personel.end()
                           ? bulunan->second
                           : GorevOzeti{.kimlik = g.personel_kimligi, .ad = u"#%1"_s.arg(g.personel_kimligi)};
            }
            say(ozet.pencereler[g.pencere_kodu], g.rol);
            ++(g.rol == GorevRolu::KOMISYON_UYESI ? ozet.komisyon : ozet.gozcu);
            yillik[g.personel_kimligi].append({g.rol, g.tarih});
        }
        QList<GorevOzeti> liste;
        // Pay is worked out in a second pass because it needs the complete list of a person's
        // duties.
        for (auto& [kimlik, ozet] : ozetler) {
            ucretleri_hesapla(ozet, yillik[kimlik]);
            liste.append(ozet);
        }
        // The list arrives in id order and the sort is stable, so people with equal name keys stay
        // in id order.
        std::stable_sort(liste.begin(), liste.end(), [](const GorevOzeti& a, const GorevOzeti& c) {
            return cekirdek::siralama_anahtari(a.ad) < cekirdek::siralama_anahtari(c.ad);
        });
        return liste;
    });
}

QStringList taslak_pencereler(const Veritabani& vt)
{
    return vt.oku([](Baglanti& b) {
        QStringList adlar;
        for (const auto& [anahtar, kimlik] : ic::etkin_planlar(b, ic::ogretim_yili(b))) {
            if (b.tek_deger(u"SELECT durum FROM v_plan WHERE id = ?"_s, {kimlik}).metin() != u"taslak"_s)
                continue;
            const auto& [pencere, tur] = anahtar;
            // The key holds window and kind, so a window whose normal and single-course plans are
            // both drafts is listed twice, told apart by the suffix.
            adlar.append(cekirdek::pencere_adi(pencere) +
                         (tur == cekirdek::PlanTuru::TEK_DERS ? u" (tek ders)"_s : QString()));
        }
        return adlar;
    });
}

} // namespace hizmet
