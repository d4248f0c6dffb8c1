// The strip in rows 16 to 23 that shows the working block: a sample bar in the colours of
// level 0 and one sample menu for each of the menu levels 1 to 4.
#pragma once

// Draws on the whole screen whatever window is current; afterwards the window at the top of
// the stack is current again.
void DrawPreview();
