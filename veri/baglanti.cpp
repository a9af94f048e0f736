/*
 * Runs SQL through the SQLite C API and hands results back as Qt values, turning failures into
 * VeritabaniHatasi. A Baglanti owns the sqlite3 handle; its hazirla compiles one statement into a
 * Komut, and the one-shot calls go through that Komut. There bagla must come before sonraki, which
 * steps the statement and copies each row into a Satir of Deger values. Rows share one column name
 * list with their Komut and hold their own data, so they stay valid after statement and connection
 * are gone.
 */
#include "veri/baglanti.h"

#include <QUrl>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace veri {

namespace {

// Without a handle there is no connection to ask for its last message, so the generic text for the
// code is used.
QString sqlite_iletisi(sqlite3* db, int kod)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(kod));
}

std::string hata_metni(int kod, const QString& ileti, const QString& sql)
{
    QString metin = u"SQLite hatası %1: %2"_s.arg(kod).arg(ileti);
    if (!sql.isEmpty())
        metin += u"\n"_s + sql;
    return metin.toStdString();
}

// With a handle, the extended code is read from the connection and `kod` serves only as the
// fallback. Call this before any other SQLite call on the same handle, which could replace the
// stored code and message.
[[noreturn]] void firlat(sqlite3* db, int kod, const QString& sql = {})
{
    const int genis = db ? sqlite3_extended_errcode(db) : kod;
    throw VeritabaniHatasi(genis, sqlite_iletisi(db, kod), sql);
}

// True when nothing but blanks and comments is left after a statement.
bool yalniz_bosluk(sqlite3* db, const char* kuyruk)
{
    while (*kuyruk) {
        sqlite3_stmt* deyim = nullptr;
        const char* sonraki = nullptr;
        // Blanks or a comment compile successfully to a null statement. A real statement gives a
        // non-null one, and text that does not compile also counts as something left over.
        if (sqlite3_prepare_v2(db, kuyruk, -1, &deyim, &sonraki) != SQLITE_OK)
            return false;
        sqlite3_finalize(deyim);
        if (deyim)
            return false;
        if (sonraki == kuyruk)
            break;
        kuyruk = sonraki;
    }
    return true;
}

} // namespace

// --- VeritabaniHatasi -----------------------------------------------------------------------

VeritabaniHatasi::VeritabaniHatasi(int kod, const QString& ileti, const QString& sql)
    : std::runtime_error(hata_metni(kod, ileti, sql)), kod_(kod), ileti_(ileti), sql_(sql)
{
}

// Compares the primary code, so extended variants match too: SQLITE_BUSY_SNAPSHOT is 517, and 517
// & 0xFF is 5, SQLITE_BUSY.
bool VeritabaniHatasi::mesgul_mu() const noexcept
{
    return kod() == SQLITE_BUSY || kod() == SQLITE_LOCKED;
}

// A unique key violation arrives as 2067 and a foreign key one as 787; both reduce to 19,
// SQLITE_CONSTRAINT.
bool VeritabaniHatasi::kisit_ihlali_mi() const noexcept
{
    return kod() == SQLITE_CONSTRAINT;
}

QString VeritabaniHatasi::kullanici_iletisi() const
{
    // A failed statement rolls its whole block back, which every message says where it holds.
    static const QString kaydedilmedi = u" Son işlem kaydedilmedi, önceki veriler yerinde."_s;
    switch (kod()) {
    case SQLITE_FULL:
        return u"Diskte yer kalmadı; veri klasörünün bulunduğu diskte yer açıp yeniden deneyin."_s + kaydedilmedi;
    case SQLITE_IOERR:
        return u"Veritabanı dosyası okunurken ya da yazılırken disk hatası oluştu. Disk ya da taşınabilir bellek "
               u"çıkarılmış veya arızalı olabilir; bağlantıyı denetleyip yeniden deneyin."_s +
               kaydedilmedi;
    case SQLITE_READONLY:
        return u"Veritabanı dosyası salt okunur olduğundan değişiklik kaydedilemez."_s + kaydedilmedi +
               u" Kaydedebilmek için dosyaya yazma izni verip uygulamayı yeniden açın."_s;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return u"Veritabanı başka bir işlem tarafından kullanılıyor ve beklenen süre içinde serbest kalmadı. "
               u"Arka planda süren işin ya da açık başka bir Kelvora penceresinin bitmesini bekleyip yeniden "
               u"deneyin."_s +
               kaydedilmedi;
    // These two cases leave out the shared sentence, because it says the earlier data is in place
    // and a damaged file cannot promise that.
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return u"Veritabanı dosyası bozuk; işlem tamamlanamadı ve kaydedilmedi. Dosyaya daha fazla veri "
               u"girmeden uygulamayı kapatıp yeniden açın: açılışta dosya denetlenir, varsa yedekleri "
               u"gösterilir."_s;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return u"Veritabanı dosyası açılamadı. Veri klasörünün yerinde olduğunu ve bu kullanıcının ona erişebildiğini "
               u"denetleyin."_s +
               kaydedilmedi;
    default:
        return {};
    }
}

