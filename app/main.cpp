// Starts the exercise window and ends when it is closed. The program reads no command
// line: Qt is handed the program's name alone, so no option reaches it.
#include "application.h"
#include "jeu.h"
#include "look.h"

#include <QApplication>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// What Qt says while it starts its platform, held back until it is known whether a
// display could be opened at all.
QList<std::pair<QtMsgType, QString>> StartMessages;
QtMessageHandler QtHandler = nullptr;

// The platform plugin asked for (QT_QPA_PLATFORM) that Qt could not find among its
// plugins, from what Qt said while trying; empty when it found it and the plugin
// failed to start, which is what a missing or dead display looks like.
QString MissingPlatform() {
    const QString notFound = QStringLiteral("Could not find the Qt platform plugin \"");
    for (const auto& [type, message] : std::as_const(StartMessages))
        if (message.startsWith(notFound))
            return message.mid(notFound.size()).section(QLatin1Char('"'), 0, 0);
    return {};
}

// Where no platform can be started, Qt ends the process with abort() and advice to
// reinstall, which misleads whoever started the program and may leave a core file.
// Say what is wrong instead, in one line, and end as a failure.
void OnStartMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        const QString platform = MissingPlatform();
        if (platform.isEmpty())
            std::fputs("velmorant5: no display could be opened / impossible d'ouvrir l'affichage graphique\n", stderr);
        else
            std::fprintf(stderr,
                         "velmorant5: the platform plugin \"%s\" is not available / le module graphique « %s » "
                         "n'est pas disponible\n",
                         qUtf8Printable(platform), qUtf8Printable(platform));
        std::_Exit(1);
    }
    StartMessages.append({type, message});
}

} // namespace

int main(int, char**) { // the arguments are not read
    int argc = 1;
    char name[] = "velmorant5";
    char* argv[] = {name, nullptr};

    // Ties the running window to its menu entry: the Wayland app id, and the desktop
    // file an X11 task manager is told of, so that it shows the entry's icon and pins it.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.velmorant.Velmorant5"));
    QtHandler = qInstallMessageHandler(OnStartMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(QtHandler);
    for (const auto& [type, message] : std::as_const(StartMessages))
        QtHandler(type, QMessageLogContext(), message);
    StartMessages.clear();

    SetUpApplication();
    TForm1 window;
    window.show();
    application.exec();
    return 0;
}
