/*
 * Builds each box on the stack and runs it modally, so a call returns after the user has answered.
 * The three notices differ in their icon alone and share tek_dugmeli, while soru and metin_iste
 * set up their own dialogs. Each box gets its parent through ebeveyn, which falls back to the
 * window given at construction.
 */
#include "arayuz/iletisim.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace arayuz {

namespace {

constexpr int METIN_ISTE_EN_AZ_GENISLIK = 560;

/// A box with one "Tamam"; Escape and the close control answer it too.
void tek_dugmeli(QMessageBox::Icon simge, const QString& baslik, const QString& metin, QWidget* ust)
{
    QMessageBox kutu(simge, baslik, metin, QMessageBox::NoButton, ust);
    // Without this Qt guesses the format, and a text that looks like HTML would be rendered
    // instead of shown as written.
    kutu.setTextFormat(Qt::PlainText);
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
    QPushButton* birinci = kutu.addButton(evet, QMessageBox::YesRole);
    QPushButton* ikinci = kutu.addButton(hayir, QMessageBox::NoRole);
    // For a risky question Enter must not confirm by accident.
    kutu.setDefaultButton(uyari ? ikinci : birinci);
    kutu.setEscapeButton(ikinci);
    kutu.exec();
    // With custom buttons the result of exec is no usable answer, so the clicked button is
    // compared; Escape counts as ikinci and gives false.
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
