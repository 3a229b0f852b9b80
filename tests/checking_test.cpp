// Judging answers: the expected texts, the exact comparison, and the colours the
// checks leave on the boxes.
#include "exercise.h"
#include "named_cases.h"
#include "scripted_random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::PrintTo; // the cases print by name (named_cases.h)

// The byte order is red lowest: in 0x009664FA, FA is 250, 64 is 100 and 96 is 150, so reading the
// number as red-green-blue from the left would swap red and blue.
TEST(Colours, ErrorMarkIsRed250Green100Blue150WithRedLowest) {
    EXPECT_EQ(clErrorMark, 0x009664FAu);
    EXPECT_EQ(clErrorMark & 0xFF, 250u);
    EXPECT_EQ((clErrorMark >> 8) & 0xFF, 100u);
    EXPECT_EQ((clErrorMark >> 16) & 0xFF, 150u);
    // The colour tests below tell a marked box from an unmarked one by these two values, so they
    // must differ.
    EXPECT_NE(clWindow, clErrorMark);
}

// One worked example: an exercise and the texts it must give. Name becomes the end of the test's
// name, so it has to be unique in the suite and hold no spaces or punctuation.
struct TExpectedCase {
    const char* Name;
    TExercise Drawn;
    const char* Instruction;
    std::array<std::string, 5> Boxes;
    const char* Result;
};

class ExpectedTextsTest : public testing::TestWithParam<TExpectedCase> {};

TEST_P(ExpectedTextsTest, MatchTheWorkedExample) {
    const TExpectedCase& c = GetParam();
    // InstructionText takes no argument and works from the current exercise, so that has to be set
    // first; the two functions below are given theirs.
    Exercise = c.Drawn;
    EXPECT_EQ(InstructionText(), c.Instruction);
    EXPECT_EQ(ExpectedBoxTexts(c.Drawn), c.Boxes);
    EXPECT_EQ(ExpectedResultText(c.Drawn), c.Result);
}

