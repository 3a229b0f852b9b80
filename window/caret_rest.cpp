#include "caret_rest.h"

#include <QApplication>
#include <QStyleHints>

TCaretRest::TCaretRest(std::chrono::milliseconds delay, QObject* parent) : QObject(parent) {
    Idle.setSingleShot(true);
    Idle.setInterval(delay);
    connect(&Idle, &QTimer::timeout, this, &TCaretRest::Rest);
    QApplication::instance()->installEventFilter(this);
    Idle.start();
}

TCaretRest::~TCaretRest() {
    Wake();
}

void TCaretRest::SetDelay(std::chrono::milliseconds delay) {
    Idle.setInterval(delay);
    Wake();
    Idle.start();
}

bool TCaretRest::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod: // a phone's keyboard types without key presses
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::Wheel:
        Wake();
        Idle.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// The blinking is the application's: every box follows a change of its flash time.
void TCaretRest::Rest() {
    QStyleHints* hints = QApplication::styleHints();
    // Another rest, or a desktop set not to blink, leaves nothing to stop.
    if (hints->cursorFlashTime() == 0)
        return;
    BlinkPeriod = hints->cursorFlashTime();
    hints->setCursorFlashTime(0);
}

void TCaretRest::Wake() {
    if (!Resting())
        return;
    QApplication::styleHints()->setCursorFlashTime(BlinkPeriod);
    BlinkPeriod = 0;
}
