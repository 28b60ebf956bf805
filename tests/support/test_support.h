#pragma once

#include "messages.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Points the settings folder at a fresh temporary folder for the lifetime of the object.
class TempSettings
{
public:
    TempSettings();
    ~TempSettings();

    // The path of a file inside the settings folder (which is created on demand).
    QString path(const QString &fileName = QStringLiteral(u"opt.ini")) const;
    // Writes the settings file with the given raw content (folder created).
    void write(const QByteArray &content, const QString &fileName = QStringLiteral(u"opt.ini")) const;
    QByteArray read(const QString &fileName = QStringLiteral(u"opt.ini")) const;
    QString folder() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldValue;
    bool m_hadValue;
};

// Records every message box instead of showing it, for its lifetime.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();

    QList<MessageRecord> records;
    QStringList texts() const;
    void clear() { records.clear(); }
    // Runs an action at the moment a box appears (for example a timer tick while it is open).
    std::function<void(const MessageRecord &)> onMessage;
};
