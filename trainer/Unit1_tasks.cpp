// The task cycle: new task, retry and play-out, the countdown clock and the results.

#include "Unit1.h"

#include "inifile.h"
#include "messages.h"
#include "randomgen.h"
#include "strtoint.h"
#include "Unit2.h"
#include "Unitstrategy.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

namespace {

// The fields a load copies out of a task record, whichever collection filled it.
struct LoadedTask
{
    // Set only when the record's Filled field is 1; loadTask uses it to tell whether a number
    // names a task.
    bool filled = false;
    QString Header, Position, SideToMove, Solution, Prompt, Hint, Explanation, ExplanationTail;
};

bool strategyBase()
{
    // Any value but 2 loads tactics, as the chooser's mark shows for it.
    return TaskBase == 2;
}

// Strategy records add the explanation text; tactics loads leave both explanation fields empty.
LoadedTask fillTask(qint32 number)
{
    LoadedTask task;
    if (strategyBase()) {
        TPartstr record;
        FillPartstr(record, number);
        task = {record.Filled == 1, record.Header, record.Position, record.SideToMove, record.Solution,
                record.Prompt, record.Hint, record.Explanation, record.ExplanationTail};
    } else {
        TPart record;
        FillPart(record, number);
        task = {record.Filled == 1, record.Header, record.Position, record.SideToMove, record.Solution,
                record.Prompt, record.Hint, {}, {}};
    }
    return task;
}

} // namespace

// CRLF pairs become single breaks, and each line becomes its own block. m_panelHasLines stops an
// empty first block on a cleared panel, so "a\r\nb" yields blocks "a" and "b".
void TForm1::addPanelEntry(const QString &text)
{
    QTextCursor cursor(RichEdit1->document());
    cursor.movePosition(QTextCursor::End);
    const QStringList lines = QString(text).replace(QStringLiteral(u"\r\n"), QStringLiteral(u"\n")).split(u'\n');
    for (const QString &line : lines) {
        if (m_panelHasLines)
            cursor.insertBlock();
        cursor.insertText(line);
        m_panelHasLines = true;
    }
}

void TForm1::clearPanel()
{
    RichEdit1->clear();
    m_panelHasLines = false;
}

