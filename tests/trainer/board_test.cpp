// The board: squares to pixels and back, laying out a position, the square queries, moving a
// piece, the move line and a press while the task is over.

#include "board_fixture.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QRect>

namespace board_test {
namespace {

using BoardTest = BoardFixture;

TEST_F(BoardTest, EverySquareReadsBackAsItselfAfterAddingAndMoving)
{
    PictureBox *walker = nullptr;
    for (qint32 row = 1; row <= 8; ++row) {
        for (qint32 col = 1; col <= 8; ++col) {
            Form1->ClearFigures();
            // AddFigure appends to Figures, so last() is the picture just added; its row and
            // column come before its code.
            Form1->AddFigure(Form1->Image9, row, col, QStringLiteral(u"wq"));
            PictureBox *piece = Form1->Figures->last()->Image;
            EXPECT_EQ(piece->pos(), spot({row, col})) << row << ' ' << col;
            EXPECT_EQ(squareOf(piece), (Square{row, col})) << row << ' ' << col;
            EXPECT_EQ(Form1->FigureAt(col, row), piece) << row << ' ' << col;
        }
    }
    Form1->ClearFigures();
    Form1->AddFigure(Form1->Image12, 1, 1, QStringLiteral(u"bn"));
    walker = Form1->Figures->first()->Image;
    for (qint32 row = 1; row <= 8; ++row) {
        for (qint32 col = 1; col <= 8; ++col) {
            // The trailing 1, 1 are the source row and column, which only go into the recorded
            // key; the walker goes to the target square wherever it stood.
            Form1->MoveFigure(walker, row, col, 1, 1);
            EXPECT_EQ(walker->pos(), spot({row, col})) << row << ' ' << col;
            EXPECT_EQ(Form1->FigureAt(col, row), walker) << row << ' ' << col;
        }
    }
}

// A piece added on from is moved by shift pixels, and the read-back must then give reads.
struct ShiftCase
{
    const char *what;
    Square from;
    QPoint shift; // pixels right and down
    Square reads;
};

// The read-back divides by 39 while squares are 40 apart, so the bands are not the squares.
const ShiftCase shiftCases[] = {
    {"row 1, 27 px down", {1, 3}, {0, 27}, {1, 3}},
    {"row 1, 28 px down", {1, 3}, {0, 28}, {2, 3}},
    {"row 8, 20 px up", {8, 3}, {0, -20}, {7, 3}},
    {"column 8, 17 px left", {4, 8}, {-17, 0}, {4, 7}},
    {"column 8, 16 px left", {4, 8}, {-16, 0}, {4, 8}},
    {"corner 23 px below the board's top", {1, 3}, {0, 23 - 35}, {0, 3}},
    {"corner 24 px below the board's top", {1, 3}, {0, 24 - 35}, {1, 3}},
    {"corner on the board's top edge", {1, 3}, {0, -35}, {0, 3}},
    {"corner 53 px above the board", {1, 3}, {0, -53 - 35}, {0, 3}},
    {"corner 54 px above the board", {1, 3}, {0, -54 - 35}, {-1, 3}},
    {"far above the board", {1, 3}, {0, -500}, {(-500 + 35 + 15) / 39, 3}},
    {"corner 52 px left of the board", {5, 1}, {-52 - 34, 0}, {5, 0}},
    {"corner 53 px left of the board", {5, 1}, {-53 - 34, 0}, {5, -1}},
    {"below the eighth band", {8, 8}, {0, 40}, {9, 8}},
};

TEST_F(BoardTest, ShiftedPiecesReadBackByTheirBands)
{
    for (const ShiftCase &c : shiftCases) {
        Form1->ClearFigures();
        Form1->AddFigure(Form1->Image10, c.from.row, c.from.col, QStringLiteral(u"wr"));
        PictureBox *piece = Form1->Figures->last()->Image;
        // With its top at y, the expected rows equal (y − 17) / 39 cut toward zero. Row 1 sits at
        // y 67, so 27 px down gives 77 / 39 = 1 and 28 px down gives 78 / 39 = 2.
        piece->move(piece->pos() + c.shift);
        // Cutting toward zero widens band 0: at 53 px above the board y is −21 and (−21 − 17) / 39
        // = 0, while 54 px gives −39 / 39 = −1. Columns match (x − 18) / 39, so column 8 at x 346
        // moved 17 left gives 311 / 39 = 7.
        EXPECT_EQ(squareOf(piece), c.reads) << c.what;
        // FigureAt must find the piece on the same band, even off the board at rows 0, −1, −11 and
        // 9 or at columns 0 and −1.
        EXPECT_EQ(Form1->FigureAt(c.reads.col, c.reads.row), piece) << c.what;
        // ColorAt with no piece to skip reports the colour on the square, which here is the white
        // rook's.
        EXPECT_EQ(Form1->ColorAt(nullptr, c.reads.row, c.reads.col), QStringLiteral(u"w")) << c.what;
    }
}

const QString StartPosition = QStringLiteral(u"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");

void expectStartPosition(const char *what)
{
    // There is one letter per list entry, in the order the placement text gives them, rank 8
    // first. Upper case is white, so entry 28, 'K', must be code wk on row 8, column 5.
    const QString letters = QStringLiteral(u"rnbqkbnrppppppppPPPPPPPPRNBQKBNR");
    const qint32 rows[] = {1, 2, 7, 8};
    ASSERT_EQ(Form1->Figures->size(), 32) << what;
    for (qsizetype i = 0; i < 32; ++i) {
        const TFigure *figure = Form1->Figures->at(i);
        const QChar letter = letters[i];
        const QString code = (letter.isUpper() ? QStringLiteral(u"w") : QStringLiteral(u"b")) + letter.toLower();
        // Entries come in blocks of eight, one block per occupied rank: i / 8 picks the row from
        // rows and i % 8 + 1 gives the column.
        const Square expected{rows[i / 8], qint32(i % 8) + 1};
        EXPECT_EQ(figure->Code, code) << what << " entry " << i;
        EXPECT_EQ(figure->Image->pos(), spot(expected)) << what << " entry " << i;
        EXPECT_TRUE(figure->Image->isVisible()) << what << " entry " << i;
    }
    // Column 5, row 1 is e8, and spot gives x 66 + 4 × 40 = 226 and y 67, as checked below.
    PictureBox *blackKing = Form1->FigureAt(5, 1);
    ASSERT_NE(blackKing, nullptr) << what;
    EXPECT_EQ(Form1->FigureCode(blackKing), QStringLiteral(u"bk")) << what;
    EXPECT_EQ(blackKing->y(), 67) << what;
    EXPECT_EQ(blackKing->x(), 226) << what;
    EXPECT_EQ(blackKing->parentWidget(), Form1->ScrollBox1) << what;
    // Each piece is a child of the scroll box and is sized like its template; Image2 is the black
    // king's template.
    EXPECT_EQ(blackKing->size(), Form1->Image2->size()) << what;
}

TEST_F(BoardTest, StartPositionLaysOutThirtyTwoPiecesInListOrder)
{
    Form1->ClearFigures();
    Form1->PlaceFigures(StartPosition);
    expectStartPosition("placement alone");

    Form1->ClearFigures();
    // None of the characters after the placement is a piece letter, so the same 32 pieces result.
    Form1->PlaceFigures(StartPosition + QStringLiteral(u" w - - 0 9"));
    expectStartPosition("with the further fields");
}

struct PlacedPiece
{
    const char *code;
    Square square;
};

struct PlacementCase
{
    const char *what;
    QString text;
    std::vector<PlacedPiece> pieces; // in list order
};

// The square counter alone decides where a letter goes; everything else is skipped.
const PlacementCase placementCases[] = {
    {"empty", QString(), {}},
    {"one letter", QStringLiteral(u"k"), {{"bk", {1, 1}}}},
    {"fewer than 64 squares", QStringLiteral(u"4k3/8/8/K"), {{"bk", {1, 5}}, {"wk", {4, 1}}}},
    {"ranks not separated", QStringLiteral(u"7kK"), {{"bk", {1, 8}}, {"wk", {2, 1}}}},
    {"more than 64 squares", QStringLiteral(u"8/8/8/8/8/8/8/8/p1P"), {{"bp", {9, 1}}, {"wp", {9, 3}}}},
    {"far past the board", QStringLiteral(u"88888888888q"), {{"bq", {12, 1}}}},
    {"other letters, 0 and 9", QStringLiteral(u"x0k9Z/ 2Q-e"), {{"bk", {1, 1}}, {"wq", {1, 4}}}},
    {"other alphabets", QStringLiteral(u"кКR♔"), {{"wr", {1, 1}}}},
    {"only separators", QStringLiteral(u"////  09"), {}},
    {"every letter", QStringLiteral(u"KQRBNPkqrbnp"),
     {{"wk", {1, 1}}, {"wq", {1, 2}}, {"wr", {1, 3}}, {"wb", {1, 4}}, {"wn", {1, 5}}, {"wp", {1, 6}},
      {"bk", {1, 7}}, {"bq", {1, 8}}, {"br", {2, 1}}, {"bb", {2, 2}}, {"bn", {2, 3}}, {"bp", {2, 4}}}},
};

TEST_F(BoardTest, BadPositionTextsLayOutWhatTheCounterGives)
{
    for (const PlacementCase &c : placementCases) {
        Form1->ClearFigures();
        // In "7kK" the 7 skips squares 1 to 7, k lands on square 8 (row 1, column 8) and K lands
        // on square 9, which wraps to row 2, column 1 with no slash needed. In "88888888888q"
        // eleven 8s pass 88 squares, which puts q on row 12.
        Form1->PlaceFigures(c.text);
        ASSERT_EQ(Form1->Figures->size(), qsizetype(c.pieces.size())) << c.what;
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            const TFigure *figure = Form1->Figures->at(qsizetype(i));
            EXPECT_EQ(figure->Code, QString::fromLatin1(c.pieces[i].code)) << c.what << " entry " << i;
            EXPECT_EQ(figure->Image->pos(), spot(c.pieces[i].square)) << c.what << " entry " << i;
        }
    }
    // No position text, however malformed, raises a message box.
    EXPECT_TRUE(messages.records.isEmpty());
}

const struct
{
    char16_t letter;
    // This holds a pointer to member rather than to a picture, so each test reads the template
    // from the Form1 it has just created.
    PictureBox *TForm1::*templ;
} templates[] = {
    {u'K', &TForm1::Image3}, {u'Q', &TForm1::Image9},  {u'R', &TForm1::Image10}, {u'B', &TForm1::Image6},
    {u'N', &TForm1::Image13}, {u'P', &TForm1::Image4}, {u'k', &TForm1::Image2},  {u'q', &TForm1::Image8},
    {u'r', &TForm1::Image11}, {u'b', &TForm1::Image7}, {u'n', &TForm1::Image12}, {u'p', &TForm1::Image5},
};

TEST_F(BoardTest, EachPieceGetsTheTemplatePictureOfItsLetter)
{
    for (const auto &t : templates) {
        Form1->ClearFigures();
        // A text of a single letter places that piece on row 1, column 1.
        Form1->PlaceFigures(QString(QChar(t.letter)));
        const PictureBox *piece = Form1->Figures->first()->Image;
        const PictureBox *templ = Form1->*t.templ;
        EXPECT_EQ(piece->picture(), templ->picture()) << char(t.letter);
        EXPECT_TRUE(piece->transparent()) << char(t.letter);
        EXPECT_EQ(piece->size(), templ->picture().size()) << char(t.letter);
        // The bottom-left pixel's colour is see-through, so the square shows there.
        EXPECT_FALSE(piece->shownColor(0, piece->height() - 1).isValid()) << char(t.letter);
    }
}

TEST_F(BoardTest, EveryPieceIsDrawnInTheMiddleOfItsSquareInThePiecesColours)
{
    const QList<QColor> inks = {QColor(0, 0, 0), QColor(153, 153, 153), QColor(102, 102, 51)};
    // The board picture's square a8, in the scroll box.
    const QRect a8(Form1->Image1->pos() + QPoint(32, 32), QSize(40, 40));
    for (const auto &t : templates) {
        Form1->ClearFigures();
        Form1->PlaceFigures(QString(QChar(t.letter)));
        const PictureBox *piece = Form1->Figures->first()->Image;
        QRect drawn;
        for (int y = 0; y < piece->height(); ++y) {
            for (int x = 0; x < piece->width(); ++x) {
                const QColor shown = piece->shownColor(x, y);
                if (shown.isValid()) {
                    // Growing the rectangle by each visible pixel gives the bounding box of what
                    // is drawn, in the piece's own coordinates until it is translated.
                    drawn |= QRect(x, y, 1, 1);
                    EXPECT_TRUE(inks.contains(shown)) << char(t.letter) << " at " << x << ',' << y;
                }
            }
        }
        drawn.translate(piece->pos());
        // Doubled middles stay whole numbers; a piece an odd number of pixels wide or high is
        // off by half a pixel at best.
        EXPECT_NEAR(drawn.left() + drawn.right(), a8.left() + a8.right(), 1) << char(t.letter);
        EXPECT_NEAR(drawn.top() + drawn.bottom(), a8.top() + a8.bottom(), 1) << char(t.letter);
    }
}

TEST_F(BoardTest, TwoPiecesOnOneSquareReportTheLaterOne)
{
    Form1->ClearFigures();
    Form1->AddFigure(Form1->Image13, 4, 4, QStringLiteral(u"wn"));
    Form1->AddFigure(Form1->Image7, 4, 4, QStringLiteral(u"bb"));
    PictureBox *first = Form1->Figures->at(0)->Image;
    PictureBox *second = Form1->Figures->at(1)->Image;

    // Of two pieces on one square, FigureAt reports the one added later.
    EXPECT_EQ(Form1->FigureAt(4, 4), second);
    EXPECT_EQ(Form1->ColorAt(nullptr, 4, 4), QStringLiteral(u"b"));
    // ColorAt leaves out the piece passed first: asked with the knight it finds the black bishop,
    // and asked with the bishop it finds the white knight.
    EXPECT_EQ(Form1->ColorAt(first, 4, 4), QStringLiteral(u"b"));
    EXPECT_EQ(Form1->ColorAt(second, 4, 4), QStringLiteral(u"w"));
    // Each piece still has the other one on the square, so both get "nelza".
    EXPECT_EQ(Form1->CheckSquareFree(first, 4, 4), QStringLiteral(u"nelza"));
    EXPECT_EQ(Form1->CheckSquareFree(second, 4, 4), QStringLiteral(u"nelza"));
    EXPECT_EQ(Form1->FigureCode(first), QStringLiteral(u"wn"));
    EXPECT_EQ(Form1->FigureCode(second), QStringLiteral(u"bb"));
}

TEST_F(BoardTest, SquareQueriesOnEmptySquaresAndForeignPictures)
{
    Form1->ClearFigures();
    Form1->PlaceFigures(QStringLiteral(u"8/8/8/3N4/8/8/8/8"));
    PictureBox *knight = pieceOn("d5");
    ASSERT_NE(knight, nullptr);
    // Column 5, row 4 is e5, which is next to the knight on d5 at (4, 4) and is empty.
    EXPECT_EQ(Form1->FigureAt(5, 4), nullptr);
    EXPECT_EQ(Form1->ColorAt(nullptr, 4, 5), QStringLiteral(u"net"));
    // Row 4, column 4 is the knight's own square. Leaving the knight out makes it read "net", and
    // CheckSquareFree answers "mogno" for the knight but "nelza" when there is no piece to leave
    // out.
    EXPECT_EQ(Form1->ColorAt(knight, 4, 4), QStringLiteral(u"net"));
    EXPECT_EQ(Form1->CheckSquareFree(knight, 4, 4), QStringLiteral(u"mogno"));
    EXPECT_EQ(Form1->CheckSquareFree(nullptr, 4, 4), QStringLiteral(u"nelza"));
    // FigureCode knows only pieces in Figures, so a template picture or null gives an empty
    // string.
    EXPECT_EQ(Form1->FigureCode(Form1->Image13), QString());
    EXPECT_EQ(Form1->FigureCode(nullptr), QString());
}

TEST_F(BoardTest, MoveFigureMovesTogglesAndRecordsTheKey)
{
    Form1->ClearFigures();
    Form1->PlaceFigures(QStringLiteral(u"8/8/8/8/8/8/4P3/8"));
    PictureBox *pawn = pieceOn("e2");
    Form1->WhiteToMove = true;
    Form1->LastMove = QStringLiteral(u"before");

    // With no piece nothing happens: the pawn stays, the turn stays and the key keeps its old
    // value.
    Form1->MoveFigure(nullptr, 5, 5, 7, 5);
    EXPECT_TRUE(Form1->WhiteToMove);
    EXPECT_EQ(Form1->LastMove, QStringLiteral(u"before"));
    EXPECT_EQ(pawn->pos(), spot(sq("e2")));

    // The arguments are the piece, the target row and column, then the source row and column. The
    // key is source, hyphen, target, so e2 (7, 5) to e4 (5, 5) is "75-55".
    Form1->MoveFigure(pawn, 5, 5, 7, 5);
    EXPECT_FALSE(Form1->WhiteToMove);
    EXPECT_EQ(Form1->LastMove, QStringLiteral(u"75-55"));
    EXPECT_EQ(pawn->pos(), spot(sq("e4")));

    // The source is only written into the key, so zeros give "00-45", and the turn flips back to
    // white.
    Form1->MoveFigure(pawn, 4, 5, 0, 0);
    EXPECT_TRUE(Form1->WhiteToMove);
    EXPECT_EQ(Form1->LastMove, QStringLiteral(u"00-45"));
}

bool isRed(const QImage &image, QPoint p)
{
    return image.pixelColor(p) == QColor(255, 0, 0);
}

struct LineCase
{
    const char *move;
    qint32 fromCol, fromRow, toCol, toRow;
    // start and end are the line's two ends, in the board picture's own pixels.
    QPoint start, end;
};

const LineCase lineCases[] = {
    {"e2-e4", 5, 7, 5, 5, {211, 290}, {211, 222}},
    {"g8-f6", 7, 1, 6, 3, {291, 50}, {263, 118}},
};

TEST_F(BoardTest, MoveLineIsRedOnTheBoardAndRestoreClearsIt)
{
    // Image14 holds the untouched board; Image1 must start equal to it, and drawing must never
    // alter Image14.
    const QImage clean = Form1->Image14->picture().copy();
    ASSERT_EQ(Form1->Image1->picture().size(), QSize(385, 385));
    ASSERT_EQ(Form1->Image1->picture(), clean);

    const LineCase *previous = nullptr;
    for (const LineCase &c : lineCases) {
        Form1->DrawMoveLine(c.fromCol, c.fromRow, c.toCol, c.toRow);
        const QImage board = Form1->Image1->picture();
        for (int i = 0; i <= 8; ++i) {
            // These are nine evenly spaced points along the line. For e2-e4, point 4 has y = 290 +
            // (222 − 290) × 4 / 8 = 256, so it is (211, 256).
            const QPoint p = c.start + (c.end - c.start) * i / 8;
            // Each point must not be red on the clean board, so any red found there comes from the
            // line.
            EXPECT_FALSE(isRed(clean, p)) << c.move << " point " << i;
            EXPECT_TRUE(isRed(board, p)) << c.move << " point " << i;
        }
        // Only one line at a time: the previous one is gone.
        if (previous) {
            const QPoint middle = (previous->start + previous->end) / 2;
            EXPECT_FALSE(isRed(board, middle)) << c.move;
        }
        // A line, not a smear: well away from it the board is as it was.
        EXPECT_EQ(board.pixelColor(c.start + QPoint(20, 0)), clean.pixelColor(c.start + QPoint(20, 0))) << c.move;
        EXPECT_EQ(Form1->Image14->picture(), clean) << c.move;
        previous = &c;
    }

    Form1->RestoreBoard();
    EXPECT_EQ(Form1->Image1->picture(), clean);
    EXPECT_EQ(Form1->Image14->picture(), clean);

    // Laying out a position also clears a line.
    Form1->DrawMoveLine(5, 7, 5, 5);
    Form1->ClearFigures();
    Form1->PlaceFigures(StartPosition);
    EXPECT_EQ(Form1->Image1->picture(), clean);
}

TEST_F(BoardTest, PressWhileTaskFinishedBringsToFrontButDoesNotDrag)
{
    setUpTask(QStringLiteral(u"8/8/8/8/8/8/4P3/4K3"), true);
    Form1->TaskFinished = true;
    PictureBox *pawn = pieceOn("e2");
    // The pawn is not yet the scroll box's last child, which is the one drawn on top, so the check
    // after the drag can actually fail.
    ASSERT_NE(Form1->ScrollBox1->children().last(), pawn);

    // This presses, moves toward e4 and releases; with the task finished, only the raise to the
    // front takes effect.
    drag(pawn, "e4");

    EXPECT_EQ(Form1->ScrollBox1->children().last(), pawn);
    EXPECT_FALSE(Form1->Dragging);
    EXPECT_EQ(pawn->pos(), spot(sq("e2")));
    EXPECT_TRUE(Form1->WhiteToMove);
    EXPECT_EQ(Form1->LastMove, QStringLiteral(u"before"));
    EXPECT_TRUE(messages.records.isEmpty());
}

TEST_F(BoardTest, DragFollowsThePointerAndReleaseEndsIt)
{
    setUpTask(QStringLiteral(u"8/8/8/8/8/8/4P3/4K3"), true);
    PictureBox *king = pieceOn("e1");
    const QPoint grip(5, 6);
    QTest::mousePress(king, Qt::LeftButton, {}, grip);
    EXPECT_TRUE(Form1->Dragging);
    // The press records the source square: e1 is row 8, column 5.
    EXPECT_EQ(Form1->FromRow, 8);
    EXPECT_EQ(Form1->FromCol, 5);
    EXPECT_EQ(Form1->ScrollBox1->children().last(), king);

    QTest::mouseMove(king, grip + QPoint(-31, -45));
    // The piece keeps the pointer's grip, so it moves by the pointer's offset.
    EXPECT_EQ(king->pos(), spot(sq("e1")) + QPoint(-31, -45));

    QTest::mouseRelease(king, Qt::LeftButton, {}, grip);
    EXPECT_FALSE(Form1->Dragging);
    // Release snaps the piece to the square its corner reads back as. x 226 − 31 = 195 gives (195
    // − 18) / 39 = 4, and y 347 − 45 = 302 gives (302 − 17) / 39 = 7. That is d2, so the key is
    // "85-74".
    EXPECT_EQ(king->pos(), spot(sq("d2")));
    EXPECT_EQ(Form1->LastMove, QStringLiteral(u"85-74"));

    // Once released the piece no longer follows the pointer, even with a button still held.
    QMouseEvent after(QEvent::MouseMove, QPointF(grip + QPoint(50, 50)), QPointF(), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The move event is sent straight to the king and reports the left button held; the piece
    // stays put because the release already ended the drag.
    QApplication::sendEvent(king, &after);
    EXPECT_EQ(king->pos(), spot(sq("d2")));
}

} // namespace
} // namespace board_test
