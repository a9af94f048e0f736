#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <concepts>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace veri {

/// A failure reported by SQLite (constraint, lock time-out, broken file, bad SQL). Not a
/// condition the user can correct, so it is not a GecersizDeger: it reaches the last-resort
/// handler unless a caller expects a specific code (busy, constraint).
class VeritabaniHatasi : public std::runtime_error {
public:
    /// `kod` is SQLite's extended result code; `ileti` its message; `sql` the statement, if any.
    VeritabaniHatasi(int kod, const QString& ileti, const QString& sql = {});

    int kod() const noexcept { return kod_ & 0xFF; }         ///< primary result code (SQLITE_BUSY, ...)
    int genis_kod() const noexcept { return kod_; }          ///< extended result code
    const QString& ileti() const noexcept { return ileti_; } ///< SQLite's own message
    const QString& sql() const noexcept { return sql_; }     ///< the failing statement, may be empty
    bool mesgul_mu() const noexcept;                         ///< a lock wait ran out (SQLITE_BUSY/LOCKED)
    bool kisit_ihlali_mi() const noexcept;                   ///< a unique key or reference was broken
    /// A complete Turkish message for a condition the user meets and can act on (disk full,
    /// disk error, read-only file, lock not released in time, damaged file, file that cannot
    /// be opened); empty for a fault of the program, such as bad SQL.
    QString kullanici_iletisi() const;

private:
    int kod_;
    QString ileti_;
    QString sql_;
};

/// One SQL value: NULL, integer, real, text or bytes. Converts implicitly from the types the
/// services hold, so parameters read naturally: `{ad, kapasite, std::optional<QString>{}}`.
class Deger {
public:
    Deger() = default; ///< NULL
    Deger(std::nullptr_t) {}
    Deger(const QString& v) : v_(v) {}
    Deger(const QByteArray& v) : v_(v) {}
    Deger(const char*) = delete; ///< would silently become bytes: write u"..."_s for text
    template <std::integral T>
    Deger(T v) : v_(static_cast<qint64>(v))
    {
    }
    Deger(double v) : v_(v) {}
    Deger(const QDate& v); ///< ISO text YYYY-MM-DD; an invalid date is NULL
    template <typename T>
    Deger(const std::optional<T>& v)
    {
        if (v)
            *this = Deger(*v);
    }

    bool bos_mu() const noexcept { return std::holds_alternative<std::monostate>(v_); } ///< NULL?
    QString metin() const;                                                              ///< text; NULL gives empty text
    qint64 tamsayi() const;                                                             ///< integer; NULL gives 0
    double ondalik() const;                                                             ///< real; NULL gives 0
    bool bayrak() const { return tamsayi() != 0; }                                      ///< flag column as bool
    QByteArray veri() const;                                                            ///< bytes; NULL gives empty
    QDate tarih() const;                           ///< ISO date text; NULL or bad text gives an invalid date
    std::optional<QString> secimli_metin() const;  ///< text, absent for NULL
    std::optional<qint64> secimli_tamsayi() const; ///< integer, absent for NULL

    bool operator==(const Deger&) const = default;

private:
    friend class Komut;
    std::variant<std::monostate, qint64, double, QString, QByteArray> v_;
};

/// Positional parameters for the `?` placeholders of a statement, in order.
using Degerler = QList<Deger>;

/// One result row; columns are read by name (as written in the SELECT) or by index.
/// Reading a column that the row does not have throws VeritabaniHatasi.
class Satir {
public:
    Satir(std::shared_ptr<const QStringList> adlar, QList<Deger> degerler);

    const Deger& deger(QStringView ad) const;
    const Deger& deger(qsizetype sira) const;
    qsizetype sutun_sayisi() const { return degerler_.size(); }
    const QStringList& sutunlar() const { return *adlar_; }

