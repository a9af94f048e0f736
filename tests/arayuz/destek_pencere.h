#pragma once

#include "arayuz/uygulama.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

class QLineEdit;
class QPushButton;
class QWidget;

namespace arayuz::test {

/// Answers every message box that opens while it lives: records its title and text and
/// clicks the next button of `yanitlar` (then "Tamam").
class KutuYanitlayici : public QObject {
public:
    explicit KutuYanitlayici(QStringList yanitlar = {});
    QList<QPair<QString, QString>> kutular;

private:
    void yokla();

    QStringList yanitlar_;
    QTimer zamanlayici_;
};

/// A main window on a temporary data folder with every migration applied; its pages are empty.
class PencereOrtami {
public:
    PencereOrtami();
    ~PencereOrtami();

    Uygulama& uyg() const { return *uyg_; }
    /// Destroys the window with its pages and database object; the data folder stays.
    void pencereyi_yok_et() { uyg_.reset(); }

private:
    QTemporaryDir klasor_;
    std::unique_ptr<Uygulama> uyg_;
};

/// The push button of `ust` with exactly this text; fails the test when there is none.
QPushButton* dugme_bul(const QWidget* ust, const QString& metin);
/// The line edit of `ust` with exactly this placeholder; fails the test when there is none.
QLineEdit* alan_bul(const QWidget* ust, const QString& yer_tutucu);

/// Shows the window at the content size it gets on a 1366×768 screen and waits until it is
/// drawn; false when it never was.
bool dizustu_boyutunda_goster(Uygulama& uyg);

} // namespace arayuz::test
