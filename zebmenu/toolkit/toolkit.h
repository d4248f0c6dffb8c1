/// @file
/// The screen, keyboard, mouse and system toolkit the program is written against.
/// Rows and columns count from 1; colours are text attribute bytes; text goes straight into
/// video memory and the cursor stays where it is. Mouse calls do nothing without a driver.
/// Every write is clipped to video memory, whatever the arguments.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "zebmenu/pc/host_port.h"

namespace zeb {

// --- start and adapter ---------------------------------------------------------------
/// Once at start: forgets the toolkit state of an earlier run (mouse areas, last key, idle
/// hook), resets the mouse driver, hides the cursor and switches blinking off (bit 7 = bright
/// background).
void ToolkitInit();
/// Then: the mouse pointer free on the whole screen.
void WindowInit();
int ScreenRows();  ///< text rows shown (25 without EGA/VGA)
int VideoMode();   ///< BIOS video mode: 3, or 7 on a monochrome adapter
bool IsMono();     ///< the monochrome adapter
bool IsEGA();      ///< an EGA (a VGA answers IsVGA)
bool IsVGA();      ///< a VGA
/// EGA: 25 if lines <= 25, else 43; VGA: 25, else 50; older adapters: nothing. No blinking.
void SetScreenLines(int lines);
void SetBorderColour(int colour);  ///< BIOS video service 0Bh (0..15 only)

// --- output ---------------------------------------------------------------------------
/// Writes text (code page 437) from a cell on, in attr; what runs past the row's end or the
/// screen is cut. Rows and columns here are 1-based.
void PrintAt(int row, int col, std::string_view text, int attr);
void PrintCharsAt(int row, int col, std::string_view text);  ///< characters only
/// count characters of the screen from a cell on (blanks beyond it).
std::string ScreenText(int row, int col, int count);
/// Fills a rectangle with character ch in attr.
void FillBox(int row, int col, int height, int width, int ch, int attr);
void ColorBox(int row, int col, int height, int width, int attr);  ///< colours only
/// Outer size given. Styles: 0 or less blank, 1 single, 2 double, 3 double sides, 4 double
/// top and bottom, 5 blocks, 6 shaded, 7 underscores, 8 and 9 mixed (more is 9). attr 0 takes
/// the colour at the top-left cell. shadow 1 left, 2 right: attribute 7 (colours only), two
/// columns wide, one row down. clear != 0 blanks the inside.
void DrawFrame(int row, int col, int height, int width, int attr, int style, int shadow, int clear);
/// A copy of the rectangle (any part outside video memory is left out) that RestoreScreen
/// puts back at the row and column it is given.
std::string SaveScreen(int row, int col, int height, int width);
/// Puts a copy made by SaveScreen back with its top-left cell at row and col.
void RestoreScreen(int row, int col, std::string_view saved);
/// INT 10h scroll of a rectangle, rows top..bottom and columns left..right (1-based, inclusive).
/// lines 0 clears it; what comes in is blanks in attr.
void ScrollUp(int top, int left, int bottom, int right, int lines, int attr);
/// The same, downwards.
void ScrollDown(int top, int left, int bottom, int right, int lines, int attr);

// --- keyboard -------------------------------------------------------------------------
/// The key taken last from the buffer: its character code, or its scan code if that is 0.
int LastKey();
/// Empties the buffer, then queues up to 15 keys given as pairs of (character, scan code).
void PutKeys(std::string_view keys);
/// The next key from the buffer as the program names keys: one character, or character 0
/// followed by the scan code. Empty when none waits. Calls the idle hook first.
std::string ReadKeyNoWait();
bool KeyWaiting();  ///< calls the idle hook too
/// Takes the keys and clicks that have arrived into the buffer without waiting: for work that
/// reads no keys for a while but watches for one.
void PollInput();
/// Called every time the toolkit tests the keyboard (set it after ToolkitInit).
void SetIdleHook(void (*hook)());
/// Called by the line editor with every key it takes, before it acts on it (set it after
/// ToolkitInit); a hook that returns true has dealt with the key, and the editor goes on as if
/// it had not been typed. The menu system sets it so that the keys that end the program end it
/// from a text field too.
void SetEditKeyHook(bool (*hook)(std::string_view keyText));
/// Sleeps until input arrives or timeoutMicros passes (negative: no limit); the screen is
/// brought up to date first. This is how a waiting program uses no processor time.
void WaitForInput(std::int64_t timeoutMicros);

/// One-line editor. The field is as wide as the mask; "L" admits every printable character
/// and turns letters into capitals, "#" digits only, any other mask character every printable
/// character as it is. The text it opens with is proposed: the cursor starts behind it, and
/// the first character typed replaces it, unless an editing key came first. Left, Right,
/// Home, End, Backspace, Del and Ins (insert or overwrite; it starts inserting, and a full
/// field then takes nothing more) edit; Ctrl+Y empties the field; Enter, ESC, Up, Down, PgUp,
/// PgDn and the F-keys end it and LastKey tells which; other keys are ignored. Leading blanks
/// are dropped and the text comes back blank-padded to the mask's width. The cursor shows
/// while it edits.
void LineEdit(int row, int col, std::string_view mask, std::string& text, int attr);
/// What Tab does in a line editor given one (elsewhere Tab is ignored): it may change the text
/// (without the field's padding, at most width characters) and the cursor, a 0-based place in
/// it, and may open windows of its own while the editor waits.
using TabHandler = std::function<void(std::string& text, std::size_t& cursor, std::size_t width)>;
/// LineEdit as above, where Tab calls onTab.
void LineEdit(int row, int col, std::string_view mask, std::string& text, int attr,
              const TabHandler& onTab);
/// Whether a field's result keeps the blanks it starts with.
enum class LeadingBlanks { kDrop, kKeep };
/// LineEdit over count fields (0-based vectors); Up, Down, Enter, PgUp, PgDn and a click on a
/// field move between them, wrapping; only ESC ends. current is 1-based. The field being
/// edited shows in attr, the others in restingAttr; each field opens with its text proposed.
void EditFields(int count, int& current, const std::vector<int>& rows, const std::vector<int>& cols,
                const std::vector<std::string>& masks, std::vector<std::string>& texts, int attr,
                int restingAttr, LeadingBlanks leading);

// --- mouse ----------------------------------------------------------------------------
void MouseShow();       ///< The pointer shows (where there is a mouse).
void MouseHide();       ///< The pointer hides.
void MouseFullRange();  ///< The pointer may go anywhere on the screen.
/// -1 while held, pressed since the last look, or when the key just read came from a click:
/// a terminal often reports the release with the press, before the program looks.
int MouseLeftDown();
int MouseRightDown();     ///< -1 while held (or pressed since the last look)
int MouseRightPressed();  ///< -1 if pressed since the last look, held or not
/// The cell under the pointer; 0 and 0 without a driver.
void MousePos(int& row, int& col);
void MouseSetRange(int top, int left, int bottom, int right);  ///< cells, 1-based
void MouseSetPos(int row, int col);  ///< Puts the pointer on a cell, 1-based.
/// At most 50 areas; each produces its key (character code, scan code) when clicked.
void MouseAreaAdd(int row, int col, int height, int width, int charCode, int scanCode);
int MouseAreaCount();           ///< The areas there are.
void MouseAreaSetCount(int n);  ///< Keeps the first n areas and drops the rest.
/// Shows the pointer; -1 if a key waits or a left click hits one of the last n areas (then its
/// key is queued, repeating while the button is held); else 0. Where areas overlap, the one
/// registered first wins. A held button repeats after 0.5 s, then every 0.1 s.
int MousePoll(int n);
/// Queues Up or Down keysPerNotch times for every notch the wheel turned since the last look,
/// Down for a turn towards the user; notches the buffer has no room for yet wait for the next
/// call. With keysPerNotch 0 the turn is forgotten: where a wheel means nothing it does
/// nothing later either.
void MouseWheelKeys(int keysPerNotch);
/// The mouse areas and the pointer (its range, its place, whether it shows) as they are now,
/// to be put back when a box that came in between has gone, as a mouse driver saves and
/// restores its state for a program that lends it to another.
struct MouseState {
  /// A mouse area: its cells and the key it gives.
  struct Area {
    ///@{
    /// Its cells, 1-based and inclusive.
    std::int64_t top, left, bottom, right;
    ///@}
    ///@{
    /// The key a click gives.
    std::uint8_t charCode, scanCode;
    ///@}
  };
  std::vector<Area> areas;  ///< Every area, in the order they were added.
  ///@{
  /// The pointer's range and place, in mouse units.
  int minX = 0, maxX = 0, minY = 0, maxY = 0, x = 0, y = 0;
  ///@}
  bool shown = false;  ///< Whether the pointer shows.
};
MouseState SaveMouseState();                      ///< The state now.
void RestoreMouseState(const MouseState& state);  ///< Puts a saved state back.

// --- system ---------------------------------------------------------------------------
std::string CurrentDrive();  ///< "C:"
std::string CurrentDir();    ///< "\" + path
/// The program's own directory as a name the DOS view opens by its host bytes (final "/"):
/// append a file name to reach a file beside the program. Not for showing.
std::string ExeDirectory();
std::string DayName();          ///< German if DOS country 49, else English
std::string CommandLineTail();  ///< The command line after the program's name, code page 437.
/// Waits micros microseconds (less at a test tempo), the screen shown meanwhile.
void Pause(std::int64_t micros);
/// The speaker: a tone of hz for ticks timer ticks, during which nothing else happens.
void Sound(int hz, int ticks);
/// The first parallel printer: as many of the bytes as it takes within waitMicros (a busy
/// printer is waited for that long at most), or -1 when it failed.
std::int64_t PrinterWrite(std::string_view bytes, std::int64_t waitMicros);
/// Ends a print written whole: 1 printed, 0 not yet after waitMicros (ask again), -1 failed.
int PrinterEnd(std::int64_t waitMicros);
/// Gives the print up at once: what the printer has not taken is dropped.
void PrinterDrop();
/// The printer's name, and how its last print went.
pc::PrintOutcome LastPrint();
/// Shows the screen as it is now, for work that takes a while without reading keys.
void ShowScreenNow();
/// Writes a line to the console at the cursor in attr, as the program's last words: it shows
/// in video memory and stays on the user's screen after the end.
void ConsoleWriteLine(std::string_view text, int attr);
/// Puts the console cursor (where ConsoleWriteLine writes) on a cell, leaving it hidden or shown.
void ConsoleCursorTo(int row, int col);

}  // namespace zeb
