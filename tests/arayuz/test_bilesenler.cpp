/*
 * Builds the small widgets of the user interface one at a time and reads back what a user or a
 * style sheet would meet: texts, dynamic properties, icon pixels, palette colours, margins and
 * positions. The factories return raw pointers, so a test either holds the result in a unique_ptr
 * or hands it to a parent or layout that deletes it. Tests that depend on real geometry or
 * visibility show the host widget first or call setGeometry themselves, since a layout places
 * nothing until then. Expected colours come from the shared RENK table instead of being repeated
 * here.
 */
#include "arayuz/bilesenler.h"
#include "destek_sayfa_araclari.h"

#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace arayuz;

namespace {

/// The colour of the first fully opaque pixel of an icon; invalid when nothing is drawn.
QColor simge_rengi(const QIcon& ikon)
{
    // A null icon yields an empty image, so neither loop runs and the colour stays invalid. Only
    // alpha 255 counts, because the half-covered pixels along an antialiased edge may not carry
    // the exact colour.
    const QImage resim = ikon.pixmap(QSize(18, 18)).toImage();
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x)
            if (qAlpha(resim.pixel(x, y)) == 255)
                return QColor(resim.pixel(x, y));
    return {};
}

/// A fixed-size widget whose size hint is exactly its size.
QWidget* kutu(QWidget* ust, int genislik, int yukseklik = 20)
{
    // A plain QWidget has no size hint of its own; the fixed size sets both minimum and maximum,
    // and that is what a layout item then reports. With a null parent the widget has no owner
    // until its layout is set on one.
    auto* w = new QWidget(ust);
    w->setFixedSize(genislik, yukseklik);
    return w;
}

} // namespace

namespace {

/// The rows of the picture that hold ink, i.e. any pixel darker than white.
QList<int> murekkepli_satirlar(const QImage& resim)
{
    // Row numbers come out ascending and once each, so last() minus first() gives the height of
    // the ink. The list is empty for a blank picture, which callers must rule out before using
    // either end.
    QList<int> satirlar;
    for (int y = 0; y < resim.height(); ++y) {
        for (int x = 0; x < resim.width(); ++x) {
            // Greys from 250 to 255 count as paper, so the faintest antialiasing does not stretch
            // the measured height.
            if (qGray(resim.pixel(x, y)) < 250) {
                satirlar.append(y);
                break;
            }
        }
    }
    return satirlar;
}

} // namespace

// Compares the height of the ink in a label with that of the same text painted freely. Only the
// distance between first and last inked row is compared, because the two pictures place the text
// at different offsets. A label that cut the dots off would lose rows at the top and come out
// shorter.
TEST(Etiket, NoktaliBuyukHarflerinUstuKirpilmaz)
{
    // DejaVu Sans, the usual font of a Pardus desktop, puts the dots of Ö and Ü above its ascent.
    const QString metin = u"Önizleme Ü"_s;
    for (const int punto : {8, 9, 10, 12, 18, 24}) {
        SCOPED_TRACE(punto);
        const std::unique_ptr<QLabel> e(etiket());
        QFont yazi(u"DejaVu Sans"_s);
        yazi.setPointSize(punto);
        e->setFont(yazi);
        e->setStyleSheet(u"QLabel { background: white; color: black; }"_s);
        e->setText(metin);
        e->adjustSize();
        // The same text drawn with room to spare shows how tall its ink is.
        const QFontMetrics olcu(yazi);
        // The 40 extra rows are split by the baseline at 20 + ascent, which leaves 20 rows above
        // the ascent. Ink that rises over the ascent therefore still lands inside the picture.
        QImage serbest(e->width() + 20, olcu.height() + 40, QImage::Format_RGB32);
        serbest.fill(Qt::white);
        QPainter boya(&serbest);
        boya.setFont(yazi);
        boya.setPen(Qt::black);
        boya.drawText(10, 20 + olcu.ascent(), metin);
        boya.end();
        const QList<int> tam = murekkepli_satirlar(serbest);
        const QList<int> etikette = murekkepli_satirlar(e->grab().toImage());
        // first() and last() must not be called on an empty list, so a label that drew nothing
        // ends the test here.
        ASSERT_FALSE(etikette.isEmpty());
        EXPECT_EQ(etikette.last() - etikette.first(), tam.last() - tam.first());
    }
}

