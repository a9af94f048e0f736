/*
 * Operates the modal boxes of Iletisim from inside the call that opens them. Such a call blocks
 * until its box closes, so each test first registers a handler with acilinca and only then makes
 * the call; the box's own event loop fires the timer that runs the handler. The handler inspects
 * the box, closes it by key, click or done(), and so decides the value that the blocked call
 * returns. Handlers write to the test's local variables by reference, which stay alive because the
 * test is waiting in that call.
 */
#include "arayuz/iletisim.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace arayuz;

namespace {

/// Runs `islem` on the modal box as soon as it is open. A box the handler leaves open is
/// closed by force after a while so a fault fails the test instead of hanging it.
void acilinca(std::function<void(QDialog*)> islem)
{
    // The timer lives on the heap because it must outlast this function, which returns before the
    // box opens.
    auto* yoklayici = new QTimer;
    yoklayici->setInterval(5);
    // Counts only the ticks that find no box. At 5 ms each, the 400th comes after about 2 seconds;
    // polling then ends without running the handler, so a test that must know it ran sets a flag
    // of its own.
    auto sayac = std::make_shared<int>(0);
    QObject::connect(yoklayici, &QTimer::timeout, yoklayici, [yoklayici, sayac, islem = std::move(islem)] {
        auto* kutu = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!kutu && ++*sayac < 400)
            return;
        // Stopped before the handler runs, because events processed inside the handler could
        // otherwise fire the timer again and run it twice. deleteLater is needed since this lambda
        // belongs to a connection of the timer itself.
        yoklayici->stop();
        yoklayici->deleteLater();
        if (!kutu)
            return;
        islem(kutu);
        if (kutu->isVisible()) {
            ADD_FAILURE() << "kutu açık kaldı";
            kutu->done(QDialog::Rejected);
        }
    });
    yoklayici->start();
}

// Callers compare the whole list, so an extra button or a different order fails as well as a wrong
// text.
QStringList dugme_metinleri(const QMessageBox* kutu)
{
    QStringList metinler;
    for (const QAbstractButton* d : kutu->buttons())
        metinler.append(d->text());
    return metinler;
}

// The text must match exactly, and null is returned when no button carries it.
QPushButton* dugme_bul(QDialog* kutu, const QString& metin)
{
    for (QPushButton* d : kutu->findChildren<QPushButton*>())
        if (d->text() == metin)
            return d;
    return nullptr;
}

/// Enter goes where a user's Enter goes: to the focused widget, else the box.
void enter_bas(QDialog* kutu)
{
    QWidget* hedef = kutu->focusWidget() ? kutu->focusWidget() : kutu;
    QTest::keyClick(hedef, Qt::Key_Return);
}

} // namespace

// The three methods share one signature, so a member pointer in the table lets one body test them
// all. They differ in the icon alone. Passing nullptr as the parent must fall back to the one
// given to the constructor.
TEST(Iletisim, TekDugmeliKutular_TamamVeEscape)
{
    using Islem = void (Iletisim::*)(const QString&, const QString&, QWidget*) const;
    struct Durum {
        Islem islem;
        QMessageBox::Icon simge;
    };
    const Durum durumlar[] = {{&Iletisim::hata, QMessageBox::Critical},
                              {&Iletisim::uyari, QMessageBox::Warning},
                              {&Iletisim::bilgi, QMessageBox::Information}};
    QWidget ana;
    const Iletisim ileti(&ana);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(static_cast<int>(d.simge));
        bool goruldu = false;
        acilinca([&](QDialog* k) {
            auto* kutu = qobject_cast<QMessageBox*>(k);
            // A fatal assertion inside a lambda leaves only the lambda, not the test. The flag is
            // set after it, so the check at the end of the loop catches both a wrong box type and
            // a handler that never ran.
            ASSERT_NE(kutu, nullptr);
            goruldu = true;
            EXPECT_EQ(kutu->icon(), d.simge);
            EXPECT_EQ(kutu->windowTitle(), u"Kayıt açılamadı"_s);
            EXPECT_EQ(kutu->text(), u"<b>Satır 3</b>\nboş"_s);
            EXPECT_EQ(kutu->textFormat(), Qt::PlainText);
            EXPECT_EQ(dugme_metinleri(kutu), QStringList{u"Tamam"_s});
            EXPECT_EQ(kutu->defaultButton()->text(), u"Tamam"_s);
            EXPECT_EQ(kutu->parentWidget(), &ana);
            // QMessageBox treats its only button as the escape button, so Escape closes the box
            // without further setup.
            QTest::keyClick(kutu, Qt::Key_Escape);
        });
        (ileti.*d.islem)(u"Kayıt açılamadı"_s, u"<b>Satır 3</b>\nboş"_s, nullptr);
        EXPECT_TRUE(goruldu);
    }
}

