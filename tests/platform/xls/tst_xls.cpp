// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/LittleEndian.h"
#include "platform/xls/NewWorkbook.h"
#include "platform/xls/StreamSource.h"
#include "platform/xls/XlsDocument.h"
#include "platform/xls/XlsReadOnlyDocument.h"
#include "platform/xls/XlsReadingDifference.h"
#include "platform/xls/biff/BiffRecords.h"
#include "platform/xls/biff/BiffStreamScan.h"
#include "platform/xls/biff/BiffWorkbook.h"
#include "platform/xls/biff/ByteArraySource.h"
#include "platform/xls/biff/CodePage.h"
#include "platform/xls/cfb/CompoundFile.h"
#include "platform/xls/cfb/CompoundReader.h"
#include "platform/xls/cfb/CompoundSectors.h"
#include "platform/xls/cfb/CompoundStreamBytes.h"
#include "platform/xls/cfb/FileBytes.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/VehicleFixtures.h"
#include "support/XlrdReader.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <thread>
#include <type_traits>

#include <unistd.h>

// Checks the reading and writing of .xls workbooks from the sector level up to code pages and
// shared strings. The helpers build record lists, which become a stream, which goes into a
// compound file; the tests then damage, write to or reload these bytes, or start from fixture
// workbooks. Most results are compared twice: the whole-file reader against the read-only one, and
// the saved file against an independent reader, xlrd or Gnumeric's ssconvert. The tests share no
// data, but one of them switches the code page converters off for the whole process and must put
// them back.
Q_DECLARE_METATYPE(CellValue)

namespace {

using testfiles::fixture;
using testfiles::readAll;
using testfiles::writeAll;

// The byte sources keep what they read by reference: a temporary would be gone before it is
// read, so none takes one.
static_assert(std::is_constructible_v<FileBytes, const QByteArray&>);
// An rvalue would bind to the const reference constructor if nothing stopped it, so this holds
// only while the class rejects rvalues explicitly.
static_assert(!std::is_constructible_v<FileBytes, QByteArray>);
// A const rvalue is a case of its own: a deleted overload taking QByteArray&& does not match it,
// and it would fall through to the const reference constructor. The rejecting overload has to take
// const QByteArray&& to cover both.
static_assert(!std::is_constructible_v<FileBytes, const QByteArray>);
static_assert(!std::is_constructible_v<ByteArraySource, QByteArray>);
static_assert(!std::is_constructible_v<CompoundReader, FileBytes>);
static_assert(!std::is_constructible_v<CompoundSectors, FileBytes, int>);
// The accepted form is checked as well, since the two refusals below would also hold if the
// constructor's signature had simply changed. They then test one temporary at a time, first the
// sectors and then the place, so both parameters have to be guarded.
static_assert(std::is_constructible_v<CompoundStreamBytes, const CompoundSectors&,
                                      const CompoundStreamPlace&>);
static_assert(
    !std::is_constructible_v<CompoundStreamBytes, CompoundSectors, const CompoundStreamPlace&>);
static_assert(
    !std::is_constructible_v<CompoundStreamBytes, const CompoundSectors&, CompoundStreamPlace>);

// The six bytes that begin a single-cell record: row, column and format index, 16 bits each, low
// byte first. The default format 15 is the sixteenth XF, the first one for cells after the 15
// style XFs. MULRK and MULBLANK do not start this way, so the tests write those out field by
// field.
QByteArray cell(int row, int column, int xf = 15) {
    return le::bytes16(static_cast<std::uint16_t>(row)) +
           le::bytes16(static_cast<std::uint16_t>(column)) +
           le::bytes16(static_cast<std::uint16_t>(xf));
}
// An Excel 5.0 text: a 16-bit count of bytes, then the bytes in the workbook's code page. Excel 97
// texts need an option byte between the two, so tests of that version build theirs by hand. The
// count would wrap past 65535 bytes.
QByteArray counted(const QByteArray& text) {
    return le::bytes16(static_cast<std::uint16_t>(text.size())) + text;
}

// A workbook of one sheet "TableA" whose cell records are given.
std::vector<BiffRecord> workbookRecords(const std::vector<BiffRecord>& cells,
                                        std::uint16_t version = biff::biff5Version) {
    // The order matters to callers, which insert by position: BOF, CODEPAGE, BOUNDSHEET, EOF, then
    // the sheet's BOF, the cells and its EOF. An index of 2 lands after CODEPAGE, where the XF
    // records go, and 3 lands between BOUNDSHEET and the globals' EOF, where the SST goes.
    std::vector<BiffRecord> records;
    const QByteArray bof = le::bytes16(version);
    records.push_back({biff::BOF, bof + le::bytes16(biff::globalsSubstream) + le::bytes16(2412) +
                                      le::bytes16(1993)});
    records.push_back({biff::CODEPAGE, le::bytes16(1252)});
    // Excel 97 sheet names carry an option byte after their length.
    const QByteArray name =
        version == biff::biff8Version ? QByteArray("\x06\x00TableA", 8) : QByteArray("\x06TableA");
    // The sheet's stream position is left at 0. Tests that turn these records straight into bytes
    // with streamOf keep that 0, so they also require the readers to find the sheet without
    // relying on it.
    records.push_back({biff::BOUNDSHEET, le::bytes32(0) + QByteArray(2, '\0') + name});
    records.push_back({biff::EOF_, {}});
    records.push_back({biff::BOF, bof + le::bytes16(biff::worksheetSubstream) + le::bytes16(2412) +
                                      le::bytes16(1993)});
    records.insert(records.end(), cells.begin(), cells.end());
    records.push_back({biff::EOF_, {}});
    return records;
}

// The stream is named "Book" whatever version its records have, so Excel 97 records can end up
// under the Excel 5.0 name, which the readers must accept. Writing is expected to succeed; a
// failure would surface in value() and not as a test message.
QByteArray fileWithBook(const QByteArray& book) {
    CompoundFile container;
    CompoundNode node;
    node.name = QStringLiteral("Book");
    node.data = book;
    container.root().children.push_back(node);
    return container.write().value();
}

// A workbook stream of a test's compound file, by its name and its BOF version.
struct Stream {
    QString name;
    std::uint16_t version = 0; // 0: a storage of that name instead
};

// Joins the records exactly as given: id, body length, body. Nothing is checked or corrected on
// the way, which is what lets the tests make streams with a missing EOF, a wrong version or a
// count that does not fit. A body over 65535 bytes would get a wrapped length.
QByteArray streamOf(const std::vector<BiffRecord>& records) {
    QByteArray stream;
    for (const BiffRecord& r : records) {
        stream +=
            le::bytes16(r.id) + le::bytes16(static_cast<std::uint16_t>(r.body.size())) + r.body;
    }
    return stream;
}

// A compound file holding a workbook stream "Book" of `bookSize` bytes, whose `copies` other
// streams are then made to claim the sectors of "Book" as theirs.
QByteArray streamsSharingSectors(qsizetype bookSize, int copies) {
    // The sharing cannot be asked of the writer, so the file is written properly with empty extra
    // streams and its directory is patched afterwards. The size of "Book" decides where it lives:
    // 5000 bytes get regular sectors, 3000 are under the 4096 limit and go to the mini stream.
    CompoundFile container;
    CompoundNode book;
    book.name = QStringLiteral("Book");
    book.data = streamOf(workbookRecords({}));
    // Zeros after the last EOF bring the stream to the size wanted. The empty workbook takes 55
    // bytes, so a bookSize of 5000 adds 4945; bookSize must not be smaller than those 55.
    book.data.append(QByteArray(bookSize - book.data.size(), '\0'));
    container.root().children.push_back(book);
    for (int i = 0; i < copies; ++i) {
        CompoundNode copy;
        copy.name = QStringLiteral("Copie%1").arg(i);
        container.root().children.push_back(copy);
    }
    QByteArray file = container.write().value();
    // Header offset 48 holds the number of the first directory sector. The header itself fills the
    // first 512 bytes, so sector n starts at (n + 1) * 512: sector 3, for example, is at byte
    // 2048. This holds for the 512-byte sectors of a version 3 file.
    const qsizetype directory = (le::u32(file, 48) + 1) * 512;
    // Offset 64 of an entry holds the name's length in bytes with its terminating zero, so "Book"
    // has 10 there and gives 10 / 2 - 1 = 4 characters. The range check matters because the walk
    // below goes on to the end of the file, over sectors that may not be directory entries.
    auto nameAt = [&](qsizetype entry) {
        const auto bytes = le::u16(file, entry + 64);
        if (bytes < 2 || bytes > 64) {
            return QString();
        }
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(file.constData() + entry),
                                  bytes / 2 - 1);
    };
    std::uint32_t bookStart = 0;
    // The start of "Book" has to be known before a copy can be patched, and the entries may stand
    // in another order than the one they were added in. Hence two walks over the directory rather
    // than one.
    for (qsizetype entry = directory; entry + 128 <= file.size(); entry += 128) {
        if (nameAt(entry) == QLatin1String("Book")) {
            bookStart = le::u32(file, entry + 116);
        }
    }
    // Entry offset 66 is the type, 2 for a stream; 116 is the first sector and 120 the size.
    // Copying both from "Book" makes a stream claim the same chain. With 12 copies of 5000 bytes
    // the directory promises 65000 bytes for one stretch of 5000.
    for (qsizetype entry = directory; entry + 128 <= file.size(); entry += 128) {
        if (file.at(entry + 66) == 2 && nameAt(entry).startsWith(QLatin1String("Copie"))) {
            le::put32(file, entry + 116, bookStart);
            le::put32(file, entry + 120, static_cast<std::uint32_t>(bookSize));
        }
    }
    return file;
}

// A workbook stream whose bytes become others after a number of reads, as a file copied over or
// cut short while it is being opened; its size stays the one it had when opened.
class ChangingStream : public StreamSource {
public:
    // The count is of copy() calls, not of bytes. Since size() goes on giving the length of the
    // first content, the second one must be at least as long: copy() does not check its range, and
    // a shorter array would be read past its end.
    ChangingStream(QByteArray before, QByteArray after, int readsBefore)
        : m_before(std::move(before)), m_after(std::move(after)), m_readsBefore(readsBefore) {}

    qsizetype size() const override { return m_before.size(); }
    // The counter is compared before it is raised: with readsBefore at 3, calls 0, 1 and 2 get the
    // first content and the fourth call gets the second. A single call is served from one content,
    // so the change falls between two reads and not inside one.
    void copy(qsizetype at, qsizetype length, char* to) const override {
        const QByteArray& bytes = m_reads++ < m_readsBefore ? m_before : m_after;
        std::memcpy(to, bytes.constData() + at, static_cast<std::size_t>(length));
    }
    // Lets a test run a scan once over unchanging content to learn how many reads it takes, and
    // then place the change right after that number.
    int reads() const { return m_reads; }

private:
    QByteArray m_before;
    QByteArray m_after;
    int m_readsBefore;
    // Mutable because copy() is const in the interface, while counting the calls is the purpose of
    // this class.
    mutable int m_reads = 0;
};

// Cell records of `bytes` bytes in all (at least 12): numbers, then one text of the length
// that makes up the rest.
std::vector<BiffRecord> fillerCells(qsizetype bytes) {
    // A NUMBER record takes 18 bytes and a LABEL without text 12. For 6000 bytes that gives (6000
    // - 12) / 18 = 332 numbers, 5976 bytes, and the label's text gets the remaining 12. The
    // remainder is under 18, so the text stays short whatever the size asked.
    constexpr qsizetype numberRecord = 4 + 14;
    constexpr qsizetype emptyLabelRecord = 4 + 6 + 2;
    const qsizetype numbers = (bytes - emptyLabelRecord) / numberRecord;
    std::vector<BiffRecord> cells;
    // Rows start at 1 so that row 0 stays free: the tests place their own cells there after the
    // filler, without one cell being held twice.
    for (int row = 1; row <= numbers; ++row) {
        cells.push_back({biff::NUMBER, cell(row, 0) + le::bytesF64(row)});
    }
    const qsizetype rest = bytes - numbers * numberRecord - emptyLabelRecord;
    cells.push_back({biff::LABEL, cell(int(numbers) + 1, 0) + counted(QByteArray(rest, 'x'))});
    return cells;
}

// A compound file whose workbook stream "Book" and a second stream of the same size take turns
// sector by sector: each stream's chain rises, but no two of its sectors follow one another.
// Nothing if the writer did not put the two streams one after the other.
QByteArray interleavedStreams(const QByteArray& book) {
    // The file is first written normally, then its sectors are moved and the FAT and directory are
    // rewritten to match. The contents of both streams stay the same, so a reader that follows the
    // chain sees no difference, while one that assumes consecutive sectors would mix 'a' bytes
    // into the workbook.
    CompoundFile container;
    CompoundNode bookNode;
    bookNode.name = QStringLiteral("Book");
    bookNode.data = book;
    CompoundNode other;
    other.name = QStringLiteral("Autre");
    other.data = QByteArray(book.size(), 'a');
    container.root().children = {bookNode, other};
    const QByteArray written = container.write().value();
    QByteArray file = written;
    const qsizetype directory = (le::u32(file, 48) + 1) * 512;
    // Header offset 76 names the first FAT sector. Its 512 bytes hold 128 entries of 4 bytes, and
    // the loop below writes into this sector alone, so the two streams must lie within the first
    // 128 sectors of the file. Keep the workbook small when using this helper.
    const qsizetype fat = (le::u32(file, 76) + 1) * 512;
    // Compares both the stored length and the characters. The length check rejects longer names
    // that begin alike: for "Book" the field at 64 must be 2 * (4 + 1) = 10. The result is the
    // entry's byte offset in the file, or -1.
    auto entryOf = [&](const QString& name) {
        for (qsizetype entry = directory; entry + 128 <= file.size(); entry += 128) {
            const QString entryName = QString::fromUtf16(
                reinterpret_cast<const char16_t*>(file.constData() + entry), name.size());
            if (le::u16(file, entry + 64) == 2 * (name.size() + 1) && entryName == name) {
                return entry;
            }
        }
        return qsizetype(-1);
    };
    const qsizetype bookEntry = entryOf(QStringLiteral("Book"));
    const qsizetype otherEntry = entryOf(QStringLiteral("Autre"));
    if (bookEntry < 0 || otherEntry < 0) {
        return {};
    }
    const std::uint32_t bookStart = le::u32(file, bookEntry + 116);
    const std::uint32_t otherStart = le::u32(file, otherEntry + 116);
    const std::uint32_t first = std::min(bookStart, otherStart);
    // Rounded up to whole sectors. The test's workbook has 55 + 6000 = 6055 bytes, so each stream
    // takes 12 sectors. The check that follows requires the second stream to begin right after the
    // first one's last sector; otherwise the new places would overwrite sectors belonging to
    // something else.
    const auto sectors = static_cast<std::uint32_t>((book.size() + 511) / 512);
    if (std::max(bookStart, otherStart) != first + sectors) {
        return {};
    }
    // Sector i of "Book" goes to first + 2i and sector i of the other stream to first + 2i + 1.
    // With first at 10 and 12 sectors, "Book" takes 10, 12 and so on to 32, the other 11 to 33.
    // Together they fill exactly the 24 sectors both had before.
    for (std::uint32_t i = 0; i < sectors; ++i) {
        for (const auto& [start, place] :
             {std::pair{bookStart, first + 2 * i}, std::pair{otherStart, first + 2 * i + 1}}) {
            // The source is the untouched copy, because the destination in file may already have
            // replaced a sector that is still to be moved.
            file.replace((place + 1) * 512, 512, written.mid((start + i + 1) * 512, 512));
            // A chain goes on two sectors further at each step; the last entry gets 0xFFFFFFFE,
            // the FAT's mark for the end of a chain.
            le::put32(file, fat + 4 * place, i + 1 < sectors ? place + 2 : 0xFFFFFFFEu);
        }
    }
    le::put32(file, bookEntry + 116, first);
    le::put32(file, otherEntry + 116, first + 1);
    return file;
}

// One row of column names and 15 data rows, the shape of the vehicle table. The first two columns
// are the text "0" and the other twelve are numbers: with base 10, row 3 and column 2 hold 10 * 3
// + 2 / 4 = 30.5. The values differ along a row, so a shifted column shows.
std::vector<std::vector<CellValue>> vehicleRows(double base) {
    std::vector<std::vector<CellValue>> rows(1);
    for (const QString& name : vehiclefixtures::columnNames()) {
        rows[0].push_back(CellValue::fromText(name));
    }
    for (int r = 1; r <= 15; ++r) {
        std::vector<CellValue> row{CellValue::fromText(QStringLiteral("0")),
                                   CellValue::fromText(QStringLiteral("0"))};
        for (int c = 2; c < 14; ++c) {
            row.push_back(CellValue::fromNumber(base * r + c / 4.0));
        }
        rows.push_back(row);
    }
    return rows;
}

