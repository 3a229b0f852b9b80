// The program in a web page. The browser owns the event loop, shows the window in the
// page's canvas and has no fonts of its own; the page learns when the window is shown
// and when "Quitter" closed it, and hands over text that arrives without key presses;
// it hears of each exercise and each judgement, for a learning platform that launched
// it (learning_platform.cpp).
// Qt has no accessibility in the browser: the page mirrors the window's controls in
// elements of its own, which screen readers read, from what the program tells it
// (mirror.cpp). The page's half is web/page; what the two say to each other,
// web/bridge.json.
#include "application.h"
#include "jeu.h"
#include "keyboard_bridge.h"
#include "learning_platform.h"
#include "look.h"
#include "mirror.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>

#include <string>

#include <emscripten/val.h>

namespace {

// Calls the page's function `name` (one of web/bridge.json's "page" functions), if
// the page gave it.
void TellPage(const char* name) {
    const emscripten::val callback = emscripten::val::module_property(name);
    if (callback.typeOf().as<std::string>() == "function")
        callback();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Every font the build put among the program's resources (web/CMakeLists.txt names them).
    for (QDirIterator fonts(QStringLiteral(":/fonts")); fonts.hasNext();)
        QFontDatabase::addApplicationFont(fonts.next());
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, [] { TellPage("velmorantClosed"); });
    StartKeyboardBridge(application);

    // exec() hands the loop to the browser and never returns: main's frame, and the
    // window in it, stay as they are.
    SetUpApplication();
    TForm1 window;
    window.show();
    StartMirror();
    StartReporting(window);
    TellPage("velmorantShown");
    return application.exec();
}
