/*
 * Runs the plan page around one editing session, `oturum_`, from which it reads the plan, its
 * findings and its undo state. Choosing a window or generating puts a plan into the session, and
 * `takvimi_ciz` then builds a new calendar. Edits of a draft change the session first and then go
 * through `takvimi_tazele`, which updates the changed cards and falls back to a full redraw. Both
 * ways end in `ozeti_tazele`, so that chips, findings and buttons match the session. Generation
 * runs in the background and returns through callbacks.
 */
#include "arayuz/sayfalar/plan_sayfasi.h"

#include "arayuz/aksama_pencereleri.h"
#include "arayuz/bilesenler.h"
#include "arayuz/sayfalar/plan_kalitesi.h"
#include "arayuz/sayfalar/plan_ozeti.h"
#include "arayuz/sayfalar/plan_parametre_formu.h"
#include "arayuz/sayfalar/plan_takvimi.h"
#include "arayuz/sayfalar/plan_yan_paneli.h"
#include "arayuz/sayfalar/takvim_gorunumu.h"
#include "arayuz/uygulama.h"
#include "cekirdek/hatalar.h"
#include "cekirdek/takvim.h"
#include "veri/hizmet/hizmet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace arayuz::sayfalar {

namespace {

constexpr int DONEM_KUTUSU_EN_AZ = 30;
constexpr int ONAY_ALANI_GENISLIGI = 170;

const QString KAYDEDILMEMIS_PLAN = u"Kaydedilmemiş plan"_s;
const QString PLAN_URETILEMEDI = u"Plan üretilemedi"_s;
const QString GERI_AL = u"Geri al"_s;

} // namespace

// ---------------------------------------------------------------------------------------
// Building the page

PlanSayfasi::PlanSayfasi(Uygulama& uyg_)
    : Sayfa(uyg_), oturum_(vt), serit_(new Serit({}, SeritTuru::Engel, false, this)), icerik_(new QWidget(this))
{
    // The strip sits outside `icerik_`, so its message stays readable when `goster` disables the
    // content.
    duzen->addWidget(serit_);
    auto* icerik_duzeni = new QVBoxLayout(icerik_);
    icerik_duzeni->setContentsMargins(0, 0, 0, 0);
    icerik_duzeni->setSpacing(14);
    // The card must exist before the work area is built, because `calisma_alani_kur` ends by
    // setting the card's visibility. The summary comes last in the constructor, as it touches the
    // side panel and the buttons of the bottom bar.
    parametre_karti_ = parametre_karti_kur();
    icerik_duzeni->addWidget(parametre_karti_);
    icerik_duzeni->addWidget(calisma_alani_kur(), 1);
    icerik_duzeni->addLayout(alt_cubuk_kur());
    duzen->addWidget(icerik_, 1);
    ozeti_tazele();
}

QWidget* PlanSayfasi::parametre_karti_kur()
{
    auto* kart = new Kart();
    donem_kutusu_ = secim_kutusu({}, DONEM_KUTUSU_EN_AZ);
    donem_ = DonemSecimi(donem_kutusu_);
    // This reacts to the user's choice. `DonemSecimi` blocks the box's signals while it fills or
    // sets it, so the page's own changes do not load a plan from here.
    connect(donem_kutusu_, &QComboBox::currentIndexChanged, this, &PlanSayfasi::donem_degisti);
    tek_ders_dugmesi_ = dugme(u"Tek ders öğrencileri…"_s, {}, u"kisi"_s, {}, [this] { tek_ders_ac(); });
    kart->ekle(yatay({etiket(u"Dönem"_s), donem_kutusu_, tek_ders_dugmesi_, 1,
                      dugme(u"Yükü çözümle"_s, {}, u"cozumle"_s, {}, [this] { yuku_cozumle(); }),
                      dugme(u"Planı üret"_s, u"ana"_s, u"uret"_s, {}, [this] { plan_uret(); })}));

    parametreler_ = new PlanParametreFormu;
    kart->ekle(parametreler_);
    ozet_ = new PlanOzeti;
    kart->ekle(ozet_);
    return kart;
}

