// Start-up cost: creating every window as the program does until the splash window has painted.

#include "ProgramMain.h"
#include "zastavka.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void StartUp(benchmark::State &state)
{
    for (auto _ : state) {
        createWindows();
        Form6->show();
        Form6->repaint();
        state.PauseTiming();
        destroyWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
