#pragma once

#include "arayuz/tablo.h"

#include <QApplication>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <functional>

class QPushButton;
class QWidget;

namespace arayuz {
class Bildirim;
class Uygulama;
} // namespace arayuz

namespace arayuz::test {

/// Runs the event loop until `kosul` holds or `sure_ms` passes; returns the last answer.
bool bekle(const std::function<bool()>& kosul, int sure_ms = 60'000);

/// The text a tool tip of `ipucu` shows: Qt renders it as rich text when it looks like markup.
QString gorunen_ipucu(const QString& ipucu);

/// Text of the window's notice, or empty while it is hidden.
QString bildirim_metni(const Uygulama& uyg);
/// Clicks the action button of the notice; fails the test when it has none.
void bildirim_eylemi(const Uygulama& uyg);
/// The action button of the notice.
QPushButton* bildirim_dugmesi(const Bildirim& bildirim);

/// The rectangle of `w` in its window's coordinates.
QRect penceredeki_yeri(const QWidget* w);
/// A point of `w` (in its window's coordinates) that the notice covers outside its action
/// button; fails the test when the notice does not cover `w`.
QPoint bildirim_altinda(const Bildirim& bildirim, const QWidget* w);
/// Clicks at `nokta` of the window of `w` as the window system does: the widget on top there gets it.
void pencerede_tikla(const QWidget* w, const QPoint& nokta);
/// Types through the window that has the focus, so the keys reach its focused widget.
void yaz(const QString& metin);

/// Runs `islem` on the modal dialog of type T as soon as it is open.
template <typename T>
void acilinca(std::function<void(T&)> islem)
{
    auto* zamanlayici = new QTimer;
    QObject::connect(zamanlayici, &QTimer::timeout, zamanlayici, [zamanlayici, islem] {
        if (auto* p = qobject_cast<T*>(QApplication::activeModalWidget())) {
            zamanlayici->deleteLater();
            zamanlayici->stop();
            islem(*p);
        }
    });
    zamanlayici->start(10);
}

/// Selects the rows with these keys (and only them).
void satirlari_sec(Tablo* tablo, const QList<QVariant>& anahtarlar);
/// Texts of one column over the visible rows, in view order.
QStringList sutun_metinleri(const Tablo* tablo, int sutun);

} // namespace arayuz::test
