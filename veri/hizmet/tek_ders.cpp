/*
 * Finds the final-year students who can sit a single-course exam, stores which course each of them
 * chose, and hands the choices to the planner as responsibility records. Candidates come from the
 * sessions of the window's valid regular plan, so without such a plan there are none. A choice
 * belongs to a school year, window and student; the candidate list shows it as a flag, and the
 * planner's records are built from it. The three functions share the tek_ders_secimi table, where
 * a replaced choice is marked as deleted and not removed.
 */
#include "veri/hizmet/tek_ders.h"

#include "cekirdek/metin.h"
#include "veri/hizmet/ortak.h"
#include "veri/hizmet/plan_kayitlari.h"

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;
using veri::Baglanti;
using veri::Veritabani;

namespace hizmet {

namespace {

// The final class level, the only one the single-course exam is for.
constexpr int SON_SINIF = 12;

// Sort key: section, then name, then course, each through siralama_anahtari. The record id comes
// last so that rows with equal texts still have a fixed order.
auto siralama(const TekDersAdayi& a)
{
    return std::make_tuple(cekirdek::siralama_anahtari(a.sube), cekirdek::siralama_anahtari(a.ad_soyad),
                           cekirdek::siralama_anahtari(a.ders), a.sorumluluk_kaydi_id);
}

} // namespace

QList<TekDersAdayi> tek_ders_adaylari(const Veritabani& vt, const QString& pencere_kodu)
{
    return vt.oku([&](Baglanti& b) {
        const QString yil = ic::ogretim_yili(b);
        // Uses the same rule for the valid plan as the other services, in the same read as the
        // query below, so the plan id and its sessions belong together.
        const EtkinPlanlar planlar = ic::etkin_planlar(b, yil);
        const auto plan = planlar.find({pencere_kodu, cekirdek::PlanTuru::OLAGAN});
        if (plan == planlar.end())
            return QList<TekDersAdayi>{};
        // A course with a written and a practical session gives one pair: DISTINCT over the
        // pair. The level must be one the session examined, so another level of the same
        // course the student was not placed for is no candidate.
        QList<TekDersAdayi> adaylar;
        // The student's own level must be the final one, but the record's level may be lower: a
        // level 12 student can be a candidate with a level 10 record. The added commas make the
        // match exact: in ",9,10," the search for ",10," succeeds and the one for ",1," does not.
        for (const veri::Satir& s :
             b.satirlar(u"SELECT DISTINCT og.id AS ogrenci_id, og.okul_no, og.ad_soyad, og.sube, sk.id AS kayit_id, "
                        u"d.ad AS ders, sk.duzey, "
                        u"EXISTS (SELECT 1 FROM v_tek_ders_secimi t WHERE t.ogrenci_id = og.id AND t.ogretim_yili = ? "
                        u"AND t.pencere_kodu = ? AND t.sorumluluk_kaydi_id = sk.id) AS secili "
                        u"FROM v_oturum o JOIN v_oturum_ogrenci oo ON oo.oturum_id = o.id "
                        u"JOIN v_ogrenci og ON og.id = oo.ogrenci_id "
                        u"JOIN v_sorumluluk_kaydi sk ON sk.ogrenci_id = og.id AND sk.ders_id = o.ders_id "
                        u"JOIN ders d ON d.id = sk.ders_id "
                        u"WHERE o.plan_id = ? AND og.sinif_duzeyi = ? AND sk.durum = 'aktif' "
                        u"AND instr(',' || o.duzey_kumesi || ',', ',' || sk.duzey || ',') > 0"_s,
                        {yil, pencere_kodu, plan->second, SON_SINIF}))
            adaylar.append({s.tamsayi(u"ogrenci_id"), s.metin(u"okul_no"), s.metin(u"ad_soyad"), s.metin(u"sube"),
                            s.tamsayi(u"kayit_id"), s.metin(u"ders"), static_cast<int>(s.tamsayi(u"duzey")),
                            s.bayrak(u"secili")});
        // Sorted here and not in the query, because the order depends on siralama_anahtari, which
        // SQL does not have.
        std::sort(adaylar.begin(), adaylar.end(),
                  [](const TekDersAdayi& a, const TekDersAdayi& c) { return siralama(a) < siralama(c); });
        return adaylar;
    });
}

// Replaces the student's choice for the window in the current school year; without a record id it
// only withdraws the existing one.
void tek_ders_sec(const Veritabani& vt, const QString& pencere_kodu, qint64 ogrenci_id,
                  const std::optional<qint64>& sorumluluk_kaydi_id)
{
    vt.baglan([&](Baglanti& b) {
        const QString yil = ic::ogretim_yili(b);
        // Runs in both cases and before the insert, so at most one live choice is left per
        // student, window and year, and the new row is not marked itself.
        b.calistir(u"UPDATE tek_ders_secimi SET silindi_mi = 1 WHERE silindi_mi = 0 AND ogretim_yili = ? "
                   u"AND pencere_kodu = ? AND ogrenci_id = ?"_s,
                   {yil, pencere_kodu, ogrenci_id});
        if (sorumluluk_kaydi_id) {
            // The record must belong to this very student: an id that exists for someone else also
            // counts 0 here and is refused.
            if (b.tek_deger(u"SELECT count(*) FROM v_sorumluluk_kaydi WHERE id = ? AND ogrenci_id = ?"_s,
                            {*sorumluluk_kaydi_id, ogrenci_id})
                    .tamsayi() == 0)
                throw HizmetHatasi(u"Seçilen ders bu öğrencinin sorumluluk kaydı değil."_s);
            b.calistir(u"INSERT INTO tek_ders_secimi (ogretim_yili, pencere_kodu, ogrenci_id, sorumluluk_kaydi_id, "
                       u"olusturuldu_at) VALUES (?, ?, ?, ?, ?)"_s,
                       {yil, pencere_kodu, ogrenci_id, *sorumluluk_kaydi_id, veri::simdi()});
        }
        // The audit entry carries the student's id, not that of the choice row, and the window
        // code as its detail. Withdrawing is logged even when there was no choice to withdraw.
        Veritabani::denetim_yaz(b, u"tek_ders_secimi"_s, ogrenci_id,
                                sorumluluk_kaydi_id ? u"secildi"_s : u"kaldirildi"_s, pencere_kodu);
    });
}

QList<cekirdek::SorumlulukKaydi> tek_ders_kayitlari(const Veritabani& vt, const QString& pencere_kodu)
{
    return vt.oku([&](Baglanti& b) {
        // Plain code-point order, as the regular plan's records: both feed the same planner.
        // The table itself, not its view: a view has a rowid only in SQLite builds that allow
        // one, and the table's rowid is its only key.
        QList<cekirdek::SorumlulukKaydi> kayitlar;
        // Because the table is read directly, the deleted choices have to be filtered out here.
        // Record and student still go through their views, so a choice whose record or student is
        // missing there yields no row. The rowid settles the order of otherwise equal rows.
        for (const veri::Satir& s :
             b.satirlar(u"SELECT og.okul_no, og.ad_soyad, og.sube, sk.duzey, d.ad AS ders, sk.kaynak "
                        u"FROM tek_ders_secimi t JOIN v_sorumluluk_kaydi sk ON sk.id = t.sorumluluk_kaydi_id "
                        u"JOIN v_ogrenci og ON og.id = sk.ogrenci_id JOIN ders d ON d.id = sk.ders_id "
                        u"WHERE t.silindi_mi = 0 AND t.ogretim_yili = ? AND t.pencere_kodu = ? "
                        u"ORDER BY d.ad, sk.duzey, og.okul_no, t.rowid"_s,
                        {ic::ogretim_yili(b), pencere_kodu}))
            kayitlar.append({s.metin(u"okul_no"), s.metin(u"ad_soyad"), s.metin(u"sube"),
                             static_cast<int>(s.tamsayi(u"duzey")), s.metin(u"ders"), s.metin(u"kaynak")});
        return kayitlar;
    });
}

} // namespace hizmet
