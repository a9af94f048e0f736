#pragma once

#include "arayuz/tablo.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace arayuz {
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

/// Selects the rows with these keys (and only them).
void satirlari_sec(Tablo* tablo, const QList<QVariant>& anahtarlar);
/// Texts of one column over the visible rows, in view order.
QStringList sutun_metinleri(const Tablo* tablo, int sutun);

} // namespace arayuz::test
