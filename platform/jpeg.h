#pragma once

#include <QByteArray>
#include <QImage>

// Decodes a JPEG picture with libjpeg; a null image when the data is not a readable JPEG.
QImage decodeJpeg(const QByteArray &data);

// Loads a picture file (for example a Qt resource): JPEG through decodeJpeg, everything else
// (BMP, GIF) through Qt's own readers, named by the file's signature. A null image when the file cannot be read.
QImage loadPicture(const QString &path);