QWidget* PlanSayfasi::calisma_alani_kur()
{
    auto* bolucu = new QSplitter(Qt::Horizontal);
    bolucu->setChildrenCollapsible(false);
    takvim_karti_ = new Kart({}, {}, nullptr, QMargins(10, 10, 10, 10));
    arama_kutusu = arama_ = new TakvimAramasi(this);
    gorunum_ = new TakvimGorunumu(uyg.ayarlar());
    connect(gorunum_, &TakvimGorunumu::degisti, this, &PlanSayfasi::gorunumu_uygula);
    takvim_karti_->ekle(yatay({arama_, 1, gorunum_}));
    yer_tutucu_ = etiket(u"Parametreleri seçip planı üretin."_s, u"Soluk"_s, true);
    yer_tutucu_->setAlignment(Qt::AlignCenter);
    takvim_karti_->ekle(yer_tutucu_, 1);
    bolucu->addWidget(takvim_karti_);
    yan_panel_ = new PlanYanPaneli([this] { gorevliyi_degistir(); }, [this](bool salon) { aksama_ac(salon); });
    yan_kaydirma_ = yan_panel_->kaydirma_alani_kur();
    bolucu->addWidget(yan_kaydirma_);
    // Extra width goes to the calendar; the side panel keeps its own.
    bolucu->setStretchFactor(0, 1);
    bolucu->setStretchFactor(1, 0);
    // No calendar exists yet, so this shows both the parameter card and the panel. It needs
    // `gorunum_` and `yan_kaydirma_`, which are set above.
    gorunumu_uygula();
    return bolucu;
}

void PlanSayfasi::gorunumu_uygula()
{
    // The overview of a plan takes the room of the parameter card and of the side panel: a large
    // school's week does not fit beside them on a laptop's screen. Without a plan there is
    // nothing to overview and the window must stay choosable.
    const bool genel_bakis = gorunum_->sigdir_mi() && takvim_;
    parametre_karti_->setVisible(!genel_bakis);
    yan_kaydirma_->setVisible(!genel_bakis);
    if (takvim_)
        gorunum_->uygula(*takvim_);
}

QHBoxLayout* PlanSayfasi::alt_cubuk_kur()
{
    geri_dugmesi_ = dugme(GERI_AL, {}, u"geri"_s, u"Ctrl+Z"_s, [this] { geri_al(); });
    ileri_dugmesi_ = dugme(u"İleri al"_s, {}, u"ileri"_s, u"Ctrl+Y"_s, [this] { ileri_al(); });
    kaydet_dugmesi_ = dugme(u"Kaydet"_s, u"ana"_s, u"kaydet"_s, u"Ctrl+S"_s, [this] { plan_kaydet(); });
    onay_alani_ = new QLineEdit;
    onay_alani_->setPlaceholderText(u"Müdür onay no"_s);
    onay_alani_->setFixedWidth(ONAY_ALANI_GENISLIGI);
    kesinlestir_dugmesi_ = dugme(u"Müdür onayıyla kesinleştir"_s, {}, u"kilit"_s, {}, [this] { plan_kesinlestir(); });
    return yatay({geri_dugmesi_, ileri_dugmesi_, kaydet_dugmesi_, 1, onay_alani_, kesinlestir_dugmesi_});
}

// ---------------------------------------------------------------------------------------
// Window and parameters

