// The release check and the installer download, through the real network code against a small
// HTTP/1.1 server on 127.0.0.1. The server runs in the test's main thread; every call under
// test runs on a thread of its own without an event loop, as the program's workers do.
#include "../destek/qt_isparcacigi.h"
#include "destek_veritabani.h"

#include "cekirdek/surum.h"
#include "veri/guncelleme.h"
#include "veri/guncelleme_ic.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace veri;

namespace {

// The tests compare these texts whole with the message carried by the thrown error, so a change of
// wording in the network code has to be repeated here.
const QString SINIRLANDI = u"Güncelleme denetimi geçici olarak sınırlandı; daha sonra yeniden deneyin."_s;
const QString ULASILAMADI = u"Güncelleme sunucusuna ulaşılamadı. İnternet bağlantısını kontrol edin."_s;
const QString SINIR_ASILDI = u"Güncelleme dosyası beklenen boyut sınırını aşıyor."_s;
const QString OKUNAMADI = u"Sürüm yanıtı okunamadı."_s;
const QString BICIM = u"Sürüm yanıtı beklenen biçimde değil."_s;
const QString YAYIM_YOK = u"Henüz yayımlanmış bir sürüm bulunmuyor."_s;
const QString ETIKET_YOK = u"Sürüm kaydında sürüm etiketi bulunmuyor."_s;
// This is the message for an answer that was still arriving when the total time ran out. A server
// that stays silent, refuses the connection or closes in the middle of the body gives ULASILAMADI
// instead.
const QString SURE_DOLDU =
    u"Güncelleme sunucusunun yanıtı zamanında tamamlanmadı; istek yarıda bırakıldı. İnternet bağlantısını kontrol edin."_s;

/// What the server answers on one path.
struct Yanit {
    // The order of the fields matters, because many tests fill them by position: in {200, body,
    // {}, false, 10} the 10 lands in `kesme`. A field added in the middle would silently shift
    // those values.
    int durum = 200;
    QByteArray govde{};
    /// Location header of a redirect.
    QByteArray konum{};
    /// Reads the request and never answers.
    bool yanitsiz = false;
    /// Announces the whole body but sends only this many bytes, then closes.
    qint64 kesme = -1;
    /// With `kesme`: keeps the connection open after those bytes and sends nothing more.
    bool acik_kalir = false;
    /// Answers only after this long.
    std::chrono::milliseconds gecikme{0};
    /// Sends the body `damla_bayti` bytes at a time, one piece every `damla`.
    std::chrono::milliseconds damla{0};
    // Must be above zero. With 0 the rest of the body would not shrink, so `damlat` would keep
    // ticking and not close the connection.
    qsizetype damla_bayti = 1;
};

struct Istek {
    // The request target with its query string, just as it stood in the request line. Answers are
    // looked up by this same text, so "/a" and "/a?x=1" are two different paths here.
    QByteArray hedef;
    /// Header names in lower case.
    std::map<QByteArray, QByteArray> basliklar;
};

// Handlers run in the thread that created the server and only while that thread runs an event
// loop, which `arkada` provides. The maps and the list have no lock: tests set answers and read
// counts from that same thread, between calls.
class YerelSunucu {
public:
    YerelSunucu()
    {
        // Port 0 lets the system choose a free port, so a test can open a second server beside the
        // one of the fixture. `kok` must therefore be asked for the address after this call.
        sunucu_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&sunucu_, &QTcpServer::newConnection, &sunucu_, [this] { baglanti_geldi(); });
    }

    QUrl kok() const { return QUrl(u"http://127.0.0.1:%1"_s.arg(sunucu_.serverPort())); }
    QString adres(const QString& yol) const { return kok().toString() + yol; }
    // Replaces an earlier answer on the same path, which lets a test change what the server says
    // between two calls.
    void ayarla(const QByteArray& hedef, Yanit yanit) { yanitlar_[hedef] = std::move(yanit); }
    const QList<Istek>& istekler() const { return istekler_; }
    qsizetype sayi(const QByteArray& hedef) const
    {
        // Counts requests as they were received, with or without an answer, and compares the
        // target byte for byte.
        return std::count_if(istekler_.begin(), istekler_.end(), [&](const Istek& i) { return i.hedef == hedef; });
    }

private:
    void baglanti_geldi()
    {
        // Drains the queue, so connections that are waiting together are hooked up in one go.
        while (QTcpSocket* soket = sunucu_.nextPendingConnection()) {
            QObject::connect(soket, &QTcpSocket::readyRead, soket, [this, soket] { oku(soket); });
            // Accepted sockets are children of the server; without this they would pile up until
            // the server itself is destroyed.
            QObject::connect(soket, &QTcpSocket::disconnected, soket, &QObject::deleteLater);
        }
    }

    void oku(QTcpSocket* soket)
    {
        // A request may arrive in several pieces, so the bytes are gathered for each socket until
        // the blank line that ends the headers. A body is not looked for, since the requests under
        // test have none.
        QByteArray& tampon = tamponlar_[soket];
        tampon += soket->readAll();
        const qsizetype son = tampon.indexOf("\r\n\r\n");
        if (son < 0)
            return;
        // Splitting at the line feed leaves a carriage return at each line end. `trimmed` removes
        // it from the headers, and in the request line it sticks to the HTTP version, which is not
        // read.
        const QList<QByteArray> satirlar = tampon.left(son).split('\n');
        // This ends the life of the buffer that `tampon` refers to, so the lines had to be copied
        // out of it first.
        tamponlar_.erase(soket);
        // "GET /son HTTP/1.1" splits into three words and the second, "/son", is the target.
        // `value` gives an empty target for a line that is too short, where an index would be out
        // of range.
        Istek istek{satirlar.front().split(' ').value(1), {}};
        for (qsizetype i = 1; i < satirlar.size(); ++i) {
            const qsizetype iki_nokta = satirlar[i].indexOf(':');
            istek.basliklar[satirlar[i].left(iki_nokta).trimmed().toLower()] = satirlar[i].mid(iki_nokta + 1).trimmed();
        }
        // Recorded before the answer is chosen, so a request that is deliberately left unanswered
        // is counted too.
        istekler_.append(istek);
        const auto bulunan = yanitlar_.find(istek.hedef);
        // A path without a set answer gives 404. Tests of the release list build on this: they set
        // only the list, and the check reaches it because the latest release is not found. The
        // answer is copied, so a delayed one is not changed by a later `ayarla`.
        const Yanit yanit = bulunan == yanitlar_.end() ? Yanit{404, "{}"} : bulunan->second;
        // The socket stays open, so the client has to give up by its own time limit.
        if (yanit.yanitsiz)
            return;
        // The socket is the context of the timer: if the client hangs up during the delay, the
        // socket is deleted and the answer is dropped instead of being written to a dead object.
        QTimer::singleShot(yanit.gecikme, soket, [soket, yanit] { yanitla(soket, yanit); });
    }

    static void yanitla(QTcpSocket* soket, const Yanit& yanit)
    {
        // Content-Length announces the whole body even when `kesme` will send less; that is how
        // the client can tell a cut answer from a complete one. One connection serves one request,
        // hence "Connection: close".
        QByteArray bas = "HTTP/1.1 " + QByteArray::number(yanit.durum) + " Yanit\r\nConnection: close\r\n" +
                         "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(yanit.govde.size()) +
                         "\r\n";
        if (!yanit.konum.isEmpty())
            bas += "Location: " + yanit.konum + "\r\n";
        soket->write(bas + "\r\n");
        // A dripping answer is sent whole and then closed; `kesme` and `acik_kalir` have no effect
        // on it.
        if (yanit.damla > std::chrono::milliseconds(0))
            return damlat(soket, yanit);
        // A negative `kesme` means no cut, while 0 sends the headers and not one byte of the body.
        soket->write(yanit.kesme < 0 ? yanit.govde : yanit.govde.left(yanit.kesme));
        // disconnectFromHost first sends what is still waiting to be written, so the body is not
        // lost by closing right after the write.
        if (!yanit.acik_kalir)
            soket->disconnectFromHost();
    }

