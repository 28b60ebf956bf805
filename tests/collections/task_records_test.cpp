// Task records and the fill contract of both collections.

#include "Unit2.h"
#include "Unitstrategy.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Checks the fill contract shared by both collections: fresh records are empty, numbers with no
// task change nothing, and each fill reproduces its record in the collection's JSON-lines data
// file and gives the same result when repeated. The two operator== overloads compare every field,
// Filled included, so a default record serves as the expected result of a fill that assigned
// nothing. readData loads a data file into a map keyed by each record's n field, and the per-task
// loops run over that map. A last test spot-checks sample tasks.
bool operator==(const TPart &a, const TPart &b)
{
    return a.Header == b.Header && a.Position == b.Position && a.SideToMove == b.SideToMove && a.Solution == b.Solution
        && a.Prompt == b.Prompt && a.Hint == b.Hint && a.Filled == b.Filled;
}

bool operator==(const TPartstr &a, const TPartstr &b)
{
    // Adds the two commentary fields to the fields TPart compares.
    return a.Header == b.Header && a.Position == b.Position && a.SideToMove == b.SideToMove && a.Solution == b.Solution
        && a.Prompt == b.Prompt && a.Hint == b.Hint && a.Explanation == b.Explanation
        && a.ExplanationTail == b.ExplanationTail && a.Filled == b.Filled;
}

// The records of a collection data file, by task number.
QMap<int, QJsonObject> readData(const char *file)
{
    QMap<int, QJsonObject> records;
    // The directory comes from a build-time macro joined with a slash; a failed open is reported,
    // and the caller's ASSERT_FALSE on an empty map stops that test.
    QFile data(QStringLiteral(VELISTRA_COLLECTIONS_DATA "/") + QString::fromLatin1(file));
    EXPECT_TRUE(data.open(QIODevice::ReadOnly)) << file;
    while (!data.atEnd()) {
        // Each non-blank line holds one JSON object; trimming removes the line ending so blank
        // lines are skipped.
        const QByteArray line = data.readLine().trimmed();
        if (!line.isEmpty()) {
            const QJsonObject record = QJsonDocument::fromJson(line).object();
            // A record without a readable n lands under key 0, where the fill leaves Filled at 0
            // and the Filled check fails; a repeated n replaces the earlier record.
            records.insert(record.value(QStringLiteral(u"n")).toInt(), record);
        }
    }
    return records;
}

TEST(TaskRecords, FreshRecordsAreEmpty)
{
    const TPart part;
    EXPECT_TRUE(part.Header.isEmpty() && part.Position.isEmpty() && part.SideToMove.isEmpty()
                && part.Solution.isEmpty() && part.Prompt.isEmpty() && part.Hint.isEmpty());
    EXPECT_EQ(part.Filled, 0);
    const TPartstr partstr;
    EXPECT_TRUE(partstr.Explanation.isEmpty() && partstr.ExplanationTail.isEmpty() && partstr.Header.isEmpty());
    EXPECT_EQ(partstr.Filled, 0);
}

TEST(TaskRecords, NumbersWithoutATaskChangeNothing)
{
    // Covers zero, negatives, the first number past the tactics collection and both qint32
    // extremes.
    for (const qint32 n : {0, -1, 651, 10000, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()}) {
        TPart part;
        FillPart(part, n);
        // Comparing with a default record also checks that Filled stays 0.
        EXPECT_TRUE(part == TPart()) << n;
        // A second fill on a modified record shows that the fill does not reset it either.
        part.Hint = QStringLiteral(u"kept");
        FillPart(part, n);
        EXPECT_EQ(part.Hint, QStringLiteral(u"kept"));
    }
    // 555 is the first number past the strategy collection.
    for (const qint32 n : {0, -1, 555, 10000}) {
        TPartstr partstr;
        FillPartstr(partstr, n);
        EXPECT_TRUE(partstr == TPartstr()) << n;
    }
}

