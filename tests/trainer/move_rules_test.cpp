// Move input: pieces dragged with the mouse and released, each kind's rule, captures, drops off
// the board, stray releases and a reply that takes the piece just released.

#include "board_fixture.h"

#include <QPointer>
#include <ostream>

namespace board_test {
namespace {

// "Ke1 pd7" -> the placement field with a white king on e1 and a black pawn on d7.
QString placement(const char *pieces)
{
    // board[r][c] holds the letter for row r+1 and column c+1 of sq; rows run from rank 8, and a
    // null QChar marks an empty square.
    QChar board[8][8] = {};
    // Each item is a piece letter followed by a square, and its letter case picks the colour.
    for (const QString &piece : QString::fromLatin1(pieces).split(u' ', Qt::SkipEmptyParts)) {
        const Square s = sq(piece.mid(1).toLatin1().constData());
        board[s.row - 1][s.col - 1] = piece[0];
    }
    QString text;
    // Empty squares in a row collapse into counts: "Ke1 pd7" gives "8/3p4/8/8/8/8/8/4K3".
    for (int row = 0; row < 8; ++row) {
        int empty = 0;
        for (int col = 0; col < 8; ++col) {
            if (board[row][col].isNull()) {
                ++empty;
                continue;
            }
            // A pending run of empty squares is written before the piece that ends it.
            if (empty)
                text += QString::number(empty);
            empty = 0;
            text += board[row][col];
        }
        // Empty squares at the end of a row are written as a count.
        if (empty)
            text += QString::number(empty);
        if (row < 7)
            text += u'/';
    }
    return text;
}

// What a drag must lead to.
enum class Outcome {
    Moved,   // made, the side to move changes, the line judges it
    Refused, // back on its square, then "Данный ход не возможен"
    Silent,  // back on its square without a word
};

// One drag: the pieces as placement() reads them, the side to move, and the target square or a
// pixel offset.
struct MoveCase
{
    const char *what;
    const char *pieces;
    bool whiteToMove;
    const char *from;
    const char *to;     // a square, or nullptr: then the piece is dragged by offset
    QPoint offset = {}; // pixels right and down from where it stands
    Outcome outcome = Outcome::Moved;
};

// gtest prints a failing case by its label instead of dumping its bytes.
void PrintTo(const MoveCase &c, std::ostream *os)
{
    *os << c.what;
}

// Short names so the tables read as plain rows.
constexpr bool White = true;
constexpr bool Black = false;
constexpr Outcome Moved = Outcome::Moved;
constexpr Outcome Refused = Outcome::Refused;
constexpr Outcome Silent = Outcome::Silent;

class MoveRulesTest : public BoardFixture, public ::testing::WithParamInterface<MoveCase>
{
};

TEST_P(MoveRulesTest, DragAndRelease)
{
    const MoveCase &c = GetParam();
    // A square target makes the line that very move, so a made move ends solved. Offset drags get
    // h1-h2, which no table row plays.
    const QString token = c.to ? QString::fromLatin1(c.from) + u'-' + QString::fromLatin1(c.to) : QStringLiteral(u"h1-h2");
    setUpTask(placement(c.pieces), c.whiteToMove, token);

    // The list order and every position are noted, so the end checks can prove that only the mover
    // and a captured piece changed.
    QList<PictureBox *> before;
    QList<QPoint> positions;
    for (const TFigure *figure : *Form1->Figures) {
        before << figure->Image;
        positions << figure->Image->pos();
    }
    PictureBox *mover = pieceOn(c.from);
    ASSERT_NE(mover, nullptr);
    const QPoint home = spot(sq(c.from));
    // QPointer lets the test see the captured picture's deletion; offset drags have no target to
    // hold.
    QPointer<PictureBox> victim = c.to ? pieceOn(c.to) : nullptr;

    QList<QPoint> moverAtMessage;
    // Records where the mover stands when the refusal box appears.
    messages.onMessage = [&](const MessageRecord &r) {
        if (r.text == NotPossible)
            moverAtMessage << mover->pos();
    };

    if (c.to)
        drag(mover, c.to);
    else
        drag(mover, c.offset);

    // No outcome may leave a drag hanging.
    EXPECT_FALSE(Form1->Dragging);
    if (c.outcome == Outcome::Moved) {
        const Square target = sq(c.to);
        const Square from = sq(c.from);
        EXPECT_EQ(mover->pos(), spot(target));
        EXPECT_EQ(Form1->WhiteToMove, !c.whiteToMove);
        // LastMove is written as row and column digits like a square key: e1-e2 gives "81-71".
        EXPECT_EQ(Form1->LastMove, QStringLiteral(u"%1%2-%3%4").arg(from.row).arg(from.col).arg(target.row).arg(target.col));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(u"Вариант разыгран. Поздравляем")});
    } else {
        EXPECT_EQ(mover->pos(), home);
        EXPECT_EQ(Form1->WhiteToMove, c.whiteToMove);
        // A refused or silent drag leaves LastMove at "before", the value it had before the drag.
        EXPECT_EQ(Form1->LastMove, QStringLiteral(u"before"));
        if (c.outcome == Outcome::Refused) {
            EXPECT_EQ(messages.texts(), QStringList{NotPossible});
            EXPECT_EQ(moverAtMessage, QList<QPoint>{home}) << "the piece must be back before the message";
        } else {
            EXPECT_TRUE(messages.records.isEmpty());
        }
    }

