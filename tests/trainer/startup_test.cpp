// Start-up: settings read by the main window, the windows' order, the splash window and the way out.

#include "Brenik.h"
#include "Comment_partii.h"
#include "ProgramMain.h"
#include "Unit1.h"
#include "about.h"
#include "baza.h"
#include "links.h"
#include "option.h"
#include "picturebox.h"
#include "test_support.h"
#include "zastavka.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class StartupTest : public ::testing::Test
{
protected:
    // Teardown runs only while Form1 is set, so it does nothing when no windows exist.
    void TearDown() override
    {
        if (Form1)
            destroyWindows();
    }

    // The content is written before the windows are created because the main window reads its
    // settings while it is built. A null argument writes nothing, so no settings file exists. The
    // no-settings test relies on this.
    void start(const QByteArray *content = nullptr)
    {
        if (content)
            settings.write(*content);
        createWindows();
    }

    // Runs the message loop until the program ends; false when it did not end within five seconds.
    static bool runsToTheEnd(const std::function<void()> &action)
    {
        bool timedOut = false;
        // The action is queued rather than called, so it runs only after exec() below has started
        // the loop. QApplication::exit() does nothing while no event loop is running, so a close
        // made before exec() could not end it.
        QTimer::singleShot(0, action);
        // The watchdog dies with this call, so it never fires into a later test.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            timedOut = true;
            // Exit code 1 leaves exec(), and timedOut tells the caller the program did not end by
            // itself.
            QApplication::exit(1);
        });
        watchdog.start(5000);
        // Returns when the program quits on its own or when the watchdog forces it out.
        QApplication::exec();
        return !timedOut;
    }

    TempSettings settings;
    MessageRecorder messages;
};

// One row gives the settings file content, the expected main-window caption, and the minutes and
// seconds shown by the clock labels.
struct SettingsCase
{
    const char *file; // nullptr: no settings file at all
    const char *caption;
    const char *minutes;
    const char *seconds;
};

// Worked cases: baza1=2 gives the "Стратегия" caption, while 3 and 0 give the bare name.
// vremya=125 shows 2 and 5. The hex form 0x3C is read as 60 and shows 1 and 0. Trailing letters
// ("90abc") and a value too large to hold fall back to 180, which shows 3 and 0.
const SettingsCase settingsCases[] = {
    {nullptr, "Velistra Тактика", "3", "0"},
    {"[BAZA1]\nbaza1=2\n", "Velistra Стратегия", "3", "0"},
    {"[BAZA1]\nbaza1=3\n", "Velistra", "3", "0"},
    {"[BAZA1]\nbaza1=0\n", "Velistra", "3", "0"},
    {"[VREMYA]\nvremya=180\n", "Velistra Тактика", "3", "0"},
    {"[VREMYA]\nvremya=59\n", "Velistra Тактика", "0", "59"},
    {"[VREMYA]\nvremya=125\n", "Velistra Тактика", "2", "5"},
    {"[VREMYA]\nvremya=0x3C\n", "Velistra Тактика", "1", "0"},
    {"[VREMYA]\nvremya=90abc\n", "Velistra Тактика", "3", "0"},
    {"[VREMYA]\nvremya=99999999999\n", "Velistra Тактика", "3", "0"},
    // A limit of 0 or less would never run out; it is taken as missing.
    {"[VREMYA]\nvremya=-90\n", "Velistra Тактика", "3", "0"},
    {"[VREMYA]\nvremya=0\n", "Velistra Тактика", "3", "0"},
};

TEST_F(StartupTest, CaptionAndClockFollowTheSettingsFile)
{
    // Each case gets its own settings file and its own windows, destroyed before the next case, so
    // nothing read for one case carries into another.
    for (const SettingsCase &c : settingsCases) {
        TempSettings own;
        if (c.file)
            own.write(QByteArray(c.file));
        createWindows();
        // The streamed text names the file content, so a failing row can be found.
        EXPECT_EQ(Form1->windowTitle(), QString::fromUtf8(c.caption)) << (c.file ? c.file : "no file");
        EXPECT_EQ(Form1->Label1->text(), QString::fromUtf8(c.minutes)) << (c.file ? c.file : "no file");
        EXPECT_EQ(Form1->Label5->text(), QString::fromUtf8(c.seconds)) << (c.file ? c.file : "no file");
        destroyWindows();
    }
    // No case, malformed ones included, may raise a message box.
    EXPECT_TRUE(messages.records.isEmpty());
}

