/*
 * Copies the eight texts of strategy task n from the generated table, whose first row is task 1,
 * into a record.
 */
#include "Unitstrategy.h"

#include "tables.h"

extern const int strategyTableRows;
extern const char16_t *const strategyTable[][8];

void FillPartstr(TPartstr &record, qint32 n)
{
    const ConstTable<8> table{strategyTable, strategyTableRows, 1};
    const char16_t *const *task = table.row(n);
    // A number outside the table, or a row with no text at all, leaves the record and Filled
    // untouched.
    if (!task)
        return;
    assignText(record.Header, task[0]);
    assignText(record.Position, task[1]);
    assignText(record.SideToMove, task[2]);
    assignText(record.Solution, task[3]);
    assignText(record.Prompt, task[4]);
    assignText(record.Hint, task[5]);
    // A missing text is nullptr, and assignText skips it, so the record keeps its earlier value.
    assignText(record.Explanation, task[6]);
    assignText(record.ExplanationTail, task[7]);
    record.Filled = 1;
}
