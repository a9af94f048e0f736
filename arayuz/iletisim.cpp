#include "arayuz/iletisim.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace arayuz {

namespace {

constexpr int METIN_ISTE_EN_AZ_GENISLIK = 560;
/// Room the title bar takes besides its text: the window icon and the three window controls.
constexpr int BASLIK_CUBUGU_PAYI = 160;
/// Width kept free beside a box as wide as the screen allows.
constexpr int EKRAN_KENARI = 80;

/// Widens the box so that its title is not cut in the title bar. Title bars usually set their
/// text in bold, and a message box only sizes itself to its message.
void basliga_genislet(QMessageBox& kutu, const QString& baslik)
{
    QFont kalin = kutu.font();
    kalin.setBold(true);
    int genislik = QFontMetrics(kalin).horizontalAdvance(baslik) + BASLIK_CUBUGU_PAYI;
    if (const QScreen* ekran = kutu.screen())
        genislik = std::min(genislik, ekran->availableGeometry().width() - EKRAN_KENARI);
    auto* izgara = qobject_cast<QGridLayout*>(kutu.layout());
    if (!izgara)
        return;
    // The box fixes its size from its layout's minimum when shown, so the width goes into the
    // layout as an empty row across every column.
    izgara->addItem(new QSpacerItem(genislik, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), izgara->rowCount(), 0, 1,
                    izgara->columnCount());
}

/// A box with one "Tamam"; Escape and the close control answer it too.
void tek_dugmeli(QMessageBox::Icon simge, const QString& baslik, const QString& metin, QWidget* ust)
{
    QMessageBox kutu(simge, baslik, metin, QMessageBox::NoButton, ust);
    kutu.setTextFormat(Qt::PlainText);
    basliga_genislet(kutu, baslik);
    QPushButton* tamam = kutu.addButton(u"Tamam"_s, QMessageBox::AcceptRole);
    kutu.setDefaultButton(tamam);
    kutu.setEscapeButton(tamam);
    kutu.exec();
}

} // namespace

void Iletisim::hata(const QString& baslik, const QString& metin, QWidget* ust) const
{
    tek_dugmeli(QMessageBox::Critical, baslik, metin, ebeveyn(ust));
}

void Iletisim::uyari(const QString& baslik, const QString& metin, QWidget* ust) const
{
    tek_dugmeli(QMessageBox::Warning, baslik, metin, ebeveyn(ust));
}

void Iletisim::bilgi(const QString& baslik, const QString& metin, QWidget* ust) const
{
    tek_dugmeli(QMessageBox::Information, baslik, metin, ebeveyn(ust));
}

bool Iletisim::soru(const QString& baslik, const QString& metin, const QString& evet, const QString& hayir, bool uyari,
                    QWidget* ust) const
{
    QMessageBox kutu(uyari ? QMessageBox::Warning : QMessageBox::Question, baslik, metin, QMessageBox::NoButton,
                     ebeveyn(ust));
    kutu.setTextFormat(Qt::PlainText);
    basliga_genislet(kutu, baslik);
    QPushButton* birinci = kutu.addButton(evet, QMessageBox::YesRole);
    QPushButton* ikinci = kutu.addButton(hayir, QMessageBox::NoRole);
    // For a risky question Enter must not confirm by accident.
    kutu.setDefaultButton(uyari ? ikinci : birinci);
    kutu.setEscapeButton(ikinci);
    kutu.exec();
    return kutu.clickedButton() == birinci;
}

std::optional<QString> Iletisim::metin_iste(const QString& baslik, const QString& metin, const QString& varsayilan,
                                            QWidget* ust) const
{
    QInputDialog kutu(ebeveyn(ust));
    kutu.setInputMode(QInputDialog::TextInput);
    kutu.setWindowTitle(baslik);
    kutu.setLabelText(metin);
    kutu.setTextValue(varsayilan);
    kutu.setOkButtonText(u"Tamam"_s);
    kutu.setCancelButtonText(u"Vazgeç"_s);
    // The dialog's own layout resets any minimum width we set, so widen it by an explicit
    // resize, which the first show keeps.
    const QSize oneri = kutu.sizeHint();
    // A hint 400 wide is raised to 560 and one of 700 stays 700; the height is the hinted one.
    kutu.resize(std::max(METIN_ISTE_EN_AZ_GENISLIK, oneri.width()), oneri.height());
    if (kutu.exec() != QDialog::Accepted)
        return std::nullopt;
    // An accepted blank entry comes back as a present but empty string, which callers must tell
    // apart from a cancel.
    return kutu.textValue().trimmed();
}

} // namespace arayuz
