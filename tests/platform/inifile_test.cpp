#include "errors.h"
#include "inifile.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(ini.ReadInteger(QStringLiteral(u"VREMYA"), QStringLiteral(u"vremya"), 180), 180) << "no file";
    for (const ReadCase &c : readCases) {
        settings.write(QByteArray(c.content));
        EXPECT_EQ(ini.ReadInteger(QStringLiteral(u"VREMYA"), QStringLiteral(u"vremya"), 180), c.expected) << c.content;
    }
}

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
        TempSettings settings;
        if (c.before)
            settings.write(QByteArray(c.before));
        TIniFile(QStringLiteral(u"opt.ini")).WriteInteger(QString::fromLatin1(c.section), QString::fromLatin1(c.key), c.value);
        EXPECT_EQ(settings.read(), QByteArray(c.after)) << (c.before ? c.before : "(no file)");
    }
}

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
    const TIniFile ini(QStringLiteral(u"opt.ini"));
    settings.write("[inc1]\ninc1=1\n");
    EXPECT_EQ(ini.ReadInteger(QStringLiteral(u"inc1"), QStringLiteral(u"inc1"), 0), 1);
    settings.write("[inc1]\ninc1=0\n");
    EXPECT_EQ(ini.ReadInteger(QStringLiteral(u"inc1"), QStringLiteral(u"inc1"), 0), 0);
}

} // namespace
