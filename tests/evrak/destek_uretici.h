#pragma once

#include "../veri/hizmet/destek_hizmet.h"
#include "../veri/hizmet/destek_okul.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>
#include <variant>

namespace evrak::test {

/// A paragraph of a saved document as a reader sees it.
struct OkunanParagraf {
    QString metin;
    /// The first run is bold.
    bool kalin = false;
    /// Framed by a border: the warning box.
    bool kutulu = false;
    /// The w:jc value, empty for the default.
    QString hizalama;
};

/// A table of a saved document: the grid in twips and the cell texts, the paragraphs of a cell
/// joined by line feeds and a line break inside a paragraph read as a line feed too.
struct OkunanTablo {
    QList<int> genislikler;
    QList<QStringList> satirlar;
};

/// The body of a saved document in order, read from its package.
struct OkunanBelge {
    bool yatay = false;
    QList<std::variant<OkunanParagraf, OkunanTablo>> bloklar;

    QList<OkunanParagraf> paragraflar() const;
    QList<OkunanTablo> tablolar() const;
    /// Every paragraph and cell text, one per line.
    QString tum_metin() const;
    /// The first paragraph whose text is `metin`, or null.
    const OkunanParagraf* paragraf(const QString& metin) const;
};

OkunanBelge belge_oku(const QString& yol);

/// The small school of the service tests with its P1 plan saved as a draft, and a folder for
/// the documents.
struct PlanliOkul {
    hizmet::test::SemaliVeritabani db;
    hizmet::test::KucukOkul okul{db.vt};
    qint64 plan_id = 0;
    QTemporaryDir klasor;

    PlanliOkul();
    /// Produces the plan's documents and reads each back, in the order of the selection.
    QList<OkunanBelge> uret(const QStringList& anahtarlar) const;
    OkunanBelge uret(const QString& anahtar) const;
};

/// The preparer named in the settings of the fixture school.
inline const QString DUZENLEYEN = QStringLiteral("Kemal Tekin");

} // namespace evrak::test

/// Lets a failing check stream the text that it looked at.
inline std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << s.toStdString();
}
