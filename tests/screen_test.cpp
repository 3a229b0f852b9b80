// The window on screens of every size, and what it paints there.
#include "finger_scroll.h"
#include "named_cases.h"
#include "offscreen_screen.h"
#include "window_fixture.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

namespace {

using ::PrintTo; // the cases print by name (named_cases.h)

// ---------------------------------------------------------------------------
// Placing the window on small screens

TEST(FitOnScreen, KeepsTheFrameWhereItFitsElseMovesAndShrinksItTheLeast) {
    const QRect designed = DesignedFrame;
    EXPECT_EQ(FitOnScreen(designed, QRect(0, 0, 1920, 1080)), designed);
    EXPECT_EQ(FitOnScreen(designed, QRect(0, 0, 870, 654)), designed); // to the pixel
    EXPECT_EQ(FitOnScreen(designed, QRect(0, 0, 869, 654)), QRect(184, 22, 685, 632));
    EXPECT_EQ(FitOnScreen(designed, QRect(0, 0, 800, 600)), QRect(115, 0, 685, 600));
    EXPECT_EQ(FitOnScreen(designed, QRect(0, 0, 640, 480)), QRect(0, 0, 640, 480));
    // A panel on the left and one at the top take part of the screen.
    EXPECT_EQ(FitOnScreen(designed, QRect(200, 30, 1000, 700)), QRect(200, 30, 685, 632));
    EXPECT_EQ(FitOnScreen(designed, QRect(0, 32, 1366, 704)), QRect(185, 32, 685, 632));
}

struct TScreenCase {
    const char* Name;
    QSize Screen; // in the window's pixels
    QRect Frame;  // where the window's outer frame is expected
};

class SmallScreenTest : public WindowTest, public testing::WithParamInterface<TScreenCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetOffscreenScreen(GetParam().Screen));
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        SetOffscreenScreen(RoomyScreen);
    }
};

