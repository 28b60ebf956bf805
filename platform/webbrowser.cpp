#include "webbrowser.h"

#include <QFileInfo>
#include <QUrl>

WebBrowser::WebBrowser(QWidget *parent) : QTextBrowser(parent)
{
    // The view only ever shows the page it was sent to: a click on a link goes nowhere.
    setOpenExternalLinks(false);
    setOpenLinks(false);
}

void WebBrowser::navigate(const QString &localPath)
{
    m_location = localPath;
    const QFileInfo file(localPath);
    if (!file.isFile() || !file.isReadable()) {
        clear();
        return;
    }
    setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
}
