#pragma once

#include "../destek_veritabani.h"
#include "cekirdek/modeller.h"
#include "veri/hizmet/ortak.h"
#include "veri/rapor_okuma.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <ostream>

namespace hizmet::test {

/// A temporary database with every migration applied.
class SemaliVeritabani : public veri::test::GeciciVeritabani {
public:
    SemaliVeritabani();
};

/// Every row of every table, each written as text, by table name: two snapshots are equal
/// exactly when no table changed.
std::map<QString, QStringList> tum_satirlar(const veri::Veritabani& vt);

/// One audit record without its chain fields.
struct Denetim {
    QString tablo;
    qint64 kayit_id = 0;
    QString islem;
    QString ayrinti; ///< empty for NULL

    bool operator==(const Denetim&) const = default;
};
/// The audit records in order.
QList<Denetim> denetimler(const veri::Veritabani& vt);

/// Runs `islem` and expects a HizmetHatasi with exactly `ileti` and no table changed.
template <typename F>
void reddedilir(const veri::Veritabani& vt, F&& islem, const QString& ileti)
{
    const auto once = tum_satirlar(vt);
    try {
        islem();
        ADD_FAILURE() << "no error, expected: " << ileti.toStdString();
    } catch (const HizmetHatasi& h) {
        EXPECT_EQ(h.ileti(), ileti);
    }
    EXPECT_EQ(tum_satirlar(vt), once);
}

/// A complete, valid set of institution settings for the school year 2026-2027.
Ayarlar gecerli_ayarlar();

/// A failed course of a student as the report reader gives it.
cekirdek::SorumlulukKaydi sorumluluk_kaydi(const QString& no, const QString& ad, const QString& sube,
                                           const QString& ders, int duzey = 9);
/// A read responsibility report of these records; `ozet` stands for the file's digest.
veri::SorumlulukRaporu sorumluluk_raporu(const QList<cekirdek::SorumlulukKaydi>& kayitlar, const QString& ozet);
/// Previews and confirms the records as a full list; returns the import id.
qint64 sorumluluk_yukle(const veri::Veritabani& vt, const QList<cekirdek::SorumlulukKaydi>& kayitlar,
                        const QString& ozet);

} // namespace hizmet::test

inline void PrintTo(const hizmet::test::Denetim& d, std::ostream* os)
{
    *os << d.tablo.toStdString() << '/' << d.kayit_id << '/' << d.islem.toStdString() << '/' << d.ayrinti.toStdString();
}
