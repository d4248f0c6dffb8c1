#include "shell/command_options.h"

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
    "        kalidoro --help | --version\n"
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
    "  --help       diese Hilfe\n"
    "  --version    die Kennung des Programms\n"
    "\n"
    "Umgebung: KAL_HOST (terminal oder window: im Terminal oder in einem Fenster),\n"
    "KAL_ADAPTER (vga, ega, cga, mono), KAL_PRINTER (Datei oder Gerät für LPT1),\n"
    "KAL_TEST_TEMPO (nur für Tests: Warteboxen und Töne 1- bis 100-mal kürzer).\n"
    "Das erste Mal: Kapitel 20 des Handbuchs. Mehr mit: man kalidoro\n";

}  // namespace

std::optional<std::string> CommandAnswer(int argc, const char* const* argv) {
  if (argc != 2) return std::nullopt;
  const std::string_view option = argv[1];
  if (option == "--help") return std::string(kUsage);
  if (option == "--version") {
    return IdentificationLine(OwnStoredBlock().substr(0, kMarkerLength)) + "\n";
  }
  return std::nullopt;
}
