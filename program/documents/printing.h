// The document on the first parallel printer (F4).
#pragma once

// Asks first; prints every line as 80 characters and a line end, then a form feed and a
// line end. ESC ends the print after the line being printed (within a second, however slow
// the printer); other keys typed meanwhile are dropped. A printer that fails, or takes
// nothing for 10 seconds, ends the print; LastError tells why.
void PrintDocument();
