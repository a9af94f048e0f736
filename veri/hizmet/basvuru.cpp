/*
 * Decides which applications of marked students count for an exam window, stores them and reports
 * where each student stands. An announcement comes first: decisions are refused until the window
 * has one, and its last day separates timely from late applications. Saving reads the year,
 * holidays and plan, then checks and writes inside one write call, so a refused decision leaves
 * nothing behind. The reading side turns stored rows into table rows with a summary text, and the
 * lists of pending and excluded students are filters over that table. State lives in the database,
 * and the current school year is looked up on each call that depends on it.
 */
#include "veri/hizmet/basvuru.h"

#include "cekirdek/takvim.h"
#include "veri/hizmet/ortak.h"
#include "veri/hizmet/plan_kayitlari.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using veri::Baglanti;
using veri::Veritabani;

namespace hizmet {

const QStringList LISTE_HATIRLATMA_PENCERELERI = {u"P2"_s, u"P3"_s};

namespace {

const QString BASVURDU = u"basvurdu"_s;
const QString BASVURMADI = u"basvurmadi"_s;
// This text and the next are shown to the user and also compared in `plan_disi_birakilanlar`, so
// both places must use the same constants.
const QString KARAR_BEKLIYOR = u"KARAR BEKLİYOR"_s;
const QString PLAN_DISI = u"Başvurmadı — plan dışı"_s;

QString grup_adi(const BasvuruIsaretleri& i)
{
    // The case with both marks comes first; after either single test it could not be reached.
    if (i.mezun_olamayan_mi && i.devamsizlik_tebligati_mi)
        return u"Beklemeli + devamsızlık tebligatı"_s;
    if (i.mezun_olamayan_mi)
        return u"Mezun olamayan 12. sınıf"_s;
    if (i.devamsizlik_tebligati_mi)
        return u"Devamsızlık tebligatı yapılan"_s;
    return u"—"_s;
}

BasvuruIsaretleri isaretler(const veri::Satir& s)
{
    return {s.bayrak(u"mezun_olamayan_mi"), s.bayrak(u"devamsizlik_tebligati_mi")};
}

// Number and section together form the key, as in "123|12/A". The scope map, the set of valid
// applications and the label map all build it here, so their entries can be matched with each
// other.
QString ogrenci_anahtari(const veri::Satir& s)
{
    return s.metin(u"okul_no") + u'|' + s.metin(u"sube");
}

QString basvuru_ozeti(const BasvuruSatiri& s)
{
    // The mark is tested before any stored decision: a student whose marks were removed reads as
    // needing no application even if a decision row remains.
    if (!s.bayrakli_mi)
        return u"Başvuru aranmaz"_s;
    // Must precede the plain "applied" case, which would otherwise hide the lateness and the
    // approval number.
    if (s.basvuru_durumu == BASVURDU && s.gec_basvuru_mu)
        return u"Başvurdu (geç, onay: %1)"_s.arg(s.mudur_onay_no.isEmpty() ? u"YOK"_s : s.mudur_onay_no);
    if (s.basvuru_durumu == BASVURDU)
        return u"Başvurdu"_s;
    if (s.basvuru_durumu == BASVURMADI)
        return PLAN_DISI;
    return KARAR_BEKLIYOR;
}

// Takes an open connection so that `karari_denetle` can read the announcement inside the write
// transaction, while `duyuru_getir` uses it for a plain read.
std::optional<Duyuru> duyuru_oku(Baglanti& b, const QString& yil, const QString& pencere)
{
    const auto s = b.satir(u"SELECT duyuru_tarihi, basvuru_son_gunu, duyuru_referansi, yayim_yeri "
                           u"FROM v_pencere_duyurusu WHERE ogretim_yili = ? AND pencere_kodu = ?"_s,
                           {yil, pencere});
    if (!s)
        return std::nullopt;
    return Duyuru{s->tarih(u"duyuru_tarihi"), s->tarih(u"basvuru_son_gunu"), s->metin(u"duyuru_referansi"),
                  s->metin(u"yayim_yeri")};
}

QDate pencere_ilk_gunu(const Veritabani& vt, const QString& pencere)
{
    const cekirdek::Pencereler pencereler = pencereleri_getir(vt);
    const auto bulunan = pencereler.find(pencere);
    // An unknown window code ends here, which also keeps `duyuru_kaydet` from storing an
    // announcement for it.
    if (bulunan == pencereler.end())
        throw HizmetHatasi(u"'%1' bir sınav penceresi değil."_s.arg(pencere));
    return bulunan->second.first;
}

// The announcement must leave the legal five business days before the window; the
// fifteen calendar days are the school's own practice and only warned about.
QStringList duyuruyu_denetle(const Veritabani& vt, const QString& pencere, const Duyuru& d)
{
    if (d.belge_referansi.trimmed().isEmpty())
        throw HizmetHatasi(u"Duyurunun belge referansı zorunludur; ilan edildiğinin ispatıdır."_s);
    if (d.duyuru_tarihi > d.basvuru_son_gunu)
        throw HizmetHatasi(u"Duyuru tarihi başvuru son gününden sonra olamaz."_s);
    const QDate ilk_gun = pencere_ilk_gunu(vt, pencere);
    const cekirdek::Tatiller tatiller = tatilleri_getir(vt);
    // Exactly five business days pass and four are refused. The latest allowed day in the message
    // is counted back from the window start with the same holidays.
    if (cekirdek::is_gunu_farki(d.basvuru_son_gunu, ilk_gun, tatiller) < BASVURU_IS_GUNU) {
        const QDate en_gec = cekirdek::is_gunu_ekle(ilk_gun, -BASVURU_IS_GUNU, tatiller);
        throw HizmetHatasi(
            u"Başvuru son günü en geç %1 olabilir: %2 penceresi %3 tarihinde başlıyor ve mevzuat "
            u"%4 iş günü ister (OKY md.58/2-d)."_s
                .arg(cekirdek::tarih_yaz(en_gec), cekirdek::pencere_adi(pencere), cekirdek::tarih_yaz(ilk_gun))
                .arg(BASVURU_IS_GUNU));
    }
    QStringList uyarilar;
    // Plain calendar days: published on 1 June for a window starting on 12 June gives 11 and a
    // warning, while 15 gives none. The warning is returned to the caller and does not stop the
    // save.
    const qint64 onceden = d.duyuru_tarihi.daysTo(ilk_gun);
    if (onceden < DUYURU_ONCE_GUN)
        uyarilar.append(u"Duyuru pencere başlangıcından %1 gün önce yayımlanmış. Okul uygulaması %2 gündür; "
                        u"mevzuatta duyuru süresi yoktur."_s.arg(onceden)
                            .arg(DUYURU_ONCE_GUN));
    return uyarilar;
}

// What a decision needs besides the database: the current year, the holidays and the
// valid plan of the window, read before the write transaction opens.
struct KararBaglami {
    QString yil;
    cekirdek::Tatiller tatiller;
    // Empty when the window has no valid plan; the distance to the exam is then not checked.
    std::optional<qint64> plan;
};

// A late application counts only while the student's first exam in the valid plan is
// still the legal number of business days away.
void gec_basvuruyu_denetle(Baglanti& b, const KararBaglami& k, qint64 ogrenci_id, const QDate& tarih)
{
    // Without a plan there is no exam date to measure against, so the principal's approval is
    // enough.
    if (!k.plan)
        return;
    // The earliest exam among the student's active courses decides. With no matching session `min`
    // gives NULL, the date is invalid and the check below lets the application pass.
    const QDate sinav = b.tek_deger(u"SELECT min(tarih) FROM v_oturum WHERE plan_id = ? AND ders_id IN "
                                    u"(SELECT ders_id FROM v_sorumluluk_kaydi WHERE ogrenci_id = ? "
                                    u"AND durum = 'aktif')"_s,
                                    {*k.plan, ogrenci_id})
                            .tarih();
    if (sinav.isValid() && cekirdek::is_gunu_farki(tarih, sinav, k.tatiller) < BASVURU_IS_GUNU)
        throw HizmetHatasi(u"Geç başvuru, %1 tarihli sınavdan en az %2 iş günü önce yapılmış olmalıdır "
                           u"(OKY md.58/2-d)."_s.arg(cekirdek::tarih_yaz(sinav))
                               .arg(BASVURU_IS_GUNU));
}

// Checks a decision against the announcement and the student; returns the late flag.
bool karari_denetle(Baglanti& b, const KararBaglami& k, qint64 ogrenci_id, const QString& pencere,
                    const BasvuruKarari& karar)
{
    if (karar.durum != BASVURDU && karar.durum != BASVURMADI)
        throw HizmetHatasi(u"Başvuru durumu 'basvurdu' ya da 'basvurmadi' olmalıdır."_s);
    // Needed for both decisions, so even "did not apply" cannot be recorded before the
    // announcement.
    const std::optional<Duyuru> duyuru = duyuru_oku(b, k.yil, pencere);
    if (!duyuru)
        throw HizmetHatasi(u"%1 penceresi için başvuru duyurusu kaydedilmeden başvuru alınamaz; duyuru kapının "
                           u"hukuki dayanağıdır."_s.arg(cekirdek::pencere_adi(pencere)));
    const auto ogrenci =
        b.satir(u"SELECT mezun_olamayan_mi, devamsizlik_tebligati_mi FROM v_ogrenci WHERE id = ?"_s, {ogrenci_id});
    if (!ogrenci)
        throw HizmetHatasi(u"Öğrenci bulunamadı."_s);
    // Equality with a default value means neither mark is set.
    if (isaretler(*ogrenci) == BasvuruIsaretleri{})
        throw HizmetHatasi(u"Başvuru yalnız mezun olamayan 12. sınıf ya da devamsızlık tebligatı yapılmış "
                           u"öğrenci için kaydedilir (OKY md.58/2-d). Diğer öğrenciler başvurusuz plana girer."_s);
    // A student who did not apply has no petition, so date, reference and approval are not asked
    // for, and the decision cannot be late.
    if (karar.durum == BASVURMADI)
        return false;
    if (!karar.tarih || !karar.tarih->isValid())
        throw HizmetHatasi(u"Başvuru tarihi zorunludur."_s);
    if (karar.belge_referansi.trimmed().isEmpty())
        throw HizmetHatasi(u"Başvurunun belge referansı (dilekçe tarih/sayı) zorunludur."_s);
    // The last day itself is still on time: with a last day of 10 March, an application dated 10
    // March is timely and one dated 11 March is late. The date on the petition counts, not the day
    // it is entered.
    const bool gec = *karar.tarih > duyuru->basvuru_son_gunu;
    if (gec && karar.mudur_onay_no.trimmed().isEmpty())
        throw HizmetHatasi(u"Son günden sonra alınan başvurunun plana eklenmesi müdür onayına bağlıdır. Mevzuat "
                           u"'bildirmeleri hâlinde plana dâhil edilir' der; okulun ilan ettiği son gün iç "
                           u"düzenlemedir ve bu hakkı ortadan kaldırmaz (OKY md.58/2-d)."_s);
    // Approval alone does not suffice; the exam must also be far enough away. Timely applications
    // skip this, since the announcement check already kept the last day five business days before
    // the window.
    if (gec)
        gec_basvuruyu_denetle(b, k, ogrenci_id, *karar.tarih);
    return gec;
}

BasvuruSatiri tablo_satiri(const veri::Satir& s, const QString& yil)
{
    BasvuruSatiri t;
    t.ogrenci_id = s.tamsayi(u"id");
    t.okul_no = s.metin(u"okul_no");
    t.ad_soyad = s.metin(u"ad_soyad");
    t.sube = s.metin(u"sube");
    t.sinif = sube_duzeyi(t.sube);
    t.isaretler = isaretler(s);
    t.bayrakli_mi = t.isaretler != BasvuruIsaretleri{};
    t.isaret_yili = s.metin(u"isaret_ogretim_yili");
    // A mark with no stored year also counts as old, because an empty year differs from the
    // current one.
    t.eski_isaret_mi = t.bayrakli_mi && t.isaret_yili != yil;
    t.grup = grup_adi(t.isaretler);
    t.grup_ekran = t.grup;
    if (t.eski_isaret_mi)
        t.grup_ekran +=
            u" — işaret %1, gözden geçirin"_s.arg(t.isaret_yili.isEmpty() ? u"önceki yıl"_s : t.isaret_yili);
    t.ders_sayisi = static_cast<int>(s.tamsayi(u"ders_sayisi"));
    // The left join yields NULL here when the window has no decision; the application fields then
    // keep their defaults and `basvuru_durumu` stays empty, which `basvuru_bekleyenler` relies on.
    if (const auto durum = s.secimli_metin(u"durum")) {
        t.basvuru_durumu = *durum;
        if (!s.bos_mu(u"basvuru_tarihi"))
            t.basvuru_tarihi = s.tarih(u"basvuru_tarihi");
        t.belge_referansi = s.metin(u"belge_referansi");
        t.gec_basvuru_mu = s.bayrak(u"gec_basvuru_mu");
        t.mudur_onay_no = s.metin(u"mudur_onay_no");
    }
    // Must come last, as the summary is built from the mark, decision, lateness and approval
    // filled in above.
    t.ozet = basvuru_ozeti(t);
    return t;
}

} // namespace

// Covers students with at least one mark, whether or not they owe a course. If two rows had the
// same key, the later one would replace the earlier.
std::map<QString, KapsamdakiOgrenci> basvuru_kapsamindaki_ogrenciler(const Veritabani& vt)
{
    return vt.oku([](Baglanti& b) {
        std::map<QString, KapsamdakiOgrenci> kapsam;
        for (const veri::Satir& s :
             b.satirlar(u"SELECT id, okul_no, sube, mezun_olamayan_mi, devamsizlik_tebligati_mi FROM v_ogrenci "
                        u"WHERE mezun_olamayan_mi = 1 OR devamsizlik_tebligati_mi = 1"_s))
            kapsam[ogrenci_anahtari(s)] = {s.tamsayi(u"id"), grup_adi(isaretler(s))};
        return kapsam;
    });
}

std::set<QString> gecerli_basvurular(const Veritabani& vt, const QString& pencere)
{
    const QString yil = ogretim_yili(vt);
    return vt.oku([&](Baglanti& b) {
        std::set<QString> anahtarlar;
        // A late application counts only with a non-blank approval number; `coalesce` turns the
        // NULL that `basvuru_kaydet` stores for a missing one into an empty text, so the
        // comparison works.
        for (const veri::Satir& s :
             b.satirlar(u"SELECT o.okul_no, o.sube FROM v_basvuru AS a JOIN v_ogrenci AS o ON o.id = a.ogrenci_id "
                        u"WHERE a.ogretim_yili = ? AND a.pencere_kodu = ? AND a.durum = 'basvurdu' "
                        u"AND (a.gec_basvuru_mu = 0 OR trim(coalesce(a.mudur_onay_no, '')) <> '')"_s,
                        {yil, pencere}))
            anahtarlar.insert(ogrenci_anahtari(s));
        return anahtarlar;
    });
}

std::map<QString, QString> ogrenci_etiketleri(const Veritabani& vt)
{
    return vt.oku([](Baglanti& b) {
        std::map<QString, QString> etiketler;
        for (const veri::Satir& s : b.satirlar(u"SELECT okul_no, ad_soyad, sube FROM v_ogrenci"_s))
            etiketler[ogrenci_anahtari(s)] =
                u"%1 (No: %2, %3)"_s.arg(s.metin(u"ad_soyad"), s.metin(u"okul_no"), s.metin(u"sube"));
        return etiketler;
    });
}

QStringList duyuru_kaydet(const Veritabani& vt, const QString& pencere, const Duyuru& duyuru)
{
    // Checked before the write opens, so an exception leaves the earlier announcement untouched.
    const QStringList uyarilar = duyuruyu_denetle(vt, pencere, duyuru);
    const QString yil = ogretim_yili(vt);
    vt.baglan([&](Baglanti& b) {
        // One row per year and window: saving again overwrites the content and brings a row marked
        // as deleted back, while `olusturuldu_at` keeps its first value.
        b.calistir(u"INSERT INTO pencere_duyurusu (ogretim_yili, pencere_kodu, duyuru_tarihi, basvuru_son_gunu, "
                   u"duyuru_referansi, yayim_yeri, olusturuldu_at) VALUES (?, ?, ?, ?, ?, ?, ?) "
                   u"ON CONFLICT (ogretim_yili, pencere_kodu) DO UPDATE SET duyuru_tarihi = excluded.duyuru_tarihi, "
                   u"basvuru_son_gunu = excluded.basvuru_son_gunu, duyuru_referansi = excluded.duyuru_referansi, "
                   u"yayim_yeri = excluded.yayim_yeri, silindi_mi = 0"_s,
                   {yil, pencere, duyuru.duyuru_tarihi, duyuru.basvuru_son_gunu, duyuru.belge_referansi.trimmed(),
                    duyuru.yayim_yeri.trimmed(), veri::simdi()});
        Veritabani::denetim_yaz(b, u"pencere_duyurusu"_s, 0, u"duyuru_kaydedildi"_s,
                                u"%1 son gün %2"_s.arg(pencere, duyuru.basvuru_son_gunu.toString(Qt::ISODate)));
    });
    return uyarilar;
}

std::optional<Duyuru> duyuru_getir(const Veritabani& vt, const QString& pencere)
{
    const QString yil = ogretim_yili(vt);
    return vt.oku([&](Baglanti& b) { return duyuru_oku(b, yil, pencere); });
}

void basvuru_kaydet(const Veritabani& vt, qint64 ogrenci_id, const QString& pencere, const BasvuruKarari& karar)
{
    // Read up front because these helpers take the database object, whereas the checks below run
    // on the connection of the open transaction.
    const KararBaglami k{ogretim_yili(vt), tatilleri_getir(vt), son_plani_getir(vt, pencere)};
    vt.baglan([&](Baglanti& b) {
        // The late flag is derived here from the announcement in force at this moment and then
        // stored; changing the last day later does not recompute it for saved decisions.
        const bool gec = karari_denetle(b, k, ogrenci_id, pencere, karar);
        const QString onay = karar.mudur_onay_no.trimmed();
        // A new decision replaces the student's earlier one for the same year and window,
        // including its date, reference and approval. An empty approval is stored as NULL.
        b.calistir(
            u"INSERT INTO basvuru (ogrenci_id, ogretim_yili, pencere_kodu, durum, basvuru_tarihi, "
            u"belge_referansi, gec_basvuru_mu, mudur_onay_no, olusturuldu_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
            u"ON CONFLICT (ogrenci_id, ogretim_yili, pencere_kodu) DO UPDATE SET durum = excluded.durum, "
            u"basvuru_tarihi = excluded.basvuru_tarihi, belge_referansi = excluded.belge_referansi, "
            u"gec_basvuru_mu = excluded.gec_basvuru_mu, mudur_onay_no = excluded.mudur_onay_no, "
            u"silindi_mi = 0"_s,
            {ogrenci_id, k.yil, pencere, karar.durum, karar.tarih, karar.belge_referansi.trimmed(), gec ? 1 : 0,
             onay.isEmpty() ? std::optional<QString>() : onay, veri::simdi()});
        // The decision becomes part of the action name, such as "basvuru_basvurdu"; the check
        // above limits it to two values.
        Veritabani::denetim_yaz(b, u"basvuru"_s, ogrenci_id, u"basvuru_"_s + karar.durum, pencere);
    });
}

std::optional<int> sube_duzeyi(const QString& sube)
{
    // Takes one or two leading digits after optional spaces: " 9-B" gives 9, and a section
    // starting with a letter gives nothing. Being static, the pattern is built once.
    static const QRegularExpression desen(u"^\\s*([0-9]{1,2})"_s);
    const QRegularExpressionMatch m = desen.match(sube);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

QList<BasvuruSatiri> basvuru_tablosu(const Veritabani& vt, const QString& pencere)
{
    const QString yil = ogretim_yili(vt);
    return vt.oku([&](Baglanti& b) {
        QList<BasvuruSatiri> tablo;
        // The inner join drops students without an active course, and the left join keeps those
        // without a decision. Year and window must stay in the ON clause; in a WHERE they would
        // remove the undecided students. The final `o.id` keeps the order stable for equal names.
        for (const veri::Satir& s : b.satirlar(
                 u"SELECT o.id, o.okul_no, o.ad_soyad, o.sube, o.mezun_olamayan_mi, o.devamsizlik_tebligati_mi, "
                 u"o.isaret_ogretim_yili, k.ders_sayisi, a.durum, a.basvuru_tarihi, a.belge_referansi, "
                 u"a.gec_basvuru_mu, a.mudur_onay_no FROM v_ogrenci AS o "
                 u"JOIN (SELECT r.ogrenci_id, count(*) AS ders_sayisi FROM v_sorumluluk_kaydi AS r "
                 u"JOIN v_ders AS d ON d.id = r.ders_id WHERE r.durum = 'aktif' GROUP BY r.ogrenci_id) AS k "
                 u"ON k.ogrenci_id = o.id "
                 u"LEFT JOIN v_basvuru AS a ON a.ogrenci_id = o.id AND a.ogretim_yili = ? AND a.pencere_kodu = ? "
                 u"ORDER BY (o.mezun_olamayan_mi = 1 OR o.devamsizlik_tebligati_mi = 1) DESC, o.sube, o.ad_soyad, "
                 u"o.id"_s,
                 {yil, pencere}))
            tablo.append(tablo_satiri(s, yil));
        return tablo;
    });
}

// Works from the table, so a marked student without an active course is not listed as waiting.
QList<BasvuruSatiri> basvuru_bekleyenler(const Veritabani& vt, const QString& pencere)
{
    QList<BasvuruSatiri> liste;
    for (const BasvuruSatiri& s : basvuru_tablosu(vt, pencere)) {
        if (s.bayrakli_mi && !s.basvuru_durumu)
            liste.append(s);
    }
    return liste;
}

QList<BasvuruSatiri> plan_disi_birakilanlar(const Veritabani& vt, const QString& pencere)
{
    QList<BasvuruSatiri> liste;
    for (const BasvuruSatiri& s : basvuru_tablosu(vt, pencere)) {
        // The summary text is the test: the two constants stand for "no decision yet" and "did not
        // apply".
        if (s.bayrakli_mi && (s.ozet == KARAR_BEKLIYOR || s.ozet == PLAN_DISI))
            liste.append(s);
    }
    return liste;
}

QString liste_tazeligi_uyarisi(const Veritabani& vt, const QString& pencere)
{
    if (!LISTE_HATIRLATMA_PENCERELERI.contains(pencere))
        return {};
    const QString son_onay = vt.oku([](Baglanti& b) {
        return b
            .tek_deger(u"SELECT max(onaylandi_at) FROM ice_aktarim WHERE tur = 'sorumluluk' AND durum = 'onaylandi'"_s)
            .metin();
    });
    // `max` over no confirmed import gives NULL, which arrives here as empty text.
    if (son_onay.isEmpty())
        return u"Onaylanmış bir sorumluluk listesi aktarımı yok. Plan üretmeden önce OOK12001R010 raporunu içe "
               u"aktarın (SP-15)."_s;
    // Time stamps carry the Istanbul offset, so their date part is the school's date.
    const QDate tarih = QDate::fromString(son_onay.left(10), Qt::ISODate);
    const QDate ilk_gun = pencere_ilk_gunu(vt, pencere);
    // An import stays fresh up to and including fifteen days before the window: imported on 1 May,
    // a window starting on 16 May gives no reminder, one starting on 17 May does.
    if (ilk_gun <= tarih.addDays(DUYURU_ONCE_GUN))
        return {};
    return u"%1 planı üretiliyor; son onaylı liste aktarımı %2 tarihli. Nakil giden, açık öğretime geçen ya da "
           u"sorumluluğu kalkan öğrenciler ancak yeniden aktarılan listeyle plandan düşer. OOK12001R010 raporunu "
           u"yeniden indirip aktarmanız önerilir (SP-15)."_s.arg(cekirdek::pencere_adi(pencere),
                                                                 cekirdek::tarih_yaz(tarih));
}

} // namespace hizmet
