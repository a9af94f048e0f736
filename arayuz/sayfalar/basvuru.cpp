/*
 * Builds the page where students are marked, an announcement is kept and application decisions are
 * taken for one of three windows. kod_ names the chosen window; goster and pencere_secildi set it,
 * and tazele rereads the data for it and loads the same rows into the marks and decision tables.
 * Mark changes from a clicked box or a selection meet in isaretleri_uygula, which stores them
 * through the service, calls tazele and offers an undo through geri_al. The filter controls leave
 * the data alone: they set a condition on the marks table and rewrite the counter.
 */
#include "arayuz/sayfalar/basvuru.h"

#include "arayuz/bilesenler.h"
#include "arayuz/girdiler.h"
#include "arayuz/kayit_pencereleri.h"
#include "arayuz/sayfalar/basvuru_ic.h"
#include "arayuz/sayfalar/sayfa_ortak.h"
#include "arayuz/tablo.h"
#include "arayuz/uygulama.h"
#include "cekirdek/takvim.h"
#include "veri/hizmet/hizmet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace arayuz::sayfalar {

// A position in this list is also the position in the pencere_ box, which ust_kart fills in this
// order; goster and pencere_secildi translate between the two by index.
const QStringList PENCERE_KODLARI = {u"P1"_s, u"P2"_s, u"P3"_s};
// The order matches the first two columns of isaret_sutunlari, because kutu_tiklandi uses the
// column number as an index here.
const QStringList ISARET_ALANLARI = {u"mezun_olamayan"_s, u"devamsizlik_tebligati"_s};

QString isaret_adi(const QString& alan)
{
    if (alan == u"mezun_olamayan")
        return u"beklemeli (mezun olamayan 12. sınıf)"_s;
    return u"devamsızlık tebligatı"_s;
}

namespace basvuru_ic {

// The result refers into the row and must not outlive it.
const hizmet::BasvuruSatiri& basvuru(const Satir& s)
{
    return kayit<hizmet::BasvuruSatiri>(s);
}

QString ozet_zemini(const Satir& s)
{
    const hizmet::BasvuruSatiri& b = basvuru(s);
    // Unmarked students get no colour. Among the marked, an old mark or an open decision is tested
    // first, so an old mark shows the warning colour even when the summary begins with
    // "Başvurmadı".
    if (!b.bayrakli_mi)
        return {};
    if (b.eski_isaret_mi || b.ozet == u"KARAR BEKLİYOR")
        return RENK[u"uyari_zemin"];
    if (b.ozet.startsWith(u"Başvurmadı"))
        return RENK[u"engel_zemin"];
    return RENK[u"basari_zemin"];
}

Sutun metin_sutunu(const QString& baslik, QString hizmet::BasvuruSatiri::*uye, int genislik)
{
    return {baslik, [uye](const Satir& s) -> QVariant { return basvuru(s).*uye; }, genislik};
}

TabloSecenekleri tablo_secenekleri(const QString& bos_metin)
{
    TabloSecenekleri secenekler;
    // With the student id as key, a student can be recognised after a reload although the records
    // are new.
    secenekler.islevler.anahtar = [](const Satir& s) -> QVariant { return basvuru(s).ogrenci_id; };
    secenekler.islevler.zemin = ozet_zemini;
    secenekler.bos_metin = bos_metin;
    secenekler.coklu_secim = true;
    return secenekler;
}

} // namespace basvuru_ic

using namespace basvuru_ic;