    // Every other piece stays where it was and in its order; only a captured one leaves.
    const bool captured = c.outcome == Outcome::Moved && victim;
    QList<PictureBox *> expected, after;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (captured && before[i] == victim)
            continue;
        expected << before[i];
        if (before[i] != mover) {
            // Every other piece stays at its noted position.
            EXPECT_EQ(before[i]->pos(), positions[i]) << "entry " << i;
        }
    }
    for (const TFigure *figure : *Form1->Figures)
        after << figure->Image;
    // The list keeps its original order without the captured piece.
    EXPECT_EQ(after, expected);
    if (captured) {
        // The captured picture is hidden at once and deleted only by the deferred delete.
        EXPECT_TRUE(victim->isHidden());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(victim.isNull());
    } else if (victim) {
        EXPECT_TRUE(victim->isVisible());
    }
}

// A piece of the side not to move goes home wherever it lands; so does one dropped on its own square.
const MoveCase sideAndSquareCases[] = {
    {"black piece, white to move", "Ke1 ng8", White, "g8", "f6", {}, Silent},
    {"white piece, black to move", "Ng1 ke8", Black, "g1", "f3", {}, Silent},
    {"black piece dropped far outside the board", "Ke1 ng8", White, "g8", nullptr, {-3000, -3000}, Silent},
    {"white piece dropped below the board", "Ra1 ke8", Black, "a1", nullptr, {0, 400}, Silent},
    {"white piece taking, black to move", "Ra1 ra8", Black, "a1", "a8", {}, Silent},
    {"dropped inside its own square", "Ke1 Nd4", White, "d4", nullptr, {10, 12}, Silent},
    {"dropped at the top-left edge of its band", "Ke1 Nd4", White, "d4", nullptr, {-12, -15}, Silent},
    {"black piece set straight", "Ke1 bc8", Black, "c8", nullptr, {5, -5}, Silent},
};
INSTANTIATE_TEST_SUITE_P(SideAndSquare, MoveRulesTest, ::testing::ValuesIn(sideAndSquareCases));

