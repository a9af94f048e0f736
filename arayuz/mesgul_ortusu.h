#pragma once

#include <QFrame>
#include <QString>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace arayuz {

/// Translucent busy overlay covering its parent (the content area) while background work
/// runs; it swallows clicks meant for the page below, the step rail stays usable.
class MesgulOrtusu : public QFrame {
    Q_OBJECT
public:
    /// Starts hidden and always follows the size of `ust`.
    explicit MesgulOrtusu(QWidget* ust);

    /// Shows the overlay with `metin` and an indeterminate bar.
    void ac(const QString& metin);
    /// Sets the text; with `toplam` > 0 the bar shows deger / toplam (capped at full),
    /// otherwise it returns to the indeterminate mode.
    void ilerleme(qint64 deger, qint64 toplam, const QString& metin);
    /// Shows a button under the bar that calls `eylem` when clicked, for work the user may end
    /// early; `ac` and `kapat` remove it, and so does the click.
    void dugme_goster(const QString& metin, std::function<void()> eylem);
    /// Hides the overlay.
    void kapat();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    QLabel* metin_etiketi_;
    QProgressBar* cubuk_;
    QPushButton* dugme_;
    std::function<void()> eylem_;

    void dugmeyi_kaldir();
};

} // namespace arayuz
