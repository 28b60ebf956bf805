// The options dialog: what it reads at start-up, what "Ok" takes, corrects and stores, and what
// a failure leaves behind.

#include "Unit1.h"
#include "dialog_fixture.h"
#include "option.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Text of the error box that Ok shows once for each of the two values that is below one; the
// correction cases count how many of these appear.
const QString PositiveOnly = QStringLiteral(u"Значение должно быть больше 0!");
// Text of the single error box Ok shows when a conversion or the write fails; the failure tests
// check that nothing after that point is corrected or stored.
const QString WriteFailed = QStringLiteral(u"Ошибка при записи данных!");

// The six keys as "Ok" writes them into an empty folder, in the order it writes them.
const char *const SixKeys180 = "[VREMYA]\nvremya=180\n[SECNAHOD]\nsecnahod=1\n"
                               "[otobragenie_hoda]\notobragenie_hoda=0\n[otobragenie_podskazki]\notobragenie_podskazki=0\n"
                               "[posledovat]\nposledovat=1\n[inc1]\ninc1=0\n";

// Derives from DialogFixture, whose start, startIn, settings, messages and destroyWindows the
// tests use directly; these helpers only fill the dialog, press Ok and read back what it left.
class OptionsTest : public DialogFixture
{
protected:
    // The texts go in raw, so tests can feed letters, signs, hex and overflowing numbers; the
    // start number defaults to "1", which is what creation shows without a file.
    void setEdits(const char *timeLimit, const char *interval, const char *start = "1")
    {
        Form3->Edit1->setText(QString::fromUtf8(timeLimit));
        Form3->Edit2->setText(QString::fromUtf8(interval));
        Form3->Edit3->setText(QString::fromUtf8(start));
    }

    // "Ok" pressed on the shown dialog, through the button's own connection.
    void pressOk()
    {
        // The click goes through the button's own connection, as a user's would, and each caller
        // then checks that Ok hid the dialog again.
        Form3->show();
        Form3->BitBtn1->click();
    }

    // Label1 holds the minutes and Label5 the seconds, so a 90-second limit reads as {"1", "30"}.
    QStringList clock() const { return {Form1->Label1->text(), Form1->Label5->text()}; }

    // Each key is named by its section in lower case, as in the files these tests build, so
    // "VREMYA" reads vremya; the default -999 tells a missing key apart from any value Ok stores.
    int stored(const char *section, int missing = -999) const
    {
        const QString name = QString::fromUtf8(section);
        return TIniFile(QStringLiteral(u"opt.ini")).ReadInteger(name, name.toLower(), missing);
    }
};

// One start-up case: the file to start from (nullptr for none), the three edit texts and three box
// states the dialog must show, and the clock labels that follow from the time limit.
struct CreationCase
{
    const char *file;
    const char *edit1, *edit2, *edit3;
    bool moveLine, hint, sequential;
    const char *minutes, *seconds;
};

// The first case gives the defaults: 180 seconds shown as 3:00, interval 1, start number 1 and all
// boxes clear. The fifth shows that both hex forms are read, 0x3C giving 60 and a clock of 1:00.
const CreationCase creationCases[] = {
    {nullptr, "180", "1", "1", false, false, false, "3", "0"},
    {"[VREMYA]\nvremya=90\n[SECNAHOD]\nsecnahod=3\n[posledovat]\nposledovat=7\n[otobragenie_hoda]\notobragenie_hoda=1\n"
     "[otobragenie_podskazki]\notobragenie_podskazki=0\n[inc1]\ninc1=1\n",
     "90", "3", "7", true, false, true, "1", "30"},
    // Each box shows its own flag only, and only 1 counts as set.
    {"[otobragenie_hoda]\notobragenie_hoda=2\n[otobragenie_podskazki]\notobragenie_podskazki=1\n[inc1]\ninc1=-1\n",
     "180", "1", "1", false, true, false, "3", "0"},
    // The start number is read whatever the order, and as it stands.
    {"[inc1]\ninc1=0\n[posledovat]\nposledovat=0\n", "180", "1", "0", false, false, false, "3", "0"},
    {"[VREMYA]\nvremya=0x3C\n[SECNAHOD]\nsecnahod=$A\n", "60", "10", "1", false, false, false, "1", "0"},
    // A limit or interval of 0 or less would stop its timer for good: it reads as missing.
    {"[VREMYA]\nvremya=0\n[SECNAHOD]\nsecnahod=-4\n", "180", "1", "1", false, false, false, "3", "0"},
    {"[VREMYA]\nvremya=-90\n[SECNAHOD]\nsecnahod=0\n", "180", "1", "1", false, false, false, "3", "0"},
};

