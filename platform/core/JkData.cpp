// Where the data files are found: $TARVO_DATA_DIR, then the data folder of
// the install the core library was loaded from, never the source tree.
#include "core/JkData.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/JkCoreAlert.h"
#include "core/JkStr.h"

namespace {

#ifndef TARVO_DATA_FROM_LIBDIR
#define TARVO_DATA_FROM_LIBDIR "../share/tarvo"
#endif

// The data folder of the install this library was loaded from: the folder
// of the loaded file, then TARVO_DATA_FROM_LIBDIR. The address asked about
// is this function's own, which no other loaded object can interpose, so a
// second copy of the library answers for its own place. Empty when the
// loader cannot say.
std::string InstalledDataDir() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&InstalledDataDir), &info) == 0 || !info.dli_fname || !*info.dli_fname) {
    return {};
  }
  std::error_code ec;
  std::filesystem::path lib = std::filesystem::canonical(info.dli_fname, ec);
  if (ec) lib = std::filesystem::absolute(info.dli_fname, ec);
  if (ec) return {};
  return (lib.parent_path() / TARVO_DATA_FROM_LIBDIR).lexically_normal().string();
}

std::vector<std::string> DataDirs() {
  std::vector<std::string> dirs;
  const char* env = std::getenv("TARVO_DATA_DIR");
  if (env && *env) dirs.emplace_back(env);
  std::string installed = InstalledDataDir();
  if (!installed.empty()) dirs.push_back(std::move(installed));
  return dirs;
}

bool NameIsValid(const char* name) {
  if (!name || !*name || name[0] == '/' || name[0] == '\\') return false;
  std::filesystem::path p(name);
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

int JkDataFind(const char* name, char* out, int size) {
  try {
    if (!out || size <= 0) return JkCoreAlert(kJkCoreBadArgument, "JkDataFind");
    out[0] = '\0';
    if (!NameIsValid(name)) return 1;  // an answer: the search path may hold such a name
    for (const std::string& dir : DataDirs()) {
      std::filesystem::path p = std::filesystem::path(dir) / name;
      std::error_code ec;
      if (std::filesystem::is_regular_file(p, ec)) {
        return JkStrCpy(out, p.string().c_str(), size) != 0 ? (out[0] = '\0', 1) : 0;
      }
    }
    return 1;
  } catch (...) {
    JkCoreCaught("JkDataFind");
    return kJkDataFindFailed;
  }
}

int JkDataDir(int i, char* out, int size) {
  try {
    if (!out || size <= 0) return JkCoreAlert(kJkCoreBadArgument, "JkDataDir");
    out[0] = '\0';
    std::vector<std::string> dirs = DataDirs();
    if (i < 0 || i >= static_cast<int>(dirs.size())) return 1;
    return JkStrCpy(out, dirs[static_cast<size_t>(i)].c_str(), size);
  } catch (...) {
    return JkCoreCaught("JkDataDir");
  }
}
