/*
 * Draws text labels on the window's colour and a picture shrunk to fit its widget. Painting pulls
 * the picture through two lazy stages: the file is decoded once at its own size, then scaled for
 * the screen's pixel ratio. Setting a new source empties both stages, so the next paint refills
 * them.
 */
#include "labels.h"

#include "bitmaps.h"

#include <QPainter>

TOpaqueLabel::TOpaqueLabel(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TOpaqueLabel::SetCaption(const QString& caption) {
    setText(caption);
    if (FitsText)
        resize(sizeHint());
}

TPicture::TPicture(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void TPicture::setSource(const QString& path) {
    SourcePath = path;
    Decoded = QImage();
    Cache = QPixmap();
    update();
}

const QImage& TPicture::Original() const {
    if (Decoded.isNull() && !SourcePath.isEmpty()) {
        QImage bitmap = ReadBitmap(ReadWhole(SourcePath));
        // White is the transparent colour.
        QList<QRgb> palette = bitmap.colorTable();
        // The mask ignores alpha, so each white palette entry turns transparent; the conversion
        // below then carries that into the pixels.
        for (QRgb& colour : palette)
            if ((colour & 0xFFFFFF) == 0xFFFFFF)
                colour = qRgba(255, 255, 255, 0);
        bitmap.setColorTable(palette);
        Decoded = bitmap.convertToFormat(QImage::Format_ARGB32);
    }
    return Decoded;
}

QSize TPicture::DrawnSize() const {
    const QSize picture = Original().size();
    if (picture.isEmpty())
        return {};
    if (picture.width() <= width() && picture.height() <= height())
        return picture;
    // Whole pixels, cut down, as the proportion allows.
    const qint64 pw = picture.width(), ph = picture.height(), w = width(), h = height();
    // Compares w/pw with h/ph without dividing; the tighter side decides. A 200x100 picture in a
    // 100x80 widget gives 10000 <= 16000, so 100x50.
    if (w * ph <= h * pw)
        return QSize(int(w), int(ph * w / pw));
    return QSize(int(pw * h / ph), int(h));
}

QPixmap TPicture::Rendered(qreal devicePixelRatio) const {
    if (Cache.isNull() || Cache.devicePixelRatio() != devicePixelRatio) {
        const QSize device = DrawnSize() * devicePixelRatio;
        if (device.isEmpty())
            return {};
        // Scaled straight from the source to device pixels so lines stay sharp.
        Cache = QPixmap::fromImage(Original().scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // At ratio 2, 200 device pixels then draw 100 widget pixels wide; the next call compares
        // this ratio.
        Cache.setDevicePixelRatio(devicePixelRatio);
    }
    return Cache;
}

void TPicture::paintEvent(QPaintEvent*) {
    const QPixmap pixmap = Rendered(devicePixelRatioF());
    if (!pixmap.isNull())
        QPainter(this).drawPixmap(0, 0, pixmap);
}
