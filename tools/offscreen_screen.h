// The offscreen platform's screen, sized like a real one. Its own is 800 x 600, too
// small for the window at its designed place; tests also try smaller and denser ones.
#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QSize>
#include <qpa/qplatformnativeinterface.h>

// Gives the offscreen screen `logical` size in the window's pixels, whatever
// QT_SCALE_FACTOR says. False, and nothing changed, on any other platform.
inline bool SetOffscreenScreen(QSize logical) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (QGuiApplication::platformName() != QLatin1String("offscreen") || !native)
        return false;
    using TGet = QJsonObject (*)(QPlatformNativeInterface*);
    using TSet = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    const auto get = reinterpret_cast<TGet>(native->nativeResourceForIntegration("configuration"));
    const auto set = reinterpret_cast<TSet>(native->nativeResourceForIntegration("setConfiguration"));
    if (!get || !set)
        return false;
    bool given = false;
    double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    if (!given || factor <= 0)
        factor = 1;
    QJsonObject configuration = get(native);
    QJsonArray screens = configuration[QLatin1String("screens")].toArray();
    QJsonObject screen = screens.isEmpty() ? QJsonObject() : screens.first().toObject();
    screen[QLatin1String("width")] = qRound(logical.width() * factor);
    screen[QLatin1String("height")] = qRound(logical.height() * factor);
    if (screens.isEmpty())
        screens.append(screen);
    else
        screens[0] = screen;
    configuration[QLatin1String("screens")] = screens;
    set(configuration, native);
    QCoreApplication::processEvents(); // the screen's new geometry comes as an event
    return true;
}

// A screen on which the window has room at its designed place.
inline const QSize RoomyScreen(1920, 1200);
