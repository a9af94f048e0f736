#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace arayuz {

/// Modal Turkish message boxes. Buttons carry their Turkish texts; Qt's standard buttons are
/// not used. Every operation takes an optional parent that replaces the default for that box.
class Iletisim {
public:
    /// `ust` is the default parent window of the boxes.
    explicit Iletisim(QWidget* ust = nullptr) : ust_(ust) {}

    /// Error box with a single "Tamam".
    void hata(const QString& baslik, const QString& metin, QWidget* ust = nullptr) const;
    /// Warning box with a single "Tamam".
    void uyari(const QString& baslik, const QString& metin, QWidget* ust = nullptr) const;
    /// Information box with a single "Tamam".
    void bilgi(const QString& baslik, const QString& metin, QWidget* ust = nullptr) const;

    /// Question with the buttons `evet` and `hayir`; true only when `evet` was clicked.
    /// Escape and the close control answer `hayir`. With `uyari` the box shows a warning icon
    /// and `hayir` is the default button, so Enter does not confirm.
    bool soru(const QString& baslik, const QString& metin, const QString& evet = QStringLiteral("Evet"),
              const QString& hayir = QStringLiteral("Vazgeç"), bool uyari = false, QWidget* ust = nullptr) const;

    /// One-line text prompt; the entered text trimmed, or absent when cancelled.
    std::optional<QString> metin_iste(const QString& baslik, const QString& metin, const QString& varsayilan = {},
                                      QWidget* ust = nullptr) const;

private:
    QWidget* ebeveyn(QWidget* ust) const { return ust ? ust : ust_; }

    QWidget* ust_;
};

} // namespace arayuz
