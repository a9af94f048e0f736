/*
 * Sets up and runs the main window: it claims the data folder, opens log, database and settings,
 * and builds a rail of steps beside a stack of pages. ADIMLAR and the list of page makers run in
 * parallel, so one index serves as page number, button id and shortcut. Rail clicks and number
 * keys end in sayfa_goster, which builds a page on its first visit and then calls its goster.
 * Pages receive the window itself and can use it for messages, notices and the busy overlay. A
 * delayed release check reports through guncelleme_durumu_geldi, and closeEvent asks the built
 * pages before the window goes.
 */
#include "arayuz/uygulama.h"

#include "arayuz/arka_plan.h"
#include "arayuz/bilesenler.h"
#include "arayuz/gunluk.h"
#include "arayuz/sayfalar/basvuru.h"
#include "arayuz/sayfalar/ders.h"
#include "arayuz/sayfalar/evrak.h"
#include "arayuz/sayfalar/hakkinda.h"
#include "arayuz/sayfalar/kurum.h"
#include "arayuz/sayfalar/personel.h"
#include "arayuz/sayfalar/plan_sayfasi.h"
#include "arayuz/sayfalar/salon.h"
#include "arayuz/sayfalar/sorumluluk.h"
#include "arayuz/sayfalar/temel.h"
#include "arayuz/sayfalar/yardim.h"
#include "arayuz/tek_kopya.h"
#include "arayuz/veritabani_acilisi.h"
#include "cekirdek/hatalar.h"
#include "cekirdek/kaynak.h"
#include "cekirdek/surum.h"
#include "veri/ozel_dosya.h"
#include "veri/veritabani.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace arayuz {

namespace {

// Turns a page class into a plain function; all instances share one signature and can stand in one
// list. The page is not built until sayfa calls the function.
template <typename T>
std::unique_ptr<sayfalar::Sayfa> yap(Uygulama& uyg)
{
    return std::make_unique<T>(uyg);
}

const QString GEOMETRI_ANAHTARI = u"pencere/geometri"_s;
constexpr int RAIL_SIMGE_BOYUTU = 18;
constexpr int ACILIS_GECIKMESI_MS = 2500;
// The release the user postponed with "Daha sonra".
const QString ERTELENEN_SURUM = u"guncelleme/ertelenen_surum"_s;

QLabel* adli_etiket(const QString& metin, const QString& ad)
{
    auto* etiket_ = new QLabel(metin);
    etiket_->setObjectName(ad);
    return etiket_;
}

} // namespace

// The position is the step's identity: index 0 is reached with Ctrl+1 and index 9 with Ctrl+0, and
// the same index picks the row of SAYFA_SINIFLARI. Moving a row means moving it in both lists and
// checking BILGI_BASLANGICI, ADIM_YARDIM and ADIM_HAKKINDA, which are positions too.
const QList<Adim> ADIMLAR = {
    {u"01"_s, u"Kurum Ayarları"_s, u"Okul bilgileri, dönem tarihleri ve tatil günleri"_s, u"kurum"_s},
    {u"02"_s, u"Öğretmen Listesi"_s, u"e-Okul OOK01001R1 personel raporu ve öğretmen müsaitliği"_s, u"ogretmen"_s},
    {u"03"_s, u"Salonlar"_s, u"Sınav salonları ve kapasiteleri"_s, u"salon"_s},
    {u"04"_s, u"e-Okul Sorumluluk"_s, u"OOK12001R010 sorumluluk raporu"_s, u"rapor"_s},
    {u"05"_s, u"Başvuru"_s, u"Beklemeli ve devamsız öğrencilerin başvuruları — OKY md.58/2-d"_s, u"basvuru"_s},
    {u"06"_s, u"Ders / Branş"_s, u"Alan eşleştirme ve iki aşamalı dersler"_s, u"ders"_s},
    {u"07"_s, u"Sınav Planı"_s, u"Plan üretme, düzenleme ve kesinleştirme"_s, u"plan"_s},
    {u"08"_s, u"Evrak ve Teslim"_s, u"Belge üretimi ve sınav evrakının teslim takibi"_s, u"evrak"_s},
    {u"09"_s, u"Yardım"_s, u"Mevzuat hükümleri, kullanım ve çalışma mantığı"_s, u"yardim"_s},
    {u"10"_s, u"Hakkında"_s, u"Sürüm, güncelleme ve kullanım koşulları"_s, u"bilgi"_s},
};

