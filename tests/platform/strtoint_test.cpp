/*
 * Checks TryStrToInt, which returns an empty optional for text it refuses, and StrToInt, which
 * throws ConvertError quoting the text. Accepted forms include leading blanks, a sign, and hex
 * written with 0x or $. Trailing blanks, other characters, non-ASCII digits and values outside
 * 32-bit int are refused.
 */
#include "errors.h"
#include "strtoint.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char16_t *text;
    bool converts;
    int value;
};

// Worked cases: "-$10" takes the sign before the $ and gives -16. "2147483648" is one past the int
// maximum and is refused. Twenty-two leading zeros before 12 are still accepted, so the number of
// digits alone does not cause a refusal.
const Case cases[] = {
    {u"180", true, 180},
    {u"  42", true, 42},
    {u"\t7", true, 7},
    {u"-90", true, -90},
    {u"+5", true, 5},
    {u"0x3C", true, 60},
    {u"0X3c", true, 60},
    {u"$FF", true, 255},
    {u"-$10", true, -16},
    {u"2147483647", true, 2147483647},
    {u"-2147483648", true, -2147483647 - 1},
    {u"2147483648", false, 0},
    {u"99999999999", false, 0},
    {u"-2147483649", false, 0},
    {u"000000000000000000000012", true, 12},
    {u"", false, 0},
    {u"   ", false, 0},
    {u"-", false, 0},
    {u"0x", false, 0},
    {u"$", false, 0},
    {u"90abc", false, 0},
    {u"12 ", false, 0},
    {u"1 2", false, 0},
    {u"1.5", false, 0},
    {u"abc", false, 0},
    {u"0xG1", false, 0},
    {u"--1", false, 0},
    {u"\u0661", false, 0}, // a digit of another script
};

TEST(StrToInt, ConvertsOrRefusesEveryForm)
{
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const auto value = TryStrToInt(text);
        EXPECT_EQ(value.has_value(), c.converts) << text.toStdString();
        // Values are compared only for expected conversions, so the zero in refused cases is never
        // checked.
        if (c.converts && value) {
            EXPECT_EQ(*value, c.value) << text.toStdString();
        }
    }
}

TEST(StrToInt, FailureCarriesTheText)
{
    try {
        StrToInt(QStringLiteral(u"90abc"));
        FAIL() << "no failure";
    } catch (const ConvertError &e) {
        EXPECT_EQ(e.message(), QStringLiteral(u"'90abc' is not a valid integer value"));
    }
    // The throwing form also accepts a leading blank and a sign.
    EXPECT_EQ(StrToInt(QStringLiteral(u" -12")), -12);
}

// 100000 nines must be refused rather than wrapped around, while 100000 zeros followed by 5 still
// convert to 5.
TEST(StrToInt, VeryLongTextIsRefusedWithoutOverflow)
{
    EXPECT_FALSE(TryStrToInt(QString(100000, u'9')).has_value());
    EXPECT_EQ(TryStrToInt(QString(100000, u'0') + u'5'), 5);
}

} // namespace
