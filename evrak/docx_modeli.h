#pragma once

// The word-processing document as the builder assembles it: just the few elements that the
// school's documents use. The DOCX writer turns it into package parts, and the content digest
// reads its visible text back from here, never from the package bytes.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <variant>

namespace evrak::docx {

/// Twips (1/1440 inch) of a length in millimetres, through whole EMU (36 000 per mm, 635 per
/// twip), rounded.
int mm_twip(double mm);

enum class Hizalama { varsayilan, orta, iki_yana, sag };

/// One run of text with its complete formatting. A tab in the text is a tab, a line feed a
/// line break.
struct Yazi {
    QString metin;
    double punto = 12;
    bool kalin = false;
    bool italik = false;
    QString renk = QStringLiteral("000000");
    /// The run holds a page break instead of text.
    bool sayfa_sonu = false;
};

/// A single border line: size in eighths of a point, spacing to the text in points.
struct Cizgi {
    int boyut = 4;
    int bosluk = 0;
    QString renk = QStringLiteral("000000");
};

struct Paragraf {
    QList<Yazi> yazilar;
    Hizalama hizalama = Hizalama::varsayilan;
    /// Space before and after in points; absent keeps the style's value.
    std::optional<double> once;
    std::optional<double> sonra;
    /// Single line spacing set on the paragraph itself.
    bool tek_satir = false;
    bool sonrakiyle_birlikte = false;
    bool satirlar_birlikte = false;
    /// Centre tab stops, in twips from the left margin.
    QList<int> orta_sekmeler;
    /// Fill colour of the paragraph shading; empty means none.
    QString zemin;
    /// Border on all four sides; absent means none.
    std::optional<Cizgi> kutu;
    /// Instruction of a simple field written after the runs (e.g. PAGE); empty means none.
    QString alan;

    /// The paragraph's text: the runs' texts joined (a page break adds nothing; a field's
    /// result is not text of the paragraph).
    QString metin() const;
};

/// A table cell, its content centred vertically.
struct Hucre {
    QList<Paragraf> paragraflar;
    int genislik = 0;
    QString zemin;

    /// The cell's paragraphs joined by line feeds.
    QString metin() const;
};

struct Satir {
    QList<Hucre> hucreler;
    /// A header row repeats at the top of every page the table runs onto.
    bool baslik = false;
    /// Least height in twips; 0 lets the content decide.
    int en_az_yukseklik = 0;

    /// Keeps the row on the page of the row or paragraph after it: word processors honour
    /// keep-with-next on the paragraphs of a row, not on the row.
    void sonrakiyle_birlikte();
};

/// A centred, fixed-layout table whose rows never break across pages.
struct Tablo {
    int genislik = 0;
    QList<int> sutunlar;
    QList<Satir> satirlar;
    Cizgi cizgi;
};

using Blok = std::variant<Paragraf, Tablo>;

/// A4 page of one section, lengths in twips.
struct Sayfa {
    int genislik = 0;
    int yukseklik = 0;
    bool yatay = false;
    int kenar_boslugu = 0;
    int ust_alt_bilgi_uzakligi = 0;
};

/// The style `Normal`, the base of every paragraph. Every run is set in its font.
struct NormalStil {
    QString yazi_tipi;
    double punto = 12;
    QString renk;
    /// Space before and after a paragraph, in points.
    double once = 0;
    double sonra = 0;
};

/// The whole document: one section with its page, an empty page header, its page footer and
/// the body. The body is a deque so that the blocks handed out by the builder stay put.
struct Icerik {
    NormalStil normal;
    Sayfa sayfa;
    QList<Paragraf> ust_bilgi;
    QList<Paragraf> alt_bilgi;
    std::deque<Blok> govde;
};

/// Core and extended document properties.
struct Ozellikler {
    QString baslik;
    QString konu;
    QString yazar;
    QString dil;
    QString uygulama;
    QDateTime zaman;
};

/// The visible text items of the document in reading order: the page header's and footer's
/// paragraphs, every top-level paragraph of the body, then every cell of every table, row by
/// row (a cell's paragraphs joined by line feeds).
QStringList gorunur_metinler(const Icerik& icerik);

} // namespace evrak::docx
