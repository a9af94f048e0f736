/*
 * Turns the input of one planning run into a checked exam plan and words the preview of raised
 * daily limits. A run first checks its input, then finds a day and slot for the units; that
 * placement is handed on to the step that assigns halls and duties, sorts the sessions, validates
 * and evens out the duties. The optional improvement sends each changed placement it tests through
 * that same step, so first and later plans are built alike. Findings are compared by a key that
 * leaves out the message, which lets later plans be measured against earlier ones.
 */
#include "cekirdek/planlayici.h"

#include "cekirdek/gorev_dengesi.h"
#include "cekirdek/kurallar.h"
#include "cekirdek/metin.h"
#include "cekirdek/teshis.h"

#include <algorithm>
#include <set>
#include <tuple>

using namespace Qt::StringLiterals;

namespace cekirdek {

namespace {

const QString BASARISIZ = u"Sınav planı verilen kısıtlarla üretilemedi."_s;

/// Phase 4 ordering: by date, start time and the Turkish order of the course name.
void oturumlari_sirala(QList<Oturum>& oturumlar)
{
    // The sort key of each session is worked out once here, not at each comparison; the index
    // beside it leads back to the session.
    QList<std::pair<std::tuple<QDate, QTime, SiralamaAnahtari>, qsizetype>> anahtarlar;
    for (qsizetype i = 0; i < oturumlar.size(); ++i)
        anahtarlar.append({{oturumlar[i].tarih, oturumlar[i].saat, siralama_anahtari(oturumlar[i].ders_adi)}, i});
    // Only the key is compared, not the index, so sessions with the same date, time and course
    // name keep the order they came in.
    std::stable_sort(anahtarlar.begin(), anahtarlar.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Oturum> sirali;
    sirali.reserve(oturumlar.size());
    for (const auto& [anahtar, sira] : anahtarlar)
        sirali.append(std::move(oturumlar[sira]));
    oturumlar = std::move(sirali);
}

} // namespace

int SinirOnizlemesi::etkilenen_ogrenci_sayisi() const
{
    return static_cast<int>(yukseltilen.size());
}

int SinirOnizlemesi::en_yuksek_sinir() const
{
    int enyuksek = 0;
    for (const auto& [ogrenci, sinir] : yukseltilen)
        enyuksek = std::max(enyuksek, sinir);
    return enyuksek;
}

// The slot test must stay first: gunluk_tavan refuses a count of zero or less, and the short
// circuit keeps it from being called then.
bool SinirOnizlemesi::uygulanabilir_mi() const
{
    // A day without slots seats nobody; the dialog shows this, it must not fail on it.
    return slot_sayisi > 0 && en_yuksek_sinir() <= YukOzeti::gunluk_tavan(slot_sayisi);
}

QString SinirOnizlemesi::ozet() const
{
    if (yukseltilen.empty())
        return u"%1 gün: kimsenin günlük sınırı yükselmez."_s.arg(gun_sayisi);
    QList<int> sinirlar;
    for (const auto& [ogrenci, sinir] : yukseltilen)
        sinirlar.append(sinir);
    // Highest first, with one number per student, so equal limits repeat: raised limits of 3, 4
    // and 3 are written as "4, 3, 3" for three students.
    std::sort(sinirlar.begin(), sinirlar.end(), std::greater<>());
    QStringList yazilar;
    for (const int sinir : std::as_const(sinirlar))
        yazilar.append(QString::number(sinir));
    QString metin = u"%1 gün: %2 öğrencinin günlük sınırı %3 olur."_s.arg(
        QString::number(gun_sayisi), QString::number(etkilenen_ogrenci_sayisi()), yazilar.join(u", "_s));
    if (uygulanabilir_mi())
        return metin;
    // The fixed ceiling is named first when the highest limit exceeds it. What is left is put down
    // to the slots of the day, including a slot count of zero.
    if (en_yuksek_sinir() > GUNLUK_SINAV_TAVANI)
        return metin + u"  — GÜNDE %1 SINAV TAVANI AŞILIR (ÖDY md.5/1-k)"_s.arg(GUNLUK_SINAV_TAVANI);
    return metin + u"  — GÜNLÜK OTURUM SAATİ YETMİYOR"_s;
}

QList<SinirOnizlemesi> sinir_onizlemesi(const YukOzeti& ozet, const QList<int>& gun_secenekleri, int slot_sayisi)
{
    YukOzeti::gunluk_tavan(slot_sayisi); // refuses a slot count of zero or less at the entry
    QList<int> gunler = gun_secenekleri;
    std::sort(gunler.begin(), gunler.end());
    // unique drops only neighbouring duplicates, so it relies on the sort before it: 7, 5, 7
    // becomes 5, 7, 7 and then 5, 7.
    gunler.erase(std::unique(gunler.begin(), gunler.end()), gunler.end());
    QList<SinirOnizlemesi> onizlemeler;
    for (const int gun : std::as_const(gunler))
        onizlemeler.append({gun, ozet.kisisel_sinirlar(gun), slot_sayisi});
    return onizlemeler;
}

namespace {

/// The entry checks; returns the staff who may take duty.
QList<Personel> girdiyi_denetle(const PlanlamaGirdisi& g)
{
    // The first check that fails ends the run, so the later phases can count on at least one unit,
    // one hall and one person who may take duty.
    g.parametreler.dogrula();
    if (g.birimler.isEmpty())
        throw PlanlamaBasarisiz(u"Planlanacak aktif sorumluluk kaydı yok."_s);
    if (g.salonlar.isEmpty())
        throw PlanlamaBasarisiz(u"Plan üretmeden önce en az bir sınav salonu tanımlanmalıdır."_s);
    QList<Personel> uygun = gorev_alabilenler(g.personel);
    if (uygun.isEmpty())
        throw PlanlamaBasarisiz(u"Görev alabilecek personel yok. Müdür ve rehber öğretmenlere sınav görevi verilmez; "
                                u"e-Okul personel listesini içe aktardığınızdan emin olun."_s);
    return uygun;
}

/// Phases 1 and 2: day count, personal limits and the place of every unit; a failure says why.
YerlesimSonucu yerlestir(const PlanlamaGirdisi& g, const YukOzeti& ozet)
{
    const int salon_sayisi = static_cast<int>(g.salonlar.size());
    YerlesimSonucu yerlesim = yerlesim_bul(g.birimler, g.parametreler, ozet, g.gunler, g.personel, g.musaitsizlikler,
                                           g.salonlar, g.ogrenci_adlari, g.dugum_butcesi, g.sure_butcesi);
    // The three failing outcomes throw, so a caller that gets a result back holds a placement that
    // was found and need not look at its state again.
    switch (yerlesim.durum) {
    case YerlesimDurumu::GUN_YOK:
        throw PlanlamaBasarisiz(u"Seçilen pencerede planlanabilir gün yok."_s);
    case YerlesimDurumu::SINIR_YETMEZ:
        throw PlanlamaBasarisiz(BASARISIZ, {yerlesim.sinir_iletisi});
    case YerlesimDurumu::BULUNAMADI:
        throw PlanlamaBasarisiz(BASARISIZ, ic::teshis_uret(g.birimler, yerlesim, ozet, salon_sayisi, g.ogrenci_adlari));
    case YerlesimDurumu::BASARILI:
        break;
    }
    return yerlesim;
}

/// Phase 4: the finished plan passes the same validation as every edited plan.
QList<Ihlal> dogrula(const Plan& plan, const PlanlamaGirdisi& g, const YerlesimSonucu& yerlesim)
{
    // The context is built anew for each plan: most of it comes from the input, but the raised
    // limits belong to the placement and have to match the plan being checked.
    DogrulamaBaglami baglam;
    baglam.pencere = g.pencere;
    for (const Personel& kisi : g.personel)
        baglam.personel.insert(kisi.kimlik, kisi);
    baglam.ogrenci_adlari = g.ogrenci_adlari;
    // Courses are marked by name, so one two-stage unit is enough to mark its course.
    for (const SinavBirimi& birim : g.birimler)
        if (birim.iki_asamali_mi())
            baglam.iki_asamali_dersler.insert(birim.ders_adi);
    baglam.ogretim_yili = g.ogretim_yili;
    for (const auto& [ogrenci, sinir] : yerlesim.kisisel_sinirlar)
        baglam.kisisel_gunluk_sinir.insert(ogrenci, sinir);
    baglam.onceki_gorevler = g.onceki_gorevler;
    baglam.tatiller = g.tatiller;
    baglam.musaitsizlikler = g.musaitsizlikler;
    QHash<int, Salon> salon_haritasi;
    for (const Salon& salon : g.salonlar)
        salon_haritasi.insert(salon.kimlik, salon);
    return dogrula_plan(plan, baglam, salon_haritasi);
}

/// The notes on weekend sessions and raised daily limits, after the choices' own.
void notlari_tamamla(const Plan& plan, const YerlesimSonucu& yerlesim, QStringList& notlar)
{
    const auto hafta_sonu = std::count_if(plan.oturumlar.cbegin(), plan.oturumlar.cend(),
                                          [](const Oturum& o) { return hafta_sonu_mu(o.tarih); });
    if (hafta_sonu > 0)
        notlar.append(u"%1 oturum hafta sonuna yerleştirildi."_s.arg(hafta_sonu));
    if (!yerlesim.kisisel_sinirlar.empty()) {
        // Built only to reuse the two counts below; neither of them reads the day or slot count.
        const SinirOnizlemesi sinirlar{yerlesim.gun_sayisi, yerlesim.kisisel_sinirlar, yerlesim.slot_sayisi};
        notlar.append(
            u"%1 öğrencinin günlük sınav sınırı yükseltildi (en çok %2); ikiyi geçmemesi esastır "
            u"(ÖDY md.5/1-k), ayrıntı ihlal listesinde."_s.arg(QString::number(sinirlar.etkilenen_ogrenci_sayisi()),
                                                               QString::number(sinirlar.en_yuksek_sinir())));
    }
}

} // namespace

namespace {

/// A finding as editing tells old ones from new: its rule, its record and its severity (the
/// message names times, which a move changes).
using IhlalAnahtari = std::tuple<QString, QString, int>;

// Being a set, it folds findings with the same rule, record and severity into one: a second such
// finding is not new, but the same rule on the same record with another severity is.
std::set<IhlalAnahtari> ihlal_anahtarlari(const QList<Ihlal>& ihlaller)
{
    std::set<IhlalAnahtari> anahtarlar;
    for (const Ihlal& ihlal : ihlaller)
        anahtarlar.insert({ihlal.kural_kimligi, ihlal.etkilenen_kayit, static_cast<int>(ihlal.ciddiyet)});
    return anahtarlar;
}

/// The duties evened out over the staff, kept when the validated plan has no finding the plan
/// as assigned did not have.
void dengele(const PlanlamaGirdisi& g, const QList<Personel>& uygun, const YerlesimSonucu& yerlesim,
             PlanlamaSonucu& sonuc)
{
    // The balancing works on a copy, so each early return leaves the assigned plan and its
    // findings untouched.
    Plan dengeli = sonuc.plan;
    if (ic::gorevleri_dengele(dengeli, yerlesim, uygun, g.onceki_gorevler) == 0)
        return;
    QList<Ihlal> ihlaller = dogrula(dengeli, g, yerlesim);
    const std::set<IhlalAnahtari> bilinen = ihlal_anahtarlari(sonuc.ihlaller);
    // One unknown key rejects the whole balanced plan. Findings that have disappeared do not
    // matter.
    for (const IhlalAnahtari& anahtar : ihlal_anahtarlari(ihlaller))
        if (!bilinen.contains(anahtar))
            return;
    // Plan and findings are replaced together, since the findings describe exactly this plan.
    sonuc.plan = std::move(dengeli);
    sonuc.ihlaller = std::move(ihlaller);
}

/// Phases 3 and 4 for a placement: halls, commissions and proctors, then validation.
PlanlamaSonucu plani_kur(const PlanlamaGirdisi& g, const QList<Personel>& uygun, const YerlesimSonucu& yerlesim)
{
    PlanlamaSonucu sonuc;
    sonuc.plan.parametreler = g.parametreler;
    QStringList notlar;
    ic::oturumlari_gorevlendir(g.birimler, g.parametreler, yerlesim, uygun, g.salonlar, g.baslangic_sayaclari,
                               g.gozcu_farkli_brans, sonuc.plan, notlar);

    oturumlari_sirala(sonuc.plan.oturumlar);
    sonuc.ihlaller = dogrula(sonuc.plan, g, yerlesim);
    // Needs the findings stored just before: against an empty list, any finding of the balanced
    // plan would count as new and the balancing would be dropped.
    dengele(g, uygun, yerlesim, sonuc);
    notlari_tamamla(sonuc.plan, yerlesim, notlar);
    // The notes wait in a local list until the balancing has settled which plan is kept.
    sonuc.plan.notlar = notlar;
    sonuc.yukseltilen_sinirlar = yerlesim.kisisel_sinirlar;
    return sonuc;
}

/// The first plan improved by moving units; every plan kept on the way is built and validated
/// in full and has no finding the first plan did not have.
PlanlamaSonucu iyilestir(const PlanlamaGirdisi& g, const QList<Personel>& uygun, YerlesimSonucu yerlesim,
                         PlanlamaSonucu ilk)
{
    const std::set<IhlalAnahtari> bilinen = ihlal_anahtarlari(ilk.ihlaller);
    // Tests one set of places by building the whole plan. The answer is absent when a finding is
    // new or the plan cannot be built; other kinds of exception pass through and end the run.
    const auto denetle = [&](const QList<BirimYeri>& yerler) -> std::optional<PlanKalitesi> {
        // Overwrites the local placement, which after the search holds the last candidate tested,
        // not necessarily the one chosen.
        yerlesim.yerler = yerler;
        try {
            const PlanlamaSonucu aday = plani_kur(g, uygun, yerlesim);
            for (const IhlalAnahtari& anahtar : ihlal_anahtarlari(aday.ihlaller))
                if (!bilinen.contains(anahtar))
                    return std::nullopt;
            return plan_kalitesi(aday.plan, g.personel, g.onceki_gorevler);
        } catch (const PlanlamaBasarisiz&) {
            return std::nullopt;
        }
    };
    // Copied before the search, because denetle changes yerlesim.yerler; the comparison after the
    // search needs the original places.
    const QList<BirimYeri> ilk_yerler = yerlesim.yerler;
    ic::Izgara izgara = ic::yerlesim_izgarasi(g.birimler, g.parametreler, g.salonlar, yerlesim);
    IyilestirmeSayaci sayac;
    const QList<BirimYeri> yerler =
        ic::yerlesimi_iyilestir(g.birimler, izgara, ilk_yerler, plan_kalitesi(ilk.plan, g.personel, g.onceki_gorevler),
                                g.iyilestirme_butcesi, denetle, sayac, g.iyilestirme_denetimi);
    if (yerler != ilk_yerler) {
        // The chosen places are set again and the plan is rebuilt, as denetle handed back only a
        // quality and its plans are gone. With unchanged places the first result stands.
        yerlesim.yerler = yerler;
        ilk = plani_kur(g, uygun, yerlesim);
    }
    // Set after the rebuild, which returns a fresh result and would otherwise lose the counts.
    ilk.iyilestirme = sayac;
    return ilk;
}

} // namespace

PlanlamaSonucu plan_uret(const PlanlamaGirdisi& g)
{
    const QList<Personel> uygun = girdiyi_denetle(g);
    // One load summary serves both the placement and, when that fails, the diagnosis.
    const YukOzeti ozet =
        yuk_ozeti(g.birimler, g.parametreler.iki_asamali_sayim, g.parametreler.ogrenci_gunluk_sinav_siniri);
    const YerlesimSonucu yerlesim = yerlestir(g, ozet);
    PlanlamaSonucu sonuc = plani_kur(g, uygun, yerlesim);
    // A negative budget counts like zero.
    if (g.iyilestirme_butcesi <= 0)
        return sonuc;
    return iyilestir(g, uygun, yerlesim, std::move(sonuc));
}

} // namespace cekirdek
