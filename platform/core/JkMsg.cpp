// Message and alert files: loading, bases and text lookup.
#include "core/JkMsg.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/JkCoreAlert.h"
#include "core/JkData.h"
#include "core/JkStr.h"
#include "core/JkMsgStore.h"

namespace {

constexpr int kBaseStep = 65536;

struct Entry {
  int level = 0;
  std::string text;
};

struct File {
  std::string name;
  std::string path;
  std::unordered_map<int, Entry> entries;
};

struct Problem {
  int alert;
  std::string path;
  int line;
};

std::mutex gMutex;
// Index k-1 holds the file of base k * 65536. Files are never destroyed
// (a test reset moves them aside) so returned texts stay valid.
std::vector<std::unique_ptr<File>> gFiles;
std::vector<std::unique_ptr<File>> gRetired;
// JkErrFileBase's answers by file name (0 for a file that could not be loaded).
std::unordered_map<std::string, int> gErrFileBases;
thread_local bool gLoadingCore = false;

bool NameIsValid(const char* name) {
  if (!name || !*name) return false;
  for (const char* p = name; *p; ++p) {
    if (*p == '/' || *p == '\\') return false;
  }
  return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

int FindLoaded(const std::string& name) {
  for (size_t i = 0; i < gFiles.size(); ++i) {
    if (gFiles[i]->name == name) return static_cast<int>(i + 1) * kBaseStep;
  }
  return 0;
}

// Parses "number[:level]<TAB>text" lines; comments start with '#'. A line
// holding a NUL byte is malformed: a number or text read up to the NUL would
// not be what the line says.
void Parse(std::istream& in, File& f, int defaultLevel, std::vector<Problem>& problems) {
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.find('\0') != std::string::npos) {
      problems.push_back({kJkCoreMsgLineBad, f.path, lineNo});
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineNo == 1 && line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const size_t tab = line.find('\t');
    bool ok = tab != std::string::npos && tab > 0;
    long number = -1;
    long level = defaultLevel;
    if (ok) {
      const std::string head = line.substr(0, tab);
      const char* p = head.c_str();
      char* end = nullptr;
      errno = 0;
      number = std::strtol(p, &end, 10);
      ok = end != p && errno == 0 && number >= 0 && number < kBaseStep && (p[0] >= '0' && p[0] <= '9');
      if (ok && *end == ':') {
        const char* q = end + 1;
        level = std::strtol(q, &end, 10);
        ok = end != q && level >= 0 && level <= 255 && (q[0] >= '0' && q[0] <= '9');
      }
      ok = ok && *end == '\0';
    }
    if (!ok) {
      problems.push_back({kJkCoreMsgLineBad, f.path, lineNo});
      continue;
    }
    const int key = static_cast<int>(number);
    if (f.entries.count(key)) {
      problems.push_back({kJkCoreMsgDuplicate, f.path, lineNo});
      continue;
    }
    f.entries[key] = Entry{static_cast<int>(level), line.substr(tab + 1)};
  }
}

void Report(const std::vector<Problem>& problems) {
  for (const Problem& p : problems) JkCoreAlert(p.alert, p.path.c_str(), p.line);
}

// *caught: the load failed on an exception (out of memory), not on the file.
int Load(const char* name, int* base, bool alert, bool* caught = nullptr) {
  const char* op = alert ? "JkErrLoadFile" : "JkMsgLoadFile";
  if (caught) *caught = false;
  try {
    if (!base) return JkCoreAlert(kJkCoreBadArgument, op);
    if (!NameIsValid(name)) return JkCoreAlert(kJkCoreBadArgument, name ? name : "(null)");
    const std::string key(name);
    {
      std::lock_guard<std::mutex> lock(gMutex);
      if (const int b = FindLoaded(key)) {
        *base = b;
        return 0;
      }
    }
    char path[4096];
    if (JkDataFind(("msg/" + key).c_str(), path, sizeof path) != 0) {
      return JkCoreAlert(kJkCoreFileMissing, ("msg/" + key).c_str());
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return JkCoreAlert(kJkCoreReadError, path);
    // A line that cannot be stored (out of memory) ends the load with that
    // failure, not as a read error of the file.
    in.exceptions(std::ios::badbit);
    auto file = std::make_unique<File>();
    file->name = key;
    file->path = path;
    std::vector<Problem> problems;
    Parse(in, *file, alert ? 2 : 0, problems);
    if (in.bad()) return JkCoreAlert(kJkCoreReadError, path);
    int b = 0;
    {
      std::lock_guard<std::mutex> lock(gMutex);
      b = FindLoaded(key);  // another thread may have won the race
      if (!b && gFiles.size() < static_cast<size_t>(INT_MAX / kBaseStep - 1)) {
        gFiles.push_back(std::move(file));
        b = static_cast<int>(gFiles.size()) * kBaseStep;
      }
    }
    if (!b) return JkCoreAlert(kJkCoreInternal, op);  // no module base is left for another file
    *base = b;
    Report(problems);
    return 0;
  } catch (...) {
    if (caught) *caught = true;
    return JkCoreCaught(op);
  }
}

const Entry* Lookup(int absolute) {
  if (absolute < kBaseStep) return nullptr;
  const size_t k = static_cast<size_t>(absolute / kBaseStep);
  const int n = absolute % kBaseStep;
  if (k == 0 || k > gFiles.size()) return nullptr;
  const auto& entries = gFiles[k - 1]->entries;
  auto it = entries.find(n);
  return it == entries.end() ? nullptr : &it->second;
}

// base + number without overflow; -1 when out of range. With a module base
// the number must be one its file can hold, or it would name an entry of
// another file; base 0 takes an absolute number.
int Absolute(int base, int number) {
  if (base > 0 && base % kBaseStep == 0 && (number < 0 || number >= kBaseStep)) return -1;
  const long long abs = static_cast<long long>(base) + number;
  return (abs < 0 || abs > INT_MAX) ? -1 : static_cast<int>(abs);
}

}  // namespace

int JkErrLoadFile(const char* name, int* base) { return Load(name, base, true); }

int JkMsgLoadFile(const char* name, int* base) { return Load(name, base, false); }

const char* JkMsg(int number) {
  std::lock_guard<std::mutex> lock(gMutex);
  const Entry* e = Lookup(number);
  return e ? e->text.c_str() : "";
}

const char* JkMsg(int base, int number) { return JkMsg(Absolute(base, number)); }

const char* JkErrStr(int base, int number) { return JkMsg(base, number); }

int JkFennickMsgID() {
  // Asked of the loaded files each time (a load of a loaded file is a
  // look-up under the lock): a base kept aside would race between threads
  // and outlive JkMsgTestReset.
  int base = 0;
  return JkMsgLoadFile("Fennick.MSG", &base) == 0 ? base : 0;
}

int JkErrGet(int base, int number, int* level, char* buf, int size) {
  if (buf && size > 0) buf[0] = '\0';
  std::lock_guard<std::mutex> lock(gMutex);
  const Entry* e = Lookup(Absolute(base, number));
  if (!e) return 1;
  if (level) *level = e->level;
  if (buf && size > 0) JkStrCpy(buf, e->text.c_str(), size);
  return 0;
}

#ifdef TARVO_TEST_HOOKS
void JkMsgTestReset() {
  std::lock_guard<std::mutex> lock(gMutex);
  for (auto& f : gFiles) gRetired.push_back(std::move(f));
  gFiles.clear();
  gErrFileBases.clear();
}

void JkMsgTestPurge() {
  std::lock_guard<std::mutex> lock(gMutex);
  gRetired.clear();
}
#endif  // TARVO_TEST_HOOKS

int JkMsgEntry(int absolute, int* level, std::string* text) {
  std::lock_guard<std::mutex> lock(gMutex);
  const Entry* e = Lookup(absolute);
  if (!e) return 1;
  if (level) *level = e->level;
  if (text) *text = e->text;
  return 0;
}

int JkErrFileBase(const char* name) {
  if (!name) return 0;
  try {
    const std::string key(name);
    {
      std::lock_guard<std::mutex> lock(gMutex);
      auto it = gErrFileBases.find(key);
      if (it != gErrFileBases.end()) return it->second;
    }
    // A file that cannot be loaded is remembered as 0, but not one whose
    // load ran out of memory: that one is tried again on the next report.
    int base = 0;
    bool caught = false;
    if (Load(name, &base, true, &caught) != 0) {
      if (caught) return 0;
      base = 0;
    }
    std::lock_guard<std::mutex> lock(gMutex);
    return gErrFileBases.emplace(key, base).first->second;
  } catch (...) {
    JkCoreCaught("JkErrFileBase");
    return 0;
  }
}

int JkCoreErrID() {
  if (gLoadingCore) return 0;  // Core.ALERT reports on itself without a base
  gLoadingCore = true;
  const int base = JkErrFileBase("Core.ALERT");
  gLoadingCore = false;
  return base;
}
