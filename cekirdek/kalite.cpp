#include "cekirdek/kalite.h"

#include "cekirdek/takvim.h"

#include <QHash>

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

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

/// The number of `anahtar`, given the next free one when it is new.
int numara(QHash<QString, int>& numaralar, const QString& anahtar)
{
    const auto bulunan = numaralar.constFind(anahtar);
    return bulunan != numaralar.cend() ? *bulunan : *numaralar.insert(anahtar, static_cast<int>(numaralar.size()));
}

} // namespace

PlanKalitesi plan_kalitesi(const Plan& plan, const QList<Personel>& personel, const QList<OncekiGorev>& onceki_gorevler)
{
    // Students and exams by number, so that the counting below sorts plain integers: the plan
    // page counts again after every move of an extra-large plan.
    QHash<QString, int> ogrenciler;
    QHash<QString, int> sinavlar;
    struct Giris {
        int ogrenci, gun, slot, sinav;
    };
    std::vector<Giris> girisler; // slot -1: the exam itself, for the day's count
    for (const Oturum& oturum : plan.oturumlar) {
        const int sinav = numara(sinavlar, sinav_kimligi(oturum));
        const int gun = static_cast<int>(oturum.tarih.toJulianDay());
        const QList<int> slotlar = kapsanan_slotlar(oturum, plan.parametreler.slot_saatleri);
        for (const QString& anahtar : oturum.ogrenci_anahtarlari) {
            const int ogrenci = numara(ogrenciler, anahtar);
            girisler.push_back({ogrenci, gun, -1, sinav});
            for (const int slot : slotlar)
                girisler.push_back({ogrenci, gun, slot, sinav});
        }
    }
    // A slot two exams claim keeps the one met first, as the plan lists its sessions.
    std::stable_sort(girisler.begin(), girisler.end(), [](const Giris& a, const Giris& b) {
        return std::tie(a.ogrenci, a.gun, a.slot) < std::tie(b.ogrenci, b.gun, b.slot);
    });
    PlanKalitesi kalite;
    int son_art_arda = -1;
    for (std::size_t i = 0; i < girisler.size();) {
        // One student's day: first the exams (slot -1), then the slots in order.
        std::size_t j = i;
        std::set<int> gunun_sinavlari;
        for (; j < girisler.size() && girisler[j].ogrenci == girisler[i].ogrenci && girisler[j].gun == girisler[i].gun;
             ++j)
            if (girisler[j].slot < 0)
                gunun_sinavlari.insert(girisler[j].sinav);
        kalite.iki_sinavli_gun += gunun_sinavlari.size() >= 2 ? 1 : 0;
        const Giris* onceki = nullptr;
        for (std::size_t k = i; k < j; ++k) {
            const Giris& giris = girisler[k];
            if (giris.slot < 0 || (onceki && onceki->slot == giris.slot))
                continue;
            if (onceki && giris.slot == onceki->slot + 1 && giris.sinav != onceki->sinav &&
                son_art_arda != giris.ogrenci) {
                ++kalite.art_arda_ogrenci;
                son_art_arda = giris.ogrenci;
            }
            onceki = &giris;
        }
        i = j;
    }
    kalite.gorev_farki = gorev_farki(plan, personel, onceki_gorevler);
    return kalite;
}

} // namespace cekirdek