// Each case gets a fresh settings folder and fresh windows; the globals must match the edit texts,
// the dialog must stay hidden, and the file must be byte for byte what was there before.
TEST_F(OptionsTest, CreationReadsTheSixSettingsIntoMemoryAndControls)
{
    for (const CreationCase &c : creationCases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        TempSettings own;
        startIn(own, c.file);
        EXPECT_EQ(Form3->Edit1->text(), QString::fromUtf8(c.edit1));
        EXPECT_EQ(Form3->Edit2->text(), QString::fromUtf8(c.edit2));
        EXPECT_EQ(Form3->Edit3->text(), QString::fromUtf8(c.edit3));
        EXPECT_EQ(Form3->CheckBox1->isChecked(), c.moveLine);
        EXPECT_EQ(Form3->CheckBox2->isChecked(), c.hint);
        EXPECT_EQ(Form3->CheckBox3->isChecked(), c.sequential);
        // Comparing the globals with the shown texts makes sure memory and dialog agree after
        // creation, not just each with the file.
        EXPECT_EQ(QString::number(TimeLimitSec), Form3->Edit1->text());
        EXPECT_EQ(QString::number(MoveIntervalSec), Form3->Edit2->text());
        EXPECT_EQ(QString::number(NextPosition), Form3->Edit3->text());
        EXPECT_EQ(clock(), (QStringList{QString::fromUtf8(c.minutes), QString::fromUtf8(c.seconds)}));
        EXPECT_FALSE(Form3->isVisible());
        destroyWindows();
        // The windows are destroyed first, so anything they wrote while closing would also show up
        // in this comparison.
        EXPECT_EQ(own.read(), fileOf(c.file)) << "creation writes nothing";
    }
    EXPECT_TRUE(messages.records.isEmpty());
}

// One Ok case: the texts typed in, how many error boxes follow, the texts the edits hold
// afterwards, the values kept in memory and on disk, and the clock labels.
struct CorrectionCase
{
    const char *edit1, *edit2;
    int boxes;
    const char *edit1After, *edit2After;
    int timeLimit, interval;
    const char *minutes, *seconds;
};

// A negative value gets a box and becomes its absolute value, so -90 gives 90 and 1:30; 0, -0 and
// -2147483648 fall back to the defaults 180 and 1. The largest limit, 2147483647 seconds, shows as
// 35791394 minutes and 7 seconds, since 35791394 × 60 = 2147483640.
const CorrectionCase correctionCases[] = {
    {"-90", "1", 1, "90", "1", 90, 1, "1", "30"},
    {"180", "-3", 1, "180", "3", 180, 3, "3", "0"},
    {"-90", "-3", 2, "90", "3", 90, 3, "1", "30"},
    // 0 gets the same box and then the default.
    {"0", "1", 1, "180", "1", 180, 1, "3", "0"},
    {"60", "0", 1, "60", "1", 60, 1, "1", "0"},
    {"-0", "0", 2, "180", "1", 180, 1, "3", "0"},
    // The one negative value without a positive counterpart in 32 bits.
    {"-2147483648", "2", 1, "180", "2", 180, 2, "3", "0"},
    {"-2147483647", "2", 1, "2147483647", "2", 2147483647, 2, "35791394", "7"},
    // Every form the conversion takes is accepted; only a correction rewrites the text.
    {"0x3C", "  $2", 0, "0x3C", "  $2", 60, 2, "1", "0"},
    {"+59", "1", 0, "+59", "1", 59, 1, "0", "59"},
};