void PlanSayfasi::goster()
{
    try {
        // The result is not used: the call is made for its exception, which means the windows
        // cannot be worked out. The page then shows the message and stays disabled until a later
        // visit succeeds.
        hizmet::pencereleri_getir(vt);
    } catch (const cekirdek::GecersizDeger& h) {
        serit_->ayarla(h.ileti());
        icerik_->setEnabled(false);
        return;
    }
    serit_->ayarla({});
    icerik_->setEnabled(true);

    // Set just for unsaved work in memory, whose window takes precedence over the session's own;
    // the default window is used when neither names one.
    std::optional<Secim> bellekteki;
    if (oturum_.kaydedilmemis_mi() && oturum_.plan_var_mi())
        bellekteki = Secim{oturum_.plan().parametreler.pencere_kodu, oturum_.plan().parametreler.plan_turu};
    std::optional<Secim> hedef = bellekteki ? bellekteki : oturum_.pencere();
    if (!hedef)
        hedef = Secim{hizmet::varsayilan_pencere(vt), cekirdek::PlanTuru::OLAGAN};
    donem_.doldur(donem_secenekleri(vt), hedef);
    const std::optional<Secim> secim = donem_.secili();
    tek_ders_dugmesi_->setEnabled(secim && secim->second == cekirdek::PlanTuru::TEK_DERS);

    // The two differ when the box no longer offers the window of the unsaved plan and `doldur` has
    // fallen back to the first entry.
    if (bellekteki && bellekteki == secim) {
        // Staff, halls or holidays may have changed on other pages meanwhile.
        try {
            oturum_.tazele();
        } catch (const hizmet::HizmetHatasi& h) {
            hata(u"Plan denetlenemedi"_s, h);
        }
        takvimi_ciz();
    } else if (!(hazir_ && oturum_.plan_var_mi() && oturum_.kaydedilmemis_mi())) {
        // With nothing unsaved the plan is read again on each visit. Once the page has been shown,
        // unsaved work whose window is missing from the box is left alone here, because loading
        // another window would replace it.
        son_plani_yukle(secim);
    }
    hazir_ = true;
}

void PlanSayfasi::donem_degisti()
{
    const std::optional<Secim> secim = donem_.secili();
    // The question is handed to the session, which calls it when the switch needs consent; this
    // method does not decide that itself.
    const auto soru = [this] {
        return ileti().soru(KAYDEDILMEMIS_PLAN,
                            u"Ekrandaki planın kaydedilmemiş değişiklikleri var. Dönem değişirse bunlar kaybolur. "
                            u"Devam edilsin mi?"_s,
                            u"Devam et"_s, u"Vazgeç"_s, true);
    };
    // Set for the new choice at once; if the user declines, `donemi_geri_koy` sets it back
    // together with the box.
    tek_ders_dugmesi_->setEnabled(secim && secim->second == cekirdek::PlanTuru::TEK_DERS);
    if (!son_plani_yukle(secim, soru))
        donemi_geri_koy();
}

void PlanSayfasi::donemi_geri_koy()
{
    // Needs a plan in the session, since its parameters name the window to return to. The box is
    // set without a signal, so `donem_degisti` does not run a second time.
    const auto& p = oturum_.plan().parametreler;
    tek_ders_dugmesi_->setEnabled(p.plan_turu == cekirdek::PlanTuru::TEK_DERS);
    donem_.sec(Secim{p.pencere_kodu, p.plan_turu});
}

void PlanSayfasi::yuku_cozumle()
{
    try {
        // Uses the values now in the form, which may differ from those the plan on screen was made
        // with. Unreadable slot times end in the catch below, before any window opens.
        const cekirdek::PlanParametreleri p = parametreler_->topla(donem_.secili());
        const cekirdek::YukOzeti ozet = hizmet::yuk_ozetini_getir(
            vt, p.iki_asamali_sayim, p.ogrenci_gunluk_sinav_siniri, p.pencere_kodu, p.plan_turu);
        YukCozumlemePenceresi pencere(uyg, ozet, static_cast<int>(p.slot_saatleri.size()));
        pencere.exec();
    } catch (const cekirdek::GecersizDeger& h) {
        hata(u"Yük çözümlenemedi"_s, h);
    }
}

void PlanSayfasi::tek_ders_ac()
{
    const std::optional<Secim> secim = donem_.secili();
    if (!secim)
        return;
    TekDersPenceresi pencere(uyg, secim->first);
    pencere.exec();
}

// ---------------------------------------------------------------------------------------
// Generating and loading

