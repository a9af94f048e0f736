#include "veri/veritabani.h"

#include "veri/ozel_dosya.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

using namespace Qt::StringLiterals;

namespace veri {

namespace {

constexpr int ISTANBUL_FARKI_SN = 3 * 3600;
/// Time stamp in the names of backup files.
const QString DAMGA_BICIMI = u"yyyyMMdd_HHmmss"_s;
/// Pause between two attempts to switch a file to WAL while another connection writes it.
constexpr unsigned long WAL_DENEME_ARALIGI_MS = 5;

QString damga()
{
    return QDateTime::currentDateTime().toTimeZone(istanbul()).toString(DAMGA_BICIMI);
}

QString zincir_hash(QStringView onceki, const QString& tablo, qint64 kayit_id, const QString& islem,
                    const QString& ayrinti, const QString& zaman)
{
    const QString metin = onceki.toString() + u'|' + tablo + u'|' + QString::number(kayit_id) + u'|' + islem + u'|' +
                          ayrinti + u'|' + zaman;
    return QString::fromLatin1(QCryptographicHash::hash(metin.toUtf8(), QCryptographicHash::Sha256).toHex());
}

std::filesystem::path yerel_yol(const QString& yol)
{
    return std::filesystem::path(yol.toStdU16String());
}

// A migration script: its number and path.
struct GocBetigi {
    int numara;
    QString yol;
};

QList<GocBetigi> goc_betikleri(const QString& klasor)
{
    const QDir dizin(klasor);
    if (!dizin.exists())
        throw cekirdek::DosyaHatasi(u"Göç betikleri klasörü bulunamadı: %1"_s.arg(QDir::toNativeSeparators(klasor)));
    static const QRegularExpression bicim(u"^([0-9]{3})_.*\\.sql$"_s);
    QStringList adlar = dizin.entryList(QDir::Files);
    std::sort(adlar.begin(), adlar.end()); // by code unit, independent of the locale
    QList<GocBetigi> betikler;
    for (const QString& ad : adlar) {
        const auto eslesme = bicim.match(ad);
        if (eslesme.hasMatch())
            betikler.append({eslesme.captured(1).toInt(), dizin.filePath(ad)});
    }
    return betikler;
}

QString betik_oku(const QString& yol)
{
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly))
        throw cekirdek::DosyaHatasi(u"Göç betiği okunamadı: %1"_s.arg(QDir::toNativeSeparators(yol)));
    return QString::fromUtf8(dosya.readAll());
}

bool bos_ya_da_yok(const QString& yol)
{
    const QFileInfo bilgi(yol);
    return !bilgi.exists() || bilgi.size() == 0;
}

// What a look at a file finds.
enum class Durum { Tablosuz, Bizim, Yabanci, Bozuk };

Durum incele(Baglanti& b)
{
    try {
        const qint64 kimlik = b.tek_deger(u"PRAGMA application_id"_s).tamsayi();
        const qint64 tablolar =
            b.tek_deger(
                 u"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_'"_s)
                .tamsayi();
        // The quick check walks every page once; the full integrity check would also compare
        // each index with its table, which costs several times as much at every start.
        if (b.tek_deger(u"PRAGMA quick_check(1)"_s).metin() != u"ok"_s)
            return Durum::Bozuk;
        if (tablolar == 0)
            return Durum::Tablosuz;
        return kimlik == UYGULAMA_KIMLIGI ? Durum::Bizim : Durum::Yabanci;
    } catch (const VeritabaniHatasi& h) {
        // Garbage in the header reads as "not a database", elsewhere as a malformed image.
        if (h.kod() == SQLITE_NOTADB || h.kod() == SQLITE_CORRUPT)
            return Durum::Bozuk;
        throw;
    }
}

std::optional<QDateTime> damgadan_zaman(const QString& damga_)
{
    QDateTime zaman = QDateTime::fromString(damga_, DAMGA_BICIMI);
    if (!zaman.isValid())
        return std::nullopt;
    zaman.setTimeZone(istanbul());
    return zaman;
}

// Same-thread write blocks per file path; see IcIceYazmaBekcisi.
thread_local QStringList acik_yazmalar;

// Committed write blocks per file path, from every thread of the process.
QMutex yazma_kilidi;
QHash<QString, quint64> yazma_sayilari;

} // namespace

QTimeZone istanbul()
{
    static const QTimeZone bolge = [] {
        QTimeZone tz(QByteArrayLiteral("Europe/Istanbul"));
        // Without time-zone data the fixed offset is still right: Turkey keeps +03:00 all year.
        return tz.isValid() ? tz : QTimeZone(ISTANBUL_FARKI_SN);
    }();
    return bolge;
}

