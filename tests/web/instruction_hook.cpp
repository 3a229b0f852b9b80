// Linked into the browser tests' build only: lets a test read the exercise it must
// answer, as the instruction and the texts the boxes expect ("7|3x|-|7|2|21x-14"). The
// shipped page has no such hook.
#include "exercise.h"

#include <emscripten/bind.h>

namespace {

std::string ExpectedAnswers() {
    std::string answers;
    for (const std::string& text : ExpectedBoxTexts(Exercise))
        answers += text + "|";
    return answers + ExpectedResultText(Exercise);
}

} // namespace

EMSCRIPTEN_BINDINGS(velmorant5_tests) {
    emscripten::function("velmorantInstruction", &InstructionText);
    emscripten::function("velmorantAnswers", &ExpectedAnswers);
}
