// New task, retry, play-out, the clock and the results.

#include "trainer_driver.h"

#include "Unit2.h"
#include "Unitstrategy.h"
#include "baza.h"
#include "randomgen.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// TaskCycleTest builds on TrainerFixture and fixes the random seed so random draws repeat from run
// to run. TearDown restores the default seed source before the base teardown.
class TaskCycleTest : public TrainerFixture
{
protected:
    void SetUp() override
    {
        TrainerFixture::SetUp();
        setRandomSeedSource([] { return quint64(20261214); });
    }
    void TearDown() override
    {
        setRandomSeedSource({});
        TrainerFixture::TearDown();
    }

    // Switches to sequential order from the given number. Base 1 is the tactics collection and
    // base 2 the strategy one, as the captions in the startup tests show.
    void sequentialFrom(qint32 start, qint32 base = 1)
    {
        SequentialOrder = 1;
        NextPosition = start;
        TaskBase = base;
    }

    // Returns the minutes label followed by the seconds label.
    QStringList clock() const { return {Form1->Label1->text(), Form1->Label5->text()}; }
};

TEST_F(TaskCycleTest, RandomDrawsStayInTheRangeAndNeverRepeatUntilItIsUsedUp)
{
    SequentialOrder = 0;
    TaskBase = 2;
    std::set<qint32> seen;
    // StrategyTaskLimit draws in strategy must yield 550 distinct numbers, all within 1 to 550.
    for (int i = 0; i < StrategyTaskLimit; ++i) {
        Form1->Button2Click();
        EXPECT_GE(Form1->TaskNumber, 1);
        EXPECT_LE(Form1->TaskNumber, 550);
        seen.insert(Form1->TaskNumber);
    }
    EXPECT_EQ(seen.size(), 550u);
    // With the whole range used, the next draw falls back to 1.
    Form1->Button2Click();
    EXPECT_EQ(Form1->TaskNumber, 1);

    TaskBase = 1;
    // The used list is cleared so the tactics draws below, in 1 to 650, are not limited by the
    // strategy run.
    Form1->UsedTasks.clear();
    for (int i = 0; i < 20; ++i) {
        Form1->Button2Click();
        EXPECT_GE(Form1->TaskNumber, 1);
        EXPECT_LE(Form1->TaskNumber, 650);
    }
}

TEST_F(TaskCycleTest, SequentialDrawsWrapAndSkipUsedNumbers)
{
    sequentialFrom(649);
    QList<qint32> numbers;
    for (int i = 0; i < 4; ++i) {
        Form1->Button2Click();
        numbers << Form1->TaskNumber;
    }
    // From 649 the draws run to 650, the end of the tactics range, then wrap to 1 and 2.
    // NextPosition is left one past the last number drawn: 3.
    EXPECT_EQ(numbers, QList<qint32>({649, 650, 1, 2}));
    EXPECT_EQ(NextPosition, 3);

    // Both 5 and 6 are already used, so a start at 5 skips to 7 and leaves NextPosition at 8.
    Form1->UsedTasks = {5, 6};
    NextPosition = 5;
    Form1->Button2Click();
    EXPECT_EQ(Form1->TaskNumber, 7);
    EXPECT_EQ(NextPosition, 8);

    // One record of loaded numbers serves both collections.
    TaskBase = 2;
    // Task 7 was loaded in tactics at the previous step, so in strategy it is skipped as well and
    // 8 is drawn.
    NextPosition = 7;
    Form1->Button2Click();
    EXPECT_EQ(Form1->TaskNumber, 8);
}

