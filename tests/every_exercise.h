// Exercises made from their free values, and every exercise the program can draw, for
// the tests and for the answers' table the tests outside C++ read.
#pragma once

#include "exercise.h"

#include <cstdint>
#include <vector>

// An exercise from its six free values.
inline TExercise MakeExercise(unsigned factor, unsigned first, unsigned second, bool letterOnFirst, char sign,
                              char letter) {
    return {static_cast<std::uint8_t>(factor),
            static_cast<std::uint8_t>(first),
            static_cast<std::uint8_t>(second),
            letterOnFirst,
            sign == '+',
            sign,
            letter};
}

// Every exercise that NewExercise can draw.
inline std::vector<TExercise> AllExercises() {
    std::vector<TExercise> all;
    for (unsigned factor = SmallestFactor; factor <= LargestNumber; ++factor)
        for (unsigned first = 1; first <= LargestNumber; ++first)
            for (unsigned second = 1; second <= LargestNumber; ++second)
                for (bool letterOnFirst : {true, false})
                    for (char sign : {'+', '-'})
                        for (const char* letter = Letters; *letter; ++letter)
                            all.push_back(MakeExercise(factor, first, second, letterOnFirst, sign, *letter));
    return all;
}