TEST_F(StartupTest, NoSettingsFileGivesEveryDefaultAndWritesNothing)
{
    start();
    EXPECT_EQ(TimeLimitSec, 180);
    EXPECT_EQ(TaskBase, 1);
    EXPECT_EQ(SequentialOrder, 0);
    // 10000 is the task number the main window starts with before any load.
    EXPECT_EQ(Form1->TaskNumber, 10000);
    EXPECT_FALSE(Form1->TaskFinished);
    EXPECT_TRUE(Form1->Figures->isEmpty());
    // Reading absent settings must not create the file.
    EXPECT_FALSE(QFileInfo::exists(settings.path()));
    EXPECT_TRUE(messages.records.isEmpty());
}

TEST_F(StartupTest, BadSettingsFilesNeitherCrashNorChange)
{
    // Inputs: empty; binary bytes with embedded zeros (length given as 15 so the literal is not
    // cut at the first zero); a 100000-digit value and a 100000-character '=' line; repeated
    // sections, keys and unknown keys; and a negative limit.
    const QByteArray files[] = {
        QByteArray(),
        QByteArray("\x00\x01\x02\xff\xfe\x80[[[]]]==\n\x00", 15),
        "[VREMYA]\nvremya=" + QByteArray(100000, '1') + "\n[BAZA1]\n" + QByteArray(100000, '=') + "\n",
        "[BAZA1]\nbaza1=2\n[BAZA1]\nbaza1=1\n[VREMYA]\nvremya=90\nvremya=30\n[inc1]\ninc1=1\n[posledovat]\nposledovat=-5\n",
        "[VREMYA]\nvremya=-90\n[SECNAHOD]\nsecnahod=0\n[otobragenie_hoda]\notobragenie_hoda=2\n",
    };
    for (const QByteArray &content : files) {
        TempSettings own;
        own.write(content);
        createWindows();
        // Whatever the file holds, the time limit in memory stays positive.
        EXPECT_GT(TimeLimitSec, 0);
        destroyWindows();
        // The file must be byte-for-byte unchanged after start-up and shutdown, so neither writes
        // to it.
        EXPECT_EQ(own.read(), content);
    }
    EXPECT_TRUE(messages.records.isEmpty());
}

TEST_F(StartupTest, DuplicateSectionsAndKeysTakeTheFirst)
{
    // The first occurrence wins: base 2 from the first [BAZA1] and 90 from the first vremya line.
    const QByteArray content = "[BAZA1]\nbaza1=2\n[BAZA1]\nbaza1=1\n[VREMYA]\nvremya=90\nvremya=30\n";
    start(&content);
    EXPECT_EQ(TaskBase, 2);
    EXPECT_EQ(TimeLimitSec, 90);
}

TEST_F(StartupTest, WindowsAreCreatedInStartUpOrderAndStayHidden)
{
    const QList<QWidget *> windows = createWindows();
    // createWindows returns the windows in creation order, with the splash (Form6) first and the
    // main window second.
    const QList<QWidget *> expected = {Form6, Form1, Form3, Form4, Form5, Form7, Form8, Form9};
    EXPECT_EQ(windows, expected);
    for (QWidget *w : windows)
        EXPECT_FALSE(w->isVisible());
}

TEST_F(StartupTest, SplashPortraitsAreReadWhole)
{
    start();
    // Thirteen GIF portraits, then the two JPEG ones.
    for (int i = 0; i < 13; ++i) {
        const QImage &picture = Form6->Images[i]->picture();
        EXPECT_GE(picture.width(), 63) << i + 1;
        EXPECT_LE(picture.width(), 100) << i + 1;
        EXPECT_GE(picture.height(), 74) << i + 1;
        EXPECT_LE(picture.height(), 100) << i + 1;
    }
    EXPECT_EQ(Form6->Images[13]->picture().size(), QSize(100, 140));
    EXPECT_EQ(Form6->Images[14]->picture().size(), QSize(80, 100));
}

