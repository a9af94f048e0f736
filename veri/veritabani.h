#pragma once

#include "cekirdek/hatalar.h"
#include "veri/baglanti.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTimeZone>

#include <chrono>
#include <optional>
#include <type_traits>
#include <utility>

namespace veri {

/// SQLite `application_id` of our files: the letters "KLVR" read as a big-endian integer.
inline constexpr qint32 UYGULAMA_KIMLIGI = 1263294034;
/// How long a connection waits for a lock held by another connection.
inline constexpr int MESGUL_ZAMAN_ASIMI_SN = 15;
/// Previous hash of the first audit record; appending and verifying both start from it.
inline constexpr QStringView ZINCIR_BASLANGICI = u"e034f077305226353c9b2f1e9a1bb5071cb216a6a98ef355daee6304538aed8b";

/// Zone of every stored time stamp and of backup file names (Europe/Istanbul).
QTimeZone istanbul();
/// Current time in Istanbul as ISO 8601 with seconds and offset: 2026-10-04T09:30:15+03:00.
QString simdi();

/// The database file belongs to another application; start-up stops with this message.
class VeritabaniUyumsuz : public cekirdek::GecersizDeger {
public:
    explicit VeritabaniUyumsuz(const QString& yol);
};

/// The database file is damaged, or no SQLite file at all: it cannot be read, or SQLite's own
/// check found faults in it. Start-up stops; the file is left exactly as it was.
class VeritabaniBozuk : public cekirdek::GecersizDeger {
public:
    /// `ek` follows the message after an empty line (the backups found, say).
    explicit VeritabaniBozuk(const QString& yol, const QString& ek = {});
};

/// A backup of the database file found on disk.
struct Yedek {
    QString yol;
    /// When it was taken, read from the time stamp in its name (Istanbul time).
    QDateTime zaman;
    /// Taken before a migration; otherwise the user took it with "Yedek al".
    bool goc_oncesi = false;
};

/// What tells whether a database file changed: the write blocks committed on it in this process
/// and the size and time of the file and its write-ahead log, which a write of another process
/// changes.
struct DegisiklikDamgasi {
    quint64 yazma_sayisi = 0;
    qint64 dosya_boyu = -1;
    qint64 dosya_zamani = 0;
    qint64 gunluk_boyu = -1;
    qint64 gunluk_zamani = 0;

    bool operator==(const DegisiklikDamgasi&) const = default;
};

/// The program's single SQLite file. Holds only its path: every operation opens its own
/// connection, which is one transaction, and closes it, so threads never share a connection.
class Veritabani {
public:
    /// Creates the file's folder (not the file). `mesgul_bekleme` is the lock wait; tests
    /// shorten it, the program keeps MESGUL_ZAMAN_ASIMI_SN.
    explicit Veritabani(QString yol,
                        std::chrono::milliseconds mesgul_bekleme = std::chrono::seconds(MESGUL_ZAMAN_ASIMI_SN));

    const QString& yol() const noexcept { return yol_; }
    /// True when the file's owner has no write right on it: every connection is then opened
    /// read-only, so writes fail with SQLite's read-only error and the file stays unchanged.
    bool salt_okunur_mu() const noexcept { return salt_okunur_; }

    /// Runs `islev(Baglanti&)` in one write transaction and returns its result: committed when
    /// it returns, rolled back when it throws (the error passes on); the connection is closed
    /// either way. The write lock is taken at the start (BEGIN IMMEDIATE) and waited for up to
    /// the lock wait: a transaction that first reads and later upgrades to writing could
    /// otherwise fail at once with SQLITE_BUSY instead of waiting for the other writer.
    /// Never open another connection on the same file inside the block: it would wait on itself.
    template <typename F>
    auto baglan(F&& islev) const
    {
        return calistir_(Kip::Yazma, std::forward<F>(islev));
    }

    /// Like `baglan` for blocks that only read: the transaction takes no write lock, so it
    /// never waits for a writer (write-ahead log) and refuses any statement that writes.
    template <typename F>
    auto oku(F&& islev) const
    {
        return calistir_(Kip::Okuma, std::forward<F>(islev));
    }

