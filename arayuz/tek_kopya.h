#pragma once

// One running program per data folder. Two copies on one folder would each hold their own plan
// in memory and save over each other's drafts without a word, so a second copy stops before it
// touches anything in the folder. The lock is a file beside the database: it goes away when the
// program ends, and one left behind by a program that crashed is taken over on the next start.

#include "cekirdek/hatalar.h"

#include <QLockFile>
#include <QString>

namespace arayuz {

/// Name of the lock file in the data folder.
inline const QString KILIT_DOSYASI = QStringLiteral("kelvora.kilit");

/// This start may not use the data folder: another copy has it open, or its lock cannot be
/// created. Title and message are ready for the start-up box.
class KilitHatasi : public cekirdek::GecersizDeger {
public:
    KilitHatasi(QString baslik, const QString& ileti) : GecersizDeger(ileti), baslik_(std::move(baslik)) {}

    const QString& baslik() const noexcept { return baslik_; }

private:
    QString baslik_;
};

/// Holds the lock of a data folder while it lives.
class VeriKlasoruKilidi {
public:
    /// Takes the lock of the existing folder `klasor`, taking over one left by a program that
    /// is no longer running on this computer; throws KilitHatasi when the lock is held by a
    /// running copy or cannot be created.
    explicit VeriKlasoruKilidi(const QString& klasor);

    VeriKlasoruKilidi(const VeriKlasoruKilidi&) = delete;
    VeriKlasoruKilidi& operator=(const VeriKlasoruKilidi&) = delete;

private:
    QLockFile kilit_;
};

} // namespace arayuz
