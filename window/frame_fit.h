// Fitting the window's frame to the screen: in logical pixels, then in the window
// system's own, which a fractional scale rounds.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window wants `frame` (outer rectangle) on a screen whose free area is
// `available`: `frame` itself when it fits; otherwise shrunk to at most the free
// area's size and moved the least that puts it wholly inside.
QRect FitOnScreen(const QRect& frame, const QRect& available);

// The client area `client` at `topLeft` (logical pixels), given back the native pixels
// by which its frame (`margins`, native) would overhang the screen's free area
// (`available`, native) at `scale` native pixels per logical one: at a fractional scale
// the window system rounds the window to its own pixels and adds a frame measured in
// them, so a window fitted to the screen may overhang it by a pixel.
QSize ClientWithinNativeScreen(QSize client, QPoint topLeft, qreal scale, const QMargins& margins,
                               const QRect& available);
