// The window as assistive technologies receive it through Qt's accessibility
// interfaces, on every platform: what is told (roles, names, descriptions, states,
// text) and when (announcements, focus moves).
#include "heard_events.h"
#include "named_cases.h"
#include "speech.h"
#include "window_fixture.h"

#include <QAccessible>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <tuple>

namespace {

using ::PrintTo; // the cases print by name (named_cases.h)

const QString Minus = QString(QChar(0x2212));

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}
QString Name(QObject* object) {
    return Accessible(object)->text(QAccessible::Name);
}
QString Description(QObject* object) {
    return Accessible(object)->text(QAccessible::Description);
}

// A window with a screen reader listening: Qt's accessibility switched on, as it is
// once an assistive technology connects, and what it is told recorded from the start.
class ScreenReaderTest : public WindowTest {
protected:
    void SetUp() override {
        Platform()->setActive(true);
        WindowTest::SetUp();
        HeardEvents().clear(); // what the window's first showing told
    }
    void TearDown() override {
        WindowTest::TearDown();
        Platform()->setActive(false);
        HeardEvents().clear();
    }
    static QPlatformAccessibility* Platform() { return QGuiApplicationPrivate::platformIntegration()->accessibility(); }

    // The texts of the bubble announced (shown as a notification) since the last call.
    QStringList Announced() {
        QStringList said;
        for (const THeardEvent& event : HeardEvents())
            if (event.Type == QAccessible::ObjectShow && event.Object == ui().conseil)
                said << event.Text;
        HeardEvents().clear();
        return said;
    }
    // The events told of `object`, in order, from the last clearing on.
    std::vector<QAccessible::Event> EventsOf(QObject* object) const {
        std::vector<QAccessible::Event> types;
        for (const THeardEvent& event : HeardEvents())
            if (event.Object == object)
                types.push_back(event.Type);
        return types;
    }
};

TEST_F(ScreenReaderTest, BoxesAndPictureHaveFrenchAccessibleNamesAndNoHints) {
    const std::vector<std::pair<QWidget*, QString>> names = {{ui().Edit1, "facteur du premier terme"},
                                                             {ui().Edit2, "premier terme"},
                                                             {ui().Edit3, "signe"},
                                                             {ui().Edit4, "facteur du second terme"},
                                                             {ui().Edit5, "second terme"},
                                                             {ui().Edit6, "résultat développé et réduit"},
                                                             {ui().Image1, "la chouette et sa bulle"}};
    for (const auto& [widget, name] : names) {
        EXPECT_EQ(Name(widget), name) << widget->objectName().toStdString();
        // (A Qt built without tool tips or What's This has none to give.)
#if QT_CONFIG(tooltip)
        EXPECT_TRUE(widget->toolTip().isEmpty());
#endif
#if QT_CONFIG(whatsthis)
        EXPECT_TRUE(widget->whatsThis().isEmpty());
#endif
    }
    EXPECT_EQ(Name(ui().Button1), "Nouvelle consigne");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ui().Image1)->role(), QAccessible::Graphic);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Window.get())->role(), QAccessible::Window);
    EXPECT_EQ(Name(Window.get()), "VELMORANT 5ème");
}

TEST_F(ScreenReaderTest, TheInstructionIsToldWithTheFirstBoxOfEachStageItsMinusSpoken) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    const QString spoken = "7(3x" + Minus + "2)";
    EXPECT_EQ(Name(ui().consigne), spoken);
    EXPECT_EQ(ui().consigne->text(), "7(3x-2)"); // what is seen stays as it was
    EXPECT_EQ(Description(ui().Edit1), "consigne : " + spoken);
    for (TAnswerEdit* box : {ui().Edit2, ui().Edit3, ui().Edit4, ui().Edit5})
        EXPECT_EQ(Description(box), "") << box->objectName().toStdString();
    HeardEvents().clear();
    PassFirstStage();
    // Said once, with the focus's arrival: the first stage was right. A screen reader
    // reads the description as the focus arrives; one set after it is not heard.
    const QString passed = "Première étape juste. Écrivez maintenant le résultat. consigne : " + spoken;
    const auto arrival = std::find_if(HeardEvents().begin(), HeardEvents().end(), [&](const THeardEvent& heard) {
        return heard.Type == QAccessible::Focus && heard.Object == ui().Edit6;
    });
    ASSERT_NE(arrival, HeardEvents().end());
    EXPECT_EQ(arrival->Description, passed);
    EXPECT_EQ(Description(ui().Edit6), passed);
    ui().Button2->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Description(ui().Edit6), "consigne : " + spoken);
    ui().Edit6->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Description(ui().Edit6), "consigne : " + spoken);

    // The next exercise tells its own instruction.
    NewExerciseOnScreen(MakeExercise(5, 2, 4, false, '+', 'a'));
    EXPECT_EQ(Description(ui().Edit1), "consigne : 5(2+4a)");
    EXPECT_EQ(Description(ui().Edit6), "consigne : 5(2+4a)");
}

