/*
 * Explains in readable findings why a placement did not succeed. `teshis_uret` first reads from
 * the placement how many sessions each unit takes, then tests ever wider demands: single units,
 * total hall and staff slots, branch signatures, and students' daily loads. The findings keep that
 * order, and several can apply at once. A general closing finding is added only when none of these
 * tests found anything. The inputs are only read.
 */
#include "cekirdek/teshis.h"

#include <algorithm>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace cekirdek::ic {

namespace {

QString sayi(std::int64_t deger)
{
    return QString::number(deger);
}

/// Units that no place can staff: more staff at once than the school has or than are ever
/// free together, or a field whose teachers are never free where enough staff are.
void birim_kadrolari(const QList<SinavBirimi>& birimler, const YerlesimSonucu& yerlesim, std::int64_t gun,
                     QStringList& teshis)
{
    const auto uygun = static_cast<int>(yerlesim.uygun_personel.size());
    // Looks at the places of the window only, and never at more than `musait_kumeleri` holds, so
    // the loop below stays within the list.
    const auto yer_sayisi =
        static_cast<int>(std::min<std::int64_t>(gun * yerlesim.slot_sayisi, yerlesim.musait_kumeleri.size()));
    // Row length of `brans_arzi`, which holds one row of places per signature. It must be the full
    // place count even when fewer places are examined: with 60 places, signature 1 at place 5 is
    // element 65.
    const auto tum_yerler = static_cast<std::size_t>(yerlesim.musait_kumeleri.size());
    for (qsizetype b = 0; b < birimler.size(); ++b) {
        const SinavBirimi& birim = birimler[b];
        const int gereken = birim.gorevli_ihtiyaci();
        const QString kadro = u"%1 sınavı aynı anda %2 görevli ister (2 komisyon üyesi, %3 gözcü)"_s.arg(
            birim.etiket(), sayi(gereken), sayi(birim.salon_sayisi));
        if (gereken > uygun) {
            teshis.append(kadro + u"; görev alabilecek personel %1 kişi. Personel listesini gözden geçirin ya da daha "
                                  u"büyük salonlar tanımlayın."_s.arg(uygun));
            // A unit that exceeds the whole staff would fail at each place too, so the scan is
            // skipped.
            continue;
        }
        if (b >= yerlesim.birim_imzalari.size() || yer_sayisi == 0)
            continue;
        const int imza = yerlesim.birim_imzalari[b];
        const int arz = imza < yerlesim.imzalar.size() ? yerlesim.imzalar[imza].arz : 0;
        // The second test makes sure the signature's whole row lies inside `brans_arzi` before it
        // is indexed.
        if (arz == 0 || (static_cast<std::size_t>(imza) + 1) * tum_yerler > yerlesim.brans_arzi.size())
            continue; // an empty field has its own finding
        int en_cok = 0;
        bool alan_var_mi = false;
        bool birlikte_mi = false;
        // Gathers three facts over the places: the most staff free at once, whether a field
        // teacher is free anywhere, and whether both hold at one place. If a unit needs 5, a place
        // with 6 free but no field teacher and one with a field teacher but 4 free satisfy the
        // first two, yet not the third.
        for (int yer = 0; yer < yer_sayisi; ++yer) {
            const auto musait = static_cast<int>(yerlesim.musait_kumeleri[yer].size());
            const bool alan = yerlesim.brans_arzi[imza * tum_yerler + yer] > 0;
            en_cok = std::max(en_cok, musait);
            alan_var_mi = alan_var_mi || alan;
            birlikte_mi = birlikte_mi || (alan && musait >= gereken);
        }
        const QString& alanlar = yerlesim.imzalar[imza].ad;
        // The order goes from the broadest cause to the narrowest, and a unit gets at most one of
        // these findings. The last one therefore means that staff and field each suffice
        // somewhere, but never together.
        if (en_cok < gereken)
            teshis.append(kadro + u"; %1 günün hiçbir oturum saatinde bu kadar görevli müsait değil (en çok %2). "
                                  u"Müsaitlik kayıtlarını gözden geçirin."_s.arg(sayi(gun), sayi(en_cok)));
        else if (!alan_var_mi)
            teshis.append(u"%1 sınavı için %2 alanından bir öğretmen gerekir; bu alanın görev alabilecek %3 "
                          u"öğretmeni %4 günün hiçbir oturum saatinde müsait değil. Müsaitlik kayıtlarını gözden "
                          u"geçirin."_s.arg(birim.etiket(), alanlar, sayi(arz), sayi(gun)));
        else if (!birlikte_mi)
            teshis.append(kadro + u"; %1 alan öğretmeninin müsait olduğu hiçbir oturum saatinde bu kadar görevli "
                                  u"müsait değil. Müsaitlik kayıtlarını gözden geçirin."_s.arg(alanlar));
    }
}

} // namespace

