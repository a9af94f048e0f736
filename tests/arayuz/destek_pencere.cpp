/*
 * Gives window tests a main window on a temporary data folder, automatic answers to message boxes
 * and widget lookup by text. The answering runs from a timer, because a modal box keeps the
 * calling test waiting in its own event loop. A failed lookup marks the test as failed but still
 * returns null, so the caller must not use the result unchecked.
 */
#include "destek_pencere.h"

#include "arayuz/gunluk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace arayuz::test {

KutuYanitlayici::KutuYanitlayici(QStringList yanitlar) : yanitlar_(std::move(yanitlar))
{
    connect(&zamanlayici_, &QTimer::timeout, this, &KutuYanitlayici::yokla);
    zamanlayici_.start(10);
}

void KutuYanitlayici::yokla()
{
    auto* kutu = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (kutu == nullptr || !kutu->isVisible())
        return;
    kutular.append({kutu->windowTitle(), kutu->text()});
    // An answer is used up per box, even if no button matches. With the single answer "Evet", the
    // first box gets "Evet" and the second "Tamam".
    const QString yanit = yanitlar_.isEmpty() ? u"Tamam"_s : yanitlar_.takeFirst();
    for (QAbstractButton* dugme_ : kutu->buttons()) {
        if (dugme_->text() == yanit) {
            dugme_->click();
            return;
        }
    }
    // Without a matching button the box is dismissed, so the test does not hang.
    kutu->reject();
}

PencereOrtami::PencereOrtami()
{
    // Set before the window is built.
    qputenv("KELVORA_VERI_KLASORU", klasor_.path().toUtf8());
    QApplication::setQuitOnLastWindowClosed(false);
    UygulamaSecenekleri secenekler;
    secenekler.gocler_klasoru = QStringLiteral(KELVORA_GOCLER_KAYNAK);
    uyg_ = std::make_unique<Uygulama>(std::move(secenekler));
}

PencereOrtami::~PencereOrtami()
{
    // The window goes before the log is closed; the temporary folder, a member, is removed after
    // this body.
    uyg_.reset();
    gunluk_kapat();
    qunsetenv("KELVORA_VERI_KLASORU");
}

namespace {

/// The first child of type T whose `metin` equals `aranan`.
template <typename T, typename Metin>
T* cocuk_bul(const QWidget* ust, const QString& aranan, Metin metin, const char* ne)
{
    for (T* cocuk : ust->findChildren<T*>()) {
        if (metin(cocuk) == aranan)
            return cocuk;
    }
    ADD_FAILURE() << "no " << ne << ' ' << aranan.toStdString();
    return nullptr;
}

} // namespace

QPushButton* dugme_bul(const QWidget* ust, const QString& metin)
{
    return cocuk_bul<QPushButton>(
        ust, metin, [](const QPushButton* d) { return d->text(); }, "button");
}

QLineEdit* alan_bul(const QWidget* ust, const QString& yer_tutucu)
{
    return cocuk_bul<QLineEdit>(
        ust, yer_tutucu, [](const QLineEdit* a) { return a->placeholderText(); }, "field");
}

bool dizustu_boyutunda_goster(Uygulama& uyg)
{
    // The test screen is small, so the window would start maximised to it.
    uyg.setWindowState(Qt::WindowNoState);
    uyg.resize(1326, 688);
    uyg.show();
    const bool cizildi = QTest::qWaitForWindowExposed(&uyg);
    QApplication::processEvents();
    // The size check catches a window that could not take the requested size.
    return cizildi && uyg.size() == QSize(1326, 688);
}

} // namespace arayuz::test
