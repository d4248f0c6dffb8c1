// From the program's entry to the first cycle of the main loop.
#pragma once

void StartUp();

// The notice at the right end of the status line and of the identification line at exit.
inline constexpr const char* kNoticeText = "Freeware (c) 2026 ZEB-Software";