QString simdi()
{
    return QDateTime::currentDateTime().toTimeZone(istanbul()).toString(Qt::ISODate);
}

VeritabaniUyumsuz::VeritabaniUyumsuz(const QString& yol)
    : cekirdek::GecersizDeger(
          u"%1 dosyası bu uygulamaya ait değil.\n\n"
          u"Aynı klasörde başka bir sürümün veritabanı bulunuyor olabilir. Dosyayı başka bir yere taşıyın ya da "
          u"uygulamayı KELVORA_VERI_KLASORU ortam değişkeniyle farklı bir klasöre yönlendirin. "
          u"Mevcut dosya silinmedi."_s.arg(yol))
{
}

VeritabaniBozuk::VeritabaniBozuk(const QString& yol, const QString& ek)
    : cekirdek::GecersizDeger(u"%1 dosyası bozuk: veritabanı olarak okunamıyor ya da içinde hasarlı sayfalar var. "
                              u"Dosya olduğu gibi bırakıldı; silinmedi, üzerine bir şey yazılmadı."_s.arg(yol) +
                              (ek.isEmpty() ? QString() : u"\n\n"_s + ek))
{
}

// --- Veritabani -----------------------------------------------------------------------------

Veritabani::Veritabani(QString yol, std::chrono::milliseconds mesgul_bekleme)
    : yol_(std::move(yol)), bekleme_(mesgul_bekleme)
{
    const QString klasor = QFileInfo(yol_).absolutePath();
    if (!ozel_klasor_olustur(klasor))
        throw cekirdek::DosyaHatasi(u"Veri klasörü oluşturulamadı: %1"_s.arg(QDir::toNativeSeparators(klasor)));
    // Files of earlier versions were readable by every account; SQLite gives the -wal and
    // -shm files the rights of the database file. A folder is tightened only when it is
    // ours, that is when it holds the database: it may be one the user shares otherwise.
    if (QFileInfo::exists(yol_))
        ozel_klasor_yap(klasor);
    for (const QString& ek : {QString(), u"-wal"_s, u"-shm"_s})
        ozel_dosya_yap(yol_ + ek);
    salt_okunur_ = yazma_izni_kapali_mi(yol_);
}

Baglanti Veritabani::ham_(bool salt_okunur) const
{
    // SQLite would create a new file readable by every account.
    if (!salt_okunur && !QFileInfo::exists(yol_) && !ozel_dosya_hazirla(yol_))
        throw cekirdek::DosyaHatasi(u"Veritabanı dosyası oluşturulamadı: %1"_s.arg(QDir::toNativeSeparators(yol_)));
    return Baglanti::ham(yol_, static_cast<int>(bekleme_.count()), salt_okunur || salt_okunur_);
}

Veritabani::IcIceYazmaBekcisi::IcIceYazmaBekcisi(const QString& yol, bool yazma) : yol_(yazma ? &yol : nullptr)
{
    if (!yol_)
        return;
    if (acik_yazmalar.contains(yol))
        throw std::logic_error("write block opened inside another write block on the same database");
    acik_yazmalar.append(yol);
}

Veritabani::IcIceYazmaBekcisi::~IcIceYazmaBekcisi()
{
    if (yol_)
        acik_yazmalar.removeOne(*yol_);
}

Baglanti Veritabani::ac_(Kip kip) const
{
    const int ms = static_cast<int>(bekleme_.count());
    Baglanti b = ham_();
    // WAL cannot be switched on inside a transaction, so the PRAGMAs come before BEGIN.
    // The switch needs the file to itself: while a migration still writes a new file in rollback
    // mode, SQLite answers BUSY at once instead of calling the busy handler, so it is retried
    // here for as long as any other lock is waited for.
    // Switching to WAL writes the header, which a read-only file must not have done to it.
    const QString pragmalar = u"PRAGMA foreign_keys=ON; %1PRAGMA busy_timeout=%2;"_s
                                  .arg(salt_okunur_ ? QString() : u"PRAGMA journal_mode=WAL; "_s)
                                  .arg(ms);
    const QDeadlineTimer son(bekleme_);
    while (true) {
        try {
            b.betik(pragmalar);
            break;
        } catch (const VeritabaniHatasi& h) {
            if (!h.mesgul_mu() || son.hasExpired())
                throw;
        }
        QThread::msleep(WAL_DENEME_ARALIGI_MS);
    }
    if (kip == Kip::Okuma)
        b.betik(u"PRAGMA query_only=ON; BEGIN;"_s);
    else
        b.betik(u"BEGIN IMMEDIATE;"_s);
    return b;
}

