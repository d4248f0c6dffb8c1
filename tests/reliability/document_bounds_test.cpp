// Documents without bounds: one that grows while the reader reads it, and a run-length bomb
// (the bytes 2, 255, 255 over and over, which would expand to gigabytes) opened, searched and
// left under a memory limit. The reader takes what the file held when it was opened, expands
// a line only as far as it needs, and the program ends through its exit sequence.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "tests/block/block_fixture.h"
#include "tests/reliability/probe_run.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/pc/machine.h"

using namespace zeb;

// A memory limit for this test program: while one is set, an allocation that would take the
// memory in use beyond it fails as it would under a limit of the system's (which the address
// sanitizer's own reservations leave no room for).
namespace {
std::atomic<std::int64_t> g_inUse{0};
std::atomic<std::int64_t> g_limit{-1};

void* Allocate(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  const auto taken = static_cast<std::int64_t>(malloc_usable_size(p));
  const std::int64_t limit = g_limit.load();
  if (limit >= 0 && g_inUse.load() + taken > limit) {
    std::free(p);
    throw std::bad_alloc();
  }
  g_inUse += taken;
  return p;
}

void Release(void* p) noexcept {
  if (p == nullptr) return;
  g_inUse -= static_cast<std::int64_t>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return operator new(size, std::nothrow);
}
void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Release(p);
}

namespace {

using block_test::FileSystemOverPosix;
using pc::keys::F;
using pc::keys::kAltX;
using pc::keys::kCtrlPgDn;
using pc::keys::kEsc;
using reliability::ProbeRun;
using reliability::ReaderCounter;
using reliability::ScreenRow;
using reliability::WriteBytes;
namespace fs = std::filesystem;

std::string Numbered(int from, int to) {
  std::string text;
  for (int k = from; k <= to; ++k) text += "Zeile " + std::to_string(k) + "\r\n";
  return text;
}

// The host's files, with a writer that keeps ahead of the reader: before every read of the
// document another 64 KB of lines is added to its end (up to 64 MB, so that a reader that
// follows the file comes to an end all the same).
class GrowingDocument final : public FileSystemOverPosix {
 public:
  explicit GrowingDocument(std::string path) : path_(std::move(path)) {}
  int Open(const std::string& p, pc::FileAccess access, bool create) override {
    const int handle = base.Open(p, access, create);
    if (p == path_) document_ = handle;
    return handle;
  }
  std::int64_t Read(int h, char* b, std::int64_t n) override {
    if (h == document_ && grown_ < (64 << 20)) {
      const std::string more = Numbered(1, 5000);
      std::ofstream(path_, std::ios::binary | std::ios::app) << more;
      grown_ += static_cast<std::int64_t>(more.size());
    }
    const std::int64_t got = base.Read(h, b, n);
    if (h == document_ && got > 0) {
      at_ += got;
      reach_ = std::max(reach_, at_);
    }
    return got;
  }
  std::int64_t Seek(int h, std::int64_t o) override {
    if (h == document_) at_ = o;
    return base.Seek(h, o);
  }
  void Close(int h) override {
    if (h == document_) document_ = -1;
    base.Close(h);
  }
  // How far into the document anything was read.
  std::int64_t reach() const { return reach_; }

