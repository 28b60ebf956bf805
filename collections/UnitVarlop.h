#pragma once

#include <QString>

// One remark of the grandmaster's collection. A fresh record holds empty texts.
class TVarlop
{
public:
    QString Text;
    // The rest of a remark too long for one text; empty for most remarks.
    QString Continuation;

    // Fills both fields of quote with entry index (0 to 50); any other index changes nothing.
    static void SelectQuote(TVarlop &quote, qint32 index);
};
