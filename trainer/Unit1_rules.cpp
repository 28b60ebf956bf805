// Move input: what happens when the user lets go of a dragged piece, and the rule of each kind.

#include "Unit1.h"

#include "messages.h"
#include "picturebox.h"

#include <cstdlib>

namespace {

// The verdict strings of every rule check. CheckSquareFree returns the same literals, and answers
// are compared with these by value.
const QString Allowed = QStringLiteral(u"mogno");
const QString Forbidden = QStringLiteral(u"nelza");

// Gives -1, 0 or 1, so that checkSlide can step one square at a time towards the target along
// either axis.
qint32 sign(qint32 v)
{
    return (v > 0) - (v < 0);
}

} // namespace

void TForm1::FigureMouseUp(PictureBox *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers, qint32, qint32)
{
    // Only the release of the button that began the hold ends it.
    if (Sender != m_heldPiece || Button != m_heldButton)
        return;
    // The hold is cleared before any check, so every return path below leaves no piece held.
    m_heldPiece = nullptr;
    m_heldButton = Qt::NoButton;
    Dragging = false;
    qint32 row, col;
    // Reads the dropped square from where the drag left the picture. For example, a picture 70
    // pixels below the board's top reads as row (70 + 15) / 39 = 2.
    readBack(Sender, &row, &col);

    const QString code = FigureCode(Sender);
    const QString colour = code.left(1);
    // Only the code letter "b" moves on black's turn; any other letter is treated as white.
    const bool mayMove = colour == u"b" ? !WhiteToMove : WhiteToMove;
    // Dropping out of turn, or back on the from-square, snaps the piece back without a message.
    if (!mayMove || (row == FromRow && col == FromCol)) {
        placeOnSquare(Sender, FromRow, FromCol);
        return;
    }

    QString verdict = Forbidden;
    if (code == u"bk" || code == u"wk")
        verdict = CheckKingMove(Sender, row, col);
    else if (code == u"bb" || code == u"wb")
        verdict = CheckBishopMove(Sender, row, col);
    else if (code == u"br" || code == u"wr")
        verdict = CheckRookMove(Sender, row, col);
    else if (code == u"bq" || code == u"wq")
        verdict = CheckQueenMove(Sender, row, col);
    else if (code == u"bn" || code == u"wn")
        verdict = CheckKnightMove(Sender, row, col);
    else if (code == u"bp")
        verdict = CheckPawnMove(Sender, row, col, 1);
    else if (code == u"wp")
        verdict = CheckPawnMove(Sender, row, col, 2);
    else
        return; // not a piece of the board

    // The short-circuit order matters: OccupySquare may remove a captured piece, so it runs only
    // after the kind rule and the on-board check have passed.
    if (verdict == Allowed && CheckOnBoard(row, col) == Allowed && OccupySquare(Sender, colour, row, col)) {
        // MoveFigure flips the side to move and records LastMove as from and to, row then column.
        // Row 7 column 5 to row 5 column 5 gives "75-55", the form JudgeMove compares with the
        // solution.
        MoveFigure(Sender, row, col, FromRow, FromCol);
        JudgeMove();
        return;
    }
    placeOnSquare(Sender, FromRow, FromCol);
    ShowMessage(QStringLiteral(u"Данный ход не возможен"));
}

QString TForm1::CheckKingMove(PictureBox *, qint32 Row, qint32 Col) const
{
    // One step in any direction; a zero step never reaches here, because the caller snaps it back
    // first.
    return std::abs(Row - FromRow) <= 1 && std::abs(Col - FromCol) <= 1 ? Allowed : Forbidden;
}

QString TForm1::CheckKnightMove(PictureBox *, qint32 Row, qint32 Col) const
{
    const qint32 dr = std::abs(Row - FromRow);
    const qint32 dc = std::abs(Col - FromCol);
    // From row 1 column 2 to row 3 column 3: dr 2 and dc 1, so the move is allowed.
    return (dr == 2 && dc == 1) || (dr == 1 && dc == 2) ? Allowed : Forbidden;
}

