/*
 * Runs text searches against a one-week calendar and checks the matches, the current match, the
 * mark on each card and whether the viewport has scrolled to it. The field and the calendar share
 * one page, but the field outlives the calendar: takvim_kur serves both the set-up and the later
 * swap. A text reaches the calendar either after the field's delay, which yaz waits out through a
 * signal, or at once through Enter.
 */
#include "arayuz/takvim.h"
#include "arayuz/takvim_aramasi.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace arayuz;

namespace {

const QDate PAZARTESI(2026, 9, 14);
const QTime DOKUZ(9, 0), ON_BIR(11, 0);

/// A week of two slots in a viewport far smaller than the grid: "Türk Dili" is examined on the
/// first and the last day, "Türk Tarihi" and "Dil ve Anlatım" on the days between.
class TakvimAramasiTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* duzen = new QVBoxLayout(&sayfa);
        duzen->addWidget(kutu);
        takvim_kur();
        sayfa.resize(320, 260);
        sayfa.show();
        sayfa.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sayfa));
    }

    // Order matters: the old calendar moves into a local, the new one is laid out and bound, and
    // the old one dies on return. On the first call the local is null.
    void takvim_kur()
    {
        QList<QDate> gunler;
        for (int g = 0; g < 7; ++g)
            gunler.append(PAZARTESI.addDays(g));
        // The page deletes a replaced calendar only later; the field reads it while taking the new.
        const std::unique_ptr<SurukleBirakTakvim> eski = std::move(takvim);
        // The last day's card is listed first, so an expected result of "ilk", "son" cannot come
        // from the listing order.
        takvim = std::make_unique<SurukleBirakTakvim>(
            gunler, QList<QTime>{DOKUZ, ON_BIR},
            QList<KartKaydi>{
                {.anahtar = u"son"_s, .baslik = u"9 Türk Dili ve Edebiyatı"_s, .tarih = gunler[6], .saat = ON_BIR},
                {.anahtar = u"ilk"_s, .baslik = u"10 Türk Dili ve Edebiyatı"_s, .tarih = gunler[0], .saat = DOKUZ},
                {.anahtar = u"tarih"_s, .baslik = u"11 Türk Tarihi"_s, .tarih = gunler[3], .saat = DOKUZ},
                {.anahtar = u"anlatim"_s, .baslik = u"12 Dil ve Anlatım"_s, .tarih = gunler[4], .saat = ON_BIR}},
            [](const QString&, const QDate&, const QTime&) {});
        sayfa.layout()->addWidget(takvim.get());
        kutu->takvime_bagla(takvim.get());
    }

    /// Puts the text in the field, as typing does, and waits for the field's delayed search.
    void yaz(const QString& metin)
    {
        // The spy must exist before setText, or the signal could pass unseen. A failed ASSERT here
        // leaves only this helper, not the calling test.
        QSignalSpy sinyal(kutu, &AramaKutusu::degisti);
        kutu->setText(metin);
        ASSERT_TRUE(sinyal.wait(5000));
    }

    QString gecerli() const
    {
        const int sira = takvim->gecerli_eslesme();
        return sira < 0 ? QString() : takvim->eslesmeler().at(sira);
    }

    // True only when the whole card lies inside the viewport; a partly cut card counts as not
    // visible. The key must belong to a card, since the pointer is used directly.
    bool gorunuyor(const QString& anahtar) const
    {
        const OturumKarti* k = takvim->kart(anahtar);
        const QRect yer(k->mapTo(takvim->viewport(), QPoint(0, 0)), k->size());
        return takvim->viewport()->rect().contains(yer);
    }

    QWidget sayfa;
    TakvimAramasi* kutu = new TakvimAramasi(&sayfa);
    // Declared after sayfa so that it is destroyed first. The layout makes the calendar a child of
    // the page, which would otherwise delete it before this pointer does.
    std::unique_ptr<SurukleBirakTakvim> takvim;
};

