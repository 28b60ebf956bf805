/*
 * Turns a bare address into a URL and opens it through QDesktopServices, unless a hook installed
 * by setShellHook takes the address instead. The hook lives in a function-local static that both
 * functions share.
 */
#include "shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

std::function<void(const QString &)> &hook()
{
    static std::function<void(const QString &)> h;
    return h;
}

} // namespace

void ShellOpen(const QString &address)
{
    if (hook()) {
        hook()(address);
        return;
    }
    QUrl url;
    // The order matters: a text with a scheme is taken as it is, even if it holds '@'; otherwise
    // '@' means mail, and anything else is a web host.
    if (address.contains(QStringLiteral(u"://")))
        url = QUrl(address);
    else if (address.contains(u'@'))
        url = QUrl(QStringLiteral(u"mailto:") + address);
    else
        url = QUrl(QStringLiteral(u"http://") + address);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

void setShellHook(std::function<void(const QString &)> h)
{
    hook() = std::move(h);
}
