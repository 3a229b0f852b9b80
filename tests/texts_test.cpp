// Writing exercises as text, and facts that hold over every possible exercise.
#include "exercise.h"
#include "scripted_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// These tests check the writers of exercise text in two ways: hand-written cases with known
// results, then sweeps over the whole list from AllExercises. TermText and InstructionText take
// their letter, numbers and sign from the global Exercise, so a test sets it before calling them.
struct TTermCase {
    unsigned Coefficient;
    const char* Expected;
};

class TermTextTest : public testing::TestWithParam<TTermCase> {};

TEST_P(TermTextTest, WritesCoefficientThenLetter) {
    // Only the letter matters here: the coefficient comes from the case, not from this exercise.
    Exercise = MakeExercise(2, 1, 1, true, '+', 'x');
    EXPECT_EQ(TermText(static_cast<std::uint8_t>(GetParam().Coefficient)), GetParam().Expected);
}

// clang-format off: one case a line
INSTANTIATE_TEST_SUITE_P(LetterX, TermTextTest,
                         testing::Values(TTermCase{1, "x"}, TTermCase{3, "3x"}, TTermCase{10, "10x"},
                                         TTermCase{11, "11x"}, TTermCase{121, "121x"}),
                         [](const auto& info) { return "Coefficient" + std::to_string(info.param.Coefficient); });
// clang-format on

TEST(TermText, FollowsTheLetterOfTheCurrentExercise) {
    Exercise = MakeExercise(2, 1, 1, true, '+', 'x');
    const std::string before = TermText(3);
    // The letter is read at each call, so the same coefficient 3 gives "3x" before this line and
    // "3b" after it.
    Exercise.Letter = 'b';
    EXPECT_EQ(before, "3x");
    EXPECT_EQ(TermText(3), "3b");
}

struct TInstructionCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits or underscores.
    const char* Name;
    TExercise Drawn;
    const char* Expected;
};

class InstructionTextTest : public testing::TestWithParam<TInstructionCase> {};

TEST_P(InstructionTextTest, WritesFactorAndBracket) {
    Exercise = GetParam().Drawn;
    EXPECT_EQ(InstructionText(), GetParam().Expected);
}

// clang-format off: one case a line
INSTANTIATE_TEST_SUITE_P(
    Examples, InstructionTextTest,
    testing::Values(TInstructionCase{"LetterFirst", MakeExercise(7, 3, 2, true, '-', 'x'), "7(3x-2)"},
                    TInstructionCase{"CoefficientOneAlone", MakeExercise(7, 1, 4, true, '-', 'x'), "7(x-4)"},
                    TInstructionCase{"LetterSecond", MakeExercise(5, 3, 1, false, '+', 'y'), "5(3+y)"},
                    TInstructionCase{"Shortest", MakeExercise(2, 1, 1, true, '-', 'a'), "2(a-1)"},
                    TInstructionCase{"PlainOneFirst", MakeExercise(10, 1, 1, false, '-', 'z'), "10(1-z)"},
                    TInstructionCase{"TenPlain", MakeExercise(4, 10, 9, false, '+', 'b'), "4(10+9b)"},
                    TInstructionCase{"Longest", MakeExercise(11, 11, 11, true, '+', 't'), "11(11t+11)"}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

bool OnlyAllowedCharacters(const std::string& text, char letter, const std::string& punctuation) {
    // True for an empty text too, and it doesn't require the letter to appear, so callers check
    // those points themselves.
    return std::all_of(text.begin(), text.end(), [&](char c) {
        return (c >= '0' && c <= '9') || c == letter || punctuation.find(c) != std::string::npos;
    });
}

TEST(EveryExercise, HasItsOwnWellFormedInstruction) {
    const std::vector<TExercise> all = AllExercises();
    // Every factor, every two numbers, both places of the letter, both signs, every letter.
    ASSERT_EQ(all.size(), (LargestNumber - SmallestFactor + 1) * LargestNumber * LargestNumber * 2 * 2 * LetterCount);
    std::set<std::string> seen;
    for (const TExercise& e : all) {
        Exercise = e;
        const std::string text = InstructionText();
        // The bounds are the lengths of "2(a-1)", 6 characters, and "11(11t+11)", 10 characters.
        EXPECT_GE(text.size(), 6u) << text;
        EXPECT_LE(text.size(), 10u) << text;
        // Only this exercise's own sign is allowed, so a "+" written for a "-" fails.
        EXPECT_TRUE(OnlyAllowedCharacters(text, e.Letter, std::string("()") + e.Sign)) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), e.Letter), 1) << text;
        // insert reports false when the text is already in the set, so two exercises that read
        // alike fail here.
        EXPECT_TRUE(seen.insert(text).second) << "written twice: " << text;
    }
}

TEST(EveryExercise, HasNonEmptyAsciiExpectedTextsWithoutSpaces) {
    for (const TExercise& e : AllExercises()) {
        std::vector<std::string> texts;
        for (const std::string& box : ExpectedBoxTexts(e))
            texts.push_back(box);
        // The result goes last, after the box texts: for 7(3x-2) it is "21x-14", from 7 times 3
        // and 7 times 2.
        texts.push_back(ExpectedResultText(e));
        for (const std::string& text : texts) {
            // Must be checked apart, as an empty text would pass the character check below.
            ASSERT_FALSE(text.empty());
            ASSERT_TRUE(OnlyAllowedCharacters(text, e.Letter, "+-")) << "'" << text << "'";
        }
    }
}

} // namespace
