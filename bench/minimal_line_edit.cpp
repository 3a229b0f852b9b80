// The floor for processor use at rest with the caret in a box: a bare Qt Widgets window
// of the program's size holding one focused line edit, its caret blinking as Qt's does.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int, char**) { // the arguments are not read
    int argc = 1;
    char name[] = "minimal_line_edit";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal line edit"));
    window.resize(685, 632);
    QLineEdit box(&window);
    box.setGeometry(56, 120, 137, 33);
    window.show();
    box.setFocus();
    return application.exec();
}
