// Keys and mouse buttons as a pupil uses them, delivered the way real input comes:
// through the window, to whatever holds the focus.
#include "named_cases.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QProxyStyle>
#include <QStyleHints>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWheelEvent>
#include <qpa/qwindowsysteminterface.h>

namespace {

using ::PrintTo; // the cases print by name (named_cases.h)

// The using-declarations make these fixture members public here, because the lambdas in the case
// tables are not members of the class and reach them through an InputTest reference.
class InputTest : public WindowTest {
public:
    // The tables of cases below drive the window through these.
    using WindowTest::Bubble;
    using WindowTest::BubbleOpen;
    using WindowTest::Click;
    using WindowTest::NewExerciseOnScreen;
    using WindowTest::NextExerciseIs;
    using WindowTest::PassFirstStage;
    using WindowTest::Type;
    using WindowTest::TypeFirstStage;
    using WindowTest::ui;
    using WindowTest::Window;

    // A key pressed on the keyboard: it goes to the focused control, or to the window.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key is sent to the native window and Qt picks the receiver. Sending it to a widget
        // would reach that widget even without the focus, and the focus checks in these tests
        // would prove nothing.
        QTest::keyClick(Window->windowHandle(), key, modifiers);
    }
    // Text typed where the keyboard focus is.
    void TypeHere(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    // Return on the main keyboard and Enter on the keypad are different key codes, and the keypad
    // one carries its modifier as on a real keyboard.
    void PressEachEnterAndSpace() {
        Press(Qt::Key_Return);
        Press(Qt::Key_Enter, Qt::KeypadModifier);
        Press(Qt::Key_Space);
    }
    // Plays the exercise through to the right result. The last click ends it and hides Button2,
    // the button just clicked, which is the state HiddenFocusTest needs.
    void Finish() {
        NewExerciseOnScreen(SevenThreeXMinusTwo);
        PassFirstStage();
        Type(ui().Edit6, SevenThreeXMinusTwoResult);
        Click(ui().Button2);
    }
};

// ---------------------------------------------------------------------------
// A hidden button leaves the focus to the window

struct THiddenFocusCase {
    const char* Name;
    // Takes the fixture by reference because the table is built before any window exists; the
    // steps run inside the test, on that test's own window.
    std::function<void(InputTest&)> Reach; // ends with a click on a button it hides
    const char* BubbleAfter;
};

// Takes WithParamInterface and not TestWithParam, because InputTest already brings the test base
// class and a second copy of it would be ambiguous.
class HiddenFocusTest : public InputTest, public testing::WithParamInterface<THiddenFocusCase> {};

TEST_P(HiddenFocusTest, EnterAndSpacePressNothingUntilTab) {
    GetParam().Reach(*this);
    ASSERT_TRUE(Window->isActiveWindow());
    // If a neighbouring button had taken the focus instead, the pupil's next Space or Enter would
    // press it unasked.
    EXPECT_EQ(QApplication::focusWidget(), Window.get());
    const QString instruction = ui().consigne->text();
    PressEachEnterAndSpace();
    // The second round catches a key of the first that did nothing visible but moved the focus to
    // a button.
    PressEachEnterAndSpace();
    // Each check rules out a button: a closed window would be Button4, a new instruction Button1,
    // and a changed bubble one of the others.
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(ui().consigne->text(), instruction);
    EXPECT_EQ(Bubble(), QString::fromUtf8(GetParam().BubbleAfter));
    EXPECT_EQ(QApplication::focusWidget(), Window.get());

    // The keyboard still has a way back in: the first Tab from the window itself lands on Button1.
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ui().Button1);
}

