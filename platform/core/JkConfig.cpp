// The configuration store: the key = value file, typed reads and write-back.
#include "core/JkConfig.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/JkCoreAlert.h"
#include "core/JkFile.h"
#include "core/JkStr.h"

namespace {

struct BadLine {
  std::string path;
  int line;
};

std::mutex gMutex;
std::map<std::string, std::string> gValues;
bool gLoaded = false;

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return std::string();
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

bool KeyIsValid(const std::string& key) {
  if (key.empty()) return false;
  for (char c : key) {
    if (c == ' ' || c == '\t' || c == '=' || c == '"' || c == '#' || c == '\n' || c == '\r') return false;
  }
  return true;
}

// A "key = value" line; false for a malformed one. Comments and blank lines
// give true with an empty key.
bool ParseLine(const std::string& raw, std::string* key, std::string* value) {
  key->clear();
  const std::string line = Trim(raw);
  if (line.empty() || line[0] == '#') return true;
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  std::string k = Trim(line.substr(0, eq));
  std::string v = Trim(line.substr(eq + 1));
  if (!KeyIsValid(k)) return false;
  if (!v.empty() && v[0] == '"') {
    if (v.size() < 2 || v.back() != '"') return false;
    v = v.substr(1, v.size() - 2);
  }
  *key = std::move(k);
  *value = std::move(v);
  return true;
}

std::string ConfigPath() {
  const char* env = std::getenv("TARVO_CONFIG");
  return env && *env ? std::string(env) : std::string();
}

// Reads the file into gValues (lock held); the bad lines are reported by the
// caller once the lock is released.
void LoadLocked(std::vector<BadLine>& bad, bool& unreadable, std::string& path) {
  gValues.clear();
  gLoaded = true;
  unreadable = false;
  path = ConfigPath();
  if (path.empty()) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    unreadable = true;
    return;
  }
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string key;
    std::string value;
    if (!ParseLine(raw, &key, &value)) {
      bad.push_back({path, lineNo});
      continue;
    }
    if (!key.empty()) gValues[key] = value;  // a later line wins
  }
}

void ReportLoad(const std::vector<BadLine>& bad, bool unreadable, const std::string& path) {
  if (unreadable) JkCoreAlert(kJkCoreFileMissing, path.c_str());
  for (const BadLine& b : bad) JkCoreAlert(kJkCoreCfgLineBad, b.path.c_str(), b.line);
}

void EnsureLoaded() {
  std::vector<BadLine> bad;
  bool unreadable = false;
  std::string path;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gLoaded) return;
    LoadLocked(bad, unreadable, path);
  }
  ReportLoad(bad, unreadable, path);
}

std::optional<std::string> Get(const char* key) {
  if (!key) return std::nullopt;
  EnsureLoaded();
  std::lock_guard<std::mutex> lock(gMutex);
  auto it = gValues.find(key);
  if (it == gValues.end()) return std::nullopt;
  return it->second;
}

int Bad(const char* key, const std::string& value) {
  JkCoreAlert(kJkCoreCfgValueBad, key, value.c_str());
  return 1;
}

