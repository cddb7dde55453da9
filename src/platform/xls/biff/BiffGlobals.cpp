// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/biff/BiffGlobals.h"

#include "platform/xls/LittleEndian.h"
#include "platform/xls/biff/BiffRecordList.h"

namespace biff {

using Records = std::vector<BiffRecordSpan>;

// Reads from a workbook's leading records its version, code page, sheet records and XF count,
// using spans that point into the raw stream bytes. excel97Stream judges the first record alone
// and yields the flag that readGlobals and sheetName take, because the layout of a sheet name and
// the use of an SST depend on it. readGlobals then walks up to the first EOF and keeps record
// indexes rather than copies. Failures come back as error results, or as an empty optional from
// sheetName.
XlsResult<bool> excel97Stream(const QByteArray& stream, const Records& records) {
    if (records.empty() || !isBof(records[0].id)) {
        return malformed(QStringLiteral("no BOF"));
    }
    // The older BOF ids pass isBof, so they end here as an unsupported version, not as a malformed
    // stream. The 4 bytes cover both fields read below.
    if (records[0].id != BOF || records[0].length < 4) {
        return xlsError(XlsError::Kind::UnsupportedVersion, QStringLiteral("older than Excel 5.0"));
    }
    const char* body = stream.constData() + records[0].body;
    const std::uint16_t version = le::u16(body);
    if (version != biff5Version && version != biff8Version) {
        return xlsError(XlsError::Kind::UnsupportedVersion,
                        QStringLiteral("neither Excel 5.0 nor Excel 97"));
    }
    if (le::u16(body + 2) != globalsSubstream) {
        return malformed(QStringLiteral("no workbook globals"));
    }
    return version == biff8Version;
}

// BOUNDSHEET: the BOF offset (4), visibility (1), type (1), then the name: a 1-byte length
// and the code page's bytes, or in Excel 97 a 1-byte length, an option byte and characters.
std::optional<QString> sheetName(const char* body, std::uint32_t length, bool excel97,
                                 int codePage) {
    if (length < 7) {
        return std::nullopt;
    }
    // Without the cast, a length of 128 or more would turn negative where char is signed, and then
    // huge as an unsigned count.
    const std::uint32_t count = static_cast<std::uint8_t>(body[6]);
    if (!excel97) {
        if (length < 7 + count) {
            return std::nullopt;
        }
        return codepage::decode(QByteArrayView(body + 7, count), codePage);
    }
    if (length < 8) {
        return std::nullopt;
    }
    const bool wide = (body[7] & 0x01) != 0;
    // Five 2-byte characters need 8 + 5 * 2 = 18 bytes, five 1-byte ones 13.
    if (length < 8 + count * (wide ? 2 : 1)) {
        return std::nullopt;
    }
    if (!wide) {
        return QString(QLatin1String(body + 8, count));
    }
    QString name(count, Qt::Uninitialized);
    for (std::uint32_t i = 0; i < count; ++i) {
        name[i] = QChar(le::u16(body + 8 + 2 * i));
    }
    return name;
}

XlsResult<Globals> readGlobals(const QByteArray& stream, const Records& records, bool excel97) {
    Globals globals;
    // Record 0 is the BOF, so an end of 0 can stand for "no EOF met yet".
    for (std::size_t i = 1; i < records.size() && globals.end == 0; ++i) {
        const BiffRecordSpan& record = records[i];
        const char* body = stream.constData() + record.body;
        switch (record.id) {
        case EOF_:
            globals.end = i;
            break;
        case FILEPASS:
            return xlsError(XlsError::Kind::Encrypted, QStringLiteral("encrypted workbook"));
        case CODEPAGE:
            if (record.length >= 2) {
                globals.codePage = le::u16(body);
            }
            break;
        case BOUNDSHEET:
            // The name is decoded only to prove that the record is long enough; the index is what
            // is kept.
            if (!sheetName(body, record.length, excel97, globals.codePage)) {
                return malformed(QStringLiteral("short BOUNDSHEET"));
            }
            globals.boundSheets.push_back(i);
            break;
        case SST:
            if (excel97 && !globals.sst) {
                globals.sst = i;
            }
            break;
        case XF:
            ++globals.xfCount;
            break;
        default:
            if (isBof(record.id)) {
                return malformed(QStringLiteral("BOF inside the globals"));
            }
            break;
        }
    }
    if (globals.end == 0) {
        return malformed(QStringLiteral("globals without EOF"));
    }
    return globals;
}

} // namespace biff
