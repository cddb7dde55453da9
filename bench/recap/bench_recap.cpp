// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the recap: loading the window (its grid, binding the workbook), walking the fifteen
// rows, reckoning and filling every label, without the two timer delays; and the window's
// controls alone. Unloading the window is left out of the timings.
#include "platform/ui/Services.h"
#include "program/ProgramValues.h"
#include "recap/Form4.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Services that answer at once; the recap asks only for today's date.
class QuietServices : public Services {
public:
    MessageAnswer showMessage(const QString&, const QString&, MessageButtons,
                              MessageIcon) override {
        return MessageAnswer::Ok;
    }
    std::optional<QString> chooseFileToOpen(const FileDialogRequest&) override { return {}; }
    std::optional<QString> chooseFileToSave(const FileDialogRequest&) override { return {}; }
    bool printPicture(const QPicture&, const QSize&) override { return false; }
    bool startProgram(const QString&) override { return false; }
    QDate today() override { return QDate(2026, 12, 13); }
    void endProgram() override {}
};

// The filled vehicle workbook copied where it may be written, as the recap's binding asks.
bool useFilledVehicle(const QTemporaryDir& dir) {
    FichierEnCours = dir.filePath(QStringLiteral("vehicule.xls"));
    return QFile::copy(QStringLiteral(FILLED_VEHICLE), FichierEnCours) &&
           QFile::setPermissions(FichierEnCours, QFile::ReadOwner | QFile::WriteOwner);
}

void loadWalkAndReckonTheRecap(benchmark::State& state) {
    QTemporaryDir dir;
    if (!useFilledVehicle(dir)) {
        state.SkipWithError("cannot copy the filled vehicle workbook");
        return;
    }
    for (auto _ : state) {
        auto* recap = new Form4;
        recap->walkRows();
        recap->showCostsPerKilometre();
        if (recap->label(207)->text().isEmpty()) {
            state.SkipWithError("the recap did not fill its Total row");
            delete recap;
            break;
        }
        benchmark::DoNotOptimize(recap->label(205)->text().size());
        state.PauseTiming();
        delete recap;
        state.ResumeTiming();
    }
}
BENCHMARK(loadWalkAndReckonTheRecap)->Unit(benchmark::kMillisecond);

// The window alone: its controls made, their fonts and colours given, without a workbook.
void buildTheRecapWindow(benchmark::State& state) {
    FichierEnCours.clear();
    for (auto _ : state) {
        auto* recap = new Form4;
        benchmark::DoNotOptimize(recap);
        state.PauseTiming();
        delete recap;
        state.ResumeTiming();
    }
}
BENCHMARK(buildTheRecapWindow)->Unit(benchmark::kMillisecond);

// The rows walked and the labels filled, on a window already loaded and bound.
void walkAndReckonTheRows(benchmark::State& state) {
    QTemporaryDir dir;
    if (!useFilledVehicle(dir)) {
        state.SkipWithError("cannot copy the filled vehicle workbook");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto* recap = new Form4;
        state.ResumeTiming();
        recap->walkRows();
        recap->showCostsPerKilometre();
        state.PauseTiming();
        delete recap;
        state.ResumeTiming();
    }
}
BENCHMARK(walkAndReckonTheRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QuietServices services;
    Services::install(&services);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Services::install(nullptr);
    return 0;
}
