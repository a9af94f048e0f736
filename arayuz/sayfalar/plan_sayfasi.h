#pragma once

// The plan page: choosing the window and the parameters, generating a plan in the background,
// reviewing and editing it on the calendar with undo and redo, saving it and having it
// finalised by the principal. The editing session holds the plan until "Kaydet" writes it;
// the page shows it and passes the user's edits on.

#include "arayuz/plan_pencereleri.h"
#include "arayuz/sayfalar/plan_kartlari.h"
#include "arayuz/sayfalar/plan_ozeti.h"
#include "arayuz/sayfalar/plan_yan_paneli.h"
#include "arayuz/sayfalar/temel.h"
#include "arayuz/takvim.h"
#include "arayuz/takvim_aramasi.h"
#include "cekirdek/modeller.h"
#include "cekirdek/planlayici.h"
#include "cekirdek/takvim.h"
#include "veri/hizmet/duzenleme_oturumu.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTime>

#include <optional>
#include <utility>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace veri {
class Veritabani;
} // namespace veri

namespace arayuz {
class Kart;
class Serit;
class Tablo;
} // namespace arayuz

namespace arayuz::sayfalar {

class PlanParametreFormu;
class TakvimGorunumu;

/// Step "07" of the rail.
class PlanSayfasi : public Sayfa {
    Q_OBJECT
public:
    explicit PlanSayfasi(Uygulama& uyg);

    void goster() override;
    bool kapanabilir_mi() override;
    void kisayol_kaydet() override { plan_kaydet(); }
    void kisayol_geri() override { geri_al(); }
    void kisayol_ileri() override { ileri_al(); }

    /// The editing session of the plan on screen.
    hizmet::DuzenlemeOturumu& oturum() { return oturum_; }
    const hizmet::DuzenlemeOturumu& oturum() const { return oturum_; }
    /// Shows the plan after an assignee change of the selected session was made on the session.
    void gorevli_degisti(bool kesin);

    /// The calendar's drop: moves the session through the editing service.
    void kart_birakildi(const QString& anahtar, const QDate& tarih, const QTime& saat);
    void kart_secildi(const QString& anahtar);
    void plan_uret();
    void plan_kaydet();
    void plan_kesinlestir();
    void geri_al();
    void ileri_al();

    bool plan_var_mi() const { return oturum_.plan_var_mi(); }
    bool kaydedilmemis_mi() const { return oturum_.kaydedilmemis_mi(); }
    /// The plan on screen is final and saved.
    bool kesin_mi() const { return oturum_.kesin_mi(); }
    const std::optional<QString>& secili_oturum() const { return secili_oturum_; }
    SurukleBirakTakvim* takvim() const { return takvim_; }
    QComboBox* donem_kutusu() const { return donem_kutusu_; }
    Tablo* kural_tablosu() const { return yan_panel_->kural_tablosu(); }
    QLabel* secim_etiketi() const { return yan_panel_->secim_etiketi(); }
    QLineEdit* onay_alani() const { return onay_alani_; }
    /// The summary chips' texts, in order.
    QStringList cip_metinleri() const { return ozet_->cip_metinleri(); }

private:
    using Secim = hizmet::PlanAnahtari;

    QWidget* parametre_karti_kur();
    QWidget* calisma_alani_kur();
    QHBoxLayout* alt_cubuk_kur();
    void donem_degisti();
    void donemi_geri_koy();
    void yuku_cozumle();
    void tek_ders_ac();
    bool tazelik_onaylandi(const QString& pencere_kodu);
    void uretim_bitti(cekirdek::PlanlamaSonucu sonuc);
    void uretim_basarisiz(const std::exception_ptr& hata);
    /// Shows the window's valid plan; unsaved changes go only when `onay` agrees. False when
    /// it did not.
    bool son_plani_yukle(
        const std::optional<Secim>& pencere, const hizmet::Onay& onay = [] { return true; });
    void takvimi_ciz();
    void takvimi_kaldir();
    /// After an edit of the plan on screen: redraws the cards it changed.
    void takvimi_tazele();
    void secimi_sonra_goster();
    /// Shows the calendar as chosen in `gorunum_`.
    void gorunumu_uygula();
    void secimi_yaz();
    void gorevliyi_degistir();
    /// Opens the dialog of a teacher's absence or, with `salon`, of a lost hall.
    void aksama_ac(bool salon);
    void yigindan_yukle(bool ileri);
    void ozeti_tazele();
    void dugmeleri_tazele();

    hizmet::DuzenlemeOturumu oturum_;
    std::optional<QString> secili_oturum_;
    QPointer<SurukleBirakTakvim> takvim_;
    /// The window dates the calendar was built over.
    cekirdek::Pencere aralik_;
    TakvimAramasi* arama_ = nullptr;
    DonemSecimi donem_;
    bool hazir_ = false;

    Serit* serit_;
    QWidget* icerik_;
    QComboBox* donem_kutusu_ = nullptr;
    QPushButton* tek_ders_dugmesi_ = nullptr;
    QWidget* parametre_karti_ = nullptr;
    PlanParametreFormu* parametreler_ = nullptr;
    PlanOzeti* ozet_ = nullptr;
    Kart* takvim_karti_ = nullptr;
    QLabel* yer_tutucu_ = nullptr;
    PlanYanPaneli* yan_panel_ = nullptr;
    QScrollArea* yan_kaydirma_ = nullptr;
    TakvimGorunumu* gorunum_ = nullptr;
    QPushButton* geri_dugmesi_ = nullptr;
    QPushButton* ileri_dugmesi_ = nullptr;
    QPushButton* kaydet_dugmesi_ = nullptr;
    QLineEdit* onay_alani_ = nullptr;
    QPushButton* kesinlestir_dugmesi_ = nullptr;
};

} // namespace arayuz::sayfalar
