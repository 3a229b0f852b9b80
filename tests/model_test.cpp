// A random walk of pupil actions applied to the real window, checked after every step
// against a small reference model of the four states, the bubble and the box colours.
// Reproducible: the seed is printed on failure, and VELMORANT_MODEL_SEED replays one.
#include "window_fixture.h"

#include <random>
#include <sstream>

namespace {

// The model's own name for where the window is (the window names only the stage of
// "Valider"'s row, TStage): no exercise yet, either stage, or the exercise finished.
enum class TModelState { NoExercise, First, Second, Finished };

// What the window should show, written from the state and transition tables alone.
struct TModel {
    TModelState Stage = TModelState::NoExercise;
    TExercise Current{};
    // Holds the text of hidden boxes as well: Edit6 keeps its last result through a new exercise
    // until the second stage clears it.
    std::array<QString, 6> Text;
    std::array<bool, 6> TypedRight{}; // the walk knows whether it typed the answer right
    // Outlives the exercise: NewExercise() leaves the colours alone, so a box marked wrong stays
    // marked until the next "Valider" judges it.
    std::array<TColor, 6> Colour = {clWindow, clWindow, clWindow, clWindow, clWindow, clWindow};
    std::array<bool, 6> ReadOnly{};
    bool BubbleOpen = false;
    QString Bubble;
    QString Instruction;
    QWidget* Focus = nullptr; // nullptr: where the toolkit puts it, not checked

    bool BoxShown(std::size_t i) const {
        if (Stage == TModelState::NoExercise)
            return false;
        // Index 5 is Edit6, the result box, which appears once the first stage is passed; the five
        // before it come with the exercise.
        return i < 5 || Stage != TModelState::First;
    }
    bool FirstRowShown() const { return Stage != TModelState::NoExercise; }
    bool ResultRowShown() const { return Stage == TModelState::Second || Stage == TModelState::Finished; }
    bool ValiderShown() const { return Stage == TModelState::First || Stage == TModelState::Second; }
    // The row stays at 208 after the exercise is finished, though the button is hidden by then,
    // and returns to 160 with the next exercise.
    int ValiderTop() const { return Stage == TModelState::Second || Stage == TModelState::Finished ? 208 : 160; }

    void Advise(const QString& text) {
        BubbleOpen = true;
        Bubble = text;
    }
    void CloseBubble() {
        BubbleOpen = false;
        Bubble.clear();
    }

    // Resets the five first-row boxes and nothing of Edit6, which is hidden from here until the
    // second stage. Instruction is set by the caller.
    void NewExercise(const TExercise& drawn, QWidget* firstBox) {
        Stage = TModelState::First;
        Current = drawn;
        CloseBubble();
        for (std::size_t i = 0; i < 5; ++i) {
            Text[i].clear();
            TypedRight[i] = false;
            ReadOnly[i] = false;
        }
        Focus = firstBox;
    }

    void Valider(QWidget* button, QWidget* resultBox) {
        // The click itself moves the focus to the button, and a rejected answer leaves it there;
        // the successful branches below override it.
        Focus = button;
        if (Stage == TModelState::First) {
            bool all = true;
            // Runs through all five boxes even after a wrong one, because each gets its colour
            // from this one press.
            for (std::size_t i = 0; i < 5; ++i) {
                Colour[i] = TypedRight[i] ? clWindow : clErrorMark;
                all = all && TypedRight[i];
            }
            if (!all) {
                Advise(Texts::FirstStageAdvice);
                return;
            }
            Stage = TModelState::Second;
            // Passing the first stage locks the five boxes and opens Edit6, which may still be
            // locked from an earlier finished exercise.
            ReadOnly = {true, true, true, true, true, false};
            Text[5].clear();
            TypedRight[5] = false;
            Focus = resultBox;
            CloseBubble();
        } else if (Stage == TModelState::Second) {
            Colour[5] = TypedRight[5] ? clWindow : clErrorMark;
            if (!TypedRight[5]) {
                Advise(Texts::SecondStageAdvice);
                return;
            }
            Stage = TModelState::Finished;
            ReadOnly[5] = true;
            Advise(Texts::Congratulations);
            Focus = nullptr; // the focused button hides itself
        }
    }

