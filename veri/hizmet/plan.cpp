/*
 * Turns stored data into what the planning core works on. One path collects the context that
 * checks an existing plan, the other fills the input that produces a new one. Both take their
 * dates from the same range function, which for a single-course plan leans on the regular plan of
 * the same window. Exam units run from student records through the branch check to the unit
 * builder, and serve the planner run and the load summary alike. Missing prerequisites end as
 * HizmetHatasi with a message for the user.
 */
#include "veri/hizmet/plan.h"

#include "cekirdek/metin.h"
#include "veri/hizmet/basvuru.h"
#include "veri/hizmet/gorev.h"
#include "veri/hizmet/ortak.h"
#include "veri/hizmet/personel.h"
#include "veri/hizmet/sorumluluk.h"
#include "veri/hizmet/tek_ders.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;
using cekirdek::PlanTuru;
using veri::Baglanti;
using veri::Veritabani;

namespace hizmet {

namespace {

// The branch-mapping message names at most this many courses.
constexpr int BRANS_SATIRI_SINIRI = 10;

// The service side keeps ordered maps while the core contexts take hashes, so the key order is
// lost here and nothing after it may rely on it.
template <typename Anahtar, typename Deger>
QHash<Anahtar, Deger> karmaya(const std::map<Anahtar, Deger>& eslem)
{
    QHash<Anahtar, Deger> karma;
    karma.reserve(static_cast<qsizetype>(eslem.size()));
    for (const auto& [anahtar, deger] : eslem)
        karma.insert(anahtar, deger);
    return karma;
}

// Accepts any iterable container of strings; repeated keys collapse into one entry.
template <typename Kume>
QSet<QString> kumeye(const Kume& anahtarlar)
{
    QSet<QString> kume;
    for (const QString& anahtar : anahtarlar)
        kume.insert(anahtar);
    return kume;
}

// The set holds course names, not ids, so its entries must be compared by the exact stored name.
QSet<QString> iki_asamali_dersler(const Veritabani& vt)
{
    return vt.oku([](Baglanti& b) {
        QSet<QString> adlar;
        for (const veri::Satir& s : b.satirlar(u"SELECT ad FROM v_ders WHERE iki_asamali_mi = 1"_s))
            adlar.insert(s.metin(u"ad"));
        return adlar;
    });
}

PlanAnahtari plan_anahtari(const QString& pencere_kodu, PlanTuru tur)
{
    return {pencere_kodu, tur};
}

// The day after which the single-course week is counted: the last session of the window's
// regular plan, or the window's last day while that plan has no session.
QDate tek_ders_dayanagi(const Veritabani& vt, const QString& pencere_kodu, const QDate& pencere_sonu)
{
    const std::optional<qint64> plan = son_plani_getir(vt, pencere_kodu, PlanTuru::OLAGAN);
    if (!plan)
        return pencere_sonu;
    const QDate son = vt.oku([&](Baglanti& b) {
        // max() over no rows still yields one row holding NULL, so a plan without sessions shows
        // up as an invalid date, which the return below replaces with the window's end.
        return b.tek_deger(u"SELECT max(tarih) FROM v_oturum WHERE plan_id = ?"_s, {*plan}).tarih();
    });
    return son.isValid() ? son : pencere_sonu;
}

QList<cekirdek::SorumlulukKaydi> birim_kayitlari(const Veritabani& vt, const std::optional<QString>& pencere_kodu,
                                                 PlanTuru tur)
{
    if (tur == PlanTuru::TEK_DERS) {
        // Single-course records are fetched for one concrete window, so a missing code becomes P1;
        // the regular branch below passes the missing code on instead.
        auto kayitlar = tek_ders_kayitlari(vt, pencere_kodu.value_or(u"P1"_s));
        if (kayitlar.isEmpty())
            throw HizmetHatasi(u"Tek ders sınavına girecek öğrenci seçilmedi. Plan ekranındaki 'Tek ders "
                               u"öğrencileri' düğmesiyle öğrenciyi ve dersini seçin (OKY md.58/6)."_s);
        return kayitlar;
    }
    auto kayitlar = sorumluluk_kayitlari(vt, pencere_kodu);
    if (kayitlar.isEmpty())
        throw HizmetHatasi(u"Aktif sorumluluk kaydı yok. Önce e-Okul sorumluluk raporunu içe aktarın."_s);
    return kayitlar;
}

} // namespace

// Copies the fields one by one, turning only the personal limits from map to hash. The halls are
// left out because plani_dogrula hands them to the validator as a separate argument.
cekirdek::DogrulamaBaglami PlanBaglami::dogrulama_baglami() const
{
    cekirdek::DogrulamaBaglami baglam;
    baglam.pencere = pencere;
    baglam.personel = personel;
    baglam.ogrenci_adlari = ogrenci_adlari;
    baglam.iki_asamali_dersler = iki_asamali_dersler;
    baglam.ogretim_yili = ogretim_yili;
    baglam.kisisel_gunluk_sinir = karmaya(kisisel_sinirlar);
    baglam.basvuru_kapsami = basvuru_kapsami;
    baglam.gecerli_basvurular = gecerli_basvurular;
    baglam.onceki_gorevler = onceki_gorevler;
    baglam.tatiller = tatiller;
    baglam.musaitsizlikler = musaitsizlikler;
    return baglam;
}

QString PlanBaglami::personel_adi(int kimlik) const
{
    const auto bulunan = personel.constFind(kimlik);
    return bulunan == personel.cend() ? u"#%1"_s.arg(kimlik) : bulunan->ad;
}

QString PlanBaglami::salon_adi(int kimlik) const
{
    const auto bulunan = salonlar.constFind(kimlik);
    return bulunan == salonlar.cend() ? u"#%1"_s.arg(kimlik) : bulunan->ad;
}

PlanBaglami plan_baglami(const Veritabani& vt, const QString& pencere_kodu, const KisiselSinirlar& kisisel_sinirlar,
                         PlanTuru tur)
{
    PlanBaglami baglam;
    baglam.pencere = pencere_araligi(vt, pencere_kodu, tur);
    // The false argument brings in passive people as well, so a plan that still names someone who
    // has since become passive can resolve that id.
    for (const cekirdek::Personel& p : personelleri_getir(vt, false))
        baglam.personel.insert(p.kimlik, p);
    for (const cekirdek::Salon& s : salonlari_getir(vt))
        baglam.salonlar.insert(s.kimlik, s);
    baglam.ogrenci_adlari = karmaya(ogrenci_etiketleri(vt));
    baglam.iki_asamali_dersler = iki_asamali_dersler(vt);
    baglam.ogretim_yili = ogretim_yili(vt);
    baglam.kisisel_sinirlar = kisisel_sinirlar;
    baglam.onceki_gorevler = onceki_gorev_kayitlari(vt, plan_anahtari(pencere_kodu, tur));
    baglam.tatiller = tatilleri_getir(vt);
    baglam.musaitsizlikler = karmaya(musaitsizlikleri_getir(vt));
    // Applications matter to the regular plan only; for a single-course plan both sets stay empty.
    if (tur == PlanTuru::OLAGAN) {
        for (const auto& [anahtar, ogrenci] : basvuru_kapsamindaki_ogrenciler(vt))
            baglam.basvuru_kapsami.insert(anahtar);
        baglam.gecerli_basvurular = kumeye(gecerli_basvurular(vt, pencere_kodu));
    }
    return baglam;
}

cekirdek::Pencere pencere_araligi(const Veritabani& vt, const QString& pencere_kodu, PlanTuru tur)
{
    const cekirdek::Pencereler pencereler = pencereleri_getir(vt);
    const auto pencere = pencereler.find(pencere_kodu);
    if (pencere == pencereler.end())
        throw HizmetHatasi(u"'%1' adında bir sınav dönemi yok."_s.arg(pencere_kodu));
    if (tur == PlanTuru::OLAGAN)
        return pencere->second;
    // The window's own last day is only the fallback anchor. If the window ends on 20 June but its
    // regular plan has its last session on 14 June, the single-course range is derived from 14
    // June, so changing the regular plan can move it.
    return cekirdek::tek_ders_penceresi(tek_ders_dayanagi(vt, pencere_kodu, pencere->second.second));
}

void brans_eslemelerini_denetle(const Veritabani& vt, const QSet<QString>& ders_adlari)
{
    QSet<QString> havuz;
    // Pool names and mapped names go through the same normalisation, so they are compared by key
    // rather than by spelling.
    for (const BransGirdisi& brans : brans_havuzu_listele(vt))
        havuz.insert(cekirdek::esitle(brans.ad));
    QStringList satirlar;
    // Settings of courses outside the given set are skipped: a bad mapping on a course nobody sits
    // must not block planning.
    for (const auto& [ders, ayar] : ders_ayarlari(vt)) {
        if (!ders_adlari.contains(ders))
            continue;
        for (const QString& brans : ayar.alan_branslari()) {
            if (!brans.trimmed().isEmpty() && !havuz.contains(cekirdek::esitle(brans)))
                satirlar.append(u"%1 → '%2'"_s.arg(ders, brans));
        }
    }
    if (satirlar.isEmpty())
        return;
    // Sorted before the cut below, so the same mismatches always name the same courses.
    std::sort(satirlar.begin(), satirlar.end());
    QString ileti = u"Şu derslerin branş eşlemesi branş havuzundaki hiçbir alanla tutmuyor. Ders / Branş "
                    u"ekranından yeniden eşleyin:\n"_s;
    // The smaller of the two numbers keeps first() within the list: 4 mismatches show 4 lines, 13
    // show the first 10.
    for (const QString& satir : satirlar.first(std::min<qsizetype>(satirlar.size(), BRANS_SATIRI_SINIRI)))
        ileti += u"\n  • "_s + satir;
    throw HizmetHatasi(ileti);
}

QList<cekirdek::SinavBirimi> sinav_birimleri(const Veritabani& vt, const std::optional<QString>& pencere_kodu,
                                             PlanTuru tur)
{
    // The checks run in the order records, halls, branch mapping, and the first failure is the one
    // the user sees.
    const QList<cekirdek::SorumlulukKaydi> kayitlar = birim_kayitlari(vt, pencere_kodu, tur);
    const QList<cekirdek::Salon> salonlar = salonlari_getir(vt);
    if (salonlar.isEmpty())
        throw HizmetHatasi(u"Önce en az bir sınav salonu tanımlayın."_s);
    QSet<QString> dersler;
    for (const cekirdek::SorumlulukKaydi& kayit : kayitlar)
        dersler.insert(kayit.ders_adi);
    brans_eslemelerini_denetle(vt, dersler);
    return cekirdek::birimleri_olustur(kayitlar, karmaya(ders_ayarlari(vt)), salonlar);
}

cekirdek::YukOzeti yuk_ozetini_getir(const Veritabani& vt, cekirdek::IkiAsamaliSayim sayim, int gunluk_sinir,
                                     const std::optional<QString>& pencere_kodu, PlanTuru tur)
{
    return cekirdek::yuk_ozeti(sinav_birimleri(vt, pencere_kodu, tur), sayim, gunluk_sinir);
}

// Returns silently when there is no final plan. It works on the caller's connection, so it can run
// inside a transaction that is already open.
void ic::kesin_plan_engeli(Baglanti& b, const QString& pencere_kodu, PlanTuru tur)
{
    const std::optional<KesinPlan> kesin = ic::kesin_plan(b, pencere_kodu, tur);
    if (!kesin)
        return;
    QString ad = cekirdek::pencere_adi(pencere_kodu);
    if (tur == PlanTuru::TEK_DERS)
        ad += u" tek ders sınavı"_s;
    const QString onay = kesin->mudur_onay_no.isEmpty() ? u"—"_s : kesin->mudur_onay_no;
    throw HizmetHatasi(u"%1 planı müdür onayıyla kesinleşmiştir (plan #%2, onay no %3). Kesin planın yerine yeni "
                       u"plan kaydedilemez; görevli değişikliği için plan ekranındaki 'Görevliyi değiştir' "
                       u"kullanılır."_s.arg(ad)
                           .arg(kesin->kimlik)
                           .arg(onay));
}

cekirdek::PlanlamaSonucu plan_hazirla(const Veritabani& vt, const cekirdek::PlanParametreleri& parametreler,
                                      cekirdek::IyilestirmeDenetimi iyilestirme)
{
    const PlanTuru tur = parametreler.plan_turu;
    const QString& pencere_kodu = parametreler.pencere_kodu;
    // Asked first, so a finalised window is refused before any planning data is gathered.
    vt.oku([&](Baglanti& b) { ic::kesin_plan_engeli(b, pencere_kodu, tur); });

    cekirdek::PlanlamaGirdisi girdi;
    girdi.pencere = pencere_araligi(vt, pencere_kodu, tur);
    girdi.tatiller = tatilleri_getir(vt);
    // Needs the range and the holidays set above; the day list is built from both.
    girdi.gunler = cekirdek::gunleri_listele(girdi.pencere.first, girdi.pencere.second, parametreler.hafta_sonu_kullan,
                                             girdi.tatiller);
    girdi.onceki_gorevler = onceki_gorev_kayitlari(vt, plan_anahtari(pencere_kodu, tur));
    girdi.birimler = sinav_birimleri(vt, pencere_kodu, tur);
    girdi.parametreler = parametreler;
    girdi.personel = personelleri_getir(vt);
    girdi.salonlar = salonlari_getir(vt);
    girdi.ogretim_yili = ogretim_yili(vt);
    girdi.ogrenci_adlari = karmaya(ogrenci_etiketleri(vt));
    // Derived from the earlier duties, so it must come after they are loaded.
    girdi.baslangic_sayaclari = ic::sayaclara_cevir(girdi.onceki_gorevler);
    girdi.musaitsizlikler = karmaya(musaitsizlikleri_getir(vt));
    girdi.iyilestirme_denetimi = std::move(iyilestirme);
    return cekirdek::plan_uret(girdi);
}

// Window and kind come from the plan's own parameters, so a plan is measured against the range it
// was made for; raised limits count only if the caller passes them.
QList<cekirdek::Ihlal> plani_dogrula(const Veritabani& vt, const cekirdek::Plan& plan,
                                     const KisiselSinirlar& kisisel_sinirlar)
{
    const PlanBaglami baglam =
        plan_baglami(vt, plan.parametreler.pencere_kodu, kisisel_sinirlar, plan.parametreler.plan_turu);
    return cekirdek::dogrula_plan(plan, baglam.dogrulama_baglami(), baglam.salonlar);
}

QList<QTime> slot_saatlerini_coz(const QString& metin)
{
    static const QRegularExpression BICIM(u"^([0-9]{1,2}):([0-9]{1,2})$"_s);
    QList<QTime> saatler;
    // replace() edits in place, hence the copy of the argument. Semicolons count as commas: "9:00;
    // 13:30" gives two parts.
    for (const QString& parca : QString(metin).replace(u';', u',').split(u',')) {
        const QString saat = parca.trimmed();
        // Empty parts are tolerated, so a trailing or doubled comma does no harm.
        if (saat.isEmpty())
            continue;
        const QRegularExpressionMatch eslesme = BICIM.match(saat);
        // A part that does not match yields -1, which lets the range test below reject bad form
        // and bad values together: "abc", "24:00" and "9:60" all fail, while "9:5" passes as
        // 09:05.
        const int dakika = eslesme.hasMatch() ? eslesme.captured(2).toInt() : -1;
        const int sa = eslesme.hasMatch() ? eslesme.captured(1).toInt() : -1;
        if (sa < 0 || sa > 23 || dakika < 0 || dakika > 59)
            throw HizmetHatasi(u"Oturum saatleri SS:DD biçiminde ve virgülle ayrılmış olmalıdır."_s);
        saatler.append(QTime(sa, dakika));
    }
    if (saatler.isEmpty())
        throw HizmetHatasi(u"En az bir oturum saati girilmelidir."_s);
    // Compared as times, not as text: "9:00, 09:00" gives a set of one against a list of two and
    // is refused.
    if (QSet<QTime>(saatler.begin(), saatler.end()).size() != saatler.size())
        throw HizmetHatasi(u"Oturum saatleri yinelenemez."_s);
    // is_sorted accepts equal neighbours, so only together with the duplicate check above is the
    // returned list strictly increasing. Times out of order are refused, not rearranged.
    if (!std::is_sorted(saatler.begin(), saatler.end()))
        throw HizmetHatasi(u"Oturum saatleri artan sırada girilmelidir."_s);
    return saatler;
}

} // namespace hizmet
