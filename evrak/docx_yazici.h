#pragma once

// The DOCX writer: the document model as an Office Open XML word-processing package.

#include "evrak/docx_modeli.h"
#include "evrak/zip_paketi.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace evrak::docx {

/// Name of the package part that names the producing application.
inline const QString UYGULAMA_PARCASI = QStringLiteral("docProps/app.xml");

/// The entries of the document's package with its core and extended properties, in package
/// order, ready to be packed (`zip::paketle`) and saved.
QList<zip::Girdi> paket_girdileri(const Icerik& icerik, const Ozellikler& ozellikler);

/// The package with every `Application` element of docProps/app.xml replaced by one naming
/// `uygulama`; every entry keeps its place, name, time and compression.
/// Throws cekirdek::DosyaHatasi when the bytes are not a zip container.
QByteArray uygulama_adini_yaz(const QByteArray& paket, const QString& uygulama);
/// The same on entries not yet packed, so that a package being saved is compressed only once.
void uygulama_adini_yaz(QList<zip::Girdi>& girdiler, const QString& uygulama);

} // namespace evrak::docx
