// The few widgets the window needs that Qt does not have as such.
#pragma once

#include "exercise.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <chrono>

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

// A label that fills its rectangle with the window's colour before drawing its text,
// and, when autoSize is on, fits its size to each new caption.
class TOpaqueLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool autoSize READ AutoSize WRITE setAutoSize)
public:
    explicit TOpaqueLabel(QWidget* parent = nullptr);

    bool AutoSize() const { return FitsText; }
    void setAutoSize(bool on) { FitsText = on; }

    // Sets the text; a self-sizing label grows or shrinks from its top-left corner.
    void SetCaption(const QString& caption);

private:
    bool FitsText = false;
};

// The bubble's text: a label that screen readers know as a notification, spoken when
// the bubble opens with it.
class TAdviceText : public TOpaqueLabel {
    Q_OBJECT
public:
    using TOpaqueLabel::TOpaqueLabel;

    // What a screen reader says in place of the text, where the text alone would not
    // do by ear; empty: the text itself.
    QString Spoken() const { return SpokenInstead; }
    void SetSpoken(const QString& spoken) { SpokenInstead = spoken; }

private:
    QString SpokenInstead;
};

// A picture scaled down to fit the widget, proportions kept, drawn at the top-left
// corner, with white left transparent. The picture is decoded when first painted.
class TPicture : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString source READ Source WRITE setSource)
public:
    explicit TPicture(QWidget* parent = nullptr);

    QString Source() const { return SourcePath; }
    void setSource(const QString& path);

    // The size the picture is drawn at, in the widget's own pixels.
    QSize DrawnSize() const;
    // The picture as drawn at the given device pixel ratio, white transparent.
    QPixmap Rendered(qreal devicePixelRatio) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& Original() const;

    QString SourcePath;
    mutable QImage Decoded;
    mutable QPixmap Cache;
};

// The window's client area: its controls keep the places they were given, and its
// size follows the extent of the shown controls, so the scroll area around it brings
// scroll bars exactly when the window is smaller than that extent. A control that takes
// the focus is scrolled into view, and a box with the button pressed after typing in it.
class TClientArea : public QWidget {
    Q_OBJECT
public:
    explicit TClientArea(QWidget* parent = nullptr);

    // The bottom-right corner of the shown controls, from the area's origin.
    QSize Extent() const;

    // The button the pupil presses after typing in a box ("Valider"): wherever it is
    // shown or moved, the focused box comes into view with it.
    void SetNextStep(QWidget* button);

    // Scrolls the window the least that shows `control` whole, and `companion` with it
    // along each direction where both fit in the view. The companion may be null, or
    // a control outside the area, which is then left out.
    void ShowWhole(QWidget* control, QWidget* companion = nullptr);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The scroll area the client area scrolls in (it is its viewport's child), if any.
    QScrollArea* ScrollArea() const;
    void FollowExtent();
    // Brings the focused box into view with the next step.
    void FollowFocusedBox();
    QWidget* NextStep = nullptr;

    // A finger dragged across the window scrolls it, and a swipe glides on and slows
    // down, as touch screens scroll everywhere else. Only touch does: a mouse dragged in
    // a box still selects, as does a finger dragged in the box being edited. A tap stays
    // a tap; a drag that becomes a swipe presses nothing. True where the swipe takes
    // `event`, which `watched` (the area or one of its controls) was to receive.
    bool FollowFinger(QWidget* watched, QEvent* event);
    bool ScrollBy(QPoint distance); // false where the window can scroll no further
    void GlideOn();
    struct TFinger {
        bool Down = false;
        bool Swiping = false;
        QPointer<QWidget> Pressed;
        QPoint From, Last;
        QElapsedTimer Clock;
    } Finger;
    bool CancellingPress = false;
    QPointF Velocity;  // the finger's, in pixels per millisecond
    QPointF Remainder; // the part of a pixel the glide has yet to scroll
    QTimer Glide;
    QElapsedTimer GlideClock;
};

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
