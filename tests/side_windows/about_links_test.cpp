// The About box and the links window: what their labels hand to the desktop shell.

#include "side_windows_fixture.h"

#include "Unit1.h"
#include "about.h"
#include "addresses.h"
#include "clicklabel.h"
#include "links.h"

#include <QAction>
#include <QDesktopServices>
#include <QTest>
#include <QUrl>

using AboutLinksTest = SideWindowsTest;

namespace {

// Stands in for the desktop's mail program and browser: Qt's desktop services hand it every
// address of the schemes it is registered for, as the platform's opener would get them.
class DesktopStandIn : public QObject
{
    Q_OBJECT

public:
    // setUrlHandler names the slot "open" as a string, so the class needs Q_OBJECT and the moc
    // include at the file's end. QDesktopServices::openUrl then calls open for these schemes
    // instead of the system.
    explicit DesktopStandIn(const QStringList &schemes) : m_schemes(schemes)
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // Handlers are registered globally, so they are removed here to stop later tests from reaching
    // an object that no longer exists.
    ~DesktopStandIn() override
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QStringList opened;

public slots:
    // Stores the URL as the desktop received it, scheme included.
    void open(const QUrl &url) { opened << url.toString(); }

private:
    QStringList m_schemes;
};

} // namespace

TEST_F(AboutLinksTest, MailLabelHandsItsOwnTextToTheShellAndNoOtherLabelReacts)
{
    Form4->show();
    // Every label but the mail one is clicked first, so any stray reaction shows up before the
    // mail label is tried.
    for (QLabel *label : Form4->findChildren<QLabel *>()) {
        if (label != Form4->Label16)
            QTest::mouseClick(label, Qt::LeftButton);
    }
    EXPECT_TRUE(shellCalls.isEmpty());

    QTest::mouseClick(Form4->Label16, Qt::LeftButton);
    // The shell receives exactly the label's visible text, once.
    ASSERT_EQ(shellCalls, QStringList{Form4->Label16->text()});
    EXPECT_EQ(shellCalls.front(), QStringLiteral(u"velistra@example.net"));
    EXPECT_TRUE(messages.records.isEmpty());
}

TEST_F(AboutLinksTest, BothLabelsOfARowOpenThatRowsSite)
{
    Form7->show();
    struct Case
    {
        ClickLabel *label;
        QString site;
    };
    // The two labels of a row share one address, so Label1 and Label2 give the same site, as do
    // Label3 and Label4.
    const Case cases[] = {
        {Form7->Label1, grandmasterSiteAddress()},
        {Form7->Label2, grandmasterSiteAddress()},
        {Form7->Label3, schoolSiteAddress()},
        {Form7->Label4, schoolSiteAddress()},
    };
    for (const Case &c : cases) {
        shellCalls.clear();
        QTest::mouseClick(c.label, Qt::LeftButton);
        EXPECT_EQ(shellCalls, QStringList{c.site}) << c.label->text().toStdString();
    }
    // An address label shows exactly what its click hands over: a bare host name.
    EXPECT_EQ(Form7->Label1->text(), grandmasterSiteAddress());
    EXPECT_EQ(Form7->Label3->text(), schoolSiteAddress());
    EXPECT_NE(grandmasterSiteAddress(), schoolSiteAddress());
    // Having no colon means no scheme is included; the scheme is added only when the address is
    // passed to the desktop.
    EXPECT_FALSE(grandmasterSiteAddress().contains(u':'));
    EXPECT_FALSE(schoolSiteAddress().contains(u':'));
}

TEST_F(AboutLinksTest, OnlyALeftClickInsideTheLabelCounts)
{
    Form7->show();
    QTest::mouseClick(Form7->Label1, Qt::RightButton);
    QTest::mousePress(Form7->Label3, Qt::LeftButton);
    // Released at (-5, -5), outside the label, so the press never becomes a click, just as the
    // right click does not count.
    QTest::mouseRelease(Form7->Label3, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_TRUE(shellCalls.isEmpty());
}

TEST_F(AboutLinksTest, MenuCommandsShowTheSameWindowModallyEachTime)
{
    struct Case
    {
        QAction *command;
        QWidget *window;
    };
    const Case cases[] = {{Form1->N3, Form4}, {Form1->N11, Form7}};
    for (const Case &c : cases) {
        for (int round = 0; round < 2; ++round) {
            // runModal yields the window shown modally. Running each command twice checks that the
            // same window comes back each time and is hidden once closed.
            EXPECT_EQ(runModal([&] { c.command->trigger(); }), c.window);
            EXPECT_FALSE(c.window->isVisible());
        }
    }
    EXPECT_EQ(Form4->Label16->text(), maintainerMailAddress());
    EXPECT_TRUE(shellCalls.isEmpty());
    EXPECT_TRUE(messages.records.isEmpty());
}

TEST_F(AboutLinksTest, TheDesktopGetsAMailUrlAndWebUrlsOfTheBareAddresses)
{
    setShellHook({}); // the real hand-over, past the test seam
    const DesktopStandIn desktop({QStringLiteral(u"mailto"), QStringLiteral(u"http"), QStringLiteral(u"https")});
    Form4->show();
    QTest::mouseClick(Form4->Label16, Qt::LeftButton);
    Form7->show();
    for (ClickLabel *label : {Form7->Label1, Form7->Label2, Form7->Label3, Form7->Label4})
        QTest::mouseClick(label, Qt::LeftButton);

    const QString mail = QStringLiteral(u"mailto:") + Form4->Label16->text();
    const QString first = QStringLiteral(u"http://") + Form7->Label1->text();
    const QString second = QStringLiteral(u"http://") + Form7->Label3->text();
    // Clicks arrive in order: mail first, then both labels of each row, each bare host prefixed
    // with http. The mail address gets the mailto scheme.
    EXPECT_EQ(desktop.opened, QStringList({mail, first, first, second, second}));
    EXPECT_EQ(mail, QStringLiteral(u"mailto:velistra@example.net"));
    EXPECT_TRUE(shellCalls.isEmpty());
    EXPECT_TRUE(messages.records.isEmpty());
}

#include "about_links_test.moc"
