/*
 * Runs in one of two modes, decided by whether ozet_ holds a value: the list of stored records, or
 * the preview of a report. onizle reads the chosen file in the background and onizleme_geldi keeps
 * the resulting summary; onayla then applies it, while onizlemeyi_kapat drops it and loads the
 * list again. Both modes convert their data to SorumlulukSatiri and go through satirlari_goster
 * into the same table, which suzgecleri_uygula narrows. kipi_ayarla has to follow each change of
 * ozet_, or the buttons no longer match the mode.
 */
#include "arayuz/sayfalar/sorumluluk.h"

#include "arayuz/bilesenler.h"
#include "arayuz/girdiler.h"
#include "arayuz/sayfalar/personel.h"
#include "arayuz/sayfalar/sayfa_ortak.h"
#include "arayuz/tablo.h"
#include "arayuz/uygulama.h"
#include "cekirdek/metin.h"
#include "veri/hizmet/hizmet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace arayuz::sayfalar {

namespace {

const QString KAYITLI = u"kayitli"_s;
const QString BUTUN_SATIRLAR = u"Bütün satırlar"_s;
const QString YALNIZ_YENI = u"Yalnız yeni"_s;
const QString YALNIZ_DEGISEN = u"Yalnız değişen"_s;
const QString OKUMA_BASLIGI = u"Sorumluluk raporu okunamadı"_s;
// Below this the list shows too few rows to work with; the page scrolls instead.
constexpr int LISTE_EN_AZ = 300;

// The table's columns, key, background and filter all read rows through this, so the table must be
// loaded with SorumlulukSatiri rows and no others.
const SorumlulukSatiri& satir_kaydi(const Satir& s)
{
    return kayit<SorumlulukSatiri>(s);
}

// Only new and changed preview rows get a colour. Unchanged rows and those of the stored list get
// an empty string.
QString zemin(const Satir& s)
{
    const QString& eylem = satir_kaydi(s).eylem;
    if (eylem == u"eklenecek")
        return RENK[u"basari_zemin"];
    if (eylem == u"guncellenecek")
        return RENK[u"uyari_zemin"];
    return {};
}

QList<Sutun> sutunlar()
{
    // Builds the getter of a plain text column from a pointer to the member. The pointer is
    // captured by value, so the getter stays valid after this function returns.
    auto alan = [](QString SorumlulukSatiri::*uye) {
        return [uye](const Satir& s) -> QVariant { return satir_kaydi(s).*uye; };
    };
    Sutun duzey{u"Düzey"_s, alan(&SorumlulukSatiri::duzey), 70, u"sag"_s};
    // Only the displayed text is translated; eylem keeps its raw value, which zemin and
    // suzgecleri_uygula compare.
    Sutun durum{u"Durum"_s, [](const Satir& s) -> QVariant { return onizleme_adi(satir_kaydi(s).eylem); }};
    durum.uzat = true;
    return {{u"Okul no"_s, alan(&SorumlulukSatiri::no), 100}, {u"Adı Soyadı"_s, alan(&SorumlulukSatiri::ad), 240},
            {u"Şube"_s, alan(&SorumlulukSatiri::sube), 90},   duzey,
            {u"Ders"_s, alan(&SorumlulukSatiri::ders), 280},  durum};
}

/// Distinct pairs of school number and section.
qsizetype ogrenci_sayisi(const QList<SorumlulukSatiri>& satirlar)
{
    // A student with three courses has three rows but counts once, while one number found in two
    // sections counts twice.
    std::set<std::pair<QString, QString>> ogrenciler;
    for (const SorumlulukSatiri& s : satirlar)
        ogrenciler.emplace(s.no, s.sube);
    return static_cast<qsizetype>(ogrenciler.size());
}

QList<SorumlulukSatiri> kayit_satirlari(const QList<cekirdek::SorumlulukKaydi>& kayitlar)
{
    // The service orders by course name in byte order, which the planner relies on; shown that
    // way, İngilizce would follow Tarih. Sorted stably, level and number stay in order per course.
    std::vector<std::pair<cekirdek::SiralamaAnahtari, const cekirdek::SorumlulukKaydi*>> sirali;
    sirali.reserve(kayitlar.size());
    // The sort key is computed once per record instead of at each comparison. The stored pointers
    // refer into kayitlar, which must stay unchanged until the rows are built.
    for (const cekirdek::SorumlulukKaydi& k : kayitlar)
        sirali.emplace_back(cekirdek::siralama_anahtari(k.ders_adi), &k);
    // Only the keys are compared. Comparing whole pairs would settle equal keys by pointer value
    // rather than leave them in the order received.
    std::stable_sort(sirali.begin(), sirali.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<SorumlulukSatiri> satirlar;
    satirlar.reserve(kayitlar.size());
    // The size before each append becomes the row's anahtar, so the keys run 0, 1, 2 in the order
    // shown, not in the order of the service.
    for (const auto& [anahtar, k] : sirali)
        satirlar.append({static_cast<int>(satirlar.size()), k->okul_no, k->ad_soyad, k->sube,
                         QString::number(k->sinif_duzeyi), k->ders_adi, KAYITLI});
    return satirlar;
}

QList<SorumlulukSatiri> onizleme_satirlari(const QList<QStringList>& ozet_satirlari)
{
    QList<SorumlulukSatiri> satirlar;
    satirlar.reserve(ozet_satirlari.size());
    // The columns must come as number, name, section, level, course and action. value() gives an
    // empty text for a missing column, so a short row does not read past its end.
    for (const QStringList& s : ozet_satirlari)
        satirlar.append({static_cast<int>(satirlar.size()), s.value(0), s.value(1), s.value(2), s.value(3), s.value(4),
                         s.value(5)});
    return satirlar;
}

QString rapor_sor(QWidget* ust)
{
    return rapor_dosyasi_sor(ust, u"e-Okul sorumluluk raporu"_s, u"e-Okul dosyası (*.xlsx *.xls *.csv)"_s);
}

} // namespace

QString onizleme_adi(const QString& eylem)
{
    if (eylem == u"eklenecek")
        return u"yeni"_s;
    if (eylem == u"guncellenecek")
        return u"değişen"_s;
    if (eylem == u"degismedi")
        return u"aynı"_s;
    if (eylem == KAYITLI)
        return u"kayıtlı"_s;
    return eylem;
}

SorumlulukSayfasi::SorumlulukSayfasi(Uygulama& uyg_) : Sayfa(uyg_), dosya_sor([this] { return rapor_sor(this); })
{
    QVBoxLayout* icerik = kaydirilan_duzen(duzen);
    icerik->addWidget(rapor_karti());
    QWidget* liste = liste_karti();
    liste->setMinimumHeight(LISTE_EN_AZ);
    icerik->addWidget(liste, 1);
    // Comes last because it touches the buttons made by rapor_karti and the action filter made by
    // liste_karti. The records are not loaded here but in goster.
    kipi_ayarla();
}

QWidget* SorumlulukSayfasi::rapor_karti()
{
    auto* kart = new Kart(u"e-Okul sorumluluk raporu (OOK12001R010 — Sorumluluk Sınavına Girecek Öğrenci Listesi)"_s,
                          u"Hangi öğrencinin hangi derslerden sorumlu olduğu bu rapordan okunur. Rapor okulun "
                          u"tamamını kapsıyorsa dosyada bulunmayan aktif kayıtlar pasife alınır; kısmi liste "
                          u"aktarıyorsanız aşağıdaki kutuyu kaldırın."_s);
    kart->baslik_etiketi()->setWordWrap(true);
    kart->ekle(new Serit(RAPOR_YONERGESI, SeritTuru::Bilgi));
    onizle_dugmesi_ = dugme(u"Rapor seç ve önizle"_s, u"ana"_s, u"yukle"_s, {}, [this] { onizle(); });
    onay_dugmesi_ = dugme(u"Önizlemeyi onayla"_s, {}, u"onay"_s, {}, [this] { onayla(); });
    kapat_dugmesi_ = dugme(u"Önizlemeyi kapat"_s, u"metin"_s, {}, {}, [this] { onizlemeyi_kapat(); });
    tam_liste_ = new QCheckBox(u"Bu rapor okulun tam listesidir"_s);
    tam_liste_->setChecked(true);
    // A flow, so that the check box moves under the buttons in a narrow window.
    kart->ekle(akis({onizle_dugmesi_, onay_dugmesi_, kapat_dugmesi_, tam_liste_}, 8));
    cipler_ = cip_satiri();
    kart->ekle(cipler_);
    uyari_ = new Serit({}, SeritTuru::Uyari);
    kart->ekle(uyari_);
    return kart;
}

QWidget* SorumlulukSayfasi::liste_karti()
{
    auto* kart = new Kart;
    auto* arama = new AramaKutusu(u"Numara, ad, şube ya da ders ara…"_s);
    arama_kutusu = arama;
    sube_ = secim_kutusu({BUTUN_SUBELER});
    eylem_ = secim_kutusu({BUTUN_SATIRLAR, YALNIZ_YENI, YALNIZ_DEGISEN});
    sayac_ = etiket({}, u"Soluk"_s);
    kart->ekle(yatay({arama, sube_, eylem_, 1, sayac_}));
    TabloSecenekleri secenekler;
    // The key is the row's position in the current load, so it identifies a row only until the
    // next satirlari_goster.
    secenekler.islevler.anahtar = [](const Satir& s) -> QVariant { return satir_kaydi(s).anahtar; };
    secenekler.islevler.zemin = zemin;
    secenekler.bos_metin = u"Sorumluluk kaydı yok. Yukarıdan e-Okul raporunu içe aktarın."_s;
    tablo_ = new Tablo(sutunlar(), secenekler);
    tablo_->aramaya_bagla(arama);
    kart->ekle(tablo_, 1);
    // Connected only now, when the table and the counter exist, because suzgecleri_uygula uses
    // both.
    connect(sube_, &QComboBox::currentIndexChanged, this, [this] { suzgecleri_uygula(); });
    connect(eylem_, &QComboBox::currentIndexChanged, this, [this] { suzgecleri_uygula(); });
    return kart;
}

void SorumlulukSayfasi::goster()
{
    if (!onizlemede_mi())
        kayitlari_yukle();
}

void SorumlulukSayfasi::kayitlari_yukle()
{
    const QList<SorumlulukSatiri> satirlar = kayit_satirlari(hizmet::sorumluluk_kayitlari(vt));
    satirlari_goster(satirlar);
    // With no records the chips are removed instead of showing counts of zero.
    if (satirlar.isEmpty()) {
        cipleri_yaz(cipler_, {});
        return;
    }
    cipleri_yaz(cipler_, {{u"Kayıtlı %1 sorumluluk kaydı"_s.arg(satirlar.size()), {}},
                          {u"%1 öğrenci"_s.arg(ogrenci_sayisi(satirlar)), {}}});
}

void SorumlulukSayfasi::satirlari_goster(const QList<SorumlulukSatiri>& satirlar)
{
    QStringList subeler;
    for (const SorumlulukSatiri& s : satirlar)
        subeler.append(s.sube);
    // Repeated sections are fine here, since subeleri_sirala keeps one of each.
    sube_suzgecini_doldur(sube_, subeleri_sirala(subeler));
    // The namespace is spelled out because the parameter hides the function of the same name.
    tablo_->yukle(arayuz::satirlar(satirlar), false);
    // The section filter was refilled with its signals blocked and may have fallen back to all
    // sections, so the condition and the counter are renewed by hand.
    suzgecleri_uygula();
}

void SorumlulukSayfasi::suzgecleri_uygula()
{
    const QString sube = secili_sube(sube_);
    QString eylem;
    if (eylem_->currentText() == YALNIZ_YENI)
        eylem = u"eklenecek"_s;
    else if (eylem_->currentText() == YALNIZ_DEGISEN)
        eylem = u"guncellenecek"_s;
    // An empty text means no restriction, and both conditions must hold: 9/A with YALNIZ_YENI
    // leaves the rows of 9/A whose eylem is eklenecek. The texts are captured by value so that the
    // condition does not depend on this method's locals.
    tablo_->kosulu_ayarla([sube, eylem](const Satir& s) {
        const SorumlulukSatiri& k = satir_kaydi(s);
        return (sube.isEmpty() || k.sube == sube) && (eylem.isEmpty() || k.eylem == eylem);
    });
    // Has to follow kosulu_ayarla, because it counts the rows left visible by the new condition.
    sayac_->setText(sayac_metni(tablo_->gorunen_satirlar().size(), tablo_->model()->rowCount(), u"satır"_s));
}

void SorumlulukSayfasi::kipi_ayarla()
{
    const bool onizleme = onizlemede_mi();
    onay_dugmesi_->setEnabled(onizleme);
    kapat_dugmesi_->setVisible(onizleme);
    // Stored rows all carry KAYITLI, so outside a preview the new and changed choices would match
    // nothing.
    eylem_->setVisible(onizleme);
    if (!onizleme)
        uyari_->hide();
}

void SorumlulukSayfasi::onizle()
{
    // The overlay already swallows clicks; this also covers a click queued before it opened.
    if (okunuyor_)
        return;
    const QString yol = dosya_sor();
    if (yol.isEmpty())
        return;
    // Set only after a file was chosen, so cancelling the dialog leaves the button usable. The
    // success and the error callback both clear it and close the overlay.
    okunuyor_ = true;
    uyg.mesgul_ac(u"Sorumluluk raporu okunuyor…"_s);
    // The job keeps its own copy of the database object (a path), so a window closed meanwhile
    // leaves it nothing dangling.
    arka_planda(
        this, [vt_ = vt, yol] { return hizmet::sorumluluk_onizle(vt_, yol); },
        [this](hizmet::AktarimOzeti ozet) { onizleme_geldi(std::move(ozet)); },
        [this](const std::exception_ptr& hata) {
            // ozet_ is left alone on failure, so the list or an earlier preview stays on screen.
            okunuyor_ = false;
            uyg.mesgul_kapat();
            is_hatasini_goster(*this, OKUMA_BASLIGI, hata);
        });
}

void SorumlulukSayfasi::onizleme_geldi(hizmet::AktarimOzeti ozet)
{
    okunuyor_ = false;
    uyg.mesgul_kapat();
    ozet_ = std::move(ozet);
    // Read from ozet_, since the parameter has just been moved from.
    const QList<SorumlulukSatiri> satirlar = onizleme_satirlari(ozet_->satirlar);
    satirlari_goster(satirlar);
    cipleri_yaz(cipler_, {{u"%1 kayıt"_s.arg(ozet_->toplam()), {}},
                          {u"%1 öğrenci"_s.arg(ogrenci_sayisi(satirlar)), {}},
                          {u"+%1 yeni"_s.arg(ozet_->eklenen), u"basari"_s},
                          {u"~%1 değişen"_s.arg(ozet_->guncellenen), u"uyari"_s},
                          {u"−%1 düşecek"_s.arg(ozet_->cikan), ozet_->cikan > 0 ? u"engel"_s : QString()}});
    uyari_->ayarla(ozet_->uyarilar.join(u'\n'));
    kipi_ayarla();
}

void SorumlulukSayfasi::onizlemeyi_kapat()
{
    ozet_.reset();
    // The filter is about to be hidden. Left on new or changed, it would go on hiding every stored
    // row with no visible control to undo it.
    eylem_->setCurrentIndex(0);
    kipi_ayarla();
    kayitlari_yukle();
}

void SorumlulukSayfasi::onayla()
{
    if (!ozet_)
        return;
    // Read once before the question, so that the text the user agrees to and the call to the
    // service use the same choice.
    const bool tam_liste = tam_liste_->isChecked();
    QString ek;
    // With the box ticked and 4 records missing from the file, the question gains a line saying
    // that 4 active records will be made passive. With it unticked or none missing, the line is
    // left out.
    if (tam_liste && ozet_->cikan > 0)
        ek = u"\n\nDosyada bulunmayan %1 aktif kayıt pasife alınacak."_s.arg(ozet_->cikan);
    if (!ileti().soru(u"Sorumluluk kayıtlarını güncelle"_s,
                      u"%1 kayıt işlenecek.%2\n\nDevam edilsin mi?"_s.arg(ozet_->toplam()).arg(ek), u"Onayla"_s,
                      u"Vazgeç"_s))
        return;
    try {
        hizmet::sorumluluk_onayla(vt, ozet_->aktarim_id, tam_liste);
    } catch (const hizmet::HizmetHatasi& h) {
        // Returning here keeps ozet_, so the preview stays open and can be confirmed again or
        // closed.
        hata(u"Onay verilemedi"_s, h);
        return;
    }
    onizlemeyi_kapat();
    bildir(u"Sorumluluk kayıtları güncellendi."_s);
}

} // namespace arayuz::sayfalar
