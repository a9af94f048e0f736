#pragma once

#include "arayuz/sayfalar/temel.h"
#include "arayuz/yardim_metni.h"

#include <QList>
#include <QString>
#include <QStringList>

class QListWidget;
class QTextBrowser;

namespace arayuz::sayfalar {

/// Whether a section holds every folded search word somewhere in its title or paragraphs.
bool bolum_icerir_mi(const yardim_metni::Bolum& bolum, const QStringList& sozcukler);

/// The rich text of the sections for the folded search words (none: every section): an
/// introduction, then each section that holds every word with its heading anchored as "b{n}",
/// the words highlighted; a sentence in italics when no section holds them.
QString bolumleri_html(const QList<yardim_metni::Bolum>& bolumler, const QStringList& sozcukler);

/// Step 09: the built-in help with a table of contents and a search that keeps the sections
/// holding every typed word.
class YardimSayfasi : public Sayfa {
    Q_OBJECT
public:
    explicit YardimSayfasi(Uygulama& uyg);

    /// Shows the sections that hold every word of `metin`, highlighting the words.
    void ara(const QString& metin);

    QListWidget* icindekiler() const { return icindekiler_; }
    QTextBrowser* metin() const { return metin_; }

private:
    void bolume_git(int sira);

    QListWidget* icindekiler_;
    QTextBrowser* metin_;
};

} // namespace arayuz::sayfalar
