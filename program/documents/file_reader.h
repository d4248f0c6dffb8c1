// The file reader: a documentation file full-screen with a cursor bar, until ESC.
#pragma once

#include <string_view>

// Shows the file at path (a DOS path), titled with MenuChoice. A file that does not open
// leaves at once, with nothing drawn.
void FileReader(std::string_view path);
