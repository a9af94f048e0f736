#pragma once

#include "../veri/destek_veritabani.h" // IWYU pragma: keep (prints texts in failure messages)
#include "evrak/belge.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace evrak::test {

/// A document with every kind of block the builder writes, as a duty schedule would have it.
Belge ornek_belge(bool yatay = false);

/// The bytes of a file, empty when it cannot be read.
QByteArray dosya_baytlari(const QString& yol);
/// Writes bytes to a file, creating nothing else.
void bayt_yaz(const QString& yol, const QByteArray& baytlar);

/// A Python program that reads the document named by its argument with python-docx and prints
/// as JSON what a reader sees: the body paragraphs, the tables' cell texts, the content digest
/// computed by the builder's rule from the reader's own text, the orientation and page width,
/// the title and author properties and the font of the Normal style.
extern const QString DOCX_OKUYUCU;
/// A Python interpreter that has python-docx, or empty text.
QString docx_okuyabilen_python();
/// Runs a program to its end; its standard output, or a test failure with its error output.
QByteArray calistir(const QString& program, const QStringList& argumanlar, int sure_ms = 60'000);
/// Converts the documents to PDF files in `klasor` with one start of LibreOffice, which is slow
/// to start; the profile is a folder of its own, so a LibreOffice running elsewhere is not disturbed.
void pdfe_cevir(const QString& soffice, const QStringList& yollar, const QString& klasor);

} // namespace evrak::test
