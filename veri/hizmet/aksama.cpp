/*
 * Repairs an exam plan after a teacher or a hall drops out, working on a copy or a freshly loaded
 * plan and letting `ic::Yargic` decide whether the result may stand. For a teacher, one call
 * proposes replacements and others apply the chosen ones after checking that each duty really
 * falls in the absence. For a hall, sessions are first reseated at their own time, and those that
 * fail are then moved to the nearest workable time, with a snapshot restored after each failed
 * trial. The functions for final plans run the same repair, then write just the changed rows and
 * the approval to the database, and they do so after the verdict.
 */
#include "veri/hizmet/aksama.h"

#include "cekirdek/kurallar.h"
#include "cekirdek/metin.h"
#include "cekirdek/salon_secimi.h"
#include "cekirdek/sinirlar.h"
#include "cekirdek/takvim.h"
#include "veri/hizmet/duzenleme_ic.h"
#include "veri/hizmet/gorev.h"
#include "veri/hizmet/ortak.h"
#include "veri/hizmet/personel.h"

#include <algorithm>
#include <functional>
#include <tuple>

using namespace Qt::StringLiterals;
using cekirdek::Gorevlendirme;
using cekirdek::GorevRolu;
using cekirdek::Oturum;
using cekirdek::Plan;
using veri::Baglanti;
using veri::Veritabani;

