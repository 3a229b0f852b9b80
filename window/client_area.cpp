#include "client_area.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

TClientArea::TClientArea(QWidget* parent) : QWidget(parent) {}

QSize TClientArea::Extent() const {
    QSize extent(0, 0);
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isHidden())
            extent = extent.expandedTo(QSize(widget->geometry().right() + 1, widget->geometry().bottom() + 1));
    return extent;
}

void TClientArea::keyPressEvent(QKeyEvent* event) {
    // Keys a control leaves unused (arrows and pages in a box) would go on to the
    // scroll area and scroll the window under the pupil's typing.
    event->accept();
}

bool TClientArea::event(QEvent* event) {
    if (Finger.Follow(this, event))
        return true;
    if (event->type() == QEvent::ChildAdded)
        if (auto* widget = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            widget->installEventFilter(this);
    return QWidget::event(event);
}

bool TClientArea::eventFilter(QObject* watched, QEvent* event) {
    if (Finger.Follow(static_cast<QWidget*>(watched), event))
        return true;
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
        FollowExtent();
        if (watched == NextStep && event->type() != QEvent::HideToParent)
            FollowFocusedBox();
        break;
    case QEvent::FocusIn:
        if (qobject_cast<QLineEdit*>(watched))
            FollowFocusedBox();
        else
            ShowWhole(static_cast<QWidget*>(watched));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// The scroll position, along one direction, nearest to `value` that shows the span
// [start, start + length) in a view `view` long; its start where it is longer.
int Nearest(int value, int start, int length, int view) {
    if (start < value || length > view)
        return start;
    return std::max(value, start + length - view);
}

} // namespace

QScrollArea* TClientArea::ScrollArea() const {
    return qobject_cast<QScrollArea*>(parentWidget() ? parentWidget()->parentWidget() : nullptr);
}

void TClientArea::SetNextStep(QWidget* button) {
    NextStep = button;
}

void TClientArea::FollowFocusedBox() {
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (box && isAncestorOf(box))
        ShowWhole(box, NextStep);
}

void TClientArea::ShowWhole(QWidget* control, QWidget* companion) {
    // Wherever the focus comes from (the flow, Tab, a click), the pupil sees where they
    // type, however small the screen, and the button they press next where it fits.
    // (The scroll area's own help shows the caret alone, and only for Tab.)
    QScrollArea* scrollArea = ScrollArea();
    if (!scrollArea)
        return;
    const QRect wanted(control->mapTo(this, QPoint(0, 0)), control->size());
    QRect together = wanted;
    if (companion && companion != control && isAncestorOf(companion) && companion->isVisibleTo(this))
        together |= QRect(companion->mapTo(this, QPoint(0, 0)), companion->size());
    const QSize view = scrollArea->viewport()->size();
    const QRect across = together.width() <= view.width() ? together : wanted;
    const QRect down = together.height() <= view.height() ? together : wanted;
    QScrollBar* horizontal = scrollArea->horizontalScrollBar();
    QScrollBar* vertical = scrollArea->verticalScrollBar();
    horizontal->setValue(Nearest(horizontal->value(), across.x(), across.width(), view.width()));
    vertical->setValue(Nearest(vertical->value(), down.y(), down.height(), view.height()));
}

void TClientArea::FollowExtent() {
    const QSize extent = Extent();
    if (extent != size())
        resize(extent);
}
