// Linked into the browser tests' build only: lets a test read what it cannot see in the
// page's pixels. The shipped page has no such hook.
#include "exercise.h"
#include "jeu.h"

#include <QFontInfo>
#include <QScrollBar>

#include <emscripten/bind.h>

namespace {

// The texts the boxes expect: "7|3x|-|7|2|21x-14".
std::string ExpectedAnswers() {
    std::string answers;
    for (const std::string& text : ExpectedBoxTexts(Exercise))
        answers += text + "|";
    return answers + ExpectedResultText(Exercise);
}

// What the six boxes hold, joined the same way.
std::string BoxTexts() {
    std::string texts = AnswerBoxes[0]->Text();
    for (std::size_t i = 1; i < AnswerBoxes.size(); ++i)
        texts += "|" + AnswerBoxes[i]->Text();
    return texts;
}

// How far the window is scrolled, and how far it can be: "x,y,maxX,maxY".
std::string Scrolled() {
    const QScrollBar* h = Form1->ui.ScrollArea->horizontalScrollBar();
    const QScrollBar* v = Form1->ui.ScrollArea->verticalScrollBar();
    return std::to_string(h->value()) + "," + std::to_string(v->value()) + "," + std::to_string(h->maximum()) + "," +
           std::to_string(v->maximum());
}

// The fonts the page drew in, as found: the instruction's, a box's, a sign's and a
// button's, each "family,italic,bold" and joined by "|". The page has only the fonts
// the program brings, so a font missing from it shows here as another family.
std::string Fonts() {
    std::string fonts;
    for (const QWidget* widget : {static_cast<QWidget*>(Form1->ui.consigne), static_cast<QWidget*>(Form1->ui.Edit1),
                                  static_cast<QWidget*>(Form1->ui.Label1), static_cast<QWidget*>(Form1->ui.Button1)}) {
        const QFontInfo font(widget->font());
        fonts += (fonts.empty() ? "" : "|") + font.family().toStdString() + "," + std::to_string(font.italic()) + "," +
                 std::to_string(font.bold());
    }
    return fonts;
}

} // namespace

EMSCRIPTEN_BINDINGS(velmorant5_tests) {
    emscripten::function("velmorantInstruction", &InstructionText);
    emscripten::function("velmorantAnswers", &ExpectedAnswers);
    emscripten::function("velmorantBoxTexts", &BoxTexts);
    emscripten::function("velmorantScrolled", &Scrolled);
    emscripten::function("velmorantFonts", &Fonts);
}
