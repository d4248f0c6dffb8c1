/*
 * Answers the command lines that need no screen: help, version and unknown long options.
 * CommandAnswer returns the texts and the exit status for its caller to write out; an empty result
 * means that the start goes on.
 */
#include "shell/command_options.h"

#include <string>
#include <string_view>

#include "installer/built_in_block.h"
#include "shell/identity.h"
#include "zebmenu/ui/working_block.h"

using namespace zeb;

namespace {

constexpr std::string_view kUsage =
    "Aufruf: kalidoro [/M] [/25|/43|/50] [/F] [/X] [/B]\n"
    "        kalidoro --show PROGRAMM\n"
    "        kalidoro --apply LOOKDATEI|- PROGRAMM...\n"
    "        kalidoro --copy VON PROGRAMM...\n"
    "        kalidoro -h|--help | -V|--version\n"
    "\n"
    "Stellt Rahmen, Farben und Schatten der Menüs und Fenster von Programmen mit\n"
    "dem ZEB-Menüsystem ein und schreibt sie in deren Programmdatei.\n"
    "\n"
    "  /M           Schwarzweiß-Farben\n"
    "  /25 /43 /50  25 Zeilen, 43 (EGA) oder 50 (VGA)\n"
    "  /F           ohne den Menüpunkt FEIERABEND\n"
    "  /X           Alt+X beendet das Programm nicht\n"
    "  /B           Strg+C beendet das Programm nicht\n"
    "  --show       die Menüattribute eines Programms als Look-Datei ausgeben\n"
    "  --apply      eine Look-Datei (- liest die Standardeingabe) in Programme\n"
    "               schreiben\n"
    "  --copy       die Menüattribute eines Programms in andere schreiben\n"
    "  -h, -?, --help  diese Hilfe\n"
    "  -V, --version   die Kennung des Programms\n"
    "\n"
    "Umgebung: KAL_HOST (terminal oder window: im Terminal oder in einem Fenster),\n"
    "KAL_ADAPTER (vga, ega, cga, mono), KAL_PRINTER (Datei oder Gerät für LPT1,\n"
    "oder |Befehl),\n"
    "KAL_TEST_TEMPO (nur für Tests: Warteboxen und Töne 1- bis 100-mal kürzer).\n"
    "Das erste Mal: Kapitel 20 des Handbuchs. Mehr mit: man kalidoro\n";

// The help's first lines: how the command is called.
std::string_view UsageLines() {
  // The first blank line in kUsage ends the call forms, so it must stay there: without one, npos +
  // 1 is 0 and the result is empty. The + 1 keeps the last line's own line break.
  return kUsage.substr(0, kUsage.find("\n\n") + 1);
}

// The look commands take the rest of the line as their arguments, so they come first.
bool IsLookCommandName(std::string_view arg) {
  return arg == "--show" || arg == "--apply" || arg == "--copy";
}

// An argument as the terminal can show it on one line: control characters as "?".
std::string Printable(std::string_view arg) {
  std::string text(arg);
  // The cast keeps UTF-8 bytes from 0x80 up, which a signed char would make negative and so less
  // than 0x20. A line break inside "--a" and "b" shows as "--a?b".
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return text;
}

}  // namespace

std::optional<CommandRun> CommandAnswer(int argc, const char* const* argv) {
  if (IsLookCommand(argc, argv)) return std::nullopt;
  // The first argument that has an answer decides: "--help --foo" gives the help, "--foo --help"
  // the refusal. Others, such as "/M", are passed over without a complaint.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-h" || arg == "-?" || arg == "--help") {
      return CommandRun{std::string(kUsage), {}, 0};
    }
    if (arg == "-V" || arg == "--version") {
      return CommandRun{
          IdentificationLine(OwnStoredBlock().substr(0, kMarkerLength)) + "\n", {}, 0};
    }
    // A look command's name gets here only when IsLookCommand has declined the line, hence the
    // separate wording for it.
    if (arg.starts_with("--")) {
      // A mistyped option must not start the full screen as if it had not been given.
      const std::string line =
          IsLookCommandName(arg)
              ? "kalidoro: " + Printable(arg) + " geht nur als erstes Argument.\n"
              : "kalidoro: unbekannte Option " + Printable(arg) + "\n";
      // The refusal goes into the error text, with the call forms but not the whole help, and ends
      // with status 2.
      return CommandRun{{}, line + std::string(UsageLines()), 2};
    }
  }
  return std::nullopt;
}
