#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>

namespace veri::test {

/// Path of a sample report in tests/veri/ornekler.
QString ornek(const QString& ad);

/// The parts of a zip package by name; an empty map when it cannot be read.
std::map<QString, QByteArray> paket_parcalari(const QString& yol);
/// Writes a zip package of the given parts (deflated).
void paket_yaz(const QString& yol, const std::map<QString, QByteArray>& parcalar);
/// Writes a copy of the package at `kaynak` to `hedef` with parts replaced, added, or
/// removed (std::nullopt).
void paket_degistir(const QString& kaynak, const QString& hedef,
                    const std::map<QString, std::optional<QByteArray>>& degisiklikler);

/// How a part of a zip package is damaged: its checksum in the central directory no longer
/// matches, or its compressed data begins with a block of a kind that deflate does not know.
enum class Bozulma { Saglama, Sikistirma };
/// The bytes of a zip package with one of its parts damaged in place; every size and offset
/// stays as it was, so that only reading the part finds the damage.
QByteArray parcayi_boz(QByteArray paket, const QString& parca, Bozulma bozulma);

/// Writes bytes to a file.
void bayt_yaz(const QString& yol, const QByteArray& baytlar);

} // namespace veri::test
