/*
 * Turns a stored plan or an exam window into a set of document files in a folder, and holds the
 * tables and text helpers that the generators share. Both entry points create the folder, then
 * take each key through the same path: find its generator, build the target path from the document
 * table, run the generator, record a version with the digest it returned. A document is therefore
 * tied together by its key, which has to match in a document table and a generator map. The
 * helpers in `ic` load the letterhead and plan data and word the subtitles, status marks,
 * signatures and table cells.
 */
#include "evrak/uretici.h"

#include "evrak/belge.h"
#include "evrak/uretici_ortak.h"

#include "cekirdek/hatalar.h"
#include "cekirdek/metin.h"
#include "cekirdek/takvim.h"
#include "veri/hizmet/hizmet.h"

#include <QDir>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace evrak {

// Each key here also needs an entry in URETICILER or GOSTERIM_ALAN_URETICILER. Without one, a run
// with no selection throws when it reaches that key, after the earlier documents have been
// written.
const QList<EvrakTuru> EVRAKLAR = {
    {u"01_sinav_programi"_s, u"Sınav programı (öğrenci nüshası)"_s, u"01_sinav_programi.docx"_s},
    {u"02_sinav_programi_gorevli"_s, u"Sınav programı (görevli nüshası)"_s, u"02_sinav_programi_gorevli.docx"_s},
    {u"03_gorevlendirme_cizelgesi"_s, u"Görevlendirme çizelgesi ve tebliğ-tebellüğ"_s,
     u"03_gorevlendirme_cizelgesi.docx"_s},
    {u"04_gorev_sayac_raporu"_s, u"Öğretmen görev sayacı raporu"_s, u"04_gorev_sayac_raporu.docx"_s},
    {u"05_ilan_sinav_takvimi"_s, u"İLAN: sınav takvimi (KVKK uyumlu)"_s, u"05_ilan_sinav_takvimi.docx"_s},
    {u"06_ilan_ogrenci_cizelgesi"_s, u"İLAN: öğrenci sınav çizelgesi (KVKK uyumlu)"_s,
     u"06_ilan_ogrenci_cizelgesi.docx"_s},
    {u"09_kisi_bazli_gorev_cizelgesi"_s, u"Kişi bazlı görev çizelgesi ve tebliğ"_s,
     u"09_kisi_bazli_gorev_cizelgesi.docx"_s},
};

const QList<EvrakTuru> PENCERE_EVRAKLARI = {
    {u"07_ilan_basvuru_duyurusu"_s, u"İLAN: başvuru duyurusu (KVKK uyumlu)"_s, u"07_ilan_basvuru_duyurusu.docx"_s},
    {u"08_basvuru_plan_disi_tutanagi"_s, u"Plan dışı bırakılanlar tutanağı"_s, u"08_basvuru_plan_disi_tutanagi.docx"_s},
};

// Spans both document tables: 05 and 06 belong to a plan, 07 to a window. Looking up the name or
// file of one of these keys may need either table.
const QStringList ILAN_EVRAKLARI = {u"05_ilan_sinav_takvimi"_s, u"06_ilan_ogrenci_cizelgesi"_s,
                                    u"07_ilan_basvuru_duyurusu"_s};

const QString ALTBILGI_NOTU = u"Bu belge okulun yerel kayıtlarından hazırlanmıştır; EBYS/DYS kayıt numarası ve "
                              u"güvenli elektronik imza ibaresi içermez."_s;
const QString TOPLU_SOZLESME_NOTU =
    u"Toplu sözleşme gereği 01.01.2024 – 31.12.2027 tarihleri arasındaki sınav görevlerinde bu sınırlar "
    u"uygulanmaz (7. Dönem Toplu Sözleşme, RG 03.09.2023/32298 ve 8. Dönem Toplu Sözleşme, RG "
    u"27.08.2025/32999; Eğitim, Öğretim ve Bilim Hizmet Kolu md.4)."_s;
const QString KVKK_NOTU =
    u"Bu çizelge okul web sayfasında ilan edilmek üzere hazırlanmıştır. 6698 sayılı Kişisel Verilerin "
    u"Korunması Kanunu gereği öğrencilerin açık ad ve soyadı, T.C. kimlik numarası ve iletişim bilgileri "
    u"yayımlanmaz. Sınavlarda görevlendirilen öğretmenlerin adları da bu çizelgede yer almaz; belge kişi adı "
    u"taşımaksızın okul müdürlüğünce çıkarılmıştır."_s;

