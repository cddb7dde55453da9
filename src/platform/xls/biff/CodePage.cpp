// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/biff/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <unordered_map>

namespace codepage {
namespace {

bool convertersAvailable = true;

// Pages read and written by the table below, which needs no converter.
bool isWindowsLatin1(int codePage) {
    return codePage == windowsLatin1 ||
           codePage == 367 || // US-ASCII, read and written as its superset 1252
           codePage == 32769; // 1252 as Excel 2.1 to 4.0 mark it
}

// Windows 1252 is Latin-1 but for bytes 0x80 to 0x9F; its five undefined bytes (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) pass as the C1 controls of the same value, as Windows reads them.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decodeWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes) {
        const auto value = static_cast<std::uint8_t>(byte);
        *to++ = value >= 0x80 && value < 0xA0 ? windows1252High[value - 0x80] : value;
    }
    return text;
}

std::optional<QByteArray> encodeWindows1252(QStringView text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* to = bytes.data();
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        if (unit < 0x80 || (unit >= 0xA0 && unit < 0x100)) {
            *to++ = static_cast<char>(unit);
            continue;
        }
        const auto* found = std::find(std::begin(windows1252High), std::end(windows1252High), unit);
        if (found == std::end(windows1252High)) {
            return std::nullopt;
        }
        *to++ = static_cast<char>(0x80 + (found - std::begin(windows1252High)));
    }
    return bytes;
}

// The name Qt's converters know each code page by that a CODEPAGE record may give.
const char* converterName(int codePage) {
    switch (codePage) {
    case 437:
        return "IBM437";
    case 720:
        return "IBM720";
    case 737:
        return "IBM737";
    case 775:
        return "IBM775";
    case 850:
        return "IBM850";
    case 852:
        return "IBM852";
    case 855:
        return "IBM855";
    case 857:
        return "IBM857";
    case 858:
        return "IBM00858";
    case 860:
        return "IBM860";
    case 861:
        return "IBM861";
    case 862:
        return "IBM862";
    case 863:
        return "IBM863";
    case 864:
        return "IBM864";
    case 865:
        return "IBM865";
    case 866:
        return "IBM866";
    case 869:
        return "IBM869";
    case 874:
        return "windows-874";
    case 932:
        return "Shift_JIS"; // Microsoft's, with the NEC and IBM rows
    case 936:
        return "GBK";
    case 949:
        return "windows-949"; // Unified Hangul Code: EUC-KR and 8,822 more syllables
    case 950:
        return "Big5";
    case 1250:
        return "windows-1250";
    case 1251:
        return "windows-1251";
    case 1253:
        return "windows-1253";
    case 1254:
        return "windows-1254";
    case 1255:
        return "windows-1255";
    case 1256:
        return "windows-1256";
    case 1257:
        return "windows-1257";
    case 1258:
        return "windows-1258";
    case 10000:
    case 32768: // Mac Roman as Excel 5.0 for the Macintosh marks it
        return "macintosh";
    case 10006:
        return "x-mac-greek";
    case 10007:
        return "x-mac-cyrillic";
    case 10029:
        return "x-mac-centraleurroman";
    case 10081:
        return "x-mac-turkish";
    default:
        return nullptr;
    }
}

// ICU's tables of the IBM pages, Shift-JIS among them, trade bytes 0x1A, 0x1C and 0x7F round
// (0x1A reads as U+001C) and read a byte they lack as U+001A; Windows, and so Excel, reads each
// of the three as the control of its own value. None of them is ever part of a double-byte
// character, so they pass around the converter.
bool isTradedControl(char16_t ch) {
    return ch == 0x1A || ch == 0x1C || ch == 0x7F;
}

// A page Qt's converters know, and one of its decoders: opening a converter costs more than
// reading the text of a cell, so each thread keeps one per page.
struct Page {
    const char* name = nullptr;
    bool tradesControls = false;
    QStringDecoder decoder;
};

// Nothing for a page the converters do not know, or when there are none.
Page* pageFor(int codePage) {
    if (!convertersAvailable) {
        return nullptr;
    }
    thread_local std::unordered_map<int, std::unique_ptr<Page>> pages;
    auto found = pages.find(codePage);
    if (found == pages.end()) {
        std::unique_ptr<Page> page;
        const char* name = converterName(codePage);
        QStringDecoder decoder;
        if (name != nullptr) {
            decoder = QStringDecoder(name, QStringConverter::Flag::Stateless);
        }
        if (decoder.isValid()) {
            const QString control = decoder.decode(QByteArrayView("\x1A", 1));
            page = std::make_unique<Page>(Page{name, control == u"\x1C", std::move(decoder)});
        }
        found = pages.emplace(codePage, std::move(page)).first;
    }
    return found->second.get();
}

} // namespace

QString decode(QByteArrayView bytes, int codePage) {
    // Reading an unknown page as 1252 shows its ASCII right and its other bytes as something.
    Page* page = isWindowsLatin1(codePage) ? nullptr : pageFor(codePage);
    if (page == nullptr) {
        return decodeWindows1252(bytes);
    }
    if (!page->tradesControls) {
        return page->decoder.decode(bytes);
    }
    QString text;
    qsizetype from = 0;
    for (qsizetype at = 0; at <= bytes.size(); ++at) {
        if (at == bytes.size() || isTradedControl(static_cast<std::uint8_t>(bytes[at]))) {
            text += page->decoder.decode(bytes.sliced(from, at - from));
            if (at < bytes.size()) {
                text += QChar(static_cast<std::uint8_t>(bytes[at]));
            }
            from = at + 1;
        }
    }
    return text;
}

std::optional<QByteArray> encode(QStringView text, int codePage) {
    if (isWindowsLatin1(codePage)) {
        return encodeWindows1252(text);
    }
    const Page* page = pageFor(codePage);
    if (page == nullptr) {
        for (const QChar ch : text) {
            if (ch.unicode() >= 0x80) {
                return std::nullopt;
            }
        }
        return text.toLatin1();
    }
    // A fresh encoder: one that met a character it cannot write goes on saying so.
    QStringEncoder encoder(page->name, QStringConverter::Flag::Stateless);
    QByteArray bytes;
    qsizetype from = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at == text.size() || (page->tradesControls && isTradedControl(text[at].unicode()))) {
            bytes += encoder.encode(text.sliced(from, at - from));
            if (at < text.size()) {
                bytes += static_cast<char>(text[at].unicode());
            }
            from = at + 1;
        }
    }
    if (encoder.hasError()) {
        return std::nullopt;
    }
    return bytes;
}

void setConvertersAvailable(bool available) {
    convertersAvailable = available;
}

} // namespace codepage
