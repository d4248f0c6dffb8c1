#include "installer/path_completion.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "installer/name_list.h"
#include "zebmenu/pc/cp437.h"
#include "zebmenu/pc/machine.h"
#include "zebmenu/ui/input.h"

using namespace zeb;

namespace {

constexpr std::string_view kSeparators = "\\/";
// What the prompt cleans off the end of a path: a program whose name ends in one of these
// cannot be reached through it.
constexpr std::string_view kCleanedOff = "\\/.*? ";
constexpr std::string_view kExe = ".exe";

// A host path with one slash between its components and none at the end ("/" for the root),
// as the DOS view gives host paths.
std::string Normalised(std::string_view hostPath) {
  std::string out;
  for (const char c : hostPath) {
    if (c != '/' || out.empty() || out.back() != '/') out += c;
  }
  if (out.size() > 1 && out.back() == '/') out.pop_back();
  return out.empty() ? "/" : out;
}

std::string InHostDir(const std::string& hostDir, const std::string& name) {
  return (hostDir == "/" ? "" : hostDir) + "/" + name;
}

// The home directory as a DOS path that leads back to it, so that the names after it are
// looked up as typed names are; where the code page cannot show it, its host name (its bytes,
// and the names after it taken as they stand). Nothing where there is none.
std::optional<std::string> HomeDosDir() {
  const std::string& home = pc::M().config().homeHostDir;
  if (home.empty()) return std::nullopt;
  const pc::Dos& dos = pc::M().dos;
  const std::string dosHome = dos.ToDosPath(home);
  const std::optional<std::string> back = dos.ToHostPath(dosHome);
  if (back && *back == Normalised(home)) return dosHome;
  return dos.HostName(Normalised(home));
}

bool EndsWithExe(std::string_view name) {
  if (name.size() <= kExe.size()) return false;
  const std::string_view end = name.substr(name.size() - kExe.size());
  return std::equal(end.begin(), end.end(), kExe.begin(), [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
  });
}

// The separator the path uses already, so that a completed directory looks like the rest.
char SeparatorIn(const std::string& dirText) {
  const std::size_t last = dirText.find_last_of(kSeparators);
  return last == std::string::npos ? '/' : dirText[last];
}

struct Match {
  std::string before;  // what goes before the cursor: the path up to and with the name
  std::string listed;  // the name as the list shows it
};

// The directories and programs of the directory dirText names whose names begin with word,
// with its exact letters where any do, else without regard to case; sorted. A name the code
// page shows goes in as it shows; one it cannot show goes in by its bytes, as the host name of
// its whole path, never as a form with "?" in it.
std::vector<Match> Matches(const std::string& dirText, const std::string& word) {
  const pc::Dos& dos = pc::M().dos;
  const std::string dir = WithHomeDirectory(dirText);
  const std::string lookup = dir.empty() ? "." : dir;
  const std::optional<std::string> found = dos.ToHostPath(lookup);
  if (!found) return {};
  const std::string hostDir = Normalised(*found);
  const std::string typedBytes = pc::Cp437ToUtf8(word);
  std::vector<Match> exact;
  std::vector<Match> caseBlind;
  for (const std::string& name : dos.Matches(hostDir, word, pc::Dos::NameMatch::Start)) {
    if (name.starts_with('.') && !word.starts_with('.')) continue;
    const std::string hostPath = InHostDir(hostDir, name);
    const pc::FileKind kind = dos.KindOf(dos.HostName(hostPath));
    const bool directory = kind == pc::FileKind::Directory;
    std::string stem = name;
    if (!directory) {
      if (kind != pc::FileKind::Regular || !EndsWithExe(stem)) continue;
      stem.resize(stem.size() - kExe.size());
    }
    const std::string shown = pc::Utf8ToCp437(stem);
    const bool showable = pc::Cp437ToUtf8(shown) == stem;
    const std::string typed = showable ? dirText + shown : dos.HostName(InHostDir(hostDir, stem));
    if (!directory && kCleanedOff.find(typed.back()) != std::string_view::npos) continue;
    const char sep = showable ? SeparatorIn(dirText) : '/';
    // A name is offered only where the prompt's lookup takes its text to this very entry:
    // never a form of it (a case that another name has too, a program whose extension is
    // not ".EXE" as the prompt appends it to a name kept by its bytes) that would lead to
    // another file or to none.
    const std::optional<std::string> reached =
        dos.ToHostPath(WithHomeDirectory(typed) + (directory ? "" : ".EXE"));
    if (!reached || *reached != hostPath) continue;
    Match match{directory ? typed + sep : typed, directory ? shown + sep : shown};
    (name.starts_with(typedBytes) ? exact : caseBlind).push_back(std::move(match));
  }
  std::vector<Match> matches = exact.empty() ? std::move(caseBlind) : std::move(exact);
  std::sort(matches.begin(), matches.end(),
            [](const Match& a, const Match& b) { return a.listed < b.listed; });
  return matches;
}

std::string CommonStart(const std::vector<Match>& matches) {
  std::string common = matches.front().before;
  for (const Match& match : matches) {
    const auto differ =
        std::mismatch(common.begin(), common.end(), match.before.begin(), match.before.end());
    common.erase(differ.first, common.end());
  }
  return common;
}

}  // namespace

std::string WithHomeDirectory(const std::string& typed) {
  if (typed.empty() || typed[0] != '~') return typed;
  if (typed.size() > 1 && kSeparators.find(typed[1]) == std::string_view::npos) return typed;
  const std::optional<std::string> home = HomeDosDir();
  return home ? *home + typed.substr(1) : typed;
}

void PathCompleter::Tab(std::string& text, std::size_t& cursor, std::size_t width) {
  cursor = std::min(cursor, text.size());
  const bool again = several_ && text == listedText_ && cursor == listedCursor_;
  several_ = false;
  const std::string before = text.substr(0, cursor);
  const std::size_t separator = before.find_last_of(kSeparators);
  const std::size_t start = separator != std::string::npos           ? separator + 1
                            : before.size() >= 2 && before[1] == ':' ? 2
                                                                     : 0;
  const std::string dirText = before.substr(0, start);
  const std::string word = before.substr(start);
  // What stands before the cursor becomes with; false where the field has no room for it.
  const auto replace = [&](const std::string& with) {
    if (text.size() - before.size() + with.size() > width) return false;
    text.replace(0, before.size(), with);
    cursor = with.size();
    return true;
  };

  if (dirText.empty() && word == "~") {
    if (!HomeDosDir() || !replace("~/")) Beep();
    return;
  }
  const std::vector<Match> matches = Matches(dirText, word);
  if (matches.empty()) {
    Beep();
    return;
  }
  if (matches.size() == 1) {
    if (!replace(matches.front().before)) Beep();
    return;
  }
  if (again) {
    std::vector<std::string> names;
    for (const Match& match : matches) names.push_back(match.listed);
    if (const std::optional<std::size_t> picked = PickName(names)) {
      if (!replace(matches[*picked].before)) Beep();
    }
    return;
  }
  const std::string common = CommonStart(matches);
  if (common.size() > before.size()) replace(common);
  Beep();
  several_ = true;
  listedText_ = text;
  listedCursor_ = cursor;
}
