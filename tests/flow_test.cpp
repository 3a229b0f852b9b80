// Whole exercises played through real clicks, typing and double-clicks.
#include "named_cases.h"
#include "window_fixture.h"

namespace {

using ::PrintTo; // the cases print by name (named_cases.h)

// Adds to the window fixture what the tests below share: a snapshot of the colours, the checks for
// a freshly opened first stage, and a first-stage try whose outcome is left to the caller.
class FlowTest : public WindowTest {
protected:
    // Index 5 is the result box, whose colour is read even while it is hidden.
    std::array<TColor, 6> Colours() const {
        std::array<TColor, 6> colours{};
        for (std::size_t i = 0; i < colours.size(); ++i)
            colours[i] = AnswerBoxes[i]->Color();
        return colours;
    }
    // Checks everything a new exercise resets. Colours are left out on purpose, since they survive
    // from the previous exercise; FromStateTest compares them separately.
    void ExpectFirstStageOpen() {
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_TRUE(AnswerBoxes[i]->isVisible());
            EXPECT_FALSE(AnswerBoxes[i]->isReadOnly());
            EXPECT_TRUE(AnswerBoxes[i]->text().isEmpty());
        }
        // The result box and its label appear only once the first stage is passed.
        EXPECT_FALSE(ui().Edit6->isVisible());
        EXPECT_FALSE(ui().Label4->isVisible());
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_TRUE(ExerciseLabels[i]->isVisible());
        EXPECT_TRUE(ui().Button2->isVisible());
        EXPECT_EQ(ui().Button2->y(), FirstStageTop);
        EXPECT_FALSE(BubbleOpen());
        EXPECT_TRUE(Bubble().isEmpty());
        // The press on the button must not keep the focus, so the pupil can type the first answer
        // at once.
        EXPECT_EQ(QApplication::focusWidget(), ui().Edit1);
    }
    // Works for right and wrong answers alike: wrong ones leave the first stage open, right ones
    // move on to the result box.
    void MarkFirstStage(const std::array<QString, 5>& answers) {
        TypeFirstStage(answers);
        Click(ui().Button2);
    }
};

constexpr TColor W = clWindow;
constexpr TColor E = clErrorMark;

TEST_F(FlowTest, NouvelleConsigneShowsTheInstructionAndOpensTheFirstStage) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    EXPECT_EQ(ui().consigne->text(), "7(3x-2)");
    ExpectFirstStageOpen();
    EXPECT_EQ(HelpTexts, Texts::BoxHelp);
}

TEST_F(FlowTest, WrongFirstStageMarksExactlyTheWrongBoxesAndAdvises) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    // The second box lacks its letter and the third has the wrong sign, so only indexes 1 and 2
    // turn to the error colour.
    MarkFirstStage({"7", "3", "+", "7", "2"});
    EXPECT_EQ(Colours(), (std::array<TColor, 6>{W, E, E, W, W, W}));
    EXPECT_TRUE(BubbleOpen());
    // Spelled out here to pin the wording itself; the second try below compares with the constant.
    EXPECT_EQ(Bubble(), "Il y a des erreurs. Un double-clic sur une case colorée peut vous aider à vous corriger.");
    EXPECT_EQ(ui().Edit2->text(), "3");
    EXPECT_EQ(ui().Button2->y(), FirstStageTop);
    EXPECT_FALSE(ui().Edit6->isVisible());

    // A second wrong try says the same again; the focus stays where the click put it.
    Type(ui().Edit2, " 3x");
    // Only the second box was retyped, and its leading space keeps it wrong; the sign is still
    // "+", so the same two boxes stay marked.
    Click(ui().Button2);
    EXPECT_EQ(Colours(), (std::array<TColor, 6>{W, E, E, W, W, W}));
    EXPECT_EQ(Bubble(), Texts::FirstStageAdvice);
    EXPECT_EQ(ui().Edit2->text(), " 3x");
    EXPECT_EQ(QApplication::focusWidget(), ui().Button2);
}