TEST_F(TaskCycleTest, StartNumbersWithoutATaskBeginAtOne)
{
    const struct
    {
        qint32 start;
        qint32 base;
        QList<qint32> expected;
    } cases[] = {
        {551, 2, {551, 552, 553, 554, 1, 2}},
        {0, 1, {1, 2}},
        {-5, 2, {1, 2}},
        {9999, 1, {1, 2}},
        {550, 2, {550, 1}},
    };
    for (const auto &c : cases) {
        // Cleared per case so numbers from earlier cases are not skipped.
        Form1->UsedTasks.clear();
        sequentialFrom(c.start, c.base);
        QList<qint32> numbers;
        for (qsizetype i = 0; i < c.expected.size(); ++i) {
            Form1->Button2Click();
            numbers << Form1->TaskNumber;
        }
        EXPECT_EQ(numbers, c.expected) << c.start;
    }
}

TEST_F(TaskCycleTest, RetriesAndPlayOutsCountAsLoads)
{
    sequentialFrom(9);
    Form1->Button2Click();
    ASSERT_EQ(Form1->TaskNumber, 9);
    for (int i = 0; i < 3; ++i)
        Form1->Button3Click();
    Form1->Button1Click();
    // One new task, three retries and one play-out record 9 five times. Every load adds an entry,
    // repeats included.
    EXPECT_EQ(Form1->UsedTasks, QVector<qint32>({9, 9, 9, 9, 9}));

    // A list as long as the tactics range counts as used up even though it holds only 9. The draw
    // then gives 1 and leaves NextPosition at 10 from the earlier draw.
    Form1->UsedTasks = QVector<qint32>(650, 9);
    Form1->Button2Click();
    EXPECT_EQ(Form1->TaskNumber, 1);
    EXPECT_EQ(NextPosition, 10);
}

TEST_F(TaskCycleTest, ThePanelShowsHeaderPromptAndTheHintWhenAsked)
{
    const QStringList header = {QStringLiteral(u"[White \"NN\"]"), QStringLiteral(u"[Black \"NN\"]"),
                                QStringLiteral(u"[EventDate \"0000\"]")};
    const QString prompt = QStringLiteral(u"Ход белых. Найдите оптимальный вариант.");
    for (const qint32 hintSetting : {1, 0, 2}) {
        Form1->UsedTasks.clear();
        sequentialFrom(9);
        // Memory and file are given the same value here, so either source gives the same panel.
        // The next test separates the two.
        ShowTaskHint = hintSetting;
        settings.write("[otobragenie_podskazki]\notobragenie_podskazki=" + QByteArray::number(hintSetting) + "\n");
        Form1->Button2Click();
        QStringList expected = header;
        expected << prompt;
        if (hintSetting == 1)
            expected << QStringLiteral(u"Подсказка") << QStringLiteral(u"Воспользуйтесь угрозой мата.");
        EXPECT_EQ(Form1->panelLines(), expected) << hintSetting;
        EXPECT_TRUE(Form1->WhiteToMove);
        // Task 9 shows the full set of 32 pieces, white to move, with the clock running.
        EXPECT_EQ(Form1->Figures->size(), 32);
        EXPECT_FALSE(Form1->TaskFinished);
        EXPECT_TRUE(Form1->Timer2->isActive());
    }
}

TEST_F(TaskCycleTest, NewTaskDecidesTheHintFromMemoryRetryFromTheFile)
{
    sequentialFrom(9);
    ShowTaskHint = 0;
    settings.write("[otobragenie_podskazki]\notobragenie_podskazki=1\n");
    Form1->Button2Click();
    // A new task decides from memory (0): header plus prompt makes 4 lines. It then reads the file
    // value 1 into memory.
    EXPECT_EQ(Form1->panelLines().size(), 4);
    EXPECT_EQ(ShowTaskHint, 1); // read for the next load

    ShowTaskHint = 0;
    // A retry decides from the file: memory is 0 again, yet the 2 hint lines appear.
    Form1->Button3Click();
    EXPECT_EQ(Form1->panelLines().size(), 6);
}

