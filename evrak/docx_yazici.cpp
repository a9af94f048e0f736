/*
 * Turns the document model into the XML parts of a DOCX package and returns them as entries still
 * to be packed. A part gets its own Xml writer, which is passed down from the body to paragraph or
 * table, then to cell and run; the functions share no other changing state. The parts refer to one
 * another by name and relationship id, so a part, its content type, its relationship and its
 * reference in the section must change together. The application name can be replaced afterwards,
 * in the entries or in a finished package.
 */
#include "evrak/docx_yazici.h"

#include "evrak/zip_paketi.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <cmath>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace evrak::docx {

namespace {

const QString W = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main"_s;
const QString R = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships"_s;
const QString PAKET_ILISKILERI = u"http://schemas.openxmlformats.org/package/2006/relationships"_s;
// Ends in a dot because icerik_turleri appends the rest, for instance styles+xml.
const QString BELGE_TURU = u"application/vnd.openxmlformats-officedocument.wordprocessingml."_s;

using Nitelikler = QList<std::pair<QString, QString>>;

/// QXmlStreamWriter with qualified names written as they are: the parts declare their
/// prefixes on the root element, as word processors expect them.
class Xml {
public:
    Xml() : y_(&baytlar_) { y_.writeStartDocument(u"1.0"_s, true); }

    // Attributes must follow the start tag at once, because the stream writer closes the tag with
    // the first content. The caller owes one kapat() for it; bos() and oge() need none.
    void ac(const QString& ad, const Nitelikler& nitelikler = {})
    {
        y_.writeStartElement(ad);
        for (const auto& [n, d] : nitelikler)
            y_.writeAttribute(n, d);
    }
    void bos(const QString& ad, const Nitelikler& nitelikler = {})
    {
        y_.writeEmptyElement(ad);
        for (const auto& [n, d] : nitelikler)
            y_.writeAttribute(n, d);
    }
    void oge(const QString& ad, const QString& metin, const Nitelikler& nitelikler = {})
    {
        ac(ad, nitelikler);
        // The stream writer escapes the text here, so callers pass it raw.
        y_.writeCharacters(metin);
        kapat();
    }
    void kapat() { y_.writeEndElement(); }

