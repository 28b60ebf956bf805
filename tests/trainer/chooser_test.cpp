// The task-base chooser: the mark it reads at start-up, what "Ok" changes and stores, and a refused write.

#include "Comment_partii.h"
#include "Unit1.h"
#include "baza.h"
#include "dialog_fixture.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

class ChooserTest : public DialogFixture
{
protected:
    // Maps 1, 2 and 3 to the three radio buttons; QList::value gives a null pointer for any other
    // index, so radio(0) or radio(4) returns nullptr.
    QRadioButton *radio(int index) const
    {
        return QList<QRadioButton *>{Form5->RadioButton1, Form5->RadioButton2, Form5->RadioButton3}.value(index - 1);
    }

    int checkedIndex() const
    {
        // The first checked button wins, counted from 1 as the table rows count them, so a row's
        // "checked" value can be compared directly.
        for (int i = 1; i <= 3; ++i)
            if (radio(i)->isChecked())
                return i;
        // Zero means no button is checked.
        return 0;
    }

    // "Ok" pressed on the shown chooser, through the button's own connection.
    void pressOk()
    {
        // The chooser is shown first so that the later isVisible checks prove that "Ok" hid it,
        // not that it was never open.
        Form5->show();
        // click() goes through the button's signal, so the same slot the user reaches is tested,
        // not a direct call.
        Form5->Button1->click();
    }
};

// One start-up row: the settings file as written, then the mark, base and caption right after
// creation, then the base and caption after an unchanged "Ok".
struct StartCase
{
    // nullptr means no settings file exists at all, which is different from an empty file.
    const char *file;
    int checked;
    qint32 taskBase;
    const char *caption;
    // after "Ok" without a change
    qint32 chosenBase;
    const char *chosenCaption;
};

// A missing file and a non-number both start on base 1, while 3 and 0 reach TaskBase unchanged
// with the bare caption. "Ok" then stores the marked button, so the baza1=3 row ends with baza1=1.
const StartCase startCases[] = {
    {nullptr, 1, 1, "Velistra Тактика", 1, "Velistra Тактика"},
    {"[BAZA1]\nbaza1=1\n", 1, 1, "Velistra Тактика", 1, "Velistra Тактика"},
    {"[BAZA1]\nbaza1=2\n", 2, 2, "Velistra Стратегия", 2, "Velistra Стратегия"},
    // A base the program does not know keeps the design mark, which "Ok" then confirms.
    {"[BAZA1]\nbaza1=3\n", 1, 3, "Velistra", 1, "Velistra Тактика"},
    {"[BAZA1]\nbaza1=0\n", 1, 0, "Velistra", 1, "Velistra Тактика"},
    {"[BAZA1]\nbaza1=x\n", 1, 1, "Velistra Тактика", 1, "Velistra Тактика"},
};

TEST_F(ChooserTest, CreationMarksTheStoredBaseAndOkStoresTheMark)
{
    for (const StartCase &c : startCases) {
        // Each failure is labelled with the row's file content, because every row runs inside this
        // one test.
        SCOPED_TRACE(c.file ? c.file : "no file");
        // Each row gets a folder of its own, so no row sees a file left by an earlier one;
        // destroyWindows at the end of the loop lets the next row create the windows afresh.
        TempSettings own;
        startIn(own, c.file);
        EXPECT_EQ(checkedIndex(), c.checked);
        EXPECT_EQ(TaskBase, c.taskBase);
        EXPECT_EQ(Form1->windowTitle(), QString::fromUtf8(c.caption));
        // fileOf turns a missing file into an empty array, so the "no file" row expects the read
        // to stay empty.
        EXPECT_EQ(own.read(), fileOf(c.file)) << "creation writes nothing";

        pressOk();
        EXPECT_EQ(TaskBase, c.chosenBase);
        EXPECT_EQ(Form1->windowTitle(), QString::fromUtf8(c.chosenCaption));
        // The whole file becomes the one key, built from the chosen base; for the "x" row that is
        // "[BAZA1]\nbaza1=1\n".
        EXPECT_EQ(own.read(), QByteArray("[BAZA1]\nbaza1=") + QByteArray::number(c.chosenBase) + '\n');
        EXPECT_FALSE(Form5->isVisible());
        EXPECT_FALSE(Form8->isVisible());
        destroyWindows();
    }
    // Checked once after all rows: no row may raise any box, whether a report or a warning.
    EXPECT_TRUE(messages.records.isEmpty());
}

TEST_F(ChooserTest, OkChangesOnlyTheTaskBaseKey)
{
    // The base key sits between two other sections so the check also proves that their order and
    // values survive the rewrite.
    start("[VREMYA]\nvremya=90\n[BAZA1]\nbaza1=1\n[inc1]\ninc1=1\n");
    Form5->RadioButton2->setChecked(true);
    pressOk();
    EXPECT_EQ(settings.read(), QByteArray("[VREMYA]\nvremya=90\n[BAZA1]\nbaza1=2\n[inc1]\ninc1=1\n"));
}

TEST_F(ChooserTest, CommentedGamesOpenBesideTheTrainerAndKeepTheTaskBase)
{
    start("[BAZA1]\nbaza1=2\n");
    // The third button opens the games window instead of changing the base, so TaskBase stays at
    // the stored 2.
    Form5->RadioButton3->setChecked(true);
    pressOk();
    EXPECT_TRUE(Form8->isVisible());
    // The games window must not be modal, so the trainer stays usable beside it.
    EXPECT_FALSE(Form8->isModal());
    EXPECT_FALSE(Form5->isVisible());
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral(u"Velistra Комментированные партии"));
    EXPECT_EQ(TaskBase, 2);
    // The file is rewritten, yet its text is the same because the stored base is 2.
    EXPECT_EQ(settings.read(), QByteArray("[BAZA1]\nbaza1=2\n"));

    // A second "Ok" while the games are open changes nothing but stores the base again.
    settings.write("[BAZA1]\nbaza1=9\n");
    // The file was overwritten with 9 just before, so a result of 2 shows that "Ok" writes
    // TaskBase again rather than keeping what is on disk.
    pressOk();
    EXPECT_TRUE(Form8->isVisible());
    EXPECT_EQ(settings.read(), QByteArray("[BAZA1]\nbaza1=2\n"));
    EXPECT_TRUE(messages.records.isEmpty());
}

