// The floor for start-up: an empty Qt Widgets window of the program's size.
#include <QApplication>
#include <QWidget>

int main(int, char**) { // the arguments are not read
    int argc = 1;
    char name[] = "minimal_window";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QWidget window;
    window.resize(685, 632);
    window.show();
    return application.exec();
}
