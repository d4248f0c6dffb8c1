// The document on the first parallel printer (F4).
#pragma once

#include <string>

// Asks first; prints every line as 80 characters and a line end, then a form feed and a
// line end. ESC ends the print at once, however slow the printer: what it has not taken is
// dropped. Other keys typed meanwhile are dropped too. A printer that fails, takes nothing
// for 10 seconds, or a command that ends badly, opens the warning box with the reason, and
// LastError is set. A print that went whole into a plain file gives the line that says
// where ("gedruckt in LPT1.PRN"); every other end gives nothing to say.
std::string PrintDocument();