void PlanSayfasi::plan_uret()
{
    // The checks that can stop the run all come before the overlay opens, so the early returns
    // have no overlay to close.
    if (oturum_.kaydedilmemis_mi() &&
        !ileti().soru(KAYDEDILMEMIS_PLAN,
                      u"Kaydedilmemiş değişiklikler var; yeni plan bunların yerine geçecek. Devam edilsin mi?"_s,
                      u"Yeni plan üret"_s, u"Vazgeç"_s, true))
        return;
    cekirdek::PlanParametreleri parametreler;
    try {
        parametreler = parametreler_->topla(donem_.secili());
    } catch (const cekirdek::GecersizDeger& h) {
        hata(PLAN_URETILEMEDI, h);
        return;
    }
    // The freshness questions are asked for ordinary plans; a single-course plan goes straight on.
    if (parametreler.plan_turu == cekirdek::PlanTuru::OLAGAN && !tazelik_onaylandi(parametreler.pencere_kodu))
        return;

    uyg.mesgul_ac(u"Plan üretiliyor… Büyük okulda bir dakikayı bulabilir."_s);
    // The job opens its own connections on the same file; the window's database object may be
    // gone by the time a long run ends.
    const auto dur = std::make_shared<std::atomic<bool>>(false);
    // The job and the progress callback share `dur`, and the shared pointer keeps the flag alive
    // while either still holds it. A result goes to `uretim_bitti` and an exception to
    // `uretim_basarisiz`; both close the overlay before anything else.
    arka_planda(
        this,
        [vt_ = vt, parametreler, dur](const Ilerleme& bildir) {
            return hizmet::plan_hazirla(vt_, parametreler, {bildir, dur});
        },
        [this](cekirdek::PlanlamaSonucu sonuc) { uretim_bitti(std::move(sonuc)); },
        [this](const std::exception_ptr& h) { uretim_basarisiz(h); },
        [this, dur](qint64 yineleme, qint64 butce) { iyilestirme_ilerlemesi(uyg, yineleme, butce, dur); });
}

bool PlanSayfasi::tazelik_onaylandi(const QString& pencere_kodu)
{
    const QList<std::pair<QString, QString>> uyarilar = {
        {u"Liste güncel mi?"_s, hizmet::liste_tazeligi_uyarisi(vt, pencere_kodu)},
        {u"Başvuru işaretleri güncel mi?"_s, hizmet::isaret_tazeligi_uyarisi(vt)},
    };
    // An empty text means there is nothing to warn about. The questions come one after the other,
    // and the first refusal stops the run without asking the next.
    for (const auto& [baslik, metin] : uyarilar) {
        if (!metin.isEmpty() &&
            !ileti().soru(baslik, metin + u"\n\nYine de devam edilsin mi?"_s, u"Devam et"_s, u"Vazgeç"_s, true))
            return false;
    }
    return true;
}

void PlanSayfasi::uretim_bitti(cekirdek::PlanlamaSonucu sonuc)
{
    uyg.mesgul_kapat();
    try {
        // If the session cannot take the result, the method returns before the redraw, and the
        // calendar on screen stays as it was.
        oturum_.uretileni_al(std::move(sonuc));
    } catch (const hizmet::HizmetHatasi& h) {
        hata(PLAN_URETILEMEDI, h);
        return;
    }
    takvimi_ciz();
    bildir(u"Plan üretildi: %1 oturum, %2 gün. Kaydetmeyi unutmayın."_s.arg(oturum_.plan().oturumlar.size())
               .arg(oturum_.plan().gun_sayisi()));
}

void PlanSayfasi::uretim_basarisiz(const std::exception_ptr& hata_)
{
    uyg.mesgul_kapat();
    try {
        // The exception is thrown again here so that the catch clauses can tell by its type
        // whether it has a message for the user or goes to the handler for unexpected errors.
        std::rethrow_exception(hata_);
    } catch (const cekirdek::GecersizDeger& h) {
        // Service errors, the planner's failure with its diagnosis and the parameter checks
        // all carry a message for the user.
        hata(PLAN_URETILEMEDI, h);
    } catch (...) {
        uyg.beklenmeyen_hata(hata_);
    }
}

bool PlanSayfasi::son_plani_yukle(const std::optional<Secim>& pencere, const hizmet::Onay& onay)
{
    // Starts as true so that a false result means one thing: the user declined. After a service
    // error the calendar is still redrawn from what the session holds, and `donem_degisti` does
    // not put the box back.
    bool gecti = true;
    try {
        gecti = oturum_.pencereye_gec(pencere, onay);
    } catch (const hizmet::HizmetHatasi& h) {
        hata(u"Plan açılamadı"_s, h);
    }
    if (gecti)
        takvimi_ciz();
    return gecti;
}

// ---------------------------------------------------------------------------------------
// Calendar and selection

