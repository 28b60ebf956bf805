/*
 * Checks how TIniFile reads and writes integers in opt.ini. Each test builds the file, or a link,
 * pipe or folder in its place, through a fresh TempSettings. It then constructs TIniFile with the
 * bare name "opt.ini" and expects reads and writes to reach settings.path(). Reads fall back to
 * the given default on any malformed, oversized or non-regular file. Writes change only the named
 * key, or throw IniWriteError naming the file and leave whatever stood there untouched.
 */
#include "errors.h"
#include "inifile.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

// An expected value of 180 means the read was refused and the default came back, as for "90abc",
// an empty value or 99999999999, which does not fit in a 32-bit int. A real value such as 0x3C,
// read as 60, or a quoted "33" means the text was accepted.
struct ReadCase
{
    const char *content;
    int expected;
};

// Reads of VREMYA/vremya with default 180 from a range of file contents.
const ReadCase readCases[] = {
    {"[VREMYA]\nvremya=90\n", 90},
    {"[vremya]\nVREMYA=90\n", 90},            // names without regard to case
    {"[VREMYA]\r\nvremya=75\r\n", 75},        // CR LF lines
    {"  [ VREMYA ]  \n  vremya  =  45  \n", 45},
    {"[VREMYA]\nvremya=0x3C\n", 60},
    {"[VREMYA]\nvremya=90abc\n", 180},
    {"[VREMYA]\nvremya=\n", 180},
    {"[VREMYA]\nvremya=99999999999\n", 180},
    {"[VREMYA]\nvremya=-90\n", -90},
    {"[VREMYA]\nother=5\n", 180},             // missing key
    {"[OTHER]\nvremya=5\n", 180},             // key in another section
    {"vremya=5\n[VREMYA]\n", 180},            // key before any section
    {"[VREMYA]\nvremya=10\nvremya=20\n", 10}, // first key counts
    {"[VREMYA]\nvremya=10\n[VREMYA]\nvremya=20\n", 10},
    {"[VREMYA]\nvremya=\"33\"\n", 33},
    {"", 180},
    {"\x01\x02\xff\xfe[\0\0", 180},
};

TEST(IniFile, ReadsIntegersAsTheProfileFunctionsDo)
{
    TempSettings settings;
    const TIniFile ini(QStringLiteral(u"opt.ini"));
    // Before anything is written there is no file, and the default is returned rather than a
    // failure.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral(u"VREMYA"), QStringLiteral(u"vremya"), 180), 180) << "no file";
    for (const ReadCase &c : readCases) {
        // Each write replaces the whole file, so every case is read on its own. QByteArray built
        // from a const char * stops at the first NUL, so the last case writes only the bytes
        // before its "\0".
        settings.write(QByteArray(c.content));
        EXPECT_EQ(ini.ReadInteger(QStringLiteral(u"VREMYA"), QStringLiteral(u"vremya"), 180), c.expected) << c.content;
    }
}

// A value of 100000 sevens overflows and gives the default. A 100000-character section header that
// is never closed must not stop the parser from finding the later [inc1] section and its 1.
TEST(IniFile, ReadsSurviveHugeLines)
{
    TempSettings settings;
    settings.write("[VREMYA]\nvremya=" + QByteArray(100000, '7') + "\n[" + QByteArray(100000, 'x') + "\n[inc1]\ninc1=1\n");
    const TIniFile ini(QStringLiteral(u"opt.ini"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral(u"VREMYA"), QStringLiteral(u"vremya"), 180), 180);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral(u"inc1"), QStringLiteral(u"inc1"), 0), 1);
}

struct WriteCase
{
    const char *before;
    const char *section;
    const char *key;
    int value;
    const char *after;
};