// Castling is refused, and so is any step next to the enemy king; a step onto an attacked square
// is allowed, so the rules do not test for check.
const MoveCase kingCases[] = {
    {"one step", "Ke1 ke8", White, "e1", "e2"},
    {"diagonal step", "Ke1 ke8", White, "e1", "d2"},
    {"black king", "Ke1 ke8", Black, "e8", "f7"},
    {"two rows", "Ke1 ke8", White, "e1", "e3", {}, Refused},
    {"two columns, as castling", "Ke1 Rh1 ke8", White, "e1", "g1", {}, Refused},
    {"the rook beside it by its own rule", "Ke1 Rh1 ke8", White, "h1", "f1"},
    {"the rook not over the king", "Ke1 Rh1 ke8", White, "h1", "d1", {}, Refused},
    {"takes an enemy piece", "Ke1 nd2 ke8", White, "e1", "d2"},
    {"onto its own piece", "Ke1 Pd2 ke8", White, "e1", "d2", {}, Refused},
    {"onto the enemy king", "Ke4 ke5", White, "e4", "e5", {}, Refused},
    {"black king onto the white king", "Ke4 ke5", Black, "e5", "e4", {}, Refused},
    {"onto an attacked square", "Ke1 rd8 ka8", White, "e1", "d1"},
    {"off the board", "Ke1 ke8", White, "e1", nullptr, {0, 40}, Refused},
};
INSTANTIATE_TEST_SUITE_P(King, MoveRulesTest, ::testing::ValuesIn(kingCases));

// The knight jumps over pieces of both colours; from b1, {-80, -40} is two files left and one rank
// up, which is off the board past file a.
const MoveCase knightCases[] = {
    {"jumps over both colours", "Nb1 Pa2 Pb2 pc2 Pa1 pc1 Ke1 ke8", White, "b1", "c3"},
    {"jumps the other way", "Nb1 Pa2 Pb2 pc2 Pa1 pc1 Ke1 ke8", White, "b1", "a3"},
    {"two columns, one row", "Nd4", White, "d4", "f5"},
    {"takes", "Ng1 pf3", White, "g1", "f3"},
    {"black knight", "ng8", Black, "g8", "f6"},
    {"diagonal", "Ng1", White, "g1", "f2", {}, Refused},
    {"straight", "Ng1", White, "g1", "g3", {}, Refused},
    {"onto its own piece", "Ng1 Pf3", White, "g1", "f3", {}, Refused},
    {"onto the enemy king", "Ng1 kf3", White, "g1", "f3", {}, Refused},
    {"beyond file a", "Nb1", White, "b1", nullptr, {-80, -40}, Refused},
};
INSTANTIATE_TEST_SUITE_P(Knight, MoveRulesTest, ::testing::ValuesIn(knightCases));

// Any piece between the squares blocks the bishop, even when an enemy stands on the target beyond
// it.
const MoveCase bishopCases[] = {
    {"clear diagonal", "Bc1", White, "c1", "h6"},
    {"one step", "Bc1", White, "c1", "d2"},
    {"black bishop", "bf8", Black, "f8", "a3"},
    {"takes on the target", "Bc1 pg5", White, "c1", "g5"},
    {"own piece between", "Bc1 Pe3", White, "c1", "g5", {}, Refused},
    {"enemy piece between", "Bc1 pe3", White, "c1", "g5", {}, Refused},
    {"enemy beyond a blocker untouched", "Bc1 pe3 ph6", White, "c1", "h6", {}, Refused},
    {"not a diagonal", "Bc1", White, "c1", "c4", {}, Refused},
    {"onto the enemy king", "Bc1 kg5", White, "c1", "g5", {}, Refused},
    {"off the board", "Bc1", White, "c1", nullptr, {-80, 80}, Refused},
};
INSTANTIATE_TEST_SUITE_P(Bishop, MoveRulesTest, ::testing::ValuesIn(bishopCases));

