/// @file
/// The start of a program built on the menu system.
#pragma once

namespace zeb {

/// Prepares the toolkit, the window stack and the screen: the command line's switches read
/// ("/M" and a monochrome adapter give the monochrome set), ScreenLines from the screen, and
/// stack level 0 covering it. The program then takes its block (UseStoredBlock) and its line
/// mode before it draws.
void StartMenuSystem();

}  // namespace zeb
