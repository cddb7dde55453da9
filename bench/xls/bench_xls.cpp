// Speed of the workbook engine: binding and reading a vehicle table, writing one changed row
// with the atomic replace, reading the largest sheet an Excel 5.0 workbook holds.
#include "platform/data/DataControl.h"
#include "platform/xls/NewWorkbook.h"
#include "platform/xls/XlsDocument.h"
#include "program/LierFichierEnCours.h"
#include "program/ProgramValues.h"
#include "program/VehicleTable.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QByteArray vehicleFile(int rows) {
    std::vector<std::vector<CellValue>> cells(1);
    for (const QString& name : vehicletable::columnNames()) {
        cells[0].push_back(CellValue::fromText(name));
    }
    for (int r = 0; r < rows; ++r) {
        std::vector<CellValue> row{CellValue::fromText(QStringLiteral("Peugeot 405")),
                                   CellValue::fromText(QStringLiteral("4521 TX 69"))};
        for (int c = 2; c < 14; ++c) {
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
    texts = QStringList(14);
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
    FichierEnCours = writeFile(dir, vehicleFile(15));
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
    FichierEnCours = writeFile(dir, vehicleFile(15));
    QStringList texts;
    DataControl data;
    const std::vector<int> fields = bindTexts(data, texts);
    LierFichierEnCours(data);
    data.moveNext();
    int round = 0;
    for (auto _ : state) {
        for (int c = 5; c < 14; ++c) {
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

} // namespace

BENCHMARK_MAIN();
