// Linked into the browser tests' build only: lets a test read what it cannot see in the
// page's pixels, as JavaScript values. The shipped page has no such hook.
#include "exercise.h"
#include "jeu.h"

#include <QFontInfo>
#include <QScrollBar>

#include <emscripten/bind.h>
#include <emscripten/val.h>

using emscripten::val;

namespace {

// The texts the boxes expect, in the order of the boxes: ["7", "3x", "-", "7", "2", "21x-14"].
val ExpectedAnswers() {
    val answers = val::array();
    for (const std::string& text : ExpectedBoxTexts(Exercise))
        answers.call<void>("push", text);
    answers.call<void>("push", ExpectedResultText(Exercise));
    return answers;
}

// What the six boxes hold, in the same order.
val BoxTexts() {
    val texts = val::array();
    for (const TAnswerEdit* box : AnswerBoxes)
        texts.call<void>("push", box->Text());
    return texts;
}

// How far the window is scrolled, and how far it can be: {x, y, maxX, maxY}.
val Scrolled() {
    const QScrollBar* h = Form1->ui.ScrollArea->horizontalScrollBar();
    const QScrollBar* v = Form1->ui.ScrollArea->verticalScrollBar();
    val scrolled = val::object();
    scrolled.set("x", h->value());
    scrolled.set("y", v->value());
    scrolled.set("maxX", h->maximum());
    scrolled.set("maxY", v->maximum());
    return scrolled;
}

// The fonts the page drew in, as found: the instruction's, a box's, a sign's and a
// button's, each {family, italic, bold}. The page has only the fonts the program
// brings, so a font missing from it shows here as another family.
val Fonts() {
    val fonts = val::array();
    for (const QWidget* widget : {static_cast<QWidget*>(Form1->ui.consigne), static_cast<QWidget*>(Form1->ui.Edit1),
                                  static_cast<QWidget*>(Form1->ui.Label1), static_cast<QWidget*>(Form1->ui.Button1)}) {
        const QFontInfo font(widget->font());
        val found = val::object();
        found.set("family", font.family().toStdString());
        found.set("italic", font.italic());
        found.set("bold", font.bold());
        fonts.call<void>("push", found);
    }
    return fonts;
}

// The widget the pointer is over, as the window knows it from the pointer's entering
// and leaving: its object name ("Button1"...) or else its class, or "" where the window
// has the pointer outside.
val UnderPointer() {
    const QWidget* under = Form1->underMouse() ? Form1 : nullptr;
    for (const QWidget* widget : Form1->findChildren<QWidget*>())
        if (widget->underMouse() && widget->isVisible() && (!under || under->isAncestorOf(widget)))
            under = widget;
    if (!under)
        return val(std::string());
    const QString name = under->objectName();
    return val((name.isEmpty() ? QString::fromLatin1(under->metaObject()->className()) : name).toStdString());
}

} // namespace

EMSCRIPTEN_BINDINGS(velmorant5_tests) {
    emscripten::function("velmorantInstruction", &InstructionText);
    emscripten::function("velmorantAnswers", &ExpectedAnswers);
    emscripten::function("velmorantBoxTexts", &BoxTexts);
    emscripten::function("velmorantScrolled", &Scrolled);
    emscripten::function("velmorantFonts", &Fonts);
    emscripten::function("velmorantUnderPointer", &UnderPointer);
}
