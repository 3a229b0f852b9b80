// Scrolling with a finger: a finger dragged across a scroll area's contents scrolls it,
// and a swipe glides on and slows down, as touch screens scroll everywhere else.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <functional>

// Where a glide is `elapsed` milliseconds after the finger left the screen at `velocity`
// (pixels per millisecond): how far it has gone since, and whether it has ended. A
// phone's scrolling slows down so: the speed falls by e in about a third of a second,
// and the glide ends once it is slower than a pixel in 20 ms.
struct TGlide {
    QPointF Distance;
    bool Ended = false;
};
TGlide GlideAt(QPointF velocity, qreal elapsed);

// Only touch scrolls: a mouse dragged in a box still selects, as does a finger dragged
// in the box being edited. A tap stays a tap; a drag that becomes a swipe presses
// nothing.
class TFingerScroll : public QObject {
public:
    // `scrollArea` is asked for the area to scroll each time a finger moves: null
    // where there is none (yet).
    explicit TFingerScroll(std::function<QScrollArea*()> scrollArea, QObject* parent = nullptr);

    // True where the swipe takes `event`, which `watched` (the contents or one of its
    // controls) was to receive.
    bool Follow(QWidget* watched, QEvent* event);

private:
    bool ScrollBy(QPoint distance); // false where the area can scroll no further
    void GlideOn();

    std::function<QScrollArea*()> ScrollArea;
    struct TFinger {
        bool Down = false;
        bool Swiping = false;
        QPointer<QWidget> Pressed;
        QPoint From, Last;
        QElapsedTimer Clock;
    } Finger;
    bool CancellingPress = false;
    QPointF Velocity; // the finger's, in pixels per millisecond
    QPoint Glided;    // how far the glide has scrolled so far, in whole pixels
    QTimer Glide;
    QElapsedTimer GlideClock; // since the finger left
};
