// The ten frame styles drawn as samples, to pick one for a level.
#pragma once

// Opens below the element menu's frame-style entry (the element menu is the current window)
// and writes the style picked as the frame style of level menu item levelItem; ESC writes
// nothing. Its window is closed again when it returns.
void FramePicker(int levelItem);