TEST_F(ScreenReaderTest, RolesAndNamesOfWhatIsNotABox) {
    EXPECT_EQ(Accessible(ui().Edit1)->role(), QAccessible::EditableText);
    EXPECT_EQ(Accessible(ui().conseil)->role(), QAccessible::Notification);
    EXPECT_EQ(Name(ui().Label2), "fois");
    EXPECT_EQ(Name(ui().Label3), "fois");
    EXPECT_EQ(ui().Label2->text(), "x");
    // The closed bubble is nowhere to be found; open, it is named by what it says.
    EXPECT_TRUE(Accessible(ui().conseil)->state().invisible);
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    Click(ui().Button2);
    EXPECT_FALSE(Accessible(ui().conseil)->state().invisible);
    EXPECT_EQ(Name(ui().conseil),
              Texts::FirstStageErrorsHeard.arg(
                  "facteur du premier terme, premier terme, signe, facteur du second terme, second terme"));
    EXPECT_EQ(Bubble(), Texts::FirstStageAdvice); // what is seen stays as it was
}

TEST_F(ScreenReaderTest, EachMessageOfTheOwlIsAnnouncedOnceWhenItAppears) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    EXPECT_EQ(Announced(), QStringList());

    TypeFirstStage({"7", "3x", "+", "7", "2"});
    Click(ui().Button2);
    const QString signWrong = Texts::FirstStageErrorsHeard.arg("signe");
    EXPECT_EQ(Announced(), QStringList{signWrong});
    Click(ui().Button2); // the same advice again is said again
    EXPECT_EQ(Announced(), QStringList{signWrong});

    // Help, with the minus sign of "+ ou -" spoken as one.
    DoubleClick(ui().Edit3);
    QString signHelp = Texts::BoxHelp[2] + Texts::SpacesHint;
    signHelp.replace(" ou -,", " ou " + Minus + ",");
    EXPECT_EQ(Announced(), QStringList{signHelp});
    EXPECT_EQ(Bubble(), Texts::BoxHelp[2] + Texts::SpacesHint); // what is seen is unchanged

    Click(ui().Button3); // "OK" closes in silence
    EXPECT_EQ(Announced(), QStringList());

    Type(ui().Edit3, "-");
    Click(ui().Button2);
    EXPECT_EQ(Announced(), QStringList());
    Type(ui().Edit6, "21x");
    Click(ui().Button2);
    EXPECT_EQ(Announced(), QStringList{Texts::SecondStageAdvice});

    // The congratulations come after the focus leaves the hidden "Valider", so that the
    // focus's arrival does not cut them off.
    Type(ui().Edit6, SevenThreeXMinusTwoResult);
    ui().Button2->setFocus(Qt::TabFocusReason);
    HeardEvents().clear();
    QTest::keyClick(ui().Button2, Qt::Key_Space);
    const auto& heard = HeardEvents();
    const auto shown = std::find_if(heard.begin(), heard.end(), [&](const THeardEvent& event) {
        return event.Type == QAccessible::ObjectShow && event.Object == ui().conseil;
    });
    ASSERT_NE(shown, heard.end());
    EXPECT_EQ(shown->Text, Texts::Congratulations);
    EXPECT_TRUE(
        std::any_of(heard.begin(), shown, [](const THeardEvent& event) { return event.Type == QAccessible::Focus; }));
    EXPECT_TRUE(
        std::none_of(shown, heard.end(), [](const THeardEvent& event) { return event.Type == QAccessible::Focus; }));
}

