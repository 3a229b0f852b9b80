// The floor for a window that shows text: a minimal Qt Widgets window of the
// program's size with the two buttons its start screen shows, in the program's font.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int, char**) { // the arguments are not read
    int argc = 1;
    char name[] = "minimal_text_window";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QWidget window;
    QFont font(QStringLiteral("Comic Neue"));
    font.setPixelSize(13);
    window.setFont(font);
    window.resize(685, 632);
    QPushButton button(QStringLiteral("Nouvelle consigne"), &window);
    button.setGeometry(56, 40, 137, 33);
    QPushButton quit(QStringLiteral("Quitter"), &window);
    quit.setGeometry(480, 40, 137, 33);
    window.show();
    return application.exec();
}
