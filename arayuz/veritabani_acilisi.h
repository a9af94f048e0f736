#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace veri {
class Veritabani;
} // namespace veri

namespace arayuz {

/// Start-up was ended by the user after a message; nothing more is to be shown.
class AcilisDurduruldu : public std::exception {
public:
    const char* what() const noexcept override { return "start-up ended by the user"; }
};

/// Checks the database and applies its pending migrations (`gocler`: the scripts' folder,
/// absent for the installed one). When the file is damaged it lists the backups found (in the
/// data folder and in the folder of the last "Yedek al"), newest first, and offers the newest
/// sound one; only when the user confirms is that backup put in the damaged file's place
/// (which is renamed, never deleted) and start-up goes on. Throws veri::VeritabaniBozuk with
/// the backups in its message when there is none to offer, AcilisDurduruldu when the user
/// declines; a foreign file and every other failure pass through unchanged.
void veritabanini_ac(const veri::Veritabani& vt, const std::optional<QString>& gocler);

} // namespace arayuz
