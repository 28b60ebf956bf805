// The 200 commented-game pages beside the program: each loads into the viewer and names the
// players of its list entry.

#include "side_windows_fixture.h"

#include "Comment_partii.h"
#include "webbrowser.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>

using GamePagesTest = SideWindowsTest;

TEST_F(GamePagesTest, EveryEntryLoadsAPageNamingItsPlayers)
{
    QComboBox *list = Form8->ComboBox1;
    ASSERT_EQ(list->count(), 200);
    for (int k = 1; k <= 200; ++k) {
        const QString entry = list->itemText(k - 1);
        SCOPED_TRACE(entry.toStdString());
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral(u"/res/chess/%1.htm").arg(k);
        ASSERT_TRUE(QFileInfo(path).isFile());

        list->setCurrentIndex(k - 1);
        Form8->Button1->click();
        ASSERT_EQ(Form8->WebBrowser1->location(), path);
        const QString page = Form8->WebBrowser1->toPlainText();
        // The players follow the number's full stop and blanks, joined by a hyphen; the page
        // names each by surname (the list adds an initial to one of them).
        const QString players = entry.mid(entry.indexOf(u'.') + 1);
        for (const QString &player : players.split(u'-')) {
            const QString surname = player.trimmed().section(u' ', 0, 0);
            EXPECT_TRUE(page.contains(surname)) << surname.toStdString();
        }
        EXPECT_GT(page.size(), 1000);
    }
    EXPECT_TRUE(messages.records.isEmpty());
}
