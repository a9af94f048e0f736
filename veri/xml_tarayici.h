#pragma once

// A small pull scanner for the XML parts of a workbook. A general XML reader spends most of the
// reading time of a large sheet on work a sheet never needs; this one walks the bytes once and
// builds text only for the values asked for. It keeps the safety rules of the reader it stands
// in for: no document type declaration (so no entity is ever declared, let alone expanded),
// only the five predefined entities and character references of valid code points, valid
// UTF-8, matching end tags and a bounded nesting depth. Names are matched by their local part
// ("row" for "x:row"), whatever prefix a producer chose.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringDecoder>

#include <optional>

namespace veri::okuyucu {

/// Stops reading a workbook: "{ad} Excel çalışma kitabı (.xlsx) olarak okunamadı: {neden}"
[[noreturn]] void xlsx_bozuk(const QString& ad, const QString& neden);

class XmlTarayici {
public:
    /// `ad` is the file name and `parca` the part name used in messages.
    XmlTarayici(QByteArray icerik, const QString& ad, QString parca);

    /// Moves to the next start or end tag; false at the end of the document. An empty-element
    /// tag gives a start and then an end.
    bool ilerle();
    bool basliyor(QByteArrayView yerel_ad) const { return baslangic_ && yerel_ad_ == yerel_ad; }
    bool bitiyor(QByteArrayView yerel_ad) const { return !baslangic_ && yerel_ad_ == yerel_ad; }
    /// Value of an attribute of the current start tag by its local name; empty when absent.
    QString nitelik(QByteArrayView yerel_ad) const { return utf8(nitelik_baytlari(yerel_ad)); }
    /// The same as UTF-8 bytes, valid until the next call; not checked to be valid UTF-8.
    QByteArrayView nitelik_baytlari(QByteArrayView yerel_ad) const;
    /// Text of the current start tag's element, whose end it moves to; an element inside it
    /// stops the reading.
    QString metin();
    /// The same as UTF-8 bytes, valid until the next call; not checked to be valid UTF-8.
    QByteArrayView metin_baytlari();
    /// Text of UTF-8 bytes; invalid bytes stop the reading.
    QString utf8(QByteArrayView baytlar) const;

private:
    struct Nitelik {
        QByteArrayView ad, yerel_ad, deger;
    };

    static QByteArrayView yerel(QByteArrayView ad);
    [[noreturn]] void bozuk(const QString& neden) const;
    void baslangic_oku();
    void bitis_oku();
    void ozel_oku(QString* metin);
    QString metin_coz();
    /// The element's text when it stands plain before the end tag, which is then passed.
    std::optional<QByteArrayView> duz_metin();
    qsizetype bul(QByteArrayView aranan) const;
    qsizetype bul_karakter(char aranan, qsizetype bas) const;
    QByteArrayView ad_oku();
    void bosluk_gec();
    /// Appends text with its references and line ends resolved; `nitelikte` for an attribute.
    void coz(QByteArrayView ham, QString& hedef, bool nitelikte) const;
    char32_t basvuru(QByteArrayView govde) const;

    QByteArray icerik_;
    QByteArrayView b_{}; // the bytes of icerik_, read without the checks of a shared array
    const QString& ad_dosya_;
    QString parca_;
    qsizetype konum_ = 0;
    bool baslangic_ = false;
    bool bos_oge_ = false; // the current start tag closes itself
    bool kok_goruldu_ = false;
    QByteArrayView ad_{};
    QByteArrayView yerel_ad_{};
    QList<Nitelik> nitelikler_;
    QList<QByteArrayView> acik_;
    QByteArray metin_tamponu_;
    mutable QByteArray nitelik_tamponu_;
    mutable QStringDecoder utf8_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

} // namespace veri::okuyucu