void PlanSayfasi::takvimi_kaldir()
{
    if (!takvim_)
        return;
    // The drop callback runs inside the drag started by a card of this calendar: it may only
    // be detached here and deleted once control is back in the main event loop.
    takvim_->hide();
    takvim_->setParent(nullptr);
    takvim_->deleteLater();
    // The object lives on until the event loop deletes it; clearing the pointer now makes the
    // checks of `takvim_` treat it as gone.
    takvim_ = nullptr;
}

void PlanSayfasi::takvimi_ciz()
{
    takvimi_kaldir();
    // With the old calendar gone this brings back the parameter card and the side panel, so a
    // window without a plan does not leave them hidden. The second call below applies the view to
    // the new calendar.
    gorunumu_uygula();
    if (!oturum_.plan_var_mi()) {
        yer_tutucu_->setText(u"Bu dönemde kayıtlı plan yok. Parametreleri seçip planı üretin."_s);
        yer_tutucu_->show();
        // Must come before `secimi_yaz`, which then empties the side panel.
        secili_oturum_.reset();
        secimi_yaz();
        ozeti_tazele();
        return;
    }
    yer_tutucu_->hide();
    const cekirdek::Plan& plan = oturum_.plan();
    try {
        // The range is kept in `aralik_` because `takvimi_tazele` uses it again for later edits.
        // When it cannot be computed no calendar is built, but the summary and the buttons are
        // still brought up to date.
        aralik_ = hizmet::pencere_araligi(vt, plan.parametreler.pencere_kodu, plan.parametreler.plan_turu);
    } catch (const hizmet::HizmetHatasi&) {
        ozeti_tazele();
        return;
    }
    takvim_ = plan_takvimi_kur(
        vt, plan, aralik_,
        [this](const QString& anahtar, const QDate& tarih, const QTime& saat) { kart_birakildi(anahtar, tarih, saat); },
        [this](const QString& anahtar) { kart_secildi(anahtar); });
    takvim_karti_->ekle(takvim_, 1);
    gorunumu_uygula();
    arama_->takvime_bagla(takvim_);
    // The selection survives a redraw as long as the plan still has that session; a key the plan
    // lacks is dropped before it is used to scroll.
    if (secili_oturum_ && plan.oturum_bul(*secili_oturum_) == nullptr)
        secili_oturum_.reset();
    secimi_sonra_goster();
    secimi_yaz();
    ozeti_tazele();
}

void PlanSayfasi::takvimi_tazele()
{
    // The order of the tests matters: the calendar and the plan are used in the last one, so both
    // must be known to exist. When `kartlari_tazele` returns false the whole calendar is built
    // again, which also covers the calls below.
    if (!takvim_ || !oturum_.plan_var_mi() ||
        !kartlari_tazele(*takvim_, vt, oturum_.plan(), aralik_, oturum_.degisen_oturumlar())) {
        takvimi_ciz();
        return;
    }
    arama_->takvime_bagla(takvim_);
    secimi_sonra_goster();
    secimi_yaz();
    ozeti_tazele();
}

// The calendar is the timer's context object, so the call is dropped if that calendar is deleted
// first. The key is copied, because `secili_oturum_` may change before the timer fires.
void PlanSayfasi::secimi_sonra_goster()
{
    // New cards get their geometry only once control is back in the event loop; scrolling to
    // the selected card before that would scroll to where the card is not.
    if (secili_oturum_)
        QTimer::singleShot(0, takvim_, [t = takvim_.data(), anahtar = *secili_oturum_] { t->secimi_goster(anahtar); });
}

void PlanSayfasi::kart_secildi(const QString& anahtar)
{
    secili_oturum_ = anahtar;
    // A card the calendar already shows as selected is not selected a second time.
    if (takvim_ && takvim_->secili_anahtar() != secili_oturum_)
        takvim_->secimi_goster(secili_oturum_);
    // The new calendar gets its geometry only once control is back in the event loop; scrolling
    // to the selected card before that would scroll to where the card is not.
    QTimer::singleShot(0, takvim_, [t = takvim_.data()] {
        // Reads the calendar's selection when the timer fires, so a newer choice made in between
        // is the one scrolled to.
        if (t->secili_anahtar())
            t->secimi_goster(t->secili_anahtar());
    });
    secimi_yaz();
}

