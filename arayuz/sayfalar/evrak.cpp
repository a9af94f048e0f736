/*
 * Produces documents from a saved plan and records the papers handed back after the exams. The
 * chosen window and kind lead through tazele to plan_id_, and the production button, the delivery
 * table and the chips all follow from that id. goster has to fill the window box before tazele can
 * look up a plan. Production runs in the background on copied values and ends in uretim_bitti or
 * uretim_hatasi, which both release the page again. Deliveries are stored row by row through
 * toplu_isle, after which the table is read anew from the database.
 */
#include "arayuz/sayfalar/evrak.h"

#include "arayuz/bilesenler.h"
#include "arayuz/girdiler.h"
#include "arayuz/tablo.h"
#include "arayuz/uygulama.h"
#include "cekirdek/takvim.h"
#include "evrak/uretici.h"
#include "veri/hizmet/hizmet.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;

namespace arayuz::sayfalar {

namespace {

// Settings key under which uret stores the chosen folder and from which it takes the starting
// folder of the next question.
const QString SON_KLASOR = u"evrak/son_klasor"_s;
// Page width from which the two cards of the production tab stand side by side.
constexpr int YAN_YANA_EN_AZ = 980;
const QString PLAN_YOK = u"Bu dönemde kayıtlı plan yok. Önce Sınav Planı adımında planı kaydedin."_s;

// Status filter entry → the row status it keeps; the first keeps every row.
const QList<std::pair<QString, QString>> DURUM_SUZGECI = {
    {u"Bütün evrak"_s, {}},
    {u"Bekleyen"_s, u"bekleniyor"_s},
    {u"Geciken"_s, u"gecikti"_s},
    {u"Teslim alınan"_s, u"teslim alındı"_s},
};

// The change notes already recorded for a plan's approved documents.
EvrakSayfasi::DegisiklikKumesi degisiklikler(const veri::Veritabani& vt, qint64 plan_id)
{
    // Pairs of document kind and version. Sets taken before and after a production run are
    // compared to find the notes that run added.
    EvrakSayfasi::DegisiklikKumesi kume;
    for (const hizmet::BelgeDegisikligi& d : hizmet::onayli_belge_degisiklikleri(vt, QString::number(plan_id)))
        kume.insert({d.tur, d.surum});
    return kume;
}

// Falls back to the key itself, so a change note of a kind that EVRAKLAR does not list still shows
// something readable.
QString belge_adi(const QString& anahtar)
{
    for (const evrak::EvrakTuru& tur : evrak::EVRAKLAR) {
        if (tur.anahtar == anahtar)
            return tur.ad;
    }
    return anahtar;
}

// Valid only for rows built from TeslimSatiri records. The reference points into the row and must
// not outlive it.
const hizmet::TeslimSatiri& teslim(const Satir& satir)
{
    return kayit<hizmet::TeslimSatiri>(satir);
}

QString tarih_metni(const QDate& tarih)
{
    return tarih.toString(u"dd.MM.yyyy"_s);
}

// The date column sorts by the QDate and not by its text, because as text 01.07 would come before
// 30.06.
QList<Sutun> teslim_sutunlari()
{
    return {
        {u"Sınav"_s, [](const Satir& s) { return QVariant(teslim(s).oturum_etiketi); }, 230},
        {.baslik = u"Tarih"_s,
         .deger = [](const Satir& s) { return QVariant(tarih_metni(teslim(s).tarih)); },
         .genislik = 95,
         .siralama = [](const Satir& s) { return QVariant(teslim(s).tarih); }},
        {u"Evrak"_s, [](const Satir& s) { return QVariant(teslim(s).evrak_adi()); }, 170},
        {u"Adet"_s,
         [](const Satir& s) {
             // A missing count gives an invalid value, so the cell stays blank and sorts after the
             // numbers in ascending order instead of passing for 0.
             const auto& adet = teslim(s).adet;
             return adet ? QVariant(*adet) : QVariant();
         },
         60, u"sag"_s},
        {u"Teslim eden"_s, [](const Satir& s) { return QVariant(teslim(s).teslim_eden); }, 160},
        {u"Teslim alan"_s, [](const Satir& s) { return QVariant(teslim(s).teslim_alan); }, 160},
        {.baslik = u"Durum"_s, .deger = [](const Satir& s) { return QVariant(teslim(s).durum()); }, .uzat = true},
    };
}

QString teslim_zemini(const Satir& satir)
{
    // The texts compared here must match what durum() returns letter for letter, as must those in
    // DURUM_SUZGECI. A status that matches neither gets no background.
    const QString durum = teslim(satir).durum();
    if (durum == u"gecikti"_s)
        return RENK[u"engel_zemin"];
    if (durum == u"teslim alındı"_s)
        return RENK[u"basari_zemin"];
    return {};
}

// An editable person box that completes on any part of a name and never keeps typed text.
QComboBox* kisi_kutusu()
{
    auto* kutu = new QComboBox;
    // This must come before the completer is touched: a combo box has a completer only once it is
    // editable, and completer() would return null.
    kutu->setEditable(true);
    kutu->setInsertPolicy(QComboBox::NoInsert);
    // The width follows 22 characters and not the longest name, so that both boxes fit in one row.
    // kisileri_yukle widens the drop-down list to make up for it.
    kutu->setMinimumContentsLength(22);
    kutu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Matches inside a name need the popup list; inline completion can only continue a text from
    // its beginning.
    kutu->completer()->setCompletionMode(QCompleter::PopupCompletion);
    kutu->completer()->setFilterMode(Qt::MatchContains);
    kutu->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    return kutu;
}

// The staff id of the entry whose text is exactly the box's trimmed text; a text that names
// no entry, or the empty entry, chooses nobody.
std::optional<qint64> secilen_kisi(const QComboBox* kutu)
{
    // Goes by the text and not the current index, because in an editable box the index can still
    // point at the earlier choice while something else has been typed.
    const QString metin = kutu->currentText().trimmed();
    if (metin.isEmpty())
        return std::nullopt;
    const int sira = kutu->findText(metin, Qt::MatchExactly);
    const QVariant kimlik = sira >= 0 ? kutu->itemData(sira) : QVariant();
    return kimlik.isValid() ? std::optional<qint64>(kimlik.toLongLong()) : std::nullopt;
}

void kisileri_yukle(QComboBox* kutu, const QList<cekirdek::Personel>& kisiler)
{
    // Read before clear(), which would lose the choice; the person is then looked up again by id
    // in the new list.
    const std::optional<qint64> onceki = secilen_kisi(kutu);
    const QSignalBlocker engel(kutu);
    kutu->clear();
    // The empty entry at index 0 carries no id and means that nobody is chosen.
    kutu->addItem(QString());
    for (const cekirdek::Personel& p : kisiler)
        kutu->addItem(p.brans.isEmpty() ? p.ad : u"%1 (%2)"_s.arg(p.ad, p.brans), p.kimlik);
    const int sira = onceki ? kutu->findData(QVariant::fromValue<int>(static_cast<int>(*onceki))) : -1;
    // findData gives -1 when the person is no longer listed, and so does the missing earlier
    // choice; both end at index 0, the empty entry.
    kutu->setCurrentIndex(std::max(sira, 0));
    // The box is as narrow as the row allows, and its list would be as narrow and cut names
    // in the middle; two people of one name then differ only in the cut-off branch.
    QAbstractItemView* liste = kutu->view();
    // Widest entry plus scroll bar plus the frame on both sides: 180, 16 and a frame of 1 give 198
    // pixels.
    liste->setMinimumWidth(liste->sizeHintForColumn(0) + liste->verticalScrollBar()->sizeHint().width() +
                           2 * liste->frameWidth());
}

// The windows and kinds the plan page offers, each named by window name and kind only: papers
// are tracked per plan, the dates would only crowd the box.
QList<DonemSecenegi> pencere_secenekleri(const veri::Veritabani& vt)
{
    QList<DonemSecenegi> secenekler = donem_secenekleri(vt);
    // Keeps the part before the first double space, so "Name  dates" becomes "Name". A text
    // without a double space stays whole.
    for (DonemSecenegi& secenek : secenekler)
        secenek.metin = secenek.metin.section(u"  "_s, 0, 0);
    return secenekler;
}

// The window and kind of the valid plan saved last in this school year, if any.
std::optional<std::pair<QString, cekirdek::PlanTuru>> son_kaydedilen_donem(const veri::Veritabani& vt)
{
    const hizmet::EtkinPlanlar planlar = hizmet::etkin_planlar(vt);
    const auto en_yeni = std::ranges::max_element(planlar, {}, [](const auto& plan) { return plan.second; });
    // For an empty range max_element returns the end, which must not be dereferenced.
    if (en_yeni == planlar.end())
        return std::nullopt;
    return en_yeni->first;
}

} // namespace

// The top card is built first and its box is already connected to tazele, which uses widgets of
// both tabs. That works because the box stays empty, and so sends no change, until goster fills
// it.
EvrakSayfasi::EvrakSayfasi(Uygulama& uyg_) : Sayfa(uyg_)
{
    // uret asks whatever function is held here for the folder and gives up quietly when it returns
    // an empty text.
    klasor_sec = [this](const QString& baslangic) {
        return QFileDialog::getExistingDirectory(this, u"Evrakın yazılacağı klasör"_s, baslangic);
    };
    duzen->addWidget(ust_kart_kur());
    sekmeler_ = new QTabWidget;
    sekmeler_->addTab(uretim_sekmesi_kur(), u"Evrak üretimi"_s);
    sekmeler_->addTab(teslim_sekmesi_kur(), u"Teslim çizelgesi"_s);
    duzen->addWidget(sekmeler_, 1);
}

QWidget* EvrakSayfasi::ust_kart_kur()
{
    auto* kart = new Kart({}, {}, nullptr, QMargins(18, 12, 18, 12));
    donem_kutusu_ = secim_kutusu({}, 20);
    // Remembers the choice for later visits and then loads its plan. Index -1, which an emptied
    // box reports, leaves the remembered choice alone.
    connect(donem_kutusu_, &QComboBox::currentIndexChanged, this, [this](int sira) {
        if (sira >= 0 && sira < secenekler_.size())
            secim_ = std::pair(secenekler_[sira].pencere_kodu, secenekler_[sira].tur);
        tazele();
    });
    // The chips have a container of their own, so cipleri_yaz can empty its layout completely
    // without touching the rest of the row.
    cip_alani_ = new QWidget;
    auto* cip_duzeni = new QHBoxLayout(cip_alani_);
    cip_duzeni->setContentsMargins(0, 0, 0, 0);
    cip_duzeni->setSpacing(6);
    kart->ekle(yatay({etiket(u"Dönem"_s), donem_kutusu_, cip_alani_, 1}, 10));

    plan_seridi_ = new Serit({}, SeritTuru::Uyari);
    plan_seridi_->dugme_ekle(u"Sınav Planı'na git"_s, [this] { uyg.sayfa_goster(ADIM_PLAN); });
    kart->ekle(plan_seridi_);
    return kart;
}

QWidget* EvrakSayfasi::uretim_sekmesi_kur()
{
    auto* sekme = new QWidget;
    // The layout is kept in a member because resizeEvent switches its direction between side by
    // side and stacked.
    uretim_duzeni_ = new QBoxLayout(QBoxLayout::LeftToRight, sekme);
    auto* duzen_ = uretim_duzeni_;
    duzen_->setContentsMargins(0, 12, 0, 0);
    duzen_->setSpacing(14);
    // The check boxes need their width; any spare width goes to the file names and digests.
    duzen_->addWidget(belge_karti_kur());

    auto* sonuc = new Kart(u"Son üretim"_s);
    degisiklik_seridi_ = new Serit({}, SeritTuru::Uyari);
    sonuc->ekle(degisiklik_seridi_);
    // These columns read the QVariantMap rows that uretim_bitti builds. The keys dosya, ozet and
    // tam_ozet must be spelled the same in both places; a key that differs shows an empty cell.
    const QList<Sutun> sutunlar = {
        {u"Dosya"_s, [](const Satir& s) { return s.toMap().value(u"dosya"_s); }, 300},
        {.baslik = u"İçerik özeti (SHA-256)"_s,
         .deger = [](const Satir& s) { return s.toMap().value(u"ozet"_s); },
         .ipucu = [](const Satir& s) { return s.toMap().value(u"tam_ozet"_s).toString(); },
         .uzat = true},
    };
    sonuc_tablosu_ = new Tablo(sutunlar, {.bos_metin = u"Henüz bu oturumda belge üretilmedi."_s});
    sonuc->ekle(sonuc_tablosu_, 1);
    klasor_dugmesi_ = dugme(u"Klasörü aç"_s, {}, u"klasor"_s, {}, [this] { klasoru_ac(); });
    // Stays off until a production run has finished and son_klasor_ names a folder to open.
    klasor_dugmesi_->setEnabled(false);
    sonuc->ekle(yatay({klasor_dugmesi_, 1}));
    sonuc_tablosu_->setMinimumHeight(200);
    duzen_->addWidget(sonuc, 1);
    return kaydirilabilir(sekme);
}

Kart* EvrakSayfasi::belge_karti_kur()
{
    auto* kart = new Kart(u"Üretilecek belgeler"_s,
                          u"Belgeler .docx olarak seçtiğiniz klasöre yazılır. Aynı içerik yeniden üretilirse sürüm "
                          u"numarası artmaz; kesinleşmiş plandan üretilen belge onaylı sürüm sayılır ve sonradan "
                          u"değişirse değişiklik föyü kaydedilir."_s);
    auto* izgara = new QGridLayout;
    izgara->setContentsMargins(0, 4, 0, 4);
    izgara->setHorizontalSpacing(18);
    // Two boxes to a row: the document at index 5 lands in row 2, column 1.
    for (qsizetype i = 0; i < evrak::EVRAKLAR.size(); ++i) {
        auto* kutu = new QCheckBox(evrak::EVRAKLAR[i].ad);
        kutu->setChecked(true);
        // uret looks up a box for every entry of EVRAKLAR and uses it without a null test, so each
        // document needs its entry in this map.
        belge_kutulari_.insert(evrak::EVRAKLAR[i].anahtar, kutu);
        izgara->addWidget(kutu, static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    kart->ekle(izgara);
    kart->ekle(yatay({dugme(u"Tümünü seç"_s, u"metin"_s, {}, {}, [this] { belgeleri_isaretle(true); }),
                      dugme(u"Seçimi kaldır"_s, u"metin"_s, {}, {}, [this] { belgeleri_isaretle(false); }), 1}));

    QStringList gosterimler;
    // The entries must keep the order of OGRENCI_GOSTERIMI, because uret turns the box's index
    // back into a key of that list.
    for (const hizmet::AnahtarAdi& g : hizmet::OGRENCI_GOSTERIMI)
        gosterimler.append(g.ad);
    gosterim_kutusu_ = secim_kutusu(gosterimler);
    kart->ekle(yatay({etiket(u"İlan çizelgesinde öğrenci"_s), gosterim_kutusu_, 1}));
    kart->ekle(soluk(u"Açık ad hiçbir seçenekte yayımlanmaz (KVKK)."_s, true));
    kart->duzen()->addStretch(1);
    uret_dugmesi_ = dugme(u"Klasör seç ve üret"_s, u"ana"_s, u"evrak"_s, {}, [this] { uret(); });
    // tazele switches the button on once the chosen window has a saved plan.
    uret_dugmesi_->setEnabled(false);
    kart->ekle(yatay({uret_dugmesi_, 1}));
    return kart;
}

QWidget* EvrakSayfasi::teslim_sekmesi_kur()
{
    auto* sekme = new QWidget;
    auto* sekme_duzeni = new QVBoxLayout(sekme);
    sekme_duzeni->setContentsMargins(0, 12, 0, 0);
    auto* kart = new Kart;
    sekme_duzeni->addWidget(kart);
    kart->ekle(soluk(u"Sınav sonrası komisyondan geri alınan evrak burada izlenir. Teslim süresi sınav tarihini "
                     u"izleyen ilk iş günüdür; tatil günleri sayılmaz."_s,
                     true));

    auto* arama = new AramaKutusu(u"Sınav, evrak ya da kişi ara…"_s);
    arama_kutusu = arama;
    QStringList suzgecler;
    // Same order as DURUM_SUZGECI, since teslim_tazele finds the wanted status by the box's index.
    for (const auto& [ad, durum] : DURUM_SUZGECI)
        suzgecler.append(ad);
    durum_suzgeci_ = secim_kutusu(suzgecler);
    connect(durum_suzgeci_, &QComboBox::currentIndexChanged, this, [this] { teslim_tazele(); });
    kart->ekle(yatay({arama, durum_suzgeci_}));

    TabloSecenekleri secenekler{.bos_metin = u"Bu dönemin kayıtlı planı yok ya da planda oturum yok."_s,
                                .coklu_secim = true};
    // A session has several kinds of paper, so the session id alone would not tell its rows apart;
    // the key joins it with the kind.
    secenekler.islevler.anahtar = [](const Satir& s) {
        return QVariant(QVariantList{teslim(s).oturum_id, teslim(s).evrak_turu});
    };
    secenekler.islevler.zemin = teslim_zemini;
    teslim_tablosu_ = new Tablo(teslim_sutunlari(), secenekler);
    teslim_tablosu_->aramaya_bagla(arama);
    kart->ekle(teslim_tablosu_, 1);

    veren_kutusu_ = kisi_kutusu();
    alan_kutusu_ = kisi_kutusu();
    adet_kutusu_ = new QSpinBox;
    // 0 stands for "no count given" and is shown as a dash; teslim_al then leaves the count unset
    // instead of storing 0.
    adet_kutusu_->setRange(0, 999);
    adet_kutusu_->setSpecialValueText(u"—"_s);
    adet_kutusu_->setToolTip(u"Boş bırakmak için 0"_s);
    kart->ekle(yatay({etiket(u"Teslim eden"_s), veren_kutusu_, etiket(u"Teslim alan"_s), alan_kutusu_,
                      etiket(u"Adet"_s), adet_kutusu_, 1}));

    tarih_alani_ = new TarihAlani;
    aciklama_alani_ = new QLineEdit;
    aciklama_alani_->setPlaceholderText(u"Açıklama"_s);
    kart->ekle(yatay({etiket(u"Teslim tarihi"_s), tarih_alani_, aciklama_alani_,
                      dugme(u"Seçilenleri teslim al"_s, u"ana"_s, u"onay"_s, {}, [this] { teslim_al(); }),
                      dugme(u"Teslimi geri al"_s, {}, u"geri"_s, {}, [this] { teslimi_geri_al(); })}));
    sekme_duzeni->setStretch(0, 1);
    return sekme;
}

// At a page width of 979 the cards are stacked, at 980 they stand side by side.
void EvrakSayfasi::resizeEvent(QResizeEvent* olay)
{
    Sayfa::resizeEvent(olay);
    // The document names need their width: on a narrow window the results go below them and
    // the tab scrolls, instead of both cards being cut.
    uretim_duzeni_->setDirection(width() < YAN_YANA_EN_AZ ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void EvrakSayfasi::goster()
{
    try {
        // The result is not used: the call tests whether the windows can be read at all. On a
        // refusal the strip shows the reason and the tabs are locked, and nothing below runs.
        hizmet::pencereleri_getir(vt);
    } catch (const hizmet::HizmetHatasi& hata_) {
        plan_seridi_->ayarla(hata_.ileti(), SeritTuru::Engel);
        sekmeler_->setEnabled(false);
        return;
    }
    // Undoes the lock of an earlier visit that failed.
    sekmeler_->setEnabled(true);
    // The first visit follows the plan saved last: its documents are the ones wanted next,
    // even before its window has begun. Without a plan it looks back to the latest window that
    // has started, because papers are collected after the exams. Later visits keep the choice.
    if (!secim_)
        secim_ = son_kaydedilen_donem(vt);
    if (!secim_)
        secim_ = std::pair(hizmet::varsayilan_pencere(vt, true), cekirdek::PlanTuru::OLAGAN);
    secenekler_ = pencere_secenekleri(vt);
    {
        // Without the blocker, the first item added would become current and the change handler
        // would overwrite secim_ before the remembered entry is found. It would also load a plan
        // for a passing state; tazele is called once at the end instead.
        const QSignalBlocker engel(donem_kutusu_);
        donem_kutusu_->clear();
        // The first entry is shown when the remembered choice is not among those offered.
        int hedef = 0;
        for (qsizetype i = 0; i < secenekler_.size(); ++i) {
            donem_kutusu_->addItem(secenekler_[i].metin);
            if (secenekler_[i].pencere_kodu == secim_->first && secenekler_[i].tur == secim_->second)
                hedef = static_cast<int>(i);
        }
        donem_kutusu_->setCurrentIndex(secenekler_.isEmpty() ? -1 : hedef);
    }
    kisileri_doldur();
    tazele();
}

void EvrakSayfasi::tazele()
{
    const int sira = donem_kutusu_->currentIndex();
    if (sira < 0 || sira >= secenekler_.size())
        return;
    const DonemSecenegi& secenek = secenekler_[sira];
    // Empty when this window and kind have no saved plan; the strip, the button and the delivery
    // table below all follow from that.
    plan_id_ = hizmet::son_plani_getir(vt, secenek.pencere_kodu, secenek.tur);
    plan_seridi_->ayarla(plan_id_ ? QString() : PLAN_YOK, SeritTuru::Uyari);
    uret_dugmesi_->setEnabled(plan_id_.has_value());
    teslim_tazele();
}

void EvrakSayfasi::teslim_tazele()
{
    // value() gives an empty pair for an index outside the list, such as -1, and an empty status
    // means no filter.
    const QString istenen = DURUM_SUZGECI.value(durum_suzgeci_->currentIndex()).second;
    // The condition keeps its own copy of the status because the table goes on calling it after
    // this method has returned.
    teslim_tablosu_->kosulu_ayarla(istenen.isEmpty() ? std::function<bool(const Satir&)>() : [istenen](const Satir& s) {
        return teslim(s).durum() == istenen;
    });
    // Without a plan an empty list is loaded, so that no rows of the plan shown before remain.
    teslim_tablosu_->yukle(plan_id_ ? satirlar(hizmet::teslim_cizelgesi(vt, *plan_id_)) : QList<Satir>());
    cipleri_yaz();
}

void EvrakSayfasi::cipleri_yaz()
{
    QLayout* cipler = cip_alani_->layout();
    // takeAt only takes the item out of the layout; the chip and the layout item must each be
    // deleted here or the old chips would stay on the page.
    while (QLayoutItem* oge = cipler->takeAt(0)) {
        delete oge->widget();
        delete oge;
    }
    if (!plan_id_)
        return;
    const hizmet::TeslimOzeti ozet = hizmet::teslim_ozeti(vt, *plan_id_);
    cipler->addWidget(cip(u"Plan #%1"_s.arg(*plan_id_)));
    // Coloured as done only when the two numbers agree: 3/12 stays plain, 12/12 gets the success
    // colour.
    cipler->addWidget(cip(u"%1/%2 evrak teslim alındı"_s.arg(ozet.teslim).arg(ozet.toplam),
                          ozet.teslim == ozet.toplam ? u"basari"_s : QString()));
    if (ozet.gecikti > 0)
        cipler->addWidget(cip(u"%1 gecikmiş"_s.arg(ozet.gecikti), u"engel"_s));
}

void EvrakSayfasi::kisileri_doldur()
{
    QList<cekirdek::Personel> kisiler = hizmet::personelleri_getir(vt);
    // A stable sort keeps people of the same name in the order in which the service returned them.
    std::stable_sort(kisiler.begin(), kisiler.end(),
                     [](const cekirdek::Personel& a, const cekirdek::Personel& b) { return a.ad < b.ad; });
    // Both boxes get the same list, but each keeps the person it had chosen.
    kisileri_yukle(veren_kutusu_, kisiler);
    kisileri_yukle(alan_kutusu_, kisiler);
}

void EvrakSayfasi::belgeleri_isaretle(bool durum)
{
    // as_const keeps the loop from detaching, and so copying, the shared container.
    for (QCheckBox* kutu : std::as_const(belge_kutulari_))
        kutu->setChecked(durum);
}

void EvrakSayfasi::uret()
{
    // The flag and not the button keeps a second job out: tazele can switch the button on again
    // when the user changes the window during a run.
    if (uretim_suruyor_)
        return;
    if (!plan_id_) {
        ileti().uyari(u"Plan yok"_s, u"Önce Sınav Planı adımında planı kaydedin."_s);
        return;
    }
    QStringList secim;
    // Walks EVRAKLAR and not the map of boxes, so the chosen keys come in the order of the
    // document list.
    for (const evrak::EvrakTuru& tur : evrak::EVRAKLAR) {
        if (belge_kutulari_.value(tur.anahtar)->isChecked())
            secim.append(tur.anahtar);
    }
    if (secim.isEmpty()) {
        ileti().uyari(u"Seçim yok"_s, u"En az bir belge seçin."_s);
        return;
    }
    const QString klasor = klasor_sec(uyg.ayarlar().value(SON_KLASOR, QDir::homePath()).toString());
    if (klasor.isEmpty())
        return;

    // The id is copied because the user may choose another window while the job runs; the result
    // must still be compared with the plan it was made from.
    const qint64 plan = *plan_id_;
    // Taken before the job starts. Taken afterwards, it would already hold the new notes and
    // uretim_bitti would find no difference.
    const DegisiklikKumesi onceki = degisiklikler(vt, plan);
    const QString gosterim = hizmet::OGRENCI_GOSTERIMI.value(gosterim_kutusu_->currentIndex()).anahtar;
    uyg.ayarlar().setValue(SON_KLASOR, klasor);

    // From here on the flag, the button and the busy display are released only by the two end
    // handlers, so each of them has to undo all three.
    uretim_suruyor_ = true;
    uret_dugmesi_->setEnabled(false);
    uyg.mesgul_ac(u"Belgeler üretiliyor…"_s);
    // The job writes files and version records on its own copy of the database object (a path):
    // the window and its object may be gone before it ends.
    arka_planda(
        this,
        [vt_ = vt, plan, klasor, secim, gosterim] { return evrak::evrak_uret(vt_, plan, klasor, secim, gosterim); },
        [this, klasor, plan, onceki](const QList<evrak::UretilenEvrak>& uretilenler) {
            uretim_bitti(klasor, plan, onceki, uretilenler);
        },
        [this](const std::exception_ptr& hata_) { uretim_hatasi(hata_); });
}

// Releases the page first, so it can be used again whatever the error was, and then sorts the
// error by its type.
void EvrakSayfasi::uretim_hatasi(const std::exception_ptr& hata_)
{
    uretim_suruyor_ = false;
    // Asks for the current plan and not the one the job used, since the window may have been
    // changed meanwhile.
    uret_dugmesi_->setEnabled(plan_id_.has_value());
    uyg.mesgul_kapat();
    try {
        // An exception_ptr does not show its type; throwing it again lets the handlers tell
        // service and file errors, which get a message on the page, from unexpected ones.
        std::rethrow_exception(hata_);
    } catch (const hizmet::HizmetHatasi& h) {
        hata(u"Evrak üretilemedi"_s, h);
    } catch (const cekirdek::DosyaHatasi& h) {
        hata(u"Evrak üretilemedi"_s, h);
    } catch (...) {
        uyg.beklenmeyen_hata(std::current_exception());
    }
}

void EvrakSayfasi::uretim_bitti(const QString& klasor, qint64 plan, const DegisiklikKumesi& onceki,
                                const QList<evrak::UretilenEvrak>& uretilenler)
{
    uretim_suruyor_ = false;
    uret_dugmesi_->setEnabled(plan_id_.has_value());
    uyg.mesgul_kapat();
    son_klasor_ = klasor;
    klasor_dugmesi_->setEnabled(true);
    QList<Satir> satirlar_;
    // The table shows the first 32 characters of the digest and an ellipsis; the whole digest goes
    // into tam_ozet for the tool tip.
    for (const evrak::UretilenEvrak& u : uretilenler)
        satirlar_.append(QVariantMap{
            {u"dosya"_s, QFileInfo(u.yol).fileName()}, {u"ozet"_s, u.ozet.left(32) + u"…"_s}, {u"tam_ozet"_s, u.ozet}});
    sonuc_tablosu_->yukle(satirlar_, false);

    QStringList yeni_notlar;
    // Reports only pairs missing from the earlier set: with version 1 of a kind noted before and
    // versions 1 and 2 now, only version 2 is named. Notes of earlier runs are not repeated.
    for (const auto& [tur, surum] : degisiklikler(vt, plan)) {
        if (!onceki.contains({tur, surum}))
            yeni_notlar.append(u"%1 (sürüm %2)"_s.arg(belge_adi(tur)).arg(surum));
    }
    degisiklik_seridi_->ayarla(yeni_notlar.isEmpty()
                                   ? QString()
                                   : u"Onaylı belge değişti: "_s + yeni_notlar.join(u"; "_s) +
                                         u". İmzalanmış eski çıktıların yerine yeni sürümü imzaya sunun; değişiklik "
                                         u"föyü belge geçmişine kaydedildi."_s,
                               SeritTuru::Uyari);
    // The button in the notice may be pressed after the page is gone; the QPointer is then null
    // and the click does nothing.
    bildir(u"%1 belge %2 klasörüne yazıldı."_s.arg(uretilenler.size()).arg(QDir::toNativeSeparators(klasor)),
           u"Klasörü aç"_s, [sayfa = QPointer<EvrakSayfasi>(this)] {
               if (sayfa)
                   sayfa->klasoru_ac();
           });
}

void EvrakSayfasi::klasoru_ac()
{
    // Unset until the first run has finished, so there may be no folder to open yet.
    if (son_klasor_)
        QDesktopServices::openUrl(QUrl::fromLocalFile(*son_klasor_));
}

void EvrakSayfasi::teslim_al()
{
    const QList<Satir> secili = teslim_tablosu_->secili_satirlar();
    if (secili.isEmpty()) {
        ileti().uyari(u"Seçim yok"_s, u"Çizelgeden evrak satırı seçin (birden çok satır seçilebilir)."_s);
        return;
    }
    // One input serves the whole selection: every selected paper gets the same two people, date,
    // note and count.
    hizmet::TeslimGirdisi girdi{.teslim_eden = secilen_kisi(veren_kutusu_),
                                .teslim_alan = secilen_kisi(alan_kutusu_),
                                .aciklama = aciklama_alani_->text().trimmed(),
                                .tarih = tarih_alani_->tarih()};
    // Also catches a name that was typed but matches no entry, because secilen_kisi returns
    // nothing for it.
    if (!girdi.teslim_eden || !girdi.teslim_alan) {
        ileti().uyari(u"Görevli seçilmedi"_s, u"Teslim eden ve teslim alan görevliyi seçin."_s);
        return;
    }
    if (adet_kutusu_->value() > 0)
        girdi.adet = adet_kutusu_->value();
    // Capturing by reference works because toplu_isle runs the operation for all rows before it
    // returns.
    toplu_isle(
        secili, [&](const hizmet::TeslimSatiri& t) { hizmet::teslim_kaydet(vt, t.oturum_id, t.evrak_turu, girdi); },
        u"Teslim kaydedilemedi"_s, u"evrak teslim alındı"_s);
}

void EvrakSayfasi::teslimi_geri_al()
{
    QList<Satir> alinanlar = teslim_tablosu_->secili_satirlar();
    // Papers not yet handed in are dropped from the selection without a message: with five rows
    // selected and two of them delivered, those two are withdrawn. Only when none is left does the
    // user get a notice.
    alinanlar.removeIf([](const Satir& s) { return !teslim(s).teslim_edildi_mi(); });
    if (alinanlar.isEmpty()) {
        ileti().bilgi(u"Kayıt yok"_s, u"Seçili satırlarda teslim kaydı bulunmuyor."_s);
        return;
    }
    toplu_isle(
        alinanlar, [&](const hizmet::TeslimSatiri& t) { hizmet::teslim_geri_al(vt, t.oturum_id, t.evrak_turu); },
        u"Teslim geri alınamadı"_s, u"teslim kaydı geri alındı"_s);
}

// Batch operations stop at the first refusal; the rows done before it stay done and the
// message says how many.
void EvrakSayfasi::toplu_isle(const QList<Satir>& satirlar_,
                              const std::function<void(const hizmet::TeslimSatiri&)>& islem,
                              const QString& hata_basligi, const QString& ne)
{
    int yapilan = 0;
    try {
        for (const Satir& satir : satirlar_) {
            islem(teslim(satir));
            // Counted only after the operation succeeded. If the third of five rows is refused,
            // yapilan is 2 and the last two are not tried.
            ++yapilan;
        }
    } catch (const hizmet::HizmetHatasi& h) {
        // The table is reloaded before the message, so it already shows the rows that were stored.
        // The loop works on the caller's own list, which the reload does not change.
        teslim_tazele();
        hata(hata_basligi, kismi_ileti(h, yapilan, ne));
        return;
    }
    teslim_tazele();
    bildir(u"%1 %2."_s.arg(yapilan).arg(ne));
}

} // namespace arayuz::sayfalar
