#pragma once

// The summary of the plan on screen under the parameters: chips of its size, findings and
// saved state, and the planner's first notes.

#include <QStringList>
#include <QWidget>

class QLabel;

namespace hizmet {
class DuzenlemeOturumu;
} // namespace hizmet

namespace arayuz {
class AkisDuzeni;
} // namespace arayuz

namespace arayuz::sayfalar {

class PlanOzeti : public QWidget {
    Q_OBJECT
public:
    explicit PlanOzeti(QWidget* parent = nullptr);

    /// Writes the summary of the session's plan; empty without a plan.
    void tazele(const hizmet::DuzenlemeOturumu& oturum);
    /// The chips' texts, in order.
    QStringList cip_metinleri() const;

private:
    void cipleri_kur(const hizmet::DuzenlemeOturumu& oturum);
    void notlari_yaz(const hizmet::DuzenlemeOturumu& oturum);

    /// The chips wrap onto a second row: with the quality figures they pass a laptop's width.
    AkisDuzeni* cipler_;
    QLabel* notlar_;
};

} // namespace arayuz::sayfalar
