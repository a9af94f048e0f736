#include "cekirdek/kalite.h"

#include "cekirdek/takvim.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace cekirdek {

namespace {

/// One exam of a student: the two sessions of a two-stage course are one exam.
QString sinav_kimligi(const Oturum& oturum)
{
    return oturum.birim_anahtari.isEmpty() ? oturum.anahtar : oturum.birim_anahtari;
}

/// The slot numbers that start while the session runs.
QList<int> kapsanan_slotlar(const Oturum& oturum, const QList<QTime>& slot_saatleri)
{
    const int bas = gun_dakikasi(oturum.saat);
    const int bit = bas + std::max(oturum.sure_dakika, 1);
    QList<int> slotlar;
    for (qsizetype s = 0; s < slot_saatleri.size(); ++s) {
        const int dakika = gun_dakikasi(slot_saatleri[s]);
        if (dakika >= bas && dakika < bit)
            slotlar.append(static_cast<int>(s));
    }
    return slotlar;
}

int gorev_farki(const Plan& plan, const QList<Personel>& personel, const QList<OncekiGorev>& onceki_gorevler)
{
    QHash<int, int> gorevler;
    // Administrators take a duty only when no teacher is left, so the spread is the teachers'.
    for (const Personel& kisi : gorev_alabilenler(personel))
        if (!kisi.yonetici_mi())
            gorevler.insert(kisi.kimlik, 0);
    if (gorevler.isEmpty())
        return 0;
    const auto say = [&gorevler](int kimlik) {
        const auto bulunan = gorevler.find(kimlik);
        if (bulunan != gorevler.end())
            ++*bulunan;
    };
    for (const Gorevlendirme& gorev : plan.gorevlendirmeler)
        say(gorev.personel_kimligi);
    for (const OncekiGorev& gorev : onceki_gorevler)
        say(gorev.personel_kimligi);
    const auto [enaz, encok] = std::minmax_element(gorevler.cbegin(), gorevler.cend());
    return *encok - *enaz;
}

} // namespace

PlanKalitesi plan_kalitesi(const Plan& plan, const QList<Personel>& personel, const QList<OncekiGorev>& onceki_gorevler)
{
    // Per student and day, the exam occupying each slot.
    std::map<std::pair<QString, QDate>, std::map<int, QString>> gunler;
    std::map<std::pair<QString, QDate>, std::set<QString>> sinavlar;
    for (const Oturum& oturum : plan.oturumlar) {
        const QString sinav = sinav_kimligi(oturum);
        const QList<int> slotlar = kapsanan_slotlar(oturum, plan.parametreler.slot_saatleri);
        for (const QString& ogrenci : oturum.ogrenci_anahtarlari) {
            const std::pair<QString, QDate> anahtar{ogrenci, oturum.tarih};
            sinavlar[anahtar].insert(sinav);
            for (const int slot : slotlar)
                gunler[anahtar].emplace(slot, sinav);
        }
    }
    PlanKalitesi kalite;
    for (const auto& [anahtar, kume] : sinavlar)
        kalite.iki_sinavli_gun += kume.size() >= 2 ? 1 : 0;
    std::set<QString> art_arda;
    for (const auto& [anahtar, slotlar] : gunler) {
        for (auto it = slotlar.cbegin(); it != slotlar.cend(); ++it) {
            const auto sonraki = std::next(it);
            if (sonraki != slotlar.cend() && sonraki->first == it->first + 1 && sonraki->second != it->second)
                art_arda.insert(anahtar.first);
        }
    }
    kalite.art_arda_ogrenci = static_cast<int>(art_arda.size());
    kalite.gorev_farki = gorev_farki(plan, personel, onceki_gorevler);
    return kalite;
}

} // namespace cekirdek