// The records that a cell write may change, left out to compare what must stay.
bool mayChange(std::uint16_t recordId) {
    switch (recordId) {
    case biff::NUMBER:
    case biff::RK:
    case biff::MULRK:
    case biff::LABEL:
    case biff::LABELSST:
    case biff::RSTRING:
    case biff::BLANK:
    case biff::MULBLANK:
    case biff::BOOLERR:
    case biff::FORMULA:
    case biff::STRING:
    // From here on it is not the cells themselves that change but what describes them: DIMENSIONS
    // and ROW hold the extent of the cells, while INDEX, DBCELL and BOUNDSHEET hold distances or
    // positions in the stream, which move when a record before them grows.
    case biff::DIMENSIONS:
    case biff::ROW:
    case biff::INDEX:
    case biff::DBCELL:
    case biff::BOUNDSHEET:
        return true;
    default:
        return false;
    }
}

// Excel 97 texts are added to the shared string table: the SST, its CONTINUEs and EXTSST.
std::vector<BiffRecord> keptRecords(const BiffWorkbook& workbook) {
    std::vector<BiffRecord> kept;
    bool inSharedStrings = false;
    for (const BiffRecord& record : workbook.records()) {
        // A CONTINUE belongs to the record before it, so its id alone does not tell whose it is.
        // The flag stays up over a run of CONTINUEs that follows the SST and falls at the first
        // other record; a CONTINUE elsewhere is therefore still compared.
        inSharedStrings =
            record.id == biff::SST || (inSharedStrings && record.id == biff::CONTINUE);
        if (!mayChange(record.id) && !inSharedStrings && record.id != biff::EXTSST) {
            kept.push_back(record);
        }
    }
    return kept;
}

// Children are matched by name, so a different order of siblings is accepted. The workbook stream
// named by skip still has its name, type and class id compared, only its bytes are left out. A
// failed check returns from this level alone: the test is marked as failed, while the calls above
// go on.
void compareTrees(const CompoundNode& a, const CompoundNode& b, const QString& skip) {
    QCOMPARE(a.name, b.name);
    QCOMPARE(a.type, b.type);
    QCOMPARE(a.clsid, b.clsid);
    QCOMPARE(a.children.size(), b.children.size());
    if (a.name.compare(skip, Qt::CaseInsensitive) != 0) {
        QCOMPARE(a.data, b.data);
    }
    for (const CompoundNode& child : a.children) {
        const CompoundNode* other = b.child(child.name);
        QVERIFY2(other != nullptr, qPrintable(child.name));
        compareTrees(child, *other, skip);
    }
}

std::map<std::pair<int, int>, CellValue> cellMap(const BiffSheet& sheet) {
    std::map<std::pair<int, int>, CellValue> cells;
    for (std::size_t i = 0; i < sheet.cells.size(); ++i) {
        const SheetCells::Entry entry = sheet.cells.entry(i);
        // If a sheet held one cell twice, the later entry would replace the earlier one here
        // without a trace. That is why the write tests also call checkEachCellHeldOnce, which
        // looks at the records.
        cells[{entry.row, entry.column}] = entry.value;
    }
    return cells;
}

// What opening for reading only gives: the same sheets, kinds and cells as the whole read.
void compareSheets(const BiffWorkbook& whole, const BiffWorkbook& readOnly) {
    const auto difference = xlsreading::difference(whole, readOnly);
    QVERIFY2(!difference, qPrintable(difference.value_or(QString())));
}

// The records of a workbook's formulas: FORMULA, and the SHRFMLA, ARRAY and TABLE that some of
// them share.
std::vector<BiffRecord> formulaRecords(const BiffWorkbook& workbook) {
    std::vector<BiffRecord> formulas;
    // The records come in stream order and across all sheets, so the lists taken before and after
    // a write can be compared index by index.
    for (const BiffRecord& record : workbook.records()) {
        if (biff::isFormula(record.id) || record.id == biff::SHRFMLA || record.id == biff::ARRAY ||
            record.id == biff::TABLE) {
            formulas.push_back(record);
        }
    }
    return formulas;
}

// Where a formula record holds fAlwaysCalc, the first bit of its option flags; -1 for SHRFMLA,
// which has none.
qsizetype alwaysCalcByte(std::uint16_t recordId) {
    // In a formula cell the flags follow the 6 bytes of row, column and format and the 8 bytes of
    // the stored result: 6 + 8 = 14. ARRAY and TABLE start with the range they cover, two 16-bit
    // rows and two 8-bit columns, so their flags are at 6.
    if (biff::isFormula(recordId)) {
        return 14;
    }
    return recordId == biff::ARRAY || recordId == biff::TABLE ? 6 : -1;
}

// A sheet as Gnumeric's ssconvert shows it, exported as CSV: rows of fields. Nothing when it
// fails.
std::optional<QList<QStringList>> sheetInGnumeric(const QString& ssconvert, const QString& path,
                                                  const QString& sheet) {
    // The export is written beside the workbook, so the caller should pass a path in a temporary
    // folder that is removed after the test.
    const QString csv = path + QStringLiteral(".csv");
    QProcess process;
    process.start(ssconvert, {QStringLiteral("-O"), QStringLiteral("sheet=") + sheet, path, csv});
    // The exit status is looked at before the exit code, which means nothing after a crash. A run
    // that does not end within a minute counts as a failure, and so does a program that did not
    // start.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return std::nullopt;
    }
    QList<QStringList> rows;
    const QString text = QString::fromUtf8(readAll(csv));
    // A plain split on line ends and commas, without handling of quotes: it suits sheets whose
    // fields contain neither. Empty lines are dropped, so a row index counts the lines that have
    // some content.
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        rows.append(line.split(QLatin1Char(',')));
    }
    return rows;
}

// Every cell of the sheet is held by one cell record only: a MULRK or MULBLANK counts its
// slots. Readers that let the later record win would hide a doubled cell.
void checkEachCellHeldOnce(const BiffWorkbook& workbook, const BiffSheet& sheet) {
    const std::vector<BiffRecord> records = workbook.records();
    std::map<std::pair<int, int>, int> holders;
    int depth = 0;
    for (std::size_t i = sheet.bofIndex + 1; i < sheet.eofIndex; ++i) {
        const BiffRecord& record = records[i];
        // A sheet may hold whole substreams of its own, such as an embedded chart, each between a
        // BOF and an EOF. The depth goes to 1 inside one and back to 0 at its EOF, so records in
        // there are not taken for cells of this sheet. The sheet's own BOF and EOF lie outside the
        // loop.
        depth += biff::isBof(record.id) ? 1 : record.id == biff::EOF_ ? -1 : 0;
        if (depth != 0 || !biff::isCellRecord(record.id)) {
            continue;
        }
        const int row = le::u16(record.body, 0);
        const int first = le::u16(record.body, 2);
        int count = 1;
        if (record.id == biff::MULRK || record.id == biff::MULBLANK) {
            // Of the body, 6 bytes are not slots: the row, the first column and the last column at
            // the end. A MULRK slot is a format and a 4-byte value, 6 bytes, a MULBLANK slot a
            // format alone, 2 bytes. A MULRK body of 18 bytes thus holds (18 - 6) / 6 = 2 cells.
            count = static_cast<int>((record.body.size() - 6) / (record.id == biff::MULRK ? 6 : 2));
        }
        for (int column = first; column < first + count; ++column) {
            const QString where = QStringLiteral("cell %1,%2 held twice").arg(row).arg(column);
            // The counter is raised inside the check, so the second record that claims a cell
            // makes it 2 and the message names that cell.
            QVERIFY2(++holders[std::make_pair(row, column)] == 1, qPrintable(where));
        }
    }
}

// Each DBCELL's row offsets, chained from the record after the block's first ROW and then from
// one row's first cell to the next, land on the first cell record of their row.
void checkDbCellsChained(const BiffWorkbook& workbook, const BiffSheet& sheet, int& checked) {
    const std::vector<BiffRecord> records = workbook.records();
    // The position of each record in the stream, worked out from the sizes: a 4-byte header and
    // the body. DBCELL speaks in such positions, while the sheet speaks in record indexes, and
    // recordAt leads back from one to the other.
    std::vector<qsizetype> offsets;
    qsizetype at = 0;
    for (const BiffRecord& record : records) {
        offsets.push_back(at);
        at += 4 + record.body.size();
    }
    std::map<qsizetype, std::size_t> recordAt;
    std::map<int, qsizetype> firstCellOfRow;
    for (std::size_t i = sheet.bofIndex + 1; i < sheet.eofIndex; ++i) {
        recordAt[offsets[i]] = i;
        if (biff::isCellRecord(records[i].id)) {
            // try_emplace keeps the position stored first, which is that of the row's first cell
            // record; an assignment would leave the last one.
            firstCellOfRow.try_emplace(le::u16(records[i].body, 0), offsets[i]);
        }
    }
    int dbCells = 0;
    for (std::size_t i = sheet.bofIndex + 1; i < sheet.eofIndex; ++i) {
        if (records[i].id != biff::DBCELL) {
            continue;
        }
        ++dbCells;
        const QByteArray& body = records[i].body;
        // The first field of a DBCELL is a distance backwards, from the DBCELL to the first ROW of
        // its block. Subtracting it must land exactly on the start of a record, which the lookup
        // in recordAt confirms.
        const qsizetype firstRow = offsets[i] - le::u32(body, 0);
        QVERIFY(recordAt.count(firstRow) == 1);
        std::size_t row = recordAt[firstRow];
        // The first offset counts from the record after the first ROW, not from that ROW itself.
        // With three ROW records of 20 bytes standing ahead of the cells, the first row's cells
        // begin 60 bytes after the first ROW, and the offset stored for them is 40.
        qsizetype reference = offsets[row + 1];
        for (qsizetype k = 4; k + 2 <= body.size(); k += 2, ++row) {
            // The offsets go with the ROW records in order, so records of another kind between two
            // ROWs are stepped over. Running into the sheet's EOF here would mean that the DBCELL
            // lists more rows than there are.
            while (row < sheet.eofIndex && records[row].id != biff::ROW) {
                ++row;
            }
            QVERIFY(row < sheet.eofIndex);
            const int rowNumber = le::u16(records[row].body, 0);
            const auto first = firstCellOfRow.find(rowNumber);
            // A row that has a ROW record but no cells is expected to store 0 and leaves the
            // reference where it was, so that the next row's offset still counts from the last row
            // that had cells.
            if (first == firstCellOfRow.end()) {
                QCOMPARE(le::u16(body, k), std::uint16_t(0));
                continue;
            }
            reference += le::u16(body, k);
            QCOMPARE(reference, first->second);
        }
    }
    // Set at the very end: a check that fails returns earlier and leaves the caller's 0 in place.
    // Callers use the count to be sure that there were DBCELLs to check at all.
    checked = dbCells;
}

// A new workbook whose CODEPAGE names `page`, whose sheet name and text in cell (1, 0) are the
// bytes given, in that page.
QByteArray workbookInCodePage(int page, const QByteArray& sheetName, const QByteArray& text) {
    // Starts from a workbook in plain ASCII and swaps the bodies of three kinds of records, so the
    // bytes can be in a page the writer was not asked to encode. Nothing is converted here: the
    // caller gives bytes that are already in that page, or a deliberately different reading of
    // them.
    const auto bytes = newworkbook::create(
        QStringLiteral("TableA"), {{CellValue::fromText("Marque"), CellValue::fromText("Prix")},
                                   {CellValue::fromText("x"), CellValue::fromNumber(1)}});
    const auto document = XlsDocument::fromBytes(bytes.value());
    std::vector<BiffRecord> records = document->workbook().records();
    for (BiffRecord& record : records) {
        if (record.id == biff::CODEPAGE) {
            record.body = le::bytes16(static_cast<std::uint16_t>(page));
        } else if (record.id == biff::BOUNDSHEET) {
            // The first 6 bytes, the stream position and the flags, are kept; then comes a
            // one-byte length, which limits the name to 255 bytes.
            record.body = record.body.left(6) + char(sheetName.size()) + sheetName;
        } else if (record.id == biff::LABEL && le::u16(record.body, 0) == 1) {
            // Row 1 holds one LABEL, the text in column 0, as its second cell is a number. The row
            // check keeps the headers "Marque" and "Prix" in row 0 unchanged, which later
            // comparisons count on.
            record.body = record.body.left(6) + counted(text);
        }
    }
    return fileWithBook(BiffWorkbook::assemble(records)->toStream());
}

} // namespace

// Qt Test runs the slots in the order of their declaration and calls a slot ending in _data first,
// to get the rows for the test of the same name. The tests keep nothing in members: files go to a
// temporary folder of their own, and a failed check ends the slot it stands in.
class TestXls : public QObject {
    Q_OBJECT

private slots:
    void workbookBrieflyMissingWhileReplacedIsReadWhole();
    void readsReferenceWorkbooks_data();
    void readsReferenceWorkbooks();
    void changedCellsReadBackInBothReadersAndTheRestIsKept_data();
    void changedCellsReadBackInBothReadersAndTheRestIsKept();
    void writeMarksEveryFormulaToBeRecalculatedOnOpening_data();
    void writeMarksEveryFormulaToBeRecalculatedOnOpening();
    void readsEveryCellRecord();
    void readsExcel97StringsSplitAcrossContinues();
    void formulasUnderOlderNumbersReadWithTheirResults_data();
    void formulasUnderOlderNumbersReadWithTheirResults();
    void excel97TextsGoToTheSharedStringsAndReadBackInBothReaders();
    void newStringKeepsItsCountWithItsFirstCharacter_data();
    void newStringKeepsItsCountWithItsFirstCharacter();
    void extSstFindsTheBucketThatNewStringsStart();
    void sharedStringReferencesFollowTheTextCells_data();
    void sharedStringReferencesFollowTheTextCells();
    void overwritingASharedFormulaAnchorKeepsItsMembersAsValues();
    void overwritingTheHeadOfALongChainOfSharedFormulas();
    void rewrittenIndexAndDbCellsPointAtTheirRecords();
    void cellRightOfItsRowWidensTheRowAndTheSheet_data();
    void cellRightOfItsRowWidensTheRowAndTheSheet();
    void newWorkbookReadsBackInBothReaders_data();
    void newWorkbookReadsBackInBothReaders();
    void compoundFileKeepsEveryStream();
    void bothReadersReadTheSameWorkbookStream_data();
    void bothReadersReadTheSameWorkbookStream();
    void malformedFilesAreErrors_data();
    void malformedFilesAreErrors();
    void largeWorkbookReadsTheSameForReadingOnly();
    void textsCarriedOnAcrossTheWindowEdgeReadWhole_data();
    void textsCarriedOnAcrossTheWindowEdgeReadWhole();
    void damageAfterTheLastSheetReadsTheSameInBothReaders_data();
    void damageAfterTheLastSheetReadsTheSameInBothReaders();
    void streamInSectorsThatRiseWithGapsReadsInBothReaders();
    void sheetChangedAfterItsScanIsABadWorkbook_data();
    void sheetChangedAfterItsScanIsABadWorkbook();
    void fileCutShortWhileReadIsAFailedRead();
    void longRunOfEmptyRecordsReadsInOnePass();
    void corruptedFixturesNeverCrash();
    void unencodableTextIsRefusedAndChangesNothing();
    void codePagesRoundTrip();
    void windows1252ReadsAndWritesAsQtsConverterDoes();
    void withoutConvertersWindows1252ReadsAndOtherPagesTakeOnlyAscii();
    void everyCodePageExcelDeclaresReadsAndWritesItsScript_data();
    void everyCodePageExcelDeclaresReadsAndWritesItsScript();
    void excel50TextsAndSheetNamesInTheWorkbooksCodePage_data();
    void excel50TextsAndSheetNamesInTheWorkbooksCodePage();
};

// These rows also serve the tests of changed cells and of widened rows, which fetch just the
// columns they need. The file names matter beyond loading: the test of changed cells looks for
// "gnumeric" in them to know whether the sheet should have DBCELL records.
void TestXls::readsReferenceWorkbooks_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("excel97");
    QTest::newRow("new LibreOffice") << "vehicule-neuf_libreoffice_biff5.xls" << false << false;
    QTest::newRow("new Gnumeric") << "vehicule-neuf_gnumeric_biff5.xls" << false << false;
    QTest::newRow("filled LibreOffice") << "vehicule-rempli_libreoffice_biff5.xls" << true << false;
    QTest::newRow("filled Gnumeric") << "vehicule-rempli_gnumeric_biff5.xls" << true << false;
    QTest::newRow("Excel 97 LibreOffice")
        << "vehicule-rempli_libreoffice_biff8-excel97.xls" << true << true;
    QTest::newRow("Excel 97 Gnumeric")
        << "vehicule-rempli_gnumeric_biff8-excel97.xls" << true << true;
}

