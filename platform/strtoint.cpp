/*
 * Parses a signed 32-bit integer by hand: TryStrToInt scans the text, and StrToInt turns its
 * refusal into a ConvertError.
 */
#include "strtoint.h"

#include "errors.h"

#include <limits>

std::optional<int> TryStrToInt(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Empty text, blanks only, or a sign or prefix with no digits all end here.
    if (i >= n)
        return std::nullopt;

    // Accumulate in 64 bits and stop as soon as the magnitude leaves the 32-bit range,
    // so that a text of any length cannot overflow.
    const qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        int digit;
        // Any other character is refused, trailing blanks included.
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    // limit is 2147483648; only "-2147483648" may reach it, and it becomes INT_MIN, while
    // "2147483648" is refused here.
    if (!negative && magnitude == limit)
        return std::nullopt;
    // The negation is done in 64 bits, so -2147483648 fits before it is narrowed.
    return int(negative ? -magnitude : magnitude);
}

int StrToInt(const QString &text)
{
    if (const auto value = TryStrToInt(text))
        return *value;
    throw ConvertError(QStringLiteral(u"'%1' is not a valid integer value").arg(text));
}
