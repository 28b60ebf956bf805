// The training-method window: its picture and its text.

#include "side_windows_fixture.h"

#include "Brenik.h"
#include "jpeg.h"
#include "picturebox.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTextBlock>

using MethodWindowTest = SideWindowsTest;

TEST_F(MethodWindowTest, TextHasItsLinesAndLength)
{
    // Splitting on newline gives one string per line, so the memo must hold exactly 31 lines, none
    // of them blank and none longer than 99 characters.
    const QStringList lines = Form9->Memo1->toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 31);
    qsizetype characters = 0;
    for (const QString &line : lines) {
        EXPECT_LE(line.size(), 99) << line.toStdString();
        EXPECT_FALSE(line.trimmed().isEmpty());
        characters += line.size();
    }
    // The sum leaves out the 30 newlines, so the text itself must total between 2600 and 2700
    // characters.
    EXPECT_GE(characters, 2600);
    EXPECT_LE(characters, 2700);
    EXPECT_FALSE(Form9->Memo1->isReadOnly());
    EXPECT_EQ(Form9->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

TEST_F(MethodWindowTest, PictureIsTheDecodedJpeg)
{
    QFile file(QStringLiteral(u":/pictures/brenik.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QImage decoded = decodeJpeg(file.readAll());
    ASSERT_EQ(decoded.size(), QSize(200, 262));
    EXPECT_EQ(Form9->Image1->picture().size(), QSize(200, 262));
    // Both pictures are converted to RGB32 first, so only pixel values are compared and not how
    // each image stores them.
    EXPECT_EQ(Form9->Image1->picture().convertToFormat(QImage::Format_RGB32), decoded.convertToFormat(QImage::Format_RGB32));
}

TEST_F(MethodWindowTest, TypedTextStaysWhenTheWindowIsShownAgain)
{
    Form9->Memo1->appendPlainText(QStringLiteral(u"Заметка"));
    // runModal returns whichever window became modal, so this checks that exec shows Form9 modally
    // and that the appended note is still at the end afterwards.
    EXPECT_EQ(runModal([] { Form9->exec(); }), Form9);
    EXPECT_TRUE(Form9->Memo1->toPlainText().endsWith(QStringLiteral(u"\nЗаметка")));
}
