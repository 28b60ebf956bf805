#pragma once

#include <QString>

// One tactics task. A fresh record holds empty texts and Filled 0.
class TPart
{
public:
    QString Header;
    QString Position;
    QString SideToMove;
    QString Solution;
    QString Prompt;
    QString Hint;
    qint32 Filled = 0;
};

// The collection holds tasks 1 to TacticsTaskCount.
constexpr qint32 TacticsTaskCount = 650;

// Fills the record with tactics task n (1 to 650) and sets Filled; any other n changes nothing.
void FillPart(TPart &record, qint32 n);