// --- Deger ----------------------------------------------------------------------------------

Deger::Deger(const QDate& v)
{
    // An invalid date leaves the variant in its first state, which is NULL.
    if (v.isValid())
        v_ = v.toString(Qt::ISODate);
}

QString Deger::metin() const
{
    if (const auto* s = std::get_if<QString>(&v_))
        return *s;
    if (const auto* i = std::get_if<qint64>(&v_))
        return QString::number(*i);
    if (const auto* d = std::get_if<double>(&v_))
        return QString::number(*d);
    if (const auto* b = std::get_if<QByteArray>(&v_))
        return QString::fromUtf8(*b);
    return {};
}

// A real is cut toward zero, so 2.9 gives 2 and -2.9 gives -2. Text that is not a whole number
// gives 0, as do bytes and NULL; use secimli_tamsayi where NULL must differ from 0.
qint64 Deger::tamsayi() const
{
    if (const auto* i = std::get_if<qint64>(&v_))
        return *i;
    if (const auto* d = std::get_if<double>(&v_))
        return static_cast<qint64>(*d);
    if (const auto* s = std::get_if<QString>(&v_))
        return s->toLongLong();
    return 0;
}

double Deger::ondalik() const
{
    if (const auto* d = std::get_if<double>(&v_))
        return *d;
    if (const auto* i = std::get_if<qint64>(&v_))
        return static_cast<double>(*i);
    if (const auto* s = std::get_if<QString>(&v_))
        return s->toDouble();
    return 0.0;
}

// Values that are not bytes go through their text form, so the integer 42 gives the two characters
// "42".
QByteArray Deger::veri() const
{
    if (const auto* b = std::get_if<QByteArray>(&v_))
        return *b;
    return metin().toUtf8();
}

QDate Deger::tarih() const
{
    return QDate::fromString(metin(), Qt::ISODate);
}

std::optional<QString> Deger::secimli_metin() const
{
    if (bos_mu())
        return std::nullopt;
    return metin();
}

std::optional<qint64> Deger::secimli_tamsayi() const
{
    if (bos_mu())
        return std::nullopt;
    return tamsayi();
}

// --- Satir ----------------------------------------------------------------------------------

Satir::Satir(std::shared_ptr<const QStringList> adlar, QList<Deger> degerler)
    : adlar_(std::move(adlar)), degerler_(std::move(degerler))
{
}

const Deger& Satir::deger(QStringView ad) const
{
    // The search is case-sensitive and returns the first match, so when two columns share a name
    // the later one can be reached only by index.
    const qsizetype sira = adlar_->indexOf(ad);
    if (sira < 0)
        throw VeritabaniHatasi(SQLITE_RANGE, u"Sonuçta '%1' sütunu yok."_s.arg(ad));
    return degerler_.at(sira);
}

const Deger& Satir::deger(qsizetype sira) const
{
    // The index is zero-based, unlike SQLite's parameter positions, which start at 1.
    if (sira < 0 || sira >= degerler_.size())
        throw VeritabaniHatasi(SQLITE_RANGE, u"Sonuçta %1. sütun yok."_s.arg(sira));
    return degerler_.at(sira);
}

// --- Komut ----------------------------------------------------------------------------------

void Komut::Sonlandirici::operator()(sqlite3_stmt* d) const noexcept
{
    sqlite3_finalize(d);
}

