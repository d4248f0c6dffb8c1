// Bar item 3: position, width and colour of the window shadow.
#pragma once

// Runs the shadow pull-down until it is left. Each choice sets a shadow value and its byte of
// the working block together; windows opened afterwards and the preview show it.
void RunShadowMenu();