TEST_P(SmallScreenTest, WindowLiesWhollyOnTheScreenAndScrollsToEveryControl) {
    const TScreenCase& c = GetParam();
    const QRect available = Window->screen()->availableGeometry();
    ASSERT_EQ(available.size(), c.Screen);
    ASSERT_TRUE(WaitUntil([&] { return Window->frameGeometry() == c.Frame; })) << Window->frameGeometry();
    EXPECT_TRUE(available.contains(Window->frameGeometry()));

    NewExerciseOnScreen(SevenThreeXMinusTwo);
    Click(ui().Button2); // advice: the bubble open, the extent at its largest
    ASSERT_TRUE(BubbleOpen());
    QApplication::processEvents();
    const QSize client = ui().ScrollArea->size();
    EXPECT_EQ(ui().ScrollArea->verticalScrollBar()->isVisible(), client.height() < 553);
    EXPECT_EQ(ui().ScrollArea->horizontalScrollBar()->isVisible(), client.width() < 617);

    // Every button can be brought into view and pressed, "Quitter" last.
    for (QPushButton* button : {ui().Button3, ui().Button1, ui().Button4}) {
        ui().ScrollArea->ensureWidgetVisible(button, 0, 0);
        QApplication::processEvents();
        const QRect shown = QRect(button->mapTo(ui().ScrollArea->viewport(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(ui().ScrollArea->viewport()->rect().contains(shown)) << button->objectName().toStdString();
    }
    Click(ui().Button4);
    EXPECT_FALSE(Window->isVisible());
}

// clang-format off: one case a line
INSTANTIATE_TEST_SUITE_P(
    Screens, SmallScreenTest,
    testing::Values(TScreenCase{"RoomEnough", {1024, 768}, {185, 22, 685, 632}},
                    TScreenCase{"Netbook800x600", {800, 600}, {115, 0, 685, 600}},
                    TScreenCase{"Netbook1024x600", {1024, 600}, {185, 0, 685, 600}},
                    TScreenCase{"Laptop1366x768AtScale1_5" /* 910 x 512 */, {910, 512}, {185, 0, 685, 512}},
                    TScreenCase{"Vga640x480", {640, 480}, {0, 0, 640, 480}},
                    TScreenCase{"Tiny400x300", {400, 300}, {0, 0, 400, 300}}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

// ---------------------------------------------------------------------------
// Small screens at fractional scales: the frame in the screen's own pixels

// Screens in device pixels; the test runs under each of QT_SCALE_FACTOR 1.25, 1.5
// and 1.75 (and at whatever scale the suite runs, where these are no special case).
class DeviceScreenTest : public WindowTest, public testing::WithParamInterface<QSize> {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetOffscreenScreen(GetParam() / Scale()));
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        SetOffscreenScreen(RoomyScreen);
    }
    static qreal Scale() {
        bool given = false;
        const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
        return given && scale > 0 ? scale : 1.0;
    }
};

TEST_P(DeviceScreenTest, FrameLiesOnTheScreenToTheLastDevicePixel) {
    const QPlatformWindow* native = Window->windowHandle()->handle();
    const QRect screen = Window->screen()->handle()->availableGeometry();
    ASSERT_TRUE(WaitUntil([&] { return !native->frameMargins().isNull(); }));
    QApplication::processEvents();
    const QRect frame = native->geometry().marginsAdded(native->frameMargins());
    EXPECT_TRUE(screen.contains(frame)) << "frame " << frame << " on a screen " << screen << " at scale " << Scale();
    // Shrunk only as far as needed: within a device pixel or two of the screen's edges.
    EXPECT_GE(frame.width(), std::min(screen.width(), int(685 * Scale())) - 2) << frame;
    EXPECT_GE(frame.height(), std::min(screen.height(), int(632 * Scale())) - 2) << frame;
}

INSTANTIATE_TEST_SUITE_P(FractionalScales, DeviceScreenTest,
                         testing::Values(QSize(800, 600), QSize(1024, 600), QSize(1366, 768), QSize(1280, 720)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

// ---------------------------------------------------------------------------
// A window that scrolls: the focus and the stages

// A screen so short that the window scrolls even to show the first-stage row.
class ScrolledWindowTest : public WindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetOffscreenScreen({400, 150}));
        WindowTest::SetUp();
        ASSERT_TRUE(WaitUntil([&] { return Vertical()->isVisible() && Horizontal()->isVisible(); }));
    }
    void TearDown() override {
        WindowTest::TearDown();
        SetOffscreenScreen(RoomyScreen);
    }
    QScrollBar* Vertical() { return ui().ScrollArea->verticalScrollBar(); }
    QScrollBar* Horizontal() { return ui().ScrollArea->horizontalScrollBar(); }
    void ScrollTo(int left, int top) {
        Horizontal()->setValue(left);
        Vertical()->setValue(top);
    }
    void ScrollToBottomRight() { ScrollTo(Horizontal()->maximum(), Vertical()->maximum()); }
    // Whether `control` lies wholly inside the part of the window in view.
    bool WhollyInView(QWidget* control) {
        QApplication::processEvents();
        const QRect shown(control->mapTo(ui().ScrollArea->viewport(), QPoint(0, 0)), control->size());
        return ui().ScrollArea->viewport()->rect().contains(shown);
    }
    QWidget* Focused() const { return QApplication::focusWidget(); }
    void Press(Qt::Key key) { QTest::keyClick(Focused(), key); }
};

TEST_F(ScrolledWindowTest, FocusMovedByTheFlowOrTabIsScrolledIntoView) {
    ScrollToBottomRight();
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    ASSERT_EQ(Focused(), ui().Edit1);
    EXPECT_TRUE(WhollyInView(ui().Edit1)) << "after Nouvelle consigne";

    for (TAnswerEdit* box : {ui().Edit2, ui().Edit3, ui().Edit4, ui().Edit5}) {
        ScrollTo(0, 0); // away from the next box, whichever way
        if (WhollyInView(box))
            ScrollToBottomRight();
        ASSERT_FALSE(WhollyInView(box)) << box->objectName().toStdString();
        Press(Qt::Key_Tab);
        ASSERT_EQ(Focused(), box);
        EXPECT_TRUE(WhollyInView(box)) << "after Tab into " << box->objectName().toStdString();
    }

    TypeFirstStage(SevenThreeXMinusTwoBoxes);
    ScrollTo(0, 0);
    Click(ui().Button2);
    ASSERT_EQ(Focused(), ui().Edit6);
    EXPECT_TRUE(WhollyInView(ui().Edit6)) << "after the first stage";
}

TEST_F(ScrolledWindowTest, ValiderJudgesEitherStageWithTheWindowScrolled) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    TypeFirstStage({"7", "3x", "+", "7", "2"});
    ScrollToBottomRight();
    Click(ui().Button2);
    EXPECT_TRUE(BubbleOpen());
    EXPECT_EQ(Bubble(), Texts::FirstStageAdvice);

    TypeFirstStage(SevenThreeXMinusTwoBoxes);
    ScrollToBottomRight();
    Click(ui().Button2);
    ASSERT_TRUE(ui().Edit6->isVisible()) << "the first stage was not judged";
    EXPECT_EQ(ui().Button2->y(), SecondStageTop);

    Type(ui().Edit6, SevenThreeXMinusTwoResult);
    ScrollToBottomRight();
    Click(ui().Button2);
    EXPECT_EQ(Bubble(), Texts::Congratulations);
}

// A screen taller than wide, as a phone held upright: only the width scrolls.
// Each direction decides on its own whether a control and its companion fit the view
// together: the instruction with "Quitter", far to its right and a row above, are
// brought in together vertically, not horizontally.
TEST_F(ScrolledWindowTest, EachDirectionShowsTheCompanionWhereBothFitThatWay) {
    QScrollBar* vertical = ui().ScrollArea->verticalScrollBar();
    QScrollBar* horizontal = ui().ScrollArea->horizontalScrollBar();
    QWidget* control = ui().consigne;
    const QRect together = control->geometry() | ui().Button4->geometry();
    const QSize view = ui().ScrollArea->viewport()->size();
    ASSERT_GT(together.width(), view.width());
    ASSERT_LE(together.height(), view.height());
    vertical->setValue(vertical->maximum());
    horizontal->setValue(horizontal->maximum());
    ASSERT_GT(vertical->value(), together.top());
    ui().ClientArea->ShowWhole(control, ui().Button4);
    EXPECT_EQ(vertical->value(), together.top()) << "both rows in view";
    EXPECT_EQ(horizontal->value(), control->x()) << "the control itself, from its left edge";
}

class UprightScreenTest : public WindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetOffscreenScreen({250, 600}));
        WindowTest::SetUp();
        ASSERT_TRUE(WaitUntil([&] { return ui().ScrollArea->horizontalScrollBar()->isVisible(); }));
    }
    void TearDown() override {
        WindowTest::TearDown();
        SetOffscreenScreen(RoomyScreen);
    }
};

