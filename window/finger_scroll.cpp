/*
 * Turns mouse events made from touches into movement of an area's scroll bars. Follow tracks one
 * finger from press to release: until it has moved the start-drag distance, its events still reach
 * the control, and from then on they are kept from it. A release soon after the last move leaves
 * the velocity to the Glide timer, whose ticks go on scrolling until the speed fades or the bars
 * stop moving.
 */
#include "finger_scroll.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>

TFingerScroll::TFingerScroll(std::function<QScrollArea*()> scrollArea, QObject* parent)
    : QObject(parent), ScrollArea(std::move(scrollArea)) {
    Glide.setInterval(16);
    connect(&Glide, &QTimer::timeout, this, &TFingerScroll::GlideOn);
}

bool TFingerScroll::Follow(QWidget* watched, QEvent* event) {
    // The release sent below can come back here through the caller's event filter; taken for the
    // finger's own, it would reset Finger in mid-swipe.
    if (CancellingPress)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: { // a second tap, quickly after a first
        const auto* mouse = static_cast<QMouseEvent*>(event);
        Glide.stop(); // a finger put down stops a glide, as it does on a phone
        Finger = {};
        const auto* box = qobject_cast<QLineEdit*>(watched);
        const bool editing = box && box->hasFocus() && !box->isReadOnly();
        if (mouse->source() == Qt::MouseEventSynthesizedByQt && mouse->button() == Qt::LeftButton && !editing) {
            Finger.Down = true;
            Finger.Pressed = watched;
            Finger.From = Finger.Last = mouse->globalPosition().toPoint();
            Finger.Clock.start();
            Velocity = {};
        }
        return false;
    }
    case QEvent::MouseMove: {
        if (!Finger.Down)
            return false;
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (!Finger.Swiping) {
            if ((at - Finger.From).manhattanLength() < QApplication::startDragDistance())
                return false;
            // The control under the finger lets go without acting: a button released
            // away from itself is not pressed.
            Finger.Swiping = true;
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-1e4, -1e4), QPointF(-1e4, -1e4), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            // Null if the control was deleted since the press.
            if (Finger.Pressed) {
                CancellingPress = true;
                QCoreApplication::sendEvent(Finger.Pressed, &release);
                CancellingPress = false;
            }
        }
        const QPoint moved = at - Finger.Last;
        Finger.Last = at;
        ScrollBy(-moved);
        // Recent movement weighs most: 10 pixels in 16 ms from a standstill give 0.7 * 10 / 16,
        // about 0.44. Counting at least 1 ms avoids dividing by zero.
        if (const qint64 elapsed = std::max<qint64>(Finger.Clock.restart(), 1); elapsed < 100)
            Velocity = 0.7 * QPointF(moved) / qreal(elapsed) + 0.3 * Velocity;
        else
            Velocity = {};
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!Finger.Down)
            return false;
        const bool swiped = Finger.Swiping;
        // A finger that stopped before lifting lets the window stop with it.
        if (swiped && Finger.Clock.elapsed() < 100 && std::hypot(Velocity.x(), Velocity.y()) > 0.1) {
            Glided = {};
            GlideClock.start();
            Glide.start();
        }
        Finger = {};
        // A tap's release goes on to the control, which needs it to click.
        return swiped;
    }
    default:
        return false;
    }
}

// The bars clamp what they are given, so reading them back tells whether either moved.
bool TFingerScroll::ScrollBy(QPoint distance) {
    QScrollArea* scrollArea = ScrollArea();
    if (!scrollArea)
        return false;
    QScrollBar* horizontal = scrollArea->horizontalScrollBar();
    QScrollBar* vertical = scrollArea->verticalScrollBar();
    const QPoint before(horizontal->value(), vertical->value());
    horizontal->setValue(before.x() + distance.x());
    vertical->setValue(before.y() + distance.y());
    return QPoint(horizontal->value(), vertical->value()) != before;
}

// The distance nears velocity * 325 without reaching it: at 1 pixel per ms the glide ends after
// about 974 ms, some 309 pixels on.
TGlide GlideAt(QPointF velocity, qreal elapsed) {
    constexpr qreal slowing = 325.0; // ms for the speed to fall by e
    const qreal left = std::exp(-elapsed / slowing);
    return {velocity * slowing * (1 - left), std::hypot(velocity.x(), velocity.y()) * left < 0.05};
}

void TFingerScroll::GlideOn() {
    // Where the glide should be by now, whatever the timer's ticks: a late tick catches up.
    const TGlide glide = GlideAt(Velocity, qreal(GlideClock.elapsed()));
    // Glided holds the whole pixels already scrolled, so fractions carry over to later ticks.
    const QPoint step = glide.Distance.toPoint() - Glided;
    Glided += step;
    // A step of no whole pixel is not the end of the area, and must not stop the glide.
    const bool moved = step.isNull() || ScrollBy(-step);
    if (!moved || glide.Ended)
        Glide.stop();
}