// clang-format off: one case a line
INSTANTIATE_TEST_SUITE_P(
    Examples, ExpectedTextsTest,
    testing::Values(
        TExpectedCase{
            "Difference", MakeExercise(7, 3, 2, true, '-', 'x'), "7(3x-2)", {"7", "3x", "-", "7", "2"}, "21x-14"},
        TExpectedCase{
            "LetterAloneSecond", MakeExercise(4, 5, 1, false, '+', 'y'), "4(5+y)", {"4", "5", "+", "4", "y"}, "20+4y"},
        TExpectedCase{
            "LetterAloneFirst", MakeExercise(2, 1, 11, true, '-', 'a'), "2(a-11)", {"2", "a", "-", "2", "11"}, "2a-22"},
        TExpectedCase{"PlainOne", MakeExercise(3, 1, 1, true, '+', 't'), "3(t+1)", {"3", "t", "+", "3", "1"}, "3t+3"},
        TExpectedCase{
            "TenFirst", MakeExercise(5, 10, 1, false, '-', 'b'), "5(10-b)", {"5", "10", "-", "5", "b"}, "50-5b"},
        TExpectedCase{"Largest",
                      MakeExercise(11, 11, 11, false, '+', 'z'),
                      "11(11+11z)",
                      {"11", "11", "+", "11", "11z"},
                      "121+121z"}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

TEST(ExpectedTexts, DoNotDependOnTheCurrentExercise) {
    // The current exercise is 2(a+1) while the questions are about 7(3x-2): a function that looked
    // at the current one would answer "a" instead of "3x".
    Exercise = MakeExercise(2, 1, 1, true, '+', 'a');
    const TExercise other = MakeExercise(7, 3, 2, true, '-', 'x');
    EXPECT_EQ(ExpectedBoxTexts(other)[1], "3x");
    EXPECT_EQ(ExpectedResultText(other), "21x-14");
    // Asking about another exercise must not replace the current one either.
    EXPECT_EQ(Exercise.Letter, 'a');
}

// A box the checks can read and colour; it remembers what happened to it.
class TFakeBox final : public TBox {
public:
    // Reads are logged as well as colourings, so a test can check their order; the const method
    // may do so because it only follows the Log pointer.
    std::string Text() const override {
        Log->push_back("read " + Name);
        return Typed;
    }
    // Logged even when the colour stays the same, which shows a right box being coloured too.
    void SetColor(TColor color) override {
        Log->push_back("colour " + Name);
        Color = color;
    }

    std::string Name;
    std::vector<std::string>* Log = nullptr;
    std::string Typed;
    // Starts as a right box looks, so only the log tells a box never coloured from one judged
    // right.
    TColor Color = clWindow;
};

// Six fake boxes in place of the window's, with 7(3x-2) as the current exercise.
class CheckTest : public testing::Test {
protected:
    // The checks reach their boxes through the shared JudgedBoxes, so each slot is pointed at a
    // fake before a test runs.
    void SetUp() override {
        for (std::size_t i = 0; i < Boxes.size(); ++i) {
            Boxes[i].Name = "Edit" + std::to_string(i + 1);
            Boxes[i].Log = &Log;
            JudgedBoxes[i] = &Boxes[i];
        }
        Exercise = MakeExercise(7, 3, 2, true, '-', 'x');
    }
    // The fakes die with the fixture, so the shared pointers to them are dropped here.
    void TearDown() override { JudgedBoxes = {}; }

    // Sets the first five texts directly, which adds nothing to the log; the result box keeps what
    // it had.
    void Type(const std::array<std::string, 5>& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            Boxes[i].Typed = texts[i];
    }
    std::array<TColor, 5> FirstStageColours() const {
        std::array<TColor, 5> colours{};
        for (std::size_t i = 0; i < colours.size(); ++i)
            colours[i] = Boxes[i].Color;
        return colours;
    }

    std::array<TFakeBox, 6> Boxes;
    std::vector<std::string> Log;
};

constexpr TColor W = clWindow;
constexpr TColor E = clErrorMark;

TEST_F(CheckTest, FirstStageMarksExactlyTheWrongBoxesThenClearsThemWhenCorrected) {
    // A capital, a leading zero and a leading space are each enough to be wrong, hence marks on
    // the second, fourth and fifth boxes.
    Type({"7", "3X", "-", "07", " 2"});
    EXPECT_FALSE(CheckFirstStage());
    EXPECT_EQ(FirstStageColours(), (std::array<TColor, 5>{W, E, W, E, E}));
    // The check leaves the typed text alone, so the pupil can still see what was wrong.
    EXPECT_EQ(Boxes[1].Typed, "3X");

    Type({"7", "3x", "-", "7", "2"});
    // A passing check must also put the plain colour back on the three boxes marked before.
    EXPECT_TRUE(CheckFirstStage());
    EXPECT_EQ(FirstStageColours(), (std::array<TColor, 5>{W, W, W, W, W}));
}

TEST_F(CheckTest, FirstStageWithEveryBoxEmptyMarksAllFive) {
    Type({"", "", "", "", ""});
    EXPECT_FALSE(CheckFirstStage());
    EXPECT_EQ(FirstStageColours(), (std::array<TColor, 5>{E, E, E, E, E}));
}

TEST_F(CheckTest, FirstStageReadsAllFiveThenColoursAllFiveAndLeavesTheResultBoxAlone) {
    // The first two answers are wrong, so a check that stopped at the first error would leave a
    // shorter log.
    Type({"x", "7", "-", "7", "2"});
    CheckFirstStage();
    EXPECT_EQ(Log, (std::vector<std::string>{"read Edit1", "read Edit2", "read Edit3", "read Edit4", "read Edit5",
                                             "colour Edit1", "colour Edit2", "colour Edit3", "colour Edit4",
                                             "colour Edit5"}));
}

TEST_F(CheckTest, SecondStageJudgesAndColoursTheResultBoxAlone) {
    // Equal in value to 21x-14, but the comparison is on the text.
    Boxes[5].Typed = "21x+-14";
    EXPECT_FALSE(CheckSecondStage());
    EXPECT_EQ(Boxes[5].Color, E);
    Boxes[5].Typed = "21x-14";
    EXPECT_TRUE(CheckSecondStage());
    EXPECT_EQ(Boxes[5].Color, W);
    EXPECT_EQ(Log, (std::vector<std::string>{"read Edit6", "colour Edit6", "read Edit6", "colour Edit6"}));
}

struct TWrongCase {
    const char* Name;
    std::size_t Box; // 0 to 5
    const char* Typed;
};

// CheckTest already derives from testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class WrongAnswerTest : public CheckTest, public testing::WithParamInterface<TWrongCase> {};

// For 7(3x-2): each of these means the same as the expected text to a reader, or
// nearly, and is wrong all the same.
TEST_P(WrongAnswerTest, IsMarked) {
    // All six boxes start right and one is then spoilt, so a failed verdict can only come from
    // that box.
    Type({"7", "3x", "-", "7", "2"});
    Boxes[5].Typed = "21x-14";
    Boxes[GetParam().Box].Typed = GetParam().Typed;
    const bool verdict = GetParam().Box < 5 ? CheckFirstStage() : CheckSecondStage();
    EXPECT_FALSE(verdict);
    EXPECT_EQ(Boxes[GetParam().Box].Color, clErrorMark);
    EXPECT_EQ(Boxes[GetParam().Box].Typed, GetParam().Typed);
}

// clang-format off: one case a line
INSTANTIATE_TEST_SUITE_P(
    SevenTimesThreeXMinusTwo, WrongAnswerTest,
    testing::Values(TWrongCase{"FactorLeadingSpace", 0, " 7"}, TWrongCase{"FactorLeadingZero", 0, "07"},
                    TWrongCase{"FactorPlusSign", 0, "+7"}, TWrongCase{"TermCapital", 1, "3X"},
                    TWrongCase{"TermSpaced", 1, "3 x"}, TWrongCase{"TermTimes", 1, "3*x"},
                    TWrongCase{"TermWithOne", 1, "1x3"}, TWrongCase{"SignEnDash", 2, "\u2013"},
                    TWrongCase{"SignEmpty", 2, ""}, TWrongCase{"ResultSpaced", 5, "21x - 14"},
                    TWrongCase{"ResultCapital", 5, "21X-14"}, TWrongCase{"ResultSwapped", 5, "-14+21x"},
                    TWrongCase{"ResultPlusMinus", 5, "21x+-14"}, TWrongCase{"ResultTrailingSpace", 5, "21x-14 "},
                    TWrongCase{"ResultEmpty", 5, ""}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

TEST(IsRight, LetterAloneIsExpectedWithoutItsOne) {
    // In 2(a-11) the letter's number is 1 and is not written: the box expects "a", and "1a" is
    // refused.
    const TExercise e = MakeExercise(2, 1, 11, true, '-', 'a');
    EXPECT_FALSE(IsRight("1a", ExpectedBoxTexts(e)[1]));
    EXPECT_TRUE(IsRight("a", ExpectedBoxTexts(e)[1]));
    const TExercise f = MakeExercise(4, 5, 1, false, '+', 'y');
    EXPECT_FALSE(IsRight("1y", ExpectedBoxTexts(f)[4]));
}

} // namespace
