#include "answer_box.h"

#include "speech.h"

#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

TAnswerEdit::TAnswerEdit(QWidget* parent) : QLineEdit(parent) {}

std::string TAnswerEdit::Text() const {
    return text().toStdString();
}

void TAnswerEdit::SetColor(TColor color) {
    if (color != BoxColor) {
        BoxColor = color;
        Describe();
    }
    QPalette shown = palette();
    if (color == clWindow)
        shown.setColor(QPalette::Base, QPalette().color(QPalette::Base));
    else
        shown.setColor(QPalette::Base, QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)));
    setPalette(shown);
}

void TAnswerEdit::SetInstruction(const QString& spoken) {
    Instruction = spoken;
    Describe();
}

void TAnswerEdit::SetArrivalNote(const QString& note) {
    ArrivalNote = note;
    Describe();
}

void TAnswerEdit::Describe() {
    QStringList parts;
    if (!ArrivalNote.isEmpty())
        parts << (ArrivalNote.endsWith(QLatin1Char('.')) ? ArrivalNote.chopped(1) : ArrivalNote);
    if (BoxColor == clErrorMark)
        parts << QStringLiteral("à corriger");
    if (!Instruction.isEmpty())
        parts << QStringLiteral("consigne : ") + Instruction;
    const QString description = parts.join(QStringLiteral(". "));
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}

void TAnswerEdit::Clear() {
    Unannounced(this, [this] { setText(QString()); });
    SetArrivalNote(QString());
}

void TAnswerEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    // Help comes with the left button alone; the others double-click by accident.
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void TAnswerEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        emit helpRequested();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TAnswerEdit::focusInEvent(QFocusEvent* event) {
    // The caret and selection the box takes on arriving are read with the focus: told
    // before it, as Qt would, they make a screen reader follow the focus in silence.
    Unannounced(this, [this, event] {
        QLineEdit::focusInEvent(event);
        // Moving into the box from another control (Tab, Backtab, the flow) selects the
        // whole text, so that typing replaces the answer. A click places the cursor, and
        // the window coming back to the front or a closed pop-up leave the box as it was.
        switch (event->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            selectAll();
            break;
        default:
            break;
        }
    });
}

void TAnswerEdit::focusOutEvent(QFocusEvent* event) {
    // Leaving the box drops its selection; a screen reader still on the box would say
    // so at every Tab.
    Unannounced(this, [this, event] { QLineEdit::focusOutEvent(event); });
    SetArrivalNote(QString());
}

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

} // namespace

QAccessibleInterface* NewAnswerEditAccessible(TAnswerEdit* box) {
    return new TAnswerEditAccessible(box);
}
