// What the owl says in its bubble, and to screen-reader users only where what is seen
// does not do by ear: every text of the window's own, written once, in
// resources/owl_texts.json, which the build turns into their definitions
// (cmake/owl-texts.cmake) and the tests outside C++ read.
#pragma once

#include <QString>

#include <array>

namespace Texts {
extern const QString FirstStageAdvice;
extern const QString SecondStageAdvice;
extern const QString Congratulations;
extern const QString SpacesHint;
extern const QString ResultBoxHelp;
extern const std::array<QString, 5> BoxHelp;
// Said to screen-reader users only: the wrong boxes' names in place of %1; the passage
// to the second stage.
extern const QString FirstStageErrorsHeard;
extern const QString FirstStagePassedHeard;
} // namespace Texts
