#include "arayuz/baslangic.h"

#include "arayuz/gunluk.h"
#include "arayuz/sonlandirma.h"
#include "arayuz/tek_kopya.h"
#include "arayuz/tema.h"
#include "arayuz/uygulama.h"
#include "arayuz/veritabani_acilisi.h"
#include "veri/veritabani.h"

#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace arayuz {

namespace {

// A QPointer empties itself when the window is destroyed, so a failed start that leaves the hook
// bound leaves no dangling pointer.
QPointer<Uygulama> kanca_penceresi;

void standart_hataya_yaz(const QString& baslik, const QString& ileti, const QString& ayrinti)
{
    QString metin = baslik + u": "_s + ileti + u'\n';
    if (!ayrinti.isEmpty())
        metin += ayrinti + u'\n';
    std::fputs(metin.toLocal8Bit().constData(), stderr);
}

// A full disk or a locked file at start-up is told as it is; anything else is unexpected.
QString acilis_iletisi(const std::exception_ptr& hata)
{
    if (kullanici_veritabani_hatasi_mi(hata))
        return hata_metni(hata);
    return u"Beklenmeyen bir hata oluştu. Sorun sürerse veri klasöründeki uygulama.log dosyasını inceleyin."_s;
}

} // namespace

void acilis_kutusu_goster(const QString& baslik, const QString& ileti, const QString& ayrinti)
{
    try {
        QMessageBox kutu(QMessageBox::Critical, baslik,
                         ayrinti.isEmpty() ? ileti : ileti + u"\n\nTeknik ayrıntı:\n"_s + ayrinti);
        // Messages and details may contain characters that look like markup; plain text shows them
        // as they are.
        kutu.setTextFormat(Qt::PlainText);
        QPushButton* tamam = kutu.addButton(u"Tamam"_s, QMessageBox::AcceptRole);
        kutu.setDefaultButton(tamam);
        kutu.setEscapeButton(tamam);
        kutu.exec();
    } catch (...) {
        standart_hataya_yaz(baslik, ileti, ayrinti);
    }
}

int calistir(QApplication& uygulama, const AcilisKutusu& kutu, const std::function<int()>& dongu)
{
    std::unique_ptr<Uygulama> pencere;
    try {
        QApplication::setApplicationName(u"Kelvora"_s);
        QGuiApplication::setDesktopFileName(u"kelvora"_s);
        // Every window without an icon of its own, start-up message boxes included, shows this one.
        QApplication::setWindowIcon(QIcon(PROGRAM_SIMGESI));
        // The theme is applied here: after the application has its name, before any widget.
        tema::uygula(uygulama);
        pencere = std::make_unique<Uygulama>();
        beklenmeyen_hata_kancasi(pencere.get());
        pencere->show();
    } catch (const KilitHatasi& hata) {
        // The log belongs to the copy that holds the folder; this one only tells the console.
        qCWarning(gunluk_kategorisi).noquote() << hata.baslik() + u": "_s + hata_turu(hata);
        kutu(hata.baslik(), hata.ileti(), {});
        return 1;
    } catch (const veri::VeritabaniUyumsuz& hata) {
        qCWarning(gunluk_kategorisi).noquote() << u"Veritabanı açılamadı: "_s + hata_turu(hata);
        kutu(u"Veritabanı açılamadı"_s, hata.ileti(), {});
        return 1;
    } catch (const veri::VeritabaniBozuk& hata) {
        kutu(u"Veritabanı açılamadı"_s, hata.ileti(), {});
        return 1;
    } catch (const AcilisDurduruldu&) {
        return 1;
    } catch (...) {
        const std::exception_ptr hata = std::current_exception();
        qCCritical(gunluk_kategorisi).noquote() << u"Uygulama açılamadı: "_s + hata_turu(hata);
        // The detail goes to the screen only; the log keeps the kind.
        kutu(u"Uygulama açılamadı"_s, acilis_iletisi(hata), hata_turu(hata) + u": "_s + hata_metni(hata));
        return 1;
    }
    const SonlandirmaIstegi sonlandirma(pencere.get());
    const int kod = dongu();
    beklenmeyen_hata_kancasi(nullptr);
    return kod;
}

void beklenmeyen_hata_kancasi(Uygulama* pencere)
{
    kanca_penceresi = pencere;
}

bool KorumaliUygulama::notify(QObject* alici, QEvent* olay)
{
    try {
        return QApplication::notify(alici, olay);
    } catch (...) {
        const std::exception_ptr hata = std::current_exception();
        if (kanca_penceresi)
            kanca_penceresi->beklenmeyen_hata(hata);
        else
            qCCritical(gunluk_kategorisi).noquote() << u"Beklenmeyen hata: "_s + hata_turu(hata);
        // The event counts as unhandled, and the loop carries on with the next one.
        return false;
    }
}

} // namespace arayuz
