/*
 * Test helpers that point the settings location at a temporary folder and record message boxes.
 * TempSettings sets XDG_CONFIG_HOME to its own temporary folder while it lives. On destruction it
 * restores the old value, or unsets the variable if it was unset; its file helpers build paths
 * from settingsFolder(). MessageRecorder installs a message hook that appends each record and then
 * calls onMessage if set, and it clears the hook when destroyed.
 */
#include "test_support.h"

#include "inifile.h"

#include <QDir>
#include <QFile>

TempSettings::TempSettings()
    : m_oldValue(qgetenv("XDG_CONFIG_HOME")), m_hadValue(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
}

TempSettings::~TempSettings()
{
    // m_hadValue tells an unset variable from an empty one, so a variable that was unset is not
    // left set to an empty value.
    if (m_hadValue)
        qputenv("XDG_CONFIG_HOME", m_oldValue);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString TempSettings::folder() const
{
    return settingsFolder();
}

QString TempSettings::path(const QString &fileName) const
{
    return settingsFolder() + u'/' + fileName;
}

void TempSettings::write(const QByteArray &content, const QString &fileName) const
{
    QDir().mkpath(settingsFolder());
    QFile file(path(fileName));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

QByteArray TempSettings::read(const QString &fileName) const
{
    QFile file(path(fileName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

MessageRecorder::MessageRecorder()
{
    setMessageHook([this](const MessageRecord &record) {
        records.append(record);
        if (onMessage)
            onMessage(record);
    });
}

MessageRecorder::~MessageRecorder()
{
    setMessageHook({});
}

QStringList MessageRecorder::texts() const
{
    QStringList result;
    for (const MessageRecord &r : records)
        result << r.text;
    return result;
}
