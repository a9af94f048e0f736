/*
 * Holds the rule catalogue and the exam rules that can be computed without any planning state. The
 * catalogue is built once at start-up from a fixed list, and findings are made by looking up an id
 * there and copying the rule's basis, severity and text into the result. The other functions work
 * only on their arguments and the constant tables: they size and fill halls, count exams per
 * student and day, count duties beyond the yearly pay limits, and compare time spans. Hall
 * functions report impossible input by throwing GecersizDeger, while an unknown rule id throws
 * std::out_of_range.
 */
#include "cekirdek/kurallar.h"

#include "cekirdek/hatalar.h"

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace cekirdek {

// Both ends of each span belong to it, and the two spans meet without a gap or an overlap, so a
// date matches at most one entry. The explanation of EK-05 below repeats the joint span in prose
// and has to change together with this table.
const QList<SinirAskisi> SINIR_ASKILARI = {
    {QDate(2024, 1, 1), QDate(2025, 12, 31),
     u"7. Dönem Toplu Sözleşme (RG 03.09.2023/32298), Eğitim, Öğretim ve Bilim Hizmet Kolu md.4"_s},
    {QDate(2026, 1, 1), QDate(2027, 12, 31),
     u"8. Dönem Toplu Sözleşme (RG 27.08.2025/32999), Eğitim, Öğretim ve Bilim Hizmet Kolu md.4"_s},
};

namespace {

// The numbers in these texts are prose only. Changing a limit here alters what users read, not
// what the functions below compute.
QList<KuralTanimi> kural_listesi()
{
    using enum Ciddiyet;
    // ihlal() copies the id, basis, severity and explanation of an entry but not its short title.
    // The severity given here is a default that a single finding can override.
    return {
        {SG_05, u"Nakil/geçiş kaynağı ayrı tutulur"_s, u"OKY md.58/1 son cümle"_s, BILGI,
         u"Nakil veya geçiş yoluyla doğan sorumluluklar, bir öğretim yılında en çok 3 ve öğrenim süresince "
         u"toplam 6 başarısız ders sınırına sayılmaz. Her kaydın kaynağı (\"basarisizlik\" ya da "
         u"\"nakil_gecis\") ayrı tutulur; e-Okul raporundan aktarılan kayıtlar \"basarisizlik\" kaynağıyla "
         u"girer. Program 3/6 sayacını hesaplamaz."_s},
        {SG_06, u"Tavan aşımı hata değildir"_s, u"OKY md.58/1; SG-06 yorum notu"_s, BILGI,
         u"Aktarılan verilerde 3/6 sınırının üzerinde sorumluluğu bulunan öğrenci olabilir (mezun olamayan "
         u"son sınıf öğrencisi, nakil, olağanüstü dönem gibi). Bu durum aktarım hatası sayılmaz; yalnızca "
         u"bilgi olarak işaretlenir."_s},
        {SP_01, u"Sınav penceresi"_s, u"OKY md.58/2-a (Değişik ibare:RG-15/11/2022-32014)"_s, ENGEL,
         u"Her sınav tarihi seçilen sınav penceresi içinde bulunur: birinci dönemin ilk iki haftası (P1), "
         u"ikinci dönemin ilk iki haftası (P2) ya da ikinci dönemin son iki haftası (P3)."_s},
        {SP_02, u"Komisyon ve gözcü"_s, u"OKY md.58/2-a (gözcü ibaresi Ek:RG-8/9/2023-32303)"_s, ENGEL,
         u"Sınav, dersin iki alan öğretmeninden; iki alan öğretmeni bulunmadığında bir alan öğretmeni ile "
         u"başka bir öğretmenden oluşan komisyon ve gözcüler tarafından yapılır. İki alan öğretmeni "
         u"bulunamadığında bunun gerekçesi kayda geçirilmelidir."_s},
        {SP_03, u"Gözcü sayısı = salon sayısı"_s, u"OKY md.58/2-b + okul kararı"_s, ENGEL,
         u"Her sınav salonuna bir gözcü atanır. Yönetmelik, öğrenci sayısı otuzu aştığında veya birden fazla "
         u"salon kullanıldığında bir gözcü daha ister; her salona bir gözcü atanması okulun kararıdır."_s},
        {SP_04, u"Düzey birleştirme"_s, u"OKY md.58/2-c (Ek cümle:RG-8/9/2023-32303)"_s, ENGEL,
         u"Aynı dersin farklı sınıf düzeylerindeki sınavları, öğrencileri toplam otuzu geçmedikçe "
         u"birleştirilebilir. Aynı dersten iki düzeyde sorumlu olan öğrenci her düzeyden ayrı ayrı sınava "
         u"alınır; bu nedenle böyle düzeyler birleştirilmez."_s},
        {SP_05, u"Hafta sonu ve müdür onayı"_s, u"OKY md.58/2-ç + okul uygulaması"_s, ENGEL,
         u"Sınavlar dersler aksatılmadan hafta içinde, gerektiğinde cumartesi ve pazar günleri yapılır; "
         u"tarihler ve görevliler okul müdürlüğünce belirlenir. Hafta sonu oturumu için yazılı gerekçe "
         u"girilmesi ve planın müdür onayıyla kesinleştirilmesi okul uygulamasıdır."_s},
        {SP_06, u"İki aşamalı dersler"_s, u"OKY md.58/2-e (Ek:RG-22/2/2025-32821)"_s, ENGEL,
         u"Türk dili ve edebiyatı ile yabancı dil derslerinin sınavı yazılı ve uygulamalı olmak üzere iki "
         u"aşamada yapılır. Her aşama için ayrı komisyon kurulur; komisyonların tercihen aynı üyelerden "
         u"oluşması esastır. İki aşama pencerenin farklı günlerine konabilir."_s},
        {SP_07, u"Beklemeli ve devamsız öğrencinin başvurusu"_s, u"OKY md.58/2-d (Ek:RG-8/9/2023-32303)"_s, ENGEL,
         u"Mezun olamayan son sınıf öğrencileri ile devamı sağlanamayan öğrenciler plana kendiliğinden "
         u"alınmaz; sınavdan en az 5 iş günü önce yazılı başvuru yaptıklarında plana girerler. Okulun "
         u"duyurduğu son başvuru gününden sonra yapılan başvuru, gerçek sınav tarihinden en az 5 iş günü "
         u"önce yapılmışsa müdür onayıyla kabul edilir."_s},
        {SP_08, u"Tatil günü"_s, u"2429 sayılı Ulusal Bayram ve Genel Tatiller Hakkında Kanun; idari izin kararları"_s,
         ENGEL,
         u"Resmî tatil ve idari izin günlerinde sınav yapılmaz. Bu günler kurum ayarları sayfasında girilir; "
         u"plan günleri ve iş günü hesapları bunlara göre yapılır."_s},
        {SP_09, u"Öğretmenin müsait olmadığı saat"_s, u"OKY md.58/2-ç + okul kaydı"_s, ENGEL,
         u"Ders, izin veya başka bir görev nedeniyle müsait olmadığı işaretlenen saatte öğretmene sınav "
         u"görevi verilmez."_s},
        {SP_10, u"Sınav süresi"_s, u"ÖDY md.5/1-l; OKY md.45/1-ç"_s, ENGEL,
         u"Zorunlu hâller dışında yazılı sınav bir ders saatini geçemez. Uygulamalı sınavın süresini zümre "
         u"öğretmenler kurulu belirler (OKY md.45/1-f); bu süre sınırlanmaz."_s},
        {SP_11, u"Günlük sınav sayısı"_s, u"ÖDY md.5/1-k"_s, UYARI,
         u"Bir öğrencinin bir günde girdiği yazılı ve uygulamalı sınavların ikiyi geçmemesi esastır; zorunlu "
         u"hâllerde bir sınav daha yapılabilir. İkiyi aşan gün uyarı, üçü aşan gün engel doğurur; sınır her "
         u"öğrenci için ayrı uygulanır."_s},
        {SP_15, u"Şubat ve Haziran için güncel liste"_s, u"Okul uygulaması"_s, UYARI,
         u"Okuldan ayrılan, açık öğretime geçen veya sorumluluğu kalkan öğrenci, rapor yeniden aktarılmadıkça "
         u"plandan düşmez. Eylül planı aktarımın hemen ardından yapılır; Şubat ve Haziran planlarından önce "
         u"güncel listenin aktarılması hatırlatılır."_s},
        {EK_03, u"Aynı sınavda çifte rol yok"_s, u"OKY md.58/2-a; Karar md.12/2-b"_s, ENGEL,
         u"Bir kişi aynı sınavda hem komisyon üyeliği hem gözcülük yapamaz; aynı sınavdaki iki görev için "
         u"ücret de ödenmez."_s},
        {EK_04, u"Yönetici görevi ücretsizdir"_s, u"Karar md.12/2-c"_s, BILGI,
         u"Yöneticilere sınav görevi verilebilir, ancak bu görevler için ücret ödenmez. Program bu görevleri "
         u"ücretsiz olarak işaretler ve tutar hesaplamaz."_s},
        {EK_05, u"Yıllık görev sayacı"_s,
         u"Karar md.12/2-a; OKY md.58/2-e; 7. ve 8. Dönem Toplu Sözleşme (eğitim hizmet kolu md.4, md.17)"_s, UYARI,
         u"Bir kişiye bir öğretim yılında 12'den fazla komisyon üyeliği ve 15'ten fazla gözcülük için ücret "
         u"ödenmez. 01.01.2024–31.12.2027 tarihli görevlerde bu sınırlar askıdadır, sayaç yine de tutulur; "
         u"askı dışındaki bir görev aynı öğretim yılının bütün görevleriyle birlikte sayılır. İki aşamalı bir "
         u"dersin yazılı ve uygulama komisyonları iki üyelik sayılır."_s},
        {TS_01, u"Evrak teslim kaydı"_s, u"Okul uygulaması"_s, UYARI,
         u"Yapılan her sınavın sınav kâğıtları ve tutanaklarının teslimi kayda geçirilir."_s},
        {TS_02, u"Teslim gecikmesi"_s, u"Okul uygulaması"_s, UYARI,
         u"Sınav tarihinden sonra belirlenen süre içinde teslim edilmeyen evrak gecikmiş sayılır."_s},
        {TS_03, u"Teslim eden ve alan ayrı kişidir"_s, u"Okul uygulaması"_s, ENGEL,
         u"Sınav evrakını teslim eden komisyon üyesi ile teslim alan kişi ayrı kişiler olmalıdır."_s},
    };
}

/// Each hall's seats for exam purposes: its capacity capped at the per-hall limit, never negative.
int salon_tavani(int kapasite, int salon_ust_siniri)
{
    // The outer max also turns a negative limit into 0, so the running totals built from these
    // values never go down. With a limit of 30, capacities 40, 24 and -5 give 30, 24 and 0.
    return std::max(0, std::min(kapasite, salon_ust_siniri));
}

} // namespace

// The index stores list positions rather than addresses, so an entry is reached through
// `kurallar_` at lookup time. The list must not be reordered after this without rebuilding the
// index.
KuralKatalogu::KuralKatalogu(QList<KuralTanimi> kurallar) : kurallar_(std::move(kurallar))
{
    // The loop reads the member because the parameter has already been moved from.
    for (qsizetype i = 0; i < kurallar_.size(); ++i) {
        dizin_.insert(kurallar_[i].kimlik, i);
    }
}

// Returns null for an unknown id. The pointer refers to the catalogue's own entry, so it is valid
// only while the catalogue exists and its list is unchanged.
const KuralTanimi* KuralKatalogu::bul(const QString& kimlik) const
{
    const auto bulunan = dizin_.constFind(kimlik);
    return bulunan == dizin_.cend() ? nullptr : &kurallar_[bulunan.value()];
}

// For ids that must exist: an unknown one is a programming error and throws instead of returning
// null as bul() does.
const KuralTanimi& KuralKatalogu::at(const QString& kimlik) const
{
    const KuralTanimi* kural = bul(kimlik);
    if (kural == nullptr) {
        throw std::out_of_range("bilinmeyen kural kimliği");
    }
    return *kural;
}

// Initialised at program start, after the ids it is built from. Static initialisers in other
// source files must not rely on it, since the order between files is not fixed.
const KuralKatalogu KURALLAR(kural_listesi());

// The id must be in the catalogue, otherwise at() throws. Leaving out the severity takes the
// rule's default: SP-11 is a warning there, so a caller reporting a day with more than three exams
// as blocking has to pass ENGEL itself.
Ihlal ihlal(const QString& kimlik, const QString& kayit, const QString& aciklama, std::optional<Ciddiyet> ciddiyet)
{
    const KuralTanimi& kural = KURALLAR.at(kimlik);
    Ihlal sonuc;
    sonuc.kural_kimligi = kural.kimlik;
    sonuc.dayanak_metni = kural.dayanak;
    sonuc.etkilenen_kayit = kayit;
    sonuc.ciddiyet = ciddiyet.value_or(kural.ciddiyet);
    // A null string counts as empty too, so either one selects the catalogue text.
    sonuc.aciklama = aciklama.isEmpty() ? kural.aciklama : aciklama;
    return sonuc;
}

// Finds the smallest number of halls by filling the largest first. For 70 students, capacities 40,
// 20, 25 and a limit of 30, the capped sizes are 30, 25, 20 and the sums 30, 55, 75, so the answer
// is 3.
int gereken_salon_sayisi(int ogrenci_sayisi, const QList<Salon>& salonlar, int salon_ust_siniri)
{
    // Tested before the hall list, so that nobody to seat needs 0 halls even when no hall is
    // defined.
    if (ogrenci_sayisi <= 0) {
        return 0;
    }
    if (salonlar.isEmpty()) {
        throw GecersizDeger(u"Salon tanımlanmadan salon sayısı hesaplanamaz."_s);
    }
    QList<int> tavanlar;
    tavanlar.reserve(salonlar.size());
    for (const Salon& salon : salonlar) {
        tavanlar.append(salon_tavani(salon.kapasite, salon_ust_siniri));
    }
    // Descending order is what makes the first sufficient prefix the minimum; in list order a
    // small hall could raise the count.
    std::sort(tavanlar.begin(), tavanlar.end(), std::greater<>());
    qint64 toplam = 0;
    for (qsizetype i = 0; i < tavanlar.size(); ++i) {
        toplam += tavanlar[i];
        if (toplam >= ogrenci_sayisi) {
            return int(i + 1);
        }
    }
    // Reached only when all halls together are too small. The total in the message is the sum of
    // the capped sizes, so it can be below the sum of the real capacities.
    throw GecersizDeger(
        u"%1 öğrenci için tanımlı salonlar yetersiz (toplam kapasite %2)."_s.arg(ogrenci_sayisi).arg(toplam));
}

// Splits students in proportion to capped hall sizes, keeping the order of `kapasiteler` so that
// result i belongs to hall i. For 50 students, capacities 30, 20, 20 and a limit of 30, the
// rounded-down shares are 21, 14, 14; the one student left goes to the first hall, giving 22, 14,
// 14.
QList<int> salonlara_dagit(int ogrenci_sayisi, const QList<int>& kapasiteler, int salon_ust_siniri)
{
    QList<int> dagilim(kapasiteler.size(), 0);
    if (ogrenci_sayisi <= 0 || kapasiteler.isEmpty()) {
        return dagilim;
    }
    QList<int> tavanlar;
    tavanlar.reserve(kapasiteler.size());
    qint64 toplam = 0;
    for (const int kapasite : kapasiteler) {
        tavanlar.append(salon_tavani(kapasite, salon_ust_siniri));
        toplam += tavanlar.back();
    }
    // Also protects the division below, because every hall can be capped to 0.
    if (toplam == 0) {
        throw GecersizDeger(u"Salon kapasitesi tanımlanmamış."_s);
    }
    int kalan = ogrenci_sayisi;
    for (qsizetype i = 0; i < tavanlar.size(); ++i) {
        // The product is formed in 64 bits to avoid overflow. The min matters only when there are
        // more students than seats, where the proportional share would exceed the hall's cap.
        dagilim[i] = int(std::min<qint64>(tavanlar[i], qint64(ogrenci_sayisi) * tavanlar[i] / toplam));
        kalan -= dagilim[i];
    }
    // Hands out what rounding down left over, one student per hall in list order. When the seats
    // suffice, one pass is enough, because each hall lost less than one student to rounding.
    while (kalan > 0) {
        bool verildi = false;
        for (qsizetype i = 0; i < tavanlar.size() && kalan > 0; ++i) {
            if (dagilim[i] < tavanlar[i]) {
                ++dagilim[i];
                --kalan;
                verildi = true;
            }
        }
        // A pass that places nobody means every hall is full; without this branch the loop would
        // not end. With 80 students for caps 30, 20, 20 the result is 30, 20, 30.
        if (!verildi) {
            // More students than seats: the last hall takes the excess rather than losing anyone.
            dagilim.back() += kalan;
            kalan = 0;
        }
    }
    return dagilim;
}

// Groups the sessions by student and date, then lets gunluk_sinav_sayisi() count each group.
// Stages of one course held on different days therefore fall into different groups and count on
// both days.
GunlukYuk gunluk_sinav_yuku(const QList<Oturum>& oturumlar, IkiAsamaliSayim sayim)
{
    // The pointers refer to elements of `oturumlar`, so the loop below must iterate by reference;
    // a copy per step would leave them dangling.
    std::map<std::pair<QString, QDate>, QList<const Oturum*>> gunler;
    for (const Oturum& oturum : oturumlar) {
        for (const QString& ogrenci : oturum.ogrenci_anahtarlari) {
            QList<const Oturum*>& ayni_gun = gunler[{ogrenci, oturum.tarih}];
            // A student listed twice in one session sits it once.
            if (ayni_gun.isEmpty() || ayni_gun.back() != &oturum) {
                // Comparing with the last entry is enough, since sessions are handled one after
                // another and a repeat within the current one can only be at the back.
                ayni_gun.append(&oturum);
            }
        }
    }
    GunlukYuk yuk;
    for (const auto& [anahtar, ayni_gun] : gunler) {
        // The groups come out in ascending key order, which makes the end the right insertion
        // hint.
        yuk.emplace_hint(yuk.end(), anahtar, gunluk_sinav_sayisi(ayni_gun, sayim));
    }
    return yuk;
}

// Expects the sessions of one student on one day and checks neither. A written and a practical
// session with the same unit key plus one other exam count as 2 under TEK and as 3 otherwise.
int gunluk_sinav_sayisi(const QList<const Oturum*>& ayni_gun_oturumlari, IkiAsamaliSayim sayim)
{
    int adet = 0;
    QStringList sayilan_birimler;
    for (const Oturum* oturum : ayni_gun_oturumlari) {
        // The unit key is set only on the two sessions of a two-stage course.
        if (sayim == IkiAsamaliSayim::TEK && !oturum->birim_anahtari.isEmpty()) {
            if (sayilan_birimler.contains(oturum->birim_anahtari)) {
                continue;
            }
            sayilan_birimler.append(oturum->birim_anahtari);
        }
        ++adet;
    }
    return adet;
}

// An absent result means that the yearly limits apply on that date.
std::optional<SinirAskisi> sinir_askisi(const QDate& tarih)
{
    for (const SinirAskisi& aski : SINIR_ASKILARI) {
        if (aski.baslangic <= tarih && tarih <= aski.bitis) {
            return aski;
        }
    }
    return std::nullopt;
}

// Returns, per role, how many duties go unpaid. The list must hold one person's duties of one
// school year, as nothing here separates people or years. Suspended duties still use up the limit:
// with a limit of 12 and 14 committee duties, where the 13th falls in a suspension and the 14th
// does not, the result is 1.
std::map<GorevRolu, int> ucretlendirilemeyen_gorevler(const QList<YillikGorev>& gorevler)
{
    // On one date the roles go by their text value, so "gozcu" comes before "komisyon_uyesi".
    const bool gozcu_once = metne(GorevRolu::GOZCU) < metne(GorevRolu::KOMISYON_UYESI);
    // Gives 0 to the role whose text sorts first and 1 to the other.
    const auto rol_sirasi = [gozcu_once](GorevRolu rol) { return (rol == GorevRolu::GOZCU) == gozcu_once ? 0 : 1; };
    QList<YillikGorev> sirali = gorevler;
    // Date order decides which duties lie beyond the limit, and so whether a suspension covers
    // them.
    std::stable_sort(sirali.begin(), sirali.end(), [&](const YillikGorev& a, const YillikGorev& b) {
        if (a.second != b.second) {
            return a.second < b.second;
        }
        return rol_sirasi(a.first) < rol_sirasi(b.first);
    });
    std::map<GorevRolu, int> sira{{GorevRolu::KOMISYON_UYESI, 0}, {GorevRolu::GOZCU, 0}};
    // Both roles are entered up front, so the result has an entry for each even when its count is
    // 0.
    std::map<GorevRolu, int> odenmez{{GorevRolu::KOMISYON_UYESI, 0}, {GorevRolu::GOZCU, 0}};
    for (const auto& [rol, tarih] : sirali) {
        const int sinir = rol == GorevRolu::KOMISYON_UYESI ? YILLIK_KOMISYON_SINIRI : YILLIK_GOZCU_SINIRI;
        // The increment has to stay on the left of the condition, so that it runs for every duty,
        // including suspended ones.
        if (++sira[rol] > sinir && !sinir_askisi(tarih)) {
            ++odenmez[rol];
        }
    }
    return odenmez;
}

// True when at least one record covers the time from `saat` to the computed end; an empty list
// gives false. A duty at 09:00 for 40 minutes is tested up to 09:40, one at 23:30 for 60 minutes
// up to 23:59. A duration of zero or less is tested to the end of the day.
bool musait_degil_mi(const QList<Musaitsizlik>& musaitsizlikler, const QDate& tarih, const QTime& saat, int sure_dakika)
{
    constexpr qint64 gun_saniyesi = 24 * 60 * 60;
    const qint64 bitis_saniyesi = qint64(saat.msecsSinceStartOfDay() / 1000) + qint64(sure_dakika) * 60;
    // A duty that would pass midnight is cut at the last minute of its own day.
    const QTime bitis = (sure_dakika <= 0 || bitis_saniyesi >= gun_saniyesi)
                            ? QTime(23, 59)
                            : QTime::fromMSecsSinceStartOfDay(int(bitis_saniyesi * 1000));
    return std::any_of(musaitsizlikler.cbegin(), musaitsizlikler.cend(),
                       [&](const Musaitsizlik& m) { return m.kapsar_mi(tarih, saat, bitis); });
}

// Unlike the end time in musait_degil_mi(), this end is not cut at midnight and may fall on the
// next date.
std::pair<QDateTime, QDateTime> oturum_araligi(const Oturum& oturum)
{
    // Clock time without a zone: a session is as long on a day of a clock change as on any other.
    const QDateTime baslangic(oturum.tarih, oturum.saat, Qt::UTC);
    return {baslangic, baslangic.addSecs(qint64(oturum.sure_dakika) * 60)};
}

bool oturumlar_cakisir_mi(const Oturum& birinci, const Oturum& ikinci)
{
    const auto [bas1, bit1] = oturum_araligi(birinci);
    const auto [bas2, bit2] = oturum_araligi(ikinci);
    // Strict comparisons let sessions follow each other directly: 09:00 to 09:40 and 09:40 to
    // 10:20 do not overlap. Only times are compared, so a session of positive length overlaps
    // itself and callers comparing pairs must skip that case.
    return bas1 < bit2 && bas2 < bit1;
}

} // namespace cekirdek
