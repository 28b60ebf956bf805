// The picture control: what it paints, with and without transparency, after each change.

#include "picturebox.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Green = qRgb(0, 255, 0);
const QRgb Yellow = qRgb(255, 255, 0);

// A 10 x 10 picture in the key colour (its bottom-left pixel) with a 4 x 4 square of ink.
QImage picture(QRgb key, QRgb ink, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(key);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, ink);
    return image.convertToFormat(format);
}

// What the control paints over a green background (its own background left out).
QImage painted(PictureBox &box)
{
    QImage target(box.size(), QImage::Format_RGB32);
    target.fill(Green);
    box.render(&target, {}, {}, QWidget::DrawChildren);
    return target;
}

TEST(PictureBox, PaintsTheCurrentPictureAndLeavesTheKeyColourOutWhenTransparent)
{
    PictureBox box;
    box.setAutoSize(true);
    box.setPicture(picture(Blue, Red));
    ASSERT_EQ(box.size(), QSize(10, 10));
    EXPECT_EQ(painted(box).pixel(1, 1), Red);
    EXPECT_EQ(painted(box).pixel(8, 8), Blue);

    box.setTransparent(true);
    EXPECT_EQ(painted(box).pixel(1, 1), Red);
    EXPECT_EQ(painted(box).pixel(8, 8), Green);

    // A new picture is what the next paint shows, with its own key colour.
    box.setPicture(picture(Red, Yellow));
    EXPECT_EQ(painted(box).pixel(1, 1), Yellow);
    EXPECT_EQ(painted(box).pixel(8, 8), Green);

    box.setTransparent(false);
    EXPECT_EQ(painted(box).pixel(8, 8), Red);

    // A copy shows the same picture with the same transparency.
    PictureBox copy;
    copy.setAutoSize(true);
    box.setTransparent(true);
    copy.copyPictureFrom(box);
    EXPECT_EQ(painted(copy).pixel(1, 1), Yellow);
    EXPECT_EQ(painted(copy).pixel(8, 8), Green);
}

TEST(PictureBox, DrawingOnAPictureWithAColourTableShowsTheDrawing)
{
    PictureBox box;
    box.setAutoSize(true);
    box.setPicture(picture(Blue, Red, QImage::Format_Indexed8));
    EXPECT_EQ(painted(box).pixel(8, 8), Blue);
    box.drawOnPicture([](QImage &image) { image.setPixel(8, 8, Yellow); });
    EXPECT_EQ(box.picture().pixel(8, 8), Yellow);
    EXPECT_EQ(painted(box).pixel(8, 8), Yellow);
    EXPECT_EQ(painted(box).pixel(1, 1), Red);
}

} // namespace
