// Whether the working block holds edits that no save has written into a program yet.
#pragma once

// The working block as it is now holds no unsaved edits: after the start, a load or a save.
void SettleWorkingBlock();
// The working block differs from what the last start, load or save left.
bool HasUnsavedEdits();
