/*
 * Edits an exam plan by hand: it moves sessions, replaces assignees, ranks the people who could
 * take a duty and lists the replacements recorded on a final plan. A change is made directly in
 * the plan in memory, and the whole plan is then validated and compared with the violations found
 * before the change. Blockers that are new undo a draft change, while blockers that were already
 * there do not stop it. The earlier violations must therefore be computed before the plan is
 * touched. A final plan is loaded afresh, and its replacement reaches the database only after the
 * same judgement has passed.
 */
#include "veri/hizmet/duzenleme.h"

#include "veri/hizmet/duzenleme_ic.h"

#include "cekirdek/dogrulama.h"
#include "cekirdek/kural_kimlikleri.h"
#include "cekirdek/kurallar.h"
#include "cekirdek/metin.h"
#include "cekirdek/sinirlar.h"
#include "cekirdek/takvim.h"
#include "veri/hizmet/gorev.h"
#include "veri/hizmet/ortak.h"
#include "veri/hizmet/personel.h"

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

using namespace Qt::StringLiterals;
using cekirdek::Gorevlendirme;
using cekirdek::GorevRolu;
using cekirdek::Ihlal;
using cekirdek::Oturum;
using cekirdek::Plan;
using hizmet::ic::GorevDegisimi;
using hizmet::ic::Yargic;
using veri::Baglanti;
using veri::Veritabani;

