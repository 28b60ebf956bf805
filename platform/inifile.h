#pragma once

#include <QString>

// The settings folder: $XDG_CONFIG_HOME/Velistra, else ~/.config/Velistra.
QString settingsFolder();

// An INI profile file reached by its bare name inside the settings folder.
// Every read and write opens the file afresh; nothing is cached between calls.
// Section and key names are matched without regard to case; the first match counts.
class TIniFile
{
public:
    explicit TIniFile(QString fileName);

    const QString &fileName() const { return m_fileName; }
    QString path() const;

    // The key's value; a missing file, section or key, an empty text or a text that the
    // integer conversion refuses gives the default. Never fails.
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;

    // Stores the decimal text of value, creating the folder, file and section when missing and
    // keeping every other line as it was. The file is replaced atomically, so a failed write
    // leaves the old file whole. A refused write throws IniWriteError "Unable to write to <name>".
    void WriteInteger(const QString &section, const QString &key, int value) const;

private:
    QString m_fileName;
};