TEST_F(TaskCycleTest, ClockCountsDownAndTimesOut)
{
    sequentialFrom(9);
    Form1->Button2Click();
    EXPECT_EQ(clock(), QStringList({QStringLiteral(u"3"), QStringLiteral(u"0")}));
    // TickClock returns true only on the tick that runs the time out. One tick takes 3:00 to 2:59,
    // and 178 more leave 0:01 (180 − 179).
    EXPECT_FALSE(Form1->TickClock());
    EXPECT_EQ(clock(), QStringList({QStringLiteral(u"2"), QStringLiteral(u"59")}));
    for (int i = 0; i < 178; ++i)
        EXPECT_FALSE(Form1->TickClock());
    EXPECT_EQ(clock(), QStringList({QStringLiteral(u"0"), QStringLiteral(u"1")}));
    EXPECT_TRUE(messages.records.isEmpty());

    // Both start true, so if no message box appeared the two EXPECT_FALSE checks below would fail.
    bool finishedWhileOpen = true;
    bool clockRanWhileOpen = true;
    // Captures state while the box is open: the task is not yet finished, but the clock has
    // already stopped. The finished flag is set and one attempt counted only after the box closes.
    messages.onMessage = [&](const MessageRecord &) {
        finishedWhileOpen = Form1->TaskFinished;
        clockRanWhileOpen = Form1->Timer2->isActive();
    };
    EXPECT_TRUE(Form1->TickClock());
    EXPECT_EQ(clock(), QStringList({QStringLiteral(u"0"), QStringLiteral(u"0")}));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(u"Вы не успели решить задание за заданное время")});
    EXPECT_FALSE(finishedWhileOpen);
    EXPECT_FALSE(clockRanWhileOpen);
    EXPECT_TRUE(Form1->TaskFinished);
    EXPECT_EQ(Form1->AttemptCount, 1);
}

TEST_F(TaskCycleTest, ATimeOutWhileAPieceIsHeldPutsItBackBeforeTheBox)
{
    const QString timeOut = QStringLiteral(u"Вы не успели решить задание за заданное время");
    setUpLine(QStringLiteral(u"4k3/4p3/8/8/8/8/8/4K3"), QStringLiteral(u"e8-d8"), false);
    // Setting the labels to 0 and 1 makes the next tick the one that times out.
    Form1->Label1->setText(QStringLiteral(u"0"));
    Form1->Label5->setText(QStringLiteral(u"1"));
    PictureBox *king = pieceOn("e8");
    const QPoint home = king->pos();
    const QPoint grip(12, 14);
    QTest::mousePress(king, Qt::LeftButton, {}, grip);
    // The king is being dragged over e7 when the time runs out.
    QTest::mouseMove(king, grip + QPoint(17, 29)); // its corner over the pawn's square

    QPoint atBox;
    bool heldAtBox = true;
    messages.onMessage = [&](const MessageRecord &) {
        // At the moment the box opens, the king is already back on its square and no longer held.
        atBox = king->pos();
        heldAtBox = Form1->Dragging;
    };
    EXPECT_TRUE(Form1->TickClock());
    EXPECT_EQ(messages.texts(), QStringList{timeOut});
    EXPECT_EQ(atBox, home);
    EXPECT_FALSE(heldAtBox);

    // Whether the release comes after the box or never, the king stays on its square.
    QTest::mouseMove(king, grip + QPoint(17, 29));
    QTest::mouseRelease(king, Qt::LeftButton, {}, grip);
    // A later release or click moves nothing, raises no second message and counts no second
    // attempt.
    QTest::mouseClick(king, Qt::LeftButton, {}, grip);
    EXPECT_EQ(king->pos(), home);
    EXPECT_EQ(messages.texts(), QStringList{timeOut});
    EXPECT_TRUE(Form1->TaskFinished);
    EXPECT_EQ(Form1->AttemptCount, 1);
}