// One started program runs every case in turn, so each case also shows that the previous Ok left
// nothing that changes the next.
TEST_F(OptionsTest, OkTurnsValuesBelowOneIntoUsableOnesAndStoresThem)
{
    start();
    for (const CorrectionCase &c : correctionCases) {
        SCOPED_TRACE(std::string(c.edit1) + " / " + c.edit2);
        // Cleared for each case so the box count covers only this press.
        messages.clear();
        setEdits(c.edit1, c.edit2);
        pressOk();
        // QStringList(n, text) holds n copies, so a case without boxes expects an empty list and
        // two bad values expect two identical boxes.
        EXPECT_EQ(messages.texts(), QStringList(c.boxes, PositiveOnly));
        for (const MessageRecord &r : messages.records)
            EXPECT_EQ(r.kind, MessageKind::Error);
        EXPECT_EQ(Form3->Edit1->text(), QString::fromUtf8(c.edit1After));
        EXPECT_EQ(Form3->Edit2->text(), QString::fromUtf8(c.edit2After));
        EXPECT_EQ(TimeLimitSec, c.timeLimit);
        EXPECT_EQ(MoveIntervalSec, c.interval);
        EXPECT_EQ(stored("VREMYA"), c.timeLimit);
        EXPECT_EQ(stored("SECNAHOD"), c.interval);
        EXPECT_EQ(clock(), (QStringList{QString::fromUtf8(c.minutes), QString::fromUtf8(c.seconds)}));
        EXPECT_FALSE(Form3->isVisible());
    }
}

// The expected file shows the order Ok writes the six keys into an empty folder, and that a start
// number of 9999 is taken without any bound.
TEST_F(OptionsTest, OkTakesTheCheckBoxesAndTheStartNumberAsTheyStand)
{
    start();
    setEdits("120", "2", "9999");
    Form3->CheckBox1->setChecked(true);
    Form3->CheckBox2->setChecked(false);
    Form3->CheckBox3->setChecked(true);
    pressOk();
    // CheckBox1 feeds ShowMoveLine (otobragenie_hoda), CheckBox2 ShowTaskHint
    // (otobragenie_podskazki) and CheckBox3 SequentialOrder (inc1), each stored as 1 or 0.
    EXPECT_EQ(ShowMoveLine, 1);
    EXPECT_EQ(ShowTaskHint, 0);
    EXPECT_EQ(SequentialOrder, 1);
    EXPECT_EQ(NextPosition, 9999);
    EXPECT_EQ(settings.read(), QByteArray("[VREMYA]\nvremya=120\n[SECNAHOD]\nsecnahod=2\n"
                                          "[otobragenie_hoda]\notobragenie_hoda=1\n"
                                          "[otobragenie_podskazki]\notobragenie_podskazki=0\n"
                                          "[posledovat]\nposledovat=9999\n[inc1]\ninc1=1\n"));
    EXPECT_TRUE(messages.records.isEmpty());
}

// A settings file as it stands before Ok, and as it must read after Ok on the untouched dialog.
struct RoundTripCase
{
    const char *before;
    const char *after;
};

// The first case starts without a file, so Ok on the untouched dialog writes exactly SixKeys180.
const RoundTripCase roundTripCases[] = {
    {nullptr, SixKeys180},
    // Unchanged values are stored again in place; the chooser's key and strangers stay as they were.
    {"[mine]\nx=1\n[BAZA1]\nbaza1=2\n[VREMYA]\nvremya=90\n[SECNAHOD]\nsecnahod=3\n[posledovat]\nposledovat=7\n"
     "[otobragenie_hoda]\notobragenie_hoda=1\n[otobragenie_podskazki]\notobragenie_podskazki=0\n[inc1]\ninc1=1\n",
     "[mine]\nx=1\n[BAZA1]\nbaza1=2\n[VREMYA]\nvremya=90\n[SECNAHOD]\nsecnahod=3\n[posledovat]\nposledovat=7\n"
     "[otobragenie_hoda]\notobragenie_hoda=1\n[otobragenie_podskazki]\notobragenie_podskazki=0\n[inc1]\ninc1=1\n"},
    // What the dialog showed is what it stores: an unchecked box is 0, an unusable limit the default.
    {"[BAZA1]\nbaza1=7\n[VREMYA]\nvremya=0x3C\n[SECNAHOD]\nsecnahod=0\n[otobragenie_hoda]\notobragenie_hoda=2\n",
     "[BAZA1]\nbaza1=7\n[VREMYA]\nvremya=60\n[SECNAHOD]\nsecnahod=1\n[otobragenie_hoda]\notobragenie_hoda=0\n"
     "[otobragenie_podskazki]\notobragenie_podskazki=0\n[posledovat]\nposledovat=1\n[inc1]\ninc1=0\n"},
};

