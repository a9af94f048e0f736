#pragma once

// Step 06: every course matched to the branch whose teachers may sit on its commission (with an
// optional second field for combined courses), the two-stage flag of each course, and branches
// the school's staff does not cover added to the branch pool.

#include "arayuz/sayfalar/temel.h"
#include "veri/hizmet/sorumluluk.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace arayuz {
class Tablo;
} // namespace arayuz

namespace arayuz::sayfalar {

/// Entry of the second-field box that means no second field.
inline const QString YOK = QStringLiteral("—");

/// One course as the page shows it.
struct DersGorunumu {
    hizmet::DersSatiri ders{};
    /// The stored second fields.
    QStringList esdeger{};
    bool eslendi_mi = false;
    /// The branch and the second fields joined by " + ", or "eşlenmedi".
    QString gosterim{};
};

/// The page's view of a listed course.
DersGorunumu ders_gorunumu(const hizmet::DersSatiri& ders);

class DersSayfasi : public Sayfa {
    Q_OBJECT
public:
    explicit DersSayfasi(Uygulama& uyg);

    void goster() override;
    /// Saves the selected course without moving on.
    void kisayol_kaydet() override { kaydet(false); }

    Tablo* tablo() const { return tablo_; }

private:
    QWidget* form_karti();
    QLayout* brans_ekleme_satiri();
    void formu_doldur();
    void kaydet(bool sonrakine);
    void sonraki_eslenmemise_gec(const QList<qint64>& sira, qint64 kaydedilen);
    void brans_ekle();

    QCheckBox* eslenmemis_;
    QLabel* durum_;
    Tablo* tablo_;
    QLabel* bolum_;
    QComboBox* brans_;
    QComboBox* ikinci_;
    QLineEdit* gerekce_;
    QCheckBox* iki_asamali_;
    QPushButton* kaydet_dugmesi_;
    QPushButton* sonraki_dugmesi_;
    QLineEdit* yeni_brans_;
};

} // namespace arayuz::sayfalar