TEST_F(FlowTest, RightFirstStageLocksTheBoxesAndOpensTheResultBox) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    // The empty factor gets marked and opens the bubble, so the end of the test can show that
    // passing the stage both clears the mark and closes the bubble.
    MarkFirstStage({"", "3x", "-", "7", "2"});
    DoubleClick(ui().Edit1);
    // Without an open bubble here, finding it closed later would prove nothing.
    ASSERT_TRUE(BubbleOpen());
    PassFirstStage();
    EXPECT_EQ(Colours(), (std::array<TColor, 6>{W, W, W, W, W, W}));
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(AnswerBoxes[i]->isReadOnly());
        EXPECT_TRUE(AnswerBoxes[i]->isVisible());
        // Locking keeps the answers on screen, where the pupil needs them to work out the result.
        EXPECT_EQ(AnswerBoxes[i]->text(), SevenThreeXMinusTwoBoxes[i]);
    }
    EXPECT_TRUE(ui().Edit6->isVisible());
    EXPECT_FALSE(ui().Edit6->isReadOnly());
    EXPECT_TRUE(ui().Edit6->text().isEmpty());
    EXPECT_TRUE(ui().Label4->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), ui().Edit6);
    EXPECT_EQ(ui().Button2->y(), SecondStageTop);
    // Between the stages the button changes row, not column.
    EXPECT_EQ(ui().Button2->x(), 496);
    EXPECT_FALSE(BubbleOpen());
    EXPECT_TRUE(Bubble().isEmpty());
}

TEST_F(FlowTest, WrongThenRightResultEndsWithCongratulations) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    PassFirstStage();
    // The value is right but the two signs are not reduced, which the text comparison refuses.
    Type(ui().Edit6, "21x+-14");
    Click(ui().Button2);
    EXPECT_EQ(ui().Edit6->Color(), E);
    EXPECT_EQ(Bubble(), "Réduisez les deux produits sans changer l'ordre des termes, sans écrire d'espaces... "
                        "Vérifiez vos calculs.");
    EXPECT_EQ(ui().Button2->y(), SecondStageTop);
    // After a wrong result the box must stay open for another try.
    EXPECT_FALSE(ui().Edit6->isReadOnly());

    Type(ui().Edit6, SevenThreeXMinusTwoResult);
    Click(ui().Button2);
    EXPECT_EQ(ui().Edit6->Color(), W);
    EXPECT_EQ(Bubble(), "Félicitations ! Vous avez correctement développé l'expression.");
    EXPECT_TRUE(BubbleOpen());
    EXPECT_FALSE(ui().Button2->isVisible());
    // The finished exercise hides the button without moving it: its row still says second stage.
    EXPECT_EQ(ui().Button2->y(), SecondStageTop);
    // This covers all six boxes, so the result is now locked like the first-stage answers.
    for (TAnswerEdit* box : AnswerBoxes) {
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_TRUE(box->isVisible());
    }
    EXPECT_EQ(ui().Edit6->text(), SevenThreeXMinusTwoResult);
}

TEST_F(FlowTest, EnterInABoxJudgesNothing) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    // With five right answers, a judgement set off by Enter would show: the button would move down
    // and the boxes would lock.
    TypeFirstStage(SevenThreeXMinusTwoBoxes);
    // Return is the main key and Enter the one on the keypad; Qt reports them as different keys,
    // so both are tried.
    QTest::keyClick(ui().Edit5, Qt::Key_Return);
    QTest::keyClick(ui().Edit5, Qt::Key_Enter);
    EXPECT_EQ(ui().Button2->y(), FirstStageTop);
    EXPECT_FALSE(ui().Edit1->isReadOnly());
    EXPECT_FALSE(BubbleOpen());
}

// The stage is "Valider"'s row: CurrentStage reads it, SetStage moves it, and a row of
// neither stage (anything else that moved the button) leaves "Valider" judging nothing.
TEST_F(FlowTest, TheStageIsTheRowValiderStandsOn) {
    EXPECT_EQ(CurrentStage(), TStage::First); // before any exercise
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    EXPECT_EQ(CurrentStage(), TStage::First);
    PassFirstStage();
    EXPECT_EQ(CurrentStage(), TStage::Second);
    EXPECT_EQ(ui().Button2->y(), SecondStageTop);
    // Called directly, without a new exercise, to show that SetStage by itself moves the button
    // back up.
    SetStage(TStage::First);
    EXPECT_EQ(ui().Button2->y(), FirstStageTop);

    int judged = 0;
    QObject::connect(Window.get(), &TForm1::StageJudged, Window.get(), [&] { ++judged; });
    // A single pixel off is enough, because the row has to match a stage exactly and is not
    // rounded to the nearest one.
    ui().Button2->move(ui().Button2->x(), FirstStageTop + 1);
    EXPECT_EQ(CurrentStage(), TStage::Unknown);
    Click(ui().Button2);
    // No signal, no bubble and no move: the press on an unknown row has no effect that a pupil or
    // a listener would notice.
    EXPECT_EQ(judged, 0);
    EXPECT_FALSE(BubbleOpen());
    EXPECT_EQ(ui().Button2->y(), FirstStageTop + 1);
}

