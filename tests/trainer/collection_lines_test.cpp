// Every line of both collections plays to its end on the real board: the solver's moves as drags,
// the replies by the judging.

#include "trainer_driver.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Collects the "n" field of every non-blank line of a JSON-lines file in the collections folder.
// toInt gives 0 where the field is missing, and a file that cannot be opened gives an empty list,
// which the tests' ASSERT_FALSE rejects.
QList<int> taskNumbers(const char *file)
{
    QList<int> numbers;
    QFile data(QStringLiteral(VELISTRA_COLLECTIONS_DATA "/") + QString::fromLatin1(file));
    if (!data.open(QIODevice::ReadOnly))
        return numbers;
    while (!data.atEnd()) {
        const QByteArray line = data.readLine().trimmed();
        if (!line.isEmpty())
            numbers << QJsonDocument::fromJson(line).object().value(QStringLiteral(u"n")).toInt();
    }
    return numbers;
}

class CollectionLinesTest : public TrainerFixture
{
protected:
    // Loads task n of the collection as "Задание" does and plays the solver's moves.
    void solve(qint32 base, int n)
    {
        // Sequential order with NextPosition set to n makes Button2Click load exactly task n,
        // which the ASSERT below confirms.
        TaskBase = base;
        SequentialOrder = 1;
        NextPosition = n;
        // The used list and messages are cleared so that each task starts with no trace of the
        // ones solved before it.
        Form1->UsedTasks.clear();
        messages.clear();
        Form1->Button2Click();
        ASSERT_EQ(Form1->TaskNumber, n);
        const QString line = Form1->TaskSolution;
        // The line holds 5-character tokens separated by single blanks, so the solver's moves
        // start every 12 characters and the replies between them are skipped. For "e2-e4 e7-e5
        // g1-f3", pos 0 gives e2-e4 and pos 12 gives g1-f3; a trailing blank never forms a token.
        for (qsizetype pos = 0; pos + 5 <= line.size(); pos += 12) {
            const QByteArray token = line.mid(pos, 5).toLatin1();
            // The character at token[2], either '-' or ':', is skipped; both squares become
            // null-terminated strings for pieceOn and drag.
            const char from[3] = {token[0], token[1], 0};
            const char to[3] = {token[3], token[4], 0};
            PictureBox *piece = pieceOn(from);
            ASSERT_NE(piece, nullptr) << "task " << n << ": no piece on " << from;
            drag(piece, to);
            // Pieces taken by a reply are deleted later; flushing here clears their pictures
            // before the next move looks up a square.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // A verdict that ends the task, right or wrong, ends the loop early.
            if (Form1->TaskFinished)
                break;
        }
        EXPECT_FALSE(messages.texts().contains(QStringLiteral(u"Данный ход не возможен"))) << "task " << n;
        // The last message must be the solved verdict; value(-1) on an empty list gives an empty
        // string, so "no messages" also fails.
        EXPECT_EQ(messages.texts().value(messages.texts().size() - 1), QStringLiteral(u"Вариант разыгран. Поздравляем"))
            << "task " << n << ": " << messages.texts().join(QStringLiteral(u" | ")).toStdString();
        EXPECT_EQ(Form1->SolvedCount, 1) << "task " << n;
        // Counters are reset so that the next task's SolvedCount check expects exactly 1 again.
        Form1->SolvedCount = 0;
        Form1->AttemptCount = 0;
    }
};

TEST_F(CollectionLinesTest, EveryTacticsLinePlaysToItsEnd)
{
    const QList<int> numbers = taskNumbers("tactics.jsonl");
    ASSERT_FALSE(numbers.isEmpty());
    for (const int n : numbers)
        solve(1, n);
}

TEST_F(CollectionLinesTest, EveryStrategyLinePlaysToItsEnd)
{
    const QList<int> numbers = taskNumbers("strategy.jsonl");
    ASSERT_FALSE(numbers.isEmpty());
    for (const int n : numbers)
        solve(2, n);
}

} // namespace
