#include "arayuz/takvim.h"

#include "arayuz/bilesenler.h"
#include "arayuz/palet.h"
#include "cekirdek/metin.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace arayuz {

const QStringList GUN_KISALTMALARI = {u"Pzt"_s, u"Sal"_s, u"Çar"_s, u"Per"_s, u"Cum"_s, u"Cmt"_s, u"Paz"_s};

namespace {

constexpr int SECIM_PAYI = 40;
constexpr int IZGARA_ARASI = 6;
/// A drag this close to an edge of the visible grid scrolls it by a step, repeated while the
/// pointer stays there.
constexpr int KENAR_PAYI = 40;
constexpr int KAYDIRMA_ADIMI = 24;
constexpr int KAYDIRMA_ARALIGI_MS = 40;

bool hafta_sonu_mu(const QDate& gun)
{
    return gun.dayOfWeek() >= Qt::Saturday;
}

/// Room around a card's lines, and the widest border a card gets (when selected), so that
/// selecting a card never changes its height.
constexpr int KART_YATAY_PAY = 8;
constexpr int KART_DIKEY_PAY = 5;
constexpr int KART_KENAR_EN_COK = 2;
constexpr int KART_SATIR_ARASI = 1;
/// A one-line card's padding around its line.
constexpr int KISA_KART_DIKEY_PAY = 1;
constexpr int KISA_KART_YATAY_PAY = 5;
/// Least height of a fitted calendar's cell, enough for one one-line card.
constexpr int SIGAN_HUCRE_EN_AZ = 26;
constexpr qreal SOLUK_OPAKLIK = 0.35;

QFont baslik_yazisi(QFont yazi)
{
    yazi.setPointSizeF(9);
    yazi.setWeight(QFont::DemiBold);
    return yazi;
}

QFont alt_yazi(QFont yazi)
{
    yazi.setPointSizeF(8);
    return yazi;
}

/// A line cut with "…" to the width it gets. A wrapping label would make the layout measure its
/// height for every width, which is most of the cost of a large calendar; the tooltip carries
/// the whole text.
class KisaltilanEtiket : public QLabel {
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* olay) override
    {
        // The frame (border and background of the style sheet) without QLabel's own text.
        QFrame::paintEvent(olay);
        QPainter boyaci(this);
        boyaci.setPen(palette().color(foregroundRole()));
        const QRect alan = contentsRect();
        boyaci.drawText(alan, Qt::AlignLeft | Qt::AlignVCenter,
                        fontMetrics().elidedText(text(), Qt::ElideRight, alan.width()));
    }
};

/// Markers come from course names: plain text, never markup.
QLabel* kisaltilan_etiket(const QString& metin, const QString& ad)
{
    auto* e = new KisaltilanEtiket(metin);
    e->setObjectName(ad);
    e->setTextFormat(Qt::PlainText);
    return e;
}

/// The card's tip, also on the markers of the rows it runs into; the title when it has none.
QString kart_ipucu(const KartKaydi& kart)
{
    return duz_ipucu(kart.ipucu.isEmpty() ? kart.baslik : kart.ipucu);
}

QString oturum_anahtari(const QMimeData* veri)
{
    return QString::fromUtf8(veri->data(QString::fromLatin1(MIME_TURU)));
}

bool bizim_mi(const QMimeData* veri)
{
    return veri != nullptr && veri->hasFormat(QString::fromLatin1(MIME_TURU));
}

} // namespace

Hucre::Hucre(const QDate& tarih, const QTime& saat, SurukleBirakTakvim* takvim)
    : tarih_(tarih), saat_(saat), takvim_(takvim), duzen_(new QGridLayout(this))
{
    setObjectName(u"Hucre"_s);
    setProperty("hafta_sonu", hafta_sonu_mu(tarih));
    setProperty("hedef", false);
    setAcceptDrops(true);
    duzen_->setContentsMargins(5, 5, 5, 5);
    duzen_->setSpacing(4);
    duzen_->setAlignment(Qt::AlignTop);
}

