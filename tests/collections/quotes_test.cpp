// The two quote collections: what a fill puts in a record, and the shape of the data itself.

#include "UnitVarlop.h"
#include "Unitcitata.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <climits>
#include <gtest/gtest.h>

namespace {

// Checks two fixed quote collections. Each is filled through a static SelectQuote(record, index)
// that writes into a record the caller owns: Tcitata gets Author, Text and Continuation over
// indices 0..QuoteCount-1, and TVarlop gets Text and Continuation over 0..RemarkCount-1. The
// quoteAt and remarkAt helpers start from a default record, so an index that assigns nothing comes
// back with every field empty. The QuoteFill tests pin what a fill writes and what it leaves
// alone. The QuoteData tests walk every index and pin the figures of each collection: lengths,
// character sets, author counts and repeated entries.
constexpr int QuoteCount = 128;
constexpr int RemarkCount = 51;

Tcitata quoteAt(qint32 index)
{
    Tcitata quote;
    Tcitata::SelectQuote(quote, index);
    return quote;
}

TVarlop remarkAt(qint32 index)
{
    TVarlop remark;
    TVarlop::SelectQuote(remark, index);
    return remark;
}

// Looks for any code point in the basic Cyrillic block, U+0400 through U+04FF; an empty string
// gives false.
bool hasCyrillic(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04ff)
            return true;
    return false;
}

// True only when every character is printable ASCII, 0x20 through 0x7E, so a tab or a line break
// also fails; an empty string passes.
bool isAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7e || c.unicode() < 0x20)
            return false;
    return true;
}

// Both characters are checked, so CRLF, a lone LF and a lone CR are all caught.
bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

TEST(QuoteFill, EveryEntryFillsAllFieldsAndClearsAMissingContinuation)
{
    // Maps index to expected Continuation length; value(i, 0) yields 0 for any index not listed,
    // so entries 1, 99 and 112 must be the only ones with a continuation, e.g. entry 1 must give
    // 110 characters.
    const QMap<int, int> continued{{1, 110}, {99, 29}, {112, 36}};
    for (int i = 0; i < QuoteCount; ++i) {
        SCOPED_TRACE(i);
        // A record that held another quote: the continuation must not survive the fill.
        Tcitata quote;
        quote.Author = QStringLiteral(u"old author");
        quote.Text = QStringLiteral(u"old text");
        quote.Continuation = QStringLiteral(u"old continuation");
        Tcitata::SelectQuote(quote, i);
        // Comparing against the old values proves that the fill wrote both fields, not only that
        // they are non-empty.
        EXPECT_NE(quote.Author, QStringLiteral(u"old author"));
        EXPECT_NE(quote.Text, QStringLiteral(u"old text"));
        EXPECT_FALSE(quote.Author.isEmpty());
        EXPECT_FALSE(quote.Text.isEmpty());
        EXPECT_EQ(quote.Continuation.size(), continued.value(i, 0));
    }
}

TEST(QuoteFill, EveryRemarkFillsBothFieldsAndClearsAMissingContinuation)
{
    // Five remarks carry a continuation; for example remark 6 must give 205 characters, and every
    // unlisted index must give an empty one.
    const QMap<int, int> continued{{3, 110}, {6, 205}, {19, 125}, {21, 102}, {39, 168}};
    for (int i = 0; i < RemarkCount; ++i) {
        SCOPED_TRACE(i);
        TVarlop remark;
        remark.Text = QStringLiteral(u"old text");
        remark.Continuation = QStringLiteral(u"old continuation");
        TVarlop::SelectQuote(remark, i);
        EXPECT_NE(remark.Text, QStringLiteral(u"old text"));
        EXPECT_FALSE(remark.Text.isEmpty());
        EXPECT_EQ(remark.Continuation.size(), continued.value(i, 0));
    }
}

