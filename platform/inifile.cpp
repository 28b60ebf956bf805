#include "inifile.h"

#include "errors.h"
#include "strtoint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QList>

namespace {

// The file is 8-bit text; names are compared as bytes, ASCII letters without case.
bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray sectionName(const QByteArray &line)
{
    const QByteArray t = line.trimmed();
    if (t.size() < 2 || !t.startsWith('[') || !t.endsWith(']'))
        return {};
    return t.mid(1, t.size() - 2).trimmed();
}

bool isSection(const QByteArray &line)
{
    const QByteArray t = line.trimmed();
    return t.startsWith('[') && t.endsWith(']') && t.size() >= 2;
}

// Splits "key=value" into its trimmed parts; false for lines without '='.
bool keyValue(const QByteArray &line, QByteArray *key, QByteArray *value)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    *value = line.mid(eq + 1).trimmed();
    return true;
}

// No settings file of ours comes near this size; anything larger is not one.
constexpr qint64 MaxFileSize = 1 << 20;

struct Lines
{
    QList<QByteArray> lines;
    QByteArray eol = "\n";
    bool endsWithEol = true;
};

Lines splitLines(const QByteArray &content)
{
    Lines result;
    if (content.contains("\r\n"))
        result.eol = "\r\n";
    if (content.isEmpty())
        return result;
    result.endsWithEol = content.endsWith('\n');
    result.lines = content.split('\n');
    if (result.endsWithEol)
        result.lines.removeLast();
    for (QByteArray &l : result.lines)
        if (l.endsWith('\r'))
            l.chop(1);
    return result;
}

} // namespace

QString settingsFolder()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral(u"/.config");
    return base + QStringLiteral(u"/Velistra");
}

TIniFile::TIniFile(QString fileName) : m_fileName(std::move(fileName)) {}

QString TIniFile::path() const
{
    return settingsFolder() + u'/' + m_fileName;
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    // Only a regular file is read: a device, a pipe or a link to one could feed the read without
    // end or block it. One larger than any settings file reads as missing too.
    QFile file(path());
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return defaultValue;
    const QByteArray raw = file.read(MaxFileSize + 1);
    if (raw.size() > MaxFileSize)
        return defaultValue;
    const Lines content = splitLines(raw);
    const QByteArray wantedSection = section.toLatin1();
    const QByteArray wantedKey = key.toLatin1();

    bool inSection = false;
    bool sectionSeen = false;
    for (const QByteArray &line : content.lines) {
        if (isSection(line)) {
            // Only the first section of that name is read, as the profile functions do.
            if (inSection)
                break;
            inSection = !sectionSeen && sameName(sectionName(line), wantedSection);
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        QByteArray k, v;
        if (inSection && keyValue(line, &k, &v) && sameName(k, wantedKey)) {
            if (v.size() >= 2 && ((v.startsWith('"') && v.endsWith('"')) || (v.startsWith('\'') && v.endsWith('\''))))
                v = v.mid(1, v.size() - 2);
            return TryStrToInt(QString::fromLatin1(v)).value_or(defaultValue);
        }
    }
    return defaultValue;
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value) const
{
    const auto refuse = [this] {
        throw IniWriteError(QStringLiteral(u"Unable to write to %1").arg(m_fileName));
    };
    if (!QDir().mkpath(settingsFolder()))
        refuse();
    // The save renames a fresh file over the target, through a symbolic link too: only a regular
    // file may be replaced that way, never a device, a pipe or a folder.
    const QFileInfo target(path());
    if (target.exists() && !target.isFile())
        refuse();

    QByteArray old;
    {
        QFile file(path());
        if (file.exists() && !file.open(QIODevice::ReadOnly))
            refuse();
        if (file.isOpen())
            old = file.readAll();
    }
    Lines content = splitLines(old);
    const QByteArray wantedSection = section.toLatin1();
    const QByteArray wantedKey = key.toLatin1();
    const QByteArray newLine = wantedKey + '=' + QByteArray::number(value);

    qsizetype sectionLine = -1;
    qsizetype lastInSection = -1;
    qsizetype keyLine = -1;
    for (qsizetype i = 0; i < content.lines.size(); ++i) {
        const QByteArray &line = content.lines[i];
        if (isSection(line)) {
            if (sectionLine >= 0)
                break;
            if (sameName(sectionName(line), wantedSection)) {
                sectionLine = i;
                lastInSection = i;
            }
            continue;
        }
        if (sectionLine < 0)
            continue;
        if (!line.trimmed().isEmpty())
            lastInSection = i;
        QByteArray k, v;
        if (keyValue(line, &k, &v) && sameName(k, wantedKey)) {
            keyLine = i;
            break;
        }
    }
    if (keyLine >= 0) {
        content.lines[keyLine] = newLine;
    } else if (sectionLine >= 0) {
        content.lines.insert(lastInSection + 1, newLine);
    } else {
        content.lines.append('[' + wantedSection + ']');
        content.lines.append(newLine);
        content.endsWithEol = true;
    }

    QByteArray out = content.lines.join(content.eol);
    if (content.endsWithEol)
        out += content.eol;

    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly))
        refuse();
    if (file.write(out) != out.size() || !file.commit())
        refuse();
}