INSTANTIATE_TEST_SUITE_P(Clicks, HiddenFocusTest,
                         testing::Values(THiddenFocusCase{"Ok",
                                                          [](InputTest& t) {
                                                              t.NewExerciseOnScreen(SevenThreeXMinusTwo);
                                                              // Validating the empty boxes opens the advice
                                                              // bubble, and with it Button3, the button that the
                                                              // next click presses and hides.
                                                              t.Click(t.ui().Button2);
                                                              t.Click(t.ui().Button3);
                                                          },
                                                          ""},
                                         THiddenFocusCase{
                                             "Congratulations", [](InputTest& t) { t.Finish(); },
                                             "Félicitations ! Vous avez correctement développé l'expression."}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// Enter presses the focused button

struct TEnterCase {
    const char* Name;
    // Brings the window to the state where the button has something to do, and returns it without
    // pressing it.
    std::function<QPushButton*(InputTest&)> Reach; // the button to focus
    // Has to be false before the key and true after it, so it must test something that this one
    // press changes.
    std::function<bool(InputTest&)> Pressed;       // that button's effect is there
};

// Combine pairs each of the five button cases with each of the two keys, which makes ten tests.
class EnterTest : public InputTest, public testing::WithParamInterface<std::tuple<TEnterCase, Qt::Key>> {};

TEST_P(EnterTest, PressesTheFocusedButton) {
    const auto& [c, key] = GetParam();
    QPushButton* button = c.Reach(*this);
    // Focus is set directly, because the tab order is the subject of the keyboard-only test below.
    button->setFocus(Qt::TabFocusReason);
    // Guards against a case whose effect is there already, which would pass without the key doing
    // anything.
    ASSERT_FALSE(c.Pressed(*this));
    Press(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    EXPECT_TRUE(c.Pressed(*this));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, EnterTest,
    testing::Combine(testing::Values(TEnterCase{"NouvelleConsigne",
                                                [](InputTest& t) {
                                                    // This only prepares the exercise. The boxes appear
                                                    // when the button is pressed, so a visible Edit1 is
                                                    // proof of the press.
                                                    t.NextExerciseIs(SevenThreeXMinusTwo);
                                                    return t.ui().Button1;
                                                },
                                                [](InputTest& t) { return t.ui().Edit1->isVisible(); }},
                                     TEnterCase{"ValiderFirstStage",
                                                [](InputTest& t) {
                                                    t.NewExerciseOnScreen(SevenThreeXMinusTwo);
                                                    // The right answers are typed but not validated.
                                                    // Accepting them moves Button2 down to its
                                                    // second-stage place, which the check below looks
                                                    // for.
                                                    t.TypeFirstStage(SevenThreeXMinusTwoBoxes);
                                                    return t.ui().Button2;
                                                },
                                                [](InputTest& t) { return t.ui().Button2->y() == SecondStageTop; }},
                                     TEnterCase{"ValiderSecondStage",
                                                [](InputTest& t) {
                                                    t.NewExerciseOnScreen(SevenThreeXMinusTwo);
                                                    // Button2 serves both stages. With the first one
                                                    // passed, the same button now judges the result in
                                                    // Edit6.
                                                    t.PassFirstStage();
                                                    t.Type(t.ui().Edit6, SevenThreeXMinusTwoResult);
                                                    return t.ui().Button2;
                                                },
                                                [](InputTest& t) { return t.Bubble() == Texts::Congratulations; }},
                                     TEnterCase{"Ok",
                                                [](InputTest& t) {
                                                    // Opens the bubble directly, so this case does not
                                                    // depend on how an answer is judged.
                                                    ShowAdvice("Bonjour", true);
                                                    return t.ui().Button3;
                                                },
                                                [](InputTest& t) { return !t.BubbleOpen(); }},
                                     TEnterCase{"Quitter", [](InputTest& t) { return t.ui().Button4; },
                                                [](InputTest& t) { return !t.Window->isVisible(); }}),
                     testing::Values(Qt::Key_Return, Qt::Key_Enter)),
    [](const auto& info) {
        // Joins both parameters into a unique name, such as OkReturn or QuitterKeypadEnter.
        return std::string(std::get<0>(info.param).Name) +
               (std::get<1>(info.param) == Qt::Key_Return ? "Return" : "KeypadEnter");
    });

// Plays one exercise with no mouse and no direct focus call. The focus is asserted before each key
// that depends on it, so a break in the tab order stops the test where it happens.
TEST_F(InputTest, WholeExercisePlaysWithTheKeyboardAlone) {
    NextExerciseIs(SevenThreeXMinusTwo);
    ASSERT_EQ(QApplication::focusWidget(), ui().Button1);
    Press(Qt::Key_Space); // "Nouvelle consigne"
    ASSERT_EQ(QApplication::focusWidget(), ui().Edit1);

    // A first try with the sign wrong; Enter judges nothing.
    const std::array<QString, 5> firstTry = {"7", "3x", "+", "7", "2"};
    // Five rounds of type, Enter, Tab. The assertion at the top of each round checks that the Tab
    // before it led to the next box, and that Enter did not move the focus.
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_EQ(QApplication::focusWidget(), AnswerBoxes[i]);
        TypeHere(firstTry[i]);
        Press(Qt::Key_Return);
        Press(Qt::Key_Tab);
    }
    EXPECT_FALSE(ui().Edit1->isReadOnly());
    ASSERT_EQ(QApplication::focusWidget(), ui().Button2); // the hidden result box is skipped
    Press(Qt::Key_Space);
    // The wrong sign sits in Edit3, so that is the box to be marked.
    EXPECT_EQ(ui().Edit3->Color(), clErrorMark);
    EXPECT_EQ(Bubble(), Texts::FirstStageAdvice);

    // Back to the sign box: its whole text is selected, so typing replaces it.
    Press(Qt::Key_Backtab);
    Press(Qt::Key_Backtab);
    Press(Qt::Key_Backtab);
    // Three steps back from Button2 pass Edit5 and Edit4 and reach Edit3. The hidden Edit6 takes
    // no step.
    ASSERT_EQ(QApplication::focusWidget(), ui().Edit3);
    EXPECT_EQ(ui().Edit3->selectedText(), "+");
    TypeHere("-");
    // The same three steps forward, over Edit4 and Edit5 to Button2.
    for (int i = 0; i < 3; ++i)
        Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ui().Button2);
    Press(Qt::Key_Space);
    // Passing the first stage shows Edit6 and moves the focus there from the button, so the pupil
    // can type the result at once.
    ASSERT_EQ(QApplication::focusWidget(), ui().Edit6);
    EXPECT_EQ(ui().Button2->y(), SecondStageTop);

    TypeHere(SevenThreeXMinusTwoResult);
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ui().Button2);
    Press(Qt::Key_Space);
    EXPECT_EQ(Bubble(), Texts::Congratulations);
    EXPECT_FALSE(ui().Button2->isVisible());
}