TEST(QuoteFill, IndexOutsideTheCollectionAssignsNothing)
{
    // Both qint32 extremes plus the first indices past the end; QuoteCount itself is the first
    // index out of range.
    for (const qint32 index : {INT_MIN, -1, QuoteCount, QuoteCount + 1, INT_MAX}) {
        SCOPED_TRACE(index);
        const Tcitata fresh = quoteAt(index);
        EXPECT_TRUE(fresh.Author.isEmpty());
        EXPECT_TRUE(fresh.Text.isEmpty());
        EXPECT_TRUE(fresh.Continuation.isEmpty());

        // The pre-filled record shows that an out-of-range fill leaves the fields untouched rather
        // than clearing them.
        Tcitata held;
        held.Author = QStringLiteral(u"a");
        held.Text = QStringLiteral(u"t");
        held.Continuation = QStringLiteral(u"c");
        Tcitata::SelectQuote(held, index);
        EXPECT_EQ(held.Author, QStringLiteral(u"a"));
        EXPECT_EQ(held.Text, QStringLiteral(u"t"));
        EXPECT_EQ(held.Continuation, QStringLiteral(u"c"));
    }
    // RemarkCount is the first invalid remark index, and QuoteCount (128) also lies past this
    // smaller collection.
    for (const qint32 index : {INT_MIN, -1, RemarkCount, QuoteCount, INT_MAX}) {
        SCOPED_TRACE(index);
        const TVarlop fresh = remarkAt(index);
        EXPECT_TRUE(fresh.Text.isEmpty());
        EXPECT_TRUE(fresh.Continuation.isEmpty());

        TVarlop held;
        held.Text = QStringLiteral(u"t");
        held.Continuation = QStringLiteral(u"c");
        TVarlop::SelectQuote(held, index);
        EXPECT_EQ(held.Text, QStringLiteral(u"t"));
        EXPECT_EQ(held.Continuation, QStringLiteral(u"c"));
    }
}

TEST(QuoteFill, EntryOneIsALongQuoteInTwoParts)
{
    // Entry 1's text and continuation are two halves of one quote: the Text opening and both ends
    // of the 110-character Continuation are pinned.
    const Tcitata quote = quoteAt(1);
    EXPECT_EQ(quote.Author, QStringLiteral(u"Томас Гексли"));
    EXPECT_TRUE(quote.Text.startsWith(QStringLiteral(u"Шахматная доска — это мир")));
    EXPECT_TRUE(quote.Continuation.startsWith(QStringLiteral(u"Но мы знаем и то")));
    EXPECT_TRUE(quote.Continuation.endsWith(QStringLiteral(u"на незнание.")));
}

TEST(QuoteFill, EntrySixIsEnglishWithItsAuthorInLatinLetters)
{
    // The one entry exempt from the Cyrillic checks below; isAscii requires its whole Text to stay
    // within 0x20..0x7E.
    const Tcitata quote = quoteAt(6);
    EXPECT_EQ(quote.Author, QStringLiteral(u"Benjamin Franklin"));
    EXPECT_TRUE(quote.Text.startsWith(QStringLiteral(u"The Game of Chess is not merely an idle amusement")));
    EXPECT_TRUE(isAscii(quote.Text));
    EXPECT_TRUE(quote.Continuation.isEmpty());
}

