#pragma once

// Dialogs that edit records outside the plan: a teacher's unavailable times, a staff member
// added by hand, and student marks set from a pasted list of school numbers.

#include "arayuz/pencere.h"
#include "veri/hizmet/basvuru.h"
#include "veri/hizmet/personel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace arayuz {

class SaatAlani;
class Tablo;
class TarihAlani;

/// Titles offered for a person added by hand.
extern const QStringList UNVANLAR;

/// One mark of the number-list dialog: the student flag and its label.
struct IsaretTuru {
    QString alan;
    QString etiket;
};
extern const QList<IsaretTuru> TURLER;

/// The unavailable times of one teacher; every addition and deletion is stored at once.
class MusaitlikPenceresi : public Pencere {
    Q_OBJECT
public:
    MusaitlikPenceresi(Uygulama& uyg, qint64 personel_kimligi, const QString& ad);

    Tablo* tablo() const { return tablo_; }

private:
    struct SaatAraligi {
        SaatAlani* bas;
        SaatAlani* bit;
    };
    QWidget* haftalik_grubu();
    QWidget* tarihli_grubu();
    SaatAraligi saat_araligi(QLayout* satir);
    void ekle(hizmet::MusaitlikGirdisi girdi, const SaatAraligi& saatler, QLineEdit* aciklama);
    void secilenleri_sil();
    void yenile();

    qint64 personel_kimligi_;
    Tablo* tablo_;
};

/// Adds a staff member missing from the e-Okul report.
class PersonelEklePenceresi : public Pencere {
    Q_OBJECT
public:
    explicit PersonelEklePenceresi(Uygulama& uyg);

    /// Id of the added person; absent until the addition succeeded.
    std::optional<qint64> eklenen() const { return eklenen_; }

private:
    void ekle();

    QLineEdit* ad_;
    QComboBox* brans_;
    QComboBox* unvan_;
    std::optional<qint64> eklenen_;
};

/// Sets or clears one mark of the students whose school numbers are pasted.
class NumaraListesiPenceresi : public Pencere {
    Q_OBJECT
public:
    explicit NumaraListesiPenceresi(Uygulama& uyg);

    /// Number of students whose flags changed.
    int degisen() const { return degisen_; }
    /// The status text of a row for the mark and action chosen now.
    QString durum_metni(const hizmet::NumaraSonucu& satir) const;
    Tablo* tablo() const { return tablo_; }

private:
    void onizle();
    void uygula();
    bool isaret_koy_mu() const;

    QPlainTextEdit* metin_;
    QComboBox* isaret_;
    QComboBox* eylem_;
    Tablo* tablo_;
    QLabel* ozet_;
    QPushButton* onizle_dugmesi_;
    QPushButton* uygula_dugmesi_;
    QList<hizmet::NumaraSonucu> onizleme_;
    int degisen_ = 0;
};

} // namespace arayuz
