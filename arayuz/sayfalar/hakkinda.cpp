/*
 * Builds a page that shows the installed version and licence texts and lets the user check for,
 * download and start an update. A check or download runs through arka_planda, and its success or
 * error handler ends in the shared banner, whose text, colour and buttons are set in one place. A
 * check result is kept both in the page and in the application, so a result the application
 * already holds can be shown when the page opens. The download must succeed before the install
 * step has a path to work with. The free functions at the top turn sizes, addresses and licence
 * sections into display text.
 */
#include "arayuz/sayfalar/hakkinda.h"

#include "arayuz/bilesenler.h"
#include "arayuz/uygulama.h"
#include "arayuz/yardim_metni.h"
#include "cekirdek/kaynak.h"
#include "cekirdek/surum.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSettings>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <map>

using namespace Qt::StringLiterals;

namespace arayuz::sayfalar {

namespace {

// Settings key written when the start-up check box is toggled; renaming it would orphan choices
// already saved.
const QString ACILISTA_DENETLE = u"guncelleme/acilista_denetle"_s;
// Serves as the button caption and is also quoted inside the banner text, so the message always
// names the button exactly as it appears. KUR is used the same way.
const QString INDIR = u"Doğrula ve indir"_s;
const QString KUR = u"Kurulumu başlat"_s;
const QString GUVENCE = u"Verileriniz kurulum klasörünün dışında tutulduğu için korunur."_s;

// Section titles and paragraphs are plain text, so they are escaped: a "<" or "&" in them shows
// literally instead of being read as markup by the text browser.
QString lisans_html()
{
    QString html;
    for (const yardim_metni::Bolum& bolum : yardim_metni::LISANS_BOLUMLERI) {
        html += u"<h3>"_s + bolum.baslik.toHtmlEscaped() + u"</h3>"_s;
        for (const QString& paragraf : bolum.paragraflar)
            html += u"<p>"_s + paragraf.toHtmlEscaped() + u"</p>"_s;
    }
    return html;
}

} // namespace

// Drops the leading scheme up to and including "://" so the hint shows a bare address. The pattern
// is anchored at the start, so an address without a scheme passes through unchanged.
QString meb_ipucu()
{
    static const QRegularExpression sema(u"^[A-Za-z][A-Za-z0-9+.-]*://"_s);
    QString adres = veri::INDIRME_SAYFASI;
    adres.remove(sema);
    return u"Okul ağı güncelleme sunucusuna erişimi engelliyor olabilir. Yeni sürümü %1 adresinden de "
           u"indirebilirsiniz."_s.arg(adres);
}

// Uses 1048576 bytes per MB, one decimal and a decimal comma: 52428800 gives "50,0 MB". Zero or a
// negative count gives an empty string, which durumu_goster takes as "size unknown" and leaves out
// of its message.
QString boyut_metni(qint64 bayt)
{
    if (bayt <= 0)
        return {};
    return QString::number(static_cast<double>(bayt) / 1048576.0, 'f', 1).replace(u'.', u',') + u" MB"_s;
}

HakkindaSayfasi::HakkindaSayfasi(Uygulama& uyg_) : Sayfa(uyg_)
{
    // On a short window the page scrolls rather than squeezing the update banner.
    auto* icerik = new QWidget;
    auto* icerik_duzeni = new QVBoxLayout(icerik);
    icerik_duzeni->setContentsMargins(0, 0, 0, 0);
    // Reuses the page's own spacing, since the cards sit in an inner widget that the page layout
    // does not space.
    icerik_duzeni->setSpacing(duzen->spacing());
    icerik_duzeni->addWidget(baslik_karti_kur());
    icerik_duzeni->addWidget(guncelleme_karti_kur());
    icerik_duzeni->addWidget(lisans_karti_kur(), 1);
    duzen->addWidget(kaydirilabilir(icerik), 1);
    // The progress callback runs on the downloading thread; the signal carries it over.
    connect(this, &HakkindaSayfasi::indirme_ilerledi, this, &HakkindaSayfasi::indirme_ilerlemesi);
}

QWidget* HakkindaSayfasi::baslik_karti_kur()
{
    auto* kart = new Kart;
    auto* satir = new QHBoxLayout;
    satir->setSpacing(16);
    // The logo is optional: if the file is not found or cannot be decoded, the card is built with
    // the text column alone.
    if (const auto yol = cekirdek::varlik_yolu(u"logo.png"_s)) {
        const QPixmap logo(*yol);
        if (!logo.isNull()) {
            auto* logo_etiketi = new QLabel;
            // Fits the image inside a 72 by 72 box without distorting it; a 200 by 100 logo
            // becomes 72 by 36.
            logo_etiketi->setPixmap(logo.scaled(72, 72, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            satir->addWidget(logo_etiketi);
        }
    }
    auto* sutun = new QVBoxLayout;
    sutun->setSpacing(2);
    sutun->addWidget(etiket(u"Kelvora"_s, u"SayfaBaslik"_s));
    sutun->addWidget(etiket(u"Sürüm "_s + cekirdek::SURUM, u"Soluk"_s));
    sutun->addWidget(etiket(u"Ortaöğretim kurumları için çevrimdışı sorumluluk sınavı planlama ve görevlendirme "
                            u"uygulaması"_s,
                            {}, true));
    satir->addLayout(sutun, 1);
    kart->ekle(satir);
    return kart;
}

QWidget* HakkindaSayfasi::guncelleme_karti_kur()
{
    auto* kart = new Kart(u"Uygulama güncellemesi"_s,
                          u"Yayımlanan son sürüm denetlenir; programın internete çıkan tek isteği budur ve kişisel "
                          u"ya da okul verisi taşımaz. Kurulum dosyası, bütünlüğü doğrulanmadan indirmeye "
                          u"sunulmaz."_s,
                          nullptr, QMargins(18, 14, 18, 14));
    denetle_dugmesi_ = dugme(u"Şimdi denetle"_s, {}, u"yenile"_s, {}, [this] { denetle(); });
    acilis_kutusu_ = new QCheckBox(u"Program açılırken yeni sürümü denetle"_s);
    // When the institution has turned the check off, the box is shown unchecked and locked, and no
    // toggle handler is connected, so the user's saved preference is not overwritten.
    if (kurum_denetimi_kapatmis_mi()) {
        acilis_kutusu_->setChecked(false);
        acilis_kutusu_->setEnabled(false);
        acilis_kutusu_->setToolTip(
            u"Bu bilgisayarda açılış denetimi kurum ayarıyla kapatılmış (KELVORA_GUNCELLEME_DENETIMI=0)."_s);
    } else {
        // The state is set before the handler is connected; the other way round, merely opening
        // the page could write the setting.
        acilis_kutusu_->setChecked(acilis_denetimi_acik_mi(uyg.ayarlar()));
        connect(acilis_kutusu_, &QCheckBox::toggled, this,
                [this](bool acik) { uyg.ayarlar().setValue(ACILISTA_DENETLE, acik); });
    }
    kart->ekle(yatay({denetle_dugmesi_, acilis_kutusu_, 1}, 12));

    auto* izgara = new QGridLayout;
    izgara->setHorizontalSpacing(36);
    izgara->setVerticalSpacing(2);
    izgara->addWidget(etiket(u"Kurulu sürüm"_s, u"Soluk"_s), 0, 0);
    izgara->addWidget(etiket(cekirdek::SURUM, u"Deger"_s), 1, 0);
    izgara->addWidget(etiket(u"Yayımlanan son sürüm"_s, u"Soluk"_s), 0, 1);
    son_surum_etiketi_ = etiket(u"—"_s, u"Deger"_s);
    izgara->addWidget(son_surum_etiketi_, 1, 1);
    // The empty third column takes the spare width, keeping the two version columns together on
    // the left.
    izgara->setColumnStretch(2, 1);
    kart->ekle(izgara);

    // Stays hidden until seridi_goster has something to say. The three buttons are created once
    // and kept in members so that each state can show or hide them.
    serit_ = new Serit({}, SeritTuru::Bilgi);
    indir_dugmesi_ = serit_->dugme_ekle(INDIR, [this] { indir(); });
    kur_dugmesi_ = serit_->dugme_ekle(KUR, [this] { kurulumu_baslat(); });
    sayfa_dugmesi_ =
        serit_->dugme_ekle(u"İndirme sayfasını aç"_s, [] { QDesktopServices::openUrl(QUrl(veri::INDIRME_SAYFASI)); });
    serit_->hide();
    kart->ekle(serit_);

    durum_cipi_ = cip(u"Henüz denetlenmedi."_s);
    kart->ekle(yatay({durum_cipi_, 1}));
    return kart;
}

QWidget* HakkindaSayfasi::lisans_karti_kur()
{
    auto* kart = new Kart(u"Lisans ve kullanım koşulları"_s, {}, nullptr, QMargins(18, 14, 18, 14));
    auto* metin = new QTextBrowser;
    metin->setReadOnly(true);
    // Clicking a link in the text must not make the browser load it in place of the licence.
    metin->setOpenLinks(false);
    metin->setMinimumHeight(160);
    metin->setHtml(lisans_html());
    kart->ekle(metin, 1);
    return kart;
}

// Shows a result the application already holds, but only while the page has none of its own; later
// visits leave the banner as it is, for example after a finished download.
void HakkindaSayfasi::goster()
{
    if (!durum_ && uyg.guncelleme_durumu())
        durumu_goster(*uyg.guncelleme_durumu());
}

// Sets all three button visibilities on every call, so nothing carries over from the previous
// state. `tur` must be one of the four keys below; map::at throws std::out_of_range for any other.
void HakkindaSayfasi::seridi_goster(const QString& metin, const QString& tur, bool indir_gorunur, bool kur_gorunur,
                                    bool sayfa_gorunur)
{
    static const std::map<QString, SeritTuru> TURLER = {{u"bilgi"_s, SeritTuru::Bilgi},
                                                        {u"uyari"_s, SeritTuru::Uyari},
                                                        {u"engel"_s, SeritTuru::Engel},
                                                        {u"basari"_s, SeritTuru::Basari}};
    serit_->ayarla(metin, TURLER.at(tur));
    indir_dugmesi_->setVisible(indir_gorunur);
    kur_dugmesi_->setVisible(kur_gorunur);
    sayfa_dugmesi_->setVisible(sayfa_gorunur);
    serit_->show();
}

// Common end of a successful check and of goster. It stores the result first, then picks one of
// three banners: up to date, Linux package, or installer download.
void HakkindaSayfasi::durumu_goster(const veri::GuncellemeDurumu& durum)
{
    durum_ = durum;
    uyg.guncelleme_durumunu_tut(durum);
    denetle_dugmesi_->setEnabled(true);
    son_surum_etiketi_->setText(durum.son_surum);
    durum_cipi_->setText(u"Denetlendi."_s);
    if (!durum.guncelleme_var) {
        seridi_goster(u"Program güncel."_s, u"basari"_s, false, false, false);
        return;
    }
    // Linux updates go through the package, so only the download page is offered and the in-app
    // download and install buttons stay hidden.
    if (durum.platform == u"linux"_s) {
        seridi_goster(u"Yeni sürüm hazır: %1. Pardus'ta güncelleme paketle yapılır: yeni sürümün .deb dosyasını "
                      u"indirme sayfasından alıp eski sürümün üzerine kurun. "_s.arg(durum.son_surum) +
                          GUVENCE,
                      u"bilgi"_s, false, false, true);
        return;
    }
    const QString boyut = boyut_metni(durum.kurulum_boyutu);
    QString metin = u"Yeni sürüm hazır: "_s + durum.son_surum;
    if (!boyut.isEmpty())
        metin += u" (kurulum dosyası %1)"_s.arg(boyut);
    metin += u". \""_s + INDIR +
             u"\" dosyayı indirip yayımlanan özetiyle karşılaştırır; kurulumu siz başlatırsınız. "_s + GUVENCE;
    if (!durum.indirilebilir)
        metin += u" Bu sürümde Windows kurulum dosyası bulunmuyor."_s;
    // The download button appears only if an installer exists for this release. The install button
    // is hidden even if a file was fetched earlier, so after a new check the download has to be
    // run again to bring it back.
    seridi_goster(metin, u"bilgi"_s, durum.indirilebilir, false, true);
}

// The disabled button doubles as the "check running" flag, which stops a second check from
// starting. Both outcomes, durumu_goster and denetim_hatasi, enable it again.
void HakkindaSayfasi::denetle()
{
    if (!denetle_dugmesi_->isEnabled())
        return;
    denetle_dugmesi_->setEnabled(false);
    durum_cipi_->setText(u"Denetleniyor…"_s);
    arka_planda(
        this, [] { return veri::guncelleme_durumu(true); },
        [this](const veri::GuncellemeDurumu& durum) { durumu_goster(durum); },
        [this](const std::exception_ptr& hata_) { denetim_hatasi(hata_); });
}

void HakkindaSayfasi::denetim_hatasi(const std::exception_ptr& hata_)
{
    denetle_dugmesi_->setEnabled(true);
    durum_cipi_->setText(u"Denetlenemedi."_s);
    // No download is offered after a failed check, only the link to the download page.
    hatayi_goster(hata_, false);
}

// An update error goes into the banner with the school-network hint; anything else is a fault
// for the last-resort handler, raised after the buttons are usable again.
void HakkindaSayfasi::hatayi_goster(const std::exception_ptr& hata_, bool indir_gorunur)
{
    try {
        // Rethrowing is how the stored exception's type is recovered, so `hata_` must not be null.
        std::rethrow_exception(hata_);
    } catch (const veri::GuncellemeHatasi& h) {
        seridi_goster(h.ileti() + u' ' + meb_ipucu(), u"engel"_s, indir_gorunur, false, true);
    } catch (...) {
        uyg.beklenmeyen_hata(std::current_exception());
    }
}

// Follows the same pattern as denetle, with the button as the running flag. The busy display
// opened here must be closed on both outcomes; indirildi and indirme_hatasi each do so before
// touching the banner.
void HakkindaSayfasi::indir()
{
    if (!indir_dugmesi_->isEnabled())
        return;
    indir_dugmesi_->setEnabled(false);
    uyg.mesgul_ac(u"Kurulum dosyası indiriliyor ve doğrulanıyor…"_s);
    // The worker never touches the page: its reports reach the page on the GUI thread.
    arka_planda(
        this, [](const Ilerleme& bildir) { return veri::son_kurulumu_indir(false, bildir); },
        [this](const QString& yol) { indirildi(yol); },
        [this](const std::exception_ptr& hata_) { indirme_hatasi(hata_); },
        [this](qint64 inen, qint64 toplam) { Q_EMIT indirme_ilerledi(inen, toplam); });
}

// Completion is tested first, because the file is still being verified once all bytes are in. With
// 10485760 of 52428800 bytes the text ends in "10,0 MB / 50,0 MB"; when the total is zero or
// negative, only the received amount is shown.
void HakkindaSayfasi::indirme_ilerlemesi(qint64 inen, qint64 toplam)
{
    QString metin;
    if (toplam > 0 && inen >= toplam)
        metin = u"Kurulum dosyası doğrulanıyor…"_s;
    else if (toplam > 0)
        metin = u"Kurulum dosyası indiriliyor: %1 / %2"_s.arg(boyut_metni(inen), boyut_metni(toplam));
    else
        metin = u"Kurulum dosyası indiriliyor: "_s + boyut_metni(inen);
    uyg.mesgul_ilerleme(inen, toplam, metin);
}

void HakkindaSayfasi::indirildi(const QString& yol)
{
    uyg.mesgul_kapat();
    indir_dugmesi_->setEnabled(true);
    // Only a successful download sets this path, and kurulumu_baslat does nothing without it.
    indirilen_ = yol;
    seridi_goster(u"Kurulum dosyası doğrulanarak indirildi: %1. \""_s.arg(QDir::toNativeSeparators(yol)) + KUR +
                      u"\" programı kapatır ve kurulumu açar."_s,
                  u"basari"_s, false, true, false);
}

void HakkindaSayfasi::indirme_hatasi(const std::exception_ptr& hata_)
{
    uyg.mesgul_kapat();
    indir_dugmesi_->setEnabled(true);
    // Keeps the download button visible so the user can retry from the same banner.
    hatayi_goster(hata_, true);
}

void HakkindaSayfasi::kurulumu_baslat()
{
    // The file may have been moved or deleted since the download, so its existence is checked
    // before the window is asked to close.
    if (!indirilen_ || !QFileInfo::exists(*indirilen_))
        return;
    // The window asks its usual questions (unsaved plan, running work); a refusal keeps it.
    if (!uyg.close())
        return;
#ifdef Q_OS_WIN
    // Runs only after the window has agreed to close, so the installer is not opened while the
    // user is still deciding about unsaved work.
    QDesktopServices::openUrl(QUrl::fromLocalFile(*indirilen_));
#endif
}

} // namespace arayuz::sayfalar
