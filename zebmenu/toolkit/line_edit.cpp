// The one-line editor and the form of several fields built on it.
#include <algorithm>
#include <vector>

#include "zebmenu/pc/cp437.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/pc/machine.h"
#include "zebmenu/toolkit/internal/toolkit_internal.h"
#include "zebmenu/toolkit/toolkit.h"

namespace zeb {

namespace keys = pc::keys;

namespace {

bool EndsEditing(pc::Key key) {
  if (key.ch == keys::kEnter.ch || key.ch == keys::kEsc.ch) return true;
  if (key.ch != 0) return false;
  return key.scan == keys::kUp.scan || key.scan == keys::kDown.scan ||
         key.scan == keys::kPgUp.scan || key.scan == keys::kPgDn.scan ||
         (key.scan >= keys::F(1).scan && key.scan <= keys::F(10).scan);
}

// What a mask character lets into its place: the character to store, or 0 to refuse.
// "L" takes every printable character and makes letters capitals, "#" digits only; any
// other mask character takes every printable character as it is.
std::uint8_t Admit(char maskChar, std::uint8_t ch) {
  const bool printable = ch >= 32 && ch != 127 && ch != 255;
  if (!printable) return 0;
  if (maskChar == '#') return ch >= '0' && ch <= '9' ? ch : 0;
  if (maskChar == 'L') return pc::Cp437Upper(ch);
  return ch;
}

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The result, blank-padded to the field; leading blanks go unless the field keeps them.
std::string Finished(const std::string& content, std::size_t width, LeadingBlanks leading) {
  if (leading == LeadingBlanks::kKeep) return Padded(content, width);
  const std::size_t first = content.find_first_not_of(' ');
  return Padded(first == std::string::npos ? std::string() : content.substr(first), width);
}

void ShowCursor(int row, int col, std::size_t pos, bool visible) {
  const std::int64_t r = static_cast<std::int64_t>(row) - 1;
  const std::int64_t c = static_cast<std::int64_t>(col) - 1 + static_cast<std::int64_t>(pos);
  const bool inside = r >= 0 && r < pc::Video::kRows && c >= 0 && c < pc::Video::kCols;
  pc::Video& video = pc::M().video;
  if (inside) {
    video.SetCursor(static_cast<int>(r), static_cast<int>(c), visible);
  } else {
    video.SetCursor(video.cursorRow(), video.cursorCol(), false);
  }
}

// The index of the field (other than self) under a fresh left click, or -1.
int ClickedField(std::span<const toolkit::FieldPlace> others, int self) {
  pc::Mouse& mouse = pc::M().mouse;
  if (others.empty() || !mouse.present() || !mouse.TakeLeftPress()) return -1;
  const int row = mouse.row() + 1;
  const int col = mouse.col() + 1;
  for (std::size_t i = 0; i < others.size(); ++i) {
    const toolkit::FieldPlace& f = others[i];
    const std::int64_t right = static_cast<std::int64_t>(f.col) + f.width - 1;
    if (static_cast<int>(i) != self && row == f.row && col >= f.col && col <= right) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// What the editor holds while a field is being edited.
struct Field {
  std::string_view mask;
  std::size_t width = 0;
  std::string content;
  std::size_t pos = 0;
  // The text a field opens with is a proposal, as in the dialog boxes people know: the cursor
  // waits behind it, a character typed first replaces it, an editing key first keeps it.
  bool proposed = false;
  bool insert = true;

  // The cursor never goes past the last place of the field.
  std::size_t LastPlace() const { return std::min(content.size(), width == 0 ? 0 : width - 1); }
};

Field Opened(std::string_view mask, const std::string& text) {
  Field field;
  field.mask = mask;
  field.width = mask.size();
  field.content = text.substr(0, std::min(text.size(), field.width));
  // npos + 1 == 0 clears an all-blank text.
  field.content.erase(field.content.find_last_not_of(' ') + 1);
  field.pos = field.LastPlace();
  field.proposed = !field.content.empty();
  return field;
}

// A key without a character: the cursor keys, Ins and Del act, any other does nothing.
void TakeEditingKey(Field& field, std::uint8_t scan) {
  if (scan == keys::kLeft.scan || scan == keys::kRight.scan || scan == keys::kHome.scan ||
      scan == keys::kEnd.scan || scan == keys::kIns.scan || scan == keys::kDel.scan) {
    field.proposed = false;
  }
  switch (scan) {
    case keys::kLeft.scan:
      field.pos = field.pos > 0 ? field.pos - 1 : 0;
      break;
    case keys::kRight.scan:
      field.pos = std::min(field.pos + 1, field.LastPlace());
      break;
    case keys::kHome.scan:
      field.pos = 0;
      break;
    case keys::kEnd.scan:
      field.pos = field.LastPlace();
      break;
    case keys::kIns.scan:
      field.insert = !field.insert;
      break;
    case keys::kDel.scan:
      if (field.pos < field.content.size()) field.content.erase(field.pos, 1);
      break;
    default:
      break;
  }
}

// A typed character, stored at the cursor where the mask lets it in.
void TakeCharacter(Field& field, std::uint8_t typed) {
  if (field.proposed && field.width > 0 && Admit(field.mask[0], typed) != 0) {
    field.content.clear();
    field.pos = 0;
    field.proposed = false;
  }
  if (field.pos >= field.width) return;
  const std::uint8_t ch = Admit(field.mask[field.pos], typed);
  if (ch == 0) return;
  std::string& content = field.content;
  if (field.pos >= content.size()) {
    content += static_cast<char>(ch);
  } else if (!field.insert) {
    content[field.pos] = static_cast<char>(ch);
  } else if (content.size() < field.width) {
    content.insert(field.pos, 1, static_cast<char>(ch));
  } else {
    return;  // a full field takes nothing more in insert mode
  }
  field.pos = std::min(field.pos + 1, field.LastPlace());
}

// A key that does not end the editing.
void TakeEdit(Field& field, pc::Key key) {
  if (key.ch == keys::kCtrlY.ch) {
    field.content.clear();
    field.pos = 0;
    field.proposed = false;
  } else if (key.ch == 0) {
    TakeEditingKey(field, key.scan);
  } else if (key.ch == keys::kBackspace.ch) {
    field.proposed = false;
    if (field.pos > 0) field.content.erase(--field.pos, 1);
  } else {
    TakeCharacter(field, key.ch);
  }
}

}  // namespace

namespace toolkit {

EditEnd EditLine(int row, int col, std::string_view mask, std::string& text, int attr,
                 LeadingBlanks leading, std::span<const FieldPlace> others, int self,
                 const TabHandler& onTab) {
  Field field = Opened(mask, text);
  EditEnd end;
  for (;;) {
    PrintAt(row, col, Padded(field.content, field.width), attr);
    ShowCursor(row, col, field.pos, true);
    bool got = false;
    const pc::Key key = TakeKey(got);
    if (!got) {
      end.clicked = ClickedField(others, self);
      if (end.clicked >= 0) break;
      MouseWheelKeys(0);  // a turn of the wheel means nothing here, now or later
      WaitForInput(-1);
      continue;
    }
    // A box the hook opens over the field shows no cursor of the field's; the next round
    // puts it back.
    ShowCursor(row, col, field.pos, false);
    if (toolkit::EditKeyTaken(key)) continue;
    if (EndsEditing(key)) {
      end.key = key;
      break;
    }
    if (key.ch == keys::kTab.ch && onTab) {
      field.proposed = false;
      onTab(field.content, field.pos, field.width);
      field.content.resize(std::min(field.content.size(), field.width));
      field.pos = std::min(field.pos, field.LastPlace());
      continue;
    }
    TakeEdit(field, key);
  }
  text = Finished(field.content, field.width, leading);
  PrintAt(row, col, text, attr);
  ShowCursor(row, col, field.pos, false);
  return end;
}

}  // namespace toolkit

void LineEdit(int row, int col, std::string_view mask, std::string& text, int attr) {
  toolkit::EditLine(row, col, mask, text, attr, LeadingBlanks::kDrop, {}, -1);
}

void LineEdit(int row, int col, std::string_view mask, std::string& text, int attr,
              const TabHandler& onTab) {
  toolkit::EditLine(row, col, mask, text, attr, LeadingBlanks::kDrop, {}, -1, onTab);
}

void EditFields(int count, int& current, const std::vector<int>& rows, const std::vector<int>& cols,
                const std::vector<std::string>& masks, std::vector<std::string>& texts, int attr,
                int restingAttr, LeadingBlanks leading) {
  const std::size_t n = std::min({static_cast<std::size_t>(std::max(count, 0)), rows.size(),
                                  cols.size(), masks.size(), texts.size()});
  if (n == 0) return;
  std::vector<toolkit::FieldPlace> places;
  for (std::size_t i = 0; i < n; ++i) {
    places.push_back({rows[i], cols[i],
                      static_cast<int>(std::min<std::size_t>(masks[i].size(), pc::Video::kCols))});
    PrintAt(rows[i], cols[i], Padded(texts[i].substr(0, masks[i].size()), masks[i].size()),
            restingAttr);
  }
  const int fields = static_cast<int>(n);
  current = std::clamp(current, 1, fields);
  MouseShow();
  for (;;) {
    const std::size_t i = static_cast<std::size_t>(current - 1);
    const toolkit::EditEnd end =
        toolkit::EditLine(rows[i], cols[i], masks[i], texts[i], attr, leading, places, current - 1);
    PrintAt(rows[i], cols[i], texts[i], restingAttr);
    if (end.clicked >= 0) {
      current = end.clicked + 1;
      continue;
    }
    if (end.key.ch == keys::kEsc.ch) break;
    const bool back =
        end.key.ch == 0 && (end.key.scan == keys::kUp.scan || end.key.scan == keys::kPgUp.scan);
    const bool forward =
        end.key.ch == keys::kEnter.ch ||
        (end.key.ch == 0 && (end.key.scan == keys::kDown.scan || end.key.scan == keys::kPgDn.scan));
    if (back) current = current == 1 ? fields : current - 1;
    if (forward) current = current == fields ? 1 : current + 1;
  }
  MouseHide();
}

}  // namespace zeb