    QByteArray bitir()
    {
        y_.writeEndDocument();
        return baytlar_;
    }

private:
    // Must stay declared before y_: members are initialised in this order, and y_ already writes
    // into it in the constructor.
    QByteArray baytlar_;
    QXmlStreamWriter y_;
};

QString sayi(int n)
{
    return QString::number(n);
}
/// Points in twentieths, the unit of paragraph spacing.
QString yirmide(double pt)
{
    // Rounded, not cut: 6 points become 120.
    return sayi(static_cast<int>(std::lround(pt * 20)));
}
/// Points in halves, the unit of font sizes.
QString yarimda(double pt)
{
    // Half points survive: 10.5 becomes 21.
    return sayi(static_cast<int>(std::lround(pt * 2)));
}

/// The font in all four slots: ASCII, high ANSI, complex script and East Asian.
Nitelikler dort_yuva(const QString& yazi_tipi)
{
    return {{u"w:ascii"_s, yazi_tipi}, {u"w:hAnsi"_s, yazi_tipi}, {u"w:cs"_s, yazi_tipi}, {u"w:eastAsia"_s, yazi_tipi}};
}

/// Opens a default style of the kind with its id and name.
void stil_ac(Xml& x, const QString& tur, const QString& kimlik, const QString& ad)
{
    // The w:style element stays open for the caller to fill and close. Both styles made with it
    // are the default of their kind, so paragraphs and tables need not name them.
    x.ac(u"w:style"_s, {{u"w:type"_s, tur}, {u"w:default"_s, u"1"_s}, {u"w:styleId"_s, kimlik}});
    x.bos(u"w:name"_s, {{u"w:val"_s, ad}});
}

void yazi_bicimi(Xml& x, const QString& yazi_tipi, const Yazi& y)
{
    x.ac(u"w:rPr"_s);
    x.bos(u"w:rFonts"_s, dort_yuva(yazi_tipi));
    // Bold and italic are written even when off, so the run's look rests on its own values and not
    // on a style.
    const QString kalin = y.kalin ? u"1"_s : u"0"_s;
    const QString italik = y.italik ? u"1"_s : u"0"_s;
    x.bos(u"w:b"_s, {{u"w:val"_s, kalin}});
    x.bos(u"w:bCs"_s, {{u"w:val"_s, kalin}});
    x.bos(u"w:i"_s, {{u"w:val"_s, italik}});
    x.bos(u"w:iCs"_s, {{u"w:val"_s, italik}});
    x.bos(u"w:color"_s, {{u"w:val"_s, y.renk}});
    x.bos(u"w:sz"_s, {{u"w:val"_s, yarimda(y.punto)}});
    x.bos(u"w:szCs"_s, {{u"w:val"_s, yarimda(y.punto)}});
    x.kapat();
}

/// Tabs and line feeds of the text become their own elements between text pieces.
void yazi_metni(Xml& x, const QString& metin)
{
    // Collects characters until a tab or line feed: a tab, A, a tab and B come out as w:tab, w:t,
    // w:tab, w:t. Two separators in a row leave no empty w:t between them.
    QString parca;
    const auto parcayi_yaz = [&] {
        // Without preserve a reader may drop outer blanks, such as the one that parts the footer's
        // word from the page number.
        if (!parca.isEmpty())
            x.oge(u"w:t"_s, parca, {{u"xml:space"_s, u"preserve"_s}});
        parca.clear();
    };
    for (const QChar c : metin) {
        if (c == u'\t' || c == u'\n') {
            parcayi_yaz();
            x.bos(c == u'\t' ? u"w:tab"_s : u"w:br"_s);
        } else {
            parca += c;
        }
    }
    parcayi_yaz();
}

void yazi(Xml& x, const QString& yazi_tipi, const Yazi& y)
{
    x.ac(u"w:r"_s);
    yazi_bicimi(x, yazi_tipi, y);
    if (y.sayfa_sonu)
        x.bos(u"w:br"_s, {{u"w:type"_s, u"page"_s}});
    else
        yazi_metni(x, y.metin);
    x.kapat();
}

void cizgi(Xml& x, const QString& ad, const Cizgi& c)
{
    x.bos(ad, {{u"w:val"_s, u"single"_s},
               {u"w:sz"_s, sayi(c.boyut)},
               {u"w:space"_s, sayi(c.bosluk)},
               {u"w:color"_s, c.renk}});
}

void zemin(Xml& x, const QString& renk)
{
    x.bos(u"w:shd"_s, {{u"w:val"_s, u"clear"_s}, {u"w:color"_s, u"auto"_s}, {u"w:fill"_s, renk}});
}

void aralik(Xml& x, const Paragraf& p)
{
    // Absent values are left out so that the style's spacing holds, while 0 is written and
    // overrides it. A line value of 240 with the rule auto means single spacing. With nothing set
    // there is no element at all.
    Nitelikler n;
    if (p.once)
        n.append({u"w:before"_s, yirmide(*p.once)});
    if (p.sonra)
        n.append({u"w:after"_s, yirmide(*p.sonra)});
    if (p.tek_satir)
        n << std::pair{u"w:line"_s, u"240"_s} << std::pair{u"w:lineRule"_s, u"auto"_s};
    if (!n.isEmpty())
        x.bos(u"w:spacing"_s, n);
}

QString hizalama_degeri(Hizalama h)
{
    switch (h) {
    case Hizalama::orta:
        return u"center"_s;
    case Hizalama::iki_yana:
        return u"both"_s;
    case Hizalama::sag:
        return u"right"_s;
    case Hizalama::varsayilan:
        // The empty result makes the caller leave out w:jc, so the alignment of the style applies.
        break;
    }
    return {};
}

// The children of w:pPr must come in the schema's order.
void paragraf_bicimi(Xml& x, const QString& yazi_tipi, const Paragraf& p)
{
    x.ac(u"w:pPr"_s);
    // This carries the bindings made in the model to the word processor; a table row is held
    // through the paragraphs in its cells.
    if (p.sonrakiyle_birlikte)
        x.bos(u"w:keepNext"_s);
    if (p.satirlar_birlikte)
        x.bos(u"w:keepLines"_s);
    if (p.kutu) {
        x.ac(u"w:pBdr"_s);
        for (const QString& kenar : {u"w:top"_s, u"w:left"_s, u"w:bottom"_s, u"w:right"_s})
            cizgi(x, kenar, *p.kutu);
        x.kapat();
    }
    if (!p.zemin.isEmpty())
        zemin(x, p.zemin);
    if (!p.orta_sekmeler.isEmpty()) {
        x.ac(u"w:tabs"_s);
        for (const int konum : p.orta_sekmeler)
            x.bos(u"w:tab"_s, {{u"w:val"_s, u"center"_s}, {u"w:pos"_s, sayi(konum)}});
        x.kapat();
    }
    // Spacing follows the tabs and precedes alignment and the mark's format. A new property has to
    // go in at its schema place, not simply at the end.
    aralik(x, p);
    const QString jc = hizalama_degeri(p.hizalama);
    if (!jc.isEmpty())
        x.bos(u"w:jc"_s, {{u"w:val"_s, jc}});
    // The paragraph mark takes the size of the text: an empty paragraph is one line of that
    // size, not of the Normal style, so an empty table cell is as tall as a written one.
    if (!p.yazilar.isEmpty())
        yazi_bicimi(x, yazi_tipi, p.yazilar.constFirst());
    x.kapat();
}

void paragraf(Xml& x, const QString& yazi_tipi, const Paragraf& p)
{
    x.ac(u"w:p"_s);
    paragraf_bicimi(x, yazi_tipi, p);
    for (const Yazi& y : p.yazilar)
        yazi(x, yazi_tipi, y);
    if (!p.alan.isEmpty()) {
        // The cached result "1" shows until the reader updates the field.
        x.ac(u"w:fldSimple"_s, {{u"w:instr"_s, p.alan}});
        // The number takes the format of the last run, so in the footer it is as small and muted
        // as the word before it; without runs the defaults of Yazi apply.
        Yazi sonuc = p.yazilar.isEmpty() ? Yazi{} : p.yazilar.constLast();
        sonuc.metin = u"1"_s;
        yazi(x, yazi_tipi, sonuc);
        x.kapat();
    }
    x.kapat();
}

void hucre(Xml& x, const QString& yazi_tipi, const Hucre& h)
{
    x.ac(u"w:tc"_s);
    x.ac(u"w:tcPr"_s);
    // Has to agree with the w:gridCol of the column; Belge::tablo takes both widths from the same
    // list.
    x.bos(u"w:tcW"_s, {{u"w:w"_s, sayi(h.genislik)}, {u"w:type"_s, u"dxa"_s}});
    if (!h.zemin.isEmpty())
        zemin(x, h.zemin);
    x.bos(u"w:vAlign"_s, {{u"w:val"_s, u"center"_s}});
    x.kapat();
    for (const Paragraf& p : h.paragraflar)
        paragraf(x, yazi_tipi, p);
    if (h.paragraflar.isEmpty()) // a cell must hold a paragraph
        x.bos(u"w:p"_s);
    x.kapat();
}

void tablo(Xml& x, const QString& yazi_tipi, const Tablo& t)
{
    x.ac(u"w:tbl"_s);
    x.ac(u"w:tblPr"_s);
    // No table style is named, so the default one from stil_parcasi applies with its cell margins.
    x.bos(u"w:tblW"_s, {{u"w:w"_s, sayi(t.genislik)}, {u"w:type"_s, u"dxa"_s}});
    x.bos(u"w:jc"_s, {{u"w:val"_s, u"center"_s}});
    x.ac(u"w:tblBorders"_s);
    for (const QString& kenar : {u"w:top"_s, u"w:left"_s, u"w:bottom"_s, u"w:right"_s, u"w:insideH"_s, u"w:insideV"_s})
        cizgi(x, kenar, t.cizgi);
    x.kapat();
    // Fixed layout stops the reader from resizing columns to their content; the builder's guess of
    // row heights rests on these widths.
    x.bos(u"w:tblLayout"_s, {{u"w:type"_s, u"fixed"_s}});
    x.bos(u"w:tblLook"_s, {{u"w:val"_s, u"0000"_s}});
    x.kapat();
    x.ac(u"w:tblGrid"_s);
    for (const int g : t.sutunlar)
        x.bos(u"w:gridCol"_s, {{u"w:w"_s, sayi(g)}});
    x.kapat();
    for (const Satir& s : t.satirlar) {
        x.ac(u"w:tr"_s);
        x.ac(u"w:trPr"_s);
        x.bos(u"w:cantSplit"_s);
        if (s.en_az_yukseklik > 0)
            x.bos(u"w:trHeight"_s, {{u"w:val"_s, sayi(s.en_az_yukseklik)}, {u"w:hRule"_s, u"atLeast"_s}});
        // Word repeats header rows only when they form an unbroken run from the first row of the
        // table.
        if (s.baslik)
            x.bos(u"w:tblHeader"_s);
        x.kapat();
        for (const Hucre& h : s.hucreler)
            hucre(x, yazi_tipi, h);
        x.kapat();
    }
    x.kapat();
}

void bolum(Xml& x, const Sayfa& s)
{
    x.ac(u"w:sectPr"_s);
    // The two ids must match those that paket_girdileri gives to the header and footer
    // relationships.
    x.bos(u"w:headerReference"_s, {{u"w:type"_s, u"default"_s}, {u"r:id"_s, u"rIdUstBilgi"_s}});
    x.bos(u"w:footerReference"_s, {{u"w:type"_s, u"default"_s}, {u"r:id"_s, u"rIdAltBilgi"_s}});
    Nitelikler boyut{{u"w:w"_s, sayi(s.genislik)}, {u"w:h"_s, sayi(s.yukseklik)}};
    // The sides come from the model already swapped; the attribute states the orientation and
    // turns nothing itself.
    if (s.yatay)
        boyut.append({u"w:orient"_s, u"landscape"_s});
    x.bos(u"w:pgSz"_s, boyut);
    const QString kenar = sayi(s.kenar_boslugu);
    const QString uzaklik = sayi(s.ust_alt_bilgi_uzakligi);
    x.bos(u"w:pgMar"_s, {{u"w:top"_s, kenar},
                         {u"w:right"_s, kenar},
                         {u"w:bottom"_s, kenar},
                         {u"w:left"_s, kenar},
                         {u"w:header"_s, uzaklik},
                         {u"w:footer"_s, uzaklik},
                         {u"w:gutter"_s, u"0"_s}});
    x.kapat();
}

QByteArray belge_parcasi(const Icerik& icerik)
{
    Xml x;
    x.ac(u"w:document"_s, {{u"xmlns:w"_s, W}, {u"xmlns:r"_s, R}});
    x.ac(u"w:body"_s);
    const QString& yazi_tipi = icerik.normal.yazi_tipi;
    for (const Blok& b : icerik.govde) {
        if (const auto* p = std::get_if<Paragraf>(&b))
            paragraf(x, yazi_tipi, *p);
        else
            tablo(x, yazi_tipi, std::get<Tablo>(b));
    }
    // The section settings must be the last child of the body, hence after the blocks.
    bolum(x, icerik.sayfa);
    x.kapat();
    x.kapat();
    return x.bitir();
}

/// A page header (w:hdr) or footer (w:ftr) part; one empty paragraph when there is no content.
QByteArray kenar_parcasi(const QString& kok, const QString& yazi_tipi, const QList<Paragraf>& paragraflar)
{
    Xml x;
    x.ac(kok, {{u"xmlns:w"_s, W}, {u"xmlns:r"_s, R}});
    for (const Paragraf& p : paragraflar)
        paragraf(x, yazi_tipi, p);
    if (paragraflar.isEmpty())
        x.bos(u"w:p"_s);
    x.kapat();
    return x.bitir();
}

QByteArray stil_parcasi(const NormalStil& n)
{
    Xml x;
    x.ac(u"w:styles"_s, {{u"xmlns:w"_s, W}});
    const Nitelikler yazi_tipleri = dort_yuva(n.yazi_tipi);
    x.ac(u"w:docDefaults"_s);
    x.ac(u"w:rPrDefault"_s);
    x.ac(u"w:rPr"_s);
    x.bos(u"w:rFonts"_s, yazi_tipleri);
    x.bos(u"w:lang"_s, {{u"w:val"_s, u"tr-TR"_s}, {u"w:eastAsia"_s, u"tr-TR"_s}, {u"w:bidi"_s, u"ar-SA"_s}});
    x.kapat();
    x.kapat();
    x.kapat();
    stil_ac(x, u"paragraph"_s, u"Normal"_s, u"Normal"_s);
    x.bos(u"w:qFormat"_s);
    x.ac(u"w:pPr"_s);
    // Paragraphs without spacing of their own inherit this; the builder's 0 and 6 points become 0
    // and 120.
    x.bos(u"w:spacing"_s, {{u"w:before"_s, yirmide(n.once)},
                           {u"w:after"_s, yirmide(n.sonra)},
                           {u"w:line"_s, u"240"_s},
                           {u"w:lineRule"_s, u"auto"_s}});
    x.kapat();
    x.ac(u"w:rPr"_s);
    x.bos(u"w:rFonts"_s, yazi_tipleri);
    x.bos(u"w:color"_s, {{u"w:val"_s, n.renk}});
    x.bos(u"w:sz"_s, {{u"w:val"_s, yarimda(n.punto)}});
    x.bos(u"w:szCs"_s, {{u"w:val"_s, yarimda(n.punto)}});
    x.kapat();
    x.kapat();
    // Word's default table style: its cell margins are what every table here relies on.
    stil_ac(x, u"table"_s, u"TableNormal"_s, u"Normal Table"_s);
    x.ac(u"w:tblPr"_s);
    x.bos(u"w:tblInd"_s, {{u"w:w"_s, u"0"_s}, {u"w:type"_s, u"dxa"_s}});
    x.ac(u"w:tblCellMar"_s);
    // Left and right match HUCRE_IC_BOSLUGU in the builder, which takes 2 * 108 = 216 twips off a
    // column to guess row heights. Changing one without the other makes that guess drift.
    for (const auto& [kenar, genislik] : {std::pair{u"w:top"_s, u"0"_s}, std::pair{u"w:left"_s, u"108"_s},
                                          std::pair{u"w:bottom"_s, u"0"_s}, std::pair{u"w:right"_s, u"108"_s}})
        x.bos(kenar, {{u"w:w"_s, genislik}, {u"w:type"_s, u"dxa"_s}});
    x.kapat();
    x.kapat();
    x.kapat();
    x.kapat();
    return x.bitir();
}

QByteArray ayar_parcasi()
{
    Xml x;
    x.ac(u"w:settings"_s, {{u"xmlns:w"_s, W}});
    x.bos(u"w:defaultTabStop"_s, {{u"w:val"_s, u"708"_s}});
    x.ac(u"w:compat"_s);
    // Without this entry Word opens the file in compatibility mode and lays it out by older rules.
    x.bos(u"w:compatSetting"_s, {{u"w:name"_s, u"compatibilityMode"_s},
                                 {u"w:uri"_s, u"http://schemas.microsoft.com/office/word"_s},
                                 {u"w:val"_s, u"15"_s}});
    x.kapat();
    x.kapat();
    return x.bitir();
}

QByteArray icerik_turleri()
{
    Xml x;
    x.ac(u"Types"_s, {{u"xmlns"_s, u"http://schemas.openxmlformats.org/package/2006/content-types"_s}});
    // The defaults go by file extension and cover the relationship parts; an Override names a
    // single part and wins over them.
    x.bos(u"Default"_s, {{u"Extension"_s, u"rels"_s},
                         {u"ContentType"_s, u"application/vnd.openxmlformats-package.relationships+xml"_s}});
    x.bos(u"Default"_s, {{u"Extension"_s, u"xml"_s}, {u"ContentType"_s, u"application/xml"_s}});
    // Part names begin with a slash here, unlike the entry names in the package. A new XML part in
    // paket_girdileri needs a line in this list, or it counts as plain application/xml.
    const std::pair<QString, QString> parcalar[] = {
        {u"/word/document.xml"_s, BELGE_TURU + u"document.main+xml"_s},
        {u"/word/styles.xml"_s, BELGE_TURU + u"styles+xml"_s},
        {u"/word/settings.xml"_s, BELGE_TURU + u"settings+xml"_s},
        {u"/word/header1.xml"_s, BELGE_TURU + u"header+xml"_s},
        {u"/word/footer1.xml"_s, BELGE_TURU + u"footer+xml"_s},
        {u"/docProps/core.xml"_s, u"application/vnd.openxmlformats-package.core-properties+xml"_s},
        {u"/docProps/app.xml"_s, u"application/vnd.openxmlformats-officedocument.extended-properties+xml"_s},
    };
    for (const auto& [ad, tur] : parcalar)
        x.bos(u"Override"_s, {{u"PartName"_s, ad}, {u"ContentType"_s, tur}});
    x.kapat();
    return x.bitir();
}

/// A relationships part; each relation is (id, type, target).
QByteArray iliskiler(std::initializer_list<std::tuple<QString, QString, QString>> iliskiler)
{
    Xml x;
    x.ac(u"Relationships"_s, {{u"xmlns"_s, PAKET_ILISKILERI}});
    for (const auto& [kimlik, tur, hedef] : iliskiler)
        x.bos(u"Relationship"_s, {{u"Id"_s, kimlik}, {u"Type"_s, tur}, {u"Target"_s, hedef}});
    x.kapat();
    return x.bitir();
}

QByteArray temel_ozellikler(const Ozellikler& o)
{
    // Converted to UTC so that the text ends in Z; this format has no fractions of a second.
    const QString zaman = o.zaman.toUTC().toString(Qt::ISODate);
    const Nitelikler w3c{{u"xsi:type"_s, u"dcterms:W3CDTF"_s}};
    Xml x;
    x.ac(u"cp:coreProperties"_s,
         {{u"xmlns:cp"_s, u"http://schemas.openxmlformats.org/package/2006/metadata/core-properties"_s},
          {u"xmlns:dc"_s, u"http://purl.org/dc/elements/1.1/"_s},
          {u"xmlns:dcterms"_s, u"http://purl.org/dc/terms/"_s},
          {u"xmlns:dcmitype"_s, u"http://purl.org/dc/dcmitype/"_s},
          {u"xmlns:xsi"_s, u"http://www.w3.org/2001/XMLSchema-instance"_s}});
    x.oge(u"dc:title"_s, o.baslik);
    x.oge(u"dc:subject"_s, o.konu);
    x.oge(u"dc:creator"_s, o.yazar);
    x.oge(u"cp:keywords"_s, {});
    x.oge(u"dc:description"_s, {});
    x.oge(u"cp:lastModifiedBy"_s, o.yazar);
    x.oge(u"cp:revision"_s, u"1"_s);
    x.oge(u"cp:category"_s, {});
    x.oge(u"dc:language"_s, o.dil);
    // The core properties require this xsi:type on both dates. One value fills both, as the
    // package is written anew and not edited.
    x.oge(u"dcterms:created"_s, zaman, w3c);
    x.oge(u"dcterms:modified"_s, zaman, w3c);
    x.kapat();
    return x.bitir();
}

QByteArray uygulama_ozellikleri(const QString& uygulama)
{
    Xml x;
    x.ac(u"Properties"_s, {{u"xmlns"_s, u"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"_s},
                           {u"xmlns:vt"_s, u"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes"_s}});
    // The stream writer adds no line breaks by default, so the element stays on one line, the form
    // that uygulama_adini_yaz searches for.
    x.oge(u"Application"_s, uygulama);
    x.oge(u"DocSecurity"_s, u"0"_s);
    x.kapat();
    return x.bitir();
}

} // namespace