    /// Differs from an earlier stamp once a write on the file has been committed meanwhile; what
    /// was read from the file under an equal stamp is still current. Opens no connection.
    DegisiklikDamgasi degisiklik_damgasi() const;
    /// The file's `user_version`: number of the last migration applied, 0 for a new file.
    int surum() const;
    /// Throws VeritabaniBozuk when the file cannot be read as a database or fails SQLite's
    /// quick check, and VeritabaniUyumsuz when it is sound but has tables and another
    /// application id. Never changes the file: it is opened read-only, unless a write
    /// interrupted by a crash must first be rolled back by SQLite.
    void uyumu_denetle() const;
    /// Applies the pending NNN_name.sql scripts of `klasor` (default: the installed `gocler`),
    /// each in its own transaction after a backup; returns how many were applied.
    int gocleri_uygula(const std::optional<QString>& klasor = std::nullopt) const;
    /// Writes a complete copy "kelvora-yedek-{stamp}.db" into `klasor`; returns its path.
    QString yedek_al(const QString& klasor) const;
    /// The backups of this file: the migration backups beside it and the user's backups
    /// "kelvora-yedek-{stamp}.db" beside it or in `klasorler`; newest first.
    QList<Yedek> yedekleri_bul(const QStringList& klasorler = {}) const;
    /// True when `yol` is a sound database of this program (readable, our application id,
    /// passes the quick check). Looks at the file read-only.
    static bool saglam_mi(const QString& yol);
    /// Puts a copy of the backup `yedek` in the place of this file. The file found there is
    /// not deleted: it is renamed, with its write-ahead files, to "{file}.bozuk-{stamp}",
    /// whose path is returned. Throws DosyaHatasi when the backup is not sound.
    QString yedekten_ac(const QString& yedek) const;
    /// Appends an audit record inside the caller's write transaction.
    static void denetim_yaz(Baglanti& b, const QString& tablo, qint64 kayit_id, const QString& islem,
                            const std::optional<QString>& ayrinti = std::nullopt);
    /// True when every audit record chains onto its predecessor and its digest matches.
    bool denetim_izi_saglam_mi() const;

    /// `gocler` beside the running executable; throws when there is no QCoreApplication.
    static QString varsayilan_gocler_klasoru();

private:
    enum class Kip { Yazma, Okuma };

    Baglanti ac_(Kip kip) const;

    // Refuses a second write block on the same file in the same thread at once, instead of
    // letting it wait out the lock wait on the first one.
    class IcIceYazmaBekcisi {
    public:
        IcIceYazmaBekcisi(const QString& yol, bool yazma);
        ~IcIceYazmaBekcisi();
        IcIceYazmaBekcisi(const IcIceYazmaBekcisi&) = delete;
        IcIceYazmaBekcisi& operator=(const IcIceYazmaBekcisi&) = delete;

    private:
        const QString* yol_;
    };

    template <typename F>
    auto calistir_(Kip kip, F&& islev) const
    {
        const IcIceYazmaBekcisi bekci(yol_, kip == Kip::Yazma);
        Baglanti b = ac_(kip);
        if constexpr (std::is_void_v<std::invoke_result_t<F&, Baglanti&>>) {
            islev(b);
            b.onayla();
            if (kip == Kip::Yazma)
                yazildi_(yol_);
        } else {
            auto sonuc = islev(b);
            b.onayla();
            if (kip == Kip::Yazma)
                yazildi_(yol_);
            return sonuc;
        }
    }

    /// Counts a committed write block on the file for `degisiklik_damgasi`.
    static void yazildi_(const QString& yol);
    /// A connection without PRAGMAs or transaction; a new file is created its owner's only.
    /// A file without write right is always opened read-only.
    Baglanti ham_(bool salt_okunur = false) const;
    void kimligi_denetle_(bool salt_okunur) const;
    /// Writes a complete copy of the database open on `kaynak` to `hedef` (online backup
    /// under a temporary name, then renamed); returns `hedef`.
    QString kopyala_(Baglanti kaynak, const QString& hedef) const;
    /// Applies one script in its own transaction. Returns nothing when it was applied, or the
    /// version the file already had when another program applied it meanwhile.
    std::optional<int> betik_uygula_(int numara, const QString& yol) const;
    QString yedekle_(const QString& hedef) const { return kopyala_(ham_(), hedef); }
    bool denetim_kaydi_var_mi_() const;

    QString yol_;
    std::chrono::milliseconds bekleme_;
    bool salt_okunur_ = false;
};

} // namespace veri
