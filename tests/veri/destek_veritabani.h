#pragma once

#include "veri/veritabani.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <ostream>

namespace veri::test {

/// A temporary folder holding one database file `kelvora.db`; removed with the object.
class GeciciVeritabani {
    QTemporaryDir klasor_; // declared first: the database path lives in it

public:
    explicit GeciciVeritabani(std::chrono::milliseconds bekleme = std::chrono::seconds(MESGUL_ZAMAN_ASIMI_SN));

    QString klasor() const { return klasor_.path(); }
    QString yol() const { return klasor_.filePath(QStringLiteral("kelvora.db")); }
    Veritabani vt;
};

/// Writes `icerik` to `klasor`/`ad` (UTF-8), creating the folder.
void dosya_yaz(const QString& klasor, const QString& ad, const QString& icerik);
/// The bytes of a file, empty when it does not exist.
QByteArray dosya_baytlari(const QString& yol);
/// Inserts one live row into every table of the schema, each with id 1 where it has an id,
/// all references pointing at those rows.
void ornek_kayitlar(Baglanti& b);

} // namespace veri::test

/// Lets GoogleTest print texts readably in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