TEST_F(UprightScreenTest, TabIntoABoxOffToTheRightShowsItWholeFlushWithTheEdge) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    QScrollBar* horizontal = ui().ScrollArea->horizontalScrollBar();
    ui().Edit3->setFocus(Qt::TabFocusReason);
    horizontal->setValue(0);
    QTest::keyClick(ui().Edit3, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ui().Edit4);
    // The least scrolling that shows the box (too far from "Valider" to show both): its
    // right edge on the view's.
    const int viewWidth = ui().ScrollArea->viewport()->width();
    EXPECT_EQ(horizontal->value(), ui().Edit4->geometry().right() + 1 - viewWidth);
}

// A finger on the touch screen of a phone held upright.
class FingerTest : public UprightScreenTest {
protected:
    void SetUp() override {
        UprightScreenTest::SetUp();
        NewExerciseOnScreen(SevenThreeXMinusTwo);
        Horizontal()->setValue(0);
    }
    QScrollBar* Horizontal() { return ui().ScrollArea->horizontalScrollBar(); }
    // The window's place of a point of the client area as the window is scrolled now.
    QPoint OnWindow(QPoint inArea) { return ui().ClientArea->mapTo(Window.get(), inArea); }
    // A finger put down on `from` (in the client area), moved by `by` in ten steps, and
    // lifted there, after `pause` ms at rest.
    void Drag(QPoint from, QPoint by, int pause = 0) {
        QPoint at = OnWindow(from);
        QTest::touchEvent(Window->windowHandle(), Finger.get()).press(0, at);
        for (int step = 1; step <= 10; ++step) {
            QTest::qWait(5);
            QTest::touchEvent(Window->windowHandle(), Finger.get()).move(0, at + by * step / 10);
        }
        if (pause > 0)
            QTest::qWait(pause);
        QTest::touchEvent(Window->windowHandle(), Finger.get()).release(0, at + by);
    }
    std::unique_ptr<QPointingDevice> Finger{QTest::createTouchDevice()};
};

