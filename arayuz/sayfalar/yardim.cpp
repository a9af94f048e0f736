/*
 * Shows the help sections beside a clickable table of contents, with a search over both. ara
 * splits the typed text into words, has bolumleri_html render the matching sections with the hits
 * coloured, and hides the other titles by the same test. A section's index in BOLUMLER is also its
 * row in the contents and the number in its anchor, so bolume_git needs only the row. Changing the
 * order of one breaks the jumps.
 */
#include "arayuz/sayfalar/yardim.h"

#include "arayuz/bilesenler.h"
#include "arayuz/girdiler.h"
#include "cekirdek/metin.h"

#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <map>

using namespace Qt::StringLiterals;

namespace arayuz::sayfalar {

namespace {

// A folded search letter stands for every letter that folds to it in Turkish text.
const std::map<QChar, QString> ESNEK = {
    {u'c', u"cçCÇ"_s}, {u'g', u"gğGĞ"_s}, {u'i', u"iıİI"_s}, {u'o', u"oöOÖ"_s},
    {u's', u"sşSŞ"_s}, {u'u', u"uüUÜ"_s}, {u'a', u"aâAÂ"_s},
};

// Joins the words as alternatives. The word "sinif" becomes [sşSŞ][iıİI]n[iıİI]f and so finds
// "Sınıf". No words give an empty pattern, which vurgula takes as nothing to mark.
QRegularExpression vurgu_deseni(const QStringList& sozcukler)
{
    QStringList parcalar;
    for (const QString& sozcuk : sozcukler) {
        QString parca;
        for (const QChar harf : sozcuk) {
            const auto sinif = ESNEK.find(harf);
            // Other characters are escaped, so a typed dot or bracket matches itself.
            parca += sinif != ESNEK.end() ? u'[' + sinif->second + u']' : QRegularExpression::escape(QString(harf));
        }
        parcalar.append(parca);
    }
    return QRegularExpression(parcalar.join(u'|'), QRegularExpression::CaseInsensitiveOption);
}

// Escapes the text for rich text and marks every match. Matching the plain text rather than
// the escaped one keeps a search for "amp" or "lt" away from the entities.
QString vurgula(const QString& metin, const QRegularExpression& desen)
{
    // An empty pattern would match with zero length at each position.
    if (desen.pattern().isEmpty())
        return metin.toHtmlEscaped();
    const QString acilis = u"<span style=\"background-color:%1\">"_s.arg(RENK[u"takvim_hedef"]);
    QString sonuc;
    qsizetype konum = 0;
    for (auto eslesmeler = desen.globalMatch(metin); eslesmeler.hasNext();) {
        const QRegularExpressionMatch e = eslesmeler.next();
        if (e.capturedLength() == 0)
            continue;
        // konum is the end of the last hit. For "sure" in "Sınav süresi" the hit starts at 6:
        // "Sınav " is copied plain, "süre" is marked, konum becomes 10 and the final line adds
        // "si".
        sonuc += metin.mid(konum, e.capturedStart() - konum).toHtmlEscaped();
        sonuc += acilis + e.captured().toHtmlEscaped() + u"</span>"_s;
        konum = e.capturedEnd();
    }
    return sonuc + metin.mid(konum).toHtmlEscaped();
}

} // namespace

bool bolum_icerir_mi(const yardim_metni::Bolum& bolum, const QStringList& sozcukler)
{
    // The title and paragraphs are folded and searched as one text. The words must be folded too,
    // as arama_sozcukleri returns them.
    return cekirdek::sozcukleri_icerir_mi(cekirdek::arama_anahtari(bolum.baslik + u' ' + bolum.paragraflar.join(u' ')),
                                          sozcukler);
}

QString bolumleri_html(const QList<yardim_metni::Bolum>& bolumler, const QStringList& sozcukler)
{
    QString govde = u"<p style=\"color:%1\">Sorumluluk sınavlarına ilişkin mevzuat hükümleri, programın kullanımı "
                    u"ve çalışma mantığı.</p>"_s.arg(RENK[u"soluk"]);
    const QRegularExpression desen = vurgu_deseni(sozcukler);
    bool eklendi = false;
    for (qsizetype n = 0; n < bolumler.size(); ++n) {
        const yardim_metni::Bolum& bolum = bolumler[n];
        if (!sozcukler.isEmpty() && !bolum_icerir_mi(bolum, sozcukler))
            continue;
        eklendi = true;
        // The anchor uses the index in the full list, so skipped sections leave gaps: with only
        // sections 0 and 2 shown, the anchors are b0 and b2. The texts go into one arg call, so a
        // percent sign with a digit in a title is not taken for a placeholder.
        govde += u"<h2 style=\"color:%1; margin-top:18px\"><a name=\"b%2\"></a>%3</h2>"_s.arg(
            RENK[u"kenar"], QString::number(n), vurgula(bolum.baslik, desen));
        for (const QString& paragraf : bolum.paragraflar) {
            const bool madde = paragraf.startsWith(u'•');
            govde += (madde ? u"<p style=\"margin-left:18px\">"_s : u"<p>"_s) + vurgula(paragraf, desen) + u"</p>"_s;
        }
    }
    if (!sozcukler.isEmpty() && !eklendi)
        govde += u"<p><i>Aranan sözcükleri içeren bölüm bulunamadı.</i></p>"_s;
    return u"<body style=\"line-height:145%\">"_s + govde + u"</body>"_s;
}

YardimSayfasi::YardimSayfasi(Uygulama& uyg_) : Sayfa(uyg_)
{
    auto* bolucu = new QSplitter(Qt::Horizontal);
    bolucu->setChildrenCollapsible(false);

    auto* sol = new Kart(u"İçindekiler"_s, {}, nullptr, QMargins(14, 12, 14, 12));
    sol->setMinimumWidth(240);
    sol->setMaximumWidth(320);
    auto* arama = new AramaKutusu(u"Yardımda ara…"_s);
    arama->setMinimumWidth(200);
    arama_kutusu = arama;
    sol->ekle(arama);
    icindekiler_ = new QListWidget;
    // Long section titles wrap inside the narrow card instead of hiding behind a scroll bar.
    icindekiler_->setWordWrap(true);
    icindekiler_->setResizeMode(QListView::Adjust);
    icindekiler_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const yardim_metni::Bolum& bolum : yardim_metni::BOLUMLER)
        icindekiler_->addItem(bolum.baslik);
    sol->ekle(icindekiler_, 1);
    bolucu->addWidget(sol);