// Each case gets its own folder and fresh windows; Ok pressed at once must store what creation put
// into the controls without reordering or dropping the sections the dialog does not write.
TEST_F(OptionsTest, OkWithoutChangesStoresWhatCreationReadAndOnlyTheSixKeys)
{
    for (const RoundTripCase &c : roundTripCases) {
        SCOPED_TRACE(c.before ? c.before : "no file");
        TempSettings own;
        startIn(own, c.before);
        pressOk();
        EXPECT_EQ(own.read(), QByteArray(c.after));
        destroyWindows();
    }
    EXPECT_TRUE(messages.records.isEmpty());
}

// The interval -3 would get a box and be corrected, but the letters in the time limit stop Ok
// first, so only the write-failed box shows and memory, file and clock stay as they were.
TEST_F(OptionsTest, LettersForTheTimeLimitStoreNothingAndStayInTheBox)
{
    start("[VREMYA]\nvremya=90\n");
    // The labels are set to 1:15 so the test can tell an untouched clock from one redrawn from the
    // stored 90, which would read 1:30.
    Form1->writeClockLabels(75); // a task's clock at 1:15
    setEdits("abc", "-3", "5");
    Form3->CheckBox3->setChecked(true);
    pressOk();
    EXPECT_EQ(messages.texts(), QStringList{WriteFailed});
    EXPECT_EQ(messages.records.value(0).kind, MessageKind::Error);
    // The 90 from the file stays, MoveIntervalSec keeps its default 1, and SequentialOrder stays 0
    // even though its box was checked.
    EXPECT_EQ(TimeLimitSec, 90);
    EXPECT_EQ(MoveIntervalSec, 1);
    EXPECT_EQ(NextPosition, 1);
    EXPECT_EQ(SequentialOrder, 0);
    EXPECT_EQ(clock(), (QStringList{QStringLiteral(u"1"), QStringLiteral(u"15")}));
    EXPECT_EQ(settings.read(), QByteArray("[VREMYA]\nvremya=90\n"));
    EXPECT_FALSE(Form3->isVisible());
    // The dialog is shown again only to read the edits, which still hold what was typed.
    Form3->show();
    EXPECT_EQ(Form3->Edit1->text(), QStringLiteral(u"abc"));
    EXPECT_EQ(Form3->Edit2->text(), QStringLiteral(u"-3")) << "no correction happens after a failed conversion";
}

// The time limit, interval and start number are converted in that order; here the first two
// succeed and stay in memory, while the failing third stops the check boxes and the write.
TEST_F(OptionsTest, ALetterForTheStartNumberKeepsWhatConvertedBeforeIt)
{
    const char *file = "[VREMYA]\nvremya=90\n[SECNAHOD]\nsecnahod=2\n";
    start(file);
    setEdits("200", "4", "x");
    Form3->CheckBox1->setChecked(true);
    pressOk();
    EXPECT_EQ(messages.texts(), QStringList{WriteFailed});
    EXPECT_EQ(TimeLimitSec, 200);
    EXPECT_EQ(MoveIntervalSec, 4);
    EXPECT_EQ(NextPosition, 1);
    EXPECT_EQ(ShowMoveLine, 0) << "the check boxes come after the conversions";
    // The clock still shows 1:30 from the stored 90, not the 3:20 that 200 would give, because the
    // failure comes before the clock is redrawn.
    EXPECT_EQ(clock(), (QStringList{QStringLiteral(u"1"), QStringLiteral(u"30")}));
    EXPECT_EQ(settings.read(), QByteArray(file));
    EXPECT_FALSE(Form3->isVisible());

    // The next task reads the stored values again.
    Form1->Button2Click();
    EXPECT_EQ(TimeLimitSec, 90);
    EXPECT_EQ(MoveIntervalSec, 2);
    EXPECT_EQ(clock(), (QStringList{QStringLiteral(u"1"), QStringLiteral(u"30")}));
}