// Worked cases. A section keeps its own spelling while the key is rewritten in the caller's case.
// A new key goes after the section's last key, before the blank line. A new section takes the
// file's CR LF endings. A missing final newline stays missing on replace but is added before an
// appended section. Of duplicate keys, only the first is replaced.
const WriteCase writeCases[] = {
    {nullptr, "VREMYA", "vremya", 90, "[VREMYA]\nvremya=90\n"},
    {"", "BAZA1", "baza1", 2, "[BAZA1]\nbaza1=2\n"},
    {"[VREMYA]\nvremya=180\n", "VREMYA", "vremya", -5, "[VREMYA]\nvremya=-5\n"},
    {"[vremya]\nVREMYA=180\n", "VREMYA", "vremya", 60, "[vremya]\nvremya=60\n"},
    {"; note\n[A]\nx=1\n\n[VREMYA]\nvremya=1\n[B]\ny=2\n", "VREMYA", "vremya", 7,
     "; note\n[A]\nx=1\n\n[VREMYA]\nvremya=7\n[B]\ny=2\n"},
    {"[A]\nx=1\n\n[B]\ny=2\n", "A", "z", 3, "[A]\nx=1\nz=3\n\n[B]\ny=2\n"},
    {"[A]\r\nx=1\r\n", "inc1", "inc1", 1, "[A]\r\nx=1\r\n[inc1]\r\ninc1=1\r\n"},
    {"[A]\nx=1", "A", "x", 2, "[A]\nx=2"},
    {"[A]\nx=1", "B", "y", 2, "[A]\nx=1\n[B]\ny=2\n"},
    {"[VREMYA]\nvremya=1\nvremya=2\n", "VREMYA", "vremya", 3, "[VREMYA]\nvremya=3\nvremya=2\n"},
};

TEST(IniFile, WritesReplaceOnlyTheirKey)
{
    for (const WriteCase &c : writeCases) {
        // A fresh folder per case, so no file carries over, and the result is compared byte for
        // byte.
        TempSettings settings;
        if (c.before)
            settings.write(QByteArray(c.before));
        TIniFile(QStringLiteral(u"opt.ini")).WriteInteger(QString::fromLatin1(c.section), QString::fromLatin1(c.key), c.value);
        EXPECT_EQ(settings.read(), QByteArray(c.after)) << (c.before ? c.before : "(no file)");
    }
}

// A folder occupying the file's path makes WriteInteger throw IniWriteError whose message names
// only "opt.ini", and the folder is still a folder afterwards.
TEST(IniFile, RefusedWriteFailsWithTheFileNameAndKeepsTheFile)
{
    TempSettings settings;
    // A folder where the file should be makes every write fail.
    QDir().mkpath(settings.path());
    try {
        TIniFile(QStringLiteral(u"opt.ini")).WriteInteger(QStringLiteral(u"VREMYA"), QStringLiteral(u"vremya"), 1);
        FAIL() << "write succeeded";
    } catch (const IniWriteError &e) {
        EXPECT_EQ(e.message(), QStringLiteral(u"Unable to write to opt.ini"));
    }
    EXPECT_TRUE(QFileInfo(settings.path()).isDir());
}

TEST(IniFile, EveryReadSeesTheFileAsItIsNow)
{
    TempSettings settings;
    // One TIniFile object serves both reads, so a value read earlier must not be reused after the
    // file changes.
    const TIniFile ini(QStringLiteral(u"opt.ini"));
    settings.write("[inc1]\ninc1=1\n");
    EXPECT_EQ(ini.ReadInteger(QStringLiteral(u"inc1"), QStringLiteral(u"inc1"), 0), 1);
    settings.write("[inc1]\ninc1=0\n");
    EXPECT_EQ(ini.ReadInteger(QStringLiteral(u"inc1"), QStringLiteral(u"inc1"), 0), 0);
}

// Makes opt.ini a symbolic link to another thing in the settings folder.
void linkSettingsTo(const TempSettings &settings, const QString &target)
{
    QDir().mkpath(settings.folder());
    ASSERT_TRUE(QFile::link(target, settings.path())) << target.toStdString();
}