TEST_F(InputTest, QuitterClosesTheWindowNotOnlyHidesIt) {
    // Hiding a window sends no close event, so visibility alone cannot tell the two apart. This
    // filter notes the event itself.
    struct TCloseWatch : QObject {
        bool Closed = false;
        bool eventFilter(QObject*, QEvent* event) override {
            // Once set, the flag stays set, whatever events follow the close.
            Closed = Closed || event->type() == QEvent::Close;
            // False passes the event on. True would swallow it and the window would not close.
            return false;
        }
    } watch;
    Window->installEventFilter(&watch);
    Click(ui().Button4);
    EXPECT_TRUE(watch.Closed); // closed as by the frame, which ends the program
    EXPECT_FALSE(Window->isVisible());
}

// ---------------------------------------------------------------------------
// Mouse buttons

// True when a right-click (or the menu key) on `widget` opened any menu; closes it.
bool OpensAMenu(QWidget* widget, bool byKey) {
    bool opened = false;
    // Runs twice: from the timer, for a menu that blocks in its own loop, and once more after the
    // wait, for a menu that opened later than the timer.
    auto closeMenu = [&opened] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    };
    // Some of Qt's menus run their own event loop until closed: close from inside it.
    QTimer::singleShot(50, widget, closeMenu);
    if (byKey) {
        // The menu key goes to the focused widget, so the target must have the focus first.
        widget->setFocus(Qt::TabFocusReason);
        QTest::keyClick(widget->window()->windowHandle(), Qt::Key_Menu);
    } else {
        // Through the window, which turns a right-button press into a context menu event.
        QWidget* window = widget->window();
        // The point is given in the window's coordinates, so the widget's top left corner must be
        // on screen; a corner scrolled out of view would put the click on something else.
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, widget->mapTo(window, QPoint(4, 4)));
    }
    // Longer than the timer's 50 ms, so the timer has fired before this function returns. Its
    // lambda holds a reference to a local variable and must not run after that.
    QTest::qWait(100);
    closeMenu();
    return opened;
}