void TestXls::readsReferenceWorkbooks() {
    QFETCH(QString, file);
    QFETCH(bool, filled);
    QFETCH(bool, excel97);
    auto document = XlsDocument::load(fixture(file));
    // The message expression is worked out even when the check passes, and a good result has no
    // error to ask for; hence the condition inside it.
    QVERIFY2(document.ok(), qPrintable(document.ok() ? QString() : document.error().message));
    const BiffWorkbook& workbook = document->workbook();
    QCOMPARE(workbook.isExcel97(), excel97);
    // Excel 97 files say 1200, UTF-16, the form of their texts.
    QCOMPARE(workbook.codePage(), excel97 ? 1200 : 1252);
    // Asked for in capitals on purpose, while the sheet is called "TableA": the lookup must not
    // depend on case.
    const int sheet = workbook.sheetIndex(QStringLiteral("TABLEA"));
    QVERIFY(sheet >= 0);
    const BiffSheet& table = workbook.sheets()[sheet];
    QCOMPARE(table.name, QStringLiteral("TableA"));
    // One row of headings and 15 rows of data, in the new workbooks as well as in the filled ones.
    QCOMPARE(table.rowCount(), 16);
    const auto readOnly = XlsReadOnlyDocument::load(fixture(file));
    QVERIFY(readOnly.ok());
    compareSheets(workbook, readOnly->workbook());
    const QStringList names = vehiclefixtures::columnNames();
    for (int c = 0; c < 14; ++c) {
        QCOMPARE(table.cell(0, c), CellValue::fromText(names[c]));
        for (int r = 1; r <= 15; ++r) {
            QCOMPARE(table.cell(r, c), vehiclefixtures::expectedCell(filled, r, c));
        }
    }
}

void TestXls::changedCellsReadBackInBothReadersAndTheRestIsKept_data() {
    readsReferenceWorkbooks_data();
}

// Writes a mixed set of cells, saves over the file and reloads it, then checks from four sides:
// the cells are the old ones plus the writes, the records that no cell write touches are
// identical, the other streams of the container are identical, and xlrd reads the same cells.
void TestXls::changedCellsReadBackInBothReadersAndTheRestIsKept() {
    QFETCH(QString, file);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copy.xls"));
    QVERIFY(QFile::copy(fixture(file), path));
    // QFile::copy carries the permissions over, so a fixture that is read-only in the source tree
    // would give a copy that save() could not replace.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    auto before = XlsDocument::load(path);
    QVERIFY(before.ok());
    auto original = CompoundFile::read(readAll(path));
    QVERIFY(original.ok());

    // The writes cover different paths: texts over existing cells, one of them longer than what
    // was there and one with characters outside Latin-1 that 1252 has; a text over a number
    // column; a row below the 16 that exist and a column to the right of the 14.
    const std::vector<BiffWorkbook::CellWrite> writes = {
        {1, 0, CellValue::fromText(QStringLiteral("Citroën Œ €"))},
        {1, 1, CellValue::fromText(QStringLiteral("a much longer plate number text"))},
        {2, 3, CellValue::fromNumber(12.5)},
        {3, 13, CellValue::fromNumber(0.1)},
        {5, 5, CellValue::fromText(QStringLiteral("texte"))},
        {15, 13, CellValue::fromNumber(-7)},
        {20, 2, CellValue::fromNumber(1e300)},
        {0, 20, CellValue::fromText(QStringLiteral("Nouvelle"))},
    };
    // The write goes to a copy, so that before can still give the cells and records as they were.
    XlsDocument document = before.value();
    auto written = document.workbook().writeCells(0, writes);
    QVERIFY(written.ok());
    QVERIFY(document.save(path).ok());

    auto after = XlsDocument::load(path);
    QVERIFY(after.ok());
    std::map<std::pair<int, int>, CellValue> expected = cellMap(before->workbook().sheets()[0]);
    for (const auto& write : writes) {
        expected[{write.row, write.column}] = write.value;
    }
    QCOMPARE(cellMap(after->workbook().sheets()[0]), expected);
    checkEachCellHeldOnce(after->workbook(), after->workbook().sheets()[0]);
    int dbCells = 0;
    checkDbCellsChained(after->workbook(), after->workbook().sheets()[0], dbCells);
    // Gnumeric's files have DBCELL records and LibreOffice's have none. The writer has to update
    // those that exist and must not add them to a file that did without.
    QCOMPARE(dbCells > 0, file.contains(QLatin1String("gnumeric")));
    // The sizes are compared first, since the loop below indexes both lists with one counter.
    QCOMPARE(keptRecords(after->workbook()).size(), keptRecords(before->workbook()).size());
    const auto keptBefore = keptRecords(before->workbook());
    const auto keptAfter = keptRecords(after->workbook());
    for (std::size_t i = 0; i < keptBefore.size(); ++i) {
        QCOMPARE(keptAfter[i].id, keptBefore[i].id);
        QCOMPARE(keptAfter[i].body, keptBefore[i].body);
    }
    auto rewritten = CompoundFile::read(readAll(path));
    QVERIFY(rewritten.ok());
    // The workbook stream, named differently in the two versions, is the one that was meant to
    // change. Everything else, such as document properties, has to come back byte for byte.
    compareTrees(original->root(), rewritten->root(),
                 before->workbook().isExcel97() ? QStringLiteral("Workbook")
                                                : QStringLiteral("Book"));

    // Reading back with the project's own reader would miss a mistake that its reader and writer
    // share; an outside reader does not share it.
    const auto xlrd = readWithXlrd(path, QStringLiteral("TableA"));
    QVERIFY(xlrd.has_value());
    QCOMPARE(xlrd->cells, expected);
}

void TestXls::writeMarksEveryFormulaToBeRecalculatedOnOpening_data() {
    QTest::addColumn<QString>("file");
    // Gnumeric reads the relative references of LibreOffice's Excel 5.0 shared formulas wrong
    // (C8's =B8/12 as =$IV$1/12), recalculated or not: their results are left out there.
    QTest::addColumn<bool>("sharedFormulasInGnumeric");
    QTest::newRow("Excel 5.0") << QStringLiteral("vehicule-bilan_libreoffice_biff5.xls") << false;
    QTest::newRow("Excel 97") << QStringLiteral("vehicule-bilan_libreoffice_biff8-excel97.xls")
                              << true;
}

