#pragma once

#include "veri/guncelleme.h"

#include <QList>
#include <QMainWindow>
#include <QPair>
#include <QSize>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QSettings;
class QStackedWidget;

namespace veri {
class Veritabani;
} // namespace veri

namespace arayuz {

class Bildirim;
class Iletisim;
class MesgulOrtusu;
class Serit;
class Uygulama;
class VeriKlasoruKilidi;

namespace sayfalar {
class Sayfa;
} // namespace sayfalar

/// One step of the rail; its position in ADIMLAR is the page index used everywhere in the shell.
struct Adim {
    QString numara;     ///< two digits, "01" … "10"
    QString baslik;     ///< page title
    QString alt_baslik; ///< page subtitle
    QString simge;      ///< icon name
};

/// The ten steps of the rail, in order.
extern const QList<Adim> ADIMLAR;

/// Index of each step in ADIMLAR; the shell finds a page by these, never by its title.
enum AdimSirasi : int {
    ADIM_KURUM,
    ADIM_OGRETMEN,
    ADIM_SALON,
    ADIM_SORUMLULUK,
    ADIM_BASVURU,
    ADIM_DERS,
    ADIM_PLAN,
    ADIM_EVRAK,
    ADIM_YARDIM,
    ADIM_HAKKINDA,
    ADIM_SAYISI ///< number of steps, not a step
};

/// Rows from this index on are information pages, listed under their own rail heading.
inline constexpr int BILGI_BASLANGICI = ADIM_YARDIM;

/// Builds the page of one step for the given window.
using SayfaYapici = std::function<std::unique_ptr<sayfalar::Sayfa>(Uygulama&)>;

/// Page kinds in the order of ADIMLAR; a page is built from its row the first time it is shown.
extern const QList<SayfaYapici> SAYFA_SINIFLARI;

/// The data folder: KELVORA_VERI_KLASORU when set and not empty, otherwise the per-user
/// folder (LOCALAPPDATA/Kelvora/plan on Windows, ~/.local/share/kelvora/plan elsewhere).
QString veri_klasoru();

/// True when KELVORA_GUNCELLEME_DENETIMI, blanks removed, is "0" (absent counts as "1").
bool kurum_denetimi_kapatmis_mi();

/// Whether the release check runs at start-up: never when the institution switched it off,
/// otherwise the setting "guncelleme/acilista_denetle" (default true).
bool acilis_denetimi_acik_mi(const QSettings& ayarlar);

/// Message of a batch operation that stopped at its first error after `yapilan` items:
/// the error's text alone when nothing was done, otherwise
/// "{yapilan} {ne}; kalanlar işlenmedi. {error text}". `ne` is a past-tense phrase.
QString kismi_ileti(const std::exception& hata, int yapilan, const QString& ne);

/// First size of a window without stored geometry, for the available screen area
/// (absent when there is no screen), and whether it should also be maximised.
struct PencereBoyutu {
    QSize boyut;
    bool buyut = false;
};
PencereBoyutu ilk_pencere_boyutu(const std::optional<QSize>& kullanilabilir_alan);

/// What tests may replace; the program uses the defaults.
struct UygulamaSecenekleri {
    QList<SayfaYapici> sayfa_siniflari = SAYFA_SINIFLARI;
    /// Folder of the migration scripts; absent means the one installed beside the program.
    std::optional<QString> gocler_klasoru;
};

/// The main window: the step rail on the left and, on the right, the content area with the
/// update strip, the page title and the stack of pages. It owns the database object, the
/// settings store, the message boxes, the notice and the busy overlay; pages reach them here.
class Uygulama : public QMainWindow {
    Q_OBJECT
public:
    /// Prepares the data folder, its lock (refusing a folder that another running copy holds
    /// with KilitHatasi), the log and the database (refusing a foreign file with
    /// veri::VeritabaniUyumsuz, offering a backup for a damaged one, applying pending
    /// migrations), builds the shell and shows the first page. Throws when any of this fails;
    /// the window is then unusable.
    explicit Uygulama(UygulamaSecenekleri secenekler = {});
    ~Uygulama() override;

    veri::Veritabani& vt() const { return *vt_; }
    QSettings& ayarlar() const { return *ayarlar_; }
    const Iletisim& ileti() const { return *ileti_; }

