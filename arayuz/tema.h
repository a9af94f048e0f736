#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>

#include <utility>

namespace arayuz::tema {

/// Installed font families tried in this order; the first one present becomes the interface font.
inline const QStringList YAZI_TIPI_ADAYLARI = {
    QStringLiteral("Segoe UI"), QStringLiteral("Noto Sans"),   QStringLiteral("Cantarell"),
    QStringLiteral("Ubuntu"),   QStringLiteral("DejaVu Sans"),
};

/// Base font size of the interface, in points.
inline constexpr int TEMEL_PUNTO = 10;

/// Name of the folder, under the system's temporary folder, that holds the arrow images.
inline const QString OK_KLASORU = QStringLiteral("kelvora-tema");

/// Gives the whole application its look: Turkish locale, Fusion style, the palette, the font,
/// the arrow images, the style sheet and Qt's Turkish texts. Called once at start-up, after the
/// application has its name and before any window is built; calling it again is harmless.
void uygula(QApplication& uygulama);

/// The first family of YAZI_TIPI_ADAYLARI that is installed; otherwise the application's
/// current default family.
QString yazi_tipi_ailesi();

/// The application-wide style sheet for font family `aile` and the two arrow image paths
/// (forward slashes). An empty path leaves that arrow to the style.
QString stil_sayfasi(const QString& aile, const QString& ok_asagi, const QString& ok_yukari);

/// Writes the arrow images "ok_asagi.png" and "ok_yukari.png" into `klasor` (created when
/// missing), replacing earlier ones, and returns their paths with forward slashes, down first.
/// A path is empty when its image could not be written.
std::pair<QString, QString> ok_resimlerini_yaz(const QString& klasor);

} // namespace arayuz::tema