TEST_F(TaskCycleTest, ClockLabelsFromTheStoredLimit)
{
    const struct
    {
        const char *stored;
        QStringList first;
        QStringList next;
    } cases[] = {
        {"59", {QStringLiteral(u"0"), QStringLiteral(u"59")}, {QStringLiteral(u"0"), QStringLiteral(u"58")}},
        {"60", {QStringLiteral(u"1"), QStringLiteral(u"0")}, {QStringLiteral(u"0"), QStringLiteral(u"59")}},
        // 0 or less from the file would never time out: the default limit takes its place.
        {"0", {QStringLiteral(u"3"), QStringLiteral(u"0")}, {QStringLiteral(u"2"), QStringLiteral(u"59")}},
        {"-90", {QStringLiteral(u"3"), QStringLiteral(u"0")}, {QStringLiteral(u"2"), QStringLiteral(u"59")}},
    };
    for (const auto &c : cases) {
        Form1->UsedTasks.clear();
        sequentialFrom(9);
        // The same value goes to the move interval, which must also stay positive.
        settings.write(QByteArray("[VREMYA]\nvremya=") + c.stored + "\n[SECNAHOD]\nsecnahod=" + c.stored + "\n");
        Form1->Button2Click();
        EXPECT_EQ(clock(), c.first) << c.stored;
        // Timer2Timer is the clock timer's slot, called here directly as one tick.
        Form1->Timer2Timer();
        EXPECT_EQ(clock(), c.next) << c.stored;
        EXPECT_GT(MoveIntervalSec, 0);
    }
}

TEST_F(TaskCycleTest, TheClockTicksEverySecondCountedFromTheLoad)
{
    EXPECT_EQ(Form1->Timer2->interval(), 1000);
    sequentialFrom(9);
    // Runs a load, then waits for the clock's real timer to change the captions; gives the time
    // from the start of the load to that tick, or -1 when none came.
    const auto tickAfter = [this](void (TForm1::*load)()) {
        QElapsedTimer since;
        since.start();
        (Form1->*load)();
        const QStringList loaded = clock();
        return QTest::qWaitFor([&] { return clock() != loaded; }, 3000) ? since.elapsed() : -1;
    };
    // Timers of the default kind may fire up to 5% early.
    const qint64 fullSecond = 950;

    EXPECT_GE(tickAfter(&TForm1::Button2Click), fullSecond);
    EXPECT_EQ(clock(), QStringList({QStringLiteral(u"2"), QStringLiteral(u"59")}));

    // A retry in the middle of a second starts a fresh one rather than finishing the old.
    QTest::qWait(600);
    EXPECT_GE(tickAfter(&TForm1::Button3Click), fullSecond);
    EXPECT_EQ(clock(), QStringList({QStringLiteral(u"2"), QStringLiteral(u"59")}));
    EXPECT_EQ(Form1->Timer2->interval(), 1000);
}

TEST_F(TaskCycleTest, PlayOutEndsARunningTaskWithoutAnAttempt)
{
    sequentialFrom(9);
    settings.write("[VREMYA]\nvremya=120\n");
    Form1->Button2Click();
    Form1->TickClock();
    // One tick left 1:59. A play-out shows the 75 seconds in memory as 1:15, while the retry below
    // reads 120 from the file and shows 2:0.
    TimeLimitSec = 75; // memory differs from the file: the play-out shows memory, a retry the file
    Form1->Button1Click();
    EXPECT_TRUE(Form1->TaskFinished);
    EXPECT_FALSE(Form1->Timer2->isActive());
    // Timer1 drives the play-out while the solving clock (Timer2) stops. No attempt is counted.
    EXPECT_TRUE(Form1->Timer1->isActive());
    EXPECT_EQ(clock(), QStringList({QStringLiteral(u"1"), QStringLiteral(u"15")}));
    EXPECT_EQ(Form1->AttemptCount, 0);
    EXPECT_EQ(Form1->panelLines().size(), 4); // never the hint

    Form1->Button3Click();
    EXPECT_EQ(clock(), QStringList({QStringLiteral(u"2"), QStringLiteral(u"0")}));
    // A retry does not let the program play the line the user is solving.
    EXPECT_FALSE(Form1->Timer1->isActive());
    EXPECT_FALSE(Form1->TaskFinished);

    Form1->Button1Click();
    // A new task after a play-out also leaves Timer1 stopped.
    Form1->Button2Click();
    EXPECT_FALSE(Form1->Timer1->isActive());
}

