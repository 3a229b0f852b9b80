#include "mirror.h"

#include "jeu.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace {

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

    // The window's controls that screen readers meet, in reading order: row by row,
    // from the left; a row is what lies within half a box's height.
    static std::vector<TMirrored> Controls() {
        std::vector<TMirrored> controls;
        if (QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form1))
            Gather(window, controls);
        std::stable_sort(controls.begin(), controls.end(), [](const TMirrored& a, const TMirrored& b) {
            if (std::abs(a.Place.center().y() - b.Place.center().y()) > 12)
                return a.Place.center().y() < b.Place.center().y();
            return a.Place.x() < b.Place.x();
        });
        return controls;
    }

    // One control as the page mirrors it (web/bridge.json's "control" fields); `canvas`
    // is where the page put the canvas, which is the screen.
    static emscripten::val Described(const TMirrored& control, QPoint canvas) {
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
        return item;
    }

    void Send() {
        Pending = false;
        const emscripten::val mirror = emscripten::val::module_property("velmorantMirror");
        if (!Form1 || mirror.typeOf().as<std::string>() != "function")
            return;
        const QPoint canvas = Form1->screen()->geometry().topLeft();
        emscripten::val list = emscripten::val::array();
        for (const TMirrored& control : Controls())
            list.call<void>("push", Described(control, canvas));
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

void StartMirror() {
    TMirror::Instance().Start();
}

EMSCRIPTEN_BINDINGS(velmorant5_mirror) {
    emscripten::function("velmorantPress", &Press);
    emscripten::function("velmorantFocus", &Focus);
}
