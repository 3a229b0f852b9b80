// Starts the exercise window and ends when it is closed. The program reads no command
// line: Qt is handed the program's name alone, so no option reaches it.
#include "jeu.h"

#include <QApplication>

int main() {
    int argc = 1;
    char name[] = "velmorant5";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    TForm1 window;
    window.show();
    application.exec();
    return 0;
}
