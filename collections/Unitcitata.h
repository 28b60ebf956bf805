#pragma once

#include <QString>

// One quote of the general collection. A fresh record holds empty texts.
class Tcitata
{
public:
    QString Author;
    QString Text;
    // The rest of a quote too long for one text; empty for most quotes.
    QString Continuation;

    // Fills every field of quote with entry index (0 to 127); any other index changes nothing.
    static void SelectQuote(Tcitata &quote, qint32 index);
};
