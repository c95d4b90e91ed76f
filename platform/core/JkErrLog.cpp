// The error log: numbered alerts and free messages, counts and read-back.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <utility>

#include "core/JkAllocator.h"
#include "core/JkCoreAlert.h"
#include "core/JkFormat.h"
#include "core/JkMsg.h"
#include "core/JkMsgStore.h"
#include "core/JkStr.h"

int JerrLogInactive = 0;
int JgErrOccurred = 0;

namespace {

constexpr size_t kMaxEntries = 10000;  // oldest entries are dropped beyond this
constexpr size_t kMaxText = 4096;      // a formatted alert text is cut beyond this

struct Logged {
  int base;
  int number;
  int level;
  std::string text;
};

std::mutex gMutex;
std::deque<Logged> gEntries;
std::set<std::pair<int, int>> gInCommand;
int gCommandCount = 0;
int gDisableDepth = 0;
// Entries the log could not take (out of memory while building or storing
// one). Counted without allocating, so that a caller can tell a report was
// lost even when nothing else could be.
std::atomic<long> gLost{0};

void Split(long long absolute, int* base, int* number) {
  if (absolute >= 65536 && absolute <= 0x7FFFFFFF) {
    *base = static_cast<int>(absolute & ~0xFFFFLL);
    *number = static_cast<int>(absolute & 0xFFFF);
  } else {
    *base = 0;
    *number = static_cast<int>(absolute);
  }
}

bool Suppressed() { return gDisableDepth > 0 || JerrLogInactive != 0; }

void Record(int base, int number, int level, std::string text) {
  std::lock_guard<std::mutex> lock(gMutex);
  JgErrOccurred = 1;
  if (Suppressed()) return;
  const char* echo = std::getenv("TARVO_ERR_ECHO");
  if (echo && *echo) std::fprintf(stderr, "tarvo error %d/%d: %s\n", base / 65536, number, text.c_str());
  gEntries.push_back(Logged{base, number, level, std::move(text)});
  if (gEntries.size() > kMaxEntries) gEntries.pop_front();
  gInCommand.insert({base, number});
  ++gCommandCount;
}

// A format without conversions printed as printf would ("%%" -> "%").
std::string FormatNoArgs(const std::string& fmt) {
  std::string out;
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] == '%' && i + 1 < fmt.size() && fmt[i + 1] == '%') ++i;
    out += fmt[i];
  }
  return out;
}

// The format filled in (cut at kMaxText bytes); the format itself when it
// cannot be.
std::string VFormat(const char* fmt, va_list ap) {
  char buf[kMaxText];
  if (JkFormatBounded(buf, static_cast<int>(sizeof buf), fmt, ap) < 0) return fmt;
  return buf;
}

std::string Formatted(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string text = VFormat(fmt, ap);
  va_end(ap);
  return text;
}

// The alert's level and text; "Error <n>" and level 2 for a number without text.
void AlertText(int base, int number, int* level, std::string* text) {
  *level = 2;
  text->clear();
  if (base == 0 || JkMsgEntry(base + number, level, text) != 0 || text->empty()) {
    *text = "Error " + std::to_string(number);
  }
}

void AppendDetail(std::string& text, const char* detail) {
  if (detail && *detail) {
    text += ": ";
    text += detail;
  }
}

int LogNum(long long absolute, const char* detail) {
  try {
    int base = 0;
    int number = 0;
    Split(absolute, &base, &number);
    int level = 2;
    std::string text;
    AlertText(base, number, &level, &text);
    int conversions = 0;
    bool onlyString = false;
    const bool fits = JkFormatFits(text.c_str(), "s", &conversions, &onlyString);
    if (fits && onlyString && detail && *detail) {
      text = Formatted(text.c_str(), detail);
    } else if (fits && conversions == 0) {
      text = FormatNoArgs(text);
      AppendDetail(text, detail);
    } else {
      AppendDetail(text, detail);
    }
    Record(base, number, level, std::move(text));
    return 0;
  } catch (...) {
    ++gLost;  // the log cannot report that it failed to take an entry
    return 1;
  }
}

int LogFmt(long long absolute, const char* detail, const char* kinds, va_list ap) {
  try {
    int base = 0;
    int number = 0;
    Split(absolute, &base, &number);
    int level = 2;
    std::string format;
    AlertText(base, number, &level, &format);
    std::string text;
    if (JkFormatFits(format.c_str(), kinds, nullptr, nullptr)) {
      text = VFormat(format.c_str(), ap);
    } else {
      text = format;  // a text that does not match its call site is never formatted
    }
    AppendDetail(text, detail);
    Record(base, number, level, std::move(text));
    return 0;
  } catch (...) {
    ++gLost;  // the log cannot report that it failed to take an entry
    return 1;
  }
}

}  // namespace

