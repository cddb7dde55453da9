// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Text of a BIFF5 workbook in its code page (CODEPAGE record): every page Excel declares, the
// double-byte ones (Shift-JIS, GBK, Big5, Unified Hangul) among them, through Qt's converters.
// A page they do not know reads as Windows 1252 and takes only ASCII.
namespace codepage {

inline constexpr int windowsLatin1 = 1252;

QString decode(QByteArrayView bytes, int codePage);

// Nothing when a character has no bytes in that code page (for an unknown page: any non-ASCII).
std::optional<QByteArray> encode(QStringView text, int codePage);

} // namespace codepage