// The user's own "Bilan" sheet sums the vehicle table; after a write its stored results are the
// old ones, which Gnumeric shows as they are unless the formulas say to recalculate them.
void TestXls::writeMarksEveryFormulaToBeRecalculatedOnOpening() {
    // Has two parts. The first compares formula records before and after the writes and needs no
    // outside program; the second asks Gnumeric for the results it shows, and is skipped where
    // ssconvert is not installed. The order makes sure the first part is done before the skip ends
    // the test.
    QFETCH(QString, file);
    QFETCH(bool, sharedFormulasInGnumeric);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(QFile::copy(fixture(file), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const auto before = XlsDocument::load(path);
    QVERIFY(before.ok());
    const int table = before->workbook().sheetIndex(QStringLiteral("TableA"));
    const int bilan = before->workbook().sheetIndex(QStringLiteral("Bilan"));
    QVERIFY(table >= 0 && bilan >= 0);

    // "Divers" becomes 7 in each year, one row stored at a time as the data control does.
    XlsDocument document = before.value();
    std::map<std::pair<int, int>, CellValue> expected = cellMap(before->workbook().sheets()[table]);
    // Fifteen separate writes on the same document, so the marking of formulas and the moving of
    // positions are applied again to records that an earlier write already went through.
    for (int row = 1; row <= 15; ++row) {
        const BiffWorkbook::CellWrite write{row, 13, CellValue::fromNumber(7)};
        QVERIFY(document.workbook().writeCells(table, {write}).ok());
        expected[{row, 13}] = write.value;
    }
    QVERIFY(document.save(path).ok());
    const auto after = XlsDocument::load(path);
    QVERIFY(after.ok());
    QCOMPARE(cellMap(after->workbook().sheets()[table]), expected);
    // The stored results of the other sheet are expected to be the old ones: the writer does not
    // calculate, it just marks the formulas.
    QCOMPARE(cellMap(after->workbook().sheets()[bilan]),
             cellMap(before->workbook().sheets()[bilan]));

    // Plain, shared and array formulas, each record as it was but for fAlwaysCalc.
    const std::vector<BiffRecord> formulasBefore = formulaRecords(before->workbook());
    const std::vector<BiffRecord> formulasAfter = formulaRecords(after->workbook());
    QCOMPARE(formulasAfter.size(), formulasBefore.size());
    std::map<std::uint16_t, int> kinds;
    for (std::size_t i = 0; i < formulasBefore.size(); ++i) {
        QCOMPARE(formulasAfter[i].id, formulasBefore[i].id);
        QByteArray marked = formulasBefore[i].body;
        // For SHRFMLA the offset is -1 and the expected body stays as it was; its member formulas
        // carry the flag. The bit is added with an or, so other option bits must survive.
        if (const qsizetype flags = alwaysCalcByte(formulasBefore[i].id); flags >= 0) {
            marked[flags] = static_cast<char>(marked.at(flags) | 0x01);
        }
        QCOMPARE(formulasAfter[i].body, marked);
        ++kinds[formulasBefore[i].id];
    }
    // Without this count the loop above could pass on a workbook without formulas. Both fixtures
    // hold the same set, so a fixture made again with other formulas needs new numbers here.
    const std::map<std::uint16_t, int> written = {
        {biff::FORMULA, 56}, {biff::ARRAY, 1}, {biff::SHRFMLA, 1}};
    QCOMPARE(kinds, written);

    const QString ssconvert = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
    if (ssconvert.isEmpty()) {
        QSKIP("Gnumeric's ssconvert is not installed");
    }
    const auto shown = sheetInGnumeric(ssconvert, path, QStringLiteral("Bilan"));
    QVERIFY2(shown.has_value(), "ssconvert could not read the workbook");
    // Row, column, the fresh result: a sum over "Divers", a total over such sums, the array
    // formula, a shared formula of the year's costs.
    const struct {
        int row;
        int column;
        double value;
        bool shared;
    } totals[] = {
        {1, 8, 105, false}, {3, 1, 166544.95, false}, {4, 1, 210, false}, {7, 2, 983, true}};
    // The value 105 is the column just written: 15 rows of 7. The old stored results would differ,
    // so a workbook that Gnumeric did not recalculate fails here.
    for (const auto& total : totals) {
        if (total.shared && !sharedFormulasInGnumeric) {
            continue;
        }
        bool isNumber = false;
        // QList::value gives an empty row or field when the index is out of range, so a shorter
        // export ends in the readable message below and not in a crash.
        const double value = shown->value(total.row).value(total.column).toDouble(&isNumber);
        QVERIFY2(isNumber, qPrintable(shown->value(total.row).join(QLatin1Char(','))));
        QCOMPARE(value, total.value);
    }
}

void TestXls::readsEveryCellRecord() {
    // An RK value packs a number into 32 bits: bit 0 says to divide by 100, bit 1 that the upper
    // 30 bits are an integer rather than the top of a double. So 123450 with both bits gives
    // 1234.5, 0x3FF80000 is the top half of 1.5, and 0x4062C000 with bit 0 is 150 / 100, again
    // 1.5.
    auto rk = [](int row, int column, std::uint32_t value) {
        return BiffRecord{biff::RK, cell(row, column) + le::bytes32(value)};
    };
    const std::vector<BiffRecord> cells = {
        {biff::NUMBER, cell(0, 0) + le::bytesF64(6854.5)},
        rk(0, 1, (1234u << 2) | 2u),
        rk(0, 2, (123450u << 2) | 3u),
        rk(0, 3, 0x3FF80000u),
        rk(0, 4, 0x4062C000u | 1u),
        rk(0, 5, static_cast<std::uint32_t>(-5 * 4) | 2u),
        {biff::MULRK, le::bytes16(1) + le::bytes16(0) + le::bytes16(15) +
                          le::bytes32((7u << 2) | 2u) + le::bytes16(15) +
                          le::bytes32((8u << 2) | 2u) + le::bytes16(1)},
        {biff::LABEL, cell(2, 0) + counted("D\xE9pense")},
        {biff::RSTRING, cell(2, 1) + counted("riche") + '\x01' + QByteArray(2, '\0')},
        {biff::BLANK, cell(2, 2)},
        {biff::MULBLANK,
         le::bytes16(2) + le::bytes16(3) + le::bytes16(15) + le::bytes16(15) + le::bytes16(4)},
        {biff::BOOLERR, cell(3, 0) + '\x01' + '\x00'},
        {biff::BOOLERR, cell(3, 1) + '\x07' + '\x01'},
        {biff::FORMULA, cell(4, 0) + le::bytesF64(42.25) + QByteArray(6, '\0') + le::bytes16(0)},
        {biff::FORMULA, cell(4, 1) + QByteArray(6, '\0') + le::bytes16(0xFFFF) +
                            QByteArray(6, '\0') + le::bytes16(0)},
        {biff::STRING, counted("r\xE9sultat")},
        {biff::FORMULA, cell(4, 2) + QByteArray("\x01\x00\x01\x00\x00\x00", 6) +
                            le::bytes16(0xFFFF) + QByteArray(6, '\0') + le::bytes16(0)},
        {biff::LABEL, cell(5, 0) + le::bytes16(6) + "abc"},
        {biff::CONTINUE, QByteArray("def")},
    };
    // One record of each kind that can hold a cell goes through the parser. In the formulas,
    // 0xFFFF in the last two bytes of the result means it is not a number, and the first byte
    // tells the kind: 0 for a text in the STRING that follows, 1 for a boolean, whose value is in
    // the third byte.
    auto workbook = BiffWorkbook::assemble(workbookRecords(cells));
    QVERIFY2(workbook.ok(), qPrintable(workbook.ok() ? QString() : workbook.error().message));
    const BiffSheet& sheet = workbook->sheets()[0];
    QCOMPARE(sheet.cell(0, 0), CellValue::fromNumber(6854.5));
    QCOMPARE(sheet.cell(0, 1), CellValue::fromNumber(1234));
    QCOMPARE(sheet.cell(0, 2), CellValue::fromNumber(1234.5));
    QCOMPARE(sheet.cell(0, 3), CellValue::fromNumber(1.5));
    QCOMPARE(sheet.cell(0, 4), CellValue::fromNumber(1.5));
    QCOMPARE(sheet.cell(0, 5), CellValue::fromNumber(-5));
    QCOMPARE(sheet.cell(1, 0), CellValue::fromNumber(7));
    QCOMPARE(sheet.cell(1, 1), CellValue::fromNumber(8));
    QCOMPARE(sheet.cell(2, 0), CellValue::fromText(QStringLiteral("Dépense")));
    QCOMPARE(sheet.cell(2, 1), CellValue::fromText(QStringLiteral("riche")));
    // A blank cell reads as an empty value, the same as a cell that does not exist. It is still
    // held in the list of cells, as the contains() check shows, because it carries a format.
    QCOMPARE(sheet.cell(2, 3), CellValue());
    QVERIFY(sheet.cells.contains(2, 4));
    QCOMPARE(sheet.cell(3, 0), CellValue::fromBoolean(true));
    // The second byte of BOOLERR decides: with 0 the first byte is a boolean, with 1 it is an
    // error code, here 7.
    QCOMPARE(sheet.cell(3, 1), CellValue::fromError(0x07));
    QCOMPARE(sheet.cell(4, 0), CellValue::fromNumber(42.25));
    QCOMPARE(sheet.cell(4, 1), CellValue::fromText(QStringLiteral("résultat")));
    QCOMPARE(sheet.cell(4, 2), CellValue::fromBoolean(true));
    // The label announces 6 characters and has 3; the other 3 come from the CONTINUE after it.
    QCOMPARE(sheet.cell(5, 0), CellValue::fromText(QStringLiteral("abcdef")));

    // Writing into the middle of the MULRK keeps its neighbours.
    BiffWorkbook changed = workbook.value();
    QVERIFY(changed
                .writeCells(0, {{1, 0, CellValue::fromText(QStringLiteral("x"))},
                                {5, 0, CellValue::fromNumber(3)},
                                {4, 1, CellValue::fromNumber(9)}})
                .ok());
    const BiffSheet& after = changed.sheets()[0];
    QCOMPARE(after.cell(1, 0), CellValue::fromText(QStringLiteral("x")));
    QCOMPARE(after.cell(1, 1), CellValue::fromNumber(8));
    QCOMPARE(after.cell(5, 0), CellValue::fromNumber(3));
    QCOMPARE(after.cell(4, 1), CellValue::fromNumber(9));
    QCOMPARE(after.cells.size(), sheet.cells.size());
    // The STRING belonged to the formula and the CONTINUE to the label that were overwritten. Left
    // behind, they would attach themselves to whatever record then stands before them.
    for (const BiffRecord& record : changed.records()) {
        QVERIFY(record.id != biff::STRING && record.id != biff::CONTINUE);
    }
}

void TestXls::readsExcel97StringsSplitAcrossContinues() {
    // Copies the UTF-16 units as they lie in memory, which matches the file's low-byte-first order
    // on a little-endian machine.
    auto wide = [](const QString& text) {
        return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    // The SST: a plain string; one with a formatting run and a phonetic part, both cut by the
    // first CONTINUE (no option byte there); one whose characters go on, 16-bit, after the
    // second CONTINUE's option byte; one in 16-bit characters.
    const QByteArray plain = le::bytes16(6) + '\x00' + "Marque";
    // The option byte 0x0C announces a formatting run, with a 16-bit count, and a phonetic part,
    // with a 32-bit size. The run takes 4 bytes and is cut in the middle: two are here, two start
    // the next record, followed by the 6 phonetic bytes. Only characters get a new option byte
    // after a cut.
    const QByteArray richHead = le::bytes16(3) + '\x0C' + le::bytes16(1) + le::bytes32(6) + "abc" +
                                QByteArray("\x01\x00", 2);
    const QByteArray richTail = QByteArray("\x05\x00", 2) + QByteArray(6, '\x7F');
    // Seven characters are announced and two given, in 8 bits; the tail starts with an option byte
    // of 1 and gives the other five in 16 bits. The width of characters may thus change inside one
    // string.
    const QByteArray splitHead = le::bytes16(7) + '\x00' + "D\xE9";
    const QByteArray splitTail = '\x01' + wide(QStringLiteral("pense"));
    const QByteArray wideString = le::bytes16(5) + '\x01' + wide(QStringLiteral("Œuvre"));
    const std::vector<BiffRecord> sst = {
        {biff::SST, le::bytes32(5) + le::bytes32(4) + plain + richHead},
        {biff::CONTINUE, richTail + splitHead},
        {biff::CONTINUE, splitTail + wideString},
    };
    auto labelSst = [](int column, std::uint32_t index) {
        return BiffRecord{biff::LABELSST, cell(0, column) + le::bytes32(index)};
    };
    const std::vector<BiffRecord> cells = {
        labelSst(0, 0),
        labelSst(1, 1),
        labelSst(2, 2),
        labelSst(3, 3),
        labelSst(4, 2),
        {biff::LABEL, cell(1, 0) + le::bytes16(3) + '\x01' + wide(QStringLiteral("€uv"))},
        {biff::FORMULA, cell(1, 1) + QByteArray(6, '\0') + le::bytes16(0xFFFF) +
                            QByteArray(6, '\0') + le::bytes16(0)},
        {biff::STRING, le::bytes16(4) + '\x00' + "ab"},
        {biff::CONTINUE, '\x01' + wide(QStringLiteral("Ωd"))},
        {biff::FORMULA, cell(1, 2) + QByteArray("\x03\x00\x00\x00\x00\x00", 6) +
                            le::bytes16(0xFFFF) + QByteArray(6, '\0') + le::bytes16(0)},
    };
    std::vector<BiffRecord> records = workbookRecords(cells, biff::biff8Version);
    // Position 3 is after BOUNDSHEET and before the globals' EOF: shared strings belong to the
    // globals, ahead of the sheet whose cells name them.
    records.insert(records.begin() + 3, sst.begin(), sst.end());
    auto workbook = BiffWorkbook::assemble(records);
    QVERIFY2(workbook.ok(), qPrintable(workbook.ok() ? QString() : workbook.error().message));
    QVERIFY(workbook->isExcel97());
    const BiffSheet& sheet = workbook->sheets()[0];
    QCOMPARE(sheet.name, QStringLiteral("TableA"));
    const QStringList texts = {QStringLiteral("Marque"), QStringLiteral("abc"),
                               QStringLiteral("Dépense"), QStringLiteral("Œuvre"),
                               QStringLiteral("Dépense")};
    for (int c = 0; c < texts.size(); ++c) {
        QCOMPARE(sheet.cell(0, c), CellValue::fromText(texts[c]));
    }
    QCOMPARE(sheet.cell(1, 0), CellValue::fromText(QStringLiteral("€uv")));
    QCOMPARE(sheet.cell(1, 1), CellValue::fromText(QStringLiteral("abΩd")));
    // A result of kind 3 is an empty text and has no STRING after it, so the reader must not go
    // looking for one.
    QCOMPARE(sheet.cell(1, 2), CellValue::fromText(QString()));

    // A LABELSST past the strings, and a string cut short, are errors.
    for (const auto& [cells, kept] :
         {std::pair{labelSst(0, 4), sst.size()}, std::pair{labelSst(0, 0), sst.size() - 1}}) {
        // In the first case index 4 is one past the four strings, 0 to 3. In the second the index
        // is good, but without the last CONTINUE the third string has two of its seven characters.
        records = workbookRecords({cells}, biff::biff8Version);
        records.insert(records.begin() + 3, sst.begin(), sst.begin() + std::ptrdiff_t(kept));
        const auto refused = BiffWorkbook::assemble(records);
        QVERIFY(!refused.ok());
        QCOMPARE(refused.error().kind, XlsError::Kind::Malformed);
    }

    // An SST announcing two strings while holding four reads the two, but takes no new one:
    // it would land after the other two, not at the index its cells would name.
    std::vector<BiffRecord> understated = sst;
    // Offset 4 of the SST is the number of different strings; offset 0, the number of cells naming
    // them, stays as it was.
    le::put32(understated[0].body, 4, 2);
    records = workbookRecords({labelSst(0, 1)}, biff::biff8Version);
    records.insert(records.begin() + 3, understated.begin(), understated.end());
    auto extra = BiffWorkbook::assemble(records);
    QVERIFY(extra.ok());
    QCOMPARE(extra->sheets()[0].cell(0, 0), CellValue::fromText(QStringLiteral("abc")));
    // This text is already in the table, so the cell can name it by its index and no string has to
    // be added. That is why this write succeeds and the next one, with a new text, does not.
    QVERIFY(extra->writeCells(0, {{0, 1, CellValue::fromText(QStringLiteral("abc"))}}).ok());
    const QByteArray before = extra->toStream();
    const auto refused = extra->writeCells(0, {{0, 2, CellValue::fromText(QStringLiteral("new"))}});
    QVERIFY(!refused.ok());
    QCOMPARE(refused.error().kind, XlsError::Kind::CannotWrite);
    QCOMPARE(extra->sheets()[0].cell(0, 2), CellValue());
    QCOMPARE(extra->toStream(), before);
    // Nor is a string past the announced count read: a cell naming the third is refused.
    records = workbookRecords({labelSst(0, 2)}, biff::biff8Version);
    records.insert(records.begin() + 3, understated.begin(), understated.end());
    const auto pastTheCount = BiffWorkbook::assemble(records);
    QVERIFY(!pastTheCount.ok());
    QCOMPARE(pastTheCount.error().kind, XlsError::Kind::Malformed);
}

void TestXls::formulasUnderOlderNumbersReadWithTheirResults_data() {
    QTest::addColumn<int>("formulaId");
    QTest::addColumn<int>("version");
    QTest::newRow("Excel 3.0's number in an Excel 97 sheet")
        << int(biff::FORMULA_BIFF3) << int(biff::biff8Version);
    QTest::newRow("Excel 4.0's number in an Excel 97 sheet")
        << int(biff::FORMULA_BIFF4) << int(biff::biff8Version);
    QTest::newRow("Excel 4.0's number in an Excel 5.0 sheet")
        << int(biff::FORMULA_BIFF4) << int(biff::biff5Version);
}

// Files of later versions may carry formula cells under the record ids of Excel 3.0 and 4.0. The
// test places them at the edge of a read window, compares both readers and xlrd, and then checks
// that a write treats them like a plain FORMULA.
void TestXls::formulasUnderOlderNumbersReadWithTheirResults() {
    QFETCH(int, formulaId);
    QFETCH(int, version);
    const bool excel97 = version == biff::biff8Version;
    // Laid out as FORMULA: the result, then flags, 4 bytes and an empty formula.
    auto formula = [&](int column, const QByteArray& result) {
        return BiffRecord{static_cast<std::uint16_t>(formulaId),
                          cell(0, column) + result + QByteArray(6, '\0') + le::bytes16(0)};
    };
    const QByteArray notANumber = le::bytes16(0xFFFF);
    const QByteArray text =
        excel97 ? le::bytes16(8) + '\x00' + "r\xE9sultat" : counted("r\xE9sultat");
    // Numbers first, so that the text formula ends the 64 KiB window the cells are first read
    // through, and its STRING starts the next one.
    std::vector<BiffRecord> cells;
    // 3638 numbers of 18 bytes make 65484, and the first two formulas of 26 bytes bring that to
    // 65536, exactly 64 KiB. The size check below holds this sum in place if a record here is
    // changed.
    for (int row = 1; row <= 3638; ++row) {
        cells.push_back({biff::NUMBER, cell(row, 0) + le::bytesF64(row)});
    }
    const std::vector<BiffRecord> formulas = {
        formula(0, le::bytesF64(42.25)),
        formula(1, QByteArray(6, '\0') + notANumber),
        {biff::STRING, text},
        formula(2, QByteArray("\x01\x00\x01\x00\x00\x00", 6) + notANumber),
        formula(3, QByteArray("\x02\x00\x07\x00\x00\x00", 6) + notANumber),
    };
    cells.insert(cells.end(), formulas.begin(), formulas.end());
    cells.push_back({biff::NUMBER, cell(0, 4) + le::bytesF64(1.5)});
    QCOMPARE(streamOf({cells.begin(), cells.begin() + 3638 + 2}).size(), 64 * 1024);
    std::vector<BiffRecord> records = workbookRecords(cells, std::uint16_t(version));
    // The cells' formats, for the independent reader: 15 style XFs and one cell XF.
    const BiffRecord xf{biff::XF, QByteArray(excel97 ? 20 : 16, '\0')};
    // Index 2 is right after CODEPAGE, in the globals. The cells name format 15, so there must be
    // 16 of them; an XF body has 20 bytes in Excel 97 and 16 in Excel 5.0.
    records.insert(records.begin() + 2, 16, xf);
    const auto assembled = BiffWorkbook::assemble(records);
    QVERIFY(assembled.ok());
    const QByteArray file = fileWithBook(assembled->toStream());
    auto whole = XlsDocument::fromBytes(file);
    const auto readOnly = XlsReadOnlyDocument::fromBytes(file);
    QVERIFY(whole.ok() && readOnly.ok());
    compareSheets(whole->workbook(), readOnly->workbook());
    const BiffSheet& sheet = whole->workbook().sheets()[0];
    QCOMPARE(sheet.cell(0, 0), CellValue::fromNumber(42.25));
    QCOMPARE(sheet.cell(0, 1), CellValue::fromText(QStringLiteral("résultat")));
    QCOMPARE(sheet.cell(0, 2), CellValue::fromBoolean(true));
    QCOMPARE(sheet.cell(0, 3), CellValue::fromError(0x07));
    // As an independent reader reads them.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anciennes-formules.xls"));
    QVERIFY(writeAll(path, file));
    const auto xlrd = readWithXlrd(path, QStringLiteral("TableA"));
    QVERIFY(xlrd.has_value());
    for (int column = 0; column < 4; ++column) {
        QCOMPARE(xlrd->cells.at({0, column}), sheet.cell(0, column));
    }

    // A write elsewhere keeps them as they are, but for fAlwaysCalc; a write to one replaces it
    // and its STRING.
    BiffWorkbook& workbook = whole->workbook();
    QVERIFY(workbook.writeCells(0, {{0, 4, CellValue::fromNumber(2)}}).ok());
    const std::vector<BiffRecord> kept = workbook.records();
    // Taken by value, since the flag is set in the copy to form the expected body. The STRING is
    // compared as it was, because it has no flags.
    for (BiffRecord record : formulas) {
        if (biff::isFormula(record.id)) {
            record.body[14] = static_cast<char>(record.body.at(14) | 0x01);
        }
        const bool found = std::any_of(kept.begin(), kept.end(), [&](const BiffRecord& k) {
            return k.id == record.id && k.body == record.body;
        });
        QVERIFY2(found, qPrintable(QString::number(record.id, 16)));
    }
    // Replacing the text formula must also remove the STRING after it; it was the one STRING in
    // the workbook, so the last loop can require that none is left.
    QVERIFY(workbook.writeCells(0, {{0, 1, CellValue::fromNumber(7)}}).ok());
    QVERIFY(writeAll(path, whole->toBytes().value()));
    const auto written = XlsReadOnlyDocument::load(path);
    const auto xlrdWritten = readWithXlrd(path, QStringLiteral("TableA"));
    QVERIFY(written.ok() && xlrdWritten.has_value());
    const BiffSheet& after = written->workbook().sheets()[0];
    QCOMPARE(after.cell(0, 0), CellValue::fromNumber(42.25));
    QCOMPARE(after.cell(0, 1), CellValue::fromNumber(7));
    QCOMPARE(after.cell(0, 2), CellValue::fromBoolean(true));
    QCOMPARE(after.cell(0, 4), CellValue::fromNumber(2));
    for (int column = 0; column < 5; ++column) {
        QCOMPARE(xlrdWritten->cells.at({0, column}), after.cell(0, column));
    }
    for (const BiffRecord& record : workbook.records()) {
        QVERIFY(record.id != biff::STRING);
    }
}

// Covers the whole life of a shared string: a text new to the table, one it already has, one
// written twice, and one too long for a single record. After reloading, the counts in the SST and
// the positions in EXTSST are checked against the stream.
void TestXls::excel97TextsGoToTheSharedStringsAndReadBackInBothReaders() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copy.xls"));
    QVERIFY(
        QFile::copy(fixture(QStringLiteral("vehicule-rempli_gnumeric_biff8-excel97.xls")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    auto document = XlsDocument::load(path);
    QVERIFY(document.ok());
    // A text longer than a record goes on in CONTINUEs; a text already there is not added.
    const QString longText = QString(6000, QChar(0xE9)) + QString(3000, QChar(0x152));
    const std::vector<BiffWorkbook::CellWrite> writes = {
        {1, 0, CellValue::fromText(longText)},
        {2, 0, CellValue::fromText(QStringLiteral("Marque"))},
        {3, 0, CellValue::fromText(QStringLiteral("Peugeot 206"))},
        {4, 0, CellValue::fromText(QStringLiteral("Peugeot 206"))},
    };
    std::map<std::pair<int, int>, CellValue> expected = cellMap(document->workbook().sheets()[0]);
    for (const auto& write : writes) {
        expected[{write.row, write.column}] = write.value;
    }
    QVERIFY(document->workbook().writeCells(0, writes).ok());
    QVERIFY(document->save(path).ok());

    auto after = XlsDocument::load(path);
    QVERIFY(after.ok());
    QVERIFY(after->workbook().isExcel97());
    QCOMPARE(cellMap(after->workbook().sheets()[0]), expected);
    const QByteArray stream = after->workbook().toStream();
    int continues = 0;
    std::uint32_t unique = 0;
    for (const BiffRecord& record : after->workbook().records()) {
        if (record.id == biff::SST) {
            unique = le::u32(record.body, 4);
            // Gnumeric counts 17 references; each written cell was a LABELSST already.
            QCOMPARE(le::u32(record.body, 0), 17u);
        }
        continues += record.id == biff::CONTINUE ? 1 : 0;
        if (record.id == biff::EXTSST) {
            // One entry per bucket; each lands on the string that starts it, inside its record.
            const std::uint16_t bucket = le::u16(record.body, 0);
            // The number of entries is rounded up: 19 strings in buckets of 8 need (19 + 7) / 8 =
            // 3.
            QCOMPARE((record.body.size() - 2) / 8, qsizetype((unique + bucket - 1) / bucket));
            for (qsizetype at = 2; at < record.body.size(); at += 8) {
                // An entry gives the string's position in the stream and, apart from that, its
                // distance from the start of the record holding it. Subtracting one from the other
                // gives that record's header, whose id must be SST or CONTINUE.
                const std::uint32_t start = le::u32(record.body, at);
                const std::uint16_t inRecord = le::u16(record.body, at + 4);
                const std::uint16_t holder = le::u16(stream, start - inRecord);
                QVERIFY(holder == biff::SST || holder == biff::CONTINUE);
            }
        }
    }
    // Of the four texts written, the long one and "Peugeot 206" are new. "Marque" was there
    // already, and the second "Peugeot 206" uses the string the first one added.
    QCOMPARE(unique, 17u + 2u);
    // The long text has 9000 characters. In 16 bits they take 18000 bytes, and two records of at
    // most 8224 bytes hold 16448, so a third is needed: the SST and two CONTINUEs.
    QVERIFY(continues >= 2);

    const auto xlrd = readWithXlrd(path, QStringLiteral("TableA"));
    QVERIFY(xlrd.has_value());
    QCOMPARE(xlrd->cells, expected);
}

void TestXls::newStringKeepsItsCountWithItsFirstCharacter_data() {
    QTest::addColumn<int>("room"); // bytes left in the SST record before the new string
    QTest::addColumn<QString>("text");
    QTest::newRow("three bytes left, 8-bit characters") << 3 << "abc";
    QTest::newRow("four bytes left, 16-bit characters") << 4 << QStringLiteral("Œuvre");
    QTest::newRow("four bytes left, 8-bit characters") << 4 << "abc";
    QTest::newRow("three bytes left, empty text") << 3 << "";
}

// Excel 97 keeps a string's count and option byte in the record of its first character; only
// the characters after it may go on in a CONTINUE.
void TestXls::newStringKeepsItsCountWithItsFirstCharacter() {
    // Fills the SST until a given number of bytes is left and then adds one string. With 3 bytes
    // left "abc" does not fit its first character, as it needs 4; with 4 left it does, while a
    // 16-bit text needs 5. An empty text has no character to keep and needs 3.
    QFETCH(int, room);
    QFETCH(QString, text);
    constexpr qsizetype maxBody = 8224;
    // Of the 8224 bytes a body may have, 8 are the two counts and 3 the filler string's own count
    // and option byte. For a room of 3 the filler is 8213 characters long and the body 8221 bytes.
    const qsizetype filler = maxBody - room - 8 - 3;
    const BiffRecord sst{biff::SST, le::bytes32(1) + le::bytes32(1) +
                                        le::bytes16(static_cast<std::uint16_t>(filler)) + '\x00' +
                                        QByteArray(filler, 'x')};
    std::vector<BiffRecord> records =
        workbookRecords({{biff::LABELSST, cell(0, 0) + le::bytes32(0)}}, biff::biff8Version);
    records.insert(records.begin() + 3, sst);
    auto workbook = BiffWorkbook::assemble(records);
    QVERIFY(workbook.ok());
    QVERIFY(workbook->writeCells(0, {{1, 0, CellValue::fromText(text)}}).ok());
    QCOMPARE(workbook->sheets()[0].cell(1, 0), CellValue::fromText(text));
    QCOMPARE(workbook->sheets()[0].cell(0, 0), CellValue::fromText(QString(filler, 'x')));

    const std::vector<BiffRecord> after = workbook->records();
    const auto table = std::find_if(after.begin(), after.end(),
                                    [](const BiffRecord& r) { return r.id == biff::SST; });
    QVERIFY(table != after.end());
    const qsizetype start = sst.body.size();
    const bool wide = text.contains(QStringLiteral("Œ"));
    const qsizetype head = 3 + (text.isEmpty() ? 0 : wide ? 2 : 1);
    // Both outcomes are accepted, as long as the head is whole where it stands. If the SST did not
    // grow, the string must begin the CONTINUE directly with its count: a continued record gets an
    // extra option byte in front only when characters were cut.
    if (table->body.size() > start) {
        QVERIFY(table->body.size() - start >= head);
    } else {
        QCOMPARE(table->body.size(), start);
        QCOMPARE((table + 1)->id, biff::CONTINUE);
        QVERIFY((table + 1)->body.size() >= head);
        QCOMPARE(le::u16((table + 1)->body, 0), static_cast<std::uint16_t>(text.size()));
    }
}

void TestXls::extSstFindsTheBucketThatNewStringsStart() {
    auto document =
        XlsDocument::load(fixture(QStringLiteral("vehicule-rempli_gnumeric_biff8-excel97.xls")));
    QVERIFY(document.ok());
    // Gnumeric's 17 strings stand in buckets of 8: the eighth new one starts the fourth.
    std::vector<BiffWorkbook::CellWrite> writes;
    // Eight texts of different lengths and letters, so none is found in the table or among the
    // others. They become strings 17 to 24 counted from 0, and 24 is the one that begins a new
    // bucket of 8.
    for (int k = 0; k < 8; ++k) {
        writes.push_back({20 + k, 0, CellValue::fromText(QString(10 + k, QChar(u'a' + k)))});
    }
    QVERIFY(document->workbook().writeCells(0, writes).ok());

    const QByteArray stream = document->workbook().toStream();
    const std::vector<BiffRecord> records = document->workbook().records();
    std::vector<qsizetype> offsets;
    qsizetype at = 0;
    for (const BiffRecord& record : records) {
        offsets.push_back(at);
        at += 4 + record.body.size();
    }
    const auto extSst = std::find_if(records.begin(), records.end(),
                                     [](const BiffRecord& r) { return r.id == biff::EXTSST; });
    QVERIFY(extSst != records.end());
    QCOMPARE(le::u16(extSst->body, 0), std::uint16_t(8));
    QCOMPARE(extSst->body.size(), 2 + 4 * 8);
    for (qsizetype entry = 2; entry < extSst->body.size(); entry += 8) {
        const std::uint32_t start = le::u32(extSst->body, entry);
        const std::uint16_t inRecord = le::u16(extSst->body, entry + 4);
        // Finds the last record that starts at or before the string's position. The checks after
        // it make sure that the position lies inside this record and that the stored distance is
        // measured from its header.
        const auto holder = std::upper_bound(offsets.begin(), offsets.end(), qsizetype(start)) - 1;
        const BiffRecord& record = records[static_cast<std::size_t>(holder - offsets.begin())];
        QVERIFY(record.id == biff::SST || record.id == biff::CONTINUE);
        QVERIFY(start < *holder + 4 + record.body.size());
        QCOMPARE(qsizetype(inRecord), start - *holder);
    }
    // The fourth bucket starts with the eighth new string: 17 times 'h'.
    const std::uint32_t fourth = le::u32(extSst->body, 2 + 3 * 8);
    QCOMPARE(le::u16(stream, fourth), std::uint16_t(17));
    // The count is followed by an option byte of 0, for 8-bit characters, and then by the letters.
    QCOMPARE(stream.mid(fourth + 2, 18), QByteArray(1, '\0') + QByteArray(17, 'h'));
}

void TestXls::sharedStringReferencesFollowTheTextCells_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<CellValue>("value");
    QTest::addColumn<int>("change");
    // The last column is by how much the number of references changes: +1 when a cell starts to
    // name a string, whether or not the text is new to the table, 0 when one text replaces
    // another, and -1 when a number takes a text's place.
    QTest::newRow("text over a number")
        << 1 << 2 << CellValue::fromText(QStringLiteral("neuf")) << 1;
    QTest::newRow("text already there over a number")
        << 1 << 2 << CellValue::fromText(QStringLiteral("Marque")) << 1;
    QTest::newRow("text into an empty cell")
        << 1 << 20 << CellValue::fromText(QStringLiteral("neuf")) << 1;
    QTest::newRow("text over a text")
        << 1 << 0 << CellValue::fromText(QStringLiteral("Renault")) << 0;
    QTest::newRow("number over a text") << 1 << 0 << CellValue::fromNumber(405) << -1;
}

// SST's first count is of the cells that name a shared string.
void TestXls::sharedStringReferencesFollowTheTextCells() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(CellValue, value);
    QFETCH(int, change);
    auto document =
        XlsDocument::load(fixture(QStringLiteral("vehicule-rempli_gnumeric_biff8-excel97.xls")));
    QVERIFY(document.ok());
    // Looks the SST up again at each call, since the write changes the records. Without an SST it
    // gives -1, which cannot pass for a count.
    const auto references = [&document] {
        for (const BiffRecord& record : document->workbook().records()) {
            if (record.id == biff::SST) {
                return static_cast<int>(le::u32(record.body, 0));
            }
        }
        return -1;
    };
    const int before = references();
    QCOMPARE(before, 17);
    QVERIFY(document->workbook().writeCells(0, {{row, column, value}}).ok());
    QCOMPARE(references(), before + change);
}

void TestXls::overwritingASharedFormulaAnchorKeepsItsMembersAsValues() {
    // The whole formula of a cell that belongs to a shared one: the byte 1 and the row and column
    // of the anchor, 5 bytes, here pointing at cell (0, 0).
    const QByteArray tExp = QByteArray(1, '\x01') + le::bytes16(0) + le::bytes16(0);
    const std::vector<BiffRecord> cells = {
        {biff::FORMULA, cell(0, 0) + le::bytesF64(1) + QByteArray(6, '\0') + le::bytes16(5) + tExp},
        {biff::SHRFMLA,
         le::bytes16(0) + le::bytes16(2) + QByteArray("\x00\x00", 2) + QByteArray(4, '\0')},
        {biff::FORMULA, cell(1, 0) + le::bytesF64(2) + QByteArray(6, '\0') + le::bytes16(5) + tExp},
        {biff::FORMULA, cell(2, 0) + QByteArray(6, '\0') + le::bytes16(0xFFFF) +
                            QByteArray(6, '\0') + le::bytes16(5) + tExp},
        {biff::STRING, counted("deux")},
    };
    auto workbook = BiffWorkbook::assemble(workbookRecords(cells));
    QVERIFY(workbook.ok());
    // The shared formula is stored with its anchor. Once a number stands there, the other cells
    // have nothing left to refer to, so they are expected to become plain cells with the results
    // last stored: 2 and the text "deux".
    QVERIFY(workbook->writeCells(0, {{0, 0, CellValue::fromNumber(10)}}).ok());
    const BiffSheet& sheet = workbook->sheets()[0];
    QCOMPARE(sheet.cell(0, 0), CellValue::fromNumber(10));
    QCOMPARE(sheet.cell(1, 0), CellValue::fromNumber(2));
    QCOMPARE(sheet.cell(2, 0), CellValue::fromText(QStringLiteral("deux")));
    for (const BiffRecord& record : workbook->records()) {
        QVERIFY(record.id != biff::FORMULA && record.id != biff::SHRFMLA &&
                record.id != biff::STRING);
    }
}

void TestXls::overwritingTheHeadOfALongChainOfSharedFormulas() {
    // Each formula is the anchor of the next one: overwriting the first turns them all into
    // their values, however long the chain.
    constexpr int length = 60000;
    // Spreads the formulas over columns, as an Excel 5.0 sheet has 16384 rows. Formula 16384
    // stands at row 0 of column 1 and its anchor, number 16383, in the last row of column 0; 60000
    // formulas need four columns.
    auto at = [](int k) { return std::make_pair(k % 16384, k / 16384); };
    std::vector<BiffRecord> cells;
    for (int k = 0; k < length; ++k) {
        const auto [row, column] = at(k);
        // The first formula is its own anchor. From there a writer that handled each dependent
        // cell by a nested call would go 60000 calls deep, so this length also guards the stack.
        const auto [anchorRow, anchorColumn] = at(std::max(0, k - 1));
        const QByteArray tExp = QByteArray(1, '\x01') +
                                le::bytes16(static_cast<std::uint16_t>(anchorRow)) +
                                le::bytes16(static_cast<std::uint16_t>(anchorColumn));
        cells.push_back({biff::FORMULA, cell(row, column) + le::bytesF64(k) + QByteArray(6, '\0') +
                                            le::bytes16(5) + tExp});
        cells.push_back({biff::SHRFMLA, le::bytes16(static_cast<std::uint16_t>(row)) +
                                            le::bytes16(16383) + QByteArray(2, '\0') +
                                            QByteArray(4, '\0')});
    }
    auto workbook = BiffWorkbook::assemble(workbookRecords(cells));
    QVERIFY(workbook.ok());
    QVERIFY(workbook->writeCells(0, {{0, 0, CellValue::fromNumber(-1)}}).ok());
    const BiffSheet& sheet = workbook->sheets()[0];
    QCOMPARE(sheet.cell(0, 0), CellValue::fromNumber(-1));
    for (int k = 1; k < length; ++k) {
        const auto [row, column] = at(k);
        if (sheet.cell(row, column) != CellValue::fromNumber(k)) {
            QFAIL(qPrintable(QStringLiteral("formula %1 lost its value").arg(k)));
        }
    }
    for (const BiffRecord& record : workbook->records()) {
        QVERIFY(record.id != biff::FORMULA && record.id != biff::SHRFMLA);
    }
}

void TestXls::rewrittenIndexAndDbCellsPointAtTheirRecords() {
    // Two sheets with row blocks; a longer text in the first moves everything after it.
    std::vector<std::vector<CellValue>> rows = vehicleRows(10);
    auto bytes = newworkbook::create(QStringLiteral("TableA"), rows);
    QVERIFY(bytes.ok());
    auto document = XlsDocument::fromBytes(bytes.value());
    QVERIFY(document.ok());
    std::vector<BiffRecord> records = document->workbook().records();
    const auto globalsEnd = std::find_if(records.begin(), records.end(),
                                         [](const BiffRecord& r) { return r.id == biff::EOF_; });
    // The sheet's records are copied out before the insertion below, which makes globalsEnd
    // invalid. The second sheet is thus an exact copy of the first, and its INDEX and DBCELL still
    // hold the first sheet's positions until the writer works them out again.
    std::vector<BiffRecord> sheet(globalsEnd + 1, records.end());
    records.insert(globalsEnd, {biff::BOUNDSHEET, le::bytes32(0) + QByteArray(2, '\0') + '\x06' +
                                                      QByteArray("Second")});
    records.insert(records.end(), sheet.begin(), sheet.end());
    auto twoSheets = BiffWorkbook::assemble(records);
    QVERIFY(twoSheets.ok());
    // One write makes a row longer by nearly 200 bytes and the other adds a row below the 16 there
    // are. Both are in the first sheet, so the second sheet's positions have to move although none
    // of its cells change.
    QVERIFY(twoSheets
                ->writeCells(0, {{3, 0, CellValue::fromText(QString(200, 'x'))},
                                 {17, 1, CellValue::fromNumber(5)}})
                .ok());

    const QByteArray stream = twoSheets->toStream();
    // records() builds the list afresh: one copy to walk.
    const std::vector<BiffRecord> rewritten = twoSheets->records();
    int indexes = 0;
    for (const BiffRecord& record : rewritten) {
        if (record.id == biff::BOUNDSHEET) {
            const std::uint32_t bof = le::u32(record.body, 0);
            QCOMPARE(le::u16(stream, bof), biff::BOF);
        }
        if (record.id == biff::INDEX) {
            ++indexes;
            // The positions of the DBCELLs start at byte 12 of INDEX, 4 bytes each. A body of 12
            // bytes would name none and the loop would check nothing.
            QVERIFY(record.body.size() > 12);
            for (qsizetype k = 12; k < record.body.size(); k += 4) {
                const auto dbCell = le::u32(record.body, k);
                QCOMPARE(le::u16(stream, dbCell), biff::DBCELL);
                // The DBCELL's body starts 4 bytes after its position, past the header, and its
                // first field is the distance back to the block's first ROW.
                const auto back = le::u32(stream, dbCell + 4);
                QCOMPARE(le::u16(stream, dbCell - back), biff::ROW);
            }
        }
    }
    QCOMPARE(indexes, 2);
    QCOMPARE(cellMap(twoSheets->sheets()[1]), cellMap(document->workbook().sheets()[0]));
    QCOMPARE(twoSheets->sheets()[0].cell(3, 0).text.size(), 200);
    for (const BiffSheet& sheet : twoSheets->sheets()) {
        checkEachCellHeldOnce(twoSheets.value(), sheet);
        int dbCells = 0;
        checkDbCellsChained(twoSheets.value(), sheet, dbCells);
        QVERIFY(dbCells > 0);
    }
}

void TestXls::cellRightOfItsRowWidensTheRowAndTheSheet_data() {
    readsReferenceWorkbooks_data();
}

// ROW says the columns of its row, DIMENSIONS the rows and columns of the sheet, each as the
// first and one past the last; a cell written past them widens both.
void TestXls::cellRightOfItsRowWidensTheRowAndTheSheet() {
    // The two writes test one direction each: column 20 in a row that exists, and row 18, which
    // does not. The limits must then read 21 and 19, one past the last.
    QFETCH(QString, file);
    QFETCH(bool, excel97);
    auto document = XlsDocument::load(fixture(file));
    QVERIFY(document.ok());
    QVERIFY(document->workbook()
                .writeCells(0, {{1, 20, CellValue::fromNumber(1)},
                                {18, 3, CellValue::fromText(QStringLiteral("bas"))}})
                .ok());
    // DIMENSIONS starts with the first row and the end row, in 32 bits each in Excel 97 and in 16
    // bits in Excel 5.0. The column fields follow, so they begin at 8 or at 4.
    const qsizetype rowSize = excel97 ? 4 : 2;
    int rows = 0;
    int dimensions = 0;
    const BiffSheet& sheet = document->workbook().sheets()[0];
    const std::vector<BiffRecord> records = document->workbook().records();
    for (std::size_t i = sheet.bofIndex; i < sheet.eofIndex; ++i) {
        const QByteArray& body = records[i].body;
        if (records[i].id == biff::ROW && le::u16(body, 0) == 1) {
            ++rows;
            QCOMPARE(le::u16(body, 2), std::uint16_t(0));
            QCOMPARE(le::u16(body, 4), std::uint16_t(21));
        } else if (records[i].id == biff::DIMENSIONS) {
            ++dimensions;
            const auto lastRow =
                excel97 ? le::u32(body, rowSize) : std::uint32_t(le::u16(body, rowSize));
            QCOMPARE(lastRow, 19u);
            QCOMPARE(le::u16(body, 2 * rowSize), std::uint16_t(0));
            QCOMPARE(le::u16(body, 2 * rowSize + 2), std::uint16_t(21));
        }
    }
    // Exactly one of each: a second ROW for row 1, or a second DIMENSIONS, would pass the checks
    // above with the same numbers.
    QCOMPARE(rows, 1);
    QCOMPARE(dimensions, 1);
}

void TestXls::newWorkbookReadsBackInBothReaders_data() {
    QTest::addColumn<int>("rowCount");
    QTest::newRow("mini stream") << 3;
    QTest::newRow("regular sectors") << 16;
}

// Three rows give a workbook stream under 4096 bytes, which the container keeps in its mini
// stream, and 16 rows one with sectors of its own. The two are laid out and read differently, so
// both sizes must survive.
void TestXls::newWorkbookReadsBackInBothReaders() {
    QFETCH(int, rowCount);
    std::vector<std::vector<CellValue>> rows = vehicleRows(1234.56);
    rows.resize(static_cast<std::size_t>(rowCount));
    auto bytes = newworkbook::create(QStringLiteral("TableA"), rows);
    QVERIFY(bytes.ok());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.xls"));
    QVERIFY(writeAll(path, bytes.value()));
    auto document = XlsDocument::load(path);
    QVERIFY(document.ok());
    const BiffSheet& sheet = document->workbook().sheets()[0];
    std::map<std::pair<int, int>, CellValue> expected;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            expected[{static_cast<int>(r), static_cast<int>(c)}] = rows[r][c];
        }
    }
    QCOMPARE(cellMap(sheet), expected);
    const auto xlrd = readWithXlrd(path, QStringLiteral("TableA"));
    QVERIFY(xlrd.has_value());
    QCOMPARE(xlrd->cells, expected);
}

// The stream sizes sit around the limits of the format: 4095 and 4096 bytes on either side of the
// mini stream's cutoff, an empty stream, a storage with children, and one stream so large that the
// list of FAT sectors no longer fits in the header.
void TestXls::compoundFileKeepsEveryStream() {
    CompoundFile container;
    auto stream = [](const QString& name, qsizetype size, char fill) {
        CompoundNode node;
        node.name = name;
        node.data = QByteArray(size, fill);
        if (size > 0) {
            // A last byte unlike the rest shows a tail that was cut off or taken from the padding.
            node.data[size - 1] = 'z';
        }
        return node;
    };
    container.root().clsid = QByteArray(16, '\x11');
    container.root().children.push_back(stream(QStringLiteral("Book"), 4095, 'b'));
    container.root().children.push_back(stream(QStringLiteral("\x05SummaryInformation"), 200, 's'));
    container.root().children.push_back(stream(QStringLiteral("Exactly"), 4096, 'e'));
    container.root().children.push_back(stream(QStringLiteral("Empty"), 0, 'x'));
    CompoundNode storage;
    storage.name = QStringLiteral("_VBA_PROJECT_CUR");
    storage.type = CompoundNode::Type::Storage;
    storage.clsid = QByteArray(16, '\x22');
    storage.children.push_back(stream(QStringLiteral("VBA"), 5000, 'v'));
    storage.children.push_back(stream(QStringLiteral("PROJECT"), 10, 'p'));
    container.root().children.push_back(storage);
    // More than 109 FAT sectors need DIFAT sectors.
    container.root().children.push_back(stream(QStringLiteral("Large"), 7'500'000, 'l'));

    auto bytes = container.write();
    QVERIFY(bytes.ok());
    // Header offset 72 counts the DIFAT sectors. 7.5 million bytes take 14649 sectors of 512
    // bytes, and at 128 entries per FAT sector these need 115 of them, more than the 109 the
    // header can list. This check makes sure the stream stays large enough for that.
    QVERIFY(le::u32(bytes.value(), 72) > 0);
    auto reread = CompoundFile::read(bytes.value());
    QVERIFY2(reread.ok(), qPrintable(reread.ok() ? QString() : reread.error().message));
    compareTrees(container.root(), reread->root(), QString());
}

void TestXls::bothReadersReadTheSameWorkbookStream_data() {
    // Each stream's cell A1 holds its own number; a storage of a workbook's name is no stream.
    QTest::addColumn<std::vector<Stream>>("streams");
    QTest::addColumn<double>("readsCellOf");
    // The rows state the rule for a file with two workbook streams: the newer version wins,
    // whatever the names. Between two of the same version, Excel 97 is read from "Workbook" and
    // Excel 5.0 from "Book". The order of the streams in the list gives the number of the cell
    // expected.
    const auto book5 = Stream{QStringLiteral("Book"), biff::biff5Version};
    const auto book8 = Stream{QStringLiteral("Book"), biff::biff8Version};
    const auto workbook5 = Stream{QStringLiteral("Workbook"), biff::biff5Version};
    const auto workbook8 = Stream{QStringLiteral("Workbook"), biff::biff8Version};
    const auto workbookStorage = Stream{QStringLiteral("Workbook"), 0};
    QTest::newRow("Excel 5.0 as Book") << std::vector{book5} << 0.0;
    QTest::newRow("Excel 97 as Workbook") << std::vector{workbook8} << 0.0;
    QTest::newRow("Excel 5.0 as Workbook") << std::vector{workbook5} << 0.0;
    QTest::newRow("both, Excel 97 as Workbook") << std::vector{book5, workbook8} << 1.0;
    QTest::newRow("both, Excel 97 as Book") << std::vector{workbook5, book8} << 1.0;
    QTest::newRow("both Excel 97: Workbook") << std::vector{book8, workbook8} << 1.0;
    QTest::newRow("both Excel 5.0: Book") << std::vector{workbook5, book5} << 1.0;
    QTest::newRow("a storage named Workbook") << std::vector{book5, workbookStorage} << 0.0;
}

void TestXls::bothReadersReadTheSameWorkbookStream() {
    QFETCH(std::vector<Stream>, streams);
    QFETCH(double, readsCellOf);
    CompoundFile container;
    // The cell's value is the stream's place in the list, so the number read tells which stream
    // was chosen. A version of 0 makes a storage without content under that name.
    for (std::size_t i = 0; i < streams.size(); ++i) {
        CompoundNode node;
        node.name = streams[i].name;
        if (streams[i].version == 0) {
            node.type = CompoundNode::Type::Storage;
        } else {
            node.data = streamOf(workbookRecords(
                {{biff::NUMBER, cell(0, 0) + le::bytesF64(double(i))}}, streams[i].version));
        }
        container.root().children.push_back(node);
    }
    const QByteArray file = container.write().value();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deux-flux.xls"));
    QVERIFY(writeAll(path, file));
    const auto whole = XlsDocument::fromBytes(file);
    const auto readOnly = XlsReadOnlyDocument::load(path);
    QVERIFY(whole.ok() && readOnly.ok());
    QCOMPARE(whole->workbook().sheets()[0].cell(0, 0), CellValue::fromNumber(readsCellOf));
    QCOMPARE(readOnly->workbook().sheets()[0].cell(0, 0), CellValue::fromNumber(readsCellOf));
}

void TestXls::malformedFilesAreErrors_data() {
    QTest::addColumn<std::function<QByteArray(QByteArray)>>("damage");
    QTest::addColumn<int>("kind");
    using K = XlsError::Kind;
    // Takes the file by value and returns the changed copy, so a row's damage does not reach the
    // caller's bytes.
    auto at32 = [](QByteArray file, qsizetype offset, std::uint32_t value) {
        le::put32(file, offset, value);
        return file;
    };
    auto at16 = [](QByteArray file, qsizetype offset, std::uint16_t value) {
        le::put16(file, offset, value);
        return file;
    };
    // Gives the position of an entry in the first directory sector. Entry 0 is the root and entry
    // 1 the workbook stream of the new workbook that the test damages.
    auto directoryEntry = [](const QByteArray& file, int entry) {
        const auto sector = le::u32(file, 48);
        return (sector + 1) * 512 + entry * 128;
    };
    QTest::newRow("empty") << std::function([](QByteArray) { return QByteArray(); })
                           << int(K::NotCompoundFile);
    QTest::newRow("text named .xls")
        << std::function([](QByteArray) { return QByteArray("Marque;Immatriculation\r\n0;0\r\n"); })
        << int(K::NotCompoundFile);
    QTest::newRow("header only") << std::function([](QByteArray f) { return f.left(512); })
                                 << int(K::Malformed);
    QTest::newRow("truncated") << std::function([](QByteArray f) { return f.left(f.size() / 2); })
                               << int(K::Malformed);
    // The field at 30 is the sector size as a power of two. 10 means 1024 bytes, which no version
    // uses; 12 means 4096, which goes with version 4 and not with this file's version 3.
    QTest::newRow("sector shift 10")
        << std::function([=](QByteArray f) { return at16(f, 30, 10); }) << int(K::Malformed);
    QTest::newRow("version 3 with 4096-byte sectors")
        << std::function([=](QByteArray f) { return at16(f, 30, 12); }) << int(K::Malformed);
    QTest::newRow("FAT count beyond the file")
        << std::function([=](QByteArray f) { return at32(f, 44, 0x40000000); })
        << int(K::Malformed);
    QTest::newRow("FAT sector outside the file")
        << std::function([=](QByteArray f) { return at32(f, 76, 0x00FFFFFF); })
        << int(K::Malformed);
    QTest::newRow("directory outside the file")
        << std::function([=](QByteArray f) { return at32(f, 48, 0x00FFFFFF); })
        << int(K::Malformed);
    // Writes the directory's first sector into its own FAT entry, as its successor. A reader that
    // followed the chain without counting or marking sectors would not come to an end.
    QTest::newRow("directory chain loops") << std::function([=](QByteArray f) {
        const auto dir = le::u32(f, 48);
        const auto fat = le::u32(f, 76);
        return at32(f, (fat + 1) * 512 + 4 * dir, dir);
    }) << int(K::Malformed);
    QTest::newRow("stream larger than the file") << std::function([=](QByteArray f) {
        return at32(f, directoryEntry(f, 1) + 120, 0x7FFFFFFF);
    }) << int(K::Malformed);
    // The size is 600 bytes under the file's, so a comparison with the file size alone lets it
    // pass. Only walking the chain shows that it has too few sectors.
    QTest::newRow("stream chain shorter than its size") << std::function([=](QByteArray f) {
        return at32(f, directoryEntry(f, 1) + 120, static_cast<std::uint32_t>(f.size() - 600));
    }) << int(K::Malformed);
    // Offset 68 is the left sibling in the directory's tree; entry 1 is made its own sibling.
    QTest::newRow("tree loops") << std::function([=](QByteArray f) {
        return at32(f, directoryEntry(f, 1) + 68, 1);
    }) << int(K::Malformed);
    // Byte 6 is the fourth character of the stream's name. The container is still sound, but it
    // holds no workbook under a known name, hence the kind that says it is not such a file.
    QTest::newRow("no workbook stream")
        << std::function([=](QByteArray f) { return at16(f, directoryEntry(f, 1) + 6, 'x'); })
        << int(K::NotCompoundFile);
    QTest::newRow("Excel 4.0 stream") << std::function([](QByteArray) {
        return fileWithBook(streamOf(workbookRecords({}, 0x0400)));
    }) << int(K::UnsupportedVersion);
    QTest::newRow("encrypted") << std::function([](QByteArray) {
        auto records = workbookRecords({});
        records.insert(records.begin() + 1, BiffRecord{biff::FILEPASS, QByteArray(4, '\0')});
        return fileWithBook(streamOf(records));
    }) << int(K::Encrypted);
    // The record announces 200 bytes and the stream has 3 left. It stands after the last sheet's
    // EOF, so the damage counts although the cells could be read.
    QTest::newRow("record past the end") << std::function([](QByteArray) {
        return fileWithBook(streamOf(workbookRecords({})) + le::bytes16(biff::NUMBER) +
                            le::bytes16(200) + "abc");
    }) << int(K::Malformed);
    QTest::newRow("sheet without EOF") << std::function([](QByteArray) {
        auto records = workbookRecords({});
        records.pop_back();
        return fileWithBook(streamOf(records));
    }) << int(K::Malformed);
    // Together they would hold the file's bytes many times over.
    QTest::newRow("streams share their sectors")
        << std::function([](QByteArray) { return streamsSharingSectors(5000, 12); })
        << int(K::Malformed);
    QTest::newRow("mini streams share theirs")
        << std::function([](QByteArray) { return streamsSharingSectors(3000, 12); })
        << int(K::Malformed);
    // The second cell would be column 65536, which wraps to column 0 of the same row.
    QTest::newRow("MULRK past the last column") << std::function([](QByteArray) {
        return fileWithBook(streamOf(workbookRecords(
            {{biff::MULRK, le::bytes16(0) + le::bytes16(0xFFFF) + le::bytes16(15) + le::bytes32(6) +
                               le::bytes16(15) + le::bytes32(10) + le::bytes16(0)}})));
    }) << int(K::Malformed);
    QTest::newRow("MULBLANK past the last column") << std::function([](QByteArray) {
        return fileWithBook(streamOf(workbookRecords(
            {{biff::MULBLANK, le::bytes16(0) + le::bytes16(0xFFFF) + le::bytes16(15) +
                                  le::bytes16(15) + le::bytes16(0)}})));
    }) << int(K::Malformed);
    // The text announces 50 characters, 2 are there, and no CONTINUE follows to bring the rest.
    QTest::newRow("short LABEL") << std::function([](QByteArray) {
        return fileWithBook(
            streamOf(workbookRecords({{biff::LABEL, cell(0, 0) + le::bytes16(50) + "ab"}})));
    }) << int(K::Malformed);
}

// The undamaged workbook is read first, so that a refusal can be laid to the damage. Both readers
// must then give the same kind of error and the same message: the user should not see a difference
// between opening for writing and for reading.
void TestXls::malformedFilesAreErrors() {
    QFETCH(std::function<QByteArray(QByteArray)>, damage);
    QFETCH(int, kind);
    auto good = newworkbook::create(QStringLiteral("TableA"), vehicleRows(1));
    QVERIFY(good.ok());
    QVERIFY(XlsDocument::fromBytes(good.value()).ok());
    const QByteArray damaged = damage(good.value());
    const auto document = XlsDocument::fromBytes(damaged);
    QVERIFY(!document.ok());
    QCOMPARE(int(document.error().kind), kind);
    // Opened for reading only, the same error.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("abime.xls"));
    QVERIFY(writeAll(path, damaged));
    const auto readOnly = XlsReadOnlyDocument::load(path);
    QVERIFY(!readOnly.ok());
    QCOMPARE(int(readOnly.error().kind), kind);
    QCOMPARE(readOnly.error().message, document.error().message);
}

void TestXls::largeWorkbookReadsTheSameForReadingOnly() {
    // Over a megabyte, so the file is read a part at a time; a text result that runs on in
    // CONTINUEs for more than the 64 KiB the cells are read through.
    std::vector<BiffRecord> cells;
    for (int row = 0; row < 16000; ++row) {
        for (int column = 0; column < 5; ++column) {
            cells.push_back({biff::NUMBER, cell(row, column) + le::bytesF64(row + column / 8.0)});
        }
        // True for rows 7, 1007 and so on to 15007, which makes the 16 labels in the count of
        // cells below.
        if (row % 1000 == 7) {
            cells.push_back(
                {biff::LABEL, cell(row, 5) + counted("ligne " + QByteArray::number(row))});
        }
    }
    const QByteArray longText(65000, 'v');
    cells.push_back({biff::FORMULA, cell(16000, 0) + QByteArray(6, '\0') + le::bytes16(0xFFFF) +
                                        QByteArray(6, '\0') + le::bytes16(0)});
    // The count of 65000 is close to the most that 16 bits hold. The STRING has the first 30000
    // characters and the CONTINUE the other 35000, so the text alone nearly fills a window and
    // cannot share one with the records around it.
    cells.push_back({biff::STRING, le::bytes16(65000) + longText.left(30000)});
    cells.push_back({biff::CONTINUE, longText.mid(30000)});
    cells.push_back({biff::NUMBER, cell(16001, 0) + le::bytesF64(1.5)});
    auto workbook = BiffWorkbook::assemble(workbookRecords(cells));
    QVERIFY(workbook.ok());
    const QByteArray file = fileWithBook(workbook->toStream());
    QVERIFY(file.size() > 1024 * 1024);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grand.xls"));
    QVERIFY(writeAll(path, file));
    const auto whole = XlsDocument::load(path);
    const auto readOnly = XlsReadOnlyDocument::load(path);
    QVERIFY(whole.ok() && readOnly.ok());
    compareSheets(whole->workbook(), readOnly->workbook());
    const BiffSheet& sheet = readOnly->workbook().sheets()[0];
    // 16000 rows of 5 numbers, 16 labels, the text formula and the number after it.
    QCOMPARE(sheet.cells.size(), std::size_t(16000 * 5 + 16 + 2));
    QCOMPARE(sheet.cell(15999, 4), CellValue::fromNumber(15999.5));
    QCOMPARE(sheet.cell(16000, 0), CellValue::fromText(QString::fromLatin1(longText)));
    QCOMPARE(sheet.cell(16001, 0), CellValue::fromNumber(1.5));
    // Nothing kept to write with.
    BiffWorkbook readOnlyWorkbook = readOnly->workbook();
    QCOMPARE(int(readOnlyWorkbook.writeCells(0, {{1, 1, CellValue::fromNumber(2)}}).error().kind),
             int(XlsError::Kind::CannotWrite));
}

void TestXls::sheetChangedAfterItsScanIsABadWorkbook_data() {
    // The stream as the scan saw it, where its sheet's cells start and where its EOF stands; the
    // same bytes changed for the reads after it.
    QTest::addColumn<std::function<QByteArray(QByteArray, qsizetype, qsizetype)>>("change");
    using Change = std::function<QByteArray(QByteArray, qsizetype, qsizetype)>;
    constexpr qsizetype numberRecord = 4 + 14;
    // From the last cell on, zeros: four empty records, then two bytes before the EOF's place.
    QTest::newRow("cut short before the last cell")
        << Change([](QByteArray s, qsizetype, qsizetype eof) {
               return s.left(eof - numberRecord) + QByteArray(s.size() - eof + numberRecord, '\0');
           });
    QTest::newRow("a cell near the end grown past the EOF")
        << Change([](QByteArray s, qsizetype, qsizetype eof) {
               // Sets the length field of the third cell from the end to 256. The three records
               // there take 54 bytes, so the body now reaches over the other two and past the EOF.
               le::put16(s, eof - 3 * numberRecord + 2, 0x100);
               return s;
           });
    // A copy of another workbook whose records start one byte further on.
    QTest::newRow("copied over by a workbook shifted by a byte")
        << Change([](QByteArray s, qsizetype cells, qsizetype) {
               return s.left(cells) + '\x01' + s.mid(cells, s.size() - cells - 1);
           });
}

void TestXls::sheetChangedAfterItsScanIsABadWorkbook() {
    QFETCH(std::function<QByteArray(QByteArray, qsizetype, qsizetype)>, change);
    // More cells than one 64 KiB window holds, so the window moves along the sheet.
    std::vector<BiffRecord> cells;
    for (int row = 0; row < 5000; ++row) {
        cells.push_back({biff::NUMBER, cell(row, 0) + le::bytesF64(row)});
    }
    const std::vector<BiffRecord> records = workbookRecords(cells);
    const QByteArray stream = streamOf(records);
    // The EOF record has no body and takes the last 4 bytes of the stream.
    const qsizetype eof = stream.size() - 4;
    const qsizetype cellsStart = streamOf({records.begin(), records.end() - 1 - 5000}).size();
    // Both contents are the same here: this stream exists to count the reads that a scan makes.
    // The number of reads is measured, not written down, so the test stays right if the scan's
    // window size changes.
    ChangingStream counting(stream, stream, INT_MAX);
    QVERIFY(BiffStreamScan::scan(counting).ok());
    // The control case: with nothing changed after the scan, the same call succeeds. The refusal
    // below is then due to the change and not to the test's stream.
    QVERIFY(BiffWorkbook::readCellsOnly(ChangingStream(stream, stream, counting.reads())).ok());
    // The first content lasts exactly as long as the scan, so the change comes between finding the
    // sheet's limits and reading its cells. This counts on readCellsOnly beginning with the same
    // scan.
    const auto changed = BiffWorkbook::readCellsOnly(
        ChangingStream(stream, change(stream, cellsStart, eof), counting.reads()));
    QVERIFY(!changed.ok());
    QCOMPARE(changed.error().kind, XlsError::Kind::Malformed);
}

void TestXls::fileCutShortWhileReadIsAFailedRead() {
    // Opened at its full size, then cut short, as a copy over it does: the reads past its new
    // end find nothing, which is a failure and not a part to ask for again.
    const auto workbook = newworkbook::create(QStringLiteral("TableA"), vehicleRows(1));
    QVERIFY(workbook.ok());
    const QByteArray file = workbook.value();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("coupe.xls"));
    QVERIFY(writeAll(path, file));
    QFile opened(path);
    QVERIFY(opened.open(QIODevice::ReadOnly));
    // The handle and the full size are taken before the cut. Truncating by path afterwards changes
    // the same file the handle refers to, so the size known here is then too large.
    const FileBytes bytes(opened.handle(), file.size());
    QVERIFY(::truncate(QFile::encodeName(path).constData(), file.size() / 2) == 0);
    QVERIFY(!CompoundReader(bytes).read().ok());
    QVERIFY(bytes.failed());
    // Filled with 'x' beforehand, so that the zeros expected in the second half must have been
    // written by copy() and cannot be what the buffer held.
    QByteArray copied(file.size(), 'x');
    bytes.copy(0, file.size(), copied.data());
    QCOMPARE(copied, file.left(file.size() / 2) + QByteArray(file.size() - file.size() / 2, '\0'));
}

