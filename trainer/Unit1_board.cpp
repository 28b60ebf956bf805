// The board: piece pictures, the geometry between squares and pixels, dragging, square queries,
// moving a piece and the move line. A piece's square is only ever read from its picture's position.

#include "Unit1.h"

#include "messages.h"
#include "picturebox.h"

#include <QPainter>
#include <QPen>

namespace {

constexpr qint32 ReadBackDivisor = 39;
constexpr qint32 RowOffset = 15;
constexpr qint32 ColOffset = 14;

qint32 sign(qint32 v)
{
    return (v > 0) - (v < 0);
}

} // namespace

qint32 TForm1::squareStepW() const
{
    return (Image1->width() - 60) / 8;
}

qint32 TForm1::squareStepH() const
{
    return (Image1->height() - 60) / 8;
}

void TForm1::placeOnSquare(PictureBox *piece, qint32 row, qint32 col)
{
    // The vertical step comes from the width and the horizontal one from the height; the board is square.
    piece->move(piece->x(), Image1->y() + 35 + (row - 1) * squareStepW());
    piece->move(Image1->x() + 34 + (col - 1) * squareStepH(), piece->y());
}

void TForm1::readBack(const PictureBox *piece, qint32 *row, qint32 *col) const
{
    *row = (piece->y() - Image1->y() + RowOffset) / ReadBackDivisor;
    *col = (piece->x() - Image1->x() + ColOffset) / ReadBackDivisor;
}

void TForm1::AddFigure(PictureBox *Template, qint32 Row, qint32 Col, const QString &Code)
{
    auto *picture = new PictureBox(ScrollBox1);
    picture->setAutoSize(true);
    picture->copyPictureFrom(*Template);
    // The release runs the judging and the reply, which may fail; like every handler, a failure
    // goes to the default error report instead of out through the event loop.
    connect(picture, &PictureBox::mousePressed, this,
            [this](PictureBox *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                runHandler([&] { FigureMouseDown(sender, button, shift, x, y); });
            });
    connect(picture, &PictureBox::mouseReleased, this,
            [this](PictureBox *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                runHandler([&] { FigureMouseUp(sender, button, shift, x, y); });
            });
    connect(picture, &PictureBox::mouseMoved, this,
            [this](PictureBox *sender, Qt::KeyboardModifiers shift, int x, int y) {
                runHandler([&] { FigureMouseMove(sender, shift, x, y); });
            });
    auto *figure = new TFigure;
    figure->Image = picture;
    figure->Code = Code;
    Figures->append(figure);
    picture->raise();
    placeOnSquare(picture, Row, Col);
    picture->show();
}

void TForm1::FigureMouseDown(PictureBox *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers, qint32 X, qint32 Y)
{
    // A second button pressed while the piece is held neither starts a new drag nor reads the
    // from-square again from wherever the piece now is.
    if (m_heldPiece == Sender && m_heldButton != Button)
        return;
    m_heldPiece = Sender;
    m_heldButton = Button;
    Dragging = !TaskFinished;
    Sender->raise();
    DragX = X;
    DragY = Y;
    readBack(Sender, &FromRow, &FromCol);
}

// A box that ends or interrupts the task takes the mouse from a held piece, whose release then
// never comes: the piece goes back to its square first, and the hold is over.
void TForm1::putBackHeldPiece()
{
    if (Dragging && m_heldPiece)
        placeOnSquare(m_heldPiece, FromRow, FromCol);
    Dragging = false;
    m_heldPiece = nullptr;
    m_heldButton = Qt::NoButton;
}

void TForm1::FigureMouseMove(PictureBox *Sender, Qt::KeyboardModifiers, qint32 X, qint32 Y)
{
    if (!Dragging)
        return;
    if (X != DragX)
        Sender->move(Sender->x() + X - DragX, Sender->y());
    if (Y != DragY)
        Sender->move(Sender->x(), Sender->y() + Y - DragY);
}

QString TForm1::FigureCode(PictureBox *Control) const
{
    QString code;
    for (const TFigure *figure : *Figures)
        if (figure->Image == Control)
            code = figure->Code;
    return code;
}

PictureBox *TForm1::FigureAt(qint32 Col, qint32 Row) const
{
    PictureBox *found = nullptr;
    for (const TFigure *figure : *Figures) {
        qint32 r, c;
        readBack(figure->Image, &r, &c);
        if (r == Row && c == Col)
            found = figure->Image;
    }
    return found;
}

