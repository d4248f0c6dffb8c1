#include "documents/word_search.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "documents/reader_page.h"
#include "documents/word_matcher.h"
#include "state/program_state.h"
#include "zebmenu/pc/cp437.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/dialogs.h"
#include "zebmenu/ui/helpers.h"
#include "zebmenu/ui/input.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace keys = pc::keys;

namespace {

constexpr int kWordCount = 3;
constexpr std::size_t kWordWidth = 30;
// Keys typed ahead wait for a search of this many steps (of up to a megabyte each), and only a
// longer one ends when a key comes.
constexpr int kPatientSearchSteps = 1024;

const std::string kF5 = keys::KeyBytes({keys::F(5)});
const std::string kF6 = keys::KeyBytes({keys::F(6)});
// Close this document, move to the next entry of the information menu, open it, search on.
const std::string kNextDocument = keys::KeyBytes(
    {keys::Queued(keys::kEsc.ch), keys::kDown, keys::Queued(keys::kEnter.ch), keys::F(6)});

// One table for the whole run: the search looks at every byte of a document.
const std::array<char, 256>& CapitalTable() {
  static const std::array<char, 256> table = [] {
    std::array<char, 256> t{};
    for (int b = 0; b < 256; ++b) {
      t[static_cast<std::size_t>(b)] =
          static_cast<char>(pc::Cp437Upper(static_cast<std::uint8_t>(b)));
    }
    return t;
  }();
  return table;
}

bool AllWordsEmpty() {
  for (int w = 1; w <= kWordCount; ++w) {
    if (!S.SearchWords[static_cast<std::size_t>(w)].empty()) return false;
  }
  return true;
}

void BackToTop() {
  S.CurrentLine = 1;
  S.TopLine = 1;
  S.CursorRow = 2;
  RedrawReaderPage();
}

void AtEndOfDocument() {
  QuestionBox(0, 0,
              "In n\x84"
              "chster Datei weitersuchen ?");
  if (zeb::Ui.KeyUpper == "J") PutKeys(kNextDocument);
  if (zeb::Ui.KeyUpper == "N") PutKeys(kF6);
  BackToTop();
}

}  // namespace

void ToSearchCapitals(std::string& text) {
  const std::array<char, 256>& table = CapitalTable();
  for (char& c : text) c = table[static_cast<std::uint8_t>(c)];
}

void EnterSearchWords() {
  zeb::Ui.PendingTitle =
      "\x1e"
      "SUCHWORTE EINGEBEN /(ESC)=ENDE";
  constexpr int kWindowColour = 0x1F;
  OpenWindow(0, 0, 7, 34, kWindowColour, 2);
  std::vector<int> rows;
  std::vector<int> cols;
  std::vector<std::string> masks;
  std::vector<std::string> texts;
  for (int w = 1; w <= kWordCount; ++w) {
    rows.push_back(zeb::Ui.CurRow + w + 1);
    cols.push_back(zeb::Ui.CurCol + 2);
    masks.emplace_back(kWordWidth, 'L');
    texts.push_back(S.SearchWords[static_cast<std::size_t>(w)]);
  }
  int current = 1;
  // A word with blanks in front finds only what starts a word, so the fields keep them.
  EditFields(kWordCount, current, rows, cols, masks, texts, 0x7F,
             PickColour(kWindowColour, zeb::Ui.MonoTextColour), LeadingBlanks::kKeep);
  CloseWindow();
  for (int w = 1; w <= kWordCount; ++w) {
    std::string word = texts[static_cast<std::size_t>(w - 1)];
    word.erase(word.find_last_not_of(' ') + 1);
    ToSearchCapitals(word);
    S.SearchWords[static_cast<std::size_t>(w)] = word;
  }
  RedrawReaderPage();
  SearchOn();
}

void SearchOn() {
  if (AllWordsEmpty()) {
    // Left with ESC and nothing typed: nothing to look for. Otherwise ask for words first.
    if (LastKey() != keys::kEsc.ch) PutKeys(kF5);
    return;
  }
  ClearMouseAreas();
  // Tried in the order 2, 1, 3; any of them will do.
  std::vector<std::string> words;
  for (const int w : {2, 1, 3}) words.push_back(S.SearchWords[static_cast<std::size_t>(w)]);
  // A key typed while a long search goes on ends it where it is: so a document of huge lines
  // never holds the reader.
  if (!ReachLine(S.CurrentLine + 1)) return;
  const std::int64_t hit = WordMatcher(words).NextHit(
      S.ReaderLines, S.CurrentLine + 1,
      [steps = 0]() mutable { return ++steps > kPatientSearchSteps && KeyTyped(); });
  if (hit < 0) return;
  if (hit == 0) {
    AtEndOfDocument();
    return;
  }
  S.CurrentLine = hit;
  S.TopLine = hit;
  S.CursorRow = 2;
  RedrawReaderPage();
}