// {0, -5000} drops the rook far above the window, not just past rank 8.
const MoveCase rookCases[] = {
    {"along the row", "Ra1 Kg1", White, "a1", "d1"},
    {"to the neighbouring square", "Ra1", White, "a1", "a2"},
    {"black rook along the file", "ra8", Black, "a8", "a1"},
    {"takes on the target", "Ra1 pa7", White, "a1", "a7"},
    {"own piece between", "Ra1 Pa4", White, "a1", "a8", {}, Refused},
    {"enemy piece between", "Ra1 pa4 ra8", White, "a1", "a8", {}, Refused},
    {"king between", "Ra1 Kd1", White, "a1", "h1", {}, Refused},
    {"onto its own piece", "Ra1 Pa5", White, "a1", "a5", {}, Refused},
    {"diagonal", "Ra1", White, "a1", "b2", {}, Refused},
    {"just left of the board", "Ra1", White, "a1", nullptr, {-80, 0}, Refused},
    {"far above the board", "Ra8 Kh1", White, "a8", nullptr, {0, -5000}, Refused},
};
INSTANTIATE_TEST_SUITE_P(Rook, MoveRulesTest, ::testing::ValuesIn(rookCases));

// The queen follows lines and diagonals only, and any blocker, its own king included, stops it.
const MoveCase queenCases[] = {
    {"clear diagonal", "Qd1 Ke1", White, "d1", "h5"},
    {"clear file", "Qd1", White, "d1", "d7"},
    {"takes along the row", "Qd1 ph1 Ka1", White, "d1", "h1"},
    {"diagonal blocked", "Qd1 Pe2", White, "d1", "h5", {}, Refused},
    {"file blocked by an enemy", "Qd1 pd4", White, "d1", "d8", {}, Refused},
    {"row blocked by the own king", "Qd1 Ke1", White, "d1", "h1", {}, Refused},
    {"like a knight", "Qd1", White, "d1", "e3", {}, Refused},
    {"neither line nor diagonal", "Qd1", White, "d1", "e4", {}, Refused},
    {"off the board on a diagonal", "Qh1", White, "h1", nullptr, {40, 40}, Refused},
};
INSTANTIATE_TEST_SUITE_P(Queen, MoveRulesTest, ::testing::ValuesIn(queenCases));

// The double step needs the start row and both squares clear. A pawn captures only diagonally
// forward, en passant is refused, and off-board drags past the last row are refused.
const MoveCase pawnCases[] = {
    {"white step from the start row", "Pe2", White, "e2", "e3"},
    {"white double step", "Pe2", White, "e2", "e4"},
    {"white step from another row", "Pe4", White, "e4", "e5"},
    {"white takes diagonally forward", "Pe4 pd5", White, "e4", "d5"},
    {"white reaches the last row", "Pa7", White, "a7", "a8"},
    {"white double step over a piece", "Pe2 ne3", White, "e2", "e4", {}, Refused},
    {"white double step onto a piece", "Pe2 ne4", White, "e2", "e4", {}, Refused},
    {"white double step from another row", "Pe3", White, "e3", "e5", {}, Refused},
    {"white three rows", "Pe2", White, "e2", "e5", {}, Refused},
    {"white step onto an enemy", "Pe2 pe3", White, "e2", "e3", {}, Refused},
    {"white step onto its own piece", "Pe2 Ne3", White, "e2", "e3", {}, Refused},
    {"white backwards", "Pe4", White, "e4", "e3", {}, Refused},
    {"white sideways", "Pe4", White, "e4", "f4", {}, Refused},
    {"white diagonal onto empty, as en passant", "Pe5 pd5", White, "e5", "d6", {}, Refused},
    {"white diagonal onto its own piece", "Pe4 Nd5", White, "e4", "d5", {}, Refused},
    {"white diagonal backwards onto an enemy", "Pe4 pd3", White, "e4", "d3", {}, Refused},
    {"white diagonal onto the enemy king", "Pe4 kd5", White, "e4", "d5", {}, Refused},
    {"white past the last row", "Pa8", White, "a8", nullptr, {0, -40}, Refused},
    {"black step from the start row", "pd7", Black, "d7", "d6"},
    {"black double step", "pd7", Black, "d7", "d5"},
    {"black takes diagonally forward", "pd7 Ne6", Black, "d7", "e6"},
    {"black double step from another row", "pd6", Black, "d6", "d4", {}, Refused},
    {"black backwards", "pd6", Black, "d6", "d7", {}, Refused},
    {"black step onto an enemy", "pd7 Nd6", Black, "d7", "d6", {}, Refused},
    {"black diagonal onto its own piece", "pd7 ne6", Black, "d7", "e6", {}, Refused},
    {"black past the last row", "pd1", Black, "d1", nullptr, {0, 40}, Refused},
};
INSTANTIATE_TEST_SUITE_P(Pawn, MoveRulesTest, ::testing::ValuesIn(pawnCases));

