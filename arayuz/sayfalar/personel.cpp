/*
 * Shows the staff list and updates it from an e-Okul report by way of a preview. One table serves
 * both: stored people and report rows are turned into the same PersonelGorunumu, and ozet_ holds
 * the preview while it is on display. A chosen report is read in the background and its
 * differences appear in the table; confirming starts a second background job, after which the
 * preview is closed and the stored list loaded again. is_suruyor_ lets only one of these jobs run
 * at a time. Filters, counter and buttons are refreshed after every change of the rows, as their
 * meaning depends on which kind is shown.
 */
#include "arayuz/sayfalar/personel.h"

#include "arayuz/bilesenler.h"
#include "arayuz/girdiler.h"
#include "arayuz/gunluk.h"
#include "arayuz/kayit_pencereleri.h"
#include "arayuz/sayfalar/sayfa_ortak.h"
#include "arayuz/tablo.h"
#include "arayuz/uygulama.h"
#include "veri/hizmet/personel.h"
#include "veri/hizmet/personel_yonetimi.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace arayuz::sayfalar {

const QString RAPOR_YONERGESI =
    u"Raporu e-Okul'da açın → görüntüleyicide HTML5'i seçin → dışa aktarmada Excel → SADECE VERİ seçeneğini "
    u"işaretleyin. \"Excel'e aktar\" düğmesiyle alınan biçimlendirilmiş çıktı okunamaz."_s;

// Maps the action codes of the import summary to the Turkish spelling shown on the page. A code
// without an entry is shown as it is.
const std::map<QString, QString> ONIZLEME_ADLARI = {
    {u"eklenecek"_s, u"eklenecek"_s},
    {u"guncellenecek"_s, u"güncellenecek"_s},
    {u"degismedi"_s, u"değişmedi"_s},
};

// Unchanged rows have no entry on purpose of the lookup in onizleme_satiri(): a code not found
// here leaves the row's background untouched.
const std::map<QString, QString> ONIZLEME_ZEMINI = {
    {u"eklenecek"_s, u"basari_zemin"_s},
    {u"guncellenecek"_s, u"uyari_zemin"_s},
};

