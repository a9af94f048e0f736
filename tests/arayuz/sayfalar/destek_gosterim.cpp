/*
 * Turns what a page displays into plain strings that tests can compare. The notice is read even
 * when hidden, and table rows come through the filter model.
 */
#include "destek_gosterim.h"

#include "arayuz/bildirim.h"
#include "arayuz/tablo.h"

#include <QLabel>

namespace arayuz::test {

QString son_bildirim(const Uygulama& uyg)
{
    const auto* bildirim = uyg.findChild<Bildirim*>();
    const auto* metin = bildirim ? bildirim->findChild<QLabel*>() : nullptr;
    return metin ? metin->text() : QString();
}

QStringList etiket_metinleri(const QWidget* kutu)
{
    QStringList metinler;
    for (const QLabel* e : kutu->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        metinler.append(e->text());
    return metinler;
}

QStringList hucreler(const Tablo* tablo, const QList<int>& sutunlar)
{
    QStringList satirlar;
    for (int r = 0; r < tablo->suzgec()->rowCount(); ++r) {
        // Cells keep the order of `sutunlar`: for {2, 0} a row A, B, C becomes "C|A".
        QStringList satir;
        for (const int s : sutunlar)
            satir.append(tablo->suzgec()->index(r, s).data().toString());
        satirlar.append(satir.join(u'|'));
    }
    return satirlar;
}

} // namespace arayuz::test
