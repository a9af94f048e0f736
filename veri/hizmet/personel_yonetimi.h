#pragma once

// Staff management by hand: adding someone the e-Okul report does not list yet, making staff
// passive or active, deleting staff who hold no duty, and the detailed list of the staff page.

#include "veri/veritabani.h"

#include <QList>
#include <QString>

namespace hizmet {

/// A person entered by hand.
struct PersonelGirdisi {
    QString ad{};
    QString brans{};
    QString unvan{};
    /// "diger", "kadrolu", "ucretli", "yonetici" or "sozlesmeli".
    QString personel_tipi = QStringLiteral("kadrolu");
    /// Employment status; may be empty.
    QString kadro_durumu{};
};

/// A person as the staff page lists them.
struct PersonelSatiri {
    qint64 kimlik = 0;
    QString ad{};
    QString unvan{};
    QString brans{};
    /// Employment status.
    QString kadro{};
    bool aktif_mi = true;
    /// "e-Okul raporu" when a staff import last confirmed the person, else "elle eklendi".
    QString kaynak{};
    /// Duties in the current year's valid plans.
    int gorev_sayisi = 0;
    /// Live availability records.
    int musaitlik_sayisi = 0;

    bool operator==(const PersonelSatiri&) const = default;
};

/// Adds a person, or revives the deleted person of the same name key under the old id;
/// returns the id. A live person of the same name key is refused: two people of one name
/// could not be told apart on any list.
qint64 personel_ekle(const veri::Veritabani& vt, const PersonelGirdisi& girdi);
/// Makes a person active or passive; a passive person gets no new duty, existing duties stay.
void personel_durumu_degistir(const veri::Veritabani& vt, qint64 kimlik, bool aktif_mi);
/// Deletes a person (soft delete) who holds no duty in any live plan of any year.
void personel_sil(const veri::Veritabani& vt, qint64 kimlik);
/// Live staff, active ones first, then by name in code-point order.
QList<PersonelSatiri> personel_ayrintili_liste(const veri::Veritabani& vt);

} // namespace hizmet
