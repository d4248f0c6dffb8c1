// A name of any bytes on a real file system, beside names code page 437 shows the same way
// (and one that differs only in case): every way the program reaches a file by it leads to
// that very file. The command line names it as Linux does; the program started in it finds
// its own files there; the prompt's start path, kept, is it; and typed, where the line editor
// can type it, it is that file or, where several fit without regard to case, none.
//
// Input: one byte choosing which look-alikes are made, then the name (bytes "/" and 0, which
// no name can hold, are left out).
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/host/posix/posix_file_system.h"
#include "zebmenu/pc/cp437.h"
#include "zebmenu/pc/dos.h"

namespace {

namespace fs = std::filesystem;
using fuzz::Require;
using namespace zeb;

constexpr std::size_t kNameMost = 255;

// The scratch directory of this process, removed at its end (kept alive until then: the
// removal runs among the exit handlers).
const std::string& Scratch() {
  static const std::string* const dir = [] {
    std::string pattern = (fs::temp_directory_path() / "kal-names-fuzz-XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr, "a scratch directory");
    auto* made = new std::string(pattern);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(Scratch(), ignored);
    });
    return made;
  }();
  return *dir;
}

// A directory holding DEMO.EXE, whose bytes are the directory's name; false where the file
// system takes no such name.
bool MakeDir(const std::string& parent, const std::string& name) {
  if (name.empty() || name.size() > kNameMost || name == "." || name == "..") return false;
  const std::string path = parent + "/" + name;
  if (::mkdir(path.c_str(), 0755) != 0) return false;
  std::ofstream(path + "/DEMO.EXE", std::ios::binary) << name;
  return true;
}

// What the DOS view opens for a name: the file's bytes, or the error.
std::string Opened(pc::Dos& dos, const std::string& name) {
  const int handle = dos.Open(name, pc::FileAccess::Read, false);
  if (handle < 0) return "error " + std::to_string(-handle);
  std::string text(kNameMost + 1, '\0');
  const std::int64_t got = dos.Read(handle, text.data(), static_cast<std::int64_t>(text.size()));
  dos.Close(handle);
  text.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return text;
}

// A name of code page 437 bytes the line editor's "L" field lets a user type as one component
// of a path relative to the start directory: no separator, no drive, not "." or "..".
bool Typeable(const std::string& shown) {
  if (shown.empty() || shown.front() == ' ') return false;  // leading blanks go
  if ((shown.size() >= 2 && shown[1] == ':') || shown == "." || shown == "..") return false;
  for (const char c : shown) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b < 32 || b == 127 || b == 255 || c == '\\' || c == '/') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const std::uint8_t choice = in.Byte();
  std::string name;
  for (const char c : in.Rest()) {
    if (c != '/' && c != '\0') name += c;
  }
  static unsigned runs = 0;
  const std::string top = Scratch() + "/" + std::to_string(++runs);
  Require(::mkdir(top.c_str(), 0755) == 0, "a fresh directory for the run");
  if (!MakeDir(top, name)) {
    fs::remove_all(top);
    return 0;
  }

  // Look-alikes: what the shown form names itself, the shown form with every "?" a character
  // code page 437 lacks too, and the name in small letters.
  const std::string shown = pc::Utf8ToCp437(name);
  std::string lossy;
  for (const char c : shown)
    lossy += c == '?' ? std::string("下") : pc::Cp437ToUtf8(std::string(1, c));
  const std::string typed = pc::Cp437Upper(shown);  // what the line editor stores
  const std::string lower = pc::Cp437ToUtf8(pc::Cp437Lower(shown));
  const std::vector<std::string> alikes = {pc::Cp437ToUtf8(shown), lossy, lower};
  for (std::size_t i = 0; i < alikes.size(); ++i) {
    const std::string& alike = alikes[i];
    if ((choice >> i & 1) == 0 || alike == name) continue;
    // Typed in capitals, the exact one of that spelling is what the user typed.
    if (alike == pc::Cp437ToUtf8(typed)) continue;
    MakeDir(top, alike);
  }

  host::HeadlessHost host;
  host::PosixFileSystem files;

  {
    // The command line, from the directory above it and by its full path.
    pc::Dos dos(files, host, top + "/KALIDORO.EXE", top, 49);
    Require(Opened(dos, dos.HostName(name + "/DEMO.EXE")) == name,
            "a name on the command line is that file");
    Require(Opened(dos, dos.HostName(top + "/" + name + "/DEMO.EXE")) == name,
            "a full path on the command line is that file");

    // Typed into the prompt: the file, or none where the capitals fit several.
    if (Typeable(shown) && pc::Cp437ToUtf8(shown) == name) {
      const std::string result = Opened(dos, typed + "\\DEMO.EXE");
      const std::string several = "error " + std::to_string(pc::kErrAmbiguousName);
      Require(result == name || (typed != shown && result == several),
              "a typed name is the file it shows, or one of several said to be so");
    }
  }
  {
    // Started in it, with the program in it: the start path kept, and the program's own files.
    const std::string dir = top + "/" + name;
    pc::Dos dos(files, host, dir + "/KALIDORO.EXE", dir, 49);
    const std::string kept = dos.CurrentDrive() + dos.CurrentDir() + "\\DEMO.EXE";
    Require(Opened(dos, kept) == name, "the start path kept is the start directory");
    Require(Opened(dos, "DEMO.EXE") == name, "a name without a directory is in the start one");
    Require(Opened(dos, dos.ProgramDirectory() + "DEMO.EXE") == name,
            "the program's own files are beside it");
  }
  fs::remove_all(top);
  return 0;
}
