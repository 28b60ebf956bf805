/*
 * Shows the program's message boxes. Each public function builds a MessageRecord and passes it to
 * show. show hands the record to the installed hook, or else opens a modal QMessageBox whose icon
 * and buttons follow the kind. The hook and the title live in function-local statics, so each one
 * exists on first use, whatever order the program's globals are initialised in.
 */
#include "messages.h"

#include "errors.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

MessageHook &hook()
{
    static MessageHook h;
    return h;
}

QString &title()
{
    static QString t = QStringLiteral(u"Velistra");
    return t;
}

void show(const MessageRecord &record)
{
    // An empty std::function tests false, so installing an empty hook brings the real boxes back.
    if (hook()) {
        hook()(record);
        return;
    }
    QMessageBox box;
    box.setWindowTitle(record.caption);
    box.setText(record.text);
    switch (record.kind) {
    case MessageKind::Plain:
        box.setIcon(QMessageBox::NoIcon);
        box.addButton(QMessageBox::Ok);
        break;
    case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        box.addButton(QStringLiteral(u"&Yes"), QMessageBox::YesRole);
        break;
    case MessageKind::Exception:
        box.setIcon(QMessageBox::Critical);
        box.addButton(QMessageBox::Ok);
        break;
    }
    box.exec();
}

} // namespace

void setApplicationTitle(const QString &t)
{
    title() = t;
}

QString applicationTitle()
{
    return title();
}

void setMessageHook(MessageHook h)
{
    hook() = std::move(h);
}

void ShowMessage(const QString &text)
{
    show({MessageKind::Plain, applicationTitle(), text});
}

void ShowErrorBox(const QString &text)
{
    show({MessageKind::Error, QStringLiteral(u"Error"), text});
}

void ShowException(const QString &errorText)
{
    QString text = errorText;
    // Characters after the full stop in the code page (letters, digits) get one appended.
    if (!text.isEmpty() && text.back().unicode() > u'.')
        text += u'.';
    show({MessageKind::Exception, applicationTitle(), text});
}

void runHandler(const std::function<void()> &handler)
{
    // A PlatformError is caught first so that its QString message is shown directly. For other
    // exceptions, what() is read as local 8-bit text.
    try {
        handler();
    } catch (const PlatformError &e) {
        ShowException(e.message());
    } catch (const std::exception &e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    }
}
