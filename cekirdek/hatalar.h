#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <exception>

namespace cekirdek {

/// Invalid value: the root of every error the program raises for a condition a user
/// can understand or correct. It carries the complete Turkish message shown on screen.
class GecersizDeger : public std::exception {
public:
    explicit GecersizDeger(QString ileti) : ileti_(std::move(ileti)), utf8_(ileti_.toUtf8()) {}

    /// The complete Turkish message, ready for a message box.
    const QString& ileti() const noexcept { return ileti_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString ileti_;
    QByteArray utf8_;
};

/// A file or folder could not be read or written (missing, not writable, disk full).
class DosyaHatasi : public GecersizDeger {
public:
    using GecersizDeger::GecersizDeger;
};

/// No plan could be made. The text is the message alone, or the message, an empty line and
/// each diagnostic on a line of its own after "• ".
class PlanlamaBasarisiz : public GecersizDeger {
public:
    explicit PlanlamaBasarisiz(const QString& mesaj, QStringList teshis = {});

    /// The message without the diagnostics.
    const QString& mesaj() const noexcept { return mesaj_; }
    /// Why no plan fits, possibly empty.
    const QStringList& teshis() const noexcept { return teshis_; }

private:
    QString mesaj_;
    QStringList teshis_;
};

} // namespace cekirdek