void Veritabani::yazildi_(const QString& yol)
{
    const QMutexLocker kilit(&yazma_kilidi);
    ++yazma_sayilari[yol];
}

DegisiklikDamgasi Veritabani::degisiklik_damgasi() const
{
    DegisiklikDamgasi damga;
    {
        const QMutexLocker kilit(&yazma_kilidi);
        damga.yazma_sayisi = yazma_sayilari.value(yol_);
    }
    // Another process's commit lands in the log, or in the file itself once the last connection
    // closes and the log is written back.
    const QFileInfo dosya(yol_);
    const QFileInfo gunluk(yol_ + u"-wal"_s);
    if (dosya.exists()) {
        damga.dosya_boyu = dosya.size();
        damga.dosya_zamani = dosya.lastModified().toMSecsSinceEpoch();
    }
    if (gunluk.exists()) {
        damga.gunluk_boyu = gunluk.size();
        damga.gunluk_zamani = gunluk.lastModified().toMSecsSinceEpoch();
    }
    return damga;
}

int Veritabani::surum() const
{
    return static_cast<int>(oku([](Baglanti& b) { return b.tek_deger(u"PRAGMA user_version"_s).tamsayi(); }));
}

void Veritabani::uyumu_denetle() const
{
    if (bos_ya_da_yok(yol_))
        return;
    // Read-only and without PRAGMAs: a foreign file must not even be switched to WAL.
    try {
        kimligi_denetle_(true);
    } catch (const VeritabaniHatasi& h) {
        if (h.kod() != SQLITE_READONLY)
            throw;
        // A program killed in the middle of a write leaves a hot journal (or an unfinished
        // write-ahead log) that only a writable connection may roll back; SQLite does that on
        // the first read, before anything else is looked at. Still no PRAGMA is issued.
        kimligi_denetle_(false);
    }
}

void Veritabani::kimligi_denetle_(bool salt_okunur) const
{
    Baglanti b = ham_(salt_okunur);
    // Only a sound file can be told to be another application's: a damaged one, or one that
    // is no SQLite file at all, may well be ours.
    switch (incele(b)) {
    case Durum::Bozuk:
        throw VeritabaniBozuk(yol_);
    case Durum::Yabanci:
        throw VeritabaniUyumsuz(yol_);
    case Durum::Tablosuz:
    case Durum::Bizim:
        break;
    }
}

bool Veritabani::saglam_mi(const QString& yol)
{
    if (bos_ya_da_yok(yol))
        return false;
    try {
        Baglanti b = Baglanti::degismez(yol);
        return incele(b) == Durum::Bizim;
    } catch (const VeritabaniHatasi&) {
        return false;
    }
}

QList<Yedek> Veritabani::yedekleri_bul(const QStringList& klasorler) const
{
    const QFileInfo db(yol_);
    const QRegularExpression goc(u"^"_s + QRegularExpression::escape(db.fileName()) +
                                 u"\\.goc-[0-9]{3}-oncesi-([0-9]{8}_[0-9]{6})\\.yedek$"_s);
    static const QRegularExpression kullanici(u"^kelvora-yedek-([0-9]{8}_[0-9]{6})\\.db$"_s);
    QStringList bakilan;
    QList<Yedek> yedekler;
    for (const QString& klasor : QStringList{db.absolutePath()} + klasorler) {
        const QString tam = QFileInfo(klasor).canonicalFilePath();
        if (tam.isEmpty() || bakilan.contains(tam))
            continue;
        bakilan.append(tam);
        const QDir dizin(tam);
        for (const QString& ad : dizin.entryList(QDir::Files)) {
            const auto g = goc.match(ad);
            const auto k = kullanici.match(ad);
            const QRegularExpressionMatch& eslesme = g.hasMatch() ? g : k;
            if (!eslesme.hasMatch())
                continue;
            if (const auto zaman = damgadan_zaman(eslesme.captured(1)))
                yedekler.append({dizin.filePath(ad), *zaman, g.hasMatch()});
        }
    }
    std::stable_sort(yedekler.begin(), yedekler.end(),
                     [](const Yedek& a, const Yedek& b) { return a.zaman > b.zaman; });
    return yedekler;
}

