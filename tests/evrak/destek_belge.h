#pragma once

#include "../veri/destek_veritabani.h" // IWYU pragma: keep (prints texts in failure messages)
#include "evrak/belge.h"

#include <QByteArray>
#include <QList>
#include <QSet>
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

/// A word of a laid-out page and its box, in points from the top left corner.
struct PdfSozcugu {
    double sol = 0, ust = 0, sag = 0, alt = 0;
    QString metin;

    double orta() const { return (ust + alt) / 2; }
};
using PdfSayfasi = QList<PdfSozcugu>;

/// The words of every page of a PDF, as pdftotext -bbox reads them.
QList<PdfSayfasi> pdf_sozcukleri(const QString& pdftotext, const QString& pdf);
/// The pages (from 1) that hold nothing but words of `kapanis` and the page number: a closing
/// left alone on a page.
QList<int> yalniz_kapanis_sayfalari(const QList<PdfSayfasi>& sayfalar, const QSet<QString>& kapanis);
/// The words of the closing texts, as pages show them.
QSet<QString> kapanis_sozcukleri(const QStringList& metinler);
/// The rows of a table on one page, top down, as the vertical middles of its start times: every
/// row has one time "HH:MM", centred on the row.
QList<double> satir_ortalari(const PdfSayfasi& sayfa);
/// The pages (from 1) where the first row of the table has no text left of the header word
/// `ikinci_sutun`, the second column: a row that does not show its key.
QList<int> anahtarsiz_sayfalar(const QList<PdfSayfasi>& sayfalar, const QString& ikinci_sutun);
/// The distances between successive rows that differ from the smallest one by less than half a
/// line: rows of one line must be equally tall, and a row of more lines is taller by a line.
QList<double> esit_olmayan_araliklar(const QList<PdfSayfasi>& sayfalar);

} // namespace evrak::test
