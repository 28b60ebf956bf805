/*
 * Copies the six texts of tactics task n from the generated table, whose first row is task 1, into
 * a record.
 */
#include "Unit2.h"

#include "tables.h"

extern const int tacticsTableRows;
extern const char16_t *const tacticsTable[][6];

void FillPart(TPart &record, qint32 n)
{
    const ConstTable<6> table{tacticsTable, tacticsTableRows, 1};
    const char16_t *const *task = table.row(n);
    // A number outside the table, or a row with no texts, leaves the whole record unchanged,
    // Filled included.
    if (!task)
        return;
    assignText(record.Header, task[0]);
    assignText(record.Position, task[1]);
    assignText(record.SideToMove, task[2]);
    assignText(record.Solution, task[3]);
    assignText(record.Prompt, task[4]);
    assignText(record.Hint, task[5]);
    record.Filled = 1;
}
