/*
 * Draws pass from NewExercise through Random to whichever source is installed, so a scripted
 * source decides the whole exercise.
 */
#include "exercise.h"

#include <chrono>
#include <random>

static_assert(sizeof(TExercise) == 7, "seven one-byte fields, in order");

TExercise Exercise{};

namespace {

// Seeded from the clock so that successive runs draw different series.
class TClockRandomSource final : public TRandomSource {
public:
    void Seed() override {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        Engine.seed(
            static_cast<std::mt19937::result_type>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    }
    // Both ends are included, hence n - 1; an n of 0 would wrap to the largest unsigned value.
    unsigned Draw(unsigned n) override { return std::uniform_int_distribution<unsigned>(0, n - 1)(Engine); }

private:
    // Until Seed runs, this holds the default seed and gives the same series in each run.
    std::mt19937 Engine;
};

TClockRandomSource ClockSource;
TRandomSource* Source = &ClockSource;

} // namespace

void UseRandomSource(TRandomSource* source) {
    Source = source ? source : &ClockSource;
}

void Randomize() {
    Source->Seed();
}

unsigned Random(unsigned n) {
    return Source->Draw(n);
}

std::uint8_t DrawNumber() {
    return static_cast<std::uint8_t>(Random(LargestNumber) + 1);
}

bool DrawCoin() {
    return Random(2) == 0;
}

void NewExercise() {
    std::uint8_t factor = DrawNumber();
    // Redrawing, rather than replacing a 1, keeps 2 to 11 equally likely.
    while (factor == 1)
        factor = DrawNumber();
    TExercise drawn{};
    drawn.Factor = factor;
    drawn.FirstNumber = DrawNumber();
    drawn.SecondNumber = DrawNumber();
    drawn.LetterOnFirst = DrawCoin();
    drawn.IsAddition = DrawCoin();
    drawn.Sign = drawn.IsAddition ? '+' : '-';
    // The index runs from 0 to 7, short of the terminating zero: 4 gives 't'.
    drawn.Letter = Letters[Random(LetterCount)];
    Exercise = drawn;
}
