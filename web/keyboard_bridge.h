// The device's keyboard for the window's boxes (the page's half: velmorant5-input.js):
// what the page asks before calling for the keyboard or sending it away, and the text
// it hands over when it arrives without key presses. The names: web/bridge.json.
#pragma once

class QApplication;

// Starts following taps and focus moves, for the page's questions.
void StartKeyboardBridge(QApplication& application);
