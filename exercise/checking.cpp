/*
 * Builds the answers expected for the current exercise and compares the boxes with them exactly.
 * Both checks dereference JudgedBoxes without a null test, so the window must have filled all six
 * pointers first, and NewExercise must have set Exercise.
 */
#include "exercise.h"

std::array<TBox*, 6> JudgedBoxes{};

// For 7(3x-2) this gives "7", "3x", "-", "7", "2"; the factor appears twice because it multiplies
// each term.
std::array<std::string, 5> ExpectedBoxTexts(const TExercise& e) {
    const std::string factor = DecimalText(e.Factor);
    return {
        factor,
        e.LetterOnFirst ? LetteredTerm(e.FirstNumber, e.Letter) : DecimalText(e.FirstNumber),
        std::string(1, e.Sign),
        factor,
        e.LetterOnFirst ? DecimalText(e.SecondNumber) : LetteredTerm(e.SecondNumber, e.Letter),
    };
}

std::string ExpectedResultText(const TExercise& e) {
    // At most 11 × 11 = 121: the product fits a one-byte coefficient.
    const auto first = static_cast<std::uint8_t>(e.Factor * e.FirstNumber);
    // The numbers carry no sign of their own, so the bracket's sign is simply carried over: 7 × 2
    // = 14 is written after '-'.
    const auto second = static_cast<std::uint8_t>(e.Factor * e.SecondNumber);
    return e.LetterOnFirst ? LetteredTerm(first, e.Letter) + e.Sign + DecimalText(second)
                           : DecimalText(first) + e.Sign + LetteredTerm(second, e.Letter);
}

bool IsRight(const std::string& answer, const std::string& expected) {
    return answer == expected;
}

bool CheckFirstStage() {
    const std::array<std::string, 5> expected = ExpectedBoxTexts(Exercise);
    std::array<bool, 5> right{};
    for (std::size_t i = 0; i < right.size(); ++i)
        right[i] = IsRight(JudgedBoxes[i]->Text(), expected[i]);
    // Every box is judged before any is coloured, and all are coloured before the
    // verdict is known to the caller.
    bool allRight = true;
    for (std::size_t i = 0; i < right.size(); ++i) {
        // A corrected box goes back to clWindow, which clears the mark of an earlier check.
        JudgedBoxes[i]->SetColor(right[i] ? clWindow : clErrorMark);
        allRight = allRight && right[i];
    }
    return allRight;
}

bool CheckSecondStage() {
    const bool right = IsRight(JudgedBoxes[5]->Text(), ExpectedResultText(Exercise));
    JudgedBoxes[5]->SetColor(right ? clWindow : clErrorMark);
    return right;
}
