/*
 * Drives the parts of the emulated PC one at a time and compares what they report with fixed
 * values: text video, key queue, mouse, code page 437 conversions, key codes and the DOS view of
 * drive C:. Video, Keyboard and Mouse are built on their own, so a test plays both sides: the Host
 * calls feed the mouse as a host would, and the Take calls collect what has piled up and clear it.
 * The DOS test needs a whole HeadlessPc, whose config points at a temporary directory that the
 * fixture makes before the test and removes after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/pc/cp437.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace zeb::pc {

// Google Test finds this by argument-dependent lookup, so it must stand in the namespace of
// ScrollNote. In the unnamed namespace below it would not be found, and a failed comparison would
// show the note as raw bytes.
void PrintTo(const ScrollNote& note, std::ostream* os) {
  *os << (note.up ? "up " : "down ") << note.lines << " of rows " << note.top << ".." << note.bottom
      << ", columns " << note.left << ".." << note.right;
}

}  // namespace zeb::pc

namespace {

TEST(Video, WritesOutsideTheBufferAreDropped) {
  pc::Video video;
  // Each edge is passed by one step, and the last pair lies far beyond both. Column 80 of row 0
  // matters most: in a buffer laid out row by row it would land on column 0 of row 1 if only the
  // final index were checked.
  for (const auto& [row, col] : {std::pair{-1, 0}, {0, -1}, {50, 0}, {0, 80}, {1 << 20, 1 << 20}}) {
    video.Put(row, col, pc::Cell{'X', 0x1E});
  }
  for (int r = 0; r < pc::Video::kRows; ++r) {
    for (int c = 0; c < pc::Video::kCols; ++c) ASSERT_NE(video.At(r, c).ch, 'X');
  }
  // Reading outside the buffer is allowed too and gives a blank.
  EXPECT_EQ(video.At(-5, 99).ch, ' ');
}

TEST(Video, LineModesFollowTheAdapter) {
  struct Case {
    pc::Adapter adapter;
    int asked;
    int shown;
  };
  // Any count above 25 here selects the one taller mode the adapter has, not the nearest count: 28
  // on a VGA shows 50 lines, 50 on an EGA shows 43, and CGA and MDA stay at 25.
  for (const Case c : {Case{pc::Adapter::Vga, 28, 50},
                       {pc::Adapter::Vga, 25, 25},
                       {pc::Adapter::Vga, 43, 50},
                       {pc::Adapter::Ega, 50, 43},
                       {pc::Adapter::Ega, 25, 25},
                       {pc::Adapter::Cga, 50, 25},
                       {pc::Adapter::Mda, 43, 25}}) {
    pc::Video video(c.adapter, 25);
    video.SetLineMode(c.asked);
    EXPECT_EQ(video.rowsShown(), c.shown) << c.asked;
  }
  // 7 is the BIOS number of the monochrome text mode, 3 that of 80-column colour text.
  EXPECT_EQ(pc::Video(pc::Adapter::Mda).mode(), 7);
  EXPECT_EQ(pc::Video(pc::Adapter::Vga).mode(), 3);
}

TEST(Video, ScrollMovesTheRectangleAndClearsWhatIsLeft) {
  pc::Video video;
  // Rows 0 to 4 hold A to E. Up by 2 leaves C, D, E and two blank rows; down by 1 then gives a
  // blank row, C, D, E and a blank row. Freed rows take the attribute passed with the scroll,
  // hence 30h first and 40h after.
  for (int r = 0; r < 5; ++r) video.Put(r, 0, pc::Cell{static_cast<std::uint8_t>('A' + r), 7});
  video.ScrollUp(0, 0, 4, 0, 2, 0x30);
  EXPECT_EQ(video.At(0, 0).ch, 'C');
  EXPECT_EQ(video.At(2, 0).ch, 'E');
  EXPECT_EQ(video.At(3, 0), (pc::Cell{' ', 0x30}));
  video.ScrollDown(0, 0, 4, 0, 1, 0x40);
  EXPECT_EQ(video.At(0, 0), (pc::Cell{' ', 0x40}));
  EXPECT_EQ(video.At(1, 0).ch, 'C');
  video.ScrollUp(-10, -10, 99, 99, 0, 7);  // 0 lines clears, clipped to the buffer
  EXPECT_EQ(video.At(1, 0).ch, ' ');
}

// Scrolls of one rectangle in one direction add up to a single pending note. Where one note cannot
// tell what happened, there is none until TakeScroll has been called, even if the last scroll
// alone would have made a valid one.
TEST(Video, ScrollsAddUpToOneNoteUntilTheHostTakesIt) {
  using Note = std::optional<pc::ScrollNote>;
  const auto up = [](pc::Video& v, int top, int bottom, int lines) {
    v.ScrollUp(top, 0, bottom, 79, lines, 0x1E);
  };
  const auto down = [](pc::Video& v, int top, int bottom, int lines) {
    v.ScrollDown(top, 0, bottom, 79, lines, 0x1E);
  };
  struct Case {
    const char* what;
    std::function<void(pc::Video&)> scrolls;
    Note note;
  };
  // The rectangle of rows 1 to 23 is 23 lines high. Scrolled by 20 + 2 = 22 lines it still keeps
  // one old row, so a note remains; by 20 + 3 = 23 nothing old is left to move, and the note is
  // dropped. One up and one down do not cancel out either, because the row pushed off the top is
  // lost.
  const Case cases[] = {
      {"nothing", [](pc::Video&) {}, std::nullopt},
      {"one up", [&](pc::Video& v) { up(v, 1, 23, 1); }, pc::ScrollNote{1, 0, 23, 79, 1, true}},
      {"downs add up, writes between do not matter",
       [&](pc::Video& v) {
         down(v, 1, 23, 1);
         v.Put(1, 0, pc::Cell{'X', 0x1E});
         down(v, 1, 23, 2);
       },
       pc::ScrollNote{1, 0, 23, 79, 3, false}},
      {"part of the width, clipped to video memory",
       [](pc::Video& v) { v.ScrollUp(-3, 10, 60, 99, 2, 7); },
       pc::ScrollNote{0, 10, 49, 79, 2, true}},
      {"up to one line short of the height",
       [&](pc::Video& v) {
         up(v, 1, 23, 20);
         up(v, 1, 23, 2);
       },
       pc::ScrollNote{1, 0, 23, 79, 22, true}},
      {"scrolled out altogether",
       [&](pc::Video& v) {
         up(v, 1, 23, 20);
         up(v, 1, 23, 3);
       },
       std::nullopt},
      {"mixed directions",
       [&](pc::Video& v) {
         up(v, 1, 23, 1);
         down(v, 1, 23, 1);
       },
       std::nullopt},
      {"different rectangles",
       [&](pc::Video& v) {
         up(v, 1, 23, 1);
         up(v, 1, 22, 1);
       },
       std::nullopt},
      {"a clear with 0 lines, then a scroll",
       [&](pc::Video& v) {
         up(v, 1, 23, 0);
         up(v, 1, 23, 1);
       },
       std::nullopt},
      {"a clear by the whole height", [&](pc::Video& v) { down(v, 1, 23, 23); }, std::nullopt},
      {"a line-mode change",
       [&](pc::Video& v) {
         up(v, 1, 23, 1);
         v.SetLineMode(50);
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    pc::Video video;
    c.scrolls(video);
    EXPECT_EQ(video.TakeScroll(), c.note) << c.what;
    // Taken once; what comes after starts afresh.
    EXPECT_EQ(video.TakeScroll(), std::nullopt) << c.what;
    // Run after every case, also those that ended without a note: taking must clear the spoiled
    // state as well, or this plain scroll would go unreported.
    down(video, 2, 5, 1);
    EXPECT_EQ(video.TakeScroll(), (pc::ScrollNote{2, 0, 5, 79, 1, false})) << c.what;
  }
}

TEST(Keyboard, HoldsFifteenKeysAndDropsTheRest) {
  pc::Keyboard keyboard;
  // Pushes a to t; a to o fill the fifteen places and the last five are dropped, so the oldest
  // keys win. Popping a makes room for z, which comes out after the fourteen keys b to o.
  for (int i = 0; i < 20; ++i) keyboard.Push(pc::Key{static_cast<std::uint8_t>('a' + i), 0});
  EXPECT_EQ(keyboard.count(), 15);
  EXPECT_EQ(keyboard.Pop()->ch, 'a');
  EXPECT_TRUE(keyboard.Push(pc::Key{'z', 0}));
  for (int i = 0; i < 14; ++i) keyboard.Pop();
  EXPECT_EQ(keyboard.Pop()->ch, 'z');
  EXPECT_FALSE(keyboard.Pop());
}

TEST(Mouse, StaysInItsRangeAndKeepsAClickUntilTaken) {
  pc::Mouse mouse(true, 25);
  // Ranges are in mouse units, 8 to a text cell, so 8 to 80 means columns 1 to 10. The host
  // reports cells, and column 70 is pulled back to column 10.
  mouse.SetHorizontalRange(80, 8);  // swapped limits are taken the right way round
  mouse.SetVerticalRange(0, 0);
  mouse.HostMoveToCell(20, 70);
  EXPECT_EQ(mouse.col(), 10);
  EXPECT_EQ(mouse.row(), 0);
  mouse.HostMoveToCell(0, 4);
  // Pressed and released before the program looks: the button is no longer held, yet the press is
  // still handed out, once.
  mouse.HostLeft(true);
  mouse.HostLeft(false);
  EXPECT_FALSE(mouse.leftHeld());
  EXPECT_TRUE(mouse.TakeLeftPress());
  EXPECT_FALSE(mouse.TakeLeftPress());
}

// The range is rows 2 to 4 and columns 10 to 20 (0-based). A left press where the pointer
// cannot be would otherwise land on whatever lies at the edge it was pushed to.
TEST(Mouse, ALeftPressOutsideTheRangeIsDroppedTheRightButtonCountsAnywhere) {
  struct Case {
    int row, col;
    bool counts;
    int pointerRow, pointerCol;
  };
  // The limits 80 to 160 and 16 to 32, divided by 8, give the columns and rows named above. The
  // first three cases are two corners and a cell inside; the others miss by one cell on each side
  // or by far. The pointer is moved to the nearest allowed cell in either case, so its position
  // alone does not tell whether the press counted.
  const Case cases[] = {
      {2, 10, true, 2, 10},  {4, 20, true, 4, 20},   {3, 15, true, 3, 15},
      {1, 15, false, 2, 15}, {5, 15, false, 4, 15},  {3, 9, false, 3, 10},
      {3, 21, false, 3, 20}, {18, 49, false, 4, 20}, {-1, -1, false, 2, 10},
  };
  for (const Case& c : cases) {
    // A new mouse for each case, so that no press or pointer position carries over.
    pc::Mouse mouse(true, 25);
    mouse.SetHorizontalRange(80, 160);
    mouse.SetVerticalRange(16, 32);
    mouse.HostMoveToCell(c.row, c.col);
    EXPECT_EQ(mouse.row(), c.pointerRow) << c.row << "," << c.col;
    EXPECT_EQ(mouse.col(), c.pointerCol) << c.row << "," << c.col;
    mouse.HostLeft(true);
    EXPECT_EQ(mouse.leftHeld(), c.counts) << c.row << "," << c.col;
    mouse.HostLeft(false);
    EXPECT_EQ(mouse.TakeLeftPress(), c.counts) << c.row << "," << c.col;
    mouse.HostRight(true);
    mouse.HostRight(false);
    EXPECT_TRUE(mouse.TakeRightPress()) << c.row << "," << c.col;
  }
  // A cell the range reaches only in part can hold the pointer.
  pc::Mouse mouse(true, 25);
  // Column 10 covers units 80 to 87, and the range starts at 83 within it. The press must be
  // judged by the cell: comparing the cell's left edge, 80, with the limit would drop it. The
  // pointer itself is still held at 83.
  mouse.SetHorizontalRange(83, 100);
  mouse.HostMoveToCell(12, 10);
  mouse.HostLeft(true);
  EXPECT_TRUE(mouse.TakeLeftPress());
  EXPECT_EQ(mouse.x(), 83);
}

// The range decides only whether a press begins. Once begun, it stays held while the real pointer
// is dragged outside, and the release ends it wherever that happens; otherwise the button would
// seem stuck. The shown pointer keeps to row 0 but still follows the column.
TEST(Mouse, AReleaseOutsideTheRangeEndsAPressMadeInside) {
  pc::Mouse mouse(true, 25);
  mouse.SetVerticalRange(0, 0);
  mouse.HostMoveToCell(0, 30);
  mouse.HostLeft(true);
  mouse.HostMoveToCell(18, 49);  // dragged off the row
  EXPECT_TRUE(mouse.leftHeld());
  EXPECT_EQ(mouse.row(), 0);
  EXPECT_EQ(mouse.col(), 49);
  mouse.HostLeft(false);
  EXPECT_FALSE(mouse.leftHeld());
  EXPECT_TRUE(mouse.TakeLeftPress());
  mouse.HostLeft(true);  // pressed again out there
  EXPECT_FALSE(mouse.leftHeld());
  EXPECT_FALSE(mouse.TakeLeftPress());
}

// The real pointer stays where the host last saw it when the range changes, and is where the
// program puts it until the host reports it again.
TEST(Mouse, APressIsWhereTheRealPointerIs) {
  pc::Mouse mouse(true, 25);
  mouse.HostMoveToCell(10, 10);
  mouse.SetVerticalRange(0, 0);
  // The pointer is shown in row 0 now, but the real one is still in row 10, so this press is
  // outside the range.
  mouse.HostLeft(true);
  mouse.HostLeft(false);
  EXPECT_FALSE(mouse.TakeLeftPress());
  mouse.SetVerticalRange(0, 24 * 8);
  // Widening the range does not move the pointer; it goes to the real position, row 10, with the
  // next press.
  EXPECT_EQ(mouse.row(), 0);
  mouse.HostLeft(true);
  mouse.HostLeft(false);
  EXPECT_TRUE(mouse.TakeLeftPress());
  EXPECT_EQ(mouse.row(), 10);
  mouse.SetVerticalRange(0, 0);
  // A position set by the program replaces the one last seen from the host. Without that, the real
  // pointer would still count as being in row 10, and the press would be dropped.
  mouse.SetPosition(5 * 8, 0);
  mouse.HostLeft(true);
  EXPECT_TRUE(mouse.TakeLeftPress());
  EXPECT_EQ(mouse.col(), 5);
}

TEST(Cp437, GlyphsRoundTripThroughUnicode) {
  // The way back must give the same byte, which also proves that no two of these bytes share a
  // Unicode character. Bytes 0 and 255 are left out.
  for (int b = 1; b < 255; ++b) {
    const auto back = pc::UnicodeToCp437(pc::Cp437ToUnicode(static_cast<std::uint8_t>(b)));
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, b);
  }
  EXPECT_EQ(pc::Utf8ToCp437("Menü"), "Men\x81");
  EXPECT_EQ(pc::Cp437ToUtf8("\xc4\xb3"), "─│");
  // The umlauts change case within code page 437: 84h, 94h and 81h become 8Eh, 99h and 9Ah.
  EXPECT_EQ(pc::Cp437Upper("a\x84\x94\x81z"), "A\x8e\x99\x9aZ");
  // FFh gives one question mark and the cut-off pair E2h 82h another, so a broken sequence counts
  // once, not once per byte.
  EXPECT_EQ(pc::Utf8ToCp437("\xff\xe2\x82"), "??");  // broken UTF-8 never passes through raw
}

// The length tells a caller how many bytes to step over, also on failure. For E2h followed by x it
// is 1, so that the x is not swallowed. Incomplete means that the bytes so far are good and more
// may follow. The code is compared only for a whole character.
TEST(Cp437, DecodeUtf8TellsWholeCutOffAndBrokenCharacters) {
  using pc::Utf8Char;
  struct Case {
    const char* bytes;
    Utf8Char::Status status;
    char32_t code;
    std::size_t length;
  };
  for (const Case& c : {Case{"A", Utf8Char::kOk, 'A', 1},
                        {"\xc3\xa4x", Utf8Char::kOk, 0xE4, 2},
                        {"\xe2\x94\x80", Utf8Char::kOk, 0x2500, 3},
                        {"\xf0\x9f\x98\x80", Utf8Char::kOk, 0x1F600, 4},
                        {"\xe2\x94", Utf8Char::kIncomplete, 0, 2},
                        {"\xff", Utf8Char::kInvalid, 0, 1},
                        {"\x80", Utf8Char::kInvalid, 0, 1},
                        {"\xc0\x81", Utf8Char::kInvalid, 0, 1},          // overlong lead
                        {"\xe0\x81\x81", Utf8Char::kInvalid, 0, 3},      // overlong A
                        {"\xed\xa0\x80", Utf8Char::kInvalid, 0, 3},      // surrogate
                        {"\xf4\x90\x80\x80", Utf8Char::kInvalid, 0, 4},  // beyond U+10FFFF
                        {"\xe2x", Utf8Char::kInvalid, 0, 1}}) {
    const Utf8Char got = pc::DecodeUtf8(c.bytes);
    EXPECT_EQ(got.status, c.status) << c.bytes;
    EXPECT_EQ(got.length, c.length) << c.bytes;
    if (c.status == Utf8Char::kOk) {
      EXPECT_EQ(got.code, c.code) << c.bytes;
    }
  }
  EXPECT_EQ(pc::Cp437Lower("A\x8e\x99\x9aZ1"), "a\x84\x94\x81z1");
}

TEST(Keys, UsScanCodes) {
  // A key is its character and its scan code. Capital P has the scan code of the P key, 25, and a
  // function key has character 0.
  EXPECT_EQ(pc::keys::Typed('a'), (pc::Key{'a', 30}));
  EXPECT_EQ(pc::keys::Typed('P'), (pc::Key{'P', 25}));
  EXPECT_EQ(pc::keys::Alt('x'), pc::keys::kAltX);
  EXPECT_EQ(pc::keys::Typed('\\'), (pc::Key{'\\', 43}));
  EXPECT_EQ(pc::keys::F(1), (pc::Key{0, 59}));
}

// The menu system's key numbers and key bytes, as the PC and its data file know them.
TEST(Keys, KeyCodesAndBufferBytes) {
  namespace keys = pc::keys;
  // A key with a character has that as its code; one without has 1000 plus its scan code, so F1 is
  // 1000 + 59 = 1059. As bytes it is character, then scan code: 0 and 59, which is a semicolon.
  // The strings are built with an explicit length because they contain zero bytes.
  const struct {
    pc::Key key;
    int code;
    std::string bytes;
  } cases[] = {
      {keys::kEnter, 13, "\r\x1c"},
      {keys::Queued(keys::kEsc.ch), 27, std::string("\x1b\0", 2)},
      {keys::kShiftTab, 1015, std::string("\0\x0f", 2)},
      {keys::F(1), 1059, std::string("\0;", 2)},
      {keys::F(6), 1064, std::string("\0@", 2)},
      {keys::kHome, 1071, std::string("\0G", 2)},
      {keys::kUp, 1072, std::string("\0H", 2)},
      {keys::kLeft, 1075, std::string("\0K", 2)},
      {keys::kRight, 1077, std::string("\0M", 2)},
      {keys::kEnd, 1079, std::string("\0O", 2)},
      {keys::kDown, 1080, std::string("\0P", 2)},
      {keys::kCtrlPgDn, 1118, std::string("\0v", 2)},
      {keys::kCtrlPgUp, 1132, std::string("\0\x84", 2)},
      {keys::kAltX, 1045, std::string("\0-", 2)},
      {keys::kCtrlBreak, 1000, std::string(2, '\0')},
      {keys::Queued('P'), 'P', std::string("P\0", 2)},
  };
  std::string all;
  for (const auto& c : cases) {
    EXPECT_EQ(keys::KeyCodeOf(c.key), c.code) << c.code;
    EXPECT_EQ(keys::KeyBytes({c.key}), c.bytes) << c.code;
    all += c.bytes;
  }
  // A whole list must give the same bytes as its keys one by one, joined in order with nothing
  // between.
  EXPECT_EQ(keys::KeyBytes({keys::kEnter, keys::Queued(keys::kEsc.ch), keys::kShiftTab, keys::F(1),
                            keys::F(6), keys::kHome, keys::kUp, keys::kLeft, keys::kRight,
                            keys::kEnd, keys::kDown, keys::kCtrlPgDn, keys::kCtrlPgUp, keys::kAltX,
                            keys::kCtrlBreak, keys::Queued('P')}),
            all);
  EXPECT_EQ(keys::kCtrlY, (pc::Key{25, 21}));
}

class DosFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture do not share a directory.
    root_ = std::filesystem::temp_directory_path() /
            ("kal-dos-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run may have left behind.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Tools");
    // The unnamed stream closes at the end of the statement, so all five bytes are written before
    // a test opens the file.
    std::ofstream(root_ / "Tools" / "Prog.exe") << "hello";
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_;
};

TEST_F(DosFiles, DriveCIsTheHostFileSystemWithoutRegardToCase) {
  pc::MachineConfig config;
  config.currentHostDir = root_.string();
  config.exeHostPath = (root_ / "KALIDORO.EXE").string();
  host::HeadlessPc pc(config);
  auto& dos = pc.machine.dos;
  EXPECT_EQ(dos.CurrentDrive(), "C:");
  EXPECT_EQ("C:" + dos.CurrentDir(), dos.ToDosPath(root_.string()));
  EXPECT_EQ(dos.CurrentDir()[0], '\\');
  EXPECT_EQ(dos.ProgramPath().substr(0, 2), "C:");
  EXPECT_EQ(*dos.ToHostPath("TOOLS\\PROG.EXE"), (root_ / "Tools" / "Prog.exe").string());
  // Small drive letter, forward slashes and wrong case all at once; the result still carries the
  // names as they are spelled on disk.
  EXPECT_EQ(*dos.ToHostPath("c:" + dos.CurrentDir() + "/tools/prog.EXE"),
            (root_ / "Tools" / "Prog.exe").string());
  EXPECT_FALSE(dos.ToHostPath("A:\\PROG.EXE"));
  EXPECT_FALSE(dos.ToHostPath(""));
  // Open returns a handle of 0 or more, or a DOS error code made negative. A directory counts as
  // access denied, not as missing.
  EXPECT_EQ(dos.Open("D:\\X", pc::FileAccess::Read, false), -pc::kErrInvalidDrive);
  EXPECT_EQ(dos.Open("TOOLS", pc::FileAccess::Read, false), -pc::kErrAccessDenied);
  EXPECT_EQ(dos.Open("MISSING", pc::FileAccess::Read, false), -pc::kErrFileNotFound);

  const int handle = dos.Open("tools\\prog.exe", pc::FileAccess::Read, false);
  ASSERT_GE(handle, 0);
  char buffer[8] = {};
  EXPECT_EQ(dos.Size(handle), 5);
  EXPECT_EQ(dos.Seek(handle, 1), 1);
  // Eight bytes are asked for, but from offset 1 only four of the five are left; a short read is
  // no error.
  EXPECT_EQ(dos.Read(handle, buffer, 8), 4);
  EXPECT_EQ(std::string(buffer, 4), "ello");
  EXPECT_LT(dos.Write(handle, "x", 1), 0);  // opened for reading only
  dos.Close(handle);
  EXPECT_LT(dos.Read(handle, buffer, 1), 0);
}

}  // namespace