QStringList TForm1::panelLines() const
{
    // A cleared document still holds one empty block, so the flag rather than the block count
    // decides emptiness.
    if (!m_panelHasLines)
        return {};
    QStringList lines;
    for (QTextBlock block = RichEdit1->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

// Tries numbers until one is not in UsedTasks. Once UsedTasks has as many entries as the limit, it
// settles on 1.
void TForm1::chooseTaskNumber(qint32 limit)
{
    const qint32 held = strategyBase() ? StrategyTaskCount : TacticsTaskCount;
    for (;;) {
        if (UsedTasks.size() >= limit) {
            TaskNumber = 1;
            return;
        }
        if (SequentialOrder == 1) {
            // A start number that names no task of this collection begins the sequence at 1.
            if (NextPosition < 1 || NextPosition > held)
                NextPosition = 1;
            TaskNumber = NextPosition;
            NextPosition += 1;
            if (NextPosition == limit + 1)
                NextPosition = 1;
        } else {
            // The random index is shifted by one, because task numbers start at 1.
            TaskNumber = Random(limit) + 1;
        }
        if (!UsedTasks.contains(TaskNumber))
            return;
    }
}

void TForm1::Button2Click()
{
    loadTask(LoadKind::NewTask);
}

void TForm1::Button3Click()
{
    loadTask(LoadKind::Retry);
}

void TForm1::Button1Click()
{
    loadTask(LoadKind::PlayOut);
}

void TForm1::loadTask(LoadKind kind)
{
    // The filled check runs before TaskFinished and the panel change, so a refused retry or
    // play-out leaves the current board untouched.
    if (kind != LoadKind::NewTask && TaskNumber != NoTaskNumber && !fillTask(TaskNumber).filled) {
        // After a switch of the task base the current number may name no task of the new collection.
        ShowMessage(QStringLiteral(u"Задание еще не определено"));
        return;
    }
    // A play-out marks the task finished, so FigureMouseDown starts no drag while the solution
    // plays itself.
    TaskFinished = kind == LoadKind::PlayOut;
    if (kind != LoadKind::NewTask && TaskNumber == NoTaskNumber) {
        ShowMessage(QStringLiteral(u"Задание еще не определено"));
        return;
    }
    // The program never plays the solution of a task the user is solving.
    if (kind != LoadKind::PlayOut)
        Timer1->stop();
    clearPanel();
    ClearFigures();
    if (kind == LoadKind::NewTask)
        Randomize();
    if (kind == LoadKind::Retry) {
        const TIniFile ini(settingsFileName());
        ShowMoveLine = ini.ReadInteger(QStringLiteral(u"otobragenie_hoda"), QStringLiteral(u"otobragenie_hoda"), 0);
        ShowTaskHint = ini.ReadInteger(QStringLiteral(u"otobragenie_podskazki"), QStringLiteral(u"otobragenie_podskazki"), 0);
    }

    if (kind == LoadKind::NewTask)
        chooseTaskNumber(strategyBase() ? StrategyTaskLimit : TacticsTaskLimit);
    const LoadedTask task = fillTask(TaskNumber);
    // Every load appends, including retries and play-outs, and chooseTaskNumber compares this
    // list's size with the limit.
    UsedTasks.append(TaskNumber);
    // Only "w" gives white the move; any other text means black.
    WhiteToMove = task.SideToMove == u"w";
    TaskSolution = task.Solution;
    TaskPosition = task.Position;
    addPanelEntry(task.Header);
    addPanelEntry(task.Prompt);
    if (kind != LoadKind::PlayOut && ShowTaskHint == 1) {
        addPanelEntry(QStringLiteral(u"Подсказка"));
        addPanelEntry(task.Hint);
    }

    // Solution tokens are five characters plus one separator, which is why positions advance by 6
    // from 1.
    LinePos = 1;
    // Stopped before the branch; only a new task or retry starts it again, with limits freshly
    // read from the settings.
    Timer2->stop();
    if (kind == LoadKind::PlayOut) {
        // A failed "Ok" of the options dialog can leave a limit of 0 or less in memory; it never shows.
        writeClockLabels(TimeLimitSec > 0 ? TimeLimitSec : DefaultTimeLimitSec);
    } else {
        const TIniFile ini(settingsFileName());
        TimeLimitSec = readTimeLimit(ini);
        MoveIntervalSec = readMoveInterval(ini);
        if (kind == LoadKind::NewTask) {
            ShowMoveLine = ini.ReadInteger(QStringLiteral(u"otobragenie_hoda"), QStringLiteral(u"otobragenie_hoda"), 0);
            ShowTaskHint = ini.ReadInteger(QStringLiteral(u"otobragenie_podskazki"), QStringLiteral(u"otobragenie_podskazki"), 0);
        }
        writeClockLabels(TimeLimitSec);
        Timer2->start();
    }
    // Pieces are placed on the board after the panel text and the clock are set up.
    PlaceFigures(TaskPosition);

    if (kind == LoadKind::PlayOut) {
        // StartPlayOut starts Timer1 and sets LinePos to 1 again.
        StartPlayOut();
        if (strategyBase())
            addPanelEntry(task.Explanation + u' ' + task.ExplanationTail);
    }
}

bool TForm1::TickClock()
{
    // The time is read back from the labels, not from the fields. One tick turns 1:00 into 0:59,
    // and 0:01 into 0:00, which ends the task.
    MinutesLeft = StrToInt(Label1->text());
    SecondsLeft = StrToInt(Label5->text());
    if (SecondsLeft == 0) {
        MinutesLeft -= 1;
        SecondsLeft = 59;
    } else {
        SecondsLeft -= 1;
    }
    showClock(MinutesLeft, SecondsLeft);
    if (SecondsLeft == 0 && MinutesLeft == 0) {
        Timer2->stop();
        // The time-out box would take the mouse from a held piece, so the piece is returned to its
        // square before the box opens.
        putBackHeldPiece();
        ShowMessage(QStringLiteral(u"Вы не успели решить задание за заданное время"));
        TaskFinished = true;
        AttemptCount += 1;
        // True only on the tick that ran out the time.
        return true;
    }
    return false;
}

void TForm1::Timer2Timer()
{
    // The result is not needed here; the stop and the message have already happened inside
    // TickClock.
    TickClock();
}

void TForm1::N5Click()
{
    // Attempts rise on each verdict or time-out; the result counts only completed solutions.
    ShowMessage(QStringLiteral(u"Количество попыток ") + QString::number(AttemptCount) + QStringLiteral(u". Результат ")
                + QString::number(SolvedCount) + u'.');
}
