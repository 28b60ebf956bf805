#pragma once

#include <QString>

// Row access to a generated constant table: nullptr marks a missing record or field.
template<int Fields> struct ConstTable
{
    const char16_t *const (*rows)[Fields];
    int count;
    int first;

    const char16_t *const *row(int n) const
    {
        if (n < first || n - first >= count)
            return nullptr;
        const char16_t *const *r = rows[n - first];
        for (int f = 0; f < Fields; ++f)
            if (r[f])
                return r;
        return nullptr;
    }
};

// Assigns a table text to a record field; a missing text leaves the field as it was.
inline void assignText(QString &field, const char16_t *text)
{
    if (text)
        field = QString::fromUtf16(text);
}
