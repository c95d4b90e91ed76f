// Paths, the search path and folders, over std::filesystem.
#include "core/JkPath.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "core/JkCoreAlert.h"
#include "core/JkData.h"
#include "core/JkGlobals.h"
#include "core/JkPathUtil.h"
#include "core/JkStr.h"

namespace fs = std::filesystem;

namespace {

std::mutex gMutex;
// Folders in the order they are searched, stored with '/' separators and without duplicates;
// gMutex guards every access.
std::vector<std::string> gSearch;
// A plain tally that orders no other data, so relaxed atomic operations are enough and gMutex is
// not needed.
std::atomic<long long> gSearches{0};

// Returns a copy, so the slow file-system checks of a search run without holding the lock and a
// concurrent JkPathSet cannot invalidate the loop.
std::vector<std::string> SearchFolders() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gSearch;
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  // The error_code overload makes an unreadable or missing path answer false instead of throwing.
  return fs::is_regular_file(p, ec);
}

// folder/name; either part alone when the other is empty.
std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (name.empty()) return folder;
  // The path operator lets an absolute name replace the folder: "/a" with "/b" gives "/b", while
  // "/a" with "b" gives "/a/b".
  return (fs::path(folder) / fs::path(name)).string();
}

// The path with "." and ".." resolved lexically and runs of '/' made one,
// without a trailing '/' ("." when nothing is left of a relative path). Made
// on the string rather than through the library's path type, whose own
// normalising does not survive an allocation that fails part-way.
std::string Normal(const std::string& path) {
  // Decides what a leading ".." means: above the root it is dropped, so "/../a" becomes "/a", but
  // in a relative path it is kept, so "../a" stays as it is.
  const bool absolute = !path.empty() && path[0] == '/';
  std::vector<std::string> parts;
  size_t at = 0;
  // The bound includes path.size(), so an empty path or a trailing '/' yields one last empty part,
  // which is skipped. For "/a/./b//../c" the parts become a, b, then a, then a, c, giving "/a/c".
  while (at <= path.size()) {
    size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(at, end - at);
    at = end + 1;
    if (part.empty() || part == ".") continue;
    if (part != "..") {
      parts.push_back(part);
    } else if (!parts.empty() && parts.back() != "..") {
      parts.pop_back();
    } else if (!absolute) {
      parts.push_back(part);
    }
  }
  std::string s = absolute ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) s += '/';
    s += parts[i];
  }
  return s.empty() ? "." : s;
}

}  // namespace

void JkPathSearchCounted() { gSearches.fetch_add(1, std::memory_order_relaxed); }

long long JkPathSearchCount() { return gSearches.load(std::memory_order_relaxed); }

