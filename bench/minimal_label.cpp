// The floor in a web page: a Qt Widgets program that shows one label, in the one font
// it brings (the browser has none), loaded by the same page and the same Qt as the
// program.
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/ComicNeue-Regular.otf"));
    QApplication::setFont(QFont(QStringLiteral("Comic Neue")));
    QLabel label(QStringLiteral("Bonjour"));
    label.show();
    return application.exec();
}
