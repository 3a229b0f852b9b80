// The program in a web page. The browser owns the event loop, shows the window in the
// page's canvas and has no fonts of its own; the page learns when the window is shown
// and when "Quitter" closed it, and hands over text that arrives without key presses.
// Qt has no accessibility in the browser: the page mirrors the window's controls in
// elements of its own, which screen readers read, from what the program tells it here.
#include "jeu.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <map>
#include <vector>

#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace {

// Calls the page's function `name`, if it gave one.
void TellPage(const char* name) {
    const emscripten::val callback = emscripten::val::module_property(name);
    if (callback.typeOf().as<std::string>() == "function")
        callback();
}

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

// ---------------------------------------------------------------------------
// The mirror for screen readers

// A control of the window, as the page mirrors it.
struct TMirrored {
    QAccessibleInterface* Accessible;
    QRect Place; // on the screen, in CSS pixels
};

// Tells the page, after each burst of changes, what the window's controls are, where,
// and in what state; and what the owl has just said. Nothing runs while nothing changes.
class TMirror : public QObject {
public:
    static TMirror& Instance() {
        static TMirror mirror;
        return mirror;
    }
    void Start() {
        // Qt's accessibility wakes up for the mirror as it would for a screen reader.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        Previous = QAccessible::installUpdateHandler(&TMirror::Heard);
        // Moves and scrolling raise no accessibility events.
        qApp->installEventFilter(this);
        Schedule();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            if (watched->isWidgetType())
                Schedule();
            break;
        case QEvent::Paint:
            // The first mirror waits for the window's first frame, which it would delay.
            if (!Painted) {
                Painted = true;
                if (Pending)
                    QTimer::singleShot(0, this, [this] { Send(); });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void Heard(QAccessibleEvent* event) {
        if (Instance().Previous)
            Instance().Previous(event);
        QAccessibleInterface* accessible = event->accessibleInterface();
        if (event->type() == QAccessible::ObjectShow && accessible && accessible->role() == QAccessible::Notification) {
            const QString text = accessible->text(QAccessible::Name);
            const emscripten::val announce = emscripten::val::module_property("velmorantAnnounce");
            if (!text.isEmpty() && announce.typeOf().as<std::string>() == "function")
                announce(text.toStdString());
        }
        Instance().Schedule();
    }

    void Schedule() {
        if (!Pending) {
            Pending = true;
            if (Painted)
                QTimer::singleShot(0, this, [this] { Send(); });
        }
    }

    static void Gather(QAccessibleInterface* parent, std::vector<TMirrored>& found) {
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface* child = parent->child(i);
            if (!child || child->state().invisible)
                continue;
            switch (child->role()) {
            case QAccessible::PushButton:
            case QAccessible::EditableText:
            case QAccessible::StaticText:
            case QAccessible::Graphic:
            case QAccessible::Notification:
                if (!child->text(QAccessible::Name).isEmpty())
                    found.push_back({child, child->rect()});
                break;
            default:
                Gather(child, found);
            }
        }
    }

    void Send() {
        Pending = false;
        const emscripten::val mirror = emscripten::val::module_property("velmorantMirror");
        if (!Form1 || mirror.typeOf().as<std::string>() != "function")
            return;
        std::vector<TMirrored> controls;
        if (QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form1))
            Gather(window, controls);
        // Reading order: row by row, from the left; a row is what lies within half a
        // box's height.
        std::stable_sort(controls.begin(), controls.end(), [](const TMirrored& a, const TMirrored& b) {
            if (std::abs(a.Place.center().y() - b.Place.center().y()) > 12)
                return a.Place.center().y() < b.Place.center().y();
            return a.Place.x() < b.Place.x();
        });
        // The screen is the canvas, placed where the page put it.
        const QPoint canvas = Form1->screen()->geometry().topLeft();
        emscripten::val list = emscripten::val::array();
        for (const TMirrored& control : controls) {
            QAccessibleInterface* accessible = control.Accessible;
            const QAccessible::State state = accessible->state();
            const auto* box = qobject_cast<const TAnswerEdit*>(accessible->object());
            static const std::map<QAccessible::Role, const char*> roles = {{QAccessible::PushButton, "button"},
                                                                           {QAccessible::EditableText, "textbox"},
                                                                           {QAccessible::Graphic, "img"},
                                                                           {QAccessible::Notification, "notification"}};
            const auto role = roles.find(accessible->role());
            emscripten::val item = emscripten::val::object();
            item.set("id", accessible->object()->objectName().toStdString());
            item.set("role", role == roles.end() ? "text" : role->second);
            item.set("name", accessible->text(QAccessible::Name).toStdString());
            item.set("description", accessible->text(QAccessible::Description).toStdString());
            item.set("value", accessible->text(QAccessible::Value).toStdString());
            item.set("focused", bool(state.focused));
            item.set("readOnly", bool(state.readOnly));
            item.set("invalid", box && box->Color() == clErrorMark);
            // Where the box's caret and selection are, so that the page's element can
            // follow them: a screen reader reads what arrows and "where am I" reach.
            if (QAccessibleTextInterface* text = accessible->textInterface()) {
                int start = text->cursorPosition(), end = start;
                if (text->selectionCount() > 0)
                    text->selection(0, &start, &end);
                item.set("caret", text->cursorPosition());
                item.set("selectionStart", start);
                item.set("selectionEnd", end);
            }
            item.set("x", control.Place.x() - canvas.x());
            item.set("y", control.Place.y() - canvas.y());
            item.set("width", control.Place.width());
            item.set("height", control.Place.height());
            list.call<void>("push", item);
        }
        mirror(list);
    }

    QAccessible::UpdateHandler Previous = nullptr;
    bool Pending = false;
    bool Painted = false;
};

QWidget* Control(const std::string& id) {
    return Form1 ? Form1->findChild<QWidget*>(QString::fromStdString(id)) : nullptr;
}

// A screen reader pressed the page's button that stands for one of the window's.
void Press(const std::string& id) {
    if (auto* button = qobject_cast<QAbstractButton*>(Control(id)); button && button->isVisible())
        button->click();
}

// A screen reader moved the page's focus onto a control: the window's follows, as Tab
// would move it.
void Focus(const std::string& id) {
    QWidget* control = Control(id);
    if (control && control->isVisible() && !control->hasFocus())
        control->setFocus(Qt::TabFocusReason);
}

} // namespace

EMSCRIPTEN_BINDINGS(velmorant5) {
    emscripten::function("velmorantPressedOnTypingBox", &PressedOnTypingBox);
    emscripten::function("velmorantTypingFocus", &TypingFocus);
    emscripten::function("velmorantFocusMoves", &FocusMoves);
    emscripten::function("velmorantInsertText", &InsertText);
    emscripten::function("velmorantPress", &Press);
    emscripten::function("velmorantFocus", &Focus);
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    for (const char* font : {":/fonts/ComicNeue-Regular.otf", ":/fonts/LiberationSerif-Italic.ttf",
                             ":/fonts/LiberationSerif-BoldItalic.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(font));
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, [] { TellPage("velmorantClosed"); });
    application.installEventFilter(&Taps);
    QObject::connect(&application, &QApplication::focusChanged, [] { ++Taps.FocusMoves; });

    // exec() hands the loop to the browser and never returns: main's frame, and the
    // window in it, stay as they are.
    TForm1 window;
    window.show();
    TMirror::Instance().Start();
    TellPage("velmorantShown");
    return application.exec();
}