    void DoubleClick(std::size_t i, QWidget* box) {
        Focus = box;
        // The result box has a help text of its own and gets no hint about spaces, even when it is
        // marked wrong. Read-only boxes answer a double-click as well.
        if (i == 5)
            Advise(Texts::ResultBoxHelp);
        else
            Advise(Texts::BoxHelp[i] + (Colour[i] == clErrorMark ? Texts::SpacesHint : QString()));
    }

    void Type(std::size_t i, const QString& text, bool right, QWidget* box) {
        Focus = box;
        // A locked box still takes the focus, but its text and verdict stay. Typing does not touch
        // the colour either: a mark remains until the next "Valider".
        if (ReadOnly[i])
            return;
        Text[i] = text;
        TypedRight[i] = right;
    }
};

TExercise RandomExercise(std::mt19937& random) {
    // Both ends are included, which is why the letter index below stops at LetterCount - 1.
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const int largest = int(LargestNumber);
    return MakeExercise(unsigned(pick(int(SmallestFactor), largest)), unsigned(pick(1, largest)),
                        unsigned(pick(1, largest)), pick(0, 1) == 1, pick(0, 1) ? '+' : '-',
                        Letters[pick(0, int(LetterCount) - 1)]);
}

// A wrong answer that a pupil might type: close to the right one, or not at all.
QString WrongAnswer(const QString& right, std::mt19937& random) {
    switch (std::uniform_int_distribution<int>(0, 6)(random)) {
    case 0:
        return QString();
    case 1:
        return " " + right;
    case 2:
        return right + " ";
    case 3:
        // Changes the case where there is a letter to change, "21x" to "21X". A text that upper
        // case leaves alone gets a leading zero, "14" to "014".
        return right.toUpper() == right ? "0" + right : right.toUpper();
    case 4:
        return "+" + right;
    case 5:
        return right + right;
    default:
        return QStringLiteral("é?");
    }
}

class ModelWalkTest : public WindowTest {
protected:
    // Compares every control with the model; a description of the first difference.
    std::string Differences(const TModel& m) {
        std::ostringstream out;
        // Notes a mismatch and carries on, so one message lists everything that differs; an empty
        // result means that window and model agree.
        auto check = [&out](bool same, const std::string& what) {
            if (!same)
                out << what << "; ";
        };
        check(ui().Button1->isVisible() && ui().Button4->isVisible(), "Nouvelle consigne or Quitter hidden");
        check(ui().consigne->isVisible() && ui().conseil->isVisible(), "consigne or conseil hidden");
        check(ui().consigne->text() == m.Instruction, "instruction " + ui().consigne->text().toStdString());
        for (std::size_t i = 0; i < 3; ++i)
            check(ExerciseLabels[i]->isVisible() == m.FirstRowShown(), "label " + std::to_string(i + 1));
        check(ui().Label4->isVisible() == m.ResultRowShown(), "Label4");
        // Text and colour are compared for hidden boxes too, since they reappear with what they
        // held. Read-only is checked on shown boxes alone, as the model does not follow it while
        // Edit6 is hidden.
        for (std::size_t i = 0; i < 6; ++i) {
            const std::string box = "Edit" + std::to_string(i + 1);
            check(AnswerBoxes[i]->isVisible() == m.BoxShown(i), box + " shown");
            check(AnswerBoxes[i]->text() == m.Text[i], box + " text '" + AnswerBoxes[i]->text().toStdString() + "'");
            check(AnswerBoxes[i]->Color() == m.Colour[i], box + " colour");
            if (m.BoxShown(i))
                check(AnswerBoxes[i]->isReadOnly() == m.ReadOnly[i], box + " read-only");
        }
        check(ui().Button2->isVisible() == m.ValiderShown(), "Valider shown");
        check(ui().Button2->y() == m.ValiderTop(), "Valider at " + std::to_string(ui().Button2->y()));
        check(ui().Image1->isVisible() == m.BubbleOpen && ui().Button3->isVisible() == m.BubbleOpen, "bubble open");
        check(ui().conseil->text() == m.Bubble, "bubble says '" + ui().conseil->text().toStdString() + "'");
        // A null Focus means that the model makes no claim, as after a focused button has hidden
        // itself.
        if (m.Focus)
            check(QApplication::focusWidget() == m.Focus,
                  "focus on " + (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                             : std::string("nothing")));
        return out.str();
    }
};

TEST_F(ModelWalkTest, ThousandsOfRandomActionsKeepTheWindowAsTheModelSays) {
    // The fixed default makes ordinary runs repeat the same walk; the environment variable
    // replaces it.
    const unsigned seed = qEnvironmentVariableIsSet("VELMORANT_MODEL_SEED")
                              ? unsigned(qEnvironmentVariableIntValue("VELMORANT_MODEL_SEED"))
                              : 20261215u;
    SCOPED_TRACE("replay with VELMORANT_MODEL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    TModel model;
    ASSERT_EQ(Differences(model), "");

    for (int step = 0; step < 3000; ++step) {
        std::ostringstream action;
        // Weights the actions out of ten: 0 starts an exercise, 1 and 2 press "Valider", 3 presses
        // "OK", 4 to 6 type and 7 to 9 double-click. An action that is not possible falls through
        // to a later branch, so 3 types when the bubble is closed. Before the first exercise, 0 to
        // 7 all start one.
        const int kind = std::uniform_int_distribution<int>(0, 9)(random);
        std::vector<std::size_t> shown;
        for (std::size_t i = 0; i < 6; ++i)
            if (model.BoxShown(i))
                shown.push_back(i);
        // The zero is a mere placeholder: the branches that use box require that some box is
        // shown.
        const std::size_t box = shown.empty() ? 0 : shown[random() % shown.size()];

        if (kind == 0 || (shown.empty() && kind < 8)) {
            const TExercise drawn = RandomExercise(random);
            NewExerciseOnScreen(drawn);
            // Set before InstructionText() is called, which takes no argument.
            Exercise = drawn;
            model.Instruction = QString::fromStdString(InstructionText());
            model.NewExercise(drawn, ui().Edit1);
            action << "Nouvelle consigne " << model.Instruction.toStdString();
        } else if (kind <= 2 && model.ValiderShown()) {
            Click(ui().Button2);
            model.Valider(ui().Button2, ui().Edit6);
            action << "Valider";
        } else if (kind == 3 && model.BubbleOpen) {
            Click(ui().Button3);
            model.CloseBubble();
            model.Focus = nullptr; // the focused button hides itself
            action << "OK";
        } else if (kind <= 6 && !shown.empty()) {
            const QString right = QString::fromStdString(box < 5 ? ExpectedBoxTexts(model.Current)[box]
                                                                 : ExpectedResultText(model.Current));
            // Right answers are made far more likely than wrong ones, since five boxes must be
            // right together before the walk gets to the second stage.
            const bool typeRight = kind <= 5;
            const QString text = typeRight ? right : WrongAnswer(right, random);
            Type(AnswerBoxes[box], text);
            // Judged by comparing the texts and not by typeRight, so a supposedly wrong answer
            // that happens to equal the right one counts as right.
            model.Type(box, text, text == right, AnswerBoxes[box]);
            action << "type '" << text.toStdString() << "' in Edit" << box + 1;
        } else if (!shown.empty()) {
            DoubleClick(AnswerBoxes[box]);
            model.DoubleClick(box, AnswerBoxes[box]);
            action << "double-click Edit" << box + 1;
        } else {
            // Nothing was done in this step, so there is nothing to compare.
            continue;
        }
        const std::string differences = Differences(model);
        // Stops at the first mismatch: once the two have parted, later differences would only be
        // consequences of it.
        ASSERT_EQ(differences, "") << "step " << step << ", after " << action.str();
    }
    // "Quitter" comes last because it closes the window the walk needs.
    Click(ui().Button4);
    EXPECT_FALSE(Window->isVisible());
}

} // namespace
