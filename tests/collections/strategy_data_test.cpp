// The strategy collection as a whole: numbering, samples, sides, lines, prompts, hint series and shared positions.

#include "Unitstrategy.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// Loads the whole strategy collection and pins its shape. allTasks fills one TPartstr per number
// from 1 to StrategyTaskCount in order, so task(tasks, n) reads number n at index n-1. plies,
// board and numbers derive the values the tests compare: move-token counts, the board field of
// Position, and expanded inclusive number ranges. Each test reloads the collection and checks
// completeness, side and prompt tallies, line-length distribution, hint series, boards shared by
// two tasks and header format against fixed figures.
QList<TPartstr> allTasks()
{
    QList<TPartstr> tasks;
    for (int n = 1; n <= StrategyTaskCount; ++n) {
        TPartstr part;
        FillPartstr(part, n);
        tasks << part;
    }
    return tasks;
}

const TPartstr &task(const QList<TPartstr> &tasks, int n)
{
    // n must lie in 1..tasks.size(); no range check is made here.
    return tasks[n - 1];
}

int plies(const TPartstr &t)
{
    // Counts space-separated tokens and skips empty ones, so a trailing or doubled space adds no
    // ply; e.g. "e8-f8 a1-c1 c7-b6 d1-e2 f8-g7" gives 5.
    return int(t.Solution.split(u' ', Qt::SkipEmptyParts).size());
}

QString board(const TPartstr &t)
{
    // Keeps only the first space-separated field; for task 231's full record ending " w - - 0 1"
    // this drops the side and counters, so it compares with the bare boards of the others.
    return t.Position.section(u' ', 0, 0);
}

QList<int> numbers(std::initializer_list<std::pair<int, int>> ranges)
{
    // Expands inclusive (first, last) pairs in order: {{134, 138}, {500, 500}} gives 134..138 then
    // 500, and a pair with first > last adds nothing.
    QList<int> out;
    for (const auto &[first, last] : ranges)
        for (int n = first; n <= last; ++n)
            out << n;
    return out;
}

TEST(StrategyData, EveryNumberHasAFullTask)
{
    const QList<TPartstr> tasks = allTasks();
    // ASSERT stops the test here, because the loop below indexes up to 554.
    ASSERT_EQ(tasks.size(), 554);
    for (int n = 1; n <= 554; ++n) {
        const TPartstr &t = task(tasks, n);
        EXPECT_EQ(t.Filled, 1) << n;
        EXPECT_FALSE(t.Header.isEmpty() || t.Position.isEmpty() || t.Solution.isEmpty() || t.Prompt.isEmpty()
                     || t.Hint.isEmpty())
            << n;
        // Task 181 is the only one allowed an empty Explanation.
        if (n != 181) {
            EXPECT_FALSE(t.Explanation.isEmpty()) << n;
        }
        // A tail may appear only after a non-empty explanation.
        EXPECT_TRUE(t.ExplanationTail.isEmpty() || !t.Explanation.isEmpty()) << n;
        EXPECT_LE(t.Hint.size(), 254) << n;
        EXPECT_LE(t.Explanation.size(), 251) << n;
        EXPECT_LE(t.ExplanationTail.size(), 224) << n;
    }
    // The numbers the random draw never yields are tasks too.
    for (int n = 551; n <= 554; ++n)
        EXPECT_EQ(task(tasks, n).Filled, 1) << n;
}

TEST(StrategyData, TaskWithoutCommentaryAndTaskWithAFullRecord)
{
    TPartstr bare;
    FillPartstr(bare, 181);
    EXPECT_EQ(bare.Filled, 1);
    EXPECT_TRUE(bare.Explanation.isEmpty());
    EXPECT_TRUE(bare.ExplanationTail.isEmpty());

    TPartstr full;
    FillPartstr(full, 231);
    // Task 231 alone stores a full position with side and move counters; the count of 1 below
    // shows every other Position has no space.
    EXPECT_TRUE(full.Position.endsWith(QStringLiteral(u" w - - 0 1")));
    EXPECT_EQ(full.SideToMove, QStringLiteral(u"w"));
    int others = 0;
    for (const TPartstr &t : allTasks())
        others += t.Position.contains(u' ');
    EXPECT_EQ(others, 1);

    TPartstr rule;
    FillPartstr(rule, 47);
    EXPECT_EQ(rule.Header, QStringLiteral(u"[White \"example.\"]\r\n[Black \"example.\"]\r\n[EventDate \"1978\"]"));
    EXPECT_EQ(rule.Position, QStringLiteral(u"r2qkbnr/1ppnpppp/p5N1/8/2pP2P1/4P2P/PP3P2/RNBQKB1R"));
    EXPECT_EQ(rule.SideToMove, QStringLiteral(u"b"));
    EXPECT_EQ(rule.Solution, QStringLiteral(u"h7:g6"));
    EXPECT_TRUE(rule.Hint.startsWith(QStringLiteral(u"Правило: При размене на g6(g3)")));
    EXPECT_EQ(rule.Explanation.size(), 110);
    EXPECT_TRUE(rule.ExplanationTail.isEmpty());
    // Task 46 shares task 47's hint verbatim, and its solution starts with the capture on g3.
    TPartstr sameRule;
    FillPartstr(sameRule, 46);
    EXPECT_EQ(sameRule.Hint, rule.Hint);
    EXPECT_TRUE(sameRule.Solution.startsWith(QStringLiteral(u"h2:g3")));
}

