#include "arayuz/takvim.h"

#include "arayuz/bilesenler.h"
#include "arayuz/palet.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace arayuz {

const QStringList GUN_KISALTMALARI = {u"Pzt"_s, u"Sal"_s, u"Çar"_s, u"Per"_s, u"Cum"_s, u"Cmt"_s, u"Paz"_s};

namespace {

constexpr int SECIM_PAYI = 40;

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
    : tarih_(tarih), saat_(saat), takvim_(takvim), duzen_(new QVBoxLayout(this))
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
    return QFrame::minimumSizeHint().expandedTo(QSize(0, HUCRE_EN_AZ));
}

void Hucre::ekle(QWidget* oge)
{
    duzen_->addWidget(oge);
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
    if (bizim_mi(olay->mimeData()))
        olay->acceptProposedAction();
    else
        olay->ignore();
}

void Hucre::dragLeaveEvent(QDragLeaveEvent*)
{
    turu_ayarla(this, "hedef", false);
}

void Hucre::dropEvent(QDropEvent* olay)
{
    turu_ayarla(this, "hedef", false);
    if (!bizim_mi(olay->mimeData())) {
        olay->ignore();
        return;
    }
    const QString anahtar = oturum_anahtari(olay->mimeData());
    olay->acceptProposedAction();
    takvim_->birakildi(anahtar, tarih_, saat_);
}

OturumKarti::OturumKarti(const KartKaydi& kart, SurukleBirakTakvim* takvim)
    : anahtar_(kart.anahtar), baslik_(kart.kilitli ? kart.baslik + u" ✓"_s : kart.baslik), alt_(kart.alt),
      kilitli_(kart.kilitli), takvim_(takvim)
{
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
    if (!alt_.isEmpty())
        yukseklik += KART_SATIR_ARASI + QFontMetrics(alt_yazi(font())).height();
    // No width of its own: the day column decides it and the lines are cut to fit.
    return {0, yukseklik + 2 * (KART_DIKEY_PAY + KART_KENAR_EN_COK)};
}

QString OturumKarti::gorunen_baslik(int genislik) const
{
    const QFontMetrics olcu(baslik_yazisi(font()));
    if (!kilitli_ || olcu.horizontalAdvance(baslik_) <= genislik)
        return olcu.elidedText(baslik_, Qt::ElideRight, genislik);
    // A long title would lose the lock mark to the ellipsis; the title gives way instead.
    static const QString IMLEC = u" ✓"_s;
    const QString ad = baslik_.chopped(IMLEC.size());
    return olcu.elidedText(ad, Qt::ElideRight, genislik - olcu.horizontalAdvance(IMLEC)) + IMLEC;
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
    const QColor zemin = renk(kilitli_ ? u"pasif_zemin" : uygulama ? u"basari_zemin" : u"chip");
    const QColor kenar = secili     ? renk(u"kenar")
                         : kilitli_ ? renk(u"takvim_kilit_kenar")
                         : uygulama ? renk(u"takvim_uygulama_kenar")
                                    : renk(u"takvim_kart_kenar");
    const qreal kalinlik = secili ? 2.0 : 1.0;
    boyaci.setPen(QPen(kenar, kalinlik));
    boyaci.setBrush(zemin);
    boyaci.drawRoundedRect(QRectF(rect()).adjusted(kalinlik / 2, kalinlik / 2, -kalinlik / 2, -kalinlik / 2), 7, 7);

    QRect alan = rect().adjusted(KART_YATAY_PAY + KART_KENAR_EN_COK, KART_DIKEY_PAY + KART_KENAR_EN_COK,
                                 -KART_YATAY_PAY - KART_KENAR_EN_COK, -KART_DIKEY_PAY - KART_KENAR_EN_COK);
    const auto satir = [&](const QString& metin, const QFont& yazi, const QColor& renk_) {
        const QFontMetrics olcu(yazi);
        boyaci.setFont(yazi);
        boyaci.setPen(renk_);
        boyaci.drawText(alan.left(), alan.top() + olcu.ascent(), olcu.elidedText(metin, Qt::ElideRight, alan.width()));
        alan.setTop(alan.top() + olcu.height() + KART_SATIR_ARASI);
    };
    satir(gorunen_baslik(alan.width()), baslik_yazisi(font()), palette().color(QPalette::WindowText));
    if (!alt_.isEmpty())
        satir(alt_, alt_yazi(font()), renk(u"soluk"));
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
    kartlari_yerlestir();
}

void SurukleBirakTakvim::izgarayi_kur()
{
    auto* izgara = new QWidget;
    izgara->setObjectName(u"TakvimIzgara"_s);
    auto* duzen = new QGridLayout(izgara);
    duzen->setContentsMargins(0, 0, 4, 4);
    duzen->setSpacing(6);
    duzen->setColumnMinimumWidth(0, SAAT_SUTUNU_EN_AZ);
    for (int g = 0; g < gunler_.size(); ++g) {
        const QDate& gun = gunler_[g];
        auto* baslik = new QLabel(GUN_KISALTMALARI[gun.dayOfWeek() - 1] + u"  "_s + gun.toString(u"dd.MM"_s));
        baslik->setObjectName(u"TakvimGun"_s);
        baslik->setAlignment(Qt::AlignCenter);
        baslik->setProperty("hafta_sonu", hafta_sonu_mu(gun));
        duzen->addWidget(baslik, 0, g + 1);
        duzen->setColumnMinimumWidth(g + 1, SUTUN_GENISLIGI);
    }
    for (int s = 0; s < saatler_.size(); ++s) {
        const QTime& saat = saatler_[s];
        auto* etiket_ = new QLabel(saat.toString(u"HH:mm"_s));
        etiket_->setObjectName(u"TakvimSaat"_s);
        etiket_->setAlignment(Qt::AlignTop | Qt::AlignRight);
        duzen->addWidget(etiket_, s + 1, 0);
        for (int g = 0; g < gunler_.size(); ++g) {
            auto* h = new Hucre(gunler_[g], saat, this);
            hucreler_[{gunler_[g], saat}] = h;
            duzen->addWidget(h, s + 1, g + 1);
        }
    }
    // Spare room goes below and to the right, so the grid stays packed at the top left.
    duzen->setRowStretch(static_cast<int>(saatler_.size()) + 1, 1);
    duzen->setColumnStretch(static_cast<int>(gunler_.size()) + 1, 1);
    setWidget(izgara);
}

void SurukleBirakTakvim::kartlari_yerlestir()
{
    for (const KartKaydi& kayit_ : kayitlar_) {
        Hucre* yer = hucre(kayit_.tarih, kayit_.saat);
        if (yer == nullptr)
            continue;
        auto* k = new OturumKarti(kayit_, this);
        yer->ekle(k);
        kartlar_.insert(kayit_.anahtar, k);
        for (const QTime& suren : kayit_.suren_saatler) {
            if (Hucre* sonraki = hucre(kayit_.tarih, suren)) {
                QLabel* isaret = kisaltilan_etiket(u"↳ "_s + kayit_.baslik + u" sürüyor"_s, u"Suren"_s);
                isaret->setToolTip(kart_ipucu(kayit_));
                sonraki->ekle(isaret);
            }
        }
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

} // namespace arayuz