TEST_F(ScreenReaderTest, OnWindowsTheAnnouncementIsAlsoAValueGivenAsText) {
    // Windows' bridge turns a value given as text into UI Automation's notification,
    // which Windows' screen readers speak; Linux's speaks the notification shown.
    ShowAdvice(Texts::BoxHelp[2], true);
    HeardEvents().clear();
    QString spoken = Texts::BoxHelp[2];
    spoken.replace(" ou -,", " ou " + Minus + ",");
    ASSERT_EQ(HeardText(ui().conseil), spoken);
    Announce(ui().conseil, QStringLiteral("windows"));
    ASSERT_EQ(EventsOf(ui().conseil), (std::vector{QAccessible::ObjectShow, QAccessible::ValueChanged}));
    EXPECT_EQ(HeardEvents().back().Text, spoken);

    HeardEvents().clear();
    Announce(ui().conseil, QStringLiteral("xcb"));
    EXPECT_EQ(EventsOf(ui().conseil), (std::vector{QAccessible::ObjectShow}));

    // Where the bubble has words for the ear, those are the value, not what it shows.
    ShowAdvice(Texts::FirstStageAdvice, true, Texts::FirstStageErrorsHeard.arg("signe"));
    HeardEvents().clear();
    Announce(ui().conseil, QStringLiteral("windows"));
    ASSERT_FALSE(HeardEvents().empty());
    EXPECT_EQ(HeardEvents().back().Text, Texts::FirstStageErrorsHeard.arg("signe"));
}

TEST_F(ScreenReaderTest, APinkBoxSaysItIsToBeMendedUntilItIsRight) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    TypeFirstStage({"8", "3x", "+", "7", "2"});
    HeardEvents().clear();
    Click(ui().Button2);
    EXPECT_EQ(Description(ui().Edit1), "à corriger. consigne : 7(3x" + Minus + "2)");
    EXPECT_EQ(Description(ui().Edit3), "à corriger");
    // Where a platform reads a box's help rather than its description, the same words.
    EXPECT_EQ(Accessible(ui().Edit3)->text(QAccessible::Help), "à corriger");
    EXPECT_EQ(Description(ui().Edit2), "");
    // Told as it changes, so that nothing stale is read from a cache.
    EXPECT_EQ(EventsOf(ui().Edit3), (std::vector{QAccessible::DescriptionChanged}));

    Type(ui().Edit3, "-");
    Click(ui().Button2);
    EXPECT_EQ(Description(ui().Edit3), "");
    EXPECT_EQ(Description(ui().Edit1), "à corriger. consigne : 7(3x" + Minus + "2)");
    Type(ui().Edit1, "7");
    Click(ui().Button2);
    EXPECT_EQ(Description(ui().Edit1), "consigne : 7(3x" + Minus + "2)");
}

// After a wrong first stage, a screen reader hears which boxes are pink, by the names
// Tab reaches them by, and the key that gives their help; what is seen is unchanged.
struct TWrongBoxesCase {
    const char* Name;
    std::array<QString, 5> Typed;
    QString Heard; // the pink boxes' names
};

class WrongBoxesHeardTest : public ScreenReaderTest, public testing::WithParamInterface<TWrongBoxesCase> {};

TEST_P(WrongBoxesHeardTest, TheAdviceNamesThePinkBoxesAndTheHelpKey) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    TypeFirstStage(GetParam().Typed);
    Click(ui().Button2);
    const QString heard = Texts::FirstStageErrorsHeard.arg(GetParam().Heard);
    EXPECT_EQ(Announced(), QStringList{heard});
    EXPECT_EQ(Name(ui().conseil), heard);
    EXPECT_EQ(Bubble(), Texts::FirstStageAdvice);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, WrongBoxesHeardTest,
    testing::Values(
        TWrongBoxesCase{"FirstFactor", {"8", "3x", "-", "7", "2"}, "facteur du premier terme"},
        TWrongBoxesCase{"SignAndSecondFactor", {"7", "3x", "+", "6", "2"}, "signe, facteur du second terme"},
        TWrongBoxesCase{"Spaces", {" 7", "3x", "-", "7", "2 "}, "facteur du premier terme, second terme"},
        TWrongBoxesCase{"Empty",
                        {"", "", "", "", ""},
                        "facteur du premier terme, premier terme, signe, facteur du second terme, second terme"}),
    [](const testing::TestParamInfo<TWrongBoxesCase>& info) { return std::string(info.param.Name); });