// What the window tells of an exercise (a learning platform hears it in the browser):
// each exercise shown, and each press of "Valider" with the texts as typed, those
// expected and the judgement, after the window has answered the press.
TEST_F(FlowTest, EachJudgementIsToldWithTheTextsAsTypedAndExpected) {
    // Both signals write to the same list, so the comparison at the end also checks their order
    // relative to each other.
    QStringList told;
    QObject::connect(Window.get(), &TForm1::ExerciseShown, Window.get(), [&] { told << "shown"; });
    QObject::connect(Window.get(), &TForm1::StageJudged, Window.get(),
                     [&](int stage, const QStringList& answers, const QStringList& expected, bool right) {
                         // Told once the window has answered: the stage's row already moved on.
                         told << QStringLiteral("%1 [%2] [%3] %4 (row %5)")
                                     .arg(stage)
                                     .arg(answers.join('|'), expected.join('|'), right ? "right" : "wrong")
                                     .arg(ui().Button2->y());
                     });
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    // The empty second answer must keep its place, giving "7||+|7| 2", and the space before the
    // last 2 must be told as typed.
    MarkFirstStage({"7", "", "+", "7", " 2"});
    PassFirstStage();
    // The trailing space alone makes this wrong; the row is 208 all the same, as a wrong result
    // does not go back to the first stage.
    Type(ui().Edit6, "21x-14 ");
    Click(ui().Button2);
    Type(ui().Edit6, SevenThreeXMinusTwoResult);
    Click(ui().Button2);
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    // The row shows when each signal came: 160 after the wrong try, but 208 for the right one, so
    // the button had already moved when it was told.
    EXPECT_EQ(told, (QStringList{"shown", "1 [7||+|7| 2] [7|3x|-|7|2] wrong (row 160)",
                                 "1 [7|3x|-|7|2] [7|3x|-|7|2] right (row 208)", "2 [21x-14 ] [21x-14] wrong (row 208)",
                                 "2 [21x-14] [21x-14] right (row 208)", "shown"}));
}

// ---------------------------------------------------------------------------
// Help on a double-click

struct THelpCase {
    // One box in one state and the help it must show. The result box is index 5, and Marked says
    // whether it was judged wrong before the double-click.
    const char* Name;
    std::size_t Box;
    bool Marked;
    // Held as UTF-8 because of the accents, and converted before it is compared with the bubble.
    const char* Expected;
};

class HelpTest : public FlowTest, public testing::WithParamInterface<THelpCase> {};

TEST_P(HelpTest, DoubleClickShowsTheBoxHelp) {
    const THelpCase& c = GetParam();
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    std::array<QString, 5> answers = SevenThreeXMinusTwoBoxes;
    // Spoils only the box under test. The result box has no place in these five answers, so its
    // mark is made further down, after the first stage has passed.
    if (c.Marked && c.Box < 5)
        answers[c.Box] = "?";
    MarkFirstStage(answers); // all right unless marked: then the result box is shown
    if (c.Box == 5 && c.Marked) {
        // The spaces make the result wrong and mark the box. Its help is nevertheless the same as
        // when unmarked: it already speaks of spaces, and the hint is not added.
        Type(ui().Edit6, "21x - 14");
        Click(ui().Button2);
        ASSERT_EQ(ui().Edit6->Color(), clErrorMark);
    }
    // In the unmarked cases the first-stage boxes are already locked, so this also shows that a
    // read-only box answers a double-click.
    DoubleClick(AnswerBoxes[c.Box]);
    EXPECT_TRUE(BubbleOpen());
    EXPECT_EQ(Bubble(), QString::fromUtf8(c.Expected));
}

