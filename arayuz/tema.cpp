/*
 * Builds the look of the application from a colour palette and one style sheet template. uygula is
 * the entry point: it sets locale, style, palette and font, has the arrow images drawn into a
 * temporary folder, and feeds their paths and the font family to stil_sayfasi, which fills the
 * placeholders of SABLON. The Qt palette and the sheet name their colours by the same keys. The
 * order inside uygula matters, because the palette starts from the Fusion style and the sheet
 * needs the image paths. Missing images, fonts or translations lead to a fallback instead of an
 * error.
 */
#include "arayuz/tema.h"

#include "arayuz/gunluk.h"

#include "arayuz/palet.h"
#include "arayuz/simgeler.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStyle>
#include <QTranslator>
#include <QtDebug>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace arayuz::tema {

namespace {

// Written as a template: "@anahtar" stands for a palette colour, "@aile" for the font family and
// the arrow rules are added separately because either image may be missing. Keeping the sheet
// as one readable text makes it easy to compare against the look of each widget.
constexpr QStringView SABLON = uR"CSS(
* { font-family: "@aile"; }
QWidget { color: @yazi; }
QMainWindow, QDialog, QWidget#Icerik, QStackedWidget, QScrollArea, QWidget#KaydirmaIci { background: @zemin; }
QToolTip { background: @yazi; color: @panel_yazi; border: none; padding: 6px 8px; }

QFrame#KenarCubugu { background: @kenar; }
QLabel#Marka { color: @panel_yazi; font-size: 11pt; font-weight: 600; }
QLabel#MarkaAlt { color: @panel_silik; font-size: 8pt; }
QLabel#KenarBaslik { color: @panel_silik; font-size: 8pt; font-weight: 600; letter-spacing: 1px;
    padding: 14px 18px 6px 18px; }
QPushButton#NavDugme { color: @panel_soluk; background: transparent; border: none; border-radius: 8px;
    text-align: left; padding: 8px 12px; margin: 1px 10px; font-size: 10pt; }
QPushButton#NavDugme:hover { background: @kenar2; color: @panel_yazi; }
QPushButton#NavDugme:checked { background: @vurgu2; color: @vurgu_yazi; font-weight: 600; }
QFrame#KenarAlt { background: @kenar2; border-radius: 10px; }
QLabel#KenarAltBaslik { color: @vurgu2; font-weight: 600; font-size: 9pt; }
QLabel#KenarAltMetin { color: @panel_silik; font-size: 8pt; }

QLabel#SayfaBaslik { font-size: 18pt; font-weight: 600; color: @yazi; }
QLabel#SayfaAlt { color: @soluk; font-size: 9pt; }
QFrame#Kart { background: @kart; border: 1px solid @cizgi; border-radius: 12px; }
QLabel#KartBaslik { font-size: 12pt; font-weight: 600; }
QLabel#KartAlt, QLabel#Soluk { color: @soluk; font-size: 9pt; }
QLabel#Bolum { font-size: 10pt; font-weight: 600; color: @kenar; }
QLabel#Deger { font-size: 15pt; font-weight: 600; }

QFrame#Serit { border-radius: 10px; border: 1px solid @cizgi; background: @chip; }
QFrame#Serit[tur="uyari"] { background: @uyari_zemin; border-color: @uyari_kenar; }
QFrame#Serit[tur="engel"] { background: @engel_zemin; border-color: @engel_kenar; }
QFrame#Serit[tur="basari"] { background: @basari_zemin; border-color: @basari_kenar; }
QFrame#Serit QLabel { background: transparent; }
QLabel#Cip { background: @tint; border-radius: 10px; padding: 3px 10px; font-size: 9pt; }
QLabel#Cip[tur="engel"] { background: @engel_zemin; color: @engel; }
QLabel#Cip[tur="uyari"] { background: @uyari_zemin; color: @uyari_yazi; }
QLabel#Cip[tur="basari"] { background: @basari_zemin; color: @basari; }

QPushButton { background: @kart; border: 1px solid @cizgi; border-radius: 8px; padding: 7px 14px;
    font-size: 10pt; }
