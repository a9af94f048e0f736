#pragma once

// Small pieces that several pages share: the section filter, the chip row, the row counter and
// the routing of a background job's error.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>

class QComboBox;
class QFileDialog;
class QLabel;
class QLayout;
class QWidget;
class QVBoxLayout;

namespace arayuz {
class Kart;
} // namespace arayuz

namespace arayuz::sayfalar {

class Sayfa;

/// The folder the e-Okul report dialogs open in: the user's downloads folder, where a browser
/// saves what e-Okul gives, or the home folder when there is none.
QString rapor_klasoru();

/// The dialog that picks an e-Okul report: it opens in `rapor_klasoru()`, and its side bar offers
/// the folder of the sample reports, when there is one, beside the usual places. Qt's own dialog,
/// because a native one takes no places from the program.
std::unique_ptr<QFileDialog> rapor_penceresi(QWidget* ust, const QString& baslik, const QString& suzgec,
                                             const std::optional<QString>& ornekler);

/// The path chosen in `rapor_penceresi` with the program's sample folder, or empty.
QString rapor_dosyasi_sor(QWidget* ust, const QString& baslik, const QString& suzgec);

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

/// A flowing row for chips (spacing 6), so that they wrap in a narrow window.
QWidget* cip_satiri();
/// Replaces the chips of a row made by `cip_satiri`.
void cipleri_yaz(QWidget* satir, const QList<CipTanimi>& cipler);

/// "{gorunen} / {toplam} {birim}" when rows are hidden, else "{toplam} {birim}".
QString sayac_metni(qsizetype gorunen, qsizetype toplam, const QString& birim);

/// Lets the page's content scroll once the window is too small for it: adds a scroll area to
/// `sayfa_duzeni` and returns the layout inside (no margins, spacing 14). Without it a small
/// window squeezes banners and wrapped texts until they are cut.
QVBoxLayout* kaydirilan_duzen(QVBoxLayout* sayfa_duzeni);

/// The form card beside a table: margins 16, 14, 16, 14, between `en_dar` and `en_genis`
/// pixels wide, opening with a wrapping plain-text heading (`Bolum`) that is stored in `bolum`.
Kart* secim_formu(const QString& baslik, int en_dar, int en_genis, QLabel*& bolum, const QString& bolum_metni);

/// Shows an expected error (an invalid value of any kind: service, report or file errors)
/// under `baslik`; hands anything else to the window's last-resort handler.
void is_hatasini_goster(Sayfa& sayfa, const QString& baslik, const std::exception_ptr& hata);

} // namespace arayuz::sayfalar
