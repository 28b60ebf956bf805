// The formats every task of both collections keeps, whatever the collection holds.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

// Reads one JSON object from each non-blank line; a line that does not parse as an object yields
// an empty object, and the field checks then fail on it.
QList<QJsonObject> readData(const char *file)
{
    QList<QJsonObject> records;
    QFile data(QStringLiteral(VELISTRA_COLLECTIONS_DATA "/") + QString::fromLatin1(file));
    // A file that cannot be opened gives an empty list, and the calling test's ASSERT then stops.
    EXPECT_TRUE(data.open(QIODevice::ReadOnly)) << file;
    while (!data.atEnd()) {
        const QByteArray line = data.readLine().trimmed();
        if (!line.isEmpty())
            records << QJsonDocument::fromJson(line).object();
    }
    return records;
}

// A missing or non-string field reads as an empty string.
QString text(const QJsonObject &record, const char16_t *field)
{
    return record.value(QString::fromUtf16(field)).toString();
}

// The board of a placement field: 64 squares, a8 first; '.' for an empty square.
std::array<char, 64> board(const QString &placement)
{
    std::array<char, 64> squares;
    squares.fill('.');
    int n = 0;
    // Reading stops at the first blank. Digits skip that many squares and '/' is passed over, so
    // "8/8/8/8/8/8/8/K6k" puts 'K' at 56 and 'k' at 63.
    for (const QChar c : placement) {
        if (c == u' ')
            break;
        if (c >= u'1' && c <= u'8')
            n += c.unicode() - u'0';
        else if (c != u'/' && n < 64)
            squares[size_t(n++)] = char(c.unicode());
    }
    return squares;
}

// Whether the code page Windows-1251 holds the character (one byte each).
bool inWindows1251(QChar c)
{
    static const QString upper = QStringLiteral(
        u"\u0402\u0403\u201a\u0453\u201e\u2026\u2020\u2021\u20ac\u2030\u0409\u2039\u040a\u040c\u040b\u040f"
        u"\u0452\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u2122\u0459\u203a\u045a\u045c\u045b\u045f\u00a0"
        u"\u040e\u045e\u0408\u00a4\u0490\u00a6\u00a7\u0401\u00a9\u0404\u00ab\u00ac\u00ad\u00ae\u0407\u00b0"
        u"\u00b1\u0406\u0456\u0491\u00b5\u00b6\u00b7\u0451\u2116\u0454\u00bb\u0458\u0405\u0455\u0457");
    const char16_t u = c.unicode();
    // Every ASCII code passes, as does the block U+0410 to U+044F; any other character must be in
    // the listed set.
    return u < 0x80 || (u >= 0x0410 && u <= 0x044f) || upper.contains(c);
}

// The board field alone: eight ranks of exactly eight squares, no two digits
// side by side, no pawn on the first or the eighth rank.
void checkBoardField(const QString &position)
{
    // Only the text before the first blank is split into ranks.
    const QStringList ranks = position.section(u' ', 0, 0).split(u'/');
    // An ASSERT in this helper returns from the helper alone, so checkRecord goes on after it.
    ASSERT_EQ(ranks.size(), 8) << position.toStdString();
    for (int i = 0; i < 8; ++i) {
        int squares = 0;
        bool digitBefore = false;
        for (const QChar c : ranks[i]) {
            const bool digit = c >= u'1' && c <= u'8';
            EXPECT_FALSE(digit && digitBefore) << position.toStdString();
            squares += digit ? c.unicode() - u'0' : 1;
            digitBefore = digit;
            // i counts from the top, so 0 is rank 8 and 7 is rank 1.
            if (i == 0 || i == 7) {
                EXPECT_TRUE(c != u'p' && c != u'P') << "pawn on a back rank: " << position.toStdString();
            }
        }
        EXPECT_EQ(squares, 8) << "rank " << 8 - i << " of " << position.toStdString();
    }
}

int squareIndex(const QString &token, int at)
{
    // With a8 as 0, "e2" at position 0 gives (8 - 2) * 8 + 4 = 52. The token must hold a letter
    // a-h and a digit 1-8 at `at` and `at` + 1.
    return (8 - (token[at + 1].unicode() - u'0')) * 8 + (token[at].unicode() - u'a');
}