QPushButton:hover { background: @tint; }
QPushButton:pressed { background: @chip; }
QPushButton:checked { background: @chip; border-color: @kenar; }
QPushButton:disabled { color: @pasif_yazi; background: @zemin; }
QPushButton:focus { border-color: @bag; }
QPushButton[tur="ana"] { background: @vurgu; border: 1px solid @vurgu; color: @vurgu_yazi; font-weight: 600; }
QPushButton[tur="ana"]:hover { background: @vurgu2; border-color: @vurgu2; }
QPushButton[tur="ana"]:disabled { background: @vurgu_pasif; border-color: @vurgu_pasif;
    color: @vurgu_pasif_yazi; }
QPushButton[tur="ana"]:focus { border-color: @kenar; }
QPushButton[tur="tehlike"] { color: @engel; }
QPushButton[tur="tehlike"]:hover { background: @engel_zemin; }
/* The kind's colour comes later than the general disabled rule and would win over it. */
QPushButton[tur="tehlike"]:disabled { color: @pasif_yazi; }
QPushButton[tur="metin"] { background: transparent; border: none; color: @bag; padding: 4px 6px; }
QPushButton[tur="metin"]:hover { text-decoration: underline; }
QPushButton[tur="serit"] { background: @serit_dugme; }
QToolButton { border: none; border-radius: 6px; padding: 4px; background: transparent; }
QToolButton:hover { background: @tint; }

QLineEdit, QComboBox, QDateEdit, QTimeEdit, QSpinBox, QPlainTextEdit, QTextEdit {
    background: @alan; border: 1px solid @cizgi; border-radius: 7px; padding: 5px 8px;
    selection-background-color: @bag; selection-color: @panel_yazi; }
QLineEdit, QComboBox, QDateEdit, QTimeEdit, QSpinBox { min-height: 22px; }
QComboBox::drop-down, QDateEdit::drop-down, QTimeEdit::drop-down { border: none; background: transparent;
    width: 24px; }
QComboBox::down-arrow, QDateEdit[calendarPopup="true"]::down-arrow, QTimeEdit[calendarPopup="true"]::down-arrow {
    @ok_asagi_resmi width: 12px; height: 12px; }
/* Date and time edits without a calendar pop-up show step buttons too; unstyled, Fusion draws them
   broken inside the rounded frame, so they share the spin box's. */
QSpinBox::up-button, QSpinBox::down-button, QDateEdit::up-button, QDateEdit::down-button,
QTimeEdit::up-button, QTimeEdit::down-button { border: none; background: transparent; width: 20px; }
QSpinBox::up-arrow, QDateEdit::up-arrow, QTimeEdit::up-arrow { @ok_yukari_resmi width: 10px; height: 10px; }
QSpinBox::down-arrow, QDateEdit::down-arrow, QTimeEdit::down-arrow { @ok_asagi_resmi width: 10px; height: 10px; }
QLineEdit:focus, QComboBox:focus, QDateEdit:focus, QTimeEdit:focus, QSpinBox:focus, QPlainTextEdit:focus,
QTextEdit:focus { border: 1px solid @bag; }
QLineEdit:disabled, QComboBox:disabled, QDateEdit:disabled, QSpinBox:disabled { background: @zemin;
    color: @pasif_yazi; }
QLineEdit[gecersiz="true"], QDateEdit[gecersiz="true"] { border: 1px solid @engel; background: @engel_zemin; }
QComboBox QAbstractItemView { background: @kart; border: 1px solid @cizgi; selection-background-color: @chip;
    selection-color: @yazi; outline: none; }

QTableView { background: @kart; alternate-background-color: @zebra; border: 1px solid @cizgi;
    border-radius: 8px; gridline-color: @cizgi; selection-background-color: @chip; selection-color: @yazi;
    outline: none; }