namespace hizmet {

// `oturum_tasi` stores only the reason its caller passes in, so a caller that wants this text on a
// session has to hand it over.
const QString ELLE_HAFTA_SONU_GEREKCESI =
    u"Hafta içi saatler yetmediği için OKY md.58/2-ç uyarınca hafta sonuna alındı."_s;

namespace {

using Imzalar = std::set<std::pair<QString, QString>>;

// ---- judging a change ---------------------------------------------------------------------

enum class EngelGrubu { OGRENCI, OGRETMEN, SALON, DIGER };

// The kind of a blocker, from its rule and the wording of the validation messages.
EngelGrubu grubu(const Ihlal& ihlal)
{
    const QString& a = ihlal.aciklama;
    // The teacher test has to come first: its phrase "aynı anda iki sınavda görevli" contains the
    // student phrase "aynı anda iki sınavda" tested below, so in the other order a teacher clash
    // would be reported as a student clash.
    if (ihlal.kural_kimligi == cekirdek::SP_09 || a.contains(u"aynı anda iki sınavda görevli"_s) ||
        a.contains(u"sınav görevi verilemez"_s))
        return EngelGrubu::OGRETMEN;
    if (a.contains(u"salonu"_s) && a.contains(u"ayrılmış"_s))
        return EngelGrubu::SALON;
    if (a.contains(u"aynı anda iki sınavda"_s) || ihlal.kural_kimligi == cekirdek::SP_11)
        return EngelGrubu::OGRENCI;
    // A blocker with any other rule or wording still blocks the change; it is only shown under the
    // general heading.
    return EngelGrubu::DIGER;
}

// A blocker is identified by its rule and the affected record, not by its text, so one whose
// message merely changes its wording after an edit still counts as the old one. Warnings are left
// out.
Imzalar engel_imzalari(const QList<Ihlal>& ihlaller)
{
    Imzalar imzalar;
    for (const Ihlal& ihlal : ihlaller) {
        if (ihlal.engel_mi())
            imzalar.insert({ihlal.kural_kimligi, ihlal.etkilenen_kayit});
    }
    return imzalar;
}

// Validates the changed plan; blockers that were not among `onceki` take the change back with
// `geri_al`. The change touches only the plan in memory, so the context stays valid for it.
TasimaSonucu yargila(const DuzenlemeBaglami& baglam, const QList<Ihlal>& onceki, const Plan& plan,
                     const std::function<void()>& geri_al)
{
    const Imzalar eskiler = engel_imzalari(onceki);
    // The plan already carries the change here, while `onceki` describes it before the change.
    QList<Ihlal> ihlaller = baglam.dogrula(plan);
    TasimaSonucu sonuc;
    for (const Ihlal& ihlal : ihlaller) {
        // Blockers known from before are skipped, so a plan that already has problems can still be
        // repaired one step at a time.
        if (!ihlal.engel_mi() || eskiler.contains({ihlal.kural_kimligi, ihlal.etkilenen_kayit}))
            continue;
        switch (grubu(ihlal)) {
        case EngelGrubu::OGRENCI:
            sonuc.ogrenci_engelleri.append(ihlal);
            break;
        case EngelGrubu::OGRETMEN:
            sonuc.ogretmen_engelleri.append(ihlal);
            break;
        case EngelGrubu::SALON:
            sonuc.salon_engelleri.append(ihlal);
            break;
        case EngelGrubu::DIGER:
            sonuc.diger_engeller.append(ihlal);
            break;
        }
    }
    // A refused change returns only the grouped blockers: `uygulandi` is not set, and `uyarilar`
    // and `ihlaller` are not filled.
    if (!sonuc.engeller().isEmpty()) {
        geri_al();
        return sonuc;
    }
    sonuc.uygulandi = true;
    // Collects every warning of the changed plan, not just the new ones. This loop has to run
    // before `ihlaller` is moved into the result.
    for (const Ihlal& ihlal : ihlaller) {
        if (!ihlal.engel_mi())
            sonuc.uyarilar.append(ihlal);
    }
    sonuc.ihlaller = std::move(ihlaller);
    return sonuc;
}

// ---- moving -------------------------------------------------------------------------------

// Positions of the sessions that move together: the moved one first, then, for a written
// session, its partners in plan order.
QList<qsizetype> birlikte_tasinanlar(const Plan& plan, qsizetype tasinan)
{
    const Oturum& oturum = plan.oturumlar[tasinan];
    QList<qsizetype> tasinanlar{tasinan};
    // Without the test for an empty key, all sessions that have no exam unit would match each
    // other and move together.
    if (oturum.oturum_turu != cekirdek::OturumTuru::YAZILI || oturum.birim_anahtari.isEmpty())
        return tasinanlar;
    for (qsizetype i = 0; i < plan.oturumlar.size(); ++i) {
        if (i != tasinan && plan.oturumlar[i].birim_anahtari == oturum.birim_anahtari)
            tasinanlar.append(i);
    }
    return tasinanlar;
}

// Returns -1 for an unknown key; callers must check this before using the result as an index.
qsizetype oturum_sirasi(const Plan& plan, const QString& anahtar)
{
    for (qsizetype i = 0; i < plan.oturumlar.size(); ++i) {
        if (plan.oturumlar[i].anahtar == anahtar)
            return i;
    }
    return -1;
}

// Active halls in the order free ones are taken: largest first, then by id.
QList<cekirdek::Salon> salon_sirasi(const QHash<int, cekirdek::Salon>& salonlar)
{
    // `values()` of a hash has no defined order, so the id as second key makes the choice of halls
    // repeatable. Halls 3, 1 and 2 with capacities 30, 20 and 30 come out as 2, 3, 1.
    QList<cekirdek::Salon> sirali = salonlar.values();
    std::sort(sirali.begin(), sirali.end(), [](const cekirdek::Salon& a, const cekirdek::Salon& b) {
        return std::make_pair(-a.kapasite, a.kimlik) < std::make_pair(-b.kapasite, b.kimlik);
    });
    return sirali;
}

// A partner keeps its distance in slots to the moved session, when every time involved is a
// slot of the day and the target slot exists; otherwise it keeps its start time.
QTime ortak_saati(const QList<QTime>& slotlar, const QTime& ortak, const QTime& eski, const QTime& yeni)
{
    const qsizetype o = slotlar.indexOf(ortak);
    const qsizetype e = slotlar.indexOf(eski);
    const qsizetype y = slotlar.indexOf(yeni);
    // `indexOf` gives -1 for a time that is not a slot, which must not enter the calculation
    // below.
    if (o < 0 || e < 0 || y < 0)
        return ortak;
    // With slots 09:00, 10:00, 11:00 and 12:00, a partner at 10:00 and a session moved from 09:00
    // to 11:00, this is 2 + 1 - 0 = 3, so the partner goes to 12:00. If the session moves to 12:00
    // instead, the result is 4, past the last slot, and the partner stays at 10:00.
    const qsizetype hedef = y + o - e;
    return hedef >= 0 && hedef < slotlar.size() ? slotlar[hedef] : ortak;
}

// A reason made only of spaces counts as missing.
bool gerekcesiz_hafta_sonu(const Oturum& oturum, const QDate& tarih)
{
    return cekirdek::hafta_sonu_mu(tarih) && oturum.hafta_sonu_gerekcesi.trimmed().isEmpty();
}

// Gives the session free halls instead of those taken at its new time, keeping their number.
// Returns whether its halls changed.
bool bos_salonlara_gec(Plan& plan, Oturum& oturum, const QList<cekirdek::Salon>& aktif_salonlar)
{
    // The session excludes itself by address, so `oturum` must be a reference to an element of
    // `plan.oturumlar`; a copy would find its own halls taken.
    QSet<int> dolu;
    for (const Oturum& diger : plan.oturumlar) {
        if (&diger != &oturum && cekirdek::oturumlar_cakisir_mi(diger, oturum))
            dolu.unite(QSet<int>(diger.salon_kimlikleri.begin(), diger.salon_kimlikleri.end()));
    }
    // Halls that are still free are kept and stay in front; only the taken ones are replaced.
    QList<int> yeni;
    for (const int salon : oturum.salon_kimlikleri) {
        if (!dolu.contains(salon))
            yeni.append(salon);
    }
    const qsizetype gereken = oturum.salon_kimlikleri.size() - yeni.size();
    if (gereken == 0)
        return false;
    qsizetype eklenen = 0;
    for (const cekirdek::Salon& salon : aktif_salonlar) {
        if (eklenen < gereken && !dolu.contains(salon.kimlik) && !yeni.contains(salon.kimlik)) {
            yeni.append(salon.kimlik);
            ++eklenen;
        }
    }
    // With too few free halls nothing is replaced, not even in part: the session keeps its taken
    // halls and the validation after the move decides.
    if (eklenen < gereken)
        return false;
    // A hall counts for no more than the student limit per hall, however large it is. A kept hall
    // that is not in `aktif_salonlar` adds nothing to the sum.
    int kapasite = 0;
    for (const cekirdek::Salon& salon : aktif_salonlar) {
        if (yeni.contains(salon.kimlik))
            kapasite += std::min(salon.kapasite, cekirdek::SALON_OGRENCI_UST_SINIRI);
    }
    if (kapasite < oturum.ogrenci_sayisi())
        return false;
    // Proctors are adjusted together with the halls, otherwise some would still watch a hall the
    // session has left. Both writes come after the last check, so returning false leaves the plan
    // as it was.
    ic::gozcu_salonlarini_uydur(plan.gorevlendirmeler, oturum.anahtar, yeni);
    oturum.salon_kimlikleri = yeni;
    return true;
}

qsizetype tasinacak_oturum(const Plan& plan, const QString& anahtar)
{
    // Both refusals come before any change, so a caller that gets the exception still has its plan
    // intact.
    const qsizetype sira = oturum_sirasi(plan, anahtar);
    if (sira < 0)
        throw HizmetHatasi(u"Taşınacak oturum bulunamadı."_s);
    if (plan.oturumlar[sira].kilitli_mi)
        throw HizmetHatasi(u"Kesinleşmiş veya kilitli oturum taşınamaz."_s);
    return sira;
}

// ---- assignees ----------------------------------------------------------------------------

const Oturum& bulunan_oturum(const Plan& plan, const QString& anahtar)
{
    const Oturum* oturum = plan.oturum_bul(anahtar);
    if (!oturum)
        throw HizmetHatasi(u"Oturum bulunamadı."_s);
    return *oturum;
}

// The session of a draft whose assignees may change in memory.
const Oturum& taslak_oturumu(const Plan& plan, const QString& anahtar)
{
    const Oturum& oturum = bulunan_oturum(plan, anahtar);
    if (oturum.kilitli_mi)
        throw HizmetHatasi(u"Kesinleşmiş planda görevli müdür onayıyla değiştirilir; 'Görevliyi değiştir' "
                           u"penceresinde onay numarasını girin."_s);
    return oturum;
}

// Sorting key of a candidate: eligible first, the preferred kind of teacher, non-administrators,
// fewer duties, then the name in Turkish order.
auto aday_sirasi(const GorevliAdayi& a, GorevRolu rol)
{
    // A committee member should teach the subject of the exam, while for other roles someone from
    // a different subject is preferred.
    const bool tercih = rol == GorevRolu::KOMISYON_UYESI ? a.alan_mi : !a.alan_mi;
    // False sorts before true, hence the negated flags. Between two candidates with equal flags,
    // one with 2 duties precedes one with 5. The id at the end settles equal names.
    return std::make_tuple(!a.uygun_mu, !tercih, a.yonetici_mi, a.gorev_sayisi, cekirdek::siralama_anahtari(a.ad),
                           a.kimlik);
}

// Why the person may not take the session's duty, or empty text.
QString uygun_olmama_nedeni(const cekirdek::Personel& p, const Oturum& oturum, const QSet<int>& bu_oturumda,
                            const QSet<int>& cakisan, const QHash<int, QList<cekirdek::Musaitsizlik>>& musaitsizlik)
{
    // The first reason that applies is the one shown, so the permanent bar by position comes
    // before clashes and marked absences.
    if (!p.gorev_alabilir_mi())
        return u"müdür veya rehber öğretmen"_s;
    if (bu_oturumda.contains(p.kimlik))
        return u"bu sınavda zaten görevli"_s;
    if (cakisan.contains(p.kimlik))
        return u"aynı anda başka sınavda görevli"_s;
    if (cekirdek::musait_degil_mi(musaitsizlik.value(p.kimlik), oturum.tarih, oturum.saat, oturum.sure_dakika))
        return u"müsait değil olarak işaretli"_s;
    return {};
}

} // namespace

// ---- shared with the other editing services -----------------------------------------------

namespace ic {

// `onceki_` is computed with `baglam_`, so `baglam_` must be declared before it in the class. The
// plan passed here must not carry the change yet, because its blockers become the ones that are
// tolerated.
Yargic::Yargic(const Veritabani& vt, const Plan& plan, const KisiselSinirlar& sinirlar)
    : baglam_(DuzenlemeBaglami::oku(vt, plan, sinirlar)), onceki_(baglam_.dogrula(plan))
{
}

TasimaSonucu Yargic::yargila(const Plan& plan, const std::function<void()>& geri_al) const
{
    // The qualified name is needed because the member function hides the free function of the same
    // name. Each call compares with the violations from construction, not with those of the
    // previous call.
    return hizmet::yargila(baglam_, onceki_, plan, geri_al);
}

// Proctors follow the session's halls: a proctor whose hall is kept stays, the others take the
// halls nobody watches yet, in hall order. When more proctors than free halls are left, they
// share the last hall, so that every proctor still watches a hall the session uses.
void gozcu_salonlarini_uydur(QList<Gorevlendirme>& gorevler, const QString& anahtar, const QList<int>& yeni)
{
    // Two passes are needed: which halls lack a proctor is known only once all proctors who stay
    // have been counted. The pointers remain valid because the list is not resized in between.
    QList<Gorevlendirme*> tasinacaklar;
    QList<int> izlenmeyen = yeni;
    for (Gorevlendirme& g : gorevler) {
        if (g.oturum_anahtari != anahtar || g.rol != GorevRolu::GOZCU)
            continue;
        // If two proctors watch the same kept hall, both stay, and the second `removeOne` simply
        // finds nothing to remove.
        if (g.salon_kimligi && yeni.contains(*g.salon_kimligi))
            izlenmeyen.removeOne(*g.salon_kimligi);
        else
            tasinacaklar.append(&g);
    }
    // With new halls 1 and 5 and proctors in 1, 2 and 3, the first stays, the one from 2 takes
    // hall 5, and the one from 3 finds no hall left and shares 5, the last. If there are no new
    // halls at all, the proctors' hall is cleared.
    for (Gorevlendirme* g : tasinacaklar) {
        if (!izlenmeyen.isEmpty())
            g->salon_kimligi = izlenmeyen.takeFirst();
        else
            g->salon_kimligi = yeni.isEmpty() ? std::nullopt : std::optional<int>(yeni.last());
    }
}

// Replaces the old person by the new one in the session and, with `es_oturuma_da`, in the
// sessions of the same exam unit: at most the first matching assignment of each.
QList<GorevDegisimi> gorevliyi_degistir(Plan& plan, const Oturum& oturum, int eski_kimlik, int yeni_kimlik,
                                        const QString& gerekce, bool es_oturuma_da)
{
    if (eski_kimlik == yeni_kimlik)
        throw HizmetHatasi(u"Yeni görevli, değiştirilen görevliyle aynı kişi olamaz."_s);
    // The given session comes first, and sessions without an exam unit have no partners.
    QStringList hedefler{oturum.anahtar};
    if (es_oturuma_da && !oturum.birim_anahtari.isEmpty()) {
        for (const Oturum& diger : plan.oturumlar) {
            if (diger.anahtar != oturum.anahtar && diger.birim_anahtari == oturum.birim_anahtari)
                hedefler.append(diger.anahtar);
        }
    }
    QList<GorevDegisimi> degisimler;
    for (const QString& hedef : hedefler) {
        for (Gorevlendirme& g : plan.gorevlendirmeler) {
            if (g.oturum_anahtari != hedef || g.personel_kimligi != eski_kimlik)
                continue;
            // The assignment is copied before it changes because `kesin_degisimleri_yaz` needs the
            // old person to find the stored row.
            const Gorevlendirme eski = g;
            g.personel_kimligi = yeni_kimlik;
            // An empty reason leaves the one already on the assignment in place.
            if (!gerekce.trimmed().isEmpty())
                g.gerekce = gerekce.trimmed();
            degisimler.append({hedef, eski, g});
            break;
        }
    }
    // One replacement in any of the target sessions is enough to succeed. When this is thrown,
    // nothing in the plan has been changed.
    if (degisimler.isEmpty())
        throw HizmetHatasi(u"Bu oturumda değiştirilecek görevli bulunamadı."_s);
    return degisimler;
}

void kesin_degisimleri_yaz(Baglanti& b, qint64 plan_id, const QList<GorevDegisimi>& degisimler, const QString& onay_no,
                           const QString& gerekce)
{
    // Taken once, so that all replacements of one action carry the same time.
    const QString zaman = veri::simdi();
    for (const GorevDegisimi& d : degisimler) {
        const int eski_kimlik = d.eski.personel_kimligi;
        const int yeni_kimlik = d.yeni.personel_kimligi;
        // The row is looked up by the old person, so this has to happen before the update below
        // overwrites that person.
        const veri::Deger satir =
            b.tek_deger(u"SELECT g.id FROM v_gorevlendirme g JOIN v_oturum o ON o.id = g.oturum_id "
                        u"WHERE o.plan_id = ? AND o.anahtar = ? AND g.personel_id = ? ORDER BY g.id LIMIT 1"_s,
                        {plan_id, d.anahtar, eski_kimlik});
        if (satir.bos_mu())
            throw HizmetHatasi(u"Görevlendirme kaydı bulunamadı."_s);
        const qint64 gorev_id = satir.tamsayi();
        // Whether the duty can be paid depends on the person, so it is set again for the new one:
        // false for an administrator, true otherwise.
        b.calistir(u"UPDATE gorevlendirme SET personel_id = ?, ucretlendirilebilir_mi = ? WHERE id = ?"_s,
                   {yeni_kimlik, !yonetici_mi(b, yeni_kimlik), gorev_id});
        // The assignment row now holds only the new person; this record keeps who was replaced,
        // the approval number and the reason.
        b.calistir(u"INSERT INTO gorevli_degisikligi (gorevlendirme_id, eski_personel_id, yeni_personel_id, "
                   u"mudur_onay_no, gerekce, olusturuldu_at) VALUES (?, ?, ?, ?, ?, ?)"_s,
                   {gorev_id, eski_kimlik, yeni_kimlik, onay_no, gerekce, zaman});
        Veritabani::denetim_yaz(b, u"gorevlendirme"_s, gorev_id, u"gorevli_degisti"_s, onay_no);
    }
}

// Returns both texts trimmed; text made only of spaces is refused like empty text.
std::pair<QString, QString> onay_ve_gerekce(const QString& onay_no, const QString& gerekce)
{
    const QString onay = onay_no.trimmed();
    const QString neden = gerekce.trimmed();
    if (onay.isEmpty())
        throw HizmetHatasi(u"Kesin planda görevli değişikliği müdür onay numarası ister."_s);
    if (neden.isEmpty())
        throw HizmetHatasi(u"Görevli değişikliğinin gerekçesi zorunludur (sağlık bilgisi yazmayın; 'izinli', "
                           u"'başka görevde' gibi yazın)."_s);
    return {onay, neden};
}

} // namespace ic

// ---- result -------------------------------------------------------------------------------

DuzenlemeBaglami DuzenlemeBaglami::oku(const Veritabani& vt, const Plan& plan, const KisiselSinirlar& kisisel_sinirlar)
{
    DuzenlemeBaglami baglam;
    // The context is built from the window, the plan type and the personal limits, not from the
    // sessions or assignees. It can therefore serve many changes of the same plan, but not a plan
    // of another window or type.
    baglam.plan = plan_baglami(vt, plan.parametreler.pencere_kodu, kisisel_sinirlar, plan.parametreler.plan_turu);
    baglam.dogrulama = baglam.plan.dogrulama_baglami();
    return baglam;
}

QList<Ihlal> DuzenlemeBaglami::dogrula(const Plan& plan) const
{
    // The parameter hides the member of the same name, so the halls have to be reached through
    // `this`.
    return cekirdek::dogrula_plan(plan, dogrulama, this->plan.salonlar);
}

QList<Ihlal> TasimaSonucu::engeller() const
{
    return ogrenci_engelleri + ogretmen_engelleri + salon_engelleri + diger_engeller;
}

QString TasimaSonucu::mesaj() const
{
    // The headings follow the order in which `engeller()` joins the lists. Groups without blockers
    // are left out, so an applied change gives an empty text.
    const std::pair<QString, const QList<Ihlal>*> bolumler[] = {
        {u"Öğrenci çakışması"_s, &ogrenci_engelleri},
        {u"Öğretmen çakışması"_s, &ogretmen_engelleri},
        {u"Salon çakışması"_s, &salon_engelleri},
        {u"Kural ihlali"_s, &diger_engeller},
    };
    QStringList metinler;
    for (const auto& [baslik, liste] : bolumler) {
        if (liste->isEmpty())
            continue;
        QString metin = baslik + u":"_s;
        for (const Ihlal& ihlal : *liste)
            metin += u"\n  • "_s + ihlal.aciklama;
        metinler.append(metin);
    }
    return metinler.join(u"\n\n"_s);
}

// ---- moving -------------------------------------------------------------------------------

bool hafta_sonu_gerekcesi_gerekir_mi(const Plan& plan, const QString& anahtar, const QDate& yeni_tarih)
{
    const qsizetype sira = oturum_sirasi(plan, anahtar);
    // An unknown session needs no reason here; the move itself is what reports it as an error.
    if (sira < 0)
        return false;
    const qint64 kayma = plan.oturumlar[sira].tarih.daysTo(yeni_tarih);
    const QList<qsizetype> tasinanlar = birlikte_tasinanlar(plan, sira);
    // Partners move by the same number of days, so one of them can reach a weekend when the moved
    // session does not: moving a Thursday session to Friday takes its Friday partner to Saturday.
    return std::any_of(tasinanlar.begin(), tasinanlar.end(), [&](qsizetype i) {
        const Oturum& o = plan.oturumlar[i];
        return gerekcesiz_hafta_sonu(o, o.tarih.addDays(kayma));
    });
}

TasimaSonucu oturum_tasi(const Veritabani& vt, Plan& plan, const QString& anahtar, const QDate& yeni_tarih,
                         const QTime& yeni_saat, const KisiselSinirlar& kisisel_sinirlar,
                         const QString& hafta_sonu_gerekcesi)
{
    // Called only for its exceptions, so that a missing or locked session is refused before the
    // context is read.
    tasinacak_oturum(plan, anahtar);
    const DuzenlemeBaglami baglam = DuzenlemeBaglami::oku(vt, plan, kisisel_sinirlar);
    // The violations are computed while the plan is still unchanged; the overload called here
    // makes the change.
    return oturum_tasi(baglam, baglam.dogrula(plan), plan, anahtar, yeni_tarih, yeni_saat, hafta_sonu_gerekcesi);
}

TasimaSonucu oturum_tasi(const DuzenlemeBaglami& baglam, const QList<Ihlal>& onceki, Plan& plan, const QString& anahtar,
                         const QDate& yeni_tarih, const QTime& yeni_saat, const QString& hafta_sonu_gerekcesi)
{
    const qsizetype sira = tasinacak_oturum(plan, anahtar);
    // Must be taken before the first change below, since a refused move is restored from it.
    const PlanAnlikGoruntusu once = plan_anlik_goruntusu(plan);

    const QList<qsizetype> tasinanlar = birlikte_tasinanlar(plan, sira);
    Oturum& oturum = plan.oturumlar[sira];
    // The distance in days has to be read before the session gets its new date.
    const qint64 kayma = oturum.tarih.daysTo(yeni_tarih);
    // The moved session heads the list and is skipped. Its partners go first because `ortak_saati`
    // needs the session's old start time, which is overwritten after the loop.
    for (const qsizetype i : tasinanlar.sliced(1)) {
        Oturum& ortak = plan.oturumlar[i];
        ortak.tarih = ortak.tarih.addDays(kayma);
        ortak.saat = ortak_saati(plan.parametreler.slot_saatleri, ortak.saat, oturum.saat, yeni_saat);
    }
    oturum.tarih = yeni_tarih;
    oturum.saat = yeni_saat;

    const QString gerekce = hafta_sonu_gerekcesi.trimmed();
    const QList<cekirdek::Salon> aktif_salonlar = salon_sirasi(baglam.plan.salonlar);
    bool salon_degisti = false;
    for (const qsizetype i : tasinanlar) {
        Oturum& o = plan.oturumlar[i];
        // A reason already stored on a session is kept; the new one only fills a gap on a weekend
        // date.
        if (!gerekce.isEmpty() && gerekcesiz_hafta_sonu(o, o.tarih))
            o.hafta_sonu_gerekcesi = gerekce;
    }
    // Halls are chosen once all dates and times are final, and each session sees the halls the
    // previous ones have just taken. The call must stay on the left of `||`: on the right it would
    // be skipped after the first session whose halls changed.
    for (const qsizetype i : tasinanlar)
        salon_degisti = bos_salonlara_gec(plan, plan.oturumlar[i], aktif_salonlar) || salon_degisti;

    TasimaSonucu sonuc = yargila(baglam, onceki, plan, [&] { plani_geri_yukle(plan, once); });
    // A refused move has its old halls back, so no hall change is reported for it.
    sonuc.salon_degisti = sonuc.uygulandi && salon_degisti;
    return sonuc;
}

// Holds what a move can alter: date, time, halls and weekend reason of each session, and all
// assignments. An edit that changes any other field of a session could not be undone with it.
PlanAnlikGoruntusu plan_anlik_goruntusu(const Plan& plan)
{
    PlanAnlikGoruntusu goruntu;
    goruntu.oturumlar.reserve(plan.oturumlar.size());
    for (const Oturum& o : plan.oturumlar)
        goruntu.oturumlar.append({o.anahtar, o.tarih, o.saat, o.salon_kimlikleri, o.hafta_sonu_gerekcesi});
    goruntu.gorevlendirmeler = plan.gorevlendirmeler;
    return goruntu;
}

void plani_geri_yukle(Plan& plan, const PlanAnlikGoruntusu& goruntu)
{
    // Sessions are matched by key, so their order in the plan does not matter, and a session
    // unknown to the snapshot is left alone. The pointers refer into `goruntu` and are used only
    // within this call.
    QHash<QString, const OturumKonumu*> konumlar;
    for (const OturumKonumu& k : goruntu.oturumlar)
        konumlar.insert(k.anahtar, &k);
    for (Oturum& o : plan.oturumlar) {
        const OturumKonumu* k = konumlar.value(o.anahtar);
        if (!k)
            continue;
        o.tarih = k->tarih;
        o.saat = k->saat;
        o.salon_kimlikleri = k->salon_kimlikleri;
        o.hafta_sonu_gerekcesi = k->hafta_sonu_gerekcesi;
    }
    plan.gorevlendirmeler = goruntu.gorevlendirmeler;
}

// ---- assignees ----------------------------------------------------------------------------

QList<GorevliAdayi> gorevli_adaylari(const Veritabani& vt, const Plan& plan, const QString& anahtar, GorevRolu rol,
                                     int degisecek_kimlik)
{
    const Oturum& oturum = bulunan_oturum(plan, anahtar);
    QHash<int, QList<cekirdek::Musaitsizlik>> musaitsizlik;
    for (const auto& [kimlik, kayitlar] : musaitsizlikleri_getir(vt))
        musaitsizlik.insert(kimlik, kayitlar);
    QSet<QString> alanlar;
    for (const QString& brans : oturum.alan_branslari()) {
        // Subjects are compared in normalised form. A blank one is left out, since it would make
        // everyone without a subject look like a teacher of this exam.
        if (!brans.trimmed().isEmpty())
            alanlar.insert(cekirdek::esitle(brans));
    }
    QSet<int> bu_oturumda;
    QSet<int> cakisan;
    QHash<int, int> gorev_sayilari;
    for (const Gorevlendirme& g : plan.gorevlendirmeler) {
        // Counts every duty in this plan, including one in the session being edited.
        ++gorev_sayilari[g.personel_kimligi];
        if (g.oturum_anahtari == anahtar) {
            // People of other sessions are barred only where the times overlap; an assignment
            // whose session is not in the plan is ignored here.
            bu_oturumda.insert(g.personel_kimligi);
        } else if (const Oturum* diger = plan.oturum_bul(g.oturum_anahtari);
                   diger && cekirdek::oturumlar_cakisir_mi(*diger, oturum)) {
            cakisan.insert(g.personel_kimligi);
        }
    }
    const auto onceki =
        onceki_gorev_sayaclari(vt, PlanAnahtari{plan.parametreler.pencere_kodu, plan.parametreler.plan_turu});

    QList<GorevliAdayi> adaylar;
    for (const cekirdek::Personel& p : personelleri_getir(vt)) {
        if (p.kimlik == degisecek_kimlik)
            continue;
        const QString neden = uygun_olmama_nedeni(p, oturum, bu_oturumda, cakisan, musaitsizlik);
        // Someone without an entry gets the default counter. A person with 3 duties in this plan
        // and counters of 1 and 2 is ranked with 6.
        const RolSayilari sayac = onceki.value(p.kimlik);
        const int onceki_sayi = sayac.first + sayac.second;
        // People who may not take the duty are listed too, with their reason; the sort puts them
        // after all eligible ones.
        adaylar.append({p.kimlik, p.ad, p.brans, alanlar.contains(cekirdek::esitle(p.brans)), p.yonetici_mi(),
                        neden.isEmpty(), neden, gorev_sayilari.value(p.kimlik) + onceki_sayi});
    }
    std::sort(adaylar.begin(), adaylar.end(), [rol](const GorevliAdayi& a, const GorevliAdayi& b) {
        return aday_sirasi(a, rol) < aday_sirasi(b, rol);
    });
    return adaylar;
}

TasimaSonucu gorevli_degistir(const Veritabani& vt, Plan& plan, const QString& anahtar, int eski_kimlik,
                              int yeni_kimlik, const KisiselSinirlar& kisisel_sinirlar, const QString& gerekce,
                              bool es_oturuma_da)
{
    // Refuses a missing or locked session before the context is read.
    taslak_oturumu(plan, anahtar);
    const DuzenlemeBaglami baglam = DuzenlemeBaglami::oku(vt, plan, kisisel_sinirlar);
    return gorevli_degistir(baglam, baglam.dogrula(plan), plan, anahtar, eski_kimlik, yeni_kimlik, gerekce,
                            es_oturuma_da);
}

TasimaSonucu gorevli_degistir(const DuzenlemeBaglami& baglam, const QList<Ihlal>& onceki, Plan& plan,
                              const QString& anahtar, int eski_kimlik, int yeni_kimlik, const QString& gerekce,
                              bool es_oturuma_da)
{
    const Oturum& oturum = taslak_oturumu(plan, anahtar);
    // Only assignments change here, so a copy of them is enough to undo the replacement. It has to
    // be made before the call below.
    const QList<Gorevlendirme> once = plan.gorevlendirmeler;
    ic::gorevliyi_degistir(plan, oturum, eski_kimlik, yeni_kimlik, gerekce, es_oturuma_da);
    return yargila(baglam, onceki, plan, [&] { plan.gorevlendirmeler = once; });
}

TasimaSonucu kesin_plan_gorevli_degistir(const Veritabani& vt, qint64 plan_id, const QString& anahtar, int eski_kimlik,
                                         int yeni_kimlik, const QString& onay_no, const QString& gerekce,
                                         bool es_oturuma_da)
{
    // Approval number and reason are checked first, so an incomplete request fails before the plan
    // is loaded.
    const auto [onay, neden] = ic::onay_ve_gerekce(onay_no, gerekce);
    auto [plan, bilgi] = plan_yukle(vt, plan_id);
    if (!bilgi.kesin_mi)
        throw HizmetHatasi(u"Bu plan kesin değil; değişikliği plan ekranında yapıp kaydedin."_s);
    const DuzenlemeBaglami baglam = DuzenlemeBaglami::oku(vt, plan, bilgi.kisisel_sinirlar);
    const QList<Ihlal> onceki = baglam.dogrula(plan);
    // `taslak_oturumu` would refuse the locked sessions of a final plan, so the plain lookup is
    // used. The reason passed is empty because it is stored with the replacement record, not on
    // the assignment.
    const QList<GorevDegisimi> degisimler =
        ic::gorevliyi_degistir(plan, bulunan_oturum(plan, anahtar), eski_kimlik, yeni_kimlik, {}, es_oturuma_da);
    // Nothing needs to be taken back: the plan is a local copy that is dropped on return, and the
    // database has not been touched yet.
    TasimaSonucu sonuc = yargila(baglam, onceki, plan, [] {});
    if (!sonuc.uygulandi)
        return sonuc;
    // `degisimler` also holds the replacements in partner sessions, so each of them gets its own
    // record with the same approval number and reason.
    vt.baglan([&](Baglanti& b) { ic::kesin_degisimleri_yaz(b, plan_id, degisimler, onay, neden); });
    return sonuc;
}

QList<GorevliDegisikligiSatiri> gorevli_degisiklikleri(const Veritabani& vt, qint64 plan_id)
{
    const std::map<int, QString> adlar = personel_gorunen_adlari(personelleri_getir(vt, false));
    // A person deleted since keeps the name stored with the change.
    const auto ad = [&](const veri::Satir& s, const QString& kisi) {
        // `kisi` names two columns at once: "eski" reads the id from `eski_personel_id` and the
        // fallback name from `eski`.
        const auto bulunan = adlar.find(static_cast<int>(s.tamsayi(kisi + u"_personel_id"_s)));
        return bulunan == adlar.end() ? s.metin(kisi) : bulunan->second;
    };
    return vt.oku([&](Baglanti& b) {
        QList<GorevliDegisikligiSatiri> satirlar;
        // Rows come in the order of their record ids. Both people are joined from `personel`,
        // which supplies the fallback names.
        for (const veri::Satir& s : b.satirlar(
                 u"SELECT o.tarih, o.saat, o.oturum_turu, d.ad AS ders, g.rol, eski.ad AS eski, yeni.ad AS yeni, "
                 u"gd.eski_personel_id, gd.yeni_personel_id, gd.mudur_onay_no, gd.gerekce, gd.olusturuldu_at "
                 u"FROM gorevli_degisikligi gd JOIN gorevlendirme g ON g.id = gd.gorevlendirme_id "
                 u"JOIN v_oturum o ON o.id = g.oturum_id JOIN ders d ON d.id = o.ders_id "
                 u"JOIN personel eski ON eski.id = gd.eski_personel_id "
                 u"JOIN personel yeni ON yeni.id = gd.yeni_personel_id WHERE o.plan_id = ? ORDER BY gd.id"_s,
                 {plan_id}))
            satirlar.append({s.tarih(u"tarih"), s.metin(u"saat"), s.metin(u"ders"),
                             cekirdek::metinden<cekirdek::OturumTuru>(s.metin(u"oturum_turu")),
                             cekirdek::metinden<GorevRolu>(s.metin(u"rol")), ad(s, u"eski"_s), ad(s, u"yeni"_s),
                             s.metin(u"mudur_onay_no"), s.metin(u"gerekce"), s.metin(u"olusturuldu_at")});
        return satirlar;
    });
}

} // namespace hizmet
