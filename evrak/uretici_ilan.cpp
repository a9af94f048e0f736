// The public notices of a plan: the exam calendar and the student chart. They go on the
// school's web page, so they carry no teacher's name and no student's plain name; the queries
// behind them return none, and no name is added here.

#include "evrak/belge.h"
#include "evrak/uretici.h"
#include "evrak/uretici_ortak.h"

#include "veri/hizmet/hizmet.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace evrak {

using namespace ic;

namespace {

/// Day first, then start time; sessions at the same time keep the order they came in.
template <typename T>
void gun_ve_saate_gore(QList<T>& liste)
{
    // The time decides only between equal dates. T needs nothing beyond tarih and saat, which lets
    // the same function order the sessions of a plan and the exams of one student.
    std::stable_sort(liste.begin(), liste.end(),
                     [](const T& a, const T& b) { return std::pair(a.tarih, a.saat) < std::pair(b.tarih, b.saat); });
}

// Both notices end here, just before saving. They close with the name of the school's office,
// where the internal documents carry a signature block.
void ilan_kapanisi(Belge& b, const QString& bilgi, const QString& dayanak)
{
    b.paragraf(bilgi, {.punto = 11, .sonra = 6});
    b.dayanak_notu(dayanak);
    b.makam_satiri(u"Okul Müdürlüğü"_s);
}

} // namespace

// Turns the flat session list into one table group per exam day. An unknown plan fails in
// plan_ozeti, before the document is begun.
QString ilan_sinav_takvimi(const veri::Veritabani& vt, qint64 plan_id, const QString& hedef)
{
    const PlanOzeti p = plan_ozeti(vt, plan_id);
    Belge b(p.kurum.antet, u"Sorumluluk Sınavı Takvimi"_s, p.alt_baslik());
    durum_isareti(b, p.bilgi, Isaret::ilan);
    b.paragraf(
        u"%1 öğretim yılı sorumluluk sınavları aşağıdaki takvime göre yapılacaktır. Öğrencilerimizin "
        u"sınav saatinden en az on beş dakika önce sınav salonunda hazır bulunmaları gerekmektedir."_s.arg(p.kurum.yil),
        {.sonra = 12});
    QList<hizmet::IlanOturumu> oturumlar = hizmet::ilan_takvimi(vt, plan_id);
    // The grouping below compares a session only with the one before it, so equal dates must
    // already be adjacent; otherwise a date that came back later would open a second group.
    gun_ve_saate_gore(oturumlar);
    QList<QList<QVariantList>> gunler;
    QDate onceki;
    for (const hizmet::IlanOturumu& o : oturumlar) {
        // The isEmpty() test makes sure a group exists before last() is used, whatever the first
        // date is. Two sessions on a Monday and one on Tuesday give groups of two and one.
        if (gunler.isEmpty() || o.tarih != onceki)
            gunler.emplace_back();
        onceki = o.tarih;
        // dayOfWeek() counts Monday as 1 and Sunday as 7, hence the minus one for an index that
        // starts at 0.
        gunler.last().append({u"%1 %2"_s.arg(tr_tarih(o.tarih), GUN_ADLARI.value(o.tarih.dayOfWeek() - 1)), o.saat,
                              o.etiket, sure_metni(o.sure), salon_metni(o.salonlar)});
    }
    // The five widths add up to 100. The 1 before them matches the single leading column, the
    // date, that stays the same within a group; the student chart passes 2 for its label and
    // branch.
    b.gruplu_tablo({u"Tarih"_s, u"Saat"_s, u"Ders"_s, u"Süre"_s, u"Salon"_s}, gunler, 1, {22, 10, 38, 8, 22});
    ilan_kapanisi(b, u"Sınavla ilgili sorularınız için okul müdürlüğüne başvurabilirsiniz."_s,
                  u"Sınav tarihleri Ortaöğretim Kurumları Yönetmeliği'nin 58 inci maddesi uyarınca belirlenmiştir. "_s +
                      KVKK_NOTU);
    return b.kaydet(hedef);
}

// The gosterim value goes to the query unchanged, and the label that comes back is printed as it
// is.
QString ilan_ogrenci_cizelgesi(const veri::Veritabani& vt, qint64 plan_id, const QString& hedef,
                               const QString& gosterim)
{
    const PlanOzeti p = plan_ozeti(vt, plan_id);
    Belge b(p.kurum.antet, u"Öğrenci Sorumluluk Sınavı Çizelgesi"_s, p.alt_baslik());
    durum_isareti(b, p.bilgi, Isaret::ilan);
    b.paragraf(u"Aşağıdaki çizelgede her öğrencinin gireceği sorumluluk sınavları gösterilmiştir. Öğrencilerimiz "
               u"kendi satırlarını okul numaralarından bulabilir; ad ve soyadı kişisel verilerin korunması "
               u"amacıyla maskelenmiştir."_s,
               {.sonra = 12});
    const QList<hizmet::IlanOgrencisi> ogrenciler = hizmet::ilan_ogrenci_cizelgesi(vt, plan_id, gosterim);
    QList<QList<QVariantList>> gruplar;
    for (const hizmet::IlanOgrencisi& o : ogrenciler) {
        // Sorting works in place and the list of students is const, so each student's exams are
        // sorted in a copy. The students themselves keep the query's order.
        QList<hizmet::IlanSinavi> sinavlar = o.sinavlar;
        gun_ve_saate_gore(sinavlar);
        // The reference stays valid because gruplar does not grow again until the next student. A
        // student without exams leaves an empty group.
        QList<QVariantList>& grup = gruplar.emplace_back();
        for (const hizmet::IlanSinavi& s : sinavlar)
            grup.append({o.etiket, o.sube, s.etiket, tr_tarih(s.tarih), s.saat, salon_metni(s.salonlar)});
    }
    b.gruplu_tablo({u"Öğrenci"_s, u"Şube"_s, u"Ders"_s, u"Tarih"_s, u"Saat"_s, u"Salon"_s}, gruplar, 2,
                   {22, 8, 30, 12, 8, 20});
    // The number counts students, not rows: one student with three exams fills three rows and
    // counts once.
    ilan_kapanisi(b,
                  u"Çizelgede %1 öğrenci yer almaktadır. Bilgilerinde yanlışlık gördüğünüzü düşünüyorsanız okul "
                  u"müdürlüğüne başvurunuz."_s.arg(ogrenciler.size()),
                  KVKK_NOTU);
    return b.kaydet(hedef);
}

} // namespace evrak
