// The caret's rest: no blinking, so no redrawing, while the pupil does nothing.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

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
