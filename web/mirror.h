// The window's controls mirrored in the page for screen readers (the page's half:
// velmorant5-mirror.js): after each burst of changes the page is told what the
// controls are, where, and in what state, and what the owl has just said; a screen
// reader's press and focus there come back to the window. The names and the fields:
// web/bridge.json.
#pragma once

// Wakes Qt's accessibility, as a screen reader would, and starts telling the page.
void StartMirror();