namespace {

constexpr int ARAMA_KENAR_PAYI = 64;
const QString BUTUN_BRANSLAR = u"Bütün branşlar"_s;
const QStringList DURUM_SECENEKLERI = {u"Aktif ve pasif"_s, u"Yalnız aktif"_s, u"Yalnız pasif"_s};
// The values are compared with the index of the state box, so they must stay in the same order as
// DURUM_SECENEKLERI.
enum DurumSecimi { HEPSI, YALNIZ_AKTIF, YALNIZ_PASIF };

// Works for stored and previewed rows alike, since both are loaded into the table as
// PersonelGorunumu.
const PersonelGorunumu& kisi(const Satir& s)
{
    return kayit<PersonelGorunumu>(s);
}

QString deger_ya_da_kendisi(const std::map<QString, QString>& tablo, const QString& anahtar)
{
    const auto bulunan = tablo.find(anahtar);
    return bulunan == tablo.end() ? anahtar : bulunan->second;
}

// The braces fill the first five members by position, so their order in PersonelGorunumu matters
// here and in onizleme_satiri(). A person without unavailable hours gets an empty text instead of
// a zero, and inactive people get muted colours.
PersonelGorunumu liste_satiri(const hizmet::PersonelSatiri& p)
{
    PersonelGorunumu g{p.kimlik, p.ad, p.unvan, p.kadro, p.brans};
    g.durum_metni = (p.aktif_mi ? u"aktif"_s : u"pasif"_s) + u" — "_s + p.kaynak;
    g.gorev_sayisi = p.gorev_sayisi;
    g.musait_metni = p.musaitlik_sayisi > 0 ? u"%1 kayıt"_s.arg(p.musaitlik_sayisi) : QString();
    g.aktif_mi = p.aktif_mi;
    if (!p.aktif_mi) {
        g.zemin = RENK[u"pasif_zemin"];
        g.yazi_rengi = RENK[u"soluk"];
    }
    return g;
}

/// A report row of the summary: name, title, employment status, branch and action.
PersonelGorunumu onizleme_satiri(qint64 sira, const QStringList& s)
{
    // value() gives an empty string past the end, so a short row leaves cells blank instead of
    // failing.
    const QString eylem = s.value(4);
    // The key is the row's position in the report, not a database id. Actions that pass the key to
    // a service must therefore stay blocked during a preview.
    PersonelGorunumu g{sira, s.value(0), s.value(1), s.value(2), s.value(3)};
    g.durum_metni = deger_ya_da_kendisi(ONIZLEME_ADLARI, eylem);
    const auto zemin = ONIZLEME_ZEMINI.find(eylem);
    if (zemin != ONIZLEME_ZEMINI.end())
        g.zemin = RENK[zemin->second];
    return g;
}

// The helper turns a pointer to a text member into the function that reads it, so plain text
// columns need no lambda of their own. In the duty column the test is for presence, not for zero:
// a count of 0 is shown as 0, while a report row, which has no count, leaves the cell empty.
QList<Sutun> personel_sutunlari()
{
    const auto metin = [](QString PersonelGorunumu::*alan) {
        return [alan](const Satir& s) { return QVariant(kisi(s).*alan); };
    };
    return {
        {.baslik = u"Adı Soyadı"_s,
         .deger = metin(&PersonelGorunumu::ad),
         .genislik = 230,
         // Active people first, each group in Turkish order.
         .siralama =
             [](const Satir& s) {
                 return QVariant(QVariantList{kisi(s).aktif_mi ? 0 : 1, kisi(s).ad});
             }},
        {u"Görevi"_s, metin(&PersonelGorunumu::unvan), 160},
        {u"Kadro"_s, metin(&PersonelGorunumu::kadro), 110},
        {u"Branşı"_s, metin(&PersonelGorunumu::brans), 190},
        {u"Durum"_s, metin(&PersonelGorunumu::durum_metni), 190},
        {.baslik = u"Görev"_s,
         .deger = [](const Satir& s) { return kisi(s).gorev_sayisi ? QVariant(*kisi(s).gorev_sayisi) : QVariant(); },
         .genislik = 70,
         .hiza = u"sag"_s,
         .ipucu = [](const Satir&) { return u"Bu öğretim yılındaki komisyon üyeliği ve gözcülük sayısı"_s; }},
        {.baslik = u"Müsait değil"_s, .deger = metin(&PersonelGorunumu::musait_metni), .uzat = true},
    };
}

/// Shows an error of the expected kind `Tur` under `baslik`; anything else is a fault for the
/// last-resort handler.
template <typename Tur>
void hatayi_goster(Sayfa& sayfa, const QString& baslik, const std::exception_ptr& hata)
{
    // The type of a stored exception can only be tested by throwing it again, so the job's error
    // is rethrown here and sorted by the catch clauses.
    try {
        std::rethrow_exception(hata);
    } catch (const Tur& h) {
        sayfa.hata(baslik, h);
    } catch (...) {
        sayfa.uyg.beklenmeyen_hata(std::current_exception());
    }
}

} // namespace

PersonelSayfasi::PersonelSayfasi(Uygulama& uyg_) : Sayfa(uyg_)
{
    duzen->addWidget(rapor_karti());
    duzen->addWidget(liste_karti(), 1);
    // Has to come after both cards, because it touches buttons and filters from each of them.
    dugmeleri_yenile();
}

QWidget* PersonelSayfasi::rapor_karti()
{
    auto* kart = new Kart(u"e-Okul personel raporu (OOK01001R1 — Kurum Personel Listesi)"_s,
                          u"Öğretmen listesi ve branş havuzu bu rapordan kurulur. Önizleme onaylanmadan hiçbir kayıt "
                          u"değişmez."_s);
    kart->ekle(new Serit(RAPOR_YONERGESI, SeritTuru::Bilgi));
    onizle_dugmesi_ = dugme(u"Rapor seç ve önizle"_s, u"ana"_s, u"yukle"_s, {}, [this] { rapor_sec(); });
    onayla_dugmesi_ = dugme(u"Farkları onayla"_s, {}, u"onay"_s, {}, [this] { onayla(); });
    kapat_dugmesi_ = dugme(u"Önizlemeyi kapat"_s, u"metin"_s, {}, {}, [this] { onizlemeyi_kapat(); });
    kart->ekle(yatay({onizle_dugmesi_, onayla_dugmesi_, kapat_dugmesi_, 0}));
    cip_kutusu_ = new QWidget;
    auto* cipler = new QHBoxLayout(cip_kutusu_);
    cipler->setContentsMargins(0, 0, 0, 0);
    cipler->setSpacing(6);
    // The stretch stays the last item and pushes the chips to the left; cipleri_goster() inserts
    // in front of it.
    cipler->addStretch(1);
    kart->ekle(cip_kutusu_);
    return kart;
}

