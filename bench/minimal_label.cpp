// The floor in a web page: a Qt Widgets program that shows one label, loaded by the
// same page and the same Qt as the program.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Bonjour"));
    label.show();
    return application.exec();
}
