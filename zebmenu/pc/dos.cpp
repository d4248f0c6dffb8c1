/*
 * Turns DOS paths into host paths and hands the file work to fs_. Calls that take a path go
 * through Locate, mostly by way of Resolve, and Locate asks Matches for the names it has to look
 * up; calls with only a handle go straight to fs_. currentHostDir_ and its split form
 * currentParts_ are set in the constructor and not changed here, so relative paths keep the same
 * starting point throughout.
 */
#include "zebmenu/pc/dos.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "zebmenu/pc/cp437.h"

namespace zeb::pc {

namespace {

bool IsDosSeparator(char c) {
  return c == '\\' || c == '/';
}

// A host path's names: only "/" parts them.
std::vector<std::string> SplitHost(std::string_view path) {
  // Empty names are dropped, so "//usr/bin/" gives "usr" and "bin", and "/" gives no parts at all.
  std::vector<std::string> parts;
  std::string current;
  for (const char c : path) {
    if (c == '/') {
      if (!current.empty()) parts.push_back(std::move(current));
      // A moved-from string has no guaranteed content; clearing it makes it a sound start for the
      // next name.
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

std::string JoinHost(const std::vector<std::string>& parts) {
  if (parts.empty()) return "/";
  std::string out;
  for (const auto& part : parts) out += "/" + part;
  return out;
}

// The check keeps the root from doubling its slash: "/" and "etc" give "/etc".
std::string JoinHost(const std::string& dir, const std::string& name) {
  return (dir.ends_with('/') ? dir : dir + "/") + name;
}

}  // namespace

Dos::Dos(FileSystem& fs, HostPort& host, std::string exeHostPath, std::string currentHostDir,
         int countryCode)
    : fs_(fs),
      host_(host),
      exeHostPath_(std::move(exeHostPath)),
      currentHostDir_(std::move(currentHostDir)),
      countryCode_(countryCode) {
  // Split from the member, since the parameter has been moved from by now. It cannot move to the
  // initializer list as it stands: currentParts_ is declared before currentHostDir_ and would be
  // initialized first.
  currentParts_ = SplitHost(currentHostDir_);
}

std::string Dos::CurrentDir() const {
  return ToDosPath(currentHostDir_).substr(2);
}

std::string Dos::ProgramPath() const {
  return HostName(exeHostPath_);
}

std::string Dos::ProgramDirectory() const {
  const std::size_t slash = exeHostPath_.rfind('/');
  // The slash is kept: "/opt/zeb/menu" gives the prefix and "/opt/zeb/".
  return HostName(slash == std::string::npos ? std::string("/")
                                             : exeHostPath_.substr(0, slash + 1));
}

std::string Dos::HostName(std::string_view hostPath) const {
  if (hostPath.empty()) return {};
  std::string path(kHostNamePrefix);
  if (hostPath.front() != '/') {
    path += currentHostDir_;
    if (path.back() != '/') path += '/';
  }
  path += hostPath;
  return path;
}

std::optional<std::string_view> Dos::HostPathOf(std::string_view name) {
  if (!name.starts_with(kHostNamePrefix)) return std::nullopt;
  // The result is a view into name, so it must not outlive the bytes name points to; Locate copies
  // it.
  return name.substr(kHostNamePrefix.size());
}

std::string Dos::ToDosPath(std::string_view hostPath) const {
  std::string out = "C:";
  const auto parts = SplitHost(hostPath);
  if (parts.empty()) return out + "\\";
  for (const auto& part : parts) {
    out += '\\';
    out += Utf8ToCp437(part);
  }
  return out;
}

std::vector<std::string> Dos::Matches(const std::string& hostDir, std::string_view dosName,
                                      NameMatch how) const {
  const std::string exact = Cp437ToUtf8(dosName);
  std::vector<std::string> found;
  // An entry of exactly this name wins without listing the directory, so "readme" is not ambiguous
  // beside "README".
  if (how == NameMatch::Whole && fs_.KindOf(JoinHost(hostDir, exact)) != FileKind::Missing) {
    return {exact};
  }
  const std::vector<std::string> names = fs_.List(hostDir);
  const bool whole = how == NameMatch::Whole;
  for (const std::string& name : names) {
    if (whole ? name == exact : name.starts_with(exact)) found.push_back(name);
  }
  // A dangling link or an entry the program may not look at is still the name typed.
  if (whole && !found.empty()) return found;
  // Second pass, without regard to case. If only "README" and "Readme" exist, "readme" finds both,
  // and Locate reports kErrAmbiguousName.
  const std::string wanted = Cp437Upper(dosName);
  for (const std::string& name : names) {
    const std::string shown = Utf8ToCp437(name);
    if (Cp437ToUtf8(shown) != name) continue;  // shown with a "?" that stands for no letter
    const std::string upper = Cp437Upper(shown);
    const bool fits = whole ? upper == wanted : upper.starts_with(wanted);
    // For Start, the names found in the first pass fit here again; the search keeps them from
    // being listed twice.
    if (fits && std::find(found.begin(), found.end(), name) == found.end()) found.push_back(name);
  }
  return found;
}

Lookup Dos::Locate(std::string_view dosPath) const {
  if (const auto host = HostPathOf(dosPath)) return Lookup{0, std::string(*host)};
  std::string_view rest = dosPath;
  if (rest.size() >= 2 && rest[1] == ':') {
    if (rest[0] != 'C' && rest[0] != 'c') return Lookup{-kErrInvalidDrive, {}};
    rest.remove_prefix(2);
  }
  // Only an empty path fails here. "C:" also leaves rest empty, but goes on and leads to the
  // current directory.
  if (rest.empty() && dosPath.size() < 2) return Lookup{-kErrFileNotFound, {}};

  std::vector<std::string> resolved;
  // A path without a leading separator starts in the current directory, even after a drive: "C:x"
  // is x in there.
  if (rest.empty() || !IsDosSeparator(rest[0])) resolved = currentParts_;
  // While resolved is the start of the current directory's way, its next name is known.
  bool onWay = resolved.size() <= currentParts_.size();
  std::size_t at = 0;
  while (at < rest.size()) {
    // One separator ends a name; what follows may be a name of the way that begins with a
    // backslash of its own.
    if (IsDosSeparator(rest[at])) ++at;
    if (onWay && resolved.size() < currentParts_.size()) {
      const std::string& next = currentParts_[resolved.size()];
      const std::string shown = Utf8ToCp437(next);
      const std::size_t end = at + shown.size();
      // The name must end where the shown one does: with "pro" next on the way, "project" begins
      // alike, but the "j" after it sends it to the ordinary lookup.
      if (rest.substr(at).starts_with(shown) && (end == rest.size() || IsDosSeparator(rest[end]))) {
        resolved.push_back(next);
        at = end;
        continue;
      }
    }
    while (at < rest.size() && IsDosSeparator(rest[at])) ++at;
    // Separators at the end name nothing more, so "C:\dir\" leads where "C:\dir" does.
    if (at == rest.size()) break;
    std::size_t end = at;
    while (end < rest.size() && !IsDosSeparator(rest[end])) ++end;
    const std::string_view part = rest.substr(at, end - at);
    at = end;
    if (part == ".") continue;
    if (part == "..") {
      // The current directory's way has no links in it, so going up there is what the
      // kernel does too.
      if (onWay && !resolved.empty()) {
        // onWay stays true, so a path may go up and come back down the known way. In the root,
        // ".." matches neither branch and is dropped.
        resolved.pop_back();
      } else if (!resolved.empty()) {
        resolved.emplace_back("..");
      }
      continue;
    }
    // From the first looked-up name on, links may be involved, so each later ".." is kept:
    // "\tmp\link\..\x" can become "/tmp/link/../x".
    onWay = false;
    const std::vector<std::string> matches = Matches(JoinHost(resolved), part);
    if (matches.size() > 1) return Lookup{-kErrAmbiguousName, {}};
    // A name without a match is kept, converted to UTF-8, so that Open can create it.
    resolved.push_back(matches.empty() ? Cp437ToUtf8(part) : matches.front());
  }
  return Lookup{0, JoinHost(resolved)};
}

std::optional<std::string> Dos::ToHostPath(std::string_view dosPath) const {
  Lookup found = Locate(dosPath);
  if (found.error != 0) return std::nullopt;
  return std::move(found.hostPath);
}

FileKind Dos::KindOf(std::string_view dosPath) const {
  const auto host = ToHostPath(dosPath);
  // A wrong drive or an ambiguous name also counts as Missing; use Resolve where the reason
  // matters.
  return host ? fs_.KindOf(*host) : FileKind::Missing;
}

// On an error hostPath is left untouched.
int Dos::Resolve(std::string_view dosPath, std::string& hostPath) const {
  Lookup found = Locate(dosPath);
  if (found.error != 0) return found.error;
  hostPath = std::move(found.hostPath);
  return 0;
}

int Dos::Open(std::string_view dosPath, FileAccess access, bool create) {
  std::string host;
  if (const int error = Resolve(dosPath, host); error != 0) return error;
  return fs_.Open(host, access, create);
}

// Handles are those fs_ gave out, with no table in between, so they and the results pass through
// unchanged.
std::int64_t Dos::Read(int handle, char* buffer, std::int64_t count) {
  return fs_.Read(handle, buffer, count);
}

std::int64_t Dos::Write(int handle, const char* data, std::int64_t count) {
  return fs_.Write(handle, data, count);
}

std::int64_t Dos::Seek(int handle, std::int64_t offset) {
  return fs_.Seek(handle, offset);
}

std::int64_t Dos::Size(int handle) {
  return fs_.Size(handle);
}

void Dos::Close(int handle) {
  fs_.Close(handle);
}

std::int64_t Dos::DataFrom(int handle, std::int64_t offset) {
  return fs_.DataFrom(handle, offset);
}

int Dos::Truncate(int handle, std::int64_t length) {
  return fs_.Truncate(handle, length);
}

int Dos::ReplaceWithPatchedCopy(int handle, std::string_view dosPath, std::int64_t offset,
                                std::string_view data) {
  std::string host;
  // The name is looked up afresh and may lead to another file than the handle by now; comparing
  // the two is left to fs_.
  if (const int error = Resolve(dosPath, host); error != 0) return error;
  return fs_.ReplaceWithPatchedCopy(handle, host, offset, data.data(),
                                    static_cast<std::int64_t>(data.size()));
}

bool Dos::OpenedInDirectory(int handle, std::string_view dosDir) {
  std::string host;
  // A directory that does not resolve counts as a plain no, and fs_ is then not asked.
  return Resolve(dosDir, host) == 0 && fs_.OpenedInDirectory(handle, host);
}

std::string Dos::Version(int handle) {
  return fs_.Version(handle);
}

int Dos::LockForSave(int handle, std::string_view dosPath) {
  std::string host;
  if (const int error = Resolve(dosPath, host); error != 0) return error;
  return fs_.LockForSave(handle, host);
}

}  // namespace zeb::pc