void TestXls::textsCarriedOnAcrossTheWindowEdgeReadWhole_data() {
    // A text formula's result: the STRING's length and first part, then the CONTINUEs' parts;
    // how many of those records the first 64 KiB window of the sheet holds whole.
    QTest::addColumn<QByteArrayList>("parts");
    QTest::addColumn<int>("held");
    const QByteArrayList twoContinues = {QByteArray(100, 'a'), QByteArray(300, 'b'),
                                         QByteArray(1000, 'c')};
    QTest::newRow("the window ends after the STRING") << twoContinues << 1;
    QTest::newRow("the window ends after the first of two CONTINUEs") << twoContinues << 2;
    QTest::newRow("the window ends after the second of three CONTINUEs")
        << QByteArrayList{QByteArray(50, 'a'), QByteArray(70, 'b'), QByteArray(90, 'c'),
                          QByteArray(2000, 'd')}
        << 3;
}

void TestXls::textsCarriedOnAcrossTheWindowEdgeReadWhole() {
    QFETCH(QByteArrayList, parts);
    QFETCH(int, held);
    const QByteArray text = parts.join();
    std::vector<BiffRecord> result = {
        {biff::FORMULA, cell(0, 0) + QByteArray(6, '\0') + le::bytes16(0xFFFF) +
                            QByteArray(6, '\0') + le::bytes16(0)},
        {biff::STRING, le::bytes16(static_cast<std::uint16_t>(text.size())) + parts[0]}};
    for (qsizetype part = 1; part < parts.size(); ++part) {
        result.push_back({biff::CONTINUE, parts[part]});
    }
    // The formula and the records meant to fit the window. For the first row these are 26 bytes of
    // FORMULA and 106 of STRING, 132 in all, so the filler takes 65404 and the window ends right
    // after the STRING. The text then has to be put together from two windows.
    const qsizetype heldBytes = streamOf({result.begin(), result.begin() + 1 + held}).size();
    std::vector<BiffRecord> cells = fillerCells(64 * 1024 - heldBytes);
    cells.insert(cells.end(), result.begin(), result.end());
    cells.push_back({biff::NUMBER, cell(0, 1) + le::bytesF64(2.5)});
    const QByteArray file = fileWithBook(streamOf(workbookRecords(cells)));
    const auto whole = XlsDocument::fromBytes(file);
    const auto readOnly = XlsReadOnlyDocument::fromBytes(file);
    QVERIFY(whole.ok() && readOnly.ok());
    QCOMPARE(whole->workbook().sheets()[0].cell(0, 0), CellValue::fromText(QString(text)));
    compareSheets(whole->workbook(), readOnly->workbook());
}