 private:
  std::string path_;
  int document_ = -1;
  std::int64_t grown_ = 0;
  std::int64_t at_ = 0;
  std::int64_t reach_ = 0;
};

TEST(DocumentBounds, AGrowingDocumentIsReadAsFarAsItWentWhenOpened) {
  ProbeRun run;
  const std::string opened = Numbered(1, 100);
  WriteBytes(run.dir() / "HANDBUCH.TXT", opened);
  GrowingDocument files((run.dir() / "HANDBUCH.TXT").string());
  std::string counterAtEnd;
  run.host().Keys({F(1), kCtrlPgDn}).Then([&] { counterAtEnd = ReaderCounter(); });
  run.host().Keys({kEsc, kEsc, kAltX});
  EXPECT_TRUE(run.Start("", &files));
  EXPECT_EQ(counterAtEnd, "Satz: 0100/0100");
  EXPECT_EQ(files.reach(), static_cast<std::int64_t>(opened.size()));
}

TEST(DocumentBounds, ARunLengthBombUnderAMemoryLimitIsShownSearchedAndLeft) {
  ProbeRun run;
  std::string bomb = "Titel\r\n";
  for (int k = 0; k < 1000000; ++k) bomb += "\x02\xff\xff";
  WriteBytes(run.dir() / "HANDBUCH.TXT", bomb + "\r\nZiel\r\n");
  std::string firstPage, afterSearch;
  run.host().Key(F(1)).Then([&] { firstPage = ScreenRow(3); });
  // The search goes through the bomb to the line after it.
  run.host().Key(F(5)).Type("ziel").Key(kEsc).Then([&] { afterSearch = ReaderCounter(); });
  run.host().Keys({kCtrlPgDn, kEsc, kEsc, kAltX});
  g_limit = g_inUse.load() + (64 << 20);
  bool ended = false;
  try {
    ended = run.Start();
  } catch (const std::bad_alloc&) {
    ADD_FAILURE() << "an allocation failure ended the program";
  }
  g_limit = -1;
  EXPECT_TRUE(ended);
  EXPECT_EQ(firstPage, std::string(80, '\xff'));
  EXPECT_EQ(afterSearch, "Satz: 0003/0003");
}

// A long document shows its first page before its lines are counted: the count's places stay
// blank until its end is known, Ctrl+PgDn shows the last page at once with the line numbers
// blank, and the numbers are exact when they show.
TEST(DocumentBounds, ALongDocumentShowsItsCountOnceItsEndIsKnown) {
  ProbeRun run;
  WriteBytes(run.dir() / "HANDBUCH.TXT", Numbered(1, 400000));
  std::string whileCounting, firstRow, atEnd, lastRow, counted;
  run.host().Key(F(1)).Then([&] {
    whileCounting = ReaderCounter();
    firstRow = ScreenRow(2).substr(0, 7);
  });
  run.host().Key(kCtrlPgDn).Then([&] {
    atEnd = ReaderCounter();
    lastRow = ScreenRow(24).substr(0, 12);
  });
  run.host().Key(pc::keys::kUp).Then([&] { counted = ReaderCounter(); });
  run.host().Keys({kEsc, kEsc, kAltX});
  EXPECT_TRUE(run.Start());
  EXPECT_EQ(whileCounting, "Satz: 0001/    ");
  EXPECT_EQ(firstRow, "Zeile 1");
  EXPECT_EQ(atEnd, "Satz:     /    ");
  EXPECT_EQ(lastRow, "Zeile 400000");
  EXPECT_EQ(counted, "Satz: 9999/0000");
}

// A document that loses its second half while it is open keeps the lines it was counted
// with: the end and the count stay, the first page shows as it was, and the search goes
// through what is left to the question at the end.
TEST(DocumentBounds, ADocumentCutShortWhileOpenKeepsItsLines) {
  ProbeRun run;
  const std::string bytes = Numbered(1, 100000);
  WriteBytes(run.dir() / "HANDBUCH.TXT", bytes);
  std::string atEnd, atStart, startRow;
  run.host().Keys({F(1), kCtrlPgDn, pc::keys::kEnd}).Then([&] {
    fs::resize_file(run.dir() / "HANDBUCH.TXT", bytes.size() / 2);
  });
  run.host().Keys({pc::keys::kCtrlPgUp, kCtrlPgDn}).Then([&] { atEnd = ReaderCounter(); });
  run.host().Key(pc::keys::kCtrlPgUp).Then([&] {
    atStart = ReaderCounter();
    startRow = ScreenRow(2).substr(0, 8);
  });
  run.host().Key(F(5)).Type("nirgends").Keys({kEsc, kEsc, kEsc, kEsc, kAltX});
  EXPECT_TRUE(run.Start());
  EXPECT_EQ(atEnd, "Satz: 0000/0000");
  EXPECT_EQ(atStart, "Satz: 0001/0000");
  EXPECT_EQ(startRow, "Zeile 1 ");
}

// A document of one line of a tebibyte (a sparse file: zeros that take no room) shows its
// first page cut at the screen's edge, and the moves that would look for its end, the search
// and ESC each answer while the reader is still reading.
TEST(DocumentBounds, AHugeLineNeverHoldsTheReader) {
  ProbeRun run;
  const fs::path document = run.dir() / "HANDBUCH.TXT";
  WriteBytes(document, "");
  std::error_code error;
  fs::resize_file(document, std::uintmax_t{1} << 40, error);
  if (error) GTEST_SKIP() << "no sparse file of 1 TiB here: " << error.message();
  std::string firstRow, counter;
  run.host().Key(F(1)).Then([&] {
    firstRow = ScreenRow(2);
    counter = ReaderCounter();
  });
  run.host().Keys({pc::keys::kPgDn, pc::keys::kDown, kCtrlPgDn, F(5)}).Type("x").Keys({kEsc, kEsc});
  run.host().Keys({kEsc, kEsc, kAltX});
  EXPECT_TRUE(run.Start());
  EXPECT_EQ(firstRow, std::string(80, '\0'));
  EXPECT_EQ(counter, "Satz: 0001/    ");
  fs::remove(document);
}

}  // namespace
