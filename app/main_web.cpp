// The program in a web page. The browser owns the event loop, shows the window in the
// page's canvas and has no fonts of its own; the page learns when the window is shown
// and when "Quitter" closed it, and hands over text that arrives without key presses.
#include "jeu.h"

#include <QApplication>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QLineEdit>

#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace {

// Calls the page's function `name`, if it gave one.
void TellPage(const char* name) {
    const emscripten::val callback = emscripten::val::module_property(name);
    if (callback.typeOf().as<std::string>() == "function")
        callback();
}

// Whether the page point (x, y) is over a box the pupil can type into: a tap there
// calls for the device's keyboard, which a browser shows only from within the tap.
bool TextBoxAt(int x, int y) {
    const auto* box = qobject_cast<QLineEdit*>(QApplication::widgetAt(x, y));
    return box && box->isEnabled() && !box->isReadOnly();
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

EMSCRIPTEN_BINDINGS(velmorant5) {
    emscripten::function("velmorantTextBoxAt", &TextBoxAt);
    emscripten::function("velmorantInsertText", &InsertText);
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    for (const char* font : {":/fonts/ComicNeue-Regular.otf", ":/fonts/LiberationSerif-Italic.ttf",
                             ":/fonts/LiberationSerif-BoldItalic.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(font));
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, [] { TellPage("velmorantClosed"); });

    // exec() hands the loop to the browser and never returns: main's frame, and the
    // window in it, stay as they are.
    TForm1 window;
    window.show();
    TellPage("velmorantShown");
    return application.exec();
}