TEST_F(InputTest, NoControlOrScrollBarOpensAContextMenu) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    Type(ui().Edit2, "3x");
    ShowAdvice("Bonjour", true);
    Window->resize(300, 200); // brings both scroll bars
    ASSERT_TRUE(WaitUntil([&] { return ui().ScrollArea->verticalScrollBar()->isVisible(); }));
    // One target for each kind of thing a pupil can right-click: a box, a button, both scroll
    // bars, the empty area and the window.
    const std::vector<QWidget*> targets = {
        ui().Edit2,      ui().Button1, ui().ScrollArea->verticalScrollBar(), ui().ScrollArea->horizontalScrollBar(),
        ui().ClientArea, Window.get()};
    for (QWidget* target : targets) {
        // At 300 by 200 most of the exercise is scrolled away, and the click needs its target
        // under the pointer.
        ui().ScrollArea->ensureWidgetVisible(target);
        EXPECT_FALSE(OpensAMenu(target, false)) << "right-click on " << target->metaObject()->className();
    }
    EXPECT_FALSE(OpensAMenu(ui().Edit2, true)) << "menu key in a box";
}

TEST_F(InputTest, KeyboardCopyAndPasteStillWork) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    Type(ui().Edit2, "3x");
    // Copy takes the selection, so the text is selected first, whatever typing left behind.
    ui().Edit2->selectAll();
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "3x");
    ui().Edit5->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ui().Edit5->text(), "3x");
}

struct TButtonCase {
    const char* Name;
    Qt::MouseButton Button;
    // Whether a double-click with this button opens the bubble.
    bool Helps;
};

class DoubleClickButtonTest : public InputTest, public testing::WithParamInterface<TButtonCase> {};

TEST_P(DoubleClickButtonTest, OnlyTheLeftButtonAsksForHelp) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    // Two boxes of different kinds: a number and the sign.
    for (TAnswerEdit* box : {ui().Edit1, ui().Edit3}) {
        QTest::mouseDClick(box, GetParam().Button);
        EXPECT_EQ(BubbleOpen(), GetParam().Helps) << box->objectName().toStdString();
        // Closes the bubble before the next box. Otherwise the second check would see the bubble
        // of the first.
        ShowAdvice(QString(), false);
    }
}

// clang-format off: one case a line
INSTANTIATE_TEST_SUITE_P(Buttons, DoubleClickButtonTest,
                         testing::Values(TButtonCase{"Left", Qt::LeftButton, true},
                                         TButtonCase{"Middle", Qt::MiddleButton, false},
                                         TButtonCase{"Right", Qt::RightButton, false}),
                         [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

// ---------------------------------------------------------------------------
// Keys and scrolling

TEST_F(InputTest, KeysInABoxNeverScrollTheWindowButWheelAndBarsDo) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    Window->resize(300, 200);
    QScrollBar* vertical = ui().ScrollArea->verticalScrollBar();
    QScrollBar* horizontal = ui().ScrollArea->horizontalScrollBar();
    ASSERT_TRUE(WaitUntil([&] { return vertical->isVisible() && horizontal->isVisible(); }));
    // Starting halfway makes a scroll in either direction visible, and leaves room below for the
    // wheel and the bar at the end of the test. At the top, an Up key that scrolled would go
    // unnoticed.
    vertical->setValue(vertical->maximum() / 2);
    horizontal->setValue(horizontal->maximum() / 2);
    // Read before the typing, so a scroll caused by the typing itself would fail the loop too.
    const int top = vertical->value(), left = horizontal->value();

    Type(ui().Edit2, "3x");
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left, Qt::Key_Right,
                        Qt::Key_Home, Qt::Key_End}) {
        // A line edit has no use for keys such as Up and Page Down and lets them go on to its
        // parents, where a scroll area would normally act on them.
        Press(key);
        EXPECT_EQ(vertical->value(), top) << "key " << key;
        EXPECT_EQ(horizontal->value(), left) << "key " << key;
    }
    // The keys moved the caret at most; the answer is unchanged.
    EXPECT_EQ(ui().Edit2->text(), "3x");

    // The wheel turned over the box, as the mouse reports it.
    const QPoint overBox = ui().Edit2->mapTo(Window.get(), QPoint(5, 5));
    // Enters Qt where the platform reports input, so Qt itself finds the widget under the pointer.
    // An angle of -120 is one notch of an ordinary wheel, turned to scroll down.
    QWindowSystemInterface::handleWheelEvent(Window->windowHandle(), overBox, Window->mapToGlobal(overBox), QPoint(),
                                             QPoint(0, -120));
    // The wheel event may still be queued. Without this the value could be read before the scroll
    // has happened.
    QWindowSystemInterface::flushWindowSystemEvents();
    EXPECT_GT(vertical->value(), top);
    const int wheeled = vertical->value();
    // A click near the lower end of the bar moves the view down. It is compared with the value
    // after the wheel, not with the starting one.
    QTest::mouseClick(vertical, Qt::LeftButton, Qt::NoModifier, QPoint(vertical->width() / 2, vertical->height() - 20));
    EXPECT_GT(vertical->value(), wheeled);
}