QSize Hucre::minimumSizeHint() const
{
    // Never smaller than its contents: a crowded cell grows and the calendar scrolls. A fixed
    // minimum height would win over the contents and squeeze the cards on top of each other.
    return QFrame::minimumSizeHint().expandedTo(QSize(0, takvim_->sigdirildi_mi() ? SIGAN_HUCRE_EN_AZ : HUCRE_EN_AZ));
}

void Hucre::ekle(QWidget* oge)
{
    oge->setParent(this);
    ogeler_.append(oge);
    diz(sutun_);
}

void Hucre::diz(int sutun)
{
    sutun_ = std::max(sutun, 1);
    while (QLayoutItem* oge = duzen_->takeAt(0))
        delete oge;
    // A widget taken to another cell or away for deletion leaves the cell by its parent.
    ogeler_.removeIf([this](const QPointer<QWidget>& oge) { return oge.isNull() || oge->parentWidget() != this; });
    int sira = 0;
    for (QWidget* oge : std::as_const(ogeler_)) {
        if (!oge->isVisibleTo(this))
            continue;
        duzen_->addWidget(oge, sira / sutun_, sira % sutun_);
        ++sira;
    }
    for (int s = 0; s < duzen_->columnCount(); ++s)
        duzen_->setColumnStretch(s, s < sutun_ ? 1 : 0);
    const int pay = takvim_->sigdirildi_mi() ? 2 : 5;
    duzen_->setContentsMargins(pay, pay, pay, pay);
    duzen_->setSpacing(takvim_->sigdirildi_mi() ? 2 : 4);
    // The grid measures the cell now, not when the posted layout request arrives.
    updateGeometry();
}

int Hucre::gorunen_sayisi() const
{
    return static_cast<int>(std::count_if(ogeler_.begin(), ogeler_.end(), [this](const QPointer<QWidget>& oge) {
        return !oge.isNull() && oge->parentWidget() == this && oge->isVisibleTo(this);
    }));
}

void Hucre::dragEnterEvent(QDragEnterEvent* olay)
{
    if (!bizim_mi(olay->mimeData())) {
        olay->ignore();
        return;
    }
    olay->acceptProposedAction();
    turu_ayarla(this, "hedef", true);
}

void Hucre::dragMoveEvent(QDragMoveEvent* olay)
{
    if (!bizim_mi(olay->mimeData())) {
        olay->ignore();
        return;
    }
    olay->acceptProposedAction();
    takvim_->surukleme_surdu(mapTo(takvim_->viewport(), olay->position().toPoint()));
}

void Hucre::dragLeaveEvent(QDragLeaveEvent*)
{
    turu_ayarla(this, "hedef", false);
    takvim_->surukleme_durdu();
}

void Hucre::dropEvent(QDropEvent* olay)
{
    turu_ayarla(this, "hedef", false);
    takvim_->surukleme_durdu();
    if (!bizim_mi(olay->mimeData())) {
        olay->ignore();
        return;
    }
    const QString anahtar = oturum_anahtari(olay->mimeData());
    olay->acceptProposedAction();
    takvim_->birakildi(anahtar, tarih_, saat_);
}

namespace {

/// The title without the marker it may end with.
QString isaretsiz(const KartKaydi& kart)
{
    return kart.isaret.isEmpty() || !kart.baslik.endsWith(kart.isaret) ? kart.baslik
                                                                       : kart.baslik.chopped(kart.isaret.size());
}

} // namespace