QList<zip::Girdi> paket_girdileri(const Icerik& icerik, const Ozellikler& ozellikler)
{
    const QString ilisi = R + u"/"_s;
    const QByteArray kok_iliskileri = iliskiler({
        {u"rId1"_s, ilisi + u"officeDocument"_s, u"word/document.xml"_s},
        {u"rId2"_s, PAKET_ILISKILERI + u"/metadata/core-properties"_s, u"docProps/core.xml"_s},
        {u"rId3"_s, ilisi + u"extended-properties"_s, u"docProps/app.xml"_s},
    });
    // Targets are relative to the folder of the source part: plain styles.xml from within word,
    // but word/document.xml from the package root above.
    const QByteArray belge_iliskileri = iliskiler({
        {u"rIdStiller"_s, ilisi + u"styles"_s, u"styles.xml"_s},
        {u"rIdAyarlar"_s, ilisi + u"settings"_s, u"settings.xml"_s},
        {u"rIdUstBilgi"_s, ilisi + u"header"_s, u"header1.xml"_s},
        {u"rIdAltBilgi"_s, ilisi + u"footer"_s, u"footer1.xml"_s},
    });
    const QString& yazi_tipi = icerik.normal.yazi_tipi;
    const qint64 zaman = ozellikler.zaman.toSecsSinceEpoch();
    // Inside the lambda icerik is the bytes of one part and hides the document of the same name.
    const auto girdi = [zaman](const QString& ad, const QByteArray& icerik) {
        return zip::Girdi{ad, icerik, zaman, 8};
    };
    // The application part is named by the constant that uygulama_adini_yaz looks for; its value
    // has to agree with the relationship target docProps/app.xml.
    return {
        girdi(u"[Content_Types].xml"_s, icerik_turleri()),
        girdi(u"_rels/.rels"_s, kok_iliskileri),
        girdi(u"docProps/core.xml"_s, temel_ozellikler(ozellikler)),
        girdi(UYGULAMA_PARCASI, uygulama_ozellikleri(ozellikler.uygulama)),
        girdi(u"word/document.xml"_s, belge_parcasi(icerik)),
        girdi(u"word/_rels/document.xml.rels"_s, belge_iliskileri),
        girdi(u"word/styles.xml"_s, stil_parcasi(icerik.normal)),
        girdi(u"word/settings.xml"_s, ayar_parcasi()),
        girdi(u"word/header1.xml"_s, kenar_parcasi(u"w:hdr"_s, yazi_tipi, icerik.ust_bilgi)),
        girdi(u"word/footer1.xml"_s, kenar_parcasi(u"w:ftr"_s, yazi_tipi, icerik.alt_bilgi)),
    };
}

