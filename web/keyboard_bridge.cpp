#include "keyboard_bridge.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <string>

#include <emscripten/bind.h>

namespace {

// Whether `widget` is a box the pupil can type into.
bool TypingBox(const QWidget* widget) {
    const auto* box = qobject_cast<const QLineEdit*>(widget);
    return box && box->isEnabled() && !box->isReadOnly();
}

// What the page needs to know of the last tap or click, to call for the device's
// keyboard (which a browser shows only from within the tap) or send it away: whether
// it came down on a box the pupil can type into, and how many times the focus has
// moved so far (the flow puts it into a box on "Nouvelle consigne").
class TTaps : public QObject {
public:
    bool OnTypingBox = false;
    int FocusMoves = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            OnTypingBox =
                TypingBox(QApplication::widgetAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()));
        return false;
    }
};
TTaps Taps;

bool PressedOnTypingBox() {
    return Taps.OnTypingBox;
}
bool TypingFocus() {
    return TypingBox(QApplication::focusWidget());
}
int FocusMoves() {
    return Taps.FocusMoves;
}

// Text from an input method, a composition or a phone's keyboard, which arrives with
// no key press of its own: typed into the focused box as if committed there.
void InsertText(const std::string& text) {
    QObject* focused = QGuiApplication::focusObject();
    if (!focused || text.empty())
        return;
    QInputMethodEvent event;
    event.setCommitString(QString::fromStdString(text));
    QCoreApplication::sendEvent(focused, &event);
}

} // namespace

void StartKeyboardBridge(QApplication& application) {
    application.installEventFilter(&Taps);
    QObject::connect(&application, &QApplication::focusChanged, [] { ++Taps.FocusMoves; });
}

EMSCRIPTEN_BINDINGS(velmorant5_keyboard) {
    emscripten::function("velmorantPressedOnTypingBox", &PressedOnTypingBox);
    emscripten::function("velmorantTypingFocus", &TypingFocus);
    emscripten::function("velmorantFocusMoves", &FocusMoves);
    emscripten::function("velmorantInsertText", &InsertText);
}