void TestXls::damageAfterTheLastSheetReadsTheSameInBothReaders_data() {
    // What follows the last sheet's EOF and a run of zeros; the stream's last byte is never 0.
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("a stray byte") << QByteArray("\x01");
    QTest::newRow("a record that runs past the end") << QByteArray("\x01\x00\x00\x01", 4);
    QTest::newRow("a record of a bad id") << QByteArray("\xFF\xFF\x01\x00\x01", 5);
    QTest::newRow("an empty record whose length runs past the end")
        << QByteArray("\x00\x00\x00\x01", 4);
}

void TestXls::damageAfterTheLastSheetReadsTheSameInBothReaders() {
    QFETCH(QByteArray, tail);
    // Larger than the 64 KiB the scan reads at a time.
    const QByteArray stream =
        streamOf(workbookRecords(fillerCells(80 * 1024))) + QByteArray(100, '\0') + tail;
    const QByteArray file = fileWithBook(stream);
    const auto whole = XlsDocument::fromBytes(file);
    const auto difference = xlsreading::difference(whole, XlsReadOnlyDocument::fromBytes(file));
    QVERIFY2(!difference, qPrintable(difference.value_or(QString())));
}

void TestXls::streamInSectorsThatRiseWithGapsReadsInBothReaders() {
    // Over 4096 bytes, so that the stream has sectors of its own rather than the mini stream's.
    const QByteArray file = interleavedStreams(streamOf(workbookRecords(fillerCells(6000))));
    QVERIFY(!file.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("entrelace.xls"));
    QVERIFY(writeAll(path, file));
    const auto whole = XlsDocument::load(path);
    const auto readOnly = XlsReadOnlyDocument::load(path);
    QVERIFY(whole.ok() && readOnly.ok());
    for (const BiffWorkbook* workbook : {&whole->workbook(), &readOnly->workbook()}) {
        const BiffSheet& sheet = workbook->sheets()[0];
        // The filler of 6000 bytes is 332 numbers and one label of 12 characters. A sector taken
        // from the other stream would bring 'a' bytes into the records and break them.
        QCOMPARE(sheet.cells.size(), std::size_t(333));
        QCOMPARE(sheet.cell(1, 0), CellValue::fromNumber(1));
        QCOMPARE(sheet.cell(332, 0), CellValue::fromNumber(332));
        QCOMPARE(sheet.cell(333, 0), CellValue::fromText(QStringLiteral("xxxxxxxxxxxx")));
    }
    const auto container = CompoundFile::read(file);
    QVERIFY(container.ok());
    // The second stream was spread out as well and has to come back whole, which shows that the
    // file made by the helper is sound for both.
    const QByteArray& other = container->root().child(QStringLiteral("Autre"))->data;
    QCOMPARE(other, QByteArray(other.size(), 'a'));
}