OturumKarti::OturumKarti(const KartKaydi& kart, SurukleBirakTakvim* takvim)
    : anahtar_(kart.anahtar), kalan_ek_(kart.isaret + (kart.kilitli ? u" ✓"_s : QString())), alt_(kart.alt),
      kilitli_(kart.kilitli), takvim_(takvim)
{
    baslik_ = isaretsiz(kart) + kalan_ek_;
    if (!kart.kisa_alt.isEmpty())
        kisa_ek_ = kart.kisa_isaret + (kart.kilitli ? u" ✓"_s : QString()) + u" · "_s + kart.kisa_alt;
    setObjectName(u"OturumKarti"_s);
    setProperty("tur", kart.tur);
    setProperty("kilitli", kart.kilitli);
    setProperty("secili", false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setToolTip(kart_ipucu(kart));
    setCursor(kart.kilitli ? Qt::ForbiddenCursor : Qt::OpenHandCursor);
}

QSize OturumKarti::sizeHint() const
{
    int yukseklik = QFontMetrics(baslik_yazisi(font())).height();
    if (!alt_.isEmpty() && !kisa_mi())
        yukseklik += KART_SATIR_ARASI + QFontMetrics(alt_yazi(font())).height();
    // No width of its own: the day column decides it and the lines are cut to fit.
    return {0, yukseklik + 2 * (dikey_pay() + KART_KENAR_EN_COK)};
}

bool OturumKarti::kisa_mi() const
{
    return takvim_ != nullptr && takvim_->kisa_mi();
}

int OturumKarti::dikey_pay() const
{
    return kisa_mi() ? KISA_KART_DIKEY_PAY : KART_DIKEY_PAY;
}

QString OturumKarti::gorunen_baslik(int genislik) const
{
    const QString ad = baslik_.chopped(kalan_ek_.size());
    const QString& ek = kisa_mi() && !kisa_ek_.isEmpty() ? kisa_ek_ : kalan_ek_;
    const QString metin = ad + ek;
    const QFontMetrics olcu(baslik_yazisi(font()));
    if (ek.isEmpty() || olcu.horizontalAdvance(metin) <= genislik)
        return olcu.elidedText(metin, Qt::ElideRight, genislik);
    // A long title would lose the practical and lock marks to the ellipsis, and with them what
    // tells two sessions of one course apart; the course name gives way instead.
    return olcu.elidedText(ad, Qt::ElideRight, genislik - olcu.horizontalAdvance(ek)) + ek;
}

void OturumKarti::paintEvent(QPaintEvent*)
{
    // The card paints itself instead of holding labels and taking its box from the style sheet:
    // a plan has hundreds of cards, and a styled widget per card and line made showing the
    // calendar slow. Texts are drawn as plain text.
    QPainter boyaci(this);
    boyaci.setRenderHint(QPainter::Antialiasing);
    const bool secili = property("secili").toBool();
    const bool uygulama = property("tur").toString() == u"uygulama"_s;
    const bool eslesen = arama_ == Arama::Eslesen || arama_ == Arama::Gecerli;
    // Dimmed rather than hidden: the cards that do not match still show how full the days are.
    if (arama_ == Arama::Soluk)
        boyaci.setOpacity(SOLUK_OPAKLIK);
    // A locked card takes the muted ground; a practical one keeps its green frame, so that it still
    // stands apart from the written session of the same course on a final plan.
    const QColor zemin = renk(eslesen    ? u"uyari_zemin"
                              : kilitli_ ? u"pasif_zemin"
                              : uygulama ? u"basari_zemin"
                                         : u"chip");
    const QColor kenar = secili     ? renk(u"kenar")
                         : eslesen  ? renk(u"uyari")
                         : uygulama ? renk(u"takvim_uygulama_kenar")
                         : kilitli_ ? renk(u"takvim_kilit_kenar")
                                    : renk(u"takvim_kart_kenar");
    const qreal kalinlik = secili || arama_ == Arama::Gecerli ? 2.0 : 1.0;
    boyaci.setPen(QPen(kenar, kalinlik));
    boyaci.setBrush(zemin);
    boyaci.drawRoundedRect(QRectF(rect()).adjusted(kalinlik / 2, kalinlik / 2, -kalinlik / 2, -kalinlik / 2), 7, 7);

    const int yatay = kisa_mi() ? KISA_KART_YATAY_PAY : KART_YATAY_PAY;
    QRect alan = rect().adjusted(yatay + KART_KENAR_EN_COK, dikey_pay() + KART_KENAR_EN_COK, -yatay - KART_KENAR_EN_COK,
                                 -dikey_pay() - KART_KENAR_EN_COK);
    const auto satir = [&](const QString& metin, const QFont& yazi, const QColor& renk_) {
        const QFontMetrics olcu(yazi);
        boyaci.setFont(yazi);
        boyaci.setPen(renk_);
        boyaci.drawText(alan.left(), alan.top() + olcu.ascent(), olcu.elidedText(metin, Qt::ElideRight, alan.width()));
        alan.setTop(alan.top() + olcu.height() + KART_SATIR_ARASI);
    };
    satir(gorunen_baslik(alan.width()), baslik_yazisi(font()), palette().color(QPalette::WindowText));
    if (!alt_.isEmpty() && !kisa_mi())
        satir(alt_, alt_yazi(font()), renk(u"soluk"));
}

void OturumKarti::arama_yap(Arama durum)
{
    if (arama_ == durum)
        return;
    arama_ = durum;
    update();
}

void OturumKarti::secili_yap(bool secili)
{
    // The card paints its own frame, so a repaint shows the mark; no re-polish is needed.
    setProperty("secili", secili);
    update();
}

void OturumKarti::mousePressEvent(QMouseEvent* olay)
{
    if (olay->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(olay);
        return;
    }
    basma_noktasi_ = olay->position().toPoint();
}

void OturumKarti::mouseMoveEvent(QMouseEvent* olay)
{
    if (!(olay->buttons() & Qt::LeftButton) || !basma_noktasi_)
        return;
    const QPoint konum = olay->position().toPoint();
    if ((konum - *basma_noktasi_).manhattanLength() < QApplication::startDragDistance())
        return;
    basma_noktasi_.reset();
    // A locked card is dragged like any other: the page refuses the drop with the reason, which
    // the forbidden cursor alone would not give.
    surukle(konum);
}

void OturumKarti::surukle(const QPoint& tutma_noktasi)
{
    auto* veri = new QMimeData;
    veri->setData(QString::fromLatin1(MIME_TURU), anahtar_.toUtf8());
    auto* surukleme = new QDrag(this);
    surukleme->setMimeData(veri);
    surukleme->setPixmap(grab());
    surukleme->setHotSpot(tutma_noktasi);
    // Runs a nested event loop; the drop callback may build a new calendar meanwhile, which is
    // why the owner deletes the old one only later.
    surukleme->exec(Qt::MoveAction);
}

void OturumKarti::mouseReleaseEvent(QMouseEvent* olay)
{
    if (olay->button() == Qt::LeftButton && basma_noktasi_) {
        basma_noktasi_.reset();
        takvim_->secildi(anahtar_);
        return;
    }
    basma_noktasi_.reset();
    QFrame::mouseReleaseEvent(olay);
}

SurukleBirakTakvim::SurukleBirakTakvim(QList<QDate> gunler, QList<QTime> saatler, QList<KartKaydi> kartlar,
                                       Birakinca birakinca, Secilince secilince, QWidget* parent)
    : QScrollArea(parent), gunler_(std::move(gunler)), saatler_(std::move(saatler)), kayitlar_(std::move(kartlar)),
      birakinca_(std::move(birakinca)), secilince_(std::move(secilince))
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    izgarayi_kur();
    basliklari_kur();
    for (const KartKaydi& kayit : kayitlar_)
        karti_yerlestir(kayit);
    kenar_zamanlayici_.setInterval(KAYDIRMA_ARALIGI_MS);
    connect(&kenar_zamanlayici_, &QTimer::timeout, this, &SurukleBirakTakvim::kenara_kaydir);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &SurukleBirakTakvim::basliklari_yerlestir);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &SurukleBirakTakvim::basliklari_yerlestir);
}

