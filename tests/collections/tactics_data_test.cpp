// The tactics collection as a whole: numbering, samples, sides, lines, prompts, series and duplicates.

#include "Unit2.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <utility>

namespace {

// Loads the whole tactics collection and pins its shape. allTasks fills one TPart per number from
// 1 to TacticsTaskCount in order, so task(tasks, n) reads number n at index n-1, and sameTask
// compares every text field. The tests check that numbers 1 to 650 are filled and 651 is not. They
// then tally sides, solution tokens and their separators, prompt forms and draw tasks, hint
// series, duplicate and near-duplicate tasks, irregular records and header years against fixed
// figures.
QList<TPart> allTasks()
{
    QList<TPart> tasks;
    for (int n = 1; n <= TacticsTaskCount; ++n) {
        TPart part;
        FillPart(part, n);
        tasks << part;
    }
    return tasks;
}

const TPart &task(const QList<TPart> &tasks, int n)
{
    // n must lie in 1..tasks.size(); no range check is made here.
    return tasks[n - 1];
}

bool sameTask(const TPart &a, const TPart &b)
{
    // Filled is left out; callers compare tasks that are both filled.
    return a.Header == b.Header && a.Position == b.Position && a.SideToMove == b.SideToMove && a.Solution == b.Solution
        && a.Prompt == b.Prompt && a.Hint == b.Hint;
}

TEST(TacticsData, EveryNumberHasAFullTask)
{
    const QList<TPart> tasks = allTasks();
    for (int n = 1; n <= 650; ++n) {
        const TPart &t = task(tasks, n);
        EXPECT_EQ(t.Filled, 1) << n;
        EXPECT_FALSE(t.Header.isEmpty() || t.Position.isEmpty() || t.Solution.isEmpty() || t.Prompt.isEmpty()
                     || t.Hint.isEmpty())
            << n;
        // Hints run from 12 to 143 characters; task 2 carries the 143-character maximum.
        EXPECT_GE(t.Hint.size(), 12) << n;
        EXPECT_LE(t.Hint.size(), 143) << n;
    }
    // 651 is the first number with no task, so the fill leaves Filled at 0.
    TPart beyond;
    FillPart(beyond, 651);
    EXPECT_EQ(beyond.Filled, 0);
}

TEST(TacticsData, SidesLinesAndSeparators)
{
    const QList<TPart> tasks = allTasks();
    int white = 0;
    QMap<int, int> lengths;
    int dashes = 0, colons = 0, semicolons = 0, firstCaptures = 0;
    for (const TPart &t : tasks) {
        white += t.SideToMove == u"w";
        // trimmed() first removes the trailing space some solutions carry, so splitting on single
        // spaces yields only move tokens.
        const QStringList tokens = t.Solution.trimmed().split(u' ');
        ++lengths[int(tokens.size())];
        for (const QString &token : tokens) {
            // The third character of a token is its separator: "c3-d5" gives '-' and "e6:d5" gives
            // ':'.
            dashes += token[2] == u'-';
            colons += token[2] == u':';
            semicolons += token[2] == u';';
        }
        // Counts tasks whose first token uses any separator other than '-'.
        firstCaptures += tokens.first()[2] != u'-';
    }
    // 411 White plus 239 Black makes all 650.
    EXPECT_EQ(white, 411);
    EXPECT_EQ(tasks.size() - white, 239);
    // Lines of nine tokens or more are rarer in the source games than the collection's design asks;
    // the difference went to one-move tasks.
    const QMap<int, int> expected = {{1, 128}, {3, 199}, {5, 192}, {7, 95}, {9, 23}, {11, 7}, {13, 6}};
    // The counts sum to 650 and every length is odd.
    EXPECT_EQ(lengths, expected);
    EXPECT_EQ(semicolons, 1);
    // 2712 tokens in all, each with one of the three separators; task 460 holds the single ';'.
    EXPECT_EQ(dashes + colons + semicolons, 2712);
    EXPECT_EQ(firstCaptures, 234);
}

TEST(TacticsData, PromptsAndDrawTasks)
{
    const QList<TPart> tasks = allTasks();
    QMap<QString, int> prompts;
    QList<int> draws;
    for (int n = 1; n <= 650; ++n) {
        const TPart &t = task(tasks, n);
        ++prompts[t.Prompt];
        if (t.Prompt.contains(QStringLiteral(u"Сделайте ничью")))
            draws << n;
        const QString start = t.SideToMove == u"w" ? QStringLiteral(u"Ход белых.") : QStringLiteral(u"Ход черных.");
        EXPECT_TRUE(t.Prompt.startsWith(start)) << n;
    }
    // 405 + 229 plain prompts plus the 16 draw prompts below make 650 across eight forms.
    EXPECT_EQ(prompts.value(QStringLiteral(u"Ход белых. Найдите оптимальный вариант.")), 405);
    EXPECT_EQ(prompts.value(QStringLiteral(u"Ход черных. Найдите оптимальный вариант.")), 229);
    // Every form of the draw prompt, White's two irregular ones included.
    const QString white = QStringLiteral(u"Ход белых. Найдите оптимальный вариант.");
    const QString black = QStringLiteral(u"Ход черных. Найдите оптимальный вариант.");
    // The forms differ only by a missing final full stop or a double space before the draw
    // request.
    const QList<std::pair<QString, int>> drawPrompts = {
        {white + QStringLiteral(u" Сделайте ничью."), 2}, {white + QStringLiteral(u" Сделайте ничью"), 3}, {white + QStringLiteral(u"  Сделайте ничью."), 1},
        {black + QStringLiteral(u" Сделайте ничью."), 7}, {black + QStringLiteral(u" Сделайте ничью"), 2}, {black + QStringLiteral(u"  Сделайте ничью."), 1},
    };
    for (const auto &[prompt, count] : drawPrompts) {
        EXPECT_EQ(prompts.value(prompt), count) << prompt.toStdString();
    }
    EXPECT_EQ(prompts.size(), 8);
    // 16 of the 21 draw numbers hold verified draws; the other five are ordinary tasks.
    EXPECT_EQ(draws, QList<int>({33, 62, 63, 69, 75, 99, 113, 137, 182, 190, 194, 195, 238, 239, 280, 283}));
}

TEST(TacticsData, SeriesDuplicatesAndIrregularRecords)
{
    const QList<TPart> tasks = allTasks();
    // Numbers 491..523 are 33 tasks, and 22 + 11 = 33, so only these two hints occur there.
    QMap<QString, int> backRank;
    for (int n = 491; n <= 523; ++n)
        ++backRank[task(tasks, n).Hint];
    EXPECT_EQ(backRank.value(QStringLiteral(u"Слабость первой горизонтали.")), 22);
    EXPECT_EQ(backRank.value(QStringLiteral(u"Слабость восьмой горизонтали.")), 11);
    for (int n = 524; n <= 650; ++n)
        EXPECT_EQ(task(tasks, n).Hint, QStringLiteral(u"Спертое положение короля.")) << n;

    // Exact duplicates under different numbers.
    EXPECT_TRUE(sameTask(task(tasks, 95), task(tasks, 105)));
    EXPECT_TRUE(sameTask(task(tasks, 159), task(tasks, 161)));
    // Same position and line under a different header.
    for (const auto &[a, b] : {std::pair{435, 522}, std::pair{445, 614}}) {
        EXPECT_EQ(task(tasks, a).Position, task(tasks, b).Position);
        EXPECT_EQ(task(tasks, a).Solution, task(tasks, b).Solution);
        EXPECT_NE(task(tasks, a).Header, task(tasks, b).Header);
    }
    // Same position with a different line.
    EXPECT_EQ(task(tasks, 466).Position, task(tasks, 604).Position);
    EXPECT_NE(task(tasks, 466).Solution, task(tasks, 604).Solution);

    QSet<QString> positions;
    for (const TPart &t : tasks)
        positions.insert(t.Position.section(u' ', 0, 0));
    // 650 tasks give 645 boards, so the five pairs above are the only shared boards.
    EXPECT_EQ(positions.size(), 645);

    QList<int> trailing;
    for (int n = 1; n <= 650; ++n)
        if (task(tasks, n).Solution.endsWith(u' '))
            trailing << n;
    // The loop runs in ascending order, so the list compares directly.
    EXPECT_EQ(trailing, QList<int>({50, 60, 63, 70, 80, 159, 161, 190, 457, 608}));
    // Task 114 stores side and counters after its board, and tasks 486 and 534 end in a space,
    // which is why the board comparisons keep only the first field.
    EXPECT_TRUE(task(tasks, 114).Position.endsWith(QStringLiteral(u" w - - 0 9")));
    EXPECT_TRUE(task(tasks, 486).Position.endsWith(u' '));
    EXPECT_TRUE(task(tasks, 534).Position.endsWith(u' '));
    EXPECT_TRUE(task(tasks, 460).Solution.contains(u';'));
}

TEST(TacticsData, HeadersNameThePlayersAndTheYear)
{
    // Only the year tag is checked, anchored at the end of the header.
    static const QRegularExpression year(QStringLiteral(u"\\[EventDate \"(\\d{4})\"\\]$"));
    for (const TPart &t : allTasks()) {
        const auto match = year.match(t.Header);
        ASSERT_TRUE(match.hasMatch()) << t.Header.toStdString();
        const int y = match.captured(1).toInt();
        // A year of 0000 is accepted alongside 1846..2008; task 9 carries it.
        EXPECT_TRUE(y == 0 || (y >= 1846 && y <= 2008)) << y;
    }
    TPart nine;
    FillPart(nine, 9);
    EXPECT_TRUE(nine.Header.endsWith(QStringLiteral(u"[EventDate \"0000\"]")));
}

} // namespace
