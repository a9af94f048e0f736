#pragma once

// The base of every dialog: a modal window bound to the main window and its database, with
// error and warning boxes over itself. Dialogs write no SQL and apply no rule; they call the
// services and show what comes back.

#include "arayuz/arka_plan.h"
#include "cekirdek/modeller.h"

#include <QDialog>
#include <QPointer>
#include <QSize>
#include <QString>

#include <exception>
#include <utility>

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
    /// Runs `is_` in the background. The callbacks run only while the dialog still exists:
    /// one closed meanwhile gets nothing, while the work itself still finishes.
    template <typename Is, typename Bitince, typename Hatada>
    void arka_planda_calistir(Is is_, Bitince bitince, Hatada hatada)
    {
        QPointer<Pencere> bu(this);
        arka_planda(
            std::move(is_),
            [bu, bitince = std::move(bitince)](auto&&... sonuc) mutable {
                if (bu)
                    bitince(std::forward<decltype(sonuc)>(sonuc)...);
            },
            [bu, hatada = std::move(hatada)](std::exception_ptr h) mutable {
                if (bu)
                    hatada(std::move(h));
            });
    }

    /// Vertical layout: margins 20, 18, 20, 16; spacing 12.
    QVBoxLayout* const duzen;
};

} // namespace arayuz
