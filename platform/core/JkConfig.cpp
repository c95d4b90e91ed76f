// The configuration store: the key = value file, typed reads and write-back.
#include "core/JkConfig.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/JkAllocator.h"
#include "core/JkCoreAlert.h"
#include "core/JkConfigFile.h"
#include "core/JkStr.h"

namespace {

// The store's texts are on the core's allocator, so that the failure hook
// reaches them; std::less<> finds a key without making a text of it.
using Text = JkString;
using Store = JkSortedMap<Text, Text, std::less<>>;

struct BadLine {
  Text path;
  int line;
};

// Guards gValues and gLoaded. It is not recursive, so no function here may call EnsureLoaded or
// Get while holding it.
std::mutex gMutex;
Store gValues;
// Set once a load has run to its end, even with no file named or one that could not be opened, so
// a missing file is reported once and not tried again at each read. Nothing sets it back to false.
bool gLoaded = false;

Text Trim(const Text& s) {
  const std::string_view t = JkConfigTrim(s);
  return Text(t.data(), t.size());
}

bool KeyIsValid(std::string_view key) { return JkConfigKeyIsValid(key); }

// Copies the key and value out of raw, because the views point into it and the next getline
// overwrites that buffer.
bool ParseLine(const Text& raw, Text* key, Text* value) {
  std::string_view k;
  std::string_view v;
  if (!JkConfigParseLine(raw, &k, &v)) return false;
  key->assign(k.data(), k.size());
  value->assign(v.data(), v.size());
  return true;
}

// An empty TARVO_CONFIG counts as unset. The environment is asked at each call, not remembered
// from the load.
Text ConfigPath() {
  const char* env = std::getenv("TARVO_CONFIG");
  return env && *env ? Text(env) : Text();
}

// Reads the file into gValues (lock held); the bad lines are reported by the
// caller once the lock is released. The file is read into a store of its own
// first: a read that fails part way (out of memory) leaves the store as it
// was and unread.
void LoadLocked(JkVector<BadLine>& bad, bool& unreadable, Text& path) {
  unreadable = false;
  path = ConfigPath();
  Store values;
  if (!path.empty()) {
    std::ifstream in(path.c_str(), std::ios::binary);
    // A failed open sets failbit, not badbit, so the exceptions call below does not throw; the
    // loop is skipped and the load ends with an empty store.
    if (!in) unreadable = true;
    // A line that cannot be stored (out of memory) must end the read with
    // that failure, not as the end of the file.
    in.exceptions(std::ios::badbit);
    Text raw;
    int lineNo = 0;
    while (in && std::getline(in, raw)) {
      // Counted before parsing, blank and comment lines included, so the logged number is the
      // 1-based line of the file.
      ++lineNo;
      Text key;
      Text value;
      if (!ParseLine(raw, &key, &value)) {
        bad.push_back({path, lineNo});
        continue;
      }
      if (!key.empty()) values[key] = value;  // a later line wins
    }
  }
  gValues.swap(values);
  gLoaded = true;
}

void ReportLoad(const JkVector<BadLine>& bad, bool unreadable, const Text& path) {
  if (unreadable) JkCoreAlert(kJkCoreFileMissing, path.c_str());
  for (const BadLine& b : bad) JkCoreAlert(kJkCoreCfgLineBad, b.path.c_str(), b.line);
}

// Loads at most once. If LoadLocked throws, gLoaded stays false and the next read tries again.
// Only the thread that did the load reports its bad lines, after the inner block has released the
// lock.
void EnsureLoaded() {
  JkVector<BadLine> bad;
  bool unreadable = false;
  Text path;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gLoaded) return;
    LoadLocked(bad, unreadable, path);
  }
  ReportLoad(bad, unreadable, path);
}

// Returns a copy made under the lock, so the caller can go on parsing it while another thread
// replaces the entry. An empty optional means the key is absent; a key set to nothing gives an
// empty text.
std::optional<Text> Get(const char* key) {
  if (!key) return std::nullopt;
  EnsureLoaded();
  std::lock_guard<std::mutex> lock(gMutex);
  auto it = gValues.find(std::string_view(key));
  if (it == gValues.end()) return std::nullopt;
  return it->second;
}

// Logs a value that is set but unusable and returns 1, the same answer the typed reads give for an
// absent key.
int Bad(const char* key, const Text& value) {
  JkCoreAlert(kJkCoreCfgValueBad, key, value.c_str());
  return 1;
}

