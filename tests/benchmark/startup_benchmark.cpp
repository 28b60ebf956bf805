// Costs the user feels: start-up until the splash window has painted, a new-task load with a full
// board, and one accepted drop with its judging and reply.

#include "ProgramMain.h"
#include "Unit1.h"
#include "messages.h"
#include "picturebox.h"
#include "zastavka.h"

#include <QApplication>
#include <QMouseEvent>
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

// Task 9 of the tactics collection has all 32 pieces on the board.
static void NewTaskLoad(benchmark::State &state)
{
    createWindows();
    SequentialOrder = 1;
    for (auto _ : state) {
        NextPosition = 9;
        Form1->UsedTasks.clear();
        Form1->Button2Click();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    destroyWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(NewTaskLoad)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

static void send(QWidget *target, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The user drags the knight c3-d5; the judging answers with e6:d5.
static void AcceptedDrop(benchmark::State &state)
{
    createWindows();
    SequentialOrder = 1;
    for (auto _ : state) {
        state.PauseTiming();
        NextPosition = 9;
        Form1->UsedTasks.clear();
        Form1->Button2Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PictureBox *knight = Form1->FigureAt(3, 6);
        send(knight, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
        send(knight, QEvent::MouseMove, QPoint(50, -70), Qt::LeftButton);
        state.ResumeTiming();
        send(knight, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::NoButton);
        if (Form1->LinePos != 13) {
            state.SkipWithError("the drop was not judged as the right move");
            break;
        }
    }
    destroyWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(AcceptedDrop)->Unit(benchmark::kMicrosecond)->Iterations(300)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    // The verdicts are recorded, not shown, so that only the program's own work is measured.
    setMessageHook([](const MessageRecord &) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
