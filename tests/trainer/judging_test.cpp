// Judging the user's moves against the line, the replies, and the play-out.

#include "trainer_driver.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The starting position as a placement field, ranks 8 to 1; Start is the same text as a QString.
const char16_t StartText[] = u"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
const QString Start = QString::fromUtf16(StartText);
const QString Guessed = QStringLiteral(u"Вы угадали ход");
const QString Solved = QStringLiteral(u"Вариант разыгран. Поздравляем");
const QString Wrong = QStringLiteral(u"Вы не угадали ход. Задание не решено");
const QString NotNow = QStringLiteral(u"Данная операция сейчас не возможна");
const QString TimeOut = QStringLiteral(u"Вы не успели решить задание за заданное время");

using JudgingTest = TrainerFixture;

TEST_F(JudgingTest, SquareKeys)
{
    // A key is row then column, with row 1 for rank 8 and column 1 for file a: e2 gives 75 and e4
    // gives 55, so "e2-e4" becomes "75-55".
    EXPECT_EQ(Form1->SquareKey(QStringLiteral(u"e2-e4")), QStringLiteral(u"75-55"));
    EXPECT_EQ(Form1->SquareKey(QStringLiteral(u"a8-h1")), QStringLiteral(u"11-88"));
    // A ':' separator also gives a '-' in the key.
    EXPECT_EQ(Form1->SquareKey(QStringLiteral(u"h1:a8")), QStringLiteral(u"88-11"));
    EXPECT_EQ(Form1->SquareKey(QStringLiteral(u"f5:g6")), QStringLiteral(u"46-37"));
    EXPECT_TRUE(messages.records.isEmpty());
    // An empty string, a short text, a non-letter file, a file past h and an upper-case letter all
    // give an empty key.
    for (const char16_t *bad : {u"", u"e2-e", u"e2", u"ex-e4", u"i2-e4", u"E2-e4"})
        EXPECT_EQ(Form1->SquareKey(QString::fromUtf16(bad)), QString());
    // Each of the six bad inputs shows the "not possible" box once.
    EXPECT_EQ(messages.texts(), QStringList(6, NotNow));
}

// One judging row: the position, the line, the user's drags, the expected messages and the end
// state.
struct LineCase
{
    const char *name;
    const char16_t *position;
    const char16_t *line;
    std::vector<std::pair<const char *, const char *>> moves; // the user's drags
    QStringList messages;
    bool finished;
    int solved;
    int attempts;
    // linePos is the expected LinePos, a 1-based position in the line; 1, 7 and 13 are the starts
    // of the first, second and third tokens.
    int linePos;
};

TEST_F(JudgingTest, LinesOfOneTwoAndThreeTokens)
{
    // Trailing blanks must not change the outcome, and ':' and '-' tokens match either kind of
    // move. A line ending on a reply leaves no move to guess, so the next drag gets NotNow and
    // then Wrong.
    const LineCase cases[] = {
        {"one token, right", StartText, u"e2-e4", {{"e2", "e4"}}, {Solved}, true, 1, 1, 1},
        {"one token, trailing blank", StartText, u"e2-e4 ", {{"e2", "e4"}}, {Solved}, true, 1, 1, 1},
        {"one token, wrong", StartText, u"e2-e4", {{"e2", "e3"}}, {Wrong}, true, 0, 1, 1},
        {"three tokens, first move", StartText, u"e2-e4 e7-e5 g1-f3", {{"e2", "e4"}}, {Guessed}, false, 0, 0, 13},
        {"three tokens, solved", StartText, u"e2-e4 e7-e5 g1-f3", {{"e2", "e4"}, {"g1", "f3"}},
         {Guessed, Solved}, true, 1, 1, 13},
        {"three tokens, trailing blank", StartText, u"e2-e4 e7-e5 g1-f3 ", {{"e2", "e4"}, {"g1", "f3"}},
         {Guessed, Solved}, true, 1, 1, 13},
        {"three tokens, wrong first", StartText, u"e2-e4 e7-e5 g1-f3", {{"d2", "d4"}}, {Wrong}, true, 0, 1, 7},
        {"ends with a reply", StartText, u"e2-e4 e7-e5", {{"e2", "e4"}}, {Guessed}, false, 0, 0, 13},
        {"ends with a reply, next move", StartText, u"e2-e4 e7-e5", {{"e2", "e4"}, {"g1", "f3"}},
         {Guessed, NotNow, Wrong}, true, 0, 1, 13},
        {"':' token matched by a plain move", StartText, u"e2:e4", {{"e2", "e4"}}, {Solved}, true, 1, 1, 1},
        {"capture matches a '-' token", u"4k3/8/8/8/8/5p2/8/4K1N1", u"g1-f3", {{"g1", "f3"}}, {Solved}, true, 1, 1, 1},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Counters and messages are reset per row because all rows share one board.
        Form1->AttemptCount = 0;
        Form1->SolvedCount = 0;
        messages.clear();
        setUpLine(QString::fromUtf16(c.position), QString::fromUtf16(c.line));
        for (const auto &[from, to] : c.moves)
            drag(from, to);
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_EQ(Form1->TaskFinished, c.finished);
        EXPECT_EQ(Form1->SolvedCount, c.solved);
        EXPECT_EQ(Form1->AttemptCount, c.attempts);
        EXPECT_EQ(Form1->LinePos, c.linePos);
        // The clock runs only while the task is still open.
        EXPECT_EQ(Form1->Timer2->isActive(), !c.finished);
    }
}

