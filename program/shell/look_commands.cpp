#include "shell/look_commands.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "installer/block_file.h"
#include "installer/built_in_block.h"
#include "installer/look_file.h"
#include "shell/data_file.h"
#include "shell/identity.h"
#include "state/program_state.h"
#include "zebmenu/pc/cp437.h"
#include "zebmenu/pc/machine.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/working_block.h"

using namespace zeb;

namespace {

constexpr std::string_view kUsage =
    "Aufruf: kalidoro --show PROGRAMM\n"
    "        kalidoro --apply LOOKDATEI|- PROGRAMM...\n"
    "        kalidoro --copy VON PROGRAMM...\n";

// Errors of one look file shown; the rest are counted.
constexpr std::size_t kErrorsShown = 10;

// Longest name from the command line repeated in a message.
constexpr std::size_t kNameMost = 200;

// Why a file could not be read, in words.
std::string Reason(int error) {
  switch (error) {
    case pc::kErrFileNotFound:
    case pc::kErrPathNotFound:
      return "die Datei ist nicht da";
    case pc::kErrAccessDenied:
      return "Zugriff verweigert";
    case pc::kErrTooManyOpenFiles:
      return "zu viele offene Dateien";
    default:
      return "Lesefehler";
  }
}

// A program named on the command line: the name the DOS view takes by its bytes, as the
// kernel means it, and the name messages give it.
struct Target {
  std::string file;
  std::string shown;  // UTF-8
};

// ".EXE" goes on as the installer puts it on, unless the name as given is a file or already
// has an extension; a directory named so keeps its name when there is no program beside it,
// so that the message says what it is.
Target TargetOf(std::string_view argument) {
  auto& dos = pc::M().dos;
  Target target{dos.HostName(argument), ShownText(argument, kNameMost)};
  const pc::FileKind kind = target.file.empty() ? pc::FileKind::Regular : dos.KindOf(target.file);
  if (kind == pc::FileKind::Regular) return target;
  const std::size_t slash = argument.rfind('/');
  const std::size_t base = slash == std::string_view::npos ? 0 : slash + 1;
  if (argument.find('.', base) != std::string_view::npos) return target;
  if (kind != pc::FileKind::Missing && dos.KindOf(target.file + ".EXE") == pc::FileKind::Missing) {
    return target;
  }
  target.file += ".EXE";
  target.shown += ".EXE";
  return target;
}

// A name the program made for a file of its own, as a message shows it.
std::string ShownFileName(std::string_view name) {
  const std::optional<std::string_view> host = pc::Dos::HostPathOf(name);
  return host ? ShownText(*host, kNameMost) : pc::Cp437ToUtf8(name);
}

// The block a load would give, and what the look file says of it.
struct Loaded {
  std::string block;
  std::string note;  // UTF-8, empty for a block taken as it stands
};

class LookCommand {
 public:
  LookCommand(const std::optional<std::string>& streamed, int streamError)
      : streamed_(streamed), streamError_(streamError) {}

  CommandRun Run(const std::vector<std::string_view>& args) {
    const std::string_view command = args.empty() ? std::string_view() : args[0];
    if (command == "--show" && args.size() == 2) {
      if (const std::optional<std::string> text = ShowText(TargetOf(args[1]))) run_.out = *text;
    } else if (command == "--apply" && args.size() >= 3) {
      if (const std::optional<std::string> text = LookFileText(args[1])) {
        Apply(*text, args[1] == "-" ? "Standardeingabe" : ShownText(args[1], kNameMost),
              {args.begin() + 2, args.end()});
      }
    } else if (command == "--copy" && args.size() >= 3) {
      if (const std::optional<std::string> text = ShowText(TargetOf(args[1]))) {
        Apply(*text, ShownText(args[1], kNameMost), {args.begin() + 2, args.end()});
      }
    } else {
      Fail(std::string(kUsage.substr(0, kUsage.size() - 1)));
    }
    return run_;
  }

 private:
  void Fail(const std::string& line) {
    run_.err += line + "\n";
    run_.status = 1;
  }

  std::string DataFileName() const { return S.ProgramDir + S.ProgramName + ".ZEB"; }

