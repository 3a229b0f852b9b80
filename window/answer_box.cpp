#include "widgets.h"

#include "accessibility.h"
#include "bitmaps.h"

#include <QApplication>
#include <QChildEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleHints>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------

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

// ---------------------------------------------------------------------------

TOpaqueLabel::TOpaqueLabel(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TOpaqueLabel::SetCaption(const QString& caption) {
    setText(caption);
    if (FitsText)
        resize(sizeHint());
}

// ---------------------------------------------------------------------------

TPicture::TPicture(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void TPicture::setSource(const QString& path) {
    SourcePath = path;
    Decoded = QImage();
    Cache = QPixmap();
    update();
}

const QImage& TPicture::Original() const {
    if (Decoded.isNull() && !SourcePath.isEmpty()) {
        QImage bitmap = ReadBitmap(ReadWhole(SourcePath));
        // White is the transparent colour.
        QList<QRgb> palette = bitmap.colorTable();
        for (QRgb& colour : palette)
            if ((colour & 0xFFFFFF) == 0xFFFFFF)
                colour = qRgba(255, 255, 255, 0);
        bitmap.setColorTable(palette);
        Decoded = bitmap.convertToFormat(QImage::Format_ARGB32);
    }
    return Decoded;
}

QSize TPicture::DrawnSize() const {
    const QSize picture = Original().size();
    if (picture.isEmpty())
        return {};
    if (picture.width() <= width() && picture.height() <= height())
        return picture;
    // Whole pixels, cut down, as the proportion allows.
    const qint64 pw = picture.width(), ph = picture.height(), w = width(), h = height();
    if (w * ph <= h * pw)
        return QSize(int(w), int(ph * w / pw));
    return QSize(int(pw * h / ph), int(h));
}

QPixmap TPicture::Rendered(qreal devicePixelRatio) const {
    if (Cache.isNull() || Cache.devicePixelRatio() != devicePixelRatio) {
        const QSize device = DrawnSize() * devicePixelRatio;
        if (device.isEmpty())
            return {};
        // Scaled straight from the source to device pixels so lines stay sharp.
        Cache = QPixmap::fromImage(Original().scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        Cache.setDevicePixelRatio(devicePixelRatio);
    }
    return Cache;
}

void TPicture::paintEvent(QPaintEvent*) {
    const QPixmap pixmap = Rendered(devicePixelRatioF());
    if (!pixmap.isNull())
        QPainter(this).drawPixmap(0, 0, pixmap);
}

// ---------------------------------------------------------------------------

TClientArea::TClientArea(QWidget* parent) : QWidget(parent) {
    Glide.setInterval(16);
    connect(&Glide, &QTimer::timeout, this, &TClientArea::GlideOn);
}

QSize TClientArea::Extent() const {
    QSize extent(0, 0);
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isHidden())
            extent = extent.expandedTo(QSize(widget->geometry().right() + 1, widget->geometry().bottom() + 1));
    return extent;
}

void TClientArea::keyPressEvent(QKeyEvent* event) {
    // Keys a control leaves unused (arrows and pages in a box) would go on to the
    // scroll area and scroll the window under the pupil's typing.
    event->accept();
}

bool TClientArea::event(QEvent* event) {
    if (FollowFinger(this, event))
        return true;
    if (event->type() == QEvent::ChildAdded)
        if (auto* widget = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            widget->installEventFilter(this);
    return QWidget::event(event);
}

bool TClientArea::eventFilter(QObject* watched, QEvent* event) {
    if (FollowFinger(static_cast<QWidget*>(watched), event))
        return true;
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
        FollowExtent();
        if (watched == NextStep && event->type() != QEvent::HideToParent)
            FollowFocusedBox();
        break;
    case QEvent::FocusIn:
        if (qobject_cast<QLineEdit*>(watched))
            FollowFocusedBox();
        else
            ShowWhole(static_cast<QWidget*>(watched));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// The scroll position, along one direction, nearest to `value` that shows the span
// [start, start + length) in a view `view` long; its start where it is longer.
int Nearest(int value, int start, int length, int view) {
    if (start < value || length > view)
        return start;
    return std::max(value, start + length - view);
}

} // namespace

QScrollArea* TClientArea::ScrollArea() const {
    return qobject_cast<QScrollArea*>(parentWidget() ? parentWidget()->parentWidget() : nullptr);
}

void TClientArea::SetNextStep(QWidget* button) {
    NextStep = button;
}

void TClientArea::FollowFocusedBox() {
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (box && isAncestorOf(box))
        ShowWhole(box, NextStep);
}

void TClientArea::ShowWhole(QWidget* control, QWidget* companion) {
    // Wherever the focus comes from (the flow, Tab, a click), the pupil sees where they
    // type, however small the screen, and the button they press next where it fits.
    // (The scroll area's own help shows the caret alone, and only for Tab.)
    QScrollArea* scrollArea = ScrollArea();
    if (!scrollArea)
        return;
    const QRect wanted(control->mapTo(this, QPoint(0, 0)), control->size());
    QRect together = wanted;
    if (companion && companion != control && isAncestorOf(companion) && companion->isVisibleTo(this))
        together |= QRect(companion->mapTo(this, QPoint(0, 0)), companion->size());
    const QSize view = scrollArea->viewport()->size();
    const QRect across = together.width() <= view.width() ? together : wanted;
    const QRect down = together.height() <= view.height() ? together : wanted;
    QScrollBar* horizontal = scrollArea->horizontalScrollBar();
    QScrollBar* vertical = scrollArea->verticalScrollBar();
    horizontal->setValue(Nearest(horizontal->value(), across.x(), across.width(), view.width()));
    vertical->setValue(Nearest(vertical->value(), down.y(), down.height(), view.height()));
}

bool TClientArea::FollowFinger(QWidget* watched, QEvent* event) {
    if (CancellingPress)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: { // a second tap, quickly after a first
        const auto* mouse = static_cast<QMouseEvent*>(event);
        Glide.stop(); // a finger put down stops a glide, as it does on a phone
        Finger = {};
        const auto* box = qobject_cast<QLineEdit*>(watched);
        const bool editing = box && box->hasFocus() && !box->isReadOnly();
        if (mouse->source() == Qt::MouseEventSynthesizedByQt && mouse->button() == Qt::LeftButton && !editing) {
            Finger.Down = true;
            Finger.Pressed = watched;
            Finger.From = Finger.Last = mouse->globalPosition().toPoint();
            Finger.Clock.start();
            Velocity = {};
        }
        return false;
    }
    case QEvent::MouseMove: {
        if (!Finger.Down)
            return false;
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (!Finger.Swiping) {
            if ((at - Finger.From).manhattanLength() < QApplication::startDragDistance())
                return false;
            // The control under the finger lets go without acting: a button released
            // away from itself is not pressed.
            Finger.Swiping = true;
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-1e4, -1e4), QPointF(-1e4, -1e4), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            if (Finger.Pressed) {
                CancellingPress = true;
                QCoreApplication::sendEvent(Finger.Pressed, &release);
                CancellingPress = false;
            }
        }
        const QPoint moved = at - Finger.Last;
        Finger.Last = at;
        ScrollBy(-moved);
        if (const qint64 elapsed = std::max<qint64>(Finger.Clock.restart(), 1); elapsed < 100)
            Velocity = 0.7 * QPointF(moved) / qreal(elapsed) + 0.3 * Velocity;
        else
            Velocity = {};
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!Finger.Down)
            return false;
        const bool swiped = Finger.Swiping;
        // A finger that stopped before lifting lets the window stop with it.
        if (swiped && Finger.Clock.elapsed() < 100 && std::hypot(Velocity.x(), Velocity.y()) > 0.1) {
            Remainder = {};
            GlideClock.start();
            Glide.start();
        }
        Finger = {};
        return swiped;
    }
    default:
        return false;
    }
}