// Each sample is its own expected value: whatever duz_ipucu does to a text, gorunen_ipucu must
// read back the same characters, including tags, entities, double spaces and line breaks. Plain
// samples such as "Ali Kaya" must also come back unchanged from duz_ipucu itself.
TEST(DuzIpucu, IsaretlemeGibiGorunenMetinHarfiHarfineGorunur)
{
    const QString metinler[] = {
        u"<b>x</b><img src=y>"_s,
        u"Açıklama <b>kalın</b>\n\nDayanak: ÖDY md.5 & <i>ek</i>"_s,
        u"&lt;b&gt; yazan ad"_s,
        u"<p>  iki  boşluk</p>"_s,
        u"Ali Kaya"_s,
        u"Satır\nalt satır 3 < 4"_s,
    };
    for (const QString& metin : metinler) {
        const QString ipucu = duz_ipucu(metin);
        EXPECT_EQ(test::gorunen_ipucu(ipucu), metin) << ipucu.toStdString();
        // A text that Qt shows as plain text anyway is left alone.
        if (!Qt::mightBeRichText(metin))
            EXPECT_EQ(ipucu, metin);
    }
}

TEST(Dugme, TurOzelligiVeSimgeRengi)
{
    struct Durum {
        QString tur;
        QStringView renk_anahtari;
    };
    // The colour key belongs to the icon, not to the button's background. A button without a kind
    // uses the same icon colour as a "serit" button.
    const Durum durumlar[] = {{u"ana"_s, u"vurgu_yazi"},
                              {u"tehlike"_s, u"engel"},
                              {u"metin"_s, u"bag"},
                              {u"serit"_s, u"yazi"},
                              {QString(), u"yazi"}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.tur.toStdString());
        const std::unique_ptr<QPushButton> b(dugme(u"Kaydet"_s, d.tur, u"kaydet"_s));
        EXPECT_EQ(b->text(), u"Kaydet"_s);
        // A dynamic property that was never set reads as an invalid QVariant. An empty kind must
        // leave it unset, not store an empty string.
        EXPECT_EQ(b->property("tur").isValid(), !d.tur.isEmpty());
        if (!d.tur.isEmpty()) {
            EXPECT_EQ(b->property("tur").toString(), d.tur);
        }
        EXPECT_EQ(b->iconSize(), QSize(16, 16));
        // QColor::name() writes its hex digits in lower case, hence toUpper() before the
        // comparison with the RENK entry.
        EXPECT_EQ(simge_rengi(b->icon()).name().toUpper(), RENK[d.renk_anahtari]);
        EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
    }
}

// The callback counts through a reference, so two clicks must give exactly 2; a doubled connection
// would give 4. The counter is declared before the button and so outlives it.
TEST(Dugme, SimgesizIpucluTiklamaCagriyiCalistirir)
{
    int tiklama = 0;
    const std::unique_ptr<QPushButton> b(dugme(u"Ekle"_s, {}, {}, u"Yeni salon ekler"_s, [&] { ++tiklama; }));
    EXPECT_TRUE(b->icon().isNull());
    EXPECT_EQ(b->toolTip(), u"Yeni salon ekler"_s);
    b->click();
    b->click();
    EXPECT_EQ(tiklama, 2);
    const std::unique_ptr<QPushButton> cagrisiz(dugme(u"Boş"_s));
    cagrisiz->click(); // no callback: nothing to run, nothing to crash
    EXPECT_TRUE(cagrisiz->toolTip().isEmpty());
}

