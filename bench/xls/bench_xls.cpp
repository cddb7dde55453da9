// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the workbook engine: binding and reading a vehicle table, writing one changed row
// with the atomic replace, reading the largest sheet an Excel 5.0 workbook holds; then every
// cell of every sheet of Excel 97 workbooks read by our engine and by libfreexl, side by side:
// the ratio of the medians and each reader's peak memory.
#include "FreexlReader.h"
#include "platform/data/DataControl.h"
#include "platform/xls/BiffRecords.h"
#include "platform/xls/BiffWorkbook.h"
#include "platform/xls/CompoundFile.h"
#include "platform/xls/NewWorkbook.h"
#include "platform/xls/XlsDocument.h"
#include "program/LierFichierEnCours.h"
#include "program/ProgramValues.h"
#include "program/VehicleTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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

// Every cell of every worksheet read by our engine: the number of cells that hold a value.
std::optional<long long> readEveryCellWithOurs(const QString& path) {
    const auto document = XlsDocument::load(path);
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

double medianMilliseconds(const Reader& read, const QString& path, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(read(path));
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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

// The peak memory of a fresh run of this program that reads the file once with `reader`, less
// that of a run that reads nothing: what the reading itself took, in MiB.
double peakMebibytes(const char* reader, const QString& path) {
    const auto runPeak = [&](const char* which) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--read-once"), QString::fromLatin1(which), path});
        child.waitForFinished(600000);
        return child.readAllStandardOutput().trimmed().toDouble() / 1024.0;
    };
    return std::max(0.0, runPeak(reader) - runPeak("none"));
}

bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A BIFF5 workbook of `sheets` copies of a 16,384-row vehicle sheet, made by our writer: the
// source that LibreOffice and Gnumeric save as Excel 97.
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

std::vector<Workbook> comparedWorkbooks(const QTemporaryDir& dir) {
    std::vector<Workbook> workbooks = {
        {QStringLiteral("vehicle, 15 rows (LibreOffice)"),
         QStringLiteral(BRESVANE_XLS_FIXTURES "/vehicule-rempli_libreoffice_biff8-excel97.xls")}};
    const QString one = dir.filePath(QStringLiteral("source1.xls"));
    const QString four = dir.filePath(QStringLiteral("source4.xls"));
    XlsDocument::replaceFile(one, largeSource(1));
    XlsDocument::replaceFile(four, largeSource(4));
    const QString office = dir.filePath(QStringLiteral("office"));
    QDir().mkpath(office);
    const QString filter = QStringLiteral("xls:MS Excel 97");
    if (run(QStringLiteral("soffice"),
            {QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
             QStringLiteral("--outdir"), office, one, four})) {
        workbooks.push_back(
            {QStringLiteral("16,384 x 14 (LibreOffice)"), office + QStringLiteral("/source1.xls")});
    } else {
        std::printf("LibreOffice (soffice) could not make the 16,384-row workbooks\n");
    }
    const QString gnumeric = dir.filePath(QStringLiteral("gnumeric.xls"));
    if (run(QStringLiteral("ssconvert"),
            {QStringLiteral("--export-type=Gnumeric_Excel:excel_biff8"), one, gnumeric})) {
        workbooks.push_back({QStringLiteral("16,384 x 14 (Gnumeric)"), gnumeric});
    } else {
        std::printf("Gnumeric (ssconvert) could not make the 16,384-row workbook\n");
    }
    if (QFile::exists(office + QStringLiteral("/source4.xls"))) {
        workbooks.push_back({QStringLiteral("4 sheets, 917,504 cells (LibreOffice)"),
                             office + QStringLiteral("/source4.xls")});
    }
    return workbooks;
}

void compareWithFreexl() {
    if (!freexlAvailable()) {
        std::printf("\nlibfreexl not found by pkg-config at build time: no comparison\n");
        return;
    }
    QTemporaryDir dir;
    const std::vector<Workbook> workbooks = comparedWorkbooks(dir);
    std::printf("\nEvery cell of every sheet, median of 15 runs (Excel 97 workbooks)\n");
    std::printf("%-40s %10s %10s %10s %7s %10s %10s\n", "workbook", "cells", "ours ms", "freexl ms",
                "ratio", "ours MiB", "freexl MiB");
    for (const Workbook& workbook : workbooks) {
        const auto ours = readEveryCellWithOurs(workbook.path);
        const auto theirs = readEveryCellWithFreexl(workbook.path);
        if (!ours || !theirs) {
            std::printf("%-40s refused by %s\n", qPrintable(workbook.label),
                        !ours ? "our engine" : "libfreexl");
            continue;
        }
        const double oursMs = medianMilliseconds(readEveryCellWithOurs, workbook.path, 15);
        const double theirsMs = medianMilliseconds(readEveryCellWithFreexl, workbook.path, 15);
        std::printf("%-40s %10lld %10.3f %10.3f %7.2f %10.1f %10.1f\n", qPrintable(workbook.label),
                    *ours, oursMs, theirsMs, oursMs / theirsMs,
                    peakMebibytes("ours", workbook.path), peakMebibytes("freexl", workbook.path));
        if (*ours != *theirs) {
            std::printf("%-40s libfreexl gave %lld cells\n", "", *theirs);
        }
    }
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
        const std::string_view reader = argv[2];
        const QString path = QString::fromLocal8Bit(argv[3]);
        if (reader == "ours") {
            benchmark::DoNotOptimize(readEveryCellWithOurs(path));
        } else if (reader == "freexl") {
            benchmark::DoNotOptimize(readEveryCellWithFreexl(path));
        }
        std::printf("%ld\n", peakKibibytes());
        return 0;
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
