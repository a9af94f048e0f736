#include "destek_pencere.h"

#include "arayuz/gunluk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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
    const QString yanit = yanitlar_.isEmpty() ? u"Tamam"_s : yanitlar_.takeFirst();
    for (QAbstractButton* dugme_ : kutu->buttons()) {
        if (dugme_->text() == yanit) {
            dugme_->click();
            return;
        }
    }
    kutu->reject();
}

PencereOrtami::PencereOrtami()
{
    qputenv("KELVORA_VERI_KLASORU", klasor_.path().toUtf8());
    QApplication::setQuitOnLastWindowClosed(false);
    UygulamaSecenekleri secenekler;
    secenekler.gocler_klasoru = QStringLiteral(KELVORA_GOCLER_KAYNAK);
    uyg_ = std::make_unique<Uygulama>(std::move(secenekler));
}

PencereOrtami::~PencereOrtami()
{
    uyg_.reset();
    gunluk_kapat();
    qunsetenv("KELVORA_VERI_KLASORU");
}

QPushButton* dugme_bul(const QWidget* ust, const QString& metin)
{
    for (QPushButton* d : ust->findChildren<QPushButton*>()) {
        if (d->text() == metin)
            return d;
    }
    ADD_FAILURE() << "no button " << metin.toStdString();
    return nullptr;
}

} // namespace arayuz::test
