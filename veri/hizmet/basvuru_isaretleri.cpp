// The two marks of waiting and absent students, set one by one, for many at once or from a
// pasted list of school numbers, and the marks left over from earlier school years.

#include "veri/hizmet/basvuru.h"

#include "veri/hizmet/ortak.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using veri::Baglanti;
using veri::Veritabani;

namespace hizmet {

namespace {

bool isaretli_mi(const BasvuruIsaretleri& i)
{
    return i.mezun_olamayan_mi || i.devamsizlik_tebligati_mi;
}

// A mark carries the year in which it was last confirmed; a student without marks has none.
QString isaret_yili(const BasvuruIsaretleri& i, const QString& yil)
{
    return isaretli_mi(i) ? yil : QString();
}

// The placeholders are filled by position in isaretleri_yaz: the two marks, the year, then the id.
const QString ISARET_YAZ = u"UPDATE ogrenci SET mezun_olamayan_mi = ?, devamsizlik_tebligati_mi = ?, "
                           u"isaret_ogretim_yili = ? WHERE id = ?"_s;

// Takes the prepared ISARET_YAZ statement from the caller, so that the bulk update prepares it
// once and runs it for many students. The caller has already checked that the student exists.
void isaretleri_yaz(veri::Komut& yaz, Baglanti& b, qint64 kimlik, const BasvuruIsaretleri& i, const QString& yil)
{
    yaz.calistir({i.mezun_olamayan_mi ? 1 : 0, i.devamsizlik_tebligati_mi ? 1 : 0, yil, kimlik});
    Veritabani::denetim_yaz(b, u"ogrenci"_s, kimlik, u"basvuru_bayragi_guncellendi"_s);
}

// The pieces of a pasted text that can be school numbers, each once, in input order.
// Sections (12/A) and names copied along with the numbers are dropped.
QStringList numaralar(const QString& metin)
{
    // A run of separators counts as one, so "101, 102;12/A Ali" gives 101, 102, 12/A and Ali, of
    // which the next pattern keeps 101 and 102.
    static const QRegularExpression ayirici(u"[\\s,;]+"_s);
    // One to nine ASCII digits over the whole piece. The piece stays text, so 007 and 7 count as
    // two different numbers.
    static const QRegularExpression numara(u"^[0-9]{1,9}$"_s);
    QStringList liste;
    for (const QString& parca : metin.trimmed().split(ayirici, Qt::SkipEmptyParts)) {
        if (numara.match(parca).hasMatch() && !liste.contains(parca))
            liste.append(parca);
    }
    return liste;
}

struct NumaraEslesmesi {
    qint64 kimlik = 0;
    QString ad_soyad;
    QString sube;
    BasvuruIsaretleri isaretler;
    bool sorumlu_mu = false;
};

// The answer depends on how many matches are sorumlu. If number 120 belongs to a student in 9/A
// with an active record and to one in 10/B without, the 9/A student is bulundu; if both have one,
// the result is birden_cok.
NumaraSonucu coz(const QString& no, const QList<NumaraEslesmesi>& eslesmeler)
{
    QList<NumaraEslesmesi> sorumlular;
    for (const NumaraEslesmesi& e : eslesmeler) {
        if (e.sorumlu_mu)
            sorumlular.append(e);
    }
    // Has to come before the next test: without matches sorumlular is empty too, and first() must
    // not be called on an empty list.
    if (eslesmeler.isEmpty())
        return {no, u"bulunamadi"_s};
    if (sorumlular.isEmpty())
        return {no, u"sorumlulugu_yok"_s, std::nullopt, eslesmeler.first().ad_soyad, eslesmeler.first().sube};
    if (sorumlular.size() == 1) {
        const NumaraEslesmesi& e = sorumlular.first();
        // Only this outcome carries an id and marks; the others leave the id empty.
        return {no, u"bulundu"_s, e.kimlik, e.ad_soyad, e.sube, e.isaretler};
    }
    // The same number in two sections: which student is meant cannot be known.
    QStringList subeler;
    for (const NumaraEslesmesi& e : sorumlular)
        subeler.append(e.sube);
    return {no, u"birden_cok"_s, std::nullopt, {}, subeler.join(u", "_s)};
}

} // namespace

void ogrenci_bayrak_guncelle(const Veritabani& vt, qint64 ogrenci_id, const BasvuruIsaretleri& isaretler)
{
    const QString yil = ogretim_yili(vt);
    vt.baglan([&](Baglanti& b) {
        // An UPDATE for an unknown id would change no row without an error, and the audit entry
        // would still be written, so existence is checked first.
        if (!b.satir(u"SELECT id FROM v_ogrenci WHERE id = ?"_s, {ogrenci_id}))
            throw HizmetHatasi(u"Öğrenci bulunamadı."_s);
        veri::Komut yaz = b.hazirla(ISARET_YAZ);
        isaretleri_yaz(yaz, b, ogrenci_id, isaretler, isaret_yili(isaretler, yil));
    });
}

int ogrenci_bayraklarini_toplu_guncelle(const Veritabani& vt, const QList<qint64>& ogrenci_idleri,
                                        const IsaretDegisikligi& degisiklik)
{
    // An empty field in degisiklik leaves that mark as it is; with both empty there is nothing to
    // do.
    if (!degisiklik.mezun_olamayan_mi && !degisiklik.devamsizlik_tebligati_mi)
        throw HizmetHatasi(u"Değiştirilecek işaret seçilmedi."_s);
    QList<qint64> kimlikler;
    // A repeated id would be counted twice if missing, and otherwise written and audited twice.
    for (const qint64 kimlik : ogrenci_idleri) {
        if (!kimlikler.contains(kimlik))
            kimlikler.append(kimlik);
    }
    if (kimlikler.isEmpty())
        return 0;
    const QString yil = ogretim_yili(vt);
    return vt.baglan([&](Baglanti& b) {
        veri::Komut oku = b.hazirla(u"SELECT mezun_olamayan_mi, devamsizlik_tebligati_mi, isaret_ogretim_yili "
                                    u"FROM v_ogrenci WHERE id = ?"_s);
        // All rows are read before the first write, so one missing student stops the whole request
        // with no mark changed.
        QList<std::optional<veri::Satir>> kayitlar;
        int eksik = 0;
        for (const qint64 kimlik : kimlikler) {
            oku.bagla({kimlik});
            kayitlar.append(oku.sonraki());
            eksik += kayitlar.last() ? 0 : 1;
        }
        if (eksik > 0)
            throw HizmetHatasi(u"%1 öğrenci bulunamadı; liste yenilenip yeniden denenmeli."_s.arg(eksik));

        veri::Komut yaz = b.hazirla(ISARET_YAZ);
        int degisen = 0;
        for (qsizetype i = 0; i < kimlikler.size(); ++i) {
            // Every entry holds a row here, because a missing one has already thrown; kayitlar and
            // kimlikler share their positions.
            const veri::Satir& s = *kayitlar[i];
            const BasvuruIsaretleri eski{s.bayrak(u"mezun_olamayan_mi"), s.bayrak(u"devamsizlik_tebligati_mi")};
            // With old marks {true, false} and a change that sets only devamsizlik_tebligati_mi to
            // true, the result is {true, true}.
            const BasvuruIsaretleri yeni{degisiklik.mezun_olamayan_mi.value_or(eski.mezun_olamayan_mi),
                                         degisiklik.devamsizlik_tebligati_mi.value_or(eski.devamsizlik_tebligati_mi)};
            const QString yeni_yil = isaret_yili(yeni, yil);
            // Equal marks are skipped only if the year matches too. Saving an unchanged mark from
            // an earlier year therefore writes the current year and counts as a change, which is
            // how a mark is confirmed again.
            if (yeni == eski && yeni_yil == s.metin(u"isaret_ogretim_yili"))
                continue;
            isaretleri_yaz(yaz, b, kimlikler[i], yeni, yeni_yil);
            ++degisen;
        }
        return degisen;
    });
}

QList<NumaraSonucu> numara_listesini_coz(const Veritabani& vt, const QString& metin)
{
    const QStringList liste = numaralar(metin);
    if (liste.isEmpty())
        return {};
    return vt.oku([&](Baglanti& b) {
        // A record counts only if it is aktif and its lesson is found in v_ders. The order by
        // section and id also decides whose name coz shows when nobody is sorumlu.
        veri::Komut bul =
            b.hazirla(u"SELECT o.id, o.ad_soyad, o.sube, o.mezun_olamayan_mi, o.devamsizlik_tebligati_mi, "
                      u"EXISTS (SELECT 1 FROM v_sorumluluk_kaydi AS r JOIN v_ders AS d ON d.id = r.ders_id "
                      u"WHERE r.ogrenci_id = o.id AND r.durum = 'aktif') AS sorumlu_mu "
                      u"FROM v_ogrenci AS o WHERE o.okul_no = ? ORDER BY o.sube, o.id"_s);
        QList<NumaraSonucu> sonuclar;
        for (const QString& no : liste) {
            QList<NumaraEslesmesi> eslesmeler;
            for (const veri::Satir& s : bul.satirlar({no}))
                eslesmeler.append({s.tamsayi(u"id"),
                                   s.metin(u"ad_soyad"),
                                   s.metin(u"sube"),
                                   {s.bayrak(u"mezun_olamayan_mi"), s.bayrak(u"devamsizlik_tebligati_mi")},
                                   s.bayrak(u"sorumlu_mu")});
            sonuclar.append(coz(no, eslesmeler));
        }
        return sonuclar;
    });
}

QList<EskiIsaret> eski_yildan_isaretler(const Veritabani& vt)
{
    const QString yil = ogretim_yili(vt);
    return vt.oku([&](Baglanti& b) {
        QList<EskiIsaret> liste;
        for (const veri::Satir& s :
             b.satirlar(u"SELECT id, okul_no, ad_soyad, sube, isaret_ogretim_yili FROM v_ogrenci "
                        u"WHERE (mezun_olamayan_mi = 1 OR devamsizlik_tebligati_mi = 1) AND isaret_ogretim_yili <> ? "
                        u"ORDER BY sube, ad_soyad, id"_s,
                        {yil})) {
            // An empty year also differs from the current one, so such marks are listed too, as
            // bilinmiyor.
            const QString isaret = s.metin(u"isaret_ogretim_yili");
            liste.append({s.tamsayi(u"id"), s.metin(u"okul_no"), s.metin(u"ad_soyad"), s.metin(u"sube"),
                          isaret.isEmpty() ? u"bilinmiyor"_s : isaret});
        }
        return liste;
    });
}

QString isaret_tazeligi_uyarisi(const Veritabani& vt)
{
    // Counts the list itself, so the number in the warning agrees with it.
    const qsizetype n = eski_yildan_isaretler(vt).size();
    if (n == 0)
        return {};
    return u"%1 öğrencinin beklemeli/devamsız işareti önceki öğretim yılından kalma. Bu öğrenciler başvuru "
           u"yapmadıkça plana alınmaz (OKY md.58/2-d). Başvuru adımında işaretleri gözden geçirin; doğru olanı "
           u"yeniden kaydetmek yılını günceller, yanlış olanı kaldırın."_s.arg(n);
}

} // namespace hizmet
