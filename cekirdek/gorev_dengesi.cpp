#include "cekirdek/gorev_dengesi.h"

#include "cekirdek/gorevlendirme.h"
#include "cekirdek/metin.h"
#include "cekirdek/takvim.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace cekirdek::ic {

namespace {

class Dengeleyici {
public:
    Dengeleyici(Plan& plan, const YerlesimSonucu& yerlesim, const QList<Personel>& uygun,
                const QList<OncekiGorev>& onceki)
        : plan_(plan), yerlesim_(yerlesim), adaylar_(adaylar(uygun))
    {
        for (qsizetype i = 0; i < plan.oturumlar.size(); ++i)
            oturum_sirasi_.insert(plan.oturumlar[i].anahtar, i);
        for (qsizetype a = 0; a < adaylar_.size(); ++a)
            aday_sirasi_.insert(adaylar_[a].kisi.kimlik, a);
        sayi_.assign(adaylar_.size(), 0);
        gorevleri_.resize(adaylar_.size());
        for (const OncekiGorev& gorev : onceki)
            if (aday_sirasi_.contains(gorev.personel_kimligi))
                ++sayi_[aday_sirasi_.value(gorev.personel_kimligi)];
        for (qsizetype g = 0; g < plan.gorevlendirmeler.size(); ++g) {
            const int kimlik = plan.gorevlendirmeler[g].personel_kimligi;
            if (aday_sirasi_.contains(kimlik)) {
                ++sayi_[aday_sirasi_.value(kimlik)];
                gorevleri_[aday_sirasi_.value(kimlik)].push_back(g);
            }
        }
    }

    int calistir()
    {
        int tasinan = 0;
        while (true) {
            const auto [enaz, encok] = ogretmen_uclari();
            const int adim = tasi(enaz, encok);
            if (adim == 0)
                return tasinan;
            tasinan += adim;
        }
    }

private:
    /// The fewest and most duties among the teachers. Administrators are left out: they take a
    /// duty only when no teacher is left and never take one here, so an administrator without
    /// duties would hold the lowest count and allow no move but from the most loaded teachers.
    std::pair<int, int> ogretmen_uclari() const
    {
        std::optional<std::pair<int, int>> uclar;
        for (qsizetype a = 0; a < adaylar_.size(); ++a) {
            if (adaylar_[a].yonetici_mi)
                continue;
            if (!uclar)
                uclar = {sayi_[a], sayi_[a]};
            uclar = std::pair{std::min(uclar->first, sayi_[a]), std::max(uclar->second, sayi_[a])};
        }
        return uclar.value_or(std::pair{0, 0});
    }

    /// Moves one duty from someone with `encok` duties, or else to someone with `enaz`, to a
    /// person who ends below the giver's count before the move, so the sum of the squared counts
    /// falls and the pass ends; gives how many assignments moved. So the two duties of a
    /// two-stage course may go from a teacher with 6 to one with 3, which keeping the two people
    /// two apart would forbid.
    int tasi(int enaz, int encok)
    {
        std::vector<qsizetype> sirali(adaylar_.size());
        for (qsizetype a = 0; a < adaylar_.size(); ++a)
            sirali[a] = a;
        std::stable_sort(sirali.begin(), sirali.end(),
                         [this](qsizetype x, qsizetype y) { return sayi_[x] < sayi_[y]; });
        for (auto veren_it = sirali.crbegin(); veren_it != sirali.crend(); ++veren_it) {
            const qsizetype veren = *veren_it;
            if (adaylar_[veren].yonetici_mi)
                continue;
            for (const qsizetype g : gorevleri_[veren]) {
                const QList<qsizetype> grup = gorev_grubu(veren, g);
                for (const qsizetype alan : sirali) {
                    if (sayi_[alan] + grup.size() >= sayi_[veren])
                        break;
                    if (sayi_[veren] != encok && sayi_[alan] != enaz)
                        continue;
                    if (alabilir_mi(alan, veren, grup)) {
                        aktar(grup, veren, alan);
                        return static_cast<int>(grup.size());
                    }
                }
            }
        }
        return zincirle(enaz, encok);
    }

    /// When no duty can move straight, a duty of a most loaded teacher goes to a teacher who
    /// hands as many duties of his own to a least loaded one: the one in between keeps his count,
    /// the two ends come closer, so the sum of the squared counts still falls. Reaches the
    /// least loaded teacher who is not free at the giver's session. Gives how many assignments
    /// moved.
    int zincirle(int enaz, int encok)
    {
        // The least loaded teacher taking each of the middle teachers' duties, -1 for none; the
        // counts stay as they are until a chain moves, so this holds for the whole search.
        QHash<qsizetype, qsizetype> devralanlar;
        const auto devralan = [&](qsizetype ara, const QList<qsizetype>& devir) {
            const auto bulunan = devralanlar.constFind(devir.front());
            if (bulunan != devralanlar.cend())
                return *bulunan;
            qsizetype alan = 0;
            while (alan < adaylar_.size() && (sayi_[alan] != enaz || !alabilir_mi(alan, ara, devir)))
                ++alan;
            return *devralanlar.insert(devir.front(), alan < adaylar_.size() ? alan : -1);
        };
        for (qsizetype veren = 0; veren < adaylar_.size(); ++veren) {
            if (adaylar_[veren].yonetici_mi || sayi_[veren] != encok)
                continue;
            for (const qsizetype g : gorevleri_[veren]) {
                const QList<qsizetype> grup = gorev_grubu(veren, g);
                if (enaz + grup.size() >= encok)
                    continue;
                for (qsizetype ara = 0; ara < adaylar_.size(); ++ara) {
                    if (!alabilir_mi(ara, veren, grup))
                        continue;
                    for (const qsizetype h : gorevleri_[ara]) {
                        const QList<qsizetype> devir = gorev_grubu(ara, h);
                        if (devir.size() != grup.size())
                            continue;
                        if (const qsizetype alan = devralan(ara, devir); alan >= 0) {
                            aktar(devir, ara, alan);
                            aktar(grup, veren, ara);
                            return static_cast<int>(2 * grup.size());
                        }
                    }
                }
            }
        }
        return 0;
    }

