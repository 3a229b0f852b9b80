// Window tests run offscreen, whatever platform the caller's desktop exported (also
// when gtest_discover_tests runs this binary at build time to list its tests), on a
// screen with room for the window at its designed place, and with a listener standing
// where assistive technologies would.
#include "application.h"
#include "heard_events.h"
#include "look.h"
#include "offscreen_screen.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // On Windows the offscreen platform reads its fonts from one folder, not from the
    // system: point it at the system's own.
    if (qEnvironmentVariableIsSet("WINDIR") && !qEnvironmentVariableIsSet("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", qgetenv("WINDIR") + "\\Fonts");
    testing::InitGoogleTest(&argc, argv);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    if (!SetOffscreenScreen(RoomyScreen))
        return 1;
    // The listener stands where the platform's bridge does, beneath what the program
    // keeps from assistive technologies: installed first.
    ListenAsAssistiveTechnology();
    SetUpApplication();
    return RUN_ALL_TESTS();
}