TEST_F(FingerTest, AFingerDraggedAcrossTheWindowScrollsItWithTheFinger) {
    const QPoint ground(150, 300);
    Drag(ground, {-100, 0}, 200); // held still before lifting: no glide
    EXPECT_EQ(Horizontal()->value(), 100);
    QTest::qWait(100);
    EXPECT_EQ(Horizontal()->value(), 100) << "a finger that stopped before lifting leaves the window still";
    Drag(ground, {60, 0}, 200);
    EXPECT_EQ(Horizontal()->value(), 40);
}

TEST_F(FingerTest, ASwipeGlidesOnSlowingDownAndStops) {
    // True once the window has not moved for 100 ms.
    const auto glideStops = [&] {
        int before = -1;
        return WaitUntil([&] {
            const int now = Horizontal()->value();
            const bool still = now == before;
            before = now;
            QTest::qWait(100);
            return still;
        });
    };
    Drag({150, 300}, {-80, 0});
    const int lifted = Horizontal()->value();
    EXPECT_EQ(lifted, 80);
    ASSERT_TRUE(WaitUntil([&] { return Horizontal()->value() > lifted + 20; })) << "no glide after a swipe";
    ASSERT_TRUE(glideStops()) << "the glide never stops";
    // Slowing down, whatever the pace of the machine's timers: a gentle swipe (at most
    // 0.6 pixels a millisecond, 30 pixels in no less than 50 ms) carries the window at
    // most 200 pixels further, well short of the edge; a glide that kept its speed, or
    // gathered speed, would run on to the edge. (On a busy machine the glide may have
    // begun by the time the test looks: it is measured from where the finger left.)
    Horizontal()->setValue(0);
    ASSERT_GT(Horizontal()->maximum(), 30 + 250);
    Drag({150, 300}, {-30, 0});
    ASSERT_GE(Horizontal()->value(), 30);
    ASSERT_TRUE(glideStops()) << "the gentle swipe's glide never stops";
    EXPECT_GT(Horizontal()->value(), 30) << "no glide after a gentle swipe";
    EXPECT_LE(Horizontal()->value(), 30 + 200) << "the glide is not slowing down";
    // A finger put down stops a glide.
    Horizontal()->setValue(0);
    Drag({150, 300}, {-80, 0});
    QTest::touchEvent(Window->windowHandle(), Finger.get()).press(0, OnWindow({150, 300}));
    const int caught = Horizontal()->value();
    QTest::qWait(100);
    EXPECT_EQ(Horizontal()->value(), caught);
    QTest::touchEvent(Window->windowHandle(), Finger.get()).release(0, OnWindow({150, 300}));
}