TEST_F(ScreenReaderTest, OkTellsWhatTheOwlSaysForAsLongAsTheBubbleIsOpen) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    EXPECT_EQ(Description(ui().Button3), "");
    TypeFirstStage({"7", "3x", "+", "7", "2"});
    Click(ui().Button2);
    EXPECT_EQ(Description(ui().Button3), Texts::FirstStageErrorsHeard.arg("signe"));

    ui().Edit3->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ui().Edit3, Qt::Key_F1);
    QString signHelp = Texts::BoxHelp[2] + Texts::SpacesHint;
    signHelp.replace(" ou -,", " ou " + Minus + ",");
    EXPECT_EQ(Description(ui().Button3), signHelp);

    Click(ui().Button3); // closed: nothing left to tell
    EXPECT_EQ(Description(ui().Button3), "");

    Type(ui().Edit3, "-");
    Click(ui().Button2);
    Type(ui().Edit6, "21x");
    Click(ui().Button2);
    EXPECT_EQ(Description(ui().Button3), Texts::SecondStageAdvice);
    Type(ui().Edit6, SevenThreeXMinusTwoResult);
    Click(ui().Button2);
    EXPECT_EQ(Description(ui().Button3), Texts::Congratulations);
}

TEST_F(ScreenReaderTest, ABoxsMinusSignsAreReadAsTheRealSignWhileItKeepsThePupilsHyphens) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    PassFirstStage();
    Type(ui().Edit6, "21x-14");
    QAccessibleInterface* box = Accessible(ui().Edit6);
    QAccessibleTextInterface* text = box->textInterface();
    ASSERT_NE(text, nullptr);
    const QString heard = "21x" + Minus + "14";
    EXPECT_EQ(box->text(QAccessible::Value), heard);
    EXPECT_EQ(text->characterCount(), 6);
    EXPECT_EQ(text->text(0, 6), heard);
    EXPECT_EQ(text->text(3, 4), Minus); // read character by character
    text->setSelection(0, 2, 6);
    EXPECT_EQ(ui().Edit6->selectedText(), "x-14");
    // A selection told where it is, also when it does not start at the first character.
    ASSERT_EQ(text->selectionCount(), 1);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(2, 6));

    box->editableTextInterface()->replaceText(4, 6, "15");
    EXPECT_EQ(ui().Edit6->text(), "21x-15");
    Click(ui().Button2); // judged on what the pupil typed
    EXPECT_EQ(ui().Edit6->Color(), clErrorMark);
}

// F1 in a box gives the help a double-click gives there, with the spaces reminder on
// a pink first-stage box, also once the box is locked.
struct THelpKeyCase {
    const char* Name;
    int Box; // index in AnswerBoxes
    bool Pink;
    bool SecondStage;
};

class HelpKeyTest : public ScreenReaderTest, public testing::WithParamInterface<THelpKeyCase> {};

