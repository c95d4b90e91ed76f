// Where the data files are found: $TARVO_DATA_DIR, then the installed
// share/tarvo, never the source tree.
#include "core/JkData.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/JkCoreAlert.h"
#include "core/JkStr.h"

namespace {

#ifndef TARVO_INSTALL_DATA_DIR
#define TARVO_INSTALL_DATA_DIR "/usr/local/share/tarvo"
#endif

std::vector<std::string> DataDirs() {
  std::vector<std::string> dirs;
  const char* env = std::getenv("TARVO_DATA_DIR");
  if (env && *env) dirs.emplace_back(env);
  dirs.emplace_back(TARVO_INSTALL_DATA_DIR);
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
    return JkCoreCaught("JkDataFind");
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
