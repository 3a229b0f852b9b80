/*
 * Turns the bytes of palette BMP and icon files into indexed QImages without Qt's image plugins.
 * ReadBitmap and ReadIcon check their own file header, find the info header and hand over to
 * ReadDib, which checks sizes and decodes the pixels. Data that fails a check gives a null image,
 * so callers test for that.
 */
#include "bitmaps.h"

#include <QFile>

namespace {

quint32 Le(const QByteArray& data, qsizetype at, int bytes) {
    quint32 value = 0;
    // Little-endian: starting from the last byte puts it highest, so bytes 34 12 (hex) give
    // 0x1234.
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | quint8(data[at + i]);
    return value;
}

// A device-independent bitmap: the info header at `header`, the palette after it, the
// pixels at `pixels`, rows bottom-up. `rows` is the image's height (an icon's header
// counts its mask too).
QImage ReadDib(const QByteArray& data, qsizetype header, qsizetype pixels, qint32 rows) {
    if (header < 0 || data.size() < header + 40 || Le(data, header, 4) < 40)
        return {};
    const auto width = qint32(Le(data, header + 4, 4));
    const int bits = int(Le(data, header + 14, 2));
    const quint32 compression = Le(data, header + 16, 4);
    quint32 colours = Le(data, header + 32, 4);
    if (width <= 0 || width > 16384 || rows <= 0 || rows > 16384 || compression != 0 ||
        (bits != 1 && bits != 4 && bits != 8))
        return {};
    // Zero stands for a full palette, such as 16 colours at 4 bits.
    if (colours == 0 || colours > (1u << bits))
        colours = 1u << bits;
    const qsizetype palette = header + qsizetype(Le(data, header, 4));
    // ReadIcon passes -1: its pixels directly follow the palette.
    if (pixels < 0)
        pixels = palette + qsizetype(colours) * 4;
    // Rows are padded to 4 bytes: 10 pixels at 4 bits take 40 bits, hence 8 bytes.
    const qsizetype stride = (qsizetype(width) * bits + 31) / 32 * 4;
    if (palette + qsizetype(colours) * 4 > data.size() || pixels + stride * rows > data.size())
        return {};

    QImage image(width, rows, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (quint32 i = 0; i < colours; ++i) {
        const qsizetype at = palette + qsizetype(i) * 4;
        // Palette entries are stored blue, green, red; the fourth byte is ignored.
        table << qRgb(quint8(data[at + 2]), quint8(data[at + 1]), quint8(data[at]));
    }
    image.setColorTable(table);
    for (qint32 y = 0; y < rows; ++y) {
        const char* row = data.constData() + pixels + stride * (rows - 1 - y);
        uchar* line = image.scanLine(y);
        for (qint32 x = 0; x < width; ++x) {
            const qsizetype bit = qsizetype(x) * bits;
            // The leftmost pixel sits in the highest bits: at 4 bits, x = 3 starts at bit 12, so
            // byte 1 is shifted by 0 and masked with 15.
            const int index = (quint8(row[bit / 8]) >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
            // An index past the palette falls back to colour 0, keeping every pixel within the
            // colour table.
            line[x] = uchar(quint32(index) < colours ? index : 0);
        }
    }
    return image;
}

} // namespace

QImage ReadBitmap(const QByteArray& file) {
    if (file.size() < 14 + 40 || !file.startsWith("BM"))
        return {};
    const auto height = qint32(Le(file, 22, 4));
    if (height <= 0) // top-down bitmaps are not shipped
        return {};
    return ReadDib(file, 14, qsizetype(Le(file, 10, 4)), height);
}

QImage ReadIcon(const QByteArray& file) {
    if (file.size() < 6 + 16 || Le(file, 0, 2) != 0 || Le(file, 2, 2) != 1 || Le(file, 4, 2) < 1)
        return {};
    const qsizetype header = qsizetype(Le(file, 6 + 12, 4));
    // Must precede the height read at header + 8 below.
    if (header < 0 || header + 40 > file.size())
        return {};
    // The header's height covers the colour image and the mask below it.
    return ReadDib(file, header, -1, qint32(Le(file, header + 8, 4)) / 2);
}

QByteArray ReadWhole(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
