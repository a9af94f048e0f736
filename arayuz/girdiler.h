#pragma once

// The input fields every form uses: the search box with a short typing delay, the date field
// that may be left empty and the time field with its parser.

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimer>

#include <optional>

namespace veri {
class Veritabani;
} // namespace veri

namespace arayuz {

/// A search field whose `degisti` fires once typing has paused.
class AramaKutusu : public QLineEdit {
    Q_OBJECT
public:
    /// Milliseconds after the last change before `degisti` fires.
    static constexpr int GECIKME_MS = 150;

    explicit AramaKutusu(const QString& yer_tutucu = QStringLiteral("Ara…"), QWidget* parent = nullptr);

    /// Never narrower than its whole placeholder beside the search icon and the clear button:
    /// a cut one hides what the field searches.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    /// The full current text, 150 ms after the last change.
    void degisti(const QString& metin);

private:
    QTimer zamanlayici_;
};

/// A date field in gg.aa.yyyy form. One that may be empty marks emptiness with the date
/// BOS, which is also its minimum and shows as a blank; Delete empties it. A date can be typed
/// whole (also with "/" or "-", or as an ISO date); it is taken on Enter or when the field loses
/// focus, and a text that is no date is reported in an error box and the field shows its
/// previous date again.
class TarihAlani : public QDateEdit {
    Q_OBJECT
public:
    static inline const QDate BOS{2000, 1, 1};

    /// Starts at `baslangic`; without one, empty when it may be, otherwise today.
    explicit TarihAlani(const std::optional<QDate>& baslangic = std::nullopt, bool bos_olabilir = false,
                        QWidget* parent = nullptr);

    /// The date, or absent when the field may be empty and is. A typed text counts as soon as
    /// it reads as a date, so a save by shortcut sees it before the field loses focus.
    std::optional<QDate> tarih() const;
    /// Sets a date; absent empties a field that may be empty and sets today otherwise.
    void ayarla(const std::optional<QDate>& deger);
    bool bos_olabilir() const { return bos_olabilir_; }

protected:
    void keyPressEvent(QKeyEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void focusOutEvent(QFocusEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    QValidator::State validate(QString& metin, int& konum) const override;
    QDateTime dateTimeFromText(const QString& metin) const override;

private:
    /// Whether the text is something typed rather than the display of the current date.
    bool yaziliyor_mu() const;
    /// The date a text stands for; raises hizmet::HizmetHatasi when it is none this field takes.
    QDate coz(const QString& metin) const;
    /// Takes the typed text as the date, or reports it and shows the previous date again.
    void yaziyi_al();

    bool bos_olabilir_;
};

/// The names of the branch pool in Turkish alphabetical order, for choice boxes (the pool
/// itself keeps character-code order, which would put İngilizce after Türkçe).
QStringList brans_secenekleri(const veri::Veritabani& vt);

/// Parses a time of day typed as H:MM or HH:MM. Empty text gives absent (the whole day);
/// anything else that is not a valid time raises hizmet::HizmetHatasi.
std::optional<QTime> saat_coz(const std::optional<QString>& metin);

/// A five-character time field.
class SaatAlani : public QLineEdit {
    Q_OBJECT
public:
    explicit SaatAlani(QWidget* parent = nullptr);

    /// `saat_coz` of the text; raises hizmet::HizmetHatasi for a malformed time.
    std::optional<QTime> saat() const;
};

} // namespace arayuz