    /// The body piece by piece on a timer that dies with the connection.
    static void damlat(QTcpSocket* soket, const Yanit& yanit)
    {
        // As a child of the socket the timer goes when the client breaks off, and no tick can
        // reach a deleted socket.
        auto* saat = new QTimer(soket);
        // The ticks share one remainder through the pointer; a plain captured copy would be
        // constant inside the lambda and could not be shortened.
        auto kalan = std::make_shared<QByteArray>(yanit.govde);
        QObject::connect(saat, &QTimer::timeout, soket, [soket, saat, kalan, bayt = yanit.damla_bayti] {
            // The first piece leaves after one full interval and the connection closes on the tick
            // after the last piece. For 80 bytes, one every 25 ms, the last byte goes at about 2
            // 000 ms and the close follows at about 2 025 ms.
            if (kalan->isEmpty()) {
                saat->stop();
                soket->disconnectFromHost();
                return;
            }
            soket->write(kalan->left(bayt));
            kalan->remove(0, bayt);
        });
        saat->start(yanit.damla);
    }

    QTcpServer sunucu_;
    std::map<QByteArray, Yanit> yanitlar_;
    // Holds only requests whose headers are not complete yet; `oku` removes the entry once it has
    // read them.
    std::map<QTcpSocket*, QByteArray> tamponlar_;
    QList<Istek> istekler_;
};

/// Runs `islev` on a new thread without an event loop while this thread serves the server.
template <typename F>
auto arkada(F islev)
{
    // Declared before the thread object and so destroyed after it: the thread still needs the loop
    // for its last step, the call to quit.
    QEventLoop dongu;
    kelvora::test::QtIsParcacigi sonuc([&] {
        // A destructor posts the quit, so it happens when `islev` returns and also when it throws;
        // otherwise the test would hang in exec. The call is queued because the thread may be done
        // before exec starts: a direct quit would then be lost, but a queued one waits for the
        // loop.
        struct Bitince {
            QEventLoop& d;
            ~Bitince() { QMetaObject::invokeMethod(&d, &QEventLoop::quit, Qt::QueuedConnection); }
        } bitince{dongu};
        return islev();
    });
    dongu.exec();
    // Gives the result of `islev` or throws its error again in this thread, which is what
    // `hata_iletisi` and the try blocks of the tests rely on.
    return sonuc.sonuc();
}

/// The message of the update error `islev` throws, or "(hata yok)".
template <typename F>
QString hata_iletisi(F islev)
{
    // Only the update error is caught. An exception of another type passes through and fails the
    // test, and the value `islev` returns is dropped.
    try {
        arkada(islev);
    } catch (const GuncellemeHatasi& h) {
        return h.ileti();
    }
    // A visible text instead of an empty string, so a failed comparison shows that the call ended
    // without an error.
    return u"(hata yok)"_s;
}

QByteArray json(const QJsonValue& deger)
{
    // Meant for arrays and objects; another kind of value would come out as an empty object. The
    // output is indented, so its size is larger than that of the compact form.
    return deger.isArray() ? QJsonDocument(deger.toArray()).toJson() : QJsonDocument(deger.toObject()).toJson();
}

QString sha256(const QByteArray& icerik)
{
    // The digits come out in lower case; tests that need the other spelling convert the result
    // themselves.
    return QString::fromLatin1(QCryptographicHash::hash(icerik, QCryptographicHash::Sha256).toHex());
}

QJsonObject varlik(const QString& ad, const QString& adres, qint64 boyut = 0, const QString& ozet = {})
{
    QJsonObject o{{u"name"_s, ad}, {u"browser_download_url"_s, adres}, {u"size"_s, boyut}};
    // Without a digest the key is left out altogether, so the release looks like one whose service
    // gave no digest, not like one with an empty digest.
    if (!ozet.isEmpty())
        o.insert(u"digest"_s, ozet);
    return o;
}

QJsonObject yayim(const QString& etiket, const QJsonArray& varliklar = {})
{
    // Holds only the tag and the assets. Name, page address, draft mark and the like are absent
    // unless a test inserts them, which is how the fallbacks are reached.
    return {{u"tag_name"_s, etiket}, {u"assets"_s, varliklar}};
}

/// Sets an environment variable (or removes it) and restores the old state afterwards.
class OrtamDegiskeni {
public:
    // The old value is read in the initialiser list, before the body overwrites it. An unset
    // variable is kept as nullopt, so that it is removed again and not left behind as an empty
    // one.
    OrtamDegiskeni(const char* ad, const std::optional<QByteArray>& deger)
        : ad_(ad),
          eski_(qEnvironmentVariableIsSet(ad) ? std::optional(qEnvironmentVariable(ad).toUtf8()) : std::nullopt)
    {
        ata(deger);
    }
    // Objects for the same variable may be nested: they end in reverse order, so the inner one
    // brings back the value of the outer one before that restores the original.
    ~OrtamDegiskeni() { ata(eski_); }
    // A copy would restore the variable a second time, possibly over a newer value.
    OrtamDegiskeni(const OrtamDegiskeni&) = delete;
    OrtamDegiskeni& operator=(const OrtamDegiskeni&) = delete;

private:
    void ata(const std::optional<QByteArray>& deger)
    {
        // nullopt removes the variable and an empty value sets it to nothing. On Windows the
        // runtime treats an empty value as removal too, so a test must expect the same outcome for
        // both.
        if (!deger) {
            qunsetenv(ad_);
            return;
        }
#ifdef Q_OS_WIN
        // Through the wide environment: a Turkish letter has no place in the ANSI code page.
        _wputenv_s(QString::fromLatin1(ad_).toStdWString().c_str(), QString::fromUtf8(*deger).toStdWString().c_str());
#else
        qputenv(ad_, *deger);
#endif
    }
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* ad_;
    std::optional<QByteArray> eski_;
};

// Functions, not constants: the repository name is itself set up before main().
QByteArray son_hedefi()
{
    return "/repos/" + GITHUB_DEPOSU.toUtf8() + "/releases/latest";
}

QByteArray liste_hedefi()
{
    // The server compares the whole target, so the query must match the program's request to the
    // letter. If the page size changed on one side only, the list would be answered with 404.
    return "/repos/" + GITHUB_DEPOSU.toUtf8() + "/releases?per_page=10";
}

// Server address, release cache and platform are settings of the whole process. They are set
// before each test and taken back afterwards, so that no test sees what the one before left
// behind.
class Guncelleme : public testing::Test {
protected:
    void SetUp() override
    {
        // Two seconds leave room for a local server on a busy machine; tests about time limits set
        // their own value over this one.
        ic::guncelleme_sunucusunu_ayarla(sunucu.kok(), 2s);
        ic::yayim_onbellegini_bosalt();
        // Acts as Windows on whatever system the tests run, since the program refuses to download
        // elsewhere.
        ic::platformu_ayarla(true);
    }
    void TearDown() override
    {
        ic::guncelleme_sunucusunu_sifirla();
        ic::yayim_onbellegini_bosalt();
        ic::platformu_ayarla(std::nullopt);
    }

    /// The files of the download folder, by name.
    QStringList indirilenler() const { return QDir(klasor).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // The order of the members matters: the folder name is built from the temporary directory, and
    // the environment variable from that name. They go in reverse, so the variable is restored
    // before the directory is deleted.
    YerelSunucu sunucu;
    QTemporaryDir gecici;
    // Only a name, the folder is not created. Several tests depend on this to show that a failed
    // download does not even leave an empty folder.
    const QString klasor = gecici.filePath(u"indirilen"_s);
    const OrtamDegiskeni klasor_ayari{"KELVORA_GUNCELLEME_KLASORU", klasor.toUtf8()};
};

} // namespace