  // The default block of the data file, read at the first need; nothing when the file has no
  // whole, configured one.
  const std::string* Defaults() {
    if (!defaultsRead_) {
      defaultsRead_ = true;
      // Only read: a command that shows or applies a look makes no data file.
      if (pc::M().dos.KindOf(DataFileName()) == pc::FileKind::Regular) LoadDataFile();
    }
    if (S.DefaultBlock.size() < static_cast<std::size_t>(kBlockSize) ||
        BlockUnconfigured(S.DefaultBlock)) {
      return nullptr;
    }
    return &S.DefaultBlock;
  }

  // The program's block as a load takes it (read): one never configured gives way to the
  // default block, one cut short by the end of the file gets the default's values for what
  // it lacks. The marker stays the program's own. A look that sets every field needs no
  // defaults. Failures are reported.
  std::optional<Loaded> LoadedBlock(const Target& target, const LoadResult& read,
                                    bool wholeLook = false) {
    switch (read.kind) {
      case LoadKind::Loaded:
        break;
      case LoadKind::NoName:
      case LoadKind::NotFound:
        Fail(NotFound(target));
        return std::nullopt;
      case LoadKind::NotAFile:
        Fail("Das Programm [" + target.shown + "] ist keine Datei !!!");
        return std::nullopt;
      case LoadKind::Unreadable:
        Fail("Das Programm [" + target.shown + "] ließ sich nicht lesen (" + Reason(read.error) +
             ").");
        return std::nullopt;
      case LoadKind::NoBlock:
        Fail(NoBlock(target));
        return std::nullopt;
    }
    Loaded loaded{read.block, {}};
    const bool unconfigured = BlockUnconfigured(read.block);
    if (!unconfigured && read.block.size() == static_cast<std::size_t>(kBlockSize)) {
      return loaded;
    }
    if (wholeLook) {
      loaded.block.resize(kBlockSize, '@');
      return loaded;
    }
    const std::string* defaults = Defaults();
    if (defaults == nullptr) {
      Fail("Das Programm [" + target.shown + "]: " +
           (unconfigured ? std::string("noch nicht eingestellt")
                         : "der Block ist am Ende der Datei abgeschnitten") +
           ", und " + ShownFileName(DataFileName()) + " hat keine Vorgaben dafür.");
      return std::nullopt;
    }
    const std::size_t kept = unconfigured ? kMarkerLength : read.block.size();
    loaded.block = read.block.substr(0, kept) + defaults->substr(kept, kBlockSize - kept);
    loaded.note = unconfigured
                      ? "noch nicht eingestellt: das sind die Vorgaben, die ein Laden ergibt"
                      : "der Block ist abgeschnitten: nach " + std::to_string(kept) +
                            " Bytes stehen die Vorgaben, die ein Laden ergibt";
    return loaded;
  }

  std::optional<std::string> ShowText(const Target& target) {
    const std::optional<Loaded> loaded =
        LoadedBlock(target, LoadBlockFrom(target.file, S.ProgramName));
    if (!loaded) return std::nullopt;
    return LookText(loaded->block, pc::Cp437ToUtf8(S.ProgramName), loaded->note);
  }

  // The look file's text, from standard input for "-", as the caller read it for a stream;
  // failures are reported.
  std::optional<std::string> LookFileText(std::string_view argument) {
    const bool input = argument == "-";
    if (!input && !streamed_ && streamError_ == 0) return ReadLookFile(argument);
    const std::string shown = input ? std::string("Die Standardeingabe")
                                    : "Die Look-Datei [" + ShownText(argument, kNameMost) + "]";
    if (!streamed_) {
      Fail(shown + " ließ sich nicht lesen" +
           (streamError_ == 0 ? std::string() : " (" + Reason(streamError_) + ")") + ".");
      return std::nullopt;
    }
    if (streamed_->size() > kLookFileMost) {
      Fail(TooLarge(shown));
      return std::nullopt;
    }
    return streamed_;
  }

