/*
 * Reads the notice's label even while the notice is hidden, giving an empty string when either is
 * missing.
 */
#include "destek_bildirim.h"

#include "arayuz/bildirim.h"
#include "arayuz/uygulama.h"

#include <QLabel>

namespace arayuz::test {

QString son_bildirim(const Uygulama& uyg)
{
    const auto* bildirim = uyg.findChild<Bildirim*>();
    const auto* metin = bildirim ? bildirim->findChild<QLabel*>() : nullptr;
    return metin ? metin->text() : QString();
}

} // namespace arayuz::test
