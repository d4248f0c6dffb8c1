// The settings and text file beside the program: settings head and screen texts.
#pragma once

// Reads the file whole and decodes the settings head, the key names and the texts up to the
// default attribute block. The title picture lines stay in ParseBuffer for the start-up to
// take with NextField. A missing file is created empty where that is possible. Failures only
// leave their number in LastError.
void LoadDataFile();

// Writes the settings head (the first 12 bytes) back in place, unless the program runs from
// drive A: or B:, or the file's head is damaged.
void SaveSettingsHead();