TEST(SurumAnahtari, Siralama)
{
    struct Durum {
        const char16_t* eski;
        const char16_t* yeni;
    };
    // In each pair the left version must sort strictly before the right one. Number parts compare
    // as numbers, so 9 comes before 10. A pre-release ranks below its final version, and a text
    // without a number, such as "x", below 0.0.1. Letter case does not count: by raw character
    // codes "Beta" would come before "alpha".
    const Durum sirali[] = {
        {u"0.9.0", u"0.10.0"},
        {u"1.0.0-beta.9", u"1.0.0-beta.10"},
        {u"1.0.0-rc.1", u"1.0.0"},
        {u"1.0.0-beta", u"1.0.0-beta.1"},
        {u"1.0.0-beta.2", u"1.0.0-rc.1"},
        {u"0.8.5", u"0.9.0"},
        {u"1.2.3.4", u"1.2.3.5"},
        {u"x", u"0.0.1"},
        {u"1.0.0-alpha", u"1.0.0-Beta"},
    };
    for (const auto& [eski, yeni] : sirali) {
        SCOPED_TRACE(QString::fromUtf16(eski).toStdString() + " < " + QString::fromUtf16(yeni).toStdString());
        EXPECT_LT(surum_anahtari(QString::fromUtf16(eski)), surum_anahtari(QString::fromUtf16(yeni)));
    }
    const Durum esit[] = {{u"1.2", u"1.2.0"}, {u" 1.2.0 ", u"1.2.0.0.7"}, {u"1.2x", u"1.2"}, {u"1.0-RC1", u"1.0-rc1"}};
    for (const auto& [a, b] : esit) {
        SCOPED_TRACE(QString::fromUtf16(a).toStdString() + " == " + QString::fromUtf16(b).toStdString());
        EXPECT_EQ(surum_anahtari(QString::fromUtf16(a)), surum_anahtari(QString::fromUtf16(b)));
    }
}

TEST_F(Guncelleme, SonYayim_AlanlarGuvenliVarliklarVeYalnizUcBaslik)
{
    // The first seven entries must be passed over: names with a path in them, an address whose
    // host or scheme differs from the server's, an entry that is no object, and an unrelated file.
    // "localhost" is refused although it leads to the same machine, because hosts are compared by
    // name. The 0.9.1 installer is acceptable but comes too late, as the first match wins.
    QJsonArray varliklar{
        varlik(u"../Kelvora-Kurulum-9.0.0.exe"_s, sunucu.adres(u"/a"_s)),
        varlik(u"alt/Kelvora-Kurulum-9.0.0.exe"_s, sunucu.adres(u"/a"_s)),
        varlik(u"Kelvora-Kurulum-9.0.0.exe"_s, u"http://localhost:%1/a"_s.arg(sunucu.kok().port())),
        varlik(u"Kelvora-Kurulum-9.0.0.exe"_s, u"https://127.0.0.1:%1/a"_s.arg(sunucu.kok().port())),
        varlik(u"Kelvora-Kurulum-9.0.0.exe"_s, u"http://baska.example/a"_s),
        QJsonValue(u"Kelvora-Kurulum-9.0.0.exe"_s),
        varlik(u"notlar.txt"_s, sunucu.adres(u"/n"_s)),
        varlik(u" kelvora-kurulum-0.9.0.EXE "_s, sunucu.adres(u"/k"_s), -5, u" SHA256:ABC "_s),
        varlik(u"Kelvora-Kurulum-0.9.1.exe"_s, sunucu.adres(u"/ikinci"_s), 7),
        varlik(u"sha256sums-0.9.0.TXT"_s, sunucu.adres(u"/o"_s), 120),
    };
    // The blanks around the tag are dropped for `etiket`, and the leading v as well for `surum`: "
    // v0.9.0 " gives "v0.9.0" and "0.9.0".
    QJsonObject y = yayim(u" v0.9.0 "_s, varliklar);
    y.insert(u"name"_s, u"Kelvora 0.9"_s);
    y.insert(u"published_at"_s, u"2026-09-01T08:00:00Z"_s);
    y.insert(u"html_url"_s, sunucu.adres(u"/sayfa"_s));
    sunucu.ayarla(son_hedefi(), {200, json(y)});

    const YayimBilgisi sonuc = arkada([] { return son_yayim(); });
    EXPECT_EQ(sonuc.surum, u"0.9.0"_s);
    EXPECT_EQ(sonuc.etiket, u"v0.9.0"_s);
    EXPECT_EQ(sonuc.ad, u"Kelvora 0.9"_s);
    EXPECT_EQ(sonuc.yayim_zamani, u"2026-09-01T08:00:00Z"_s);
    EXPECT_EQ(sonuc.sayfa_adresi, sunucu.adres(u"/sayfa"_s));
    // The accepted entry is tidied up: blanks are cut from the name while its letter case stays,
    // the size of -5 becomes 0, and the digest is trimmed and put in lower case.
    EXPECT_EQ(sonuc.kurulum, (YayimVarligi{u"kelvora-kurulum-0.9.0.EXE"_s, sunucu.adres(u"/k"_s), 0, u"sha256:abc"_s}));
    EXPECT_EQ(sonuc.ozet_dosyasi, (YayimVarligi{u"sha256sums-0.9.0.TXT"_s, sunucu.adres(u"/o"_s), 120, {}}));

    // Exactly one request, and it says nothing about the school or the computer beyond what
    // the transport itself adds.
    ASSERT_EQ(sunucu.istekler().size(), 1);
    // The keys are in lower case because `oku` stores them so. A missing header makes `at` throw,
    // which fails the test as well.
    const auto& basliklar = sunucu.istekler().front().basliklar;
    EXPECT_EQ(basliklar.at("accept"), "application/vnd.github+json");
    EXPECT_EQ(basliklar.at("x-github-api-version"), "2026-03-10");
    EXPECT_EQ(basliklar.at("user-agent"), "Kelvora-Guncelleyici");
    for (const auto& [ad, deger] : basliklar) {
        // The list is closed: a header added to the request later fails here until it is entered
        // on purpose.
        const QList<QByteArray> izinli{"host",       "accept",          "x-github-api-version", "user-agent",
                                       "connection", "accept-encoding", "accept-language"};
        EXPECT_TRUE(izinli.contains(ad)) << ad.toStdString() << ": " << deger.toStdString();
    }
}

TEST_F(Guncelleme, SonYayim_YonlendirmeIzlenir_AdYoksaEtiket_YabanciSayfaBos)
{
    // No "name" is inserted, so the release name has to fall back to the tag as written, with its
    // v.
    QJsonObject y = yayim(u"v1.4.0"_s);
    // The page lies on a host other than the server's, so its address must come out empty while
    // the rest of the release stays usable.
    y.insert(u"html_url"_s, u"https://baska.example/sayfa"_s);
    // Two redirects in a row, the first with a relative target and the second with a full address,
    // so both forms are followed.
    sunucu.ayarla(son_hedefi(), {301, {}, "/tasindi"});
    sunucu.ayarla("/tasindi", {302, {}, sunucu.adres(u"/son"_s).toUtf8()});
    sunucu.ayarla("/son", {200, json(y)});

    const YayimBilgisi sonuc = arkada([] { return son_yayim(); });
    EXPECT_EQ(sonuc.surum, u"1.4.0"_s);
    EXPECT_EQ(sonuc.ad, u"v1.4.0"_s);
    EXPECT_TRUE(sonuc.sayfa_adresi.isEmpty());
    EXPECT_EQ(sunucu.sayi("/son"), 1);
}

TEST_F(Guncelleme, YalnizOnSurumler_ListedenEnYenisi_TaslakAtlanir)
{
    QJsonObject taslak = yayim(u"v2.0.0"_s);
    taslak.insert(u"draft"_s, true);
    QJsonObject on_surum = yayim(u"v1.0.0-beta.10"_s);
    on_surum.insert(u"prerelease"_s, true);
    // Draft, number and bare "v" are skipped although the draft has the highest version. Of the
    // rest, beta.10 beats beta.9 and 0.9.0. It occurs twice, with and without the v, and the first
    // one must win.
    const QJsonArray liste{taslak,
                           yayim(u"v1.0.0-beta.9"_s),
                           QJsonValue(7),
                           yayim(u"v"_s),
                           on_surum,
                           yayim(u"v0.9.0"_s),
                           yayim(u"1.0.0-beta.10"_s)};
    sunucu.ayarla(liste_hedefi(), {200, json(liste)});

    const YayimBilgisi sonuc = arkada([] { return son_yayim(); });
    EXPECT_EQ(sonuc.etiket, u"v1.0.0-beta.10"_s) << "the first of equals";
    // The latest release is asked for first, and its 404 leads to the list; neither is asked
    // twice.
    EXPECT_EQ(sunucu.sayi(son_hedefi()), 1);
    EXPECT_EQ(sunucu.sayi(liste_hedefi()), 1);
}