// One row per step of ADIMLAR.
const QList<SayfaYapici> SAYFA_SINIFLARI = {
    yap<sayfalar::KurumSayfasi>,      yap<sayfalar::PersonelSayfasi>, yap<sayfalar::SalonSayfasi>,
    yap<sayfalar::SorumlulukSayfasi>, yap<sayfalar::BasvuruSayfasi>,  yap<sayfalar::DersSayfasi>,
    yap<sayfalar::PlanSayfasi>,       yap<sayfalar::EvrakSayfasi>,    yap<sayfalar::YardimSayfasi>,
    yap<sayfalar::HakkindaSayfasi>,
};

QString veri_klasoru()
{
    const QString ortam = qEnvironmentVariable("KELVORA_VERI_KLASORU");
    // The variable wins on any platform and is taken as given, with no subfolder added.
    if (!ortam.isEmpty())
        return ortam;
#ifdef Q_OS_WIN
    QString yerel = qEnvironmentVariable("LOCALAPPDATA");
    // Without LOCALAPPDATA the place below the home folder is used; an empty base would make the
    // path relative.
    if (yerel.isEmpty())
        yerel = QDir::homePath() + u"/AppData/Local"_s;
    return QDir(yerel).filePath(u"Kelvora/plan"_s);
#else
    return QDir::homePath() + u"/.local/share/kelvora/plan"_s;
#endif
}

bool kurum_denetimi_kapatmis_mi()
{
    // Just the text 0 switches the check off, spaces around it ignored; unset, empty or a word
    // such as false leaves it on.
    return qEnvironmentVariable("KELVORA_GUNCELLEME_DENETIMI", u"1"_s).trimmed() == u"0"_s;
}

bool acilis_denetimi_acik_mi(const QSettings& ayarlar)
{
    // The environment outranks the user's setting, and a setting not yet saved counts as on.
    return !kurum_denetimi_kapatmis_mi() && ayarlar.value(u"guncelleme/acilista_denetle"_s, true).toBool();
}

QString kismi_ileti(const std::exception& hata, int yapilan, const QString& ne)
{
    const QString metin = hata_metni(hata);
    // With nothing done yet the bare error says enough. After 3 items with ne set to "belge" the
    // text becomes "3 belge; kalanlar işlenmedi." followed by the error.
    if (yapilan == 0)
        return metin;
    return QString::number(yapilan) + u' ' + ne + u"; kalanlar işlenmedi. "_s + metin;
}

PencereBoyutu ilk_pencere_boyutu(const std::optional<QSize>& kullanilabilir_alan)
{
    if (!kullanilabilir_alan)
        return {QSize(1360, 860), false};
    // Leaves 40 pixels free in both directions. A 1920 x 1080 area gives 1440 x 900 unmaximised;
    // 1366 x 768 gives 1326 x 728 and asks for maximising.
    const int genislik = std::min(1440, kullanilabilir_alan->width() - 40);
    const int yukseklik = std::min(900, kullanilabilir_alan->height() - 40);
    // On a small screen the frame would not fit anyway; maximising uses all of it.
    const bool kucuk_ekran = kullanilabilir_alan->width() < 1500 || kullanilabilir_alan->height() < 880;
    // The lower limits equal the minimum size set in boyutlandir: an area of 1024 x 600 yields 984
    // x 560, raised to 1000 x 620.
    return {QSize(std::max(genislik, 1000), std::max(yukseklik, 620)), kucuk_ekran};
}

