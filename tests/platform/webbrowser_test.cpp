/*
 * Checks that WebBrowser shows a local HTML file given by path and records that path as its
 * location. A missing file or a folder gives an empty document without showing any message. Pages
 * are decoded in the character set their meta tag declares.
 */
#include "test_support.h"
#include "webbrowser.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writePage(const QString &path, const QByteArray &html)
{
    // The QFile closes when it leaves scope, so the page is complete on disk before the browser
    // reads it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(html);
}

} // namespace

TEST(WebBrowser, ShowsALocalPageAndAnEmptyViewWhereThereIsNone)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral(u"7.htm"));
    writePage(page, "<html><body><table><tr><td>1. e4 e5</td><td>Открытая игра</td></tr></table></body></html>");
    // Records any message shown, so the test can require that a missing page or a folder raises
    // none.
    MessageRecorder messages;
    WebBrowser browser;

    browser.navigate(page);
    EXPECT_EQ(browser.location(), page);
    EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral(u"Открытая игра")));

    const QString missing = dir.filePath(QStringLiteral(u"250.htm"));
    browser.navigate(missing);
    // The location is the requested path even when nothing could be loaded from it.
    EXPECT_EQ(browser.location(), missing);
    EXPECT_TRUE(browser.document()->isEmpty());

    // The page shows again after the view was emptied, though it was the last one loaded.
    browser.navigate(page);
    EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral(u"1. e4 e5")));

    // A folder is not a page.
    browser.navigate(dir.path());
    EXPECT_TRUE(browser.document()->isEmpty());
    EXPECT_TRUE(messages.records.isEmpty());
}

TEST(WebBrowser, ReadsPagesInTheirOwnCharacterSet)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral(u"1.htm"));
    // The body bytes are not valid UTF-8, so the expected text appears only if the browser decodes
    // them with the windows-1251 charset declared in the meta tag.
    writePage(page, QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"
                               "</head><body>")
                        + QByteArray("\xCB\xE0\xF1\xEA\xE5\xF0") + "</body></html>");
    WebBrowser browser;
    browser.navigate(page);
    EXPECT_EQ(browser.toPlainText().trimmed(), QStringLiteral(u"Ласкер"));
}
