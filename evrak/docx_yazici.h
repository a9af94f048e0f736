#pragma once

// The DOCX writer: the document model as an Office Open XML word-processing package.

#include "evrak/docx_modeli.h"

#include <QByteArray>
#include <QString>

namespace evrak::docx {

/// Name of the package part that names the producing application.
inline const QString UYGULAMA_PARCASI = QStringLiteral("docProps/app.xml");

/// The package of the document with its core and extended properties, ready to be saved.
/// Throws cekirdek::DosyaHatasi when the container cannot be built.
QByteArray paket_yaz(const Icerik& icerik, const Ozellikler& ozellikler);

/// The package with every `Application` element of docProps/app.xml replaced by one naming
/// `uygulama`; every entry keeps its place, name, time and compression.
/// Throws cekirdek::DosyaHatasi when the bytes are not a zip container.
QByteArray uygulama_adini_yaz(const QByteArray& paket, const QString& uygulama);

} // namespace evrak::docx
