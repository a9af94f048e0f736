#pragma once

// The planner's parameters on the plan page: weekends, the daily limit, how a written and a
// practical part count, the practical part's length and the slot times.

#include "cekirdek/planlayici.h"
#include "veri/hizmet/gorev.h"

#include <optional>

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace arayuz::sayfalar {

class PlanParametreFormu : public QWidget {
    Q_OBJECT
public:
    explicit PlanParametreFormu(QWidget* parent = nullptr);

    /// The parameters as entered, for the window and kind chosen, if any; slot times that
    /// cannot be read throw `GecersizDeger`.
    cekirdek::PlanParametreleri topla(const std::optional<hizmet::PlanAnahtari>& donem) const;

private:
    QCheckBox* hafta_sonu_;
    QSpinBox* gunluk_sinir_;
    QComboBox* sayim_;
    QSpinBox* uygulama_suresi_;
    QLineEdit* slot_alani_;
};

} // namespace arayuz::sayfalar