// Takes ownership of `deyim`, which may be null after a failed prepare; SQLite then reports zero
// columns and the name list stays empty. The names are read once here and shared by every row.
Komut::Komut(sqlite3* db, sqlite3_stmt* deyim, QString sql) : db_(db), deyim_(deyim), sql_(std::move(sql))
{
    QStringList adlar;
    const int n = sqlite3_column_count(deyim);
    for (int i = 0; i < n; ++i)
        adlar.append(QString::fromUtf8(sqlite3_column_name(deyim, i)));
    adlar_ = std::make_shared<const QStringList>(std::move(adlar));
}

Komut::~Komut() = default;

void Komut::hata(int kod) const
{
    firlat(db_, kod, sql_);
}

void Komut::bagla(const Degerler& parametreler)
{
    sqlite3_stmt* d = deyim_.get();
    // The order matters: SQLite refuses to bind to a statement that is still stepping, so it is
    // rewound first. Resetting keeps the old bindings, hence the separate clear.
    sqlite3_reset(d);
    sqlite3_clear_bindings(d);
    // Checked up front because SQLite treats an unbound placeholder as NULL, so a missing value
    // would otherwise go unnoticed.
    if (parametreler.size() != sqlite3_bind_parameter_count(d))
        throw VeritabaniHatasi(
            SQLITE_RANGE,
            u"Deyim %1 parametre bekliyor, %2 verildi."_s.arg(sqlite3_bind_parameter_count(d)).arg(parametreler.size()),
            sql_);
    for (int i = 0; i < parametreler.size(); ++i) {
        const int yer = i + 1;
        const auto& v = parametreler.at(i).v_;
        int kod = SQLITE_OK;
        if (const auto* s = std::get_if<QString>(&v)) {
            const QByteArray utf8 = s->toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is required since `utf8` dies at
            // the end of this branch. Empty text is bound as empty text, not NULL, because
            // constData does not return a null pointer.
            kod = sqlite3_bind_text(d, yer, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        } else if (const auto* n = std::get_if<qint64>(&v)) {
            kod = sqlite3_bind_int64(d, yer, *n);
        } else if (const auto* r = std::get_if<double>(&v)) {
            kod = sqlite3_bind_double(d, yer, *r);
        } else if (const auto* b = std::get_if<QByteArray>(&v)) {
            kod = sqlite3_bind_blob(d, yer, b->constData(), static_cast<int>(b->size()), SQLITE_TRANSIENT);
        } else {
            kod = sqlite3_bind_null(d, yer);
        }
        if (kod != SQLITE_OK)
            hata(kod);
    }
}

// After the empty result, call bagla before stepping again; otherwise SQLite rewinds by itself and
// runs the statement a second time with the same parameters.
std::optional<Satir> Komut::sonraki()
{
    sqlite3_stmt* d = deyim_.get();
    const int kod = sqlite3_step(d);
    if (kod == SQLITE_DONE)
        return std::nullopt;
    if (kod != SQLITE_ROW)
        hata(kod);
    QList<Deger> degerler;
    const int n = sqlite3_column_count(d);
    degerler.reserve(n);
    for (int i = 0; i < n; ++i) {
        // The type is that of the stored value, not the declared column type, so one column may
        // give different kinds of Deger from row to row.
        switch (sqlite3_column_type(d, i)) {
        case SQLITE_INTEGER:
            degerler.append(Deger(static_cast<qint64>(sqlite3_column_int64(d, i))));
            break;
        case SQLITE_FLOAT:
            degerler.append(Deger(sqlite3_column_double(d, i)));
            break;
        case SQLITE_TEXT: {
            // The text is fetched before its length so that the byte count refers to the UTF-8
            // form. The pointer holds only until the next step, so the content is copied at once.
            const auto* metin = reinterpret_cast<const char*>(sqlite3_column_text(d, i));
            degerler.append(Deger(QString::fromUtf8(metin, sqlite3_column_bytes(d, i))));
            break;
        }
        case SQLITE_BLOB: {
            const auto* bayt = static_cast<const char*>(sqlite3_column_blob(d, i));
            degerler.append(Deger(QByteArray(bayt, sqlite3_column_bytes(d, i))));
            break;
        }
        default:
            degerler.append(Deger());
        }
    }
    return Satir(adlar_, std::move(degerler));
}

int Komut::calistir(const Degerler& parametreler)
{
    bagla(parametreler);
    // Stepping to the end completes the statement; rows it yields, for example from a RETURNING
    // clause, are dropped.
    while (sonraki()) {
    }
    return sqlite3_changes(db_);
}

QList<Satir> Komut::satirlar(const Degerler& parametreler)
{
    bagla(parametreler);
    QList<Satir> sonuc;
    while (auto s = sonraki())
        sonuc.append(std::move(*s));
    return sonuc;
}

// --- Baglanti -------------------------------------------------------------------------------

Baglanti::Baglanti(Baglanti&& o) noexcept : db_(std::exchange(o.db_, nullptr)) {}

Baglanti::~Baglanti()
{
    if (!db_)
        return;
    // Autocommit is off while a transaction is open. This is the path taken when an exception
    // leaves before onayla, and the result of the rollback is ignored because a destructor must
    // not throw.
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
}

Baglanti Baglanti::ham(const QString& yol, int bekleme_ms, bool salt_okunur)
{
    sqlite3* db = nullptr;
    const int bayraklar = salt_okunur ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const int kod = sqlite3_open_v2(yol.toUtf8().constData(), &db, bayraklar, nullptr);
    // Must stand before the check: SQLite usually supplies a handle even on failure. firlat still
    // reads its message from that handle, and `b` closes it during unwinding.
    Baglanti b(db); // closes the handle even when opening failed
    if (kod != SQLITE_OK)
        firlat(db, kod);
    // From here on, calls return extended codes directly. Comparisons with SQLITE_OK, SQLITE_ROW
    // and SQLITE_DONE are unaffected.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, bekleme_ms);
    return b;
}

Baglanti Baglanti::degismez(const QString& yol)
{
    const QByteArray adres = QUrl::fromLocalFile(yol).toEncoded() + "?immutable=1";
    sqlite3* db = nullptr;
    const int kod = sqlite3_open_v2(adres.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Baglanti b(db);
    if (kod != SQLITE_OK)
        firlat(db, kod);
    sqlite3_extended_result_codes(db, 1);
    return b;
}

void Baglanti::betik(const QString& sql)
{
    // Statements run in order and stop at the first failure. Those before it keep their effect
    // unless an enclosing transaction is rolled back.
    const int kod = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (kod != SQLITE_OK)
        firlat(db_, kod);
}

void Baglanti::onayla()
{
    // COMMIT without an open transaction is an error in SQLite, so it is skipped then. If the
    // commit itself fails and the transaction stays open, the destructor rolls it back.
    if (!sqlite3_get_autocommit(db_))
        betik(u"COMMIT"_s);
}

Komut Baglanti::hazirla(const QString& sql)
{
    // Keep this buffer in a named variable: `kuyruk` points into it and is still read by
    // yalniz_bosluk below.
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* deyim = nullptr;
    const char* kuyruk = nullptr;
    const int kod = sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()), &deyim, &kuyruk);
    // Built before the checks so that the statement is finalized on each throwing path.
    Komut komut(db_, deyim, sql);
    if (kod != SQLITE_OK)
        firlat(db_, kod, sql);
    // Empty or comment-only text compiles without an error but gives no statement.
    if (!deyim)
        throw VeritabaniHatasi(SQLITE_MISUSE, u"Boş deyim."_s, sql);
    // A second statement in the text would be silently ignored; refuse it instead.
    if (!yalniz_bosluk(db_, kuyruk))
        throw VeritabaniHatasi(SQLITE_MISUSE, u"Tek deyim bekleniyordu."_s, sql);
    return komut;
}

int Baglanti::calistir(const QString& sql, const Degerler& parametreler)
{
    return hazirla(sql).calistir(parametreler);
}

QList<Satir> Baglanti::satirlar(const QString& sql, const Degerler& parametreler)
{
    return hazirla(sql).satirlar(parametreler);
}

std::optional<Satir> Baglanti::satir(const QString& sql, const Degerler& parametreler)
{
    // Only one step is taken; `komut` is finalized on return, so further rows are not fetched.
    Komut komut = hazirla(sql);
    komut.bagla(parametreler);
    return komut.sonraki();
}

Deger Baglanti::tek_deger(const QString& sql, const Degerler& parametreler)
{
    const std::optional<Satir> s = satir(sql, parametreler);
    // No row and a stored NULL give the same result here; use satir where the difference matters.
    if (!s || s->sutun_sayisi() == 0)
        return {};
    return s->deger(0);
}

qint64 Baglanti::son_eklenen_id() const
{
    return sqlite3_last_insert_rowid(db_);
}

int Baglanti::degisen_satir() const
{
    return sqlite3_changes(db_);
}

} // namespace veri