// clang-format off: one case a line
INSTANTIATE_TEST_SUITE_P(
    Boxes, HelpTest,
    testing::Values(
        THelpCase{"Factor", 0, false, "Cette fenêtre doit contenir le facteur qui est distribué."},
        THelpCase{"FactorMarked", 0, true,
                  "Cette fenêtre doit contenir le facteur qui est distribué. Vérifiez également que vous "
                  "n'avez pas tapé d'espaces inutiles."},
        THelpCase{"FirstTerm", 1, false, "Cette fenêtre doit contenir le premier terme de la parenthèse."},
        THelpCase{"Sign", 2, false,
                  "Cette fenêtre doit contenir un signe + ou -, suivant que la parenthèse contient une addition "
                  "ou une soustraction."},
        THelpCase{"SignMarked", 2, true,
                  "Cette fenêtre doit contenir un signe + ou -, suivant que la parenthèse contient une addition "
                  "ou une soustraction. Vérifiez également que vous n'avez pas tapé d'espaces inutiles."},
        THelpCase{"SecondFactor", 3, false, "Cette fenêtre doit contenir le facteur qui est distribué."},
        THelpCase{"SecondTerm", 4, false, "Cette fenêtre doit contenir le second terme de la parenthèse."},
        THelpCase{"SecondTermMarked", 4, true,
                  "Cette fenêtre doit contenir le second terme de la parenthèse. Vérifiez également que vous "
                  "n'avez pas tapé d'espaces inutiles."},
        THelpCase{"Result", 5, false,
                  "Réduisez les deux produits sans changer l'ordre des termes, sans écrire d'espaces..."},
        THelpCase{"ResultMarked", 5, true,
                  "Réduisez les deux produits sans changer l'ordre des termes, sans écrire d'espaces..."}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

// The longest text the bubble ever shows (the marked sign box's help with the hint
// about spaces, 177 characters) is shown whole: its wrapped lines fit the bubble.
TEST_F(FlowTest, TheLongestHelpFitsWhollyInTheBubble) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    // An empty sign is wrong, so the box is marked and its help gets the extra hint that makes it
    // the longest.
    MarkFirstStage({"7", "3x", "", "7", "2"});
    DoubleClick(ui().Edit3);
    // Guards the next line: a shorter text could fit even if the longest did not. A change to the
    // texts has to be followed here.
    ASSERT_EQ(Bubble().size(), 177);
    // Compares the height the text needs when wrapped at the label's present width with the height
    // it has.
    EXPECT_LE(ui().conseil->heightForWidth(ui().conseil->width()), ui().conseil->height());
}

TEST_F(FlowTest, HelpReplacesTheCongratulationsAndOkEmptiesTheBubble) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    PassFirstStage();
    Type(ui().Edit6, SevenThreeXMinusTwoResult);
    Click(ui().Button2);
    ASSERT_EQ(Bubble(), Texts::Congratulations);
    DoubleClick(ui().Edit6); // read-only now, and still answers
    EXPECT_EQ(Bubble(), Texts::ResultBoxHelp);
    // This box was judged right, so its help comes without the hint about spaces.
    DoubleClick(ui().Edit4);
    EXPECT_EQ(Bubble(), Texts::BoxHelp[3]);
    Click(ui().Button3);
    EXPECT_FALSE(BubbleOpen());
    EXPECT_TRUE(Bubble().isEmpty());
    // The label itself stays visible when the bubble is closed, so its visibility cannot be used
    // to tell whether the bubble is open.
    EXPECT_TRUE(ui().conseil->isVisible());
    DoubleClick(ui().Edit1);
    EXPECT_TRUE(BubbleOpen());
    EXPECT_EQ(Bubble(), Texts::BoxHelp[0]);
}

// ---------------------------------------------------------------------------
// A new exercise from every state

enum class TState { NoExercise, FirstStageWrong, SecondStageWrong, Finished };

struct TStateCase {
    const char* Name;
    TState From;
};

class FromStateTest : public FlowTest, public testing::WithParamInterface<TStateCase> {
protected:
    // Plays up to the wanted state. NoExercise leaves the window as it opened; FirstStageWrong
    // stops with the second and fifth boxes marked; the other two pass the first stage and differ
    // only in the result typed.
    void Reach(TState state) {
        if (state == TState::NoExercise)
            return;
        NewExerciseOnScreen(SevenThreeXMinusTwo);
        if (state == TState::FirstStageWrong) {
            MarkFirstStage({"7", "3", "-", "7", " 2"});
            return;
        }
        PassFirstStage();
        // "21x-41" is judged wrong and leaves the result box marked, while the right result ends
        // the exercise.
        Type(ui().Edit6, state == TState::Finished ? SevenThreeXMinusTwoResult : "21x-41");
        Click(ui().Button2);
    }
};