  std::optional<std::string> ReadLookFile(std::string_view argument) {
    auto& dos = pc::M().dos;
    const std::string name = dos.HostName(argument);
    const std::string shown = "Die Look-Datei [" + ShownText(argument, kNameMost) + "]";
    if (name.empty() || dos.KindOf(name) == pc::FileKind::Missing) {
      Fail(shown + " wurde nicht gefunden !!!");
      return std::nullopt;
    }
    const int handle = dos.Open(name, pc::FileAccess::Read, false);
    if (handle < 0) {
      Fail(shown + " ließ sich nicht lesen (" + Reason(-handle) + ").");
      return std::nullopt;
    }
    std::string text;
    const std::int64_t size = dos.Size(handle);
    std::int64_t got = size;
    if (size >= 0 && size <= static_cast<std::int64_t>(kLookFileMost)) {
      text.resize(static_cast<std::size_t>(size));
      got = dos.Read(handle, text.data(), size);
    }
    dos.Close(handle);
    if (size > static_cast<std::int64_t>(kLookFileMost)) {
      Fail(TooLarge(shown));
      return std::nullopt;
    }
    if (got != size) {
      // A file that shrank while it was read reads short without an error of its own.
      Fail(shown + " ließ sich nicht lesen (" +
           Reason(got < 0 ? static_cast<int>(-got) : pc::kErrFileNotFound) + ").");
      return std::nullopt;
    }
    return text;
  }

  static std::string TooLarge(const std::string& what) {
    return what + " ist zu groß für eine Look-Datei (mehr als 1 MiB).";
  }

  void Apply(const std::string& text, const std::string& source,
             const std::vector<std::string_view>& programs) {
    const LookReading reading = ReadLook(text);
    if (!reading.errors.empty()) {
      const std::size_t shown = std::min(reading.errors.size(), kErrorsShown);
      for (std::size_t i = 0; i < shown; ++i) {
        Fail(source + ", Zeile " + std::to_string(reading.errors[i].line) + ": " +
             reading.errors[i].text);
      }
      if (reading.errors.size() > shown) {
        Fail("… und " + std::to_string(reading.errors.size() - shown) + " weitere Fehler");
      }
      Fail("Die Look-Datei hat Fehler: kein Programm wurde geändert.");
      return;
    }
    const bool whole = std::all_of(reading.look.fields.begin(), reading.look.fields.end(),
                                   [](const auto& field) { return field.has_value(); });
    for (const std::string_view program : programs) {
      const Target target = TargetOf(program);
      // Read once, and held from that read to the write: a save made meanwhile by another
      // program waits, and is neither lost nor overwritten with what was read before it.
      BlockUpdate update(target.file, S.ProgramName);
      const std::optional<Loaded> loaded = LoadedBlock(target, update.loaded(), whole);
      if (!loaded) continue;
      const SaveResult saved = update.Save(AppliedLook(reading.look, loaded->block));
      switch (saved.kind) {
        case SaveKind::Saved:
          break;
        case SaveKind::NoName:
        case SaveKind::NotFound:
          Fail(NotFound(target));
          break;
        case SaveKind::NoBlock:
          Fail(NoBlock(target));
          break;
        default:
          // The same words as the full-screen program's box.
          Fail("Das Programm [" + target.shown +
               "]: die Menüattribute wurden nicht gespeichert, es " +
               pc::Cp437ToUtf8(SaveFailureReason(saved.kind)));
          break;
      }
    }
  }

  static std::string NotFound(const Target& target) {
    return "Das Programm [" + target.shown + "] wurde nicht gefunden !!!";
  }
  static std::string NoBlock(const Target& target) {
    return "Das Programm [" + target.shown + "]: Keine Menüattributliste gefunden !!!";
  }

  const std::optional<std::string>& streamed_;
  int streamError_;
  CommandRun run_;
  bool defaultsRead_ = false;
};

}  // namespace

bool IsLookCommand(int argc, const char* const* argv) {
  if (argc < 2) return false;
  const std::string_view command = argv[1];
  return command == "--show" || command == "--apply" || command == "--copy";
}

const char* LookFileName(int argc, const char* const* argv) {
  return argc >= 3 && std::string_view(argv[1]) == "--apply" ? argv[2] : nullptr;
}

CommandRun RunLookCommand(int argc, const char* const* argv,
                          const std::optional<std::string>& streamed, int streamError) {
  ResetProgramState();
  // The program's own name is its block's marker, the marker every target's block has.
  zeb::Ui.WorkingBlock = OwnStoredBlock();
  SetIdentityFromBlock();
  S.ProgramDir = ExeDirectory();
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  CommandRun run = LookCommand(streamed, streamError).Run(args);
  ResetProgramState();
  return run;
}
