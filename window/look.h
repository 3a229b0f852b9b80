// The program's look and manners, application-wide: its font, buttons that stay still,
// a caret that rests, what screen readers are told of its own widgets, and its icon.
// Every entry point (the desktop's, the browser's, the tests') sets them up before it
// makes the window.
#pragma once

#include <QFont>
#include <QIcon>
#include <QObject>
#include <QProxyStyle>
#include <QTimer>

#include <chrono>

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

// Stops the caret's blinking once the pupil has left keyboard, mouse and screen alone
// for `delay` (ten seconds in the window, as GNOME does), and starts it again at the
// next touch. Each blink redraws the box, and in a browser recomposes the whole window
// at the device's resolution: a pupil thinking over a box keeps a phone's processor
// busy for nothing. The caret stays shown while it rests.
class TCaretRest : public QObject {
public:
    explicit TCaretRest(std::chrono::milliseconds delay, QObject* parent = nullptr);
    ~TCaretRest() override;

    // Wakes the caret, and counts `delay` from now.
    void SetDelay(std::chrono::milliseconds delay);
    bool Resting() const { return BlinkPeriod > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rest();
    void Wake();
    QTimer Idle;
    int BlinkPeriod = 0; // the application's flash time while resting, else 0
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
