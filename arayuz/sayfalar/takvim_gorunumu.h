#pragma once

// How the plan page shows its calendar: one-line cards and the fitted overview, two checkable
// buttons whose state the settings keep from one start to the next.

#include <QWidget>

class QPushButton;
class QSettings;

namespace arayuz {
class SurukleBirakTakvim;
} // namespace arayuz

namespace arayuz::sayfalar {

class TakvimGorunumu : public QWidget {
    Q_OBJECT
public:
    explicit TakvimGorunumu(QSettings& ayarlar, QWidget* parent = nullptr);

    bool kisa_mi() const;
    bool sigdir_mi() const;
    /// Shows `takvim` as chosen.
    void uygula(SurukleBirakTakvim& takvim) const;

Q_SIGNALS:
    /// The user changed a choice; it is already stored.
    void degisti();

private:
    QPushButton* dugme_kur(const QString& metin, const QString& ipucu, const QString& simge_adi, const QString& ayar);

    QSettings& ayarlar_;
    QPushButton* kisa_;
    QPushButton* sigdir_;
};

} // namespace arayuz::sayfalar