Uygulama::Uygulama(UygulamaSecenekleri secenekler) : secenekler_(std::move(secenekler))
{
    // Checked before anything is built, since sayfa tests an index against ADIMLAR alone and then
    // uses it on the list of page makers.
    if (ADIMLAR.size() != ADIM_SAYISI || secenekler_.sayfa_siniflari.size() != ADIM_SAYISI)
        throw std::logic_error("every step needs exactly one row and one page kind");

    setWindowTitle(u"Kelvora • Planlama ve Görevlendirme"_s);
    if (const auto logo = cekirdek::varlik_yolu(u"logo.png"_s))
        setWindowIcon(QIcon(*logo));

    const QDir klasor(veri_klasoru());
    // The folder has to exist before the lock, which is a file inside it. An exception from here
    // on leaves the constructor, and the members already built are destroyed, the lock among them.
    if (!veri::ozel_klasor_olustur(klasor.path()))
        throw cekirdek::DosyaHatasi(u"Veri klasörü oluşturulamadı: "_s + QDir::toNativeSeparators(klasor.path()));
    // Before anything else in the folder: a second copy leaves even the log alone.
    kilit_ = std::make_unique<VeriKlasoruKilidi>(klasor.path());
    gunluk_ac(klasor.filePath(u"uygulama.log"_s));

    vt_ = std::make_unique<veri::Veritabani>(klasor.filePath(u"kelvora.db"_s));
    veritabanini_ac(*vt_, secenekler_.gocler_klasoru);

    veri::ozel_dosya_hazirla(klasor.filePath(u"arayuz.ini"_s));
    ayarlar_ = new QSettings(klasor.filePath(u"arayuz.ini"_s), QSettings::IniFormat, this);
    ileti_ = std::make_unique<Iletisim>(this);

    // The order counts: the shell reads vt_, the size comes from ayarlar_, and showing a page
    // needs the stack, titles and buttons from kabuk_kur. The first page is handed this object
    // while the constructor still runs, so the members it may ask for must be set by then.
    kabuk_kur();
    kisayollari_kur();
    boyutlandir();
    sayfa_goster(0);

    // Housekeeping of the release check starts late so that it never slows the first page.
    QTimer::singleShot(ACILIS_GECIKMESI_MS, this, &Uygulama::eski_kurulumlari_sil);
    QTimer::singleShot(ACILIS_GECIKMESI_MS, this, &Uygulama::acilista_guncellemeyi_denetle);
}

Uygulama::~Uygulama()
{
    // Pages may use the database and the message boxes while they are destroyed, so the
    // whole shell goes before the members it relies on.
    delete takeCentralWidget();
    // The settings store writes its file when it goes; that happens while the folder is still ours.
    delete ayarlar_;
    // Deleting a child takes it off its parent's list, so QObject will not delete it again later.
    ayarlar_ = nullptr;
}

void Uygulama::kabuk_kur()
{
    auto* govde = new QWidget(this);
    auto* duzen = new QHBoxLayout(govde);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(kenar_cubugu_kur());
    duzen->addWidget(icerik_kur(), 1);
    setCentralWidget(govde);
}