TEST_P(FromStateTest, NouvelleConsigneStartsTheFirstStageAfreshKeepingOnlyColours) {
    Reach(GetParam().From);
    // Taken before the new exercise, since the expected colours depend on the state the test
    // started from.
    const std::array<TColor, 6> before = Colours();
    // Differs from the exercise played before in its numbers, sign and letter, so a leftover text
    // or expected answer would show.
    NewExerciseOnScreen(MakeExercise(4, 5, 1, false, '+', 'y'));
    EXPECT_EQ(ui().consigne->text(), "4(5+y)");
    ExpectFirstStageOpen();
    EXPECT_EQ(Colours(), before);
    // A box still marked from the previous exercise adds the hint until its next check.
    for (std::size_t i = 0; i < 5; ++i) {
        DoubleClick(AnswerBoxes[i]);
        // From FirstStageWrong, for example, only the second and fifth boxes add the hint; from
        // SecondStageWrong none of these five does, as the mark is on the result box.
        EXPECT_EQ(Bubble(), before[i] == clErrorMark ? Texts::BoxHelp[i] + Texts::SpacesHint : Texts::BoxHelp[i]);
    }
    // The next "Valider" judges the first stage of the new exercise.
    TypeFirstStage({"4", "5", "+", "4", "y"});
    // This passes only if the answers are compared with 4(5+y) and no longer with 7(3x-2).
    Click(ui().Button2);
    EXPECT_EQ(ui().Button2->y(), SecondStageTop);
    // Passing the first stage does not colour the result box: coming from SecondStageWrong, it
    // opens empty but still in the error colour.
    EXPECT_EQ(ui().Edit6->Color(), before[5]);
    EXPECT_TRUE(ui().Edit6->text().isEmpty());
}

TEST_P(FromStateTest, QuitterClosesTheWindow) {
    Reach(GetParam().From);
    Click(ui().Button4);
    // The window is still asked after the press, so closing must hide it without destroying it.
    EXPECT_FALSE(Window->isVisible());
}

// clang-format off: one case a line
INSTANTIATE_TEST_SUITE_P(States, FromStateTest,
                         testing::Values(TStateCase{"NoExercise", TState::NoExercise},
                                         TStateCase{"FirstStage", TState::FirstStageWrong},
                                         TStateCase{"SecondStage", TState::SecondStageWrong},
                                         TStateCase{"Finished", TState::Finished}),
                         [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

TEST_F(FlowTest, NouvelleConsigneTwiceDrawsTwice) {
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    // Text typed into the first exercise, which the second one has to clear.
    Type(ui().Edit1, "7");
    NewExerciseOnScreen(MakeExercise(2, 1, 1, true, '-', 'a'));
    EXPECT_EQ(ui().consigne->text(), "2(a-1)");
    ExpectFirstStageOpen();
    // Anything left pending would mean that a press drew less than was queued for it.
    EXPECT_TRUE(Random.Pending.empty());
}

TEST_F(FlowTest, EmptiedBoxesCannotUndoBackToAnEarlierAnswer) {
    // Sends Ctrl+Z to the box itself, as a pupil trying to get an old answer back would.
    auto undo = [](TAnswerEdit* box) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    };
    NewExerciseOnScreen(SevenThreeXMinusTwo);
    PassFirstStage();
    // A wrong result, so the box still holds text when the next exercise begins.
    Type(ui().Edit6, "21x-1");
    Click(ui().Button2);
    // The same exercise again, so an undo that brought back "7" would hand the pupil a right
    // answer.
    NewExerciseOnScreen(SevenThreeXMinusTwo); // empties the first-stage boxes
    undo(ui().Edit1);
    EXPECT_TRUE(ui().Edit1->text().isEmpty());
    PassFirstStage(); // empties the result box
    undo(ui().Edit6);
    // If emptying the box kept its undo history, "21x-1" would be back here.
    EXPECT_TRUE(ui().Edit6->text().isEmpty());
}

} // namespace
