// A random source for tests: gives the draws it was handed, in order, and checks
// that each draw asks for the range the test expected; a failure names the file and
// line where the script was made.
#pragma once

#include "every_exercise.h"
#include "exercise.h"

#include <deque>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TScriptedRandom final : public TRandomSource {
public:
    struct TDraw {
        unsigned Range; // the n of a draw from 0 to n - 1
        unsigned Value;
    };

    explicit TScriptedRandom(std::source_location made = std::source_location::current()) : Made(made) {
        UseRandomSource(this);
    }
    explicit TScriptedRandom(std::vector<TDraw> draws, std::source_location made = std::source_location::current())
        : TScriptedRandom(made) {
        Queue(std::move(draws));
    }
    ~TScriptedRandom() override { UseRandomSource(nullptr); }
    TScriptedRandom(const TScriptedRandom&) = delete;
    TScriptedRandom& operator=(const TScriptedRandom&) = delete;

    void Queue(const std::vector<TDraw>& draws) { Pending.insert(Pending.end(), draws.begin(), draws.end()); }

    void Seed() override { ++Seeds; }
    unsigned Draw(unsigned n) override {
        if (Pending.empty())
            throw std::logic_error(Where() + "no scripted draw left for a draw below " + std::to_string(n));
        const TDraw next = Pending.front();
        Pending.pop_front();
        if (next.Range != n)
            throw std::logic_error(Where() + "drew below " + std::to_string(n) + ", script expected below " +
                                   std::to_string(next.Range));
        return next.Value;
    }

    int Seeds = 0;
    std::deque<TDraw> Pending;

private:
    // The script's own place in the tests, which a failure names.
    std::string Where() const { return std::string(Made.file_name()) + ":" + std::to_string(Made.line()) + ": "; }

    std::source_location Made;
};

// The draws that make a given exercise, factor never rejected.
inline std::vector<TScriptedRandom::TDraw> DrawsFor(const TExercise& e) {
    const std::string_view letters = Letters;
    return {{LargestNumber, e.Factor - 1u},       {LargestNumber, e.FirstNumber - 1u},
            {LargestNumber, e.SecondNumber - 1u}, {2, e.LetterOnFirst ? 0u : 1u},
            {2, e.IsAddition ? 0u : 1u},          {LetterCount, static_cast<unsigned>(letters.find(e.Letter))}};
}