    void aktar(const QList<qsizetype>& grup, qsizetype veren, qsizetype alan)
    {
        for (const qsizetype i : grup) {
            plan_.gorevlendirmeler[i].personel_kimligi = adaylar_[alan].kisi.kimlik;
            std::erase(gorevleri_[veren], i);
            gorevleri_[alan].push_back(i);
        }
        sayi_[veren] -= static_cast<int>(grup.size());
        sayi_[alan] += static_cast<int>(grup.size());
    }

    const Oturum& oturum(qsizetype gorev) const
    {
        return plan_.oturumlar[oturum_sirasi_.value(plan_.gorevlendirmeler[gorev].oturum_anahtari)];
    }

    /// The assignment with the same person's assignments in that role at the other stage of
    /// its course.
    QList<qsizetype> gorev_grubu(qsizetype aday, qsizetype gorev) const
    {
        const QString birim = oturum(gorev).birim_anahtari;
        if (birim.isEmpty())
            return {gorev};
        QList<qsizetype> grup;
        for (const qsizetype g : gorevleri_[aday])
            if (plan_.gorevlendirmeler[g].rol == plan_.gorevlendirmeler[gorev].rol && oturum(g).birim_anahtari == birim)
                grup.append(g);
        return grup;
    }

    bool alanda_mi(qsizetype aday, const Oturum& o) const
    {
        const QString& anahtar = adaylar_[aday].brans_anahtari;
        const QStringList branslar = o.alan_branslari();
        return std::any_of(branslar.cbegin(), branslar.cend(),
                           [&anahtar](const QString& brans) { return !brans.isEmpty() && esitle(brans) == anahtar; });
    }

    /// Whether the person is free at the session's place: the staff free there for the
    /// planner's longest session.
    bool yerde_musait_mi(qsizetype aday, const Oturum& o) const
    {
        const auto gun = yerlesim_.sirali_gunler.indexOf(o.tarih);
        const auto slot = plan_.parametreler.slot_saatleri.indexOf(o.saat);
        if (gun < 0 || slot < 0)
            return false;
        const QList<int>& kume = yerlesim_.musait_kumeleri.value(gun * yerlesim_.slot_sayisi + slot);
        return std::binary_search(kume.cbegin(), kume.cend(), adaylar_[aday].kisi.kimlik);
    }

    /// Whether the person holds a duty in a session overlapping this one (this one included).
    bool mesgul_mu(qsizetype aday, const Oturum& o) const
    {
        const int bas = gun_dakikasi(o.saat);
        const int bit = bas + o.sure_dakika;
        for (const qsizetype g : gorevleri_[aday]) {
            const Oturum& diger = oturum(g);
            const int diger_bas = gun_dakikasi(diger.saat);
            if (diger.tarih == o.tarih && diger_bas < bit && bas < diger_bas + diger.sure_dakika)
                return true;
        }
        return false;
    }

    bool alabilir_mi(qsizetype alan, qsizetype veren, const QList<qsizetype>& grup) const
    {
        if (alan == veren || adaylar_[alan].yonetici_mi)
            return false;
        return std::all_of(grup.cbegin(), grup.cend(), [&](qsizetype g) {
            const Oturum& o = oturum(g);
            const bool vereninki = alanda_mi(veren, o);
            const bool uyar = plan_.gorevlendirmeler[g].rol == GorevRolu::KOMISYON_UYESI
                                  ? (vereninki ? adaylar_[alan].brans_anahtari == adaylar_[veren].brans_anahtari
                                               : !alanda_mi(alan, o))
                                  : (vereninki || !alanda_mi(alan, o));
            return uyar && yerde_musait_mi(alan, o) && !mesgul_mu(alan, o);
        });
    }

    Plan& plan_;
    const YerlesimSonucu& yerlesim_;
    const QList<Aday> adaylar_;
    QHash<QString, qsizetype> oturum_sirasi_;
    QHash<int, qsizetype> aday_sirasi_;
    /// Duties per candidate (with the other plans'), in candidate order.
    std::vector<int> sayi_;
    /// Per candidate, his assignments in the plan.
    std::vector<std::vector<qsizetype>> gorevleri_;
};

} // namespace

int gorevleri_dengele(Plan& plan, const YerlesimSonucu& yerlesim, const QList<Personel>& uygun_personel,
                      const QList<OncekiGorev>& onceki_gorevler)
{
    return Dengeleyici(plan, yerlesim, uygun_personel, onceki_gorevler).calistir();
}

} // namespace cekirdek::ic