void SurukleBirakTakvim::izgarayi_kur()
{
    auto* izgara = new QWidget;
    izgara->setObjectName(u"TakvimIzgara"_s);
    auto* duzen = new QGridLayout(izgara);
    duzen->setContentsMargins(0, 0, 4, 4);
    duzen->setSpacing(IZGARA_ARASI);
    for (int g = 0; g < gunler_.size(); ++g)
        duzen->setColumnMinimumWidth(g, SUTUN_GENISLIGI);
    for (int s = 0; s < saatler_.size(); ++s) {
        for (int g = 0; g < gunler_.size(); ++g) {
            auto* h = new Hucre(gunler_[g], saatler_[s], this);
            hucreler_[{gunler_[g], saatler_[s]}] = h;
            duzen->addWidget(h, s, g);
            // The headers follow the cells wherever the layout puts them; a fitted calendar may
            // hide the first column.
            h->installEventFilter(this);
        }
    }
    // Spare room goes below and to the right, so the grid stays packed at the top left.
    duzen->setRowStretch(static_cast<int>(saatler_.size()), 1);
    duzen->setColumnStretch(static_cast<int>(gunler_.size()), 1);
    setWidget(izgara);
}

void SurukleBirakTakvim::basliklari_kur()
{
    gun_seridi_ = new QWidget(this);
    saat_seridi_ = new QWidget(this);
    for (const QDate& gun : gunler_) {
        auto* baslik =
            new QLabel(GUN_KISALTMALARI[gun.dayOfWeek() - 1] + u"  "_s + gun.toString(u"dd.MM"_s), gun_seridi_);
        baslik->setObjectName(u"TakvimGun"_s);
        baslik->setAlignment(Qt::AlignCenter);
        baslik->setProperty("hafta_sonu", hafta_sonu_mu(gun));
        gun_basliklari_.append(baslik);
    }
    for (const QTime& saat : saatler_) {
        auto* etiket_ = new QLabel(saat.toString(u"HH:mm"_s), saat_seridi_);
        etiket_->setObjectName(u"TakvimSaat"_s);
        etiket_->setAlignment(Qt::AlignTop | Qt::AlignRight);
        saat_etiketleri_.append(etiket_);
    }
    // The style sheet gives the headers their padding, so their height is known only once
    // polished.
    int yukseklik = 0;
    for (QLabel* baslik : gun_basliklari_) {
        baslik->ensurePolished();
        yukseklik = std::max(yukseklik, baslik->sizeHint().height());
    }
    setViewportMargins(SAAT_SUTUNU_EN_AZ + IZGARA_ARASI, yukseklik > 0 ? yukseklik + IZGARA_ARASI : 0, 0, 0);
}