void TestXls::longRunOfEmptyRecordsReadsInOnePass() {
    // A megabyte of empty records after the last sheet, then a stray byte: read once, not
    // looked ahead from every record.
    const QByteArray stream =
        streamOf(workbookRecords({{biff::NUMBER, cell(0, 0) + le::bytesF64(2.5)}})) +
        QByteArray(1 << 20, '\0') + '\x01';
    auto workbook = BiffWorkbook::parse(stream);
    QVERIFY(workbook.ok());
    QCOMPARE(workbook->sheets()[0].cell(0, 0), CellValue::fromNumber(2.5));
    // The stream written again must be the same to the last byte, with the empty records and the
    // stray byte at the end kept.
    QCOMPARE(workbook->toStream(), stream);
}

void TestXls::corruptedFixturesNeverCrash() {
    // Flipped bytes anywhere give a workbook or an error value; the sanitizers watch the rest.
    QRandomGenerator random(20261213);
    const QStringList files = {QStringLiteral("vehicule-rempli_libreoffice_biff5.xls"),
                               QStringLiteral("vehicule-rempli_gnumeric_biff5.xls")};
    int errors = 0;
    for (const QString& name : files) {
        const QByteArray original = readAll(fixture(name));
        QVERIFY(!original.isEmpty());
        for (int round = 0; round < 300; ++round) {
            QByteArray file = original;
            // One to eight bytes are overwritten. A new value may equal the old one, so a round
            // may leave the file as it was; the test does not depend on how many rounds fail.
            const int flips = 1 + random.bounded(8);
            for (int i = 0; i < flips; ++i) {
                file[random.bounded(file.size())] = static_cast<char>(random.bounded(256));
            }
            auto document = XlsDocument::fromBytes(file);
            if (!document.ok()) {
                ++errors;
                continue;
            }
            // A damaged workbook that was accepted must also bear a write. The write may be
            // refused, but once it is accepted the workbook has to turn into bytes again.
            for (std::size_t s = 0; s < document->workbook().sheets().size(); ++s) {
                if (document->workbook().sheets()[s].isWorksheet) {
                    const auto written = document->workbook().writeCells(
                        static_cast<int>(s), {{1, 1, CellValue::fromText(QStringLiteral("x"))}});
                    if (written.ok()) {
                        QVERIFY(document->toBytes().ok());
                    }
                }
            }
        }
    }
    // If no round failed, the damage would not be reaching the parser and the test would show
    // little.
    QVERIFY(errors > 0);
}

void TestXls::unencodableTextIsRefusedAndChangesNothing() {
    auto document =
        XlsDocument::load(fixture(QStringLiteral("vehicule-neuf_libreoffice_biff5.xls")));
    QVERIFY(document.ok());
    const QByteArray before = document->workbook().toStream();
    // The first write is good and the second is not: 1252 has Š but no Ā. The number must not be
    // left in the sheet either, so a list of writes is applied as a whole or not at all.
    const auto written = document->workbook().writeCells(
        0,
        {{1, 2, CellValue::fromNumber(5)}, {1, 0, CellValue::fromText(QStringLiteral("Škoda Ā"))}});
    QVERIFY(!written.ok());
    QCOMPARE(written.error().kind, XlsError::Kind::CannotEncode);
    QCOMPARE(document->workbook().toStream(), before);
    // Two more limits of an Excel 5.0 sheet: a cell text of 256 characters and row 16384, where
    // the last row is 16383. Both are refused, and the stream is still the one taken at the start.
    QVERIFY(
        !document->workbook().writeCells(0, {{1, 0, CellValue::fromText(QString(256, 'a'))}}).ok());
    QVERIFY(!document->workbook().writeCells(0, {{16384, 0, CellValue::fromNumber(1)}}).ok());
    QCOMPARE(document->workbook().toStream(), before);
}

void TestXls::codePagesRoundTrip() {
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all.append(static_cast<char>(b));
    }
    // These two pages give a character to each of the 256 byte values, so the way there and back
    // must lose nothing.
    for (const int page : {1252, 10000}) {
        const QString text = codepage::decode(all, page);
        QCOMPARE(text.size(), 256);
        QCOMPARE(codepage::encode(text, page).value_or(QByteArray()), all);
    }
    QCOMPARE(codepage::decode("\x80\x8A\xE9", 1252), QStringLiteral("€Šé"));
    QCOMPARE(codepage::decode("\x8E", 10000), QStringLiteral("é"));
    QVERIFY(!codepage::encode(QStringLiteral("Ā"), 1252).has_value());
    QVERIFY(!codepage::encode(QStringLiteral("Ж"), 1250).has_value());
    QCOMPARE(codepage::encode(QStringLiteral("abc"), 1250).value_or(QByteArray()),
             QByteArray("abc"));
    QCOMPARE(codepage::encode(QStringLiteral("Šé"), 1250).value_or(QByteArray()),
             QByteArray("\x8A\xE9"));
    // A page the converters do not know (Johab) reads as 1252 and takes only ASCII.
    QCOMPARE(codepage::decode("\x80", 1361), QStringLiteral("€"));
    QVERIFY(!codepage::encode(QStringLiteral("é"), 1361).has_value());
    QCOMPARE(codepage::encode(QStringLiteral("abc"), 1361).value_or(QByteArray()),
             QByteArray("abc"));
    // Every byte of the IBM pages reads as Windows reads it, controls included.
    QCOMPARE(codepage::decode("\x1A\x1C\x7F\x82", 850), QStringLiteral("\x1A\x1C\x7F\u00E9"));
    QCOMPARE(codepage::encode(QStringLiteral("\x1A\x1C\x7F\u00E9"), 850).value_or(QByteArray()),
             QByteArray("\x1A\x1C\x7F\x82"));
}

