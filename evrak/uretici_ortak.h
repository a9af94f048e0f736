#pragma once

// What the document generators share: the institution record, the letterhead, the standard
// subtitle and signatories, the status mark of a plan and the common cell texts.

#include "evrak/belge.h"

#include "cekirdek/modeller.h"
#include "veri/hizmet/hizmet.h"
#include "veri/veritabani.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace evrak::ic {

/// The school as the documents name it; a missing setting is empty text.
struct Kurum {
    QString okul{};
    QString mudur{};
    QString il{};
    QString ilce{};
    /// School year, "2026-2027".
    QString yil{};
    /// The three letterhead lines.
    QStringList antet{};
    QString duzenleyen{};
    QString duzenleyen_unvani{};
};

Kurum kurum_getir(const veri::Veritabani& vt);

/// A stored plan as its documents need it.
struct PlanOzeti {
    Kurum kurum{};
    QString pencere_kodu{};
    bool tek_ders = false;
    hizmet::PlanBilgisi bilgi{};

    /// "{yıl} Öğretim Yılı • Sorumluluk Sınavları • {pencere} dönemi", with the single-course
    /// part for a single-course plan.
    QString alt_baslik() const;
};

/// Fails with "Plan bulunamadı." for an unknown plan.
PlanOzeti plan_ozeti(const veri::Veritabani& vt, qint64 plan_id);

/// The subtitle of a window's documents.
QString pencere_alt_basligi(const Kurum& kurum, const QString& pencere_kodu);

/// Where the plan's status is marked, by the documents that share a rule.
enum class Isaret { program, cizelge, kisi, ilan };
/// Writes the status mark of the plan that the document kind shows, or nothing.
void durum_isareti(Belge& belge, const hizmet::PlanBilgisi& bilgi, Isaret tur);

/// "Düzenleyen" with the preparer and "OLUR" with the principal; a second, unnamed
/// "Düzenleyen" between them when two preparers sign.
QList<Imzaci> imzacilar(const Kurum& kurum, bool iki_duzenleyen = false);

/// "Komisyon üyesi" or "Gözcü".
QString rol_adi(cekirdek::GorevRolu rol);
/// "{dakika} dk".
QString sure_metni(int dakika);
/// The texts joined by ", ", or "—" when there is none.
QString salon_metni(const QStringList& salonlar);
QString salon_metni(const QString& salonlar);
/// "{ad} ({salon})", or the name alone without a hall.
QString salonlu_ad(const QString& ad, const QString& salon);
/// Levels as a sentence names them: "9. ve 10.", "9., 10. ve 11."; at least one level.
QString duzey_listesi(const QStringList& duzeyler);

} // namespace evrak::ic
