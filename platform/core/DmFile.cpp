// Document-management checks, the saved file's rename and component folders.
#include "core/DmFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "core/JkCoreAlert.h"
#include "core/JkFile.h"
#include "core/JkPathUtil.h"
#include "core/JkStr.h"

namespace fs = std::filesystem;

namespace {

// Answers write checks, renames a saved file within its folder and finds files by name through a
// list of search folders. The folder state is process-wide and shared under gMutex: an active
// folder, added folders and a component folder with a stack of the ones it replaced.
// DmCompPathActive and DmCompPathRestore must be called in pairs, and Find reads whatever is
// current at the time. Most entry points return 0 for success, but DmFileWrite returns 1 when
// writing is allowed.
std::mutex gMutex;
std::string gRefused;
std::string gActive;
std::vector<std::string> gFolders;
std::vector<std::string> gCompStack;  // folders of the enclosing scopes
std::string gComp;

// The error-code overload keeps a missing or unreadable path from throwing; it simply counts as no
// file. Directories do not count either.
bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// Returns 0 when found. An absolute name is tested as it stands and never searched for; a relative
// one is tried in the component folder, the active folder, the added folders in order, and finally
// through JkPathSearch.
int Find(const std::string& name, std::string* found) {
  const fs::path n(name);
  if (n.is_absolute()) {
    if (!IsFile(n)) return 1;
    *found = name;
    return 0;
  }
  // The folders are copied under the lock and probed after it is released, so slow disk access
  // does not block other callers.
  std::vector<std::string> folders;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gComp.empty()) folders.push_back(gComp);
    if (!gActive.empty()) folders.push_back(gActive);
    folders.insert(folders.end(), gFolders.begin(), gFolders.end());
  }
  for (const std::string& f : folders) {
    const fs::path p = fs::path(f) / n;
    if (IsFile(p)) {
      *found = p.string();
      return 0;
    }
  }
  return JkPathSearch(name, nullptr, found);
}

}  // namespace

// Does not look at the disk. The answer is 0 for a null or empty path or the one set as refused,
// and 1 otherwise.
int DmFileWrite(void*, const char* path, int) {
  if (!path || !*path) return 0;
  std::lock_guard<std::mutex> lock(gMutex);
  return (!gRefused.empty() && gRefused == JkPathSlashes(path)) ? 0 : 1;
}

int DmFileRename(const char* from, const char* to) {
  try {
    if (!from || !*from || !to || !*to) return JkCoreAlert(kJkCoreBadArgument, "DmFileRename");
    const fs::path src(JkPathSlashes(from));
    const fs::path dst(JkPathSlashes(to));
    // Same folder only: a rename across folders may cross file systems and
    // then is no longer atomic.
    std::error_code ec;
    // The comparison is by text after normalising: "p/a.tmp" and "p/../p/b.dat" share a folder,
    // while two links to one directory do not.
    const fs::path a = fs::absolute(src, ec).parent_path().lexically_normal();
    const fs::path b = fs::absolute(dst, ec).parent_path().lexically_normal();
    if (ec || a != b) return JkCoreAlert(kJkCoreRenameError, from, to);
    if (JkFileRenameSynced(src.c_str(), dst.c_str()) != 0) return JkCoreAlert(kJkCoreRenameError, from, to);
    return 0;
  } catch (...) {
    return JkCoreCaught("DmFileRename");
  }
}

int DmFileFind(const char* name, int size, char* out) {
  try {
    // Counted before the arguments are checked, so rejected calls are included.
    JkPathSearchCounted();
    if (!name || !*name || !out || size < 1) return JkCoreAlert(kJkCoreBadArgument, "DmFileFind");
    std::string found;
    // Not finding the file is an ordinary result: it returns 1 without an alert from here and
    // leaves out unwritten.
    if (Find(JkPathSlashes(name), &found) != 0) return 1;
    return JkPathPut("DmFileFind", out, size, found);
  } catch (...) {
    return JkCoreCaught("DmFileFind");
  }
}

int DmPathFind(char* name, int size) {
  if (!name || size < 1) return JkCoreAlert(kJkCoreBadArgument, "DmPathFind");
  // The buffer is both input and output, so the name is copied before the result overwrites it.
  // The bounded length keeps the read inside size even without a terminator.
  const std::string copy(name, ::strnlen(name, static_cast<size_t>(size)));
  return DmFileFind(copy.c_str(), size, name);
}

int DmPathActiveGet(char* out, int size) {
  std::lock_guard<std::mutex> lock(gMutex);
  return JkPathPut("DmPathActiveGet", out, size, gActive);
}

int DmPathActive(const char* folder) {
  try {
    std::lock_guard<std::mutex> lock(gMutex);
    gActive = JkPathSlashes(folder);
    return 0;
  } catch (...) {
    return JkCoreCaught("DmPathActive");
  }
}

int DmPathAdd(const char* folder) {
  try {
    if (!folder || !*folder) return JkCoreAlert(kJkCoreBadArgument, "DmPathAdd");
    const std::string f = JkPathSlashes(folder);
    std::lock_guard<std::mutex> lock(gMutex);
    // Adding a listed folder again succeeds and keeps its earlier place in the search order.
    if (std::find(gFolders.begin(), gFolders.end(), f) == gFolders.end()) gFolders.push_back(f);
    return 0;
  } catch (...) {
    return JkCoreCaught("DmPathAdd");
  }
}

int DmPathDel(const char* folder) {
  if (!folder) return JkCoreAlert(kJkCoreBadArgument, "DmPathDel");
  const std::string f = JkPathSlashes(folder);
  std::lock_guard<std::mutex> lock(gMutex);
  auto it = std::find(gFolders.begin(), gFolders.end(), f);
  // A folder that is not listed gives 1 without an alert, unlike a null argument.
  if (it == gFolders.end()) return 1;
  gFolders.erase(it);
  return 0;
}

int DmCompPathActive(const char* filePath) {
  try {
    if (!filePath || !*filePath) return JkCoreAlert(kJkCoreBadArgument, "DmCompPathActive");
    const std::string dir = fs::path(JkPathSlashes(filePath)).parent_path().string();
    std::lock_guard<std::mutex> lock(gMutex);
    // The previous folder is saved even when empty, so every activation has an entry to restore.
    // Opening A and then B stacks "" and A; two restores bring back A, then "".
    gCompStack.push_back(gComp);
    gComp = dir;
    return 0;
  } catch (...) {
    return JkCoreCaught("DmCompPathActive");
  }
}

// The inner block releases the lock before the alert for an unmatched call is raised.
int DmCompPathRestore() {
  {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gCompStack.empty()) {
      gComp = gCompStack.back();
      gCompStack.pop_back();
      return 0;
    }
  }
  return JkCoreAlert(kJkCoreNoScope, "DmCompPathRestore");
}

#ifdef TARVO_TEST_HOOKS
void DmFileTestRefuse(const char* path) {
  std::lock_guard<std::mutex> lock(gMutex);
  gRefused = path ? JkPathSlashes(path) : std::string();
}

int DmPathTestCount() {
  std::lock_guard<std::mutex> lock(gMutex);
  return static_cast<int>(gFolders.size());
}

// Clears the search state only; a path set by DmFileTestRefuse stays refused.
void DmPathTestClear() {
  std::lock_guard<std::mutex> lock(gMutex);
  gFolders.clear();
  gActive.clear();
  gComp.clear();
  gCompStack.clear();
}
#endif  // TARVO_TEST_HOOKS
