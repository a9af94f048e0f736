#pragma once

// The dialogs of the plan page for a loss after the plan was made: a teacher on leave or on
// sick leave, and a hall that cannot be used. Each lists what the loss breaks with the repair
// proposed for it and applies the whole list at once through the editing session.

#include "arayuz/pencere.h"
#include "veri/hizmet/aksama.h"
#include "veri/hizmet/duzenleme_oturumu.h"

#include <QList>
#include <QString>

#include <map>
#include <optional>
#include <utility>

class QComboBox;
class QLineEdit;

namespace arayuz {

class SaatAlani;
class Tablo;
class TarihAlani;

/// The common part of both dialogs: the plan's names, the list and the bottom row.
class AksamaPenceresi : public Pencere {
    Q_OBJECT
public:
    Tablo* liste() const { return liste_; }
    /// The notice for the page once the repair was applied.
    const QString& bildiri() const { return bildiri_; }

protected:
    AksamaPenceresi(Uygulama& uyg, hizmet::DuzenlemeOturumu& duzenleme, const QString& baslik, const QString& aciklama);

    /// "{levels} {course} • {date} {time}" of the session.
    QString oturum_metni(const QString& anahtar) const;
    QString salon_adlari(const QList<int>& salonlar) const;
    QString kisi_adi(int kimlik) const;
    /// The first and last day typed; the last may be empty for one day. Raises
    /// hizmet::HizmetHatasi when the first is missing.
    std::pair<QDate, QDate> gunler() const;
    /// Adds the day fields after the given widgets of the first row and the "Listele" button.
    void ust_satiri_kur(QList<QWidget*> alanlar);
    /// Adds the reason and approval fields, "Vazgeç" and "Uygula".
    void alt_satiri_kur(const QString& gerekce_ipucu);
    virtual void listele() = 0;
    virtual void uygula() = 0;

    hizmet::DuzenlemeOturumu& oturum_;
    bool kesin_;
    std::map<int, QString> adlar_;
    std::map<int, QString> salonlar_;
    TarihAlani* bas_tarih_ = nullptr;
    TarihAlani* bit_tarih_ = nullptr;
    Tablo* liste_ = nullptr;
    QLineEdit* gerekce_ = nullptr;
    QLineEdit* onay_no_ = nullptr;
    QString bildiri_;
};

/// "Görevli izinli / raporlu…": every duty of the person in the given days, each with the
/// proposed replacement, which the user may change to another eligible person.
class GorevliYokluguPenceresi : public AksamaPenceresi {
    Q_OBJECT
public:
    GorevliYokluguPenceresi(Uygulama& uyg, hizmet::DuzenlemeOturumu& duzenleme);

    QComboBox* kisi_kutusu() const { return kisi_; }
    Tablo* adaylar() const { return adaylar_; }
    /// Gives the duty selected in the list the candidate selected below.
    void oneriyi_degistir();

private:
    hizmet::GorevliYoklugu yokluk() const;
    void adaylari_yukle();
    void listele() override;
    void uygula() override;

    QComboBox* kisi_;
    SaatAlani* bas_saat_;
    SaatAlani* bit_saat_;
    Tablo* adaylar_ = nullptr;
    /// The listed absence, so that the applied one is the one the list shows.
    std::optional<hizmet::GorevliYoklugu> listelenen_;
    QList<hizmet::YedekOnerisi> oneriler_;
};

/// "Salon kullanılamıyor…": every session of the hall in the given days with the hall or the
/// time it moves to.
class SalonKaybiPenceresi : public AksamaPenceresi {
    Q_OBJECT
public:
    SalonKaybiPenceresi(Uygulama& uyg, hizmet::DuzenlemeOturumu& duzenleme);

    QComboBox* salon_kutusu() const { return salon_; }

private:
    hizmet::SalonKaybi kayip() const;
    void listele() override;
    void uygula() override;

    QComboBox* salon_;
    std::optional<hizmet::SalonKaybi> listelenen_;
};

/// Opens the dialog of a teacher's absence or, with `salon`, of a lost hall over the plan of the
/// editing session; the notice for the page once a repair was applied, absent otherwise.
std::optional<QString> aksama_penceresi_ac(Uygulama& uyg, hizmet::DuzenlemeOturumu& duzenleme, bool salon);

} // namespace arayuz