using MoveInputTest = BoardFixture;

TEST_F(MoveInputTest, PawnOnTheLastRowStaysAPawn)
{
    // The line's third token a8-a7 would only match a backward pawn move, which must be refused.
    setUpTask(placement("Pa7 Ke1"), White, QStringLiteral(u"a7-a8 h8-h7 a8-a7"));
    PictureBox *pawn = pieceOn("a7");
    drag(pawn, "a8");
    ASSERT_EQ(pawn->pos(), spot(sq("a8")));
    // A pawn on the last row stays a pawn: no promotion.
    EXPECT_EQ(Form1->FigureCode(pawn), QStringLiteral(u"wp"));

    // The move passed the turn to Black, so White is set to move again to reach the rule check.
    Form1->WhiteToMove = true;
    messages.clear();
    drag(pawn, "a7");
    EXPECT_EQ(pawn->pos(), spot(sq("a8")));
    EXPECT_EQ(messages.texts(), QStringList{NotPossible});
}

// One OccupySquare row: the colour passed, the square, the answer expected and whether a piece is
// removed.
struct OccupyCase
{
    const char *what;
    const char *colour;
    const char *square;
    bool answer;
    bool removed;
};

TEST_F(MoveInputTest, OccupySquareWithTheEmptyColourTakesAnyPieceButAKing)
{
    // An empty colour takes any non-king piece, while kings block it; "w" refuses its own piece
    // and "b" takes an enemy one. An empty square answers true and removes nothing.
    const OccupyCase cases[] = {
        {"white knight", "", "d4", true, true},  {"black knight", "", "e4", true, true},
        {"white king", "", "a1", false, false},  {"black king", "", "a8", false, false},
        {"empty square", "", "h5", true, false}, {"own piece", "w", "d4", false, false},
        {"enemy piece", "b", "d4", true, true},
    };
    for (const OccupyCase &c : cases) {
        // The board is rebuilt for each row, so a removal never carries over.
        Form1->ClearFigures();
        Form1->PlaceFigures(placement("Ka1 ka8 Nd4 ne4"));
        QPointer<PictureBox> target = pieceOn(c.square);
        const Square s = sq(c.square);
        EXPECT_EQ(Form1->OccupySquare(nullptr, QString::fromLatin1(c.colour), s.row, s.col), c.answer) << c.what;
        // The starting four pieces lose one only on removal.
        EXPECT_EQ(Form1->Figures->size(), c.removed ? 3 : 4) << c.what;
        if (target) {
            EXPECT_EQ(Form1->FigureCode(target).isEmpty(), c.removed) << c.what;
        }
    }

    // On a shared square the king still blocks, yet the first piece that is not a king is taken.
    Form1->ClearFigures();
    Form1->AddFigure(Form1->Image3, 5, 5, QStringLiteral(u"wk"));
    Form1->AddFigure(Form1->Image12, 5, 5, QStringLiteral(u"bn"));
    Form1->AddFigure(Form1->Image6, 5, 5, QStringLiteral(u"wb"));
    // The king on the shared square does not make the answer false here; the knight, the first
    // non-king in the list, is taken.
    EXPECT_TRUE(Form1->OccupySquare(nullptr, QString(), 5, 5));
    ASSERT_EQ(Form1->Figures->size(), 2);
    EXPECT_EQ(Form1->Figures->at(0)->Code, QStringLiteral(u"wk"));
    EXPECT_EQ(Form1->Figures->at(1)->Code, QStringLiteral(u"wb"));

    // The mover never takes itself.
    Form1->ClearFigures();
    Form1->PlaceFigures(placement("Nd4"));
    PictureBox *knight = pieceOn("d4");
    // Row 5 and column 4 is d4, the knight's own square; with the knight as mover it is not taken.
    EXPECT_TRUE(Form1->OccupySquare(knight, QString(), 5, 4));
    EXPECT_EQ(Form1->Figures->size(), 1);
}

