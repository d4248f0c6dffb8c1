#include "window_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

// The directory of the running executable; a program replaced on disk while it runs still
// names its old directory ("/dir/PROG (deleted)").
std::string ExeDirectory() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  const std::string exe(path, static_cast<std::size_t>(length));
  const std::size_t slash = exe.rfind('/');
  return slash == std::string::npos || slash == 0 ? "/" : exe.substr(0, slash);
}

}  // namespace

int RunInWindowModule(int argc, char** argv, int (*program)(),
                      const zeb::host::RunSettings& settings) {
  const std::string module = ExeDirectory() + "/" + kWindowModuleFile;
  // RTLD_NOW: a module that does not fit this program is refused here, not halfway through.
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = ::dlerror();
    std::fprintf(stderr,
                 "%sdas Fenster lässt sich nicht laden (%s); es braucht %s neben dem Programm "
                 "und SDL2.\n",
                 settings.refusalPrefix.c_str(), reason == nullptr ? module.c_str() : reason,
                 kWindowModuleFile);
    return 1;
  }
  auto* entry = reinterpret_cast<WindowModuleEntry*>(::dlsym(handle, kWindowModuleEntry));
  if (entry == nullptr) {
    std::fprintf(stderr, "%s%s ist kein Fenster dieses Programms.\n",
                 settings.refusalPrefix.c_str(), module.c_str());
    return 1;
  }
  // The module stays loaded to the end: the program's last objects may still call into it.
  return entry(argc, argv, program, settings);
}