TEST_F(ChooserTest, SwitchingDuringATaskLeavesTheTaskRunning)
{
    start();
    // A task is started so that the switch happens while its clock runs.
    Form1->Button2Click();
    // The task's number, pieces, panel and minutes are taken here so that each can be compared
    // after the switch.
    const qint32 number = Form1->TaskNumber;
    const qsizetype pieces = Form1->Figures->size();
    const QStringList panel = Form1->panelLines();
    const QString minutes = Form1->Label1->text();
    // The snapshot only means something if the clock was really running before the switch.
    ASSERT_TRUE(Form1->Timer2->isActive());

    Form5->RadioButton2->setChecked(true);
    pressOk();
    EXPECT_EQ(TaskBase, 2);
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral(u"Velistra Стратегия"));
    EXPECT_EQ(Form1->TaskNumber, number);
    EXPECT_EQ(Form1->Figures->size(), pieces);
    EXPECT_EQ(Form1->panelLines(), panel);
    EXPECT_EQ(Form1->Label1->text(), minutes);
    EXPECT_TRUE(Form1->Timer2->isActive());
    // No second task may be drawn: the used list still holds only the running one.
    EXPECT_EQ(Form1->UsedTasks, QVector<qint32>{number});
}

TEST_F(ChooserTest, ClosingByTheCloseBoxChangesNothingButTheMarkStays)
{
    start();
    Form5->show();
    Form5->RadioButton2->setChecked(true);
    // The key goes to the focused radio button; the chooser must ignore Escape and stay open.
    QTest::keyClick(Form5->RadioButton2, Qt::Key_Escape);
    EXPECT_TRUE(Form5->isVisible()) << "Escape does not close the chooser";
    Form5->close();
    EXPECT_FALSE(Form5->isVisible());
    EXPECT_EQ(TaskBase, 1);
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral(u"Velistra Тактика"));
    // Closing wrote nothing, so the settings file was never created.
    EXPECT_FALSE(QFileInfo::exists(settings.path()));

    // The menu command shows it modally with the mark left in it; "Ok" then chooses strategy.
    bool modal = false;
    // whileModal queues the action before N10Click starts the modal loop, so the action runs
    // inside that loop while the chooser is the active modal window.
    whileModal([] { Form1->N10Click(); },
               [&] {
                   modal = QApplication::activeModalWidget() == Form5;
                   // The mark set before the close is still there when the menu opens the chooser
                   // again.
                   EXPECT_EQ(checkedIndex(), 2);
                   Form5->Button1->click();
               });
    EXPECT_TRUE(modal);
    EXPECT_FALSE(Form5->isVisible());
    EXPECT_EQ(TaskBase, 2);
    EXPECT_EQ(settings.read(), QByteArray("[BAZA1]\nbaza1=2\n"));
    EXPECT_TRUE(messages.records.isEmpty());
}

// One row of the refused-write table: the button pressed, the base and caption then in effect, and
// whether the games window is shown.
struct RefusedCase
{
    int button;
    qint32 taskBase;
    const char *caption;
    bool gamesShown;
};

// The rows run in order on the same windows, so the second row starts from the base 2 that the
// first row set.
const RefusedCase refusedCases[] = {
    {2, 2, "Velistra Стратегия", false},
    // The games leave the base where the row before put it.
    {3, 2, "Velistra Комментированные партии", true},
};

TEST_F(ChooserTest, ARefusedWriteReachesTheDefaultReportAndTheChooserStaysOpen)
{
    start();
    // From here on, every write of the settings file fails, because a folder stands at its path.
    refuseWrites();
    for (const RefusedCase &c : refusedCases) {
        SCOPED_TRACE(c.button);
        // Messages are cleared per row so that each row counts exactly its own report.
        messages.clear();
        bool openAfterOk = false;
        whileModal([] { Form1->N10Click(); },
                   [&] {
                       radio(c.button)->setChecked(true);
                       Form5->Button1->click();
                       // The state is read right after the click, while the modal loop is still
                       // running.
                       openAfterOk = QApplication::activeModalWidget() == Form5 && Form5->isVisible();
                       // Closing ends the modal loop, so whileModal returns before its five-second
                       // guard fires.
                       Form5->close();
                   });
        EXPECT_TRUE(openAfterOk);
        // Exactly one report per refused write, reached through the default exception path.
        ASSERT_EQ(messages.records.size(), 1);
        EXPECT_EQ(messages.records[0].kind, MessageKind::Exception);
        EXPECT_EQ(messages.records[0].caption, QStringLiteral(u"Velistra"));
        EXPECT_EQ(messages.records[0].text, QStringLiteral(u"Unable to write to opt.ini."));
        // The new choice is already in effect.
        EXPECT_EQ(TaskBase, c.taskBase);
        EXPECT_EQ(Form1->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(Form8->isVisible(), c.gamesShown);
        EXPECT_EQ(checkedIndex(), c.button);
    }
    // The folder is still in place after both rows, so no failed write replaced it.
    EXPECT_TRUE(QFileInfo(settings.path()).isDir());
}

} // namespace
