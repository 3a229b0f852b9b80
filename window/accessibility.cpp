#include "accessibility.h"

#include "answer_box.h"
#include "labels.h"
#include "speech.h"

#include <QAccessibleWidget>

namespace {

// The bubble's text: a notification, named by what it says to the ear, present only
// while it says something.
class TNotificationAccessible : public QAccessibleWidget {
public:
    explicit TNotificationAccessible(TAdviceText* label) : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? HeardText(Label()) : QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (Label()->text().isEmpty())
            state.invisible = true;
        return state;
    }

private:
    TAdviceText* Label() const { return static_cast<TAdviceText*>(widget()); }
};

// The window's own widgets, which Qt would report as mere fillers or by their looks:
// the window is a window, the bubble picture a graphic, the bubble's text a
// notification, an answer box a text box that says what the pupil cannot see.
QAccessibleInterface* AccessibleRole(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("TAnswerEdit"))
        return NewAnswerEditAccessible(static_cast<TAnswerEdit*>(widget));
    if (className == QLatin1String("TAdviceText"))
        return new TNotificationAccessible(static_cast<TAdviceText*>(widget));
    if (className == QLatin1String("TPicture"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("TForm1"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(AccessibleRole);
        InstallUnannouncedFilter();
        return true;
    }();
    (void)installed;
}