    /// The page of step `sira`, building it first if needed.
    sayfalar::Sayfa& sayfa(int sira);
    /// Shows the page of step `sira` and reloads it; a failing reload of an expected kind
    /// leaves the page on display and shows "{title} açılamadı".
    void sayfa_goster(int sira);
    /// Index of the page on display; -1 before the first one.
    int etkin_sira() const { return etkin_sira_; }
    /// The pages built so far with their step index, in the order they were built.
    const QList<QPair<int, sayfalar::Sayfa*>>& kurulu_sayfalar() const { return sayfalar_; }

    /// A transient notice over the content area, with an optional action.
    void bildir(const QString& metin, const QString& eylem_metni = {}, std::function<void()> eylem = {});
    /// Logs "{baslik}: {kind}" as a warning and shows an error box with the error's text,
    /// prefixed by "{kim}: " when given. `baslik` must be a fixed text: names and numbers go
    /// in `kim`, which reaches the screen but never the log.
    void hata_goster(const QString& baslik, const std::exception& hata, const QString& kim = {});
    /// As above for a plain text; the log names its kind "ileti".
    void hata_goster(const QString& baslik, const QString& metin, const QString& kim = {});
    /// Opens / closes the busy overlay over the content area; the rail stays usable.
    void mesgul_ac(const QString& metin);
    void mesgul_kapat();
    /// Progress of the open overlay: `deger` of `toplam` (0: unknown) with a new text.
    void mesgul_ilerleme(qint64 deger, qint64 toplam, const QString& metin);
    /// A button on the open overlay for work the user may end early (see MesgulOrtusu).
    void mesgul_dugmesi(const QString& metin, std::function<void()> eylem);

    /// The last update state received, absent until the start-up check or the About page
    /// supplies one.
    const std::optional<veri::GuncellemeDurumu>& guncelleme_durumu() const { return guncelleme_durumu_; }
    /// Keeps the state, shows the update strip for a newer release the user has not
    /// postponed, and hands the state to the About page when it has been built.
    void guncelleme_durumu_geldi(const veri::GuncellemeDurumu& durum);
    /// Only keeps the state; the About page calls it after a check of its own.
    void guncelleme_durumunu_tut(const veri::GuncellemeDurumu& durum) { guncelleme_durumu_ = durum; }

    /// The last-resort handler for an error that escaped an event handler: logs its kind
    /// only, closes the busy overlay and shows its message. The program keeps running.
    void beklenmeyen_hata(const std::exception_ptr& hata);

protected:
    void closeEvent(QCloseEvent* olay) override;

private:
    void kabuk_kur();
    QWidget* kenar_cubugu_kur();
    QWidget* icerik_kur();
    void kisayollari_kur();
    void boyutlandir();
    void simgeleri_boya();
    sayfalar::Sayfa* etkin_sayfa() const;
    void kisayol_ilet(void (sayfalar::Sayfa::*islem)());
    void hata_kutusu(const QString& baslik, const QString& tur, const QString& metin, const QString& kim);
    void aramaya_odaklan();
    void guncellemeyi_ertele();
    void eski_kurulumlari_sil();
    void acilista_guncellemeyi_denetle();

    UygulamaSecenekleri secenekler_;
    // Declared before everything that uses the data folder, so it is released after them.
    std::unique_ptr<VeriKlasoruKilidi> kilit_;
    std::unique_ptr<veri::Veritabani> vt_;
    QSettings* ayarlar_ = nullptr;
    std::unique_ptr<Iletisim> ileti_;
    QList<QPair<int, sayfalar::Sayfa*>> sayfalar_;
    int etkin_sira_ = -1;
    QList<QPushButton*> nav_;
    QButtonGroup* nav_grubu_ = nullptr;
    Serit* guncelleme_seridi_ = nullptr;
    std::optional<veri::GuncellemeDurumu> guncelleme_durumu_;
    QLabel* baslik_ = nullptr;
    QLabel* alt_baslik_ = nullptr;
    QStackedWidget* yigin_ = nullptr;
    Bildirim* bildirim_ = nullptr;
    MesgulOrtusu* mesgul_ = nullptr;
};

} // namespace arayuz