QStringList teshis_uret(const QList<SinavBirimi>& birimler, const YerlesimSonucu& yerlesim, const YukOzeti& ozet,
                        int salon_adedi, const QHash<QString, QString>& etiketler)
{
    const std::int64_t gun = yerlesim.ust_gun_sayisi;
    const std::int64_t slot = yerlesim.slot_sayisi;
    const std::int64_t salon = salon_adedi;
    QList<int> ihtiyac;
    // A unit without an entry in `desenler` counts as 0 sessions, like one whose pattern needs
    // none. It gets the finding below and adds nothing to the totals further down.
    for (qsizetype b = 0; b < birimler.size(); ++b)
        ihtiyac.append(b < yerlesim.desenler.size() ? slot_ihtiyaci(yerlesim.desenler[b]) : 0);

    QStringList teshis;
    for (qsizetype b = 0; b < birimler.size(); ++b)
        if (ihtiyac[b] == 0)
            teshis.append(u"%1: program yazılı ve uygulama oturumlarını aynı gün art arda planlar; yazılı bittikten "
                          u"sonra başlayan bir oturum saati yok. Oturum saati ekleyin ya da sürelerini kısaltın."_s.arg(
                              birimler[b].etiket()));

    // Only the unit needing the most halls is reported, the first one on a tie. An empty list
    // yields `cend()`, hence the test before the dereference.
    const auto en_cok_salon = std::max_element(birimler.cbegin(), birimler.cend(), [](const auto& a, const auto& b) {
        return a.salon_sayisi < b.salon_sayisi;
    });
    if (en_cok_salon != birimler.cend() && en_cok_salon->salon_sayisi > salon)
        teshis.append(u"%1 sınavı %2 öğrenciyle %3 salon gerektiriyor; tanımlı salon sayısı %4. Salon ekleyin ya da "
                      u"salon üst sınırını yükseltin."_s.arg(en_cok_salon->etiket(),
                                                             sayi(en_cok_salon->ogrenci_sayisi()),
                                                             sayi(en_cok_salon->salon_sayisi), sayi(salon)));

    birim_kadrolari(birimler, yerlesim, gun, teshis);

    std::int64_t salon_ihtiyaci = 0;
    std::int64_t gorevli_ihtiyaci = 0;
    for (qsizetype b = 0; b < birimler.size(); ++b) {
        // Demand is counted per session: a unit with 2 halls and two sessions takes 4 hall slots
        // and, with 4 staff each time, 8 staff slots. Widening before the multiplication keeps the
        // products in 64 bits.
        salon_ihtiyaci += std::int64_t{birimler[b].salon_sayisi} * ihtiyac[b];
        gorevli_ihtiyaci += std::int64_t{birimler[b].gorevli_ihtiyaci()} * ihtiyac[b];
    }
    // Exact equality is no shortage: 5 days of 4 slots with 3 halls hold 60, so 60 passes and 61
    // is reported.
    if (salon_ihtiyaci > gun * slot * salon)
        teshis.append(u"Toplam salon-slot ihtiyacı %1, %2 gün × %3 slot × %4 salon = %5 kapasite. Gün sayısını, günlük "
                      u"slot sayısını veya salon sayısını artırın."_s.arg(sayi(salon_ihtiyaci), sayi(gun), sayi(slot),
                                                                          sayi(salon), sayi(gun * slot * salon)));

    const auto uygun_personel = static_cast<std::int64_t>(yerlesim.uygun_personel.size());
    // Without `son_izgara` each eligible person counts as free in every slot. That is the most
    // there could be, so a shortage found this way is real, but one caused by absences can go
    // unnoticed.
    const std::int64_t gorevli_kapasitesi =
        yerlesim.son_izgara ? yerlesim.son_izgara->gorevli : gun * slot * uygun_personel;
    if (gorevli_ihtiyaci > gorevli_kapasitesi)
        teshis.append(u"Toplam görevli-slot ihtiyacı %1, %2 günde müsait görevli-slot kapasitesi %3. Gün sayısını veya "
                      u"günlük oturum saatini artırın; müsaitlik kayıtlarını gözden geçirin."_s.arg(
                          sayi(gorevli_ihtiyaci), sayi(gun), sayi(gorevli_kapasitesi)));

    // Signatures by the code-point order of their names, as the list is read top to bottom.
    QList<int> imza_sirasi;
    for (int k = 0; k < yerlesim.imzalar.size(); ++k)
        imza_sirasi.append(k);
    std::stable_sort(imza_sirasi.begin(), imza_sirasi.end(),
                     [&](int a, int b) { return yerlesim.imzalar[a].ad < yerlesim.imzalar[b].ad; });
    for (const int k : std::as_const(imza_sirasi)) {
        const BransImzasi& imza = yerlesim.imzalar[k];
        std::int64_t imza_ihtiyaci = 0;
        // Each session of a unit counts once towards the unit's signature, whatever its number of
        // halls.
        for (qsizetype b = 0; b < birimler.size() && b < yerlesim.birim_imzalari.size(); ++b)
            if (yerlesim.birim_imzalari[b] == k)
                imza_ihtiyaci += ihtiyac[b];
        // Falls back to teachers times days times slots when there is no grid or it has no entry
        // for this signature.
        const std::int64_t kapasite = yerlesim.son_izgara && k < static_cast<int>(yerlesim.son_izgara->brans.size())
                                          ? yerlesim.son_izgara->brans[k]
                                          : std::int64_t{imza.arz} * gun * slot;
        // Tested first so that a signature without teachers gets this finding alone and not a
        // capacity shortage as well.
        if (imza.arz == 0)
            teshis.append(u"%1 branşında görev alabilecek öğretmen yok; ders/branş eşlemesini gözden geçirin veya "
                          u"İlçe MEM'den öğretmen isteyin."_s.arg(imza.ad));
        else if (imza_ihtiyaci > kapasite)
            teshis.append(u"%1 branşı %2 oturum-slot istiyor ama %3 öğretmenin %4 günde müsait olduğu oturum-slot "
                          u"sayısı %5."_s.arg(imza.ad, sayi(imza_ihtiyaci), sayi(imza.arz), sayi(gun), sayi(kapasite)));
    }

    // `gunluk_tavan` throws on zero slots and `kisisel_sinirlar` on zero days; the guard keeps
    // both from being called that way.
    if (gun > 0 && slot > 0) {
        const int tavan = YukOzeti::gunluk_tavan(static_cast<int>(slot));
        // Called without the slot count, because with it the first student over the ceiling would
        // end in an exception instead of findings. Raised limits within the ceiling are skipped:
        // 16 exams in 5 days need 4 a day and are listed at ceiling 3, while 11 need 3 and are
        // not.
        const auto sinirlar = ozet.kisisel_sinirlar(static_cast<int>(gun));
        for (const auto& [ogrenci, sinir] : sinirlar)
            if (sinir > tavan)
                teshis.append(u"%1: %2 sınavın %3 güne sığması günde %4 sınav ister; günde en çok %5 sınav olabilir "
                              u"(ÖDY md.5/1-k)."_s.arg(etiketler.value(ogrenci, ogrenci),
                                                       sayi(ozet.ogrenci_yukleri.at(ogrenci)), sayi(gun), sayi(sinir),
                                                       sayi(tavan)));
    }

    // That the constraints cannot be met together is said only where the search showed it.
    if (teshis.isEmpty() && yerlesim.karar_verilemedi_mi)
        teshis.append(u"Ayrılan süre ve arama adımları içinde %1 günlük bir plan bulunamadı; bu, kısıtların birlikte "
                      u"sağlanamayacağını göstermez. Gün sayısını artırmayı, hafta sonunu açmayı ya da günlük sınav "
                      u"sınırını yükseltmeyi deneyin."_s.arg(sayi(gun)));
    // The undecided case above has already filled the list, so this text appears only when the
    // search was not left undecided.
    if (teshis.isEmpty())
        teshis.append(u"Kısıtlar tek tek sağlanabiliyor ama birlikte sağlanamadı. Gün sayısını artırmayı, hafta "
                      u"sonunu açmayı ya da günlük sınav sınırını yükseltmeyi deneyin."_s);
    return teshis;
}

} // namespace cekirdek::ic