TEST_F(Guncelleme, Hatalar_TurVeIletiyleBildirilir)
{
    QJsonObject yalniz_taslak = yayim(u"v3.0.0"_s);
    yalniz_taslak.insert(u"draft"_s, true);
    // `bulunamadi_mi` says whether the error must have the type SurumBulunamadi: it is true where
    // there simply is no published release, as opposed to an answer that failed or made no sense.
    struct Durum {
        const char* ad;
        std::map<QByteArray, Yanit> yanitlar;
        QString ileti;
        bool bulunamadi_mi = false;
    };
    // Cases that set only the list get there through the 404 of the latest release; with an empty
    // map both requests get 404. The invalid byte in "gecersiz_utf8" must be reported as
    // unreadable, not replaced silently. "kesik_govde" announces the whole body but sends 10
    // bytes, which counts as a lost connection and not as broken JSON.
    const Durum durumlar[] = {
        {"403", {{son_hedefi(), {403, "{}"}}}, SINIRLANDI},
        {"429", {{son_hedefi(), {429, "{}"}}}, SINIRLANDI},
        {"500", {{son_hedefi(), {500, "{}"}}}, u"Güncelleme sunucusu HTTP 500 hatası verdi."_s},
        {"liste_da_404", {}, YAYIM_YOK, true},
        {"liste_bos", {{liste_hedefi(), {200, "[]"}}}, YAYIM_YOK, true},
        {"liste_yalniz_taslak", {{liste_hedefi(), {200, json(QJsonArray{yalniz_taslak})}}}, YAYIM_YOK, true},
        {"liste_nesne", {{liste_hedefi(), {200, "{}"}}}, BICIM},
        {"liste_403", {{liste_hedefi(), {403, "{}"}}}, SINIRLANDI},
        {"gecersiz_utf8", {{son_hedefi(), {200, "{\"tag_name\": \"v1.0\xff\"}"}}}, OKUNAMADI},
        {"json_degil", {{son_hedefi(), {200, "<html>"}}}, OKUNAMADI},
        {"dizi", {{son_hedefi(), {200, "[]"}}}, BICIM},
        {"etiket_sayi", {{son_hedefi(), {200, "{\"tag_name\": 5}"}}}, ETIKET_YOK},
        {"etiket_yalniz_v", {{son_hedefi(), {200, "{\"tag_name\": \" v \"}"}}}, ETIKET_YOK},
        {"kesik_govde", {{son_hedefi(), {200, json(yayim(u"v1.0.0"_s)), {}, false, 10}}}, ULASILAMADI},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A new server for each case, so that an answer or a request count of the case before
        // cannot leak in.
        YerelSunucu ayri;
        ic::guncelleme_sunucusunu_ayarla(ayri.kok(), 2s);
        for (const auto& [hedef, yanit] : d.yanitlar)
            ayri.ayarla(hedef, yanit);
        bool bulunamadi = false;
        QString ileti;
        try {
            // The argument true skips the cache, so each case really asks its own server.
            arkada([] { return son_yayim(true); });
        } catch (const SurumBulunamadi& h) {
            // Stands before the general handler, so that the missing release is told apart by its
            // type and not only by its text.
            bulunamadi = true;
            ileti = h.ileti();
        } catch (const GuncellemeHatasi& h) {
            ileti = h.ileti();
        }
        EXPECT_EQ(ileti, d.ileti);
        EXPECT_EQ(bulunamadi, d.bulunamadi_mi);
    }
}

TEST_F(Guncelleme, UlasilamayanVeYanitlamayanSunucu)
{
    sunucu.ayarla(son_hedefi(), {.yanitsiz = true});
    // A short limit, since the test has to wait it out in full.
    ic::guncelleme_sunucusunu_ayarla(sunucu.kok(), 300ms);
    EXPECT_EQ(hata_iletisi([] { return son_yayim(); }), ULASILAMADI);
    // The request did arrive, so the failure comes from the missing answer and not from the
    // connection.
    EXPECT_EQ(sunucu.sayi(son_hedefi()), 1);

    // Takes the address of a server that is closed again at the end of the block, so that nobody
    // listens on its port and the connection is refused.
    QUrl kapali;
    {
        YerelSunucu gecen;
        kapali = gecen.kok();
    }
    ic::guncelleme_sunucusunu_ayarla(kapali, 2s);
    EXPECT_EQ(hata_iletisi([] { return son_yayim(); }), ULASILAMADI);
}