namespace {

// Used in the sort key when the class level is missing, so that such students come after class 12.
constexpr int DUZEYSIZ = 99;
// Below this the tables show too few rows to work with; the page scrolls instead.
constexpr int SEKME_EN_AZ = 440;

Sutun isaret_sutunu(const QString& baslik, bool hizmet::BasvuruIsaretleri::*uye, int genislik, const QString& ipucu)
{
    // The empty deger is not shown while onay is set: the cell has just the box, and its sort key
    // comes from the ticked state.
    Sutun s{baslik, [](const Satir&) { return QVariant(); }, genislik};
    s.onay = [uye](const Satir& satir) { return basvuru(satir).isaretler.*uye; };
    s.ipucu = [ipucu](const Satir&) { return ipucu; };
    return s;
}

// Column positions matter outside this list: 0 and 1 are the mark boxes kutu_tiklandi expects, and
// 4 is Şube, the starting sort column in isaret_sekmesi. Moving one of them means changing those
// places too.
QList<Sutun> isaret_sutunlari()
{
    Sutun sube = metin_sutunu(u"Şube"_s, &hizmet::BasvuruSatiri::sube, 80);
    // Marked students first, then by class level, section and name.
    sube.siralama = [](const Satir& s) -> QVariant {
        const hizmet::BasvuruSatiri& b = basvuru(s);
        // Compared member by member: a marked student in class 12 gives {0, 12, …} and precedes an
        // unmarked one in class 9 with {1, 9, …}. Within a class the section decides, then the
        // name.
        return QVariantList{b.bayrakli_mi ? 0 : 1, b.sinif.value_or(DUZEYSIZ), b.sube, b.ad_soyad};
    };
    Sutun ders{u"Ders"_s, [](const Satir& s) -> QVariant { return basvuru(s).ders_sayisi; }, 60, u"sag"_s};
    ders.ipucu = [](const Satir&) { return u"Aktif sorumluluk kaydı sayısı"_s; };
    Sutun yil{u"İşaret yılı"_s,
              [](const Satir& s) -> QVariant {
                  const hizmet::BasvuruSatiri& b = basvuru(s);
                  return b.bayrakli_mi ? b.isaret_yili : QString();
              },
              110};
    Sutun ozet = metin_sutunu(u"Bu dönem başvuru"_s, &hizmet::BasvuruSatiri::ozet, 120);
    ozet.uzat = true;
    return {isaret_sutunu(u"Beklemeli"_s, &hizmet::BasvuruIsaretleri::mezun_olamayan_mi, 96,
                          u"Mezun olamayan 12. sınıf öğrencisi (OKY md.58/2-d)"_s),
            isaret_sutunu(u"Devamsız"_s, &hizmet::BasvuruIsaretleri::devamsizlik_tebligati_mi, 92,
                          u"Devamsızlık tebligatı yapıldı (OKY md.58/2-d)"_s),
            metin_sutunu(u"Okul no"_s, &hizmet::BasvuruSatiri::okul_no, 90),
            metin_sutunu(u"Adı Soyadı"_s, &hizmet::BasvuruSatiri::ad_soyad, 230),
            sube,
            ders,
            yil,
            ozet};
}

QList<hizmet::BasvuruSatiri> basvuru_satirlari(const QList<Satir>& satirlar)
{
    QList<hizmet::BasvuruSatiri> sonuc;
    for (const Satir& s : satirlar)
        sonuc.append(basvuru(s));
    return sonuc;
}

QString klasor_sec(QWidget* ust, const QString& baslangic)
{
    // Gives an empty string when the user cancels. The constructor puts this behind klasor_sor, so
    // the folder question can be answered by another function.
    return QFileDialog::getExistingDirectory(ust, u"Belgelerin kaydedileceği klasör"_s, baslangic);
}

} // namespace

BasvuruSayfasi::BasvuruSayfasi(Uygulama& uyg_)
    : Sayfa(uyg_), klasor_sor([this](const QString& baslangic) { return klasor_sec(this, baslangic); })
{
    QVBoxLayout* icerik = kaydirilan_duzen(duzen);
    icerik->addWidget(ust_kart());
    sekmeler_ = new QTabWidget;
    sekmeler_->setMinimumHeight(SEKME_EN_AZ);
    // Tab positions are used as numbers elsewhere: 0 by the button on eski_serit_, 1 and 2 by
    // kisayol_kaydet.
    sekmeler_->addTab(isaret_sekmesi(), u"1. Beklemeli ve devamsız işaretleri"_s);
    sekmeler_->addTab(duyuru_sekmesi(), u"2. Duyuru"_s);
    sekmeler_->addTab(karar_sekmesi(), u"3. Başvuru kararları"_s);
    icerik->addWidget(sekmeler_, 1);
}