std::string JkPathSlashes(const char* path) {
  std::string s = path ? path : "";
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

int JkPathPut(const char* op, char* out, int size, const std::string& value) {
  if (!out || size < 1) return JkCoreAlert(kJkCoreBadArgument, op);
  // The terminator is counted, so a value of 10 characters needs a size of 11. Checking before the
  // copy keeps the buffer whole on failure, which callers that pass the same buffer as input and
  // output rely on.
  if (value.size() + 1 > static_cast<size_t>(size)) return JkCoreAlert(kJkCoreTooLong, op, size);
  return JkStrCpy(out, value.c_str(), size);
}

int JkPathSearch(const std::string& name, const char* sub, std::string* found, bool folders) {
  const fs::path n(name);
  const auto fits = [folders](const fs::path& p) {
    std::error_code ec;
    return IsFile(p) || (folders && fs::is_directory(p, ec));
  };
  // An absolute name is tested as it stands; sub, the search folders and the data directories play
  // no part.
  if (n.is_absolute()) {
    if (!fits(n)) return 1;
    *found = n.string();
    return 0;
  }
  // The first match wins, so folders added earlier hide files of the same name in later ones and
  // in the data directories.
  for (const std::string& folder : SearchFolders()) {
    fs::path p = sub && *sub ? fs::path(folder) / sub / n : fs::path(folder) / n;
    if (fits(p)) {
      *found = p.string();
      return 0;
    }
  }
  char buf[4096];
  const std::string rel = sub && *sub ? std::string(sub) + "/" + name : name;
  if (JkDataFind(rel.c_str(), buf, sizeof buf) == 0) {
    *found = buf;
    return 0;
  }
  return 1;
}

int JkPathCompose(char* folder, int size, const char* name, int) {
  try {
    // The buffer is also the input, so a terminator must lie within size before it is read as a
    // string. The size test comes first because a negative size would turn into a huge length for
    // memchr.
    if (!folder || size < 1 || !std::memchr(folder, '\0', static_cast<size_t>(size)))
      return JkCoreAlert(kJkCoreBadArgument, "JkPathCompose");
    return JkPathPut("JkPathCompose", folder, size, Join(JkPathSlashes(folder), JkPathSlashes(name)));
  } catch (...) {
    // An exception from inside, such as a failed string allocation, ends here as a return code
    // instead of reaching the caller.
    return JkCoreCaught("JkPathCompose");
  }
}

int JkPathSet(const char* folder) {
  try {
    if (!folder || !*folder) return JkCoreAlert(kJkCoreBadArgument, "JkPathSet");
    const std::string f = JkPathSlashes(folder);
    std::lock_guard<std::mutex> lock(gMutex);
    // Duplicates are found by spelling after the slash conversion: "a\b" matches "a/b", but "a/b/"
    // counts as another folder. Search and insertion share one lock, so two threads cannot both
    // add the same folder.
    if (std::find(gSearch.begin(), gSearch.end(), f) == gSearch.end()) gSearch.push_back(f);
    return 0;
  } catch (...) {
    return JkCoreCaught("JkPathSet");
  }
}

int JkPathFindIn(char* buf, int size, const char* sub, int) {
  try {
    // Counted before the arguments are checked, so a rejected call counts as well.
    JkPathSearchCounted();
    if (!buf || size < 1 || !std::memchr(buf, '\0', static_cast<size_t>(size)) || !*buf) {
      JkCoreAlert(kJkCoreBadArgument, "JkPathFindIn");
      return 0;
    }
    std::string found;
    if (JkPathSearch(JkPathSlashes(buf), sub, &found) != 0) return 0;
    // The sense is the reverse of JkPathFind: 1 means found. A path that was found but does not
    // fit the buffer therefore answers 0.
    return JkPathPut("JkPathFindIn", buf, size, found) == 0 ? 1 : 0;
  } catch (...) {
    JkCoreCaught("JkPathFindIn");
    return 0;
  }
}

int JkPathFind(char* buf, int size) {
  try {
    JkPathSearchCounted();
    if (!buf || size < 1 || !std::memchr(buf, '\0', static_cast<size_t>(size)) || !*buf)
      return JkCoreAlert(kJkCoreBadArgument, "JkPathFind");
    std::string found;
    if (JkPathSearch(JkPathSlashes(buf), nullptr, &found, true) != 0) return 1;
    return JkPathPut("JkPathFind", buf, size, found);
  } catch (...) {
    return JkCoreCaught("JkPathFind");
  }
}

int JkPathMk(const char* filePath) {
  try {
    if (!filePath || !*filePath) return JkCoreAlert(kJkCoreBadArgument, "JkPathMk");
    const fs::path dir = fs::path(JkPathSlashes(filePath)).parent_path();
    // A bare file name has no parent, so there is nothing to make.
    if (dir.empty()) return 0;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Success is judged by whether the folder exists now, not by the error of the creation, so a
    // folder that was already there or was made meanwhile by another process is fine.
    if (!fs::is_directory(dir, ec)) return JkCoreAlert(kJkCoreDirError, dir.c_str());
    return 0;
  } catch (...) {
    return JkCoreCaught("JkPathMk");
  }
}

int JkPathMk(char* out, int size, const char* folder, const char* name) {
  try {
    // A null folder or name reads as "", and the result is then the other part alone.
    return JkPathPut("JkPathMk", out, size, Join(JkPathSlashes(folder), JkPathSlashes(name)));
  } catch (...) {
    return JkCoreCaught("JkPathMk");
  }
}

int JkPathDir(const char* path, char* out, int size) {
  try {
    std::string p = JkPathSlashes(path);
    const size_t slash = p.find_last_of('/');
    // The slash is kept only when it is the root: "/x" gives "/", "a/b" gives "a", and "x" gives
    // "".
    std::string dir = slash == std::string::npos ? std::string() : p.substr(0, slash == 0 ? 1 : slash);
    return JkPathPut("JkPathDir", out, size, dir);
  } catch (...) {
    return JkCoreCaught("JkPathDir");
  }
}

int JkPathDir(char* path) {
  if (!path) return JkCoreAlert(kJkCoreBadArgument, "JkPathDir");
  try {
    const std::string copy(path);
    // Works from a copy because path is also the output. The caller's buffer size is unknown, so
    // the length of the text it holds serves as the bound; the folder part is never longer than
    // that.
    return JkPathDir(copy.c_str(), path, static_cast<int>(copy.size() + 1));
  } catch (...) {
    return JkCoreCaught("JkPathDir");
  }
}

int JkPathName(const char* path, char* out, int size) {
  try {
    const std::string p = JkPathSlashes(path);
    const size_t slash = p.find_last_of('/');
    const std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
    if (!out || size < 1) return JkCoreAlert(kJkCoreBadArgument, "JkPathName");
    // Also the answer for a null or empty path; out is left untouched.
    if (name.empty()) return 1;  // the path names a folder
    return JkPathPut("JkPathName", out, size, name);
  } catch (...) {
    return JkCoreCaught("JkPathName");
  }
}

int JkPathReal(const char* base, const char* path, char* out, int size) {
  try {
    if (!out || size < 1) return JkCoreAlert(kJkCoreBadArgument, "JkPathReal");
    const std::string p = JkPathSlashes(path);
    std::string joined = p;
    // An absolute path ignores base. Otherwise base "/a/b" with "../c" is joined to "/a/b/../c"
    // and normalised to "/a/c". A relative base gives a relative result, as the current folder is
    // used only when base is null or empty.
    if (p.empty() || p[0] != '/') {
      const std::string b = (base && *base) ? JkPathSlashes(base) : fs::current_path().string();
      joined = b.empty() ? p : b + "/" + p;
    }
    return JkPathPut("JkPathReal", out, size, Normal(joined));
  } catch (...) {
    return JkCoreCaught("JkPathReal");
  }
}

int JkPathIsDir(const char* path) {
  if (!path || !*path) return 0;
  try {
    std::error_code ec;
    return fs::is_directory(fs::path(JkPathSlashes(path)), ec) ? 1 : 0;
  } catch (...) {
    JkCoreCaught("JkPathIsDir");
    return 0;
  }
}

int JkPathUserFiles(char* out, int size) {
  try {
    if (!out || size < 1) return JkCoreAlert(kJkCoreBadArgument, "JkPathUserFiles");
    std::string dir;
    const char* user = std::getenv("TARVO_USER_DIR");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A variable that is set but empty counts as unset, so the choice falls through to the next
    // one.
    if (user && *user)
      dir = user;
    else if (xdg && *xdg)
      dir = std::string(xdg) + "/tarvo";
    else if (home && *home)
      dir = std::string(home) + "/.local/share/tarvo";
    else
      dir = JgPathTemp;
    return JkPathPut("JkPathUserFiles", out, size, dir);
  } catch (...) {
    return JkCoreCaught("JkPathUserFiles");
  }
}

int JkDirMk(const char* folder) {
  try {
    if (!folder || !*folder) return JkCoreAlert(kJkCoreBadArgument, "JkDirMk");
    const fs::path dir(JkPathSlashes(folder));
    std::error_code ec;
    fs::create_directories(dir, ec);
    // An existing folder without write permission is reported as an error too, unlike in JkPathMk,
    // which only asks that the folder exists.
    if (!fs::is_directory(dir, ec) || ::access(dir.c_str(), W_OK) != 0) {
      return JkCoreAlert(kJkCoreDirError, dir.c_str());
    }
    return 0;
  } catch (...) {
    return JkCoreCaught("JkDirMk");
  }
}

#ifdef TARVO_TEST_HOOKS
int JkPathTestCount() {
  std::lock_guard<std::mutex> lock(gMutex);
  return static_cast<int>(gSearch.size());
}

// Empties the folders only; the count of searches runs on.
void JkPathTestClear() {
  std::lock_guard<std::mutex> lock(gMutex);
  gSearch.clear();
}
#endif  // TARVO_TEST_HOOKS
