#include "../../veri/hizmet/destek_okul.h"
#include "../destek_pencere.h"

#include "arayuz/girdiler.h"
#include "arayuz/sayfalar/temel.h"
#include "arayuz/uygulama.h"

#include <QApplication>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace arayuz;

namespace {

/// The width a line edit leaves its text: between the icons at its two ends, less the margin
/// the line edit keeps beside them.
int yazi_alani(const QLineEdit& alan)
{
    constexpr int KENAR = 2;
    int sol = 0;
    int sag = alan.width();
    for (const QToolButton* simge : alan.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (simge->geometry().center().x() < alan.width() / 2)
            sol = std::max(sol, simge->geometry().right() + 1);
        else
            sag = std::min(sag, simge->geometry().left());
    }
    return sag - sol - 2 * KENAR;
}

TEST(SayfaAramaAlani, YerTutucusuDizustuEkranindaKesilmez)
{
    test::PencereOrtami ortam;
    hizmet::test::KucukOkul okul(ortam.uyg().vt());
    ASSERT_TRUE(test::dizustu_boyutunda_goster(ortam.uyg()));
    int olculen = 0;
    for (int adim = 0; adim < ADIM_SAYISI; ++adim) {
        ortam.uyg().sayfa_goster(adim);
        QApplication::processEvents();
        // A field on a tab of the page is measured on its tab.
        QTabWidget* sekmeler = ortam.uyg().sayfa(adim).findChild<QTabWidget*>();
        for (int sekme = 0; sekme < (sekmeler ? sekmeler->count() : 1); ++sekme) {
            if (sekmeler)
                sekmeler->setCurrentIndex(sekme);
            QApplication::processEvents();
            const QLineEdit* alan = ortam.uyg().sayfa(adim).arama_kutusu;
            if (alan == nullptr || !alan->isVisible())
                continue;
            ++olculen;
            EXPECT_GE(yazi_alani(*alan), alan->fontMetrics().horizontalAdvance(alan->placeholderText()))
                << alan->placeholderText().toStdString() << " in " << alan->width() << " px";
        }
    }
    EXPECT_GE(olculen, 7);
}

} // namespace