// The glide as a function of the time since the finger left, whatever the timers do.
TEST(GlideAt, SlowsDownByEInAThirdOfASecondAndEndsBelowAPixelIn20Ms) {
    struct TCase {
        QPointF Velocity; // pixels per millisecond
        qreal Elapsed;    // milliseconds since the finger left
        QPointF Distance;
        bool Ended;
    };
    const std::vector<TCase> cases = {
        {{1, 0}, 0, {0, 0}, false},             // the finger has just left
        {{1, 0}, 325, {205.439, 0}, false},     // 325 (1 - 1/e): the speed down by e
        {{0, -0.5}, 700, {0, -143.644}, false}, // 0.058 pixels a millisecond: on
        {{0, -0.5}, 750, {0, -146.333}, true},  // 0.0497: ended
        {{0.6, 0.8}, 10000, {195, 260}, true},  // all the way: the speed times 325 ms
    };
    for (const TCase& c : cases) {
        const TGlide glide = GlideAt(c.Velocity, c.Elapsed);
        EXPECT_NEAR(glide.Distance.x(), c.Distance.x(), 0.01) << c.Elapsed << " ms";
        EXPECT_NEAR(glide.Distance.y(), c.Distance.y(), 0.01) << c.Elapsed << " ms";
        EXPECT_EQ(glide.Ended, c.Ended) << c.Elapsed << " ms";
    }
}

TEST_F(FingerTest, ASwipeStartedOnAButtonPressesNothingButATapStillDoes) {
    Drag(ui().Button1->geometry().center(), {-40, 0}, 200);
    EXPECT_EQ(Horizontal()->value(), 40);
    EXPECT_EQ(ui().Edit1->text(), QString()) << "still the same exercise";
    EXPECT_FALSE(ui().Button1->isDown());

    TypeFirstStage({"7", "3x", "+", "7", "2"});
    Horizontal()->setValue(Horizontal()->maximum());
    const QPoint valider = OnWindow(ui().Button2->geometry().center());
    QTest::touchEvent(Window->windowHandle(), Finger.get()).press(0, valider);
    QTest::touchEvent(Window->windowHandle(), Finger.get()).release(0, valider);
    EXPECT_TRUE(BubbleOpen()) << "a tap on Valider judged nothing";
}

TEST_F(FingerTest, AMouseDragOrAFingerInTheBoxBeingEditedSelectsAndScrollsNothing) {
    Type(ui().Edit2, "3x");
    Horizontal()->setValue(0);
    const QPoint inBox = ui().Edit2->geometry().center();
    Drag(inBox - QPoint(30, 0), {60, 0}, 200);
    EXPECT_EQ(Horizontal()->value(), 0);
    EXPECT_EQ(ui().Edit2->selectedText(), "3x");

    QTest::mousePress(Window->windowHandle(), Qt::LeftButton, {}, OnWindow({150, 300}));
    QTest::mouseMove(Window->windowHandle(), OnWindow({50, 300}));
    QTest::mouseRelease(Window->windowHandle(), Qt::LeftButton, {}, OnWindow({50, 300}));
    EXPECT_EQ(Horizontal()->value(), 0) << "a mouse drag scrolled the window";
}

// ---------------------------------------------------------------------------
// What the pupil needs next is in view

// An 800 x 600 screen at scale 1.5 (533 x 400), where the window scrolls both ways but
// a box and "Valider", and (with Linux's scroll bars) the bubble's text and "Valider",
// fit in view together.
class InViewTest : public ScrolledWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetOffscreenScreen({533, 400}));
        WindowTest::SetUp();
        ASSERT_TRUE(WaitUntil([&] { return Vertical()->isVisible(); }));
    }
    // Scrolls as far as possible from `control`, so that it lies out of view.
    void ScrollAwayFrom(QWidget* control) {
        ScrollTo(0, 0);
        if (WhollyInView(control))
            ScrollToBottomRight();
        ASSERT_FALSE(WhollyInView(control)) << control->objectName().toStdString();
    }
    // `control` in view, and `companion` with it where the two fit in the view together
    // (the platform's scroll bars and frame decide: Windows' are wider).
    void ExpectInView(QWidget* control, QWidget* companion, const char* after) {
        EXPECT_TRUE(WhollyInView(control)) << control->objectName().toStdString() << " after " << after;
        if (!companion)
            return;
        const QSize together = (control->geometry() | companion->geometry()).size();
        if (together.boundedTo(ui().ScrollArea->viewport()->size()) == together) {
            EXPECT_TRUE(WhollyInView(companion)) << companion->objectName().toStdString() << " after " << after;
        }
    }
};

