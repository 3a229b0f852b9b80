#include "look.h"

#include "bitmaps.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QStyleOptionButton>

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

namespace {

// The look-alike fonts installed with the program, for where the named ones are
// missing. Naming them directly spares the font system a search through every font.
// Where neither is installed, the system's own sans-serif or serif takes their place:
// left to itself, fontconfig may alias "Comic Sans MS" to a calligraphic script, in
// which the "x" of the rows reads as a letter.
struct TStandIn {
    QString Family;
    QString Generic;
    QFont::StyleHint Hint;
};

QFont AvailableFont(const QString& family) {
    static const QStringList installed = QFontDatabase::families();
    static const QHash<QString, TStandIn> standIns = {
        {QStringLiteral("Comic Sans MS"),
         {QStringLiteral("Comic Neue"), QStringLiteral("sans-serif"), QFont::SansSerif}},
        {QStringLiteral("Times New Roman"),
         {QStringLiteral("Liberation Serif"), QStringLiteral("serif"), QFont::Serif}}};
    const auto standIn = standIns.constFind(family);
    if (installed.contains(family) || standIn == standIns.constEnd())
        return QFont(family);
    if (installed.contains(standIn->Family))
        return QFont(standIn->Family);
    QFont generic(standIn->Generic);
    generic.setStyleHint(standIn->Hint);
    return generic;
}

} // namespace

QFont PixelFont(const QString& description) {
    const QStringList parts = description.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QFont font = AvailableFont(parts.value(0).trimmed());
    for (const QString& part : parts.mid(1)) {
        const QString word = part.trimmed();
        if (word.endsWith(QLatin1String("px")))
            font.setPixelSize(word.chopped(2).toInt());
        else if (word == QLatin1String("bold"))
            font.setBold(true);
        else if (word == QLatin1String("italic"))
            font.setItalic(true);
    }
    return font;
}

QFont WindowFont() {
    return PixelFont(QStringLiteral("Comic Sans MS, 13px"));
}

// ---------------------------------------------------------------------------

namespace {

// The window's icon in its title bar, and the program's own icon (MAINICON, with its 5)
// wherever the desktop shows the running program at a task bar's size or larger.
QIcon MakeWindowIcon() {
    const QImage window = ReadIcon(ReadWhole(QStringLiteral(":/fenetre.ico")));
    QIcon icon;
    for (int size : {16, 20, 24})
        icon.addPixmap(QPixmap::fromImage(window.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    icon.addPixmap(QPixmap::fromImage(ReadIcon(ReadWhole(QStringLiteral(":/mainicon.ico")))));
    return icon;
}

// An icon whose pictures are made the first time something asks for them. A desktop asks
// as the window is shown; a web page, where the window has neither title bar nor task
// bar entry, never does, and shows the window sooner on a slow device for it.
class TIconMadeOnDemand : public QIconEngine {
public:
    using TMake = QIcon (*)();
    explicit TIconMadeOnDemand(TMake make) : Make(make) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    // `size` in device pixels, as QIcon hands it over.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new TIconMadeOnDemand(*this); }

private:
    const QIcon& Icon() {
        if (Made.isNull())
            Made = Make();
        return Made;
    }

    TMake Make;
    QIcon Made;
};

} // namespace

QIcon WindowIcon() {
    return QIcon(new TIconMadeOnDemand(&MakeWindowIcon));
}
