#pragma once

// What the two source files of the applications page share; not used elsewhere.

#include "arayuz/tablo.h"
#include "veri/hizmet/basvuru.h"

#include <QString>

class QLabel;

namespace arayuz::sayfalar::basvuru_ic {

/// The application entry inside a row.
const hizmet::BasvuruSatiri& basvuru(const Satir& s);
/// Row background: none for an unmarked student, then old mark or pending decision, refusal,
/// and an application on record.
QString ozet_zemini(const Satir& s);
/// A column showing one text field of the entry.
Sutun metin_sutunu(const QString& baslik, QString hizmet::BasvuruSatiri::*uye, int genislik);
/// Options both tables share: the student id as key, the background, several rows selectable.
TabloSecenekleri tablo_secenekleri(const QString& bos_metin);

} // namespace arayuz::sayfalar::basvuru_ic