// A box already in view with "Valider" beyond the view's edge: Tab into it brings
// "Valider" in too, where both fit.
TEST_F(InViewTest, TabIntoABoxInViewBringsValiderIntoViewWithIt) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    ui().Button1->setFocus(Qt::TabFocusReason);
    ScrollTo(0, 0);
    ASSERT_TRUE(WhollyInView(ui().Edit1));
    ASSERT_FALSE(WhollyInView(ui().Button2));
    ui().Edit1->setFocus(Qt::TabFocusReason);
    ExpectInView(ui().Edit1, ui().Button2, "Tab into the first box");
    EXPECT_TRUE(WhollyInView(ui().Button2));
}

TEST_F(InViewTest, TheFocusedBoxAndValiderOrTheBubblesTextAndValiderComeIntoViewAfterEachStep) {
    ScrollToBottomRight();
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    ExpectInView(ui().Edit1, ui().Button2, "Nouvelle consigne");

    TypeFirstStage({"7", "3x", "+", "7", "2"});
    ScrollAwayFrom(ui().Button2);
    Click(ui().Button2);
    ASSERT_TRUE(BubbleOpen());
    ExpectInView(ui().conseil, ui().Button2, "a wrong first stage");

    DoubleClick(ui().Edit3);
    ExpectInView(ui().conseil, nullptr, "a double click for help");
    Click(ui().Button3);

    TypeFirstStage(SevenThreeXMinusTwoBoxes);
    ui().Edit5->setFocus();
    ScrollAwayFrom(ui().Button2);
    Click(ui().Button2);
    ASSERT_EQ(Focused(), ui().Edit6);
    ExpectInView(ui().Edit6, ui().Button2, "the passage to the second stage");

    Type(ui().Edit6, "21x-2");
    ScrollAwayFrom(ui().Button2);
    Click(ui().Button2);
    ExpectInView(ui().conseil, ui().Button2, "a wrong second stage");

    Type(ui().Edit6, SevenThreeXMinusTwoResult);
    ScrollAwayFrom(ui().conseil);
    Click(ui().Button2);
    ASSERT_EQ(Bubble(), Texts::Congratulations);
    ExpectInView(ui().conseil, nullptr, "the congratulations");
}

// ---------------------------------------------------------------------------
// What is painted

class PaintTest : public WindowTest {
protected:
    // The window as painted, in the window's pixels.
    QImage Painted() {
        QApplication::processEvents();
        return Window->grab().toImage().scaled(Window->size());
    }
    QColor At(const QImage& painted, QPoint inClientArea) {
        return painted.pixelColor(ui().ClientArea->mapTo(Window.get(), inClientArea));
    }
    QColor WindowColour() const { return Window->palette().color(QPalette::Window); }
};

TEST_F(PaintTest, EmptyGroundBubbleInsideAndLabelsShowTheWindowColour) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    ShowAdvice(QStringLiteral("Bonjour"), true);
    ASSERT_NE(WindowColour(), QColor(Qt::white)); // else the test could not tell
    const QImage painted = Painted();
    EXPECT_EQ(At(painted, {300, 90}), WindowColour()) << "empty ground";
    EXPECT_EQ(At(painted, {600, 400}), WindowColour()) << "empty ground right of the bubble";
    EXPECT_EQ(At(painted, {380, 440}), WindowColour()) << "inside the bubble, inside conseil";
    EXPECT_EQ(At(painted, {60, 470}), WindowColour()) << "inside the bubble, below conseil";
    const QRect label = ui().consigne->geometry();
    EXPECT_EQ(At(painted, label.bottomRight() - QPoint(1, 1)), WindowColour()) << "consigne's rectangle";
    EXPECT_EQ(At(painted, ui().Label1->geometry().bottomLeft() + QPoint(0, -1)), WindowColour()) << "Label1";
}

