#pragma once

// The board tests' common ground: the windows made as the program makes them, a shown trainer,
// squares named as on a chess board, and a real drag of a piece with the mouse.

#include "ProgramMain.h"
#include "Unit1.h"
#include "picturebox.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace board_test {

inline const QString NotPossible = QStringLiteral(u"Данный ход не возможен");

struct Square
{
    qint32 row;
    qint32 col;
    bool operator==(const Square &) const = default;
};

// "e2" -> row 7, column 5: row 1 is rank 8, column 1 file a.
inline Square sq(const char *name)
{
    return {9 - (name[1] - '0'), name[0] - 'a' + 1};
}

// Where the placement rule puts a piece of the square, in the scroll box.
inline QPoint spot(Square s)
{
    return {66 + 40 * (s.col - 1), 67 + 40 * (s.row - 1)};
}

inline Square squareOf(const PictureBox *piece)
{
    Square s{};
    Form1->readBack(piece, &s.row, &s.col);
    return s;
}

inline PictureBox *pieceOn(const char *name)
{
    const Square s = sq(name);
    return Form1->FigureAt(s.col, s.row);
}

class BoardFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        createWindows();
        Form1->show();
    }

    void TearDown() override
    {
        destroyWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A task as a load leaves it: the position laid out, the side to move, the line at its start.
    static void setUpTask(const QString &placement, bool whiteToMove, const QString &solution = QStringLiteral(u"h1-h2"))
    {
        Form1->ClearFigures();
        Form1->PlaceFigures(placement);
        Form1->WhiteToMove = whiteToMove;
        Form1->TaskFinished = false;
        Form1->TaskSolution = solution;
        Form1->LinePos = 1;
        Form1->LastMove = QStringLiteral(u"before");
    }

    // Presses the piece, moves the pointer by offset with the button held, and releases it there.
    // The pointer keeps its place inside the picture, so the picture moves by the same offset.
    static void drag(PictureBox *piece, QPoint offset, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint grip(12, 14);
        QTest::mousePress(piece, button, {}, grip);
        if (!offset.isNull())
            QTest::mouseMove(piece, grip + offset);
        QTest::mouseRelease(piece, button, {}, grip);
    }

    static void drag(PictureBox *piece, const char *to)
    {
        drag(piece, spot(sq(to)) - piece->pos());
    }

    TempSettings settings;
    MessageRecorder messages;
};

} // namespace board_test