TEST(QuoteData, GeneralCollectionHasItsFigures)
{
    // Counts entries per exact author string, so two spellings of one name count as two authors.
    QHash<QString, int> perAuthor;
    // The key joins author, text and continuation with '|', so two entries share a key only when
    // all three fields are equal.
    QHash<QString, QList<int>> entriesOfQuote;
    int shortest = INT_MAX, longest = 0;
    for (int i = 0; i < QuoteCount; ++i) {
        SCOPED_TRACE(i);
        const Tcitata q = quoteAt(i);
        ++perAuthor[q.Author];
        entriesOfQuote[q.Author + u'|' + q.Text + u'|' + q.Continuation].append(i);
        shortest = std::min(shortest, int(q.Text.size()));
        longest = std::max(longest, int(q.Text.size()));
        // Author names must run from 6 to 28 characters.
        EXPECT_GE(q.Author.size(), 6);
        EXPECT_LE(q.Author.size(), 28);
        for (const QString &text : {q.Author, q.Text, q.Continuation}) {
            // Each field must fit in 255 characters and carry no line break and no leading or
            // trailing whitespace.
            EXPECT_LE(text.size(), 255);
            EXPECT_FALSE(hasLineBreak(text));
            EXPECT_EQ(text, text.trimmed());
        }
        if (i == 6) {
            EXPECT_TRUE(isAscii(q.Author));
        } else {
            EXPECT_TRUE(hasCyrillic(q.Author));
            EXPECT_TRUE(hasCyrillic(q.Text));
        }
    }
    // These extremes cover Text only; continuations are not measured.
    EXPECT_EQ(shortest, 20);
    EXPECT_EQ(longest, 207);

    // Asks for 50 distinct authors, one of whom has exactly 2 entries, and exactly one author (not
    // named here) holding the maximum of 28.
    EXPECT_EQ(perAuthor.size(), 50);
    EXPECT_EQ(perAuthor.value(QStringLiteral(u"Аноним")), 2);
    int mostQuoted = 0;
    for (const int n : perAuthor)
        mostQuoted = std::max(mostQuoted, n);
    EXPECT_EQ(mostQuoted, 28);
    EXPECT_EQ(std::count(perAuthor.cbegin(), perAuthor.cend(), 28), 1);

    // The same quote under the same author, four times over, and nothing else twice.
    QList<QList<int>> repeats;
    QSet<QString> texts;
    for (auto it = entriesOfQuote.cbegin(); it != entriesOfQuote.cend(); ++it) {
        if (it.value().size() > 1)
            repeats.append(it.value());
        // section(u'|', 1) drops the author and keeps text plus continuation; each full key is
        // visited only once, so meeting a text twice means the same text appears under a different
        // author.
        const QString text = it.key().section(u'|', 1);
        EXPECT_FALSE(texts.contains(text)) << "one quote under two authors";
        texts.insert(text);
    }
    // QHash order is unspecified, so the groups are sorted before comparing; each group is already
    // ascending because indices were appended in order.
    std::sort(repeats.begin(), repeats.end());
    const QList<QList<int>> expected{{27, 37}, {44, 74}, {50, 70}, {64, 94}};
    EXPECT_EQ(repeats, expected);
}

TEST(QuoteData, GrandmastersCollectionHasItsFigures)
{
    QHash<QString, QList<int>> entriesOfRemark;
    int shortest = INT_MAX, longest = 0;
    bool citesMoves = false;
    for (int i = 0; i < RemarkCount; ++i) {
        SCOPED_TRACE(i);
        const TVarlop r = remarkAt(i);
        // Same keying as above without an author, so a repeat means equal Text and Continuation.
        entriesOfRemark[r.Text + u'|' + r.Continuation].append(i);
        shortest = std::min(shortest, int(r.Text.size()));
        longest = std::max(longest, int(r.Text.size()));
        EXPECT_TRUE(hasCyrillic(r.Text));
        for (const QString &text : {r.Text, r.Continuation}) {
            EXPECT_LE(text.size(), 255);
            EXPECT_FALSE(hasLineBreak(text));
            EXPECT_EQ(text, text.trimmed());
        }
        // At least one remark must contain the move text 1.e4.
        citesMoves = citesMoves || r.Text.contains(QStringLiteral(u"1.e4"));
    }
    EXPECT_EQ(shortest, 24);
    EXPECT_EQ(longest, 209);
    EXPECT_TRUE(citesMoves);

    QList<QList<int>> repeats;
    for (const QList<int> &entries : entriesOfRemark)
        if (entries.size() > 1)
            repeats.append(entries);
    // Only remarks 38 and 44 may repeat; with a single group, order needs no sorting.
    EXPECT_EQ(repeats, (QList<QList<int>>{{38, 44}}));
}
