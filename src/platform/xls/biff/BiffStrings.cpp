// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/biff/BiffStrings.h"

#include "platform/xls/LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace biff {

// Reading begins in record `at`; `end` is the record index that CONTINUEs are taken up to, itself
// excluded.
ContinuedReader::ContinuedReader(const QByteArray& stream,
                                 const std::vector<BiffRecordSpan>& records, std::size_t at,
                                 std::size_t end)
    : m_stream(stream), m_records(records), m_record(at), m_end(end) {}

// Good for available() bytes only, as the next record's header lies between this body and the one
// that continues it.
const char* ContinuedReader::here() const {
    return m_stream.constData() + m_records[m_record].body + m_at;
}

// On failure the position stays as it was. On success whatever was unread in the current record is
// passed over, so callers use up its bytes first.
bool ContinuedReader::nextRecord() {
    if (m_record + 1 >= m_end || m_records[m_record + 1].id != CONTINUE) {
        return false;
    }
    ++m_record;
    m_at = 0;
    return true;
}

// This may move the reader: it steps over empty records until a byte is ready or the chain of
// CONTINUEs ends.
bool ContinuedReader::atEnd() {
    while (available() == 0) {
        if (!nextRecord()) {
            return true;
        }
    }
    return false;
}

// A value may straddle records: with 3 bytes left, a 4-byte read takes those 3, then 1 from the
// next CONTINUE. An empty CONTINUE gives a part of 0 and the loop goes on. After a failure the
// bytes already taken stay consumed.
bool ContinuedReader::read(char* to, std::uint32_t bytes) {
    while (bytes > 0) {
        if (available() == 0 && !nextRecord()) {
            return false;
        }
        const std::uint32_t part = std::min(bytes, available());
        if (to != nullptr) {
            std::memcpy(to, here(), part);
            to += part;
        }
        m_at += part;
        bytes -= part;
    }
    return true;
}

std::optional<std::uint8_t> ContinuedReader::u8() {
    char byte = 0;
    return read(&byte, 1) ? std::optional(static_cast<std::uint8_t>(byte)) : std::nullopt;
}

std::optional<std::uint16_t> ContinuedReader::u16() {
    char bytes[2];
    return read(bytes, 2) ? std::optional(le::u16(bytes)) : std::nullopt;
}

std::optional<std::uint32_t> ContinuedReader::u32() {
    char bytes[4];
    return read(bytes, 4) ? std::optional(le::u32(bytes)) : std::nullopt;
}

bool ContinuedReader::skip(std::uint32_t bytes) {
    return read(nullptr, bytes);
}

// The option byte: bit 0 two bytes a character (else the high byte is 0), bit 2 a phonetic
// part follows the characters, bit 3 formatting runs follow them.
std::optional<QString> ContinuedReader::unicodeString(int countBytes) {
    // The count is in characters, not bytes, so the space the text takes depends on the option
    // byte.
    std::optional<std::uint32_t> count;
    if (countBytes == 1) {
        count = u8();
    } else {
        count = u16();
    }
    auto options = u8();
    if (!count || !options) {
        return std::nullopt;
    }
    std::uint32_t runs = 0;
    std::uint32_t phonetic = 0;
    // The sizes of the trailing parts stand before the characters, the run count first, so they
    // are read in this order and kept until the text is done.
    if (*options & 0x08) {
        const auto runCount = u16();
        if (!runCount) {
            return std::nullopt;
        }
        runs = *runCount;
    }
    if (*options & 0x04) {
        const auto size = u32();
        if (!size) {
            return std::nullopt;
        }
        phonetic = *size;
    }
    QString text;
    std::uint32_t remaining = *count;
    // Bounded by the bytes at hand, so that a large count in a short record does not reserve
    // memory for text that is not there.
    text.reserve(static_cast<qsizetype>(std::min<std::uint32_t>(remaining, available())));
    bool wide = (*options & 0x01) != 0;
    while (remaining > 0) {
        if (available() == 0) {
            // The characters go on in a CONTINUE that starts with the option byte again.
            if (!nextRecord() || available() == 0) {
                // Unlike in read(), an empty CONTINUE is an error here, because it has no option
                // byte to give the width.
                return std::nullopt;
            }
            // The width may change within one string: 10 characters can come as 6 of two bytes,
            // then 4 of one byte after the boundary.
            wide = (static_cast<std::uint8_t>(*here()) & 0x01) != 0;
            ++m_at;
            // Back to the top, since the option byte may have been the record's last.
            continue;
        }
        // With 3 wide characters to go and 5 bytes left, 2 fit; the next pass finds 1 byte, a fit
        // of 0, and gives up.
        const std::uint32_t fit = wide ? available() / 2 : available();
        if (fit == 0) {
            return std::nullopt; // half a character before the boundary
        }
        const std::uint32_t part = std::min(remaining, fit);
        const char* bytes = here();
        if (wide) {
            // `start` and `part` count UTF-16 units. Each unit is put together from its
            // little-endian bytes, so the host's byte order does not matter.
            const qsizetype start = text.size();
            text.resize(start + part);
            char16_t* out = reinterpret_cast<char16_t*>(text.data()) + start;
            for (std::uint32_t i = 0; i < part; ++i) {
                out[i] = le::u16(bytes + 2 * i);
            }
            m_at += 2 * part;
        } else {
            text.append(QLatin1String(bytes, static_cast<qsizetype>(part)));
            m_at += part;
        }
        remaining -= part;
    }
    // Runs and the phonetic part carry on over boundaries without an option byte.
    if (!skip(4 * runs) || !skip(phonetic)) {
        return std::nullopt;
    }
    return text;
}

// The count is in bytes, and they are returned undecoded. No option byte is expected at a
// boundary, so read() can join the parts directly.
std::optional<QByteArray> ContinuedReader::counted8BitText() {
    const auto count = u16();
    if (!count) {
        return std::nullopt;
    }
    QByteArray bytes(*count, '\0');
    if (!read(bytes.data(), *count)) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<SharedStrings> sharedStrings(const QByteArray& stream,
                                           const std::vector<BiffRecordSpan>& records,
                                           std::size_t sst, std::size_t end) {
    ContinuedReader reader(stream, records, sst, end);
    // The total only has to be present; the unique count is what bounds the loop.
    const auto total = reader.u32();
    const auto unique = reader.u32();
    if (!total || !unique) {
        return std::nullopt;
    }
    std::vector<QString> strings;
    // Each string takes at least 3 bytes: the count announced cannot reserve more than that.
    strings.reserve(std::min<std::size_t>(*unique, records[sst].length / 3 + 1));
    // A chain that ends between two strings gives a shorter table, not an error; one that ends
    // inside a string gives nullopt.
    while (strings.size() < *unique && !reader.atEnd()) {
        auto text = reader.unicodeString(2);
        if (!text) {
            return std::nullopt;
        }
        strings.push_back(std::move(*text));
    }
    // False when bytes are left over after the announced number of strings.
    const bool wholeChain = reader.atEnd();
    return SharedStrings{std::move(strings), wholeChain};
}

} // namespace biff
