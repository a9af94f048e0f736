#pragma once

// Hooks of the update check for its tests. The program never calls them: the release service,
// the time limits and the platform are fixed by the build, and nothing a user can set (no
// environment variable, no settings key) reaches them.

#include "veri/guncelleme.h"

#include <QUrl>

#include <chrono>
#include <optional>

namespace veri::ic {

/// Limits of the installer download: it ends when no byte came for `durgunluk`, or when, once
/// `isinma` has passed, fewer than `en_dusuk_hiz` bytes a second came on average.
struct IndirmeSinirlari {
    std::chrono::milliseconds durgunluk = std::chrono::seconds(INDIRME_DURGUNLUK_SN);
    qint64 en_dusuk_hiz = INDIRME_EN_DUSUK_HIZI;
    std::chrono::milliseconds isinma = std::chrono::seconds(INDIRME_ISINMA_SN);
};

/// Sends every request to `kok` (scheme, host and port; e.g. a local plain-HTTP server) and
/// accepts asset and page addresses only on that scheme and host; `zaman_asimi` replaces the
/// time limit of the release check and of the checksum file.
void guncelleme_sunucusunu_ayarla(const QUrl& kok, std::chrono::milliseconds zaman_asimi);
/// Replaces the limits of the installer download.
void indirme_sinirlarini_ayarla(const IndirmeSinirlari& sinirlar);
/// Back to the release service and time limits of the build.
void guncelleme_sunucusunu_sifirla();
/// Answers "Windows?" with `windows_mu` instead of the platform built for; nothing: the real one.
void platformu_ayarla(std::optional<bool> windows_mu);
/// Forgets the cached latest release.
void yayim_onbellegini_bosalt();

} // namespace veri::ic
