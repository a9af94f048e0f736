#pragma once

// The release check and the verified download of the Windows installer: the only network
// request the program makes. It reads the latest published release from the release service,
// compares versions and, on Windows only, downloads the new installer after checking its
// SHA-256 digest. No request carries personal or school data. The operations block the
// calling thread and are meant for worker threads; they need no event loop of the caller.

#include "cekirdek/hatalar.h"

#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <array>
#include <compare>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace veri {

/// Owner and repository ("owner/repository") whose releases are read: the environment
/// variable KELVORA_GUNCELLEME_DEPOSU, trimmed, else the build's default. Read once, before
/// main(); a value that is not owner/repository is ignored, since it becomes part of the path.
extern const QString GITHUB_DEPOSU;
/// The page from which a new version can be downloaded by hand (a setting of the build).
extern const QString INDIRME_SAYFASI;

inline constexpr QStringView GITHUB_API_SURUMU = u"2026-03-10";
inline constexpr QStringView KULLANICI_AJANI = u"Kelvora-Guncelleyici";
/// Name of the Windows installer asset, letter case ignored.
extern const QRegularExpression KURULUM_DESENI;
/// Name of a cached installer or a partial download; captures the version (1) and ".part" (2).
extern const QRegularExpression ONBELLEK_DOSYASI;

inline constexpr qint64 AZAMI_KURULUM_BAYTI = 262144000;
inline constexpr qint64 YAYIM_YANITI_SINIRI = 2097152;
inline constexpr qint64 SURUM_LISTESI_SINIRI = 4194304;
inline constexpr qint64 OZET_DOSYASI_SINIRI = 262144;
inline constexpr qint64 PARCA_BAYTI = 262144;
/// The whole release check (and the checksum file) ends after this many seconds, however
/// slowly the answer keeps coming.
inline constexpr int ZAMAN_ASIMI_SN = 20;
/// The installer download ends when no byte comes for this many seconds ...
inline constexpr int INDIRME_DURGUNLUK_SN = 30;
/// ... or when, once INDIRME_ISINMA_SN seconds have passed, fewer than this many bytes a second
/// came on average since it started: slower than any line still in use, far faster than a
/// proxy or a captive portal that drips a byte now and then.
inline constexpr qint64 INDIRME_EN_DUSUK_HIZI = 10240;
inline constexpr int INDIRME_ISINMA_SN = 30;
inline constexpr int ONBELLEK_SN = 900;

/// An update error; the message is shown on screen unchanged.
class GuncellemeHatasi : public cekirdek::GecersizDeger {
public:
    using GecersizDeger::GecersizDeger;
};

/// The service has no published release (yet).
class SurumBulunamadi : public GuncellemeHatasi {
public:
    SurumBulunamadi();
};

/// A file attached to a release.
struct YayimVarligi {
    QString ad{};
    QString indirme_adresi{};
    /// Size in bytes, 0 when unknown.
    qint64 boyut = 0;
    /// The digest as the service gives it, trimmed and lower-cased ("sha256:…"); may be empty.
    QString ozet{};

    bool operator==(const YayimVarligi&) const = default;
};

/// A published release.
struct YayimBilgisi {
    QString surum{};
    QString etiket{};
    QString ad{};
    /// Publication time as the service gives it, or empty.
    QString yayim_zamani{};
    /// The release's web page, or empty.
    QString sayfa_adresi{};
    std::optional<YayimVarligi> kurulum{};
    std::optional<YayimVarligi> ozet_dosyasi{};

    bool operator==(const YayimBilgisi&) const = default;
};

/// Comparison key of a version text: four numbers, 1 for a release and 0 for a pre-release,
/// then the pre-release suffix's tokens ((0, number, "") for digits, (1, 0, text) otherwise).
struct SurumAnahtari {
    std::array<qint64, 4> sayilar{};
    int kararli_mi = 1;
    std::vector<std::tuple<int, qint64, std::u16string>> ekler{};

    auto operator<=>(const SurumAnahtari&) const = default;
};

/// What the screens are told about updates.
struct GuncellemeDurumu {
    QString calisan_surum{};
    QString son_surum{};
    bool guncelleme_var = false;
    QString yayim_adi{};
    QString yayim_zamani{};
    QString sayfa_adresi{};
    /// "windows" or "linux".
    QString platform{};
    /// A newer release exists, the program runs on Windows and the release has an installer.
    bool indirilebilir = false;
    /// The installer's name and size on Windows with an installer, else empty and 0.
    QString kurulum_adi{};
    qint64 kurulum_boyutu = 0;
};

/// Called during a download with (bytes so far, declared size or 0).
using IlerlemeIslevi = std::function<void(qint64, qint64)>;

/// Comparison key: "0.10.0" > "0.9.0", "1.0.0-rc.1" < "1.0.0", "1.2" == "1.2.0".
SurumAnahtari surum_anahtari(const QString& surum);

/// Folder of downloaded installers, outside the data folder.
QString guncelleme_klasoru();

/// The latest release; one fetched in the last ONBELLEK_SN seconds is reused unless `zorla`.
YayimBilgisi son_yayim(bool zorla = false);

/// Whether the program can download its own installer: on Windows only.
bool kurulum_destekleniyor_mu();

/// Compares the latest release with `calisan_surum` (default: the program's version).
GuncellemeDurumu guncelleme_durumu(bool zorla = false, const std::optional<QString>& calisan_surum = std::nullopt);

/// Downloads the newer release's installer, verifies its digest and returns its path in the
/// download folder. Nothing is written unless the content matches the published digest.
/// "Newer" is newer than `calisan_surum` (default: the program's version).
QString son_kurulumu_indir(bool zorla = false, const IlerlemeIslevi& ilerleme = {},
                           const std::optional<QString>& calisan_surum = std::nullopt);

/// Deletes the downloaded installers and partial downloads that are no longer needed; keeps
/// complete installers newer than `calisan_surum` (default: the program's version). Makes no
/// request. Returns the number of files deleted.
int eski_kurulumlari_temizle(const std::optional<QString>& calisan_surum = std::nullopt);

} // namespace veri
