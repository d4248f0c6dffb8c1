// The search words, their entry (F5) and the search for the next line that holds one (F6).
#pragma once

#include <string>
#include <string_view>

// Capitals as the search compares them: a-z and the accented small letters that have a
// capital in the code page.
void ToSearchCapitals(std::string& text);
// The search-word entry; the page is redrawn and the search runs at once after it.
void EnterSearchWords();
// From the line after the current one to the end of the document; there it asks whether to
// go on in the next document.
void SearchOn();
