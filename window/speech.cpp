#include "speech.h"

#include "labels.h"

#include <QAccessible>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// What assistive technologies are told: everything, but the text events of a box the
// program is changing in silence.
QObject* Silenced = nullptr;
QAccessible::UpdateHandler NextHandler = nullptr;

void PassUpdate(QAccessibleEvent* event) {
    if (Silenced && event->object() == Silenced) {
        switch (event->type()) {
        case QAccessible::TextCaretMoved:
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated:
        case QAccessible::TextSelectionChanged:
            return;
        default:
            break;
        }
    }
    if (NextHandler)
        NextHandler(event);
    else if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->notifyAccessibilityUpdate(event);
}

} // namespace

void Unannounced(QObject* box, const std::function<void()>& change) {
    QObject* const outer = Silenced;
    Silenced = box;
    change();
    Silenced = outer;
}

void InstallUnannouncedFilter() {
    static const bool installed = [] {
        NextHandler = QAccessible::installUpdateHandler(PassUpdate);
        return true;
    }();
    (void)installed;
}

// A loop rather than a regular expression: the cross-built Qts carry none.
QString SpokenText(const QString& text) {
    const auto isWord = [&text](qsizetype i) {
        return i >= 0 && i < text.size() && (text[i].isLetterOrNumber() || text[i] == QLatin1Char('_'));
    };
    QString spoken = text;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('-') && !isWord(i - 1) && !isWord(i + 1))
            spoken[i] = QChar(0x2212);
    return spoken;
}

QString HeardText(const TAdviceText* advice) {
    return advice->Spoken().isEmpty() ? SpokenText(advice->text()) : advice->Spoken();
}

QString SpokenExpression(const QString& expression) {
    QString spoken = expression;
    spoken.replace(QLatin1Char('-'), QChar(0x2212));
    return spoken;
}

void Announce(TAdviceText* notification, const QString& platform) {
    // Qt 6.4 has no announcement of its own, and its platforms hear different events:
    // on Linux a screen reader speaks a notification that is shown; Windows' bridge
    // raises UI Automation's notification event (what NVDA and Narrator speak) for a
    // value given as text.
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    if (platform == QLatin1String("windows")) {
        QAccessibleValueChangeEvent said(notification, HeardText(notification));
        QAccessible::updateAccessibility(&said);
    }
}
