// Random generator, desktop shell seam and JPEG decoding.

#include "jpeg.h"
#include "randomgen.h"
#include "shell.h"

#include <QBuffer>
#include <QImageWriter>
#include <gtest/gtest.h>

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

} // namespace
