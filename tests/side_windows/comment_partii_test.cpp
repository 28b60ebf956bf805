// The commented-games viewer: its list, loading a game, the commentary toggle.

#include "side_windows_fixture.h"

#include "Brenik.h"
#include "Comment_partii.h"
#include "webbrowser.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {

// These are the toggle's captions: Hide is shown while the view is wide, and Show once it has been
// narrowed.
const QString Hide = QStringLiteral(u"Спрятать комментарий");
const QString Show = QStringLiteral(u"Показать комментарий");

QString pagePath(int number)
{
    // Pages are looked up beside the executable and named by the bare number, so number 7 gives a
    // path ending in /res/chess/7.htm.
    return QCoreApplication::applicationDirPath() + QStringLiteral(u"/res/chess/%1.htm").arg(number);
}

int blanksAfterStop(int number)
{
    // This is how many blanks the list puts after an entry's full stop: four for entries 1 to 9,
    // two for 10 to 51 and for 59 and 176, and one for any other, so 52 gives 1 and 176 gives 2.
    if (number <= 9)
        return 4;
    if (number <= 51 || number == 59 || number == 176)
        return 2;
    return 1;
}

} // namespace

class CommentedGamesTest : public SideWindowsTest
{
protected:
    void load(const QString &text)
    {
        // Types into the editable combo box instead of choosing an item, then presses the load
        // button.
        Form8->ComboBox1->setEditText(text);
        Form8->Button1->click();
    }
};

TEST_F(CommentedGamesTest, ListHoldsTwoHundredEntriesWithTheirBlanks)
{
    QComboBox *list = Form8->ComboBox1;
    ASSERT_EQ(list->count(), 200);
    for (int k = 1; k <= 200; ++k) {
        const QString entry = list->itemText(k - 1);
        SCOPED_TRACE(entry.toStdString());
        // For k = 10 the head is "10." followed by two blanks, and the next character must then
        // not be a blank, so an extra blank also fails.
        const QString head = QString::number(k) + u'.' + QString(blanksAfterStop(k), u' ');
        ASSERT_TRUE(entry.startsWith(head));
        QString players = entry.mid(head.size());
        EXPECT_NE(players.front(), u' ');

        // Entry 31 ends with two blanks; no other entry ends with one.
        if (k == 31) {
            EXPECT_TRUE(players.endsWith(QStringLiteral(u"  ")));
            EXPECT_NE(players.at(players.size() - 3), u' ');
            players.chop(2);
        } else {
            EXPECT_FALSE(players.endsWith(u' '));
        }
        // Entry 130 lacks the blank before the hyphen.
        const QString joint = k == 130 ? QStringLiteral(u"- ") : QStringLiteral(u" - ");
        // Exactly one joint must split the players into two sides, each with some non-blank text.
        ASSERT_EQ(players.count(joint), 1);
        const QStringList sides = players.split(joint);
        EXPECT_FALSE(sides[0].trimmed().isEmpty());
        EXPECT_FALSE(sides[1].trimmed().isEmpty());
        if (k == 130) {
            // The left side ending in a non-blank shows that entry 130 has no blank at all before
            // the hyphen.
            EXPECT_NE(sides[0].back(), u' ');
        }
        // Only entry 59 holds a second full stop.
        EXPECT_EQ(entry.count(u'.'), k == 59 ? 2 : 1);
    }
}

TEST_F(CommentedGamesTest, StartsOnEntryOneWithAnEmptyPageAndTheToggleDisabled)
{
    // Before any load the combo shows its first item, and the toggle is disabled yet already
    // captioned Hide.
    EXPECT_EQ(Form8->ComboBox1->currentText(), Form8->ComboBox1->itemText(0));
    EXPECT_TRUE(Form8->ComboBox1->isEditable());
    EXPECT_FALSE(Form8->Button2->isEnabled());
    EXPECT_EQ(Form8->Button2->text(), Hide);
    EXPECT_TRUE(Form8->WebBrowser1->location().isEmpty());
    EXPECT_TRUE(Form8->WebBrowser1->document()->isEmpty());
    // At start the browser has no location and an empty document, and it sits 35 pixels down at
    // its full width of 777.
    EXPECT_EQ(Form8->WebBrowser1->geometry(), QRect(0, 35, 777, 426));

    // A disabled toggle cannot be pressed.
    Form8->Button2->click();
    EXPECT_EQ(Form8->Button2->text(), Hide);
    EXPECT_EQ(Form8->WebBrowser1->width(), 777);
}

