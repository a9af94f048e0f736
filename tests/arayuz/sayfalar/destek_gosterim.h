#pragma once

#include "arayuz/uygulama.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace arayuz {
class Tablo;
} // namespace arayuz

namespace arayuz::test {

/// The text of the window's notice as last shown; empty while none has been shown.
QString son_bildirim(const Uygulama& uyg);

/// Texts of the labels directly inside `kutu`, in the order they were made.
QStringList etiket_metinleri(const QWidget* kutu);

/// The visible rows of `tablo` in view order, each the cells of `sutunlar` joined by "|".
QStringList hucreler(const Tablo* tablo, const QList<int>& sutunlar);

/// The page of step `sira`, shown first unless it is already on display (showing a page
/// reloads it, which a test wants only on purpose).
template <typename T>
T& sayfa_ac(Uygulama& uyg, int sira)
{
    if (uyg.etkin_sira() != sira)
        uyg.sayfa_goster(sira);
    return dynamic_cast<T&>(uyg.sayfa(sira));
}

} // namespace arayuz::test
