// The debug symbol table, a locked map of names, and the variable callbacks
// the expression evaluator calls.
#include "core/JkSym.h"

#include <functional>
#include <mutex>
#include <string_view>

#include "core/JkAllocator.h"
#include "core/JkCoreAlert.h"

// Keeps named symbols in one process-wide hash map and holds the evaluator's callbacks in plain
// globals beside it. The JkSymLog functions build a whole Symbol and hand it to Put, which inserts
// or replaces it under gMutex. The getters take the same mutex, call Find and copy one member out
// before the lock ends.
JkUnitConvFcn JgfGetUnitConv = nullptr;

namespace {

struct Symbol {
  JkSymFcn fn = nullptr;
  int i = 0;
  double d = 0.0;
};

// Names hashed as views, so that a lookup makes no text (and so cannot fail).
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using SymTable = JkHashMap<JkString, Symbol, NameHash, std::equal_to<>>;

std::mutex gMutex;
// Callers hold gMutex. The map is built on first use, so a registration made during static
// initialization finds it ready.
SymTable& Table() {
  static SymTable table;
  return table;
}
JkSymFcn gVarGetVal = nullptr;
JkSymFcn gVarGetValObj = nullptr;

int Put(const char* op, const char* name, const Symbol& s) {
  // Rejected before the lock is taken; likewise an exception unwinds the lock before the handler
  // runs, so neither report is made while holding gMutex.
  if (!name || !*name) return JkCoreAlert(kJkCoreBadArgument, op);
  try {
    std::lock_guard<std::mutex> lock(gMutex);
    SymTable& t = Table();
    auto it = t.find(std::string_view(name));
    if (it != t.end()) {
      // Replaces all three members: logging an integer under a function's name drops the function.
      it->second = s;
    } else {
      t.emplace(name, s);
    }
    return 0;
  } catch (...) {
    return JkCoreCaught(op);
  }
}

// Call with gMutex held, and use the result only while it is held: it points into the map, where
// JkSymDel may erase the entry.
const Symbol* Find(const char* name) {
  if (!name) return nullptr;
  auto& t = Table();
  auto it = t.find(std::string_view(name));
  return it == t.end() ? nullptr : &it->second;
}

int Truncate(double v) {
  // Converting a double that does not fit an int is undefined, so NaN and out-of-range values give
  // 0. The low bound is one below the smallest int because -2147483648.5 still truncates to a
  // valid int.
  if (!(v == v) || v >= 2147483648.0 || v <= -2147483649.0) return 0;
  return static_cast<int>(v);
}

}  // namespace

int JkSymLog(const char* name, JkSymFcn fn, double value) {
  return Put("JkSymLog", name, Symbol{fn, Truncate(value), value});
}

int JkSymLogFcn(const char* name, JkSymFcn fn) { return Put("JkSymLogFcn", name, Symbol{fn, 0, 0.0}); }

int JkSymLogInt(const char* name, int value) {
  return Put("JkSymLogInt", name, Symbol{nullptr, value, static_cast<double>(value)});
}

int JkSymLogDbl(const char* name, double value) {
  return Put("JkSymLogDbl", name, Symbol{nullptr, Truncate(value), value});
}

int JkSymGetInt(const char* name) {
  std::lock_guard<std::mutex> lock(gMutex);
  const Symbol* s = Find(name);
  return s ? s->i : 0;
}

JkSymFcn JkSymGetFcn(const char* name) {
  std::lock_guard<std::mutex> lock(gMutex);
  const Symbol* s = Find(name);
  return s ? s->fn : nullptr;
}

double JkSymGetDbl(const char* name) {
  std::lock_guard<std::mutex> lock(gMutex);
  const Symbol* s = Find(name);
  return s ? s->d : 0.0;
}

int JkSymExists(const char* name) {
  std::lock_guard<std::mutex> lock(gMutex);
  return Find(name) ? 1 : 0;
}

int JkSymDel(const char* name) {
  if (!name) return JkCoreAlert(kJkCoreBadArgument, "JkSymDel");
  std::lock_guard<std::mutex> lock(gMutex);
  SymTable& t = Table();
  auto it = t.find(std::string_view(name));
  if (it == t.end()) return 1;
  t.erase(it);
  return 0;
}

int JkCbVarGetVal(JkSymFcn fn) {
  gVarGetVal = fn;
  return 0;
}

int JkCbVarGetValObj(JkSymFcn fn) {
  gVarGetValObj = fn;
  return 0;
}

JkSymFcn JkCbVarGetValFcn() { return gVarGetVal; }

JkSymFcn JkCbVarGetValObjFcn() { return gVarGetValObj; }
