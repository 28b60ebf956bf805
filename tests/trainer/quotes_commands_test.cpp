// The menu's two quote commands: the message they show and how they draw the quote.

#include "ProgramMain.h"
#include "Unit1.h"
#include "UnitVarlop.h"
#include "Unitcitata.h"
#include "randomgen.h"
#include "test_support.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <gtest/gtest.h>

namespace {

// Each test builds the windows and feeds the generator seeds from a counter starting at 1, so
// every reseed gets a new seed and the count of seeds read shows how often it was reseeded.
class QuoteCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        createWindows();
        setRandomSeedSource([this] {
            ++m_seedsRead;
            return m_nextSeed++;
        });
    }

    void TearDown() override
    {
        // The seed source is reset before the windows go, since the installed lambda captures this
        // fixture.
        setRandomSeedSource({});
        destroyWindows();
        // Deferred deletions are flushed so the destroyed windows are really gone before the next
        // test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The first seed from which the generator draws index out of range.
    static quint64 seedDrawing(int index, int range)
    {
        // Tries seeds 0, 1, 2 and so on until the first draw after Randomize equals index; it only
        // ends when index lies in 0..range-1. It replaces the seed source, which showWithSeed then
        // sets again.
        for (quint64 seed = 0;; ++seed) {
            setRandomSeedSource([seed] { return seed; });
            Randomize();
            if (Random(range) == index)
                return seed;
        }
    }

    // Triggers the command once with the given seed and returns the one box it showed.
    MessageRecord showWithSeed(QAction *command, quint64 seed)
    {
        // The command reseeds from this source, so the box shows the entry that seedDrawing
        // picked.
        setRandomSeedSource([seed] { return seed; });
        messages.clear();
        command->trigger();
        EXPECT_EQ(messages.records.size(), 1);
        return messages.records.value(0);
    }

    // Expected text of general entry index: text, continuation and author joined by single blanks,
    // so an empty continuation leaves two blanks before the author.
    static QString generalMessage(int index)
    {
        Tcitata q;
        Tcitata::SelectQuote(q, index);
        return q.Text + u' ' + q.Continuation + u' ' + q.Author;
    }

    // Remarks carry no author: text and continuation joined by one blank, so an empty continuation
    // leaves a trailing blank.
    static QString remarkMessage(int index)
    {
        TVarlop r;
        TVarlop::SelectQuote(r, index);
        return r.Text + u' ' + r.Continuation;
    }

    // Triggers the command draws times, the seed moving on by one each time.
    QHash<QString, int> countShown(QAction *command, int draws)
    {
        QHash<QString, int> shown;
        messages.clear();
        m_seedsRead = 0;
        for (int i = 0; i < draws; ++i)
            command->trigger();
        EXPECT_EQ(messages.records.size(), draws);
        // Each trigger must read exactly one seed, so the counter, reset before the loop, must end
        // equal to draws.
        EXPECT_EQ(m_seedsRead, draws) << "the generator is reseeded at every use";
        for (const MessageRecord &r : messages.records)
            ++shown[r.text];
        return shown;
    }

    TempSettings settings;
    MessageRecorder messages;

private:
    // Starts at 1 and only grows, so no two triggers in a test share a seed.
    quint64 m_nextSeed = 1;
    int m_seedsRead = 0;
};

