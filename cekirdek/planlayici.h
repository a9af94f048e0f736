#pragma once

// The planner's entry point: places the exam units, seats every session in halls, gives it a
// commission and proctors, validates the finished plan and returns it with its findings, or
// fails with the reasons why no plan fits. Also the preview of the daily limits that a choice
// of exam days would raise.

#include "cekirdek/dogrulama.h"
#include "cekirdek/gorevlendirme.h"
#include "cekirdek/hatalar.h"
#include "cekirdek/iyilestirme.h"
#include "cekirdek/modeller.h"
#include "cekirdek/takvim.h"
#include "cekirdek/talep.h"
#include "cekirdek/yerlesim.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace cekirdek {

/// A finished plan with its validation.
struct PlanlamaSonucu {
    /// Sessions and assignments, with the notes.
    Plan plan;
    /// Findings of the validation of the finished plan.
    QList<Ihlal> ihlaller;
    /// Raised personal daily limits used, by student key.
    std::map<QString, int> yukseltilen_sinirlar;
    /// What the improvement after the first plan did.
    IyilestirmeSayaci iyilestirme;
};

/// Everything one planning run needs. The plan service fills it field by field from the
/// database; a field left alone keeps its default.
struct PlanlamaGirdisi {
    /// What to plan.
    QList<SinavBirimi> birimler;
    /// The user's answers.
    PlanParametreleri parametreler;
    /// The plannable days of the window: holidays removed, weekends only when allowed.
    QList<QDate> gunler;
    /// The staff the plan may use (the active staff).
    QList<Personel> personel;
    QList<Salon> salonlar;
    /// The window, for validation.
    Pencere pencere;
    /// Holidays, for validation only: `gunler` already leaves them out.
    Tatiller tatiller;
    /// Binds both how many may serve at a place and who may.
    QHash<int, QList<Musaitsizlik>> musaitsizlikler;
    /// The school year's duties in other plans, for the yearly counter check.
    QList<OncekiGorev> onceki_gorevler;
    /// Duty counts (commission, proctor) of the school year's other plans, by staff id.
    GorevSayaci::Baslangic baslangic_sayaclari;
    /// School year, for validation.
    QString ogretim_yili;
    /// Student labels by student key, used in messages.
    QHash<QString, QString> ogrenci_adlari;
    /// Proctors of another branch than the exam's are preferred, with a note when too few.
    bool gozcu_farkli_brans = true;
    /// A node budget replacing the search's built-in ones.
    std::optional<std::int64_t> dugum_butcesi;
    /// Seconds the placement may take.
    double sure_butcesi = ARAMA_SURE_BUTCESI_SN;
    /// Candidate moves the improvement after the first plan may test; 0 keeps the first plan.
    std::int64_t iyilestirme_butcesi = IYILESTIRME_YINELEME_BUTCESI;
    /// Progress reports and the early stop of the improvement.
    IyilestirmeDenetimi iyilestirme_denetimi{};
};

/// What one choice of exam days does to the students' daily limits.
struct SinirOnizlemesi {
    int gun_sayisi = 0;
    /// Raised daily limit by student key.
    std::map<QString, int> yukseltilen;
    int slot_sayisi = 0;

    int etkilenen_ogrenci_sayisi() const;
    /// The highest raised limit, 0 when nobody is raised.
    int en_yuksek_sinir() const;
    /// No raised limit exceeds the daily ceiling for the slots of a day.
    bool uygulanabilir_mi() const;
    /// One line for the load-analysis dialog.
    QString ozet() const;
};

/// One preview per distinct day option, ascending. Never fails for the daily ceiling.
QList<SinirOnizlemesi> sinir_onizlemesi(const YukOzeti& ozet, const QList<int>& gun_secenekleri, int slot_sayisi);

/// Makes the plan of an exam window. Raises PlanlamaBasarisiz, or the parameters'
/// invalid-value error. Touches only its input, so any thread may call it.
PlanlamaSonucu plan_uret(const PlanlamaGirdisi& girdi);

} // namespace cekirdek
