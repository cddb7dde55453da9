// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include <cstdint>

// One record of a BIFF stream: its id and its body as stored.
struct BiffRecord {
    std::uint16_t id = 0;
    QByteArray body;
};

// Where a record stands in a workbook stream held in memory: its id, and its body's offset and
// length. Reading walks these instead of copying every record out of the stream.
struct BiffRecordSpan {
    std::uint16_t id = 0;
    std::uint16_t length = 0;
    std::uint32_t body = 0;
};

// The record ids of Excel 5.0 and Excel 97 workbook streams, by the names the format gives them,
// and the values of their fields that the workbook engine checks.
namespace biff {

inline constexpr std::uint16_t FORMULA = 0x0006;
// FORMULA under the numbers Excel 3.0 and 4.0 gave it: some programs still write these into
// Excel 5.0 and 97 sheets, laid out as FORMULA is there, and spreadsheet programs read them so.
inline constexpr std::uint16_t FORMULA_BIFF3 = 0x0206;
inline constexpr std::uint16_t FORMULA_BIFF4 = 0x0406;
inline constexpr std::uint16_t BOF_BIFF2 = 0x0009;
inline constexpr std::uint16_t EOF_ = 0x000A; // EOF itself is the C library's macro
inline constexpr std::uint16_t FILEPASS = 0x002F;
inline constexpr std::uint16_t FONT = 0x0031;
inline constexpr std::uint16_t CONTINUE = 0x003C;
inline constexpr std::uint16_t WINDOW1 = 0x003D;
inline constexpr std::uint16_t CODEPAGE = 0x0042;
inline constexpr std::uint16_t BOUNDSHEET = 0x0085;
inline constexpr std::uint16_t MULRK = 0x00BD;
inline constexpr std::uint16_t MULBLANK = 0x00BE;
inline constexpr std::uint16_t RSTRING = 0x00D6;
inline constexpr std::uint16_t DBCELL = 0x00D7;
inline constexpr std::uint16_t XF = 0x00E0;
inline constexpr std::uint16_t SST = 0x00FC;
inline constexpr std::uint16_t LABELSST = 0x00FD;
inline constexpr std::uint16_t EXTSST = 0x00FF;
inline constexpr std::uint16_t DIMENSIONS = 0x0200;
inline constexpr std::uint16_t BLANK = 0x0201;
inline constexpr std::uint16_t NUMBER = 0x0203;
inline constexpr std::uint16_t LABEL = 0x0204;
inline constexpr std::uint16_t BOOLERR = 0x0205;
inline constexpr std::uint16_t STRING = 0x0207;
inline constexpr std::uint16_t ROW = 0x0208;
inline constexpr std::uint16_t BOF_BIFF3 = 0x0209;
inline constexpr std::uint16_t INDEX = 0x020B;
inline constexpr std::uint16_t ARRAY = 0x0221;
inline constexpr std::uint16_t TABLE = 0x0236;
inline constexpr std::uint16_t WINDOW2 = 0x023E;
inline constexpr std::uint16_t RK = 0x027E;
inline constexpr std::uint16_t STYLE = 0x0293;
inline constexpr std::uint16_t BOF_BIFF4 = 0x0409;
inline constexpr std::uint16_t SHRFMLA = 0x04BC;
inline constexpr std::uint16_t BOF = 0x0809;

// Marks a record dropped while cells are rewritten: never written, and refused when read.
inline constexpr std::uint16_t droppedRecord = 0xFFFF;

// BOF: the version, then the kind of substream it opens.
inline constexpr std::uint16_t biff5Version = 0x0500;
inline constexpr std::uint16_t biff8Version = 0x0600;
inline constexpr std::uint16_t globalsSubstream = 0x0005;
inline constexpr std::uint16_t worksheetSubstream = 0x0010;

// The version in a BOF body: 0x0600 opens an Excel 97 substream.
inline bool isExcel97Bof(const BiffRecord& bof) {
    return bof.body.size() >= 2 && static_cast<std::uint8_t>(bof.body.at(0)) == 0x00 &&
           static_cast<std::uint8_t>(bof.body.at(1)) == 0x06;
}

// Substreams of every version nest, so older BOFs open one too.
inline bool isBof(std::uint16_t id) {
    return id == BOF || id == BOF_BIFF2 || id == BOF_BIFF3 || id == BOF_BIFF4;
}

inline bool isFormula(std::uint16_t id) {
    return id == FORMULA || id == FORMULA_BIFF3 || id == FORMULA_BIFF4;
}

inline bool isCellRecord(std::uint16_t id) {
    switch (id) {
    case NUMBER:
    case RK:
    case MULRK:
    case LABEL:
    case LABELSST:
    case RSTRING:
    case BLANK:
    case MULBLANK:
    case BOOLERR:
    case FORMULA:
    case FORMULA_BIFF3:
    case FORMULA_BIFF4:
        return true;
    default:
        return false;
    }
}

} // namespace biff
