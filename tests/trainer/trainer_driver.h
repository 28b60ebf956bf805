#pragma once

// The judging and task-cycle tests drive the trainer as a user would, on the board tests' ground.

#include "board_fixture.h"

#include <QTimer>

using board_test::pieceOn;

class TrainerFixture : public board_test::BoardFixture
{
protected:
    using BoardFixture::drag;

    // Drags the piece on one square to another, as the user does on the board.
    static void drag(const char *from, const char *to)
    {
        PictureBox *piece = pieceOn(from);
        ASSERT_NE(piece, nullptr) << "no piece on " << from;
        drag(piece, to);
    }

    // Puts a position and a line on the board as a task load would, with the clock running.
    static void setUpLine(const QString &position, const QString &line, bool whiteToMove = true)
    {
        setUpTask(position, whiteToMove, line);
        Form1->Timer2->start();
    }
};
