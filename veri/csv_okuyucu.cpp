#include "veri/tablo_okuyucular.h"

#include "cekirdek/hatalar.h"

#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace veri::okuyucu {

namespace {

bool utf8_mi(QByteArrayView baytlar)
{
    QStringDecoder cozucu(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString metin = cozucu(baytlar);
    return !cozucu.hasError();
}

/// The line (counting from 1) of the first byte sequence that is not UTF-8. No multi-byte
/// sequence contains a line feed, so the lines can be checked one by one.
qsizetype hatali_satir(const QByteArray& baytlar)
{
    qsizetype satir = 1;
    for (qsizetype bas = 0; bas <= baytlar.size(); ++satir) {
        qsizetype son = baytlar.indexOf('\n', bas);
        if (son < 0)
            son = baytlar.size();
        if (!utf8_mi(QByteArrayView(baytlar).sliced(bas, son - bas)))
            return satir;
        bas = son + 1;
    }
    return satir;
}

QString coz(const QByteArray& baytlar, const QString& ad)
{
    // The default decoder drops a leading byte-order mark. Invalid bytes are refused rather
    // than replaced: a name with a replacement character would enter the database silently.
    QStringDecoder cozucu(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString metin = cozucu(baytlar);
    if (cozucu.hasError())
        throw cekirdek::GecersizDeger(u"%1 UTF-8 metni olarak okunamadı: %2. satırda geçersiz karakter var. "
                                      u"Dosyayı \"CSV UTF-8\" biçiminde yeniden kaydedin."_s.arg(ad)
                                          .arg(hatali_satir(baytlar)));
    return metin;
}

} // namespace

Tablo csv_oku(const QByteArray& baytlar, const QString& ad)
{
    const QString metin = coz(baytlar, ad);
    TabloKurucu kurucu(ad);
    qint64 satir = 0, sutun = 0;
    QString alan;
    bool tirnakta = false;
    bool kayitta = false; // something of the current record has been read
    const auto alani_bitir = [&] {
        kurucu.koy(satir, sutun++, alan);
        alan.clear();
    };
    const auto kaydi_bitir = [&] {
        alani_bitir();
        ++satir;
        sutun = 0;
        kayitta = false;
    };
    const qsizetype n = metin.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = metin[i];
        if (tirnakta) {
            if (c != u'"')
                alan += c;
            else if (i + 1 < n && metin[i + 1] == u'"')
                alan += metin[++i];
            else
                tirnakta = false;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && metin[i + 1] == u'\n')
                ++i;
            if (kayitta)
                kaydi_bitir();
            else
                kurucu.satir_ac(++satir);
            continue;
        }
        kayitta = true;
        if (c == u'"' && alan.isEmpty())
            tirnakta = true;
        else if (c == u',')
            alani_bitir();
        else
            alan += c;
    }
    if (kayitta)
        kaydi_bitir();
    return kurucu.bitir();
}

} // namespace veri::okuyucu