namespace hizmet {

namespace {

// ---- an absent teacher --------------------------------------------------------------------

void yoklugu_denetle(const GorevliYoklugu& y)
{
    // Validity is tested before order because an invalid QDate still compares with a valid one, so
    // a missing first day would pass the range test below.
    if (!y.bas_tarih.isValid() || !y.bit_tarih.isValid())
        throw HizmetHatasi(u"İzin veya raporun ilk ve son günü girilmelidir."_s);
    if (y.bit_tarih < y.bas_tarih)
        throw HizmetHatasi(u"Tarih aralığının sonu başından önce olamaz."_s);
    // Either both hours are given or neither; with neither, the absence has no hour limits on its
    // days.
    if (y.bas_saat.has_value() != y.bit_saat.has_value())
        throw HizmetHatasi(u"Saat aralığının başı ve sonu birlikte girilmelidir."_s);
}

// Carries the same dates and hours that `yoklukta_mi` tests, so the stored record covers the span
// by which the duties were picked.
MusaitlikGirdisi musaitlik_girdisi(const GorevliYoklugu& y)
{
    return {std::nullopt, y.bas_tarih, y.bit_tarih, y.bas_saat, y.bit_saat, y.gerekce};
}

// Wraps the absence in a single unavailability entry and asks the core availability rule, passing
// the session's length as well as its start. Absence hours are therefore judged by the same rule
// as recorded unavailability.
bool yoklukta_mi(const GorevliYoklugu& y, const Oturum& o)
{
    const cekirdek::Musaitsizlik m{y.personel_kimligi, std::nullopt, y.bas_saat, y.bit_saat, y.bas_tarih, y.bit_tarih};
    return cekirdek::musait_degil_mi({m}, o.tarih, o.saat, o.sure_dakika);
}

// Duties of everyone who may take one: this plan's and the school year's other valid plans'.
QHash<int, int> gorev_sayilari(const Veritabani& vt, const Plan& plan)
{
    // This plan's own duties are not taken from here: they are counted below from the plan in
    // memory, so replacements not yet saved are included.
    const auto onceki =
        onceki_gorev_sayaclari(vt, PlanAnahtari{plan.parametreler.pencere_kodu, plan.parametreler.plan_turu});
    QHash<int, int> sayilar;
    // People with no duty yet still get an entry of 0. Without it they would be missing from the
    // minimum in `yayilim`, and the spread would look smaller than it is.
    for (const cekirdek::Personel& p : personelleri_getir(vt)) {
        if (p.gorev_alabilir_mi())
            sayilar.insert(p.kimlik, onceki.value(p.kimlik).first + onceki.value(p.kimlik).second);
    }
    // Duties held by someone who may not take any are left out, since that person has no entry and
    // must not affect the spread.
    for (const Gorevlendirme& g : plan.gorevlendirmeler) {
        if (sayilar.contains(g.personel_kimligi))
            ++sayilar[g.personel_kimligi];
    }
    return sayilar;
}

// The difference between the most and the fewest duties once `yeni` takes one from `eski`.
int yayilim(QHash<int, int> sayilar, int eski, int yeni)
{
    // The counts are passed by value, so trying a candidate leaves the caller's counts alone. With
    // A 3, B 1 and C 2, moving a duty from A to B gives 2, 2, 2 and a spread of 0; moving it to C
    // gives 2, 1, 3 and a spread of 2.
    if (sayilar.contains(eski))
        --sayilar[eski];
    // Indexing inserts a missing person, so the hash has at least one entry and the two iterators
    // below can be dereferenced.
    ++sayilar[yeni];
    const auto [en_az, en_cok] = std::minmax_element(sayilar.cbegin(), sayilar.cend());
    return *en_cok - *en_az;
}

// Blank subjects of the session are skipped, so a teacher without a subject does not pass as a
// field teacher of a session without one. Both sides go through `cekirdek::esitle` before they are
// compared.
bool alan_ogretmeni_mi(const Oturum& o, const QString& brans)
{
    const QStringList alanlar = o.alan_branslari();
    return std::any_of(alanlar.begin(), alanlar.end(), [&](const QString& a) {
        return !a.trimmed().isEmpty() && cekirdek::esitle(a) == cekirdek::esitle(brans);
    });
}

// The chosen replacements, each a change of the plan in memory.
QList<ic::GorevDegisimi> secimleri_uygula(Plan& plan, const GorevliYoklugu& y, const QList<YedekSecimi>& secimler)
{
    // Choices are applied in order, each on the plan left by the ones before. An exception may
    // leave the plan half changed, so callers pass a plan they can discard.
    QList<ic::GorevDegisimi> degisimler;
    for (const YedekSecimi& s : secimler) {
        const Oturum* oturum = plan.oturum_bul(s.oturum_anahtari);
        if (!oturum)
            throw HizmetHatasi(u"Oturum bulunamadı."_s);
        // The choice comes from the caller and may not fit this absence. Without the test, a duty
        // of another person or of a day outside the range could be changed under this absence's
        // reason.
        if (s.eski_kimlik != y.personel_kimligi || !yoklukta_mi(y, *oturum))
            throw HizmetHatasi(u"Değiştirilecek görev izinli görevlinin bu günlerdeki görevi değil."_s);
        degisimler += ic::gorevliyi_degistir(plan, *oturum, s.eski_kimlik, s.yeni_kimlik, {}, false);
    }
    return degisimler;
}

// ---- a lost hall --------------------------------------------------------------------------

int kullanilabilir(const QHash<int, cekirdek::Salon>& salonlar, int kimlik)
{
    // A hall counts for no more than SALON_OGRENCI_UST_SINIRI students, however large its capacity
    // is.
    return std::min(salonlar.value(kimlik).kapasite, cekirdek::SALON_OGRENCI_UST_SINIRI);
}

// Both the first and the last day belong to the loss.
bool kayipta_mi(const SalonKaybi& k, const QDate& tarih)
{
    return tarih >= k.bas_tarih && tarih <= k.bit_tarih;
}

// The halls that take the students the kept halls leave over, `adet` of them at the least, as
// the planner seats a session: the smallest that still seat them, in as few halls as will do.
std::optional<QList<int>> yerine_gecenler(QList<int> bos, int eksik, qsizetype adet, bool bolunebilir,
                                          const QHash<int, cekirdek::Salon>& salonlar)
{
    QHash<int, int> koltuklar;
    for (const int s : bos)
        koltuklar.insert(s, kullanilabilir(salonlar, s));
    // Largest first, and by id among equals: the list was gathered from a hash, whose order is not
    // fixed, so the id keeps the choice repeatable.
    std::sort(bos.begin(), bos.end(),
              [&](int a, int b) { return std::pair(-koltuklar.value(a), a) < std::pair(-koltuklar.value(b), b); });
    // Without permission to split, only exactly `adet` halls are tried. If fewer than that are
    // free, the loop does not run and the result is absent.
    const qsizetype en_cok = bolunebilir ? bos.size() : std::min(adet, bos.size());
    // Fewest halls first. With 50 students left over, one hall lost and free halls of 40, 30 and
    // 20 seats, one hall is not enough, so a session that may be split goes on to two; a locked
    // one gets nothing.
    for (qsizetype n = std::max<qsizetype>(adet, 1); n <= en_cok; ++n) {
        // The shortfall is raised to 0 because the kept halls may already have seats to spare; the
        // lost halls are still replaced one for one.
        const auto secilen = cekirdek::ic::secerek_ver(bos, koltuklar, {{std::max(eksik, 0), int(n), 0}});
        if (secilen)
            return secilen->first();
    }
    return std::nullopt;
}

// The session's halls at its present time with every hall that is lost or taken by an
// overlapping session replaced by free ones; a session that may be split takes more halls than
// it lost when no fewer seat it. Absent when the free halls do not suffice.
std::optional<QList<int>> onarilmis_salonlar(const Plan& plan, const Oturum& oturum, const SalonKaybi& kayip,
                                             const QHash<int, cekirdek::Salon>& salonlar)
{
    // `oturum` must be the element inside `plan.oturumlar`, not a copy: the loop below recognises
    // it by address, and a copy would see its own halls as taken by another session.
    QSet<int> dolu;
    if (kayipta_mi(kayip, oturum.tarih))
        dolu.insert(kayip.salon_kimligi);
    for (const Oturum& diger : plan.oturumlar) {
        if (&diger != &oturum && cekirdek::oturumlar_cakisir_mi(diger, oturum))
            dolu.unite(QSet<int>(diger.salon_kimlikleri.begin(), diger.salon_kimlikleri.end()));
    }
    // Positions are collected rather than hall ids, so replacements can go into the same places.
    // `eksik` ends as the students the kept halls cannot seat: 70 students with a kept hall of 30
    // leave 40.
    QList<qsizetype> bozuk;
    int eksik = oturum.ogrenci_sayisi();
    for (qsizetype i = 0; i < oturum.salon_kimlikleri.size(); ++i) {
        if (dolu.contains(oturum.salon_kimlikleri[i]))
            bozuk.append(i);
        else
            eksik -= kullanilabilir(salonlar, oturum.salon_kimlikleri[i]);
    }
    // Happens when a session is tried at another time at which its own halls are free and the loss
    // does not apply; it then keeps them.
    if (bozuk.isEmpty())
        return oturum.salon_kimlikleri;
    QList<int> bos;
    for (const cekirdek::Salon& s : salonlar) {
        // The session's kept halls are not in `dolu`, so they have to be excluded separately or
        // one could be handed out twice.
        if (!dolu.contains(s.kimlik) && !oturum.salon_kimlikleri.contains(s.kimlik))
            bos.append(s.kimlik);
    }
    // A final plan's sessions keep their number of halls: its proctors are fixed.
    const std::optional<QList<int>> secilen = yerine_gecenler(bos, eksik, bozuk.size(), !oturum.kilitli_mi, salonlar);
    if (!secilen)
        return std::nullopt;
    QList<int> yeni = oturum.salon_kimlikleri;
    // Kept halls stay where they were and each replacement takes the position of the hall it
    // replaces; extra halls go to the end. For halls [5, 7] with 7 lost and 9 and 3 chosen, the
    // result is [5, 9, 3]. `kesin_planda_salon_kaybini_duzelt` relies on these positions. The
    // search starts at `bozuk.size()` halls, so `at(i)` stays in range.
    for (qsizetype i = 0; i < bozuk.size(); ++i)
        yeni[bozuk[i]] = secilen->at(i);
    return yeni + secilen->sliced(bozuk.size());
}

// Gives the session its new halls: the proctors follow, and every hall beyond the proctors it
// had gets the first eligible free proctor. False, with the plan as it was, when nobody is free.
bool salonlari_ver(const Veritabani& vt, Plan& plan, qsizetype sira, const QList<int>& yeni)
{
    const PlanAnlikGoruntusu once = plan_anlik_goruntusu(plan);
    Oturum& oturum = plan.oturumlar[sira];
    ic::gozcu_salonlarini_uydur(plan.gorevlendirmeler, oturum.anahtar, yeni);
    oturum.salon_kimlikleri = yeni;
    // Starts as all the new halls and loses one for each proctor already placed in it; what
    // remains needs a new proctor.
    QList<int> izlenmeyen = yeni;
    qsizetype son = -1;
    for (qsizetype i = 0; i < plan.gorevlendirmeler.size(); ++i) {
        const Gorevlendirme& g = plan.gorevlendirmeler[i];
        if (g.oturum_anahtari != oturum.anahtar)
            continue;
        // Remembers the session's last duty, so new proctors are inserted right after it and the
        // session's duties stay together. With no duty at all, -1 makes the first insertion go to
        // the front.
        son = i;
        if (g.rol == GorevRolu::GOZCU && g.salon_kimligi)
            izlenmeyen.removeOne(*g.salon_kimligi);
    }
    for (const int salon : izlenmeyen) {
        // Asked again for every hall, because the proctor added for the previous one is now in the
        // plan and must be taken into account. A list fetched once before the loop could offer the
        // same person twice.
        const QList<GorevliAdayi> adaylar = gorevli_adaylari(vt, plan, oturum.anahtar, GorevRolu::GOZCU, 0);
        const auto aday =
            std::find_if(adaylar.begin(), adaylar.end(), [](const GorevliAdayi& a) { return a.uygun_mu; });
        if (aday == adaylar.end()) {
            // Undoes the hall change together with any proctors already added for earlier halls,
            // so a failed attempt leaves nothing behind.
            plani_geri_yukle(plan, once);
            return false;
        }
        plan.gorevlendirmeler.insert(++son,
                                     Gorevlendirme{oturum.anahtar, aday->kimlik, GorevRolu::GOZCU, {}, false, salon});
    }
    return true;
}

QString salon_adlari(const PlanBaglami& baglam, const QList<int>& salonlar)
{
    QStringList adlar;
    for (const int s : salonlar)
        adlar.append(baglam.salon_adi(s));
    return adlar.join(u", "_s);
}

// The times the session may move to, nearest first: the same day's other slots, then the
// days before and after, each by distance in slots.
QList<std::pair<QDate, QTime>> aday_zamanlar(const Plan& plan, const Oturum& oturum, const PlanBaglami& baglam)
{
    const QList<QTime>& slotlar = plan.parametreler.slot_saatleri;
    // -1 when the session's time is not one of the plan's slots; the distance is then the slot's
    // index, which puts earlier slots first.
    const qsizetype simdiki = slotlar.indexOf(oturum.saat);
    QList<std::tuple<qint64, qsizetype, QDate, QTime>> adaylar;
    for (const QDate& gun : cekirdek::gunleri_listele(baglam.pencere.first, baglam.pencere.second,
                                                      plan.parametreler.hafta_sonu_kullan, baglam.tatiller)) {
        for (qsizetype i = 0; i < slotlar.size(); ++i) {
            if (gun == oturum.tarih && slotlar[i] == oturum.saat)
                continue;
            const qsizetype uzaklik = simdiki < 0 ? i : std::abs(i - simdiki);
            adaylar.append({std::abs(oturum.tarih.daysTo(gun)), uzaklik, gun, slotlar[i]});
        }
    }
    // Tuples sort by days away, then slot distance, then date and time. For a session at 11:00
    // with slots 09:00, 11:00 and 14:00, the same day's 09:00 comes first, then 14:00, then 11:00
    // on the day before and 11:00 on the day after.
    std::sort(adaylar.begin(), adaylar.end());
    QList<std::pair<QDate, QTime>> zamanlar;
    for (const auto& [_, __, gun, saat] : adaylar)
        zamanlar.append({gun, saat});
    return zamanlar;
}

// Whether a session at an overlapping time shares a student or a person with it: such a place
// is a blocker whatever the halls, so it is not worth a validation.
bool kisi_cakisir_mi(const Plan& plan, const Oturum& oturum)
{
    // The session must already stand at the time being tried, since overlap is read from its own
    // date and time; like the hall search, it is told from the others by address.
    QSet<int> kisiler;
    for (const Gorevlendirme& g : plan.oturum_gorevleri(oturum.anahtar))
        kisiler.insert(g.personel_kimligi);
    const QSet<QString> ogrenciler(oturum.ogrenci_anahtarlari.begin(), oturum.ogrenci_anahtarlari.end());
    for (const Oturum& diger : plan.oturumlar) {
        if (&diger == &oturum || !cekirdek::oturumlar_cakisir_mi(diger, oturum))
            continue;
        if (std::any_of(diger.ogrenci_anahtarlari.begin(), diger.ogrenci_anahtarlari.end(),
                        [&](const QString& o) { return ogrenciler.contains(o); }))
            return true;
        for (const Gorevlendirme& g : plan.oturum_gorevleri(diger.anahtar)) {
            if (kisiler.contains(g.personel_kimligi))
                return true;
        }
    }
    return false;
}

// Puts the session at the time with halls that are free there; false when it has none or meets
// a student or person of another session. The caller restores the plan.
bool yerlestir(const Veritabani& vt, Plan& plan, qsizetype sira, const std::pair<QDate, QTime>& zaman,
               const SalonKaybi& kayip, const PlanBaglami& baglam)
{
    Oturum& oturum = plan.oturumlar[sira];
    // The new time is set before the checks because both the conflict test and the hall search
    // read it from the session in the plan.
    oturum.tarih = zaman.first;
    oturum.saat = zaman.second;
    // A reason that is already there is kept; only a blank one is filled in when the new day falls
    // on a weekend.
    if (cekirdek::hafta_sonu_mu(oturum.tarih) && oturum.hafta_sonu_gerekcesi.trimmed().isEmpty())
        oturum.hafta_sonu_gerekcesi = ELLE_HAFTA_SONU_GEREKCESI;
    if (kisi_cakisir_mi(plan, oturum))
        return false;
    const std::optional<QList<int>> salonlar = onarilmis_salonlar(plan, oturum, kayip, baglam.salonlar);
    return salonlar && salonlari_ver(vt, plan, sira, *salonlar);
}

// Reads the session as it stands now, so it must be called after the move. The prefix is joined
// once `arg` has filled in the text, so a percent sign in a course name is not taken for a
// placeholder.
SalonDuzeltmesi tasima_kaydi(const Oturum& oturum, const PlanBaglami& baglam, const QString& on_ek = {})
{
    return {oturum.anahtar,
            SalonDuzeltmesi::Tur::TASINDI,
            oturum.salon_kimlikleri,
            oturum.tarih,
            oturum.saat,
            on_ek + u"%1 %2 saatine, %3 salonuna taşındı"_s.arg(oturum.tarih.toString(u"dd.MM.yyyy"_s),
                                                                oturum.saat.toString(u"HH:mm"_s),
                                                                salon_adlari(baglam, oturum.salon_kimlikleri))};
}

// Moves the session to the nearest time at which it has halls and makes no new blocker,
// changing as few other sessions as it can: alone where any time allows it, otherwise with one
// unlocked session that stands in its way (and is not one of the lost hall's) moved to that
// session's own nearest such time. The
// moved sessions, the first being this one; empty when no move is possible.
QList<SalonDuzeltmesi> tasi(const Veritabani& vt, Plan& plan, qsizetype sira, const SalonKaybi& kayip,
                            const QSet<QString>& kayiptakiler, const ic::Yargic& yargic)
{
    const PlanBaglami& baglam = yargic.baglam();
    // One snapshot serves every trial: each failure returns to it, so no attempt builds on the
    // remains of another.
    const PlanAnlikGoruntusu once = plan_anlik_goruntusu(plan);
    // A trial counts only if the placement works and the judge accepts the whole plan. The judge
    // gets an empty undo callback because the restore below covers both kinds of failure.
    const auto dene = [&](const std::function<bool()>& yerlestirme) {
        if (yerlestirme() && yargic.yargila(plan, [] {}).uygulandi)
            return true;
        plani_geri_yukle(plan, once);
        return false;
    };
    // Listed once, before any trial, so distances are measured from the session's original time.
    const QList<std::pair<QDate, QTime>> zamanlar = aday_zamanlar(plan, plan.oturumlar[sira], baglam);
    for (const auto& zaman : zamanlar) {
        if (dene([&] { return yerlestir(vt, plan, sira, zaman, kayip, baglam); }))
            return {tasima_kaydi(plan.oturumlar[sira], baglam)};
    }
    for (const auto& zaman : zamanlar) {
        // A copy that carries the target time for the overlap test only; the session in the plan
        // stays put until a trial places it.
        Oturum hedef = plan.oturumlar[sira];
        std::tie(hedef.tarih, hedef.saat) = zaman;
        for (qsizetype engel = 0; engel < plan.oturumlar.size(); ++engel) {
            const Oturum& diger = plan.oturumlar[engel];
            // Sessions of the lost hall are not pushed aside: they have their own entry in the
            // result, which a second move would make untrue.
            if (engel == sira || diger.kilitli_mi || kayiptakiler.contains(diger.anahtar) ||
                !cekirdek::oturumlar_cakisir_mi(diger, hedef))
                continue;
            for (const auto& oteki : aday_zamanlar(plan, diger, baglam)) {
                if (dene([&] {
                        // The session in the way moves first. In the other order it would still
                        // occupy the target time, and its students, people or halls could make the
                        // placement fail.
                        return yerlestir(vt, plan, engel, oteki, kayip, baglam) &&
                               yerlestir(vt, plan, sira, zaman, kayip, baglam);
                    })) {
                    const Oturum& tasinan = plan.oturumlar[sira];
                    return {tasima_kaydi(tasinan, baglam),
                            tasima_kaydi(plan.oturumlar[engel], baglam,
                                         u"%1 sınavına yer açmak için "_s.arg(tasinan.ders_adi))};
                }
            }
        }
    }
    // Each failed trial has restored the plan, so it is unchanged here.
    return {};
}

} // namespace

// ---- an absent teacher --------------------------------------------------------------------

QList<YedekOnerisi> yedek_gorevlileri_oner(const Veritabani& vt, const Plan& plan, const GorevliYoklugu& yokluk)
{
    yoklugu_denetle(yokluk);
    QString eski_brans;
    for (const cekirdek::Personel& p : personelleri_getir(vt, false)) {
        if (p.kimlik == yokluk.personel_kimligi)
            eski_brans = p.brans;
    }
    // The loop runs over the given plan while replacements go into this copy. Candidates for a
    // later duty are thus judged with the earlier replacements in place, which keeps one person
    // from being proposed for two overlapping duties.
    Plan kopya = plan;
    QHash<int, int> sayilar = gorev_sayilari(vt, plan);
    QList<YedekOnerisi> oneriler;
    for (const Gorevlendirme& g : plan.gorevlendirmeler) {
        const Oturum* oturum = plan.oturum_bul(g.oturum_anahtari);
        if (g.personel_kimligi != yokluk.personel_kimligi || !oturum || !yoklukta_mi(yokluk, *oturum))
            continue;
        // A commission keeps as many field teachers as it had: the rule wants two of them.
        const bool alan_gerekir = g.rol == GorevRolu::KOMISYON_UYESI && alan_ogretmeni_mi(*oturum, eski_brans);
        YedekOnerisi oneri{g.oturum_anahtari, g.rol, g.personel_kimligi};
        for (const GorevliAdayi& a : gorevli_adaylari(vt, kopya, g.oturum_anahtari, g.rol, g.personel_kimligi)) {
            if (a.uygun_mu && (a.alan_mi || !alan_gerekir))
                oneri.adaylar.append(a);
        }
        // Nothing is changed in the copy or the counts here, so for the later duties the absent
        // person still holds this one.
        if (oneri.adaylar.isEmpty()) {
            oneri.neden = alan_gerekir ? u"bu saatte %1 alanından boş öğretmen yok"_s.arg(oturum->alan_bransi)
                                       : u"bu saatte boş öğretmen yok"_s;
            oneriler.append(oneri);
            continue;
        }
        // The candidates come best first, so the first of the smallest spread wins a tie.
        const GorevliAdayi* secilen = &oneri.adaylar.first();
        int en_iyi = yayilim(sayilar, g.personel_kimligi, secilen->kimlik);
        for (const GorevliAdayi& a : oneri.adaylar) {
            // A strict comparison, so on equal spread the earlier, better ranked candidate stays.
            if (const int y = yayilim(sayilar, g.personel_kimligi, a.kimlik); y < en_iyi) {
                en_iyi = y;
                secilen = &a;
            }
        }
        oneri.yeni_kimlik = secilen->kimlik;
        oneri.neden = u"%1; %2 görevi var, en çok ve en az görevli arasındaki fark %3 olur"_s
                          .arg(secilen->alan_mi ? u"alan öğretmeni"_s : u"alan dışından"_s)
                          .arg(secilen->gorev_sayisi)
                          .arg(en_iyi);
        // The counts must follow the copy: without this step each duty would be weighed against
        // the old totals, and the same lightly loaded person would keep being picked.
        if (sayilar.contains(g.personel_kimligi))
            --sayilar[g.personel_kimligi];
        ++sayilar[secilen->kimlik];
        ic::gorevliyi_degistir(kopya, *kopya.oturum_bul(g.oturum_anahtari), g.personel_kimligi, secilen->kimlik, {},
                               false);
        oneriler.append(oneri);
    }
    return oneriler;
}

DuzeltilmisPlan yedekleri_uygula(const Veritabani& vt, const Plan& plan, const GorevliYoklugu& yokluk,
                                 const QList<YedekSecimi>& secimler, const KisiselSinirlar& kisisel_sinirlar)
{
    yoklugu_denetle(yokluk);
    Plan kopya = plan;
    // Built from the plan before the choices are applied, so blockers that were already there can
    // be told from new ones.
    const ic::Yargic yargic(vt, kopya, kisisel_sinirlar);
    secimleri_uygula(kopya, yokluk, secimler);
    const TasimaSonucu sonuc = yargic.yargila(kopya, [] {});
    if (!sonuc.uygulandi)
        return {sonuc, plan};
    // Recorded only after the verdict, so a refused repair leaves no absence behind. The edited
    // plan itself is not stored here but handed back.
    musaitlik_ekle(vt, yokluk.personel_kimligi, musaitlik_girdisi(yokluk));
    return {sonuc, kopya};
}

TasimaSonucu kesin_planda_yedekleri_uygula(const Veritabani& vt, qint64 plan_id, const GorevliYoklugu& yokluk,
                                           const QList<YedekSecimi>& secimler, const QString& onay_no)
{
    // The approval number and the reason are checked before anything is loaded; the absence's own
    // reason serves as the reason of the change.
    const auto [onay, neden] = ic::onay_ve_gerekce(onay_no, yokluk.gerekce);
    yoklugu_denetle(yokluk);
    auto [plan, bilgi] = plan_yukle(vt, plan_id);
    if (!bilgi.kesin_mi)
        throw HizmetHatasi(u"Bu plan kesin değil; değişikliği plan ekranında yapıp kaydedin."_s);
    const ic::Yargic yargic(vt, plan, bilgi.kisisel_sinirlar);
    // The list of changes is kept because a final plan is not saved as a whole: just these
    // replacements are written below.
    const QList<ic::GorevDegisimi> degisimler = secimleri_uygula(plan, yokluk, secimler);
    TasimaSonucu sonuc = yargic.yargila(plan, [] {});
    if (!sonuc.uygulandi)
        return sonuc;
    // The absence and the duty changes go through the same connection block, so that one is not
    // stored without the other.
    vt.baglan([&](Baglanti& b) {
        ic::musaitlik_yaz(b, yokluk.personel_kimligi, musaitlik_girdisi(yokluk));
        ic::kesin_degisimleri_yaz(b, plan_id, degisimler, onay, neden);
    });
    return sonuc;
}

// ---- a lost hall --------------------------------------------------------------------------

SalonKaybiSonucu salon_kaybini_duzelt(const Veritabani& vt, const Plan& plan, const SalonKaybi& kayip,
                                      const KisiselSinirlar& kisisel_sinirlar)
{
    if (!kayip.bas_tarih.isValid() || !kayip.bit_tarih.isValid() || kayip.bit_tarih < kayip.bas_tarih)
        throw HizmetHatasi(u"Salonun kullanılamayacağı ilk ve son gün sırayla girilmelidir."_s);
    Plan kopya = plan;
    const ic::Yargic yargic(vt, kopya, kisisel_sinirlar);
    const PlanBaglami& baglam = yargic.baglam();
    SalonKaybiSonucu sonuc;
    QList<qsizetype> sigmayanlar;
    QSet<QString> kayiptakiler;
    // Every session of the hall is first tried at its own time, and moves wait for the second
    // pass. Otherwise a moved session could take a free hall that a later one needs in order to
    // stay where it is.
    for (qsizetype i = 0; i < kopya.oturumlar.size(); ++i) {
        Oturum& oturum = kopya.oturumlar[i];
        if (!oturum.salon_kimlikleri.contains(kayip.salon_kimligi) || !kayipta_mi(kayip, oturum.tarih))
            continue;
        // Sessions that are reseated are noted too, so `tasi` does not move them to make room and
        // their entry below stays true.
        kayiptakiler.insert(oturum.anahtar);
        const std::optional<QList<int>> salonlar = onarilmis_salonlar(kopya, oturum, kayip, baglam.salonlar);
        if (!salonlar || !salonlari_ver(vt, kopya, i, *salonlar)) {
            sigmayanlar.append(i);
            continue;
        }
        sonuc.oturumlar.append({oturum.anahtar, SalonDuzeltmesi::Tur::SALON_DEGISTI, *salonlar, oturum.tarih,
                                oturum.saat, u"%1 salonuna geçti"_s.arg(salon_adlari(baglam, *salonlar))});
    }
    for (const qsizetype i : sigmayanlar) {
        const Oturum& oturum = kopya.oturumlar[i];
        QList<SalonDuzeltmesi> tasinanlar;
        // Locked sessions do not move; they go straight to the entry that says they could not be
        // kept.
        if (!oturum.kilitli_mi)
            tasinanlar = tasi(vt, kopya, i, kayip, kayiptakiler, yargic);
        // The session stays in the plan with its old time and halls, and the entry repeats these.
        if (tasinanlar.isEmpty())
            tasinanlar.append(SalonDuzeltmesi{
                oturum.anahtar, SalonDuzeltmesi::Tur::KALAMADI, oturum.salon_kimlikleri, oturum.tarih, oturum.saat,
                oturum.kilitli_mi
                    ? u"bu saatte öğrencileri alacak boş salon yok; kesinleşmiş planda oturum taşınamaz"_s
                    : u"bu saatte boş salon yok ve pencerede öğrenci çakışması olmadan sığdığı başka saat yok"_s});
        sonuc.oturumlar += tasinanlar;
    }
    // The finished plan is judged as a whole. On refusal the callback puts the given plan back
    // into `kopya`, so the next line has to come after this one.
    sonuc.duzeltme.sonuc = yargic.yargila(kopya, [&] { kopya = plan; });
    sonuc.duzeltme.plan = kopya;
    return sonuc;
}

SalonKaybiSonucu kesin_planda_salon_kaybini_duzelt(const Veritabani& vt, qint64 plan_id, const SalonKaybi& kayip,
                                                   const QString& onay_no, const QString& gerekce)
{
    const auto [onay, neden] = ic::onay_ve_gerekce(onay_no, gerekce);
    const auto [plan, bilgi] = plan_yukle(vt, plan_id);
    if (!bilgi.kesin_mi)
        throw HizmetHatasi(u"Bu plan kesin değil; değişikliği plan ekranında yapıp kaydedin."_s);
    // The repair runs in memory first, and a refused one returns before anything is written.
    SalonKaybiSonucu sonuc = salon_kaybini_duzelt(vt, plan, kayip, bilgi.kisisel_sinirlar);
    if (!sonuc.duzeltme.sonuc.uygulandi)
        return sonuc;
    vt.baglan([&](Baglanti& b) {
        for (const SalonDuzeltmesi& d : std::as_const(sonuc.oturumlar)) {
            // Sessions that could not be kept have nothing to store; the caller learns of them
            // from the returned list.
            if (d.tur != SalonDuzeltmesi::Tur::SALON_DEGISTI)
                continue;
            const qint64 oturum_id = b.tek_deger(u"SELECT id FROM v_oturum WHERE plan_id = ? AND anahtar = ?"_s,
                                                 {plan_id, d.oturum_anahtari})
                                         .tamsayi();
            // `plan` still holds the old halls, so the lost hall's position there gives its
            // replacement: with [4, 7] turned into [4, 9] and 7 lost, index 1 yields 9. This needs
            // the number and order of halls to be unchanged, as they are for locked sessions.
            const int yeni =
                d.yeni_salonlar.at(plan.oturum_bul(d.oturum_anahtari)->salon_kimlikleri.indexOf(kayip.salon_kimligi));
            // The session's hall, its students and its proctors each refer to the hall, so all
            // three tables change together. Matching on the lost hall leaves rows of the session's
            // other halls alone.
            for (const QString& tablo : {u"oturum_salon"_s, u"oturum_ogrenci"_s, u"gorevlendirme"_s})
                b.calistir(u"UPDATE %1 SET salon_id = ? WHERE oturum_id = ? AND salon_id = ?"_s.arg(tablo),
                           {yeni, oturum_id, kayip.salon_kimligi});
            // One audit entry for each changed session, holding the approval number and the
            // reason.
            Veritabani::denetim_yaz(b, u"oturum"_s, oturum_id, u"salon_degisti"_s, u"%1: %2"_s.arg(onay, neden));
        }
    });
    return sonuc;
}

} // namespace hizmet