QString Veritabani::yedekten_ac(const QString& yedek) const
{
    if (!saglam_mi(yedek))
        throw cekirdek::DosyaHatasi(
            u"%1 yedeği de okunamıyor ya da bozuk; açılmadı."_s.arg(QDir::toNativeSeparators(yedek)));
    // The copy is complete before anything is moved: a failure leaves the damaged file in place.
    const QString yeni = kopyala_(Baglanti::degismez(yedek), yol_ + u".geri-yukleniyor"_s);
    const QString kenar = yol_ + u".bozuk-"_s + damga();
    std::error_code hata;
    std::filesystem::rename(yerel_yol(yol_), yerel_yol(kenar), hata);
    if (!hata) {
        // A write-ahead log left beside the damaged file belongs to it, never to the backup.
        for (const QString& ek : {u"-wal"_s, u"-shm"_s}) {
            if (QFileInfo::exists(yol_ + ek))
                std::filesystem::rename(yerel_yol(yol_ + ek), yerel_yol(kenar + ek), hata);
        }
    }
    if (!hata)
        std::filesystem::rename(yerel_yol(yeni), yerel_yol(yol_), hata);
    if (hata) {
        QFile::remove(yeni);
        throw cekirdek::DosyaHatasi(
            u"Yedek açılamadı: %1 dosyası yerinden alınamadı."_s.arg(QDir::toNativeSeparators(yol_)));
    }
    return kenar;
}

bool Veritabani::denetim_kaydi_var_mi_() const
{
    if (bos_ya_da_yok(yol_))
        return false;
    return oku([](Baglanti& b) {
        const bool tablo_var =
            b.tek_deger(u"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'denetim_izi'"_s).bayrak();
        return tablo_var && b.tek_deger(u"SELECT EXISTS (SELECT 1 FROM denetim_izi)"_s).bayrak();
    });
}

int Veritabani::gocleri_uygula(const std::optional<QString>& klasor) const
{
    uyumu_denetle();
    const QList<GocBetigi> betikler = goc_betikleri(klasor ? *klasor : varsayilan_gocler_klasoru());
    int mevcut = surum();
    int sayi = 0;
    for (const GocBetigi& betik : betikler) {
        // Also skips the later one of two scripts with the same number.
        if (betik.numara <= mevcut)
            continue;
        // Before the backup, which would be taken in vain.
        if (salt_okunur_)
            throw VeritabaniHatasi(SQLITE_READONLY, u"attempt to write a readonly database"_s);
        if (denetim_kaydi_var_mi_()) {
            const QFileInfo db(yol_);
            const QString etiket = u"goc-%1-oncesi"_s.arg(betik.numara, 3, 10, QChar(u'0'));
            yedekle_(db.absoluteFilePath() + u'.' + etiket + u'-' + damga() + u".yedek"_s);
        }
        const std::optional<int> ulasilan = betik_uygula_(betik.numara, betik.yol);
        if (ulasilan) {
            mevcut = *ulasilan;
        } else {
            mevcut = betik.numara;
            ++sayi;
        }
    }
    return sayi;
}

std::optional<int> Veritabani::betik_uygula_(int numara, const QString& yol) const
{
    const QString metin = betik_oku(yol);
    // Foreign keys stay off (no PRAGMAs): a script may rebuild a referenced table.
    Baglanti b = ham_();
    b.betik(u"BEGIN IMMEDIATE;"_s);
    // Another program starting at the same moment may have applied it while this one
    // waited for the write lock; the version read before the lock is stale then.
    const int surum_simdi = static_cast<int>(b.tek_deger(u"PRAGMA user_version"_s).tamsayi());
    if (surum_simdi >= numara)
        return surum_simdi; // rolled back, nothing written
    // The script runs alone, so an unclosed comment at its end cannot swallow what follows.
    b.betik(metin);
    const QString ad = QFileInfo(yol).fileName();
    if (sqlite3_get_autocommit(b.tutamac()))
        throw VeritabaniHatasi(SQLITE_ERROR, u"Göç betiği %1 kendi işlemini bitirdi; betikler BEGIN, COMMIT ya da "
                                             u"ROLLBACK içeremez."_s.arg(ad));
    b.betik(u"PRAGMA user_version=%1; PRAGMA application_id=%2;"_s.arg(numara).arg(UYGULAMA_KIMLIGI));
    if (b.tek_deger(u"PRAGMA user_version"_s).tamsayi() != numara)
        throw VeritabaniHatasi(
            SQLITE_ERROR,
            u"Göç betiği %1 veritabanını %2 sürümüne getiremedi; değişiklikleri geri alındı."_s.arg(ad).arg(numara));
    b.onayla();
    return std::nullopt;
}