TEST(TaskRecords, FillsGiveTheDataFilesTextsAndRepeatEqually)
{
    const auto tactics = readData("tactics.jsonl");
    ASSERT_FALSE(tactics.isEmpty());
    for (auto it = tactics.begin(); it != tactics.end(); ++it) {
        TPart a, b;
        FillPart(a, it.key());
        FillPart(b, it.key());
        // Two fills of one number must compare equal, so the result depends only on the number.
        EXPECT_TRUE(a == b) << it.key();
        EXPECT_EQ(a.Filled, 1);
        EXPECT_EQ(a.Header, it->value(QStringLiteral(u"Header")).toString()) << it.key();
        EXPECT_EQ(a.Position, it->value(QStringLiteral(u"Position")).toString()) << it.key();
        EXPECT_EQ(a.SideToMove, it->value(QStringLiteral(u"SideToMove")).toString()) << it.key();
        EXPECT_EQ(a.Solution, it->value(QStringLiteral(u"Solution")).toString()) << it.key();
        EXPECT_EQ(a.Prompt, it->value(QStringLiteral(u"Prompt")).toString()) << it.key();
        EXPECT_EQ(a.Hint, it->value(QStringLiteral(u"Hint")).toString()) << it.key();
    }
    const auto strategy = readData("strategy.jsonl");
    ASSERT_FALSE(strategy.isEmpty());
    for (auto it = strategy.begin(); it != strategy.end(); ++it) {
        TPartstr a, b;
        FillPartstr(a, it.key());
        FillPartstr(b, it.key());
        EXPECT_TRUE(a == b) << it.key();
        EXPECT_EQ(a.Filled, 1);
        // Only Position and the commentary fields are compared with the file here.
        EXPECT_EQ(a.Position, it->value(QStringLiteral(u"Position")).toString()) << it.key();
        EXPECT_EQ(a.Explanation, it->value(QStringLiteral(u"Explanation")).toString()) << it.key();
        EXPECT_EQ(a.ExplanationTail, it->value(QStringLiteral(u"ExplanationTail")).toString()) << it.key();
    }
}

TEST(TaskRecords, SampleTasksAsPrinted)
{
    TPart nine;
    FillPart(nine, 9);
    EXPECT_EQ(nine.Header, QStringLiteral(u"[White \"NN\"]\r\n[Black \"NN\"]\r\n[EventDate \"0000\"]"));
    EXPECT_EQ(nine.Position, QStringLiteral(u"2r2rk1/pp1bqpp1/2nppn1p/2p3N1/1bP5/1PN3P1/PBQPPPBP/3R1RK1"));
    EXPECT_EQ(nine.SideToMove, QStringLiteral(u"w"));
    EXPECT_EQ(nine.Solution, QStringLiteral(u"c3-d5 e6:d5 b2:f6"));
    EXPECT_EQ(nine.Prompt, QStringLiteral(u"Ход белых. Найдите оптимальный вариант."));
    EXPECT_EQ(nine.Hint, QStringLiteral(u"Воспользуйтесь угрозой мата."));

    TPart seventy;
    FillPart(seventy, 70);
    // The trailing space in the solution is kept, not trimmed.
    EXPECT_EQ(seventy.Solution, QStringLiteral(u"d2-h6 "));

    TPart two;
    FillPart(two, 2);
    EXPECT_EQ(two.Solution.size(), 77);
    EXPECT_EQ(two.Hint.size(), 143);

    TPart last;
    FillPart(last, 498);
    // Only the Black name in this header ends with a full stop.
    EXPECT_EQ(last.Header, QStringLiteral(u"[White \"example\"]\r\n[Black \"example.\"]\r\n[EventDate \"0000\"]"));
    EXPECT_EQ(last.Solution, QStringLiteral(u"c2-b2"));

    TPartstr castling;
    FillPartstr(castling, 180);
    EXPECT_EQ(castling.Hint, QStringLiteral(u"Искусственная рокировка."));
    // Task 180's explanation repeats its hint and has no tail.
    EXPECT_EQ(castling.Explanation, castling.Hint);
    EXPECT_TRUE(castling.ExplanationTail.isEmpty());
    EXPECT_EQ(castling.Solution, QStringLiteral(u"e8-f8 a1-c1 c7-b6 d1-e2 f8-g7"));

    TPartstr exchange;
    FillPartstr(exchange, 234);
    EXPECT_EQ(exchange.Solution, QStringLiteral(u"c5:d7 a7:d7 a1-c1"));
    EXPECT_EQ(exchange.Prompt, QStringLiteral(u"Ход белых. Найдите оптимальное стратегическое решение."));
    // Task 234 is a strategy task whose commentary continues into the tail.
    EXPECT_FALSE(exchange.ExplanationTail.isEmpty());
}

} // namespace