QWidget* PersonelSayfasi::liste_karti()
{
    auto* kart = new Kart;
    auto* arama = new AramaKutusu(u"Ad, branş ya da görev ara…"_s);
    arama_kutusu = arama;
    // Wide enough for the whole placeholder beside the search icon and the clear button.
    arama->setMinimumWidth(arama->fontMetrics().horizontalAdvance(arama->placeholderText()) + ARAMA_KENAR_PAYI);
    brans_ = secim_kutusu({BUTUN_BRANSLAR});
    durum_ = secim_kutusu(DURUM_SECENEKLERI);
    sayac_ = etiket({}, u"Soluk"_s);
    // Connected only after the boxes have been filled: the handler uses tablo_, which is created
    // further down.
    connect(brans_, &QComboBox::currentIndexChanged, this, &PersonelSayfasi::suzgecleri_uygula);
    connect(durum_, &QComboBox::currentIndexChanged, this, &PersonelSayfasi::suzgecleri_uygula);
    kart->ekle(yatay({arama, brans_, durum_, 0, sayac_}));

    TabloSecenekleri secenekler;
    secenekler.islevler.anahtar = [](const Satir& s) { return QVariant(kisi(s).anahtar); };
    secenekler.islevler.zemin = [](const Satir& s) { return kisi(s).zemin; };
    secenekler.islevler.yazi_rengi = [](const Satir& s) { return kisi(s).yazi_rengi; };
    secenekler.bos_metin = u"Personel listesi boş. Yukarıdan e-Okul personel raporunu içe aktarın."_s;
    secenekler.coklu_secim = true;
    // Column 0 is the name column, whose sort key puts active people ahead of inactive ones.
    secenekler.siralama = std::pair{0, Qt::AscendingOrder};
    tablo_ = new Tablo(personel_sutunlari(), secenekler);
    tablo_->aramaya_bagla(arama);
    connect(tablo_, &Tablo::secim_degisti, this, &PersonelSayfasi::dugmeleri_yenile);
    connect(tablo_, &Tablo::cift_tiklandi, this, [this] { musaitlik_ac(); });
    // The counter listens to the filtered model, because the search box narrows the rows without
    // passing through suzgecleri_uygula(). Rows can come and go by insertion, removal, reset or a
    // new layout, so all four signals are connected.
    QAbstractItemModel* gorunen = tablo_->suzgec();
    connect(gorunen, &QAbstractItemModel::rowsInserted, this, &PersonelSayfasi::sayaci_yenile);
    connect(gorunen, &QAbstractItemModel::rowsRemoved, this, &PersonelSayfasi::sayaci_yenile);
    connect(gorunen, &QAbstractItemModel::modelReset, this, &PersonelSayfasi::sayaci_yenile);
    connect(gorunen, &QAbstractItemModel::layoutChanged, this, &PersonelSayfasi::sayaci_yenile);
    kart->ekle(tablo_, 1);

    musaitlik_dugmesi_ =
        dugme(u"Müsaitlik…"_s, {}, u"saat"_s, u"Dolu saatler (OKY md.58/2-ç); satıra çift tıklamak da açar."_s,
              [this] { musaitlik_ac(); });
    durum_dugmesi_ = dugme(u"Pasife al / Etkinleştir"_s, {}, u"degistir"_s, {}, [this] { durum_degistir(); });
    sil_dugmesi_ = dugme(u"Listeden sil"_s, u"tehlike"_s, u"sil"_s, u"Görevi olan kişi silinemez, pasife alınır."_s,
                         [this] { sil(); });
    kart->ekle(yatay({musaitlik_dugmesi_, durum_dugmesi_, sil_dugmesi_, 0,
                      dugme(u"Elle ekle…"_s, {}, u"ekle"_s, {}, [this] { elle_ekle(); })}));
    return kart;
}

