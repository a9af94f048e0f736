/*
 * Builds the texts the plan page shows for its plan: the entries of the window box, the fields of
 * a calendar card and the lines about the selected session. Hall names are passed in as a map from
 * id to name, so the text functions need no database. `DonemSecimi` keeps its choices in the same
 * order as the entries of the box, so that an index of the box is also an index into
 * `secenekler_`; `doldur` must therefore replace both together.
 */
#include "arayuz/sayfalar/plan_kartlari.h"

#include "cekirdek/kurallar.h"
#include "cekirdek/takvim.h"
#include "veri/hizmet/hizmet.h"

#include <QComboBox>
#include <QDateTime>
#include <QSignalBlocker>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace arayuz::sayfalar {

const QString PLAN_TURU_EKI = u" — tek ders (58/6)"_s;

namespace {

// Levels 9 and 10 give "9/10"; a session without levels gives an empty text.
QString duzey_metni(const cekirdek::Oturum& oturum)
{
    QStringList duzeyler;
    for (int d : oturum.duzeyler)
        duzeyler.append(QString::number(d));
    return duzeyler.join(u'/');
}

QString salon_adi(const QHash<int, QString>& salon_adlari, int kimlik)
{
    return salon_adlari.value(kimlik, u"?"_s);
}

QString salon_listesi(const cekirdek::Oturum& oturum, const QHash<int, QString>& salon_adlari)
{
    QStringList adlar;
    for (int kimlik : oturum.salon_kimlikleri)
        adlar.append(salon_adi(salon_adlari, kimlik));
    return adlar.join(u", "_s);
}

} // namespace

QHash<int, QString> aktif_salon_adlari(const veri::Veritabani& vt)
{
    QHash<int, QString> adlar;
    for (const cekirdek::Salon& s : hizmet::salonlari_getir(vt))
        adlar.insert(s.kimlik, s.ad);
    return adlar;
}

QList<hizmet::TatilGunu> penceredeki_tatiller(const QList<hizmet::TatilGunu>& tatiller, const cekirdek::Pencere& aralik,
                                              bool hafta_sonu_kullan)
{
    QList<hizmet::TatilGunu> icindekiler;
    for (const hizmet::TatilGunu& t : tatiller) {
        // Both ends of the window count as inside. A holiday on a day that is not a working day is
        // left out unless the plan uses weekends, since no session could fall there anyway.
        if (t.tarih >= aralik.first && t.tarih <= aralik.second && (hafta_sonu_kullan || cekirdek::is_gunu_mu(t.tarih)))
            icindekiler.append(t);
    }
    return icindekiler;
}

QList<DonemSecenegi> donem_secenekleri(const veri::Veritabani& vt)
{
    QList<DonemSecenegi> secenekler;
    for (const QString& kod : {u"P1"_s, u"P2"_s, u"P3"_s}) {
        for (const cekirdek::PlanTuru tur : {cekirdek::PlanTuru::OLAGAN, cekirdek::PlanTuru::TEK_DERS}) {
            cekirdek::Pencere aralik;
            try {
                aralik = hizmet::pencere_araligi(vt, kod, tur);
            } catch (const hizmet::HizmetHatasi&) {
                // A window whose range cannot be computed is left out, and the loop goes on with
                // the next kind, so one failure does not empty the box.
                continue;
            }
            const QString ek = tur == cekirdek::PlanTuru::TEK_DERS ? PLAN_TURU_EKI : QString();
            // The four texts are filled in by one call, so a percent sign inside one of them is
            // not taken for a placeholder of the next.
            secenekler.append({u"%1%2  %3–%4"_s.arg(cekirdek::pencere_adi(kod), ek, cekirdek::tarih_yaz(aralik.first),
                                                    cekirdek::tarih_yaz(aralik.second)),
                               kod, tur});
        }
    }
    return secenekler;
}

void DonemSecimi::doldur(QList<DonemSecenegi> secenekler, const std::optional<hizmet::PlanAnahtari>& hedef)
{
    // Clearing and refilling the box changes its index several times; unblocked, each change would
    // reach the page as if the user had chosen another window.
    const QSignalBlocker engel(kutu_);
    secenekler_ = std::move(secenekler);
    kutu_->clear();
    for (const DonemSecenegi& s : std::as_const(secenekler_))
        kutu_->addItem(s.metin);
    const qsizetype secilecek = hedef ? sira(*hedef) : -1;
    // A target at position 3 gives 3; a missing one gives -1, which is raised to 0, the first
    // entry. An empty box has no entry 0 and takes -1.
    kutu_->setCurrentIndex(secenekler_.isEmpty() ? -1 : static_cast<int>(std::max<qsizetype>(secilecek, 0)));
}

void DonemSecimi::sec(const hizmet::PlanAnahtari& hedef)
{
    const QSignalBlocker engel(kutu_);
    if (const qsizetype i = sira(hedef); i >= 0)
        kutu_->setCurrentIndex(static_cast<int>(i));
}

std::optional<hizmet::PlanAnahtari> DonemSecimi::secili() const
{
    const int i = kutu_->currentIndex();
    // An empty box reports index -1, which must not be used to index the choices.
    if (i < 0 || i >= secenekler_.size())
        return std::nullopt;
    return hizmet::PlanAnahtari{secenekler_[i].pencere_kodu, secenekler_[i].tur};
}