void PlanSayfasi::secimi_yaz()
{
    const cekirdek::Oturum* oturum =
        oturum_.plan_var_mi() && secili_oturum_ ? oturum_.plan().oturum_bul(*secili_oturum_) : nullptr;
    // Covers no plan, no selection and a key the plan no longer has, for instance after an undo;
    // the panel is emptied in each case.
    if (oturum == nullptr) {
        yan_panel_->secimi_yaz(std::nullopt);
        return;
    }
    // Staff and hall names are read from the database on each call, so a name changed on another
    // page appears with the next selection or redraw.
    const std::map<int, QString> adlar = hizmet::personel_gorunen_adlari(hizmet::personelleri_getir(vt, false));
    yan_panel_->secimi_yaz(
        secim_metni(*oturum, oturum_.plan().oturum_gorevleri(oturum->anahtar), adlar, aktif_salon_adlari(vt)));
}

// ---------------------------------------------------------------------------------------
// Editing

void PlanSayfasi::gorevliyi_degistir()
{
    const cekirdek::Oturum* oturum =
        oturum_.plan_var_mi() && secili_oturum_ ? oturum_.plan().oturum_bul(*secili_oturum_) : nullptr;
    if (oturum == nullptr)
        return;
    // Read before the dialog opens: the dialog works on the same session, and `oturum` points into
    // a plan that may have been replaced when it closes.
    const bool kesin = oturum->kilitli_mi;
    // A change to a locked session requires a stored plan without open edits, so the user is sent
    // to save first.
    if (kesin && (!oturum_.plan_id() || oturum_.kaydedilmemis_mi())) {
        ileti().uyari(KAYDEDILMEMIS_PLAN, u"Önce planı kaydedin."_s);
        return;
    }
    GorevliDegistirPenceresi pencere(uyg, oturum_, *secili_oturum_);
    if (pencere.exec() == QDialog::Accepted)
        gorevli_degisti(kesin);
}

void PlanSayfasi::aksama_ac(bool salon)
{
    // Read before the window opens, because the repair can change the session; the value decides
    // how the page is redrawn afterwards.
    const bool kesin = oturum_.kesin_mi();
    const std::optional<QString> bildiri = aksama_penceresi_ac(uyg, oturum_, salon);
    if (!bildiri)
        return;
    // A final plan was loaded again; a draft's repair is one edit, known card by card.
    if (kesin) {
        takvimi_ciz();
        bildir(*bildiri);
        return;
    }
    takvimi_tazele();
    // The message for a draft carries an undo button, since the repair is one step on the undo
    // stack; the message for a final plan above has none.
    bildir(*bildiri, GERI_AL, [this] { geri_al(); });
}

void PlanSayfasi::gorevli_degisti(bool kesin)
{
    // A final plan was loaded again after the change; a draft's edit is known card by card.
    if (kesin) {
        takvimi_ciz();
        bildir(u"Görevli değişikliği müdür onayıyla kaydedildi."_s);
        return;
    }
    takvimi_tazele();
    bildir(u"Görevli değiştirildi. Kaydetmeyi unutmayın."_s, GERI_AL, [this] { geri_al(); });
}