// ---------------------------------------------------------------------------
// Selection when a box takes the focus

// With either button: a right-click, which opens no menu, leaves no selection behind
// either, nor one a screen reader would hear.
TEST_F(InputTest, ClickIntoABoxPlacesTheCaretAndSelectsNothing) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    Type(ui().Edit2, "3x");
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        // Takes the focus away before each click. Without this, the second round would start with
        // Edit2 already focused and would test no focus change.
        ui().Edit4->setFocus(Qt::TabFocusReason);
        // Four pixels from the right edge is past the end of the text, so a left click puts the
        // caret after both characters, at position 2.
        QTest::mouseClick(ui().Edit2, button, Qt::NoModifier, QPoint(ui().Edit2->width() - 4, 20));
        EXPECT_EQ(QApplication::focusWidget(), ui().Edit2) << button;
        EXPECT_FALSE(ui().Edit2->hasSelectedText()) << button;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(ui().Edit2)->textInterface()->selectionCount(), 0) << button;
        if (button == Qt::LeftButton) {
            EXPECT_EQ(ui().Edit2->cursorPosition(), 2);
        }
    }
}

TEST_F(InputTest, TabIntoABoxSelectsItsText) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    Type(ui().Edit2, "3x");
    // Puts the starting point one Tab before Edit2.
    ui().Edit1->setFocus(Qt::OtherFocusReason);
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ui().Edit2);
    EXPECT_EQ(ui().Edit2->selectedText(), "3x");
}

TEST_F(InputTest, WindowComingBackOrAPopupClosingKeepsTheCaret) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    Type(ui().Edit2, "3x");
    // Clears any selection first, so that one found later can only come from the focus returning.
    Press(Qt::Key_End); // caret after the text, nothing selected
    ASSERT_FALSE(ui().Edit2->hasSelectedText());

    QWidget other;
    other.setGeometry(900, 100, 200, 100);
    other.show();
    other.activateWindow();
    // The box must really lose the focus to another window, or coming back would test nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    EXPECT_EQ(QApplication::focusWidget(), ui().Edit2);
    // With the text selected, the next key would replace the pupil's answer instead of adding to
    // it.
    EXPECT_FALSE(ui().Edit2->hasSelectedText()) << "after the window came back";

    QMenu popup;
    popup.addAction(QStringLiteral("Rien"));
    popup.popup(Window->mapToGlobal(QPoint(300, 300)));
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activePopupWidget() == &popup; }));
    popup.close();
    // The focus may return a moment after the menu closes, so it is waited for and not read at
    // once.
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == ui().Edit2; }));
    EXPECT_FALSE(ui().Edit2->hasSelectedText()) << "after a pop-up closed";
}

} // namespace

// ---------------------------------------------------------------------------
// Nothing moves while the pupil does nothing

// Passes drawing on to the application's style, noting whether it was ever asked to
// draw a button with the default button's emphasis, which Windows' style animates.
class TRecordingStyle : public QProxyStyle {
public:
    // Qt styles can draw a button as a control or as a primitive. Both ways are overridden, so the
    // emphasis cannot slip past through either.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        Note(option);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        Note(option);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    // Mutable because the style's drawing functions are const. This flag shows that a button was
    // drawn at all, without which the other flag staying false would mean nothing.
    mutable bool DrewAButton = false;
    mutable bool DrewADefaultButton = false;

private:
    void Note(const QStyleOption* option) const {
        // The cast gives null for a null option or one of another type, so other drawing is passed
        // over.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            DrewAButton = true;
            // Adds up over all calls: one part drawn with the emphasis is enough, and later parts
            // do not clear it.
            DrewADefaultButton |= bool(button->features & QStyleOptionButton::DefaultButton);
        }
    }
};

