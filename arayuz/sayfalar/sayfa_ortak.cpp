/*
 * Gives the pages stateless helpers for picking a report file, filtering by section, drawing chips
 * and counters, laying out content and reporting errors from background jobs. Some work in pairs:
 * sube_suzgecini_doldur puts BUTUN_SUBELER at index 0, and secili_sube reads index 0 as no section
 * chosen. In the same way cipleri_yaz empties and refills the layout of the row that cip_satiri
 * made.
 */
#include "arayuz/sayfalar/sayfa_ortak.h"

#include "arayuz/bilesenler.h"
#include "arayuz/gunluk.h"
#include "arayuz/sayfalar/temel.h"
#include "arayuz/uygulama.h"
#include "cekirdek/hatalar.h"
#include "cekirdek/kaynak.h"
#include "veri/baglanti.h"
#include "veri/hizmet/basvuru.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;

namespace arayuz::sayfalar {

QString rapor_klasoru()
{
    const QString indirilenler = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // The platform may name a downloads folder that was never created, so its existence is checked
    // first.
    return QDir(indirilenler).exists() ? indirilenler : QDir::homePath();
}

std::unique_ptr<QFileDialog> rapor_penceresi(QWidget* ust, const QString& baslik, const QString& suzgec,
                                             const std::optional<QString>& ornekler)
{
    auto pencere = std::make_unique<QFileDialog>(ust, baslik, rapor_klasoru(), suzgec);
    pencere->setOption(QFileDialog::DontUseNativeDialog);
    pencere->setFileMode(QFileDialog::ExistingFile);
    pencere->setAcceptMode(QFileDialog::AcceptOpen);
    if (ornekler) {
        // setSidebarUrls replaces the whole list, so the usual places are read first and the
        // sample folder is added to them.
        QList<QUrl> yerler = pencere->sidebarUrls();
        yerler.append(QUrl::fromLocalFile(*ornekler));
        pencere->setSidebarUrls(yerler);
    }
    return pencere;
}

QString rapor_dosyasi_sor(QWidget* ust, const QString& baslik, const QString& suzgec)
{
    const auto pencere = rapor_penceresi(ust, baslik, suzgec, cekirdek::ornek_klasoru());
    if (pencere->exec() != QDialog::Accepted || pencere->selectedFiles().isEmpty())
        return {};
    return pencere->selectedFiles().constFirst();
}

namespace {

constexpr int DUZEYSIZ = 99;

} // namespace

QStringList subeleri_sirala(const QStringList& subeler)
{
    const std::set<QString> tekil(subeler.cbegin(), subeler.cend());
    QStringList sonuc(tekil.cbegin(), tekil.cend());
    // The set has already removed duplicates and put the texts in character-code order; the stable
    // sort keeps that order within a level. 10/A, 9/B, 9/A leaves the set as 10/A, 9/A, 9/B and
    // ends as 9/A, 9/B, 10/A.
    std::stable_sort(sonuc.begin(), sonuc.end(), [](const QString& a, const QString& b) {
        return hizmet::sube_duzeyi(a).value_or(DUZEYSIZ) < hizmet::sube_duzeyi(b).value_or(DUZEYSIZ);
    });
    return sonuc;
}

void sube_suzgecini_doldur(QComboBox* kutu, const QStringList& subeler)
{
    // Clearing and refilling would otherwise fire currentIndexChanged several times. Callers must
    // therefore reapply their filter themselves.
    const QSignalBlocker engel(kutu);
    const QString onceki = kutu->currentText();
    kutu->clear();
    kutu->addItem(BUTUN_SUBELER);
    kutu->addItems(subeler);
    // findText gives -1 when the earlier section is gone, and the maximum turns that into 0, the
    // entry for all sections.
    kutu->setCurrentIndex(std::max(0, kutu->findText(onceki)));
}

QString secili_sube(const QComboBox* kutu)
{
    return kutu->currentIndex() > 0 ? kutu->currentText() : QString();
}

QWidget* cip_satiri()
{
    return akis({}, 6);
}

void cipleri_yaz(QWidget* satir, const QList<CipTanimi>& cipler)
{
    QLayout* duzen = satir->layout();
    // takeAt gives up the layout item but does not delete its widget, so both are deleted here.
    // The rest move down, so index 0 is taken until null comes back.
    while (QLayoutItem* oge = duzen->takeAt(0)) {
        delete oge->widget();
        delete oge;
    }
    for (const auto& [metin, tur] : cipler)
        duzen->addWidget(cip(metin, tur));
}

QString sayac_metni(qsizetype gorunen, qsizetype toplam, const QString& birim)
{
    if (gorunen < toplam)
        return u"%1 / %2 %3"_s.arg(gorunen).arg(toplam).arg(birim);
    return u"%1 %2"_s.arg(toplam).arg(birim);
}

QVBoxLayout* kaydirilan_duzen(QVBoxLayout* sayfa_duzeni)
{
    auto* icerik = new QWidget;
    auto* duzen = new QVBoxLayout(icerik);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(14);
    sayfa_duzeni->addWidget(kaydirilabilir(icerik));
    return duzen;
}

Kart* secim_formu(const QString& baslik, int en_dar, int en_genis, QLabel*& bolum, const QString& bolum_metni)
{
    auto* form = new Kart(baslik, {}, nullptr, QMargins(16, 14, 16, 14));
    form->setMinimumWidth(en_dar);
    form->setMaximumWidth(en_genis);
    bolum = etiket(bolum_metni, u"Bolum"_s, true);
    form->ekle(bolum);
    return form;
}

void is_hatasini_goster(Sayfa& sayfa, const QString& baslik, const std::exception_ptr& hata)
{
    // Rethrowing is the way to recover the type of the stored exception; hata must not be null.
    try {
        std::rethrow_exception(hata);
    } catch (const cekirdek::GecersizDeger& h) {
        sayfa.hata(baslik, h);
    } catch (const veri::VeritabaniHatasi& h) {
        if (kullanici_veritabani_hatasi_mi(h))
            sayfa.hata(baslik, h);
        else
            sayfa.uyg.beklenmeyen_hata(std::current_exception());
    } catch (...) {
        sayfa.uyg.beklenmeyen_hata(std::current_exception());
    }
}

} // namespace arayuz::sayfalar
