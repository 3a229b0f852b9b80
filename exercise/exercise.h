// The exercise logic: drawing an exercise k(a ± b), writing it as text and judging
// the pupil's answers. Knows nothing of windows; it reaches the answer boxes only
// through TBox, which the window implements.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// ---------------------------------------------------------------------------
// The current exercise

struct TExercise {
    std::uint8_t Factor;       // 2 to 11, distributed over both terms
    std::uint8_t FirstNumber;  // 1 to 11: coefficient if the first term is lettered
    std::uint8_t SecondNumber; // 1 to 11: likewise for the second term
    bool LetterOnFirst;        // true: first term lettered, second plain
    bool IsAddition;           // the bracket is a sum
    char Sign;                 // '+' exactly when IsAddition, else '-'
    char Letter;               // one of a b c d t x y z
};

// The one exercise of the run. All zero until the first NewExercise; nothing reads
// it before that.
extern TExercise Exercise;

// ---------------------------------------------------------------------------
// The random source

// Uniform whole numbers from 0 to n - 1. The program uses a clock-seeded generator;
// tests install a source that scripts its draws.
class TRandomSource {
public:
    virtual ~TRandomSource() = default;
    virtual void Seed() = 0;
    // n is at least 1; the result is below n.
    virtual unsigned Draw(unsigned n) = 0;
};

// Makes `source` the one the draws use; nullptr goes back to the clock-seeded one.
// The caller keeps ownership and keeps the source alive while it is in use.
void UseRandomSource(TRandomSource* source);

// Seeds the source in use. The window calls it once, when it is created.
void Randomize();

// One draw from 0 to n - 1 from the source in use.
unsigned Random(unsigned n);

// ---------------------------------------------------------------------------
// Drawing an exercise

// The numbers an exercise is made of: each drawn evenly from 1 to LargestNumber; the
// factor is never 1, so it runs from SmallestFactor; the letter is one of Letters.
inline constexpr unsigned LargestNumber = 11;
inline constexpr unsigned SmallestFactor = 2;
inline constexpr char Letters[] = "abcdtxyz";
inline constexpr unsigned LetterCount = sizeof Letters - 1;

// One draw from 0 to LargestNumber - 1, plus 1: 1 to LargestNumber, evenly.
std::uint8_t DrawNumber();

// One draw from 0 to 1: true when it gives 0.
bool DrawCoin();

// Overwrites Exercise with a fresh one. The order of draws is fixed: the factor
// (drawn again, using up a number each time, while it comes out as 1), the first
// number, the second number, the side of the letter, the sign, the letter. Two
// successive exercises may be the same.
void NewExercise();

// ---------------------------------------------------------------------------
// Texts

// The decimal digits of a positive number: no sign, no leading zero, no space.
std::string DecimalText(unsigned number);

// A lettered term: "x" for coefficient 1, "3x", "121x".
std::string LetteredTerm(std::uint8_t coefficient, char letter);

// A lettered term with the letter of the current exercise.
std::string TermText(std::uint8_t coefficient);

// The instruction for the current exercise, such as "7(3x-2)", "5(3+y)" or "2(a-1)":
// 6 to 10 characters, no space, a plain term 1 written "1".
std::string InstructionText();

// ---------------------------------------------------------------------------
// Judging

// Colours as the window stores them: red in the lowest byte, then green, then blue.
using TColor = std::uint32_t;

// The normal background of an entry box: right at its latest check, or never judged.
// A system colour reference (high bit set), never a plain rgb value.
inline constexpr TColor clWindow = 0x80000005;
// Wrong at its latest check: red 250, green 100, blue 150.
inline constexpr TColor clErrorMark = 0x009664FA;

// An answer box as the checks see it: they read its text and set its colour,
// nothing more.
class TBox {
public:
    // The text exactly as typed, UTF-8.
    virtual std::string Text() const = 0;
    virtual void SetColor(TColor color) = 0;

protected:
    ~TBox() = default;
};

// The six answer boxes in the order factor, first term, sign, factor, second term,
// result. The window fills it once, when it is created; it owns the boxes.
extern std::array<TBox*, 6> JudgedBoxes;

// The expected texts of the five first-stage boxes, in order.
std::array<std::string, 5> ExpectedBoxTexts(const TExercise& exercise);

// The expected reduced result, such as "21x-14": both products in the order of the
// bracket, joined by the exercise's own sign.
std::string ExpectedResultText(const TExercise& exercise);

// Exact comparison, byte for byte: no trimming, no case folding. An empty answer is
// always wrong because no expected text is empty.
bool IsRight(const std::string& answer, const std::string& expected);

// Judges the first five boxes against Exercise, every one of them, then colours each
// clWindow or clErrorMark; true when all five are right.
bool CheckFirstStage();

// Judges and colours the result box alone; true when it is right.
bool CheckSecondStage();