TEST_F(InputTest, TheFocusedButtonIsDrawnWithoutTheDefaultButtonsEmphasis) {
    QPushButton* button = ui().Button1; // focused at start, auto-default: the default button
    // An auto-default button becomes the default one as it takes the focus, so the style is not
    // tested until then.
    ASSERT_TRUE(WaitUntil([&] { return button->hasFocus(); }));
    auto* recording = new TRecordingStyle;
    const auto* still = dynamic_cast<const TStillButtonStyle*>(button->style());
    // The test draws through its own TStillButtonStyle below, which says something about the
    // window only if the window's button uses that class too.
    ASSERT_NE(still, nullptr) << "the window's buttons are drawn in its own style";

    // The same button drawn through the window's style, with a recording base.
    TStillButtonStyle drawing(recording);
    button->setStyle(&drawing);
    // Draws the button into an image before returning, so both flags are settled at the next line.
    button->grab();
    EXPECT_TRUE(recording->DrewAButton);
    EXPECT_FALSE(recording->DrewADefaultButton);

    // Enter still presses it.
    NextExerciseIs(SevenThreeXMinusTwo);
    // The emphasis is gone from the drawing only; the button still acts as the default one and
    // answers Enter.
    Press(Qt::Key_Return);
    EXPECT_TRUE(ui().Edit1->isVisible());
    // A widget does not own its style, and this one is a local variable. The button must let go of
    // it before the function ends, or it would keep a pointer to a destroyed style.
    button->setStyle(nullptr);
}

// ---------------------------------------------------------------------------
// The caret rests while the pupil thinks

// Counts the times a control is painted.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The comparison adds 1 for a paint event and 0 for others. Returning false lets the box
        // paint itself as usual.
        Paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Whether the caret is drawn in `box` as it is now: a dark pixel down its middle.
bool CaretDrawn(TAnswerEdit* box) {
    // The image has more pixels than the box on a high-density screen, so positions are scaled
    // below: in a box 100 wide with an image 200 wide, x = 30 is read at 60.
    const QImage image = box->grab().toImage();
    const QRect caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint middle(caret.center().x(), caret.center().y());
    // The caret is about a pixel wide and its centre is rounded, so one column to each side is
    // looked at too. A grey below 100 counts as dark, which takes a light background for granted.
    for (int x = middle.x() - 1; x <= middle.x() + 1; ++x)
        if (qGray(image.pixel(x * image.width() / box->width(), middle.y() * image.height() / box->height())) < 100)
            return true;
    return false;
}