TEST_F(JudgingTest, TheReplyComesOnlyAfterTheVerdictIsClosed)
{
    setUpLine(Start, QStringLiteral(u"e2-e4 e7-e5 g1-f3"));
    bool replyBeforeBox = true;
    // The hook fires while the verdict box is shown; e5 must still be empty at that moment.
    messages.onMessage = [&](const MessageRecord &) { replyBeforeBox = pieceOn("e5") != nullptr; };
    drag("e2", "e4");
    EXPECT_FALSE(replyBeforeBox);
    ASSERT_NE(pieceOn("e5"), nullptr);
    EXPECT_EQ(Form1->FigureCode(pieceOn("e5")), QStringLiteral(u"bp"));
    // After the reply it is White's turn again.
    EXPECT_TRUE(Form1->WhiteToMove);
}

TEST_F(JudgingTest, AnEndingVerdictStopsTheClockBeforeItIsShown)
{
    // A time-out while the verdict is open must not end the task a second time.
    for (const auto &[from, to] : {std::pair{"e2", "e4"}, std::pair{"d2", "d4"}}) {
        Form1->AttemptCount = 0;
        setUpLine(Start, QStringLiteral(u"e2-e4"));
        bool clockRan = true;
        // The clock state is read from inside the box, so a time-out at that moment could not end
        // the task again.
        messages.onMessage = [&](const MessageRecord &) { clockRan = Form1->Timer2->isActive(); };
        drag(from, to);
        EXPECT_FALSE(clockRan) << from << to;
        EXPECT_EQ(Form1->AttemptCount, 1);
    }
}

TEST_F(JudgingTest, ATimeOutWhileTheGuessIsOpenCountsOnceAndTheReplyStillComes)
{
    setUpLine(Start, QStringLiteral(u"e2-e4 e7-e5 g1-f3"));
    // Minutes 0 and seconds 1 leave one second on the clock, so the next real tick times the task
    // out.
    Form1->Label1->setText(QStringLiteral(u"0"));
    Form1->Label5->setText(QStringLiteral(u"1"));
    bool timedOut = false;
    bool replyWhileOpen = true;
    messages.onMessage = [&](const MessageRecord &record) {
        if (record.text != Guessed)
            return;
        // The box stays open while the clock's real timer runs the last second out.
        timedOut = QTest::qWaitFor([&] { return messages.records.size() == 2; }, 3000);
        replyWhileOpen = pieceOn("e5") != nullptr;
    };
    drag("e2", "e4");
    ASSERT_TRUE(timedOut);
    EXPECT_FALSE(replyWhileOpen);
    EXPECT_EQ(messages.texts(), QStringList({Guessed, TimeOut}));
    EXPECT_EQ(Form1->AttemptCount, 1);
    EXPECT_EQ(Form1->SolvedCount, 0);
    EXPECT_TRUE(Form1->TaskFinished);
    EXPECT_FALSE(Form1->Timer2->isActive());
    // The reply is played once the box is closed, and the line moves on past it.
    EXPECT_EQ(Form1->FigureCode(pieceOn("e5")), QStringLiteral(u"bp"));
    // e7 is empty, so the reply moved the black pawn rather than adding one.
    EXPECT_EQ(pieceOn("e7"), nullptr);
    EXPECT_EQ(Form1->LinePos, 13);
    EXPECT_TRUE(Form1->WhiteToMove);
    // The task is over: the user's next move is not judged.
    PictureBox *knight = pieceOn("g1");
    const QPoint before = knight->pos();
    drag("g1", "f3");
    // The knight stays put: a finished task refuses the drag without any message.
    EXPECT_EQ(knight->pos(), before);
    EXPECT_EQ(messages.records.size(), 2);
    EXPECT_EQ(Form1->AttemptCount, 1);
}

