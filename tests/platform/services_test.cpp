// Random generator, desktop shell seam and JPEG decoding.

#include "jpeg.h"
#include "randomgen.h"
#include "shell.h"

#include <QBuffer>
#include <QImageWriter>
#include <gtest/gtest.h>

#include <malloc.h>
#include <map>

namespace {

TEST(Random, SameSeedGivesSameDrawsAndEveryNumberOfTheRange)
{
    setRandomSeedSource([] { return quint64(12345); });
    Randomize();
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random(650));
    Randomize();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random(650), first[size_t(i)]);

    std::map<int, int> counts;
    for (int i = 0; i < 51000; ++i)
        ++counts[Random(51)];
    EXPECT_EQ(counts.size(), 51u);
    EXPECT_EQ(counts.begin()->first, 0);
    EXPECT_EQ(counts.rbegin()->first, 50);
    for (const auto &[value, count] : counts)
        EXPECT_NEAR(count, 1000, 200) << value;
    setRandomSeedSource({});
    EXPECT_EQ(Random(0), 0);
}

TEST(Shell, TheHookGetsTheAddressUnchanged)
{
    QStringList opened;
    setShellHook([&](const QString &a) { opened << a; });
    ShellOpen(QStringLiteral(u"lemvora.example.com"));
    ShellOpen(QStringLiteral(u"velistra@example.net"));
    setShellHook({});
    EXPECT_EQ(opened, QStringList({QStringLiteral(u"lemvora.example.com"), QStringLiteral(u"velistra@example.net")}));
}

TEST(Jpeg, DecodesABaselinePictureAndRefusesGarbage)
{
    QImage source(20, 30, QImage::Format_RGB32);
    source.fill(QColor(200, 40, 40));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(source.save(&buffer, "JPG", 95));
    const QImage decoded = decodeJpeg(data);
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.size(), QSize(20, 30));
    EXPECT_NEAR(decoded.pixelColor(10, 10).red(), 200, 8);

    EXPECT_TRUE(decodeJpeg(QByteArray()).isNull());
    EXPECT_TRUE(decodeJpeg(QByteArray("\xFF\xD8 not a picture", 17)).isNull());
    EXPECT_TRUE(decodeJpeg(data.left(data.size() / 3)).isNull() || decodeJpeg(data.left(data.size() / 3)).size() == QSize(20, 30));
}

// A baseline JPEG of the given size in one colour, as Qt's own writer makes it.
QByteArray solidJpeg(QSize size)
{
    QImage source(size, QImage::Format_RGB32);
    source.fill(QColor(40, 90, 200));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    source.save(&buffer, "JPG", 90);
    return data;
}

// Bytes the allocator has handed out and not got back.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST(Jpeg, CorruptDataAfterTheScanGivesNoPictureAndLeaksNothing)
{
    // The decoder fails only once every line has been decoded, when it reads on to the end
    // marker; a large picture makes a pixel buffer lost on the way out plain to see.
    const QByteArray good = solidJpeg(QSize(1024, 1024));
    ASSERT_EQ(decodeJpeg(good).size(), QSize(1024, 1024));
    const qsizetype end = good.lastIndexOf("\xFF\xD9");
    const qsizetype frame = good.indexOf("\xFF\xC0");
    const qsizetype scan = good.indexOf("\xFF\xDA");
    ASSERT_GT(end, scan);
    ASSERT_GT(scan, frame);
    const auto segment = [&](qsizetype at) { return good.mid(at, 2 + (quint8(good[at + 2]) << 8 | quint8(good[at + 3]))); };
    const struct
    {
        const char *what;
        QByteArray data;
    } corrupt[] = {
        {"a second frame header", good.left(end) + segment(frame) + good.mid(end)},
        {"a second scan", good.left(end) + segment(scan) + good.mid(end)},
    };
    for (const auto &c : corrupt) {
        EXPECT_TRUE(decodeJpeg(c.data).isNull()) << c.what;
        const size_t before = heapInUse();
        for (int i = 0; i < 8; ++i)
            decodeJpeg(c.data);
        // Eight lost pixel buffers would be 24 MiB.
        EXPECT_LT(heapInUse(), before + (1u << 20)) << c.what;
    }

    // Cut off inside the scan, the picture still decodes, the missing lines filled in.
    EXPECT_EQ(decodeJpeg(good.left((scan + end) / 2)).size(), QSize(1024, 1024));
}

} // namespace
