#include "application.h"

#include "accessibility.h"
#include "caret_rest.h"
#include "look.h"

#include <QApplication>

namespace {

TCaretRest* TheCaretRest = nullptr;

} // namespace

void SetUpApplication() {
    if (TheCaretRest)
        return;
    InstallAccessibleRoles();
    QApplication::setFont(WindowFont());
    // Nothing on screen moves while the pupil does nothing: the program's style is the
    // platform's, with buttons that stay still.
    QStyle* platform = QApplication::style();
    platform->setParent(nullptr); // the still style owns it from now on
    QApplication::setStyle(new TStillButtonStyle(platform));
    // The caret rests after ten seconds without input.
    TheCaretRest = new TCaretRest(std::chrono::seconds(10), QApplication::instance());
}

TCaretRest* CaretRest() {
    return TheCaretRest;
}