// 1252 has a table of its own, so that a Qt without ICU reads it: every byte and every character
// goes as ICU's windows-1252 takes it, the five undefined bytes included.
void TestXls::windows1252ReadsAndWritesAsQtsConverterDoes() {
    QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) {
        QSKIP("This Qt has no windows-1252 converter to compare with");
    }
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        QCOMPARE(codepage::decode(QByteArrayView(&byte, 1), 1252),
                 decoder.decode(QByteArrayView(&byte, 1)));
    }
    int encodable = 0;
    // Goes through the 16-bit units one at a time, surrogates included; standing alone these are
    // not characters, and both sides have to refuse them.
    for (char32_t unit = 0; unit < 0x10000; ++unit) {
        const QChar ch(static_cast<char16_t>(unit));
        // A fresh encoder: one that met a character it cannot write goes on saying so.
        QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
        const QByteArray bytes = encoder.encode(QStringView(&ch, 1));
        const auto expected = encoder.hasError() ? std::nullopt : std::optional(bytes);
        QVERIFY2(codepage::encode(QStringView(&ch, 1), 1252) == expected,
                 qPrintable(QString::number(unit, 16)));
        encodable += expected.has_value();
    }
    // As many characters as there are bytes. Together with the loop over the bytes this shows a
    // one-to-one table, with no character written by way of a lookalike.
    QCOMPARE(encodable, 256);
}

// On a Qt built without ICU: 1252 reads and writes every byte as before; another page reads as
// 1252 and refuses to write what is not ASCII, as a page no converter knows.
void TestXls::withoutConvertersWindows1252ReadsAndOtherPagesTakeOnlyAscii() {
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all.append(static_cast<char>(b));
    }
    // Taken while the converters are still there, so the comparison below is between the two
    // states.
    const QString latin1 = codepage::decode(all, 1252);
    codepage::setConvertersAvailable(false);
    // The switch holds for the whole process, and a failed check leaves the function early. The
    // guard puts the converters back on that path too; otherwise the tests that run later would
    // fail for no reason of their own.
    const auto restore = qScopeGuard([] { codepage::setConvertersAvailable(true); });
    QCOMPARE(codepage::decode(all, 1252), latin1);
    QCOMPARE(codepage::encode(latin1, 1252).value_or(QByteArray()), all);
    // 0xE8 is č in 1250, è in 1252.
    QCOMPARE(codepage::decode("\x8A\xE8", 1250), QStringLiteral("Šè"));
    QVERIFY(!codepage::encode(QStringLiteral("é"), 1250).has_value());
    QCOMPARE(codepage::encode(QStringLiteral("abc"), 1250).value_or(QByteArray()),
             QByteArray("abc"));

    // The same two bytes inside a workbook: the fallback has to work through the whole reading of
    // a file, and the refusal has to reach the caller of writeCells as CannotEncode.
    auto document = XlsDocument::fromBytes(
        workbookInCodePage(1250, QByteArray("Tabulka"), QByteArray("\x8A\xE8")));
    QVERIFY(document.ok());
    QCOMPARE(document->workbook().sheets()[0].cell(1, 0),
             CellValue::fromText(QStringLiteral("Šè")));
    const auto refusal =
        document->workbook().writeCells(0, {{1, 1, CellValue::fromText(QStringLiteral("é"))}});
    QVERIFY(!refusal.ok());
    QCOMPARE(refusal.error().kind, XlsError::Kind::CannotEncode);
    auto french = XlsDocument::fromBytes(
        workbookInCodePage(1252, QByteArray("Feuille \xE9t\xE9"), QByteArray("\x80 Citro\xEBn")));
    QVERIFY(french.ok());
    QCOMPARE(french->workbook().sheets()[0].name, QStringLiteral("Feuille été"));
    QCOMPARE(french->workbook().sheets()[0].cell(1, 0),
             CellValue::fromText(QStringLiteral("€ Citroën")));
    // The page 1252 is still written in full, with a character that is outside ASCII and outside
    // Latin-1.
    QVERIFY(
        french->workbook().writeCells(0, {{1, 1, CellValue::fromText(QStringLiteral("Œ"))}}).ok());
}

void TestXls::everyCodePageExcelDeclaresReadsAndWritesItsScript_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // The bytes are what Python's codecs, which xlrd reads with, make of the text.
    QTest::newRow("437 US") << 437 << QStringLiteral("Ça coûte 5£ ░▒▓")
                            << QByteArray::fromHex("806120636f96746520359c20b0b1b2");
    QTest::newRow("720 Arabic") << 720 << QStringLiteral("سيارة")
                                << QByteArray::fromHex("abef9fa9a1");
    QTest::newRow("737 Greek") << 737 << QStringLiteral("Αυτοκίνητο")
                               << QByteArray::fromHex("80acaba6a1e5a49eaba6");
    QTest::newRow("775 Baltic") << 775 << QStringLiteral("Ąžuolas ė")
                                << QByteArray::fromHex("b5d8756f6c617320d3");
    QTest::newRow("850 Latin 1") << 850 << QStringLiteral("Citroën Ñ ß")
                                 << QByteArray::fromHex("436974726f896e20a520e1");
    QTest::newRow("852 Latin 2") << 852 << QStringLiteral("Škoda Łódź")
                                 << QByteArray::fromHex("e66b6f6461209da264ab");
    QTest::newRow("855 Cyrillic") << 855 << QStringLiteral("Лада")
                                  << QByteArray::fromHex("d1a0a6a0");
    QTest::newRow("857 Turkish") << 857 << QStringLiteral("Şahin ğı")
                                 << QByteArray::fromHex("9e6168696e20a78d");
    QTest::newRow("858 Latin 1 with the euro")
        << 858 << QStringLiteral("5 € Citroën") << QByteArray::fromHex("3520d520436974726f896e");
    QTest::newRow("860 Portuguese")
        << 860 << QStringLiteral("Ação") << QByteArray::fromHex("4187846f");
    QTest::newRow("861 Icelandic")
        << 861 << QStringLiteral("Þór ð") << QByteArray::fromHex("8da272208c");
    QTest::newRow("862 Hebrew") << 862 << QStringLiteral("מכונית")
                                << QByteArray::fromHex("8e8b8590899a");
    QTest::newRow("863 Canadian French")
        << 863 << QStringLiteral("Été ¶") << QByteArray::fromHex("9074822086");
    QTest::newRow("864 Arabic") << 864 << QStringLiteral("٣٤٥") << QByteArray::fromHex("b3b4b5");
    QTest::newRow("865 Nordic") << 865 << QStringLiteral("Søren Å")
                                << QByteArray::fromHex("539b72656e208f");
    QTest::newRow("866 Russian") << 866 << QStringLiteral("Москва")
                                 << QByteArray::fromHex("8caee1aaa2a0");
    QTest::newRow("869 Modern Greek")
        << 869 << QStringLiteral("Ελλάδα") << QByteArray::fromHex("a8e5e59bddd6");
    QTest::newRow("874 Thai") << 874 << QStringLiteral("รถยนต์")
                              << QByteArray::fromHex("c3b6c2b9b5ec");
    // With the three controls ICU's tables trade round, as Windows reads them.
    QTest::newRow("932 Japanese") << 932 << QStringLiteral("トヨタ 表示 ｶﾛｰﾗ ①\x1A\x1C\x7F")
                                  << QByteArray::fromHex(
                                         "83678388835e20955c8ea620b6dbb0d72087401a1c7f");
    QTest::newRow("936 Simplified Chinese")
        << 936 << QStringLiteral("汽车费用") << QByteArray::fromHex("c6fbb3b5b7d1d3c3");
    QTest::newRow("949 Korean") << 949 << QStringLiteral("자동차 갂")
                                << QByteArray::fromHex("c0dab5bfc2f7208141");
    QTest::newRow("950 Traditional Chinese")
        << 950 << QStringLiteral("汽車費用") << QByteArray::fromHex("a854a8aeb64fa5ce");
    QTest::newRow("1250 Central European")
        << 1250 << QStringLiteral("Škoda Łódź") << QByteArray::fromHex("8a6b6f646120a3f3649f");
    QTest::newRow("1251 Cyrillic")
        << 1251 << QStringLiteral("Москва") << QByteArray::fromHex("cceef1eae2e0");
    QTest::newRow("1252 Western") << 1252 << QStringLiteral("Citroën Œ €")
                                  << QByteArray::fromHex("436974726feb6e208c2080");
    QTest::newRow("1253 Greek") << 1253 << QStringLiteral("Αυτοκίνητο")
                                << QByteArray::fromHex("c1f5f4efeadfede7f4ef");
    QTest::newRow("1254 Turkish") << 1254 << QStringLiteral("Şahin ğı")
                                  << QByteArray::fromHex("de6168696e20f0fd");
    QTest::newRow("1255 Hebrew") << 1255 << QStringLiteral("מכונית")
                                 << QByteArray::fromHex("eeebe5f0e9fa");
    QTest::newRow("1256 Arabic") << 1256 << QStringLiteral("سيارة")
                                 << QByteArray::fromHex("d3edc7d1c9");
    QTest::newRow("1257 Baltic") << 1257 << QStringLiteral("Ąžuolas ē")
                                 << QByteArray::fromHex("c0fe756f6c617320e7");
    QTest::newRow("1258 Vietnamese")
        << 1258 << QStringLiteral("Đư ơ ₫") << QByteArray::fromHex("d0fd20f520fe");
    QTest::newRow("10000 Mac Roman")
        << 10000 << QStringLiteral("Citroën •") << QByteArray::fromHex("436974726f916e20a5");
    // 32768 is another number for Mac Roman, so the text and bytes are those of the row for 10000.
    QTest::newRow("32768 Mac Roman as Excel 5.0 for the Macintosh marks it")
        << 32768 << QStringLiteral("Citroën •") << QByteArray::fromHex("436974726f916e20a5");
    QTest::newRow("10006 Mac Greek")
        << 10006 << QStringLiteral("Αυτοκίνητο") << QByteArray::fromHex("b0f9f4efebddeee8f4ef");
    QTest::newRow("10007 Mac Cyrillic")
        << 10007 << QStringLiteral("Москва") << QByteArray::fromHex("8ceef1eae2e0");
    QTest::newRow("10029 Mac Central European")
        << 10029 << QStringLiteral("Škoda Łódź") << QByteArray::fromHex("e16b6f646120fc976490");
    QTest::newRow("10081 Mac Turkish")
        << 10081 << QStringLiteral("Şahin ğı") << QByteArray::fromHex("de6168696e20dbdd");
}

void TestXls::everyCodePageExcelDeclaresReadsAndWritesItsScript() {
    QFETCH(int, page);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // Both directions are compared with fixed bytes. A round trip alone would also pass if reading
    // and writing used the same wrong table.
    QCOMPARE(codepage::decode(bytes, page), text);
    QCOMPARE(codepage::encode(text, page).value_or(QByteArray()), bytes);
}

void TestXls::excel50TextsAndSheetNamesInTheWorkbooksCodePage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QByteArray>("nameBytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("textBytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("refused");
    // In each row the fifth and sixth values must be texts the page can hold, and the seventh one
    // it cannot.
    QTest::newRow("1250 Central European")
        << 1250 << QByteArray("P\xF8\x65hled") << QStringLiteral("Přehled")
        << QByteArray("\x8Akoda \x8Elut\xE1") << QStringLiteral("Škoda Žlutá")
        << QStringLiteral("Łódź Śląsk") << QStringLiteral("Жигули");
    QTest::newRow("1251 Cyrillic")
        << 1251 << QByteArray("\xD2\xE0\xE1\xEB\xE8\xF6\xE0") << QStringLiteral("Таблица")
        << QByteArray("\xCB\xE0\xE4\xE0 \xCD\xE8\xE2\xE0") << QStringLiteral("Лада Нива")
        << QStringLiteral("Москвич 412 Ёж") << QStringLiteral("Škoda");
    // Double-byte characters whose second byte is a backslash or a letter, and half-width
    // katakana of one byte each.
    QTest::newRow("932 Japanese Shift-JIS")
        << 932 << QByteArray("\x8E\xD4\x97\xBC") << QStringLiteral("車両")
        << QByteArray("\x83\x67\x83\x88\x83\x5E \x95\x5C\x8E\xA6 \xB6\xDB\xB0\xD7")
        << QStringLiteral("トヨタ 表示 ｶﾛｰﾗ") << QStringLiteral("日産 サニー ～①")
        << QStringLiteral("Škoda");
}

// Texts and sheet names are in the code page the CODEPAGE record names; a BIFF5 string counts
// its bytes, so double-byte texts read and write whole.
void TestXls::excel50TextsAndSheetNamesInTheWorkbooksCodePage() {
    QFETCH(int, page);
    QFETCH(QByteArray, nameBytes);
    QFETCH(QString, name);
    QFETCH(QByteArray, textBytes);
    QFETCH(QString, text);
    QFETCH(QString, written);
    QFETCH(QString, refused);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(writeAll(path, workbookInCodePage(page, nameBytes, textBytes)));
    auto document = XlsDocument::load(path);
    QVERIFY(document.ok());
    QCOMPARE(document->workbook().codePage(), page);
    QCOMPARE(document->workbook().sheets()[0].name, name);
    // The name decoded from the file must find its sheet again, so the lookup is done with
    // characters outside ASCII.
    const int sheet = document->workbook().sheetIndex(name);
    QCOMPARE(sheet, 0);
    QCOMPARE(document->workbook().sheets()[0].cell(1, 0), CellValue::fromText(text));

    const QByteArray before = document->workbook().toStream();
    // Aimed at cell (1, 1), which holds the number 1. The same cell appears unchanged in the map
    // of expected cells at the end.
    const auto refusal =
        document->workbook().writeCells(sheet, {{1, 1, CellValue::fromText(refused)}});
    QVERIFY(!refusal.ok());
    QCOMPARE(refusal.error().kind, XlsError::Kind::CannotEncode);
    QCOMPARE(document->workbook().toStream(), before);

    // One write replaces a text by a longer one and the other makes a new row, as the workbook has
    // rows 0 and 1.
    QVERIFY(document->workbook()
                .writeCells(sheet, {{1, 0, CellValue::fromText(written + text)},
                                    {2, 0, CellValue::fromText(written)}})
                .ok());
    QVERIFY(document->save(path).ok());
    const std::map<std::pair<int, int>, CellValue> expected = {
        {{0, 0}, CellValue::fromText(QStringLiteral("Marque"))},
        {{0, 1}, CellValue::fromText(QStringLiteral("Prix"))},
        {{1, 0}, CellValue::fromText(written + text)},
        {{1, 1}, CellValue::fromNumber(1)},
        {{2, 0}, CellValue::fromText(written)}};
    const auto again = XlsDocument::load(path);
    QVERIFY(again.ok());
    QCOMPARE(again->workbook().sheetIndex(name), 0);
    QCOMPARE(cellMap(again->workbook().sheets()[0]), expected);
    const auto xlrd = readWithXlrd(path, name);
    QVERIFY2(xlrd.has_value(), "xlrd could not read the workbook");
    QCOMPARE(xlrd->cells, expected);
}

void TestXls::workbookBrieflyMissingWhileReplacedIsReadWhole() {
    // A share replacing a file by removing it first, while another program saves: the reader
    // finds no file for a moment, then the new one.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vehicule.xls"));
    const QString saved = dir.filePath(QStringLiteral("copie"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("vehicule-rempli_libreoffice_biff5.xls")), saved));
    // The file appears about 100 ms after the load begins, so the load passes only if it tries
    // again for longer than that. With no pause the file would mostly be there at the first try
    // and the waiting would go untested.
    std::thread saver([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        QFile::rename(saved, path);
    });
    const auto document = XlsReadOnlyDocument::load(path);
    // Joined before the first check: a failed check returns from the function, and destroying a
    // thread that is still joinable ends the program.
    saver.join();
    QVERIFY(document.ok());
    // Gone for good, the file is a file that cannot be opened.
    QCOMPARE(XlsReadOnlyDocument::load(dir.filePath(QStringLiteral("absent.xls"))).error().kind,
             XlsError::Kind::CannotOpen);
}

// No window is opened here, so the core application is enough. The moc include after this line is
// needed because the Q_OBJECT class is declared in a source file and not in a header.
BRESVANE_TEST_MAIN(TestXls, QCoreApplication)
#include "tst_xls.moc"
