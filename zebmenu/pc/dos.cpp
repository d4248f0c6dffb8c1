#include "zebmenu/pc/dos.h"

#include <utility>
#include <vector>

#include "zebmenu/pc/cp437.h"

namespace zeb::pc {

namespace {

std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (const char c : path) {
    if (c == '\\' || c == '/') {
      if (!current.empty()) parts.push_back(std::move(current));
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

}  // namespace

Dos::Dos(FileSystem& fs, HostPort& host, std::string exeHostPath, std::string currentHostDir,
         int countryCode)
    : fs_(fs),
      host_(host),
      exeHostPath_(std::move(exeHostPath)),
      currentHostDir_(std::move(currentHostDir)),
      countryCode_(countryCode) {}

std::string Dos::CurrentDir() const {
  return ToDosPath(currentHostDir_).substr(2);
}

std::string Dos::ProgramPath() const {
  return ToDosPath(exeHostPath_);
}

std::string Dos::ToDosPath(std::string_view hostPath) const {
  std::string out = "C:";
  const auto parts = SplitComponents(hostPath);
  if (parts.empty()) return out + "\\";
  for (const auto& part : parts) {
    out += '\\';
    out += Utf8ToCp437(part);
  }
  return out;
}

std::optional<std::string> Dos::ToHostPath(std::string_view dosPath) const {
  std::string_view rest = dosPath;
  if (rest.size() >= 2 && rest[1] == ':') {
    if (rest[0] != 'C' && rest[0] != 'c') return std::nullopt;
    rest.remove_prefix(2);
  }
  if (rest.empty() && dosPath.size() < 2) return std::nullopt;

  std::vector<std::string> resolved;
  if (rest.empty() || (rest[0] != '\\' && rest[0] != '/')) {
    resolved = SplitComponents(currentHostDir_);
  }
  for (const auto& dosPart : SplitComponents(rest)) {
    if (dosPart == ".") continue;
    if (dosPart == "..") {
      if (!resolved.empty()) resolved.pop_back();
      continue;
    }
    std::string part = Cp437ToUtf8(dosPart);
    const std::string dir = JoinHost(resolved);
    resolved.push_back(part);
    if (fs_.KindOf(JoinHost(resolved)) != FileKind::Missing) continue;
    const std::string wanted = Cp437Upper(dosPart);
    for (const auto& name : fs_.List(dir)) {
      if (Cp437Upper(Utf8ToCp437(name)) == wanted) {
        resolved.back() = name;
        break;
      }
    }
  }
  return JoinHost(resolved);
}

FileKind Dos::KindOf(std::string_view dosPath) const {
  const auto host = ToHostPath(dosPath);
  return host ? fs_.KindOf(*host) : FileKind::Missing;
}

int Dos::Resolve(std::string_view dosPath, std::string& hostPath) const {
  if (dosPath.size() >= 2 && dosPath[1] == ':' && dosPath[0] != 'C' && dosPath[0] != 'c') {
    return -kErrInvalidDrive;
  }
  const auto host = ToHostPath(dosPath);
  if (!host) return -kErrFileNotFound;
  hostPath = *host;
  return 0;
}

int Dos::Open(std::string_view dosPath, FileAccess access, bool create) {
  std::string host;
  if (const int error = Resolve(dosPath, host); error != 0) return error;
  return fs_.Open(host, access, create);
}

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
  if (const int error = Resolve(dosPath, host); error != 0) return error;
  return fs_.ReplaceWithPatchedCopy(handle, host, offset, data.data(),
                                    static_cast<std::int64_t>(data.size()));
}

bool Dos::OpenedInDirectory(int handle, std::string_view dosDir) {
  std::string host;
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
