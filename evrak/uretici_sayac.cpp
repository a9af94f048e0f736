// The yearly duty counter report: every person's commission and proctor duties over the
// effective plans of the whole school year, with the duties beyond the yearly pay limit.

#include "evrak/belge.h"
#include "evrak/uretici.h"
#include "evrak/uretici_ortak.h"

#include "veri/hizmet/hizmet.h"

using namespace Qt::StringLiterals;

namespace evrak {

using namespace ic;

namespace {

// The order must match the Eylül, Şubat and Haziran headings of the table below, because the cells
// are placed by position.
const QStringList PENCERE_KODLARI = {u"P1"_s, u"P2"_s, u"P3"_s};

// Gives one term cell as commission+proctor counts: the pair (2, 3) becomes "2+3" and (0, 3)
// becomes "0+3". A term with no record and a term recorded as 0 and 0 both show a dash, so the
// reader cannot tell them apart.
QString pencere_hucresi(const hizmet::GorevOzeti& o, const QString& kod)
{
    const auto sayilar = o.pencereler.find(kod);
    if (sayilar == o.pencereler.end() || (sayilar->second.first == 0 && sayilar->second.second == 0))
        return u"—"_s;
    return u"%1+%2"_s.arg(sayilar->second.first).arg(sayilar->second.second);
}

QString odeme_durumu(const hizmet::GorevOzeti& o)
{
    // This test comes before the limit test, so an administrator gets this text whatever the
    // counts are, and the unpaid figures are not listed for them.
    if (cekirdek::yonetici_mi(o.unvan))
        return u"ücretlendirilemez (yönetici)"_s;
    // The status cell stays empty for anyone within the limits.
    if (!o.asildi_mi)
        return {};
    // Only the kinds with unpaid duties are collected, so the joining "ve" appears just when both
    // are present. With 2 and 1 the cell reads "sınır aşıldı: 2 komisyon ve 1 gözcülük için ücret
    // ödenmez"; with 2 and 0 it names the commissions alone.
    QStringList parcalar;
    if (o.ucretsiz_komisyon > 0)
        parcalar << u"%1 komisyon"_s.arg(o.ucretsiz_komisyon);
    if (o.ucretsiz_gozcu > 0)
        parcalar << u"%1 gözcülük"_s.arg(o.ucretsiz_gozcu);
    return u"sınır aşıldı: "_s + parcalar.join(u" ve "_s) + u" için ücret ödenmez"_s;
}

// The limits 12 and 15 are only wording here; the excess shown in the table arrives already
// counted in GorevOzeti. A change of the limits must therefore reach both this text and the
// service.
const QString DAYANAK =
    u"Dönem sütunlarında komisyon üyeliği + gözcülük sayısı gösterilir. Türk dili ve edebiyatı ile yabancı dil "
    u"sınavlarında yazılı ve uygulama için ayrı komisyon kurulduğundan iki üyelik ayrı sayılmıştır (OKY "
    u"md.58/2-e). Karar md.12/2-a: bir öğretim yılında bir kişiye 12'den fazla sınav komisyon üyeliği ve 15'ten "
    u"fazla sınav gözcülüğü için ücret ödenmez. "_s;
const QString YABANCI_DIL_NOTU =
    u" Aynı toplu sözleşmelerin aynı hizmet kolu md.17'si, sorumluluk sınavı kapsamındaki yabancı dil "
    u"sınavlarında yazılı ve sözlü sınav komisyon üyeliklerinin ayrı ayrı değerlendirileceğini öngörür."_s;
const QString SIRA_NOTU = u" Askı dışındaki görevler yıl içi sırasıyla sayılır. Karar md.12/2-c gereği "
                          u"yöneticilere sınav görevi için ücret ödenmez. "_s;

} // namespace

QString gorev_sayac_raporu(const veri::Veritabani& vt, qint64 /*plan_id*/, const QString& hedef)
{
    // The report covers every plan of the year, so the plan it is produced with adds nothing.
    const Kurum kurum = kurum_getir(vt);
    Belge b(kurum.antet, u"Öğretmen Sınav Görevi Sayacı"_s,
            u"%1 Öğretim Yılı — üç sınav dönemi toplamı"_s.arg(kurum.yil), true);
    // Draft terms are still counted in the table; the warning only names them, and it is left out
    // when the list is empty.
    const QStringList taslaklar = hizmet::taslak_pencereler(vt);
    if (!taslaklar.isEmpty())
        b.uyari(u"TASLAK VERİ — şu dönemlerin planı henüz müdür onayıyla kesinleşmemiştir: %1. Sayılar plan "
                u"değiştikçe değişebilir."_s.arg(taslaklar.join(u", "_s)));
    b.paragraf(u"Aşağıdaki sayılar okulun kendi kayıtlarından alınmıştır; ek ders ücreti tutarı hesaplanmamıştır. "
               u"Tahakkuk işlemleri yetkili sistemde yapılır. Görev dağılımı planlanırken önceki dönemlerin "
               u"sayaçları da dikkate alınır. Tek ders sınavı (OKY md.58/6) görevleri bağlı olduğu dönemin "
               u"sütununa dâhildir."_s,
               {.sonra = 10});
    const QList<hizmet::GorevOzeti> ozetler = hizmet::gorev_sayaclari(vt);
    QList<QVariantList> satirlar;
    for (const hizmet::GorevOzeti& o : ozetler) {
        // The cells follow the nine headings of the table: two for the person, three for the
        // terms, three totals and the status. A new column needs a cell here, a heading and a
        // width.
        QVariantList satir = {o.ad, o.brans};
        for (const QString& kod : PENCERE_KODLARI)
            satir << pencere_hucresi(o, kod);
        satir << o.komisyon << o.gozcu << o.toplam << odeme_durumu(o);
        satirlar.append(satir);
    }
    // The nine widths add up to 100, in the order of the headings.
    b.tablo({u"Adı Soyadı"_s, u"Branşı"_s, u"Eylül"_s, u"Şubat"_s, u"Haziran"_s, u"Komisyon"_s, u"Gözcülük"_s,
             u"Toplam"_s, u"Durum"_s},
            satirlar, {20, 15, 7, 7, 7, 8, 8, 7, 21});
    // With no duties the table is still added, without rows, and this paragraph after it says how
    // it gets filled.
    if (ozetler.isEmpty())
        b.paragraf(u"Henüz görevlendirme yapılmamıştır. Sınav Planı adımında planı üretip kaydettikten sonra bu "
                   u"rapor dolacaktır."_s,
                   {.sonra = 8});
    b.dayanak_notu(DAYANAK + TOPLU_SOZLESME_NOTU + YABANCI_DIL_NOTU + SIRA_NOTU + ALTBILGI_NOTU);
    b.imza_blogu(imzacilar(kurum));
    return b.kaydet(hedef);
}

} // namespace evrak