TEST_F(CommentedGamesTest, LoadsTheGameNamedBeforeTheFirstFullStop)
{
    struct Case
    {
        const char *what;
        std::function<void()> choose;
        int page;
    };
    const Case cases[] = {
        {"nothing chosen", [] {}, 1},
        {"entry 59", [] { Form8->ComboBox1->setCurrentIndex(58); }, 59},
        {"typed 12.", [] { Form8->ComboBox1->setEditText(QStringLiteral(u"12.")); }, 12},
        {"typed 007.", [] { Form8->ComboBox1->setEditText(QStringLiteral(u"007. x")); }, 7},
        {"leading blank", [] { Form8->ComboBox1->setEditText(QStringLiteral(u" 200.")); }, 200},
        {"outside the list", [] { Form8->ComboBox1->setEditText(QStringLiteral(u"250. Nobody - Nobody")); }, 250},
        {"zero", [] { Form8->ComboBox1->setEditText(QStringLiteral(u"0.")); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilding the windows puts each case back at the starting state, so the nothing-chosen
        // case loads the preselected entry 1.
        destroyWindows();
        createWindows();
        c.choose();
        Form8->Button1->click();
        // The number is read from the text before the first full stop, so leading zeros and a
        // leading blank are accepted, and a location is set even for 250 and 0, which have no
        // page.
        EXPECT_EQ(Form8->WebBrowser1->location(), pagePath(c.page));
        EXPECT_TRUE(Form8->Button2->isEnabled());
        EXPECT_TRUE(messages.records.isEmpty());
    }
    // No page has that number: the view stays empty, and nothing is said.
    EXPECT_TRUE(Form8->WebBrowser1->document()->isEmpty());
}

TEST_F(CommentedGamesTest, TextThatNamesNoNumberReportsTheConversionAndChangesNothing)
{
    struct Case
    {
        QString text;
        QString report;
    };
    // Each report quotes the text before the first full stop. "12" and an empty text have no full
    // stop, so both report an empty quote. 99999999999 is larger than 2147483647, the largest int,
    // so it fails too.
    const Case cases[] = {
        {QStringLiteral(u"12"), QStringLiteral(u"'' is not a valid integer value.")},
        {QString(), QStringLiteral(u"'' is not a valid integer value.")},
        {QStringLiteral(u"Lasker. Steinitz"), QStringLiteral(u"'Lasker' is not a valid integer value.")},
        {QStringLiteral(u"1 2."), QStringLiteral(u"'1 2' is not a valid integer value.")},
        {QStringLiteral(u"99999999999."), QStringLiteral(u"'99999999999' is not a valid integer value.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        messages.clear();
        load(c.text);
        // Each failed load raises exactly one box of the Exception kind, and it leaves the page
        // unset and the toggle disabled.
        ASSERT_EQ(messages.records.size(), 1);
        EXPECT_EQ(messages.records[0].kind, MessageKind::Exception);
        EXPECT_EQ(messages.records[0].text, c.report);
        EXPECT_TRUE(Form8->WebBrowser1->location().isEmpty());
        EXPECT_FALSE(Form8->Button2->isEnabled());
    }

    // After a load, a failed one leaves the page and the toggle as they were.
    load(QStringLiteral(u"5."));
    // Narrowing first lets the checks below show that a failed load keeps the Show caption instead
    // of resetting it.
    Form8->Button2->click();
    messages.clear();
    load(QStringLiteral(u"five."));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(u"'five' is not a valid integer value.")});
    EXPECT_EQ(Form8->WebBrowser1->location(), pagePath(5));
    EXPECT_TRUE(Form8->Button2->isEnabled());
    EXPECT_EQ(Form8->Button2->text(), Show);
}

TEST_F(CommentedGamesTest, ToggleNarrowsAndWidensOnlyTheWidth)
{
    load(QStringLiteral(u"3."));
    // The spy counts page reloads; it must stay at zero, and the HTML must stay unchanged, while
    // the view is resized.
    QSignalSpy reloads(Form8->WebBrowser1, &QTextBrowser::sourceChanged);
    const QString page = Form8->WebBrowser1->toHtml();

    const struct
    {
        int width;
        QString caption;
    } steps[] = {{315, Show}, {769, Hide}, {315, Show}, {769, Hide}};
    for (const auto &step : steps) {
        Form8->Button2->click();
        // Only the width changes; left, top and height stay at 0, 35 and 426.
        EXPECT_EQ(Form8->WebBrowser1->geometry(), QRect(0, 35, step.width, 426));
        EXPECT_EQ(Form8->Button2->text(), step.caption);
    }
    EXPECT_EQ(reloads.count(), 0);
    EXPECT_EQ(Form8->WebBrowser1->toHtml(), page);
    EXPECT_EQ(Form8->WebBrowser1->location(), pagePath(3));
}

TEST_F(CommentedGamesTest, ReopeningKeepsPageWidthAndCaption)
{
    Form8->show();
    load(QStringLiteral(u"42."));
    Form8->Button2->click();
    // close only hides Form8, so its page, its 315 width and its Show caption are all still there
    // when it is shown again.
    Form8->close();
    ASSERT_FALSE(Form8->isVisible());

    Form8->show();
    EXPECT_EQ(Form8->WebBrowser1->location(), pagePath(42));
    EXPECT_EQ(Form8->WebBrowser1->width(), 315);
    EXPECT_EQ(Form8->Button2->text(), Show);
    EXPECT_TRUE(Form8->Button2->isEnabled());
}

TEST_F(CommentedGamesTest, MethodButtonShowsTheMethodWindowModally)
{
    Form8->show();
    // Button3 opens Form9 modally, and after runModal closes Form9, Form8 is still shown.
    EXPECT_EQ(runModal([] { Form8->Button3->click(); }), Form9);
    EXPECT_FALSE(Form9->isVisible());
    EXPECT_TRUE(Form8->isVisible());
}
