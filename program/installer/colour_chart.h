// The chart of all 256 text attributes, to pick a colour for a level.
#pragma once

// Opens centred on the screen with the element's code now marked, and writes the code picked
// (a click on the chart, or a number in its entry box, which Enter opens with the marked code
// proposed; the arrows, Home, End, PgUp and PgDn move the mark) as element element of level
// menu item levelItem; ESC, a blank entry and a code outside 0 to 255 write nothing. Its
// window is closed again when it returns.
void ColourChart(int levelItem, int element);
