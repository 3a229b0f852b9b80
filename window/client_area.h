// The window's client area: its controls where they were placed, its size following
// theirs, and each control scrolled into view as it takes the focus.
#pragma once

#include "finger_scroll.h"

#include <QEvent>
#include <QScrollArea>
#include <QSize>
#include <QWidget>

// The window's client area: its controls keep the places they were given, and its
// size follows the extent of the shown controls, so the scroll area around it brings
// scroll bars exactly when the window is smaller than that extent. A control that takes
// the focus is scrolled into view, and a box with the button pressed after typing in it.
class TClientArea : public QWidget {
    Q_OBJECT
public:
    explicit TClientArea(QWidget* parent = nullptr);

    // The bottom-right corner of the shown controls, from the area's origin.
    QSize Extent() const;

    // The button the pupil presses after typing in a box ("Valider"): wherever it is
    // shown or moved, the focused box comes into view with it.
    void SetNextStep(QWidget* button);

    // Scrolls the window the least that shows `control` whole, and `companion` with it
    // along each direction where both fit in the view. The companion may be null, or
    // a control outside the area, which is then left out.
    void ShowWhole(QWidget* control, QWidget* companion = nullptr);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The scroll area the client area scrolls in (it is its viewport's child), if any.
    QScrollArea* ScrollArea() const;
    void FollowExtent();
    // Brings the focused box into view with the next step.
    void FollowFocusedBox();
    QWidget* NextStep = nullptr;

    // A finger dragged across the window scrolls it.
    TFingerScroll Finger{[this] { return ScrollArea(); }};
};