TEST(Bilesenler, SecimKutusu_EtiketCip)
{
    const std::unique_ptr<QComboBox> k(secim_kutusu({u"P1"_s, u"P2"_s, u"P3"_s}, 14));
    EXPECT_EQ(k->count(), 3);
    EXPECT_EQ(k->itemText(2), u"P3"_s);
    EXPECT_EQ(k->minimumContentsLength(), 14);
    // The length of 14 is only a floor: with AdjustToContents the box may still grow for longer
    // entries.
    EXPECT_EQ(k->sizeAdjustPolicy(), QComboBox::AdjustToContents);

    const std::unique_ptr<QLabel> e(etiket(u"Ayşe"_s, u"Soluk"_s, true));
    EXPECT_TRUE(e->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_EQ(e->objectName(), u"Soluk"_s);
    EXPECT_TRUE(e->wordWrap());
    // Without arguments the label has no object name, so style rules that select by name, such as
    // one for "Soluk", pass it by.
    const std::unique_ptr<QLabel> duz(etiket());
    EXPECT_TRUE(duz->objectName().isEmpty());
    EXPECT_FALSE(duz->wordWrap());

    const std::unique_ptr<QLabel> c(cip(u"2 engel"_s, u"engel"_s));
    EXPECT_EQ(c->objectName(), u"Cip"_s);
    EXPECT_EQ(c->property("tur").toString(), u"engel"_s);
    const std::unique_ptr<QLabel> bos_turlu(cip(u"Taslak"_s));
    // Unlike dugme, cip sets the property even when no kind is given, so here a valid but empty
    // value is expected.
    EXPECT_TRUE(bos_turlu->property("tur").isValid());
    EXPECT_TRUE(bos_turlu->property("tur").toString().isEmpty());
}

// The row is 60 high and a stretched chip would fill it. The chip must keep the height of its own
// size hint and sit on the same centre line as the field. Setting the layout on kap makes it the
// parent of both widgets, so they are deleted with it.
TEST(Bilesenler, Cip_YanindakiUzunAlanaGoreUzamaz)
{
    // A chip beside a taller field (the window box of a page's top row) stays a pill.
    QWidget kap;
    auto* alan = new QComboBox;
    alan->setMinimumHeight(60);
    QLabel* c = cip(u"Plan #1"_s);
    kap.setLayout(yatay({alan, c, 1}));
    kap.resize(400, 60);
    // Showing the container activates the layout at once, so the geometries below are final
    // without running an event loop.
    kap.show();
    EXPECT_EQ(c->height(), c->sizeHint().height());
    EXPECT_LT(c->height(), alan->height());
    EXPECT_EQ(c->geometry().center().y(), alan->geometry().center().y());
}

// Qt does not evaluate a [tur="..."] selector again when the property changes later; the widget
// has to be polished anew. Setting the property alone would leave the text black, so turu_ayarla
// must also refresh the style.
TEST(Bilesenler, TuruAyarla_StilHemenUygulanir)
{
    QLabel e(u"Durum"_s);
    e.setStyleSheet(u"QLabel { color: #000000; } QLabel[tur=\"engel\"] { color: #C0392B; }"_s);
    e.ensurePolished();
    // Proves that the plain rule was in force beforehand, so the red found later can only come
    // from the call.
    ASSERT_EQ(e.palette().color(QPalette::WindowText), QColor(u"#000000"_s));
    turu_ayarla(&e, "tur", u"engel"_s);
    EXPECT_EQ(e.palette().color(QPalette::WindowText), QColor(u"#C0392B"_s));
}

// Four entries give three layout items: the null pointer is dropped and the integer becomes a
// stretch. That stretch takes all the free width, which pushes the two boxes to opposite edges.
TEST(Bilesenler, Yatay_SayiEsnemeOlurBosAtlanir)
{
    QWidget kap;
    auto* sol = kutu(nullptr, 50);
    auto* sag = kutu(nullptr, 60);
    QHBoxLayout* satir = yatay({sol, nullptr, 0, sag});
    kap.setLayout(satir);
    EXPECT_EQ(satir->count(), 3);
    EXPECT_EQ(satir->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(satir->spacing(), 8);
    kap.resize(400, 40);
    kap.show();
    EXPECT_EQ(sol->x(), 0);
    // QRect::right() is x + width - 1, so a box of 60 flush with the edge of a 400 wide container
    // starts at 340 and ends at 399.
    EXPECT_EQ(sag->geometry().right(), 399);
}

TEST(Bilesenler, Etiketli_Kaydirilabilir_Ayrac)
{
    auto* kontrol = new QComboBox;
    // The returned container becomes the parent of the control, so holding the container alone is
    // enough to free both.
    const std::unique_ptr<QWidget> cift(etiketli(u"Dönem"_s, kontrol));
    auto* duzen = qobject_cast<QHBoxLayout*>(cift->layout());
    ASSERT_NE(duzen, nullptr);
    EXPECT_EQ(duzen->spacing(), 6);
    EXPECT_EQ(duzen->contentsMargins(), QMargins(0, 0, 0, 0));
    auto* yazi = qobject_cast<QLabel*>(duzen->itemAt(0)->widget());
    ASSERT_NE(yazi, nullptr);
    EXPECT_EQ(yazi->text(), u"Dönem"_s);
    // The caption beside a control is not selectable by mouse, although a label made by etiket is.
    EXPECT_FALSE(yazi->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_EQ(duzen->itemAt(1)->widget(), kontrol);

    auto* form = new QWidget;
    // QScrollArea takes ownership of the widget set on it, so form is deleted together with alan.
    const std::unique_ptr<QScrollArea> alan(kaydirilabilir(form));
    EXPECT_EQ(alan->widget(), form);
    EXPECT_EQ(form->objectName(), u"KaydirmaIci"_s);
    EXPECT_TRUE(alan->widgetResizable());
    EXPECT_EQ(alan->frameShape(), QFrame::NoFrame);

    const std::unique_ptr<QFrame> cizgi(ayrac());
    EXPECT_EQ(cizgi->frameShape(), QFrame::HLine);
    // A style sheet reaches a widget that was never shown only when it is polished, so this must
    // come before the palette is read.
    cizgi->ensurePolished();
    EXPECT_EQ(cizgi->palette().color(QPalette::WindowText).name().toUpper(), RENK[u"cizgi"]);
}

// Covers the four combinations of title and description. The counter sira moves on only for labels
// that exist, so a description is expected at index 0 without a title and at index 1 with one.
// Comparing it with count() at the end shows that no empty placeholder was added.
TEST(Kart, BaslikVeAciklamaYalnizVerilinceEklenir)
{
    struct Durum {
        QString baslik, aciklama;
    };
    const Durum durumlar[] = {{}, {u"Dönem"_s, {}}, {{}, u"Açıklama"_s}, {u"Dönem"_s, u"Açıklama"_s}};
    for (const Durum& d : durumlar) {
        Kart k(d.baslik, d.aciklama);
        EXPECT_EQ(k.objectName(), u"Kart"_s);
        EXPECT_EQ(k.duzen()->contentsMargins(), QMargins(18, 16, 18, 16));
        EXPECT_EQ(k.duzen()->spacing(), 10);
        EXPECT_EQ(k.baslik_etiketi() != nullptr, !d.baslik.isEmpty());
        EXPECT_EQ(k.aciklama_etiketi() != nullptr, !d.aciklama.isEmpty());
        int sira = 0;
        if (k.baslik_etiketi()) {
            EXPECT_EQ(k.baslik_etiketi()->objectName(), u"KartBaslik"_s);
            EXPECT_EQ(k.duzen()->itemAt(sira++)->widget(), k.baslik_etiketi());
        }
        if (k.aciklama_etiketi()) {
            EXPECT_EQ(k.aciklama_etiketi()->objectName(), u"KartAlt"_s);
            EXPECT_TRUE(k.aciklama_etiketi()->wordWrap());
            EXPECT_EQ(k.duzen()->itemAt(sira++)->widget(), k.aciklama_etiketi());
        }
        EXPECT_EQ(k.duzen()->count(), sira);
    }
}

// The title takes index 0, so the widget lands at 1 and the nested row at 2. The second argument
// of ekle is the stretch factor; leaving it out must give 0.
TEST(Kart, EkleBilesenVeDuzenUzatma)
{
    Kart k(u"Salonlar"_s, {}, nullptr, QMargins(1, 2, 3, 4));
    EXPECT_EQ(k.duzen()->contentsMargins(), QMargins(1, 2, 3, 4));
    auto* tablo = new QWidget;
    k.ekle(tablo, 1);
    k.ekle(yatay({new QPushButton, 0}));
    ASSERT_EQ(k.duzen()->count(), 3);
    EXPECT_EQ(k.duzen()->itemAt(1)->widget(), tablo);
    EXPECT_EQ(k.duzen()->stretch(1), 1);
    EXPECT_NE(k.duzen()->itemAt(2)->layout(), nullptr);
    EXPECT_EQ(k.duzen()->stretch(2), 0);
}

// The icon name and colour key need not match the property text: Engel shows the icon "hata" and
// Bilgi takes the colour "bag". A single strip passes through every row, so a property or icon
// left over from the previous kind would show up.
TEST(Serit, TurSimgesiVeOzellik)
{
    struct Durum {
        SeritTuru tur;
        QString ozellik;
        QStringView simge_adi;
        QStringView renk_anahtari;
    };
    // Reversed, so that every kind is set over a different one.
    const Durum durumlar[] = {{SeritTuru::Basari, u"basari"_s, u"basari", u"basari"},
                              {SeritTuru::Engel, u"engel"_s, u"hata", u"engel"},
                              {SeritTuru::Uyari, u"uyari"_s, u"uyari", u"uyari"},
                              {SeritTuru::Bilgi, u"bilgi"_s, u"bilgi", u"bag"}};
    Serit s(u"Metin"_s);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ozellik.toStdString());
        s.turu_ayarla(d.tur);
        EXPECT_EQ(s.tur(), d.tur);
        EXPECT_EQ(serit_turu_metni(d.tur), d.ozellik);
        EXPECT_EQ(s.property("tur").toString(), d.ozellik);
        // findChildren follows the order in which the children were added: the icon label is 0 and
        // the text label 1. Another label added before them would shift both indexes.
        const QLabel* simge_etiketi = s.findChildren<QLabel*>().at(0);
        // Two pixmaps share a cacheKey only when they are copies of the same data. Equality
        // therefore also requires pixmap() to hand out one cached picture per name, colour and
        // size, as two separate drawings would differ.
        EXPECT_EQ(simge_etiketi->pixmap().cacheKey(), pixmap(d.simge_adi, RENK[d.renk_anahtari], 20).cacheKey());
    }
}

TEST(Serit, Ayarla_GorunurlukMetneBagli)
{
    QWidget sayfa;
    auto* s = new Serit(u"Plan taslak."_s, SeritTuru::Bilgi, false, &sayfa);
    sayfa.show();
    EXPECT_TRUE(s->isVisible());
    for (const SeritTuru tur : {SeritTuru::Bilgi, SeritTuru::Uyari, SeritTuru::Engel, SeritTuru::Basari}) {
        // The empty text comes first, so the text set next has to bring back a strip that ayarla
        // itself has hidden.
        s->ayarla({}, tur);
        EXPECT_TRUE(s->isHidden()) << serit_turu_metni(tur).toStdString();
        s->ayarla(u"3 engel var"_s, tur);
        EXPECT_TRUE(s->isVisible()) << serit_turu_metni(tur).toStdString();
        EXPECT_EQ(s->tur(), tur);
    }
    // Called without a kind, ayarla keeps the current one, which is Basari because the loop ended
    // there.
    s->ayarla(u"Tür değişmez"_s);
    EXPECT_EQ(s->tur(), SeritTuru::Basari);
    EXPECT_EQ(s->property("tur").toString(), u"basari"_s);
    EXPECT_EQ(s->metin(), u"Tür değişmez"_s);
    auto* bos = new Serit({}, SeritTuru::Bilgi, false, &sayfa);
    EXPECT_TRUE(bos->isHidden());
}

// The tags must survive in metin() and the label must be fixed to PlainText. With Qt's automatic
// detection this text would be rendered as bold type and a link.
TEST(Serit, MetinHicbirZamanZenginMetinOlarakYorumlanmaz)
{
    Serit s;
    s.ayarla(u"<b>Ali</b> <a href=\"x\">bağ</a>"_s, SeritTuru::Uyari);
    const QLabel* yazi = s.findChildren<QLabel*>().at(1);
    EXPECT_EQ(yazi->textFormat(), Qt::PlainText);
    EXPECT_TRUE(yazi->wordWrap());
    EXPECT_EQ(s.metin(), u"<b>Ali</b> <a href=\"x\">bağ</a>"_s);
}

TEST(Serit, KapatDugmesi_GizlerSonraKapandiYayar)
{
    QWidget sayfa;
    auto* s = new Serit(u"Yeni sürüm var"_s, SeritTuru::Bilgi, true, &sayfa);
    // With the page shown the strip is visible, so a hidden state seen in the handler below can
    // only come from the click.
    sayfa.show();
    bool yayinda_gizli = false;
    // Records the state at the moment of the signal. The strip has to hide first and emit
    // afterwards, so that a listener already finds it gone.
    QObject::connect(s, &Serit::kapandi, s, [&] { yayinda_gizli = s->isHidden(); });
    QSignalSpy kapandi(s, &Serit::kapandi);
    QPushButton* kapat = nullptr;
    // The close button has no text, which leaves the tooltip as the way to find it.
    for (QPushButton* b : s->findChildren<QPushButton*>())
        if (b->toolTip() == u"Kapat"_s)
            kapat = b;
    ASSERT_NE(kapat, nullptr);
    EXPECT_TRUE(kapat->text().isEmpty());
    EXPECT_EQ(kapat->width(), 30);
    EXPECT_EQ(kapat->property("tur").toString(), u"metin"_s);
    kapat->click();
    EXPECT_EQ(kapandi.count(), 1);
    EXPECT_TRUE(yayinda_gizli);

    const Serit kapatilamaz(u"Metin"_s);
    EXPECT_TRUE(kapatilamaz.findChildren<QPushButton*>().isEmpty());
}

// dugmeler() holds just the added buttons, in the order of the calls, so the first one is at index
// 0. The returned pointer is the same widget that sits in the layout.
TEST(Serit, DugmeEkle_SeritTurundeSiraya)
{
    Serit s(u"Güncelleme"_s);
    int tiklama = 0;
    QPushButton* ayrinti = s.dugme_ekle(u"Ayrıntılar"_s, [&] { ++tiklama; });
    s.dugme_ekle(u"Daha sonra"_s, [] {});
    EXPECT_EQ(ayrinti->property("tur").toString(), u"serit"_s);
    ASSERT_EQ(s.dugmeler()->count(), 2);
    EXPECT_EQ(s.dugmeler()->itemAt(0)->widget(), ayrinti);
    EXPECT_EQ(s.dugmeler()->spacing(), 6);
    ayrinti->click();
    EXPECT_EQ(tiklama, 1);
}

// Rows break when the next box would pass the right edge. In "sarar", two boxes of 50 with a gap
// of 10 end at 110 and fit into 120; the third would end at 170, so it moves to y = 20 + 10 = 30
// and the total height is 50. An overwide box gets a row to itself, and as the first item it stays
// at the top instead of leaving an empty row above.
TEST(AkisDuzeni, Yerlesim_SarmaGizliVeGenisOgeler)
{
    struct Durum {
        const char* ad;
        std::vector<int> genislikler; // negative: hidden widget of that width
        int alan_genisligi;
        std::vector<QPoint> konumlar; // of the visible widgets, in order
        int yukseklik;
    };
    const Durum durumlar[] = {
        {"tek satir", {50, 50}, 200, {{0, 0}, {60, 0}}, 20},
        {"sarar", {50, 50, 50}, 120, {{0, 0}, {60, 0}, {0, 30}}, 50},
        {"gizli yer tutmaz", {50, -50, 50}, 120, {{0, 0}, {60, 0}}, 20},
        {"genis oge tek basina", {50, 300, 50}, 120, {{0, 0}, {0, 30}, {0, 60}}, 80},
        {"ilk oge sarmaz", {300}, 120, {{0, 0}}, 20},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QWidget kap;
        auto* akis_duzeni = new AkisDuzeni(&kap, 10);
        std::vector<QWidget*> gorunenler;
        for (int g : d.genislikler) {
            QWidget* w = kutu(&kap, std::abs(g));
            akis_duzeni->addWidget(w);
            if (g < 0)
                w->hide();
            else
                gorunenler.push_back(w);
        }
        // Measured before anything has been placed, so the height must follow from the given width
        // alone and not from an earlier geometry.
        EXPECT_EQ(akis_duzeni->heightForWidth(d.alan_genisligi), d.yukseklik);
        akis_duzeni->setGeometry(QRect(0, 0, d.alan_genisligi, d.yukseklik));
        ASSERT_EQ(gorunenler.size(), d.konumlar.size());
        int alt = 0;
        for (std::size_t i = 0; i < gorunenler.size(); ++i) {
            EXPECT_EQ(gorunenler[i]->pos(), d.konumlar[i]) << i;
            // QRect::bottom() is y + height - 1, hence the 1 added to get the real lower edge.
            alt = std::max(alt, gorunenler[i]->geometry().bottom() + 1);
        }
        EXPECT_EQ(alt, d.yukseklik); // the measuring pass agrees with the placing pass
    }
}

TEST(AkisDuzeni, OgeIslemleriVeBoyutlar)
{
    QWidget kap;
    // The layout has no parent and manages items only; the boxes belong to kap, which outlives it.
    AkisDuzeni duzen(nullptr, 4);
    duzen.addWidget(kutu(&kap, 50, 30));
    duzen.addWidget(kutu(&kap, 80, 10));
    EXPECT_EQ(duzen.count(), 2);
    EXPECT_EQ(duzen.contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(duzen.spacing(), 4);
    // Qt walks a layout by raising the index until itemAt returns null, so an index out of range
    // has to give null and not fail.
    EXPECT_EQ(duzen.itemAt(2), nullptr);
    EXPECT_EQ(duzen.itemAt(-1), nullptr);
    EXPECT_EQ(duzen.takeAt(5), nullptr);
    // The largest width and the largest height are taken separately: 80 from the second box and 30
    // from the first. The widths are not added up, because boxes that do not fit side by side can
    // wrap.
    EXPECT_EQ(duzen.minimumSize(), QSize(80, 30));
    EXPECT_EQ(duzen.sizeHint(), duzen.minimumSize());
    EXPECT_TRUE(duzen.hasHeightForWidth());
    EXPECT_EQ(duzen.expandingDirections(), Qt::Orientations());
    // takeAt passes ownership of the item to the caller, hence the unique_ptr. The widget inside
    // it is not deleted with the item and stays a child of kap.
    const std::unique_ptr<QLayoutItem> alinan(duzen.takeAt(0));
    ASSERT_NE(alinan, nullptr);
    EXPECT_EQ(alinan->widget()->width(), 50);
    EXPECT_EQ(duzen.count(), 1);
}

// Both buttons end up as children of the returned container and are freed with it. The layout
// keeps the order of the list and a default gap of 10.
TEST(AkisDuzeni, Akis_BilesenleriSirayla)
{
    auto* a = new QPushButton(u"A"_s);
    auto* b = new QPushButton(u"B"_s);
    const std::unique_ptr<QWidget> kap(akis({a, b}));
    auto* duzen = qobject_cast<AkisDuzeni*>(kap->layout());
    ASSERT_NE(duzen, nullptr);
    EXPECT_EQ(duzen->spacing(), 10);
    ASSERT_EQ(duzen->count(), 2);
    EXPECT_EQ(duzen->itemAt(0)->widget(), a);
    EXPECT_EQ(duzen->itemAt(1)->widget(), b);
}
