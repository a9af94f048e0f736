/*
 * Checks ornek_klasoru_bul, which takes a program's folder and returns the samples folder
 * belonging to it, or nothing. One table drives the test: each row gets its own temporary root
 * holding the row's folders, and the answer is compared with a path under that root.
 */
#include "cekirdek/kaynak.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace cekirdek;

namespace {

struct OrnekDurumu {
    const char* ad;
    QStringList klasorler; // created under the temporary root
    QString program;       // the program's folder
    // Relative to the temporary root; empty when the search must find nothing.
    std::optional<QString> beklenen;
};

} // namespace

TEST(OrnekKlasoru, KurulumlarinVeKaynakAgacininKlasoruBulunur)
{
    const OrnekDurumu durumlar[] = {
        {"Linux kurulumu",
         {u"usr/lib/kelvora"_s, u"usr/share/kelvora/ornekler"_s},
         u"usr/lib/kelvora"_s,
         u"usr/share/kelvora/ornekler"_s},
        {"Windows kurulumu", {u"Kelvora/ornekler"_s}, u"Kelvora"_s, u"Kelvora/ornekler"_s},
        {"kaynak ağacı",
         {u"kaynak/ornekler"_s, u"kaynak/build/release"_s},
         u"kaynak/build/release"_s,
         u"kaynak/ornekler"_s},
        // A file of that name is not the folder.
        {"klasör yok", {u"usr/lib/kelvora"_s, u"usr/share/kelvora"_s}, u"usr/lib/kelvora"_s, std::nullopt},
    };
    for (const OrnekDurumu& d : durumlar) {
        QTemporaryDir gecici;
        ASSERT_TRUE(gecici.isValid());
        const QDir kok(gecici.path());
        for (const QString& k : d.klasorler)
            ASSERT_TRUE(kok.mkpath(k));
        // Rows without an answer get a plain file at the path where the Linux row has its folder.
        // Their klasorler must include usr/share/kelvora, or open fails.
        if (!d.beklenen) {
            QFile dosya(kok.filePath(u"usr/share/kelvora/ornekler"_s));
            ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
        }
        const auto bulunan = ornek_klasoru_bul(kok.filePath(d.program));
        if (d.beklenen)
            EXPECT_EQ(bulunan, kok.filePath(*d.beklenen)) << d.ad;
        else
            EXPECT_EQ(bulunan, std::nullopt) << d.ad;
    }
}
