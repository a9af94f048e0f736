#include "arayuz/bilesenler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTextDocument>
#include <QTextFrame>
#include <QVBoxLayout>

#include <iterator>

using namespace Qt::StringLiterals;

namespace arayuz {

namespace {

/// Icon colour of a button kind, so the icon matches the text the theme gives that kind.
QString dugme_simge_rengi(const QString& tur)
{
    if (tur == u"ana")
        return RENK[u"vurgu_yazi"];
    if (tur == u"tehlike")
        return RENK[u"engel"];
    if (tur == u"metin")
        return RENK[u"bag"];
    return RENK[u"yazi"];
}

struct SeritGorunumu {
    QStringView ad;
    QStringView simge;
    QStringView renk;
};

/// Indexed by SeritTuru.
constexpr SeritGorunumu SERIT_GORUNUMLERI[] = {
    {u"bilgi", u"bilgi", u"bag"},
    {u"uyari", u"uyari", u"uyari"},
    {u"engel", u"hata", u"engel"},
    {u"basari", u"basari", u"basari"},
};
static_assert(std::size(SERIT_GORUNUMLERI) == static_cast<std::size_t>(SeritTuru::Basari) + 1);

const SeritGorunumu& gorunum(SeritTuru tur)
{
    return SERIT_GORUNUMLERI[static_cast<int>(tur)];
}

constexpr int SERIT_SIMGE_BOYUTU = 20;

/// Room above the first line of a selectable label, in pixels.
constexpr qreal SECILIR_ETIKET_UST_PAYI = 3;

/// Fonts such as DejaVu Sans put the dots of Ö, Ü and İ above their ascent. A selectable label
/// draws through a text document and clips it to the document's box, which starts at the
/// ascent of the first line, so Ö read as O. The label rebuilds the document on every text
/// change and zeroes its frame margins on every layout, so the top margin is put back after
/// each change.
void ust_pay_birak(QLabel& e)
{
    QTextDocument* belge = e.findChild<QTextDocument*>();
    if (belge == nullptr)
        return;
    const auto uygula = [belge] {
        QTextFrameFormat bicim = belge->rootFrame()->frameFormat();
        if (bicim.topMargin() == SECILIR_ETIKET_UST_PAYI)
            return;
        bicim.setTopMargin(SECILIR_ETIKET_UST_PAYI);
        belge->rootFrame()->setFrameFormat(bicim);
    };
    QObject::connect(belge, &QTextDocument::contentsChanged, &e, uygula);
    uygula();
}

} // namespace

QPushButton* dugme(const QString& metin, const QString& tur, const QString& simge_adi, const QString& ipucu,
                   std::function<void()> tiklaninca)
{
    auto* d = new QPushButton(metin);
    if (!tur.isEmpty())
        d->setProperty("tur", tur);
    if (!simge_adi.isEmpty()) {
        // Drawn at 18 and shown at 16: the slight downscale keeps thin strokes crisp.
        d->setIcon(simge(simge_adi, dugme_simge_rengi(tur), 18));
        d->setIconSize(QSize(16, 16));
    }
    if (!ipucu.isEmpty())
        d->setToolTip(ipucu);
    d->setCursor(Qt::PointingHandCursor);
    if (tiklaninca)
        QObject::connect(d, &QPushButton::clicked, d, [tiklaninca = std::move(tiklaninca)] { tiklaninca(); });
    return d;
}

QComboBox* secim_kutusu(const QStringList& ogeler, int en_az)
{
    auto* kutu = new QComboBox;
    kutu->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    kutu->setMinimumContentsLength(en_az);
    kutu->addItems(ogeler);
    return kutu;
}

QString duz_ipucu(const QString& metin)
{
    if (!Qt::mightBeRichText(metin))
        return metin;
    QString html = metin.toHtmlEscaped();
    html.replace(u'\n', u"<br>"_s);
    return u"<p style=\"white-space:pre-wrap\">"_s + html + u"</p>"_s;
}

QLabel* etiket(const QString& metin, const QString& ad, bool sar)
{
    // Built with a text, so that the label makes its text document now, also when it starts empty.
    auto* e = new QLabel(u" "_s);
    e->setTextFormat(Qt::PlainText);
    e->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ust_pay_birak(*e);
    e->setText(metin);
    if (!ad.isEmpty())
        e->setObjectName(ad);
    e->setWordWrap(sar);
    return e;
}

QLabel* soluk(const QString& metin, bool sar)
{
    return etiket(metin, u"Soluk"_s, sar);
}

QLabel* cip(const QString& metin, const QString& tur)
{
    auto* e = new QLabel(metin);
    e->setObjectName(u"Cip"_s);
    e->setProperty("tur", tur);
    // In a row beside a taller field the label would stretch into a tall box; a chip keeps its
    // own height and sits in the middle of the row.
    e->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return e;
}

void turu_ayarla(QWidget* bilesen, const char* ozellik, const QVariant& deger)
{
    bilesen->setProperty(ozellik, deger);
    // Property selectors are matched at polish time only; re-polish so the new value shows now.
    bilesen->style()->unpolish(bilesen);
    bilesen->style()->polish(bilesen);
    bilesen->update();
}

QHBoxLayout* yatay(std::initializer_list<YatayOge> ogeler, int bosluk)
{
    auto* satir = new QHBoxLayout;
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(bosluk);
    for (const YatayOge& oge : ogeler) {
        if (std::holds_alternative<int>(oge))
            satir->addStretch(1);
        else if (QWidget* w = std::get<QWidget*>(oge))
            satir->addWidget(w);
    }
    return satir;
}

QWidget* etiketli(const QString& etiket_metni, QWidget* kontrol)
{
    auto* kap = new QWidget;
    auto* satir = new QHBoxLayout(kap);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(6);
    satir->addWidget(new QLabel(etiket_metni));
    satir->addWidget(kontrol);
    return kap;
}

QWidget* akis(const QList<QWidget*>& bilesenler, int bosluk)
{
    auto* kap = new QWidget;
    auto* duzen = new AkisDuzeni(kap, bosluk);
    for (QWidget* w : bilesenler)
        duzen->addWidget(w);
    return kap;
}

QScrollArea* kaydirilabilir(QWidget* icerik)
{
    auto* alan = new QScrollArea;
    alan->setFrameShape(QFrame::NoFrame);
    alan->setWidgetResizable(true);
    icerik->setObjectName(u"KaydirmaIci"_s);
    alan->setWidget(icerik);
    return alan;
}

QFrame* ayrac()
{
    auto* cizgi = new QFrame;
    cizgi->setFrameShape(QFrame::HLine);
    cizgi->setFrameShadow(QFrame::Plain);
    // A plain line is drawn in the foreground colour; set on the line itself so the
    // application-wide text colour does not reach it.
    cizgi->setStyleSheet(u"color: "_s + RENK[u"cizgi"] + u';');
    return cizgi;
}

Kart::Kart(const QString& baslik, const QString& aciklama, QWidget* parent, const QMargins& kenar)
    : QFrame(parent), duzen_(new QVBoxLayout(this))
{
    setObjectName(u"Kart"_s);
    duzen_->setContentsMargins(kenar);
    duzen_->setSpacing(10);
    if (!baslik.isEmpty()) {
        baslik_etiketi_ = new QLabel(baslik);
        baslik_etiketi_->setObjectName(u"KartBaslik"_s);
        duzen_->addWidget(baslik_etiketi_);
    }
    if (!aciklama.isEmpty()) {
        aciklama_etiketi_ = new QLabel(aciklama);
        aciklama_etiketi_->setObjectName(u"KartAlt"_s);
        aciklama_etiketi_->setWordWrap(true);
        duzen_->addWidget(aciklama_etiketi_);
    }
}

void Kart::ekle(QWidget* oge, int uzat)
{
    duzen_->addWidget(oge, uzat);
}

void Kart::ekle(QLayout* oge, int uzat)
{
    duzen_->addLayout(oge, uzat);
}

QString serit_turu_metni(SeritTuru tur)
{
    return gorunum(tur).ad.toString();
}

Serit::Serit(const QString& metin, SeritTuru tur, bool kapatilabilir, QWidget* parent)
    : QFrame(parent), simge_etiketi_(new QLabel), metin_etiketi_(etiket(metin, {}, true)), dugmeler_(new QHBoxLayout)
{
    setObjectName(u"Serit"_s);
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(14, 10, 10, 10);
    satir->setSpacing(10);
    simge_etiketi_->setFixedSize(SERIT_SIMGE_BOYUTU, SERIT_SIMGE_BOYUTU);
    satir->addWidget(simge_etiketi_, 0, Qt::AlignTop);
    // Banner texts often carry names from imported reports; never interpret them as markup.
    metin_etiketi_->setTextFormat(Qt::PlainText);
    satir->addWidget(metin_etiketi_, 1);
    dugmeler_->setSpacing(6);
    satir->addLayout(dugmeler_);
    if (kapatilabilir) {
        QPushButton* kapat = dugme(QString(), u"metin"_s, u"kapat"_s, u"Kapat"_s, [this] {
            hide();
            Q_EMIT kapandi();
        });
        kapat->setFixedWidth(30);
        satir->addWidget(kapat, 0, Qt::AlignTop);
    }
    turu_ayarla(tur);
    // An empty banner would show as a bare coloured strip, so it starts hidden like `ayarla` hides it.
    if (metin.isEmpty())
        hide();
}

void Serit::turu_ayarla(SeritTuru tur)
{
    tur_ = tur;
    const SeritGorunumu& secilen = gorunum(tur);
    simge_etiketi_->setPixmap(pixmap(secilen.simge, RENK[secilen.renk], SERIT_SIMGE_BOYUTU));
    arayuz::turu_ayarla(this, "tur", serit_turu_metni(tur));
}

void Serit::ayarla(const QString& metin, std::optional<SeritTuru> tur)
{
    metin_etiketi_->setText(metin);
    if (tur)
        turu_ayarla(*tur);
    setVisible(!metin.isEmpty());
}

QPushButton* Serit::dugme_ekle(const QString& metin, std::function<void()> tiklaninca)
{
    QPushButton* d = dugme(metin, u"serit"_s, {}, {}, std::move(tiklaninca));
    dugmeler_->addWidget(d);
    return d;
}

QString Serit::metin() const
{
    return metin_etiketi_->text();
}

} // namespace arayuz