void SurukleBirakTakvim::tatil_isaretle(const QDate& tarih, const QString& aciklama)
{
    const qsizetype sira = gunler_.indexOf(tarih);
    if (sira < 0)
        return;
    const QString ipucu =
        u"Tatil günü: %1\nBu güne sınav konamaz."_s.arg(aciklama.isEmpty() ? u"açıklama girilmemiş"_s : aciklama);
    QLabel* baslik = gun_basliklari_[sira];
    baslik->setText(baslik->text() + u" • tatil"_s);
    baslik->setToolTip(duz_ipucu(ipucu));
    turu_ayarla(baslik, "tatil", true);
    for (const QTime& saat : saatler_) {
        Hucre* h = hucre(tarih, saat);
        h->setToolTip(duz_ipucu(ipucu));
        turu_ayarla(h, "tatil", true);
    }
}

void SurukleBirakTakvim::basliklari_yerlestir()
{
    const QRect alan = viewport()->geometry();
    const int ust = alan.top() - IZGARA_ARASI;
    const int sol = alan.left() - IZGARA_ARASI;
    gun_seridi_->setGeometry(alan.left(), 0, alan.width(), std::max(ust, 0));
    saat_seridi_->setGeometry(0, alan.top(), std::max(sol, 0), alan.height());
    const auto ilk = std::find_if(gunler_.begin(), gunler_.end(), [this](const QDate& g) { return gun_gorunur_mu(g); });
    if (ilk == gunler_.end() || saatler_.isEmpty())
        return;
    for (int g = 0; g < gunler_.size(); ++g) {
        const Hucre* h = hucre(gunler_[g], saatler_.first());
        gun_basliklari_[g]->setGeometry(h->mapTo(viewport(), QPoint(0, 0)).x(), 0, h->width(), ust);
    }
    for (int s = 0; s < saatler_.size(); ++s) {
        const Hucre* h = hucre(*ilk, saatler_[s]);
        saat_etiketleri_[s]->setGeometry(0, h->mapTo(viewport(), QPoint(0, 0)).y(), sol, h->height());
    }
}

