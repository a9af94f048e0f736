#pragma once

#include <QByteArray>
#include <QString>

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

} // namespace cekirdek