// Accepts a whole decimal number and leaves *out alone otherwise. The trim matters for quoted
// values, which keep the blanks inside their quotes.
bool ParseInt(const Text& v, long* out) {
  const Text t = Trim(v);
  // Without this test an empty text would pass as 0, since strtol would stop at once on the
  // terminator.
  if (t.empty()) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an old error would otherwise refuse a
  // good number.
  errno = 0;
  const long x = std::strtol(t.c_str(), &end, 10);
  // The end must be the terminator: "12px" stops at the p and is refused.
  if (errno != 0 || *end != '\0') return false;
  *out = x;
  return true;
}

// 1 yes, 0 no, -1 neither.
int YesNo(const Text& v) {
  const Text t = Trim(v);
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
const char* const kColorNames[] = {"ignore",      "green",        "red",       "brown",         "goldenrod",
                                   "med-blue",    "dark-magenta", "dark-grey", "dark-blue",     "violet",
                                   "light-green", "light-blue",   "rose",      "light-magenta", "light-grey",
                                   "white",       "black",        "yellow",    "med-grey"};

// The colour index of a value; -1 when it is none.
int ColorOf(const Text& v) {
  const Text t = Trim(v);
  long n = 0;
  // A number is decided here and never tried as a keyword: "253" gives 253, "300" gives -1.
  if (ParseInt(t, &n)) return (n >= 0 && n <= 255) ? static_cast<int>(n) : -1;
  // The position in the table is the colour index, so "red" gives 2 and the order of kColorNames
  // must not change.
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
    // An answer of -1 is logged and then equals neither want, so JkConfigYes and JkConfigNo both
    // return 0 for it, as they do for an absent key. One is therefore not the negation of the
    // other.
    if (yn < 0) Bad(key, *v);
    return yn == want ? 1 : 0;
  } catch (...) {
    JkCoreCaught(op);
    return 0;
  }
}

}  // namespace

int JkConfigInt(const char* key, int* out) {
  try {
    if (!key || !out) return JkCoreAlert(kJkCoreBadArgument, "JkConfigInt");
    const auto v = Get(key);
    if (!v) return 1;
    long x = 0;
    // The range is checked before the cast: where long has 64 bits, 3000000000 parses but does not
    // fit an int.
    if (!ParseInt(*v, &x) || x < INT32_MIN || x > INT32_MAX) return Bad(key, *v);
    *out = static_cast<int>(x);
    return 0;
  } catch (...) {
    JkCoreCaught("JkConfigInt");
    return kJkConfigReadFailed;
  }
}

int JkConfigVal(const char* key, double* out) {
  try {
    if (!key || !out) return JkCoreAlert(kJkCoreBadArgument, "JkConfigVal");
    const auto v = Get(key);
    if (!v) return 1;
    const Text t = Trim(*v);
    char* end = nullptr;
    errno = 0;
    const double x = std::strtod(t.c_str(), &end);
    // strtod also accepts "inf" and "nan", which isfinite turns away; a number such as 1e999 is
    // caught by ERANGE.
    if (t.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(x)) return Bad(key, *v);
    *out = x;
    return 0;
  } catch (...) {
    JkCoreCaught("JkConfigVal");
    return kJkConfigReadFailed;
  }
}

int JkConfigString(const char* key, int size, char* out) {
  try {
    if (!key || !out || size < 1) return JkCoreAlert(kJkCoreBadArgument, "JkConfigString");
    const auto v = Get(key);
    if (!v) return 1;
    // The text is passed on as stored, without Trim, so blanks inside the quotes reach the caller.
    JkStrCpy(out, v->c_str(), size);
    return 0;
  } catch (...) {
    JkCoreCaught("JkConfigString");
    return kJkConfigReadFailed;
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
    JkCoreCaught("JkConfigYesOrNo");
    return kJkConfigReadFailed;
  }
}