void SurukleBirakTakvim::resizeEvent(QResizeEvent* olay)
{
    QScrollArea::resizeEvent(olay);
    if (sigdir_)
        hucreleri_diz();
    basliklari_yerlestir();
}

void SurukleBirakTakvim::kisa_yap(bool kisa)
{
    if (kisa_ == kisa)
        return;
    kisa_ = kisa;
    duzeni_tazele();
}

void SurukleBirakTakvim::sigdir(bool sigdir)
{
    if (sigdir_ == sigdir)
        return;
    sigdir_ = sigdir;
    duzeni_tazele();
}

void SurukleBirakTakvim::duzeni_tazele()
{
    for (OturumKarti* k : std::as_const(kartlar_)) {
        k->updateGeometry();
        k->update();
    }
    for (QWidget* isaret : std::as_const(suren_isaretleri_))
        isaret->setVisible(!kisa_);
    const auto [ilk, son] = std::minmax_element(
        kayitlar_.begin(), kayitlar_.end(), [](const KartKaydi& a, const KartKaydi& b) { return a.tarih < b.tarih; });
    sinav_gunleri_ = kayitlar_.isEmpty() ? std::pair<QDate, QDate>() : std::pair(ilk->tarih, son->tarih);
    auto* izgara = static_cast<QGridLayout*>(widget()->layout());
    for (int g = 0; g < gunler_.size(); ++g) {
        const bool gorunur = gun_gorunur_mu(gunler_[g]);
        for (const QTime& saat : saatler_)
            hucre(gunler_[g], saat)->setVisible(gorunur);
        gun_basliklari_[g]->setVisible(gorunur);
        izgara->setColumnMinimumWidth(g, sigdir_ ? 0 : SUTUN_GENISLIGI);
        izgara->setColumnStretch(g, sigdir_ && gorunur ? 1 : 0);
    }
    izgara->setColumnStretch(static_cast<int>(gunler_.size()), sigdir_ ? 0 : 1);
    setHorizontalScrollBarPolicy(sigdir_ ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    hucreleri_diz();
}

bool SurukleBirakTakvim::gun_gorunur_mu(const QDate& gun) const
{
    return !sigdir_ || sinav_gunleri_.first.isNull() || (gun >= sinav_gunleri_.first && gun <= sinav_gunleri_.second);
}

void SurukleBirakTakvim::hucreleri_diz()
{
    const auto gun_sayisi = static_cast<int>(
        std::count_if(gunler_.begin(), gunler_.end(), [this](const QDate& g) { return gun_gorunur_mu(g); }));
    const int gun_genisligi = gun_sayisi == 0 ? 0 : (viewport()->width() - IZGARA_ARASI * gun_sayisi) / gun_sayisi;
    const int en_cok = sigdir_ ? std::max(1, gun_genisligi / SIGAN_KART_EN_AZ) : 1;
    // The lines the cells of each slot hold, one card a line: a cell with more cards sets them
    // side by side. The tallest slot gives up a line while the grid does not fit, as long as its
    // fullest cell still has room beside; cards alone in their column read best.
    QList<int> en_kalabalik(saatler_.size(), 1);
    for (int s = 0; s < saatler_.size(); ++s) {
        for (const QDate& gun : gunler_)
            en_kalabalik[s] = std::max(en_kalabalik[s], hucre(gun, saatler_[s])->gorunen_sayisi());
    }
    QList<int> satirlar = en_kalabalik;
    const auto sigdi_mi = [&] {
        for (int s = 0; s < saatler_.size(); ++s) {
            for (const QDate& gun : gunler_) {
                Hucre* h = hucre(gun, saatler_[s]);
                h->diz((h->gorunen_sayisi() + satirlar[s] - 1) / satirlar[s]);
            }
        }
        widget()->layout()->activate();
        return widget()->layout()->minimumSize().height() <= viewport()->height();
    };
    while (!sigdi_mi() && sigdir_) {
        int en_uzun = -1;
        for (int s = 0; s < satirlar.size(); ++s) {
            const bool yer_var = satirlar[s] > 1 && (en_kalabalik[s] + satirlar[s] - 2) / (satirlar[s] - 1) <= en_cok;
            if (yer_var && (en_uzun < 0 || satirlar[s] > satirlar[en_uzun]))
                en_uzun = s;
        }
        if (en_uzun < 0)
            break;
        --satirlar[en_uzun];
    }
}

bool SurukleBirakTakvim::eventFilter(QObject* nesne, QEvent* olay)
{
    if (olay->type() == QEvent::Move || olay->type() == QEvent::Resize)
        basliklari_yerlestir();
    return QScrollArea::eventFilter(nesne, olay);
}

void SurukleBirakTakvim::surukleme_surdu(const QPoint& konum)
{
    surukleme_konumu_ = konum;
    kenara_kaydir();
}

void SurukleBirakTakvim::surukleme_durdu()
{
    kenar_zamanlayici_.stop();
}

void SurukleBirakTakvim::kenara_kaydir()
{
    const QRect alan = viewport()->rect();
    const QPoint& p = surukleme_konumu_;
    const auto adim = [](int uzaklik_bas, int uzaklik_son) {
        return uzaklik_bas < KENAR_PAYI ? -KAYDIRMA_ADIMI : uzaklik_son < KENAR_PAYI ? KAYDIRMA_ADIMI : 0;
    };
    const int yatay = adim(p.x() - alan.left(), alan.right() - p.x());
    const int dikey = adim(p.y() - alan.top(), alan.bottom() - p.y());
    if (yatay == 0 && dikey == 0) {
        kenar_zamanlayici_.stop();
        return;
    }
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + yatay);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dikey);
    if (!kenar_zamanlayici_.isActive())
        kenar_zamanlayici_.start();
}