bool TClientArea::ScrollBy(QPoint distance) {
    QScrollArea* scrollArea = ScrollArea();
    if (!scrollArea)
        return false;
    QScrollBar* horizontal = scrollArea->horizontalScrollBar();
    QScrollBar* vertical = scrollArea->verticalScrollBar();
    const QPoint before(horizontal->value(), vertical->value());
    horizontal->setValue(before.x() + distance.x());
    vertical->setValue(before.y() + distance.y());
    return QPoint(horizontal->value(), vertical->value()) != before;
}

void TClientArea::GlideOn() {
    // Slows down as a phone's scrolling does: the speed falls by e in about a third of
    // a second, and the glide ends once it is slower than a pixel in 20 ms.
    const qreal elapsed = std::max<qint64>(GlideClock.restart(), 1);
    Velocity *= std::exp(-elapsed / 325.0);
    Remainder += Velocity * elapsed;
    const QPoint step = Remainder.toPoint();
    Remainder -= step;
    const bool moved = step.isNull() || ScrollBy(-step);
    if (!moved || std::hypot(Velocity.x(), Velocity.y()) < 0.05)
        Glide.stop();
}

void TClientArea::FollowExtent() {
    const QSize extent = Extent();
    if (extent != size())
        resize(extent);
}

// ---------------------------------------------------------------------------

TStillButtonStyle::TStillButtonStyle(QStyle* base) : QProxyStyle(base) {}

namespace {

// `option`, or a copy of it without the default button's emphasis.
template <typename TDraw> void DrawStill(const QStyleOption* option, TDraw draw) {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!button || !(button->features & QStyleOptionButton::DefaultButton)) {
        draw(option);
        return;
    }
    QStyleOptionButton still(*button);
    still.features &= ~QStyleOptionButton::DefaultButton;
    draw(&still);
}

} // namespace

void TStillButtonStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
    DrawStill(option, [&](const QStyleOption* drawn) { QProxyStyle::drawControl(element, drawn, painter, widget); });
}

void TStillButtonStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const {
    DrawStill(option, [&](const QStyleOption* drawn) { QProxyStyle::drawPrimitive(element, drawn, painter, widget); });
}

// ---------------------------------------------------------------------------

TCaretRest::TCaretRest(std::chrono::milliseconds delay, QObject* parent) : QObject(parent) {
    Idle.setSingleShot(true);
    Idle.setInterval(delay);
    connect(&Idle, &QTimer::timeout, this, &TCaretRest::Rest);
    QApplication::instance()->installEventFilter(this);
    Idle.start();
}

TCaretRest::~TCaretRest() {
    Wake();
}

void TCaretRest::SetDelay(std::chrono::milliseconds delay) {
    Idle.setInterval(delay);
    if (!Resting())
        Idle.start();
}

bool TCaretRest::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod: // a phone's keyboard types without key presses
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::Wheel:
        Wake();
        Idle.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// The blinking is the application's: every box follows a change of its flash time.
void TCaretRest::Rest() {
    QStyleHints* hints = QApplication::styleHints();
    // Another rest, or a desktop set not to blink, leaves nothing to stop.
    if (hints->cursorFlashTime() == 0)
        return;
    BlinkPeriod = hints->cursorFlashTime();
    hints->setCursorFlashTime(0);
}

void TCaretRest::Wake() {
    if (!Resting())
        return;
    QApplication::styleHints()->setCursorFlashTime(BlinkPeriod);
    BlinkPeriod = 0;
}