// A preview survives leaving the page and coming back; reloading here would replace its rows with
// the stored list.
void PersonelSayfasi::goster()
{
    if (!onizleme_modu())
        listeyi_yenile();
}

// The branch box is refilled before the rows are loaded, and the filter is applied afterwards by
// hand, because the refill blocks the signal that would normally do it and may have changed the
// chosen branch.
void PersonelSayfasi::listeyi_yenile()
{
    QList<PersonelGorunumu> satirlar_;
    for (const hizmet::PersonelSatiri& p : hizmet::personel_ayrintili_liste(vt))
        satirlar_.append(liste_satiri(p));
    brans_suzgecini_doldur(satirlar_);
    tablo_->yukle(satirlar(satirlar_));
    suzgecleri_uygula();
    dugmeleri_yenile();
}

void PersonelSayfasi::brans_suzgecini_doldur(const QList<PersonelGorunumu>& satirlar_)
{
    const QString secili = brans_->currentText();
    QStringList branslar;
    for (const PersonelGorunumu& p : satirlar_) {
        if (!p.brans.isEmpty() && !branslar.contains(p.brans))
            branslar.append(p.brans);
    }
    branslar.sort();
    // Without the blocker, clearing and refilling the box would run the filter in between, against
    // the old rows and a half-filled list.
    const QSignalBlocker sessiz(brans_);
    brans_->clear();
    // Added separately from the sorted names so that it stays at index 0, which
    // suzgecleri_uygula() reads as no branch filter.
    brans_->addItem(BUTUN_BRANSLAR);
    brans_->addItems(branslar);
    // findText() returns -1 when the branch chosen before no longer occurs; max() turns that into
    // 0, so the filter falls back to all branches.
    brans_->setCurrentIndex(std::max(0, brans_->findText(secili)));
}

void PersonelSayfasi::suzgecleri_uygula()
{
    const QString brans = brans_->currentIndex() > 0 ? brans_->currentText() : QString();
    // The state filter means nothing for report rows, which are not stored yet.
    const int durum = onizleme_modu() ? HEPSI : durum_->currentIndex();
    // The condition outlives this call, so it captures its values by copy. For the state, the
    // inner comparison gives the wanted flag: with YALNIZ_PASIF it is false, and only rows whose
    // aktif_mi is false pass.
    tablo_->kosulu_ayarla([brans, durum](const Satir& s) {
        const PersonelGorunumu& p = kisi(s);
        if (!brans.isEmpty() && p.brans != brans)
            return false;
        return durum == HEPSI || p.aktif_mi == (durum == YALNIZ_AKTIF);
    });
    sayaci_yenile();
}

// Compares the rows that pass the filters with all loaded rows: 12 of 80 reads "12 / 80 kişi", and
// with nothing hidden just "80 kişi".
void PersonelSayfasi::sayaci_yenile()
{
    const int toplam = tablo_->model()->rowCount();
    const int gorunen = tablo_->suzgec()->rowCount();
    sayac_->setText(gorunen < toplam ? u"%1 / %2 kişi"_s.arg(gorunen).arg(toplam) : u"%1 kişi"_s.arg(toplam));
}

// The one place that decides what can be used. During a preview only confirming and closing make
// sense: the state filter and the three actions on people are off, even with rows selected. Must
// be called whenever the mode or the selection changes.
void PersonelSayfasi::dugmeleri_yenile()
{
    const bool onizleme = onizleme_modu();
    onayla_dugmesi_->setEnabled(onizleme);
    kapat_dugmesi_->setVisible(onizleme);
    durum_->setEnabled(!onizleme);
    const bool secili = !onizleme && !tablo_->secili_satirlar().isEmpty();
    for (QPushButton* d : {musaitlik_dugmesi_, durum_dugmesi_, sil_dugmesi_})
        d->setEnabled(secili);
}

void PersonelSayfasi::rapor_sec()
{
    const QString yol =
        rapor_dosyasi_sor(this, u"e-Okul personel raporu"_s, u"e-Okul personel listesi (*.xls *.xlsx)"_s);
    if (!yol.isEmpty())
        onizle(yol);
}

// Each outcome of a background job, good or bad, comes through here first. If one left it out,
// is_suruyor_ would stay set and both onizle() and onayla() would return at once from then on.
void PersonelSayfasi::is_bitti()
{
    is_suruyor_ = false;
    uyg.mesgul_kapat();
}