void SurukleBirakTakvim::karti_yerlestir(const KartKaydi& kayit)
{
    Hucre* yer = hucre(kayit.tarih, kayit.saat);
    if (yer == nullptr)
        return;
    auto* k = new OturumKarti(kayit, this);
    yer->ekle(k);
    kartlar_.insert(kayit.anahtar, k);
    for (const QTime& suren : kayit.suren_saatler) {
        if (Hucre* sonraki = hucre(kayit.tarih, suren)) {
            QLabel* isaret = kisaltilan_etiket(u"↳ "_s + kayit.baslik + u" sürüyor"_s, u"Suren"_s);
            isaret->setToolTip(kart_ipucu(kayit));
            isaret->setVisible(!kisa_);
            sonraki->ekle(isaret);
            suren_isaretleri_.insert(kayit.anahtar, isaret);
        }
    }
}

void SurukleBirakTakvim::karti_kaldir(const QString& anahtar)
{
    QList<QWidget*> ogeler = suren_isaretleri_.values(anahtar);
    suren_isaretleri_.remove(anahtar);
    if (OturumKarti* k = kartlar_.take(anahtar))
        ogeler.append(k);
    // The card may be the one whose drag is still running the drop: it goes only once control
    // is back in the main event loop.
    for (QWidget* oge : ogeler) {
        oge->hide();
        oge->setParent(nullptr);
        oge->deleteLater();
    }
}

