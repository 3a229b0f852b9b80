// The program's look and manners, application-wide: its font, buttons that stay still,
// a caret that rests, what screen readers are told of its own widgets, and its icon.
// Every entry point (the desktop's, the browser's, the tests') sets them up before it
// makes the window.
#pragma once

#include "caret_rest.h"

#include <QFont>
#include <QIcon>
#include <QProxyStyle>

// Draws buttons as `base` does, less the emphasis of the default button. The window's
// buttons are all auto-default, so that Enter presses the focused one; Windows' style
// then pulses the focused button's emphasis for as long as it has the focus, which keeps
// the processor busy while the pupil thinks. Enter still presses it, and its focus is
// still drawn.
class TStillButtonStyle : public QProxyStyle {
public:
    explicit TStillButtonStyle(QStyle* base);
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};

// A font from a description such as "Times New Roman, 27px, italic": a family, a
// height in pixels, and bold or italic. A family missing from the system is replaced
// by the look-alike installed with the program, else by the system's own of its kind.
QFont PixelFont(const QString& description);

// The window's font, and the program's.
QFont WindowFont();

// Sets up the application (a QApplication must exist): the window's font as the
// program's, the still button style over the platform's, the caret's rest after ten
// seconds, and the accessible interfaces of the window's own widgets. Idempotent.
void SetUpApplication();

// The caret's rest set up by SetUpApplication; null before.
TCaretRest* CaretRest();

// The window's icon in its title bar and wherever the desktop shows the running
// program, its pictures made only when something asks for them.
QIcon WindowIcon();