QString TForm1::ColorAt(PictureBox *Control, qint32 Row, qint32 Col) const
{
    QString colour = QStringLiteral(u"net");
    for (const TFigure *figure : *Figures) {
        if (figure->Image == Control)
            continue;
        qint32 r, c;
        readBack(figure->Image, &r, &c);
        if (r == Row && c == Col)
            colour = figure->Code.left(1);
    }
    return colour;
}

QString TForm1::CheckSquareFree(PictureBox *Control, qint32 Row, qint32 Col) const
{
    for (const TFigure *figure : *Figures) {
        if (figure->Image == Control)
            continue;
        qint32 r, c;
        readBack(figure->Image, &r, &c);
        if (r == Row && c == Col)
            return QStringLiteral(u"nelza");
    }
    return QStringLiteral(u"mogno");
}

void TForm1::MoveFigure(PictureBox *Control, qint32 ToRow, qint32 ToCol, qint32 FromRow_, qint32 FromCol_)
{
    if (!Control)
        return;
    placeOnSquare(Control, ToRow, ToCol);
    WhiteToMove = !WhiteToMove;
    LastMove = QString::number(FromRow_) + QString::number(FromCol_) + u'-' + QString::number(ToRow)
        + QString::number(ToCol);
}

void TForm1::DrawMoveLine(qint32 FromCol_, qint32 FromRow_, qint32 ToCol, qint32 ToRow)
{
    RestoreBoard();
    const qint32 top = Image1->y();
    const qint32 left = Image1->x();
    const qint32 x1 = top + 19 + (FromCol_ - 1) * squareStepW();
    const qint32 y1 = left + 18 + (FromRow_ - 1) * squareStepH();
    const qint32 x2 = top + 19 + (ToCol - 1) * squareStepW() - 12 * sign(ToCol - FromCol_);
    const qint32 y2 = left + 18 + (ToRow - 1) * squareStepH() - 12 * sign(ToRow - FromRow_);
    Image1->drawOnPicture([&](QImage &board) {
        QPainter painter(&board);
        painter.setPen(QPen(QColor(255, 0, 0), 4));
        painter.drawLine(x1, y1, x2, y2);
    });
}

void TForm1::RestoreBoard()
{
    Image1->setPicture(Image14->picture());
}

void TForm1::removeFigure(qsizetype index)
{
    TFigure *figure = Figures->takeAt(index);
    // The picture may be the one whose mouse event is being delivered right now: hide it at
    // once and let the event loop destroy it when that event is over.
    figure->Image->hide();
    figure->Image->deleteLater();
    delete figure;
}

void TForm1::ClearFigures()
{
    for (TFigure *figure : *Figures) {
        figure->Image->hide();
        figure->Image->deleteLater();
        delete figure;
    }
    delete Figures;
    Figures = new QList<TFigure *>;
}

void TForm1::PlaceFigures(const QString &Placement)
{
    struct Kind
    {
        char16_t letter;
        PictureBox *TForm1::*templ;
        const char16_t *code;
    };
    static const Kind kinds[] = {
        {u'K', &TForm1::Image3, u"wk"},  {u'Q', &TForm1::Image9, u"wq"},  {u'R', &TForm1::Image10, u"wr"},
        {u'B', &TForm1::Image6, u"wb"},  {u'N', &TForm1::Image13, u"wn"}, {u'P', &TForm1::Image4, u"wp"},
        {u'k', &TForm1::Image2, u"bk"},  {u'q', &TForm1::Image8, u"bq"},  {u'r', &TForm1::Image11, u"br"},
        {u'b', &TForm1::Image7, u"bb"},  {u'n', &TForm1::Image12, u"bn"}, {u'p', &TForm1::Image5, u"bp"},
    };
    qint32 n = 0;
    for (const QChar ch : Placement) {
        const char16_t c = ch.unicode();
        if (c >= u'1' && c <= u'8') {
            n += c - u'0';
            continue;
        }
        for (const Kind &kind : kinds) {
            if (kind.letter == c) {
                AddFigure(this->*kind.templ, n / 8 + 1, n % 8 + 1, QString::fromUtf16(kind.code));
                ++n;
                break;
            }
        }
    }
    RestoreBoard();
}
