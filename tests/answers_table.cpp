// What the tests outside C++ (Python, JavaScript) learn from the program's own logic:
// every exercise the program can draw, as they meet it (its instruction as shown, and
// what the five first-stage boxes and the result box expect), and the pink of a box
// judged wrong, as red, green, blue. Written as a JSON object to the file named:
// {"errorMark": [r, g, b], "exercises": {instruction: [six texts]}}.
// Usage: answers_table OUTPUT.json
#include "every_exercise.h"
#include "exercise.h"

#include <cstdio>
#include <string>

namespace {

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text)
        quoted += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    return quoted + "\"";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: answers_table OUTPUT.json\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "{\"errorMark\": [%u, %u, %u],\n\"exercises\": ", unsigned(clErrorMark & 0xFF),
                 unsigned((clErrorMark >> 8) & 0xFF), unsigned((clErrorMark >> 16) & 0xFF));
    const char* separator = "{\n";
    for (const TExercise& exercise : AllExercises()) {
        Exercise = exercise;
        std::string answers;
        for (const std::string& text : ExpectedBoxTexts(Exercise))
            answers += Quoted(text) + ",";
        answers += Quoted(ExpectedResultText(Exercise));
        std::fprintf(out, "%s%s:[%s]", separator, Quoted(InstructionText()).c_str(), answers.c_str());
        separator = ",\n";
    }
    std::fprintf(out, "\n}}\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
