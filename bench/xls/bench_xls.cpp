// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the workbook engine: binding and reading a vehicle table, writing one changed row
// with the atomic replace, reading the largest sheet an Excel 5.0 workbook holds; then every
// cell of every sheet of large Excel 5.0 and Excel 97 workbooks read by our engine and by
// libfreexl, side by side: warm, in one process that reads again and again, and fresh, once per
// process as a user opens a file, with each reader's peak memory.
#include "FreexlReader.h"
#include "platform/data/DataControl.h"
#include "platform/xls/NewWorkbook.h"
#include "platform/xls/XlsDocument.h"
#include "platform/xls/XlsReadOnlyDocument.h"
#include "platform/xls/biff/BiffRecords.h"
#include "platform/xls/biff/BiffWorkbook.h"
#include "platform/xls/cfb/CompoundFile.h"
#include "program/LierFichierEnCours.h"
#include "program/ProgramValues.h"
#include "program/VehicleTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string_view>

namespace {

QByteArray vehicleFile(int rows) {
    std::vector<std::vector<CellValue>> cells(1);
    for (const QString& name : vehicletable::columnNames()) {
        cells[0].push_back(CellValue::fromText(name));
    }
    for (int r = 0; r < rows; ++r) {
        std::vector<CellValue> row{CellValue::fromText(QStringLiteral("Peugeot 405")),
                                   CellValue::fromText(QStringLiteral("4521 TX 69"))};
        for (int c = 2; c < vehicletable::columnCount; ++c) {
            row.push_back(CellValue::fromNumber(1994 + r + c * 0.25));
        }
        cells.push_back(row);
    }
    return newworkbook::create(vehicletable::sheetName, cells).value();
}

// Nothing when the file cannot be written: binding it then fails and the benchmark says so.
QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("vehicule.xls"));
    return XlsDocument::replaceFile(path, bytes) ? path : QString();
}

// Binds the fourteen columns to plain texts; returns the fields' ids, in column order.
std::vector<int> bindTexts(DataControl& data, QStringList& texts) {
    texts = QStringList(vehicletable::columnCount);
    std::vector<int> fields;
    const QStringList columns = vehicletable::columnNames();
    for (int c = 0; c < columns.size(); ++c) {
        fields.push_back(data.bindField(
            columns[c], [&texts, c] { return texts[c]; },
            [&texts, c](const QString& t) { texts[c] = t; }));
    }
    return fields;
}

void bindAndReadFifteenRows(benchmark::State& state) {
    QTemporaryDir dir;
    FichierEnCours = writeFile(dir, vehicleFile(vehicletable::yearCount));
    QStringList texts;
    DataControl data;
    bindTexts(data, texts);
    for (auto _ : state) {
        if (!LierFichierEnCours(data)) {
            state.SkipWithError("binding failed");
            break;
        }
        while (!data.isEof()) {
            benchmark::DoNotOptimize(texts[13].size());
            data.moveNext();
        }
    }
}
BENCHMARK(bindAndReadFifteenRows)->Unit(benchmark::kMicrosecond);

void writeOneChangedRow(benchmark::State& state) {
    QTemporaryDir dir;
    FichierEnCours = writeFile(dir, vehicleFile(vehicletable::yearCount));
    QStringList texts;
    DataControl data;
    const std::vector<int> fields = bindTexts(data, texts);
    LierFichierEnCours(data);
    data.moveNext();
    int round = 0;
    for (auto _ : state) {
        for (int c = vehicletable::columnIndex(vehicletable::Column::Kilometres);
             c < vehicletable::columnCount; ++c) {
            texts[c] = QString::number(++round) + QStringLiteral(",5");
            data.fieldChanged(fields[c]);
        }
        if (!data.writeBackIfChanged()) {
            state.SkipWithError("write refused");
            break;
        }
    }
}
BENCHMARK(writeOneChangedRow)->Unit(benchmark::kMicrosecond);