void PersonelSayfasi::onizle(const QString& yol)
{
    // A second request during a running job is dropped, not queued.
    if (is_suruyor_)
        return;
    is_suruyor_ = true;
    uyg.mesgul_ac(u"Personel raporu okunuyor…"_s);
    // The job works on its own copy of the database object (a path), so it never reaches
    // into the page; a page gone meanwhile gets nothing.
    arka_planda(
        this, [vt_ = vt, yol] { return hizmet::personel_onizle(vt_, yol); },
        [this](hizmet::AktarimOzeti ozet) { onizleme_geldi(std::move(ozet)); },
        [this](const std::exception_ptr& h) {
            is_bitti();
            // Report, service, file and invalid-value errors all derive from GecersizDeger.
            hatayi_goster<cekirdek::GecersizDeger>(*this, u"Personel raporu okunamadı"_s, h);
        });
}

void PersonelSayfasi::onizleme_geldi(hizmet::AktarimOzeti ozet)
{
    is_bitti();
    QList<PersonelGorunumu> satirlar_;
    for (int i = 0; i < ozet.satirlar.size(); ++i)
        satirlar_.append(onizleme_satiri(i, ozet.satirlar[i]));
    // The position of this move matters: the rows above are read from `ozet` while it is still
    // full, and the calls below need the stored summary to act in preview mode.
    ozet_ = std::move(ozet);
    brans_suzgecini_doldur(satirlar_);
    tablo_->yukle(satirlar(satirlar_), false);
    suzgecleri_uygula();
    cipleri_goster(*ozet_);
    dugmeleri_yenile();
    qCInfo(gunluk_kategorisi).noquote() << u"Personel önizleme: %1 satır"_s.arg(ozet_->toplam());
}

void PersonelSayfasi::cipleri_temizle()
{
    // A deleted widget leaves its layout by itself.
    qDeleteAll(cip_kutusu_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly));
}

void PersonelSayfasi::cipleri_goster(const hizmet::AktarimOzeti& ozet)
{
    // Old chips go first, so a second preview does not add its chips to those of the first. Each
    // new one is inserted at its own index, which keeps the order and leaves the stretch at the
    // end. The last chip is highlighted only if someone would become inactive.
    cipleri_temizle();
    const std::pair<QString, QString> cipler[] = {
        {u"%1 kişi"_s.arg(ozet.toplam()), {}},
        {u"+%1 yeni"_s.arg(ozet.eklenen), u"basari"_s},
        {u"~%1 değişen"_s.arg(ozet.guncellenen), u"uyari"_s},
        {u"=%1 aynı"_s.arg(ozet.degismedi), {}},
        {u"−%1 pasife alınacak"_s.arg(ozet.cikan), ozet.cikan > 0 ? u"engel"_s : QString()},
    };
    for (int i = 0; i < std::ssize(cipler); ++i)
        static_cast<QHBoxLayout*>(cip_kutusu_->layout())->insertWidget(i, cip(cipler[i].first, cipler[i].second));
}

// The summary must be dropped before the list is loaded, as the filter and the buttons would
// otherwise still be set for a preview.
void PersonelSayfasi::onizlemeyi_kapat()
{
    ozet_.reset();
    cipleri_temizle();
    listeyi_yenile();
}

void PersonelSayfasi::onayla()
{
    // Without a summary there is nothing to confirm; the test also protects the accesses to ozet_
    // below.
    if (!ozet_ || is_suruyor_)
        return;
    const QString soru =
        u"%1 kişi eklenecek, %2 kişi güncellenecek, %3 kişi pasife alınacak.\n\nDevam edilsin mi?"_s.arg(ozet_->eklenen)
            .arg(ozet_->guncellenen)
            .arg(ozet_->cikan);
    if (!ileti().soru(u"Personel listesini güncelle"_s, soru, u"Onayla"_s, u"Vazgeç"_s))
        return;
    is_suruyor_ = true;
    uyg.mesgul_ac(u"Personel listesi güncelleniyor…"_s);
    // Only the id of the import goes to the job, as a copy, so the job does not depend on ozet_
    // staying in place. On failure ozet_ is not reset: the preview remains and can be confirmed
    // again or closed.
    arka_planda(
        this, [vt_ = vt, kimlik = ozet_->aktarim_id] { return hizmet::personel_onayla(vt_, kimlik); },
        [this](const hizmet::AktarimOzeti& sonuc) { onay_geldi(sonuc); },
        [this](const std::exception_ptr& h) {
            is_bitti();
            hatayi_goster<hizmet::HizmetHatasi>(*this, u"Onay verilemedi"_s, h);
        });
}

