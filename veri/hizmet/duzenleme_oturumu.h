#pragma once

// The editing of one plan on the plan page, apart from its widgets: the plan in memory with its
// findings, undo and redo, whether it is saved, and the stored plan it came from. The stored
// data every edit is judged against is read once and kept until the database changes.

#include "cekirdek/kalite.h"
#include "cekirdek/modeller.h"
#include "cekirdek/planlayici.h"
#include "veri/hizmet/aksama.h"
#include "veri/hizmet/duzenleme.h"
#include "veri/hizmet/gorev.h"
#include "veri/veritabani.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace hizmet {

/// Asked before the session throws away work; true goes on.
using Onay = std::function<bool()>;

class DuzenlemeOturumu {
public:
    explicit DuzenlemeOturumu(veri::Veritabani vt);

    bool plan_var_mi() const { return sonuc_.has_value(); }
    /// The plan with its current findings and raised student limits; only with a plan.
    const cekirdek::PlanlamaSonucu& sonuc() const { return *sonuc_; }
    const cekirdek::Plan& plan() const { return sonuc_->plan; }
    /// The stored plan shown or last saved; absent for a plan never saved.
    const std::optional<qint64>& plan_id() const { return plan_id_; }
    /// The window whose plan is shown, once one was chosen.
    const std::optional<PlanAnahtari>& pencere() const { return pencere_; }
    bool kaydedilmemis_mi() const { return kaydedilmemis_; }
    /// The plan shown is final and saved: it takes only approved assignee changes.
    bool kesin_mi() const;
    bool geri_alinabilir_mi() const { return !geri_yigini_.isEmpty(); }
    bool ileri_alinabilir_mi() const { return !ileri_yigini_.isEmpty(); }
    bool kesinlesebilir_mi() const { return plan_var_mi() && plan_id_ && !kaydedilmemis_ && !kesin_mi(); }
    qsizetype engel_sayisi() const;
    /// The sessions whose place, halls or assignees the last edit, undo or redo changed.
    const QStringList& degisen_oturumlar() const { return degisenler_; }
    /// The plan's quality, the duties of the school year's other plans included as the context
    /// the plan was last judged against holds them; only with a plan.
    cekirdek::PlanKalitesi kalite() const;

    /// Shows the valid plan of the window, or none (also without a window). Unsaved changes are
    /// dropped only when `onay` agrees; false when it did not and the plan in memory stays.
    /// Raises HizmetHatasi when the plan cannot be read; the session then holds no plan.
    bool pencereye_gec(const std::optional<PlanAnahtari>& pencere, const Onay& onay);
    /// Loads the window's valid plan again, dropping the plan in memory. Raises HizmetHatasi
    /// when it cannot be read; the session then holds no plan.
    void yeniden_yukle();
    /// A plan just generated: unsaved, stored nowhere yet, nothing to undo.
    void uretileni_al(cekirdek::PlanlamaSonucu sonuc);
    /// Validates the plan again when the stored data changed since it was last judged.
    void tazele();

    bool hafta_sonu_gerekcesi_gerekir_mi(const QString& anahtar, const QDate& tarih) const;
    /// Moves the session; a kept move can be undone and empties the redo list.
    TasimaSonucu tasi(const QString& anahtar, const QDate& tarih, const QTime& saat, const QString& gerekce = {});
    QList<GorevliAdayi> gorevli_adaylari(const QString& anahtar, cekirdek::GorevRolu rol, int degisecek_kimlik) const;
    /// On a draft the change stays in memory and can be undone; on a final plan it is stored
    /// under the approval number and the plan is loaded again.
    TasimaSonucu gorevli_degistir(const QString& anahtar, int eski_kimlik, int yeni_kimlik, const QString& gerekce,
                                  const QString& onay_no = {}, bool es_oturuma_da = true);
    /// Replaces the chosen duties of an absent person. On a draft they make one edit, undone
    /// as a whole; on a final plan they are stored under the approval number and the plan is
    /// loaded again.
    TasimaSonucu yedekleri_uygula(const GorevliYoklugu& yokluk, const QList<YedekSecimi>& secimler,
                                  const QString& onay_no = {});
    /// Repairs the plan after a hall loss, as `yedekleri_uygula` does: one edit on a draft, the
    /// stored hall changes of a final plan under the approval number and reason.
    SalonKaybiSonucu salon_kaybini_uygula(const SalonKaybi& kayip, const QString& onay_no = {},
                                          const QString& gerekce = {});
    bool geri_al();
    bool ileri_al();

    /// Saves the plan as its window's draft. When the stored plan it came from was replaced or
    /// deleted elsewhere meanwhile, it replaces theirs only when `yerine_gecsin_mi` agrees;
    /// absent when it did not.
    std::optional<qint64> kaydet(const Onay& yerine_gecsin_mi);
    /// Finalises the saved plan and loads it back. When it was replaced or deleted elsewhere the
    /// window's valid plan is loaded instead and PlanBulunamadi passes on.
    void kesinlestir(const QString& onay_no);

private:
    /// The context for the plan, read again when it is missing, the database changed or the
    /// plan's window or raised limits differ; reading it again also judges the plan again.
    const DuzenlemeBaglami& baglam();
    void yukle(qint64 kimlik);
    void bosalt();
    /// After a kept edit from the state `once`.
    void duzenlendi(const PlanAnlikGoruntusu& once, QList<cekirdek::Ihlal> ihlaller);
    /// After a kept repair of a draft computed on a copy of the plan: the copy's state becomes
    /// the plan's in one edit.
    void duzeltmeyi_al(const DuzeltilmisPlan& duzeltme);
    /// After a change stored on the final plan: loads it again and notes what changed.
    void kesin_plani_tazele();
    bool yigindan_yukle(QList<PlanAnlikGoruntusu>& kaynak, QList<PlanAnlikGoruntusu>& karsi);

    veri::Veritabani vt_;
    std::optional<cekirdek::PlanlamaSonucu> sonuc_;
    std::optional<qint64> plan_id_;
    std::optional<PlanAnahtari> pencere_;
    bool kaydedilmemis_ = false;
    QList<PlanAnlikGoruntusu> geri_yigini_;
    QList<PlanAnlikGoruntusu> ileri_yigini_;
    QStringList degisenler_;

    std::optional<DuzenlemeBaglami> baglam_;
    veri::DegisiklikDamgasi damga_;
    PlanAnahtari baglam_penceresi_;
    KisiselSinirlar baglam_sinirlari_;
};

} // namespace hizmet
