#include "accessibility.h"

#include "answer_box.h"
#include "labels.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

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

// What assistive technologies are told: everything, but the text events of a box the
// program is changing in silence.
QObject* Silenced = nullptr;
QAccessible::UpdateHandler NextHandler = nullptr;

void PassUpdate(QAccessibleEvent* event) {
    if (Silenced && event->object() == Silenced) {
        switch (event->type()) {
        case QAccessible::TextCaretMoved:
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated:
        case QAccessible::TextSelectionChanged:
            return;
        default:
            break;
        }
    }
    if (NextHandler)
        NextHandler(event);
    else if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->notifyAccessibilityUpdate(event);
}

} // namespace

void Unannounced(QObject* box, const std::function<void()>& change) {
    QObject* const outer = Silenced;
    Silenced = box;
    change();
    Silenced = outer;
}

void InstallAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(AccessibleRole);
        NextHandler = QAccessible::installUpdateHandler(PassUpdate);
        return true;
    }();
    (void)installed;
}

QString SpokenText(const QString& text) {
    static const QRegularExpression loneHyphen(QStringLiteral("(?<!\\w)-(?!\\w)"));
    QString spoken = text;
    spoken.replace(loneHyphen, QString(QChar(0x2212)));
    return spoken;
}

QString HeardText(const TAdviceText* advice) {
    return advice->Spoken().isEmpty() ? SpokenText(advice->text()) : advice->Spoken();
}

QString SpokenExpression(const QString& expression) {
    QString spoken = expression;
    spoken.replace(QLatin1Char('-'), QChar(0x2212));
    return spoken;
}

void Announce(QWidget* notification, const QString& heard, const QString& platform) {
    // Qt 6.4 has no announcement of its own, and its platforms hear different events:
    // on Linux a screen reader speaks a notification that is shown; Windows' bridge
    // raises UI Automation's notification event (what NVDA and Narrator speak) for a
    // value given as text.
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    if (platform == QLatin1String("windows")) {
        QAccessibleValueChangeEvent said(notification, heard);
        QAccessible::updateAccessibility(&said);
    }
}
