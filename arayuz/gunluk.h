#pragma once

#include <QDateTime>
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

#include <exception>

namespace arayuz {

/// The program's own log lines ("kelvora"): fixed texts, error kinds and counts, written to
/// the log as they are. Messages of any other category, Qt's own among them, may carry file
/// paths and so names: the log keeps only their category and level.
Q_DECLARE_LOGGING_CATEGORY(gunluk_kategorisi)

/// Opens the program log `yol` for appending and routes every Qt message of level
/// INFO and above into it, one line per record. A later call moves the log to the
/// new file. Messages keep reaching the previous handler (the console) as well.
void gunluk_ac(const QString& yol);

/// Stops writing to the log file; messages then reach only the console.
void gunluk_kapat();

/// One log line without its line break: "YYYY-MM-DD HH:MM:SS,mmm LEVEL message".
QString gunluk_satiri(const QDateTime& zaman, QtMsgType tur, const QString& ileti);

/// What the log keeps of a message of `kategori`: the text of our own lines, the category
/// alone for any other ("Qt iletisi: qt.qpa.fonts").
QString gunluk_iletisi(const char* kategori, const QString& ileti);

/// The unqualified type name of an error ("VeritabaniUyumsuz", "runtime_error"), also for
/// thrown values that are not standard errors; a database error adds SQLite's extended result
/// code ("VeritabaniHatasi 13"). This, never the error's text, is what the log may hold.
QString hata_turu(const std::exception& hata);
QString hata_turu(const std::exception_ptr& hata);

/// The error's text for the screen: the Turkish message of a typed error or of a database
/// condition the user can act on, what() of any other standard error, empty for anything else.
QString hata_metni(const std::exception& hata);
QString hata_metni(const std::exception_ptr& hata);

/// True for a database error that the user meets and can act on (disk full, read-only file,
/// ...): it is shown with its Turkish message like an expected error, not as a fault.
bool kullanici_veritabani_hatasi_mi(const std::exception& hata);
bool kullanici_veritabani_hatasi_mi(const std::exception_ptr& hata);

} // namespace arayuz