TEST_F(InputTest, TheCaretStopsBlinkingShownAfterTheRestDelayAndBlinksAgainAtTheNextInput) {
    using namespace std::chrono_literals;
    // The full period, shown and hidden. Resting sets this hint to 0, so it is read before the
    // first rest and kept to compare with later.
    const int blinkPeriod = QGuiApplication::styleHints()->cursorFlashTime();
    // On a system where blinking is turned off, the waits below would have no length and the test
    // no meaning.
    ASSERT_GT(blinkPeriod, 0);
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    TAnswerEdit* box = ui().Edit1;
    ASSERT_TRUE(box->hasFocus());
    TPaintCounter painted(box);
    // Short enough for a test, which waits for the rest again after each kind of input.
    CaretRest()->SetDelay(300ms);

    // Blinking: the box is redrawn every half period.
    ASSERT_TRUE(WaitUntil([&] { return painted.Paints >= 2; }, 3 * blinkPeriod));
    ASSERT_TRUE(WaitUntil([&] { return CaretRest()->Resting(); }, 3000));
    EXPECT_TRUE(CaretDrawn(box)) << "the caret rests shown, not hidden";
    // Reset after CaretDrawn, because grabbing the box paints it and is counted. For the same
    // reason the count below is checked before the caret is looked at again.
    painted.Paints = 0;
    // Two full periods would bring about four redraws from a caret that still blinks.
    QTest::qWait(2 * blinkPeriod);
    EXPECT_EQ(painted.Paints, 0) << "nothing is redrawn while the caret rests";
    EXPECT_TRUE(CaretDrawn(box));

    // A key, a click, a touch or the wheel wakes it.
    QTest::keyClick(box, Qt::Key_7);
    EXPECT_FALSE(CaretRest()->Resting());
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), blinkPeriod);
    // Drops the repaint caused by the typed 7, so that the two paints awaited next come after it.
    painted.Paints = 0;
    EXPECT_TRUE(WaitUntil([&] { return painted.Paints >= 2; }, 3 * blinkPeriod));
    // The caret has to be at rest before each new kind of input; otherwise finding it awake would
    // prove nothing.
    ASSERT_TRUE(WaitUntil([&] { return CaretRest()->Resting(); }, 3000));
    QTest::mouseClick(ui().Edit2, Qt::LeftButton);
    EXPECT_FALSE(CaretRest()->Resting());
    // So does text that comes without key presses, as a phone's keyboard sends it.
    ASSERT_TRUE(WaitUntil([&] { return CaretRest()->Resting(); }, 3000));
    // A commit string with no key event around it, so code that watches key presses alone would
    // miss it.
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("3"));
    QApplication::sendEvent(ui().Edit2, &typed);
    EXPECT_FALSE(CaretRest()->Resting());
    ASSERT_TRUE(WaitUntil([&] { return CaretRest()->Resting(); }, 3000));
    QWidget* viewport = ui().ScrollArea->viewport();
    const QPointF inside(viewport->width() / 2.0, viewport->height() / 2.0);
    // Sent to the middle of the scrolled area and not to the focused box: the wheel counts as
    // activity wherever the pointer is.
    QWheelEvent wheel(inside, viewport->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_FALSE(CaretRest()->Resting()) << "the wheel left the caret resting";
    ASSERT_TRUE(WaitUntil([&] { return CaretRest()->Resting(); }, 3000));
    // Static, so that running the test again in the same process does not register a second
    // device.
    static QPointingDevice* const finger = QTest::createTouchDevice();
    const QPoint onBox = ui().Edit2->mapTo(Window.get(), ui().Edit2->rect().center());
    // The temporary sequence sends its event when it is destroyed, at the end of the statement, so
    // press and release arrive as two separate touches events in order.
    QTest::touchEvent(Window.get(), finger).press(0, onBox);
    QTest::touchEvent(Window.get(), finger).release(0, onBox);
    EXPECT_FALSE(CaretRest()->Resting()) << "a touch left the caret resting";
}

// A new delay wakes a resting caret and is counted from the moment it is set.
TEST_F(InputTest, ANewRestDelayWakesTheCaretAndCountsAfresh) {
    using namespace std::chrono_literals;
    const int blinkPeriod = QGuiApplication::styleHints()->cursorFlashTime();
    // So short that the caret is soon at rest, the state from which the new delay has to wake it.
    CaretRest()->SetDelay(10ms);
    ASSERT_TRUE(WaitUntil([&] { return CaretRest()->Resting(); }, 3000));
    CaretRest()->SetDelay(2s);
    EXPECT_FALSE(CaretRest()->Resting());
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), blinkPeriod);
    // Twenty times the old delay and a tenth of the new one: a timer still running on the old 10
    // ms would show here, while the new one cannot be due.
    QTest::qWait(200);
    EXPECT_FALSE(CaretRest()->Resting()) << "rested before the new delay was over";
    // The limit is far above the 2 s, so a slow machine does not fail the test; the point is that
    // the caret does come to rest again.
    EXPECT_TRUE(WaitUntil([&] { return CaretRest()->Resting(); }, 10000));
}

TEST_F(InputTest, ACaretRestThatEndsLeavesTheCaretBlinking) {
    using namespace std::chrono_literals;
    const int blinkPeriod = QGuiApplication::styleHints()->cursorFlashTime();
    {
        // The inner block ends this object's life while the caret is at rest, the one moment when
        // there is a setting to put back.
        TCaretRest rest(10ms);
        ASSERT_TRUE(WaitUntil([&] { return rest.Resting(); }));
        ASSERT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), 0);
    }
    // The flash time belongs to the whole application. Left at 0, it would keep carets still in
    // all its windows after the object is gone.
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), blinkPeriod);
}