TEST(StrategyData, SidesLinesAndPrompts)
{
    const QList<TPartstr> tasks = allTasks();
    int white = 0;
    QMap<int, int> lengths;
    QMap<QString, int> prompts;
    for (const TPartstr &t : tasks) {
        // A bool adds 1 per White task; 351 White plus 203 Black makes all 554.
        white += t.SideToMove == u"w";
        ++lengths[plies(t)];
        ++prompts[t.Prompt];
        // The prompt opening must agree with SideToMove, whichever of the four forms it uses.
        const QString start = t.SideToMove == u"w" ? QStringLiteral(u"Ход белых.") : QStringLiteral(u"Ход черных.");
        EXPECT_TRUE(t.Prompt.startsWith(start)) << t.Prompt.toStdString();
    }
    EXPECT_EQ(white, 351);
    EXPECT_EQ(tasks.size() - white, 203);
    // Two of the forms lack the final full stop; 335 + 202 + 16 + 1 = 554, so no other form
    // occurs.
    EXPECT_EQ(prompts.value(QStringLiteral(u"Ход белых. Найдите оптимальное стратегическое решение.")), 335);
    EXPECT_EQ(prompts.value(QStringLiteral(u"Ход черных. Найдите оптимальное стратегическое решение.")), 202);
    EXPECT_EQ(prompts.value(QStringLiteral(u"Ход белых. Найдите оптимальное стратегическое решение")), 16);
    EXPECT_EQ(prompts.value(QStringLiteral(u"Ход черных. Найдите оптимальное стратегическое решение")), 1);

    // Every line has an odd number of plies, so that it ends with a move of the solver; the two even
    // lines of the design are odd here, and the game lines give a few more short and fewer long ones.
    const QMap<int, int> expected = {{1, 138}, {3, 113}, {5, 96}, {7, 77}, {9, 50}, {11, 26}, {13, 21},
                                     {15, 16}, {17, 9}, {19, 2}, {21, 3}, {23, 2}, {25, 1}};
    // The counts add up to 554, so every task's ply count must appear in this map.
    EXPECT_EQ(lengths, expected);

    // Lines grow along the numbering: short in the first two hundred, longest in 401-500.
    const auto mean = [&](int first, int last) {
        double sum = 0;
        for (int n = first; n <= last; ++n)
            sum += plies(task(tasks, n));
        return sum / (last - first + 1);
    };
    EXPECT_LT(mean(1, 200), 3.5);
    EXPECT_LT(mean(1, 200), mean(301, 400));
    EXPECT_GT(mean(401, 500), 10.0);
    EXPECT_GT(mean(501, 554), mean(301, 400));
}

