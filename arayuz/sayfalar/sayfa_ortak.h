#pragma once

// Small pieces that several pages share: the section filter, the chip row, the row counter and
// the routing of a background job's error.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <exception>

class QComboBox;
class QHBoxLayout;

namespace arayuz::sayfalar {

class Sayfa;

/// First entry of every section filter.
inline const QString BUTUN_SUBELER = QStringLiteral("Bütün şubeler");

/// The distinct sections ordered by the grade level at their start (99 when absent), then by
/// the text in plain character-code order.
QStringList subeleri_sirala(const QStringList& subeler);

/// Refills a section filter without emitting change signals: BUTUN_SUBELER followed by the
/// sections, the previous choice kept when it is still offered.
void sube_suzgecini_doldur(QComboBox* kutu, const QStringList& subeler);

/// The chosen section, or empty for BUTUN_SUBELER.
QString secili_sube(const QComboBox* kutu);

/// A chip's text and kind ("", "basari", "uyari", "engel").
using CipTanimi = QPair<QString, QString>;

/// Replaces the chips of `satir` with the given ones, followed by a stretch.
void cipleri_yaz(QHBoxLayout* satir, const QList<CipTanimi>& cipler);

/// "{gorunen} / {toplam} {birim}" when rows are hidden, else "{toplam} {birim}".
QString sayac_metni(qsizetype gorunen, qsizetype toplam, const QString& birim);

/// Shows an expected error (an invalid value of any kind: service, report or file errors)
/// under `baslik`; hands anything else to the window's last-resort handler.
void is_hatasini_goster(Sayfa& sayfa, const QString& baslik, const std::exception_ptr& hata);

} // namespace arayuz::sayfalar