// The keys are the texts `cekirdek::metne` yields for a role; `rol_adi` prints a role that has no
// entry by that raw text.
const std::map<QString, QString> ROL_ADLARI = {{u"komisyon_uyesi"_s, u"Komisyon üyesi"_s}, {u"gozcu"_s, u"Gözcü"_s}};
const QStringList GUN_ADLARI = {u"Pazartesi"_s, u"Salı"_s,      u"Çarşamba"_s, u"Perşembe"_s,
                                u"Cuma"_s,      u"Cumartesi"_s, u"Pazar"_s};
// Runs parallel to GUN_ADLARI, so one day index serves both lists: index 3 is Perşembe here as
// Per.
const QStringList GUN_KISALTMALARI = {u"Pzt"_s, u"Sal"_s, u"Çar"_s, u"Per"_s, u"Cum"_s, u"Cmt"_s, u"Paz"_s};

// 01 and 02 share one generator. The lambdas are needed because a default argument is lost when a
// function is stored in `std::function`, so the three-argument call has to be spelled out; 02
// passes `true` for the staff copy.
const std::map<QString, PlanUreticisi> URETICILER = {
    {u"01_sinav_programi"_s,
     [](const veri::Veritabani& vt, qint64 plan, const QString& hedef) { return sinav_programi(vt, plan, hedef); }},
    {u"02_sinav_programi_gorevli"_s, [](const veri::Veritabani& vt, qint64 plan,
                                        const QString& hedef) { return sinav_programi(vt, plan, hedef, true); }},
    {u"03_gorevlendirme_cizelgesi"_s, gorevlendirme_cizelgesi},
    {u"04_gorev_sayac_raporu"_s, gorev_sayac_raporu},
    {u"05_ilan_sinav_takvimi"_s, ilan_sinav_takvimi},
    {u"09_kisi_bazli_gorev_cizelgesi"_s, kisi_bazli_gorev_cizelgesi},
};

// Kept apart from URETICILER because these generators take a fourth argument, the display mode,
// which `evrak_uret` passes on to them alone.
const std::map<QString, GosterimliUretici> GOSTERIM_ALAN_URETICILER = {
    {u"06_ilan_ogrenci_cizelgesi"_s,
     [](const veri::Veritabani& vt, qint64 plan, const QString& hedef, const QString& gosterim) {
         return ilan_ogrenci_cizelgesi(vt, plan, hedef, gosterim);
     }},
};

const std::map<QString, PencereUreticisi> PENCERE_URETICILER = {
    {u"07_ilan_basvuru_duyurusu"_s, basvuru_duyurusu},
    {u"08_basvuru_plan_disi_tutanagi"_s, plan_disi_tutanagi},
};

namespace {

void klasor_olustur(const QString& klasor)
{
    // `mkpath` also creates missing parent folders and succeeds when the folder already exists, so
    // documents can be produced into the same folder again.
    if (!QDir().mkpath(klasor))
        throw cekirdek::DosyaHatasi(u"Belge klasörü oluşturulamadı: %1"_s.arg(QDir::toNativeSeparators(klasor)));
}

// Being `[[noreturn]]`, it lets callers use a looked-up iterator right after the check without an
// else branch.
[[noreturn]] void bilinmeyen_tur(const QString& anahtar)
{
    throw hizmet::HizmetHatasi(u"Bilinmeyen evrak türü: %1"_s.arg(anahtar));
}

/// The file of the key in the folder; a key of another table is unknown here as well.
QString dosya_yolu(const QList<EvrakTuru>& tablo, const QString& klasor, const QString& anahtar)
{
    const auto tur = std::find_if(tablo.begin(), tablo.end(), [&](const EvrakTuru& t) { return t.anahtar == anahtar; });
    if (tur == tablo.end())
        bilinmeyen_tur(anahtar);
    return QDir(klasor).filePath(tur->dosya_adi);
}

// No selection means the whole table in its order, while a selection that is present but empty
// means no documents at all. A given selection is returned untouched: its order is the production
// order, and a key listed twice is produced and recorded twice.
QStringList anahtarlar(const QList<EvrakTuru>& tablo, const std::optional<QStringList>& secim)
{
    if (secim)
        return *secim;
    QStringList hepsi;
    for (const EvrakTuru& t : tablo)
        hepsi << t.anahtar;
    return hepsi;
}

} // namespace

