// The one way the program ends: settings head saved, line mode restored, screen cleared,
// identification line written.
#pragma once

void ExitSequence();

// Asked before an end the user chose (the quit item, Alt+X, Ctrl+Break): with edits no save
// has written, a question box; true to end.
bool ConfirmEnd();
