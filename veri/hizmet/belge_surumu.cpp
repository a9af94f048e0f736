// Content versions of the produced documents and the record of every file written.
#include "veri/hizmet/evrak_sorgulari.h"

using namespace Qt::StringLiterals;
using veri::Baglanti;
using veri::Veritabani;

namespace hizmet {

namespace {

// Signed printouts of an approved version are out of date once its content changes; the note
// names both digests so the documents page can say which printout no longer matches.
QString degisiklik_foyu(qint64 onceki_surum, const QString& onceki_ozet, qint64 yeni_surum, const QString& yeni_ozet)
{
    return u"Onaylanmış belge değişti — önceki sürüm %1 (SHA-256 %2), yeni sürüm %3 (SHA-256 %4)"_s.arg(
        QString::number(onceki_surum), onceki_ozet, QString::number(yeni_surum), yeni_ozet);
}

// Opens the version after `son` (or the first one) for the digest; returns its id.
qint64 yeni_surum_ac(Baglanti& b, const QString& tur, const QString& kayit_anahtari, const QString& sha256,
                     bool onaylandi, const std::optional<veri::Satir>& son)
{
    const qint64 surum = son ? son->tamsayi(u"surum") + 1 : 1;
    std::optional<QString> foy;
    if (son && son->bayrak(u"onaylandi_mi"))
        foy = degisiklik_foyu(son->tamsayi(u"surum"), son->metin(u"sha256"), surum, sha256);
    return b
        .tek_deger(
            u"INSERT INTO belge_surumu (tur, kayit_anahtari, surum, sha256, kaynak_sha256, onceki_surum_id, "
            u"onaylandi_mi, degisiklik_foyu, olusturma_tarihi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"_s,
            {tur, kayit_anahtari, surum, sha256, sha256,
             son ? std::optional<qint64>(son->tamsayi(u"id")) : std::nullopt, onaylandi, foy, veri::simdi()})
        .tamsayi();
}

} // namespace

qint64 evrak_surumu_kaydet(const Veritabani& vt, const QString& tur, const QString& kayit_anahtari,
                           const QString& dosya_yolu, const QString& sha256, bool onaylandi)
{
    return vt.baglan([&](Baglanti& b) {
        const auto son = b.satir(u"SELECT id, surum, sha256, onaylandi_mi FROM belge_surumu "
                                 u"WHERE tur = ? AND kayit_anahtari = ? ORDER BY surum DESC LIMIT 1"_s,
                                 {tur, kayit_anahtari});
        qint64 kimlik = 0;
        // A version follows the visible content, not the file's bytes: the same content
        // produced again keeps its version, and producing it from the final plan approves it.
        if (son && son->metin(u"sha256") == sha256) {
            kimlik = son->tamsayi(u"id");
            if (onaylandi && !son->bayrak(u"onaylandi_mi"))
                b.calistir(u"UPDATE belge_surumu SET onaylandi_mi = 1 WHERE id = ?"_s, {kimlik});
        } else {
            kimlik = yeni_surum_ac(b, tur, kayit_anahtari, sha256, onaylandi, son);
        }
        b.calistir(u"INSERT INTO evrak_kaydi (tur, kayit_anahtari, dosya_yolu, belge_surumu_id, uretildi_at) "
                   u"VALUES (?, ?, ?, ?, ?)"_s,
                   {tur, kayit_anahtari, dosya_yolu, kimlik, veri::simdi()});
        Veritabani::denetim_yaz(b, u"evrak_kaydi"_s, kimlik, u"uretildi"_s, tur);
        return kimlik;
    });
}

QList<BelgeDegisikligi> onayli_belge_degisiklikleri(const Veritabani& vt, const QString& kayit_anahtari)
{
    return vt.oku([&](Baglanti& b) {
        QList<BelgeDegisikligi> degisiklikler;
        for (const veri::Satir& s :
             b.satirlar(u"SELECT tur, surum, degisiklik_foyu, olusturma_tarihi FROM belge_surumu "
                        u"WHERE kayit_anahtari = ? AND degisiklik_foyu IS NOT NULL ORDER BY tur, surum"_s,
                        {kayit_anahtari}))
            degisiklikler.append({s.metin(u"tur"), static_cast<int>(s.tamsayi(u"surum")), s.metin(u"degisiklik_foyu"),
                                  s.metin(u"olusturma_tarihi")});
        return degisiklikler;
    });
}

QList<BelgeSurumu> evrak_gecmisi(const Veritabani& vt, const QString& kayit_anahtari)
{
    return vt.oku([&](Baglanti& b) {
        QList<BelgeSurumu> surumler;
        for (const veri::Satir& s : b.satirlar(u"SELECT tur, surum, sha256, olusturma_tarihi FROM belge_surumu "
                                               u"WHERE kayit_anahtari = ? ORDER BY tur, surum"_s,
                                               {kayit_anahtari}))
            surumler.append({s.metin(u"tur"), static_cast<int>(s.tamsayi(u"surum")), s.metin(u"sha256"),
                             s.metin(u"olusturma_tarihi")});
        return surumler;
    });
}

} // namespace hizmet
