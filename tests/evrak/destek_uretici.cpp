/*
 * Produces documents from a saved plan and reads them back from disk as plain paragraphs and
 * tables. belge_oku takes the body XML out of the package and walks it with one stream reader,
 * which it lends to paragraf_oku and tablo_oku. Each of these moves the shared reader to the end
 * tag of its own element, so the caller goes on after it and meets no block twice. PlanliOkul sets
 * up the school and its plan, and its uret methods join production and reading.
 */
#include "destek_uretici.h"

#include "evrak/uretici.h"
#include "evrak/zip_paketi.h"

#include "veri/hizmet/hizmet.h"

#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace evrak::test {

namespace {

// An unreadable file and a package without the body part both give empty bytes, which the XML
// reader in belge_oku then reports as an error.
QByteArray belge_parcasi(const QString& yol)
{
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly))
        return {};
    for (const zip::Girdi& g : zip::girdileri_oku(dosya.readAll()))
        if (g.ad == u"word/document.xml"_s)
            return g.icerik;
    return {};
}

// A missing attribute gives empty text. The bold check relies on this: a bare w:b is neither "0"
// nor "false" and so means bold.
QString deger(const QXmlStreamReader& x)
{
    return x.attributes().value(u"w:val"_s).toString();
}

/// Reads one w:p, the reader standing on its start tag.
OkunanParagraf paragraf_oku(QXmlStreamReader& x)
{
    OkunanParagraf p;
    // True until the first run closes, so later runs cannot change `kalin`.
    bool ilk_yazi = true;
    bool yazida = false;
    // The atEnd check ends the loop on broken XML, where the closing tag never comes.
    while (!(x.readNext() == QXmlStreamReader::EndElement && x.qualifiedName() == u"w:p"_s) && !x.atEnd()) {
        if (x.isEndElement() && x.qualifiedName() == u"w:r"_s)
            ilk_yazi = yazida = false;
        if (!x.isStartElement())
            continue;
        // Being inside a run decides the meaning of some tags: w:tab is a tab character there but
        // a tab stop in the paragraph properties, and w:b outside a run formats only the paragraph
        // mark. A w:br with a type, such as a page break, adds no text.
        const auto ad = x.qualifiedName();
        if (ad == u"w:r"_s)
            yazida = true;
        else if (ad == u"w:pBdr"_s)
            p.kutulu = true;
        else if (ad == u"w:jc"_s && !yazida)
            p.hizalama = deger(x);
        else if (ad == u"w:b"_s && yazida && ilk_yazi)
            p.kalin = deger(x) != u"0"_s && deger(x) != u"false"_s;
        else if (ad == u"w:t"_s)
            p.metin += x.readElementText();
        else if (ad == u"w:tab"_s && yazida)
            p.metin += u'\t';
        else if (ad == u"w:br"_s && x.attributes().value(u"w:type"_s).isEmpty())
            p.metin += u'\n';
    }
    return p;
}

OkunanTablo tablo_oku(QXmlStreamReader& x)
{
    OkunanTablo t;
    QStringList hucre;
    while (!(x.readNext() == QXmlStreamReader::EndElement && x.qualifiedName() == u"w:tbl"_s) && !x.atEnd()) {
        if (x.isEndElement() && x.qualifiedName() == u"w:tc"_s) {
            // A row must already exist here; the start of w:tr has added it before its cells
            // close.
            t.satirlar.last().append(hucre.join(u'\n'));
            hucre.clear();
        }
        if (!x.isStartElement())
            continue;
        if (x.qualifiedName() == u"w:gridCol"_s)
            t.genislikler.append(x.attributes().value(u"w:w"_s).toInt());
        else if (x.qualifiedName() == u"w:tr"_s)
            t.satirlar.append(QStringList());
        else if (x.qualifiedName() == u"w:p"_s)
            hucre.append(paragraf_oku(x).metin);
    }
    return t;
}

/// The blocks of one kind, in document order.
template <typename T>
QList<T> turden(const QList<std::variant<OkunanParagraf, OkunanTablo>>& bloklar)
{
    QList<T> liste;
    for (const auto& blok : bloklar)
        if (const auto* b = std::get_if<T>(&blok))
            liste.append(*b);
    return liste;
}

} // namespace

QList<OkunanParagraf> OkunanBelge::paragraflar() const
{
    return turden<OkunanParagraf>(bloklar);
}

QList<OkunanTablo> OkunanBelge::tablolar() const
{
    return turden<OkunanTablo>(bloklar);
}

QString OkunanBelge::tum_metin() const
{
    QStringList satirlar;
    for (const auto& blok : bloklar) {
        if (const auto* p = std::get_if<OkunanParagraf>(&blok))
            satirlar << p->metin;
        else
            for (const QStringList& satir : std::get<OkunanTablo>(blok).satirlar)
                satirlar << satir;
    }
    return satirlar.join(u'\n');
}

// The pointer leads into `bloklar`, so it is valid only while this document lives and its list is
// unchanged. The text must match exactly.
const OkunanParagraf* OkunanBelge::paragraf(const QString& metin) const
{
    for (const auto& blok : bloklar)
        if (const auto* p = std::get_if<OkunanParagraf>(&blok); p && p->metin == metin)
            return p;
    return nullptr;
}

OkunanBelge belge_oku(const QString& yol)
{
    OkunanBelge belge;
    QXmlStreamReader x(belge_parcasi(yol));
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Paragraphs inside cells never arrive here, since tablo_oku consumes them. A page size
        // without w:orient means portrait.
        if (x.qualifiedName() == u"w:p"_s)
            belge.bloklar.append(paragraf_oku(x));
        else if (x.qualifiedName() == u"w:tbl"_s)
            belge.bloklar.append(tablo_oku(x));
        else if (x.qualifiedName() == u"w:pgSz"_s)
            belge.yatay = x.attributes().value(u"w:orient"_s) == u"landscape"_s;
    }
    EXPECT_FALSE(x.hasError()) << yol.toStdString() << ": " << x.errorString().toStdString();
    return belge;
}

// `okul` is built from `db.vt`, so `db` must stay declared before it; both are ready when this
// body runs.
PlanliOkul::PlanliOkul()
{
    hizmet::Ayarlar ayarlar = hizmet::test::gecerli_ayarlar();
    ayarlar[u"duzenleyen_adi"_s] = DUZENLEYEN;
    ayarlar[u"duzenleyen_unvani"_s] = u"Müdür Yardımcısı"_s;
    hizmet::ayarlari_kaydet(db.vt, ayarlar);
    plan_id = hizmet::plan_kaydet(db.vt, hizmet::plan_hazirla(db.vt, hizmet::test::p1_parametreleri()));
}

QList<OkunanBelge> PlanliOkul::uret(const QStringList& anahtarlar) const
{
    QList<OkunanBelge> belgeler;
    for (const UretilenEvrak& e : evrak_uret(db.vt, plan_id, klasor.path(), anahtarlar))
        belgeler.append(belge_oku(e.yol));
    return belgeler;
}

OkunanBelge PlanliOkul::uret(const QString& anahtar) const
{
    // value(0) gives an empty document when nothing was produced, instead of reading past the
    // list.
    return uret(QStringList{anahtar}).value(0);
}

} // namespace evrak::test