TEST_F(TakvimAramasiTesti, YazilinceIlkEslesmeyeKaydirirEnterVeF3SonrakineShiftF3Oncekine)
{
    takvim->horizontalScrollBar()->setValue(takvim->horizontalScrollBar()->maximum());
    ASSERT_FALSE(gorunuyor(u"ilk"_s));
    // The other two titles hold one word each, "Türk" in one and "Dil" in the other, and that is
    // not enough: both are dimmed.
    yaz(u"türk dil"_s);
    EXPECT_EQ(takvim->eslesmeler(), (QStringList{u"ilk"_s, u"son"_s}));
    EXPECT_EQ(takvim->kart(u"tarih"_s)->arama(), OturumKarti::Arama::Soluk);
    EXPECT_EQ(takvim->kart(u"anlatim"_s)->arama(), OturumKarti::Arama::Soluk);
    EXPECT_EQ(gecerli(), u"ilk"_s);
    EXPECT_EQ(takvim->kart(u"ilk"_s)->arama(), OturumKarti::Arama::Gecerli);
    EXPECT_TRUE(gorunuyor(u"ilk"_s));

    QTest::keyClick(kutu, Qt::Key_Return);
    EXPECT_EQ(gecerli(), u"son"_s);
    EXPECT_EQ(takvim->kart(u"ilk"_s)->arama(), OturumKarti::Arama::Eslesen);
    EXPECT_TRUE(gorunuyor(u"son"_s));
    EXPECT_FALSE(gorunuyor(u"ilk"_s));

    // F3 works wherever the focus is on the page, and goes round the ends.
    takvim->setFocus();
    QTest::keyClick(takvim.get(), Qt::Key_F3);
    EXPECT_EQ(gecerli(), u"ilk"_s);
    EXPECT_TRUE(gorunuyor(u"ilk"_s));
    // With two matches a step back from the first lands on the last.
    QTest::keyClick(takvim.get(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(gecerli(), u"son"_s);
    EXPECT_TRUE(gorunuyor(u"son"_s));
}

TEST_F(TakvimAramasiTesti, YazarYazmazEnter_AramayiBeklemedenYapar)
{
    kutu->setFocus();
    // The plain "i" typed here has to find the dotless "ı" of "Anlatım". Nothing waits for the
    // delay, so the matches can only come from the Enter key.
    QTest::keyClicks(kutu, u"anlatim"_s);
    QTest::keyClick(kutu, Qt::Key_Return);
    EXPECT_EQ(takvim->eslesmeler(), QStringList{u"anlatim"_s});
    EXPECT_EQ(gecerli(), u"anlatim"_s);
    EXPECT_TRUE(gorunuyor(u"anlatim"_s));
}

TEST_F(TakvimAramasiTesti, BosaltilincaIsaretlerKalkar)
{
    yaz(u"türk"_s);
    ASSERT_EQ(takvim->eslesmeler().size(), 3);
    yaz({});
    EXPECT_TRUE(takvim->eslesmeler().isEmpty());
    for (const QString& anahtar : {u"ilk"_s, u"son"_s, u"tarih"_s, u"anlatim"_s})
        EXPECT_EQ(takvim->kart(anahtar)->arama(), OturumKarti::Arama::Yok) << anahtar.toStdString();
}

TEST_F(TakvimAramasiTesti, YeniTakvimAramayiVeGecerliEslesmeyiKorur)
{
    yaz(u"türk dil"_s);
    // Moves off the first match, so that keeping "son" after the swap differs from starting the
    // search again.
    QTest::keyClick(kutu, Qt::Key_F3);
    ASSERT_EQ(gecerli(), u"son"_s);
    takvim_kur();
    EXPECT_EQ(takvim->eslesmeler(), (QStringList{u"ilk"_s, u"son"_s}));
    EXPECT_EQ(takvim->kart(u"tarih"_s)->arama(), OturumKarti::Arama::Soluk);
    EXPECT_EQ(gecerli(), u"son"_s);
    QTest::keyClick(kutu, Qt::Key_F3);
    EXPECT_EQ(gecerli(), u"ilk"_s);
}

} // namespace