TEST_P(HelpKeyTest, F1GivesTheHelpOfTheBox) {
    const THelpKeyCase& c = GetParam();
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    std::array<QString, 5> answers = SevenThreeXMinusTwoBoxes;
    if (c.Pink)
        answers[std::size_t(c.Box)] = "?";
    TypeFirstStage(answers);
    Click(ui().Button2);
    if (c.SecondStage)
        PassFirstStage();
    TAnswerEdit* box = AnswerBoxes[std::size_t(c.Box)];
    box->setFocus(Qt::TabFocusReason);
    DoubleClick(box);
    const QString doubleClickHelp = Bubble();
    Click(ui().Button3);
    box->setFocus(Qt::TabFocusReason);
    Announced();

    QTest::keyClick(box, Qt::Key_F1);
    EXPECT_TRUE(BubbleOpen());
    EXPECT_EQ(Bubble(), doubleClickHelp);
    const QString expected = c.Box == 5                 ? Texts::ResultBoxHelp
                             : c.Pink && !c.SecondStage ? Texts::BoxHelp[std::size_t(c.Box)] + Texts::SpacesHint
                                                        : Texts::BoxHelp[std::size_t(c.Box)];
    EXPECT_EQ(Bubble(), expected);
    EXPECT_EQ(Announced().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), box); // the pupil stays where they were
    EXPECT_EQ(box->text(), c.Box == 5 ? "" : answers[std::size_t(c.Box)]);
}

