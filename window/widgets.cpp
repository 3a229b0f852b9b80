#include "widgets.h"

#include "accessibility.h"
#include "bitmaps.h"

#include <QChildEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>

#include <algorithm>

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

void TAnswerEdit::Describe() {
    QStringList parts;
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

TClientArea::TClientArea(QWidget* parent) : QWidget(parent) {}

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
    if (event->type() == QEvent::ChildAdded)
        if (auto* widget = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            widget->installEventFilter(this);
    return QWidget::event(event);
}

bool TClientArea::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
        FollowExtent();
        break;
    case QEvent::FocusIn:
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

void TClientArea::ShowWhole(QWidget* control) {
    // Wherever the focus comes from (the flow, Tab, a click), the pupil sees where they
    // type, however small the screen. (The scroll area's own help shows the caret
    // alone, and only for Tab.)
    auto* scrollArea = qobject_cast<QScrollArea*>(parentWidget() ? parentWidget()->parentWidget() : nullptr);
    if (!scrollArea)
        return;
    const QRect wanted(control->mapTo(this, QPoint(0, 0)), control->size());
    const QSize view = scrollArea->viewport()->size();
    QScrollBar* horizontal = scrollArea->horizontalScrollBar();
    QScrollBar* vertical = scrollArea->verticalScrollBar();
    horizontal->setValue(Nearest(horizontal->value(), wanted.x(), wanted.width(), view.width()));
    vertical->setValue(Nearest(vertical->value(), wanted.y(), wanted.height(), view.height()));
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