void readLargestSheet(benchmark::State& state) {
    const QByteArray file = vehicleFile(16383);
    for (auto _ : state) {
        auto document = XlsDocument::fromBytes(file);
        benchmark::DoNotOptimize(document.ok());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * file.size());
    state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(readLargestSheet)->Unit(benchmark::kMillisecond);

// Every cell of every worksheet read by our engine, as the program opens a file to show it:
// the number of cells that hold a value.
std::optional<long long> readEveryCellWithOurs(const QString& path) {
    const auto document = XlsReadOnlyDocument::load(path);
    if (!document) {
        return std::nullopt;
    }
    long long cells = 0;
    for (const BiffSheet& sheet : document->workbook().sheets()) {
        for (std::size_t i = 0; i < sheet.cells.size(); ++i) {
            const SheetCells::Entry entry = sheet.cells.entry(i);
            cells += entry.value.type != CellValue::Type::Empty ? 1 : 0;
            benchmark::DoNotOptimize(entry.value.number);
        }
    }
    return cells;
}

using Reader = std::function<std::optional<long long>(const QString&)>;

Reader readerNamed(std::string_view name) {
    if (name == "ours") {
        return readEveryCellWithOurs;
    }
    if (name == "freexl") {
        return readEveryCellWithFreexl;
    }
    return [](const QString&) { return std::optional<long long>(0); };
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double medianMilliseconds(const Reader& read, const QString& path, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(read(path));
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

// The peak resident memory of this process so far, in KiB: VmHWM belongs to the memory of the
// program now running, whereas a child's rusage also counts what it held before exec.
long peakKibibytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return 0;
}

// What a fresh run of this program that reads the file once took: the reading's time, from
// opening the file to its last cell, and the program's peak memory.
struct FreshRead {
    double milliseconds = 0;
    double peakMebibytes = 0;
};

std::optional<FreshRead> readInFreshProcess(const char* reader, const QString& path) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--read-once"), QString::fromLatin1(reader), path});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        return std::nullopt;
    }
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 2) {
        return std::nullopt;
    }
    return FreshRead{fields[1].toDouble() / 1e6, fields[0].toDouble() / 1024.0};
}

// For --read-once: reads the file once with `reader`, then prints the peak memory in KiB and
// the reading's time in nanoseconds.
int readOnce(std::string_view reader, const QString& path) {
    QElapsedTimer timer;
    timer.start();
    const auto cells = readerNamed(reader)(path);
    const qint64 elapsed = timer.nsecsElapsed();
    benchmark::DoNotOptimize(cells);
    std::printf("%ld %lld\n", peakKibibytes(), static_cast<long long>(elapsed));
    return cells ? 0 : 1;
}

bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A BIFF5 workbook of `sheets` copies of a 16,384-row vehicle sheet, made by our writer: the
// source that LibreOffice and Gnumeric save as Excel 5.0 and Excel 97.
QByteArray largeSource(int sheets) {
    auto single = XlsDocument::fromBytes(vehicleFile(16383));
    std::vector<BiffRecord> records = single->workbook().records();
    const auto globalsEnd = std::find_if(records.begin(), records.end(),
                                         [](const BiffRecord& r) { return r.id == biff::EOF_; });
    const auto boundSheet = std::find_if(
        records.begin(), globalsEnd, [](const BiffRecord& r) { return r.id == biff::BOUNDSHEET; });
    const BiffRecord named = *boundSheet;
    const std::vector<BiffRecord> sheet(globalsEnd + 1, records.end());
    std::vector<BiffRecord> globals(records.begin(), globalsEnd);
    for (int k = 1; k < sheets; ++k) {
        BiffRecord copy = named;
        copy.body = copy.body.left(6) + char(6) + QByteArray("Feuil") + char('1' + k);
        globals.push_back(copy);
    }
    globals.push_back(BiffRecord{biff::EOF_, {}});
    for (int k = 0; k < sheets; ++k) {
        globals.insert(globals.end(), sheet.begin(), sheet.end());
    }
    auto workbook = BiffWorkbook::assemble(globals);
    CompoundFile container;
    CompoundNode book;
    book.name = QStringLiteral("Book");
    book.data = workbook->toStream();
    container.root().children.push_back(book);
    return container.write().value();
}

struct Workbook {
    QString label;
    QString path;
};

// A LibreOffice profile of its own in `dir`: the user's is left alone, and its Excel 95 filter,
// which LibreOffice 7.4 lists for import only, is listed for export (the export still works).
QString officeProfile(const QString& dir) {
    const QString profile = dir + QStringLiteral("/office-profile");
    QDir().mkpath(profile + QStringLiteral("/user"));
    QFile settings(profile + QStringLiteral("/user/registrymodifications.xcu"));
    if (settings.open(QIODevice::WriteOnly)) {
        settings.write(
            R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry">
<item oor:path="/org.openoffice.TypeDetection.Filter/Filters/org.openoffice.TypeDetection.Filter:Filter['MS Excel 95']"><prop oor:name="Flags" oor:op="fuse"><value>IMPORT EXPORT ALIEN PREFERRED</value></prop></item>
</oor:items>
)");
    }
    return QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString();
}

