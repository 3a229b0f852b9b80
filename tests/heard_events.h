// What assistive technologies are told, as a platform's bridge receives it: the test
// main puts this listener where the platform's bridge would be, under the window's own
// filter, before any window exists.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QString>

#include <vector>

struct THeardEvent {
    QAccessible::Event Type;
    QObject* Object;
    QString Text;        // a value given as text, or the name of what was shown
    QString Description; // what the object's description was as the event was told
};

inline std::vector<THeardEvent>& HeardEvents() {
    static std::vector<THeardEvent> heard;
    return heard;
}

inline void Hear(QAccessibleEvent* event) {
    QString text, description;
    QAccessibleInterface* accessible = event->accessibleInterface();
    if (event->type() == QAccessible::ValueChanged)
        text = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    else if (accessible)
        text = accessible->text(QAccessible::Name);
    if (accessible)
        description = accessible->text(QAccessible::Description);
    HeardEvents().push_back({event->type(), event->object(), text, description});
}

inline void ListenAsAssistiveTechnology() {
    QAccessible::installUpdateHandler(Hear);
}
