// The main window as it looks: the white box around the board, the box's height when the window
// is resized, and clock captions that are never cut off.

#include "board_fixture.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace board_test {
namespace {

using MainWindowLayoutTest = BoardFixture;

// The colour the user sees at a point of the trainer's client area, as "#rrggbb".
std::string shownAt(QPoint clientPoint)
{
    const QImage shot = Form1->grab().toImage();
    return shot.pixelColor(Form1->centralWidget()->mapTo(Form1, clientPoint)).name().toStdString();
}

const std::string White = "#ffffff";

// Resizes the trainer's client area and lets the window settle.
void resizeClient(int width, int height)
{
    Form1->resize(width, height + Form1->menuBar()->height());
    QCoreApplication::processEvents();
    ASSERT_EQ(Form1->centralWidget()->size(), QSize(width, height));
}

TEST_F(MainWindowLayoutTest, AreaAroundTheBoardIsWhiteAndTheRestButtonFace)
{
    // Margins of the box above, below, left and right of the board picture (32..417).
    const QPoint around[] = {{5, 5}, {200, 20}, {5, 200}, {430, 200}, {200, 430}, {450, 450}};
    for (QPoint p : around)
        EXPECT_EQ(shownAt(p), White) << p.x() << ',' << p.y();
    EXPECT_NE(shownAt({470, 340}), White);
    EXPECT_EQ(shownAt({470, 340}), Form1->palette().color(QPalette::Button).name().toStdString());
}

TEST_F(MainWindowLayoutTest, BoxKeepsTheFullClientHeightWhenTheWindowIsResized)
{
    const QSize clients[] = {{672, 454}, {800, 700}, {900, 300}, {500, 120}, {672, 454}};
    for (QSize client : clients) {
        resizeClient(client.width(), client.height());
        EXPECT_EQ(Form1->ScrollBox1->geometry(), QRect(0, 0, 457, client.height())) << client.height();
        // The grown part of the box is white down to the window's bottom edge.
        EXPECT_EQ(shownAt({5, client.height() - 2}), White) << client.height();
        // The controls right of the box stay where they were designed.
        EXPECT_EQ(Form1->Button1->geometry(), QRect(466, 422, 196, 25));
    }
}

TEST_F(MainWindowLayoutTest, ClockCaptionsAreWideEnoughForTheirDigits)
{
    struct Case
    {
        qint32 seconds;
        const char16_t *minutes;
        const char16_t *secondsText;
    };
    const Case cases[] = {{6000, u"100", u"0"}, {5999, u"99", u"59"}, {600000, u"10000", u"0"}, {59, u"0", u"59"}};
    for (const Case &c : cases) {
        Form1->writeClockLabels(c.seconds);
        ASSERT_EQ(Form1->Label1->text(), QString::fromUtf16(c.minutes));
        ASSERT_EQ(Form1->Label5->text(), QString::fromUtf16(c.secondsText));
        for (const QLabel *label : {Form1->Label1, Form1->Label5}) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            EXPECT_GE(label->height(), label->sizeHint().height()) << label->text().toStdString();
        }
        EXPECT_EQ(Form1->Label1->pos(), QPoint(531, 320));
        EXPECT_EQ(Form1->Label5->pos(), QPoint(603, 321));
    }

    // The clock's own tick rewrites both: 100:00 becomes 99:59, two seconds digits after one.
    Form1->writeClockLabels(6000);
    Form1->TickClock();
    EXPECT_EQ(Form1->Label1->text(), QStringLiteral(u"99"));
    EXPECT_EQ(Form1->Label5->text(), QStringLiteral(u"59"));
    for (const QLabel *label : {Form1->Label1, Form1->Label5})
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
}

} // namespace
} // namespace board_test