QList<UretilenEvrak> evrak_uret(const veri::Veritabani& vt, qint64 plan_id, const QString& klasor,
                                const std::optional<QStringList>& secim, const QString& gosterim)
{
    klasor_olustur(klasor);
    // Read once before the loop, so all versions recorded in this run carry the same approval
    // state.
    const bool onaylandi = hizmet::plan_yukle(vt, plan_id).second.kesin_mi;
    const QString kayit_anahtari = QString::number(plan_id);
    QList<UretilenEvrak> uretilen;
    for (const QString& anahtar : anahtarlar(EVRAKLAR, secim)) {
        const auto uretici = URETICILER.find(anahtar);
        const auto gosterimli = GOSTERIM_ALAN_URETICILER.find(anahtar);
        // A key is checked only when its turn comes, not up front: with 01 followed by an unknown
        // key, 01 is already written and recorded when the exception leaves.
        if (uretici == URETICILER.end() && gosterimli == GOSTERIM_ALAN_URETICILER.end())
            bilinmeyen_tur(anahtar);
        const QString yol = dosya_yolu(EVRAKLAR, klasor, anahtar);
        const QString ozet = uretici != URETICILER.end() ? uretici->second(vt, plan_id, yol)
                                                         : gosterimli->second(vt, plan_id, yol, gosterim);
        // Recording comes after the generator because it needs the digest, so a generator that
        // throws leaves no version for its document.
        hizmet::evrak_surumu_kaydet(vt, anahtar, kayit_anahtari, yol, ozet, onaylandi);
        uretilen.append({yol, ozet});
    }
    return uretilen;
}

QList<UretilenEvrak> pencere_evraki_uret(const veri::Veritabani& vt, const QString& pencere_kodu, const QString& klasor,
                                         const std::optional<QStringList>& secim)
{
    klasor_olustur(klasor);
    // The school year is part of the record key, since a window code alone does not tell years
    // apart: year 2025-2026 and code X give "2025-2026|X".
    const QString kayit_anahtari = u"%1|%2"_s.arg(hizmet::ogretim_yili(vt), pencere_kodu);
    QList<UretilenEvrak> uretilen;
    for (const QString& anahtar : anahtarlar(PENCERE_EVRAKLARI, secim)) {
        const auto uretici = PENCERE_URETICILER.find(anahtar);
        if (uretici == PENCERE_URETICILER.end())
            bilinmeyen_tur(anahtar);
        const QString yol = dosya_yolu(PENCERE_EVRAKLARI, klasor, anahtar);
        const QString ozet = uretici->second(vt, pencere_kodu, yol);
        hizmet::evrak_surumu_kaydet(vt, anahtar, kayit_anahtari, yol, ozet);
        uretilen.append({yol, ozet});
    }
    return uretilen;
}

// A district that is empty or equal to "merkez" falls through to the province. Both sides of the
// comparison pass through `esitle`, so they are compared in the same form. If the province is
// empty too, the result is an empty string.
QString ust_idare(const QString& il, const QString& ilce)
{
    const QString ilce_adi = cekirdek::sadelestir(ilce);
    if (!ilce_adi.isEmpty() && cekirdek::esitle(ilce_adi) != cekirdek::esitle(u"merkez"_s))
        return cekirdek::buyult(ilce_adi) + u" KAYMAKAMLIĞI"_s;
    const QString il_adi = cekirdek::sadelestir(il);
    return il_adi.isEmpty() ? QString() : cekirdek::buyult(il_adi) + u" VALİLİĞİ"_s;
}

QString birim_adi(const QString& okul_adi)
{
    const QString ad = okul_adi.trimmed();
    if (cekirdek::esitle(ad).endsWith(cekirdek::esitle(u"Müdürlüğü"_s)))
        return ad;
    // The outer trim matters for an empty school name, where it removes the leading space and
    // leaves just "Müdürlüğü".
    return (ad + u" Müdürlüğü"_s).trimmed();
}