// The two sources saved by LibreOffice and by Gnumeric in one version; a line for each writer
// that is missing.
void addConversions(std::vector<Workbook>& workbooks, const QString& dir, const QString& version,
                    const QString& officeFilter, const QString& gnumericType) {
    const QString tag = QString(version).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString office = dir + QStringLiteral("/office-") + tag;
    QDir().mkpath(office);
    const bool officeMade =
        run(QStringLiteral("soffice"),
            {officeProfile(dir), QStringLiteral("--headless"), QStringLiteral("--convert-to"),
             officeFilter, QStringLiteral("--outdir"), office, dir + QStringLiteral("/source1.xls"),
             dir + QStringLiteral("/source4.xls")});
    if (!officeMade) {
        std::printf("LibreOffice (soffice) could not make the %s workbooks\n", qPrintable(version));
    }
    for (const auto& [source, cells] : {std::pair{QStringLiteral("source1"), "229,376"},
                                        std::pair{QStringLiteral("source4"), "917,504"}}) {
        const QString from = dir + QLatin1Char('/') + source + QStringLiteral(".xls");
        const QString converted = office + QLatin1Char('/') + source + QStringLiteral(".xls");
        if (officeMade && QFile::exists(converted)) {
            workbooks.push_back(
                {QStringLiteral("%1 LibreOffice %2").arg(QLatin1String(cells), version),
                 converted});
        }
        const QString gnumeric =
            dir + QStringLiteral("/gnumeric-") + tag + QLatin1Char('-') + source + ".xls";
        if (run(QStringLiteral("ssconvert"),
                {QStringLiteral("--export-type=") + gnumericType, from, gnumeric})) {
            workbooks.push_back(
                {QStringLiteral("%1 Gnumeric %2").arg(QLatin1String(cells), version), gnumeric});
        } else {
            std::printf("Gnumeric (ssconvert) could not make %s as %s\n", qPrintable(source),
                        qPrintable(version));
        }
    }
}

// A small fixture, then sheets of 16,384 x 14 cells (one sheet, and four) that LibreOffice and
// Gnumeric wrote as Excel 5.0 and as Excel 97, made in `dir`.
std::vector<Workbook> comparedWorkbooks(const QString& dir) {
    std::vector<Workbook> workbooks = {
        {QStringLiteral("15 rows LibreOffice Excel 97"),
         QStringLiteral(BRESVANE_XLS_FIXTURES "/vehicule-rempli_libreoffice_biff8-excel97.xls")}};
    XlsDocument::replaceFile(dir + QStringLiteral("/source1.xls"), largeSource(1));
    XlsDocument::replaceFile(dir + QStringLiteral("/source4.xls"), largeSource(4));
    addConversions(workbooks, dir, QStringLiteral("Excel 5.0"), QStringLiteral("xls:MS Excel 95"),
                   QStringLiteral("Gnumeric_Excel:excel_biff7"));
    addConversions(workbooks, dir, QStringLiteral("Excel 97"), QStringLiteral("xls:MS Excel 97"),
                   QStringLiteral("Gnumeric_Excel:excel_biff8"));
    return workbooks;
}

// Inside one process that reads the same file again and again: warm memory from the second
// read on.
void compareWarm(const std::vector<Workbook>& workbooks) {
    std::printf("\nWarm: every cell of every sheet, read 15 times in one process, medians\n");
    std::printf("%-36s %9s %10s %10s %6s\n", "workbook", "cells", "ours ms", "freexl ms", "ratio");
    for (const Workbook& workbook : workbooks) {
        const auto ours = readEveryCellWithOurs(workbook.path);
        const auto theirs = readEveryCellWithFreexl(workbook.path);
        if (!ours || !theirs) {
            std::printf("%-36s refused by %s\n", qPrintable(workbook.label),
                        !ours ? "our engine" : "libfreexl");
            continue;
        }
        const double oursMs = medianMilliseconds(readEveryCellWithOurs, workbook.path, 15);
        const double theirsMs = medianMilliseconds(readEveryCellWithFreexl, workbook.path, 15);
        std::printf("%-36s %9lld %10.2f %10.2f %6.2f\n", qPrintable(workbook.label), *ours, oursMs,
                    theirsMs, oursMs / theirsMs);
        if (*ours != *theirs) {
            std::printf("%-36s libfreexl gave %lld cells\n", "", *theirs);
        }
    }
}

