#pragma once

#include <QString>

namespace arayuz {
class Uygulama;
} // namespace arayuz

namespace arayuz::test {

/// The text of the window's notice as last shown; empty while none has been shown.
QString son_bildirim(const Uygulama& uyg);

} // namespace arayuz::test