void PlanSayfasi::kart_birakildi(const QString& anahtar, const QDate& tarih, const QTime& saat)
{
    const cekirdek::Oturum* oturum = oturum_.plan_var_mi() ? oturum_.plan().oturum_bul(anahtar) : nullptr;
    // Dropping a card back on its own day and time changes nothing and must not leave an undo
    // step.
    if (oturum == nullptr || (oturum->tarih == tarih && oturum->saat == saat))
        return;
    // Copied before the move: `oturum` points into the plan that `tasi` changes, and the name is
    // still needed for the messages afterwards.
    const QString ders = oturum->ders_adi;
    const QString tarih_metni = cekirdek::tarih_yaz(tarih);
    QString gerekce;
    if (oturum_.hafta_sonu_gerekcesi_gerekir_mi(anahtar, tarih)) {
        const std::optional<QString> yanit = ileti().metin_iste(
            u"Hafta sonu gerekçesi"_s,
            u"%1 sınavı %2 gününe, hafta sonuna taşınıyor.\nHafta sonu oturumu için gerekçe yazılır (OKY md.58/2-ç):"_s
                .arg(ders, tarih_metni),
            hizmet::ELLE_HAFTA_SONU_GEREKCESI);
        // Cancelling and confirming an empty text both give up the move, so a weekend move that
        // needs a reason does not go on without one.
        if (!yanit || yanit->isEmpty())
            return;
        gerekce = *yanit;
    }
    hizmet::TasimaSonucu sonuc;
    try {
        sonuc = oturum_.tasi(anahtar, tarih, saat, gerekce);
    } catch (const hizmet::HizmetHatasi& h) {
        hata(u"Oturum taşınamadı"_s, h);
        return;
    }
    // A refused move comes back as a result with its reasons, while service errors are thrown.
    // Both return before the redraw, so the calendar stays as it is.
    if (!sonuc.uygulandi) {
        ileti().uyari(u"Taşıma yapılamadı"_s, u"%1 sınavı %2 %3 saatine taşınamadı.\n\n%4"_s.arg(
                                                  ders, tarih_metni, cekirdek::saat_yaz(saat), sonuc.mesaj()));
        return;
    }
    // Set before the redraw, which scrolls to the selected card and writes its lines, so the view
    // follows the session to its new place.
    secili_oturum_ = anahtar;
    takvimi_tazele();
    QString bildiri = u"%1 %2 %3 saatine taşındı."_s.arg(ders, tarih_metni, cekirdek::saat_yaz(saat));
    if (sonuc.salon_degisti)
        bildiri += u" Salonu o saatte dolu olduğu için boş salona geçirildi."_s;
    bildir(bildiri, GERI_AL, [this] { geri_al(); });
}

void PlanSayfasi::geri_al()
{
    yigindan_yukle(false);
}

void PlanSayfasi::ileri_al()
{
    yigindan_yukle(true);
}

void PlanSayfasi::yigindan_yukle(bool ileri)
{
    try {
        // False means there was no step to take, and the cards need no update. After an error the
        // calendar is rebuilt in full from the plan the session holds, as the list of changed
        // cards may not fit it.
        if (ileri ? oturum_.ileri_al() : oturum_.geri_al())
            takvimi_tazele();
    } catch (const hizmet::HizmetHatasi& h) {
        hata(u"Plan denetlenemedi"_s, h);
        takvimi_ciz();
    }
}

// ---------------------------------------------------------------------------------------
// Summary

void PlanSayfasi::ozeti_tazele()
{
    ozet_->tazele(oturum_);
    // An empty list clears the findings of the former plan when the session has none.
    yan_panel_->ihlalleri_yukle(oturum_.plan_var_mi() ? oturum_.sonuc().ihlaller : QList<cekirdek::Ihlal>());
    dugmeleri_tazele();
}

void PlanSayfasi::dugmeleri_tazele()
{
    geri_dugmesi_->setEnabled(oturum_.geri_alinabilir_mi());
    ileri_dugmesi_->setEnabled(oturum_.ileri_alinabilir_mi());
    kaydet_dugmesi_->setEnabled(oturum_.plan_var_mi() && oturum_.kaydedilmemis_mi());
    // The approval field follows the same condition as the button, so a number can be typed just
    // when the plan can be finalised.
    kesinlestir_dugmesi_->setEnabled(oturum_.kesinlesebilir_mi());
    onay_alani_->setEnabled(oturum_.kesinlesebilir_mi());
    yan_panel_->plan_var(oturum_.plan_var_mi());
}

// ---------------------------------------------------------------------------------------
// Saving, finalising and leaving

