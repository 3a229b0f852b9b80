/*
 * Writes numbers, terms and the instruction; the checks build their expected answers with
 * DecimalText and LetteredTerm too, so a format change here also changes which answers count as
 * right.
 */
#include "exercise.h"

std::string DecimalText(unsigned number) {
    return std::to_string(number);
}

std::string LetteredTerm(std::uint8_t coefficient, char letter) {
    return coefficient == 1 ? std::string(1, letter) : DecimalText(coefficient) + letter;
}

std::string TermText(std::uint8_t coefficient) {
    return LetteredTerm(coefficient, Exercise.Letter);
}

std::string InstructionText() {
    const TExercise& e = Exercise;
    const std::string first = e.LetterOnFirst ? TermText(e.FirstNumber) : DecimalText(e.FirstNumber);
    const std::string second = e.LetterOnFirst ? DecimalText(e.SecondNumber) : TermText(e.SecondNumber);
    // The sign is a single char appended without spaces.
    return DecimalText(e.Factor) + "(" + first + e.Sign + second + ")";
}
