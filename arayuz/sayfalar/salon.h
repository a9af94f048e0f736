#pragma once

#include "arayuz/sayfalar/temel.h"

class QLabel;
class QLineEdit;
class QSpinBox;

namespace arayuz {
class Tablo;
} // namespace arayuz

namespace arayuz::sayfalar {

/// Step 03: the exam halls and their capacities. Typing the name of an existing hall and
/// saving updates its capacity.
class SalonSayfasi : public Sayfa {
    Q_OBJECT
public:
    explicit SalonSayfasi(Uygulama& uyg);

    void goster() override;

    Tablo* tablo() const { return tablo_; }
    QLineEdit* ad_alani() const { return ad_; }
    QSpinBox* kapasite_alani() const { return kapasite_; }
    QLabel* toplam_etiketi() const { return toplam_; }

private:
    void kaydet();
    void secilenleri_sil();
    void secimi_forma_al();

    QLineEdit* ad_;
    QSpinBox* kapasite_;
    Tablo* tablo_;
    QLabel* toplam_;
};

} // namespace arayuz::sayfalar
