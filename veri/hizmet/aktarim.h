#pragma once

// The parts of a report import that the staff and the responsibility imports share: the import
// row of a file, the actions of the preview rows and their counts. Not part of the facade.

#include "veri/baglanti.h"
#include "veri/hizmet/ortak.h"

#include <QString>

namespace hizmet {

/// Preview actions of a report row.
extern const QString EKLENECEK;
extern const QString GUNCELLENECEK;
extern const QString DEGISMEDI;

/// What tells one import kind from the other: its `tur`, its staging table and its messages.
/// The table name is always written in the code, never taken from input.
struct AktarimTuru {
    QString tur;
    QString satir_tablosu;
    /// The file was confirmed before.
    QString onaylanmis_dosya;
    /// No import of this kind has the given id.
    QString bulunamadi;
};

/// The import row of this file: reused while unconfirmed (its staging rows dropped), refused
/// once confirmed, created otherwise; returns its id.
qint64 aktarim_hazirla(veri::Baglanti& b, const AktarimTuru& tur, const QString& ozet, const QString& dosya_adi);
/// Refuses an import that does not exist as this kind or is already confirmed.
void onaylanabilir_mi(veri::Baglanti& b, const AktarimTuru& tur, qint64 aktarim_id);
/// Marks the import confirmed at `an`.
void onaylandi_isaretle(veri::Baglanti& b, qint64 aktarim_id, const QString& an);
/// Stores the four counts of the summary on its import row.
void sayilari_yaz(veri::Baglanti& b, const AktarimOzeti& o);
/// Counts one preview action in the summary.
void say(AktarimOzeti& o, const QString& eylem);

} // namespace hizmet