TEST(Iletisim, VerilenUst_VarsayilaninYerineGecer)
{
    QWidget ana;
    QWidget pencere;
    const Iletisim ileti(&ana);
    QWidget* gorulen = nullptr;
    acilinca([&](QDialog* kutu) {
        gorulen = kutu->parentWidget();
        QTest::keyClick(kutu, Qt::Key_Escape);
    });
    ileti.bilgi(u"Bilgi"_s, u"Tamamlandı"_s, &pencere);
    EXPECT_EQ(gorulen, &pencere);
}

// Enter follows the default button, and uyari moves that default from the confirming to the
// declining one: Enter answers true for a plain question and false for a warning. Escape and the
// first button give the same answer either way.
TEST(Iletisim, Soru_DugmelerVarsayilanVeYanitlar)
{
    enum class Eylem { Enter, Escape, Kapat, Birinci, Ikinci };
    struct Durum {
        bool uyari;
        Eylem eylem;
        bool beklenen;
    };
    const Durum durumlar[] = {
        {false, Eylem::Enter, true},  {true, Eylem::Enter, false},   {false, Eylem::Escape, false},
        {true, Eylem::Escape, false}, {false, Eylem::Kapat, false},  {false, Eylem::Birinci, true},
        {true, Eylem::Birinci, true}, {false, Eylem::Ikinci, false},
    };
    const Iletisim ileti;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::to_string(d.uyari) + " / " + std::to_string(static_cast<int>(d.eylem)));
        acilinca([&](QDialog* k) {
            auto* kutu = qobject_cast<QMessageBox*>(k);
            ASSERT_NE(kutu, nullptr);
            EXPECT_EQ(kutu->icon(), d.uyari ? QMessageBox::Warning : QMessageBox::Question);
            // The extra parentheses keep the comma between the braces from splitting the macro's
            // arguments.
            EXPECT_EQ(dugme_metinleri(kutu), (QStringList{u"Evet"_s, u"Vazgeç"_s}));
            EXPECT_EQ(kutu->defaultButton()->text(), d.uyari ? u"Vazgeç"_s : u"Evet"_s);
            switch (d.eylem) {
            case Eylem::Enter:
                enter_bas(kutu);
                break;
            case Eylem::Escape:
                QTest::keyClick(kutu, Qt::Key_Escape);
                break;
            case Eylem::Kapat:
                // QMessageBox ignores close() when it knows no escape button, so this row also
                // requires that the box has one.
                kutu->close();
                break;
            case Eylem::Birinci:
                dugme_bul(kutu, u"Evet"_s)->click();
                break;
            case Eylem::Ikinci:
                dugme_bul(kutu, u"Vazgeç"_s)->click();
                break;
            }
        });
        EXPECT_EQ(ileti.soru(u"Sil"_s, u"Kayıt silinsin mi?"_s, u"Evet"_s, u"Vazgeç"_s, d.uyari), d.beklenen);
    }
}

// The answer depends on the position of the button and not on its wording: the first text
// confirms, even when it reads "Kapat".
TEST(Iletisim, Soru_OzelDugmeMetinleri)
{
    const Iletisim ileti;
    acilinca([](QDialog* k) {
        auto* kutu = qobject_cast<QMessageBox*>(k);
        EXPECT_EQ(dugme_metinleri(kutu), (QStringList{u"Kapat"_s, u"Kalsın"_s}));
        dugme_bul(kutu, u"Kapat"_s)->click();
    });
    EXPECT_TRUE(ileti.soru(u"Çıkış"_s, u"Program kapatılsın mı?"_s, u"Kapat"_s, u"Kalsın"_s));
}

