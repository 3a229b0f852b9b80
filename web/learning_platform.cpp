/*
 * Passes the window's signals on to JavaScript: a shown exercise and a judged stage each call a
 * function looked up on the Emscripten module object. The lookup happens at each signal, so the
 * page may install or replace its functions after StartReporting has run. Where a function is
 * absent, the signal is dropped and not kept for later.
 */
#include "learning_platform.h"

#include "jeu.h"

#include <emscripten/val.h>

#include <string>

namespace {

emscripten::val JavaScriptList(const QStringList& texts) {
    emscripten::val list = emscripten::val::array();
    for (const QString& text : texts)
        list.call<void>("push", text.toStdString());
    return list;
}

} // namespace

void StartReporting(TForm1& window) {
    QObject::connect(&window, &TForm1::ExerciseShown, [] {
        const emscripten::val shown = emscripten::val::module_property("velmorantExerciseShown");
        if (shown.typeOf().as<std::string>() == "function")
            shown();
    });
    QObject::connect(&window, &TForm1::StageJudged,
                     [](int stage, const QStringList& answers, const QStringList& expected, bool right) {
                         const emscripten::val judged = emscripten::val::module_property("velmorantJudged");
                         // A property that was never set has the type "undefined", and calling it
                         // would throw.
                         if (judged.typeOf().as<std::string>() != "function")
                             return;
                         emscripten::val judgement = emscripten::val::object();
                         judgement.set("stage", stage);
                         judgement.set("answers", JavaScriptList(answers));
                         judgement.set("expected", JavaScriptList(expected));
                         judgement.set("right", right);
                         judged(judgement);
                     });
}
