#include "Unitcitata.h"

#include "tables.h"

extern const int quotesTableRows;
extern const char16_t *const quotesTable[][3];

void Tcitata::SelectQuote(Tcitata &quote, qint32 index)
{
    const ConstTable<3> table{quotesTable, quotesTableRows, 0};
    const char16_t *const *entry = table.row(index);
    if (!entry)
        return;
    assignText(quote.Author, entry[0]);
    assignText(quote.Text, entry[1]);
    // Most quotes have no continuation: the field is cleared, never left as it was.
    quote.Continuation = entry[2] ? QString::fromUtf16(entry[2]) : QString();
}
