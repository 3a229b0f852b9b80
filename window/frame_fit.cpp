/*
 * Fits a window in two calculations without side effects: one shrinks and shifts a frame, the
 * other trims a client size pixel by pixel.
 */
#include "frame_fit.h"

#include <algorithm>

QRect FitOnScreen(const QRect& frame, const QRect& available) {
    const QSize size = frame.size().boundedTo(available.size());
    // Bounding the size first keeps each clamp's upper limit from falling below its lower one.
    return QRect(QPoint(std::clamp(frame.left(), available.left(), available.left() + available.width() - size.width()),
                        std::clamp(frame.top(), available.top(), available.top() + available.height() - size.height())),
                 size);
}

QSize ClientWithinNativeScreen(QSize client, QPoint topLeft, qreal scale, const QMargins& margins,
                               const QRect& available) {
    const auto shown = [&] { // the frame in the window system's pixels
        const QSize native = (QSizeF(client) * scale).toSize();
        return QRect((QPointF(topLeft) * scale).toPoint(), native.grownBy(margins));
    };
    // At scale 1.25 from 0, without margins, 801 becomes 1001 native pixels; 1000 free ones take
    // it to 800.
    while (client.width() > 1 && shown().right() > available.right())
        client.rwidth() -= 1;
    while (client.height() > 1 && shown().bottom() > available.bottom())
        client.rheight() -= 1;
    return client;
}
