#pragma once

// The planner's entry point: places the exam units, seats every session in halls, gives it a
// commission and proctors, validates the finished plan and returns it with its findings, or
// fails with the reasons why no plan fits. Also the preview of the daily limits that a choice
// of exam days would raise.

#include "cekirdek/dogrulama.h"
#include "cekirdek/gorevlendirme.h"
#include "cekirdek/hatalar.h"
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
    /// Distinct dates the sessions use (may be fewer than the day count found).
    int kullanilan_gun_sayisi = 0;
    /// The same notes as the plan's.
    QStringList notlar;
};

/// No plan could be made. The text is the message alone, or the message, an empty line and
/// each diagnostic on a line of its own after "• ".
class PlanlamaBasarisiz : public GecersizDeger {
public:
    explicit PlanlamaBasarisiz(const QString& mesaj, QStringList teshis = {});

    /// The message without the diagnostics.
    const QString& mesaj() const noexcept { return mesaj_; }
    /// Why no plan fits, possibly empty.
    const QStringList& teshis() const noexcept { return teshis_; }

private:
    QString mesaj_;
    QStringList teshis_;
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

/// Makes the plan of an exam window. `gunler` are the plannable days (holidays removed,
/// weekends only when allowed); `personel` the staff the plan may use; `pencere`, `tatiller`,
/// `ogretim_yili` and `onceki_gorevler` serve the validation; `baslangic_sayaclari` are the
/// duty counts of the school year's other plans; `musaitsizlikler` bind both how many may
/// serve at a place and who may. A non-zero `dugum_butcesi` replaces the search's node
/// budgets; `sure_butcesi` bounds the placement in seconds. Raises PlanlamaBasarisiz, or the
/// parameters' invalid-value error. Touches only its arguments, so any thread may call it.
PlanlamaSonucu plan_uret(const QList<SinavBirimi>& birimler, const PlanParametreleri& parametreler,
                         const QList<QDate>& gunler, const QList<Personel>& personel, const QList<Salon>& salonlar,
                         const Pencere& pencere, const QString& ogretim_yili = {},
                         const QHash<QString, QString>& ogrenci_adlari = {},
                         const GorevSayaci::Baslangic& baslangic_sayaclari = {}, bool gozcu_farkli_brans = true,
                         const QHash<int, QList<Musaitsizlik>>& musaitsizlikler = {},
                         const Tatiller& tatiller = {}, const QList<OncekiGorev>& onceki_gorevler = {},
                         std::optional<std::int64_t> dugum_butcesi = std::nullopt,
                         double sure_butcesi = ARAMA_SURE_BUTCESI_SN);

} // namespace cekirdek
