// The formats every task of both collections keeps, whatever the collection holds.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <array>

namespace {

QList<QJsonObject> readData(const char *file)
{
    QList<QJsonObject> records;
    QFile data(QStringLiteral(VELISTRA_COLLECTIONS_DATA "/") + QString::fromLatin1(file));
    EXPECT_TRUE(data.open(QIODevice::ReadOnly)) << file;
    while (!data.atEnd()) {
        const QByteArray line = data.readLine().trimmed();
        if (!line.isEmpty())
            records << QJsonDocument::fromJson(line).object();
    }
    return records;
}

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

int squareIndex(const QString &token, int at)
{
    return (8 - (token[at + 1].unicode() - u'0')) * 8 + (token[at].unicode() - u'a');
}

// Checks one record; `strategy` selects the strategy prompt and field set.
void checkRecord(const QJsonObject &r, bool strategy)
{
    const int n = r.value(QStringLiteral(u"n")).toInt();
    SCOPED_TRACE(n);
    static const QRegularExpression headerForm(QStringLiteral(
        u"^\\[White \"[^\"\\r\\n]+\"\\]\\r\\n\\[Black \"[^\"\\r\\n]+\"\\]\\r\\n\\[EventDate \"[^\"\\r\\n]+\"\\]$"));
    static const QRegularExpression placementForm(
        QStringLiteral(u"^([pnbrqkPNBRQK1-8]+/){7}[pnbrqkPNBRQK1-8]+( w - - 0 [19]| )?$"));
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
    for (const QString &key : r.keys()) {
        if (r.value(key).isString()) {
            EXPECT_LE(r.value(key).toString().size(), 255) << key.toStdString();
        }
    }

    const QString expectedStart = side == u"w" ? QStringLiteral(u"Ход белых. ") : QStringLiteral(u"Ход черных. ");
    EXPECT_TRUE(prompt.startsWith(expectedStart)) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(strategy ? QStringLiteral(u"Найдите оптимальное стратегическое решение")
                                         : QStringLiteral(u"Найдите оптимальный вариант")))
        << prompt.toStdString();

    // Play the line on a plain board: the right side moves, ":" exactly on captures, never a king taken.
    std::array<char, 64> squares = board(position);
    EXPECT_EQ(std::count(squares.begin(), squares.end(), 'K'), 1);
    EXPECT_EQ(std::count(squares.begin(), squares.end(), 'k'), 1);
    const QStringList tokens = line.trimmed().split(u' ');
    EXPECT_EQ(tokens.size() % 2, 1) << "a line ends with the solver's move";
    bool white = side == u"w";
    for (const QString &token : tokens) {
        const int from = squareIndex(token, 0);
        const int to = squareIndex(token, 3);
        const char piece = squares[size_t(from)];
        const char target = squares[size_t(to)];
        ASSERT_NE(piece, '.') << token.toStdString();
        EXPECT_EQ(bool(std::isupper(piece)), white) << token.toStdString();
        EXPECT_EQ(token[2] != u'-', target != '.') << token.toStdString();
        EXPECT_TRUE(target != 'k' && target != 'K') << token.toStdString();
        squares[size_t(to)] = piece;
        squares[size_t(from)] = '.';
        white = !white;
    }
}

TEST(CollectionFormat, TacticsTasksKeepTheirFormats)
{
    const QList<QJsonObject> records = readData("tactics.jsonl");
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

TEST(CollectionFormat, NoPositionServesBothCollections)
{
    QSet<QString> tactics;
    for (const QJsonObject &r : readData("tactics.jsonl"))
        tactics.insert(text(r, u"Position").section(u' ', 0, 0));
    for (const QJsonObject &r : readData("strategy.jsonl"))
        EXPECT_FALSE(tactics.contains(text(r, u"Position").section(u' ', 0, 0))) << r.value(QStringLiteral(u"n")).toInt();
}

} // namespace