QWidget* BasvuruSayfasi::ust_kart()
{
    auto* kart = new Kart;
    pencere_ = secim_kutusu();
    for (const QString& kod : PENCERE_KODLARI)
        pencere_->addItem(cekirdek::pencere_adi(kod));
    // Connected after the items are added: adding the first item to an empty box makes it current,
    // and pencere_secildi would then call tazele before the tables exist.
    connect(pencere_, &QComboBox::currentIndexChanged, this, &BasvuruSayfasi::pencere_secildi);
    kart->ekle(yatay({new QLabel(u"Dönem"_s), pencere_, 1}));
    cipler_ = cip_satiri();
    kart->ekle(cipler_);
    eski_serit_ = new Serit({}, SeritTuru::Uyari);
    eski_serit_->dugme_ekle(u"Bu öğrencileri göster"_s, [this] {
        sekmeler_->setCurrentIndex(0);
        // Ticking the box applies the filter through its toggled signal. The other filters stay as
        // they are and still narrow the result.
        eski_isaretler_->setChecked(true);
    });
    kart->ekle(eski_serit_);
    return kart;
}

QWidget* BasvuruSayfasi::isaret_sekmesi()
{
    auto* kart = new Kart({}, {}, nullptr, QMargins(16, 14, 16, 12));
    kart->ekle(soluk(u"Okuldan mezun olamayan 12. sınıf öğrencileri ile devamsızlık tebligatı yapıldığı hâlde okula "
                     u"ya da sınavlara katılımları sağlanamayan öğrenciler plana ancak yazılı başvuruyla girer (OKY "
                     u"md.58/2-d). e-Okul raporu bu ayrımı taşımaz; işaret burada konur ve öğretim yılı boyunca "
                     u"geçerlidir. Kutucuğa tıklamak hemen kaydeder."_s,
                     true));
    isaret_arama_ = new AramaKutusu(u"Numara, ad ya da şube ara…"_s);
    arama_kutusu = isaret_arama_;
    sube_ = secim_kutusu({BUTUN_SUBELER});
    yalniz_12_ = new QCheckBox(u"Yalnız 12. sınıflar"_s);
    yalniz_isaretli_ = new QCheckBox(u"Yalnız işaretliler"_s);
    eski_isaretler_ = new QCheckBox(u"Önceki yıldan kalan işaretler"_s);
    isaret_sayaci_ = etiket({}, u"Soluk"_s);
    // Flows, so that filters and buttons wrap instead of being cut in a narrow window.
    kart->ekle(akis({isaret_arama_, sube_, yalniz_12_, yalniz_isaretli_, eski_isaretler_, isaret_sayaci_}));

    TabloSecenekleri secenekler =
        tablo_secenekleri(u"Aktif sorumluluk kaydı olan öğrenci yok. Önce e-Okul sorumluluk raporunu içe aktarın."_s);
    secenekler.islevler.kalin = [](const Satir& s) { return basvuru(s).bayrakli_mi; };
    secenekler.siralama = std::pair{4, Qt::AscendingOrder};
    isaret_tablosu_ = new Tablo(isaret_sutunlari(), secenekler);
    isaret_tablosu_->aramaya_bagla(isaret_arama_);
    kart->ekle(isaret_tablosu_, 1);
    kart->ekle(
        akis({soluk(u"Seçilenler:"_s, false),
              dugme(u"Beklemeli işaretle"_s, {}, u"onay"_s, {}, [this] { secilenleri_isaretle(ISARET_ALANLARI[0]); }),
              dugme(u"Devamsız işaretle"_s, {}, u"onay"_s, {}, [this] { secilenleri_isaretle(ISARET_ALANLARI[1]); }),
              dugme(u"İşaretleri kaldır"_s, {}, u"kapat"_s, {}, [this] { isaretleri_kaldir(); }),
              dugme(u"Numara listesiyle işaretle…"_s, {}, u"liste"_s, {}, [this] { numara_listesi(); })}));

    // Connected after the table's own search link, so the counter sees the new view.
    connect(isaret_arama_, &AramaKutusu::degisti, this, [this] { isaret_sayacini_yaz(); });
    connect(sube_, &QComboBox::currentIndexChanged, this, [this] { isaret_suzgecini_uygula(); });
    for (QCheckBox* kutu : {yalniz_12_, yalniz_isaretli_, eski_isaretler_})
        connect(kutu, &QCheckBox::toggled, this, [this] { isaret_suzgecini_uygula(); });
    connect(isaret_tablosu_, &Tablo::onay_degisti, this,
            [this](const Satir& s, int sutun, bool durum) { kutu_tiklandi(basvuru(s), sutun, durum); });
    return kart;
}

