#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// 8-bit text of a BIFF5 workbook in its code page (CODEPAGE record), by tables of our own:
// Windows 1252 (also for ASCII and unknown pages when reading) and Mac Roman.
namespace codepage {

inline constexpr int windowsLatin1 = 1252;

QString decode(QByteArrayView bytes, int codePage);

// Nothing when a character has no byte in that code page (for an unknown page: any non-ASCII).
std::optional<QByteArray> encode(QStringView text, int codePage);

} // namespace codepage
