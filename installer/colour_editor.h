// Bar item 2: frame styles and colours of the menu levels.
#pragma once

void RunLevelMenu();