void BasvuruSayfasi::goster()
{
    // The default window is picked while kod_ is empty; later showings keep the user's choice. For
    // a code not in the list indexOf gives -1, which max turns into 0, so P1 is chosen.
    if (kod_.isEmpty()) {
        const qsizetype sira = std::max<qsizetype>(0, PENCERE_KODLARI.indexOf(hizmet::varsayilan_pencere(vt)));
        // Without the blocker a changed index would run pencere_secildi and load everything twice,
        // once there and once below.
        const QSignalBlocker engel(pencere_);
        pencere_->setCurrentIndex(static_cast<int>(sira));
        kod_ = PENCERE_KODLARI[sira];
    }
    tazele(true);
}

void BasvuruSayfasi::pencere_secildi(int sira)
{
    // The box reports -1 when nothing is selected, which is no index into the code list.
    if (sira < 0)
        return;
    kod_ = PENCERE_KODLARI[sira];
    tazele(true);
}

void BasvuruSayfasi::tazele(bool duyuru_ile)
{
    // The announcement comes first because the strip and the chips below depend on duyuru_. With
    // duyuru_ile false and an announcement present, the record and the count line are reread but
    // the tab is not filled again.
    if (duyuru_ile || !duyuru_) {
        duyuru_sekmesini_doldur();
    } else {
        duyuru_ = hizmet::duyuru_getir(vt, kod_);
        evrak_ozetini_yaz();
    }
    satirlar_ = hizmet::basvuru_tablosu(vt, kod_);
    QStringList subeler;
    for (const hizmet::BasvuruSatiri& s : satirlar_)
        subeler.append(s.sube);
    sube_suzgecini_doldur(sube_, subeleri_sirala(subeler));
    const QList<Satir> satirlar = arayuz::satirlar(satirlar_);
    isaret_tablosu_->yukle(satirlar);
    karar_tablosu_->yukle(satirlar);
    // New rows and a refilled section box can both change what the filter lets through, so the
    // condition and the counter are renewed after them.
    isaret_suzgecini_uygula();
    secimi_forma_al();
    duyurusuz_serit_->setVisible(!duyuru_);
    cipleri_yenile();
    eski_serit_->ayarla(hizmet::isaret_tazeligi_uyarisi(vt), SeritTuru::Uyari);
}

void BasvuruSayfasi::evrak_ozetini_yaz()
{
    evrak_ozeti_->setText(
        u"Plan dışı tutanağına girecek öğrenci: %1"_s.arg(hizmet::plan_disi_birakilanlar(vt, kod_).size()));
}