TEST(StrategyData, HintSeriesStandAtTheirNumbers)
{
    const QList<TPartstr> tasks = allTasks();
    // Each entry pairs a hint with the exact ascending list of tasks that carry it; actual is
    // built in ascending order too, so the lists compare element by element.
    const QList<std::pair<const char16_t *, QList<int>>> series = {
        {u"Позиция коня на g6(g3) может оказаться неудачной, в том смысле что нет хороших полей для отступления при "
         u"атаке пешкой h.",
         numbers({{80, 84}})},
        {u"Выключение слона из игры.", {109, 111, 113, 114}},
        {u"Выключение слона из игры (постройте клетку c3/f4).", numbers({{115, 117}})},
        {u"Выключение коня из игры.", {126, 127, 130, 133}},
        {u"Ограничение подвижности коня.", numbers({{134, 138}, {500, 500}})},
        {u"Выключение ладьи из игры.", {140, 141, 142, 190}},
        {u"Перевод коня в центр.", numbers({{147, 149}})},
        {u"Уютное место для ферзя. При коне на b6(b3) поле a5(a4) является исключительно уютным для ферзя.",
         numbers({{165, 169}})},
        {u"Уступая дорогу пешке. Впереди стоящая фигура отводится для подключения к активным действиям пехотинца.",
         numbers({{170, 172}})},
        {u"Искусственная рокировка.", numbers({{178, 180}})},
        {u"Улучшите положение слона.", numbers({{191, 198}, {200, 201}, {203, 204}})},
        {u"Улучшите положение коня.", numbers({{205, 215}})},
        {u"Активизируйте ладью.", {216, 217, 219, 220, 222, 384}},
        {u"Захватите открытую линию.", numbers({{223, 226}})},
        {u"Вторгнитесь по открытой линии.", numbers({{227, 231}})},
        {u"Размен фигур.", numbers({{232, 244}, {250, 250}})},
        {u"Ограничение подвижности фигур соперника.", numbers({{245, 249}, {251, 252}})},
        {u"Блокада.", numbers({{253, 261}})},
        {u"Завершение мобилизации сил.", numbers({{262, 265}})},
        {u"Атака пешкой f при изолированной пешке на d4.", numbers({{266, 269}})},
        {u"Фигурная атака королевского фланга.", numbers({{270, 278}})},
        {u"Прорыв изолированной пешки.", numbers({{279, 288}, {335, 335}})},
        {u"Размен на d5 при изолированной пешке d4.", numbers({{289, 298}})},
        {u"Образование висячей пары c3/d4.", numbers({{299, 305}})},
        {u"Размены фигур с целью ослабления поддержки изолированной пешки.", numbers({{307, 312}})},
        {u"Размен чернопольного слона черных с целью ослабления поддержки изолированной пешки d5.",
         numbers({{313, 315}})},
        {u"Образование висячей пары c6/d5.", numbers({{318, 322}})},
        {u"Образование центральной пешечной пары e6/d5.", numbers({{323, 326}})},
        {u"Динамика изолированной пешки заключается в тенденции к ее продвижению.", numbers({{331, 334}, {336, 337}})},
        {u"Усиливающий маневр фигур.", numbers({{342, 361}, {363, 370}, {501, 512}})},
        {u"Висячие пешки. Продвижение пешки c5-c4 для атаки ферзевого фланга.", numbers({{371, 382}})},
        {u"Висячие пешки. Продвижение пешки d5-d4 для атаки на короля.", {385, 388, 389}},
        {u"Висячие пешки. Продвижение пешки d4-d5 для атаки на короля.", {386, 387, 390, 395, 396}},
        {u"Висячие пешки. Продвижение пешки d5-d4 для расчищения диагоналей слонам.", numbers({{391, 394}})},
        {u"Улучшение расположения фигур.", numbers({{397, 499}, {513, 539}, {541, 550}})},
    };
    QMap<QString, QList<int>> actual;
    for (int n = 1; n <= 554; ++n)
        actual[task(tasks, n).Hint] << n;
    int covered = 0;
    for (const auto &[hint, expected] : series) {
        const QString text = QString::fromUtf16(hint);
        // A hint missing from the collection gives an empty list from value(), which fails the
        // comparison.
        EXPECT_EQ(actual.value(text), expected) << text.toStdString();
        covered += int(expected.size());
    }
    // 381 of the 554 tasks belong to a listed series.
    EXPECT_EQ(covered, 381);
    // Hints of their own are shared by five tasks at most.
    QSet<QString> seriesTexts;
    for (const auto &s : series)
        seriesTexts.insert(QString::fromUtf16(s.first));
    for (auto it = actual.begin(); it != actual.end(); ++it) {
        if (!seriesTexts.contains(it.key())) {
            EXPECT_LE(it.value().size(), 5) << it.key().toStdString();
        }
    }
}

TEST(StrategyData, SixPositionsServeTwoTasks)
{
    const QList<TPartstr> tasks = allTasks();
    QMap<QString, QList<int>> byBoard;
    // Keyed by board only, so tasks differing just in side or counters still collide.
    for (int n = 1; n <= 554; ++n)
        byBoard[board(task(tasks, n))] << n;
    // 548 distinct boards for 554 tasks means the six groups below, two tasks each, are the only
    // reuse.
    EXPECT_EQ(byBoard.size(), 548);
    QList<QList<int>> shared;
    for (const QList<int> &ns : std::as_const(byBoard))
        if (ns.size() > 1)
            shared << ns;
    // QMap orders by board text, so the groups are sorted by task number before comparing.
    std::sort(shared.begin(), shared.end());
    EXPECT_EQ(shared, QList<QList<int>>({{109, 119}, {129, 130}, {281, 335}, {293, 294}, {347, 349}, {374, 375}}));
    for (const QList<int> &pair : std::as_const(shared)) {
        const TPartstr &a = task(tasks, pair[0]);
        const TPartstr &b = task(tasks, pair[1]);
        // Tasks on the same board must differ in solution or hint, so neither is a plain copy.
        EXPECT_TRUE(a.Solution != b.Solution || a.Hint != b.Hint) << pair[0];
    }
}

TEST(StrategyData, HeadersNameThePlayersAndTheYear)
{
    // Anchored pattern: exactly three tag lines joined by CRLF, non-empty quoted names, a
    // four-digit year, and nothing before or after.
    static const QRegularExpression header(QStringLiteral(
        u"^\\[White \"([^\"]+)\"\\]\r\n\\[Black \"([^\"]+)\"\\]\r\n\\[EventDate \"(\\d{4})\"\\]$"));
    int examples = 0;
    for (const TPartstr &t : allTasks()) {
        const auto match = header.match(t.Header);
        // ASSERT stops at the first header that fails, since its captures would be empty.
        ASSERT_TRUE(match.hasMatch()) << t.Header.toStdString();
        const int year = match.captured(3).toInt();
        EXPECT_TRUE(year >= 1857 && year <= 2009) << year;
        // Exactly one task, sample 47, has a White name starting with "example".
        examples += match.captured(1).startsWith(QStringLiteral(u"example"));
        EXPECT_LE(t.Header.size(), 76);
    }
    EXPECT_EQ(examples, 1);
}

} // namespace
