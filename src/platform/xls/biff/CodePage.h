// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Text of a BIFF5 workbook in its code page (CODEPAGE record): Windows 1252 by a table of its
// own, every other page Excel declares, the double-byte ones (Shift-JIS, GBK, Big5, Unified
// Hangul) among them, through Qt's converters. A page they do not know, or every other page on
// a Qt built without ICU, reads as Windows 1252 and takes only ASCII.
namespace codepage {

inline constexpr int windowsLatin1 = 1252;

QString decode(QByteArrayView bytes, int codePage);

// Nothing when a character has no bytes in that code page (for an unknown page: any non-ASCII).
std::optional<QByteArray> encode(QStringView text, int codePage);

// For tests: without Qt's converters, as on a Qt built without ICU. Not for use while another
// thread reads or writes text.
void setConvertersAvailable(bool available);

} // namespace codepage
