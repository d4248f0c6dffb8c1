// The document on the first parallel printer (F4).
#pragma once

// Asks first; prints every line as 80 characters and a line end, then a form feed and a
// line end. A printer that fails ends the print; LastError tells why.
void PrintDocument();
