// The debug symbol table, a locked map of names, and the variable callbacks
// the expression evaluator calls.
#include "core/JkSym.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "core/JkCoreAlert.h"

JkUnitConvFcn JgfGetUnitConv = nullptr;

namespace {

struct Symbol {
  JkSymFcn fn = nullptr;
  int i = 0;
  double d = 0.0;
};

std::mutex gMutex;
std::unordered_map<std::string, Symbol>& Table() {
  static std::unordered_map<std::string, Symbol> table;
  return table;
}
JkSymFcn gVarGetVal = nullptr;
JkSymFcn gVarGetValObj = nullptr;

int Put(const char* op, const char* name, const Symbol& s) {
  if (!name || !*name) return JkCoreAlert(kJkCoreBadArgument, op);
  try {
    std::lock_guard<std::mutex> lock(gMutex);
    Table()[name] = s;
    return 0;
  } catch (...) {
    return JkCoreCaught(op);
  }
}

const Symbol* Find(const char* name) {
  if (!name) return nullptr;
  auto& t = Table();
  auto it = t.find(name);
  return it == t.end() ? nullptr : &it->second;
}

int Truncate(double v) {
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
  return Table().erase(name) ? 0 : 1;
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