// Closing the preview also reloads the stored list, so the changes are visible before the message.
// The counts come from the confirmation's own result, not from the preview.
void PersonelSayfasi::onay_geldi(const hizmet::AktarimOzeti& sonuc)
{
    is_bitti();
    onizlemeyi_kapat();
    bildir(u"Personel listesi güncellendi: %1 eklendi, %2 güncellendi, %3 pasife alındı."_s.arg(sonuc.eklenen)
               .arg(sonuc.guncellenen)
               .arg(sonuc.cikan));
}

void PersonelSayfasi::musaitlik_ac()
{
    const std::optional<Satir> secili = tablo_->secili_satir();
    // The button is disabled during a preview, but a double click still arrives here, and a report
    // row's key is no person's id.
    if (onizleme_modu() || !secili)
        return;
    MusaitlikPenceresi pencere(uyg, kisi(*secili).anahtar, kisi(*secili).ad);
    pencere.exec();
    // Reloaded however the window was closed, because its entries feed the count in the last
    // column.
    listeyi_yenile();
}

// Flips each selected person separately, so a mixed selection swaps: active ones become inactive
// and the other way round. Stops at the first error; changes made before it stay, and their number
// goes into the message. If the third person fails, `yapilan` is 2.
void PersonelSayfasi::durum_degistir()
{
    int yapilan = 0;
    for (const Satir& s : tablo_->secili_satirlar()) {
        try {
            hizmet::personel_durumu_degistir(vt, kisi(s).anahtar, !kisi(s).aktif_mi);
        } catch (const hizmet::HizmetHatasi& h) {
            listeyi_yenile();
            hata(u"Durum değiştirilemedi"_s, kismi_ileti(h, yapilan, u"kişinin durumu değiştirildi"_s));
            return;
        }
        ++yapilan;
    }
    listeyi_yenile();
    if (yapilan > 0)
        bildir(u"%1 kişinin durumu değiştirildi."_s.arg(yapilan));
}

void PersonelSayfasi::sil()
{
    const QList<Satir> secili = tablo_->secili_satirlar();
    if (secili.isEmpty())
        return;
    QStringList adlar;
    // The question names at most three people; with five selected it shows three names followed by
    // an ellipsis.
    for (const Satir& s : secili.mid(0, 3))
        adlar.append(kisi(s).ad);
    QString adlar_metni = adlar.join(u", "_s);
    if (secili.size() > 3)
        adlar_metni += u" …"_s;
    if (!ileti().soru(u"Personeli sil"_s, adlar_metni + u" listeden silinecek. Devam edilsin mi?"_s, u"Sil"_s,
                      u"Vazgeç"_s, true))
        return;
    int silinen = 0;
    for (const Satir& s : secili) {
        // Unlike durum_degistir(), a refusal does not end the loop: the person is named in a
        // message and the next one is tried. With five selected and one refused, the closing
        // message reports 4.
        try {
            hizmet::personel_sil(vt, kisi(s).anahtar);
            ++silinen;
        } catch (const hizmet::HizmetHatasi& h) {
            hata(u"Personel silinemedi"_s, h, kisi(s).ad);
        }
    }
    listeyi_yenile();
    if (silinen > 0)
        bildir(u"%1 kişi silindi."_s.arg(silinen));
}

void PersonelSayfasi::elle_ekle()
{
    PersonelEklePenceresi pencere(uyg);
    // Both tests are needed: the window must have been accepted and must hold the new id, which is
    // dereferenced below.
    if (pencere.exec() != QDialog::Accepted || !pencere.eklenen())
        return;
    // A preview on display stays; the new person shows once it is closed.
    if (!onizleme_modu()) {
        // The reload comes first, since the new person's row has to be in the table before it can
        // be selected by its key.
        listeyi_yenile();
        tablo_->sec(QVariant(*pencere.eklenen()));
    }
    bildir(u"Personel eklendi."_s);
}

} // namespace arayuz::sayfalar