int JkErrLogNum(int base, int number, const char* text, int) {
  return LogNum(static_cast<long long>(base) + number, text);
}

int JkErrLogNum(int number, const char* text, int) { return LogNum(number, text); }

int JkErrLogArgs(int base, int number, const char* text, const char* kinds, ...) {
  va_list ap;
  va_start(ap, kinds);
  const int st = LogFmt(static_cast<long long>(base) + number, text, kinds, ap);
  va_end(ap);
  return st;
}

int JkErrLogMsg(int, int level, const char* title, int, const char* text) {
  try {
    std::string line;
    if (title && *title) {
      line = title;
      if (text && *text) line += ": ";
    }
    if (text) line += text;
    Record(0, 0, level, std::move(line));
    return 0;
  } catch (...) {
    ++gLost;  // the log cannot report that it failed to take an entry
    return 1;
  }
}

int JkErrStr(int base, int number, const char* arg) { return JkErrLogFmt(base, number, "", 0, arg ? arg : ""); }

long JkErrLostCnt() { return gLost.load(); }

int JkErrDisable() {
  std::lock_guard<std::mutex> lock(gMutex);
  ++gDisableDepth;
  return 0;
}

int JkErrEnable() {
  {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gDisableDepth > 0) {
      --gDisableDepth;
      return 0;
    }
  }
  return JkCoreAlert(kJkCoreNoScope, "JkErrEnable");  // unbalanced
}

int JkErrCnt() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gCommandCount;
}

void JkErrCntReset() {
  std::lock_guard<std::mutex> lock(gMutex);
  gCommandCount = 0;
  gInCommand.clear();
}

int JkErrIsLogged(int base, int number) {
  int b = 0;
  int n = 0;
  Split(static_cast<long long>(base) + number, &b, &n);
  std::lock_guard<std::mutex> lock(gMutex);
  return gInCommand.count({b, n}) ? 1 : 0;
}

int JkFileWriteError(const char* path) {
  JkCoreAlert(kJkCoreWriteError, path ? path : "");
  return 0;
}

namespace {
void Copy(const Logged& e, JkErrLogEntry* out) {
  out->base = e.base;
  out->number = e.number;
  out->level = e.level;
  JkStrCpy(out->text, e.text.c_str(), static_cast<int>(sizeof out->text));
}
}  // namespace

int JkErrLast(JkErrLogEntry* out) {
  if (!out) return 1;
  std::lock_guard<std::mutex> lock(gMutex);
  if (gEntries.empty()) return 1;
  Copy(gEntries.back(), out);
  return 0;
}

#ifdef TARVO_TEST_HOOKS
int JkErrTestCount() {
  std::lock_guard<std::mutex> lock(gMutex);
  return static_cast<int>(gEntries.size());
}

int JkErrTestEntry(int i, JkErrLogEntry* out) {
  if (!out) return 1;
  std::lock_guard<std::mutex> lock(gMutex);
  if (i < 0 || static_cast<size_t>(i) >= gEntries.size()) return 1;
  Copy(gEntries[static_cast<size_t>(i)], out);
  return 0;
}

void JkErrTestClear() {
  std::lock_guard<std::mutex> lock(gMutex);
  gEntries.clear();
  gInCommand.clear();
  gCommandCount = 0;
}
#endif  // TARVO_TEST_HOOKS

int JkCoreAlertArgs(int n, const char* kinds, ...) {
  const int base = JkCoreErrID();
  va_list ap;
  va_start(ap, kinds);
  if (base != 0) {
    LogFmt(static_cast<long long>(base) + n, "", kinds, ap);
  } else {
    // Core.ALERT itself is missing or loading: keep the number, say so.
    try {
      Record(0, n, 2, "Core alert " + std::to_string(n) + " (Core.ALERT not loaded)");
    } catch (...) {
      ++gLost;
    }
  }
  va_end(ap);
  return 1;
}

int JkErrCaughtNoMemory() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return 1;
  } catch (...) {
    return 0;
  }
}

int JkCoreCaught(const char* op) {
  try {
    throw;
  } catch (const JkMemRefused&) {
    return 1;  // the allocator logged it when it refused
  } catch (...) {
  }
  return JkCoreAlert(JkErrCaughtNoMemory() ? kJkCoreNoMemory : kJkCoreInternal, op ? op : "");
}