// Checks one record; `strategy` selects the strategy prompt and field set.
void checkRecord(const QJsonObject &r, bool strategy)
{
    const int n = r.value(QStringLiteral(u"n")).toInt();
    SCOPED_TRACE(n);
    // The patterns are static, so they are compiled once for all records.
    static const QRegularExpression headerForm(QStringLiteral(
        u"^\\[White \"[^\"\\r\\n]+\"\\]\\r\\n\\[Black \"[^\"\\r\\n]+\"\\]\\r\\n\\[EventDate \"[^\"\\r\\n]+\"\\]$"));
    static const QRegularExpression placementForm(
        QStringLiteral(u"^([pnbrqkPNBRQK1-8]+/){7}[pnbrqkPNBRQK1-8]+( w - - 0 [19]| )?$"));
    // Each move is a from square, one of '-', ':' or ';', and a to square; moves are separated by
    // single blanks, and one trailing blank is allowed.
    static const QRegularExpression lineForm(QStringLiteral(u"^[a-h][1-8][-:;][a-h][1-8]( [a-h][1-8][-:;][a-h][1-8])* ?$"));

    const QString header = text(r, u"Header");
    const QString position = text(r, u"Position");
    const QString side = text(r, u"SideToMove");
    const QString line = text(r, u"Solution");
    const QString prompt = text(r, u"Prompt");
    EXPECT_TRUE(headerForm.match(header).hasMatch()) << header.toStdString();
    EXPECT_TRUE(placementForm.match(position).hasMatch()) << position.toStdString();
    EXPECT_TRUE(lineForm.match(line).hasMatch()) << line.toStdString();
    EXPECT_TRUE(side == u"w" || side == u"b");
    EXPECT_FALSE(text(r, u"Hint").isEmpty());
    // Only string values are checked for length and character set; numeric fields such as n are
    // skipped.
    for (const QString &key : r.keys()) {
        if (!r.value(key).isString())
            continue;
        const QString value = r.value(key).toString();
        EXPECT_LE(value.size(), 255) << key.toStdString();
        EXPECT_TRUE(std::all_of(value.begin(), value.end(), inWindows1251)) << key.toStdString() << ": " << value.toStdString();
    }
    checkBoardField(position);

    const QString expectedStart = side == u"w" ? QStringLiteral(u"Ход белых. ") : QStringLiteral(u"Ход черных. ");
    EXPECT_TRUE(prompt.startsWith(expectedStart)) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(strategy ? QStringLiteral(u"Найдите оптимальное стратегическое решение")
                                         : QStringLiteral(u"Найдите оптимальный вариант")))
        << prompt.toStdString();

    // Play the line on a plain board: the right side moves, ":" exactly on captures, never a king taken.
    std::array<char, 64> squares = board(position);
    // The board must hold exactly one king of each colour.
    EXPECT_EQ(std::count(squares.begin(), squares.end(), 'K'), 1);
    EXPECT_EQ(std::count(squares.begin(), squares.end(), 'k'), 1);
    const auto pieces = 64 - std::count(squares.begin(), squares.end(), '.');
    EXPECT_GE(pieces, strategy ? 8 : 6) << position.toStdString();
    EXPECT_LE(pieces, 32) << position.toStdString();
    // trimmed drops the trailing blank that lineForm allows, so the split yields no empty token.
    const QStringList tokens = line.trimmed().split(u' ');
    EXPECT_EQ(tokens.size() % 2, 1) << "a line ends with the solver's move";
    bool white = side == u"w";
    for (const QString &token : tokens) {
        const int from = squareIndex(token, 0);
        const int to = squareIndex(token, 3);
        const char piece = squares[size_t(from)];
        const char target = squares[size_t(to)];
        ASSERT_NE(piece, '.') << token.toStdString();
        // An uppercase letter is a white piece; the sides alternate from SideToMove.
        EXPECT_EQ(bool(std::isupper(piece)), white) << token.toStdString();
        // A '-' move must land on an empty square, while ':' or ';' must land on an occupied one.
        EXPECT_EQ(token[2] != u'-', target != '.') << token.toStdString();
        EXPECT_TRUE(target != 'k' && target != 'K') << token.toStdString();
        // Only the moving piece is relocated; nothing else on the board changes.
        squares[size_t(to)] = piece;
        squares[size_t(from)] = '.';
        white = !white;
    }
}

TEST(CollectionFormat, TacticsTasksKeepTheirFormats)
{
    const QList<QJsonObject> records = readData("tactics.jsonl");
    // Stops the test when the file is missing or holds no records.
    ASSERT_FALSE(records.isEmpty());
    for (const QJsonObject &r : records)
        checkRecord(r, false);
}

TEST(CollectionFormat, StrategyTasksKeepTheirFormats)
{
    const QList<QJsonObject> records = readData("strategy.jsonl");
    ASSERT_FALSE(records.isEmpty());
    for (const QJsonObject &r : records)
        checkRecord(r, true);
}

// Only the placement fields are compared, so the same board with a different side to move still
// counts as shared.
TEST(CollectionFormat, NoPositionServesBothCollections)
{
    QSet<QString> tactics;
    for (const QJsonObject &r : readData("tactics.jsonl"))
        tactics.insert(text(r, u"Position").section(u' ', 0, 0));
    for (const QJsonObject &r : readData("strategy.jsonl"))
        EXPECT_FALSE(tactics.contains(text(r, u"Position").section(u' ', 0, 0))) << r.value(QStringLiteral(u"n")).toInt();
}

} // namespace
