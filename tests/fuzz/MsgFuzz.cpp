// The message and alert file loader on arbitrary file text, against a model
// of the format: every well-formed line's number reads back its text and
// level, every malformed line and repeated number is reported once (Core
// alerts 2 and 12), and each entry logged as an alert, with arguments of
// three kinds or with a detail text, gives exactly one log entry under its
// number. Seeds: the message and alert files the core tests write to
// $TARVO_TEST_OUT/msg-seeds/.
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "core/JkCoreAlert.h"
#include "core/JkMsg.h"

namespace fs = std::filesystem;

namespace {

fs::path gDir;  // the data folder: Core.ALERT and the input

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "msg_fuzz: %s\n", what.c_str());
  std::abort();
}

struct Model {
  std::map<int, std::pair<int, std::string>> entries;  // number -> {level, text}
  int malformed = 0;
  int repeated = 0;
};

// Digits at s[*at], at least one, below limit; false otherwise.
bool Number(const std::string& s, size_t* at, long limit, long* out) {
  if (*at >= s.size() || s[*at] < '0' || s[*at] > '9') return false;
  long n = 0;
  while (*at < s.size() && s[*at] >= '0' && s[*at] <= '9') {
    n = n * 10 + (s[(*at)++] - '0');
    if (n > limit) n = limit + 1;  // stays out of range, cannot overflow
  }
  *out = n;
  return n <= limit;
}

// The format as the core's documentation gives it: "number[:level]<TAB>text"
// lines, '#' comments, blank lines, CR LF endings, a BOM on the first line;
// a line holding a NUL is malformed.
Model Expect(const std::string& text, int defaultLevel) {
  Model m;
  size_t start = 0;
  for (int lineNo = 1; start < text.size(); ++lineNo) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.find('\0') != std::string::npos) {
      ++m.malformed;
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineNo == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const size_t tab = line.find('\t');
    const std::string head = tab == std::string::npos ? std::string() : line.substr(0, tab);
    size_t at = 0;
    long number = 0;
    long level = defaultLevel;
    bool ok = tab != std::string::npos && tab > 0 && Number(head, &at, 65535, &number);
    if (ok && at < head.size() && head[at] == ':') {
      ++at;
      ok = Number(head, &at, 255, &level);
    }
    if (!ok || at != head.size()) {
      ++m.malformed;
      continue;
    }
    if (m.entries.count(static_cast<int>(number))) {
      ++m.repeated;
      continue;
    }
    m.entries[static_cast<int>(number)] = {static_cast<int>(level), line.substr(tab + 1)};
  }
  return m;
}

int Logged(int base, int number) {
  int n = 0;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == base && e.number == number) ++n;
  }
  return n;
}

void Check(const std::string& text, const char* name, bool alert) {
  std::ofstream(gDir / "msg" / name, std::ios::binary | std::ios::trunc) << text;
  JkMsgTestReset();
  JkMsgTestPurge();
  JkErrTestClear();
  int base = 0;
  const int st = alert ? JkErrLoadFile(name, &base) : JkMsgLoadFile(name, &base);
  if (st != 0) Fail(std::string("the load of ") + name + " failed");
  const Model m = Expect(text, alert ? 2 : 0);
  const int core = JkCoreErrID();
  if (Logged(core, kJkCoreMsgLineBad) != m.malformed) {
    Fail(std::to_string(Logged(core, kJkCoreMsgLineBad)) + " malformed lines reported, the model has " +
         std::to_string(m.malformed));
  }
  if (Logged(core, kJkCoreMsgDuplicate) != m.repeated) Fail("repeated numbers reported apart from the model");
  for (const auto& [n, entry] : m.entries) {
    if (JkMsg(base, n) != entry.second) Fail("entry " + std::to_string(n) + " reads \"" + JkMsg(base, n) + "\"");
    int level = -1;
    char buf[64];
    if (JkErrGet(base, n, &level, buf, sizeof buf) != 0 || level != entry.first) {
      Fail("entry " + std::to_string(n) + " has level " + std::to_string(level));
    }
  }
  if (!alert) return;
  JkErrTestClear();
  for (const auto& [n, entry] : m.entries) {
    JkErrLogFmt(base, n, "", 0, "text", 42, 2.5);
    JkErrLogNum(base, n, "detail", 0);
    if (JkErrTestCount() != 2 || Logged(base, n) != 2) Fail("entry " + std::to_string(n) + " was not logged twice");
    JkErrLogEntry e{};
    JkErrTestEntry(0, &e);
    // A text without conversions is logged as it is (the read-back keeps
    // 1023 bytes of it, cut at a character boundary); an empty one by number.
    const std::string& t = entry.second;
    const std::string got = e.text;
    const bool plain = t.find('%') == std::string::npos;
    const bool same = t.empty() ? got == "Error " + std::to_string(n)
                      : t.size() < sizeof e.text
                          ? got == t
                          : t.compare(0, got.size(), got) == 0 && got.size() + 4 >= sizeof e.text;
    if (plain && !same) Fail("entry " + std::to_string(n) + " without conversions logged as \"" + got + "\"");
    JkErrTestClear();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  gDir = fs::path(tmp && *tmp ? tmp : "/tmp") / ("msg_fuzz." + std::to_string(::getpid()));
  fs::create_directories(gDir / "msg");
  const char* data = std::getenv("TARVO_DATA_DIR");
  const fs::path shipped = fs::path(data && *data ? data : TARVO_FUZZ_DATA_DIR) / "msg" / "Core.ALERT";
  fs::copy_file(shipped, gDir / "msg" / "Core.ALERT", fs::copy_options::overwrite_existing);
  setenv("TARVO_DATA_DIR", gDir.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Check(text, "Fuzz.ALERT", true);
  Check(text, "Fuzz.MSG", false);
  return 0;
}