// As a user opens a file: once, in a fresh process, each reader in turn; the time of the
// reading itself and the program's peak memory, medians of `runs` runs each.
void compareFresh(const std::vector<Workbook>& workbooks, int runs) {
    const auto idle = readInFreshProcess("none", workbooks.front().path);
    std::printf("\nFresh process: every cell of every sheet read once, %d runs each, alternated, "
                "medians\n(peak: the program's VmHWM; reading nothing peaks at %.1f MiB)\n",
                runs, idle ? idle->peakMebibytes : 0.0);
    std::printf("%-36s %9s %9s %6s %9s %9s %6s\n", "workbook", "ours ms", "freexl ms", "ratio",
                "ours MiB", "fxl MiB", "ratio");
    for (const Workbook& workbook : workbooks) {
        std::vector<double> oursMs, theirsMs, oursMiB, theirsMiB;
        for (int i = 0; i < runs; ++i) {
            const auto ours = readInFreshProcess("ours", workbook.path);
            const auto theirs = readInFreshProcess("freexl", workbook.path);
            if (!ours || !theirs) {
                break;
            }
            oursMs.push_back(ours->milliseconds);
            oursMiB.push_back(ours->peakMebibytes);
            theirsMs.push_back(theirs->milliseconds);
            theirsMiB.push_back(theirs->peakMebibytes);
        }
        if (static_cast<int>(oursMs.size()) < runs) {
            std::printf("%-36s a reader failed\n", qPrintable(workbook.label));
            continue;
        }
        std::printf("%-36s %9.2f %9.2f %6.2f %9.1f %9.1f %6.2f\n", qPrintable(workbook.label),
                    median(oursMs), median(theirsMs), median(oursMs) / median(theirsMs),
                    median(oursMiB), median(theirsMiB), median(oursMiB) / median(theirsMiB));
    }
}

void compareWithFreexl() {
    if (!freexlAvailable()) {
        std::printf("\nlibfreexl not found by pkg-config at build time: no comparison\n");
        return;
    }
    QTemporaryDir dir;
    const std::vector<Workbook> workbooks = comparedWorkbooks(dir.path());
    compareWarm(workbooks);
    compareFresh(workbooks, 9);
}

// For bench/crash: saves the vehicle workbook at `path` `times` times (0: over and over), each
// time with the save's number in the last cell of table row 1, saying on stdout which ended.
int saveInALoop(const QString& path, long long times) {
    for (long long n = 1; times == 0 || n <= times; ++n) {
        auto document = XlsDocument::load(path);
        if (!document) {
            std::printf("cannot read %s\n", qPrintable(document.error().message));
            return 1;
        }
        const int sheet = document->workbook().sheetIndex(vehicletable::sheetName);
        if (!document->workbook().writeCells(sheet, {{1, 13, CellValue::fromNumber(n)}}) ||
            !document->save(path)) {
            std::printf("cannot save\n");
            return 1;
        }
        std::printf("saved %lld\n", n);
        std::fflush(stdout);
    }
    return 0;
}

// For bench/crash: stores `rounds` times into `column` of every row of the vehicle table the value
// round * 100 + row, row by row through the table driver, as an expenses screen does. Prints
// how many stores were refused.
int writeColumn(const QString& path, const QString& column, int rounds) {
    auto table = WorkbookTable::open(path, vehicletable::sheetName, vehicletable::schema());
    if (!table) {
        std::printf("cannot read %s\n", qPrintable(table.error().message));
        return 1;
    }
    int refused = 0;
    for (int round = 1; round <= rounds; ++round) {
        for (int row = 0; row < vehicletable::yearCount; ++row) {
            const QString value = QString::number(round * 100 + row);
            refused += table->writeRow(row, {{column, value}}).has_value() ? 1 : 0;
        }
    }
    std::printf("refused %d\n", refused);
    return 0;
}

// For bench/crash: the number in the last cell of table row 1, or a failure.
int printSavedNumber(const QString& path) {
    const auto document = XlsDocument::load(path);
    if (!document) {
        std::printf("unreadable: %s\n", qPrintable(document.error().message));
        return 1;
    }
    const int sheet = document->workbook().sheetIndex(vehicletable::sheetName);
    const CellValue value =
        sheet < 0 ? CellValue() : document->workbook().sheets()[sheet].cell(1, 13);
    if (value.type != CellValue::Type::Number) {
        std::printf("no number\n");
        return 1;
    }
    std::printf("%.17g\n", value.number);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::string_view(argv[1]) == "--save-loop") {
        return saveInALoop(QString::fromLocal8Bit(argv[2]), 0);
    }
    if (argc == 3 && std::string_view(argv[1]) == "--save-once") {
        return saveInALoop(QString::fromLocal8Bit(argv[2]), 1);
    }
    if (argc == 4 && std::string_view(argv[1]) == "--read-once") {
        return readOnce(argv[2], QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 3 && std::string_view(argv[1]) == "--make-workbooks") {
        for (const Workbook& workbook : comparedWorkbooks(QString::fromLocal8Bit(argv[2]))) {
            std::printf("%s\t%s\n", qPrintable(workbook.label), qPrintable(workbook.path));
        }
        return 0;
    }
    if (argc == 5 && std::string_view(argv[1]) == "--write-column") {
        return writeColumn(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                           QByteArray(argv[4]).toInt());
    }
    if (argc == 3 && std::string_view(argv[1]) == "--print-saved") {
        return printSavedNumber(QString::fromLocal8Bit(argv[2]));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    compareWithFreexl();
    return 0;
}