bool ParseInt(const std::string& v, long* out) {
  const std::string t = Trim(v);
  if (t.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long x = std::strtol(t.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  *out = x;
  return true;
}

// 1 yes, 0 no, -1 neither.
int YesNo(const std::string& v) {
  const std::string t = Trim(v);
  static const char* const kYes[] = {"yes", "y", "true", "on", "1"};
  static const char* const kNo[] = {"no", "n", "false", "off", "0"};
  for (const char* y : kYes) {
    if (JkStrSameI(t.c_str(), y)) return 1;
  }
  for (const char* n : kNo) {
    if (JkStrSameI(t.c_str(), n)) return 0;
  }
  return -1;
}

// Colour keywords of the base palette, by index.
const char* const kColorNames[] = {"ignore",     "green",       "red",       "brown",         "goldenrod",
                                   "med-blue",   "dark-magenta", "dark-grey", "dark-blue",     "violet",
                                   "light-green", "light-blue", "rose",      "light-magenta", "light-grey",
                                   "white",      "black",       "yellow",    "med-grey"};

// The colour index of a value; -1 when it is none.
int ColorOf(const std::string& v) {
  const std::string t = Trim(v);
  long n = 0;
  if (ParseInt(t, &n)) return (n >= 0 && n <= 255) ? static_cast<int>(n) : -1;
  for (int i = 0; i < static_cast<int>(sizeof kColorNames / sizeof kColorNames[0]); ++i) {
    if (JkStrSameI(t.c_str(), kColorNames[i])) return i;
  }
  if (JkStrSameI(t.c_str(), "by layer")) return 253;
  return -1;
}

// 1 when the key is set to the yes/no answer want (1 yes, 0 no), else 0.
int IsYesNo(const char* op, const char* key, int want) {
  try {
    if (!key) {
      JkCoreAlert(kJkCoreBadArgument, op);
      return 0;
    }
    const auto v = Get(key);
    if (!v) return 0;
    const int yn = YesNo(*v);
    if (yn < 0) Bad(key, *v);
    return yn == want ? 1 : 0;
  } catch (...) {
    JkCoreCaught(op);
    return 0;
  }
}

// Replaces the file through a temporary one beside it, so that a crash
// leaves the old settings or the new ones, never a part.
bool WriteFileAtomically(const std::string& path, const std::string& text) {
  const std::filesystem::path target(path);
  const std::filesystem::path tmp =
      target.parent_path() / (target.filename().string() + ".tmp" + std::to_string(getpid()));
  return JkFileWriteSynced(tmp.c_str(), text.data(), text.size(), target.c_str()) == 0;
}

}  // namespace

int JkConfigInt(const char* key, int* out) {
  try {
    if (!key || !out) return JkCoreAlert(kJkCoreBadArgument, "JkConfigInt");
    const auto v = Get(key);
    if (!v) return 1;
    long x = 0;
    if (!ParseInt(*v, &x) || x < INT32_MIN || x > INT32_MAX) return Bad(key, *v);
    *out = static_cast<int>(x);
    return 0;
  } catch (...) {
    return JkCoreCaught("JkConfigInt");
  }
}

int JkConfigVal(const char* key, double* out) {
  try {
    if (!key || !out) return JkCoreAlert(kJkCoreBadArgument, "JkConfigVal");
    const auto v = Get(key);
    if (!v) return 1;
    const std::string t = Trim(*v);
    char* end = nullptr;
    errno = 0;
    const double x = std::strtod(t.c_str(), &end);
    if (t.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(x)) return Bad(key, *v);
    *out = x;
    return 0;
  } catch (...) {
    return JkCoreCaught("JkConfigVal");
  }
}

int JkConfigString(const char* key, int size, char* out) {
  try {
    if (!key || !out || size < 1) return JkCoreAlert(kJkCoreBadArgument, "JkConfigString");
    const auto v = Get(key);
    if (!v) return 1;
    JkStrCpy(out, v->c_str(), size);
    return 0;
  } catch (...) {
    return JkCoreCaught("JkConfigString");
  }
}

int JkConfigYes(const char* key) { return IsYesNo("JkConfigYes", key, 1); }

int JkConfigNo(const char* key) { return IsYesNo("JkConfigNo", key, 0); }

int JkConfigYesOrNo(const char* key, int* out) {
  try {
    if (!key || !out) return JkCoreAlert(kJkCoreBadArgument, "JkConfigYesOrNo");
    const auto v = Get(key);
    if (!v) return 1;
    const int yn = YesNo(*v);
    if (yn < 0) return Bad(key, *v);
    *out = yn;
    return 0;
  } catch (...) {
    return JkCoreCaught("JkConfigYesOrNo");
  }
}

int JkConfigOpt(const char* key, const char* list) {
  try {
    if (!key || !list) {
      JkCoreAlert(kJkCoreBadArgument, "JkConfigOpt");
      return 0;
    }
    const auto v = Get(key);
    if (!v) return 0;
    const std::string want = Trim(*v);
    std::stringstream ss(list);
    std::string item;
    int pos = 0;
    while (std::getline(ss, item, ',')) {
      ++pos;
      if (JkStrSameI(Trim(item).c_str(), want.c_str())) return pos;
    }
    Bad(key, *v);
    return 0;
  } catch (...) {
    JkCoreCaught("JkConfigOpt");
    return 0;
  }
}

int JkConfigColor(const char* key) {
  try {
    if (!key) {
      JkCoreAlert(kJkCoreBadArgument, "JkConfigColor");
      return kJkConfigDefaultColor;
    }
    const auto v = Get(key);
    if (!v) return kJkConfigDefaultColor;
    const int c = ColorOf(*v);
    if (c < 0) {
      Bad(key, *v);
      return kJkConfigDefaultColor;
    }
    return c;
  } catch (...) {
    JkCoreCaught("JkConfigColor");
    return kJkConfigDefaultColor;
  }
}

int JkConfigVuColor(const char* key) {
  try {
    if (!key) {
      JkCoreAlert(kJkCoreBadArgument, "JkConfigVuColor");
      return kJkConfigNoViewColor;
    }
    const auto v = Get(key);
    if (!v) return kJkConfigNoViewColor;
    if (JkStrSameI(Trim(*v).c_str(), "none")) return kJkConfigNoViewColor;
    const int c = ColorOf(*v);
    if (c < 0) {
      Bad(key, *v);
      return kJkConfigNoViewColor;
    }
    return c;
  } catch (...) {
    JkCoreCaught("JkConfigVuColor");
    return kJkConfigNoViewColor;
  }
}

int JkConfigRGB(const char* key, int* r, int* g, int* b) {
  try {
    if (!key || !r || !g || !b) return JkCoreAlert(kJkCoreBadArgument, "JkConfigRGB");
    const auto v = Get(key);
    if (!v) return 1;
    std::string t = *v;
    for (char& c : t) {
      if (c == ',') c = ' ';
    }
    std::stringstream ss(t);
    long c[3];
    std::string word;
    int n = 0;
    while (ss >> word) {
      if (n == 3 || !ParseInt(word, &c[n]) || c[n] < 0 || c[n] > 255) return Bad(key, *v);
      ++n;
    }
    if (n != 3) return Bad(key, *v);
    *r = static_cast<int>(c[0]);
    *g = static_cast<int>(c[1]);
    *b = static_cast<int>(c[2]);
    return 0;
  } catch (...) {
    return JkCoreCaught("JkConfigRGB");
  }
}

int JkAcmMod(const char* key, const char* value) {
  try {
    if (!key || !KeyIsValid(key)) return JkCoreAlert(kJkCoreCfgKeyBad, key ? key : "(null)");
    const std::string val = value ? value : "";
    if (val.find_first_of("\r\n") != std::string::npos) return Bad(key, val);
    EnsureLoaded();
    {
      std::lock_guard<std::mutex> lock(gMutex);
      gValues[key] = val;
    }
    const std::string path = ConfigPath();
    if (path.empty()) return 0;
    // Rewrite the file: the key's first line takes the new value, later lines
    // of the same key are dropped (they would override it), the rest stays.
    std::string out;
    bool written = false;
    {
      std::error_code ec;
      const bool exists = std::filesystem::exists(path, ec);
      std::ifstream in(path, std::ios::binary);
      // A file that is there but cannot be read must not be replaced by one
      // holding only this key: every other setting in it would be lost.
      if (exists && !in) return JkCoreAlert(kJkCoreWriteError, path.c_str());
      std::string raw;
      while (in && std::getline(in, raw)) {
        std::string k;
        std::string v;
        if (ParseLine(raw, &k, &v) && k == key) {
          if (written) continue;
          out += std::string(key) + " = \"" + val + "\"\n";
          written = true;
          continue;
        }
        out += raw + "\n";
      }
      if (in.bad()) return JkCoreAlert(kJkCoreWriteError, path.c_str());
    }
    if (!written) out += std::string(key) + " = \"" + val + "\"\n";
    if (!WriteFileAtomically(path, out)) return JkCoreAlert(kJkCoreWriteError, path.c_str());
    return 0;
  } catch (...) {
    return JkCoreCaught("JkAcmMod");
  }
}

#ifdef TARVO_TEST_HOOKS
int JkConfigTestSet(const char* key, const char* value) {
  try {
    if (!key || !KeyIsValid(key)) return JkCoreAlert(kJkCoreCfgKeyBad, key ? key : "(null)");
    EnsureLoaded();
    std::lock_guard<std::mutex> lock(gMutex);
    if (value) {
      gValues[key] = value;
    } else {
      gValues.erase(key);
    }
    return 0;
  } catch (...) {
    return JkCoreCaught("JkConfigTestSet");
  }
}

void JkConfigTestClear() {
  std::lock_guard<std::mutex> lock(gMutex);
  gValues.clear();
  gLoaded = true;
}

int JkConfigTestReload() {
  try {
    std::vector<BadLine> bad;
    bool unreadable = false;
    std::string path;
    {
      std::lock_guard<std::mutex> lock(gMutex);
      LoadLocked(bad, unreadable, path);
    }
    ReportLoad(bad, unreadable, path);
    return (unreadable || !bad.empty()) ? 1 : 0;
  } catch (...) {
    return JkCoreCaught("JkConfigTestReload");
  }
}
#endif  // TARVO_TEST_HOOKS
