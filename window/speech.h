// What a screen reader says of the window's texts, and what it is told: minus signs it
// would leave silent, the bubble's messages announced as they appear, and the program's
// own changes to a box kept from it.
#pragma once

#include <QGuiApplication>
#include <QString>

#include <functional>

class QObject;
class QWidget;
class TAdviceText;

// `expression` as speech should read it: a hyphen between two terms is a minus sign,
// which speech synthesisers leave silent unless it is the real one (U+2212).
QString SpokenExpression(const QString& expression);

// `text` as speech should read it: a hyphen standing alone, as in "+ ou -", is a minus
// sign; one inside a word ("double-clic") stays.
QString SpokenText(const QString& text);

// What a screen reader hears of the bubble's text: its words for the ear where it has
// them, else the text with its lone minus signs spoken.
QString HeardText(const TAdviceText* advice);

// Tells assistive technologies that the bubble's text `notification` (a widget with
// the Notification role) has just appeared, saying its words for the ear (HeardText):
// screen readers speak it once. `platform` is the Qt platform whose bridge carries the
// news. (What is said is taken from the bubble itself, so that no platform is told the
// shown text in place of the words for the ear.)
void Announce(TAdviceText* notification, const QString& platform = QGuiApplication::platformName());

// Runs `change`, a change the program makes to the text of `box`, without telling
// assistive technologies of the text and caret moves it causes. A screen reader takes
// the caret moving in a box that has the focus, when it learns of it, for the focus
// itself, and then no longer announces the focus arriving there: the flow empties a
// box and focuses it at once, and the move must be heard.
void Unannounced(QObject* box, const std::function<void()>& change);

// Puts the filter that Unannounced relies on in Qt's chain of accessibility update
// handlers (see docs/how-it-is-built.md for the chain's order). Idempotent.
void InstallUnannouncedFilter();
