/*
 * Decides which stored plan counts for an exam window. The functions in ic work on a connection
 * the caller already holds, while the public ones open a read with vt.oku and pass on to them. A
 * final plan goes before drafts, and otherwise the highest id wins. son_plani_getir picks its
 * window from the map etkin_planlar builds for the school year that ic::ogretim_yili gives.
 */
#include "veri/hizmet/plan_kayitlari.h"

#include "veri/hizmet/ortak.h"

using namespace Qt::StringLiterals;
using veri::Baglanti;
using veri::Veritabani;

namespace hizmet {

std::optional<KesinPlan> ic::kesin_plan(Baglanti& b, const QString& pencere_kodu, cekirdek::PlanTuru tur)
{
    const auto s = b.satir(u"SELECT id, mudur_onay_no FROM v_plan WHERE durum = 'kesin' AND ogretim_yili = ? "
                           u"AND pencere_kodu = ? AND tur = ? ORDER BY id DESC LIMIT 1"_s,
                           {ic::ogretim_yili(b), pencere_kodu, cekirdek::metne(tur)});
    if (!s)
        return std::nullopt;
    return KesinPlan{s->tamsayi(u"id"), s->metin(u"mudur_onay_no")};
}

std::optional<KesinPlan> kesin_plan(const Veritabani& vt, const QString& pencere_kodu, cekirdek::PlanTuru tur)
{
    return vt.oku([&](Baglanti& b) { return ic::kesin_plan(b, pencere_kodu, tur); });
}

EtkinPlanlar ic::etkin_planlar(Baglanti& b, const QString& ogretim_yili)
{
    EtkinPlanlar planlar;
    // Final plans first, newest first: the first plan met for a window is the valid one.
    for (const veri::Satir& s : b.satirlar(u"SELECT id, pencere_kodu, tur FROM v_plan WHERE ogretim_yili = ? "
                                           u"ORDER BY durum = 'kesin' DESC, id DESC"_s,
                                           {ogretim_yili})) {
        const auto anahtar =
            std::make_pair(s.metin(u"pencere_kodu"), cekirdek::metinden<cekirdek::PlanTuru>(s.metin(u"tur")));
        // try_emplace keeps the entry already there. With final plan 4 and draft 9 for one window
        // and type, 4 is met first and 9 is ignored.
        planlar.try_emplace(anahtar, s.tamsayi(u"id"));
    }
    return planlar;
}

EtkinPlanlar etkin_planlar(const Veritabani& vt, const std::optional<QString>& ogretim_yili)
{
    return vt.oku(
        [&](Baglanti& b) { return ic::etkin_planlar(b, ogretim_yili ? *ogretim_yili : ic::ogretim_yili(b)); });
}

std::optional<qint64> son_plani_getir(const Veritabani& vt, const QString& pencere_kodu, cekirdek::PlanTuru tur)
{
    const EtkinPlanlar planlar = etkin_planlar(vt);
    const auto bulunan = planlar.find({pencere_kodu, tur});
    if (bulunan == planlar.end())
        return std::nullopt;
    return bulunan->second;
}

} // namespace hizmet
