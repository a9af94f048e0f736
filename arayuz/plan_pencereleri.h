#pragma once

// The dialogs of the plan page: replacing one assignee of a session, choosing the single
// course of final-year students, and the students' exam load against the number of days.

#include "arayuz/pencere.h"
#include "cekirdek/planlayici.h"
#include "cekirdek/talep.h"
#include "veri/hizmet/duzenleme.h"
#include "veri/hizmet/duzenleme_oturumu.h"
#include "veri/hizmet/tek_ders.h"

#include <QList>
#include <QString>

#include <map>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace arayuz {

class Tablo;

/// Replaces one commission member or proctor of a session.
class GorevliDegistirPenceresi : public Pencere {
    Q_OBJECT
public:
    /// Works on the plan of the editing session, which keeps a draft change in memory and
    /// stores a final plan's change. Raises hizmet::HizmetHatasi when the plan has no session
    /// of that key. Accepted once a change was made.
    GorevliDegistirPenceresi(Uygulama& uyg, hizmet::DuzenlemeOturumu& duzenleme, const QString& oturum_anahtari);

    Tablo* gorevler() const { return gorevler_; }
    Tablo* adaylar() const { return adaylar_; }

private:
    QString baslik_metni(const cekirdek::Oturum& oturum) const;
    void alt_satiri_kur(const cekirdek::Oturum& oturum);
    void adaylari_yukle();
    void degistir();

    hizmet::DuzenlemeOturumu& oturum_;
    QString anahtar_;
    bool kesin_;
    std::map<int, cekirdek::Personel> personel_;
    /// Names as the staff lists show them: a name two people share carries the branch.
    std::map<int, QString> adlar_;
    std::map<int, QString> salonlar_;
    Tablo* gorevler_;
    Tablo* adaylar_;
    QLineEdit* gerekce_ = nullptr;
    QLineEdit* onay_no_ = nullptr;
    QCheckBox* es_oturum_ = nullptr;
};

/// The single course of each final-year student for the window; every choice is stored at once.
class TekDersPenceresi : public Pencere {
    Q_OBJECT
public:
    TekDersPenceresi(Uygulama& uyg, const QString& pencere_kodu);

    Tablo* tablo() const { return tablo_; }
    QLabel* sayac() const { return sayac_; }

private:
    void yenile();
    void sec(const hizmet::TekDersAdayi& aday, bool secili);

    QString pencere_kodu_;
    Tablo* tablo_;
    QLabel* sayac_;
};

/// The students' exam load and the limits a window of 5, 10, 14 or the recommended days raises.
class YukCozumlemePenceresi : public Pencere {
    Q_OBJECT
public:
    YukCozumlemePenceresi(Uygulama& uyg, const cekirdek::YukOzeti& ozet, int slot_sayisi);

    Tablo* tablo() const { return tablo_; }

private:
    Tablo* tablo_;
};

/// The day counts the load analysis previews: 5, 10, 14 and the recommended count, ascending.
QList<int> gun_secenekleri(int onerilen);

} // namespace arayuz
