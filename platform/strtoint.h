#pragma once

#include <QString>
#include <optional>

// Converts a text to a signed 32-bit integer: leading blanks, an optional sign, then decimal
// digits or hexadecimal digits behind "$", "0x" or "0X"; nothing may follow.
// Returns nothing when the text does not convert or lies outside the 32-bit range.
std::optional<int> TryStrToInt(const QString &text);

// As TryStrToInt, but a refused text throws ConvertError "'<text>' is not a valid integer value".
int StrToInt(const QString &text);
