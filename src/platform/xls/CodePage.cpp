#include "platform/xls/CodePage.h"

#include <array>
#include <cstdint>

namespace codepage {
namespace {

// Windows 1252 bytes 0x80 to 0x9F; the five bytes it leaves undefined map to the C1 controls
// of the same value, as Windows does, so every byte reads and writes back unchanged.
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr std::array<char16_t, 128> macRomanHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA,
    0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

enum class Table { Windows1252, MacRoman, AsciiOnly };

Table tableFor(int codePage) {
    switch (codePage) {
    case 1252:
    case 367: // US-ASCII, a subset
        return Table::Windows1252;
    case 10000:
    case 32768: // Mac Roman as Excel 5.0 for the Macintosh marks it
        return Table::MacRoman;
    default:
        return Table::AsciiOnly;
    }
}

char16_t decodeByte(std::uint8_t byte, Table table) {
    if (byte < 0x80) {
        return byte;
    }
    if (table == Table::MacRoman) {
        return macRomanHigh[byte - 0x80];
    }
    if (byte < 0xA0) {
        return windows1252High[byte - 0x80];
    }
    return byte;
}

std::optional<std::uint8_t> encodeChar(char16_t ch, Table table) {
    if (ch < 0x80) {
        return static_cast<std::uint8_t>(ch);
    }
    if (table == Table::AsciiOnly) {
        return std::nullopt;
    }
    if (table == Table::Windows1252) {
        if (ch >= 0xA0 && ch <= 0xFF) {
            return static_cast<std::uint8_t>(ch);
        }
        for (std::size_t i = 0; i < windows1252High.size(); ++i) {
            if (windows1252High[i] == ch) {
                return static_cast<std::uint8_t>(0x80 + i);
            }
        }
        return std::nullopt;
    }
    for (std::size_t i = 0; i < macRomanHigh.size(); ++i) {
        if (macRomanHigh[i] == ch) {
            return static_cast<std::uint8_t>(0x80 + i);
        }
    }
    return std::nullopt;
}

} // namespace

QString decode(QByteArrayView bytes, int codePage) {
    // Reading an unknown page as 1252 shows its ASCII right and its other bytes as something.
    const Table table =
        tableFor(codePage) == Table::AsciiOnly ? Table::Windows1252 : tableFor(codePage);
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        text.append(QChar(decodeByte(static_cast<std::uint8_t>(byte), table)));
    }
    return text;
}

std::optional<QByteArray> encode(QStringView text, int codePage) {
    const Table table = tableFor(codePage);
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const auto byte = encodeChar(ch.unicode(), table);
        if (!byte) {
            return std::nullopt;
        }
        bytes.append(static_cast<char>(*byte));
    }
    return bytes;
}

} // namespace codepage