TEST_F(MoveInputTest, AnyButtonReleasedAnywhereNeverCrashes)
{
    setUpTask(placement("Ke1 Nd4 ke8"), White);
    PictureBox *knight = pieceOn("d4");
    // Each row presses one button on the knight and releases a button at a far point, often a
    // different button.
    const struct
    {
        Qt::MouseButton press, release;
        QPoint at;
    } releases[] = {
        {Qt::RightButton, Qt::RightButton, {100000, 100000}},
        {Qt::MiddleButton, Qt::MiddleButton, {-100000, -100000}},
        {Qt::LeftButton, Qt::RightButton, {-5000, 3}},
        {Qt::LeftButton, Qt::MiddleButton, {0, 0}},
        {Qt::LeftButton, Qt::LeftButton, {40000, -1}},
    };
    for (const auto &r : releases) {
        // (3, 3) is a grip point inside the knight's picture.
        QTest::mousePress(knight, r.press, {}, QPoint(3, 3));
        QTest::mouseRelease(knight, r.release, {}, r.at);
        // Another stray release of the same button finds no drag and the piece at home.
        QTest::mouseRelease(knight, r.release, {}, r.at);
        // The release of another button is no part of the drag; its own button ends it.
        if (r.release != r.press)
            QTest::mouseRelease(knight, r.press, {}, r.at);
        EXPECT_EQ(knight->pos(), spot(sq("d4")));
        EXPECT_FALSE(Form1->Dragging);
    }
    EXPECT_TRUE(messages.records.isEmpty());
    EXPECT_TRUE(Form1->WhiteToMove);

    // Dragged with the right button: the move is judged all the same.
    drag(knight, QPoint(80, -40), Qt::RightButton);
    EXPECT_EQ(knight->pos(), spot(sq("f5")));
    EXPECT_FALSE(Form1->WhiteToMove);

    // And after a drag far out of the window, the piece comes back with the message.
    Form1->WhiteToMove = true;
    // The earlier move may have closed the task, so it is reopened to have this drag judged.
    Form1->TaskFinished = false;
    messages.clear();
    // Released far outside the window, the knight returns to f5 with the refusal.
    drag(knight, QPoint(-100000, 100000), Qt::MiddleButton);
    EXPECT_EQ(knight->pos(), spot(sq("f5")));
    EXPECT_EQ(messages.texts(), QStringList{NotPossible});
}

