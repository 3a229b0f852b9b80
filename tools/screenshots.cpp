// Renders the window at each step a pupil goes through into PNG files, for the README.
// Usage: screenshots OUTPUT_FOLDER [SCALE]. Runs offscreen unless a platform is set.
#include "application.h"
#include "jeu.h"
#include "look.h"
#include "offscreen_screen.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Scripted so that the pictures show the same exercise at every run: 7(3x-2).
class TFixedDraws final : public TRandomSource {
public:
    // Does nothing, so seeding leaves the script at its current position.
    void Seed() override {}
    unsigned Draw(unsigned n) override {
        static const unsigned draws[] = {6, 2, 1, 0, 1, 5};
        // The script wraps: the seventh call reads the first entry again.
        const unsigned value = draws[Next++ % 6];
        // Keeps the result below n: a scripted 6 asked for with n = 3 becomes 0.
        return value < n ? value : 0;
    }

private:
    unsigned Next = 0;
};

void Type(TAnswerEdit* box, const char* text) {
    box->clear();
    QTest::keyClicks(box, QString::fromUtf8(text));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [SCALE]\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + "/";
    // Must precede the QApplication, which reads the factor when constructed; SetOffscreenScreen
    // reads it too.
    if (argc > 2)
        qputenv("QT_SCALE_FACTOR", argv[2]);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt is shown the program name alone, so it never parses the folder or the scale.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    SetOffscreenScreen(RoomyScreen);

    SetUpApplication();
    TFixedDraws draws;
    // Installed before the window exists, so nothing it draws comes from another source.
    UseRandomSource(&draws);
    TForm1 window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    // A scale of 2 gives names such as start-x2.png.
    const QString suffix = argc > 2 ? QStringLiteral("-x%1").arg(argv[2]) : QString();
    auto shoot = [&](const char* name) {
        // Lets pending events, repaints among them, run before the grab.
        QApplication::processEvents();
        window.grab().save(folder + name + suffix + ".png");
    };

    shoot("start");
    QTest::mouseClick(window.ui.Button1, Qt::LeftButton);
    Type(window.ui.Edit1, "7");
    // Two answers are wrong on purpose, 3 for 3x and + for -, to bring up the error marks.
    Type(window.ui.Edit2, "3");
    Type(window.ui.Edit3, "+");
    Type(window.ui.Edit4, "7");
    Type(window.ui.Edit5, "2");
    QTest::mouseClick(window.ui.Button2, Qt::LeftButton);
    shoot("first-stage-errors");
    QTest::mouseDClick(window.ui.Edit3, Qt::LeftButton);
    shoot("sign-help");
    // Only the two wrong boxes are retyped; the others still hold 7, 7 and 2.
    Type(window.ui.Edit2, "3x");
    Type(window.ui.Edit3, "-");
    QTest::mouseClick(window.ui.Button2, Qt::LeftButton);
    // 7 times 3x is 21x, and 7 times 2 is 14.
    Type(window.ui.Edit6, "21x-14");
    shoot("second-stage");
    QTest::mouseClick(window.ui.Button2, Qt::LeftButton);
    shoot("congratulations");
    UseRandomSource(nullptr);
    return 0;
}