TEST_F(PaintTest, AdviceIsWrittenFromConseilsTopLeft) {
    ShowAdvice(QStringLiteral("Il y a des erreurs."), true);
    const QImage text = ui().conseil->grab().toImage().scaled(ui().conseil->size());
    QRect ink;
    for (int y = 0; y < text.height(); ++y)
        for (int x = 0; x < text.width(); ++x)
            if (text.pixelColor(x, y).lightness() < 100)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LE(ink.left(), 3);
    EXPECT_LE(ink.top(), 8);
    EXPECT_LT(ink.bottom(), 30); // one line, at the top
}

TEST_F(PaintTest, MarkedBoxesArePaintedPinkEvenReadOnlyAndAfterANewExercise) {
    const QColor pink(250, 100, 150);
    auto boxInside = [&](TAnswerEdit* box) {
        return At(Painted(), box->geometry().topLeft() + QPoint(box->width() - 5, box->height() / 2));
    };
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    TypeFirstStage({"7", "3", "-", "7", "2"});
    Click(ui().Button2);
    EXPECT_EQ(boxInside(ui().Edit2), pink);
    EXPECT_NE(boxInside(ui().Edit1), pink);

    NewExerciseOnScreen(SevenThreeXMinusTwo); // emptied, editable, still marked
    EXPECT_EQ(boxInside(ui().Edit2), pink);

    ui().Edit2->setReadOnly(true);
    EXPECT_EQ(boxInside(ui().Edit2), pink);
    ui().Edit2->SetColor(clErrorMark); // marked again while read-only
    EXPECT_EQ(boxInside(ui().Edit2), pink);
}

// ---------------------------------------------------------------------------
// The application's set-up

// Every entry point sets the application up before it makes the window; set up again,
// nothing changes: the still style is not wrapped in a second one, the caret keeps its
// one rest, the font stays.
TEST(ApplicationSetUp, ASecondSetUpChangesNothing) {
    QStyle* style = QApplication::style();
    TCaretRest* rest = CaretRest();
    const QFont font = QApplication::font();
    ASSERT_NE(rest, nullptr);
    SetUpApplication();
    EXPECT_EQ(QApplication::style(), style);
    EXPECT_EQ(CaretRest(), rest);
    EXPECT_EQ(QApplication::font(), font);
}

// ---------------------------------------------------------------------------
// Fonts where the named ones or their stand-ins are missing

// The fonts the window names, what stands in for each where it is missing, and the
// system's kind of font where neither is installed. Run also with a font
// configuration that lacks the stand-ins, where fontconfig's own alias for "Comic Sans
// MS" is a calligraphic script, and with one that has fonts of the named families.
TEST(Fonts, NamedFamilyElseItsStandInElseTheSystemsGenericFamily) {
    struct TCase {
        const char* Named;
        const char* StandIn;
        const char* Generic;
    };
    const QStringList installed = QFontDatabase::families();
    if (qEnvironmentVariableIsSet("FONTS_WITHOUT_STAND_INS")) {
        ASSERT_FALSE(installed.contains("Comic Neue"));
        ASSERT_FALSE(installed.contains("Liberation Serif"));
    }
    if (qEnvironmentVariableIsSet("NAMED_FONTS_INSTALLED")) {
        ASSERT_TRUE(installed.contains("Comic Sans MS"));
        ASSERT_TRUE(installed.contains("Times New Roman"));
    }
    for (const TCase& c :
         {TCase{"Comic Sans MS", "Comic Neue", "sans-serif"}, TCase{"Times New Roman", "Liberation Serif", "serif"}}) {
        const QString expected = installed.contains(c.Named)     ? QString(c.Named)
                                 : installed.contains(c.StandIn) ? QString(c.StandIn)
                                                                 : QFontInfo(QFont(c.Generic)).family();
        const QFont font = PixelFont(QString(c.Named) + ", 16px, italic");
        EXPECT_EQ(QFontInfo(font).family(), expected) << c.Named;
        EXPECT_EQ(QFontInfo(font).pixelSize(), 16);
        EXPECT_TRUE(font.italic());
    }
}

} // namespace
