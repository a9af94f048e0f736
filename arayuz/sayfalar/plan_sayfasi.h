#pragma once

// The plan page: choosing the window and the parameters, generating a plan in the background,
// reviewing and editing it on the calendar with undo and redo, saving it and having it
// finalised by the principal. The plan lives in memory until "Kaydet" writes it.

#include "arayuz/plan_pencereleri.h"
#include "arayuz/sayfalar/plan_kartlari.h"
#include "arayuz/sayfalar/temel.h"
#include "arayuz/takvim.h"
#include "cekirdek/modeller.h"
#include "cekirdek/planlayici.h"
#include "veri/hizmet/duzenleme.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTime>

#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace veri {
class Veritabani;
} // namespace veri

namespace arayuz {
class Kart;
class Serit;
class Tablo;
} // namespace arayuz

namespace arayuz::sayfalar {

/// Least height of the rule table.
inline constexpr int KURAL_TABLOSU_EN_AZ = 130;

/// Step "07" of the rail.
class PlanSayfasi : public Sayfa, public PlanSahibi {
    Q_OBJECT
public:
    explicit PlanSayfasi(Uygulama& uyg);

    void goster() override;
    bool kapanabilir_mi() override;
    void kisayol_kaydet() override { plan_kaydet(); }
    void kisayol_geri() override { geri_al(); }
    void kisayol_ileri() override { ileri_al(); }

    cekirdek::PlanlamaSonucu& plan_sonucu() override { return *plan_sonucu_; }
    std::optional<qint64> aktif_plan_id() const override { return aktif_plan_id_; }
    void gorevli_degisti(const QString& oturum_anahtari, const std::optional<hizmet::PlanAnlikGoruntusu>& goruntu,
                         bool kesin) override;

    /// The calendar's drop: moves the session through the editing service.
    void kart_birakildi(const QString& anahtar, const QDate& tarih, const QTime& saat);
    void kart_secildi(const QString& anahtar);
    void plan_uret();
    void plan_kaydet();
    void plan_kesinlestir();
    void geri_al();
    void ileri_al();

    bool plan_var_mi() const { return plan_sonucu_.has_value(); }
    bool kaydedilmemis_mi() const { return kaydedilmemis_; }
    /// The plan on screen is final and saved.
    bool kesin_mi() const { return kesin_mi_; }
    const std::optional<QString>& secili_oturum() const { return secili_oturum_; }
    SurukleBirakTakvim* takvim() const { return takvim_; }
    QComboBox* donem_kutusu() const { return donem_kutusu_; }
    Tablo* kural_tablosu() const { return kural_tablosu_; }
    QLabel* secim_etiketi() const { return secim_etiketi_; }
    QLineEdit* onay_alani() const { return onay_alani_; }
    /// The summary chips' texts, in order.
    QStringList cip_metinleri() const;

private:
    using Secim = std::pair<QString, cekirdek::PlanTuru>;

    QWidget* parametre_karti_kur();
    QWidget* calisma_alani_kur();
    QWidget* yan_panel_kur();
    QHBoxLayout* alt_cubuk_kur();
    void donem_kutusunu_doldur(const std::optional<Secim>& hedef);
    std::optional<Secim> secili_donem() const;
    void donem_degisti();
    void donemi_geri_koy();
    cekirdek::PlanParametreleri parametreleri_topla() const;
    void yuku_cozumle();
    void tek_ders_ac();
    bool tazelik_onaylandi(const QString& pencere_kodu);
    void uretim_bitti(cekirdek::PlanlamaSonucu sonuc);
    void uretim_basarisiz(const std::exception_ptr& hata);
    void son_plani_yukle();
    void takvimi_ciz();
    void takvimi_kaldir();
    void secimi_yaz();
    /// Saves the plan on screen; asks first when the stored plan it came from was replaced or
    /// deleted elsewhere meanwhile. Absent when the user declined.
    std::optional<qint64> yerine_kaydet();
    void gorevliyi_degistir();
    /// After a kept edit: the snapshot goes on the undo stack and the redo stack empties.
    void yigindan_yukle(QList<hizmet::PlanAnlikGoruntusu>& kaynak, QList<hizmet::PlanAnlikGoruntusu>& karsi);
    void duzenleme_yapildi(const std::optional<hizmet::PlanAnlikGoruntusu>& once);
    void yiginlari_bosalt();
    void ozeti_tazele();
    void cipleri_kur();
    void notlari_yaz();
    void kurallari_suz();
    void dugmeleri_tazele();

    std::optional<cekirdek::PlanlamaSonucu> plan_sonucu_;
    QList<hizmet::PlanAnlikGoruntusu> geri_yigini_;
    QList<hizmet::PlanAnlikGoruntusu> ileri_yigini_;
    bool kaydedilmemis_ = false;
    std::optional<qint64> aktif_plan_id_;
    std::optional<QString> secili_oturum_;
    QPointer<SurukleBirakTakvim> takvim_;
    QList<DonemSecenegi> secenekler_;
    std::optional<Secim> plan_secimi_;
    bool hazir_ = false;
    bool kesin_mi_ = false;

    Serit* serit_;
    QWidget* icerik_;
    QComboBox* donem_kutusu_ = nullptr;
    QPushButton* tek_ders_dugmesi_ = nullptr;
    QCheckBox* hafta_sonu_ = nullptr;
    QSpinBox* gunluk_sinir_ = nullptr;
    QComboBox* sayim_ = nullptr;
    QSpinBox* uygulama_suresi_ = nullptr;
    QLineEdit* slot_alani_ = nullptr;
    QHBoxLayout* cipler_ = nullptr;
    QLabel* notlar_ = nullptr;
    Kart* takvim_karti_ = nullptr;
    QLabel* yer_tutucu_ = nullptr;
    QLabel* secim_etiketi_ = nullptr;
    QPushButton* gorevli_dugmesi_ = nullptr;
    QComboBox* suzgec_ = nullptr;
    Tablo* kural_tablosu_ = nullptr;
    QPushButton* geri_dugmesi_ = nullptr;
    QPushButton* ileri_dugmesi_ = nullptr;
    QPushButton* kaydet_dugmesi_ = nullptr;
    QLineEdit* onay_alani_ = nullptr;
    QPushButton* kesinlestir_dugmesi_ = nullptr;
};

} // namespace arayuz::sayfalar