void SurukleBirakTakvim::kartlari_degistir(const QList<KartKaydi>& kartlar)
{
    const auto sonra = qScopeGuard([this] {
        // The days of a fitted calendar follow the sessions.
        if (sigdir_)
            duzeni_tazele();
    });
    for (const KartKaydi& yeni : kartlar) {
        const auto eski = std::find_if(kayitlar_.begin(), kayitlar_.end(),
                                       [&yeni](const KartKaydi& k) { return k.anahtar == yeni.anahtar; });
        if (eski == kayitlar_.end())
            continue;
        karti_kaldir(yeni.anahtar);
        *eski = yeni;
        karti_yerlestir(yeni);
        if (OturumKarti* k = kart(yeni.anahtar); k && secili_ == yeni.anahtar)
            k->secili_yap(true);
    }
}

Hucre* SurukleBirakTakvim::hucre(const QDate& tarih, const QTime& saat) const
{
    const auto bulunan = hucreler_.find({tarih, saat});
    return bulunan == hucreler_.end() ? nullptr : bulunan->second;
}

void SurukleBirakTakvim::birakildi(const QString& anahtar, const QDate& tarih, const QTime& saat)
{
    birakinca_(anahtar, tarih, saat);
}

void SurukleBirakTakvim::secildi(const QString& anahtar)
{
    secimi_goster(anahtar);
    if (secilince_)
        secilince_(anahtar);
}

void SurukleBirakTakvim::secimi_goster(const std::optional<QString>& anahtar)
{
    if (secili_) {
        if (OturumKarti* eski = kart(*secili_))
            eski->secili_yap(false);
    }
    secili_ = anahtar;
    if (!anahtar)
        return;
    if (OturumKarti* yeni = kart(*anahtar)) {
        yeni->secili_yap(true);
        ensureWidgetVisible(yeni, SECIM_PAYI, SECIM_PAYI);
    }
}

void SurukleBirakTakvim::aramayi_ayarla(const QString& metin)
{
    arama_metni_ = metin;
    eslesmeler_.clear();
    gecerli_eslesme_ = -1;
    const QStringList kelimeler = cekirdek::arama_sozcukleri(metin);
    QList<const KartKaydi*> sirali;
    for (const KartKaydi& k : kayitlar_)
        sirali.append(&k);
    std::stable_sort(sirali.begin(), sirali.end(), [](const KartKaydi* a, const KartKaydi* b) {
        return std::pair(a->tarih, a->saat) < std::pair(b->tarih, b->saat);
    });
    for (const KartKaydi* k : sirali) {
        OturumKarti* oge = kart(k->anahtar);
        if (oge == nullptr)
            continue;
        if (kelimeler.isEmpty()) {
            oge->arama_yap(OturumKarti::Arama::Yok);
            continue;
        }
        const bool uyar = cekirdek::sozcukleri_icerir_mi(cekirdek::arama_anahtari(k->baslik), kelimeler);
        oge->arama_yap(uyar ? OturumKarti::Arama::Eslesen : OturumKarti::Arama::Soluk);
        if (uyar)
            eslesmeler_.append(k->anahtar);
    }
}

void SurukleBirakTakvim::eslesmeyi_goster(int sira, bool kaydir)
{
    if (sira < 0 || sira >= eslesmeler_.size())
        return;
    if (gecerli_eslesme_ >= 0)
        kart(eslesmeler_[gecerli_eslesme_])->arama_yap(OturumKarti::Arama::Eslesen);
    gecerli_eslesme_ = sira;
    OturumKarti* oge = kart(eslesmeler_[sira]);
    oge->arama_yap(OturumKarti::Arama::Gecerli);
    if (kaydir)
        ensureWidgetVisible(oge, SECIM_PAYI, SECIM_PAYI);
}

} // namespace arayuz