namespace ic {

namespace {

// A setting that was never stored reads as an empty string, so the callers need no separate case
// for a missing key.
QString ayar(const hizmet::Ayarlar& ayarlar, const QString& anahtar)
{
    const auto deger = ayarlar.find(anahtar);
    return deger == ayarlar.end() ? QString() : deger->second;
}

const QString TASLAK_PLAN = u"TASLAK — plan henüz müdür onayıyla kesinleştirilmemiştir."_s;

} // namespace

Kurum kurum_getir(const veri::Veritabani& vt)
{
    const hizmet::Ayarlar ayarlar = hizmet::ayarlari_getir(vt);
    Kurum k{.okul = ayar(ayarlar, u"okul_adi"_s),
            .mudur = ayar(ayarlar, u"mudur_adi"_s),
            .il = ayar(ayarlar, u"il"_s),
            .ilce = ayar(ayarlar, u"ilce"_s),
            .yil = ayar(ayarlar, u"ogretim_yili"_s),
            .antet = {},
            .duzenleyen = ayar(ayarlar, u"duzenleyen_adi"_s),
            .duzenleyen_unvani = ayar(ayarlar, u"duzenleyen_unvani"_s)};
    const QString yazilan_ust_idare = ayar(ayarlar, u"ust_idare"_s).trimmed();
    // A second line entered in the settings wins over the derived one; one holding only spaces
    // counts as not entered. The letterhead is filled after `k` is built because it is derived
    // from the province, district and school already in it.
    k.antet = {u"T.C."_s, yazilan_ust_idare.isEmpty() ? ust_idare(k.il, k.ilce).trimmed() : yazilan_ust_idare,
               birim_adi(k.okul)};
    return k;
}

QString PlanOzeti::alt_baslik() const
{
    const QString metin = pencere_alt_basligi(kurum, pencere_kodu);
    return tek_ders ? metin + u" • Tek ders sınavı (OKY md.58/6)"_s : metin;
}

PlanOzeti plan_ozeti(const veri::Veritabani& vt, qint64 plan_id)
{
    auto [plan, bilgi] = hizmet::plan_yukle(vt, plan_id);
    return {.kurum = kurum_getir(vt),
            .pencere_kodu = plan.parametreler.pencere_kodu,
            .tek_ders = plan.parametreler.plan_turu == cekirdek::PlanTuru::TEK_DERS,
            .bilgi = std::move(bilgi)};
}

QString pencere_alt_basligi(const Kurum& kurum, const QString& pencere_kodu)
{
    return u"%1 Öğretim Yılı • Sorumluluk Sınavları • %2 dönemi"_s.arg(kurum.yil, cekirdek::pencere_adi(pencere_kodu));
}

// For a final plan, the programme gets the approval number with a sentence, a public notice gets
// nothing, and the other kinds get the number alone. For a draft, a notice gets its own warning
// against publishing, a chart gets nothing, and the rest get the general draft warning.
void durum_isareti(Belge& belge, const hizmet::PlanBilgisi& bilgi, Isaret tur)
{
    const ParagrafBicimi onay{.kalin = true, .punto = 11};
    if (bilgi.kesin_mi) {
        if (tur == Isaret::program)
            belge.paragraf(u"Müdür onay no: %1 — plan kesinleşmiştir."_s.arg(bilgi.mudur_onay_no), onay);
        else if (tur != Isaret::ilan)
            belge.paragraf(u"Müdür onay no: %1"_s.arg(bilgi.mudur_onay_no), onay);
        return;
    }
    if (tur == Isaret::ilan)
        belge.uyari(u"TASLAK — plan müdür onayıyla kesinleşmeden ilan edilmemelidir."_s);
    else if (tur != Isaret::cizelge)
        belge.uyari(TASLAK_PLAN);
}

// The approver always comes last. The optional second preparer goes between the two with an empty
// name and title, as the settings hold only one preparer.
QList<Imzaci> imzacilar(const Kurum& kurum, bool iki_duzenleyen)
{
    QList<Imzaci> liste = {{u"Düzenleyen"_s, kurum.duzenleyen, kurum.duzenleyen_unvani}};
    if (iki_duzenleyen)
        liste.append({u"Düzenleyen"_s, {}, {}});
    liste.append({u"OLUR"_s, kurum.mudur, u"Okul Müdürü"_s, true});
    return liste;
}

QString rol_adi(cekirdek::GorevRolu rol)
{
    const QString deger = cekirdek::metne(rol);
    const auto ad = ROL_ADLARI.find(deger);
    return ad == ROL_ADLARI.end() ? deger : ad->second;
}

QString sure_metni(int dakika)
{
    return u"%1 dk"_s.arg(dakika);
}

// An empty list joins to an empty string, which the other overload turns into a dash, so both
// forms print a missing room alike.
QString salon_metni(const QStringList& salonlar)
{
    return salon_metni(salonlar.join(u", "_s));
}

QString salon_metni(const QString& salonlar)
{
    return salonlar.isEmpty() ? u"—"_s : salonlar;
}

QString salonlu_ad(const QString& ad, const QString& salon)
{
    // Passing both values in one `arg` call keeps a percent sequence inside the name from being
    // taken as a placeholder.
    return salon.isEmpty() ? ad : u"%1 (%2)"_s.arg(ad, salon);
}

// Puts a dot after each level and "ve" before the last: 9, 10, 12 become "9., 10. ve 12.", and a
// single 9 becomes "9.". The list must hold at least one level, because `takeLast` needs an
// element to take.
QString duzey_listesi(const QStringList& duzeyler)
{
    QStringList noktali;
    for (const QString& d : duzeyler)
        noktali << d + u'.';
    const QString son = noktali.takeLast();
    return noktali.isEmpty() ? son : u"%1 ve %2"_s.arg(noktali.join(u", "_s), son);
}

} // namespace ic

} // namespace evrak
