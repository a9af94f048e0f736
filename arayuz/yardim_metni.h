#pragma once

// The built-in help and the licence texts, kept as plain data apart from the pages that show
// them, so that they can follow a change of the regulations without touching code.

#include <QList>
#include <QString>
#include <QStringList>

namespace arayuz::yardim_metni {

/// A section: a title and its paragraphs as plain text. A paragraph that begins with "•" is a
/// bullet item; the bullet is part of the text.
struct Bolum {
    QString baslik{};
    QStringList paragraflar{};
};

/// How the e-Okul reports are exported; also the tenth entry of BOLUMLER.
extern const Bolum E_OKUL_INDIRME;
/// The help sections in order; a section's position is its number on the help page.
extern const QList<Bolum> BOLUMLER;
/// The licence and terms shown on the About page.
extern const QList<Bolum> LISANS_BOLUMLERI;

} // namespace arayuz::yardim_metni