// Walks the squares strictly between the from-square and the target; the target is not examined.
QString TForm1::checkSlide(PictureBox *piece, qint32 row, qint32 col) const
{
    const qint32 dr = row - FromRow;
    const qint32 dc = col - FromCol;
    // On a straight or diagonal line this is the square count. From (8,1) to (5,4), steps is 3,
    // and (7,2) and (6,3) are checked.
    const qint32 steps = std::max(std::abs(dr), std::abs(dc));
    for (qint32 i = 1; i < steps; ++i)
        if (CheckSquareFree(piece, FromRow + i * sign(dr), FromCol + i * sign(dc)) != Allowed)
            return Forbidden;
    return Allowed;
}

QString TForm1::CheckBishopMove(PictureBox *Piece, qint32 Row, qint32 Col) const
{
    if (std::abs(Row - FromRow) != std::abs(Col - FromCol))
        return Forbidden;
    return checkSlide(Piece, Row, Col);
}

QString TForm1::CheckRookMove(PictureBox *Piece, qint32 Row, qint32 Col) const
{
    if (Row != FromRow && Col != FromCol)
        return Forbidden;
    return checkSlide(Piece, Row, Col);
}

QString TForm1::CheckQueenMove(PictureBox *Piece, qint32 Row, qint32 Col) const
{
    if (std::abs(Row - FromRow) == std::abs(Col - FromCol))
        return CheckBishopMove(Piece, Row, Col);
    if (Row == FromRow || Col == FromCol)
        return CheckRookMove(Piece, Row, Col);
    return Forbidden;
}

QString TForm1::CheckPawnMove(PictureBox *Piece, qint32 Row, qint32 Col, qint32 PawnKind) const
{
    // Kind 2 moves towards row 1 from start row 7; rows count from the top, as readToken sets row
    // 9 minus rank.
    const qint32 forward = PawnKind == 2 ? -1 : 1;
    const qint32 startRow = PawnKind == 2 ? 7 : 2;
    const qint32 dr = Row - FromRow;
    const qint32 dc = Col - FromCol;
    const bool targetFree = CheckSquareFree(Piece, Row, Col) == Allowed;
    if (dc == 0 && dr == forward && targetFree)
        return Allowed;
    // A double step needs both the passed square and the target free.
    if (FromRow == startRow && dc == 0 && dr == 2 * forward
        && CheckSquareFree(Piece, FromRow + forward, FromCol) == Allowed && targetFree)
        return Allowed;
    // A diagonal step needs an opposing piece there; ColorAt's "net" for an empty square matches
    // neither letter.
    if (dr == forward && std::abs(dc) == 1
        && ColorAt(Piece, Row, Col) == (PawnKind == 2 ? u"b" : u"w"))
        return Allowed;
    return Forbidden;
}

QString TForm1::CheckOnBoard(qint32 Row, qint32 Col) const
{
    return Row >= 1 && Row <= 8 && Col >= 1 && Col <= 8 ? Allowed : Forbidden;
}

// True when the square is empty, or holds a non-king piece of another colour, which is removed.
// False when it holds the mover's colour or any king.
bool TForm1::OccupySquare(PictureBox *Piece, const QString &Colour, qint32 Row, qint32 Col)
{
    bool blocked = false;
    bool captured = false;
    // The loop stops after a capture because removeFigure shifts the later indices.
    for (qsizetype i = 0; i < Figures->size() && !captured; ++i) {
        TFigure *figure = Figures->at(i);
        if (figure->Image == Piece)
            continue;
        qint32 r, c;
        readBack(figure->Image, &r, &c);
        if (r != Row || c != Col)
            continue;
        // PlayMove passes an empty colour, so there any non-king piece on the square is captured.
        if (figure->Code.endsWith(u'k') || figure->Code.left(1) == Colour) {
            blocked = true;
        } else {
            removeFigure(i);
            captured = true;
        }
    }
    return captured || !blocked;
}
