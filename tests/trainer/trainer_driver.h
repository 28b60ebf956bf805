#pragma once

// Drives the trainer as a user would: real mouse events on the piece pictures.

#include "ProgramMain.h"
#include "Unit1.h"
#include "picturebox.h"
#include "test_support.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

// Column and row of a square name such as "e2" (row 1 is rank 8).
inline QPoint squareCell(const char *square)
{
    return {square[0] - 'a' + 1, 9 - (square[1] - '0')};
}

inline PictureBox *pieceOn(const char *square)
{
    const QPoint cell = squareCell(square);
    return Form1->FigureAt(cell.x(), cell.y());
}

// Presses the piece, moves the pointer by delta pixels and releases the button.
inline void dragBy(PictureBox *piece, QPoint delta, Qt::MouseButton button = Qt::LeftButton)
{
    QPointer<PictureBox> guard(piece);
    const QPoint grip(12, 15);
    QMouseEvent press(QEvent::MouseButtonPress, grip, piece->mapToGlobal(grip), button, button, Qt::NoModifier);
    QApplication::sendEvent(piece, &press);
    if (!guard)
        return;
    const QPoint to = grip + delta;
    QMouseEvent move(QEvent::MouseMove, to, piece->mapToGlobal(to), Qt::NoButton, button, Qt::NoModifier);
    QApplication::sendEvent(piece, &move);
    if (!guard)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, grip, piece->mapToGlobal(grip), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(piece, &release);
}

// Drags the piece on one square to another, as the user does on the board.
inline void drag(const char *from, const char *to)
{
    PictureBox *piece = pieceOn(from);
    ASSERT_NE(piece, nullptr) << "no piece on " << from;
    const QPoint a = squareCell(from);
    const QPoint b = squareCell(to);
    dragBy(piece, QPoint((b.x() - a.x()) * 40, (b.y() - a.y()) * 40));
}

// The windows as the program creates them, with the settings folder and the boxes under the test's control.
class TrainerFixture : public ::testing::Test
{
protected:
    void SetUp() override { createWindows(); }
    void TearDown() override
    {
        destroyWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Puts a position and a line on the board as a task load would, without the task cycle.
    void setUpLine(const QString &position, const QString &line, bool whiteToMove = true)
    {
        Form1->ClearFigures();
        Form1->PlaceFigures(position);
        Form1->TaskSolution = line;
        Form1->LinePos = 1;
        Form1->WhiteToMove = whiteToMove;
        Form1->TaskFinished = false;
        Form1->Timer2->start();
    }

    TempSettings settings;
    MessageRecorder messages;
};
