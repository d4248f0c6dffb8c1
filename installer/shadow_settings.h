// Bar item 3: position, width and colour of the window shadow.
#pragma once

void RunShadowMenu();
