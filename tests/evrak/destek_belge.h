#pragma once

#include "evrak/belge.h"

#include <QByteArray>
#include <QString>

#include <ostream>

namespace evrak::test {

/// A document with every kind of block the builder writes, as a duty schedule would have it.
Belge ornek_belge(bool yatay = false);

/// The bytes of a file, empty when it cannot be read.
QByteArray dosya_baytlari(const QString& yol);
/// Writes bytes to a file, creating nothing else.
void bayt_yaz(const QString& yol, const QByteArray& baytlar);

} // namespace evrak::test

/// Lets GoogleTest print texts readably in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
