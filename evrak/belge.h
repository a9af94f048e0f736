#pragma once

// The official document builder: every document the program writes is a Turkish official
// letter on A4 built here, so the page, letterhead, title block, fonts, tables, signature
// block and footer are fixed once for all of them. No colour is used, only black text and
// light grey shading, and no program logo.

#include "evrak/docx_modeli.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

namespace evrak {

inline const QString YAZI_TIPI = QStringLiteral("Times New Roman");
inline const QString SIYAH = QStringLiteral("000000");
/// Shading of table header cells.
inline const QString BASLIK_ZEMINI = QStringLiteral("D9D9D9");
/// Table and box borders.
inline const QString CIZGI = QStringLiteral("000000");
/// Muted text: the page footer and the legal-basis note.
inline const QString SOLUK = QStringLiteral("404040");
/// Shading of the warning box.
inline const QString UYARI_ZEMINI = QStringLiteral("EDEDED");

/// One column of a signature block.
struct Imzaci {
    /// Printed on top of the column, e.g. "Düzenleyen" or "OLUR".
    QString rol;
    /// Empty: the name is written by hand on a dotted line.
    QString ad;
    QString unvan;
    /// The column has a hand-written approval-date line.
    bool tarih_satiri = false;
};

/// How `Belge::paragraf` sets its one run.
struct ParagrafBicimi {
    bool kalin = false;
    double punto = 12;
    QString renk = SIYAH;
    /// Centred, otherwise justified.
    bool ortali = false;
    /// Space after the paragraph, in points.
    double sonra = 6;
};

/// The builder of one document: created, filled in document order by one generator, saved once.
class Belge {
public:
    /// Sets up the page and the Normal style, then writes the page footer, the letterhead
    /// (its non-empty lines) and the title block.
    Belge(const QStringList& antet, const QString& baslik, const QString& alt_baslik = {}, bool yatay = false);
    Belge(const QString& antet, const QString& baslik, const QString& alt_baslik = {}, bool yatay = false);

    /// The title as given, not upper-cased; it becomes the document's title property.
    const QString& baslik() const { return baslik_; }
    /// The document as built so far.
    const docx::Icerik& icerik() const { return icerik_; }

    /// Writes the title block again, e.g. for a second part after a page break.
    void yeni_bolum_basligi(const QString& baslik, const QString& alt_baslik = {});
    const docx::Paragraf& paragraf(const QString& metin, const ParagrafBicimi& bicim = {});
    /// One line "label: value" per pair.
    void bilgi_satirlari(const QList<std::pair<QString, QString>>& satirlar);
    /// A bordered table under a repeated header row. Absent values are empty cells; a value
    /// with line feeds takes one paragraph per line. Relative widths that do not match the
    /// header count are ignored (equal columns).
    /// `en_az_satir_mm` gives every data row at least that height, e.g. room for a signature.
    const docx::Tablo& tablo(const QStringList& basliklar, const QList<QVariantList>& satirlar,
                             const QList<double>& oranlar = {}, const QString& bos_metin = QStringLiteral("Kayıt yok"),
                             double en_az_satir_mm = 0);
    /// A table of groups of rows that share a key in their first `anahtar_sutunu` cells: the
    /// key is printed on a group's first row only, and the group's rows stay on one page. A
    /// group taller than half a page goes on in parts, each starting with the key again, so no
    /// page begins with a row that does not say whose it is.
    const docx::Tablo& gruplu_tablo(const QStringList& basliklar, const QList<QList<QVariantList>>& gruplar,
                                    int anahtar_sutunu, const QList<double>& oranlar = {});
    /// The small italic legal-basis note.
    void dayanak_notu(const QString& metin);
    /// Signatories side by side on centre tab stops; nothing for an empty list.
    void imza_blogu(const QList<Imzaci>& imzacilar);
    /// The issuing office, right-aligned, where a public notice carries no signature.
    void makam_satiri(const QString& metin);
    /// The boxed, shaded warning line.
    void uyari(const QString& metin);
    void sayfa_sonu();

    /// SHA-256 of the visible text (64 lower-case hexadecimal digits): the same content gives
    /// the same digest whatever the bytes of the package.
    QString icerik_ozeti() const;

    /// Writes the document to `hedef`, creating missing folders, and returns its content digest.
    /// The file is written under a temporary name and moved into place in one rename, so a
    /// failure leaves an earlier file at `hedef` as it was. Throws cekirdek::DosyaHatasi.
    QString kaydet(const QString& hedef) const;

private:
    docx::Paragraf& ekle(docx::Paragraf p);
    /// Binds the closing about to be written to the text before it, so that a page never holds
    /// the closing alone.
    void oncekilere_bagla();
    /// Usable width between the margins, in millimetres and in twips.
    double kullanilir_mm() const;
    int kullanilir_twip() const;
    QList<int> sutun_genislikleri(int sutun_sayisi, const QList<double>& oranlar) const;

    QString baslik_;
    docx::Icerik icerik_;
};

/// A date as gg.aa.yyyy. A text whose first ten characters are an ISO date is written the
/// same way; any other text comes back unchanged; an empty or absent value gives empty text.
QString tr_tarih(const std::optional<QDate>& tarih);
QString tr_tarih(const QString& metin);

} // namespace evrak