void uygulama_adini_yaz(QList<zip::Girdi>& girdiler, const QString& uygulama)
{
    // The element as producers write it, start tag, text and end tag on one line, or empty.
    static const QRegularExpression oge(uR"(<Application>[^\n]*?</Application>|<Application\s*/>)"_s);
    // Entries under other names pass untouched, and a part without the element keeps its text:
    // nothing is inserted.
    for (zip::Girdi& g : girdiler) {
        if (g.ad != UYGULAMA_PARCASI)
            continue;
        QString metin = QString::fromUtf8(g.icerik);
        // Escaped by hand because this text bypasses the stream writer; a bare ampersand in the
        // name would make the part malformed.
        const QString yeni = u"<Application>"_s + uygulama.toHtmlEscaped() + u"</Application>"_s;
        g.icerik = metin.replace(oge, yeni).toUtf8();
    }
}

QByteArray uygulama_adini_yaz(const QByteArray& paket, const QString& uygulama)
{
    // Takes a package that is already packed: its entries are read, changed by the overload above
    // and packed into new bytes, while the input stays as it was.
    QList<zip::Girdi> girdiler = zip::girdileri_oku(paket);
    uygulama_adini_yaz(girdiler, uygulama);
    return zip::paketle(girdiler);
}

} // namespace evrak::docx
