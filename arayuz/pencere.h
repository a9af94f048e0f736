#pragma once

// The base of every dialog: a modal window bound to the main window and its database, with
// error and warning boxes over itself. Dialogs write no SQL and apply no rule; they call the
// services and show what comes back.

#include "cekirdek/modeller.h"

#include <QDialog>
#include <QSize>
#include <QString>

#include <exception>

class QVBoxLayout;

namespace veri {
class Veritabani;
} // namespace veri

namespace arayuz {

class Uygulama;

/// "Komisyon üyesi" or "Gözcü".
QString rol_adi(cekirdek::GorevRolu rol);

/// The privacy hint shown wherever free text about a person is typed.
extern const QString KVKK_UYARISI;

/// A modal dialog over the main window.
class Pencere : public QDialog {
    Q_OBJECT
public:
    Pencere(Uygulama& uyg, const QString& baslik, const QSize& boyut = QSize(820, 560));

    /// An error box over the dialog with the error's text; nothing is logged.
    void hata(const QString& baslik, const std::exception& hata);
    /// A warning box over the dialog.
    void uyari(const QString& baslik, const QString& metin);

    Uygulama& uyg;
    veri::Veritabani& vt;

protected:
    /// Vertical layout: margins 20, 18, 20, 16; spacing 12.
    QVBoxLayout* const duzen;
};

} // namespace arayuz