bool isFifo(const QString &path)
{
    struct stat info{};
    // lstat looks at the path itself, not at a link's target, so this reports only a FIFO standing
    // directly at the path.
    return ::lstat(path.toLocal8Bit().constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// The key (19 bytes), 1023 comment lines of 1024 bytes and 1005 filler bytes make exactly 1048576
// bytes, which is still read and gives 60. One more full comment line instead of the filler gives
// 1048595 bytes, which is refused. The link to /dev/zero and the writerless pipe must return the
// default without the read waiting.
TEST(IniFile, ReadsOnlyARegularFileOfASettingsFileSize)
{
    const QByteArray key = "[VREMYA]\nvremya=60\n";
    const QByteArray comment = "; " + QByteArray(1021, 'x') + '\n'; // 1 KiB a line
    const struct
    {
        const char *what;
        std::function<void(const TempSettings &)> make;
        int expected;
    } files[] = {
        {"a file of just 1 MiB", [&](const TempSettings &s) { s.write(key + comment.repeated(1023) + QByteArray(1024 - key.size(), ';')); }, 60},
        {"a file past 1 MiB", [&](const TempSettings &s) { s.write(key + comment.repeated(1024)); }, 180},
        {"a link to a regular file", [&](const TempSettings &s) {
             // The second argument puts real.ini in the same settings folder, so the link target
             // is a regular file holding the key.
             s.write(key, QStringLiteral(u"real.ini"));
             linkSettingsTo(s, s.path(QStringLiteral(u"real.ini")));
         }, 60},
        // Only read from, never written: an endless device and a pipe without a writer.
        {"a link to /dev/zero", [](const TempSettings &s) { linkSettingsTo(s, QStringLiteral(u"/dev/zero")); }, 180},
        {"a pipe", [](const TempSettings &s) {
             QDir().mkpath(s.folder());
             // POSIX blocks a plain read-only open of a FIFO until a writer appears. Getting 180
             // back therefore shows the read does not wait on it.
             ASSERT_EQ(::mkfifo(s.path().toLocal8Bit().constData(), 0600), 0);
         }, 180},
    };
    for (const auto &file : files) {
        TempSettings settings;
        file.make(settings);
        EXPECT_EQ(TIniFile(QStringLiteral(u"opt.ini")).ReadInteger(QStringLiteral(u"VREMYA"), QStringLiteral(u"vremya"), 180),
                  file.expected)
            << file.what;
    }
}

// A write follows a link only when the target is a regular file. For a folder, a pipe or a device
// it throws IniWriteError and leaves the target as it was.
TEST(IniFile, WritesOnlyThroughToARegularFile)
{
    const auto write = [] {
        TIniFile(QStringLiteral(u"opt.ini")).WriteInteger(QStringLiteral(u"VREMYA"), QStringLiteral(u"vremya"), 60);
    };
    const auto expectRefused = [&](const char *what) {
        try {
            write();
            ADD_FAILURE() << what << ": the write went through";
        } catch (const IniWriteError &e) {
            EXPECT_EQ(e.message(), QStringLiteral(u"Unable to write to opt.ini")) << what;
        }
    };

    {
        // Through a link to a regular file the file gets the key and the link stays.
        TempSettings settings;
        settings.write("[A]\nx=1\n", QStringLiteral(u"real.ini"));
        linkSettingsTo(settings, settings.path(QStringLiteral(u"real.ini")));
        write();
        EXPECT_TRUE(QFileInfo(settings.path()).isSymLink());
        // The key is appended as a new section to the target's content, while opt.ini itself stays
        // a link.
        EXPECT_EQ(settings.read(QStringLiteral(u"real.ini")), QByteArray("[A]\nx=1\n[VREMYA]\nvremya=60\n"));
    }
    {
        TempSettings settings;
        QDir().mkpath(settings.path(QStringLiteral(u"folder")));
        linkSettingsTo(settings, settings.path(QStringLiteral(u"folder")));
        expectRefused("a link to a folder");
        EXPECT_TRUE(QFileInfo(settings.path(QStringLiteral(u"folder"))).isDir());
    }
    {
        // A pipe: a writer stands by so that a save which wrongly reads the pipe gets an end of
        // file and goes on to replace it, instead of waiting for ever.
        TempSettings settings;
        const QString pipe = settings.path(QStringLiteral(u"pipe"));
        QDir().mkpath(settings.folder());
        ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
        linkSettingsTo(settings, pipe);
        // Lets the writer thread stop polling if the refused save never opens the pipe for
        // reading.
        std::atomic<bool> done = false;
        std::thread writer([&] {
            while (!done) {
                // Under POSIX, a non-blocking write-only open of a FIFO fails while no reader has
                // it open. The thread therefore polls every millisecond and closes at once on
                // success, which hands that reader an end of file.
                const int fd = ::open(pipe.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ::close(fd);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        expectRefused("a link to a pipe");
        // Set before join, or a thread still waiting for a reader would loop without end.
        done = true;
        writer.join();
        // The FIFO is still a FIFO, not replaced by a regular file.
        EXPECT_TRUE(isFifo(pipe));
    }
    {
        // A device node of our own (the null device), made only where we may make one.
        TempSettings settings;
        const QString node = settings.path(QStringLiteral(u"null"));
        QDir().mkpath(settings.folder());
        // Making a character device usually needs privilege; where mknod fails the whole case is
        // skipped without a failure.
        if (::mknod(node.toLocal8Bit().constData(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
            linkSettingsTo(settings, node);
            expectRefused("a link to a device");
            struct stat info{};
            ASSERT_EQ(::lstat(node.toLocal8Bit().constData(), &info), 0);
            EXPECT_TRUE(S_ISCHR(info.st_mode));
        }
    }
}

} // namespace
