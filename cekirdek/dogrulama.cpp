/*
 * Checks a plan against the SP rules and returns the findings in a fixed order. `dogrula_plan`
 * builds one `Dogrulayici` per call; its constructor indexes the plan, then `calistir` runs the
 * checks one after another. The checks share those indexes, name a session by its position in
 * `oturumlar_`, and add findings through `ekle`. Clashes of students and of halls go through the
 * same two helpers, which need their session lists sorted by start time. At the end the findings
 * are sorted and moved out, so a validator serves for a single run.
 */
#include "cekirdek/dogrulama.h"

#include "cekirdek/dogrulayici.h"
#include "cekirdek/kurallar.h"
#include "cekirdek/metin.h"
#include "cekirdek/sinirlar.h"

#include <QStringView>

#include <algorithm>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace cekirdek {

QString DogrulamaBaglami::ogrenci_etiketi(const QString& anahtar) const
{
    return ogrenci_adlari.value(anahtar, anahtar);
}

int DogrulamaBaglami::sinir(const QString& ogrenci, int varsayilan) const
{
    return kisisel_gunluk_sinir.value(ogrenci, varsayilan);
}

QList<Ihlal> dogrula_plan(const Plan& plan, const DogrulamaBaglami& baglam, const SalonEslemesi& salonlar)
{
    return detay::Dogrulayici(plan, baglam, salonlar).calistir();
}

QList<Ihlal> engelleri_ayikla(const QList<Ihlal>& ihlaller)
{
    QList<Ihlal> engeller;
    std::copy_if(ihlaller.cbegin(), ihlaller.cend(), std::back_inserter(engeller),
                 [](const Ihlal& i) { return i.engel_mi(); });
    return engeller;
}