TEST_F(JudgingTest, AWrongMoveStaysOnTheBoardAndNothingMovesAfterIt)
{
    // The line wants e4-e5, so the capture on d5 is judged wrong.
    setUpLine(QStringLiteral(u"4k3/8/8/3p4/4P3/8/8/4K3"), QStringLiteral(u"e4-e5 e8-d7 e5-e6"));
    drag("e4", "d5");
    EXPECT_EQ(messages.texts(), QStringList{Wrong});
    EXPECT_EQ(Form1->FigureCode(pieceOn("d5")), QStringLiteral(u"wp"));
    // Three pieces are left because the capture removed the black pawn even though the move was
    // wrong.
    EXPECT_EQ(Form1->Figures->size(), 3);
    // The task is over: a further drag moves nothing.
    Form1->WhiteToMove = true;
    PictureBox *king = pieceOn("e1");
    const QPoint before = king->pos();
    // Squares are 40 pixels apart, so this drags the king from e1 to e2.
    drag(king, QPoint(0, -40));
    EXPECT_EQ(king->pos(), before);
}

TEST_F(JudgingTest, RepliesFromEmptySquaresAndCapturesOfTheMovedPiece)
{
    // A plain reply from an empty square moves nothing and leaves the opponent to move.
    setUpLine(QStringLiteral(u"4k3/8/8/3p4/8/8/4P3/4K3"), QStringLiteral(u"e2-e4 c6-c5 e4-e5"));
    drag("e2", "e4");
    EXPECT_FALSE(Form1->WhiteToMove);
    // Four pieces remain: nothing was on c6 to move, and nothing was taken.
    EXPECT_EQ(Form1->Figures->size(), 4);

    // A capture from an empty square still takes the piece on its target, the user's included.
    messages.clear();
    setUpLine(QStringLiteral(u"4k3/8/8/3p4/8/8/4P3/4K3"), QStringLiteral(u"e2-e4 c6:e4 e1-e2"));
    drag("e2", "e4");
    EXPECT_EQ(pieceOn("e4"), nullptr);
    // The reply from empty c6 still took the white pawn that had just reached e4.
    EXPECT_EQ(Form1->Figures->size(), 3);

    // A reply that takes the piece just released: it leaves the list at once, its picture later.
    messages.clear();
    setUpLine(QStringLiteral(u"4k3/8/8/3p4/8/8/4P3/4K3"), QStringLiteral(u"e2-e4 d5:e4 e1-e2"));
    QPointer<PictureBox> pawn = pieceOn("e2");
    drag("e2", "e4");
    EXPECT_EQ(messages.texts(), QStringList{Guessed});
    EXPECT_EQ(Form1->FigureCode(pieceOn("e4")), QStringLiteral(u"bp"));
    // The taken pawn is out of the list at once, so it has no code, while its picture waits for
    // the deferred delete.
    EXPECT_EQ(Form1->FigureCode(pawn), QString());
    ASSERT_FALSE(pawn.isNull());
    EXPECT_FALSE(pawn->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pawn.isNull());
}

TEST_F(JudgingTest, MoveLineOnlyForTheProgramsMoves)
{
    // Counts the pure red pixels of the board picture, which is how the move lines show up.
    const auto redPixels = [] {
        int red = 0;
        const QImage board = Form1->Image1->picture().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < board.height(); ++y)
            for (int x = 0; x < board.width(); ++x)
                red += board.pixel(x, y) == qRgb(255, 0, 0);
        return red;
    };
    // With 0, no line may be drawn after the reply.
    ShowMoveLine = 0;
    setUpLine(Start, QStringLiteral(u"e2-e4 e7-e5 g1-f3"));
    drag("e2", "e4");
    EXPECT_EQ(redPixels(), 0);

    ShowMoveLine = 1;
    setUpLine(Start, QStringLiteral(u"e2-e4 e7-e5 g1-f3 b8-c6 f1-c4"));
    drag("e2", "e4");
    // With 1, the reply draws a line.
    const int afterReply = redPixels();
    EXPECT_GT(afterReply, 0);
    drag("g1", "f3");
    EXPECT_GT(redPixels(), 0);
    ShowMoveLine = 2;
    // With 2, no line follows the reply.
    setUpLine(Start, QStringLiteral(u"e2-e4 e7-e5 g1-f3"));
    drag("e2", "e4");
    EXPECT_EQ(redPixels(), 0);
    ShowMoveLine = 0;
}

