/*
 * Lets page tests wait for conditions, read and press the notice, click at window positions, and
 * select or read table rows. Clicks aimed through the notice go to the native window, so Qt itself
 * picks the widget that receives them. The table helpers count rows in the filter model, so rows
 * that are filtered out are neither selected nor returned.
 */
#include "destek_sayfa_araclari.h"

#include "arayuz/bildirim.h"
#include "arayuz/uygulama.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QThread>

#include <gtest/gtest.h>

namespace arayuz::test {

bool bekle(const std::function<bool()>& kosul, int sure_ms)
{
    QElapsedTimer sure;
    sure.start();
    while (!kosul()) {
        // The condition is tested before the clock, so one that already holds succeeds even with a
        // limit of zero.
        if (sure.elapsed() > sure_ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

QString gorunen_ipucu(const QString& ipucu)
{
    if (!Qt::mightBeRichText(ipucu))
        return ipucu;
    QTextDocument belge;
    belge.setHtml(ipucu);
    return belge.toPlainText();
}

QString bildirim_metni(const Uygulama& uyg)
{
    const auto* bildirim = uyg.findChild<Bildirim*>();
    // isHidden() asks about the notice itself, so a window not yet shown does not count as hiding
    // it.
    if (bildirim == nullptr || bildirim->isHidden())
        return {};
    return bildirim->findChild<QLabel*>()->text();
}

void bildirim_eylemi(const Uygulama& uyg)
{
    auto* bildirim = uyg.findChild<Bildirim*>();
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_NE(bildirim, nullptr);
    auto* dugme = bildirim_dugmesi(*bildirim);
    ASSERT_TRUE(dugme != nullptr && !dugme->isHidden() && !bildirim->isHidden());
    dugme->click();
}

QPushButton* bildirim_dugmesi(const Bildirim& bildirim)
{
    // The button is searched from the notice's parent, not inside the notice.
    return bildirim.parentWidget()->findChild<QPushButton*>(QStringLiteral("BildirimEylem"));
}

QRect penceredeki_yeri(const QWidget* w)
{
    return {w->mapTo(w->window(), QPoint()), w->size()};
}

QPoint bildirim_altinda(const Bildirim& bildirim, const QWidget* w)
{
    // Both rectangles are in window coordinates, so they can be intersected; the point is the
    // centre of the overlap.
    const QRect ortu = penceredeki_yeri(w) & penceredeki_yeri(&bildirim);
    EXPECT_FALSE(ortu.isEmpty()) << "the notice does not cover the control";
    EXPECT_FALSE(penceredeki_yeri(bildirim_dugmesi(bildirim)).contains(ortu.center()));
    return ortu.center();
}

void pencerede_tikla(const QWidget* w, const QPoint& nokta)
{
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {}, nokta);
}

void yaz(const QString& metin)
{
    // Without a target widget the keys go to the one with focus.
    QTest::keyClicks(static_cast<QWidget*>(nullptr), metin);
}

void satirlari_sec(Tablo* tablo, const QList<QVariant>& anahtarlar)
{
    QItemSelectionModel* secim = tablo->gorunum()->selectionModel();
    secim->clearSelection();
    for (int i = 0; i < tablo->suzgec()->rowCount(); ++i) {
        const QModelIndex indeks = tablo->suzgec()->index(i, 0);
        if (anahtarlar.contains(indeks.data(ANAHTAR_ROLU)))
            secim->select(indeks, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

QStringList sutun_metinleri(const Tablo* tablo, int sutun)
{
    QStringList metinler;
    for (int i = 0; i < tablo->suzgec()->rowCount(); ++i)
        metinler.append(tablo->suzgec()->index(i, sutun).data().toString());
    return metinler;
}

} // namespace arayuz::test
