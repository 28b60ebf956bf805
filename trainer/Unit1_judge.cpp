// The solution line: reading its tokens, judging the user's moves, playing the replies and the play-out.

#include "Unit1.h"

#include "errors.h"
#include "messages.h"
#include "strtoint.h"

#include <QTimer>

#include <limits>

namespace {

const QString NotPossibleNow = QStringLiteral(u"Данная операция сейчас не возможна");

} // namespace

qint32 TForm1::FileNumber(const QString &Letter) const
{
    static const QString files = QStringLiteral(u"abcdefgh");
    if (Letter.size() == 1) {
        const qsizetype i = files.indexOf(Letter[0]);
        if (i >= 0)
            return qint32(i) + 1;
    }
    // Only a to h name a file; anything else cannot be read as a square.
    throw ConvertError(QStringLiteral(u"'%1' is not a file letter").arg(Letter));
}

void TForm1::readToken(const QString &token, qint32 *fromCol, qint32 *fromRow, qint32 *toCol, qint32 *toRow) const
{
    *fromCol = FileNumber(token.mid(0, 1));
    *fromRow = 9 - StrToInt(token.mid(1, 1));
    *toCol = FileNumber(token.mid(3, 1));
    *toRow = 9 - StrToInt(token.mid(4, 1));
}

QString TForm1::SquareKey(const QString &Token)
{
    try {
        qint32 fromCol, fromRow, toCol, toRow;
        readToken(Token, &fromCol, &fromRow, &toCol, &toRow);
        return QString::number(fromRow) + QString::number(fromCol) + u'-' + QString::number(toRow)
            + QString::number(toCol);
    } catch (const PlatformError &) {
        ShowMessage(NotPossibleNow);
        return {};
    }
}

void TForm1::JudgeMove()
{
    const qint32 length = qint32(TaskSolution.size());
    const qint32 position = LinePos;
    const QString expected = SquareKey(TaskSolution.mid(position - 1, 5));

    if (length - 6 < position) {
        // The verdict ends the task: the clock stops first, so that a time-out cannot end it again.
        Timer2->stop();
        if (LastMove == expected) {
            ShowMessage(QStringLiteral(u"Вариант разыгран. Поздравляем"));
            TaskFinished = true;
            SolvedCount += 1;
        } else {
            ShowMessage(QStringLiteral(u"Вы не угадали ход. Задание не решено"));
            TaskFinished = true;
        }
        AttemptCount += 1;
        return;
    }

    MoveGuessed = LastMove == expected;
    if (MoveGuessed) {
        ShowMessage(QStringLiteral(u"Вы угадали ход"));
        PlayMove(TaskSolution.mid(position + 5, 5));
        LinePos += 6;
    } else {
        Timer2->stop();
        ShowMessage(QStringLiteral(u"Вы не угадали ход. Задание не решено"));
        TaskFinished = true;
        AttemptCount += 1;
    }
    LinePos += 6;
}

void TForm1::PlayMove(const QString &Token)
{
    qint32 fromCol, fromRow, toCol, toRow;
    readToken(Token, &fromCol, &fromRow, &toCol, &toRow);
    if (Token.mid(2, 1) != u"-")
        OccupySquare(FigureAt(fromCol, fromRow), QString(), toRow, toCol);
    MoveFigure(FigureAt(fromCol, fromRow), toRow, toCol, 0, 0);
    if (ShowMoveLine == 1)
        DrawMoveLine(fromCol, fromRow, toCol, toRow);
}

void TForm1::StartPlayOut()
{
    // An interval of 0 or less would never tick; the stored value is already checked, memory may not be.
    const qint64 seconds = MoveIntervalSec > 0 ? MoveIntervalSec : DefaultMoveIntervalSec;
    Timer1->setInterval(int(std::min<qint64>(seconds * 1000, std::numeric_limits<int>::max())));
    Timer1->start();
    LinePos = 1;
}

void TForm1::Timer1Timer()
{
    if (qint32(TaskSolution.size()) - 6 < LinePos)
        Timer1->stop();
    try {
        PlayMove(TaskSolution.mid(LinePos - 1, 5));
    } catch (const PlatformError &) {
        ShowMessage(NotPossibleNow);
    }
    LinePos += 6;
}
