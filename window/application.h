// The application's set-up, which every entry point (the desktop's, the browser's, the
// tests') makes before the window: its look, a caret that rests, and what screen
// readers are told of the window's own widgets.
#pragma once

#include "caret_rest.h"

// Sets up the application (a QApplication must exist): the window's font as the
// program's, the still button style over the platform's, the caret's rest after ten
// seconds, and the accessible interfaces of the window's own widgets. Idempotent.
void SetUpApplication();

// The caret's rest set up by SetUpApplication; null before.
TCaretRest* CaretRest();