QWidget* Uygulama::kenar_cubugu_kur()
{
    auto* kenar = new QFrame;
    kenar->setObjectName(u"KenarCubugu"_s);
    kenar->setFixedWidth(236);
    auto* duzen = new QVBoxLayout(kenar);
    duzen->setContentsMargins(0, 18, 0, 14);
    duzen->setSpacing(0);

    auto* marka = new QHBoxLayout;
    marka->setContentsMargins(18, 0, 14, 6);
    marka->setSpacing(10);
    if (const auto yol = cekirdek::varlik_yolu(u"logo.png"_s)) {
        const QPixmap logo(*yol);
        if (!logo.isNull()) {
            auto* logo_etiketi = new QLabel;
            logo_etiketi->setPixmap(logo.scaled(36, 36, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            marka->addWidget(logo_etiketi);
        }
    }
    auto* adlar = new QVBoxLayout;
    adlar->setSpacing(0);
    adlar->addWidget(adli_etiket(u"Kelvora"_s, u"Marka"_s));
    adlar->addWidget(adli_etiket(u"Sürüm "_s + cekirdek::SURUM, u"MarkaAlt"_s));
    marka->addLayout(adlar, 1);
    duzen->addLayout(marka);

    duzen->addWidget(adli_etiket(u"ÇALIŞMA AKIŞI"_s, u"KenarBaslik"_s));
    nav_grubu_ = new QButtonGroup(this);
    // Checking one button unchecks the previous one, which sayfa_goster relies on: it checks the
    // new button and leaves the old one alone.
    nav_grubu_->setExclusive(true);
    for (qsizetype i = 0; i < ADIMLAR.size(); ++i) {
        if (i == BILGI_BASLANGICI)
            duzen->addWidget(adli_etiket(u"BİLGİ"_s, u"KenarBaslik"_s));
        const Adim& adim = ADIMLAR[i];
        auto* nav_dugmesi = new QPushButton(u"  "_s + adim.baslik);
        nav_dugmesi->setObjectName(u"NavDugme"_s);
        nav_dugmesi->setCheckable(true);
        nav_dugmesi->setIconSize(QSize(RAIL_SIMGE_BOYUTU, RAIL_SIMGE_BOYUTU));
        // The two texts go in with one arg call, so a % and digit inside the first cannot swallow
        // the second. The number shown is the shortcut's digit: 1 for index 0, and 0 for index 9,
        // as 10 % 10 is 0.
        nav_dugmesi->setToolTip(u"%1 • %2  (Ctrl+%3)"_s.arg(adim.numara, adim.alt_baslik).arg((i + 1) % 10));
        nav_dugmesi->setCursor(Qt::PointingHandCursor);
        nav_grubu_->addButton(nav_dugmesi, static_cast<int>(i));
        nav_.append(nav_dugmesi);
        duzen->addWidget(nav_dugmesi);
    }
    // idClicked comes from clicks and not from setChecked, so sayfa_goster can check a button
    // without calling itself again.
    connect(nav_grubu_, &QButtonGroup::idClicked, this, &Uygulama::sayfa_goster);
    simgeleri_boya();
    duzen->addStretch(1);

    auto* alt = new QFrame;
    alt->setObjectName(u"KenarAlt"_s);
    auto* alt_duzen = new QVBoxLayout(alt);
    alt_duzen->setContentsMargins(12, 9, 12, 10);
    alt_duzen->setSpacing(2);
    auto* nokta = new QLabel;
    nokta->setPixmap(pixmap(u"basari", u"vurgu2", 14));
    auto* alt_baslik = new QHBoxLayout;
    alt_baslik->setContentsMargins(0, 0, 0, 0);
    alt_baslik->addWidget(nokta);
    alt_baslik->addWidget(adli_etiket(u"Çevrimdışı çalışır"_s, u"KenarAltBaslik"_s), 1);
    alt_duzen->addLayout(alt_baslik);
    alt_duzen->addWidget(adli_etiket(u"Veriler yalnız bu bilgisayarda"_s, u"KenarAltMetin"_s));
    auto* alt_satir = new QHBoxLayout;
    alt_satir->setContentsMargins(12, 0, 12, 0);
    alt_satir->addWidget(alt);
    duzen->addLayout(alt_satir);
    return kenar;
}

QWidget* Uygulama::icerik_kur()
{
    auto* icerik = new QWidget;
    icerik->setObjectName(u"Icerik"_s);
    auto* duzen = new QVBoxLayout(icerik);
    duzen->setContentsMargins(28, 22, 28, 20);
    duzen->setSpacing(12);

    // Built hidden; guncelleme_durumu_geldi fills and shows it once a newer release is known.
    guncelleme_seridi_ = new Serit({}, SeritTuru::Bilgi, false, icerik);
    guncelleme_seridi_->dugme_ekle(u"Ayrıntılar"_s, [this] { sayfa_goster(ADIM_HAKKINDA); });
    guncelleme_seridi_->dugme_ekle(u"Daha sonra"_s, [this] { guncellemeyi_ertele(); });
    guncelleme_seridi_->hide();
    duzen->addWidget(guncelleme_seridi_);
    // Added once at start and not tied to a page. It needs vt_ open by now.
    if (vt_->salt_okunur_mu()) {
        qCInfo(gunluk_kategorisi).noquote() << u"Veritabanı salt okunur açıldı."_s;
        duzen->addWidget(new Serit(u"Veritabanı dosyası salt okunur: kayıtlar görüntülenebilir, ama değişiklikler "
                                   u"kaydedilemez. Kaydedebilmek için dosyaya yazma izni verip uygulamayı yeniden "
                                   u"açın."_s,
                                   SeritTuru::Uyari, false, icerik));
    }

    baslik_ = etiket({}, u"SayfaBaslik"_s);
    alt_baslik_ = etiket({}, u"SayfaAlt"_s);
    duzen->addWidget(baslik_);
    duzen->addWidget(alt_baslik_);
    duzen->addSpacing(4);
    yigin_ = new QStackedWidget;
    duzen->addWidget(yigin_, 1);

    // Children of the content area, so that they cover strip, titles and page but never the rail.
    bildirim_ = new Bildirim(icerik);
    mesgul_ = new MesgulOrtusu(icerik);
    return icerik;
}

void Uygulama::kisayollari_kur()
{
    for (int i = 0; i < ADIMLAR.size(); ++i) {
        // Qt's digit keys are consecutive, so index 0 gives Key_0 + 1, the key 1, and index 9
        // wraps to Key_0.
        const auto tus = static_cast<Qt::Key>(Qt::Key_0 + (i + 1) % 10);
        auto* kisayol = new QShortcut(QKeySequence(Qt::CTRL | tus), this);
        connect(kisayol, &QShortcut::activated, this, [this, i] { sayfa_goster(i); });
    }
    auto* yardim = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(yardim, &QShortcut::activated, this, [this] { sayfa_goster(ADIM_YARDIM); });

    auto* bul = new QShortcut(QKeySequence::Find, this);
    connect(bul, &QShortcut::activated, this, &Uygulama::aramaya_odaklan);
    auto* kaydet = new QShortcut(QKeySequence::Save, this);
    // The pointer to member names the action; the page is looked up when the key is pressed, not
    // when the shortcut is made.
    connect(kaydet, &QShortcut::activated, this, [this] { kisayol_ilet(&sayfalar::Sayfa::kisayol_kaydet); });
    auto* geri = new QShortcut(QKeySequence::Undo, this);
    connect(geri, &QShortcut::activated, this, [this] { kisayol_ilet(&sayfalar::Sayfa::kisayol_geri); });

    // Ctrl+Y redoes everywhere, also where the platform's Redo is Ctrl+Shift+Z.
    QList<QKeySequence> ileri_tuslari = QKeySequence::keyBindings(QKeySequence::Redo);
    const QKeySequence ctrl_y(Qt::CTRL | Qt::Key_Y);
    if (!ileri_tuslari.contains(ctrl_y))
        ileri_tuslari.append(ctrl_y);
    auto* ileri = new QShortcut(this);
    ileri->setKeys(ileri_tuslari);
    connect(ileri, &QShortcut::activated, this, [this] { kisayol_ilet(&sayfalar::Sayfa::kisayol_ileri); });
}

void Uygulama::boyutlandir()
{
    setMinimumSize(1000, 620);
    const QVariant geometri = ayarlar_->value(GEOMETRI_ANAHTARI);
    // Geometry saved by closeEvent wins. Data that Qt cannot restore falls through to the computed
    // size, as on a first start.
    if (geometri.isValid() && restoreGeometry(geometri.toByteArray()))
        return;
    const QScreen* ekran = QGuiApplication::primaryScreen();
    const PencereBoyutu boyut =
        ilk_pencere_boyutu(ekran != nullptr ? std::optional(ekran->availableGeometry().size()) : std::nullopt);
    resize(boyut.boyut);
    if (boyut.buyut)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void Uygulama::simgeleri_boya()
{
    for (qsizetype i = 0; i < nav_.size(); ++i) {
        // The icons are drawn in a given colour and do not follow the style sheet, so they are
        // redrawn when the step changes. Both keys match the text colours of the NavDugme rules
        // for checked and normal.
        const QStringView renk = i == etkin_sira_ ? u"vurgu_yazi" : u"panel_soluk";
        nav_[i]->setIcon(simge(ADIMLAR[i].simge, renk, RAIL_SIMGE_BOYUTU));
    }
}

sayfalar::Sayfa& Uygulama::sayfa(int sira)
{
    if (sira < 0 || sira >= ADIMLAR.size())
        throw std::out_of_range("no step with this page index");
    for (const auto& [kurulu_sira, kurulu] : sayfalar_) {
        if (kurulu_sira == sira)
            return *kurulu;
    }
    // Built on first demand, so pages not asked for cost nothing. If the constructor throws,
    // nothing has been added to the stack or the list.
    std::unique_ptr<sayfalar::Sayfa> yeni = secenekler_.sayfa_siniflari[sira](*this);
    sayfalar::Sayfa& sayfa_ = *yeni;
    // addWidget makes the stack the owner, so sayfalar_ keeps plain pointers that go stale once
    // the central widget is deleted.
    yigin_->addWidget(yeni.release());
    sayfalar_.append({sira, &sayfa_});
    return sayfa_;
}

sayfalar::Sayfa* Uygulama::etkin_sayfa() const
{
    for (const auto& [sira, kurulu] : sayfalar_) {
        if (sira == etkin_sira_)
            return kurulu;
    }
    // The active step has no built page yet, as can happen during start-up; callers must test for
    // null.
    return nullptr;
}

void Uygulama::sayfa_goster(int sira)
{
    // Fetched first: a bad index or a throwing page constructor leaves etkin_sira_ and the titles
    // as they were. It also stands outside the try, so such an exception goes on to the caller.
    sayfalar::Sayfa& gosterilen = sayfa(sira);
    // Set before simgeleri_boya, which reads it to colour the active icon.
    etkin_sira_ = sira;
    nav_[sira]->setChecked(true);
    simgeleri_boya();
    baslik_->setText(ADIMLAR[sira].baslik);
    alt_baslik_->setText(ADIMLAR[sira].alt_baslik);
    yigin_->setCurrentWidget(&gosterilen);
    try {
        // Runs on later visits too, not just the first. When it fails the page stays in front and
        // the error is shown.
        gosterilen.goster();
    } catch (const cekirdek::GecersizDeger& hata) {
        // Service, report, file and invalid-value errors all derive from GecersizDeger and
        // carry a message for the user; anything else is a fault for the last-resort handler.
        hata_goster(ADIMLAR[sira].baslik + u" açılamadı"_s, hata);
    } catch (const veri::VeritabaniHatasi& hata) {
        // Errors the user can act on, such as a full disk, are shown; the rest are passed on to
        // the caller.
        if (!kullanici_veritabani_hatasi_mi(hata))
            throw;
        hata_goster(ADIMLAR[sira].baslik + u" açılamadı"_s, hata);
    }
}

void Uygulama::kisayol_ilet(void (sayfalar::Sayfa::*islem)())
{
    if (sayfalar::Sayfa* etkin = etkin_sayfa())
        (etkin->*islem)();
}

void Uygulama::aramaya_odaklan()
{
    sayfalar::Sayfa* etkin = etkin_sayfa();
    // A page may have no search box, or one that is hidden at the moment; the key then does
    // nothing.
    if (etkin == nullptr || etkin->arama_kutusu.isNull() || !etkin->arama_kutusu->isVisible())
        return;
    etkin->arama_kutusu->setFocus(Qt::ShortcutFocusReason);
    etkin->arama_kutusu->selectAll();
}

void Uygulama::guncellemeyi_ertele()
{
    // Stores the version and not a flag: putting off 2.1 keeps the strip from returning for 2.1,
    // while 2.2 differs and is announced again.
    if (guncelleme_durumu_)
        ayarlar_->setValue(ERTELENEN_SURUM, guncelleme_durumu_->son_surum);
    guncelleme_seridi_->hide();
}

void Uygulama::guncelleme_durumu_geldi(const veri::GuncellemeDurumu& durum)
{
    guncelleme_durumu_ = durum;
    if (durum.guncelleme_var && ayarlar_->value(ERTELENEN_SURUM).toString() != durum.son_surum) {
        // ek starts with a space and follows the full stop of the template, so an empty ek still
        // leaves a complete sentence.
        const QString ek =
            durum.platform == u"linux"_s ? u" Yeni .deb paketini indirme sayfasından alıp kurun."_s : QString();
        guncelleme_seridi_->ayarla(
            u"Kelvora %1 hazır. Kurulu sürüm: %2.%3"_s.arg(durum.son_surum, durum.calisan_surum, ek));
        guncelleme_seridi_->show();
    }
    for (const auto& [sira, kurulu] : sayfalar_) {
        if (auto* hakkinda = qobject_cast<sayfalar::HakkindaSayfasi*>(kurulu))
            hakkinda->durumu_goster(durum);
    }
}

void Uygulama::eski_kurulumlari_sil()
{
    const int silinen = veri::eski_kurulumlari_temizle();
    if (silinen > 0)
        qCInfo(gunluk_kategorisi).noquote()
            << u"Güncelleme önbelleğinden %1 eski kurulum dosyası silindi."_s.arg(silinen);
}

void Uygulama::acilista_guncellemeyi_denetle()
{
    // Read when the timer fires, so a setting changed before then still counts.
    if (!acilis_denetimi_acik_mi(*ayarlar_))
        return;
    // The window may close before the answer comes; then the answer goes nowhere.
    arka_planda(
        this, [] { return veri::guncelleme_durumu(); },
        [this](const veri::GuncellemeDurumu& durum) {
            qCInfo(gunluk_kategorisi).noquote()
                << u"Açılış güncelleme denetimi: kurulu %1, yayımlanan %2"_s.arg(durum.calisan_surum, durum.son_surum);
            guncelleme_durumu_geldi(durum);
        },
        [](const std::exception_ptr& hata) {
            // Without a network the program stays silent: only the log knows.
            qCInfo(gunluk_kategorisi).noquote() << u"Açılış güncelleme denetimi: "_s + hata_turu(hata);
        });
}

void Uygulama::bildir(const QString& metin, const QString& eylem_metni, std::function<void()> eylem)
{
    bildirim_->goster(metin, eylem_metni, std::move(eylem));
}

void Uygulama::hata_goster(const QString& baslik, const std::exception& hata, const QString& kim)
{
    hata_kutusu(baslik, hata_turu(hata), hata_metni(hata), kim);
}

void Uygulama::hata_goster(const QString& baslik, const QString& metin, const QString& kim)
{
    hata_kutusu(baslik, u"ileti"_s, metin, kim);
}

void Uygulama::hata_kutusu(const QString& baslik, const QString& tur, const QString& metin, const QString& kim)
{
    // The log keeps the fixed title and the kind only: names, numbers and message texts are
    // personal data and reach the screen alone.
    qCWarning(gunluk_kategorisi).noquote() << baslik + u": "_s + tur;
    // kim goes before the text on screen and stays out of the log line above.
    ileti_->hata(baslik, kim.isEmpty() ? metin : kim + u": "_s + metin);
}

void Uygulama::mesgul_ac(const QString& metin)
{
    mesgul_->ac(metin);
}

void Uygulama::mesgul_kapat()
{
    mesgul_->kapat();
}

void Uygulama::mesgul_ilerleme(qint64 deger, qint64 toplam, const QString& metin)
{
    mesgul_->ilerleme(deger, toplam, metin);
}

void Uygulama::mesgul_dugmesi(const QString& metin, std::function<void()> eylem)
{
    mesgul_->dugme_goster(metin, std::move(eylem));
}

void Uygulama::beklenmeyen_hata(const std::exception_ptr& hata)
{
    // A full disk or a read-only file is no fault of the program, and its message says what
    // to do: it is shown like an expected error, whichever page ran into it.
    if (kullanici_veritabani_hatasi_mi(hata)) {
        // Closed first, because the operation that failed may have left the overlay open and will
        // not close it any more.
        mesgul_kapat();
        hata_kutusu(u"İşlem tamamlanamadı"_s, hata_turu(hata), hata_metni(hata), {});
        return;
    }
    const QString tur = hata_turu(hata);
    qCCritical(gunluk_kategorisi).noquote() << u"Beklenmeyen hata: "_s + tur;
    mesgul_kapat();
    QString mesaj = hata_metni(hata);
    // An exception without text would give an empty explanation, so its kind stands in.
    if (mesaj.isEmpty())
        mesaj = tur;
    // If the box itself fails, the second error must not escape from the last handler; its kind
    // goes to the log instead.
    try {
        ileti_->hata(u"Beklenmeyen hata"_s,
                     u"İşlem tamamlanamadı: "_s + mesaj +
                         u"\n\nSorun sürerse veri klasöründeki uygulama.log dosyasını geliştiriciye iletin; "
                         u"dosya kişisel veri içermez."_s);
    } catch (...) {
        qCCritical(gunluk_kategorisi).noquote()
            << u"Hata penceresi gösterilemedi\n"_s + hata_turu(std::current_exception());
    }
}

void Uygulama::closeEvent(QCloseEvent* olay)
{
    for (const auto& [sira, kurulu] : sayfalar_) {
        // Pages are asked in the order they were built, and the first refusal ends the closing
        // without asking the rest.
        if (!kurulu->kapanabilir_mi()) {
            olay->ignore();
            return;
        }
    }
    // The question is skipped when no work is running, since && stops at the first false. Choosing
    // to wait cancels the close.
    if (suren_is_var_mi() &&
        !ileti_->soru(u"Süren işlem"_s,
                      u"Arka planda süren bir işlem var. Bitmesi beklenmeden kapatılırsa sonucu kaydedilmez. "
                      u"Yine de kapatılsın mı?"_s,
                      u"Kapat"_s, u"Bekle"_s, true)) {
        olay->ignore();
        return;
    }
    // Reached once the close is agreed; boyutlandir reads this value at the next start.
    ayarlar_->setValue(GEOMETRI_ANAHTARI, saveGeometry());
    ayarlar_->sync();
    olay->accept();
}

} // namespace arayuz
