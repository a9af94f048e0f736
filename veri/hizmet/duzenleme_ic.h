#pragma once

// The steps of plan editing that the other editing services share: judging a change against
// the blockers the plan already had, replacing a person in memory, proctors following their
// session's halls and writing approved assignee changes of a final plan.

#include "cekirdek/modeller.h"
#include "veri/baglanti.h"
#include "veri/hizmet/duzenleme.h"
#include "veri/hizmet/plan.h"
#include "veri/veritabani.h"

#include <QList>
#include <QString>

#include <functional>

namespace hizmet::ic {

/// The plan's context and the blockers it had, read once: later changes touch only the plan in
/// memory, so the stored data is the same before and after them.
class Yargic {
public:
    Yargic(const veri::Veritabani& vt, const cekirdek::Plan& plan, const KisiselSinirlar& sinirlar);

    /// Validates the changed plan; new blockers take the change back with `geri_al`.
    TasimaSonucu yargila(const cekirdek::Plan& plan, const std::function<void()>& geri_al) const;
    const PlanBaglami& baglam() const { return baglam_.plan; }

private:
    DuzenlemeBaglami baglam_;
    QList<cekirdek::Ihlal> onceki_;
};

/// One replaced assignment: the session and the assignment before and after.
struct GorevDegisimi {
    QString anahtar;
    cekirdek::Gorevlendirme eski;
    cekirdek::Gorevlendirme yeni;
};

/// Replaces the old person by the new one in the session and, with `es_oturuma_da`, in the
/// sessions of the same exam unit: at most the first matching assignment of each.
QList<GorevDegisimi> gorevliyi_degistir(cekirdek::Plan& plan, const cekirdek::Oturum& oturum, int eski_kimlik,
                                        int yeni_kimlik, const QString& gerekce, bool es_oturuma_da);
/// Gives the proctors of the session the halls of `yeni`.
void gozcu_salonlarini_uydur(QList<cekirdek::Gorevlendirme>& gorevler, const QString& anahtar, const QList<int>& yeni);
/// Writes approved changes of a final plan's assignees, with their change records and audit
/// entries, all under one time stamp.
void kesin_degisimleri_yaz(veri::Baglanti& b, qint64 plan_id, const QList<GorevDegisimi>& degisimler,
                           const QString& onay_no, const QString& gerekce);
/// The trimmed approval number and reason of a change on a final plan; fails when either is empty.
std::pair<QString, QString> onay_ve_gerekce(const QString& onay_no, const QString& gerekce);

} // namespace hizmet::ic
