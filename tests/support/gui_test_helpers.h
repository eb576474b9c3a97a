#pragma once

#include <QString>

namespace tarvex::test {

// What a modal message box showed before it was answered.
struct SeenMessageBox
{
    bool shown = false;
    QString title;
    QString text;
};

// Arranges for the next modal message box to be read into *seen and closed with its OK button.
// Call it right before the action that opens the box; the box is answered from the event loop
// that the box itself runs.
void answerNextMessageBox(SeenMessageBox *seen);

} // namespace tarvex::test