TEST_F(TaskCycleTest, StrategyPlayOutAddsTheCommentary)
{
    const struct
    {
        qint32 number;
        const char16_t *last;
    } cases[] = {
        {180, u"Искусственная рокировка. "},
        {234, nullptr},
    };
    for (const auto &c : cases) {
        sequentialFrom(c.number, 2);
        Form1->UsedTasks.clear();
        Form1->Button2Click();
        ASSERT_EQ(Form1->TaskNumber, c.number);
        Form1->Button1Click();
        const QStringList lines = Form1->panelLines();
        // A strategy play-out adds a fifth line, the commentary. For task 180 it is checked whole;
        // for 234, by its start and one fragment.
        ASSERT_EQ(lines.size(), 5);
        if (c.last) {
            EXPECT_EQ(lines.last(), QString::fromUtf16(c.last));
        } else {
            EXPECT_TRUE(lines.last().startsWith(QStringLiteral(u"Белые меняют коня")));
            EXPECT_TRUE(lines.last().contains(QStringLiteral(u". Затем ладья a1")));
        }
    }
    // Tactics play-outs end with the prompt.
    sequentialFrom(9, 1);
    Form1->Button2Click();
    Form1->Button1Click();
    EXPECT_EQ(Form1->panelLines().last(), QStringLiteral(u"Ход белых. Найдите оптимальный вариант."));
}

TEST_F(TaskCycleTest, RetryAndPlayOutNeedATask)
{
    // Before any task is loaded, both commands only show the "task not defined" message: no load
    // is recorded and the clock stays off.
    for (auto command : {&TForm1::Button3Click, &TForm1::Button1Click}) {
        messages.clear();
        (Form1->*command)();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(u"Задание еще не определено")});
        EXPECT_TRUE(Form1->UsedTasks.isEmpty());
        EXPECT_FALSE(Form1->Timer2->isActive());
    }

    // After a switch of the task base, a number the new collection does not hold changes nothing.
    sequentialFrom(600, 1);
    Form1->Button2Click();
    ASSERT_EQ(Form1->TaskNumber, 600);
    // Set by hand so any change made by the refused commands would show.
    Form1->TaskFinished = true;
    const auto used = Form1->UsedTasks;
    // Strategy holds no task 600, so both commands are refused and leave the used list and the
    // finished flag as they were.
    TaskBase = 2;
    for (auto command : {&TForm1::Button3Click, &TForm1::Button1Click}) {
        messages.clear();
        (Form1->*command)();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(u"Задание еще не определено")});
        EXPECT_EQ(Form1->UsedTasks, used);
        EXPECT_TRUE(Form1->TaskFinished);
    }
}