// Each case picks the seed whose first draw out of 128 is its entry, then checks for a plain box
// captioned Velistra with the exact joined text.
TEST_F(QuoteCommandsTest, GeneralQuoteShowsTextContinuationAndAuthorInThePlainBox)
{
    struct Case
    {
        int index;
        QString text;
    };
    const Case cases[] = {
        // Entry 1: text, blank, continuation, blank, author.
        {1, QStringLiteral(u"Шахматная доска — это мир, фигуры — явления вселенной, правила игры — то, что мы "
                           u"называем законами природы. Игрок на той стороне скрыт от нас. Мы знаем, что он "
                           u"всегда играет честно, справедливо и терпеливо. Но мы знаем и то, себе на беду, что "
                           u"он никогда не пропускает ошибки и ни на йоту не делает скидки на незнание. Томас Гексли")},
        // No continuation: two blanks before the author.
        {8, QStringLiteral(u"Пешки — душа шахмат.  Франсуа-Андре Филидор")},
        // The English quote, in the same layout.
        {6, QStringLiteral(u"The Game of Chess is not merely an idle amusement; several very valuable qualities "
                           u"of the mind, useful in the course of human life, are to be acquired and strengthened "
                           u"by it.  Benjamin Franklin")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        const MessageRecord shown = showWithSeed(Form1->N7, seedDrawing(c.index, 128));
        EXPECT_EQ(shown.kind, MessageKind::Plain);
        EXPECT_EQ(shown.caption, QStringLiteral(u"Velistra"));
        EXPECT_EQ(shown.text, c.text);
    }
}

TEST_F(QuoteCommandsTest, GrandmastersRemarkEndsInOneBlankOrItsContinuation)
{
    // Remarks are drawn out of 51; entry 13 has no continuation and so ends in one blank, while
    // entry 21's long continuation is checked by its start, a middle piece and its end.
    const MessageRecord plain = showWithSeed(Form1->N8, seedDrawing(13, 51));
    EXPECT_EQ(plain.kind, MessageKind::Plain);
    EXPECT_EQ(plain.caption, QStringLiteral(u"Velistra"));
    EXPECT_EQ(plain.text, QStringLiteral(u"Считайте, не угадывайте! "));

    const MessageRecord continued = showWithSeed(Form1->N8, seedDrawing(21, 51));
    EXPECT_EQ(continued.kind, MessageKind::Plain);
    EXPECT_TRUE(continued.text.startsWith(QStringLiteral(u"Атаку на рокировку начинайте")));
    EXPECT_TRUE(continued.text.contains(QStringLiteral(u"ударом в центре. Типичный пример: на g2-g4")));
    EXPECT_TRUE(continued.text.endsWith(QStringLiteral(u"далеко от центра.")));
}

// Draws 300 times per entry with consecutive seeds; the repeated texts count once as a key but
// twice as an entry, so they should appear about twice as often as the rest.
TEST_F(QuoteCommandsTest, GeneralDrawReachesEveryEntryAndShowsARepeatTwiceAsOften)
{
    constexpr int perEntry = 300;
    const QHash<QString, int> shown = countShown(Form1->N7, 128 * perEntry);

    // 124 different quotes: four of the 128 entries stand twice.
    EXPECT_EQ(shown.size(), 124);
    EXPECT_GT(shown.value(generalMessage(0)), 0);
    EXPECT_GT(shown.value(generalMessage(127)), 0);
    for (int i = 0; i < 128; ++i)
        EXPECT_GT(shown.value(generalMessage(i)), 0) << i;

    // Entries whose text also stands at another index; their messages count for both places.
    const QList<int> repeated{27, 44, 50, 64};
    double singles = 0;
    int singleCount = 0;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        bool isRepeat = false;
        for (const int i : repeated)
            isRepeat = isRepeat || it.key() == generalMessage(i);
        if (!isRepeat) {
            singles += it.value();
            ++singleCount;
        }
    }
    // The mean count of the single entries must lie within 2 percent of 300, that is between 294
    // and 306.
    const double singleMean = singles / singleCount;
    EXPECT_NEAR(singleMean, perEntry, perEntry * 0.02);
    for (const int i : repeated) {
        SCOPED_TRACE(i);
        // A repeated text's count divided by that mean must lie between 1.7 and 2.3.
        EXPECT_NEAR(shown.value(generalMessage(i)) / singleMean, 2.0, 0.3);
    }
}

TEST_F(QuoteCommandsTest, GrandmasterDrawReachesEveryRemarkAndShowsTheRepeatTwiceAsOften)
{
    constexpr int perEntry = 300;
    const QHash<QString, int> shown = countShown(Form1->N8, 51 * perEntry);

    // 51 remarks give 50 texts, so one text, that of entry 38, stands twice and should appear
    // about 600 times.
    EXPECT_EQ(shown.size(), 50);
    EXPECT_GT(shown.value(remarkMessage(0)), 0);
    EXPECT_GT(shown.value(remarkMessage(50)), 0);
    for (int i = 0; i < 51; ++i)
        EXPECT_GT(shown.value(remarkMessage(i)), 0) << i;

    const QString repeat = remarkMessage(38);
    double singles = 0;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it)
        if (it.key() != repeat)
            singles += it.value();
    // 49 is the 50 distinct texts less the repeated one.
    const double singleMean = singles / 49;
    EXPECT_NEAR(shown.value(repeat) / singleMean, 2.0, 0.3);
}

} // namespace