/* Qt applies item padding only to items whose rule also draws a box; "border: none" makes it one. */
QTableView::item { padding: 2px 6px; border: none; }
QTableView::item:selected { background: @chip; color: @yazi; }
QHeaderView::section { background: @tint; color: @yazi; border: none; border-right: 1px solid @cizgi;
    border-bottom: 1px solid @cizgi; padding: 6px 8px; font-weight: 600; font-size: 9pt; }
QTableCornerButton::section { background: @tint; border: none; }
QListWidget, QListView, QTextBrowser { background: @kart; border: 1px solid @cizgi; border-radius: 8px; }
QListWidget::item { padding: 6px 8px; border-radius: 6px; }
QListWidget::item:selected { background: @chip; color: @yazi; }
QTabWidget::pane { border: none; }
QTabBar::tab { background: transparent; color: @soluk; padding: 8px 16px; margin-right: 4px; border: none;
    border-bottom: 2px solid transparent; font-weight: 600; }
QTabBar::tab:selected { color: @kenar; border-bottom: 2px solid @kenar; }
QTabBar::tab:hover:!selected { color: @yazi; }

QScrollBar:vertical { background: transparent; width: 11px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 11px; margin: 2px; }
QScrollBar::handle:vertical { background: @kaydirma; border-radius: 4px; min-height: 32px; }
QScrollBar::handle:horizontal { background: @kaydirma; border-radius: 4px; min-width: 32px; }
QScrollBar::handle:vertical:hover, QScrollBar::handle:horizontal:hover { background: @kaydirma_ust; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QFrame#Bildirim { background: @yazi; border-radius: 10px; }
QFrame#Bildirim QLabel { color: @panel_yazi; background: transparent; }
QPushButton#BildirimEylem { background: transparent; border: none; color: @vurgu2; font-weight: 600;
    padding: 4px 8px; }
QFrame#MesgulOrtusu { background: @ortu; }
QLabel#MesgulMetin { font-size: 11pt; font-weight: 600; color: @kenar; background: transparent; }
QProgressBar { border: none; background: @tint; border-radius: 3px; max-height: 6px; }
QProgressBar::chunk { background: @kenar; border-radius: 3px; }
QSplitter::handle { background: transparent; }

QWidget#TakvimIzgara { background: @kart; }
QLabel#TakvimGun { background: @tint; border-radius: 8px; padding: 7px 6px; font-weight: 600; font-size: 9pt; }
QLabel#TakvimGun[hafta_sonu="true"] { background: @uyari_zemin; }
QLabel#TakvimGun[tatil="true"] { background: @engel_zemin; color: @engel; }
QLabel#TakvimSaat { color: @soluk; font-weight: 600; font-size: 9pt; padding: 8px 4px 0px 0px; }
QFrame#Hucre { background: @alan; border: 1px solid @cizgi; border-radius: 8px; }
QFrame#Hucre[hafta_sonu="true"] { background: @uyari_zemin; }
QFrame#Hucre[tatil="true"] { background: @engel_zemin; border: 1px dashed @engel_kenar; }
QFrame#Hucre[hedef="true"] { background: @takvim_hedef; border: 1px dashed @kenar; }
QLabel#Suren { border: 1px dashed @takvim_uygulama_kenar; border-radius: 6px; color: @soluk; font-size: 8pt;
    padding: 3px 6px; background: transparent; }
)CSS";

/// "image: url(...);" for an arrow, or nothing when the image is missing.
QString resim_kurali(const QString& yol)
{
    // The template has no semicolon after the arrow placeholders, so the rule brings its own: for
    // /tmp/a.png the sheet reads image: url("/tmp/a.png"); width: 12px. An empty result leaves
    // just the width and height.
    if (yol.isEmpty())
        return {};
    // Quoted so that a temporary folder with spaces (common on Windows) still parses.
    return u"image: url(\""_s + yol + u"\");"_s;
}