    QString metin(QStringView ad) const { return deger(ad).metin(); }
    qint64 tamsayi(QStringView ad) const { return deger(ad).tamsayi(); }
    double ondalik(QStringView ad) const { return deger(ad).ondalik(); }
    bool bayrak(QStringView ad) const { return deger(ad).bayrak(); }
    QDate tarih(QStringView ad) const { return deger(ad).tarih(); }
    bool bos_mu(QStringView ad) const { return deger(ad).bos_mu(); }
    std::optional<QString> secimli_metin(QStringView ad) const { return deger(ad).secimli_metin(); }
    std::optional<qint64> secimli_tamsayi(QStringView ad) const { return deger(ad).secimli_tamsayi(); }

private:
    std::shared_ptr<const QStringList> adlar_;
    QList<Deger> degerler_;
};

/// A prepared statement for repeated use inside one block (e.g. inserting many rows).
/// It must not outlive the Baglanti that made it.
class Komut {
public:
    Komut(Komut&&) noexcept = default;
    Komut& operator=(Komut&&) noexcept = default;
    ~Komut();

    /// Runs the statement to its end with these parameters; returns the number of changed rows.
    int calistir(const Degerler& parametreler = {});
    /// Runs the statement and returns every row.
    QList<Satir> satirlar(const Degerler& parametreler = {});
    /// Binds the parameters and rewinds; then `sonraki()` steps through the rows one by one.
    void bagla(const Degerler& parametreler);
    /// The next row, or nothing when the result is exhausted.
    std::optional<Satir> sonraki();

private:
    friend class Baglanti;
    Komut(sqlite3* db, sqlite3_stmt* deyim, QString sql);
    [[noreturn]] void hata(int kod) const;

    struct Sonlandirici {
        void operator()(sqlite3_stmt* d) const noexcept;
    };
    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Sonlandirici> deyim_;
    QString sql_;
    std::shared_ptr<const QStringList> adlar_;
};

/// An open connection carrying one transaction; handed to the block of `Veritabani::baglan`
/// or `Veritabani::oku`. Every SQL failure throws VeritabaniHatasi. Each method takes one
/// statement; values always go through `?` parameters, never into the SQL text.
class Baglanti {
public:
    Baglanti(Baglanti&& o) noexcept;
    Baglanti& operator=(Baglanti&&) = delete;
    Baglanti(const Baglanti&) = delete;
    ~Baglanti(); ///< rolls back an unfinished transaction and closes

    /// Runs one statement; returns the number of rows it changed.
    int calistir(const QString& sql, const Degerler& parametreler = {});
    /// Runs one query and returns all its rows.
    QList<Satir> satirlar(const QString& sql, const Degerler& parametreler = {});
    /// The first row of a query, or nothing.
    std::optional<Satir> satir(const QString& sql, const Degerler& parametreler = {});
    /// The first column of the first row; NULL when the query yields no row.
    Deger tek_deger(const QString& sql, const Degerler& parametreler = {});
    /// Prepares one statement for repeated execution.
    Komut hazirla(const QString& sql);
    /// Row id given to the last INSERT on this connection.
    qint64 son_eklenen_id() const;
    /// Rows changed by the last statement on this connection.
    int degisen_satir() const;

private:
    // Opening, transaction control and the raw handle belong to Veritabani alone, so a block
    // can neither commit early nor leave its transaction.
    friend class Veritabani;
    explicit Baglanti(sqlite3* db) : db_(db) {}
    /// Opens the file with the given lock wait (milliseconds); no PRAGMA, no transaction.
    /// `salt_okunur` opens without write access and never creates the file.
    static Baglanti ham(const QString& yol, int bekleme_ms, bool salt_okunur = false);
    /// Opens for reading a file that nothing writes meanwhile (a backup): without locks, so no
    /// write-ahead files are left beside it, not even in a read-only folder.
    static Baglanti degismez(const QString& yol);
    /// Runs several statements without parameters (migration scripts, PRAGMAs, BEGIN/COMMIT).
    void betik(const QString& sql);
    /// Commits the open transaction; the destructor then has nothing to roll back.
    void onayla();
    sqlite3* tutamac() const noexcept { return db_; }

    sqlite3* db_;
};

} // namespace veri