namespace detay {

namespace {

// The 64-bit type matters: a present-day Julian day number times 86,400 is over 200 billion, far
// beyond a 32-bit int.
constexpr qint64 GUN_SANIYESI = 24 * 60 * 60;

// Right for 0 to 9 alone; a larger value yields some other character, so callers split numbers
// into digits first.
char16_t rakam(int sayi)
{
    return char16_t(u'0' + sayi);
}

// Works on its own copy, so the caller's list keeps its order. The sort compares code units, which
// puts "Çizim" after "Zooloji"; use `turkce_once_mi` where Turkish order is needed.
QString birlestir(QStringList parcalar, bool sirala)
{
    if (sirala) {
        std::sort(parcalar.begin(), parcalar.end());
    }
    return parcalar.join(u", "_s);
}

} // namespace

QString sayi(qint64 deger)
{
    return QString::number(deger);
}

// Formatted by hand: the keys of a large plan need thousands of these.
QString iso_tarih(const QDate& tarih)
{
    const int yil = tarih.year();
    // The buffer below has exactly four places for the year. Other years and invalid dates go to
    // Qt, which returns an empty string for an invalid date.
    if (!tarih.isValid() || yil < 0 || yil > 9999) {
        return tarih.toString(Qt::ISODate);
    }
    // For 14 September 2026 the year gives 2, 0, 2, 6, the month 0, 9 and the day 1, 4, so the
    // text is 2026-09-14. The array has no terminator, which is why its length is passed on.
    const char16_t metin[10] = {rakam(yil / 1000),
                                rakam(yil / 100 % 10),
                                rakam(yil / 10 % 10),
                                rakam(yil % 10),
                                u'-',
                                rakam(tarih.month() / 10),
                                rakam(tarih.month() % 10),
                                u'-',
                                rakam(tarih.day() / 10),
                                rakam(tarih.day() % 10)};
    return QString::fromUtf16(metin, 10);
}

Dogrulayici::Dogrulayici(const Plan& plan, const DogrulamaBaglami& baglam, const SalonEslemesi& salonlar)
    : plan_(plan), baglam_(baglam), salonlar_(salonlar), oturumlar_(plan.oturumlar)
{
    // The checks read the tables built here and do not build them on demand, so this has to come
    // before `calistir`.
    dizinle();
}

// An empty `ciddiyet` is handed on as it is, which leaves the severity to `ihlal`; a check passes
// a value where it decides the severity itself.
void Dogrulayici::ekle(const QString& kural, const QString& kayit, const QString& ileti,
                       std::optional<Ciddiyet> ciddiyet)
{
    bulgular_.append(ihlal(kural, kayit, ileti, ciddiyet));
}

// Builds the lookup tables in one pass over the sessions and one over the duties. `bas_` and
// `bit_` run parallel to `oturumlar_` and must be filled before the student lists are sorted,
// because the sort compares `bas_`.
void Dogrulayici::dizinle()
{
    const qsizetype n = oturumlar_.size();
    bas_.reserve(n);
    bit_.reserve(n);
    anahtar_dizini_.reserve(n);
    oturum_gorevleri_.reserve(n);
    ogrenci_oturumlari_.reserve(n * 3);
    for (int i = 0; i < n; ++i) {
        const Oturum& o = oturumlar_[i];
        // An invalid date or time sorts as day 0 / midnight instead of overflowing the clock.
        const qint64 gun = o.tarih.isValid() ? o.tarih.toJulianDay() : 0;
        // Start and end are seconds on one continuous scale, so sessions of different days compare
        // directly. A 40-minute session at 09:00 runs from day + 32,400 to day + 34,800.
        const qint64 bas = gun * GUN_SANIYESI + o.saat.msecsSinceStartOfDay() / 1000;
        bas_.append(bas);
        bit_.append(bas + qint64(o.sure_dakika) * 60);
        // Looks the key up before writing it, so when two sessions share a key the first one keeps
        // the entry.
        anahtar_dizini_.insert(o.anahtar, anahtar_dizini_.value(o.anahtar, i));
        for (const QString& ogrenci : o.ogrenci_anahtarlari) {
            // Sessions are visited in ascending order, so a repeat within this session can only be
            // the last entry of the list.
            QList<int>& liste = ogrenci_oturumlari_[ogrenci];
            // A student listed twice in one session sits it once.
            if (liste.isEmpty() || liste.back() != i) {
                liste.append(i);
            }
        }
    }
    sirali_ogrenciler_.reserve(ogrenci_oturumlari_.size());
    for (auto it = ogrenci_oturumlari_.begin(); it != ogrenci_oturumlari_.end(); ++it) {
        // Sorted in place before the copy below is taken, so the hash and `sirali_ogrenciler_`
        // both hold the sessions in time order.
        sirala_zamana_gore(it.value());
        sirali_ogrenciler_.emplace_back(it.key(), it.value());
    }
    // A hash has no dependable iteration order. Sorting by student key makes the checks visit
    // students, and so add findings, in the same order on each run.
    std::sort(sirali_ogrenciler_.begin(), sirali_ogrenciler_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int g = 0; g < plan_.gorevlendirmeler.size(); ++g) {
        // Duties are grouped by session key and not by position, so sessions with the same key
        // share one list of duties.
        oturum_gorevleri_[plan_.gorevlendirmeler[g].oturum_anahtari].append(g);
    }
}

// Remembers the result of `esitle` for each text, as the same names recur across a plan. The
// reference points into the cache, so use or copy it before a further call can insert another
// entry.
const QString& Dogrulayici::esit(const QString& metin)
{
    auto bulunan = esit_onbellek_.find(metin);
    if (bulunan == esit_onbellek_.end()) {
        bulunan = esit_onbellek_.insert(metin, esitle(metin));
    }
    return bulunan.value();
}

// Looks a staff member up once and caches the outcome. An unknown id is cached too, with
// `KisiBilgisi` left at its defaults, so test `kayit` before following it. That pointer leads into
// the context's staff table, which must stay unchanged while it is in use.
const Dogrulayici::KisiBilgisi& Dogrulayici::kisi_bilgisi(int kimlik)
{
    auto bulunan = kisi_bilgileri_.find(kimlik);
    if (bulunan == kisi_bilgileri_.end()) {
        KisiBilgisi bilgi;
        if (const auto kayit = baglam_.personel.constFind(kimlik); kayit != baglam_.personel.cend()) {
            bilgi.kayit = &kayit.value();
            bilgi.brans_anahtari = esit(kayit->brans);
            bilgi.gorev_alabilir = kayit->gorev_alabilir_mi();
        }
        bulunan = kisi_bilgileri_.insert(kimlik, bilgi);
    }
    return bulunan.value();
}

// An id without a staff record appears as its number, so a message can still be written for it.
QString Dogrulayici::kisi(int kimlik) const
{
    const auto bulunan = baglam_.personel.constFind(kimlik);
    return bulunan == baglam_.personel.cend() ? QString::number(kimlik) : bulunan->ad;
}

QString Dogrulayici::salon_adi(int kimlik) const
{
    const auto bulunan = salonlar_.constFind(kimlik);
    return bulunan == salonlar_.cend() ? QString::number(kimlik) : bulunan->ad;
}

// The stable sort keeps sessions with the same start in the order they had in the list, which is
// plan order for lists filled by ascending position.
void Dogrulayici::sirala_zamana_gore(QList<int>& dizinler) const
{
    std::stable_sort(dizinler.begin(), dizinler.end(), [this](int a, int b) { return bas_[a] < bas_[b]; });
}

// Repeated names are kept: two sessions of one course in the group name it twice.
QString Dogrulayici::dersler(const QList<int>& dizinler) const
{
    QStringList adlar;
    adlar.reserve(dizinler.size());
    for (const int i : dizinler) {
        adlar.append(oturumlar_[i].ders_adi);
    }
    return birlestir(adlar, true);
}

// Reports each run of two or more sessions with an equal start once, with its first session and
// the whole run. `sirali` must be in time order, since equal starts are looked for among
// neighbours. Starts of 09:00, 09:00 and 10:00 give one report holding the first two.
void Dogrulayici::ayni_baslangic(const QList<int>& sirali, const GrupBildirimi& bildir) const
{
    for (qsizetype p = 0; p < sirali.size();) {
        qsizetype son = p + 1;
        while (son < sirali.size() && bas_[sirali[son]] == bas_[sirali[p]]) {
            ++son;
        }
        if (son - p > 1) {
            bildir(sirali[p], sirali.mid(p, son - p));
        }
        p = son;
    }
}

// Finds what `ayni_baslangic` does not: sessions that began earlier on the same day and are still
// running when others start. Each distinct start is handled once, for the whole group beginning
// then. With one session from 09:00 to 09:40, a start at 09:30 is reported and a start at 09:40 is
// not, because the end must lie after the start.
void Dogrulayici::suren_cakismalar(const QList<int>& sirali, const SurenBildirimi& bildir) const
{
    for (qsizetype p = 0; p < sirali.size();) {
        const qint64 an = bas_[sirali[p]];
        qsizetype son = p + 1;
        while (son < sirali.size() && bas_[sirali[son]] == an) {
            ++son;
        }
        QList<int> surenler;
        // The scan begins before the group, so simultaneous starts are not reported again. It goes
        // on past sessions that have ended, as a longer one may lie behind them: at 10:15 a
        // session from 09:30 to 10:00 is over, but one from 09:00 to 11:00 still runs.
        for (qsizetype q = p - 1; q >= 0 && ayni_gun(sirali[q], sirali[p]); --q) {
            if (bit_[sirali[q]] > an) {
                surenler.append(sirali[q]);
            }
        }
        if (!surenler.isEmpty()) {
            // The backward scan collected the latest session first; this restores time order.
            // Course name and then position settle ties, so the message text does not vary.
            std::sort(surenler.begin(), surenler.end(), [this](int a, int b) {
                if (bas_[a] != bas_[b]) {
                    return bas_[a] < bas_[b];
                }
                if (oturumlar_[a].ders_adi != oturumlar_[b].ders_adi) {
                    return oturumlar_[a].ders_adi < oturumlar_[b].ders_adi;
                }
                return a < b;
            });
            QStringList parcalar;
            for (const int s : surenler) {
                const auto [bas, bit] = oturum_araligi(oturumlar_[s]);
                parcalar.append(
                    u"%1 (%2–%3)"_s.arg(oturumlar_[s].ders_adi, saat_yaz(bas.time()), saat_yaz(bit.time())));
            }
            bildir(sirali[p],
                   dersler(sirali.mid(p, son - p)) + u" başlarken "_s + parcalar.join(u", "_s) + u" sürüyor"_s);
        }
        p = son;
    }
}

QList<Ihlal> Dogrulayici::calistir()
{
    pencere();
    basvuru();
    birlestirme();
    hafta_sonu();
    iki_asama();
    tatil();
    sure();
    ogrenci_cakismalari();
    gunluk_sayi();
    // A plan without any duty skips these four checks, so it gets no staff findings from them.
    if (!plan_.gorevlendirmeler.isEmpty()) {
        gorevler();
        musaitlik();
        personel_cakismalari();
        yillik_sayac();
    }
    salon_cakismalari();
    salon_kapasitesi();

    // Sort keys are computed once per finding; the comparison itself stays cheap.
    struct Sirali {
        int ciddiyet;
        QString kural;
        SiralamaAnahtari anahtar;
        qsizetype sira;
    };
    // Sorts light records that carry a position instead of the findings themselves, so each
    // finding is moved once, at the end.
    std::vector<Sirali> siralar;
    siralar.reserve(bulgular_.size());
    for (qsizetype i = 0; i < bulgular_.size(); ++i) {
        siralar.push_back(
            {int(bulgular_[i].ciddiyet), bulgular_[i].kural_kimligi, siralama_anahtari(bulgular_[i].aciklama), i});
    }
    // Severities rank by their enum values, so reordering the `Ciddiyet` values changes the order
    // of the result. Findings equal in severity, rule and message key stay in the order in which
    // the checks added them.
    std::stable_sort(siralar.begin(), siralar.end(), [](const Sirali& a, const Sirali& b) {
        if (a.ciddiyet != b.ciddiyet) {
            return a.ciddiyet < b.ciddiyet;
        }
        if (a.kural != b.kural) {
            return a.kural < b.kural;
        }
        return a.anahtar < b.anahtar;
    });
    QList<Ihlal> sonuc;
    sonuc.reserve(bulgular_.size());
    for (const Sirali& s : siralar) {
        // Empties the entries of `bulgular_`, which must not be read after this loop.
        sonuc.append(std::move(bulgular_[s.sira]));
    }
    return sonuc;
}

void Dogrulayici::pencere()
{
    const auto& [ilk, son] = baglam_.pencere;
    for (int i = 0; i < oturumlar_.size(); ++i) {
        const Oturum& o = oturumlar_[i];
        // Both ends of the window are permitted days. Validity is tested on its own so that an
        // undated session is reported whatever the window holds.
        if (o.tarih < ilk || o.tarih > son || !o.tarih.isValid()) {
            ekle(SP_01, o.anahtar,
                 u"%1 sınavı %2 tarihinde; seçilen pencere %3–%4 aralığıdır."_s.arg(o.ders_adi, tarih_yazisi(i),
                                                                                    tarih_yaz(ilk), tarih_yaz(son)));
        }
    }
}

void Dogrulayici::basvuru()
{
    // An empty scope means that no student depends on an application, so there is nothing to
    // check.
    if (baglam_.basvuru_kapsami.isEmpty()) {
        return;
    }
    struct Basvurusuz {
        QString ogrenci;
        QString etiket;
        SiralamaAnahtari sira;
    };
    std::vector<Basvurusuz> liste;
    for (const QString& ogrenci : baglam_.basvuru_kapsami) {
        // Passes over students who have applied and students who sit no session in this plan.
        if (baglam_.gecerli_basvurular.contains(ogrenci) || !ogrenci_oturumlari_.contains(ogrenci)) {
            continue;
        }
        const QString etiket = baglam_.ogrenci_etiketi(ogrenci);
        liste.push_back({ogrenci, etiket, siralama_anahtari(etiket)});
    }
    // The set is unordered, so the list is sorted by label, and the key separates students who
    // share one.
    std::sort(liste.begin(), liste.end(), [](const Basvurusuz& a, const Basvurusuz& b) {
        return a.sira != b.sira ? a.sira < b.sira : a.ogrenci < b.ogrenci;
    });
    for (const Basvurusuz& b : liste) {
        QStringList adlar;
        for (const int i : ogrenci_oturumlari_.value(b.ogrenci)) {
            if (!adlar.contains(oturumlar_[i].ders_adi)) {
                adlar.append(oturumlar_[i].ders_adi);
            }
        }
        // Each course is named once, in Turkish order, even if the student sits two sessions of
        // it.
        std::sort(adlar.begin(), adlar.end(), turkce_once_mi);
        ekle(SP_07, b.ogrenci,
             u"%1 yazılı başvurusu bulunmadan plana alınmış: %2."_s.arg(b.etiket, adlar.join(u", "_s)));
    }
}

// Applies two separate tests to each session: one student present under two keys, and a merged
// group above the size limit. A session can fail both and then gets two findings with the same
// record key.
void Dogrulayici::birlestirme()
{
    // Views avoid copying the keys; they point into the session's own list and are refilled for
    // each session.
    std::vector<QStringView> ogrenciler;
    std::vector<QStringView> okul_nolari;
    for (const Oturum& o : oturumlar_) {
        // A key listed twice is one student, not the same student at two levels.
        ogrenciler.assign(o.ogrenci_anahtarlari.cbegin(), o.ogrenci_anahtarlari.cend());
        std::sort(ogrenciler.begin(), ogrenciler.end());
        ogrenciler.erase(std::unique(ogrenciler.begin(), ogrenciler.end()), ogrenciler.end());
        okul_nolari.clear();
        for (const QStringView ogrenci : ogrenciler) {
            // The part before the bar identifies the student. Keys such as "120|9" and "120|10"
            // both shorten to "120" and end up as equal neighbours after the sort. A key without a
            // bar is compared whole.
            const qsizetype ayirac = ogrenci.indexOf(u'|');
            okul_nolari.push_back(ayirac < 0 ? ogrenci : ogrenci.left(ayirac));
        }
        std::sort(okul_nolari.begin(), okul_nolari.end());
        if (std::adjacent_find(okul_nolari.begin(), okul_nolari.end()) != okul_nolari.end()) {
            ekle(SP_04, o.anahtar,
                 u"%1 birleşik oturumunda aynı öğrenci iki düzeyden yer alıyor; bu öğrenciler ayrı ayrı "
                 u"sınava alınmalıdır."_s.arg(o.ders_adi));
        }
        // Exactly the limit is still accepted, and a session of a single level is not tested,
        // however large it is.
        if (o.ogrenci_sayisi() > BIRLESTIRME_UST_SINIRI && o.duzeyler.size() > 1) {
            ekle(SP_04, o.anahtar,
                 u"%1 için birleştirilen %2 düzeyde toplam %3 öğrenci var; birleştirme sınırı %4 öğrencidir."_s.arg(
                     o.ders_adi, sayi(o.duzeyler.size()), sayi(o.ogrenci_sayisi()), sayi(BIRLESTIRME_UST_SINIRI)));
        }
    }
}

void Dogrulayici::hafta_sonu()
{
    for (int i = 0; i < oturumlar_.size(); ++i) {
        const Oturum& o = oturumlar_[i];
        // An invalid date gives 0 here and therefore counts as a weekday; `pencere` reports it
        // instead.
        const int gun = o.tarih.dayOfWeek();
        // A justification made up of spaces counts as missing.
        if (gun < Qt::Saturday || !o.hafta_sonu_gerekcesi.trimmed().isEmpty()) {
            continue;
        }
        ekle(SP_05, o.anahtar,
             u"%1 sınavı %2 (%3) gününe konmuş; hafta sonu oturumu için gerekçe girilmelidir."_s.arg(
                 o.ders_adi, tarih_yazisi(i), gun == Qt::Saturday ? u"cumartesi"_s : u"pazar"_s));
    }
}

// Gathers the sessions of each two-stage course unit, then checks the pair of stages first and
// their committees second. Course names are compared in the form `esit` gives, on both sides.
void Dogrulayici::iki_asama()
{
    if (baglam_.iki_asamali_dersler.isEmpty()) {
        return;
    }
    QSet<QString> iki_asamali;
    for (const QString& ders : baglam_.iki_asamali_dersler) {
        iki_asamali.insert(esit(ders));
    }
    std::map<QString, QList<int>> gruplar;
    for (int i = 0; i < oturumlar_.size(); ++i) {
        const Oturum& o = oturumlar_[i];
        if (iki_asamali.contains(esit(o.ders_adi))) {
            // Sessions without a unit key form a group of their own under the session key, so they
            // fail the pair test below. The ordered map keeps the groups in key order.
            gruplar[o.birim_anahtari.isEmpty() ? o.anahtar : o.birim_anahtari].append(i);
        }
    }
    // Returns the commission members as a set, so neither their order nor a repeated entry makes
    // two committees differ. Other roles are left out.
    const auto komisyon = [this](int i) {
        QSet<int> uyeler;
        for (const int g : oturum_gorevleri_.value(oturumlar_[i].anahtar)) {
            if (plan_.gorevlendirmeler[g].rol == GorevRolu::KOMISYON_UYESI) {
                uyeler.insert(plan_.gorevlendirmeler[g].personel_kimligi);
            }
        }
        return uyeler;
    };
    for (const auto& [anahtar, grup] : gruplar) {
        const QString& ders = oturumlar_[grup.front()].ders_adi;
        QStringList turler;
        for (const int i : grup) {
            turler.append(metne(oturumlar_[i].oturum_turu));
        }
        std::sort(turler.begin(), turler.end());
        // One session of each type passes; a lone session, two of the same type or three sessions
        // do not. The committees are compared only for a passing pair, because that step takes
        // exactly two sessions.
        const bool tam = grup.size() == 2 && oturumlar_[grup[0]].oturum_turu != oturumlar_[grup[1]].oturum_turu;
        if (!tam) {
            ekle(SP_06, anahtar,
                 u"%1 iki aşamalı bir derstir; bir yazılı ve bir uygulama oturumu zorunludur (bulunan: %2)."_s.arg(
                     ders, turler.join(u", "_s)));
            continue;
        }
        const QSet<int> birinci = komisyon(grup[0]);
        const QSet<int> ikinci = komisyon(grup[1]);
        // A stage that has no commission yet is not compared. Different members give a warning,
        // not a blocker.
        if (!birinci.isEmpty() && !ikinci.isEmpty() && birinci != ikinci) {
            ekle(SP_06, anahtar,
                 u"%1 dersinin yazılı ve uygulama komisyonları farklı; komisyonların aynı üyelerden "
                 u"oluşturulması esastır."_s.arg(ders),
                 Ciddiyet::UYARI);
        }
    }
}

void Dogrulayici::tatil()
{
    for (int i = 0; i < oturumlar_.size(); ++i) {
        // Independent of the window and weekend checks, so one session can be reported by all
        // three.
        if (baglam_.tatiller.contains(oturumlar_[i].tarih)) {
            ekle(SP_08, oturumlar_[i].anahtar,
                 u"%1 sınavı %2 tarihinde; bu gün tatil olarak işaretli."_s.arg(oturumlar_[i].ders_adi,
                                                                                tarih_yazisi(i)));
        }
    }
}

void Dogrulayici::sure()
{
    const int ders_saati = plan_.parametreler.oturum_suresi_dakika;
    for (const Oturum& o : oturumlar_) {
        // The lesson length comes from the plan's own parameters. A session of exactly that length
        // passes, and practical sessions are not limited here.
        if (o.oturum_turu == OturumTuru::YAZILI && o.sure_dakika > ders_saati) {
            ekle(SP_10, o.anahtar,
                 u"%1 yazılı sınavı %2 dakika; bir ders saati %3 dakikadır."_s.arg(o.ders_adi, sayi(o.sure_dakika),
                                                                                   sayi(ders_saati)));
        }
    }
}

void Dogrulayici::ogrenci_cakismalari()
{
    for (const auto& [ogrenci, oturumlar] : sirali_ogrenciler_) {
        // Three sessions at one time give one finding, as the whole group is reported together.
        // The record key joins student, date and start time.
        ayni_baslangic(oturumlar, [&](int ilk, const QList<int>& grup) {
            ekle(SP_11, ogrenci + u':' + tarih_iso(ilk) + u':' + saat_iso(ilk),
                 u"%1 — %2 %3 saatinde aynı anda iki sınavda: %4"_s.arg(
                     baglam_.ogrenci_etiketi(ogrenci), tarih_yazisi(ilk), saat_yazisi(ilk), dersler(grup)),
                 Ciddiyet::ENGEL);
        });
    }
    for (const auto& [ogrenci, oturumlar] : sirali_ogrenciler_) {
        suren_cakismalar(oturumlar, [&](int ilk, const QString& suren) {
            // The ending keeps this key apart from the one above when a student has both kinds of
            // clash at the same start.
            ekle(SP_11, ogrenci + u':' + tarih_iso(ilk) + u':' + saat_iso(ilk) + u":suren"_s,
                 u"%1 — %2 %3 saatinde aynı anda iki sınavda: %4"_s.arg(baglam_.ogrenci_etiketi(ogrenci),
                                                                        tarih_yazisi(ilk), saat_yazisi(ilk), suren),
                 Ciddiyet::ENGEL);
        });
    }
}

// Collects the days on which a student exceeds the threshold, puts them in date order, then
// decides severity and reason for each.
void Dogrulayici::gunluk_sayi()
{
    const int varsayilan = plan_.parametreler.ogrenci_gunluk_sinav_siniri;
    struct Asim {
        QDate gun;
        QString ogrenci;
        int adet;
        int sinir;
    };
    std::vector<Asim> asimlar;
    const IkiAsamaliSayim sayim = plan_.parametreler.iki_asamali_sayim;
    QList<const Oturum*> ayni_gun;
    for (const auto& [ogrenci, oturumlar] : sirali_ogrenciler_) {
        const int sinir = baglam_.sinir(ogrenci, varsayilan);
        // Taking the smaller value means a raised personal limit does not hide a day above the
        // general base; it is still recorded and reported as a warning or a blocker.
        const int esik = std::min(sinir, GUNLUK_SINAV_ESASI);
        // The student's sessions are in time order, so the sessions of one day are adjacent.
        for (qsizetype p = 0; p < oturumlar.size();) {
            const QDate gun = oturumlar_[oturumlar[p]].tarih;
            ayni_gun.clear();
            // This loop moves `p` to the next day, which is why the outer loop has no step and the
            // `continue` below cannot stall.
            for (; p < oturumlar.size() && oturumlar_[oturumlar[p]].tarih == gun; ++p) {
                ayni_gun.append(&oturumlar_[oturumlar[p]]);
            }
            if (ayni_gun.size() <= esik) {
                continue; // cannot count more exams than it has sessions
            }
            // The number of sessions is not always the number of exams: `sayim` tells the counting
            // function how to treat two-stage courses.
            if (const int adet = gunluk_sinav_sayisi(ayni_gun, sayim); adet > esik) {
                asimlar.push_back({gun, ogrenci, adet, sinir});
            }
        }
    }
    std::stable_sort(asimlar.begin(), asimlar.end(), [](const Asim& a, const Asim& b) { return a.gun < b.gun; });
    for (const Asim& a : asimlar) {
        QString neden;
        Ciddiyet ciddiyet = Ciddiyet::UYARI;
        // The branch order matters, strictest first. With the base of two and ceiling of three
        // that the messages describe, four exams block for anyone. Three block under a limit of 1
        // (3 > 1 + 1) but only warn under a limit of 2, and two under a limit of 1 reach the last
        // branch as a warning.
        if (a.adet > GUNLUK_SINAV_TAVANI) {
            ciddiyet = Ciddiyet::ENGEL;
            neden = u"günde %1 sınavı aşamaz — ikiyi geçmemesi esastır, zorunlu hâllerde yalnız bir sınav daha "
                    u"yapılabilir"_s.arg(sayi(GUNLUK_SINAV_TAVANI));
        } else if (a.adet > a.sinir + 1) {
            ciddiyet = Ciddiyet::ENGEL;
            neden = u"seçilen sınır %1"_s.arg(sayi(a.sinir));
        } else if (a.adet > GUNLUK_SINAV_ESASI) {
            neden = u"ikiyi geçmemesi esastır; zorunlu hâl"_s;
            if (a.sinir > varsayilan) {
                neden += u" — kişisel sınırı yükseltildi"_s;
            }
        } else {
            neden = u"seçilen sınır %1"_s.arg(sayi(a.sinir));
        }
        QStringList oturumlar;
        // The student is known to be in the hash, so `[]` adds nothing, and `std::as_const` keeps
        // the loop from detaching the list. Its time order makes the message chronological.
        for (const int i : std::as_const(ogrenci_oturumlari_[a.ogrenci])) {
            if (oturumlar_[i].tarih == a.gun) {
                oturumlar.append(u"%1 %2 (%3)"_s.arg(saat_yazisi(i), oturumlar_[i].ders_adi,
                                                     oturumlar_[i].oturum_turu == OturumTuru::UYGULAMA ? u"Uygulamalı"_s
                                                                                                       : u"Yazılı"_s));
            }
        }
        // Without a time of day, this key stays distinct from the clash keys, which share the same
        // rule.
        ekle(SP_11, a.ogrenci + u':' + iso_tarih(a.gun),
             u"%1 — %2 — %3 sınav (%4): "_s.arg(baglam_.ogrenci_etiketi(a.ogrenci), tarih_yaz(a.gun), sayi(a.adet),
                                                neden) +
                 oturumlar.join(u"; "_s),
             ciddiyet);
    }
}

void Dogrulayici::salon_cakismalari()
{
    std::map<int, QList<int>> salon_oturumlari;
    for (int i = 0; i < oturumlar_.size(); ++i) {
        for (const int salon : oturumlar_[i].salon_kimlikleri) {
            QList<int>& liste = salon_oturumlari[salon];
            // A hall entered twice in one session is not a clash with itself; `salon_doluluk`
            // deals with that case.
            if (liste.isEmpty() || liste.back() != i) {
                liste.append(i);
            }
        }
    }
    // Both helpers below depend on this order, so the sort has to finish first.
    for (auto& [salon, liste] : salon_oturumlari) {
        sirala_zamana_gore(liste);
    }
    for (const auto& [salon, liste] : salon_oturumlari) {
        ayni_baslangic(liste, [&](int ilk, const QList<int>& grup) {
            ekle(SP_03, u"salon%1:%2:%3"_s.arg(QString::number(salon), tarih_iso(ilk), saat_iso(ilk)),
                 u"%1 salonu %2 %3 saatinde iki sınava birden ayrılmış: %4"_s.arg(salon_adi(salon), tarih_yazisi(ilk),
                                                                                  saat_yazisi(ilk), dersler(grup)),
                 Ciddiyet::ENGEL);
        });
    }
    for (const auto& [salon, liste] : salon_oturumlari) {
        suren_cakismalar(liste, [&](int ilk, const QString& suren) {
            ekle(SP_03, u"salon%1:%2:%3:suren"_s.arg(QString::number(salon), tarih_iso(ilk), saat_iso(ilk)),
                 u"%1 salonu %2 %3 saatinde iki sınava birden ayrılmış: %4"_s.arg(salon_adi(salon), tarih_yazisi(ilk),
                                                                                  saat_yazisi(ilk), suren),
                 Ciddiyet::ENGEL);
        });
    }
}

void Dogrulayici::salon_kapasitesi()
{
    for (const Oturum& o : oturumlar_) {
        int koltuk = 0;
        QStringList adlar;
        // A session without halls is skipped, and so is one with any unknown hall, since a partial
        // sum would report too few seats.
        bool olculdu = !o.salon_kimlikleri.isEmpty();
        for (const int salon : o.salon_kimlikleri) {
            // A hall the caller did not name cannot be measured.
            const auto bulunan = salonlar_.constFind(salon);
            olculdu = olculdu && bulunan != salonlar_.cend();
            if (!olculdu)
                break;
            // A hall adds no more than the per-hall limit, however large it is. A hall listed
            // twice is added twice, so the total alone cannot show that it is overfilled.
            koltuk += std::min(bulunan->kapasite, SALON_OGRENCI_UST_SINIRI);
            adlar.append(bulunan->ad);
        }
        if (!olculdu)
            continue;
        // The two findings exclude each other: the distribution is examined when the total
        // suffices, otherwise the shortage is reported.
        if (o.ogrenci_sayisi() <= koltuk) {
            salon_doluluk(o);
            continue;
        }
        ekle(SP_03, o.anahtar + u":kapasite"_s,
             u"%1 oturumundaki %2 öğrenci salonlarına sığmıyor (%3): bu salonlara en çok %4 öğrenci oturtulabilir, "
             u"bir salona en çok %5."_s.arg(o.ders_adi)
                 .arg(o.ogrenci_sayisi())
                 .arg(adlar.join(u", "_s))
                 .arg(koltuk)
                 .arg(SALON_OGRENCI_UST_SINIRI),
             Ciddiyet::ENGEL);
    }
}

// Catches sessions whose seat total suffices only because a hall is repeated. A hall of 20 seats
// listed twice counts as 40, so 30 students pass the total, yet all 30 land in that one hall. The
// halls must have records, which `salon_kapasitesi` has checked before calling.
void Dogrulayici::salon_doluluk(const Oturum& o)
{
    // Students are seated over the hall list as the documents seat them.
    QList<int> kapasiteler;
    for (const int salon : o.salon_kimlikleri)
        kapasiteler.append(salonlar_.value(salon).kapasite);
    // The shares stand in the order of the hall list, so equal positions belong together, and the
    // loop below adds up the shares of a repeated hall.
    const QList<int> dagilim = salonlara_dagit(o.ogrenci_sayisi(), kapasiteler);
    std::map<int, int> doluluk;
    for (qsizetype i = 0; i < dagilim.size(); ++i)
        doluluk[o.salon_kimlikleri[i]] += dagilim[i];
    // Holds the halls already reported, as the loop meets a repeated hall more than once.
    QList<int> bildirilen;
    for (const int salon : o.salon_kimlikleri) {
        const Salon& kayit = salonlar_.value(salon);
        // The same cap as in the seat total, applied once to the hall's combined share.
        const int tavan = std::min(kayit.kapasite, SALON_OGRENCI_UST_SINIRI);
        if (doluluk[salon] <= tavan || bildirilen.contains(salon))
            continue;
        bildirilen.append(salon);
        ekle(SP_03, o.anahtar + u":kapasite:salon"_s + QString::number(salon),
             u"%1 oturumunda %2 salonu birden çok kez seçildiği için bu salona %3 öğrenci düşüyor; salona en çok %4 "
             u"öğrenci oturtulabilir."_s.arg(o.ders_adi, kayit.ad)
                 .arg(doluluk[salon])
                 .arg(tavan),
             Ciddiyet::ENGEL);
    }
}

} // namespace detay

} // namespace cekirdek
