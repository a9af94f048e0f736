/*
 * Checks the help texts and the page that shows them on three levels: the section data, the HTML
 * built from it, and the live page in the application window. The HTML tests hand small sections
 * of their own to bolumleri_html, so they hold whatever the real texts say, while the page tests
 * compare against yardim_metni::BOLUMLER. These share a fixture that opens the window on the help
 * page. A search goes through the search box and its delayed signal, after which the visible
 * contents rows and the rendered text are read back. Row i of the contents list stands for section
 * i, and filtering hides rows without renumbering them.
 */
#include "../destek_pencere.h"

#include "arayuz/girdiler.h"
#include "arayuz/palet.h"
#include "arayuz/sayfalar/yardim.h"
#include "arayuz/uygulama.h"
#include "arayuz/yardim_metni.h"

#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace arayuz;
using arayuz::test::PencereOrtami;
using sayfalar::bolumleri_html;
using sayfalar::YardimSayfasi;
using yardim_metni::Bolum;

namespace {

// A paragraph counts as a bullet only when • is its very first character; a space before it or a •
// further in does not count.
int madde_sayisi(const Bolum& bolum)
{
    return static_cast<int>(std::count_if(bolum.paragraflar.begin(), bolum.paragraflar.end(),
                                          [](const QString& p) { return p.startsWith(u'•'); }));
}

// A newcomer without e-Okul reports learns from the step-by-step section where the sample reports are.
TEST(YardimMetni, AdimAdimKullanimOrnekRaporlarinYeriniSoyler)
{
    // Index 10 is the step-by-step section, as the table in the next test fixes; moving sections
    // means changing this index too. The paragraphs are joined, so it does not matter which one
    // holds a phrase.
    const QString metin = yardim_metni::BOLUMLER[10].paragraflar.join(u' ');
    for (const QString& parca : {u"/usr/share/kelvora/ornekler"_s, u"yan çubukta"_s, u"Windows'ta programın"_s})
        EXPECT_TRUE(metin.contains(parca)) << parca.toStdString();
}

// Fixes the order, heading and size of each section, so an edit to the help text that adds, drops
// or moves a paragraph has to be carried into this table. Bullets are part of the paragraph count:
// 14 with 11 bullets leaves 3 plain paragraphs.
TEST(YardimMetni, BolumlerBasliklariVeParagrafSayilariyla)
{
    struct Beklenen {
        QString baslik;
        int paragraf;
        int madde;
    };
    const QList<Beklenen> beklenen = {
        {u"Bu program ne yapar, ne yapmaz"_s, 14, 11},
        {u"Kısaltmalar ve dayanaklar"_s, 6, 5},
        {u"Sorumluluk nasıl doğar"_s, 3, 0},
        {u"Sınav ne zaman yapılır"_s, 6, 0},
        {u"Komisyon ve gözcü"_s, 6, 0},
        {u"Birleştirme ve iki aşamalı dersler"_s, 5, 0},
        {u"Beklemeli ve devamsız öğrencinin başvurusu"_s, 7, 0},
        {u"Tek ders sınavı (OKY md.58/6)"_s, 3, 0},
        {u"Program dışında kalan hükümler"_s, 6, 5},
        {u"e-Okul raporunu doğru biçimde indirmek"_s, 7, 4},
        {u"Adım adım kullanım"_s, 11, 9},
        {u"Planlama motoru nasıl çalışır"_s, 6, 0},
        {u"Evrak biçimi"_s, 3, 0},
        {u"Veri, gizlilik ve yedekleme"_s, 4, 0},
        {u"Güncelleme"_s, 5, 0},
    };
    // Fatal, because the loop indexes BOLUMLER by the length of the expected list and would read
    // past the end of a shorter one.
    ASSERT_EQ(yardim_metni::BOLUMLER.size(), beklenen.size());
    for (qsizetype i = 0; i < beklenen.size(); ++i) {
        const Bolum& bolum = yardim_metni::BOLUMLER[i];
        EXPECT_EQ(bolum.baslik, beklenen[i].baslik);
        EXPECT_EQ(bolum.paragraflar.size(), beklenen[i].paragraf) << bolum.baslik.toStdString();
        EXPECT_EQ(madde_sayisi(bolum), beklenen[i].madde) << bolum.baslik.toStdString();
    }
    // The section at index 9 is also available on its own as E_OKUL_INDIRME; both have to give the
    // same text.
    EXPECT_EQ(yardim_metni::BOLUMLER[9].baslik, yardim_metni::E_OKUL_INDIRME.baslik);
    EXPECT_EQ(yardim_metni::BOLUMLER[9].paragraflar, yardim_metni::E_OKUL_INDIRME.paragraflar);
    EXPECT_EQ(yardim_metni::LISANS_BOLUMLERI.size(), 4);
}

// The search word is given folded, as "ogretmen", and has to match three spellings in Turkish
// letters and either case, while the output keeps the letters of the text.
TEST(YardimMetni, SozcukTurkceHarfleriyleVurgulanir)
{
    const QList<Bolum> bolumler = {{u"Öğretmen listesi"_s, {u"Bir öğretmen, iki ÖĞRETMEN."_s}},
                                   {u"Salonlar"_s, {u"Kapasite"_s}}};
    const QString html = bolumleri_html(bolumler, {u"ogretmen"_s});
    // The colour comes from the palette, so the test follows a change of colour there.
    const QString vurgu = u"<span style=\"background-color:%1\">"_s.arg(RENK[u"takvim_hedef"]);
    EXPECT_TRUE(html.contains(vurgu + u"Öğretmen</span> listesi"_s)) << html.toStdString();
    EXPECT_TRUE(html.contains(vurgu + u"öğretmen</span>"_s));
    EXPECT_TRUE(html.contains(vurgu + u"ÖĞRETMEN</span>"_s));
    EXPECT_TRUE(html.contains(u"<a name=\"b0\">"_s));
    EXPECT_FALSE(html.contains(u"Salonlar"_s)) << "a section without the word is left out";
    EXPECT_TRUE(html.startsWith(u"<body style=\"line-height:145%\">"_s));
}

// Searching for "amp" is the hard case here: a highlighter working on already escaped text would
// also hit the inside of "&amp;" and break the entity. Reading the document back as plain text
// shows whether the characters survived.
TEST(YardimMetni, ZenginMetinKarakterleriAynenGosterilir)
{
    const QList<Bolum> bolumler = {{u"A <b> & B"_s, {u"• x < y & amp"_s, u"düz"_s}}};
    QTextDocument belge;
    belge.setHtml(bolumleri_html(bolumler, {u"amp"_s}));
    EXPECT_TRUE(belge.toPlainText().contains(u"A <b> & B"_s)) << belge.toPlainText().toStdString();
    EXPECT_TRUE(belge.toPlainText().contains(u"• x < y & amp"_s));
    // Without search words there is no highlight, so the exact markup can be compared: a bullet is
    // indented by 18px, a plain paragraph is not.
    const QString html = bolumleri_html(bolumler, {});
    EXPECT_TRUE(html.contains(u"<p style=\"margin-left:18px\">• x &lt; y &amp; amp</p><p>düz</p>"_s))
        << html.toStdString();
}

class YardimSayfasiTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Put in place before the window is shown; qputenv acts on the whole process, not on this
        // fixture alone.
        qputenv("KELVORA_GUNCELLEME_DENETIMI", "0");
        ortam.uyg().show();
        ortam.uyg().sayfa_goster(ADIM_YARDIM);
        sayfa = qobject_cast<YardimSayfasi*>(&ortam.uyg().sayfa(ADIM_YARDIM));
        // A fatal failure in SetUp keeps the test body from running, so the tests use sayfa
        // without checking it.
        ASSERT_NE(sayfa, nullptr);
    }
    /// Types into the search box and waits for its delayed signal.
    void ara(const QString& metin)
    {
        auto* kutu = qobject_cast<AramaKutusu*>(sayfa->arama_kutusu.data());
        ASSERT_NE(kutu, nullptr);
        // The spy has to exist before the text changes. Its wait counts only signals that arrive
        // after it has started, so a signal sent from within setText would end in a time-out.
        QSignalSpy sinyal(kutu, &AramaKutusu::degisti);
        kutu->setText(metin);
        ASSERT_TRUE(sinyal.wait(5000));
    }
    // Indices come in ascending order, so first() is the topmost visible section.
    QList<int> gorunen_satirlar() const
    {
        QList<int> sonuc;
        for (int i = 0; i < sayfa->icindekiler()->count(); ++i)
            if (!sayfa->icindekiler()->item(i)->isHidden())
                sonuc.append(i);
        return sonuc;
    }

    PencereOrtami ortam;
    // Borrowed from the window in ortam; the fixture does not delete it.
    YardimSayfasi* sayfa = nullptr;
};