TEST_F(StartupTest, EnteringShowsTheTrainerAndHidesTheSplash)
{
    start();
    Form6->show();
    // Button1 is the splash window's entry button.
    Form6->Button1->click();
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_FALSE(Form6->isVisible());
    // The main menu holds exactly four top-level entries, checked by title below.
    EXPECT_EQ(Form1->MainMenu1->actions().size(), 4);
    EXPECT_EQ(Form1->N1->title(), QStringLiteral(u"Опции"));
    EXPECT_EQ(Form1->N5->text(), QStringLiteral(u"Результаты"));
    EXPECT_EQ(Form1->N6->title(), QStringLiteral(u"Интересное"));
    EXPECT_EQ(Form1->N2->title(), QStringLiteral(u"Выход"));
}

TEST_F(StartupTest, ClosingTheSplashEndsTheProgram)
{
    start();
    Form6->show();
    // Closing only the splash must end the event loop before the watchdog fires.
    EXPECT_TRUE(runsToTheEnd([] { Form6->close(); }));
}

TEST_F(StartupTest, ClosingTheTrainerOrItsExitCommandEndsTheProgramAndFreesThePieces)
{
    start();
    Form6->show();
    Form6->Button1->click();
    // Loads the full 32-piece start position so Figures is not empty. The QPointer turns null once
    // the piece's widget is deleted, which shows shutdown frees it.
    Form1->PlaceFigures(QStringLiteral(u"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR"));
    QPointer<PictureBox> piece = Form1->Figures->first()->Image;
    EXPECT_TRUE(runsToTheEnd([] { Form1->close(); }));
    destroyWindows();
    EXPECT_TRUE(piece.isNull());

    // A second start after destroyWindows checks the exit menu command N4 separately from closing
    // the window.
    start();
    Form6->show();
    Form6->Button1->click();
    EXPECT_TRUE(runsToTheEnd([] { Form1->N4->trigger(); }));
}

// The text of any of the program's editable text controls, with the cursor put at its end.
QString textAtEnd(QWidget *control)
{
    // Moving the cursor to the end makes a paste append, so the expected text after a paste is
    // simply the old text plus what was pasted.
    if (auto *edit = qobject_cast<QTextEdit *>(control)) {
        edit->moveCursor(QTextCursor::End);
        return edit->toPlainText();
    }
    if (auto *edit = qobject_cast<QPlainTextEdit *>(control)) {
        edit->moveCursor(QTextCursor::End);
        return edit->toPlainText();
    }
    auto *line = qobject_cast<QLineEdit *>(control);
    line->end(false);
    return line->text();
}

TEST_F(StartupTest, EveryEditableTextPastesOnlyPlainTextThatIsThere)
{
    start();
    const QList<QWidget *> controls = {Form1->RichEdit1, Form9->Memo1, Form3->Edit1, Form3->Edit2, Form3->Edit3,
                                       Form8->ComboBox1->lineEdit()};
    // A null format yields mime data with no formats at all. setMimeData hands ownership of the
    // object to the clipboard.
    const auto mime = [](const char *format, const QByteArray &data) {
        auto *source = new QMimeData;
        if (format)
            source->setData(QString::fromLatin1(format), data);
        return source;
    };
    const struct
    {
        const char *what;
        std::function<void()> fill; // puts something (or nothing) on the clipboard
        QString pasted;
    } clipboards[] = {
        {"no owner", [] { QGuiApplication::clipboard()->clear(); }, {}},
        {"no format", [&] { QGuiApplication::clipboard()->setMimeData(mime(nullptr, {})); }, {}},
        {"empty text", [&] { QGuiApplication::clipboard()->setMimeData(mime("text/plain", {})); }, {}},
        {"html only", [&] { QGuiApplication::clipboard()->setMimeData(mime("text/html", "<b>42</b>")); }, {}},
        {"plain text", [&] { QGuiApplication::clipboard()->setMimeData(mime("text/plain", "42")); },
         QStringLiteral(u"42")},
    };
    // The clipboard is refilled before every paste so each control starts from the same clipboard
    // state. Only the non-empty plain-text case adds anything ("42"); the cleared, formatless,
    // empty and HTML-only clipboards must leave the text unchanged.
    for (const auto &clipboard : clipboards) {
        for (QWidget *control : controls) {
            clipboard.fill();
            const QString before = textAtEnd(control);
            QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(textAtEnd(control), before + clipboard.pasted) << clipboard.what << " " << control->metaObject()->className();
        }
    }
    // Cleared so this test's content does not reach later tests.
    QGuiApplication::clipboard()->clear();
}

} // namespace
