// The program's look, application-wide: its fonts, buttons that stay still, and its
// icon (set up with the rest by SetUpApplication, application.h).
#pragma once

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

// The window's icon in its title bar and wherever the desktop shows the running
// program, its pictures made only when something asks for them.
QIcon WindowIcon();