TEST_F(Guncelleme, DamlatanSunucu_DenetimToplamSureyleKesilir)
{
    // Every answer below keeps coming long after the time limit, but never pauses for as long
    // as the limit: only a limit on the whole check stops it.
    const auto damlayan = [](const QJsonValue& deger, qsizetype uzunluk, std::chrono::milliseconds aralik) {
        // The compact form keeps the JSON short enough for `uzunluk`. Blanks after it fill up to
        // that length: they are valid JSON and set the time the answer takes, one byte per
        // interval.
        const QByteArray govde = deger.isArray() ? QJsonDocument(deger.toArray()).toJson(QJsonDocument::Compact)
                                                 : QJsonDocument(deger.toObject()).toJson(QJsonDocument::Compact);
        EXPECT_LE(govde.size(), uzunluk);
        return Yanit{.govde = govde + QByteArray(uzunluk - govde.size(), ' '), .damla = aralik};
    };
    const QJsonObject son = yayim(u"v1.0.0"_s);
    const QJsonArray liste{son};
    struct Durum {
        const char* ad;
        std::chrono::milliseconds sinir;
        std::map<QByteArray, Yanit> yanitlar;
    };
    // 80 bytes, one every 25 ms, need 2 000 ms against a limit of 800 ms. In the last case 400 ms
    // of waiting and 100 bytes at 10 ms add up to 1 400 ms against 1 200 ms, so a limit that
    // started anew with the second request would let it pass.
    const Durum durumlar[] = {
        // The limits leave each answer most of its time to begin even on a busy machine.
        {"son_yayim_damlar", 800ms, {{son_hedefi(), damlayan(son, 80, 25ms)}}},
        {"liste_damlar", 800ms, {{liste_hedefi(), damlayan(liste, 80, 25ms)}}},
        // Each request alone ends within the limit (400 and 1 000 ms); the two together do not.
        {"iki_istek_birlikte",
         1200ms,
         {{son_hedefi(), {404, "{}", {}, false, -1, false, 400ms}}, {liste_hedefi(), damlayan(liste, 100, 10ms)}}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        YerelSunucu ayri;
        ic::guncelleme_sunucusunu_ayarla(ayri.kok(), d.sinir);
        for (const auto& [hedef, yanit] : d.yanitlar)
            ayri.ayarla(hedef, yanit);
        EXPECT_EQ(hata_iletisi([] { return son_yayim(true); }), SURE_DOLDU);
    }
}

TEST_F(Guncelleme, GovdeSiniri_TamSinirKabulBirFazlasiRet)
{
    // Blanks after the JSON bring the body to exactly the limit without changing its meaning, so
    // the size alone decides between this answer and the next.
    const QByteArray oz = json(yayim(u"v1.0.0"_s));
    QByteArray tam = oz + QByteArray(YAYIM_YANITI_SINIRI - oz.size(), ' ');
    sunucu.ayarla(son_hedefi(), {200, tam});
    EXPECT_EQ(arkada([] { return son_yayim(true); }).surum, u"1.0.0"_s);

    // One byte more than the limit, and still valid JSON: the refusal comes from the size and not
    // from the content.
    sunucu.ayarla(son_hedefi(), {200, tam + ' '});
    EXPECT_EQ(hata_iletisi([] { return son_yayim(true); }), SINIR_ASILDI);

    // The list has a limit of its own, twice as large.
    sunucu.ayarla(son_hedefi(), {404, "{}"});
    const QByteArray liste = json(QJsonArray{yayim(u"v1.0.0"_s)});
    sunucu.ayarla(liste_hedefi(), {200, liste + QByteArray(SURUM_LISTESI_SINIRI - liste.size(), ' ')});
    EXPECT_EQ(arkada([] { return son_yayim(true); }).surum, u"1.0.0"_s);
    sunucu.ayarla(liste_hedefi(), {200, liste + QByteArray(SURUM_LISTESI_SINIRI - liste.size() + 1, ' ')});
    EXPECT_EQ(hata_iletisi([] { return son_yayim(true); }), SINIR_ASILDI);
}

TEST_F(Guncelleme, Onbellek_IkinciCagriIstekYapmaz_ZorlaYapar_HataOnbellegiBozmaz)
{
    sunucu.ayarla(son_hedefi(), {200, json(yayim(u"v1.0.0"_s))});
    // Fills the cache; the next call must give the same release while the server still counts one
    // request.
    arkada([] { return son_yayim(); });
    EXPECT_EQ(arkada([] { return son_yayim(); }).surum, u"1.0.0"_s);
    EXPECT_EQ(sunucu.sayi(son_hedefi()), 1);

    // The server has a new release by now, but only the forced call may notice it; its result then
    // replaces the cached one.
    sunucu.ayarla(son_hedefi(), {200, json(yayim(u"v1.1.0"_s))});
    EXPECT_EQ(arkada([] { return son_yayim(true); }).surum, u"1.1.0"_s);
    EXPECT_EQ(sunucu.sayi(son_hedefi()), 2);

    // A forced check that fails must leave the last good release in the cache. The following call
    // returns 1.1.0 without asking, so the count stays at 3: two answers and one error.
    sunucu.ayarla(son_hedefi(), {500, "{}"});
    EXPECT_EQ(hata_iletisi([] { return son_yayim(true); }), u"Güncelleme sunucusu HTTP 500 hatası verdi."_s);
    EXPECT_EQ(arkada([] { return son_yayim(); }).surum, u"1.1.0"_s);
    EXPECT_EQ(sunucu.sayi(son_hedefi()), 3);
}

TEST_F(Guncelleme, Durum_SurumVePlatformaGore)
{
    QJsonObject y = yayim(u"v0.9.0"_s, {varlik(u"Kelvora-Kurulum-0.9.0.exe"_s, sunucu.adres(u"/k"_s), 4096)});
    y.insert(u"name"_s, u"Eylül sürümü"_s);
    sunucu.ayarla(son_hedefi(), {200, json(y)});
    struct Durum {
        bool windows;
        const char16_t* calisan;
        bool guncelleme_var;
        bool indirilebilir;
        const char16_t* kurulum_adi;
        qint64 kurulum_boyutu;
    };
    // A running version equal to the latest means no update, yet the installer is still described.
    // Outside Windows the update is announced, but it cannot be downloaded and the installer
    // fields stay empty.
    const Durum durumlar[] = {
        {true, u"0.8.5", true, true, u"Kelvora-Kurulum-0.9.0.exe", 4096},
        {true, u"0.9.0", false, false, u"Kelvora-Kurulum-0.9.0.exe", 4096},
        {false, u"0.8.5", true, false, u"", 0},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(QString::fromUtf16(d.calisan).toStdString() + (d.windows ? " windows" : " linux"));
        ic::platformu_ayarla(d.windows);
        const GuncellemeDurumu durum = arkada([&] { return guncelleme_durumu(false, QString::fromUtf16(d.calisan)); });
        EXPECT_EQ(durum.calisan_surum, QString::fromUtf16(d.calisan));
        EXPECT_EQ(durum.son_surum, u"0.9.0"_s);
        EXPECT_EQ(durum.guncelleme_var, d.guncelleme_var);
        EXPECT_EQ(durum.yayim_adi, u"Eylül sürümü"_s);
        EXPECT_EQ(durum.platform, d.windows ? u"windows"_s : u"linux"_s);
        EXPECT_EQ(kurulum_destekleniyor_mu(), d.windows);
        EXPECT_EQ(durum.indirilebilir, d.indirilebilir);
        EXPECT_EQ(durum.kurulum_adi, QString::fromUtf16(d.kurulum_adi));
        EXPECT_EQ(durum.kurulum_boyutu, d.kurulum_boyutu);
    }
    // One request serves the three cases, so version and platform must be applied to the cached
    // release on each call. Were the result itself cached, the Linux case would still show the
    // Windows installer.
    EXPECT_EQ(sunucu.sayi(son_hedefi()), 1);
    // Without arguments the program's own version is taken as the running one.
    EXPECT_EQ(arkada([] { return guncelleme_durumu(); }).calisan_surum, cekirdek::SURUM);
}

namespace {

// A version far above the program's own, so that it counts as an update without naming a running
// version.
const QString KURULUM = u"Kelvora-Kurulum-99.0.0.exe"_s;

// At least one and a half parts long, so that a download needs more than one step. The numbered
// lines make a lost, repeated or swapped piece change the digest.
QByteArray kurulum_icerigi()
{
    QByteArray icerik;
    for (int i = 0; icerik.size() < 3 * PARCA_BAYTI / 2; ++i)
        icerik += "MZ kurulum parcasi " + QByteArray::number(i) + '\n';
    return icerik;
}

} // namespace

TEST_F(Guncelleme, Indirme_OzetKurallari)
{
    const QByteArray icerik = kurulum_icerigi();
    const QString ozet = sha256(icerik);
    const QString yanlis = sha256("baska");
    // Begins with a blank because it is joined directly to a digest, giving the line "digest
    // name".
    const QByteArray satir = " " + KURULUM.toUtf8() + '\n';
    struct Durum {
        const char* ad;
        QString varlik_ozeti;
        // nullopt means that the release has no checksum file at all, which is different from a
        // file without a fitting line.
        std::optional<QByteArray> ozet_dosyasi;
        QString ileti; // empty: a verified download
        bool kurulum_istenir;
    };
    // A SHA-256 digest on the asset itself is used first, in either letter case; with another
    // kind, such as md5, the checksum file decides. There the name must match in letter case, a
    // star before it is allowed, and a digest of 63 digits does not count. A checksum file over
    // its limit is refused even though its first line is right.
    const Durum durumlar[] = {
        {"varlik_ozeti", u"sha256:"_s + ozet, std::nullopt, {}, true},
        {"varlik_ozeti_buyuk_harf", u"SHA256:"_s + ozet.toUpper(), std::nullopt, {}, true},
        {"yildizli_satir", {}, ozet.toUtf8() + " *" + KURULUM.toUtf8() + '\n', {}, true},
        {"buyuk_harf_crlf_ve_diger_satirlar",
         u"md5:123"_s,
         "# liste\r\n" + yanlis.toUtf8() + " Kelvora-Kurulum-1.0.0.exe\r\n" + ozet.toUpper().toUtf8() + "  " +
             KURULUM.toUtf8() + "\r\n",
         {},
         true},
        {"ad_harf_farki",
         {},
         ozet.toUtf8() + " kelvora-kurulum-99.0.0.exe\n",
         u"Özet dosyasında Windows kurulum dosyası bulunmuyor."_s,
         false},
        {"kisa_ozet",
         {},
         ozet.left(63).toUtf8() + satir,
         u"Özet dosyasında Windows kurulum dosyası bulunmuyor."_s,
         false},
        {"ozet_yok", {}, std::nullopt, u"Kurulum dosyasının doğrulama özeti bulunmuyor."_s, false},
        {"varlik_ozeti_kisa", u"sha256:"_s + ozet.left(63), std::nullopt,
         u"Kurulum dosyasının doğrulama özeti bulunmuyor."_s, false},
        {"ozet_dosyasi_siniri", {}, ozet.toUtf8() + satir + QByteArray(OZET_DOSYASI_SINIRI, '#'), SINIR_ASILDI, false},
        {"uyusmayan_ozet",
         {},
         yanlis.toUtf8() + satir,
         u"İndirilen kurulum dosyası doğrulanamadı: içeriği yayımlanan dosyayla aynı değil. Dosya kullanılmadı; "
         u"yeniden deneyin."_s,
         true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        YerelSunucu ayri;
        ic::guncelleme_sunucusunu_ayarla(ayri.kok(), 2s);
        QJsonArray varliklar{varlik(KURULUM, ayri.adres(u"/indir/kurulum"_s), icerik.size(), d.varlik_ozeti)};
        if (d.ozet_dosyasi) {
            varliklar.append(varlik(u"SHA256SUMS.txt"_s, ayri.adres(u"/indir/ozet"_s)));
            ayri.ayarla("/indir/ozet", {200, *d.ozet_dosyasi});
        }
        ayri.ayarla(son_hedefi(), {200, json(yayim(u"v99.0.0"_s, varliklar))});
        // Downloads are sent on to another host, as the service does.
        ayri.ayarla("/indir/kurulum", {302, {}, "/nesne/kurulum"});
        // The content lies only at the redirect's target, so a client that did not follow it would
        // get no installer.
        ayri.ayarla("/nesne/kurulum", {200, icerik});

        QString ileti;
        QString yol;
        try {
            yol = arkada([] { return son_kurulumu_indir(true); });
        } catch (const GuncellemeHatasi& h) {
            ileti = h.ileti();
        }
        EXPECT_EQ(ileti, d.ileti);
        // Without a usable digest the installer must not even be requested. A wrong digest can be
        // noticed only after the download, so there the request is expected.
        EXPECT_EQ(ayri.sayi("/indir/kurulum") > 0, d.kurulum_istenir);
        // The checksum file is fetched only if there is one and the asset brings no digest of its
        // own; for "md5:123" it is still needed.
        EXPECT_EQ(ayri.sayi("/indir/ozet") > 0, d.ozet_dosyasi.has_value() && !d.varlik_ozeti.startsWith(u"sha"_s));
        if (d.ileti.isEmpty()) {
            EXPECT_EQ(yol, QDir(klasor).filePath(KURULUM));
            EXPECT_EQ(test::dosya_baytlari(yol), icerik);
            EXPECT_EQ(indirilenler(), QStringList{KURULUM});
            // The folder is shared by the cases, so the file must go before the next one checks
            // what lies there.
            ASSERT_TRUE(QFile::remove(yol));
        } else {
            EXPECT_TRUE(indirilenler().isEmpty()) << indirilenler().join(u' ').toStdString();
        }
    }
}

TEST_F(Guncelleme, Indirme_IlerlemeBildirilir_EskiParcaDosyasininYerineYazilir)
{
    const QByteArray icerik = kurulum_icerigi();
    sunucu.ayarla(son_hedefi(), {200, json(yayim(u"v99.0.0"_s, {varlik(KURULUM, sunucu.adres(u"/k"_s), icerik.size(),
                                                                       u"sha256:"_s + sha256(icerik))}))});
    sunucu.ayarla("/k", {200, icerik});
    ASSERT_TRUE(QDir().mkpath(klasor));
    // The remains of an earlier attempt under the name used while downloading. They must be
    // overwritten, not continued, or the content would begin with foreign bytes.
    test::dosya_yaz(klasor, KURULUM + u".part"_s, u"yarım kalmış"_s);

    // Filled during the download and read only after `arkada` has returned, so it needs no lock.
    QList<std::pair<qint64, qint64>> adimlar;
    const QString yol = arkada([&] {
        return son_kurulumu_indir(false, [&](qint64 n, qint64 t) { adimlar.append({n, t}); });
    });
    EXPECT_EQ(test::dosya_baytlari(yol), icerik);
    EXPECT_EQ(indirilenler(), QStringList{KURULUM});
    // The content is one and a half parts long and a step covers one part at most, so fewer than
    // two reports would mean a skipped step.
    ASSERT_GE(adimlar.size(), 2);
    EXPECT_EQ(adimlar.back(), std::make_pair(qint64(icerik.size()), qint64(icerik.size())));
    // Each report must bring new bytes: a repeated or falling count fails, and so does a jump
    // larger than one part.
    for (qsizetype i = 1; i < adimlar.size(); ++i) {
        EXPECT_GT(adimlar[i].first, adimlar[i - 1].first);
        EXPECT_LE(adimlar[i].first - adimlar[i - 1].first, PARCA_BAYTI);
    }
}

// The folder as Windows gives it for a user whose name has Turkish letters and a blank (a drive,
// backslashes): the installer is written under it, and the old ones are cleared there.
TEST_F(Guncelleme, Indirme_TurkceAdliKullanicininYerelKlasorune)
{
    const QByteArray icerik = kurulum_icerigi();
    sunucu.ayarla(son_hedefi(), {200, json(yayim(u"v99.0.0"_s, {varlik(KURULUM, sunucu.adres(u"/k"_s), icerik.size(),
                                                                       u"sha256:"_s + sha256(icerik))}))});
    sunucu.ayarla("/k", {200, icerik});
    // Gives backslashes on Windows and leaves the path as it is elsewhere; the expected folder is
    // turned back to forward slashes, the form the program returns.
    const QString yerel = QDir::toNativeSeparators(gecici.filePath(u"Users/Müdür Yardımcısı/AppData/Local"_s));
    // The fixture's own folder setting has first priority and must be removed, or LOCALAPPDATA
    // would not be looked at.
    const OrtamDegiskeni ozel{"KELVORA_GUNCELLEME_KLASORU", std::nullopt}, yerel_ayari{"LOCALAPPDATA", yerel.toUtf8()};
    const QString beklenen = QDir::fromNativeSeparators(yerel) + u"/Kelvora/guncelleme"_s;
    EXPECT_EQ(guncelleme_klasoru(), beklenen);

    const QString yol = arkada([] { return son_kurulumu_indir(true); });
    EXPECT_EQ(yol, beklenen + u'/' + KURULUM);
    EXPECT_EQ(test::dosya_baytlari(yol), icerik);
    // 0.1.0 is older than the running program and is cleared, while the 99.0.0 just downloaded is
    // newer and has to stay.
    test::dosya_yaz(beklenen, u"Kelvora-Kurulum-0.1.0.exe"_s, u"eski"_s);
    EXPECT_EQ(eski_kurulumlari_temizle(), 1);
    EXPECT_EQ(QDir(beklenen).entryList(QDir::Files), QStringList{KURULUM});
}

TEST_F(Guncelleme, Indirme_YaridaKesilirseDosyaKalmaz)
{
    const QByteArray icerik = kurulum_icerigi();
    sunucu.ayarla(son_hedefi(), {200, json(yayim(u"v99.0.0"_s, {varlik(KURULUM, sunucu.adres(u"/k"_s), icerik.size(),
                                                                       u"sha256:"_s + sha256(icerik))}))});
    // Half of the announced bytes, then the connection closes.
    sunucu.ayarla("/k", {200, icerik, {}, false, icerik.size() / 2});
    EXPECT_EQ(hata_iletisi([] { return son_kurulumu_indir(); }), ULASILAMADI);
    EXPECT_TRUE(indirilenler().isEmpty());
    // Stricter than the empty list above, which a missing folder and an empty one both give.
    EXPECT_FALSE(QFileInfo::exists(klasor));
}

TEST_F(Guncelleme, Indirme_DuranYaDaDamlayanSunucuKesilir_DosyaKalmaz)
{
    const QString durdu = u"Kurulum dosyasının indirilmesi durdu: sunucudan bir süredir veri gelmiyor. İndirme "
                          u"yarıda bırakıldı, dosya kaydedilmedi; yeniden deneyin."_s;
    const QString yavas = u"Kurulum dosyası çok yavaş iniyor; indirme yarıda bırakıldı, dosya kaydedilmedi. Daha "
                          u"hızlı bir bağlantıyla yeniden deneyin."_s;
    // The start of the usual content cut to the size each case needs, so that the durations below
    // can be reckoned.
    const auto icerik = [](qsizetype boyut) { return kurulum_icerigi().left(boyut); };
    struct Durum {
        const char* ad;
        QByteArray icerik;
        Yanit kurulum;
        ic::IndirmeSinirlari sinirlar;
        QString ileti; // empty: a verified download
    };
    // The first server sends 1 000 of 4 000 bytes and then falls silent with the connection open,
    // which the limit of 300 ms must end. The last sends 200 bytes every 20 ms, about 10 000 bytes
    // a second and done in 400 ms, so it passes the same minimum of 1 000 that the dripping one
    // misses.
    const Durum durumlar[] = {
        {"yarida_durur",
         icerik(4000),
         {.govde = icerik(4000), .kesme = 1000, .acik_kalir = true},
         {300ms, 0, 0ms},
         durdu},
        // A byte every 20 ms never stalls, but averages 50 bytes a second.
        {"damlar", icerik(100), {.govde = icerik(100), .damla = 20ms}, {1s, 1000, 300ms}, yavas},
        {"yavas_ama_yeterli",
         icerik(4000),
         {.govde = icerik(4000), .damla = 20ms, .damla_bayti = 200},
         {1s, 1000, 100ms},
         {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        YerelSunucu ayri;
        ic::guncelleme_sunucusunu_ayarla(ayri.kok(), 2s);
        ic::indirme_sinirlarini_ayarla(d.sinirlar);
        ayri.ayarla(son_hedefi(), {200, json(yayim(u"v99.0.0"_s, {varlik(KURULUM, ayri.adres(u"/k"_s), d.icerik.size(),
                                                                         u"sha256:"_s + sha256(d.icerik))}))});
        ayri.ayarla("/k", d.kurulum);
        // The path is lost in `hata_iletisi`, so the downloaded file is looked up in the folder by
        // its name.
        EXPECT_EQ(hata_iletisi([] { return son_kurulumu_indir(true); }), d.ileti.isEmpty() ? u"(hata yok)"_s : d.ileti);
        // The case that succeeds stands last in the table: it leaves the folder behind, and a
        // failing case after it could then find the folder in place.
        if (d.ileti.isEmpty()) {
            EXPECT_EQ(indirilenler(), QStringList{KURULUM});
            ASSERT_TRUE(QFile::remove(QDir(klasor).filePath(KURULUM)));
        } else {
            EXPECT_FALSE(QFileInfo::exists(klasor)) << indirilenler().join(u' ').toStdString();
        }
    }
}

TEST_F(Guncelleme, Indirme_OzetDosyasiDamlarsaToplamSureyleKesilir)
{
    const QByteArray icerik = kurulum_icerigi();
    // 64 digits, two blanks, a name of 26 characters and the line end make 93 bytes; at one every
    // 20 ms that is 1 860 ms against the limit of 600 ms set below.
    const QByteArray satir = sha256(icerik).toUtf8() + "  " + KURULUM.toUtf8() + '\n';
    // The installer entry has no digest, which forces the program to fetch the checksum file.
    sunucu.ayarla(son_hedefi(), {200, json(yayim(u"v99.0.0"_s, {varlik(KURULUM, sunucu.adres(u"/k"_s), icerik.size()),
                                                                varlik(u"SHA256SUMS.txt"_s, sunucu.adres(u"/o"_s))}))});
    sunucu.ayarla("/o", {.govde = satir, .damla = 20ms});
    sunucu.ayarla("/k", {200, icerik});
    ic::guncelleme_sunucusunu_ayarla(sunucu.kok(), 600ms);
    EXPECT_EQ(hata_iletisi([] { return son_kurulumu_indir(true); }), SURE_DOLDU);
    // The digest must be known before the installer is asked for, so a checksum file that fails
    // ends the download at once.
    EXPECT_EQ(sunucu.sayi("/k"), 0);
    EXPECT_FALSE(QFileInfo::exists(klasor));
}

TEST_F(Guncelleme, Indirme_OnKosullar_KurulumIstenmez)
{
    const QString yeni = u"Program zaten güncel; indirilecek daha yeni bir sürüm yok."_s;
    struct Durum {
        const char* ad;
        bool windows;
        QString etiket;
        QJsonArray varliklar;
        QString ileti;
    };
    // Complete and with a well-formed digest, so that only the condition under test can stop the
    // download.
    const QJsonObject kurulum = varlik(KURULUM, sunucu.adres(u"/k"_s), 10, u"sha256:"_s + sha256("x"));
    // Each case must be refused on what the release or the platform says. The last one announces a
    // size one byte over the limit, and that number alone is enough: the file behind it has a
    // single byte.
    const Durum durumlar[] = {
        {"linux",
         false,
         u"v99.0.0"_s,
         {kurulum},
         u"Program içinden indirme yalnız Windows'ta çalışır. Pardus için yeni .deb paketini indirme sayfasından "
         u"alıp kurun."_s},
        {"ayni_surum", true, u"v"_s + cekirdek::SURUM, {kurulum}, yeni},
        {"eski_surum", true, u"v0.0.1"_s, {kurulum}, yeni},
        {"kurulumsuz",
         true,
         u"v99.0.0"_s,
         {varlik(u"Kelvora-99.0.0.deb"_s, sunucu.adres(u"/k"_s))},
         u"Yeni sürümde Windows kurulum dosyası bulunmuyor."_s},
        {"boyut",
         true,
         u"v99.0.0"_s,
         {varlik(KURULUM, sunucu.adres(u"/k"_s), AZAMI_KURULUM_BAYTI + 1, u"sha256:"_s + sha256("x"))},
         u"Kurulum dosyası güvenli boyut sınırını aşıyor."_s},
    };
    // The installer could be fetched, so a count of zero at the end shows that the program did not
    // try.
    sunucu.ayarla("/k", {200, "x"});
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ic::platformu_ayarla(d.windows);
        sunucu.ayarla(son_hedefi(), {200, json(yayim(d.etiket, d.varliklar))});
        EXPECT_EQ(hata_iletisi([] { return son_kurulumu_indir(true); }), d.ileti);
    }
    EXPECT_EQ(sunucu.sayi("/k"), 0);
    // Five cases but four requests: on Linux the refusal comes before the network is used, in the
    // others only after the release has been read.
    EXPECT_EQ(sunucu.sayi(son_hedefi()), 4) << "outside Windows nothing is asked";
    EXPECT_FALSE(QFileInfo::exists(klasor));
}

#ifdef KELVORA_WINDOWS_YAYINI
// The release this build made, its installer and its checksum file as they are published,
// passes the check of a program one version older; a checksum file of other contents fails it.
TEST_F(Guncelleme, YapilanWindowsYayini_DenetimdenGecer)
{
    const QString surum = cekirdek::SURUM;
    const QDir yayin(QString::fromUtf8(KELVORA_WINDOWS_YAYINI));
    const QString kurulum_adi = u"Kelvora-Kurulum-%1.exe"_s.arg(surum);
    const QString ozet_adi = u"SHA256SUMS-%1.txt"_s.arg(surum);
    const QByteArray kurulum = test::dosya_baytlari(yayin.filePath(kurulum_adi));
    const QByteArray ozet = test::dosya_baytlari(yayin.filePath(ozet_adi));
    ASSERT_FALSE(kurulum.isEmpty()) << "scripts/windows.sh makes the release first";
    ASSERT_FALSE(ozet.isEmpty());
    QByteArray baska_ozet = ozet;
    // Swaps the first character for another hexadecimal digit: the line keeps its form and is
    // still found, but its digest no longer fits the installer.
    baska_ozet[0] = baska_ozet[0] == '0' ? '1' : '0';
    const QString dogrulanamadi = u"İndirilen kurulum dosyası doğrulanamadı: içeriği yayımlanan dosyayla aynı değil. "
                                  u"Dosya kullanılmadı; yeniden deneyin."_s;

    for (const auto& [ozet_dosyasi, beklenen] : {std::pair{ozet, QString()}, std::pair{baska_ozet, dogrulanamadi}}) {
        SCOPED_TRACE(beklenen.toStdString());
        // The assets carry no digest, so the published checksum file itself is put to the test.
        sunucu.ayarla(son_hedefi(), {200, json(yayim(u"v"_s + surum,
                                                     {varlik(kurulum_adi, sunucu.adres(u"/k"_s), kurulum.size()),
                                                      varlik(ozet_adi, sunucu.adres(u"/o"_s), ozet_dosyasi.size())}))});
        sunucu.ayarla("/k", {200, kurulum});
        sunucu.ayarla("/o", {200, ozet_dosyasi});
        ic::yayim_onbellegini_bosalt();
        QString ileti;
        try {
            // The release has the program's own version and would be refused as already installed,
            // so an older running version is given.
            const QString yol = arkada([] { return son_kurulumu_indir(true, {}, u"0.0.1"_s); });
            EXPECT_EQ(test::dosya_baytlari(yol), kurulum);
            // Leaves the folder empty, so the check after the block holds for the good and the bad
            // checksum file alike.
            ASSERT_TRUE(QFile::remove(yol));
        } catch (const GuncellemeHatasi& h) {
            ileti = h.ileti();
        }
        EXPECT_EQ(ileti, beklenen);
        EXPECT_TRUE(indirilenler().isEmpty());
    }
}
#endif

/// The child half of the test below: a release check on the thread pool, as the program starts
/// it, waits for the parent's server, which never answers, when the program ends.
TEST(GuncellemeKapanisi, AltSurec_IstekSurerkenProgramBiter)
{
    const QString adres = qEnvironmentVariable("KELVORA_TEST_SESSIZ_SUNUCU");
    // In an ordinary run of the whole test program the variable is not set and the test is
    // skipped; only the parent test sets it.
    if (adres.isEmpty())
        GTEST_SKIP() << "yalnız alt süreç olarak çalışır";
    // Far longer than the parent waits, so the request cannot end by its own time limit and hide a
    // program that hangs.
    ic::guncelleme_sunucusunu_ayarla(QUrl(adres), 10min);
    // Qt waits for the tasks of the global pool when the application object goes, so a request
    // that is not broken off would hold the process there.
    QThreadPool::globalInstance()->start([] {
        // An exception must not leave a pool task, as that would end the process; what the check
        // reports does not matter here.
        try {
            son_yayim();
        } catch (const GuncellemeHatasi&) {
        }
    });
    // Time for the request to reach the server and wait for its answer.
    QThread::msleep(1000);
}

TEST(GuncellemeKapanisi, SurenIstekProgramiKapanistaBekletmez)
{
    // Nobody takes up or answers the connection beyond the wait below; the system completes it,
    // and the client is left waiting.
    QTcpServer sessiz;
    ASSERT_TRUE(sessiz.listen(QHostAddress::LocalHost, 0));
    QProcess surec;
    // Starts from the parent's environment, so the child still finds its libraries and settings.
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(u"KELVORA_TEST_SESSIZ_SUNUCU"_s, u"http://127.0.0.1:%1"_s.arg(sessiz.serverPort()));
    surec.setProcessEnvironment(ortam);
    // The child is this same test program, limited by the filter to the one test above.
    surec.start(QCoreApplication::applicationFilePath(),
                {u"--gtest_filter=GuncellemeKapanisi.AltSurec_IstekSurerkenProgramBiter"_s});
    // Also guards against a false success: a child that skipped its test would end with code 0 as
    // well, but without ever connecting.
    ASSERT_TRUE(sessiz.waitForNewConnection(60000)) << "alt süreç isteğini göndermedi";
    // Long before the request's own time limit of ten minutes.
    EXPECT_TRUE(surec.waitForFinished(60000)) << "program, yanıt bekleyen güncelleme isteği yüzünden kapanamadı";
    // Ending in time is not enough: a crash while closing would be quick too.
    EXPECT_EQ(surec.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(surec.exitCode(), 0) << surec.readAllStandardOutput().right(2000).toStdString();
}

TEST(GuncellemeKlasoru, OrtamVePlatformaGore)
{
    struct Durum {
        bool windows;
        std::optional<QByteArray> ozel, localappdata, userprofile, xdg, home;
        QString beklenen;
    };
    // KELVORA_GUNCELLEME_KLASORU comes first on both platforms, and an empty variable counts as
    // unset. On Windows LOCALAPPDATA follows, then USERPROFILE; elsewhere XDG_CACHE_HOME, then
    // HOME with .cache. The variables of the other platform are set to differing values, so a
    // mix-up shows in the path.
    const Durum durumlar[] = {
        {true, "/ozel/yer", "/l", "/u", "/x", "/h", u"/ozel/yer"_s},
        {false, "/ozel/yer", "/l", "/u", "/x", "/h", u"/ozel/yer"_s},
        {true, "", "/l", "/u", "/x", "/h", u"/l/Kelvora/guncelleme"_s},
        {true, std::nullopt, "", "/u", "/x", "/h", u"/u/AppData/Local/Kelvora/guncelleme"_s},
        // Without both Windows variables the home folder as Qt finds it: HOME only outside Windows.
        {true, std::nullopt, std::nullopt, std::nullopt, "/x", "/h", u"{ev}/AppData/Local/Kelvora/guncelleme"_s},
        {false, std::nullopt, "/l", "/u", "/x", "/h", u"/x/kelvora/guncelleme"_s},
        {false, std::nullopt, "/l", "/u", "", "/h", u"/h/.cache/kelvora/guncelleme"_s},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.beklenen.toStdString());
        ic::platformu_ayarla(d.windows);
        // Each variable is either set or removed, so the real environment of the machine cannot
        // decide a case.
        const OrtamDegiskeni a{"KELVORA_GUNCELLEME_KLASORU", d.ozel}, b{"LOCALAPPDATA", d.localappdata},
            c{"USERPROFILE", d.userprofile}, e{"XDG_CACHE_HOME", d.xdg}, f{"HOME", d.home};
        // The home folder is asked for here, while HOME has the value of the case; taken earlier,
        // it would be that of the real user.
        EXPECT_EQ(guncelleme_klasoru(), QString(d.beklenen).replace(u"{ev}"_s, QDir::homePath()));
    }
    // This test does not use the fixture, so it has to take back the platform setting itself.
    ic::platformu_ayarla(std::nullopt);
}

TEST(EskiKurulumlar, YalnizEskiVeYarimKalanlarSilinir_BaglantilaraDokunulmaz)
{
    QTemporaryDir gecici;
    const QString klasor = gecici.filePath(u"guncelleme"_s);
    const OrtamDegiskeni ayar{"KELVORA_GUNCELLEME_KLASORU", klasor.toUtf8()};
    // A missing folder is no error: there is nothing to clear, and the count is 0.
    EXPECT_EQ(eski_kurulumlari_temizle(u"0.9.0"_s), 0) << "no folder yet";

    // With 0.9.0 as the running version, its own installer goes as well as the older one. Partial
    // files go whatever their version and letter case, even those of the newer 1.0.0 and 2.0.0.
    const QStringList silinecek{u"Kelvora-Kurulum-0.9.0.exe"_s, u"Kelvora-Kurulum-0.8.5.exe"_s,
                                u"Kelvora-Kurulum-1.0.0.exe.part"_s, u"KELVORA-KURULUM-2.0.0.EXE.PART"_s};
    // Stay in place: a newer installer, an unrelated file, and an old version number whose name
    // does not end like an installer.
    const QStringList kalacak{u"Kelvora-Kurulum-1.0.0.exe"_s, u"notlar.txt"_s, u"Kelvora-Kurulum-0.1.0.exe.bak"_s};
    for (const QString& ad : silinecek + kalacak)
        test::dosya_yaz(klasor, ad, u"içerik"_s);
    // An old-looking name that is a folder, and one that is a link to a file elsewhere (a
    // symbolic link where the system makes them from a program; a Windows shortcut is a file).
    ASSERT_TRUE(QDir(klasor).mkdir(u"Kelvora-Kurulum-0.2.0.exe"_s));
    test::dosya_yaz(gecici.filePath(u"baska"_s), u"Kelvora-Kurulum-0.3.0.exe"_s, u"başkasının"_s);
    const QString hedef = gecici.filePath(u"baska/Kelvora-Kurulum-0.3.0.exe"_s);
    QStringList beklenen = kalacak + QStringList{u"Kelvora-Kurulum-0.2.0.exe"_s};
#ifdef Q_OS_UNIX
    // Were the link followed, the file outside the folder would be deleted; the last check of the
    // test reads that file to rule it out.
    ASSERT_TRUE(QFile::link(hedef, QDir(klasor).filePath(u"Kelvora-Kurulum-0.3.0.exe"_s)));
    beklenen << u"Kelvora-Kurulum-0.3.0.exe"_s;
#endif

    EXPECT_EQ(eski_kurulumlari_temizle(u"0.9.0"_s), silinecek.size());
    beklenen.sort();
    // Lists folders and links as well as files; the System flag also shows a link whose target is
    // gone, so the result does not depend on that.
    EXPECT_EQ(QDir(klasor).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name), beklenen);
    EXPECT_EQ(test::dosya_baytlari(hedef), u"başkasının"_s.toUtf8());
}