// The correction box comes before the refused write, and everything Ok took up to that point stays
// in memory and on the clock: the corrected limit, the interval, the start number and the hint
// flag.
TEST_F(OptionsTest, ARefusedWriteKeepsEverythingDoneBeforeIt)
{
    start();
    refuseWrites();
    setEdits("-90", "5", "12");
    Form3->CheckBox2->setChecked(true);
    pressOk();
    EXPECT_EQ(messages.texts(), (QStringList{PositiveOnly, WriteFailed}));
    EXPECT_EQ(TimeLimitSec, 90);
    EXPECT_EQ(MoveIntervalSec, 5);
    EXPECT_EQ(NextPosition, 12);
    EXPECT_EQ(ShowTaskHint, 1);
    EXPECT_EQ(Form3->Edit1->text(), QStringLiteral(u"90"));
    EXPECT_EQ(clock(), (QStringList{QStringLiteral(u"1"), QStringLiteral(u"30")}));
    // The settings path is still a directory, so no file was written in its place.
    EXPECT_TRUE(QFileInfo(settings.path()).isDir());
    EXPECT_FALSE(Form3->isVisible());
}

// Runs once with Timer2 running and once with it stopped, as after a time-out; either way Ok
// redraws the labels from the limit, 180 giving 3:00, and leaves Timer2's state as it found it.
TEST_F(OptionsTest, OkRestartsTheClockDisplayWithoutTouchingTheClock)
{
    start();
    for (const bool running : {true, false}) {
        SCOPED_TRACE(running ? "clock running" : "after a time-out");
        Form1->writeClockLabels(running ? 75 : 0);
        running ? Form1->Timer2->start() : Form1->Timer2->stop();
        pressOk();
        EXPECT_EQ(clock(), (QStringList{QStringLiteral(u"3"), QStringLiteral(u"0")}));
        EXPECT_EQ(Form1->Timer2->isActive(), running);
    }
}

// Return and Escape on an edit must neither press Ok nor close the dialog; closing by the window
// leaves memory, file and messages alone, yet the typed texts and the box stay for later.
TEST_F(OptionsTest, ClosingByTheCloseBoxStoresNothingAndKeepsTheTexts)
{
    start();
    Form3->show();
    setEdits("-5", "7", "3");
    Form3->CheckBox1->setChecked(true);
    QTest::keyClick(Form3->Edit1, Qt::Key_Return);
    QTest::keyClick(Form3->Edit1, Qt::Key_Escape);
    EXPECT_TRUE(Form3->isVisible()) << "neither Enter nor Escape closes the dialog";
    Form3->close();
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_TRUE(messages.records.isEmpty());
    // start() began without a file, and closing this way creates none.
    EXPECT_FALSE(QFileInfo::exists(settings.path()));
    EXPECT_EQ(TimeLimitSec, 180);
    EXPECT_EQ(MoveIntervalSec, 1);
    EXPECT_EQ(ShowMoveLine, 0);

    // The menu command shows the dialog modally; the texts left in it are taken by the next "Ok".
    bool modal = false;
    // whileModal runs the second function while the first is held in the dialog's modal loop;
    // clicking Ok inside it ends the loop.
    whileModal([] { Form1->N9Click(); },
               [&] {
                   modal = QApplication::activeModalWidget() == Form3;
                   EXPECT_EQ(Form3->Edit1->text(), QStringLiteral(u"-5"));
                   Form3->BitBtn1->click();
               });
    EXPECT_TRUE(modal);
    EXPECT_FALSE(Form3->isVisible());
    // The -5 left in the edit gets its one box and is stored as 5, and the box left checked is
    // stored as 1.
    EXPECT_EQ(messages.texts(), QStringList{PositiveOnly});
    EXPECT_EQ(stored("VREMYA"), 5);
    EXPECT_EQ(stored("SECNAHOD"), 7);
    EXPECT_EQ(stored("otobragenie_hoda"), 1);
}

// Starting in sequence at 5, three tasks take 5, 6 and 7 and move NextPosition to 8; Ok on the
// untouched dialog stores and sets the shown 5, yet the next task still gets 8.
TEST_F(OptionsTest, OkWithoutChangesTakesTheSequenceBackToTheShownStartNumber)
{
    start("[inc1]\ninc1=1\n[posledovat]\nposledovat=5\n");
    QList<qint32> given;
    for (int i = 0; i < 3; ++i) {
        Form1->Button2Click();
        given << Form1->TaskNumber;
    }
    EXPECT_EQ(given, (QList<qint32>{5, 6, 7}));
    EXPECT_EQ(NextPosition, 8);
    pressOk();
    EXPECT_EQ(NextPosition, 5);
    EXPECT_EQ(stored("posledovat"), 5);
    Form1->Button2Click();
    EXPECT_EQ(Form1->TaskNumber, 8) << "numbers given in this run are skipped";
}

} // namespace