// Walks the list item by item, trimming each: with the value "B" and the list "a, b, c" the second
// item matches and 2 is returned.
int JkConfigOpt(const char* key, const char* list) {
  try {
    if (!key || !list) {
      JkCoreAlert(kJkCoreBadArgument, "JkConfigOpt");
      return 0;
    }
    const auto v = Get(key);
    if (!v) return 0;
    const Text want = Trim(*v);
    std::string_view rest(list);
    for (int pos = 1;; ++pos) {
      const size_t comma = rest.find(',');
      // On the last item comma is npos, and substr then takes all that is left. The item is
      // compared before the loop ends, so the last one counts too.
      if (JkStrSameI(Trim(Text(rest.substr(0, comma))).c_str(), want.c_str())) return pos;
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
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
    // The test is for below zero because 0 is a valid index ("ignore").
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
    // Tested before ColorOf, which does not know this word and would have it logged as a bad
    // value.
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
    long c[3];
    int n = 0;
    const char* const kSeps = ", \t\r\n";
    // A run of separators counts as one, so "10, 20 30" gives three words. After the last word at
    // becomes npos, the next search finds nothing and the loop ends.
    for (size_t at = v->find_first_not_of(kSeps); at != Text::npos; at = v->find_first_not_of(kSeps, at)) {
      const size_t stop = v->find_first_of(kSeps, at);
      const Text word = v->substr(at, stop == Text::npos ? Text::npos : stop - at);
      // The count is tested first, so that a fourth word is refused before ParseInt could write
      // past c[2].
      if (n == 3 || !ParseInt(word, &c[n]) || c[n] < 0 || c[n] > 255) return Bad(key, *v);
      ++n;
      at = stop;
    }
    // Too few components are refused here; the outputs are written only after this, so a failure
    // leaves all three untouched.
    if (n != 3) return Bad(key, *v);
    *r = static_cast<int>(c[0]);
    *g = static_cast<int>(c[1]);
    *b = static_cast<int>(c[2]);
    return 0;
  } catch (...) {
    JkCoreCaught("JkConfigRGB");
    return kJkConfigReadFailed;
  }
}

int JkAcmMod(const char* key, const char* value) {
  try {
    if (!key || !KeyIsValid(key)) return JkCoreAlert(kJkCoreCfgKeyBad, key ? key : "(null)");
    const Text val = value ? value : "";
    // The file holds one setting per line, so a line break in the value would split it into a
    // second line.
    if (val.find_first_of("\r\n") != Text::npos) return Bad(key, val);
    // Must come before the change: a first load afterwards would swap in a whole new store and
    // drop a value that is not in the file.
    EnsureLoaded();
    // The store's entry is made before the file is written and put in place
    // after, without allocating: a failed write leaves the old value.
    Store staged;
    // The allocations for the new entry happen here, while a failure can still leave both the file
    // and the store as they were.
    staged.emplace(key, val);
    const Text path = ConfigPath();
    if (!path.empty()) {
      // The file goes first: if it cannot be written, the function returns before the store is
      // touched.
      if (JkConfigFileWrite(path.c_str(), key, val.c_str()) != 0) {
        return JkCoreAlert(kJkCoreWriteError, path.c_str());
      }
    }
    std::lock_guard<std::mutex> lock(gMutex);
    auto it = gValues.find(std::string_view(key));
    if (it != gValues.end()) {
      // The old text moves into staged and is freed with it on return. Swapping without allocation
      // relies on all JkAllocator objects being equal.
      it->second.swap(staged.begin()->second);
    } else {
      // The node built above is moved over as it is, so a new key needs no allocation either.
      gValues.insert(staged.extract(staged.begin()));
    }
    return 0;
  } catch (const std::bad_alloc&) {
    // Out of memory is not a file that cannot be written: a caller may go on
    // without its write-back in the one case, not the other.
    JkCoreCaught("JkAcmMod");
    // Reached for a refused store allocation (JkMemRefused is a std::bad_alloc) and for the
    // bad_alloc JkConfigFileWrite throws on ENOMEM. This handler must stay ahead of the catch
    // (...), which would return 1.
    return kJkConfigReadFailed;
  } catch (...) {
    return JkCoreCaught("JkAcmMod");
  }
}

#ifdef TARVO_TEST_HOOKS
int JkConfigTestSet(const char* key, const char* value) {
  try {
    if (!key || !KeyIsValid(key)) return JkCoreAlert(kJkCoreCfgKeyBad, key ? key : "(null)");
    // Loads first, so that a later first read does not replace the store and lose the key set
    // here.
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
  // Marks the empty store as loaded; with false, the next read would fill it from the file again.
  gLoaded = true;
}

int JkConfigTestReload() {
  try {
    JkVector<BadLine> bad;
    bool unreadable = false;
    Text path;
    {
      std::lock_guard<std::mutex> lock(gMutex);
      // Called whatever gLoaded says. The new store replaces the old one whole, so keys set only
      // in memory disappear.
      LoadLocked(bad, unreadable, path);
    }
    ReportLoad(bad, unreadable, path);
    // 1 means that something was reported, not that the load was dropped: the well-formed lines
    // are in the store.
    return (unreadable || !bad.empty()) ? 1 : 0;
  } catch (...) {
    return JkCoreCaught("JkConfigTestReload");
  }
}
#endif  // TARVO_TEST_HOOKS
