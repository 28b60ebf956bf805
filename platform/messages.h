#pragma once

#include <QString>
#include <functional>

// The three kinds of box the program shows.
enum class MessageKind {
    Plain,     // application title as caption, the text, one OK button, no icon
    Error,     // typed error box: caption "Error", stop icon, one button "&Yes"
    Exception, // default error report: application title, stop icon, OK
};

struct MessageRecord
{
    MessageKind kind;
    QString caption;
    QString text;
};

// The application title: caption of the plain box and of the default error report.
void setApplicationTitle(const QString &title);
QString applicationTitle();

// Every box goes through this hook when one is installed: the hook gets what would be shown
// and returns at once instead of opening a modal box. An empty hook restores the real boxes.
using MessageHook = std::function<void(const MessageRecord &)>;
void setMessageHook(MessageHook hook);

// Modal boxes; they return when the user closes them. Timers keep firing meanwhile.
void ShowMessage(const QString &text);
void ShowErrorBox(const QString &text);

// The default report of a failure that escaped an event handler: a full stop is added when
// the text ends in a letter or a digit.
void ShowException(const QString &errorText);

// Runs an event handler; anything it throws reaches the default error report and the program goes on.
void runHandler(const std::function<void()> &handler);
