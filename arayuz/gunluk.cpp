/*
 * Writes Qt's messages to a log file and turns exceptions into text: a type name for the log, a
 * message for the screen. After gunluk_ac, each message passes through isleyici, which appends
 * everything above debug level to `dosya` and then hands the message on to the handler that was
 * there before. `dosya` is swapped, written and closed under `kilit`. The exception_ptr overloads
 * rethrow what they hold and pass standard exceptions to the overloads taking a reference, so the
 * rules stand in one place.
 */
#include "arayuz/gunluk.h"

#include "cekirdek/hatalar.h"
#include "veri/baglanti.h"
#include "veri/ozel_dosya.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

// Demangling and the type of a non-standard exception come from the GCC/Clang ABI; where it is
// missing the log keeps the mangled name, and such an exception is "bilinmeyen".
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define KELVORA_AD_COZUMU 1
#endif

#include <cstdlib>
#include <memory>
#include <typeinfo>

using namespace Qt::StringLiterals;

namespace arayuz {

Q_LOGGING_CATEGORY(gunluk_kategorisi, "kelvora")

namespace {

// Background jobs log too, so the file and its handler are shared between threads.
QMutex kilit;
// Null before the first gunluk_ac, after gunluk_kapat and when opening failed; isleyici then only
// forwards.
std::unique_ptr<QFile> dosya;
QtMessageHandler onceki_isleyici = nullptr;
bool kuruldu = false;

QString duzey_adi(QtMsgType tur)
{
    switch (tur) {
    case QtInfoMsg:
        return u"INFO"_s;
    case QtWarningMsg:
        return u"WARNING"_s;
    case QtCriticalMsg:
    case QtFatalMsg:
        return u"ERROR"_s;
    case QtDebugMsg:
        break;
    }
    return u"DEBUG"_s;
}

void isleyici(QtMsgType tur, const QMessageLogContext& baglam, const QString& ileti)
{
    // Debug messages skip the file but are still forwarded below.
    if (tur != QtDebugMsg) {
        const QString govde = gunluk_iletisi(baglam.category, ileti);
        const QByteArray satir = (gunluk_satiri(QDateTime::currentDateTime(), tur, govde) + u'\n').toUtf8();
        const QMutexLocker kilitli(&kilit);
        if (dosya) {
            dosya->write(satir);
            // Flushed per line so that a record has left QFile's buffer if the program ends
            // abruptly, as Qt does after a fatal message.
            dosya->flush();
        }
    }
    if (onceki_isleyici != nullptr)
        onceki_isleyici(tur, baglam, ileti);
}

QString cozulmus_ad(const char* ad)
{
#ifdef KELVORA_AD_COZUMU
    int durum = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with std::free; on
    // failure the mangled name is kept.
    const std::unique_ptr<char, decltype(&std::free)> cozulen(abi::__cxa_demangle(ad, nullptr, nullptr, &durum),
                                                              &std::free);
    QString tam = QString::fromUtf8(durum == 0 && cozulen ? cozulen.get() : ad);
#else
    QString tam = QString::fromUtf8(ad);
#endif
    // Namespaces and template arguments say nothing a reader of the log needs.
    const qsizetype sablon = tam.indexOf(u'<');
    if (sablon >= 0)
        tam.truncate(sablon);
    // Looked up only after the template arguments are gone, since a `::` inside them would be
    // found last: `a::B<c::D>` is cut to `a::B` and then gives `B`.
    const qsizetype ayrac = tam.lastIndexOf(u"::"_s);
    return ayrac >= 0 ? tam.mid(ayrac + 2) : tam;
}

} // namespace

void gunluk_ac(const QString& yol)
{
    auto yeni = std::make_unique<QFile>(yol);
    if (!veri::ozel_dosya_hazirla(yol) || !yeni->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        yeni.reset();
    {
        const QMutexLocker kilitli(&kilit);
        // The old file is closed by this assignment, so it happens under the lock, when no other
        // thread is writing. A failed open stores null and thereby ends logging to the earlier
        // file too.
        dosya = std::move(yeni);
    }
    // Installed once: a second installation would return isleyici itself as the previous handler,
    // and it would then call itself without end.
    if (!kuruldu) {
        onceki_isleyici = qInstallMessageHandler(isleyici);
        kuruldu = true;
    }
}

void gunluk_kapat()
{
    const QMutexLocker kilitli(&kilit);
    dosya.reset();
}

QString gunluk_satiri(const QDateTime& zaman, QtMsgType tur, const QString& ileti)
{
    return zaman.toString(u"yyyy-MM-dd HH:mm:ss,zzz"_s) + u' ' + duzey_adi(tur) + u' ' + ileti;
}

QString gunluk_iletisi(const char* kategori, const QString& ileti)
{
    // A null category counts as "default", which is not our own, so its text is dropped.
    const QLatin1StringView ad(kategori != nullptr ? kategori : "default");
    if (ad == QLatin1StringView(gunluk_kategorisi().categoryName()))
        return ileti;
    return u"Qt iletisi: "_s + ad;
}

QString hata_turu(const std::exception& hata)
{
    // Through a reference to a polymorphic class typeid gives the thrown type, not std::exception.
    const QString tur = cozulmus_ad(typeid(hata).name());
    // SQLite's result code tells disk full from a damaged file; it is no personal data.
    if (const auto* vt = dynamic_cast<const veri::VeritabaniHatasi*>(&hata))
        return tur + u' ' + QString::number(vt->genis_kod());
    return tur;
}

QString hata_turu(const std::exception_ptr& hata)
{
    // Rethrowing a null exception_ptr is undefined, so it is answered first.
    if (!hata)
        return u"bilinmeyen"_s;
    try {
        std::rethrow_exception(hata);
    } catch (const std::exception& e) {
        return hata_turu(e);
    } catch (...) {
#ifdef KELVORA_AD_COZUMU
        // Known only while the exception is being handled; a thrown int is logged as "int".
        const std::type_info* tur = abi::__cxa_current_exception_type();
        return tur != nullptr ? cozulmus_ad(tur->name()) : u"bilinmeyen"_s;
#else
        return u"bilinmeyen"_s;
#endif
    }
}

QString hata_metni(const std::exception& hata)
{
    if (const auto* gecersiz = dynamic_cast<const cekirdek::GecersizDeger*>(&hata))
        return gecersiz->ileti();
    if (kullanici_veritabani_hatasi_mi(hata))
        return dynamic_cast<const veri::VeritabaniHatasi&>(hata).kullanici_iletisi();
    return QString::fromUtf8(hata.what());
}

QString hata_metni(const std::exception_ptr& hata)
{
    if (!hata)
        return {};
    try {
        std::rethrow_exception(hata);
    } catch (const std::exception& e) {
        return hata_metni(e);
    } catch (...) {
        return {};
    }
}

bool kullanici_veritabani_hatasi_mi(const std::exception& hata)
{
    const auto* vt = dynamic_cast<const veri::VeritabaniHatasi*>(&hata);
    return vt != nullptr && !vt->kullanici_iletisi().isEmpty();
}

bool kullanici_veritabani_hatasi_mi(const std::exception_ptr& hata)
{
    if (!hata)
        return false;
    try {
        std::rethrow_exception(hata);
    } catch (const std::exception& e) {
        return kullanici_veritabani_hatasi_mi(e);
    } catch (...) {
        return false;
    }
}

} // namespace arayuz
