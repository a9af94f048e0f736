#include "veri/guncelleme.h"

#include "cekirdek/surum.h"
#include "veri/guncelleme_ayarlari.h"
#include "veri/guncelleme_ic.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

using namespace Qt::StringLiterals;

namespace veri {

namespace {

const QString SINIR_ASILDI = u"Güncelleme dosyası beklenen boyut sınırını aşıyor."_s;
const QString SINIRLANDI = u"Güncelleme denetimi geçici olarak sınırlandı; daha sonra yeniden deneyin."_s;
const QString ULASILAMADI = u"Güncelleme sunucusuna ulaşılamadı. İnternet bağlantısını kontrol edin."_s;
const QString OKUNAMADI = u"Sürüm yanıtı okunamadı."_s;
const QString BICIM_HATASI = u"Sürüm yanıtı beklenen biçimde değil."_s;
const QString SURE_DOLDU = u"Güncelleme sunucusunun yanıtı zamanında tamamlanmadı; istek yarıda bırakıldı. İnternet "
                           u"bağlantısını kontrol edin."_s;
const QString INDIRME_DURDU = u"Kurulum dosyasının indirilmesi durdu: sunucudan bir süredir veri gelmiyor. İndirme "
                              u"yarıda bırakıldı, dosya kaydedilmedi; yeniden deneyin."_s;
const QString INDIRME_YAVAS = u"Kurulum dosyası çok yavaş iniyor; indirme yarıda bırakıldı, dosya kaydedilmedi. Daha "
                              u"hızlı bir bağlantıyla yeniden deneyin."_s;
constexpr std::chrono::seconds KAPANISTA_BEKLEME{5};
const QString KAPANIRKEN_KESILDI = u"Program kapanırken güncelleme isteği yarıda bırakıldı."_s;

// Where requests go. The build fixes it; only the tests' hook changes it.
struct Sunucu {
    QString sema = u"https"_s;
    QString api = QString::fromUtf16(ayar::API_SUNUCUSU);
    QString web = QString::fromUtf16(ayar::WEB_SUNUCUSU);
    int port = -1;
    std::chrono::milliseconds zaman_asimi = std::chrono::seconds(ZAMAN_ASIMI_SN);
    ic::IndirmeSinirlari indirme{};
};

Sunucu& sunucu()
{
    static Sunucu s;
    return s;
}

// -1: the platform built for; 0: Linux; 1: Windows.
std::atomic<int> platform_ayari{-1};

bool windows_mu()
{
    const int ayar = platform_ayari.load();
    if (ayar >= 0)
        return ayar == 1;
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

// The repository name becomes part of the request path: anything but owner/repository would
// let a stray value reach other addresses of the API host, so it falls back to the default.
QString depo_adi()
{
    static const QRegularExpression desen(
        QRegularExpression::anchoredPattern(u"[A-Za-z0-9_-][A-Za-z0-9_.-]*/[A-Za-z0-9_-][A-Za-z0-9_.-]*"_s));
    const QString deger = qEnvironmentVariable("KELVORA_GUNCELLEME_DEPOSU").trimmed();
    if (desen.match(deger).hasMatch() && !deger.contains(u".."_s))
        return deger;
    return QString::fromUtf16(ayar::VARSAYILAN_DEPO);
}

QUrl api_adresi(const QString& yol, const QString& sorgu = {})
{
    const Sunucu& s = sunucu();
    QUrl adres;
    adres.setScheme(s.sema);
    adres.setHost(s.api);
    adres.setPort(s.port);
    adres.setPath(u"/repos/"_s + GITHUB_DEPOSU + yol);
    if (!sorgu.isEmpty())
        adres.setQuery(sorgu);
    return adres;
}

[[noreturn]] void http_hatasi(int kod)
{
    if (kod == 404)
        throw SurumBulunamadi();
    if (kod == 403 || kod == 429)
        throw GuncellemeHatasi(SINIRLANDI);
    throw GuncellemeHatasi(u"Güncelleme sunucusu HTTP %1 hatası verdi."_s.arg(kod));
}

/// The body length the final answer announced. After a redirect Qt may keep the redirect's
/// headers and append the final answer's to them ("Content-Length: 0, 99"), so only the last
/// value counts.
std::optional<qint64> duyurulan_boyut(const QNetworkReply& yanit)
{
    const QByteArray deger = yanit.rawHeader("Content-Length");
    if (deger.isEmpty())
        return std::nullopt;
    bool tamam = false;
    const qint64 boyut = deger.split(',').constLast().trimmed().toLongLong(&tamam);
    return tamam ? std::optional<qint64>(boyut) : std::nullopt;
}

/// How long a request may go on. A time-out that restarts with every byte would let a server
/// (or a proxy, or a captive portal) that drips one byte now and then hold a request for hours.
/// So the release check and the checksum file, which are small, have one deadline for the whole
/// answer; the installer, which may take long on a slow line, ends when it stalls or when its
/// average rate falls below the lowest one.
struct Sureler {
    QDeadlineTimer son_an{QDeadlineTimer::Forever};
    std::optional<ic::IndirmeSinirlari> indirme{};
};

/// The deadline of a request of the release check, counted from now.
Sureler denetim_suresi()
{
    return {QDeadlineTimer(sunucu().zaman_asimi)};
}

/// A request's wait for its answer, which the end of the application breaks off. While the
/// application object is being destroyed Qt hands no event to a worker's loop any more, not
/// even its own timers, and then waits for the thread pool: a request still waiting for a
/// server that does not answer would hold the program's end for ever. Qt calls `hepsini_kes`
/// at the start of that destruction, while events still flow: it ends every such loop and
/// waits a little for the requests to end, which also lets their network objects go while Qt
/// can still take them down.
class KapanisBekcisi {
public:
    explicit KapanisBekcisi(QEventLoop& dongu);
    ~KapanisBekcisi();
    KapanisBekcisi(const KapanisBekcisi&) = delete;
    KapanisBekcisi& operator=(const KapanisBekcisi&) = delete;

    bool kesildi() const { return kesildi_.load(); }

private:
    static void hepsini_kes();

    QEventLoop& dongu_;
    std::atomic<bool> kesildi_{false};
};

struct SurenBekleyisler {
    std::mutex kilit;
    std::condition_variable bitti;
    QList<KapanisBekcisi*> liste;
    bool kayitli = false;
};

SurenBekleyisler& suren_bekleyisler()
{
    static SurenBekleyisler s;
    return s;
}

KapanisBekcisi::KapanisBekcisi(QEventLoop& dongu) : dongu_(dongu)
{
    SurenBekleyisler& s = suren_bekleyisler();
    const std::lock_guard kilit(s.kilit);
    // Qt forgets a routine once it has called it, so every application object gets it anew.
    if (!s.kayitli) {
        qAddPostRoutine(&KapanisBekcisi::hepsini_kes);
        s.kayitli = true;
    }
    s.liste.append(this);
    if (QCoreApplication::closingDown())
        kesildi_ = true;
}

KapanisBekcisi::~KapanisBekcisi()
{
    SurenBekleyisler& s = suren_bekleyisler();
    const std::lock_guard kilit(s.kilit);
    s.liste.removeOne(this);
    s.bitti.notify_all();
}

void KapanisBekcisi::hepsini_kes()
{
    SurenBekleyisler& s = suren_bekleyisler();
    std::unique_lock kilit(s.kilit);
    s.kayitli = false;
    for (KapanisBekcisi* bekci : std::as_const(s.liste)) {
        bekci->kesildi_ = true;
        // Delivered in the loop even when it has not started yet.
        QMetaObject::invokeMethod(&bekci->dongu_, &QEventLoop::quit, Qt::QueuedConnection);
    }
    s.bitti.wait_for(kilit, KAPANISTA_BEKLEME, [&] { return s.liste.isEmpty(); });
}

/// GET with the three headers, following redirects, within `sureler`. The body is read in
/// pieces of at most PARCA_BAYTI and never more than one byte beyond `sinir`, so an oversized
/// answer stops before it fills memory. `ilerleme` gets the total after each piece.
QByteArray adresi_oku(const QUrl& adres, qint64 sinir, const Sureler& sureler,
                      const std::function<void(qint64)>& ilerleme = {})
{
    // Before the manager, so that the end of the application waits until the manager is gone.
    QEventLoop dongu;
    const KapanisBekcisi kapanis(dongu);
    // Made in the calling thread, so that a worker without an event loop of its own can call.
    QNetworkAccessManager yonetici;
    QNetworkRequest istek(adres);
    istek.setRawHeader("Accept", "application/vnd.github+json");
    istek.setRawHeader("X-GitHub-Api-Version", GITHUB_API_SURUMU.toUtf8());
    istek.setRawHeader("User-Agent", KULLANICI_AJANI.toUtf8());
    // Uncompressed, so that the limits count the bytes we keep and a body cut short can be
    // told by its announced length: Qt reports a connection closed early as a normal end.
    istek.setRawHeader("Accept-Encoding", "identity");
    // The service sends downloads on to another host; never from HTTPS down to plain HTTP.
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* yanit = yonetici.get(istek);
    yanit->setReadBufferSize(PARCA_BAYTI);

    enum class Durum { Suruyor, SinirAsildi, HttpHatasi, SureDoldu, Durdu, Yavas } durum = Durum::Suruyor;
    int http_kodu = 0;
    QByteArray govde;
    qint64 toplam = 0;
    QElapsedTimer gecen;
    gecen.start();
    QTimer son_an_bekcisi;
    son_an_bekcisi.setSingleShot(true);
    QTimer durgunluk_bekcisi;
    durgunluk_bekcisi.setSingleShot(true);
    const auto yavas_mi = [&] {
        const ic::IndirmeSinirlari& s = *sureler.indirme;
        const qint64 ms = gecen.elapsed();
        return !yanit->isFinished() && s.en_dusuk_hiz > 0 && ms >= s.isinma.count() &&
               toplam * 1000 < s.en_dusuk_hiz * ms;
    };

    const auto bitir = [&](Durum neden) {
        // No abort(): Qt may still have an error of its own queued for this reply (an error
        // status), and a second one is refused. Deleting the reply with its manager on return
        // cancels the transfer.
        durum = neden;
        dongu.quit();
    };
    const auto oku = [&] {
        // The body of an error status is not ours to read.
        http_kodu = yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (http_kodu >= 400)
            return bitir(Durum::HttpHatasi);
        while (durum == Durum::Suruyor && yanit->bytesAvailable() > 0) {
            const QByteArray parca = yanit->read(std::min(PARCA_BAYTI, sinir + 1 - toplam));
            if (parca.isEmpty())
                break;
            toplam += parca.size();
            if (toplam > sinir)
                return bitir(Durum::SinirAsildi);
            govde += parca;
            if (ilerleme)
                ilerleme(toplam);
        }
        if (sureler.indirme && durum == Durum::Suruyor) {
            if (yavas_mi())
                return bitir(Durum::Yavas);
            durgunluk_bekcisi.start();
        }
    };
    QObject::connect(yanit, &QNetworkReply::readyRead, &dongu, oku);
    QObject::connect(yanit, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
    QObject::connect(&son_an_bekcisi, &QTimer::timeout, &dongu, [&] { bitir(Durum::SureDoldu); });
    QObject::connect(&durgunluk_bekcisi, &QTimer::timeout, &dongu, [&] { bitir(Durum::Durdu); });
    if (!sureler.son_an.isForever()) {
        son_an_bekcisi.setInterval(
            std::chrono::ceil<std::chrono::milliseconds>(sureler.son_an.remainingTimeAsDuration()));
        son_an_bekcisi.start();
    }
    if (sureler.indirme) {
        durgunluk_bekcisi.setInterval(sureler.indirme->durgunluk);
        durgunluk_bekcisi.start();
    }
    if (!yanit->isFinished() && !kapanis.kesildi())
        dongu.exec();
    if (kapanis.kesildi())
        throw GuncellemeHatasi(KAPANIRKEN_KESILDI);
    if (durum == Durum::Suruyor && yanit->error() == QNetworkReply::NoError)
        oku();

    if (durum == Durum::SinirAsildi)
        throw GuncellemeHatasi(SINIR_ASILDI);
    if (durum != Durum::HttpHatasi)
        http_kodu = yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (http_kodu >= 400)
        http_hatasi(http_kodu);
    if (durum == Durum::Yavas)
        throw GuncellemeHatasi(INDIRME_YAVAS);
    // A server that never answered at all is unreachable; one that began to answer and did
    // not finish is told apart, so that the user sees why a working line was cut.
    const bool yanit_basladi = yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (durum == Durum::SureDoldu && yanit_basladi)
        throw GuncellemeHatasi(SURE_DOLDU);
    if (durum == Durum::Durdu && yanit_basladi)
        throw GuncellemeHatasi(INDIRME_DURDU);
    const std::optional<qint64> beklenen_boyut = duyurulan_boyut(*yanit);
    const bool eksik = beklenen_boyut && *beklenen_boyut != toplam;
    if (durum != Durum::Suruyor || yanit->error() != QNetworkReply::NoError || eksik)
        throw GuncellemeHatasi(ULASILAMADI);
    return govde;
}

QJsonValue cozumle(const QByteArray& govde)
{
    // Decoded only to find invalid sequences: the JSON reader takes the bytes themselves.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString metin = utf8.decode(govde);
    QJsonParseError hata{};
    const QJsonDocument belge = QJsonDocument::fromJson(govde, &hata);
    if (utf8.hasError() || hata.error != QJsonParseError::NoError)
        throw GuncellemeHatasi(OKUNAMADI);
    return belge.isArray() ? QJsonValue(belge.array()) : QJsonValue(belge.object());
}

QString metin_alani(const QJsonObject& nesne, QLatin1StringView alan)
{
    return nesne.value(alan).toString();
}

/// The address when it is HTTPS on the release service's hosts, else empty.
QString guvenli_adres(const QString& metin)
{
    const QUrl adres(metin, QUrl::StrictMode);
    const Sunucu& s = sunucu();
    const QString sunucu_adi = adres.host().toLower();
    if (!adres.isValid() || adres.scheme() != s.sema || (sunucu_adi != s.api && sunucu_adi != s.web))
        return {};
    return metin;
}

qint64 boyut_oku(const QJsonValue& deger)
{
    if (deger.isString())
        return std::max<qint64>(deger.toString().trimmed().toLongLong(), 0);
    if (!deger.isDouble())
        return 0;
    // A size too large for the type still counts as too large, not as unknown.
    const double boyut = deger.toDouble();
    if (boyut >= 9.0e18)
        return std::numeric_limits<qint64>::max();
    return boyut > 0 ? static_cast<qint64>(boyut) : 0;
}

/// One element of a release's assets, or nothing when it is unusable. The name later becomes
/// a file name in the download folder, so anything that could leave the folder is refused.
std::optional<YayimVarligi> varlik_coz(const QJsonValue& deger)
{
    if (!deger.isObject())
        return std::nullopt;
    const QJsonObject nesne = deger.toObject();
    const QString ad = metin_alani(nesne, "name"_L1).trimmed();
    if (ad.isEmpty() || ad.contains(u'/') || ad.contains(u'\\') || ad.contains(u".."_s))
        return std::nullopt;
    const QString adres = guvenli_adres(metin_alani(nesne, "browser_download_url"_L1));
    if (adres.isEmpty())
        return std::nullopt;
    return YayimVarligi{ad, adres, boyut_oku(nesne.value("size"_L1)),
                        metin_alani(nesne, "digest"_L1).trimmed().toLower()};
}

YayimBilgisi yayimi_coz(const QJsonValue& deger)
{
    if (!deger.isObject())
        throw GuncellemeHatasi(BICIM_HATASI);
    const QJsonObject nesne = deger.toObject();
    YayimBilgisi yayim;
    yayim.etiket = metin_alani(nesne, "tag_name"_L1).trimmed();
    yayim.surum = (yayim.etiket.startsWith(u'v') ? yayim.etiket.mid(1) : yayim.etiket).trimmed();
    if (yayim.surum.isEmpty())
        throw GuncellemeHatasi(u"Sürüm kaydında sürüm etiketi bulunmuyor."_s);
    const QString ozet_adi = u"SHA256SUMS-%1.txt"_s.arg(yayim.surum);
    for (const QJsonValue& oge : nesne.value("assets"_L1).toArray()) {
        const std::optional<YayimVarligi> varlik = varlik_coz(oge);
        if (!varlik)
            continue;
        if (!yayim.kurulum && KURULUM_DESENI.match(varlik->ad).hasMatch())
            yayim.kurulum = varlik;
        const bool ozet_mi = varlik->ad.compare(ozet_adi, Qt::CaseInsensitive) == 0 ||
                             varlik->ad.compare(u"SHA256SUMS.txt"_s, Qt::CaseInsensitive) == 0;
        if (!yayim.ozet_dosyasi && ozet_mi)
            yayim.ozet_dosyasi = varlik;
    }
    yayim.ad = metin_alani(nesne, "name"_L1);
    if (yayim.ad.isEmpty())
        yayim.ad = yayim.etiket;
    yayim.yayim_zamani = metin_alani(nesne, "published_at"_L1);
    yayim.sayfa_adresi = guvenli_adres(metin_alani(nesne, "html_url"_L1));
    return yayim;
}

/// The newest non-draft release of the list, pre-releases included.
YayimBilgisi listeden_en_yeni(const Sureler& sureler)
{
    const QJsonValue liste =
        cozumle(adresi_oku(api_adresi(u"/releases"_s, u"per_page=10"_s), SURUM_LISTESI_SINIRI, sureler));
    if (!liste.isArray())
        throw GuncellemeHatasi(BICIM_HATASI);
    std::optional<YayimBilgisi> en_yeni;
    for (const QJsonValue& oge : liste.toArray()) {
        if (!oge.isObject() || oge.toObject().value("draft"_L1).toBool())
            continue;
        try {
            YayimBilgisi yayim = yayimi_coz(oge);
            if (!en_yeni || surum_anahtari(yayim.surum) > surum_anahtari(en_yeni->surum))
                en_yeni = std::move(yayim);
        } catch (const GuncellemeHatasi&) {
            // An unreadable entry of the list does not hide the others.
        }
    }
    if (!en_yeni)
        throw SurumBulunamadi();
    return *en_yeni;
}

YayimBilgisi yayimi_getir()
{
    // One deadline for both requests: the check as a whole takes no longer than its limit.
    const Sureler sureler = denetim_suresi();
    try {
        return yayimi_coz(cozumle(adresi_oku(api_adresi(u"/releases/latest"_s), YAYIM_YANITI_SINIRI, sureler)));
    } catch (const SurumBulunamadi&) {
        // The service names only stable releases as the latest; with pre-releases alone the
        // list still has them.
    }
    return listeden_en_yeni(sureler);
}

struct Onbellek {
    std::mutex kilit;
    std::optional<std::pair<std::chrono::steady_clock::time_point, YayimBilgisi>> kayit;
};

Onbellek& onbellek()
{
    static Onbellek o;
    return o;
}

/// The expected SHA-256 of the installer as 64 lower-case hexadecimal digits, known before
/// any byte of the installer is fetched.
QString beklenen_ozet(const YayimBilgisi& yayim)
{
    if (!yayim.kurulum)
        throw GuncellemeHatasi(u"Bu sürümde Windows kurulum dosyası bulunmuyor."_s);
    static const QRegularExpression varlik_ozeti(QRegularExpression::anchoredPattern(u"sha256:([0-9a-f]{64})"_s));
    const QRegularExpressionMatch eslesme = varlik_ozeti.match(yayim.kurulum->ozet);
    if (eslesme.hasMatch())
        return eslesme.captured(1);
    if (!yayim.ozet_dosyasi)
        throw GuncellemeHatasi(u"Kurulum dosyasının doğrulama özeti bulunmuyor."_s);
    const QString metin =
        QString::fromUtf8(adresi_oku(QUrl(yayim.ozet_dosyasi->indirme_adresi), OZET_DOSYASI_SINIRI, denetim_suresi()));
    static const QRegularExpression satir_deseni(QRegularExpression::anchoredPattern(u"(\\S+)\\s+(.+)"_s));
    static const QRegularExpression onaltilik(QRegularExpression::anchoredPattern(u"[0-9A-Fa-f]{64}"_s));
    for (const QString& satir : metin.split(u'\n')) {
        const QRegularExpressionMatch parcalar = satir_deseni.match(satir.trimmed());
        if (!parcalar.hasMatch())
            continue;
        QString ad = parcalar.captured(2);
        while (ad.startsWith(u'*'))
            ad.remove(0, 1);
        if (ad == yayim.kurulum->ad && onaltilik.match(parcalar.captured(1)).hasMatch())
            return parcalar.captured(1).toLower();
    }
    throw GuncellemeHatasi(u"Özet dosyasında Windows kurulum dosyası bulunmuyor."_s);
}

std::filesystem::path yerel_yol(const QString& yol)
{
    return std::filesystem::path(yol.toStdU16String());
}

/// Writes the verified installer under its name with ".part" appended and renames it over the
/// final name in one step, so a final name always holds a complete, verified file.
QString kurulumu_yaz(const QByteArray& icerik, const QString& ad)
{
    const QString klasor = guncelleme_klasoru();
    const QString hedef = QDir(klasor).filePath(ad);
    const QString parca = hedef + u".part"_s;
    // A leftover (or a link planted in its place) is removed, never written through.
    QFile::remove(parca);
    QFile dosya(parca);
    bool yazildi = QDir().mkpath(klasor) && dosya.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
                   dosya.write(icerik) == icerik.size() && dosya.flush();
    dosya.close();
    std::error_code hata;
    if (yazildi)
        std::filesystem::rename(yerel_yol(parca), yerel_yol(hedef), hata);
    if (!yazildi || hata) {
        QFile::remove(parca);
        throw GuncellemeHatasi(
            u"Kurulum dosyası güncelleme klasörüne yazılamadı: %1"_s.arg(QDir::toNativeSeparators(klasor)));
    }
    return hedef;
}

} // namespace

const QString GITHUB_DEPOSU = depo_adi();
const QString INDIRME_SAYFASI = QString::fromUtf16(ayar::INDIRME_SAYFASI);

const QRegularExpression KURULUM_DESENI(QRegularExpression::anchoredPattern(u"Kelvora-Kurulum-[0-9A-Za-z.-]+\\.exe"_s),
                                        QRegularExpression::CaseInsensitiveOption);
const QRegularExpression
    ONBELLEK_DOSYASI(QRegularExpression::anchoredPattern(u"Kelvora-Kurulum-([0-9A-Za-z.-]+)\\.exe(\\.part)?"_s),
                     QRegularExpression::CaseInsensitiveOption);

SurumBulunamadi::SurumBulunamadi() : GuncellemeHatasi(u"Henüz yayımlanmış bir sürüm bulunmuyor."_s) {}

namespace {

/// The number formed by the leading ASCII digits, 0 without any; saturates instead of overflowing.
qint64 bastaki_sayi(QStringView parca)
{
    constexpr qint64 EN_BUYUK = std::numeric_limits<qint64>::max();
    qint64 sayi = 0;
    for (const QChar harf : parca) {
        if (harf < u'0' || harf > u'9')
            break;
        const int rakam = harf.unicode() - u'0';
        sayi = sayi > (EN_BUYUK - rakam) / 10 ? EN_BUYUK : sayi * 10 + rakam;
    }
    return sayi;
}

} // namespace

SurumAnahtari surum_anahtari(const QString& surum)
{
    const QString metin = surum.trimmed();
    const qsizetype tire = metin.indexOf(u'-');
    const QStringList sayilar = (tire < 0 ? metin : metin.left(tire)).split(u'.');
    SurumAnahtari anahtar;
    for (qsizetype i = 0; i < std::min<qsizetype>(4, sayilar.size()); ++i)
        anahtar.sayilar[i] = bastaki_sayi(sayilar[i]);
    const QString ek = tire < 0 ? QString() : metin.mid(tire + 1);
    if (ek.isEmpty())
        return anahtar;
    anahtar.kararli_mi = 0;
    static const QRegularExpression jeton(u"[0-9]+|[^0-9.]+"_s);
    for (const QRegularExpressionMatch& m : jeton.globalMatch(ek)) {
        const QString parca = m.captured();
        if (parca.front() >= u'0' && parca.front() <= u'9')
            anahtar.ekler.emplace_back(0, bastaki_sayi(parca), std::u16string());
        else
            anahtar.ekler.emplace_back(1, 0, parca.toLower().toStdU16String());
    }
    return anahtar;
}

QString guncelleme_klasoru()
{
    const QString ozel = qEnvironmentVariable("KELVORA_GUNCELLEME_KLASORU");
    if (!ozel.isEmpty())
        return ozel;
    const auto ortam_ya_da = [](const char* ad, const QString& yedek) {
        const QString deger = qEnvironmentVariable(ad);
        return deger.isEmpty() ? yedek : deger;
    };
    if (windows_mu()) {
        const QString yerel =
            ortam_ya_da("LOCALAPPDATA", ortam_ya_da("USERPROFILE", QDir::homePath()) + u"/AppData/Local"_s);
        return QDir::cleanPath(yerel + u"/Kelvora/guncelleme"_s);
    }
    const QString onbellek_klasoru =
        ortam_ya_da("XDG_CACHE_HOME", ortam_ya_da("HOME", QDir::homePath()) + u"/.cache"_s);
    return QDir::cleanPath(onbellek_klasoru + u"/kelvora/guncelleme"_s);
}

YayimBilgisi son_yayim(bool zorla)
{
    const auto baslangic = std::chrono::steady_clock::now();
    Onbellek& o = onbellek();
    if (!zorla) {
        const std::lock_guard kilit(o.kilit);
        if (o.kayit && baslangic - o.kayit->first < std::chrono::seconds(ONBELLEK_SN))
            return o.kayit->second;
    }
    // Outside the lock: a slow service must not hold up a concurrent reader of the cache.
    YayimBilgisi yayim = yayimi_getir();
    const std::lock_guard kilit(o.kilit);
    o.kayit.emplace(baslangic, yayim);
    return yayim;
}

bool kurulum_destekleniyor_mu()
{
    return windows_mu();
}

GuncellemeDurumu guncelleme_durumu(bool zorla, const std::optional<QString>& calisan_surum)
{
    const QString calisan = calisan_surum.value_or(cekirdek::SURUM);
    const YayimBilgisi yayim = son_yayim(zorla);
    const bool windows = windows_mu();
    const bool kurulum_var = windows && yayim.kurulum.has_value();
    GuncellemeDurumu durum;
    durum.calisan_surum = calisan;
    durum.son_surum = yayim.surum;
    durum.guncelleme_var = surum_anahtari(yayim.surum) > surum_anahtari(calisan);
    durum.yayim_adi = yayim.ad;
    durum.yayim_zamani = yayim.yayim_zamani;
    durum.sayfa_adresi = yayim.sayfa_adresi;
    durum.platform = windows ? u"windows"_s : u"linux"_s;
    durum.indirilebilir = durum.guncelleme_var && kurulum_var;
    durum.kurulum_adi = kurulum_var ? yayim.kurulum->ad : QString();
    durum.kurulum_boyutu = kurulum_var ? yayim.kurulum->boyut : 0;
    return durum;
}

QString son_kurulumu_indir(bool zorla, const IlerlemeIslevi& ilerleme, const std::optional<QString>& calisan_surum)
{
    if (!windows_mu())
        throw GuncellemeHatasi(u"Program içinden indirme yalnız Windows'ta çalışır. Pardus için yeni .deb paketini "
                               u"indirme sayfasından alıp kurun."_s);
    const YayimBilgisi yayim = son_yayim(zorla);
    if (!(surum_anahtari(yayim.surum) > surum_anahtari(calisan_surum.value_or(cekirdek::SURUM))))
        throw GuncellemeHatasi(u"Program zaten güncel; indirilecek daha yeni bir sürüm yok."_s);
    if (!yayim.kurulum)
        throw GuncellemeHatasi(u"Yeni sürümde Windows kurulum dosyası bulunmuyor."_s);
    const YayimVarligi& kurulum = *yayim.kurulum;
    if (kurulum.boyut > AZAMI_KURULUM_BAYTI)
        throw GuncellemeHatasi(u"Kurulum dosyası güvenli boyut sınırını aşıyor."_s);
    const QString beklenen = beklenen_ozet(yayim);
    const Sureler sureler{QDeadlineTimer(QDeadlineTimer::Forever), sunucu().indirme};
    const QByteArray icerik =
        adresi_oku(QUrl(kurulum.indirme_adresi), AZAMI_KURULUM_BAYTI, sureler, [&](qint64 toplam) {
            if (ilerleme)
                ilerleme(toplam, kurulum.boyut);
        });
    const QString gercek = QString::fromLatin1(QCryptographicHash::hash(icerik, QCryptographicHash::Sha256).toHex());
    if (gercek != beklenen)
        throw GuncellemeHatasi(u"İndirilen kurulum dosyası doğrulanamadı: içeriği yayımlanan dosyayla aynı değil. "
                               u"Dosya kullanılmadı; yeniden deneyin."_s);
    return kurulumu_yaz(icerik, kurulum.ad);
}

int eski_kurulumlari_temizle(const std::optional<QString>& calisan_surum)
{
    const SurumAnahtari calisan = surum_anahtari(calisan_surum.value_or(cekirdek::SURUM));
    // Links are left alone: deleting through one could remove a file outside the folder.
    const QFileInfoList girdiler =
        QDir(guncelleme_klasoru()).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    int silinen = 0;
    for (const QFileInfo& girdi : girdiler) {
        const QRegularExpressionMatch ad = ONBELLEK_DOSYASI.match(girdi.fileName());
        if (!ad.hasMatch() || girdi.isSymLink() || !girdi.isFile())
            continue;
        const bool tamamlanmis = ad.captured(2).isEmpty();
        if (tamamlanmis && surum_anahtari(ad.captured(1)) > calisan)
            continue;
        // One that is in use stays and goes at a later start.
        if (QFile::remove(girdi.absoluteFilePath()))
            ++silinen;
    }
    return silinen;
}

namespace ic {

void guncelleme_sunucusunu_ayarla(const QUrl& kok, std::chrono::milliseconds zaman_asimi)
{
    Sunucu& s = sunucu();
    s.sema = kok.scheme();
    s.api = kok.host().toLower();
    s.web = s.api;
    s.port = kok.port();
    s.zaman_asimi = zaman_asimi;
}

void indirme_sinirlarini_ayarla(const IndirmeSinirlari& sinirlar)
{
    sunucu().indirme = sinirlar;
}

void guncelleme_sunucusunu_sifirla()
{
    sunucu() = Sunucu{};
}

void platformu_ayarla(std::optional<bool> windows_mu)
{
    platform_ayari = windows_mu ? int(*windows_mu) : -1;
}

void yayim_onbellegini_bosalt()
{
    const std::lock_guard kilit(onbellek().kilit);
    onbellek().kayit.reset();
}

} // namespace ic

} // namespace veri
