// The answer box: the pupil's own text, the colour the checks give it, its help on a
// double-click or F1, and what screen readers are told of it.
#pragma once

#include "exercise.h"

#include <QLineEdit>
#include <QString>

class QAccessibleInterface;

// An answer box: keeps the colour the checks give it and reads it back exactly, and
// tells of double-clicks and of the help key, also while read-only. Its accessible
// description says what a screen-reader user cannot see: that the box is marked
// wrong, and the instruction where the box is given one.
class TAnswerEdit : public QLineEdit, public TBox {
    Q_OBJECT
public:
    explicit TAnswerEdit(QWidget* parent = nullptr);

    std::string Text() const override;
    void SetColor(TColor color) override;
    TColor Color() const { return BoxColor; }

    // The instruction a screen reader tells with the box (as speech should read it);
    // empty for none.
    void SetInstruction(const QString& spoken);

    // A word for screen readers, told with the box the next time the focus arrives in
    // it and forgotten once the focus leaves it or the box is emptied; empty for none.
    void SetArrivalNote(const QString& note);

    // Empties the box, read-only or not, and forgets what could be undone: an answer
    // of an earlier exercise must not come back with Ctrl+Z, and the undo history
    // must not grow for as long as the program runs.
    void Clear();

signals:
    void doubleClicked();
    // F1, the desktop's help key: the keyboard's way to the help a double-click gives.
    void helpRequested();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Describe();

    TColor BoxColor = clWindow;
    QString Instruction;
    QString ArrivalNote;
};

// The box as assistive technologies read it (installed by the window's accessibility
// factory).
QAccessibleInterface* NewAnswerEditAccessible(TAnswerEdit* box);