// Separates three outcomes: a trimmed text, an empty text that was accepted, and no value after a
// cancel. "  2026/14  " comes back as "2026/14", while three spaces come back as an empty string
// that still counts as an answer. Qt treats a null and an empty QString as equal, so QString()
// serves as the expected value.
TEST(Iletisim, MetinIste_KirpilmisMetinBosMetinVeVazgec)
{
    enum class Eylem { Tamam, Vazgec, Escape };
    struct Durum {
        QString yazilan;
        Eylem eylem;
        std::optional<QString> beklenen;
    };
    const Durum durumlar[] = {
        {u"  2026/14  "_s, Eylem::Tamam, u"2026/14"_s},
        {u"   "_s, Eylem::Tamam, QString()},
        {u"2026/14"_s, Eylem::Vazgec, std::nullopt},
        {u"2026/14"_s, Eylem::Escape, std::nullopt},
    };
    const Iletisim ileti;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.yazilan.toStdString() + std::to_string(static_cast<int>(d.eylem)));
        acilinca([&](QDialog* k) {
            auto* kutu = qobject_cast<QInputDialog*>(k);
            ASSERT_NE(kutu, nullptr);
            EXPECT_EQ(kutu->windowTitle(), u"Kesinleştir"_s);
            EXPECT_EQ(kutu->labelText(), u"Onay sayısı:"_s);
            EXPECT_GE(kutu->width(), 560);
            auto* alan = kutu->findChild<QLineEdit*>();
            ASSERT_NE(alan, nullptr);
            EXPECT_EQ(alan->text(), u"varsayılan"_s);
            ASSERT_NE(dugme_bul(kutu, u"Tamam"_s), nullptr);
            ASSERT_NE(dugme_bul(kutu, u"Vazgeç"_s), nullptr);
            // Replaces the prefilled default, which the line before the button checks has
            // confirmed to be the third argument of metin_iste.
            alan->setText(d.yazilan);
            switch (d.eylem) {
            case Eylem::Tamam:
                dugme_bul(kutu, u"Tamam"_s)->click();
                break;
            case Eylem::Vazgec:
                dugme_bul(kutu, u"Vazgeç"_s)->click();
                break;
            case Eylem::Escape:
                QTest::keyClick(kutu, Qt::Key_Escape);
                break;
            }
        });
        const std::optional<QString> sonuc = ileti.metin_iste(u"Kesinleştir"_s, u"Onay sayısı:"_s, u"varsayılan"_s);
        EXPECT_EQ(sonuc.has_value(), d.beklenen.has_value());
        // The expectation above does not stop the test on a mismatch, so both sides are checked
        // before they are dereferenced.
        if (sonuc && d.beklenen) {
            EXPECT_EQ(*sonuc, *d.beklenen);
        }
    }
}

// The body is kept very short so that only the title can call for a wide box.
TEST(Iletisim, UzunBaslikKutununGenisligineSigar)
{
    const QString baslik = u"Plan kesinleştirilemedi: öğretmen ve salon çakışmaları giderilmeli"_s;
    QWidget ana;
    const Iletisim ileti(&ana);
    int genislik = 0;
    QFont kalin;
    acilinca([&](QDialog* kutu) {
        // Width and font are copied while the box is open, as it can no longer be examined once
        // the call has returned. Starting from the box's own font keeps family and size right, and
        // only the weight is changed for measuring.
        genislik = kutu->width();
        kalin = kutu->font();
        kalin.setBold(true);
        kutu->done(QDialog::Accepted);
    });
    ileti.bilgi(baslik, u"Kısa."_s);
    // The title bar needs the bold text beside the window icon and its three controls.
    EXPECT_GE(genislik, QFontMetrics(kalin).horizontalAdvance(baslik) + 150);
}
