// The one way the program ends: settings head saved, line mode restored, screen cleared,
// identification line written.
#pragma once

void ExitSequence();
