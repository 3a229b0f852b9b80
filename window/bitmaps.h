// Reads the palette bitmaps the program ships: uncompressed BMP files and icons of one
// bitmap image, at 1, 4 or 8 bits per pixel. Qt can read these too, but only after
// loading every image plugin it has, which costs the program's start-up a good share.
#pragma once

#include <QByteArray>
#include <QImage>

// A BMP file ("BM" header). A null image when the data is not such a bitmap.
QImage ReadBitmap(const QByteArray& file);

// The first image of an icon file. A null image when the data is not such an icon.
QImage ReadIcon(const QByteArray& file);

// Reads a resource or file whole; empty when it cannot be read.
QByteArray ReadWhole(const QString& path);
