#include "zebmenu/host/terminal/internal/input_decoder.h"

#include <algorithm>
#include <optional>

#include "zebmenu/pc/cp437.h"
#include "zebmenu/pc/keys.h"

namespace zeb::host::term {

namespace {

using pc::Key;
// No key or report a terminal sends comes near this length; a longer run is noise.
constexpr std::size_t kMaxSequence = 256;
// A paste is cut off here, so that a paste whose end never comes cannot hold the keys for ever.
constexpr std::size_t kMaxPaste = 4096;
constexpr std::string_view kPasteEnd = "\x1b[201~";

std::uint8_t Byte(std::string_view in, std::size_t i) {
  return static_cast<std::uint8_t>(in[i]);
}

// Ctrl+Z.
constexpr std::uint8_t kSuspendByte = 0x1A;

void PushKey(std::vector<InputEvent>& out, Key key) {
  InputEvent event;
  event.key = key;
  out.push_back(event);
}

void PushMouse(std::vector<InputEvent>& out, MouseReport report) {
  InputEvent event;
  event.kind = InputEvent::Kind::Mouse;
  event.mouse = report;
  out.push_back(event);
}

struct Mods {
  bool shift = false, alt = false, ctrl = false;
};

// xterm's modifier parameter: 1 + (Shift 1 | Alt 2 | Ctrl 4 | Meta 8).
Mods ModsFrom(int param) {
  const int bits = param > 1 ? param - 1 : 0;
  return Mods{(bits & 1) != 0, (bits & 10) != 0, (bits & 4) != 0};
}

using ExtKey = pc::keys::ExtendedKey;
using pc::keys::FunctionKey;
constexpr ExtKey kHome = pc::keys::kHomeKey, kUp = pc::keys::kUpKey, kPgUp = pc::keys::kPgUpKey,
                 kLeft = pc::keys::kLeftKey, kRight = pc::keys::kRightKey, kEnd = pc::keys::kEndKey,
                 kDown = pc::keys::kDownKey, kPgDn = pc::keys::kPgDnKey, kIns = pc::keys::kInsKey,
                 kDel = pc::keys::kDelKey;

Key Pick(ExtKey key, Mods mods) {
  return key.Pick(mods.shift, mods.ctrl, mods.alt);
}

// Keys named by a final letter: CSI A, SS3 P, CSI 1;5A ...
std::optional<ExtKey> LetterKey(char final) {
  switch (final) {
    case 'A':
      return kUp;
    case 'B':
      return kDown;
    case 'C':
      return kRight;
    case 'D':
      return kLeft;
    case 'H':
      return kHome;
    case 'F':
      return kEnd;
    case 'P':
      return FunctionKey(1);
    case 'Q':
      return FunctionKey(2);
    case 'R':
      return FunctionKey(3);
    case 'S':
      return FunctionKey(4);
    default:
      return std::nullopt;
  }
}

// rxvt's arrows with a modifier in lower case (Shift after CSI, Ctrl after SS3).
std::optional<ExtKey> LowerArrow(char final) {
  if (final < 'a' || final > 'd') return std::nullopt;
  return LetterKey(static_cast<char>(final - 'a' + 'A'));
}

// Keys named by a number: CSI n~ (xterm, tmux, Linux console) and rxvt's CSI n^ $ @. Some
// numbers are Shift with an F-key on the Linux console and rxvt.
std::optional<ExtKey> NumberKey(int n, Mods& mods) {
  switch (n) {
    case 1:
    case 7:
      return kHome;
    case 2:
      return kIns;
    case 3:
      return kDel;
    case 4:
    case 8:
      return kEnd;
    case 5:
      return kPgUp;
    case 6:
      return kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return FunctionKey(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return FunctionKey(n - 11);
    case 23:
      return FunctionKey(11);
    case 24:
      return FunctionKey(12);
    default:
      break;
  }
  constexpr int kShifted[] = {25, 26, 28, 29, 31, 32, 33, 34};  // Shift+F3 .. Shift+F10
  for (int i = 0; i < 8; ++i) {
    if (kShifted[i] == n) {
      mods.shift = true;
      return FunctionKey(3 + i);
    }
  }
  return std::nullopt;
}

// Alt with a printable key: letters give their scan code, the digit row 120-131, the other
// keys their scan code as the enhanced BIOS has them.
std::optional<Key> AltKey(std::uint8_t ch) {
  if (ch == ' ') return pc::keys::kSpace;
  if (ch >= 'A' && ch <= 'Z') ch = static_cast<std::uint8_t>(ch - 'A' + 'a');
  if (ch <= ' ' || ch >= 0x7F) return std::nullopt;
  std::uint8_t scan = pc::keys::ScanCodeFor(ch);
  if (scan == 0) return std::nullopt;
  if (scan >= 2 && scan <= 13) scan = static_cast<std::uint8_t>(scan + 118);
  return Key{0, scan};
}

Key ControlKey(std::uint8_t b) {
  switch (b) {
    case 0x00:
      return Key{0, pc::keys::ScanCodeFor('2')};  // Ctrl+Space, Ctrl+2
    case 0x03:
      return pc::keys::kCtrlBreak;
    case 0x08:
    case 0x7F:
      return pc::keys::kBackspace;
    case 0x0A:  // keypad Enter through tmux, and Enter where the terminal sends LF
    case 0x0D:
      return pc::keys::kEnter;
    case 0x1C:
      return Key{0x1C, pc::keys::ScanCodeFor('\\')};  // Ctrl with the backslash key
    case 0x1D:
      return Key{0x1D, pc::keys::ScanCodeFor(']')};  // Ctrl+]
    case 0x1E:
      return Key{0x1E, pc::keys::ScanCodeFor('^')};  // Ctrl+^ (Ctrl+6)
    case 0x1F:
      return Key{0x1F, pc::keys::ScanCodeFor('_')};  // Ctrl+_ (Ctrl+-)
    default:
      return pc::keys::Typed(b);  // Tab, and Ctrl with a letter
  }
}

// Decimal parameters separated by ';'; nullopt when anything else stands among them.
std::optional<std::vector<int>> Numbers(std::string_view text) {
  std::vector<int> numbers(1, 0);
  for (const char c : text) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 100000);
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

int Param(const std::vector<int>& numbers, std::size_t i, int fallback) {
  return i < numbers.size() && numbers[i] > 0 ? numbers[i] : fallback;
}

// The bytes of a control sequence after ESC [ or ESC O.
bool IsParameter(std::uint8_t b) {
  return b >= 0x30 && b <= 0x3F;
}
bool IsFinal(std::uint8_t b) {
  return b >= 0x40 && b <= 0x7E;
}
// Bytes that no sequence holds: control codes, DEL and non-ASCII.
bool CutsSequence(std::uint8_t b) {
  return b < 0x20 || b >= 0x7F;
}

// A mouse report's button byte (without the offset of 32) and 1-based cell.
MouseReport MouseFrom(int cb, int x, int y, bool release) {
  MouseReport report;
  report.row = std::clamp(y - 1, 0, 9999);
  report.col = std::clamp(x - 1, 0, 9999);
  using A = MouseReport::Action;
  if ((cb & (32 | 64 | 128)) == 64 && !release) {
    // A notch of the wheel; its sideways buttons (tilting it) mean nothing here.
    if ((cb & 3) == 0) report.action = A::WheelUp;
    if ((cb & 3) == 1) report.action = A::WheelDown;
    return report;
  }
  if ((cb & (32 | 64 | 128)) != 0) return report;  // motion, wheel released, extra buttons
  switch (cb & 3) {
    case 0:
      report.action = release ? A::LeftUp : A::LeftDown;
      break;
    case 2:
      report.action = release ? A::RightUp : A::RightDown;
      break;
    case 3:
      report.action = A::AllUp;
      break;  // X10 cannot tell which button came up
    default:
      break;  // the middle button means nothing here
  }
  return report;
}

// The numbers of an SGR mouse report after its '<': button, column and row, each given, the
// cell 1-based; anything else is a damaged report.
std::optional<MouseReport> SgrMouse(std::string_view text, char last) {
  if (last != 'M' && last != 'm') return std::nullopt;
  if (text.empty() || text.front() == ';' || text.back() == ';' ||
      text.find(";;") != std::string_view::npos) {
    return std::nullopt;
  }
  const auto n = Numbers(text);
  if (!n || n->size() != 3 || (*n)[1] < 1 || (*n)[2] < 1) return std::nullopt;
  return MouseFrom((*n)[0], (*n)[1], (*n)[2], last == 'm');
}

enum Outcome { kDone, kNeedMore };

// One UTF-8 character at the start of in, typed as its code page 437 byte.
Outcome DecodeUtf8(std::string_view in, bool final, std::size_t& consumed,
                   std::vector<InputEvent>& out) {
  const pc::Utf8Char c = pc::DecodeUtf8(in);
  if (c.status == pc::Utf8Char::kIncomplete && !final) return kNeedMore;
  consumed = c.length;  // a broken or cut-off character is dropped whole
  if (c.status != pc::Utf8Char::kOk) return kDone;
  // Only characters that type something: the glyphs of the control codes stay untyped.
  if (const auto byte = pc::UnicodeToCp437(c.code); byte && *byte >= 0x20 && *byte != 0x7F) {
    PushKey(out, pc::keys::Typed(*byte));
  }
  return kDone;
}

// A byte that starts no sequence: itself, or its control key.
Key PlainKey(std::uint8_t b) {
  return b < 0x20 || b == 0x7F ? ControlKey(b) : pc::keys::Typed(b);
}

// Held until it ends; one that runs on past the length of any a terminal sends is dropped
// there, so that it cannot swallow what comes after it.
Outcome Unfinished(std::string_view in, bool final, std::size_t& consumed) {
  if (!final && in.size() < kMaxSequence) return kNeedMore;
  consumed = std::min(in.size(), kMaxSequence);
  return kDone;
}

// ESC before a byte that starts no sequence: Alt with that key.
void DecodeAltPrefix(std::uint8_t second, std::size_t& consumed, std::vector<InputEvent>& out) {
  consumed = 2;
  switch (second) {
    case 0x7F:
    case 0x08:
      PushKey(out, Key{0, pc::keys::kBackspace.scan});  // Alt+Backspace
      return;
    case 0x0D:
      PushKey(out, Key{0, pc::keys::kEnter.scan});  // Alt+Enter
      return;
    case 0x09:
      PushKey(out, pc::keys::kShiftTab);  // the Linux console's
      return;
    default:
      break;
  }
  if (const auto alt = AltKey(second)) {
    PushKey(out, *alt);
  } else {
    // ESC before anything else is the Esc key; what follows is a key of its own.
    PushKey(out, pc::keys::kEsc);
    consumed = 1;
  }
}

// The Linux console's F1 .. F5: CSI [ A .. E.
Outcome DecodeConsoleFKey(std::string_view in, bool final, std::size_t& consumed,
                          std::vector<InputEvent>& out) {
  if (in.size() < 4) return Unfinished(in, final, consumed);
  if (CutsSequence(Byte(in, 3))) {
    consumed = 3;
    return kDone;
  }
  consumed = 4;
  if (in[3] >= 'A' && in[3] <= 'E') PushKey(out, Pick(FunctionKey(in[3] - 'A' + 1), {}));
  return kDone;
}

// X10 mouse: CSI M and three bytes, each 32 too high.
Outcome DecodeX10Mouse(std::string_view in, bool final, std::size_t& consumed,
                       std::vector<InputEvent>& out) {
  for (std::size_t i = 3; i < std::min<std::size_t>(in.size(), 6); ++i) {
    if (Byte(in, i) < 0x20) {  // no report has one: a key cut it off
      consumed = i;
      return kDone;
    }
  }
  if (in.size() < 6) return Unfinished(in, final, consumed);
  consumed = 6;
  PushMouse(out, MouseFrom(Byte(in, 3) - 32, Byte(in, 4) - 32, Byte(in, 5) - 32, false));
  return kDone;
}

// A whole control sequence after ESC [ (csi) or ESC O.
struct Sequence {
  bool csi = false;
  std::string_view params;  // its parameter bytes
  char last = 0;            // its final byte
};

// Parameter bytes, intermediate bytes, a final byte, in this order. A control byte cuts the
// sequence off: what came before goes, and that byte is read anew (ESC starts the next
// sequence, Ctrl+C still breaks). seq is given only for a sequence that can be a key or a
// report.
Outcome ScanSequence(std::string_view in, bool final, std::size_t& consumed,
                     std::optional<Sequence>& seq) {
  const bool csi = in[1] == '[';
  const std::size_t limit = std::min(in.size(), kMaxSequence);
  std::size_t end = 2;
  while (end < limit && IsParameter(Byte(in, end))) ++end;
  const std::string_view params = in.substr(2, end - 2);
  // rxvt ends Shift keys with '$' after a number, where it would otherwise be an
  // intermediate byte.
  const bool rxvtShift = csi && end < limit && in[end] == '$' && Numbers(params).has_value();
  const std::size_t paramsEnd = end;
  // Intermediate bytes, or parameter bytes after them in a damaged sequence: nothing a key
  // sends, so the sequence is dropped up to its final byte and its tail is never typed.
  while (!rxvtShift && end < limit && !IsFinal(Byte(in, end))) {
    if (CutsSequence(Byte(in, end))) {
      consumed = end;
      return kDone;
    }
    ++end;
  }
  if (end >= limit) return Unfinished(in, final, consumed);
  consumed = end + 1;
  if (end == paramsEnd) seq = Sequence{csi, params, in[end]};
  return kDone;
}

// SS3: cursor and F-keys in application mode, the keypad, rxvt's Ctrl+arrows.
void DecodeSs3(const std::vector<int>& n, char last, std::vector<InputEvent>& out) {
  Mods mods = ModsFrom(n.size() >= 2 ? Param(n, 1, 1) : Param(n, 0, 1));
  if (const auto key = LetterKey(last)) {
    PushKey(out, Pick(*key, mods));
  } else if (const auto arrow = LowerArrow(last)) {
    mods.ctrl = true;
    PushKey(out, Pick(*arrow, mods));
  } else if (last == 'M') {
    PushKey(out, pc::keys::kEnter);
  } else if (last >= 'j' && last <= 'y') {
    PushKey(out, pc::keys::Typed(static_cast<std::uint8_t>("*+,-./0123456789"[last - 'j'])));
  } else if (last == 'X') {
    PushKey(out, pc::keys::Typed('='));
  }
}

// CSI keys of xterm, tmux and the Linux console, rxvt's variants (Ctrl and Shift in the final
// byte of a numbered key, Shift+arrows in lower case) and urxvt's mouse.
void DecodeCsi(const std::vector<int>& n, char last, std::vector<InputEvent>& out) {
  Mods mods = ModsFrom(Param(n, 1, 1));
  switch (last) {
    case '~':
    case '^':
    case '$':
    case '@':
      if (last == '^' || last == '@') mods.ctrl = true;
      if (last == '$' || last == '@') mods.shift = true;
      if (const auto key = NumberKey(Param(n, 0, 0), mods)) PushKey(out, Pick(*key, mods));
      return;
    case 'Z':
      PushKey(out, pc::keys::kShiftTab);
      return;
    case 'M':  // urxvt mouse: CSI b ; x ; y M with b 32 too high
      if (n.size() == 3) PushMouse(out, MouseFrom(n[0] - 32, n[1], n[2], false));
      return;
    default:
      break;
  }
  if (const auto key = LetterKey(last)) {
    PushKey(out, Pick(*key, mods));
  } else if (const auto arrow = LowerArrow(last)) {
    mods.shift = true;
    PushKey(out, Pick(*arrow, mods));
  }
}

// A scanned sequence as a key or a mouse report, or nothing. True when it opens a paste
// (CSI 200 ~), which is no key.
bool DecodeSequence(const Sequence& seq, std::vector<InputEvent>& out) {
  if (seq.csi && !seq.params.empty() && seq.params[0] == '<') {  // SGR mouse: CSI < b;x;y M/m
    if (const auto report = SgrMouse(seq.params.substr(1), seq.last)) PushMouse(out, *report);
    return false;
  }
  const auto numbers = Numbers(seq.params);
  // Private parameters are replies, not keys; and no key has more than two numbers (urxvt's
  // mouse report has three).
  if (!numbers || (numbers->size() > 2 && !(seq.csi && seq.last == 'M'))) return false;
  if (!seq.csi) {
    DecodeSs3(*numbers, seq.last, out);
    return false;
  }
  if (seq.last == '~' && Param(*numbers, 0, 0) == 200) return true;
  DecodeCsi(*numbers, seq.last, out);
  return false;
}

}  // namespace

InputDecoder::Step InputDecoder::DecodePasted(std::string_view in, std::size_t& consumed,
                                              std::vector<InputEvent>& out) {
  const std::uint8_t b = Byte(in, 0);
  const bool afterReturn = pastedReturn_;
  pastedReturn_ = false;
  consumed = 1;
  if (b == 0x1B) {
    if (in.substr(0, kPasteEnd.size()) == kPasteEnd) {
      pasting_ = false;
      consumed = kPasteEnd.size();
      return Step::Done;
    }
    if (in.size() < kPasteEnd.size() && kPasteEnd.substr(0, in.size()) == in) {
      pastedReturn_ = afterReturn;
      return Step::NeedMore;
    }
    // An escape inside pasted text is not a key.
  } else if (b == '\r') {
    PushKey(out, pc::keys::kEnter);
    pastedReturn_ = true;
  } else if (b == '\n') {
    if (!afterReturn) PushKey(out, pc::keys::kEnter);
  } else if (b == '\t') {
    PushKey(out, pc::keys::kTab);
  } else if (b >= 0x20 && b < 0x7F) {
    PushKey(out, pc::keys::Typed(b));
  } else if (b >= 0x80) {
    if (DecodeUtf8(in, false, consumed, out) == kNeedMore) return Step::NeedMore;
  }
  pasted_ += consumed;
  if (pasted_ >= kMaxPaste) pasting_ = false;
  return Step::Done;
}

InputDecoder::Step InputDecoder::DecodeOne(std::string_view in, bool final, std::size_t& consumed,
                                           std::vector<InputEvent>& out) {
  const auto step = [](Outcome outcome) {
    return outcome == kNeedMore ? Step::NeedMore : Step::Done;
  };
  const std::uint8_t b = Byte(in, 0);
  consumed = 1;
  if (b >= 0x80) return step(DecodeUtf8(in, final, consumed, out));
  if (b == kSuspendByte) {
    // Raw mode leaves the terminal's suspend character to the program; it stops the program
    // as the terminal would have, and is no key. Pasted, it is text, and dropped.
    InputEvent suspend;
    suspend.kind = InputEvent::Kind::Suspend;
    out.push_back(suspend);
    return Step::Done;
  }
  if (b != 0x1B) {
    PushKey(out, PlainKey(b));
    return Step::Done;
  }
  if (in.size() == 1) {
    if (!final) return Step::NeedMore;
    PushKey(out, pc::keys::kEsc);
    return Step::Done;
  }
  const std::uint8_t second = Byte(in, 1);
  if (second != '[' && second != 'O') {
    DecodeAltPrefix(second, consumed, out);
    return Step::Done;
  }
  const bool csi = second == '[';
  if (in.size() == 2) {
    if (!final) return Step::NeedMore;
    PushKey(out, pc::keys::Alt(csi ? '[' : 'O'));
    consumed = 2;
    return Step::Done;
  }
  if (csi && in[2] == '[') return step(DecodeConsoleFKey(in, final, consumed, out));
  if (csi && in[2] == 'M') return step(DecodeX10Mouse(in, final, consumed, out));
  std::optional<Sequence> seq;
  if (ScanSequence(in, final, consumed, seq) == kNeedMore) return Step::NeedMore;
  if (seq && DecodeSequence(*seq, out)) {
    pasting_ = true;
    pastedReturn_ = false;
    pasted_ = 0;
  }
  return Step::Done;
}

void InputDecoder::Run(bool final, std::vector<InputEvent>& out) {
  const std::string_view all(held_);
  std::size_t pos = 0;
  while (pos < all.size()) {
    std::size_t consumed = 0;
    const std::string_view rest = all.substr(pos);
    const Step step =
        pasting_ ? DecodePasted(rest, consumed, out) : DecodeOne(rest, final, consumed, out);
    if (step == Step::NeedMore) {
      if (!final) break;
      consumed = rest.size();  // nothing more is coming for it
    }
    pos += std::max<std::size_t>(consumed, 1);
  }
  held_.erase(0, std::min(pos, held_.size()));
}

void InputDecoder::Feed(std::string_view bytes, std::vector<InputEvent>& out) {
  held_.append(bytes);
  Run(false, out);
}

void InputDecoder::Flush(std::vector<InputEvent>& out) {
  Run(true, out);
  pasting_ = false;
}

}  // namespace zeb::host::term
