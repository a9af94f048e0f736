// The duty checks of plan validation: commissions and proctors, availability, staff clashes
// and the yearly duty counter. They run only when the plan has assignments.
#include "cekirdek/dogrulayici.h"

#include "cekirdek/kurallar.h"

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace cekirdek::detay {

// Sorts indices rather than the sessions themselves, because `bas_` and `oturum_gorevleri_` refer
// to sessions and assignments by their position in the plan. The duty checks then run in order of
// start, whatever order the plan lists its sessions in.
void Dogrulayici::gorevler()
{
    QList<int> sirali(oturumlar_.size());
    for (int i = 0; i < oturumlar_.size(); ++i) {
        sirali[i] = i;
    }
    // Sessions that start together go by key, and those with equal keys too keep their plan order,
    // so the same plan gives the same sequence on each run.
    std::stable_sort(sirali.begin(), sirali.end(), [this](int a, int b) {
        if (bas_[a] != bas_[b]) {
            return bas_[a] < bas_[b];
        }
        return oturumlar_[a].anahtar < oturumlar_[b].anahtar;
    });
    for (const int i : std::as_const(sirali)) {
        gorev_sayilari(i);
    }
}

void Dogrulayici::gorev_sayilari(int i)
{
    // A session without assignments gets an empty list and is still checked: its zero members and
    // zero proctors are what `komisyon_ve_gozcu` has to report.
    const QList<int> gorevler = oturum_gorevleri_.value(oturumlar_[i].anahtar);
    komisyon_ve_gozcu(i, gorevler);
    cifte_roller(i, gorevler);
    gorev_alamayanlar(i, gorevler);
}

// Collects the equality keys of the session's own branch and of its equivalents, in the form that
// `komisyon_ve_gozcu` compares with a person's `brans_anahtari`.
QStringList Dogrulayici::alan_anahtarlari(const Oturum& o)
{
    // The accepted branches are one to three: a short list beats a set here.
    QStringList alanlar;
    const auto alan_ekle = [&](const QString& brans) {
        // Blank keys are dropped; otherwise a person with no branch key would match a session with
        // no branch and pass as its field teacher.
        if (const QString& anahtar = esit(brans); !anahtar.isEmpty()) {
            alanlar.append(anahtar);
        }
    };
    alan_ekle(o.alan_bransi);
    for (const QString& brans : o.esdeger_branslar) {
        alan_ekle(brans);
    }
    return alanlar;
}

// Gathers all counts in one pass over the assignments and reports afterwards, since each finding
// depends on the whole commission. A session can get several findings: with no assignments at all,
// both the member count and the missing field teacher are reported.
void Dogrulayici::komisyon_ve_gozcu(int i, const QList<int>& gorevler)
{
    const Oturum& o = oturumlar_[i];
    const QStringList alanlar = alan_anahtarlari(o);
    int komisyon = 0;
    int gozcu = 0;
    bool gerekce_var = false;
    QList<int> alan_ogretmenleri;
    for (const int g : gorevler) {
        const Gorevlendirme& gorev = plan_.gorevlendirmeler[g];
        // Whatever is not a commission role counts as a proctor, and the proctor's branch plays no
        // part here.
        if (gorev.rol != GorevRolu::KOMISYON_UYESI) {
            ++gozcu;
            continue;
        }
        ++komisyon;
        // One reason on any member is enough for the whole commission; text of spaces alone does
        // not count.
        gerekce_var = gerekce_var || !gorev.gerekce.trimmed().isEmpty();
        const KisiBilgisi& bilgi = kisi_bilgisi(gorev.personel_kimligi);
        // A person without a record still counts as a member above, but not as a field teacher.
        // Someone listed twice is taken once, so a repeated assignment cannot stand in for the
        // second field teacher.
        if (bilgi.kayit != nullptr && alanlar.contains(bilgi.brans_anahtari) &&
            !alan_ogretmenleri.contains(gorev.personel_kimligi)) {
            alan_ogretmenleri.append(gorev.personel_kimligi);
        }
    }
    // The number must match exactly, so a member too many is reported just like one too few.
    if (komisyon != KOMISYON_UYE_SAYISI) {
        ekle(SP_02, o.anahtar,
             u"%1 sınavında %2 komisyon üyesi var; %3 sınav öğretmeni zorunludur."_s.arg(o.ders_adi, sayi(komisyon),
                                                                                         sayi(KOMISYON_UYE_SAYISI)));
    }
    if (gozcu != o.salon_sayisi()) {
        ekle(SP_03, o.anahtar,
             u"%1 sınavı %2 salonda yapılıyor ama %3 gözcü atanmış."_s.arg(o.ders_adi, sayi(o.salon_sayisi()),
                                                                           sayi(gozcu)));
    }
    // No field teacher is reported whatever reason is given; exactly one is accepted with a
    // reason; two or more need none.
    if (alan_ogretmenleri.isEmpty()) {
        ekle(SP_02, o.anahtar,
             u"%1 komisyonunda %2 alanından öğretmen yok; en az bir alan öğretmeni zorunludur."_s.arg(o.ders_adi,
                                                                                                      o.alan_bransi));
    } else if (alan_ogretmenleri.size() == 1 && !gerekce_var) {
        ekle(SP_02, o.anahtar,
             u"%1 komisyonunda tek alan öğretmeni var; ikinci alan öğretmeninin neden bulunamadığı gerekçe "
             u"alanına yazılmalıdır."_s.arg(o.ders_adi));
    }
}

// Counts assignments per person without looking at the role, so someone entered twice as proctor
// is reported as well as someone who is both member and proctor.
void Dogrulayici::cifte_roller(int i, const QList<int>& gorevler)
{
    const Oturum& o = oturumlar_[i];
    // People in order of first appearance, with their number of assignments in this session.
    QList<std::pair<int, int>> kisiler;
    for (const int g : gorevler) {
        const int kimlik = plan_.gorevlendirmeler[g].personel_kimligi;
        const auto bulunan =
            std::find_if(kisiler.begin(), kisiler.end(), [&](const auto& k) { return k.first == kimlik; });
        if (bulunan == kisiler.end()) {
            kisiler.append({kimlik, 1});
        } else {
            ++bulunan->second;
        }
    }
    for (const auto& [kimlik, adet] : std::as_const(kisiler)) {
        if (adet > 1) {
            // The person's id is part of the record key, which keeps the findings of two people in
            // the same session apart.
            ekle(EK_03, o.anahtar + u':' + QString::number(kimlik),
                 u"%1 %2 sınavında %3 görev alıyor; bir sınavda hem komisyon üyeliği hem gözcülük olmaz."_s.arg(
                     kisi(kimlik), o.ders_adi, sayi(adet)));
        }
    }
}

void Dogrulayici::gorev_alamayanlar(int i, const QList<int>& gorevler)
{
    const Oturum& o = oturumlar_[i];
    for (const int g : gorevler) {
        const KisiBilgisi& bilgi = kisi_bilgisi(plan_.gorevlendirmeler[g].personel_kimligi);
        // People without a record are passed over, as nothing is known about whether they may take
        // duty.
        if (bilgi.kayit == nullptr || bilgi.gorev_alabilir) {
            continue;
        }
        const Personel* kayit = bilgi.kayit;
        // A principal and a counsellor are named as such even when also inactive.
        const QString sebep = kayit->mudur_mu()    ? u"Müdüre"_s
                              : kayit->rehber_mi() ? u"Rehber öğretmene"_s
                                                   : u"Pasif durumdaki personele"_s;
        ekle(SP_02, o.anahtar + u':' + QString::number(kayit->kimlik),
             u"%1 sınav görevi verilemez: %2 — %3."_s.arg(sebep, kayit->ad, o.ders_adi));
    }
}

void Dogrulayici::musaitlik()
{
    if (baglam_.musaitsizlikler.isEmpty()) {
        return;
    }
    for (const Gorevlendirme& gorev : plan_.gorevlendirmeler) {
        const auto kayitlar = baglam_.musaitsizlikler.constFind(gorev.personel_kimligi);
        const auto oturum = anahtar_dizini_.constFind(gorev.oturum_anahtari);
        // The date, time and length to compare come from the session, so an assignment whose key
        // matches no session cannot be checked.
        if (kayitlar == baglam_.musaitsizlikler.cend() || oturum == anahtar_dizini_.cend()) {
            continue;
        }
        const int i = oturum.value();
        const Oturum& o = oturumlar_[i];
        if (musait_degil_mi(kayitlar.value(), o.tarih, o.saat, o.sure_dakika)) {
            ekle(SP_09, o.anahtar + u':' + QString::number(gorev.personel_kimligi),
                 u"%1 %2 %3 saatinde müsait değil olarak işaretli ama %4 sınavında görevli."_s.arg(
                     kisi(gorev.personel_kimligi), tarih_yazisi(i), saat_yazisi(i), o.ders_adi));
        }
    }
}

// Works in separate passes: gather, sort, report equal starts, report running clashes. The map
// yields people in ascending id, and the equal starts of all people are reported before the first
// running clash.
void Dogrulayici::personel_cakismalari()
{
    // Each person's sessions, each taken once, whatever the number of roles in it.
    std::map<int, QList<int>> kisi_oturumlari;
    for (const Gorevlendirme& gorev : plan_.gorevlendirmeler) {
        const auto oturum = anahtar_dizini_.constFind(gorev.oturum_anahtari);
        if (oturum == anahtar_dizini_.cend()) {
            continue;
        }
        QList<int>& liste = kisi_oturumlari[gorev.personel_kimligi];
        // Without this test, a person with two roles in one session would seem to clash with
        // themselves; `cifte_roller` deals with that case.
        if (!liste.contains(oturum.value())) {
            liste.append(oturum.value());
        }
    }
    // The lists were filled in assignment order, while both reporting helpers below expect them
    // ordered by time.
    for (auto& [kimlik, liste] : kisi_oturumlari) {
        sirala_zamana_gore(liste);
    }
    for (const auto& [kimlik, liste] : kisi_oturumlari) {
        ayni_baslangic(liste, [&](int ilk, const QList<int>& grup) {
            ekle(SP_02, u"%1:%2:%3"_s.arg(QString::number(kimlik), tarih_iso(ilk), saat_iso(ilk)),
                 u"%1 — %2 %3 saatinde aynı anda iki sınavda görevli: %4"_s.arg(kisi(kimlik), tarih_yazisi(ilk),
                                                                                saat_yazisi(ilk), dersler(grup)));
        });
    }
    for (const auto& [kimlik, liste] : kisi_oturumlari) {
        suren_cakismalar(liste, [&](int ilk, const QString& suren) {
            // The suffix keeps this key distinct from that of an equal-start finding for the same
            // person at the same moment.
            ekle(SP_02, u"%1:%2:%3:suren"_s.arg(QString::number(kimlik), tarih_iso(ilk), saat_iso(ilk)),
                 u"%1 — %2 %3 saatinde aynı anda iki sınavda görevli: %4"_s.arg(kisi(kimlik), tarih_yazisi(ilk),
                                                                                saat_yazisi(ilk), suren));
        });
    }
}

// Joins each person's duties in this plan with their earlier ones and reports those who have
// duties beyond what is paid.
void Dogrulayici::yillik_sayac()
{
    std::map<int, QList<YillikGorev>> kisi_gorevleri;
    for (const Gorevlendirme& gorev : plan_.gorevlendirmeler) {
        // The entry is created even when the session is not found, so the person's earlier duties
        // are still counted below.
        QList<YillikGorev>& liste = kisi_gorevleri[gorev.personel_kimligi];
        if (const auto oturum = anahtar_dizini_.constFind(gorev.oturum_anahtari); oturum != anahtar_dizini_.cend()) {
            liste.append({gorev.rol, oturumlar_[oturum.value()].tarih});
        }
    }
    for (const OncekiGorev& onceki : baglam_.onceki_gorevler) {
        // Looks up without inserting, so people who have only earlier duties and none in this plan
        // stay out of the report. This needs the plan's assignments to be gathered first.
        if (const auto kisi_kaydi = kisi_gorevleri.find(onceki.personel_kimligi); kisi_kaydi != kisi_gorevleri.end()) {
            kisi_kaydi->second.append({onceki.rol, onceki.tarih});
        }
    }
    for (const auto& [kimlik, gorevler] : kisi_gorevleri) {
        const std::map<GorevRolu, int> odenmez = ucretlendirilemeyen_gorevler(gorevler);
        // `at` throws on an absent role, so the result must hold both roles even when their count
        // is zero.
        const int odenmez_komisyon = odenmez.at(GorevRolu::KOMISYON_UYESI);
        const int odenmez_gozcu = odenmez.at(GorevRolu::GOZCU);
        if (odenmez_komisyon == 0 && odenmez_gozcu == 0) {
            continue;
        }
        // Only members are counted; the message takes proctor duties as the rest. With 9 duties, 4
        // of them on commissions, it shows 4 and 5.
        const auto komisyon = std::count_if(gorevler.cbegin(), gorevler.cend(),
                                            [](const YillikGorev& g) { return g.first == GorevRolu::KOMISYON_UYESI; });
        ekle(EK_05, QString::number(kimlik),
             u"%1: öğretim yılında %2 komisyon üyeliği, %3 gözcülük. Sınır %4/%5; %6 komisyon üyeliği ve %7 "
             u"gözcülük için ücret ödenmez."_s.arg(kisi(kimlik), sayi(komisyon), sayi(gorevler.size() - komisyon),
                                                   sayi(YILLIK_KOMISYON_SINIRI), sayi(YILLIK_GOZCU_SINIRI),
                                                   sayi(odenmez_komisyon), sayi(odenmez_gozcu)));
    }
}

} // namespace cekirdek::detay