TEST_F(YardimSayfasiTesti, AramaHerSozcuguIcerenBolumleriBirakir)
{
    EXPECT_EQ(gorunen_satirlar().size(), yardim_metni::BOLUMLER.size());
    ara(u"sınav takvim"_s);
    const QList<int> kalan = gorunen_satirlar();
    // Fatal, because kalan.first() is read below.
    ASSERT_FALSE(kalan.isEmpty());
    EXPECT_LT(kalan.size(), yardim_metni::BOLUMLER.size());
    // The box was given "sınav" with a dotless ı, the predicate gets the folded "sinav"; both have
    // to pick the same sections.
    for (int i = 0; i < yardim_metni::BOLUMLER.size(); ++i)
        EXPECT_EQ(kalan.contains(i), sayfalar::bolum_icerir_mi(yardim_metni::BOLUMLER[i], {u"sinav"_s, u"takvim"_s}));
    const QString metin = sayfa->metin()->toPlainText();
    EXPECT_TRUE(metin.contains(yardim_metni::BOLUMLER[kalan.first()].baslik));
    EXPECT_FALSE(metin.contains(u"Aranan sözcükleri içeren bölüm bulunamadı."_s));

    // A word found in no section hides each row, but the introduction stays at the top above the
    // message.
    ara(u"zqxw"_s);
    EXPECT_TRUE(gorunen_satirlar().isEmpty());
    EXPECT_TRUE(sayfa->metin()->toPlainText().contains(u"Aranan sözcükleri içeren bölüm bulunamadı."_s));
    EXPECT_TRUE(sayfa->metin()->toPlainText().startsWith(
        u"Sorumluluk sınavlarına ilişkin mevzuat hükümleri, programın kullanımı ve çalışma mantığı."_s));

    ara({});
    EXPECT_EQ(gorunen_satirlar().size(), yardim_metni::BOLUMLER.size());
    // The last paragraph of the last section shows that the text is complete again down to its
    // end.
    EXPECT_TRUE(sayfa->metin()->toPlainText().contains(yardim_metni::BOLUMLER.last().paragraflar.last()));
}

TEST_F(YardimSayfasiTesti, SatirSecmekBolumeKaydirir)
{
    QScrollBar* cubuk = sayfa->metin()->verticalScrollBar();
    EXPECT_EQ(cubuk->value(), 0);
    QList<int> konumlar;
    // From the last of the 15 sections upwards, so the recorded positions must fall strictly. Each
    // is read right after the selection, with no event loop between, so the scrolling has to
    // happen within the call.
    for (const int satir : {14, 1, 0}) {
        sayfa->icindekiler()->setCurrentRow(satir);
        konumlar.append(cubuk->value());
    }
    EXPECT_GT(konumlar[0], konumlar[1]);
    EXPECT_GT(konumlar[1], konumlar[2]);
    EXPECT_GT(konumlar[2], 0) << "the introduction stands above the first heading";
}

TEST_F(YardimSayfasiTesti, BulKisayoluAramaKutusunaGider)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ortam.uyg()));
    // The key goes to the window and not to the box, so the box can gain focus only through the
    // shortcut.
    QTest::keyClick(&ortam.uyg(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(sayfa->arama_kutusu->hasFocus());
    EXPECT_EQ(sayfa->arama_kutusu->placeholderText(), u"Yardımda ara…"_s);
}

} // namespace