TEST_F(TaskCycleTest, RetryAndPlayOutAfterABaseSwitchLoadTheOtherCollectionsTask)
{
    struct Loaded
    {
        QString Header, Position, SideToMove, Solution, Prompt, Explanation;
    };
    // Reads a task record straight from either collection. The strategy explanation is its two
    // parts joined by a space.
    const auto taskOf = [](qint32 base, qint32 number) {
        if (base == 1) {
            TPart record;
            FillPart(record, number);
            return Loaded{record.Header, record.Position, record.SideToMove, record.Solution, record.Prompt, {}};
        }
        TPartstr record;
        FillPartstr(record, number);
        return Loaded{record.Header, record.Position, record.SideToMove, record.Solution, record.Prompt,
                      record.Explanation + u' ' + record.ExplanationTail};
    };
    const struct
    {
        qint32 from;
        qint32 number;
        QRadioButton *TForm5::*choice;
        qint32 to;
        void (TForm1::*command)();
    } cases[] = {
        {1, 9, &TForm5::RadioButton2, 2, &TForm1::Button3Click},
        {1, 9, &TForm5::RadioButton2, 2, &TForm1::Button1Click},
        {2, 180, &TForm5::RadioButton1, 1, &TForm1::Button3Click},
        {2, 180, &TForm5::RadioButton1, 1, &TForm1::Button1Click},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        const Loaded other = taskOf(c.to, c.number);
        // The two collections must give this number different solutions, or the checks below could
        // pass with the wrong collection loaded.
        ASSERT_NE(other.Solution, taskOf(c.from, c.number).Solution);
        Form1->UsedTasks.clear();
        sequentialFrom(c.number, c.from);
        Form1->Button2Click();
        ASSERT_EQ(Form1->TaskNumber, c.number);

        (Form5->*c.choice)->setChecked(true);
        Form5->Button1Click();
        ASSERT_EQ(TaskBase, c.to);
        (Form1->*c.command)();

        EXPECT_EQ(Form1->TaskNumber, c.number);
        // Entries for the first load and for the command, both under the same number.
        EXPECT_EQ(Form1->UsedTasks, QVector<qint32>({c.number, c.number}));
        EXPECT_EQ(Form1->TaskSolution, other.Solution);
        EXPECT_EQ(Form1->TaskPosition, other.Position);
        EXPECT_EQ(Form1->WhiteToMove, other.SideToMove == u"w");
        QStringList panel = other.Header.split(QStringLiteral(u"\r\n"));
        panel << other.Prompt;
        // Only a strategy play-out adds the explanation under the prompt.
        if (c.command == &TForm1::Button1Click && c.to == 2)
            panel << other.Explanation;
        EXPECT_EQ(Form1->panelLines(), panel);
        // Pieces expected on the board: the letters of the position string, since digits stand for
        // runs of empty squares and '/' separates rows.
        const qsizetype pieces = std::count_if(other.Position.cbegin(), other.Position.cend(),
                                               [](QChar ch) { return ch.isLetter(); });
        EXPECT_EQ(Form1->Figures->size(), pieces);
    }
    EXPECT_TRUE(messages.records.isEmpty());
}

TEST_F(TaskCycleTest, AnUnknownTaskBaseLoadsTactics)
{
    // Base 3 loads from tactics, so task 9 gets the tactics solution.
    sequentialFrom(9, 3);
    Form1->Button2Click();
    EXPECT_EQ(Form1->TaskNumber, 9);
    EXPECT_EQ(Form1->TaskSolution, QStringLiteral(u"c3-d5 e6:d5 b2:f6"));
}

TEST_F(TaskCycleTest, ResultsCountAttemptsAndSolvedTasks)
{
    Form1->N5Click();
    // The message gives the attempt count first, then the solved count. The N5 action triggers the
    // same message as calling N5Click directly.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(u"Количество попыток 0. Результат 0.")});
    Form1->AttemptCount = 3;
    Form1->SolvedCount = 1;
    messages.clear();
    Form1->N5->trigger();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(u"Количество попыток 3. Результат 1.")});
}

TEST_F(TaskCycleTest, SampleTaskNineSolvedOnTheBoard)
{
    sequentialFrom(9);
    Form1->Button2Click();
    drag("c3", "d5");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(u"Вы угадали ход")});
    // After the matching move, the reply puts a black pawn on d5.
    EXPECT_EQ(Form1->FigureCode(pieceOn("d5")), QStringLiteral(u"bp"));
    drag("b2", "f6");
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral(u"Вы угадали ход"), QStringLiteral(u"Вариант разыгран. Поздравляем")}));
    EXPECT_EQ(Form1->SolvedCount, 1);
    EXPECT_EQ(Form1->AttemptCount, 1);
    // Two captures in the line leave 30 of the 32 pieces. The solved task counts one attempt and
    // one solution.
    EXPECT_EQ(Form1->Figures->size(), 30);
}

} // namespace
