#include "accessibility.h"

#include "widgets.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// An answer box as assistive technologies read it: its text, caret and selection, and
// a description that carries what the box alone does not show (the instruction, a
// pink mark). Its minus signs are read as the real sign, one character for one, which
// speech says "moins" where it would leave a hyphen between two numbers silent; what
// the box holds and is edited as stays the pupil's own text. Qt's own interface for
// line edits cannot be extended from outside Qt, and reports text attributes over
// empty ranges, after which a screen reader reading the box back drops its last
// character: here one range covers the whole text.
class TAnswerEditAccessible : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
    explicit TAnswerEditAccessible(TAnswerEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Value:
            return SpokenExpression(Box()->text());
        case QAccessible::Help: // where a platform reads help rather than descriptions
            return Box()->accessibleDescription();
        default:
            return QAccessibleWidget::text(kind);
        }
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind != QAccessible::Value)
            QAccessibleWidget::setText(kind, text);
        else if (!Box()->isReadOnly())
            Box()->setText(text);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (Box()->isReadOnly())
            state.readOnly = true;
        else
            state.editable = true;
        state.selectableText = true;
        return state;
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && Box()->hasSelectedText()) {
            *startOffset = Box()->selectionStart();
            *endOffset = Box()->selectionEnd();
        }
    }
    int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            Box()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0)
            Box()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return Box()->cursorPosition(); }
    void setCursorPosition(int position) override { Box()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        return SpokenExpression(Box()->text().mid(startOffset, endOffset - startOffset));
    }
    int characterCount() const override { return int(Box()->text().size()); }
    QRect characterRect(int offset) const override {
        // From the caret's rectangle, which is where the box draws its text now.
        const QString text = Box()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        const QFontMetrics metrics = Box()->fontMetrics();
        const QRect caret = Box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = caret.x() + metrics.horizontalAdvance(text.left(offset)) -
                      metrics.horizontalAdvance(text.left(Box()->cursorPosition()));
        const QRect local(x, caret.y(), metrics.horizontalAdvance(text.at(offset)), caret.height());
        return QRect(Box()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Box()->cursorPositionAt(Box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int endIndex) override { Box()->setCursorPosition(endIndex); }
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (!Box()->isReadOnly())
            Box()->setText(Box()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    TAnswerEdit* Box() const { return static_cast<TAnswerEdit*>(widget()); }
};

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
        return new TAnswerEditAccessible(static_cast<TAnswerEdit*>(widget));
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