void BasvuruSayfasi::cipleri_yenile()
{
    // A student with both marks counts once in isaretli and once in each kind, so 10 marked may
    // split into 7 and 5. bekleyen counts marked students without a basvuru_durumu, while
    // plan_disi goes by how the summary begins.
    int isaretli = 0, beklemeli = 0, devamsiz = 0, bekleyen = 0, plan_disi = 0;
    for (const hizmet::BasvuruSatiri& s : satirlar_) {
        if (!s.bayrakli_mi)
            continue;
        ++isaretli;
        beklemeli += s.isaretler.mezun_olamayan_mi ? 1 : 0;
        devamsiz += s.isaretler.devamsizlik_tebligati_mi ? 1 : 0;
        bekleyen += s.basvuru_durumu ? 0 : 1;
        plan_disi += s.ozet.startsWith(u"Başvurmadı") ? 1 : 0;
    }
    QList<CipTanimi> cipler{
        {u"İşaretli öğrenci: %1 (beklemeli %2, devamsız %3)"_s.arg(isaretli).arg(beklemeli).arg(devamsiz), {}}};
    if (duyuru_)
        cipler.append(
            {u"Duyuru kayıtlı • son başvuru %1"_s.arg(cekirdek::tarih_yaz(duyuru_->basvuru_son_gunu)), u"basari"_s});
    else
        cipler.append({u"Bu dönem için duyuru kaydedilmedi"_s, u"uyari"_s});
    if (isaretli > 0) {
        cipler.append({u"Karar bekleyen: %1"_s.arg(bekleyen), bekleyen > 0 ? u"uyari"_s : u"basari"_s});
        cipler.append({u"Plan dışı: %1"_s.arg(plan_disi), plan_disi > 0 ? u"engel"_s : QString()});
    }
    cipleri_yaz(cipler_, cipler);
}

void BasvuruSayfasi::isaret_suzgecini_uygula()
{
    const QString sube = secili_sube(sube_);
    const bool yalniz_12 = yalniz_12_->isChecked();
    const bool isaretli = yalniz_isaretli_->isChecked();
    const bool eski = eski_isaretler_->isChecked();
    // The lambda holds copies of the control states, so each control has to call this method again
    // when it changes. The tests add up: with a section and class 12 both chosen a student must
    // meet both, and one without a class level fails the class test.
    isaret_tablosu_->kosulu_ayarla([=](const Satir& s) {
        const hizmet::BasvuruSatiri& b = basvuru(s);
        return (sube.isEmpty() || b.sube == sube) && (!yalniz_12 || b.sinif == 12) && (!isaretli || b.bayrakli_mi) &&
               (!eski || b.eski_isaret_mi);
    });
    isaret_sayacini_yaz();
}

void BasvuruSayfasi::isaret_sayacini_yaz()
{
    isaret_sayaci_->setText(
        sayac_metni(isaret_tablosu_->gorunen_satirlar().size(), isaret_tablosu_->model()->rowCount(), u"öğrenci"_s));
}

void BasvuruSayfasi::isaretleri_uygula(const QList<hizmet::BasvuruSatiri>& satirlar,
                                       const hizmet::IsaretDegisikligi& degisiklik, const QString& bildiri)
{
    // Old marks are collected per student before the service writes, because the undo must give
    // each student back their own former pair.
    QList<QPair<qint64, hizmet::BasvuruIsaretleri>> eskiler;
    QList<qint64> kimlikler;
    for (const hizmet::BasvuruSatiri& s : satirlar) {
        eskiler.append({s.ogrenci_id, s.isaretler});
        kimlikler.append(s.ogrenci_id);
    }
    int degisen = 0;
    try {
        // If the service throws, the error is shown and the method ends with neither a reload nor
        // an undo offer.
        degisen = hizmet::ogrenci_bayraklarini_toplu_guncelle(vt, kimlikler, degisiklik);
    } catch (const hizmet::HizmetHatasi& h) {
        hata(u"İşaret kaydedilemedi"_s, h);
        return;
    }
    tazele(false);
    // Undo is offered when the service counts at least one change. The lambda copies eskiler
    // because the button is pressed after this method has returned.
    if (degisen > 0)
        bildir(bildiri, u"Geri al"_s, [this, eskiler] { geri_al(eskiler); });
    else
        bildir(u"Değişen işaret yok."_s);
}

