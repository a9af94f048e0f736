#pragma once

#include <QApplication>
#include <QString>

#include <functional>

namespace arayuz {

class Uygulama;

/// The program's icon among the program's resources, the same that the desktop entry names.
/// Qt for Windows is built without Qt Svg, so there it is the .ico of the program's Windows
/// resources, drawn from the same SVG at the sizes Windows asks for.
#ifdef Q_OS_WIN
inline const QString PROGRAM_SIMGESI = QStringLiteral(":/kelvora.ico");
#else
inline const QString PROGRAM_SIMGESI = QStringLiteral(":/kelvora.svg");
#endif

/// Shows a start-up failure: title, message and an optional technical detail.
using AcilisKutusu = std::function<void(const QString& baslik, const QString& ileti, const QString& ayrinti)>;

/// The start-up failure box: a critical box with a single "Tamam"; the detail follows the
/// message under "Teknik ayrıntı:". Falls back to standard error when no box can be shown.
void acilis_kutusu_goster(const QString& baslik, const QString& ileti, const QString& ayrinti);

/// Starts the program on the application `uygulama`: names it, gives every window the
/// program's icon, builds the main window, binds the last-resort handler, shows the window and
/// runs `dongu` (the event loop). Returns the loop's exit code, or 1 after a failed start, which
/// is reported through `kutu`.
int calistir(QApplication& uygulama, const AcilisKutusu& kutu = acilis_kutusu_goster,
             const std::function<int()>& dongu = &QApplication::exec);

/// Binds the last-resort handler to `pencere` (none: only the log hears of such errors).
void beklenmeyen_hata_kancasi(Uygulama* pencere);

/// The application object of the program: errors that escape an event handler are caught at
/// event dispatch and handed to the last-resort handler, so one failed action never ends the
/// program.
class KorumaliUygulama : public QApplication {
    Q_OBJECT
public:
    using QApplication::QApplication;
    bool notify(QObject* alici, QEvent* olay) override;
};

} // namespace arayuz
