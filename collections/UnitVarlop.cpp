#include "UnitVarlop.h"

#include "tables.h"

extern const int varlopTableRows;
extern const char16_t *const varlopTable[][2];

void TVarlop::SelectQuote(TVarlop &quote, qint32 index)
{
    const ConstTable<2> table{varlopTable, varlopTableRows, 0};
    const char16_t *const *entry = table.row(index);
    if (!entry)
        return;
    assignText(quote.Text, entry[0]);
    // Most remarks have no continuation: the field is cleared, never left as it was.
    quote.Continuation = entry[1] ? QString::fromUtf16(entry[1]) : QString();
}
