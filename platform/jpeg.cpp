#include "jpeg.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>
#include <cstring>

extern "C" {
#include <jpeglib.h>
}

namespace {

struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void onError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
}

void onMessage(j_common_ptr) {}

} // namespace

QImage decodeJpeg(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = onError;
    errors.pub.output_message = onMessage;
    // Every libjpeg call from here to jpeg_finish_decompress can jump back to this point, past
    // anything built in between: so nothing with a destructor lives across them. The pixels go
    // into libjpeg's permanent pool, which only jpeg_destroy_decompress frees, on either way out.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const JDIMENSION rowBytes = info.output_width * JDIMENSION(info.output_components);
    JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_PERMANENT, rowBytes, info.output_height);
    while (info.output_scanline < info.output_height)
        jpeg_read_scanlines(&info, rows + info.output_scanline, info.output_height - info.output_scanline);
    jpeg_finish_decompress(&info);

    // No libjpeg call can jump any more: the image is built now.
    QImage image(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    if (!image.isNull())
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(image.scanLine(y), rows[y], rowBytes);
    jpeg_destroy_decompress(&info);
    return image;
}

QImage loadPicture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    if (data.startsWith("\xFF\xD8"))
        return decodeJpeg(data);
    // Naming the format spares the first read a probe of every image plugin (each one loaded
    // for it): BMP is read by Qt itself, GIF by its one plugin.
    const char *format = data.startsWith("BM") ? "BMP" : data.startsWith("GIF8") ? "GIF" : nullptr;
    if (!format)
        return QImage::fromData(data);
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