    auto* sag = new Kart({}, {}, nullptr, QMargins(10, 10, 10, 10));
    metin_ = new QTextBrowser;
    metin_->setOpenExternalLinks(false);
    // Keeps a clicked link from replacing the help text.
    metin_->setOpenLinks(false);
    sag->ekle(metin_, 1);
    bolucu->addWidget(sag);
    bolucu->setStretchFactor(0, 0);
    bolucu->setStretchFactor(1, 1);
    duzen->addWidget(bolucu, 1);

    connect(arama, &AramaKutusu::degisti, this, &YardimSayfasi::ara);
    connect(icindekiler_, &QListWidget::currentRowChanged, this, &YardimSayfasi::bolume_git);
    // Clicking the row that is already current does not emit currentRowChanged, so this brings the
    // reader back after scrolling away. On another row both signals fire and scroll to the same
    // place.
    connect(icindekiler_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* oge) { bolume_git(icindekiler_->row(oge)); });
    // Fills the text for the first time with an empty search, once both widgets exist.
    ara({});
}

void YardimSayfasi::ara(const QString& metin)
{
    const QStringList sozcukler = cekirdek::arama_sozcukleri(metin);
    metin_->setHtml(bolumleri_html(yardim_metni::BOLUMLER, sozcukler));
    for (int i = 0; i < icindekiler_->count(); ++i)
        icindekiler_->item(i)->setHidden(!bolum_icerir_mi(yardim_metni::BOLUMLER[i], sozcukler));
}

void YardimSayfasi::bolume_git(int sira)
{
    // The row is -1 when the list has no current item.
    if (sira >= 0)
        metin_->scrollToAnchor(u"b%1"_s.arg(sira));
}

} // namespace arayuz::sayfalar
