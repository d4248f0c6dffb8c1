// The chart of all 256 text attributes, to pick a colour for a level.
#pragma once

// Opens centred on the screen and writes the code picked (a click on the chart, or a number
// typed into its entry box) as element element of level menu item levelItem; ESC, a blank
// entry and a code outside 0 to 255 write nothing. Its window is closed again when it returns.
void ColourChart(int levelItem, int element);
