// One "=" press, in process: from the click to all twelve fields written. Then 10,000
// conversions and mode switches in a row, with the resident memory before and after.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "Unit1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

using namespace zelvato;

namespace {

TForm1* form = nullptr;

template <typename T = QLineEdit>
T* Find(const char* name) {
    return form->findChild<T*>(QString::fromLatin1(name));
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

void EqualsPress(benchmark::State& state) {
    Find<QRadioButton>("RadioButton1")->click();
    Find("Edit1")->setText(QStringLiteral("2021"));
    Find("Edit2")->setText(QStringLiteral("3"));
    Find("Edit3")->setText(QStringLiteral("21"));
    QPushButton* equals = Find<QPushButton>("Button1");
    for (auto _ : state) {
        equals->click();
        benchmark::DoNotOptimize(Find("Edit12")->text());
    }
    if (Find("Edit12")->text() != QStringLiteral("Farvardin"))
        state.SkipWithError("the press did not convert");
}

BENCHMARK(EqualsPress)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void ConversionsAndModeSwitches() {
    const char* radios[] = {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"};
    const long before = ResidentKilobytes();
    for (int i = 0; i < 10000; ++i) {
        Find<QRadioButton>(radios[i % 4])->click();
        const bool gregorian = i % 4 == 0 || i % 4 == 2;
        // The fields keep the last values, rewritten in the mode's digits; fill the editable
        // group afresh each time.
        Find(gregorian ? "Edit1" : "Edit4")->setText(gregorian ? "2021" : "1400");
        Find(gregorian ? "Edit2" : "Edit5")->setText(QString::number(1 + i % 12));
        Find(gregorian ? "Edit3" : "Edit6")->setText(QString::number(1 + i % 28));
        Find<QPushButton>("Button1")->click();
    }
    QCoreApplication::processEvents();
    const long after = ResidentKilobytes();
    std::printf("10,000 conversions and mode switches: resident memory %ld KiB before, %ld KiB "
                "after (%+ld KiB)\n",
                before, after, after - before);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TForm1 window;
    form = &window;
    window.show();
    QCoreApplication::processEvents();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ConversionsAndModeSwitches();
    return 0;
}
