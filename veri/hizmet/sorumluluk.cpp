/*
 * Serves the active responsibility records to planning and keeps the settings of the courses. The
 * settings sit in the course row: ders_brans_esle and ders_ozellik_guncelle write them,
 * dersleri_listele and ders_ayarlari read them back. A branch decision is also added to ders_brans
 * as a new version, so earlier decisions stay readable. Equivalent branches are stored as JSON
 * text and decoded in ic::esdeger_branslar. The two name tests at the end look only at the course
 * name, not at the stored flags.
 */
#include "veri/hizmet/sorumluluk.h"

#include "cekirdek/metin.h"
#include "veri/hizmet/basvuru.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;
using veri::Baglanti;
using veri::Veritabani;

namespace hizmet {

namespace {

// Entries must have the form cekirdek::esitle yields, since yabanci_dil_mi searches for them
// inside such a key without folding them again.
const QStringList YABANCI_DILLER = {
    u"yabancı dil"_s, u"ingilizce"_s, u"almanca"_s, u"fransızca"_s, u"ispanyolca"_s, u"italyanca"_s,
    u"rusça"_s,       u"arapça"_s,    u"çince"_s,   u"japonca"_s,   u"korece"_s,     u"farsça"_s,
};

// The branch and every equivalent must be in the pool: the planner forms commissions from
// the teachers of these branches only.
void havuzda_mi(Baglanti& b, const QStringList& branslar)
{
    // One statement serves the whole list, bound anew for each name. The first name not found ends
    // the check, so the message names that one only.
    veri::Komut bul = b.hazirla(u"SELECT 1 FROM v_brans_havuzu WHERE ad_anahtari = ?"_s);
    for (const QString& ad : branslar) {
        bul.bagla({cekirdek::esitle(ad)});
        if (!bul.sonraki())
            throw HizmetHatasi(u"'%1' branş havuzunda yok. Önce branş havuzuna ekleyin."_s.arg(ad));
    }
}

} // namespace

QStringList ic::esdeger_branslar(const std::optional<QString>& json)
{
    if (!json)
        return {};
    // Text that is not valid JSON gives a null document, whose array is empty, so the loop does
    // not run and the result is an empty list.
    const QJsonDocument belge = QJsonDocument::fromJson(json->toUtf8());
    QStringList adlar;
    for (const QJsonValue& deger : belge.array()) {
        // Elements that are not texts are skipped: ["Fizik", 3] yields only Fizik.
        if (deger.isString())
            adlar.append(deger.toString());
    }
    return adlar;
}

QList<cekirdek::SorumlulukKaydi> sorumluluk_kayitlari(const Veritabani& vt, const std::optional<QString>& pencere)
{
    QList<cekirdek::SorumlulukKaydi> kayitlar = vt.oku([](Baglanti& b) {
        QList<cekirdek::SorumlulukKaydi> liste;
        // Section and source close the sort order because two students may share a school number
        // in different sections; without them such rows could change places between calls.
        for (const veri::Satir& s :
             b.satirlar(u"SELECT o.okul_no, o.ad_soyad, o.sube, r.duzey, d.ad, r.kaynak FROM v_sorumluluk_kaydi AS r "
                        u"JOIN v_ogrenci AS o ON o.id = r.ogrenci_id JOIN v_ders AS d ON d.id = r.ders_id "
                        u"WHERE r.durum = 'aktif' ORDER BY d.ad, r.duzey, o.okul_no, o.sube, r.kaynak"_s))
            liste.append({s.metin(u"okul_no"), s.metin(u"ad_soyad"), s.metin(u"sube"),
                          static_cast<int>(s.tamsayi(u"duzey")), s.metin(u"ad"), s.metin(u"kaynak")});
        return liste;
    });
    if (!pencere)
        return kayitlar;
    // The application gate: in this one place for the whole planning chain.
    const auto kapsam = basvuru_kapsamindaki_ogrenciler(vt);
    // With nobody in the application scope the gate does not apply, and the full list goes on to
    // planning.
    if (kapsam.empty())
        return kayitlar;
    const std::set<QString> gecerli = gecerli_basvurular(vt, *pencere);
    // A record drops out only when its student is in scope and has no valid application. With A
    // and B in scope and only A's application valid, B's records go, while those of A and of an
    // out-of-scope C stay.
    kayitlar.removeIf([&](const cekirdek::SorumlulukKaydi& k) {
        const QString anahtar = k.ogrenci_anahtari();
        return kapsam.contains(anahtar) && !gecerli.contains(anahtar);
    });
    return kayitlar;
}

QList<DersSatiri> dersleri_listele(const Veritabani& vt)
{
    return vt.oku([](Baglanti& b) {
        QList<DersSatiri> liste;
        // The count joins v_ogrenci so that records whose student is not in that view are left
        // out. Being a subquery, it also keeps courses without records in the list, with 0.
        for (
            const veri::Satir& s : b.satirlar(
                u"SELECT d.id, d.ad, d.brans, d.iki_asamali_mi, d.yabanci_dil_mi, d.esdeger_branslar, "
                u"(SELECT count(*) FROM v_sorumluluk_kaydi AS r JOIN v_ogrenci AS o ON o.id = r.ogrenci_id "
                u"WHERE r.ders_id = d.id AND r.durum = 'aktif') AS kayit_sayisi FROM v_ders AS d ORDER BY d.ad, d.id"_s))
            liste.append({s.tamsayi(u"id"), s.metin(u"ad"), s.metin(u"brans"), s.bayrak(u"iki_asamali_mi"),
                          s.bayrak(u"yabanci_dil_mi"), static_cast<int>(s.tamsayi(u"kayit_sayisi")),
                          s.secimli_metin(u"esdeger_branslar")});
        return liste;
    });
}

QStringList ders_esdeger_branslari(const DersSatiri& ders)
{
    return ic::esdeger_branslar(ders.esdeger_branslar);
}

void ders_brans_esle(const Veritabani& vt, qint64 ders_id, const QString& brans, const QString& gerekce,
                     const QStringList& esdeger_branslar)
{
    const QString ana = cekirdek::sadelestir(brans);
    if (ana.isEmpty())
        throw HizmetHatasi(u"Branş seçilmelidir."_s);
    if (gerekce.trimmed().isEmpty())
        throw HizmetHatasi(u"Eşleme kararının gerekçesi zorunludur; denetimde sorulur."_s);
    // The start date is the day in Istanbul, whatever time zone the computer is set to.
    const QString bugun = QDateTime::currentDateTime().toTimeZone(veri::istanbul()).date().toString(Qt::ISODate);
    vt.baglan([&](Baglanti& b) {
        // The main branch comes first. Fizik with the equivalent Kimya is checked as two names and
        // kept as "Fizik + Kimya" in the history and the audit record, while the course row gets
        // Fizik and ["Kimya"].
        const QStringList branslar = QStringList{ana} + esdeger_branslar;
        havuzda_mi(b, branslar);
        const QString okunur = branslar.join(u" + "_s);
        // Versions count per course: coalesce turns the missing maximum of a first decision into
        // 0, giving 1. The number is read in the same transaction that inserts it.
        const qint64 surum =
            b.tek_deger(u"SELECT coalesce(max(surum), 0) + 1 FROM ders_brans WHERE ders_id = ?"_s, {ders_id}).tamsayi();
        b.calistir(u"INSERT INTO ders_brans (ders_id, brans, surum, karar_metni, etkin_baslangic) "
                   u"VALUES (?, ?, ?, ?, ?)"_s,
                   {ders_id, okunur, surum, gerekce.trimmed(), bugun});
        const QString json = QString::fromUtf8(
            QJsonDocument(QJsonArray::fromStringList(esdeger_branslar)).toJson(QJsonDocument::Compact));
        b.calistir(u"UPDATE ders SET brans = ?, esdeger_branslar = ? WHERE id = ?"_s, {ana, json, ders_id});
        Veritabani::denetim_yaz(b, u"ders"_s, ders_id, u"brans_eslendi"_s, okunur);
    });
}

void ders_ozellik_guncelle(const Veritabani& vt, qint64 ders_id, const DersOzellikleri& ozellikler)
{
    vt.baglan([&](Baglanti& b) {
        // The result counts rows matched, not values altered, so saving unchanged flags still
        // gives 1 and is not taken for a missing course.
        const int degisen = b.calistir(u"UPDATE ders SET iki_asamali_mi = ?, yabanci_dil_mi = ? WHERE id = ? "
                                       u"AND silindi_mi = 0"_s,
                                       {ozellikler.iki_asamali_mi ? 1 : 0, ozellikler.yabanci_dil_mi ? 1 : 0, ders_id});
        // Without this the audit trail would record a change of a course that does not exist.
        if (degisen == 0)
            throw HizmetHatasi(u"Ders bulunamadı."_s);
        Veritabani::denetim_yaz(b, u"ders"_s, ders_id, u"ozellik_guncellendi"_s,
                                u"iki_asamali=%1"_s.arg(ozellikler.iki_asamali_mi ? 1 : 0));
    });
}

std::map<QString, cekirdek::DersAyari> ders_ayarlari(const Veritabani& vt)
{
    return vt.oku([](Baglanti& b) {
        // Keyed by the course name as stored, the same column that fills the records of
        // sorumluluk_kayitlari, so the two match without folding.
        std::map<QString, cekirdek::DersAyari> ayarlar;
        for (const veri::Satir& s :
             b.satirlar(u"SELECT ad, brans, iki_asamali_mi, yabanci_dil_mi, esdeger_branslar FROM v_ders"_s))
            ayarlar[s.metin(u"ad")] = {s.metin(u"brans").trimmed(), s.bayrak(u"iki_asamali_mi"),
                                       s.bayrak(u"yabanci_dil_mi"),
                                       ic::esdeger_branslar(s.secimli_metin(u"esdeger_branslar"))};
        return ayarlar;
    });
}

bool yabanci_dil_mi(const QString& ders_adi)
{
    const QString anahtar = cekirdek::esitle(ders_adi);
    // A substring is enough, so a longer name such as "birinci yabancı dil" matches too.
    return std::any_of(YABANCI_DILLER.begin(), YABANCI_DILLER.end(),
                       [&](const QString& dil) { return anahtar.contains(dil); });
}

bool iki_asamali_onerisi(const QString& ders_adi)
{
    // Turkish language and literature must be the whole name, unlike the languages, which may be
    // part of a longer one.
    return yabanci_dil_mi(ders_adi) || cekirdek::esitle(ders_adi) == u"türk dili ve edebiyatı";
}

} // namespace hizmet
