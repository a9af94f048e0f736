// The internal documents of a plan: the exam programme in both copies, the duty schedule with
// its acknowledgement sheet, and each person's duty list.

#include "evrak/belge.h"
#include "evrak/uretici.h"
#include "evrak/uretici_ortak.h"

#include "veri/hizmet/hizmet.h"

using namespace Qt::StringLiterals;

namespace evrak {

using namespace ic;
using cekirdek::GorevRolu;
using cekirdek::OturumTuru;

namespace {

/// "{ad} ({salon}) (Gözcü)": the staff copy names every assignee with the role.
QString gorevli_metni(const hizmet::OturumGorevlisi& g)
{
    // Both values go through a single arg call, so a percent sign followed by a digit inside a
    // name is not taken for a placeholder.
    return u"%1 (%2)"_s.arg(salonlu_ad(g.ad, g.salon), rol_adi(g.rol));
}

// Puts all assignees of a session into one cell. A session without any gets an explicit text, so
// that the gap shows in the staff copy instead of a blank cell.
QString gorevliler_metni(const hizmet::PlanOturumu& o)
{
    QStringList adlar;
    for (const hizmet::OturumGorevlisi& g : o.gorevliler)
        adlar << gorevli_metni(g);
    return adlar.isEmpty() ? u"görevli atanmadı"_s : adlar.join(u"; "_s);
}

/// The assignees of one role, one per line, proctors with their hall.
QString rol_satirlari(const hizmet::PlanOturumu& o, GorevRolu rol)
{
    // The assignment chart calls this twice per session, once for each role, to fill two
    // neighbouring columns from the same list. Within a role the order of that list is kept.
    QStringList adlar;
    for (const hizmet::OturumGorevlisi& g : o.gorevliler)
        if (g.rol == rol)
            adlar << salonlu_ad(g.ad, g.salon);
    return adlar.isEmpty() ? u"atanmadı"_s : adlar.join(u'\n');
}

/// The exam as the commission's approval names it, with merged levels spelt out.
QString sinav_adi(const hizmet::PlanOturumu& o)
{
    // A level of "9/10" splits into two parts and is written as merged, with "9. ve 10." after the
    // course; a plain "9" gives one part and becomes "9. sınıf — " followed by the course.
    const QStringList duzeyler = o.duzey.split(u'/', Qt::SkipEmptyParts);
    QString metin;
    // Taking this branch only for two or more parts also meets the rule of duzey_listesi, which
    // needs at least one level.
    if (duzeyler.size() > 1) {
        metin = u"%1 (%2 sınıflar birleştirilmiştir)"_s.arg(o.ders, duzey_listesi(duzeyler));
    } else {
        metin = u"%1. sınıf — %2"_s.arg(o.duzey, o.ders);
    }
    // Added after either form of the name, so merged and single-level practical exams are marked
    // alike.
    return o.tur == OturumTuru::UYGULAMA ? metin + u" (uygulama sınavı)"_s : metin;
}

/// Room for a hand-written date and signature on the acknowledgement sheet.
constexpr double IMZA_SATIRI_MM = 10;

// The request text for an ordinary plan; %1 takes the school year. It cites the second paragraph
// of article 58, while the single-course text cites the sixth, so the choice between them must
// follow the plan's tek_ders flag.
const QString TALEP_OLAGAN =
    u"%1 öğretim yılı sorumluluk sınavlarında, Ortaöğretim Kurumları Yönetmeliği'nin 58 inci maddesinin "
    u"ikinci fıkrası uyarınca aşağıdaki komisyonların kurulması ve karşılarında adı yazılı öğretmenlerin "
    u"görevlendirilmeleri hususunu olurlarınıza arz ederim."_s;
const QString TALEP_TEK_DERS =
    u"%1 öğretim yılı sorumluluk sınavları sonunda tek dersten başarısızlığı bulunan son sınıf öğrencileri "
    u"için Ortaöğretim Kurumları Yönetmeliği'nin 58 inci maddesinin altıncı fıkrası uyarınca aynı usulle "
    u"yapılacak sınavda aşağıdaki komisyonların kurulması ve karşılarında adı yazılı öğretmenlerin "
    u"görevlendirilmeleri hususunu olurlarınıza arz ederim."_s;

// Appends the acknowledgement sheet to a document that is already under way. Its text speaks of
// the chart above, so it has to come after that chart.
void tebligat_sayfasi(Belge& b, const veri::Veritabani& vt, qint64 plan_id, const PlanOzeti& p)
{
    // The break comes before the new title, so the sheet starts on a page of its own that can be
    // signed separately from the chart.
    b.sayfa_sonu();
    b.yeni_bolum_basligi(u"Tebliğ - Tebellüğ Belgesi"_s, p.alt_baslik());
    b.paragraf(u"Yukarıdaki çizelgede gösterilen sınav görevleri tarafıma tebliğ edilmiştir. Görev yerimi, "
               u"tarihini ve saatini okudum, anladım."_s,
               {.sonra = 12});
    QList<QVariantList> satirlar;
    // The serial number is the count of rows so far plus one, which makes the first row 1. The two
    // empty texts at the end keep the row at seven cells, the same as the headings, and are filled
    // in by hand.
    for (const hizmet::PlanGorevlisi& g : hizmet::gorevli_listesi(vt, plan_id))
        satirlar.append({satirlar.size() + 1, g.ad, g.brans, g.komisyon, g.gozcu, QString(), QString()});
    b.tablo({u"S. No"_s, u"Adı Soyadı"_s, u"Branşı"_s, u"Komisyon\nüyeliği"_s, u"Gözcülük"_s, u"Tebliğ Tarihi"_s,
             u"İmza"_s},
            satirlar, {6, 24, 18, 9, 8, 14, 21}, u"Kayıt yok"_s, IMZA_SATIRI_MM);
    b.dayanak_notu(u"Tebliğ tarihi ve imza görevli tarafından elle doldurulur. Her görevlinin görev dökümü "
                   u"'Kişi bazlı görev çizelgesi' belgesindedir. "_s +
                   ALTBILGI_NOTU);
}

// Lists the replacements made after the plan became final.
void degisiklik_tablosu(Belge& b, const QList<hizmet::GorevliDegisikligiSatiri>& degisiklikler)
{
    // Returning before the introductory sentence keeps a plan without replacements from showing
    // that sentence over an empty table.
    if (degisiklikler.isEmpty())
        return;
    b.paragraf(u"Kesinleşmiş planda müdür onayıyla yapılan görevli değişiklikleri:"_s, {.kalin = true, .sonra = 4});
    QList<QVariantList> satirlar;
    // Practical sessions are told apart by a suffix on the course name, since the table has no
    // column for the exam type.
    for (const hizmet::GorevliDegisikligiSatiri& d : degisiklikler)
        satirlar.append({d.tur == OturumTuru::UYGULAMA ? d.ders + u" (uygulama)"_s : d.ders,
                         u"%1 %2"_s.arg(tr_tarih(d.tarih), d.saat), rol_adi(d.rol), d.eski, d.yeni, d.onay_no,
                         d.gerekce});
    b.tablo({u"Sınav"_s, u"Tarih / Saat"_s, u"Görev"_s, u"Yerine geçilen"_s, u"Görevlendirilen"_s, u"Onay no"_s,
             u"Gerekçe"_s},
            satirlar, {18, 12, 10, 16, 16, 10, 18});
}

// One duty as a single line: date, short day name, time, exam and role, then the hall if there is
// one.
QString gorev_satiri(const hizmet::KisiGorevi& g)
{
    QString satir = u"%1 %2 %3 — %4 — %5"_s.arg(tr_tarih(g.tarih), GUN_KISALTMALARI.value(g.tarih.dayOfWeek() - 1),
                                                g.saat, g.sinav, rol_adi(g.rol));
    // The hall stands last with its own dash, so a duty without a hall ends cleanly after the
    // role.
    return g.salon.isEmpty() ? satir : satir + u" — "_s + g.salon;
}

} // namespace

// The gorevli flag selects the subtitle, the third argument of Belge, the shape of the rows and
// the headings. Only the staff copy names assignees and gives the number of students.
QString sinav_programi(const veri::Veritabani& vt, qint64 plan_id, const QString& hedef, bool gorevli)
{
    const PlanOzeti p = plan_ozeti(vt, plan_id);
    Belge b(p.kurum.antet, u"Sorumluluk Sınavı Programı"_s,
            p.alt_baslik() + (gorevli ? u" • Görevli nüshası"_s : u" • Öğrenci nüshası"_s), gorevli);
    durum_isareti(b, p.bilgi, Isaret::program);
    QList<QVariantList> satirlar;
    for (const hizmet::PlanOturumu& o : hizmet::plan_oturumlari(vt, plan_id)) {
        // Staff rows have six cells, with date and time joined in the first; student rows have
        // five, with the two apart. The headings chosen after the loop must follow the same split,
        // so a column added here needs a heading and a width there.
        if (gorevli)
            satirlar.append({u"%1 %2"_s.arg(tr_tarih(o.tarih), o.saat), o.etiket, sure_metni(o.sure),
                             salon_metni(o.salonlar), o.ogrenci_sayisi, gorevliler_metni(o)});
        else
            satirlar.append({tr_tarih(o.tarih), o.saat, o.etiket, sure_metni(o.sure), salon_metni(o.salonlar)});
    }
    // Each set of widths adds up to 100, for example 16 + 26 + 6 + 14 + 6 + 32 in the staff copy.
    if (gorevli)
        b.tablo({u"Tarih / Saat"_s, u"Sınıf ve ders"_s, u"Süre"_s, u"Salon"_s, u"Öğr."_s, u"Görevliler"_s}, satirlar,
                {16, 26, 6, 14, 6, 32});
    else
        b.tablo({u"Tarih"_s, u"Saat"_s, u"Sınıf ve ders"_s, u"Süre"_s, u"Salon"_s}, satirlar, {16, 10, 40, 10, 24});
    // The first sentence is left without its full stop because the single-course remark may follow
    // it; the stop opens the next piece of text. The parentheses around the choice are needed, as
    // + binds more tightly than ?:.
    b.dayanak_notu(u"Sınav tarihleri OKY md.58/2-a uyarınca dönem pencereleri içinde belirlenmiştir"_s +
                   (p.tek_ders ? u" (tek ders sınavı: OKY md.58/6, takip eden hafta)"_s : QString()) +
                   u". Yazılı sınav süresi ÖDY md.5/1-l gereği bir ders saatini aşmaz; uygulamalı sınavın süresini "
                   u"zümre belirler (OKY md.45/1-f). "_s +
                   ALTBILGI_NOTU);
    b.imza_blogu(imzacilar(p.kurum));
    return b.kaydet(hedef);
}

// Builds three parts in one document: the chart with its approval, the acknowledgement sheet and
// the table of replacements. Nothing is saved until the last line, so a query that fails on the
// way leaves no half-finished chart behind.
QString gorevlendirme_cizelgesi(const veri::Veritabani& vt, qint64 plan_id, const QString& hedef)
{
    const PlanOzeti p = plan_ozeti(vt, plan_id);
    Belge b(p.kurum.antet, u"Sınav Görevlendirme Çizelgesi"_s, p.alt_baslik(), true);
    durum_isareti(b, p.bilgi, Isaret::cizelge);
    b.paragraf((p.tek_ders ? TALEP_TEK_DERS : TALEP_OLAGAN).arg(p.kurum.yil), {.sonra = 12});
    QList<QVariantList> satirlar;
    // Committee members and proctors come from the same assignee list, split by role into the last
    // two cells.
    for (const hizmet::PlanOturumu& o : hizmet::plan_oturumlari(vt, plan_id))
        satirlar.append({sinav_adi(o), o.ogrenci_sayisi, tr_tarih(o.tarih), o.saat, salon_metni(o.salonlar),
                         rol_satirlari(o, GorevRolu::KOMISYON_UYESI), rol_satirlari(o, GorevRolu::GOZCU)});
    b.tablo({u"Sınav Yapılacak Ders veya Dersler"_s, u"Öğrenci\nSayısı"_s, u"Sınav\nTarihi"_s, u"Sınav\nSaati"_s,
             u"Sınav Salonu"_s, u"Komisyon Üyeleri"_s, u"Gözcü / Gözcüler"_s},
            satirlar, {26, 7, 9, 7, 13, 19, 19});
    b.dayanak_notu(u"Komisyon iki sınav öğretmeninden oluşur, en az biri dersin alanındandır; her sınav salonu "
                   u"için bir gözcü öğretmen görevlendirilir (OKY md.58/2-a, 2-b). Farklı sınıflardaki aynı dersin "
                   u"öğrenci sayısı toplamda otuzu aşmıyorsa sınavlar birleştirilerek tek komisyonla yapılabilir "
                   u"(md.58/2-c). Bir sınavda aynı kişiye hem komisyon üyeliği hem gözcülük verilmez ve "
                   u"yöneticilere sınav görevi için ücret ödenmez (Karar md.12/2-b, 2-c). "_s +
                   ALTBILGI_NOTU);
    // The signatures come before the acknowledgement sheet opens a new page, which keeps the
    // approval with the chart it approves.
    b.imza_blogu(imzacilar(p.kurum));
    tebligat_sayfasi(b, vt, plan_id, p);
    degisiklik_tablosu(b, hizmet::gorevli_degisiklikleri(vt, plan_id));
    return b.kaydet(hedef);
}

// Gives each person one row, with all duties stacked as lines in one cell, so that one date and
// one signature cover them together.
QString kisi_bazli_gorev_cizelgesi(const veri::Veritabani& vt, qint64 plan_id, const QString& hedef)
{
    const PlanOzeti p = plan_ozeti(vt, plan_id);
    Belge b(p.kurum.antet, u"Kişi Bazlı Sınav Görev Çizelgesi"_s, p.alt_baslik(), true);
    durum_isareti(b, p.bilgi, Isaret::kisi);
    b.paragraf(u"Aşağıda adı yazılı personelin sorumluluk sınavlarındaki görevleri gösterilmiştir. Görevlerimi, "
               u"tarihini, saatini ve salonunu okudum; tarafıma tebliğ edilmiştir."_s,
               {.sonra = 10});
    QList<QVariantList> satirlar;
    for (const hizmet::KisiGorevleri& k : hizmet::kisi_bazli_gorevler(vt, plan_id)) {
        QStringList gorevler;
        for (const hizmet::KisiGorevi& g : k.gorevler)
            gorevler << gorev_satiri(g);
        // The branch goes on a second line under the name; without a branch there is no line
        // break, and so no blank line.
        const QString kisi = k.brans.isEmpty() ? k.ad : k.ad + u'\n' + k.brans;
        // The duty count equals the number of lines in the cell before it, because each duty adds
        // exactly one line.
        satirlar.append({satirlar.size() + 1, kisi, gorevler.join(u'\n'), k.gorevler.size(), QString(), QString()});
    }
    b.tablo({u"S. No"_s, u"Adı Soyadı / Branşı"_s, u"Görevleri (tarih, saat, sınav, görev, salon)"_s,
             u"Görev\nsayısı"_s, u"Tebliğ Tarihi"_s, u"İmza"_s},
            satirlar, {5, 18, 49, 7, 10, 11});
    b.dayanak_notu(u"Komisyon ve gözcü görevleri OKY md.58/2-a ve 2-b uyarınca okul müdürlüğünce belirlenmiştir. "
                   u"Tebliğ tarihi ve imza görevli tarafından elle doldurulur. "_s +
                   ALTBILGI_NOTU);
    b.imza_blogu(imzacilar(p.kurum));
    return b.kaydet(hedef);
}

} // namespace evrak