TEST_F(MoveInputTest, AnotherButtonDuringADragIsNoPartOfIt)
{
    // One row: the drag, a second button pressed during it, and which button is let go first.
    const struct
    {
        const char *what;
        const char *pieces;
        bool whiteToMove;
        const char *from, *to;
        Qt::MouseButton chord;
        bool ownButtonFirst; // the button that began the drag is let go before the other one
        const char *endsOn;
        QStringList texts;
    } chords[] = {
        {"a black pawn a6 to h2", "pa6 Ke1 ke8", Black, "a6", "h2", Qt::RightButton, false, "a6", {NotPossible}},
        {"White's pawn while Black is to move", "Pe7 Ke1 ke8", Black, "e7", "c5", Qt::RightButton, false, "e7", {}},
        {"a knight's move", "Nd4 Ke1 ke8", White, "d4", "f5", Qt::MiddleButton, false, "f5",
         {QStringLiteral(u"Вариант разыгран. Поздравляем")}},
        {"a knight's move, its own button let go first", "Nd4 Ke1 ke8", White, "d4", "f5", Qt::RightButton, true, "f5",
         {QStringLiteral(u"Вариант разыгран. Поздравляем")}},
    };
    const QPoint grip(12, 14);
    for (const auto &c : chords) {
        setUpTask(placement(c.pieces), c.whiteToMove, QString::fromLatin1(c.from) + u'-' + QString::fromLatin1(c.to));
        messages.clear();
        PictureBox *piece = pieceOn(c.from);
        ASSERT_NE(piece, nullptr) << c.what;
        QTest::mousePress(piece, Qt::LeftButton, {}, grip);
        // The move is relative to the grip, so the piece ends over the target square.
        QTest::mouseMove(piece, grip + spot(sq(c.to)) - spot(sq(c.from)));
        QTest::mousePress(piece, c.chord, {}, grip);
        EXPECT_TRUE(Form1->Dragging) << c.what;
        // The drag still comes from the start square after the second button is pressed.
        EXPECT_EQ((Square{Form1->FromRow, Form1->FromCol}), sq(c.from)) << c.what;
        if (c.ownButtonFirst) {
            QTest::mouseRelease(piece, Qt::LeftButton, {}, grip);
            QTest::mouseRelease(piece, c.chord, {}, grip);
        } else {
            // Releasing the other button does not end the drag: the piece still hangs over the
            // target and nothing is judged.
            QTest::mouseRelease(piece, c.chord, {}, grip);
            EXPECT_TRUE(Form1->Dragging) << c.what;
            EXPECT_EQ(piece->pos(), spot(sq(c.to))) << c.what;
            EXPECT_TRUE(messages.records.isEmpty()) << c.what;
            // Only the release of the button that began the drag ends it and has the move judged.
            QTest::mouseRelease(piece, Qt::LeftButton, {}, grip);
        }
        EXPECT_FALSE(Form1->Dragging) << c.what;
        EXPECT_EQ(piece->pos(), spot(sq(c.endsOn))) << c.what;
        EXPECT_EQ(messages.texts(), c.texts) << c.what;
    }
}

TEST_F(MoveInputTest, ReplyTakingTheReleasedPieceRemovesItSafely)
{
    // The reply d5:e4 takes the pawn the user has just released on e4.
    setUpTask(placement("Pe2 pd5 Ke1 ke8"), White, QStringLiteral(u"e2-e4 d5:e4 e1-e2"));
    QPointer<PictureBox> pawn = pieceOn("e2");
    PictureBox *blackPawn = pieceOn("d5");

    drag(pawn, "e4");

    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(u"Вы угадали ход")});
    ASSERT_FALSE(pawn.isNull());
    EXPECT_TRUE(pawn->isHidden());
    EXPECT_TRUE(Form1->FigureCode(pawn).isEmpty());
    EXPECT_EQ(Form1->Figures->size(), 3);
    // Row 5 and column 5 is e4, now the black pawn's square.
    EXPECT_EQ(Form1->FigureAt(5, 5), blackPawn);
    EXPECT_TRUE(Form1->WhiteToMove);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pawn.isNull());
    EXPECT_EQ(Form1->FigureAt(5, 5), blackPawn);
}

TEST_F(MoveInputTest, FailureInTheReplyReachesTheErrorReport)
{
    // A reply that names no square fails inside the release; the program reports it and goes on.
    setUpTask(placement("Pe2 pd5 Ke1 ke8"), White, QStringLiteral(u"e2-e4 x9-e4 e1-e2"));
    PictureBox *pawn = pieceOn("e2");

    drag(pawn, "e4");

    // The guessed box comes first, then one exception report.
    ASSERT_EQ(messages.records.size(), 2);
    EXPECT_EQ(messages.records[0].text, QStringLiteral(u"Вы угадали ход"));
    EXPECT_EQ(messages.records[1].kind, MessageKind::Exception);
    EXPECT_EQ(pawn->pos(), spot(sq("e4")));
    // The failed reply moved and took nothing, so all four pieces remain and the drag has ended.
    EXPECT_EQ(Form1->Figures->size(), 4);
    EXPECT_FALSE(Form1->Dragging);
}

} // namespace
} // namespace board_test