TEST_F(JudgingTest, PlayOutWithMoveLinesDrawsEachTokensOwnLine)
{
    // A point on the board picture halfway between the centres of two squares' pieces.
    const auto between = [](const char *from, const char *to) {
        // 17,17 is the offset added to a piece's spot to reach its centre; subtracting the
        // picture's position turns window points into picture points.
        const QPoint centre(17, 17);
        const QPoint a = board_test::spot(board_test::sq(from)) + centre - Form1->Image1->pos();
        const QPoint b = board_test::spot(board_test::sq(to)) + centre - Form1->Image1->pos();
        return (a + b) / 2;
    };
    // Looks for red within two pixels of the point, which allows for the line's antialiasing and
    // rounding.
    const auto redNear = [](QPoint p) {
        const QImage board = Form1->Image1->picture().convertToFormat(QImage::Format_RGB32);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (board.pixel(p + QPoint(dx, dy)) == qRgb(255, 0, 0))
                    return true;
        return false;
    };
    const std::pair<const char *, const char *> tokens[] = {
        {"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}, {"f1", "c4"}};
    setUpLine(Start, QStringLiteral(u"e2-e4 e7-e5 g1-f3 b8:c6 f1-c4"));
    // The clock is stopped and the task marked finished, which is the state StartPlayOut is called
    // from here and in the next tests.
    Form1->Timer2->stop();
    Form1->TaskFinished = true;
    ShowMoveLine = 1;
    Form1->StartPlayOut();
    for (size_t tick = 0; tick < std::size(tokens); ++tick) {
        Form1->Timer1Timer();
        // The line of this token, white's and black's alike, and no other.
        for (size_t k = 0; k < std::size(tokens); ++k)
            EXPECT_EQ(redNear(between(tokens[k].first, tokens[k].second)), k == tick)
                << "tick " << tick + 1 << ", line of token " << k + 1;
    }
    EXPECT_FALSE(Form1->Timer1->isActive());
    ShowMoveLine = 0;
}

TEST_F(JudgingTest, PlayOutPlaysEveryTokenAndStopsOnTheLast)
{
    setUpLine(Start, QStringLiteral(u"e2-e4 e7-e5 g1-f3 b8-c6 f1-c4"));
    Form1->TaskFinished = true;
    MoveIntervalSec = 2;
    Form1->StartPlayOut();
    // The interval is MoveIntervalSec in milliseconds: 2 gives 2000.
    EXPECT_EQ(Form1->Timer1->interval(), 2000);
    EXPECT_TRUE(Form1->Timer1->isActive());
    for (int tick = 1; tick <= 5; ++tick) {
        Form1->Timer1Timer();
        // The timer stops itself on the tick that plays the fifth and last token.
        EXPECT_EQ(Form1->Timer1->isActive(), tick < 5) << tick;
    }
    EXPECT_NE(pieceOn("c4"), nullptr);
    EXPECT_NE(pieceOn("c6"), nullptr);
    EXPECT_TRUE(messages.records.isEmpty());

    // A tick past the end shows the message and moves nothing.
    Form1->Timer1->start();
    Form1->Timer1Timer();
    EXPECT_FALSE(Form1->Timer1->isActive());
    EXPECT_EQ(messages.texts(), QStringList{NotNow});
    EXPECT_EQ(Form1->LinePos, 37);
}

TEST_F(JudgingTest, PlayOutRealTimerFiresOncePerInterval)
{
    setUpLine(Start, QStringLiteral(u"e2-e4 e7-e5"));
    Form1->TaskFinished = true;
    MoveIntervalSec = 1;
    Form1->StartPlayOut();
    // The interval is shortened after StartPlayOut has set it, so the real timer plays both tokens
    // well within the two-second wait.
    Form1->Timer1->setInterval(10); // the tick itself is what matters here, not the second
    QTRY_VERIFY_WITH_TIMEOUT(!Form1->Timer1->isActive(), 2000);
    EXPECT_NE(pieceOn("e4"), nullptr);
    EXPECT_NE(pieceOn("e5"), nullptr);
    EXPECT_EQ(Form1->LinePos, 13);
}

TEST_F(JudgingTest, AReplyWithASemicolonCapturesLikeAColon)
{
    // The ';' in the reply g6;g5 must take the white pawn on g5, just as ':' would.
    setUpLine(QStringLiteral(u"4k3/8/6p1/8/6P1/8/8/4K3"), QStringLiteral(u"g4-g5 g6;g5 e1-e2"));
    drag("g4", "g5");
    EXPECT_EQ(Form1->FigureCode(pieceOn("g5")), QStringLiteral(u"bp"));
    EXPECT_EQ(Form1->Figures->size(), 3);
}

} // namespace
