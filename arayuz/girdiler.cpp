#include "arayuz/girdiler.h"

#include "arayuz/palet.h"
#include "arayuz/simgeler.h"
#include "veri/hizmet/ortak.h"

#include <QAction>
#include <QCalendarWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>

using namespace Qt::StringLiterals;

namespace arayuz {

namespace {

constexpr int ARAMA_EN_AZ_GENISLIK = 220;
constexpr int TARIH_EN_AZ_GENISLIK = 130;
constexpr int SAAT_GENISLIGI = 80;

} // namespace

AramaKutusu::AramaKutusu(const QString& yer_tutucu, QWidget* parent) : QLineEdit(parent)
{
    setPlaceholderText(yer_tutucu);
    setClearButtonEnabled(true);
    addAction(simge(u"ara", RENK[u"soluk"], 16), QLineEdit::LeadingPosition);
    setMinimumWidth(ARAMA_EN_AZ_GENISLIK);
    zamanlayici_.setSingleShot(true);
    zamanlayici_.setInterval(GECIKME_MS);
    // Filtering thousands of rows on every keystroke would stutter; only a pause filters.
    connect(this, &QLineEdit::textChanged, &zamanlayici_, qOverload<>(&QTimer::start));
    connect(&zamanlayici_, &QTimer::timeout, this, [this] { Q_EMIT degisti(text()); });
}

TarihAlani::TarihAlani(const std::optional<QDate>& baslangic, bool bos_olabilir, QWidget* parent)
    : QDateEdit(parent), bos_olabilir_(bos_olabilir)
{
    setDisplayFormat(u"dd.MM.yyyy"_s);
    setCalendarPopup(true);
    QCalendarWidget* takvim = calendarWidget();
    takvim->setFirstDayOfWeek(Qt::Monday);
    takvim->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    takvim->installEventFilter(this);
    setMinimumWidth(TARIH_EN_AZ_GENISLIK);
    if (bos_olabilir_) {
        setMinimumDate(BOS);
        setSpecialValueText(u" "_s);
        setToolTip(u"Boşaltmak için Delete tuşuna basın."_s);
    }
    ayarla(baslangic);
}

std::optional<QDate> TarihAlani::tarih() const
{
    if (bos_olabilir_ && date() == BOS)
        return std::nullopt;
    return date();
}

void TarihAlani::ayarla(const std::optional<QDate>& deger)
{
    if (deger)
        setDate(*deger);
    else
        setDate(bos_olabilir_ ? BOS : QDate::currentDate());
}

void TarihAlani::keyPressEvent(QKeyEvent* olay)
{
    if (bos_olabilir_ && olay->key() == Qt::Key_Delete) {
        setDate(BOS);
        olay->accept();
        return;
    }
    QDateEdit::keyPressEvent(olay);
}

void TarihAlani::mousePressEvent(QMouseEvent* olay)
{
    // With the calendar pop-up Qt hit-tests the field as a combo box but steps it as a spin
    // box, whose "up" shares its number with the combo box frame: a click just beside the
    // arrow would quietly add a day. Only the arrow reacts to a click; the text takes focus.
    QStyleOptionComboBox secenek;
    secenek.initFrom(this);
    secenek.editable = true;
    secenek.subControls = QStyle::SC_All;
    const QStyle::SubControl yer =
        style()->hitTestComplexControl(QStyle::CC_ComboBox, &secenek, olay->position().toPoint(), this);
    if (yer == QStyle::SC_ComboBoxArrow) {
        QDateEdit::mousePressEvent(olay);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    olay->accept();
}

bool TarihAlani::eventFilter(QObject* nesne, QEvent* olay)
{
    // An empty field would open the calendar on January 2000.
    if (nesne == calendarWidget() && olay->type() == QEvent::Show && bos_olabilir_ && date() == BOS) {
        const QDate bugun = QDate::currentDate();
        calendarWidget()->setCurrentPage(bugun.year(), bugun.month());
    }
    return QDateEdit::eventFilter(nesne, olay);
}

std::optional<QTime> saat_coz(const std::optional<QString>& metin)
{
    const QString yazi = metin.value_or(QString()).trimmed();
    if (yazi.isEmpty())
        return std::nullopt;
    static const QRegularExpression bicim(u"^([0-9]{1,2}):([0-9]{1,2})$"_s);
    const QRegularExpressionMatch eslesme = bicim.match(yazi);
    if (eslesme.hasMatch()) {
        const int saat = eslesme.captured(1).toInt();
        const int dakika = eslesme.captured(2).toInt();
        if (saat <= 23 && dakika <= 59)
            return QTime(saat, dakika);
    }
    throw hizmet::HizmetHatasi(u"'%1' geçerli bir saat değil; SS:DD yazın (ör. 08:30)."_s.arg(yazi));
}

SaatAlani::SaatAlani(QWidget* parent) : QLineEdit(parent)
{
    setPlaceholderText(u"SS:DD"_s);
    setMaxLength(5);
    setFixedWidth(SAAT_GENISLIGI);
}

std::optional<QTime> SaatAlani::saat() const
{
    return saat_coz(text());
}

} // namespace arayuz
