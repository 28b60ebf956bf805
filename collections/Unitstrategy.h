#pragma once

#include <QString>

// One strategy task. A fresh record holds empty texts and Filled 0.
class TPartstr
{
public:
    QString Header;
    QString Position;
    QString SideToMove;
    QString Solution;
    QString Prompt;
    QString Hint;
    QString Explanation;
    QString ExplanationTail;
    qint32 Filled = 0;
};

// The collection holds tasks 1 to StrategyTaskCount.
constexpr qint32 StrategyTaskCount = 554;

// Fills the record with strategy task n (1 to 554) and sets Filled; any other n changes nothing.
// A text the task lacks (a tail, task 181's explanation) keeps what the record held.
void FillPartstr(TPartstr &record, qint32 n);
