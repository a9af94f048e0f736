#pragma once

// A request to end the program from outside (a session logout, `kill`) is handled like the
// window's close button: pages are asked, the settings are written, the event loop ends.

#include <QObject>
#include <QPointer>
#include <QWidget>

class QSocketNotifier;

namespace arayuz {

/// While it lives, SIGTERM and SIGINT close `pencere` on the GUI thread instead of killing the
/// process. Only one may live at a time; it restores the earlier handlers when destroyed.
/// Does nothing on platforms without these signals.
class SonlandirmaIstegi : public QObject {
    Q_OBJECT
public:
    explicit SonlandirmaIstegi(QWidget* pencere);
    ~SonlandirmaIstegi() override;

private:
    void sinyal_geldi();

    QPointer<QWidget> pencere_;
    QSocketNotifier* bildirici_ = nullptr;
};

} // namespace arayuz
