/*
 * Holds one plan in memory and carries it through loading, editing, undo, saving and finalising.
 * An edit first calls baglam(), which renews the findings if the stored data moved on, then takes
 * a snapshot, lets a service function change the plan, and records the kept change through
 * duzenlendi(). Changes to a locked plan go to the database instead, and the plan is loaded again.
 * Undo and redo swap whole snapshots between two stacks. The unsaved flag ties this together:
 * while it is false both stacks are empty, and a plan that is present has a stored id.
 */
#include "veri/hizmet/duzenleme_oturumu.h"

#include "veri/hizmet/plan.h"
#include "veri/hizmet/plan_kayitlari.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;
using cekirdek::Ihlal;

namespace hizmet {

namespace {

PlanAnahtari plan_penceresi(const cekirdek::Plan& plan)
{
    return {plan.parametreler.pencere_kodu, plan.parametreler.plan_turu};
}

// Sessions whose place or assignees differ between the two states, in the order of `sonra`.
QStringList farkli_oturumlar(const PlanAnlikGoruntusu& once, const PlanAnlikGoruntusu& sonra)
{
    // The hash points into `once`, so it is usable only while that snapshot lives and stays
    // unchanged.
    QHash<QString, const OturumKonumu*> eski;
    for (const OturumKonumu& k : once.oturumlar)
        eski.insert(k.anahtar, &k);
    QSet<QString> farkli;
    for (const OturumKonumu& k : sonra.oturumlar) {
        const OturumKonumu* e = eski.value(k.anahtar);
        // A session missing from `once` counts as changed; one that exists only in `once` is never
        // reported, because the loops walk `sonra`.
        if (!e || !(*e == k))
            farkli.insert(k.anahtar);
    }
    // Groups assignments by session but keeps their order, so the same assignees listed in another
    // order also count as a difference.
    const auto gorevler = [](const PlanAnlikGoruntusu& g) {
        QHash<QString, QList<cekirdek::Gorevlendirme>> oturumlara;
        for (const cekirdek::Gorevlendirme& gorev : g.gorevlendirmeler)
            oturumlara[gorev.oturum_anahtari].append(gorev);
        return oturumlara;
    };
    const auto eski_gorevler = gorevler(once);
    const auto yeni_gorevler = gorevler(sonra);
    for (const OturumKonumu& k : sonra.oturumlar) {
        if (eski_gorevler.value(k.anahtar) != yeni_gorevler.value(k.anahtar))
            farkli.insert(k.anahtar);
    }
    // The set has no order of its own, so a last pass restores it. If `sonra` lists A, B, C and
    // the set holds C and A, the result is A, C.
    QStringList sirali;
    for (const OturumKonumu& k : sonra.oturumlar) {
        if (farkli.contains(k.anahtar))
            sirali.append(k.anahtar);
    }
    return sirali;
}

} // namespace

DuzenlemeOturumu::DuzenlemeOturumu(veri::Veritabani vt) : vt_(std::move(vt)) {}

bool DuzenlemeOturumu::kesin_mi() const
{
    // The empty check matters because all_of is true for an empty list, which would make a plan
    // without sessions count as final.
    if (!sonuc_ || kaydedilmemis_ || sonuc_->plan.oturumlar.isEmpty())
        return false;
    const QList<cekirdek::Oturum>& oturumlar = sonuc_->plan.oturumlar;
    return std::all_of(oturumlar.begin(), oturumlar.end(), [](const cekirdek::Oturum& o) { return o.kilitli_mi; });
}

qsizetype DuzenlemeOturumu::engel_sayisi() const
{
    if (!sonuc_)
        return 0;
    return std::count_if(sonuc_->ihlaller.begin(), sonuc_->ihlaller.end(), [](const Ihlal& i) { return i.engel_mi(); });
}

cekirdek::PlanKalitesi DuzenlemeOturumu::kalite() const
{
    // A generated plan whose context could not be read has no staff to spread duties over.
    if (!baglam_)
        return cekirdek::plan_kalitesi(sonuc_->plan, {});
    const PlanBaglami& b = baglam_->plan;
    return cekirdek::plan_kalitesi(sonuc_->plan, b.personel.values(), b.onceki_gorevler);
}

// ---- loading ------------------------------------------------------------------------------

bool DuzenlemeOturumu::pencereye_gec(const std::optional<PlanAnahtari>& pencere, const Onay& onay)
{
    if (kaydedilmemis_ && !onay())
        return false;
    // The window is set before loading, so when the load throws, the new window stays chosen with
    // no plan in it.
    pencere_ = pencere;
    yeniden_yukle();
    return true;
}

void DuzenlemeOturumu::yeniden_yukle()
{
    // Emptying first means that a failure in the lookup or the load leaves no plan rather than the
    // old one. The cached context is kept.
    bosalt();
    const std::optional<qint64> kimlik =
        pencere_ ? son_plani_getir(vt_, pencere_->first, pencere_->second) : std::nullopt;
    if (kimlik)
        yukle(*kimlik);
}

// Does not touch the undo stacks or the unsaved flag, so callers must come here with a saved or
// emptied session.
void DuzenlemeOturumu::yukle(qint64 kimlik)
{
    auto [plan, bilgi] = plan_yukle(vt_, kimlik);
    sonuc_ = cekirdek::PlanlamaSonucu{std::move(plan), {}, bilgi.kisisel_sinirlar};
    plan_id_ = kimlik;
    // The loaded result starts with no findings. With a cached context that still matches,
    // baglam() would return early and leave them empty; the reset forces a judgement.
    baglam_.reset();
    try {
        baglam();
    } catch (...) {
        bosalt();
        throw;
    }
}

void DuzenlemeOturumu::bosalt()
{
    sonuc_.reset();
    plan_id_.reset();
    kaydedilmemis_ = false;
    geri_yigini_.clear();
    ileri_yigini_.clear();
    degisenler_.clear();
}

void DuzenlemeOturumu::uretileni_al(cekirdek::PlanlamaSonucu sonuc)
{
    bosalt();
    pencere_ = plan_penceresi(sonuc.plan);
    sonuc_ = std::move(sonuc);
    kaydedilmemis_ = true;
    // The planner judged its plan against the data it read; the next edit judges again only
    // when that data changed.
    baglam_.reset();
    // If reading the context throws here, the generated plan stays in memory without a context,
    // which is the case kalite() allows for.
    baglam();
}

// Needs a plan in sonuc_. As a side effect it may replace sonuc_->ihlaller, so call it before
// using those findings. The returned reference holds until the context is next read or reset.
const DuzenlemeBaglami& DuzenlemeOturumu::baglam()
{
    // The stamp is taken before the data is read. A change arriving during the read then leaves an
    // older stamp behind, and the next call reads again instead of keeping stale data.
    const veri::DegisiklikDamgasi damga = vt_.degisiklik_damgasi();
    const PlanAnahtari pencere = plan_penceresi(sonuc_->plan);
    if (baglam_ && damga == damga_ && pencere == baglam_penceresi_ && sonuc_->yukseltilen_sinirlar == baglam_sinirlari_)
        return *baglam_;
    baglam_ = DuzenlemeBaglami::oku(vt_, sonuc_->plan, sonuc_->yukseltilen_sinirlar);
    damga_ = damga;
    baglam_penceresi_ = pencere;
    baglam_sinirlari_ = sonuc_->yukseltilen_sinirlar;
    sonuc_->ihlaller = baglam_->dogrula(sonuc_->plan);
    return *baglam_;
}

void DuzenlemeOturumu::tazele()
{
    if (sonuc_)
        baglam();
}

// ---- editing ------------------------------------------------------------------------------

bool DuzenlemeOturumu::hafta_sonu_gerekcesi_gerekir_mi(const QString& anahtar, const QDate& tarih) const
{
    return sonuc_ && hizmet::hafta_sonu_gerekcesi_gerekir_mi(sonuc_->plan, anahtar, tarih);
}

TasimaSonucu DuzenlemeOturumu::tasi(const QString& anahtar, const QDate& tarih, const QTime& saat,
                                    const QString& gerekce)
{
    if (!sonuc_)
        throw HizmetHatasi(u"Taşınacak oturum bulunamadı."_s);
    // Comes before the move because it may renew the findings passed as the earlier state; the
    // blockers in them are the ones the move may keep.
    const DuzenlemeBaglami& b = baglam();
    const PlanAnlikGoruntusu once = plan_anlik_goruntusu(sonuc_->plan);
    TasimaSonucu sonuc = oturum_tasi(b, sonuc_->ihlaller, sonuc_->plan, anahtar, tarih, saat, gerekce);
    // A move that was taken back leaves the undo and redo stacks and the unsaved flag as they
    // were.
    if (sonuc.uygulandi)
        duzenlendi(once, sonuc.ihlaller);
    return sonuc;
}

QList<GorevliAdayi> DuzenlemeOturumu::gorevli_adaylari(const QString& anahtar, cekirdek::GorevRolu rol,
                                                       int degisecek_kimlik) const
{
    if (!sonuc_)
        throw HizmetHatasi(u"Oturum bulunamadı."_s);
    // Goes to the database directly rather than through the cached context, so the method can stay
    // const.
    return hizmet::gorevli_adaylari(vt_, sonuc_->plan, anahtar, rol, degisecek_kimlik);
}

TasimaSonucu DuzenlemeOturumu::gorevli_degistir(const QString& anahtar, int eski_kimlik, int yeni_kimlik,
                                                const QString& gerekce, const QString& onay_no, bool es_oturuma_da)
{
    const cekirdek::Oturum* oturum = sonuc_ ? sonuc_->plan.oturum_bul(anahtar) : nullptr;
    if (oturum == nullptr)
        throw HizmetHatasi(u"Oturum bulunamadı."_s);
    // The lock of this one session decides the path, unlike the repairs below, which ask
    // kesin_mi() about the whole plan.
    if (oturum->kilitli_mi) {
        // The change on a final plan is written by plan id and followed by a reload, which would
        // drop unsaved work in memory.
        if (!plan_id_ || kaydedilmemis_)
            throw HizmetHatasi(u"Kesinleşmiş planda görevli değiştirmeden önce planı kaydedin."_s);
        TasimaSonucu sonuc = kesin_plan_gorevli_degistir(vt_, *plan_id_, anahtar, eski_kimlik, yeni_kimlik, onay_no,
                                                         gerekce, es_oturuma_da);
        if (sonuc.uygulandi)
            kesin_plani_tazele();
        return sonuc;
    }
    const DuzenlemeBaglami& b = baglam();
    const PlanAnlikGoruntusu once = plan_anlik_goruntusu(sonuc_->plan);
    TasimaSonucu sonuc = hizmet::gorevli_degistir(b, sonuc_->ihlaller, sonuc_->plan, anahtar, eski_kimlik, yeni_kimlik,
                                                  gerekce, es_oturuma_da);
    if (sonuc.uygulandi)
        duzenlendi(once, sonuc.ihlaller);
    return sonuc;
}

TasimaSonucu DuzenlemeOturumu::yedekleri_uygula(const GorevliYoklugu& yokluk, const QList<YedekSecimi>& secimler,
                                                const QString& onay_no)
{
    if (!sonuc_)
        throw HizmetHatasi(u"Değiştirilecek plan yok."_s);
    if (kesin_mi()) {
        // kesin_mi() is true only for a saved plan, and a saved plan has an id, so plan_id_ can be
        // read without a check of its own.
        TasimaSonucu sonuc = kesin_planda_yedekleri_uygula(vt_, *plan_id_, yokluk, secimler, onay_no);
        if (sonuc.uygulandi)
            kesin_plani_tazele();
        return sonuc;
    }
    const DuzeltilmisPlan duzeltme =
        hizmet::yedekleri_uygula(vt_, sonuc_->plan, yokluk, secimler, sonuc_->yukseltilen_sinirlar);
    // Does nothing when the repair was not applied; the result is still returned so the caller can
    // show why.
    duzeltmeyi_al(duzeltme);
    return duzeltme.sonuc;
}

SalonKaybiSonucu DuzenlemeOturumu::salon_kaybini_uygula(const SalonKaybi& kayip, const QString& onay_no,
                                                        const QString& gerekce)
{
    if (!sonuc_)
        throw HizmetHatasi(u"Değiştirilecek plan yok."_s);
    if (kesin_mi()) {
        SalonKaybiSonucu sonuc = kesin_planda_salon_kaybini_duzelt(vt_, *plan_id_, kayip, onay_no, gerekce);
        if (sonuc.duzeltme.sonuc.uygulandi)
            kesin_plani_tazele();
        return sonuc;
    }
    SalonKaybiSonucu sonuc = salon_kaybini_duzelt(vt_, sonuc_->plan, kayip, sonuc_->yukseltilen_sinirlar);
    duzeltmeyi_al(sonuc.duzeltme);
    return sonuc;
}

void DuzenlemeOturumu::duzeltmeyi_al(const DuzeltilmisPlan& duzeltme)
{
    if (!duzeltme.sonuc.uygulandi)
        return;
    const PlanAnlikGoruntusu once = plan_anlik_goruntusu(sonuc_->plan);
    // Only what a snapshot holds is carried over: date, time, halls, weekend reason and
    // assignments. Other fields of the repaired copy are not taken.
    plani_geri_yukle(sonuc_->plan, plan_anlik_goruntusu(duzeltme.plan));
    duzenlendi(once, duzeltme.sonuc.ihlaller);
}

void DuzenlemeOturumu::kesin_plani_tazele()
{
    // The snapshot must precede yukle(), which replaces the plan. No undo entry is made, since the
    // change is already stored.
    const PlanAnlikGoruntusu once = plan_anlik_goruntusu(sonuc_->plan);
    yukle(*plan_id_);
    degisenler_ = farkli_oturumlar(once, plan_anlik_goruntusu(sonuc_->plan));
}

// Called after the plan has changed, with `once` taken before it; the difference is computed
// against the plan as it now stands.
void DuzenlemeOturumu::duzenlendi(const PlanAnlikGoruntusu& once, QList<Ihlal> ihlaller)
{
    geri_yigini_.append(once);
    // Redo states were reached from a state this edit has left, so restoring one would silently
    // discard the edit.
    ileri_yigini_.clear();
    kaydedilmemis_ = true;
    sonuc_->ihlaller = std::move(ihlaller);
    degisenler_ = farkli_oturumlar(once, plan_anlik_goruntusu(sonuc_->plan));
}

bool DuzenlemeOturumu::geri_al()
{
    return yigindan_yukle(geri_yigini_, ileri_yigini_);
}

bool DuzenlemeOturumu::ileri_al()
{
    return yigindan_yukle(ileri_yigini_, geri_yigini_);
}

// Moves one step from `kaynak` to `karsi`. With states S0, S1 and S2 after two edits, the undo
// stack is S0, S1; undoing puts S2 on the redo stack, restores S1 and leaves S0.
bool DuzenlemeOturumu::yigindan_yukle(QList<PlanAnlikGoruntusu>& kaynak, QList<PlanAnlikGoruntusu>& karsi)
{
    if (kaynak.isEmpty() || !sonuc_)
        return false;
    const PlanAnlikGoruntusu simdiki = plan_anlik_goruntusu(sonuc_->plan);
    const PlanAnlikGoruntusu hedef = kaynak.takeLast();
    karsi.append(simdiki);
    plani_geri_yukle(sonuc_->plan, hedef);
    // Set even when the restored state equals the saved one, since the states are not compared
    // with the stored plan.
    kaydedilmemis_ = true;
    // Snapshots hold no findings, so the restored plan is judged anew against the current context.
    sonuc_->ihlaller = baglam().dogrula(sonuc_->plan);
    degisenler_ = farkli_oturumlar(simdiki, hedef);
    return true;
}

// ---- storing ------------------------------------------------------------------------------

std::optional<qint64> DuzenlemeOturumu::kaydet(const Onay& yerine_gecsin_mi)
{
    if (!sonuc_)
        return std::nullopt;
    qint64 kimlik = 0;
    try {
        kimlik = plan_kaydet(vt_, *sonuc_, plan_id_);
    } catch (const PlanBulunamadi&) {
        // Refusing leaves the plan unsaved with its undo history intact. Agreeing saves again
        // without the old id, so the missing plan is no longer looked for.
        if (!yerine_gecsin_mi())
            return std::nullopt;
        kimlik = plan_kaydet(vt_, *sonuc_);
    }
    plan_id_ = kimlik;
    kaydedilmemis_ = false;
    // A save ends the undo history: edits made before it can no longer be taken back.
    geri_yigini_.clear();
    ileri_yigini_.clear();
    return kimlik;
}

void DuzenlemeOturumu::kesinlestir(const QString& onay_no)
{
    if (!sonuc_ || !plan_id_)
        throw HizmetHatasi(u"Kesinleştirmeden önce planı kaydedin."_s);
    if (kaydedilmemis_)
        throw HizmetHatasi(u"Önce değişiklikleri kaydedin."_s);
    try {
        plan_kesinlestir(vt_, *plan_id_, onay_no);
    } catch (const PlanBulunamadi&) {
        // If this reload fails too, its own exception leaves the method instead of PlanBulunamadi.
        yeniden_yukle();
        throw;
    }
    // Finalising works on the stored plan by id only, so the copy in memory has to be loaded again
    // to show the result.
    yukle(*plan_id_);
}

} // namespace hizmet
