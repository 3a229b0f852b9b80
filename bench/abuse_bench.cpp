// Resource use under abuse: random clicks, typing and double-clicks on the window,
// offscreen, as fast as they go. Reports events per second and the resident memory
// after a warm-up and at the end; memory should not grow.
// Usage: abuse_bench [EVENTS]
#include "application.h"
#include "jeu.h"
#include "look.h"
#include "offscreen_screen.h"
#include "resident_memory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One random action of a pupil on whatever is shown.
void RandomEvent(TForm1& window, std::mt19937& random) {
    static const QStringList texts = {"7", "3x", "-", "+", "21x-14", " ", "", "x", "121+121z", "é"};
    std::vector<TAnswerEdit*> shown;
    for (TAnswerEdit* box : AnswerBoxes)
        if (box->isVisible())
            shown.push_back(box);
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    if (kind == 0 || shown.empty()) {
        QTest::mouseClick(window.ui.Button1, Qt::LeftButton);
    } else if (kind <= 2 && window.ui.Button2->isVisible()) {
        QTest::mouseClick(window.ui.Button2, Qt::LeftButton);
    } else if (kind == 3 && window.ui.Button3->isVisible()) {
        QTest::mouseClick(window.ui.Button3, Qt::LeftButton);
    } else if (kind <= 7) {
        TAnswerEdit* box = shown[random() % shown.size()];
        box->setFocus(Qt::TabFocusReason);
        const QString text = texts[int(random() % texts.size())];
        if (text.isEmpty() || text.at(0).unicode() >= 0x80)
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    } else {
        QTest::mouseDClick(shown[random() % shown.size()], Qt::LeftButton);
    }
}

} // namespace

int main(int argc, char** argv) {
    const long events = argc > 1 ? std::atol(argv[1]) : 100000;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    SetOffscreenScreen(RoomyScreen);
    SetUpApplication();
    TForm1 window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    std::mt19937 random(12345);

    const long warmUp = events / 10;
    for (long i = 0; i < warmUp; ++i)
        RandomEvent(window, random);
    QApplication::processEvents();
    const long before = ResidentKiB(getpid());

    QElapsedTimer timer;
    timer.start();
    for (long i = warmUp; i < events; ++i) {
        RandomEvent(window, random);
        if (i % 256 == 0)
            QApplication::processEvents(); // paint now and then, as a screen would
    }
    QApplication::processEvents();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const long after = ResidentKiB(getpid());

    std::printf("%ld random events (%ld after a warm-up of %ld): %.0f events/s\n", events, events - warmUp, warmUp,
                double(events - warmUp) / seconds);
    std::printf("resident memory after the warm-up %ld KiB, at the end %ld KiB, growth %ld KiB\n", before, after,
                after - before);
    return 0;
}
