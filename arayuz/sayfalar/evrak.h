#pragma once

#include "arayuz/satir_modeli.h"
#include "arayuz/sayfalar/plan_kartlari.h"
#include "arayuz/sayfalar/temel.h"
#include "cekirdek/modeller.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>
#include <set>
#include <utility>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace evrak {
struct UretilenEvrak;
} // namespace evrak

namespace hizmet {
struct TeslimSatiri;
} // namespace hizmet

namespace arayuz {
class Kart;
class Serit;
class Tablo;
class TarihAlani;
} // namespace arayuz

namespace arayuz::sayfalar {

/// Step 08: produces the documents of the effective plan of a window into a chosen folder and
/// keeps the chart of exam papers handed back after each session.
class EvrakSayfasi : public Sayfa {
    Q_OBJECT
public:
    /// (document type, version) pairs of the change notes of approved documents.
    using DegisiklikKumesi = std::set<std::pair<QString, int>>;

    explicit EvrakSayfasi(Uygulama& uyg);

    void goster() override;
    /// Re-reads the effective plan of the chosen window and kind and the handover chart.
    void tazele();

    /// Asks for the folder the documents are written to, starting in the given one; empty when
    /// cancelled. Tests replace it.
    std::function<QString(const QString&)> klasor_sec;

    /// The effective plan of the chosen window and kind, if any.
    std::optional<qint64> plan_id() const { return plan_id_; }
    /// Whether a document production is running.
    bool uretim_suruyor_mu() const { return uretim_suruyor_; }

    Serit* plan_seridi() const { return plan_seridi_; }
    Serit* degisiklik_seridi() const { return degisiklik_seridi_; }
    Tablo* sonuc_tablosu() const { return sonuc_tablosu_; }
    Tablo* teslim_tablosu() const { return teslim_tablosu_; }
    QComboBox* donem_kutusu() const { return donem_kutusu_; }
    QComboBox* durum_suzgeci() const { return durum_suzgeci_; }
    QComboBox* veren_kutusu() const { return veren_kutusu_; }
    QComboBox* alan_kutusu() const { return alan_kutusu_; }

protected:
    void resizeEvent(QResizeEvent* olay) override;

private:
    QWidget* ust_kart_kur();
    QWidget* uretim_sekmesi_kur();
    QWidget* teslim_sekmesi_kur();
    Kart* belge_karti_kur();
    void teslim_tazele();
    void cipleri_yaz();
    void kisileri_doldur();
    void belgeleri_isaretle(bool durum);
    void uret();
    void uretim_bitti(const QString& klasor, qint64 plan, const DegisiklikKumesi& onceki,
                      const QList<evrak::UretilenEvrak>& uretilenler);
    void uretim_hatasi(const std::exception_ptr& hata);
    void klasoru_ac();
    void teslim_al();
    void teslimi_geri_al();
    /// Applies `islem` to the rows in order, then refreshes the chart and gives the notice.
    void toplu_isle(const QList<Satir>& satirlar, const std::function<void(const hizmet::TeslimSatiri&)>& islem,
                    const QString& hata_basligi, const QString& ne);

    QList<DonemSecenegi> secenekler_;
    std::optional<std::pair<QString, cekirdek::PlanTuru>> secim_;
    std::optional<qint64> plan_id_;
    std::optional<QString> son_klasor_;
    QMap<QString, QCheckBox*> belge_kutulari_;
    bool uretim_suruyor_ = false;

    QComboBox* donem_kutusu_ = nullptr;
    QWidget* cip_alani_ = nullptr;
    Serit* plan_seridi_ = nullptr;
    QTabWidget* sekmeler_ = nullptr;
    QBoxLayout* uretim_duzeni_ = nullptr;
    QComboBox* gosterim_kutusu_ = nullptr;
    QPushButton* uret_dugmesi_ = nullptr;
    Serit* degisiklik_seridi_ = nullptr;
    Tablo* sonuc_tablosu_ = nullptr;
    QPushButton* klasor_dugmesi_ = nullptr;
    QComboBox* durum_suzgeci_ = nullptr;
    Tablo* teslim_tablosu_ = nullptr;
    QComboBox* veren_kutusu_ = nullptr;
    QComboBox* alan_kutusu_ = nullptr;
    QSpinBox* adet_kutusu_ = nullptr;
    TarihAlani* tarih_alani_ = nullptr;
    QLineEdit* aciklama_alani_ = nullptr;
};

} // namespace arayuz::sayfalar