void BasvuruSayfasi::geri_al(const QList<QPair<qint64, hizmet::BasvuruIsaretleri>>& eskiler)
{
    int donen = 0;
    // Former marks can differ between students, so they are written back one at a time. A failure
    // stops the loop but keeps what went before: if the third of five fails, donen is 2 and the
    // reload shows those two restored.
    for (const auto& [kimlik, isaretler] : eskiler) {
        try {
            hizmet::ogrenci_bayrak_guncelle(vt, kimlik, isaretler);
        } catch (const hizmet::HizmetHatasi& h) {
            tazele(false);
            hata(u"Geri alınamadı"_s, kismi_ileti(h, donen, u"öğrencinin işareti döndü"_s));
            return;
        }
        ++donen;
    }
    tazele(false);
    bildir(u"İşaretler eski hâline döndü."_s);
}

void BasvuruSayfasi::kutu_tiklandi(const hizmet::BasvuruSatiri& satir, int sutun, bool durum)
{
    // Columns from 2 on hold no mark; the check also keeps the index into ISARET_ALANLARI within
    // its two entries.
    if (sutun > 1)
        return;
    hizmet::IsaretDegisikligi degisiklik;
    (sutun == 0 ? degisiklik.mezun_olamayan_mi : degisiklik.devamsizlik_tebligati_mi) = durum;
    const QString ad = isaret_adi(ISARET_ALANLARI[sutun]);
    // The three-argument arg() fills all places in one pass, so a "%1" inside a name would not be
    // taken for a place marker.
    const QString bildiri = durum ? u"%1 %2: %3 işaretlendi."_s.arg(satir.okul_no, satir.ad_soyad, ad)
                                  : u"%1 %2: %3 işareti kaldırıldı."_s.arg(satir.okul_no, satir.ad_soyad, ad);
    isaretleri_uygula({satir}, degisiklik, bildiri);
}

// alan is expected to come from ISARET_ALANLARI: its first entry sets mezun_olamayan_mi, and any
// other text sets devamsizlik_tebligati_mi.
void BasvuruSayfasi::secilenleri_isaretle(const QString& alan)
{
    const QList<hizmet::BasvuruSatiri> secili = basvuru_satirlari(isaret_tablosu_->secili_satirlar());
    if (secili.isEmpty()) {
        ileti().uyari(u"Seçim yok"_s, u"Tablodan öğrenci seçin (Ctrl ya da Shift ile birden çok satır seçilebilir)."_s);
        return;
    }
    hizmet::IsaretDegisikligi degisiklik;
    (alan == ISARET_ALANLARI[0] ? degisiklik.mezun_olamayan_mi : degisiklik.devamsizlik_tebligati_mi) = true;
    isaretleri_uygula(secili, degisiklik,
                      u"%1 öğrenci %2 olarak işaretlendi."_s.arg(secili.size()).arg(isaret_adi(alan)));
}

void BasvuruSayfasi::isaretleri_kaldir()
{
    const QList<hizmet::BasvuruSatiri> secili = basvuru_satirlari(isaret_tablosu_->secili_satirlar());
    if (secili.isEmpty()) {
        ileti().uyari(u"Seçim yok"_s, u"İşareti kaldırılacak öğrencileri seçin."_s);
        return;
    }
    // Both marks go to false whichever of them a student has, and the undo can bring the former
    // pair back.
    isaretleri_uygula(secili, {false, false}, u"%1 öğrencinin işareti kaldırıldı."_s.arg(secili.size()));
}

void BasvuruSayfasi::numara_listesi()
{
    NumaraListesiPenceresi pencere(uyg);
    if (pencere.exec() != QDialog::Accepted)
        return;
    // This path does not go through isaretleri_uygula: the page reloads and reports the dialog's
    // own count, without an undo offer.
    tazele(false);
    bildir(u"%1 öğrencinin işareti değişti."_s.arg(pencere.degisen()));
}

void BasvuruSayfasi::kisayol_kaydet()
{
    // Nothing happens on the first tab, where a clicked box is stored at once.
    if (sekmeler_->currentIndex() == 1)
        duyuruyu_kaydet();
    else if (sekmeler_->currentIndex() == 2)
        karari_kaydet(false);
}

} // namespace arayuz::sayfalar