INSTANTIATE_TEST_SUITE_P(Boxes, HelpKeyTest,
                         testing::Values(THelpKeyCase{"Factor", 0, false, false},
                                         THelpKeyCase{"SignMarked", 2, true, false},
                                         THelpKeyCase{"SecondTerm", 4, false, false},
                                         THelpKeyCase{"FirstTermAtTheSecondStage", 1, false, true},
                                         THelpKeyCase{"ResultBox", 5, false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// F1 with a modifier held is another key (Shift+F1 asks "What's This?" in many
// programs): it gives no help and types nothing.
struct TModifiedHelpKeyCase {
    const char* Name;
    Qt::KeyboardModifiers Held;
};

class ModifiedHelpKeyTest : public ScreenReaderTest, public testing::WithParamInterface<TModifiedHelpKeyCase> {};

TEST_P(ModifiedHelpKeyTest, F1WithAModifierGivesNoHelp) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    ui().Edit2->setFocus(Qt::TabFocusReason);
    Announced();
    QTest::keyClick(ui().Edit2, Qt::Key_F1, GetParam().Held);
    EXPECT_FALSE(BubbleOpen());
    EXPECT_TRUE(Announced().isEmpty());
    EXPECT_EQ(ui().Edit2->text(), "");
}

INSTANTIATE_TEST_SUITE_P(Modifiers, ModifiedHelpKeyTest,
                         testing::Values(TModifiedHelpKeyCase{"Shift", Qt::ShiftModifier},
                                         TModifiedHelpKeyCase{"Ctrl", Qt::ControlModifier},
                                         TModifiedHelpKeyCase{"Alt", Qt::AltModifier},
                                         TModifiedHelpKeyCase{"CtrlShift", Qt::ControlModifier | Qt::ShiftModifier}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ScreenReaderTest, FocusMovesAreToldBeforeAnyCaretOrSelectionOfTheBox) {
    // A screen reader that hears a focused box's caret move before the focus takes the
    // caret for the focus and announces nothing. A second exercise empties filled boxes.
    HeardEvents().clear();
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    TypeFirstStage({"8", "3x", "+", "7", "2"});
    const auto firstIsFocus = [&](QObject* box) {
        const std::vector<QAccessible::Event> events = EventsOf(box);
        const auto focus = std::find(events.begin(), events.end(), QAccessible::Focus);
        return focus != events.end() && std::none_of(events.begin(), focus, [](QAccessible::Event type) {
                   return type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged ||
                          type == QAccessible::TextRemoved;
               });
    };
    ui().Button1->setFocus(Qt::TabFocusReason);
    HeardEvents().clear();
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    EXPECT_TRUE(firstIsFocus(ui().Edit1));

    PassFirstStage();
    EXPECT_TRUE(firstIsFocus(ui().Edit6));

    // Tab into a filled box selects its text, told with the focus; leaving it drops the
    // selection in silence.
    ui().Button1->setFocus(Qt::TabFocusReason);
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    Type(ui().Edit1, "7");
    Type(ui().Edit2, "3x");
    ui().Edit1->setFocus(Qt::TabFocusReason);
    HeardEvents().clear();
    QTest::keyClick(ui().Edit1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ui().Edit2);
    EXPECT_EQ(ui().Edit2->selectedText(), "3x");
    EXPECT_TRUE(firstIsFocus(ui().Edit2));
    EXPECT_EQ(EventsOf(ui().Edit1), std::vector<QAccessible::Event>{});
}

TEST_F(ScreenReaderTest, ABoxIsReadAndEditedThroughItsTextInterface) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    Type(ui().Edit6, "x");
    Type(ui().Edit2, "3x");
    QAccessibleInterface* box = Accessible(ui().Edit2);
    QAccessibleTextInterface* text = box->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(box->text(QAccessible::Value), "3x");
    EXPECT_EQ(text->characterCount(), 2);
    EXPECT_EQ(text->text(0, 2), "3x");
    // One range of attributes over the whole text, wherever it is asked: a screen
    // reader walking empty ranges reads the box back short.
    for (int offset : {0, 1, 2}) {
        int start = -1, end = -1;
        text->attributes(offset, &start, &end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 2);
    }
    EXPECT_TRUE(box->state().editable);
    EXPECT_FALSE(box->state().readOnly);

    box->editableTextInterface()->replaceText(0, 1, "4");
    EXPECT_EQ(ui().Edit2->text(), "4x");
    // A selection is given by its two ends, wherever it starts.
    Type(ui().Edit5, "123");
    QAccessibleTextInterface* other = Accessible(ui().Edit5)->textInterface();
    for (const auto& [from, to, selected] : {std::tuple{0, 3, "123"}, std::tuple{1, 2, "2"}, std::tuple{2, 3, "3"}}) {
        other->setSelection(0, from, to);
        EXPECT_EQ(ui().Edit5->selectedText(), selected) << from << "-" << to;
        int start = -1, end = -1;
        other->selection(0, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(from, to));
    }
    const QRect second = text->characterRect(1);
    EXPECT_TRUE(QRect(ui().Edit2->mapToGlobal(QPoint(0, 0)), ui().Edit2->size()).contains(second.center()));
    EXPECT_EQ(text->offsetAtPoint(second.center()), 1);

    // A locked box is read but not written.
    TypeFirstStage(SevenThreeXMinusTwoBoxes);
    Click(ui().Button2);
    ASSERT_TRUE(ui().Edit2->isReadOnly());
    EXPECT_TRUE(box->state().readOnly);
    EXPECT_FALSE(box->state().editable);
    box->editableTextInterface()->insertText(0, "9");
    box->setText(QAccessible::Value, "9");
    EXPECT_EQ(ui().Edit2->text(), "3x");
}

TEST_F(ScreenReaderTest, AScreenReadersFocusActionSelectsTheWholeBoxAsTabDoes) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    Type(ui().Edit2, "3x");
    ui().Button1->setFocus(Qt::TabFocusReason);
    QAccessibleActionInterface* actions = Accessible(ui().Edit2)->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    ASSERT_EQ(QApplication::focusWidget(), ui().Edit2);
    EXPECT_EQ(ui().Edit2->selectedText(), "3x"); // typing replaces the answer
}

TEST(SpokenText, MinusSignsWhereSpeechWouldLoseThem) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"7(3x-2)", "7(3x" + Minus + "2)"},
        {"11(x+4)", "11(x+4)"},
        {"2(a-b)", "2(a" + Minus + "b)"},
    };
    for (const auto& [expression, spoken] : cases)
        EXPECT_EQ(SpokenExpression(expression), spoken) << expression.toStdString();
    // In prose only a hyphen standing alone is a sign; one inside a word stays a hyphen.
    const std::vector<std::pair<QString, QString>> prose = {
        {"un signe + ou -, suivant", "un signe + ou " + Minus + ", suivant"},
        {"- au début, et à la fin -", Minus + " au début, et à la fin " + Minus},
        {"-", Minus},
        {"a -b, c- d, é-è, 2-3, x_-_y", "a -b, c- d, é-è, 2-3, x_-_y"},
        {Texts::FirstStageAdvice, Texts::FirstStageAdvice}, // "double-clic"
    };
    for (const auto& [text, spoken] : prose)
        EXPECT_EQ(SpokenText(text), spoken) << text.toStdString();
}

} // namespace
