#pragma once

// The side panel of the plan page: the selected session with its assignee button, and the
// rule check's findings with their filter.

#include "cekirdek/modeller.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace arayuz {
class Tablo;
} // namespace arayuz

namespace arayuz::sayfalar {

/// Least height of the rule table.
inline constexpr int KURAL_TABLOSU_EN_AZ = 130;

class PlanYanPaneli : public QWidget {
    Q_OBJECT
public:
    /// `gorevliyi_degistir` runs when the assignee button is pressed, `aksama_ac` with false for
    /// an absent teacher's button and with true for a lost hall's.
    PlanYanPaneli(std::function<void()> gorevliyi_degistir, std::function<void(bool)> aksama_ac,
                  QWidget* parent = nullptr);

    /// The selected session's lines; without them the panel tells how to select one and the
    /// assignee button is off.
    void secimi_yaz(const std::optional<QString>& metin);
    /// Shows the findings under the filter chosen.
    void ihlalleri_yukle(const QList<cekirdek::Ihlal>& ihlaller);
    /// The absence and lost-hall buttons work on the whole plan, so they need only one.
    void plan_var(bool var);

    /// The panel in the vertical scroll area the page shows it in.
    QScrollArea* kaydirma_alani_kur();

    QLabel* secim_etiketi() const { return secim_etiketi_; }
    Tablo* kural_tablosu() const { return kural_tablosu_; }

private:
    QWidget* kural_karti_kur();
    void kurallari_suz();

    QLabel* secim_etiketi_ = nullptr;
    QPushButton* gorevli_dugmesi_ = nullptr;
    QPushButton* yokluk_dugmesi_ = nullptr;
    QPushButton* salon_kaybi_dugmesi_ = nullptr;
    QComboBox* suzgec_ = nullptr;
    Tablo* kural_tablosu_ = nullptr;
};

} // namespace arayuz::sayfalar