qsizetype DonemSecimi::sira(const hizmet::PlanAnahtari& hedef) const
{
    for (qsizetype i = 0; i < secenekler_.size(); ++i) {
        if (secenekler_[i].pencere_kodu == hedef.first && secenekler_[i].tur == hedef.second)
            return i;
    }
    return -1;
}

KartKaydi kart_bilgisi(const cekirdek::Oturum& oturum, const QHash<int, QString>& salon_adlari,
                       const QList<QTime>& saatler)
{
    const auto [bas, son] = cekirdek::oturum_araligi(oturum);
    QList<QTime> suren;
    for (const QTime& saat : saatler) {
        const QDateTime an(oturum.tarih, saat);
        // Both comparisons are strict: a session from 09:00 to 11:00 over the rows 09:00, 10:00
        // and 11:00 keeps 10:00 alone, since it starts in the first row and is over when the last
        // begins.
        if (an > bas && an < son)
            suren.append(saat);
    }
    const QString bitis = cekirdek::saat_yaz(son.time());
    // A practical session that ends at 10:30 and runs over a later row is marked " (uyg. –10:30)";
    // one that covers no further row gets the plain mark, and other sessions get none.
    const QString isaret = oturum.oturum_turu != cekirdek::OturumTuru::UYGULAMA ? QString()
                           : suren.isEmpty()                                    ? u" (uyg.)"_s
                                                                                : u" (uyg. –%1)"_s.arg(bitis);
    const QString baslik = duzey_metni(oturum) + u' ' + oturum.ders_adi + isaret;
    const QString ogrenci = u"%1 öğrenci"_s.arg(oturum.ogrenci_sayisi());

    KartKaydi kart;
    kart.anahtar = oturum.anahtar;
    kart.baslik = baslik;
    kart.isaret = isaret;
    kart.alt = u"%1 • %2 salon"_s.arg(ogrenci).arg(oturum.salon_sayisi());
    // Only the count: a fitted week leaves a one-line card little room, and its tip says more.
    kart.kisa_alt = QString::number(oturum.ogrenci_sayisi());
    kart.kisa_isaret = isaret.isEmpty() ? QString() : u" (uyg.)"_s;
    kart.ipucu =
        QStringList{baslik,
                    u"%1 %2–%3"_s.arg(cekirdek::tarih_yaz(oturum.tarih), cekirdek::saat_yaz(oturum.saat), bitis),
                    ogrenci + u" • "_s + salon_listesi(oturum, salon_adlari)}
            .join(u'\n');
    kart.tarih = oturum.tarih;
    kart.saat = oturum.saat;
    kart.tur = cekirdek::metne(oturum.oturum_turu);
    kart.kilitli = oturum.kilitli_mi;
    kart.suren_saatler = suren;
    return kart;
}

QString secim_metni(const cekirdek::Oturum& oturum, const QList<cekirdek::Gorevlendirme>& gorevler,
                    const std::map<int, QString>& personel_adlari, const QHash<int, QString>& salon_adlari)
{
    const auto ad = [&personel_adlari](int kimlik) {
        const auto bulunan = personel_adlari.find(kimlik);
        return bulunan == personel_adlari.end() ? u"?"_s : bulunan->second;
    };

    QStringList komisyon;
    QStringList gozculer;
    for (const cekirdek::Gorevlendirme& g : gorevler) {
        // Commission members share one line, joined by commas. Every other role falls through to
        // the proctor lines below.
        if (g.rol == cekirdek::GorevRolu::KOMISYON_UYESI) {
            komisyon.append(ad(g.personel_kimligi));
            continue;
        }
        QString satir = u"  • "_s + ad(g.personel_kimligi);
        // The hall is added when the duty has one and its name is known; otherwise the line holds
        // the person alone, without a "?" for the hall.
        if (g.salon_kimligi && salon_adlari.contains(*g.salon_kimligi))
            satir += u" (%1)"_s.arg(salon_adlari.value(*g.salon_kimligi));
        gozculer.append(satir);
    }
    const auto [bas, son] = cekirdek::oturum_araligi(oturum);
    QString baslik = duzey_metni(oturum) + u' ' + oturum.ders_adi;
    if (oturum.oturum_turu == cekirdek::OturumTuru::UYGULAMA)
        baslik += u" (uygulama)"_s;
    // The three texts are filled in together, which leaves %4 as the lowest placeholder for the
    // student count in the second call.
    QStringList satirlar{
        baslik,
        u"%1 %2–%3 • %4 öğrenci"_s
            .arg(cekirdek::tarih_yaz(oturum.tarih), cekirdek::saat_yaz(oturum.saat), cekirdek::saat_yaz(son.time()))
            .arg(oturum.ogrenci_sayisi()),
        u"Salon: "_s + salon_listesi(oturum, salon_adlari),
        u"Komisyon: "_s + (komisyon.isEmpty() ? u"atanmadı"_s : komisyon.join(u", "_s)),
        u"Gözcü:"_s,
    };
    satirlar.append(gozculer.isEmpty() ? QStringList{u"  atanmadı"_s} : gozculer);
    if (oturum.kilitli_mi)
        satirlar.append({QString(), u"Kesin plan: değişiklik müdür onayıyla."_s});
    return satirlar.join(u'\n');
}

} // namespace arayuz::sayfalar
