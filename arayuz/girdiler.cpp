#include "arayuz/girdiler.h"

#include "arayuz/iletisim.h"
#include "arayuz/palet.h"
#include "arayuz/simgeler.h"
#include "cekirdek/metin.h"
#include "cekirdek/takvim.h"
#include "veri/hizmet/ortak.h"
#include "veri/hizmet/personel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace arayuz {

namespace {

constexpr int ARAMA_EN_AZ_GENISLIK = 220;
constexpr int TARIH_EN_AZ_GENISLIK = 130;
constexpr int SAAT_GENISLIGI = 80;

/// A key that types a character of a date: a digit, a separator or a blank.
bool yazi_tusu_mu(const QKeyEvent& olay)
{
    const QString yazi = olay.text();
    if (yazi.size() != 1 || (olay.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
        return false;
    const QChar harf = yazi.front();
    return harf.isDigit() || harf == u'.' || harf == u'/' || harf == u'-' || harf == u' ';
}

/// Gives the calendar room for every cell as the style draws it: the theme pads table cells, and
/// the calendar's own size hint does not count that, so the day names came out as "…" and the
/// last week was cut off.
void takvimi_boyutlandir(QCalendarWidget& takvim)
{
    QAbstractItemView* gorunum = takvim.findChild<QAbstractItemView*>();
    if (gorunum == nullptr || gorunum->model() == nullptr)
        return;
    gorunum->ensurePolished();
    const QAbstractItemModel& model = *gorunum->model();
    int hucre_eni = 0;
    int hucre_boyu = 0;
    for (int sutun = 0; sutun < model.columnCount(); ++sutun)
        hucre_eni = std::max(hucre_eni, gorunum->sizeHintForColumn(sutun));
    for (int satir = 0; satir < model.rowCount(); ++satir)
        hucre_boyu = std::max(hucre_boyu, gorunum->sizeHintForRow(satir));
    const int cerceve = 2 * gorunum->frameWidth();
    int ust = 0;
    if (const QWidget* gezinme = takvim.findChild<QWidget*>(u"qt_calendar_navigationbar"_s))
        ust = gezinme->sizeHint().height();
    const QSize gereken(model.columnCount() * hucre_eni + cerceve, ust + model.rowCount() * hucre_boyu + cerceve);
    takvim.setMinimumSize(gereken.expandedTo(takvim.sizeHint()));
}

} // namespace

AramaKutusu::AramaKutusu(const QString& yer_tutucu, QWidget* parent) : QLineEdit(parent)
{
    setPlaceholderText(yer_tutucu);
    setClearButtonEnabled(true);
    addAction(simge(u"ara", RENK[u"soluk"], 16), QLineEdit::LeadingPosition);
    zamanlayici_.setSingleShot(true);
    zamanlayici_.setInterval(GECIKME_MS);
    // Filtering thousands of rows on every keystroke would stutter; only a pause filters.
    connect(this, &QLineEdit::textChanged, &zamanlayici_, qOverload<>(&QTimer::start));
    connect(&zamanlayici_, &QTimer::timeout, this, [this] { Q_EMIT degisti(text()); });
}

QSize AramaKutusu::minimumSizeHint() const
{
    const QSize boyut = QLineEdit::minimumSizeHint();
    // The line edit's own hint is room for one widest character besides its frame, padding and
    // search icon; the placeholder takes that character's place, with the margin kept on both
    // sides. The clear button is hidden while the field is empty, yet its room is kept then
    // too without being in the hint: as wide as the button and its margins.
    constexpr int KENAR = 2;
    const QFontMetrics olcu = fontMetrics();
    int temizle = 0;
    if (const auto* dugme = findChild<QToolButton*>({}, Qt::FindDirectChildrenOnly); dugme && isClearButtonEnabled())
        temizle = dugme->width() + 2 * KENAR;
    const int gereken =
        boyut.width() - olcu.maxWidth() + olcu.horizontalAdvance(placeholderText()) + temizle + 2 * KENAR + 1;
    return {std::max({boyut.width(), gereken, ARAMA_EN_AZ_GENISLIK}), boyut.height()};
}

QSize AramaKutusu::sizeHint() const
{
    return QLineEdit::sizeHint().expandedTo(minimumSizeHint());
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
    takvimi_boyutlandir(*takvim);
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
    const int tus = olay->key();
    if (bos_olabilir_ && tus == Qt::Key_Delete) {
        setDate(BOS);
        olay->accept();
        return;
    }
    if (tus == Qt::Key_Return || tus == Qt::Key_Enter || tus == Qt::Key_Tab || tus == Qt::Key_Backtab)
        yaziyi_al();
    if (yazi_tusu_mu(*olay) || tus == Qt::Key_Backspace) {
        // The date edit's own typing edits one section at a time and jumps on separators, so a
        // date typed whole came out garbled or was dropped; here the text is edited as a whole
        // and read when it is taken. The first key over the shown date replaces all of it.
        if (tus != Qt::Key_Backspace && !yaziliyor_mu())
            lineEdit()->selectAll();
        QAbstractSpinBox::keyPressEvent(olay);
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

void TarihAlani::focusOutEvent(QFocusEvent* olay)
{
    // Before the date edit puts back its last valid date over a text it cannot read.
    yaziyi_al();
    QDateEdit::focusOutEvent(olay);
}

QValidator::State TarihAlani::validate(QString& metin, int& konum) const
{
    Q_UNUSED(konum);
    static const QRegularExpression yazilabilir(u"^[0-9./\\- ]{0,10}$"_s);
    if (!yazilabilir.match(metin).hasMatch())
        return QValidator::Invalid;
    try {
        coz(metin);
        return QValidator::Acceptable;
    } catch (const hizmet::HizmetHatasi&) {
        return QValidator::Intermediate;
    }
}

QDateTime TarihAlani::dateTimeFromText(const QString& metin) const
{
    QDateTime deger = dateTime();
    try {
        deger.setDate(coz(metin));
    } catch (const hizmet::HizmetHatasi&) {
        // Only texts that validate() accepted are read here.
    }
    return deger;
}

bool TarihAlani::yaziliyor_mu() const
{
    const bool bos = bos_olabilir_ && date() == BOS;
    return text() != (bos ? specialValueText() : textFromDateTime(dateTime()));
}

QDate TarihAlani::coz(const QString& metin) const
{
    const QString yazi = metin.trimmed();
    if (yazi.isEmpty()) {
        if (bos_olabilir_)
            return BOS;
        throw hizmet::HizmetHatasi(u"Tarih boş bırakılamaz; gg.aa.yyyy biçiminde yazın (ör. 14.09.2026)."_s);
    }
    QDate deger;
    try {
        deger = cekirdek::tarih_coz(yazi);
    } catch (const cekirdek::GecersizDeger& h) {
        throw hizmet::HizmetHatasi(h.ileti());
    }
    // The date edit would clamp a date outside its range, and the minimum reads as empty.
    const QDate en_erken = bos_olabilir_ ? minimumDate().addDays(1) : minimumDate();
    if (deger < en_erken || deger > maximumDate())
        throw hizmet::HizmetHatasi(u"'%1' bu alana yazılamaz; %2 ile %3 arasında bir tarih yazın."_s.arg(
            yazi, cekirdek::tarih_yaz(en_erken), cekirdek::tarih_yaz(maximumDate())));
    return deger;
}

void TarihAlani::yaziyi_al()
{
    if (!yaziliyor_mu())
        return;
    try {
        setDate(coz(text()));
    } catch (const hizmet::HizmetHatasi& h) {
        setDate(date());
        // Not from inside the focus change: a box opened there would swallow the click that
        // moved the focus.
        QTimer::singleShot(0, this,
                           [this, ileti = h.ileti()] { Iletisim(window()).hata(u"Tarih okunamadı"_s, ileti); });
    }
}

bool TarihAlani::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == calendarWidget() && olay->type() == QEvent::Show) {
        // The style may have changed since the field was built.
        takvimi_boyutlandir(*calendarWidget());
        // An empty field would open the calendar on January 2000.
        if (bos_olabilir_ && date() == BOS) {
            const QDate bugun = QDate::currentDate();
            calendarWidget()->setCurrentPage(bugun.year(), bugun.month());
        }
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

QStringList brans_secenekleri(const veri::Veritabani& vt)
{
    QStringList branslar;
    for (const hizmet::BransGirdisi& b : hizmet::brans_havuzu_listele(vt))
        branslar.append(b.ad);
    std::ranges::stable_sort(branslar, cekirdek::turkce_once_mi);
    return branslar;
}

} // namespace arayuz
