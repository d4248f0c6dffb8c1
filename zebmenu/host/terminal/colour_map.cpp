#include "zebmenu/host/terminal/internal/colour_map.h"

#include <cstring>
#include <vector>

namespace zeb::host::term {

ColourDepth DepthFor(int terminfoColours, const char* colorterm, const char* term) {
  // A terminal described without colours (vt100, xterm-mono) is taken at its word, whatever
  // COLORTERM an outer terminal left behind: colour codes it does not know could show as text.
  if (terminfoColours < 8) return ColourDepth::NoColour;
  if (colorterm != nullptr &&
      (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0)) {
    return ColourDepth::TrueColour;
  }
  if (terminfoColours >= 256) return ColourDepth::Palette256;
  if (terminfoColours >= 16) return ColourDepth::Sixteen;
  // Plain "xterm" is described with 8 colours, but every terminal that calls itself so has the
  // bright ones too; without them the title's white panel would merge with the grey desktop.
  if (term != nullptr && std::strcmp(term, "xterm") == 0) return ColourDepth::Sixteen;
  return ColourDepth::Eight;
}

namespace {

void Rgb(std::vector<std::string>& params, int selector, std::uint32_t rgb) {
  params.push_back(std::to_string(selector) + ";2;" + std::to_string((rgb >> 16) & 0xFF) + ";" +
                   std::to_string((rgb >> 8) & 0xFF) + ";" + std::to_string(rgb & 0xFF));
}

void Foreground(std::vector<std::string>& params, int pc, ColourDepth depth) {
  const int ansi = AnsiIndex(pc);
  switch (depth) {
    case ColourDepth::TrueColour:
      Rgb(params, 38, pc::kVgaRgb[pc]);
      break;
    case ColourDepth::Palette256:
      params.push_back(std::string("38;5;").append(std::to_string(kXterm256[pc])));
      break;
    case ColourDepth::Sixteen:
      params.push_back(std::to_string(ansi < 8 ? 30 + ansi : 90 + ansi - 8));
      break;
    case ColourDepth::Eight:
      params.push_back(std::to_string(30 + (ansi & 7)));
      break;
    case ColourDepth::NoColour:  // no colour codes at all
      break;
  }
}

void Background(std::vector<std::string>& params, int pc, ColourDepth depth) {
  const int ansi = AnsiIndex(pc);
  switch (depth) {
    case ColourDepth::TrueColour:
      Rgb(params, 48, pc::kVgaRgb[pc]);
      break;
    case ColourDepth::Palette256:
      params.push_back(std::string("48;5;").append(std::to_string(kXterm256[pc])));
      break;
    case ColourDepth::Sixteen:
      params.push_back(std::to_string(ansi < 8 ? 40 + ansi : 100 + ansi - 8));
      break;
    // With eight colours a bright background is as near to its dark colour as to anything.
    case ColourDepth::Eight:
      params.push_back(std::to_string(40 + (ansi & 7)));
      break;
    case ColourDepth::NoColour:
      break;
  }
}

bool Bold(const Style& style, ColourDepth depth) {
  return depth == ColourDepth::Eight && style.fg >= 8;
}

// Without colours: bright text is bold (not dark grey, the shadow's colour, which is darker
// than grey), and a background lighter than the text is reverse video, so that the desktop,
// the bars and the highlights still stand apart from the rest.
struct Look {
  bool bold = false;
  bool underline = false;
  bool reverse = false;
};

int Lightness(int pc) {
  const std::uint32_t rgb = pc::kVgaRgb[pc];
  return 299 * static_cast<int>((rgb >> 16) & 0xFF) + 587 * static_cast<int>((rgb >> 8) & 0xFF) +
         114 * static_cast<int>(rgb & 0xFF);
}

Look LookOf(const Style& style) {
  return Look{style.fg > 8, style.underline, Lightness(style.bg) > Lightness(style.fg)};
}

// A VT100 turns attributes off only all together, with 0.
void MonoParams(std::vector<std::string>& params, const Style* from, const Style& to) {
  const Look look = LookOf(to);
  Look was;
  if (from != nullptr) was = LookOf(*from);
  if (from == nullptr || (was.bold && !look.bold) || (was.underline && !look.underline) ||
      (was.reverse && !look.reverse)) {
    params.push_back("0");
    was = Look{};
  }
  if (look.bold && !was.bold) params.push_back("1");
  if (look.underline && !was.underline) params.push_back("4");
  if (look.reverse && !was.reverse) params.push_back("7");
}

// Two styles look alike when they give the same SGR state at this depth.
bool FgSame(const Style& a, const Style& b, ColourDepth depth) {
  return depth == ColourDepth::Eight ? (a.fg & 7) == (b.fg & 7) : a.fg == b.fg;
}

bool BgSame(const Style& a, const Style& b, ColourDepth depth) {
  return depth == ColourDepth::Eight ? (a.bg & 7) == (b.bg & 7) : a.bg == b.bg;
}

}  // namespace

void AppendSgr(std::string& out, const Style* from, const Style& to, ColourDepth depth) {
  std::vector<std::string> params;
  if (depth == ColourDepth::NoColour) {
    MonoParams(params, from, to);
    if (params.empty()) return;
  } else if (from == nullptr) {
    params.push_back("0");
    if (Bold(to, depth)) params.push_back("1");
    if (to.underline) params.push_back("4");
    Foreground(params, to.fg, depth);
    Background(params, to.bg, depth);
  } else {
    if (Bold(*from, depth) != Bold(to, depth)) params.push_back(Bold(to, depth) ? "1" : "22");
    if (from->underline != to.underline) params.push_back(to.underline ? "4" : "24");
    if (!FgSame(*from, to, depth)) Foreground(params, to.fg, depth);
    if (!BgSame(*from, to, depth)) Background(params, to.bg, depth);
    if (params.empty()) return;
  }
  out += "\x1b[";
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (i > 0) out += ';';
    out += params[i];
  }
  out += 'm';
}

}  // namespace zeb::host::term
