#pragma once

// Shell widgets shared by every screen. The theme styles them through their object names
// and the dynamic property "tur"; nothing here sets a colour of its own except from RENK.

#include "arayuz/akis_duzeni.h"
#include "arayuz/arka_plan.h"
#include "arayuz/bildirim.h"
#include "arayuz/iletisim.h"
#include "arayuz/mesgul_ortusu.h"
#include "arayuz/palet.h"
#include "arayuz/simgeler.h"

#include <QFrame>
#include <QList>
#include <QMargins>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <optional>
#include <variant>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace arayuz {

/// Push button with `metin`. `tur` ("ana", "tehlike", "metin", "serit") is set as the
/// property "tur" when not empty; `simge_adi` adds an icon in the kind's colour;
/// a click calls `tiklaninca`.
QPushButton* dugme(const QString& metin, const QString& tur = {}, const QString& simge_adi = {},
                   const QString& ipucu = {}, std::function<void()> tiklaninca = {});

/// Combo box filled with `ogeler`, sized to its contents and never narrower than `en_az` characters.
QComboBox* secim_kutusu(const QStringList& ogeler = {}, int en_az = 10);

/// Mouse-selectable label showing `metin` as plain text (names and reasons come from files
/// and users); `ad` becomes the object name when given; `sar` turns on word wrap.
QLabel* etiket(const QString& metin = {}, const QString& ad = {}, bool sar = false);
/// `metin` as a tool tip that shows it literally. Qt renders a tip as rich text when it looks
/// like markup, and names, reasons and findings come from files and users: such a text is
/// escaped, line breaks kept; any other text is returned unchanged.
QString duz_ipucu(const QString& metin);
/// A muted `etiket` (object name "Soluk") for explanations and counters.
QLabel* soluk(const QString& metin = {}, bool sar = false);

/// Chip label (object name "Cip") of kind `tur`: empty, "engel", "uyari" or "basari".
QLabel* cip(const QString& metin = {}, const QString& tur = {});

/// Sets a dynamic property and re-polishes the widget so the style sheet applies it at once.
void turu_ayarla(QWidget* bilesen, const char* ozellik, const QVariant& deger);

/// An item of `yatay`: a widget, an integer (becomes a stretch of factor 1) or nullptr (skipped).
using YatayOge = std::variant<QWidget*, int>;

/// Horizontal row with zero margins holding the items in order.
QHBoxLayout* yatay(std::initializer_list<YatayOge> ogeler, int bosluk = 8);

/// A plain label and a control side by side, moving as one inside a flow layout.
QWidget* etiketli(const QString& etiket_metni, QWidget* kontrol);

/// Container whose layout is an AkisDuzeni holding `bilesenler` in order.
QWidget* akis(const QList<QWidget*>& bilesenler, int bosluk = 10);

/// Frameless scroll area around a long form; the content takes the area's width and the
/// object name "KaydirmaIci".
QScrollArea* kaydirilabilir(QWidget* icerik);

/// Horizontal separator line in the `cizgi` colour.
QFrame* ayrac();

/// Card frame with an optional title and wrapping description, followed by whatever the
/// page adds with `ekle`.
class Kart : public QFrame {
    Q_OBJECT
public:
    explicit Kart(const QString& baslik = {}, const QString& aciklama = {}, QWidget* parent = nullptr,
                  const QMargins& kenar = QMargins(18, 16, 18, 16));

    /// Appends a widget or a layout to the card's layout with stretch `uzat`.
    void ekle(QWidget* oge, int uzat = 0);
    void ekle(QLayout* oge, int uzat = 0);

    QVBoxLayout* duzen() const { return duzen_; }
    /// Title label ("KartBaslik"); nullptr when the card has no title.
    QLabel* baslik_etiketi() const { return baslik_etiketi_; }
    /// Description label ("KartAlt"); nullptr when the card has no description.
    QLabel* aciklama_etiketi() const { return aciklama_etiketi_; }

private:
    QVBoxLayout* duzen_;
    QLabel* baslik_etiketi_ = nullptr;
    QLabel* aciklama_etiketi_ = nullptr;
};

/// Kind of a banner; decides its icon and, through the property "tur", its colours.
enum class SeritTuru { Bilgi, Uyari, Engel, Basari };

/// The kind's value of the property "tur": "bilgi", "uyari", "engel" or "basari".
QString serit_turu_metni(SeritTuru tur);

/// In-page banner of one kind with an icon, plain text, a row of buttons and optionally a
/// close button. Hidden while its text is empty.
class Serit : public QFrame {
    Q_OBJECT
public:
    explicit Serit(const QString& metin = {}, SeritTuru tur = SeritTuru::Bilgi, bool kapatilabilir = false,
                   QWidget* parent = nullptr);

    /// Sets the kind: icon and property "tur".
    void turu_ayarla(SeritTuru tur);
    /// Sets the text (and the kind when given); shows the banner for a text, hides it for none.
    void ayarla(const QString& metin, std::optional<SeritTuru> tur = std::nullopt);
    /// Adds a button of kind "serit" to the button row and returns it.
    QPushButton* dugme_ekle(const QString& metin, std::function<void()> tiklaninca);

    QString metin() const;
    SeritTuru tur() const { return tur_; }
    QHBoxLayout* dugmeler() const { return dugmeler_; }

Q_SIGNALS:
    /// The close button hid the banner.
    void kapandi();

private:
    QLabel* simge_etiketi_;
    QLabel* metin_etiketi_;
    QHBoxLayout* dugmeler_;
    SeritTuru tur_ = SeritTuru::Bilgi;
};

} // namespace arayuz
