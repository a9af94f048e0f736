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
/// The permission bits (rwx of owner, group, others) of a file or folder; -1 when it is missing.
int izinler(const QString& yol);

/// Brings `vt` to the full schema and fills it like a school's file after some use: the sample
/// rows and enough audit records to span a few hundred pages.
void bitmis_veritabani(const Veritabani& vt);

/// Ways a database file gets damaged on disk.
enum class Hasar {
    OrtaSayfalar,    ///< 8 KiB of random bytes in the middle of the file
    IlkSayfa,        ///< the first page after its 100-byte header overwritten
    Baslik,          ///< the 100-byte header overwritten
    YariyaKesik,     ///< the second half of the file cut off
    RastgeleBaytlar, ///< random bytes of the same size, no SQLite file at all
};
/// Damages the file `yol` in place (fixed seed: the same damage every run).
void hasar_ver(const QString& yol, Hasar hasar);

/// Inserts one live row into every table of the schema, each with id 1 where it has an id,
/// all references pointing at those rows.
void ornek_kayitlar(Baglanti& b);

} // namespace veri::test

/// Lets GoogleTest print texts readably in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
