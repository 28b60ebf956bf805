/*
 * Checks the message functions against a MessageRecorder that keeps each message's kind, caption
 * and text in call order. It covers the full stop added to exception reports and runHandler, which
 * turns failures thrown by a handler into reports. The last two tests open a real modal
 * QMessageBox and rely on timers, which still fire inside its event loop, to inspect it and click
 * its button so ShowErrorBox returns.
 */
#include "errors.h"
#include "messages.h"
#include "test_support.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Plain messages and exception reports share the program caption, while the error box alone uses
// "Error".
TEST(Messages, EachKindHasItsCaption)
{
    MessageRecorder recorder;
    ShowMessage(QStringLiteral(u"Данный ход не возможен"));
    ShowErrorBox(QStringLiteral(u"Ошибка при чтении данных!"));
    ShowException(QStringLiteral(u"Unable to write to opt.ini"));
    ASSERT_EQ(recorder.records.size(), 3);
    EXPECT_EQ(recorder.records[0].kind, MessageKind::Plain);
    EXPECT_EQ(recorder.records[0].caption, QStringLiteral(u"Velistra"));
    EXPECT_EQ(recorder.records[1].kind, MessageKind::Error);
    EXPECT_EQ(recorder.records[1].caption, QStringLiteral(u"Error"));
    EXPECT_EQ(recorder.records[2].kind, MessageKind::Exception);
    EXPECT_EQ(recorder.records[2].caption, QStringLiteral(u"Velistra"));
}

// A full stop is added only after a final letter or digit, Cyrillic included. Text ending in ".",
// "!" or a quote is left alone, and empty text stays empty rather than becoming ".".
TEST(Messages, DefaultReportEndsLettersAndDigitsWithAFullStop)
{
    const struct
    {
        const char16_t *in;
        const char16_t *out;
    } cases[] = {
        {u"Unable to write to opt.ini", u"Unable to write to opt.ini."},
        {u"'abc' is not a valid integer value", u"'abc' is not a valid integer value."},
        {u"count 7", u"count 7."},
        {u"Ошибка", u"Ошибка."},
        {u"done.", u"done."},
        {u"really!", u"really!"},
        {u"quoted'", u"quoted'"},
        {u"", u""},
    };
    MessageRecorder recorder;
    for (const auto &c : cases)
        ShowException(QString::fromUtf16(c.in));
    // The empty case still makes a record, so there is one per call.
    ASSERT_EQ(recorder.records.size(), int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(recorder.records[int(i)].text, QString::fromUtf16(cases[i].out));
}

// Both the program's ConvertError and a plain std::runtime_error are caught, reported with a full
// stop, and runHandler returns, so the third handler still runs.
TEST(Messages, HandlerFailuresReachTheDefaultReportAndTheProgramGoesOn)
{
    MessageRecorder recorder;
    bool after = false;
    runHandler([] { throw ConvertError(QStringLiteral(u"'x' is not a valid integer value")); });
    runHandler([] { throw std::runtime_error("plain failure"); });
    runHandler([&] { after = true; });
    EXPECT_TRUE(after);
    EXPECT_EQ(recorder.texts(), QStringList({QStringLiteral(u"'x' is not a valid integer value."),
                                              QStringLiteral(u"plain failure.")}));
}

TEST(Messages, TimersKeepFiringWhileARealBoxIsOpen)
{
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    // Close the box once the timer has fired a few times while it was open.
    QTimer closer;
    closer.setInterval(20);
    // Polls every 20 ms and clicks only once a message box is the active modal widget and at least
    // three ticks have come in. Until then ShowErrorBox cannot return.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); box && ticks >= 3)
            box->buttons().first()->click();
    });
    closer.start();
    ShowErrorBox(QStringLiteral(u"Ошибка при записи данных!"));
    EXPECT_GE(ticks, 3);
}

TEST(Messages, TheErrorBoxHasOneYesButton)
{
    QString buttonText;
    QString caption;
    // A zero-delay single shot runs once the box's own event loop is processing events, so the box
    // is already open when this looks for it.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        ASSERT_EQ(box->buttons().size(), 1);
        buttonText = box->buttons().first()->text();
        box->buttons().first()->click();
    });
    ShowErrorBox(QStringLiteral(u"Значение должно быть больше 0!"));
    EXPECT_EQ(caption, QStringLiteral(u"Error"));
    // The ampersand marks the button's keyboard mnemonic, part of its text.
    EXPECT_EQ(buttonText, QStringLiteral(u"&Yes"));
}

} // namespace
