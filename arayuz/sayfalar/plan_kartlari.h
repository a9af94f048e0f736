#pragma once

// What the plan page writes about its plan: the window choices, the calendar card of a
// session and the lines of the selected session.

#include "arayuz/takvim.h"
#include "cekirdek/modeller.h"
#include "veri/hizmet/gorev.h"
#include "veri/hizmet/ortak.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QTime>

#include <map>
#include <optional>

class QComboBox;

namespace veri {
class Veritabani;
} // namespace veri

namespace arayuz::sayfalar {

/// One entry of the window box: its text, window code and plan kind.
struct DonemSecenegi {
    QString metin;
    QString pencere_kodu;
    cekirdek::PlanTuru tur = cekirdek::PlanTuru::OLAGAN;
};

/// The window box of the plan page over its choices.
class DonemSecimi {
public:
    explicit DonemSecimi(QComboBox* kutu = nullptr) : kutu_(kutu) {}

    /// Fills the box with `secenekler` and chooses `hedef`, the first one when it is not among
    /// them, without reporting the change.
    void doldur(QList<DonemSecenegi> secenekler, const std::optional<hizmet::PlanAnahtari>& hedef);
    /// Chooses `hedef` without reporting the change; nothing when the box lacks it.
    void sec(const hizmet::PlanAnahtari& hedef);
    std::optional<hizmet::PlanAnahtari> secili() const;

private:
    qsizetype sira(const hizmet::PlanAnahtari& hedef) const;

    QComboBox* kutu_;
    QList<DonemSecenegi> secenekler_;
};

/// Suffix of the single-course kind in the window box.
extern const QString PLAN_TURU_EKI;

/// Every window and kind whose date range can be computed, P1 to P3, ordinary before
/// single-course.
QList<DonemSecenegi> donem_secenekleri(const veri::Veritabani& vt);
/// The calendar card of a session; `saatler` are the calendar's time rows.
KartKaydi kart_bilgisi(const cekirdek::Oturum& oturum, const QHash<int, QString>& salon_adlari,
                       const QList<QTime>& saatler);
/// The selected session's course, time, halls, commission and proctors, one item a line;
/// "?" for a person or hall that is not known. `personel_adlari` are the staff's display names
/// (`personel_gorunen_adlari`), so that two people of one name differ by their branch.
QString secim_metni(const cekirdek::Oturum& oturum, const QList<cekirdek::Gorevlendirme>& gorevler,
                    const std::map<int, QString>& personel_adlari, const QHash<int, QString>& salon_adlari);
/// The holidays of the window on days a session could otherwise take (weekends only when the plan
/// uses them); the calendar shows them as closed columns.
QList<hizmet::TatilGunu> penceredeki_tatiller(const QList<hizmet::TatilGunu>& tatiller, const cekirdek::Pencere& aralik,
                                              bool hafta_sonu_kullan);
/// Names of the active halls by id.
QHash<int, QString> aktif_salon_adlari(const veri::Veritabani& vt);

} // namespace arayuz::sayfalar
