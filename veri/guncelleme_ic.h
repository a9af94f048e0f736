#pragma once

// Hooks of the update check for its tests. The program never calls them: the release service,
// the time-out and the platform are fixed by the build, and nothing a user can set (no
// environment variable, no settings key) reaches them.

#include <QUrl>

#include <chrono>
#include <optional>

namespace veri::ic {

/// Sends every request to `kok` (scheme, host and port; e.g. a local plain-HTTP server) and
/// accepts asset and page addresses only on that scheme and host; `zaman_asimi` replaces the
/// time-out of a request.
void guncelleme_sunucusunu_ayarla(const QUrl& kok, std::chrono::milliseconds zaman_asimi);
/// Back to the release service and time-out of the build.
void guncelleme_sunucusunu_sifirla();
/// Answers "Windows?" with `windows_mu` instead of the platform built for; nothing: the real one.
void platformu_ayarla(std::optional<bool> windows_mu);
/// Forgets the cached latest release.
void yayim_onbellegini_bosalt();

} // namespace veri::ic