/// Qt palette of the light theme, over Fusion's own values for the roles not listed.
QPalette palet_kur(QPalette palet)
{
    struct Rol {
        QPalette::ColorRole rol;
        QStringView anahtar;
    };
    // Roles absent from this table keep the value of the palette passed in. Highlight pairs bag
    // with panel_yazi, as the sheet does for selected text in input fields.
    static constexpr Rol ROLLER[] = {
        {QPalette::Window, u"zemin"},
        {QPalette::WindowText, u"yazi"},
        {QPalette::Base, u"alan"},
        {QPalette::AlternateBase, u"zebra"},
        {QPalette::Text, u"yazi"},
        {QPalette::Button, u"kart"},
        {QPalette::ButtonText, u"yazi"},
        {QPalette::Highlight, u"bag"},
        {QPalette::HighlightedText, u"panel_yazi"},
        {QPalette::ToolTipBase, u"yazi"},
        {QPalette::ToolTipText, u"panel_yazi"},
        {QPalette::PlaceholderText, u"soluk"},
        {QPalette::Link, u"bag"},
    };
    // Active and Inactive get the same colours, so a window keeps its look when it loses the
    // focus. Disabled is left out, so its roles stay Fusion's except for the five set below.
    for (const QPalette::ColorGroup grup : {QPalette::Active, QPalette::Inactive})
        for (const Rol& r : ROLLER)
            palet.setColor(grup, r.rol, renk(r.anahtar));
    // The same colour as in the sheet's :disabled rules, which keeps widgets without such a rule
    // in line with the styled ones.
    for (const QPalette::ColorRole rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palet.setColor(QPalette::Disabled, rol, renk(u"pasif_yazi"));
    for (const QPalette::ColorRole rol : {QPalette::Base, QPalette::Button})
        palet.setColor(QPalette::Disabled, rol, renk(u"zemin"));
    return palet;
}

/// False when the folder belongs to another user: a shared temporary folder must not let
/// someone else supply the images this program draws.
bool klasor_bizim_mi(const QString& klasor)
{
    const QFileInfo bilgi(klasor);
    // isDir follows a symbolic link, so a link to a folder would pass the first test; the second
    // turns it down.
    if (!bilgi.isDir() || bilgi.isSymLink())
        return false;
#ifndef Q_OS_WIN
    return bilgi.ownerId() == ::getuid();
#else
    return true;
#endif
}

// Draws one arrow and returns its path, or an empty string on failure. ad is both the icon name
// and part of the file name: asagi gives ok_asagi.png.
QString ok_yaz(const QString& klasor, QStringView ad)
{
    const QString yol = klasor + u"/ok_"_s + ad.toString() + u".png"_s;
    QSaveFile dosya(yol);
    // The tests stop at the first failure, so commit is reached after the whole PNG was written.
    // QSaveFile writes to a temporary file and puts it in place at commit; on an early return an
    // image from a previous start stays untouched, though its path is not returned.
    if (!dosya.open(QIODevice::WriteOnly) || !pixmap(ad, RENK[u"soluk"], 12).save(&dosya, "PNG") || !dosya.commit())
        return {};
    // The path goes into url() in the sheet, where a backslash would be read as an escape.
    return QDir::fromNativeSeparators(yol);
}

/// Qt's own Turkish texts (context menus, calendar pop-ups, standard buttons), installed once.
void qt_cevirisini_kur(QApplication& uygulama)
{
    // The object name marks the translator as installed: a second call finds the child by it and
    // stops. After a failed load no such child remains, so a later call tries again.
    const QString ad = u"kelvora_qt_cevirisi"_s;
    if (uygulama.findChild<QTranslator*>(ad, Qt::FindDirectChildrenOnly))
        return;
    // installTranslator does not take ownership, so the application is made the parent and keeps
    // the translator alive.
    auto* ceviri = new QTranslator(&uygulama);
    ceviri->setObjectName(ad);
    // Tries names such as qtbase_tr.qm in Qt's translations folder, built from file name, prefix
    // and language.
    if (ceviri->load(QLocale(QLocale::Turkish, QLocale::Turkey), u"qtbase"_s, u"_"_s,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(ceviri);
    } else {
        // Qt's built-in texts then stay English; the program's own texts are Turkish anyway.
        delete ceviri;
    }
}

} // namespace

QString yazi_tipi_ailesi()
{
    const QStringList kurulu = QFontDatabase::families();
    // The order of the candidates decides, not that of the installed list: with Ubuntu and Noto
    // Sans both present, Noto Sans wins. Case is ignored, and the candidate's own spelling is
    // returned.
    for (const QString& aday : YAZI_TIPI_ADAYLARI)
        if (kurulu.contains(aday, Qt::CaseInsensitive))
            return aday;
    // uygula calls this before setting its own font, so on the first run this is still the family
    // the platform chose.
    return QApplication::font().family();
}

// Fills the template in a single pass from left to right. Text put in is not scanned again, so an
// @ inside a font name or an image path stays as it is.
QString stil_sayfasi(const QString& aile, const QString& ok_asagi, const QString& ok_yukari)
{
    // The match is greedy and takes the whole name, so @kenar2 is looked up as kenar2; replacing
    // key by key could turn it into the colour of kenar followed by a 2.
    static const QRegularExpression yer_tutucu(u"@([a-z0-9_]+)"_s);
    QString aile_metni = aile;
    // The template puts the family between double quotes, and a quote within the name would end
    // that string early.
    aile_metni.remove(u'"');
    QString sonuc;
    sonuc.reserve(SABLON.size() + 2048);
    qsizetype son = 0;
    for (auto eslesme = yer_tutucu.globalMatch(SABLON); eslesme.hasNext();) {
        const QRegularExpressionMatch m = eslesme.next();
        // Copies the plain text between two placeholders. For "color: @yazi; }" this adds "color:
        // ", the lookup adds the colour, and "; }" follows in the next round.
        sonuc += SABLON.mid(son, m.capturedStart() - son);
        const QStringView ad = m.capturedView(1);
        // The three reserved names are tested before the palette. Any other name is taken as a key
        // of RENK, so a new placeholder needs its colour there.
        if (ad == u"aile")
            sonuc += aile_metni;
        else if (ad == u"ok_asagi_resmi")
            sonuc += resim_kurali(ok_asagi);
        else if (ad == u"ok_yukari_resmi")
            sonuc += resim_kurali(ok_yukari);
        else
            sonuc += RENK[ad];
        son = m.capturedEnd();
    }
    // The text after the last placeholder; without it the sheet would lose its last closing brace.
    sonuc += SABLON.mid(son);
    return sonuc;
}

std::pair<QString, QString> ok_resimlerini_yaz(const QString& klasor)
{
    // mkpath also succeeds for a folder that already exists, so the owner is checked afterwards in
    // either case.
    if (!QDir().mkpath(klasor) || !klasor_bizim_mi(klasor)) {
        qCWarning(gunluk_kategorisi).noquote() << u"Tema ok resimleri yazılamadı; stilin kendi okları kullanılacak."_s;
        return {};
    }
    // The two images are independent: if one fails, the path of the other is still returned.
    return {ok_yaz(klasor, u"asagi"), ok_yaz(klasor, u"yukari")};
}

void uygula(QApplication& uygulama)
{
    // Set first, so that a QLocale made without arguments from here on is Turkish.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QApplication::setStyle(u"Fusion"_s);
    // Must follow setStyle: the standard palette is asked from the current style, which before
    // that call would be the platform's.
    QApplication::setPalette(palet_kur(QApplication::style()->standardPalette()));

    // The same family goes to QFont and to the sheet, whose * rule would otherwise put another
    // font over the application's.
    const QString aile = yazi_tipi_ailesi();
    QFont yazi_tipi(aile, TEMEL_PUNTO);
    yazi_tipi.setStyleStrategy(QFont::PreferAntialias);
    QApplication::setFont(yazi_tipi);

    // The images are written before the sheet is set, as their paths become part of its text.
    const auto [ok_asagi, ok_yukari] = ok_resimlerini_yaz(QDir::tempPath() + u'/' + OK_KLASORU);
    uygulama.setStyleSheet(stil_sayfasi(aile, ok_asagi, ok_yukari));
    qt_cevirisini_kur(uygulama);
}

} // namespace arayuz::tema