void PlanSayfasi::plan_kaydet()
{
    if (!oturum_.plan_var_mi() || !oturum_.kaydedilmemis_mi())
        return;
    const auto engel = oturum_.engel_sayisi();
    // Blockers do not prevent saving a draft; with 2 of them the user is asked first, with none
    // the question is skipped.
    if (engel > 0 && !ileti().soru(u"Engelli plan"_s,
                                   u"Planda %1 engel var. Taslak olarak yine de kaydedilsin mi?\n\n(Kesinleştirmek "
                                   u"için engeller giderilmelidir.)"_s.arg(engel),
                                   u"Taslak kaydet"_s, u"Vazgeç"_s, true))
        return;
    // Reloading would throw the edits on screen away; the user decides whose plan stays.
    const auto yerine_gecsin_mi = [this] {
        return ileti().soru(u"Plan başka bir yerde değişti"_s,
                            u"Ekrandaki planın açıldığı kayıtlı plan (#%1) bu arada başka bir yerde değiştirildi "
                            u"veya silindi. Ekrandaki plan kaydedilirse oradaki planın yerine geçer. Yine de "
                            u"kaydedilsin mi?"_s.arg(oturum_.plan_id().value_or(0)),
                            u"Yine de kaydet"_s, u"Vazgeç"_s, true);
    };
    std::optional<qint64> kimlik;
    try {
        // The question is passed in as a callback, so the session can ask it in the middle of
        // saving, when it finds that the stored plan has changed.
        kimlik = oturum_.kaydet(yerine_gecsin_mi);
    } catch (const hizmet::HizmetHatasi& h) {
        hata(u"Plan kaydedilemedi"_s, h);
        return;
    }
    // Without an id there is no save to report; the page stays as it is, with its edits on screen.
    if (!kimlik)
        return;
    // Saving moves no card, so the summary and the buttons are enough and the calendar keeps its
    // scroll position.
    ozeti_tazele();
    bildir(u"Plan #%1 olarak kaydedildi."_s.arg(*kimlik));
}

void PlanSayfasi::plan_kesinlestir()
{
    // The approval is given to a stored plan, so there must be an id and no open edits. The two
    // cases are told apart because the first plan was not saved at all and the second differs from
    // its stored form.
    if (!oturum_.plan_id()) {
        ileti().uyari(KAYDEDILMEMIS_PLAN, u"Kesinleştirmeden önce planı kaydedin."_s);
        return;
    }
    if (oturum_.kaydedilmemis_mi()) {
        ileti().uyari(u"Kaydedilmemiş değişiklik"_s, u"Önce değişiklikleri kaydedin."_s);
        return;
    }
    const QString kesinlestirilemedi = u"Plan kesinleştirilemedi"_s;
    // Confirming first and then refusing an empty field would only make the user confirm again.
    try {
        // Called for its exception alone; the field is read again when the plan is finalised.
        hizmet::kesinlestirme_onay_no(onay_alani_->text());
    } catch (const hizmet::HizmetHatasi& h) {
        hata(kesinlestirilemedi, h);
        return;
    }
    if (!ileti().soru(u"Planı kesinleştir"_s,
                      u"Plan müdür onayıyla kesinleşecek; oturumlar kilitlenir ve plan silinemez. Sonraki görevli "
                      u"değişiklikleri onay numarasıyla kaydedilir. Devam edilsin mi?"_s,
                      u"Kesinleştir"_s))
        return;
    try {
        oturum_.kesinlestir(onay_alani_->text());
    } catch (const hizmet::PlanBulunamadi&) {
        // This error has its own clause, ahead of the general one, because the calendar must be
        // drawn again from the session before the message says so.
        takvimi_ciz();
        ileti().uyari(kesinlestirilemedi,
                      u"Bu plan bu arada başka bir yerde değiştirildi veya silindi; sayfa yeniden yüklendi."_s);
        return;
    } catch (const hizmet::HizmetHatasi& h) {
        hata(kesinlestirilemedi, h);
        return;
    }
    // A full redraw, since finalising locks the sessions and the cards show that state.
    takvimi_ciz();
    bildir(u"Plan müdür onayıyla kesinleşti ve oturumlar kilitlendi."_s);
}

bool PlanSayfasi::kapanabilir_mi()
{
    // The question is asked just when there are unsaved changes; otherwise the first test already
    // allows closing.
    return !oturum_.kaydedilmemis_mi() ||
           ileti().soru(KAYDEDILMEMIS_PLAN, u"Kaydedilmemiş plan değişiklikleri var. Yine de çıkılsın mı?"_s, u"Çık"_s,
                        u"Vazgeç"_s, true);
}

} // namespace arayuz::sayfalar
