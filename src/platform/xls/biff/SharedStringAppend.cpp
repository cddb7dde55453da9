// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/biff/SharedStringAppend.h"

#include "platform/xls/LittleEndian.h"
#include "platform/xls/biff/BiffRecordList.h"

#include <algorithm>
#include <optional>

namespace biff {
namespace {

// A record body holds at most 8224 bytes in Excel 97; longer data goes on in CONTINUEs.
constexpr qsizetype maxBody = 8224;
constexpr std::uint16_t newBucketSize = 8;

std::optional<std::size_t> findInGlobals(const std::vector<BiffRecord>& records,
                                         std::size_t globalsEnd, std::uint16_t recordId) {
    for (std::size_t i = 1; i < globalsEnd; ++i) {
        if (records[i].id == recordId) {
            return i;
        }
    }
    return std::nullopt;
}

// Where an appended string begins: the record of the SST chain and the offset in its body.
struct StringStart {
    std::size_t record = 0;
    qsizetype offset = 0;
};

// Writes strings at the end of a chain of bodies, as Excel 97 splits them: a string's count and
// option byte stay with its first character; characters cut by a boundary go on in the next
// body after a repeated option byte.
class ChainWriter {
public:
    explicit ChainWriter(std::vector<QByteArray>& bodies) : m_bodies(bodies) {}

    StringStart write(const QString& text) {
        const bool wide =
            std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() > 0xFF; });
        const qsizetype charSize = wide ? 2 : 1;
        const char options = wide ? '\x01' : '\x00';
        if (room() < 3 + (text.isEmpty() ? 0 : charSize)) {
            m_bodies.emplace_back();
        }
        const StringStart start{m_bodies.size() - 1, last().size()};
        last().append(le::bytes16(static_cast<std::uint16_t>(text.size())));
        last().append(options);
        for (qsizetype at = 0; at < text.size();) {
            if (room() < charSize) {
                m_bodies.emplace_back(1, options);
            }
            const qsizetype part = std::min(text.size() - at, room() / charSize);
            for (qsizetype i = at; i < at + part; ++i) {
                const char16_t ch = text[i].unicode();
                last().append(static_cast<char>(ch & 0xFF));
                if (wide) {
                    last().append(static_cast<char>(ch >> 8));
                }
            }
            at += part;
        }
        return start;
    }

private:
    QByteArray& last() { return m_bodies.back(); }
    qsizetype room() const { return maxBody - m_bodies.back().size(); }

    std::vector<QByteArray>& m_bodies;
};

} // namespace

std::optional<std::ptrdiff_t> appendSharedStrings(std::vector<BiffRecord>& records,
                                                  std::size_t globalsEnd, std::uint32_t firstIndex,
                                                  const std::vector<QString>& strings) {
    std::ptrdiff_t added = 0;
    std::optional<std::size_t> sst = findInGlobals(records, globalsEnd, SST);
    if (sst && records[*sst].body.size() < 8) {
        return std::nullopt;
    }
    if (!sst) {
        records.insert(
            records.begin() + static_cast<std::ptrdiff_t>(globalsEnd),
            {BiffRecord{SST, QByteArray(8, '\0')}, BiffRecord{EXTSST, le::bytes16(newBucketSize)}});
        sst = globalsEnd;
        globalsEnd += 2;
        added += 2;
    }
    std::size_t chainEnd = *sst + 1;
    while (chainEnd < globalsEnd && records[chainEnd].id == CONTINUE) {
        ++chainEnd;
    }

    std::vector<QByteArray> bodies = {records[chainEnd - 1].body};
    ChainWriter writer(bodies);
    std::vector<StringStart> starts;
    for (const QString& text : strings) {
        starts.push_back(writer.write(text));
    }
    const std::size_t lastOld = chainEnd - 1;
    records[lastOld].body = bodies[0];
    std::vector<BiffRecord> continues;
    for (std::size_t k = 1; k < bodies.size(); ++k) {
        continues.push_back(BiffRecord{CONTINUE, bodies[k]});
    }
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(chainEnd), continues.begin(),
                   continues.end());
    globalsEnd += continues.size();
    added += static_cast<std::ptrdiff_t>(continues.size());
    QByteArray& head = records[*sst].body;
    le::put32(head, 4, firstIndex + static_cast<std::uint32_t>(strings.size()));

    // EXTSST: the bucket size, then for the first string of each bucket its stream offset and
    // its offset from the start of its record, header included.
    const std::optional<std::size_t> extSst = findInGlobals(records, globalsEnd, EXTSST);
    if (!extSst || records[*extSst].body.size() < 2) {
        return added;
    }
    QByteArray extBody = records[*extSst].body;
    const std::uint16_t bucket = std::max<std::uint16_t>(1, le::u16(extBody, 0));
    std::vector<std::size_t> bucketStarts;
    for (std::size_t k = 0; k < strings.size(); ++k) {
        const std::uint32_t index = firstIndex + static_cast<std::uint32_t>(k);
        const auto entries =
            static_cast<std::uint32_t>((extBody.size() - 2) / 8 + bucketStarts.size());
        if (index % bucket == 0 && entries == index / bucket) {
            bucketStarts.push_back(k);
        }
    }
    if (extBody.size() + 8 * static_cast<qsizetype>(bucketStarts.size()) > maxBody) {
        // An index that no longer fits one record goes: readers find strings without it.
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(*extSst));
        return added - 1;
    }
    // The strings' offsets as they stand once EXTSST has grown, wherever it stands.
    const std::vector<qsizetype> offsets = offsetsOf(records);
    const qsizetype growth = *extSst < *sst ? 8 * static_cast<qsizetype>(bucketStarts.size()) : 0;
    for (const std::size_t k : bucketStarts) {
        const std::size_t record = lastOld + starts[k].record;
        QByteArray entry(8, '\0');
        le::put32(entry, 0,
                  static_cast<std::uint32_t>(offsets[record] + growth + 4 + starts[k].offset));
        le::put16(entry, 4, static_cast<std::uint16_t>(4 + starts[k].offset));
        extBody.append(entry);
    }
    records[*extSst].body = extBody;
    return added;
}

void countSharedStringReferences(std::vector<BiffRecord>& records, std::int64_t change) {
    const std::size_t globalsEnd = firstEof(records);
    const std::optional<std::size_t> sst = findInGlobals(records, globalsEnd, SST);
    if (!sst || records[*sst].body.size() < 8) {
        return;
    }
    QByteArray& body = records[*sst].body;
    const std::int64_t total = static_cast<std::int64_t>(le::u32(body, 0)) + change;
    le::put32(body, 0, static_cast<std::uint32_t>(std::max<std::int64_t>(0, total)));
}

} // namespace biff
