// The settings and text file beside the program: settings head and screen texts.
#pragma once

// Reads the file whole and decodes the settings head, the key names and the texts up to the
// default attribute block. The title picture lines stay in ParseBuffer for the start-up to
// take with NextField. A stored line count the adapter cannot show is read as the line mode
// it takes for it. A missing file is created empty where that is possible, never through a
// symbolic link. Failures only leave their number in LastError.
void LoadDataFile();

// Writes the settings head (the first 12 bytes) back in place, unless the program runs from
// drive A: or B:, the file begins neither like a head nor with the head read at the start (a
// damaged head read then is healed), or it is reached through a link that leads out of the
// program directory. A value the head cannot hold is stored as the nearest one it can.
void SaveSettingsHead();
