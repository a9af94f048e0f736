#pragma once

#include <QFrame>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace arayuz {

/// Self-closing notice floating near the bottom of its parent, with an optional action button.
/// One per main window; a new notice replaces the current one. It never stands in the way of the
/// page below: clicks on it reach the page, it never takes the keyboard focus, and it rises above
/// the control that holds the focus when that control lies under it.
class Bildirim : public QFrame {
    Q_OBJECT
public:
    /// Starts hidden and follows the resizes of `ust`.
    explicit Bildirim(QWidget* ust);
    ~Bildirim() override;

    /// Shows `metin` for `sure_ms` (3500 ms longer when an action callback is given).
    /// The action button appears only when both `eylem_metni` and `eylem` are given;
    /// clicking it hides the notice and then runs `eylem` once.
    void goster(const QString& metin, const QString& eylem_metni = {}, std::function<void()> eylem = {},
                int sure_ms = 4500);

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void hideEvent(QHideEvent* olay) override;

private:
    void yerlestir();
    void eylemi_calistir();

    QLabel* metin_etiketi_;
    QWidget* dugme_yeri_;
    QPushButton* eylem_dugmesi_;
    QTimer* zamanlayici_;
    std::function<void()> eylem_;
};

} // namespace arayuz