QString Veritabani::yedek_al(const QString& klasor) const
{
    if (!ozel_klasor_olustur(klasor))
        throw cekirdek::DosyaHatasi(u"Yedek klasörü oluşturulamadı: %1"_s.arg(QDir::toNativeSeparators(klasor)));
    return yedekle_(QDir(klasor).absoluteFilePath(u"kelvora-yedek-%1.db"_s.arg(damga())));
}

QString Veritabani::kopyala_(Baglanti kaynak, const QString& hedef) const
{
    // SQLite's online backup includes what still sits in the write-ahead log; copying the
    // file would not. The copy is made under a temporary name and renamed into place.
    const QString gecici = hedef + u".gecici"_s;
    QFile::remove(gecici);
    // A backup holds the same personal data as the database.
    if (!ozel_dosya_hazirla(gecici))
        throw cekirdek::DosyaHatasi(u"Yedek dosyası yazılamadı: %1"_s.arg(QDir::toNativeSeparators(hedef)));
    {
        Baglanti hedef_b = Baglanti::ham(gecici, static_cast<int>(bekleme_.count()));
        sqlite3_backup* yedek = sqlite3_backup_init(hedef_b.tutamac(), "main", kaynak.tutamac(), "main");
        if (!yedek)
            throw VeritabaniHatasi(sqlite3_extended_errcode(hedef_b.tutamac()),
                                   QString::fromUtf8(sqlite3_errmsg(hedef_b.tutamac())));
        sqlite3_backup_step(yedek, -1);
        const int kod = sqlite3_backup_finish(yedek);
        if (kod != SQLITE_OK) {
            const QString ileti = QString::fromUtf8(sqlite3_errstr(kod));
            QFile::remove(gecici);
            throw VeritabaniHatasi(kod, ileti);
        }
    }
    std::error_code hata;
    std::filesystem::rename(yerel_yol(gecici), yerel_yol(hedef), hata);
    if (hata) {
        QFile::remove(gecici);
        throw cekirdek::DosyaHatasi(u"Yedek dosyası yazılamadı: %1"_s.arg(QDir::toNativeSeparators(hedef)));
    }
    return hedef;
}

void Veritabani::denetim_yaz(Baglanti& b, const QString& tablo, qint64 kayit_id, const QString& islem,
                             const std::optional<QString>& ayrinti)
{
    const QString onceki = b.tek_deger(u"SELECT hash FROM denetim_izi ORDER BY id DESC LIMIT 1"_s)
                               .secimli_metin()
                               .value_or(ZINCIR_BASLANGICI.toString());
    const QString zaman = simdi();
    const QString ayrinti_metni = ayrinti.value_or(QString());
    const QString hash = zincir_hash(onceki, tablo, kayit_id, islem, ayrinti_metni, zaman);
    b.calistir(u"INSERT INTO denetim_izi (tablo, kayit_id, islem, ayrinti, onceki_hash, hash, zaman) "
               u"VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
               {tablo, kayit_id, islem, ayrinti_metni.isEmpty() ? Deger() : Deger(ayrinti_metni), onceki, hash, zaman});
}

bool Veritabani::denetim_izi_saglam_mi() const
{
    if (bos_ya_da_yok(yol_))
        return true;
    return oku([](Baglanti& b) {
        if (!b.tek_deger(u"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'denetim_izi'"_s)
                 .bayrak())
            return true;
        Komut komut = b.hazirla(
            u"SELECT id, tablo, kayit_id, islem, ayrinti, onceki_hash, hash, zaman FROM denetim_izi ORDER BY id"_s);
        komut.bagla({});
        QString onceki = ZINCIR_BASLANGICI.toString();
        qint64 beklenen_id = 1;
        while (const auto s = komut.sonraki()) {
            // The id is not part of the chain text, but records are only ever appended and
            // numbered without gaps, so an edited id shows as a break in the numbering.
            if (s->tamsayi(u"id") != beklenen_id++ || s->metin(u"onceki_hash") != onceki)
                return false;
            const QString hash = zincir_hash(onceki, s->metin(u"tablo"), s->tamsayi(u"kayit_id"), s->metin(u"islem"),
                                             s->metin(u"ayrinti"), s->metin(u"zaman"));
            if (s->metin(u"hash") != hash)
                return false;
            onceki = hash;
        }
        return true;
    });
}

QString Veritabani::varsayilan_gocler_klasoru()
{
    if (!QCoreApplication::instance())
        throw std::logic_error("the migration folder must be given when there is no QCoreApplication");
    return QCoreApplication::applicationDirPath() + u"/gocler"_s;
}

} // namespace veri
