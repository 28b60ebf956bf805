#pragma once

#include <QString>
#include <QTextBrowser>

// The page view of the commented-games window: shows one local HTML page and nothing else.
// A click on a link is not followed.
class WebBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit WebBrowser(QWidget *parent = nullptr);

    // Shows the page at a local path; a path without a readable file gives an empty view,
    // without any message.
    void navigate(const QString &localPath);

    // The path handed to the last navigate(), whether or not a page was found there.
    const QString &location() const { return m_location; }

private:
    QString m_location;
};
